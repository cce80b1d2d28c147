#include "engine/mechanics/MechanicsPointState.h"

#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/symgeom/SymEdges.h"

namespace file_MechanicsPointState
{
SymScalar VelocityVariable(const KRName& name, const KRReal& value)
{
    return SymScalar(name, value, false);
}
} // namespace file_MechanicsPointState

using namespace file_MechanicsPointState;

MechanicsPointState::MechanicsPointState(const MechanicsObject* record)
{
    if (!record)
        return;
    const gobject* moving = nullptr;
    const int code = record->type_code();
    if (code == mechanics_type::Motor)
        moving = static_cast<const Motor*>(record)->DrivenObject();
    else if (code == mechanics_type::AppliedVelocity)
        moving = static_cast<const AppliedVelocity*>(record)->DrivenObject();
    else if (code == mechanics_type::FreeConstraint)
        moving = static_cast<const FreeConstraint*>(record)->FreeObject();
    if (!moving)
        return;
    point_ = KRGObject(const_cast<gobject*>(moving));
    const auto* quantity = dynamic_cast<const QuantitativeSymEdge*>(moving);
    const auto* vector = dynamic_cast<const VectorSymEdge*>(moving);
    boundToCurve_ = quantity != nullptr;
    movesInPlane_ = !quantity && vector && vector->ComponentCount() >= 2;
    if (boundToCurve_)
        parameter_ = quantity->GetValue();
    else if (movesInPlane_)
    {
        x_ = vector->GetComponent(0);
        y_ = vector->GetComponent(1);
    }

    if (code == mechanics_type::Motor)
    {
        const auto* motor = static_cast<const Motor*>(record);
        velocity_ = SymVector(motor->GetVelocity(), SymScalar(0));
        acceleration_ = SymVector(motor->GetAcceleration(), SymScalar(0));
        velocityVariables_ =
            SymVector(VelocityVariable(motor->VelocityFunctionName(), motor->NumericVelocity()), SymScalar(0));
    }
    else if (code == mechanics_type::AppliedVelocity)
    {
        const auto* applied = static_cast<const AppliedVelocity*>(record);
        velocity_ = applied->GetVelocity();
        acceleration_ = applied->GetAcceleration();
        const s_vector& numbers = applied->NumericVelocity();
        velocityVariables_ = SymVector(VelocityVariable(applied->FunctionNames()[2], numbers.x),
                                       VelocityVariable(applied->FunctionNames()[3], numbers.y));
    }
    else
    {
        const auto* free = static_cast<const FreeConstraint*>(record);
        velocityVariables_ = SymVector(VelocityVariable(free->FunctionNames()[2], KRReal(0.0)),
                                       VelocityVariable(free->FunctionNames()[3], KRReal(0.0)));
    }
}
