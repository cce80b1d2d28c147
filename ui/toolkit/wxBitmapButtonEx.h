#pragma once

// A bitmap button with a toggled state, for panel toggles such as lock and play. It keeps a
// picture for the plain ("default") state and one for the toggled ("selected") state; the
// owner writes m_toggled and calls Update, which swaps the button's pictures. Nothing changes
// on screen before Update.

#include <wx/bmpbuttn.h>

class wxBitmapButtonEx : public wxBitmapButton
{
public:
    wxBitmapButtonEx() = default;

    // The toolkit's button; the label bitmap becomes the default-state picture and the
    // toolkit's pressed bitmap the selected-state one.
    bool Create(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBU_AUTODRAW,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxButtonNameStr);

    void SetDefaultStateBitmap(const wxBitmap& bitmap);
    void SetSelectedStateBitmap(const wxBitmap& bitmap);
    const wxBitmap& GetDefaultStateBitmap() const { return defaultState_; }
    const wxBitmap& GetSelectedStateBitmap() const { return selectedState_; }

    // Shows the selected-state picture while toggled, the default-state one otherwise (the other
    // becomes the pressed picture), then repaints. Does not call the toolkit's own Update.
    void Update() override;

    bool m_toggled = false;

private:
    wxBitmap selectedState_;
    wxBitmap defaultState_;

    wxDECLARE_DYNAMIC_CLASS(wxBitmapButtonEx);
};
