#include "ui/drawing/vnMathStyle.h"

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <utility>

vnMathStyle::vnMathStyle() : font(wxNORMAL_FONT)
{
}

void vnMathStyle::SetFont(std::shared_ptr<wxFont> newFont)
{
    ownedFont = std::move(newFont);
    font = ownedFont.get();
}

wxColour vnMathStyle::Ink() const
{
    return colour.IsOk() ? colour : *wxBLACK;
}
