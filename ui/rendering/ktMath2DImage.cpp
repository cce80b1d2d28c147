#include "ui/rendering/ktMath2DImage.h"

#include "document/items/ktMath2D.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

void ktMath2DImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktMath2D> math = std::dynamic_pointer_cast<ktMath2D>(item.lock());
    if (!math)
        return;
    dc->recorder.SetCurrentTarget(ktMath2DTargetId::Formula);
    const vnMathStyle style = MakeItemMathStyle(*math, zoom);
    s_point position;
    math->GetPosition(position);
    SymExpression expression;
    math->GetExpression(expression);
    dc->DrawExpressionAt(expression, zoom->WorldToScreen(position), style);
}
