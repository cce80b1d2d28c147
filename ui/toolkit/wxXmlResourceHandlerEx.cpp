#include "ui/toolkit/wxXmlResourceHandlerEx.h"

#include "ui/toolkit/awxButton.h"
#include "ui/toolkit/wxBitmapButtonEx.h"
#include "ui/toolkit/wxDialogEx.h"

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/control.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(ktToolPanelButtonXmlHandler, wxXmlResourceHandler);
wxIMPLEMENT_DYNAMIC_CLASS(wxAuiToolbarXmlHandler, wxXmlResourceHandler);
wxIMPLEMENT_DYNAMIC_CLASS(wxBitmapButtonExXmlHandler, wxXmlResourceHandler);
wxIMPLEMENT_DYNAMIC_CLASS(wxDialogExXmlHandler, wxXmlResourceHandler);

void wxXmlResourceHandlerEx::MakeGrey(wxImage& image)
{
    if (!image.IsOk())
        return;
    unsigned char* pixel = image.GetData();
    const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < count; ++i, pixel += 3)
    {
        const double r = pixel[0];
        const double g = pixel[1];
        const double b = pixel[2];
        const int v = std::min(255, static_cast<int>(std::sqrt(r * r + g * g + b * b)));
        const int w = std::clamp(static_cast<int>((192 - v) * 0.5 + v), 0, 255);
        pixel[0] = pixel[1] = pixel[2] = static_cast<unsigned char>(w);
    }
}

bool wxXmlResourceHandlerEx::HasParentWindow()
{
    if (m_parentAsWindow)
        return true;
    ReportError("this control needs a parent window");
    return false;
}

void wxXmlResourceHandlerEx::AddButtonStyles()
{
    XRC_ADD_STYLE(wxBU_AUTODRAW);
    XRC_ADD_STYLE(wxBU_LEFT);
    XRC_ADD_STYLE(wxBU_RIGHT);
    XRC_ADD_STYLE(wxBU_TOP);
    XRC_ADD_STYLE(wxBU_BOTTOM);
    AddWindowStyles();
}

wxBitmap wxXmlResourceHandlerEx::GetStateBitmap(const wxString& param, bool grey)
{
    if (GetParamValue(param).empty())
        return wxBitmap();
    const wxBitmap bitmap = GetBitmap(param, wxART_OTHER);
    if (!bitmap.IsOk())
        return wxBitmap();
    wxImage image = bitmap.ConvertToImage();
    if (grey)
        MakeGrey(image);
    return wxBitmap(image);
}

wxObject* wxXmlResourceHandlerEx::CreateBitmapButtonEx()
{
    if (!HasParentWindow())
        return nullptr;
    XRC_MAKE_INSTANCE(button, wxBitmapButtonEx)
    button->Create(m_parentAsWindow, GetID(), GetBitmap("bitmap", wxART_OTHER), GetPosition(), GetSize(),
                   GetStyle("style", wxBU_AUTODRAW), wxDefaultValidator, GetName());
    if (GetBool("default", false))
        button->SetDefault();
    SetupWindow(button);

    const wxBitmap selected = GetStateBitmap("selected");
    if (selected.IsOk())
        button->SetBitmapPressed(selected);
    const wxBitmap focus = GetStateBitmap("focus");
    if (focus.IsOk())
        button->SetBitmapFocus(focus);
    const wxBitmap disabled = GetStateBitmap("disabled");
    if (disabled.IsOk())
        button->SetBitmapDisabled(disabled);
    // "default" also says, as a boolean, whether this is the default button; only a value
    // that is not a boolean names a picture.
    const wxString defaultValue = GetParamValue("default");
    if (!defaultValue.empty() && defaultValue != "0" && defaultValue != "1")
    {
        const wxBitmap defaultState = GetStateBitmap("default");
        if (defaultState.IsOk())
            button->SetDefaultStateBitmap(defaultState);
    }
    if (selected.IsOk())
        button->SetSelectedStateBitmap(selected);
    return button;
}

wxObject* wxXmlResourceHandlerEx::CreateToolPanelButton(ButtonKind kind)
{
    if (!HasParentWindow())
        return nullptr;
    const wxBitmap normal = GetStateBitmap("bitmap");
    const wxBitmap focus = GetStateBitmap("focus");
    const wxBitmap selected = GetStateBitmap("selected");
    wxBitmap disabled = GetStateBitmap("disabled");
    if (!disabled.IsOk())
        disabled = GetStateBitmap("bitmap", true);

    wxSize size = GetSize();
    if (GetParamValue("size").empty() && normal.IsOk())
        size = wxSize(normal.GetWidth() + 4, normal.GetHeight() + 4);

    awxButton* button = nullptr;
    switch (kind)
    {
    case ButtonKind::Push:
        button = new awxButton(m_parentAsWindow, GetID(), GetPosition(), size, normal, focus, selected, disabled);
        break;
    case ButtonKind::Toggle:
        button = new awxCheckButton(m_parentAsWindow, GetID(), GetPosition(), size, normal, focus, selected, disabled);
        break;
    case ButtonKind::Radio:
        button = new awxRadioButton(m_parentAsWindow, GetID(), GetPosition(), size, normal, focus, selected, disabled);
        break;
    }
    SetupWindow(button);
    return button;
}

ktToolPanelButtonXmlHandler::ktToolPanelButtonXmlHandler() : wxXmlResourceHandlerEx(false)
{
    AddButtonStyles();
    for (const char* name : {"wxID_BUTTON_CLOSE", "wxID_BUTTON_DETACH", "wxID_BUTTON_EXPAND", "wxID_PVD_LOCKED",
                             "wxID_PVD_BEGINNING", "wxID_PVD_END", "wxID_PVD_PAUSE", "wxID_PVD_PLAY", "wxID_PVD_STOP"})
        plain_.insert(wxXmlResource::GetXRCID(name));
    for (const char* name :
         {"DRAW_CIRCLE_MODE", "DRAW_EXPRESSION_MODE", "DRAW_EXPRESSION_ANNOTATION_MODE", "DRAW_FUNCTION",
          "DRAW_LINE_INFINITE_MODE", "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE", "DRAW_PICTURE_MODE",
          "DRAW_POINT_MODE", "DRAW_POLYGON_MODE", "DRAW_TEXT_MODE", "EDIT_SELECT_MODE", "DRAW_ELLIPSE_MODE",
          "DRAW_PARABOLA_MODE", "DRAW_HYPERBOLA_MODE", "DRAW_ENVELOPE_MODE", "DRAW_CURVE_APPROXIMATION", "DRAW_ARC",
          "DRAW_NGON_MODE", "DRAW_PLOT_MODE", "DRAW_TABLE_MODE"})
        radio_.insert(wxXmlResource::GetXRCID(name));
}

bool ktToolPanelButtonXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsEnabled() && IsOfClass(node, "wxBitmapButton");
}

wxObject* ktToolPanelButtonXmlHandler::DoCreateResource()
{
    const int id = GetID();
    if (plain_.count(id))
        return CreateBitmapButtonEx();
    if (toggle_.count(id))
        return CreateToolPanelButton(ButtonKind::Toggle);
    if (radio_.count(id))
        return CreateToolPanelButton(ButtonKind::Radio);
    return CreateToolPanelButton(ButtonKind::Push);
}

wxAuiToolbarXmlHandler::wxAuiToolbarXmlHandler() : wxXmlResourceHandlerEx(true)
{
    // Passed to the AUI toolbar as they are, with the numbers the layouts were written for.
    AddStyle("wxTB_FLAT", 32);
    AddStyle("wxTB_DOCKABLE", 64);
    AddStyle("wxTB_VERTICAL", 8);
    AddStyle("wxTB_HORIZONTAL", 4);
    AddStyle("wxTB_3DBUTTONS", 16);
    AddStyle("wxTB_TEXT", 256);
    AddStyle("wxTB_NOICONS", 128);
    AddStyle("wxTB_NODIVIDER", 512);
    AddStyle("wxTB_NOALIGN", 1024);
    AddStyle("wxTB_HORZ_LAYOUT", 2048);
    AddStyle("wxTB_HORZ_TEXT", 2304);
    AddStyle("wxTB_TOP", 4);
    AddStyle("wxTB_LEFT", 8);
    AddStyle("wxTB_RIGHT", 16384);
    AddStyle("wxTB_BOTTOM", 8192);
    AddWindowStyles();
}

bool wxAuiToolbarXmlHandler::CanHandle(wxXmlNode* node)
{
    if (!IsEnabled())
        return false;
    return (!inside_ && IsOfClass(node, "wxToolBar")) || (inside_ && IsOfClass(node, "tool")) ||
           (inside_ && IsOfClass(node, "separator"));
}

wxObject* wxAuiToolbarXmlHandler::DoCreateResource()
{
    if (m_class == "tool")
    {
        if (!toolbar_)
            return nullptr;
        wxItemKind kind = wxITEM_NORMAL;
        if (GetBool("radio"))
            kind = wxITEM_RADIO;
        if (GetBool("toggle"))
            kind = wxITEM_CHECK;
        const int id = GetID();
        toolbar_->AddTool(id, GetText("label"), GetBitmap("bitmap", wxART_TOOLBAR), GetBitmap("bitmap2", wxART_TOOLBAR),
                          kind, GetText("tooltip"), GetText("longhelp"), nullptr);
        if (GetBool("disabled"))
            toolbar_->EnableTool(id, false);
        return toolbar_;
    }
    if (m_class == "separator")
    {
        if (!toolbar_)
            return nullptr;
        toolbar_->AddSeparator();
        return toolbar_;
    }
    return CreateToolBar();
}

wxObject* wxAuiToolbarXmlHandler::CreateToolBar()
{
    if (!HasParentWindow())
        return nullptr;
    auto* toolbar = new wxAuiToolBar(m_parentAsWindow, GetID(), GetPosition(), GetSize(), GetStyle("style", 64));
    toolbar->SetName(GetName());
    if (HasParam("bitmapsize"))
        toolbar->SetToolBitmapSize(GetSize("bitmapsize"));
    if (HasParam("margins"))
        toolbar->SetMargins(GetSize("margins"));
    const long packing = GetLong("packing", -1);
    if (packing != -1)
        toolbar->SetToolPacking(static_cast<int>(packing));
    const long separation = GetLong("separation", -1);
    if (separation != -1)
        toolbar->SetToolSeparation(static_cast<int>(separation));

    wxXmlNode* children = GetParamNode("object");
    if (!children)
        children = GetParamNode("object_ref");
    if (!children)
        return toolbar;

    // A toolbar inside a toolbar's children is not one the layouts have; the outer one stays
    // the current one until its children are done.
    wxAuiToolBar* outer = toolbar_;
    const bool wasInside = inside_;
    inside_ = true;
    toolbar_ = toolbar;
    for (wxXmlNode* node = children; node; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE || (node->GetName() != "object" && node->GetName() != "object_ref"))
            continue;
        wxObject* created = CreateResFromNode(node, toolbar, nullptr);
        auto* control = dynamic_cast<wxControl*>(created);
        if (control && !IsOfClass(node, "tool") && !IsOfClass(node, "separator"))
            toolbar->AddControl(control, wxString());
    }
    inside_ = wasInside;
    toolbar_ = outer;
    toolbar->Realize();
    return toolbar;
}

wxBitmapButtonExXmlHandler::wxBitmapButtonExXmlHandler() : wxXmlResourceHandlerEx(true)
{
    AddButtonStyles();
}

bool wxBitmapButtonExXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsEnabled() && IsOfClass(node, "wxBitmapButton");
}

wxObject* wxBitmapButtonExXmlHandler::DoCreateResource()
{
    return CreateBitmapButtonEx();
}

wxDialogExXmlHandler::wxDialogExXmlHandler() : wxXmlResourceHandlerEx(true)
{
    XRC_ADD_STYLE(wxSTAY_ON_TOP);
    XRC_ADD_STYLE(wxCAPTION);
    XRC_ADD_STYLE(wxDEFAULT_DIALOG_STYLE);
    XRC_ADD_STYLE(wxSYSTEM_MENU);
    XRC_ADD_STYLE(wxRESIZE_BORDER);
    XRC_ADD_STYLE(wxCLOSE_BOX);
    XRC_ADD_STYLE(wxDIALOG_NO_PARENT);
    XRC_ADD_STYLE(wxTAB_TRAVERSAL);
    XRC_ADD_STYLE(wxWS_EX_VALIDATE_RECURSIVELY);
    XRC_ADD_STYLE(wxCLIP_CHILDREN);
    XRC_ADD_STYLE(wxMAXIMIZE_BOX);
    XRC_ADD_STYLE(wxMINIMIZE_BOX);
    AddWindowStyles();
}

bool wxDialogExXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsEnabled() && IsOfClass(node, "wxDialog");
}

wxObject* wxDialogExXmlHandler::DoCreateResource()
{
    XRC_MAKE_INSTANCE(dialog, wxDialogEx)
    dialog->Create(m_parentAsWindow, GetID(), GetText("title"), wxDefaultPosition, wxDefaultSize,
                   GetStyle("style", wxDEFAULT_DIALOG_STYLE), GetName());
    if (HasParam("size"))
        dialog->SetClientSize(GetSize("size", dialog));
    if (HasParam("pos"))
        dialog->Move(GetPosition());
    SetupWindow(dialog);
    CreateChildren(dialog);
    if (GetBool("centered", false))
        dialog->Centre();
    return dialog;
}
