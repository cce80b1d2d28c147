#pragma once

// The borderless box in which the draw view edits a short text (a label, an annotation's
// value) in place. It is a top-level window holding one single-line text control placed so
// that the control's text area begins exactly at the requested point; the box widens and
// narrows with the text between a minimum and a maximum width.
//
// Editing ends at the first of Enter (commit, key code 13), Escape (cancel, 27) or loss of
// focus (commit, 13): the box hides, records its result code (wxID_OK or wxID_CANCEL) and tells
// its callback once, then lets the callback go, so the focus loss that follows hiding after
// Enter reports nothing. While the box is being set up the control is inactive, so the focus
// change made then does not end it. The owner shows it without a modal loop, keeps it and
// destroys it later. Main thread only.

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <memory>

class wxTextEditInPlace : public wxDialog
{
public:
    // Told once how editing ended: 13 committed (Enter or focus loss), 27 cancelled.
    class Callback
    {
    public:
        virtual ~Callback() = default;
        virtual void OnEditEnd(wxTextEditInPlace& editor, int keyCode) = 0;
    };

    class TextCtrlInPlace : public wxTextCtrl
    {
    public:
        TextCtrlInPlace() = default;
        TextCtrlInPlace(wxWindow* parent, const wxSize& size);

        bool IsActive() const { return active_; }
        void SetActive(bool active) { active_ = active; }

    private:
        void OnKeyDown(wxKeyEvent& event);
        void OnKillFocus(wxFocusEvent& event);
        void OnText(wxCommandEvent& event);

        bool active_ = false;

        wxDECLARE_DYNAMIC_CLASS(TextCtrlInPlace);
        wxDECLARE_EVENT_TABLE();
    };

    wxTextEditInPlace() = default;
    // The control's text area begins at position and is size large at first; maxWidth (raised
    // to size's width when smaller) caps its growth.
    wxTextEditInPlace(wxWindow* parent, const wxPoint& position, const wxSize& size, int maxWidth,
                      const wxFont& font, std::shared_ptr<Callback> callback);
    ~wxTextEditInPlace() override;

    // Sets the text, selects all of it and fits the box to it.
    void SetText(const wxString& text);
    wxString GetText() const;
    // Width of the text plus one "X", kept between the minimum and the maximum width.
    void FitToText();

    TextCtrlInPlace* GetTextCtrl() const { return text_; }
    bool HasCallback() const { return static_cast<bool>(callback_); }

private:
    friend class TextCtrlInPlace;

    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnShow(wxShowEvent& event);
    void OnMove(wxMoveEvent& event);
    void Finish(int resultCode, int keyCode);

    TextCtrlInPlace* text_ = nullptr;
    std::shared_ptr<Callback> callback_;
    int minWidth_ = 0;
    int maxWidth_ = 0;
    int slack_ = 0;
    // Where the box belongs, and whether the toolkit may still have to be told again after
    // showing it: some toolkits centre a new dialog on its parent when they map it.
    wxPoint place_;
    bool checkPlace_ = false;

    wxDECLARE_DYNAMIC_CLASS(wxTextEditInPlace);
    wxDECLARE_EVENT_TABLE();
};
