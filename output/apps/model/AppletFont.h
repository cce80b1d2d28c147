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

// '400 16px sans-serif' for the default font: the style words (CSSStyle), the size times 3 / 2
// (integer division) and "px ", the family word (CSSFamily). The second form takes the size
// given in place of the font's own.
std::wstring FormatCssFont(const AppletFont& font);
std::wstring FormatCssFont(const AppletFont& font, long long size);

// The font's words in the two app languages. Fields out of range (they come from documents)
// give the empty family and the normal style.
// "400 ", "300 " (light) or "700 " (bold), then "italic " when italic.
std::wstring CSSStyle(const AppletFont& font);
// sans-serif, fantasy, serif, cursive, sans-serif, monospace for 0 to 5; empty otherwise.
std::wstring CSSFamily(int family);
// "sansserif" or "serif" with their double quotes; empty outside 0 to 5.
std::wstring LuaFamily(int family);
// "r", "i", "b" or "bi" with their double quotes; light is not told apart from normal.
std::wstring LuaStyle(const AppletFont& font);
