#include "ui/toolkit/wxBitmapButtonEx.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxBitmapButtonEx, wxBitmapButton);

bool wxBitmapButtonEx::Create(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& position,
                              const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    const bool created = wxBitmapButton::Create(parent, id, bitmap, position, size, style, validator, name);
    defaultState_ = GetBitmapLabel();
    selectedState_ = GetBitmapPressed();
    m_toggled = false;
    return created;
}

void wxBitmapButtonEx::SetDefaultStateBitmap(const wxBitmap& bitmap)
{
    if (&bitmap != &defaultState_)
        defaultState_ = bitmap;
    Update();
}

void wxBitmapButtonEx::SetSelectedStateBitmap(const wxBitmap& bitmap)
{
    if (&bitmap != &selectedState_)
        selectedState_ = bitmap;
    Update();
}

void wxBitmapButtonEx::Update()
{
    const wxBitmap& shown = m_toggled ? selectedState_ : defaultState_;
    const wxBitmap& pressed = m_toggled ? defaultState_ : selectedState_;
    // The toolkit refuses an empty label picture; the button then keeps the one it has.
    if (shown.IsOk())
        SetBitmapLabel(shown);
    SetBitmapPressed(pressed.IsOk() ? pressed : wxBitmap());
    InvalidateBestSize();
    Refresh(true);
}
