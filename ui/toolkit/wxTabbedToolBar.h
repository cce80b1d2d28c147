#pragma once

// A toolbar that carries a notebook with its tabs at the bottom, so that a layout can offer
// pages of controls inside a toolbar. Layouts create it by its class name
// ("wxTabbedToolBar", through the toolkit's run-time class information); the program never
// constructs it directly. Whenever the toolbar is sized, the notebook's pages take the width
// of the toolbar's parent, and the toolbar's tool height follows the notebook's.

#include <wx/toolbar.h>

class wxNotebook;

class wxTabbedToolBar : public wxToolBar
{
public:
    // Empty until the toolkit's two-step creation.
    wxTabbedToolBar() = default;

    // The notebook, made on first use on a panel of the toolbar, with pages of 320 x 54.
    wxNotebook* GetNotebook();
    // Pages as wide as the parent, the tool bitmap as high as the notebook, every page at
    // the notebook's corner. Nothing without a parent (a toolbar not yet created).
    bool Layout() override;

protected:
    void OnSize(wxSizeEvent& event);

private:
    wxWindow* panel_ = nullptr;
    wxNotebook* notebook_ = nullptr;
    int toolWidth_ = 0;
    int pageHeight_ = 0;

    wxDECLARE_DYNAMIC_CLASS(wxTabbedToolBar);
    wxDECLARE_EVENT_TABLE();
};
