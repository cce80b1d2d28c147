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
        // Every label of a paint asks for the key of the same few fonts, and the native
        // description is a string the text engine builds anew each time: the last font's key
        // is kept, with a copy of the font that keeps its shared data (and so its identity).
        static wxFont* lastFont = new wxFont;
        static vnFontKey* lastKey = new vnFontKey;
        if (style.font->GetRefData() != lastFont->GetRefData())
        {
            lastKey->pointSize = style.font->GetPointSize();
            lastKey->description = style.font->GetNativeFontInfoDesc();
            lastKey->style = style.font->GetStyle();
            lastKey->weight = style.font->GetWeight();
            lastKey->underlined = style.font->GetUnderlined();
            lastKey->faceName = style.font->GetFaceName();
            *lastFont = *style.font;
        }
        font = *lastKey;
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
