#include "ui/view/ktView.h"

#include "document/model/ktDoc.h"

wxIMPLEMENT_ABSTRACT_CLASS(ktView, wxView);

bool ktView::ReadViewSettings(const char*, std::size_t)
{
    return true;
}

bool ktView::ReadViewSettings(const wxString&)
{
    return true;
}

bool ktView::WriteViewSettings(wxXmlOutputStream&, bool)
{
    return true;
}

bool ktView::AssignVariables(VariableArray&)
{
    return false;
}

ktDoc* ktView::GetDoc() const
{
    return dynamic_cast<ktDoc*>(GetDocument());
}
