#pragma once

// How a formula or numeric label looks: what it shows (a formula or the value's number), its
// colour, font and stroke width, and the options its formula is laid out with. Built per item
// and view by the item images, copied freely; a copy shares the font it was given.

#include <wx/colour.h>

#include <memory>

class wxFont;

class vnMathStyle
{
public:
    // What `mode` holds for a label that shows the value's number instead of its formula.
    static constexpr int kNumericMode = 1;

    vnMathStyle();

    // Keeps the font alive for as long as a copy of the style lives, and draws with it.
    void SetFont(std::shared_ptr<wxFont> font);
    // The colour that text and strokes are drawn in.
    wxColour Ink() const;

    // kNumericMode, or any other value for a formula.
    int mode = 0;
    // Of the text and the strokes; a colour that is not set draws black.
    wxColour colour;
    std::shared_ptr<wxFont> ownedFont;
    // The font of the formula's main line (script level 0); the stock normal font unless
    // set. A caller that sets it directly keeps the font alive itself.
    const wxFont* font = nullptr;
    // Lays out the expression with its intermediate definitions too.
    int layoutFlag = 0;
    // The width of the label's strokes (fraction bars, roots, brackets): the zoom's whole
    // factor, so that formulas thicken as the view zooms in.
    int penWidth = 1;
    // The format of numeric text: digits in the low five bits, fixed notation with 0x20.
    int numberFormat = 7;
    // The result text copies its result's setting here before it draws.
    bool showIntermediateVariables = false;
};
