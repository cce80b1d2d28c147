#pragma once

// Where the renderers find their resource files (the state icons). The renderers stand below
// the application, which knows where the resource archive lies, so the application registers
// a locator at start-up and the renderers ask it for a name's location. A location is
// anything the toolkit's virtual file system opens: a plain path, or a member of an archive
// ("res.zip#zip:art_annotation.png"), whose handler the registrant adds to the file system.

#include <wx/string.h>

class ktResourceLocator
{
public:
    virtual ~ktResourceLocator() = default;
    // The location of the named resource file; empty when there is none.
    virtual wxString Locate(const wxString& name) const = 0;
};

// The members of one zip archive.
class ktArchiveResourceLocator : public ktResourceLocator
{
public:
    explicit ktArchiveResourceLocator(const wxString& archivePath) : archivePath_(archivePath) {}
    // "<archive>#zip:<name>"; empty for an empty name.
    wxString Locate(const wxString& name) const override;

private:
    wxString archivePath_;
};

// Null unregisters; the caller keeps the locator alive while it is registered.
void RegisterResourceLocator(const ktResourceLocator* locator);
// Null while none is registered.
const ktResourceLocator* GetResourceLocator();
// The registered locator's answer; empty while none is registered.
wxString LocateResource(const wxString& name);
