#pragma once

// The icon bar of the settings dialog: a scrollable column of 120 x 70 items, each an icon
// over its caption, exactly one of them selected (drawn on light blue) once any was added.
//
// A click on an item that is not selected sends a choice-selection command event with the
// item's identifier to the bar, which moves the selection and lets the event travel on to
// the dialog (wxOutbarDialog), where the identifier names the page. Each item draws its face
// into a bitmap of its own size when its background is erased, and paints by copying it.

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/scrolwin.h>
#include <wx/weakref.h>
#include <wx/window.h>

class wxBoxSizer;
class wxMemoryDC;

class wxOutBarItem : public wxWindow
{
public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 70;
    // The colour of the selected item's face.
    static const wxColour kSelectedColour;

    wxOutBarItem() = default;

    // A 120 x 70 item on the bar; the icon is picture data in XPM form; the window's name is
    // the label, so that the bar can find the item by its caption.
    bool Create(wxWindow* bar, wxWindowID id, const wxPoint& position, const char* const* icon, const wxString& label);

    bool IsSelected() const { return selected_ != 0; }
    // Sets the flag only; the face changes at the next redraw.
    void SetSelected(bool selected) { selected_ = selected ? 1 : 0; }
    wxString GetLabel() const override { return label_; }
    void SetLabel(const wxString& label) override { label_ = label; }
    // The face as last rendered.
    const wxBitmap& GetFace() const { return face_; }

    // Draws the face: re-made at the client size when that changed, cleared to the selected
    // colour or white, then the content.
    void Render();
    // The icon at (28, 2) and the caption (LabelOrigin).
    void DrawContent(wxDC& dc);
    // Renders the face and copies it to the window.
    void Redraw();

    // Where a caption of the given extent starts: centred in the 104 pixels right of the
    // icon column and in the 20 pixels under the icon, but never left of 0 or above 50.
    static wxPoint LabelOrigin(const wxSize& extent);

protected:
    // The icon's corner.
    static constexpr int kIconX = 28;
    static constexpr int kIconY = 2;

    // Makes the face the client size when it is not, selects it into the device context and
    // clears it to the face colour.
    void BeginFace(wxMemoryDC& dc);
    // The caption in the item's font.
    void DrawLabel(wxDC& dc);

    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);

    int selected_ = 0;
    wxString label_;
    wxBitmap face_;
    wxIcon icon_;
    wxFont font_;

private:
    wxDECLARE_EVENT_TABLE();
};

class wxOutBar : public wxScrolledWindow
{
public:
    wxOutBar() = default;

    // A white column 120 pixels wide with a vertical scroll bar and a sunken border.
    bool Create(wxWindow* dialog, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Appends the item (a child of this bar) and makes it the selected one, without redrawing
    // either; the bar scrolls over 70 pixels per item.
    void AddItem(wxOutBarItem* item);
    // Selects the bar's item whose name (its caption) is the name and redraws both; false
    // when the bar has no such item.
    bool SelectByName(const wxString& name);

    wxOutBarItem* GetSelection() const { return selected_.get(); }
    int GetItemCount() const { return count_; }

protected:
    void OnItemSelected(wxCommandEvent& event);

private:
    // Moves the selection to the item and refreshes both.
    void Select(wxOutBarItem* item);

    int count_ = 0;
    // Cleared by the toolkit when the item is destroyed.
    wxWeakRef<wxOutBarItem> selected_;
    wxBoxSizer* sizer_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
