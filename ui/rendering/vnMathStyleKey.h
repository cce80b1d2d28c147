#pragma once

// The comparable snapshot of a formula label's style under which the view's formula image
// cache keeps a rendered bitmap: what the label shows, its font, colour, layout options and
// the program's default angle mode at the time (the angle mode changes the formula drawn for
// the same value, so a bitmap rendered before a switch to degrees must not be reused after it).
// Kept here, above the document, because the default angle mode is a document setting.

#include <wx/string.h>

class vnMathStyle;

struct vnFontKey
{
    // kNoFont in pointSize: the key holds no font, and the other fields mean nothing.
    static constexpr int kNoFont = -1;

    int pointSize = kNoFont;
    // The native description (face, style, weight, size): the toolkit's generic family is
    // derived from the face, and on some platforms asking for it walks the installed fonts,
    // at every label of every paint.
    wxString description;
    int style = 0;
    int weight = 0;
    bool underlined = false;
    wxString faceName;

    bool operator==(const vnFontKey& other) const;
};

struct vnColourKey
{
    // kNoColour in red: the key holds no colour, and the other components mean nothing.
    static constexpr int kNoColour = -1;

    int red = kNoColour;
    int green = 0;
    int blue = 0;
    int alpha = 0;

    bool operator==(const vnColourKey& other) const;
};

class vnMathStyleKey
{
public:
    // Holds nothing: equal only to another key that holds nothing.
    vnMathStyleKey() = default;
    explicit vnMathStyleKey(const vnMathStyle& style);

    bool IsValid() const { return valid; }
    bool operator==(const vnMathStyleKey& other) const;

    int mode = 0;
    vnFontKey font;
    vnColourKey colour;
    int angleMode = 0;
    bool layoutFlag = false;
    int numberFormat = 0;
    bool valid = false;
};
