#pragma once

// A formula or a number placed at a pixel position: the label of a measurement's result,
// an annotation's formula, the box of a formula being edited in place.
//
// A formula label owns the formula editor (MUIEditor) around its layout, measured at script
// level 0 through the renderer it was built with; a numeric label holds the value's number
// as text, measured in the main font. Either is centred on its position or hangs from it
// by its top-left corner. Its rectangle is one pixel larger than the formula each way, so
// that the last row and column of strokes lie inside it.
//
// A label built without a renderer, or from an empty holder, is empty: no formula, no text,
// size zero at its position.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class KRMUIObject;
class MUIEditor;
class MathDisplaySystem;
class ScopedMathDisplay;
class SymExpression;
class vnMath2D;
class vnMathStyle;

class vnMathLabel
{
public:
    // Alignments of Place; any other value leaves the label where it is.
    static constexpr int kCentred = 0;
    static constexpr int kTopLeft = 1;

    // A label of a formula already laid out. A null handle gives a label without formula.
    vnMathLabel(vnMath2D* renderer, const KRMUIObject& layout, const wxPoint& position, int alignment,
                const vnMathStyle& style);
    // The expression's number in numeric mode, else its formula laid out with the style's
    // options.
    vnMathLabel(vnMath2D* renderer, const SymExpression& expression, const wxPoint& position, int alignment,
                const vnMathStyle& style);
    ~vnMathLabel();
    vnMathLabel(const vnMathLabel&) = delete;
    vnMathLabel& operator=(const vnMathLabel&) = delete;

    // Centred on the position (kCentred) or with its top-left corner there (kTopLeft);
    // halves truncate toward zero.
    void Place(const int size[2], const wxPoint& position, int alignment);
    // Of the formula as it is measured now (an edited formula grows), about the centre.
    wxRect GetRect() const;
    const wxPoint& GetCentre() const { return centre; }

    bool HasFormula() const { return formula != nullptr; }
    // Null for a numeric label.
    MUIEditor* GetEditor() const { return formula.get(); }
    const wxString& GetText() const { return text; }

    // Makes the display current for as long as the answer lives, when the label has a
    // formula; otherwise the current display stays as it is.
    ScopedMathDisplay UseDisplaySystem(MathDisplaySystem* system) const;

private:
    // The editor around the layout, measured through the renderer; the label's size.
    void AdoptFormula(vnMath2D* renderer, const KRMUIObject& layout, int size[2]);

    std::unique_ptr<MUIEditor> formula;
    wxPoint centre;
    wxRect rect;
    wxString text;
};
