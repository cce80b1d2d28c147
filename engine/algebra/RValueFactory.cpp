#include "engine/algebra/RValueFactory.h"

#include "engine/algebra/ATan2.h"
#include "engine/algebra/Assumptions.h"
#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Derivatives.h"
#include "engine/algebra/Difference.h"
#include "engine/algebra/EitherOr.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Functions.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Inert.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/algebra/Lists.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/SignFunctions.h"
#include "engine/algebra/SimplifyRequests.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/algebra/Sum.h"
#include "engine/core/NodeFactory.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"

#include <array>

namespace
{
template <class Node>
constexpr NodeClassEntry Entry()
{
    return {Node::kTypeCode, &Node::CreateEmpty, false};
}

constexpr NodeClassEntry ReadOnlyEntry(int typeCode, RValue* (*createEmpty)())
{
    return {typeCode, createEmpty, true};
}

// Every node class the object-graph reader makes, one line each. The codes left out are read
// back as nothing: 0, 9, 11, 71, the transient scalar-plus-count node 53, anything outside
// 1..72, and the classes not built yet. The expand, simplify and gcd requests are made: the
// parser keeps them unevaluated when their evaluation grows too large, and a document that
// holds one must read it back.
constexpr NodeClassEntry kNodeClasses[] = {
    Entry<RVInteger>(),
    Entry<RVRational>(),
    Entry<RVReal>(),
    Entry<RVPi>(),
    Entry<RVInfiniteNumber>(),
    // RVInfiniteNumber writes 5 whatever its sign.
    ReadOnlyEntry(RVType::MinusInfinity, []() -> RValue* { return new RVInfiniteNumber(-1); }),
    Entry<RVIndeterminate>(),
    Entry<RVVariable>(),
    // The function-export subclass writes 10 as well and reads back as the plain class.
    Entry<RVIntermediateVariable>(),
    Entry<SumRValue>(),
    Entry<ProductRValue>(),
    Entry<DifferenceRValue>(),
    Entry<PowerRValue>(),
    Entry<DivideRValue>(),
    Entry<BinarySumRValue>(),
    Entry<BinaryProductRValue>(),
    Entry<UMinusRValue>(),
    Entry<SqrtRValue>(),
    Entry<LogRValue>(),
    Entry<ExpRValue>(),
    Entry<SinRValue>(),
    Entry<CosRValue>(),
    Entry<TanRValue>(),
    Entry<SinhRValue>(),
    Entry<CoshRValue>(),
    Entry<TanhRValue>(),
    Entry<ASinRValue>(),
    Entry<ACosRValue>(),
    Entry<ATanRValue>(),
    Entry<ASinhRValue>(),
    Entry<ACoshRValue>(),
    Entry<ATanhRValue>(),
    Entry<FabsRValue>(),
    Entry<SignumRValue>(),
    Entry<FloorRValue>(),
    Entry<CeilRValue>(),
    Entry<ATan2RValue>(),
    Entry<InertRValue>(),
    Entry<ExpandRValue>(),
    Entry<SimplifyRValue>(),
    Entry<GCDRValue>(),
    Entry<RVError>(),
    Entry<RVStringDimensionVariable>(),
    Entry<EitherOrRValue>(),
    Entry<EqualRValue>(),
    Entry<InequalityRValue>(),
    Entry<LogicalAndRValue>(),
    Entry<LogicalOrRValue>(),
    Entry<LogicalNotRValue>(),
    Entry<PieceRValue>(),
    Entry<OtherwiseRValue>(),
    Entry<PiecewiseRValue>(),
    Entry<IfZeroRValue>(),
    Entry<EvaluateAtRValue>(),
    Entry<DerivativeRValue>(),
    Entry<DelayedEvaluationDerivativeRValue>(),
    Entry<IntegralRValue>(),
    Entry<IndefiniteIntegralRValue>(),
    Entry<UnevaluatedSumRValue>(),
    Entry<SolveRValue>(),
    Entry<ImplicitizeRValue>(),
    Entry<RVAssumption>(),
    Entry<RVExpressionWithAssumptions>(),
    Entry<ListRValue>(),
    Entry<ODEListRValue>(),
    Entry<FunctionApplication>(),
    Entry<FunctionDefinition>(),
    Entry<InterpolationFunction>(),
};

constexpr bool EachCodeOnceInRange()
{
    std::array<bool, RVType::Last + 1> seen{};
    for (const NodeClassEntry& entry : kNodeClasses)
    {
        if (entry.typeCode < 1 || entry.typeCode > RVType::Last || seen[entry.typeCode])
            return false;
        seen[entry.typeCode] = true;
    }
    return true;
}
static_assert(EachCodeOnceInRange(), "each registered type code lies in 1..Last and has one entry");

// The makers indexed by type code, null where a code has no entry.
constexpr auto kMakers = [] {
    std::array<RValue* (*)(), RVType::Last + 1> makers{};
    for (const NodeClassEntry& entry : kNodeClasses)
        makers[entry.typeCode] = entry.createEmpty;
    return makers;
}();
} // namespace

KRSequenceableObject* RValueFactory::Create(int typeCode)
{
    if (typeCode < 0 || typeCode > RVType::Last || !kMakers[typeCode])
        return nullptr;
    return kMakers[typeCode]();
}

std::span<const NodeClassEntry> RValueFactory::Entries()
{
    return kNodeClasses;
}

void RegisterNodeClasses()
{
    // Stateless, so one instance serves every thread.
    static RValueFactory factory;
    RegisterNodeFactory(&factory);
}
