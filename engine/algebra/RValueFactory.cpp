#include "engine/algebra/RValueFactory.h"

#include "engine/core/NodeFactory.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"

// The empty node for a type code read from an object-graph buffer; its Read fills it.
// Null for the codes no class is read back as (0, 9, 11, 71, the transient expand,
// simplify, gcd and scalar-plus-count nodes 49, 50, 51, 53, anything outside 1..72) and,
// until their classes are built, for the other node classes: the reader then refuses the
// buffer with the unknown code in its message.
KRSequenceableObject* RValueFactory::Create(int typeCode)
{
    switch (typeCode)
    {
    case RVType::Integer:
        return new RVInteger();
    case RVType::Rational:
        return new RVRational();
    case RVType::Real:
        return new RVReal();
    case RVType::Pi:
        return new RVPi();
    case RVType::PlusInfinity:
        return new RVInfiniteNumber(1);
    case RVType::MinusInfinity:
        return new RVInfiniteNumber(-1);
    case RVType::Indeterminate:
        return new RVIndeterminate();
    case RVType::Variable:
        return new RVVariable();
    // The function-export subclass writes 10 as well and reads back as the plain class.
    case RVType::IntermediateVariable:
        return new RVIntermediateVariable();
    case RVType::StringDimensionVariable:
        return new RVStringDimensionVariable();
    case RVType::Error:
        return new RVError();
    default:
        return nullptr;
    }
}

void RegisterNodeClasses()
{
    // Stateless, so one instance serves every thread.
    static RValueFactory factory;
    RegisterNodeFactory(&factory);
}
