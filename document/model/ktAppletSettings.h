#pragma once

// The settings of the interactive app exported from a document. The document holds one by
// value and saves it with the figure; the app export and the document file give it its
// fields.

#include "document/model/ktExportSettings.h"
#include "engine/geometry/NumericRegion.h"

#include <cstdint>

class ktViewTransform;

struct ktAppletSettings : ktExportSettings
{
    static constexpr std::uint32_t kDefaultCanvasSize = 350;

    ktAppletSettings() = default;
    ktAppletSettings(const ktAppletSettings& other);
    ~ktAppletSettings() override;
    // The base's assignment, then the view, both regions, the scaling and the size; the texts
    // and files unless assigning to itself; then the simulation flags.
    ktAppletSettings& operator=(const ktAppletSettings& other);

    // Both regions become the world region.
    void SetBounds(const s_region& region);
    // The second region alone: the canvas region of a picked rectangle.
    void SetSecondBounds(const s_region& region);

    // The exporting view's transform, which places the document's pictures in the app. Set by
    // an export command only while its generators run, and cleared when it ends, so that the
    // document never keeps a pointer to a view that has closed; never saved, never owned.
    const ktViewTransform* view = nullptr;
    // The world region the app shows and the region of its canvas. The export commands set
    // them from the view before every export; they are not saved with the document.
    s_region bounds;
    s_region canvasRegion;
    // The canvas is scaled to the page when set, else kept at width by height pixels.
    bool autoScale = true;
    std::uint32_t width = kDefaultCanvasSize;
    std::uint32_t height = kDefaultCanvasSize;
    wxString title;
    // The header and footer may hold an escaped line break, a backslash and "n".
    wxString header;
    wxString footer;
    wxFileName cssFile;
    wxFileName jsFile;
    // The simulation controls the app offers: at all, a start and stop button, a speed
    // control.
    bool simWanted = false;
    bool simStartStop = false;
    bool simSpeed = false;

    // The Java applet's class name, which also names its file (the class name + ".java"):
    // javac takes a public class only from the file of its name, so both come from here. The
    // app name with each character other than an ASCII letter, digit or "_" made "_", "App"
    // in front of a name that does not begin with a letter, and "_" after a word Java
    // reserves ("my app" gives my_app, "2D" App2D, "class" class_).
    wxString JavaClassName() const;
};

// Sets the settings' view for its lifetime, while an export command's generators run.
class ktAppletViewScope
{
public:
    ktAppletViewScope(ktAppletSettings& settings, const ktViewTransform* view) : settings_(settings)
    {
        settings_.view = view;
    }
    ktAppletViewScope(const ktAppletViewScope&) = delete;
    ktAppletViewScope& operator=(const ktAppletViewScope&) = delete;
    ~ktAppletViewScope() { settings_.view = nullptr; }

private:
    ktAppletSettings& settings_;
};
