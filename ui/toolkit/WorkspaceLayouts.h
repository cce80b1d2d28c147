#pragma once

// The main frame's panel layouts in the settings: the current layout, and the user's named
// layouts (workspaces) under "/Perspectives/Saved3", one key per name. Two named layouts are
// built in ("Dynamic Geometry" and "Geometry Publishing", translated once, when first asked
// for): they are never stored and apply whenever no stored layout of that name exists. A
// stored layout under a built-in name is therefore listed twice by GetNames.
//
// Layouts are the docking manager's perspective strings; the settings file is the user's and
// may hold anything, so whoever applies a loaded string checks it (wxAuiManagerEx does).
// Every operation changes the configuration's current path. Main thread only.

#include <wx/arrstr.h>
#include <wx/string.h>

class PerspectiveStore
{
public:
    wxString LoadCurrent() const;
    // False for an empty perspective.
    bool SaveCurrent(const wxString& perspective) const;

    // Stored named layouts plus the two built-in ones.
    int GetCount() const;
    // The stored names and the two built-in ones, sorted.
    void GetNames(wxArrayString& names) const;
    // The name is trimmed of blanks; false when it or the perspective is empty, or when the
    // name holds a "/" (which the configuration would read as a path).
    bool Save(const wxString& name, const wxString& perspective) const;
    bool Delete(const wxString& name) const;
    // The stored layout of the trimmed name; else the built-in one of exactly that name;
    // else empty.
    wxString Load(const wxString& name) const;

    // The translated names of the built-in layouts, fixed at first use.
    static const wxString& DynamicGeometryName();
    static const wxString& GeometryPublishingName();
    // The built-in layouts' perspective strings.
    static const wxString& DynamicGeometryPerspective();
    static const wxString& GeometryPublishingPerspective();

private:
    wxString basePath_ = "/Perspectives/";
};
