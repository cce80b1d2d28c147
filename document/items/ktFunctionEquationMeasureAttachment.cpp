#include "document/items/ktFunctionEquationMeasureAttachment.h"

#include "document/items/ktAttachedItem.h"
#include "document/items/ktFunction.h"
#include "engine/core/SymScalar.h"

#include <cmath>

namespace
{
bool IsFiniteRealInktFunctionEquationMeasureAttachment(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::isfinite(x.value);
}
} // namespace

std::shared_ptr<ktAttachedItemBehavior> ktFunctionEquationMeasureAttachment::Clone() const
{
    return std::make_shared<ktFunctionEquationMeasureAttachment>(*this);
}

bool ktFunctionEquationMeasureAttachment::CurvePoint(const ktAttachedItem& item, s_point& point) const
{
    const std::shared_ptr<ktItem> parent = item.LockParent(0);
    const auto* function = dynamic_cast<const ktFunction*>(parent.get());
    SymScalar x, y, v;
    if (!function || !function->GetXExpression(x) || !function->GetYExpression(y) ||
        !function->GetParameterVariable(v))
        return false;
    const KRReal atX = x.ValueAt(v, parameter);
    const KRReal atY = y.ValueAt(v, parameter);
    if (IsFiniteRealInktFunctionEquationMeasureAttachment(atX) && IsFiniteRealInktFunctionEquationMeasureAttachment(atY))
    {
        point = s_point(atX, atY);
        return true;
    }
    KRReal searchFrom(0.0);
    int status = 0;
    point = function->GetEngineObject()->project_point(lastCurvePoint, searchFrom, status);
    if (!IsFiniteRealInktFunctionEquationMeasureAttachment(point.x) || !IsFiniteRealInktFunctionEquationMeasureAttachment(point.y))
        point = function->GetPosition();
    return true;
}

s_point ktFunctionEquationMeasureAttachment::GetPosition(const ktAttachedItem& item, int) const
{
    s_point curvePoint;
    if (!CurvePoint(item, curvePoint))
        return s_point(0.0, 0.0);
    lastCurvePoint = curvePoint;
    return s_point(curvePoint + offset);
}

void ktFunctionEquationMeasureAttachment::SetPosition(ktAttachedItem& item, const s_point& point, int)
{
    s_point curvePoint;
    if (CurvePoint(item, curvePoint))
        offset = point - curvePoint;
}
