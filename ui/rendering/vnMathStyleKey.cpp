#include "ui/rendering/vnMathStyleKey.h"

#include "document/display/ktDisplayDefaults.h"
#include "ui/drawing/vnMathStyle.h"

#include <wx/font.h>

bool vnFontKey::operator==(const vnFontKey& other) const
{
    if (pointSize == kNoFont || other.pointSize == kNoFont)
        return pointSize == other.pointSize;
    return pointSize == other.pointSize && description == other.description && style == other.style &&
           weight == other.weight && underlined == other.underlined && faceName == other.faceName;
}

bool vnColourKey::operator==(const vnColourKey& other) const
{
    if (red == kNoColour || other.red == kNoColour)
        return red == other.red;
    return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
}

vnMathStyleKey::vnMathStyleKey(const vnMathStyle& style)
    : mode(style.mode),
      angleMode(GetDefaultAngleMode()),
      layoutFlag(style.layoutFlag != 0),
      numberFormat(style.numberFormat),
      valid(true)
{
    if (style.font != nullptr && style.font->IsOk())
    {
        font.pointSize = style.font->GetPointSize();
        font.description = style.font->GetNativeFontInfoDesc();
        font.style = style.font->GetStyle();
        font.weight = style.font->GetWeight();
        font.underlined = style.font->GetUnderlined();
        font.faceName = style.font->GetFaceName();
    }
    if (style.colour.IsOk())
    {
        colour.red = style.colour.Red();
        colour.green = style.colour.Green();
        colour.blue = style.colour.Blue();
        colour.alpha = style.colour.Alpha();
    }
}

bool vnMathStyleKey::operator==(const vnMathStyleKey& other) const
{
    if (!valid || !other.valid)
        return valid == other.valid;
    return mode == other.mode && font == other.font && colour == other.colour && angleMode == other.angleMode &&
           layoutFlag == other.layoutFlag && numberFormat == other.numberFormat;
}
