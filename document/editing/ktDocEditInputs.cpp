#include "document/editing/ktDocEditInputs.h"

#include "document/evaluation/ktValue.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/GraphTypeCodes.h"

#include <cmath>

bool ktEditInputIsFinite(const KRReal& value)
{
    return value.kind == KRReal::Finite && std::isfinite(value.value);
}

bool ktEditInputIsFinite(const s_vector& value)
{
    return ktEditInputIsFinite(value.x) && ktEditInputIsFinite(value.y);
}

bool ktEditInputIsUsableLine(const s_line& line)
{
    return ktEditInputIsFinite(line.normal) && ktEditInputIsFinite(line.c) &&
           (line.normal.x.value != 0.0 || line.normal.y.value != 0.0);
}

KRGObject ktEditInputPointObject(const std::shared_ptr<ktItem>& item)
{
    if (!item)
        return KRGObject();
    KRGObject object = item->GetEngineObject();
    if (!object || object->type_code() != graph_type::gpoint)
        return KRGObject();
    return object;
}

ktSelectionType ktEditInputKinds(std::initializer_list<std::shared_ptr<ktItem>> items)
{
    ktFindSelectionTypeVisitor visitor;
    for (const std::shared_ptr<ktItem>& item : items)
        if (item)
            item->Accept(visitor, item);
    ktSelectionType type;
    visitor.Classify(type);
    return type;
}

bool ktEditInputIsAnyOf(const ktSelectionType& type, std::initializer_list<std::int32_t> codes)
{
    for (const std::int32_t code : codes)
        if (type.Contains(code))
            return true;
    return false;
}

KRGObject ktEditInputObject(const std::shared_ptr<ktItem>& item)
{
    return item ? item->GetEngineObject() : KRGObject();
}

std::optional<SymScalar> ktEditInputScalar(const ktValue& value)
{
    const SymExpression expression = value.GetExpression(0);
    if (expression.IsEmpty() || expression.Object()->Kind() != SymKind::Scalar)
        return std::nullopt;
    return expression.Object()->AsScalar();
}

std::optional<SymVector> ktEditInputVector(const ktValue& value)
{
    const SymExpression expression = value.GetExpression(0);
    if (expression.IsEmpty())
        return std::nullopt;
    const int kind = expression.Object()->Kind();
    if (kind != SymKind::Vector && kind != SymKind::Point)
        return std::nullopt;
    return expression.Object()->AsVector();
}
