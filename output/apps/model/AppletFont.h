#pragma once

// The font of an app's texts (a point's label, a typeset expression), shared by the app model
// and the app program writers. Codes: family 1 fantasy, 2 serif, 3 cursive, 5 monospace, 0 and
// 4 sans-serif, any other value no family; weight 1 light, 2 bold, other normal; italic when 1.

#include <string>

struct AppletFont
{
    int size = 11;
    int family = 0;
    int italic = 0;
    int weight = 0;
    bool underline = false;
    std::wstring face;

    // The CSS font text of the JavaScript label calls, single quotes included.
    std::wstring CSSFont() const;
};

// '400 16px sans-serif' for the default font: the weight ("300 ", "700 " or "400 "), "italic "
// when italic, the size times 3 / 2 (integer division) and "px ", the family word.
std::wstring FormatCssFont(const AppletFont& font);
