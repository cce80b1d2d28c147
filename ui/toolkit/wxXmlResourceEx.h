#pragma once

// The program's layout resource object and its named handlers. The layouts are XRC files from
// the resource archive; a few handlers of the program's own turn layout nodes into its own
// controls (wxXmlResourceHandlerEx.h). Two of them are registered under names and switched on
// only while the layouts that need them load: the main frame disables all named handlers and
// enables one before creating a part of its layout. Named handlers go to the front of the
// toolkit's list, so that while enabled they win over the toolkit's handler of the same node.
// One instance serves the program. Main thread only.

#include <wx/xrc/xmlres.h>

#include <map>

class wxXmlResourceHandlerEx;

class wxXmlResourceEx : public wxXmlResource
{
public:
    explicit wxXmlResourceEx(int flags = wxXRC_USE_LOCALE, const wxString& domain = wxString());

    // The program's resource object, created and installed on first use.
    static wxXmlResourceEx* Get();
    // Installs the object (may be null) as the program's and the toolkit's current resource
    // and returns the previous one, which the caller then owns.
    static wxXmlResourceEx* Set(wxXmlResourceEx* resource);

    // Puts the handler (which the resource then owns) at the front of the handler list under
    // the name; false, taking nothing, when the name is taken or the handler is null.
    bool AddNamedHandler(wxXmlResourceHandlerEx* handler, const wxString& name);
    wxXmlResourceHandlerEx* FindNamedHandler(const wxString& name) const;
    // False, changing nothing, when no handler has the name.
    bool EnableHandler(const wxString& name);
    // Disables every named handler; answers how many there are.
    int DisableAllHandlers();

    // Creates the notebook of that name, looked for among nested objects too; null when none.
    wxWindow* LoadNotebook(wxWindow* parent, const wxString& name);

private:
    std::map<wxString, wxXmlResourceHandlerEx*> named_;
};
