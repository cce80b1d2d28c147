#include "ui/drawing/vnNumericText.h"

#include "engine/core/KRReal.h"
#include "engine/core/RValue.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymVector.h"

namespace
{
bool IsList(const SymScalar& scalar)
{
    const RValue* node = scalar.Node();
    return node != nullptr && (node->TypeCode() == RVType::List || node->TypeCode() == RVType::ODEList);
}
} // namespace

wxString vnNumericText(const KRReal& value, int numberFormat)
{
    return wxString(value.AsString(numberFormat));
}

wxString vnNumericText(const SymScalar& value, int numberFormat)
{
    return vnNumericText(value.CachedValue(), numberFormat);
}

wxString vnExpressionNumericText(const SymExpression& expression, int numberFormat)
{
    SymExpressionObject* object = expression.Object();
    if (object == nullptr)
        return wxString();
    switch (object->Kind())
    {
    case SymKind::Scalar:
    {
        const auto& scalar = static_cast<const SymScalar&>(*object);
        return IsList(scalar) ? wxString() : vnNumericText(scalar, numberFormat);
    }
    case SymKind::Vector:
    case SymKind::Point:
    {
        const auto& vector = static_cast<const SymVector&>(*object);
        return "(" + vnNumericText(vector.GetX(), numberFormat) + "," + vnNumericText(vector.GetY(), numberFormat) +
               ")";
    }
    default:
        return wxString();
    }
}
