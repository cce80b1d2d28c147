#pragma once

// The program's layout handlers. Each claims its nodes only while enabled:
// - ktToolPanelButtonXmlHandler (off at construction): "wxBitmapButton" nodes of the tool
//   panels become the small-widget buttons (awxButton.h): radio buttons for the drawing modes,
//   wxBitmapButtonEx for the panels' close, detach, expand and player buttons, push buttons
//   for the rest;
// - wxAuiToolbarXmlHandler: "wxToolBar" nodes become AUI toolbars, with their "tool" and
//   "separator" children;
// - wxBitmapButtonExXmlHandler: "wxBitmapButton" nodes become wxBitmapButtonEx;
// - wxDialogExXmlHandler: "wxDialog" nodes become wxDialogEx.
//
// Layouts come from the resource archive, which users can replace: unknown ids, missing or
// broken pictures and absent parameters give empty pictures and default sizes, and a node
// without a parent window is reported and creates nothing.

#include <wx/bitmap.h>
#include <wx/xrc/xmlres.h>

#include <set>

class wxAuiToolBar;
class wxImage;

class wxXmlResourceHandlerEx : public wxXmlResourceHandler
{
public:
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Every pixel becomes the grey (w, w, w) with v = min(255, |rgb|) and
    // w = (192 - v) / 2 + v, truncated.
    static void MakeGrey(wxImage& image);

protected:
    explicit wxXmlResourceHandlerEx(bool enabled) : enabled_(enabled) {}

    // A wxBitmapButtonEx from the node ("bitmap", "selected", "focus", "disabled", "default").
    wxObject* CreateBitmapButtonEx();
    // Kinds of small-widget button.
    enum class ButtonKind
    {
        Push,
        Toggle,
        Radio,
    };
    // A small-widget button from the node; without "size", the normal picture's size + 4.
    wxObject* CreateToolPanelButton(ButtonKind kind);
    // The parameter's picture as a new bitmap, grey when asked; invalid when the parameter is
    // empty or the picture does not load.
    wxBitmap GetStateBitmap(const wxString& param, bool grey = false);
    void AddButtonStyles();
    // Reports a node that needs a parent window and has none.
    bool HasParentWindow();

private:
    bool enabled_;
};

class ktToolPanelButtonXmlHandler : public wxXmlResourceHandlerEx
{
public:
    ktToolPanelButtonXmlHandler();
    wxObject* DoCreateResource() override;
    bool CanHandle(wxXmlNode* node) override;

    const std::set<int>& GetPlainIds() const { return plain_; }
    const std::set<int>& GetToggleIds() const { return toggle_; }
    const std::set<int>& GetRadioIds() const { return radio_; }

private:
    std::set<int> plain_;
    std::set<int> toggle_;
    std::set<int> radio_;

    wxDECLARE_DYNAMIC_CLASS(ktToolPanelButtonXmlHandler);
};

class wxAuiToolbarXmlHandler : public wxXmlResourceHandlerEx
{
public:
    wxAuiToolbarXmlHandler();
    wxObject* DoCreateResource() override;
    bool CanHandle(wxXmlNode* node) override;

private:
    wxObject* CreateToolBar();

    wxAuiToolBar* toolbar_ = nullptr;
    bool inside_ = false;

    wxDECLARE_DYNAMIC_CLASS(wxAuiToolbarXmlHandler);
};

class wxBitmapButtonExXmlHandler : public wxXmlResourceHandlerEx
{
public:
    wxBitmapButtonExXmlHandler();
    wxObject* DoCreateResource() override;
    bool CanHandle(wxXmlNode* node) override;

    wxDECLARE_DYNAMIC_CLASS(wxBitmapButtonExXmlHandler);
};

class wxDialogExXmlHandler : public wxXmlResourceHandlerEx
{
public:
    wxDialogExXmlHandler();
    wxObject* DoCreateResource() override;
    bool CanHandle(wxXmlNode* node) override;

    wxDECLARE_DYNAMIC_CLASS(wxDialogExXmlHandler);
};
