#include "ui/toolkit/wxXmlResourceEx.h"

#include "ui/toolkit/wxXmlResourceHandlerEx.h"

#include <wx/window.h>

namespace
{
wxXmlResourceEx* current = nullptr;
} // namespace

wxXmlResourceEx::wxXmlResourceEx(int flags, const wxString& domain) : wxXmlResource(flags, domain) {}

wxXmlResourceEx* wxXmlResourceEx::Get()
{
    if (!current)
        Set(new wxXmlResourceEx(wxXRC_USE_LOCALE, wxString()));
    return current;
}

wxXmlResourceEx* wxXmlResourceEx::Set(wxXmlResourceEx* resource)
{
    wxXmlResourceEx* previous = current;
    current = resource;
    wxXmlResource::Set(resource);
    return previous;
}

bool wxXmlResourceEx::AddNamedHandler(wxXmlResourceHandlerEx* handler, const wxString& name)
{
    if (!handler || named_.count(name))
        return false;
    InsertHandler(handler);
    named_[name] = handler;
    return true;
}

wxXmlResourceHandlerEx* wxXmlResourceEx::FindNamedHandler(const wxString& name) const
{
    const auto found = named_.find(name);
    return found == named_.end() ? nullptr : found->second;
}

bool wxXmlResourceEx::EnableHandler(const wxString& name)
{
    wxXmlResourceHandlerEx* handler = FindNamedHandler(name);
    if (!handler)
        return false;
    handler->SetEnabled(true);
    return true;
}

int wxXmlResourceEx::DisableAllHandlers()
{
    for (auto& [name, handler] : named_)
        handler->SetEnabled(false);
    return static_cast<int>(named_.size());
}

wxWindow* wxXmlResourceEx::LoadNotebook(wxWindow* parent, const wxString& name)
{
    wxXmlNode* node = FindResource(name, "wxNotebook", true);
    if (!node)
        return nullptr;
    return dynamic_cast<wxWindow*>(CreateResFromNode(node, parent, nullptr));
}
