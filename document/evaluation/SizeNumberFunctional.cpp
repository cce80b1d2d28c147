#include "document/evaluation/SizeNumberFunctional.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/NestingDepth.h"
#include "engine/core/RValue.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"

#include <algorithm>
#include <limits>

int SizeNumberFunctional::NodeWeight(int typeCode)
{
    switch (typeCode)
    {
    case RVType::Integer:
    case RVType::Rational:
    case RVType::PlusInfinity:
    case RVType::MinusInfinity:
    case RVType::Variable:
    case RVType::IntermediateVariable:
    case RVType::Equal:
    case RVType::UMinus:
    case RVType::Fabs:
    case RVType::StringDimensionVariable:
    case RVType::ScalarPlusCount:
        return 1;
    case RVType::Real:
    case RVType::Divide:
    case RVType::EvaluateAt:
    case RVType::Assumption:
        return 5;
    case RVType::Derivative:
    case RVType::Signum:
    case RVType::Sqrt:
    case RVType::ATan2:
        return 3;
    default:
        return typeCode >= RVType::Log && typeCode <= RVType::ATanh ? 3 : 0;
    }
}

void SizeNumberFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.Node();
    if (!node)
        return;
    Sums& total = levels_.back();
    const int type = node->TypeCode();
    if (type == RVType::IntermediateVariable)
    {
        total.repeat += 1;
        if (!seenIntermediates_.insert(node).second)
        {
            total.first += 1;
            return;
        }
        total.first += NodeWeight(type) + 5;
        if (SymScalar* definition = node->IntermediateDefinitionRef())
        {
            NestingGuard level;
            SymScalar keep = *definition;
            levels_.push_back(Sums{});
            Apply(keep);
            // A definition's repeat sum is never asked for: the variable stands for it.
            std::int64_t inside = levels_.back().first;
            levels_.pop_back();
            levels_.back().first += inside;
        }
        return;
    }
    if (auto known = repeat_.find(node); known != repeat_.end())
    {
        CheckAlgebraCancel();
        total.first += known->second;
        total.repeat += known->second;
        return;
    }
    NestingGuard level;
    SymScalar keep = handle;
    levels_.push_back(Sums{});
    // A variable hands on its assigned expression, which an unassigned one holds as a 0.
    RVVariable* variable = RVVariable::From(node);
    if (!variable || variable->IsAssigned())
        node->Traverse(*this);
    Sums below = levels_.back();
    levels_.pop_back();
    const int own = NodeWeight(type);
    repeat_.emplace(node, below.repeat + own);
    levels_.back().first += below.first + own;
    levels_.back().repeat += below.repeat + own;
}

void SizeNumberFunctional::Visit(SymScalar& handle)
{
    Apply(handle);
}

std::int32_t SizeNumberFunctional::Count() const
{
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(levels_.front().first, std::numeric_limits<std::int32_t>::max()));
}

namespace
{
std::int64_t ScalarWeight(SymScalar scalar)
{
    SizeNumberFunctional count;
    count.Apply(scalar);
    return count.Count();
}
} // namespace

std::int32_t WeightOf(const SymExpression& form)
{
    SymExpressionObject* object = form.Object();
    if (!object)
        return 0;
    std::int64_t weight = 0;
    try
    {
        switch (object->Kind())
        {
        case SymKind::Scalar:
            weight = ScalarWeight(*static_cast<SymScalar*>(object));
            break;
        case SymKind::Vector:
        case SymKind::Point:
        {
            auto* vector = static_cast<SymVector*>(object);
            weight = ScalarWeight(vector->GetX()) + ScalarWeight(vector->GetY());
            break;
        }
        default:
            break;
        }
    }
    catch (const AlgebraException&)
    {
        weight = std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(weight, std::numeric_limits<std::int32_t>::max()));
}
