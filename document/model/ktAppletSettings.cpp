#include "document/model/ktAppletSettings.h"

#include "engine/core/JavaClassName.h"

wxString ktAppletSettings::JavaClassName() const
{
    // A wxString holds UTF-16 or UTF-32 units; a character beyond the basic plane becomes "_"
    // either way, possibly twice, which keeps the name an identifier.
    return wxString(::JavaClassName(name.ToStdWstring()));
}

ktAppletSettings::ktAppletSettings(const ktAppletSettings& other) = default;

ktAppletSettings::~ktAppletSettings() = default;

ktAppletSettings& ktAppletSettings::operator=(const ktAppletSettings& other)
{
    ktExportSettings::operator=(other);
    view = other.view;
    bounds = other.bounds;
    canvasRegion = other.canvasRegion;
    autoScale = other.autoScale;
    width = other.width;
    height = other.height;
    if (this != &other)
    {
        title = other.title;
        header = other.header;
        footer = other.footer;
        cssFile = other.cssFile;
        jsFile = other.jsFile;
    }
    simWanted = other.simWanted;
    simStartStop = other.simStartStop;
    simSpeed = other.simSpeed;
    return *this;
}

void ktAppletSettings::SetBounds(const s_region& region)
{
    bounds = region;
    canvasRegion = region;
}

void ktAppletSettings::SetSecondBounds(const s_region& region) { canvasRegion = region; }
