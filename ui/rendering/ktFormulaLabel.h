#pragma once
// How every annotation image puts its formula on the view: one road that lays the formula out
// (and draws it, when asked) centred on a pixel point, or with its top-left corner there.
//
// The formula is laid out through a formula renderer made for the call (vnMath2D), always as
// a formula (mode 0) with the number format 15, whatever the caller's style says; the
// caller's style itself is not changed. The label is recorded as one solid rectangle under
// the recorder's current target, also while the context's drawing is off, so that it picks
// anywhere in its box. An empty formula or a missing context lays nothing out and answers the
// empty rectangle. Positions come from dragged labels: a point that is not finite or lies
// beyond the int range draws nothing. Main thread only, as every formula drawing.
#include "engine/geometry/NumericVector.h"
#include <wx/gdicmn.h>
class KRMUIObject;
class vnDC;
class vnMathStyle;
// The rectangle of the formula at the point: centred on it when flags hold the bit 2
// (ktResultFlag::Centred), else with its top-left corner there. Drawn when draw is set.
wxRect PlaceItemFormula(vnDC* dc, const KRMUIObject& formula, const wxPoint& at, const vnMathStyle& style,
                        int flags, bool draw);
wxRect DrawItemFormula(vnDC* dc, const KRMUIObject& formula, const wxPoint& at, const vnMathStyle& style,
                       int flags);
wxRect LayOutItemFormula(vnDC* dc, const KRMUIObject& formula, const wxPoint& at, const vnMathStyle& style,
                         int flags);
// The formula's size in pixels.
wxSize GetFormulaLabelSize(vnDC* dc, const KRMUIObject& formula, const vnMathStyle& style);
// DrawItemFormula at the point rounded half away from zero (RoundToInt).
wxRect DrawFormulaLabel(vnDC* dc, const KRMUIObject& formula, const s_point& at, const vnMathStyle& style,
                        int flags);
