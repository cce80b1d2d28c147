#include "ui/rendering/ktFormulaLabel.h"

#include "engine/core/FormulaLayout.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMath2D.h"
#include "ui/drawing/vnMathLabel.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktResultImage.h"
#include "ui/rendering/ktZoom.h"

#include <climits>
#include <cmath>

namespace
{
// Formulas of annotations are shown with this number format, whatever the item's.
constexpr int kFormulaNumberFormat = 15;

bool IsDrawablePixel(const s_point& at)
{
    const double x = at.x.value;
    const double y = at.y.value;
    return at.x.IsFinite() && at.y.IsFinite() && std::fabs(x) < INT_MAX && std::fabs(y) < INT_MAX;
}
} // namespace

wxRect PlaceItemFormula(vnDC* dc, const KRMUIObject& formula, const wxPoint& at, const vnMathStyle& style,
                        int flags, bool draw)
{
    if (!dc || formula.IsEmpty())
        return wxRect();
    vnMathStyle formulaStyle = style;
    formulaStyle.mode = 0;
    formulaStyle.numberFormat = kFormulaNumberFormat;
    vnMath2D renderer(dc, formulaStyle);
    vnMathLabel label(&renderer, formula, at, vnMathLabel::kCentred, formulaStyle);
    if ((flags & ktResultFlag::Centred) == 0)
    {
        const wxRect first = label.GetRect();
        const int size[2] = {first.width, first.height};
        label.Place(size, wxPoint(at.x + first.width / 2, at.y + first.height / 2), vnMathLabel::kCentred);
    }
    const wxRect rect = label.GetRect();
    if (draw && label.HasFormula())
        dc->DrawMathLabel(renderer, label, formulaStyle);
    return rect;
}

wxRect DrawItemFormula(vnDC* dc, const KRMUIObject& formula, const wxPoint& at, const vnMathStyle& style, int flags)
{
    return PlaceItemFormula(dc, formula, at, style, flags, true);
}

wxRect LayOutItemFormula(vnDC* dc, const KRMUIObject& formula, const wxPoint& at, const vnMathStyle& style,
                         int flags)
{
    return PlaceItemFormula(dc, formula, at, style, flags, false);
}

wxSize GetFormulaLabelSize(vnDC* dc, const KRMUIObject& formula, const vnMathStyle& style)
{
    return PlaceItemFormula(dc, formula, wxPoint(0, 0), style, 0, false).GetSize();
}

wxRect DrawFormulaLabel(vnDC* dc, const KRMUIObject& formula, const s_point& at, const vnMathStyle& style,
                        int flags)
{
    if (!IsDrawablePixel(at))
        return wxRect();
    return DrawItemFormula(dc, formula, wxPoint(RoundToInt(at.x), RoundToInt(at.y)), style, flags);
}
