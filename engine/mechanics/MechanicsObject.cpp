#include "engine/mechanics/MechanicsObject.h"

#include "engine/core/KRList.h"
#include "engine/core/RValue.h"
#include "engine/core/VariableReplacements.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/VariableEngine.h"

void MechanicsValue::SetNumeric(const KRReal& v)
{
    value.SetValue(v);
    numeric = v;
}

void MechanicsValue::Replace(const SymScalar& replacement)
{
    value = replacement;
    if (!value.Node() || value.Node()->IsConstant())
        numeric = value.CachedValue();
}

KRReal MechanicsValue::Evaluate() const
{
    SymScalar copy = value;
    copy.ReevaluateReals();
    return copy.CachedValue();
}

void MechanicsObject::Update(VariableEngine& engine)
{
    UpdateCondition(engine);
    if (valueVertex_)
        SetNumericValue(engine.GetExpressionValue(valueVertex_));
    else
        RefreshNumeric();
}

void MechanicsObject::Push(VariableEngine& engine)
{
    PushCondition(engine);
    if (valueVertex_)
        SetReferencedScalarValue(valueVertex_, GetNumericValue());
}

bool MechanicsObject::ApplySymbolicMotion(MechanicsSystem& system, bool withoutAcceleration)
{
    (void)system, (void)withoutAcceleration;
    return false;
}

bool MechanicsObject::RestoreSymbolicMotion(MechanicsSystem& system)
{
    (void)system;
    return false;
}

bool MechanicsObject::ApplyNumericStep(MechanicsSystem& system, bool flag)
{
    (void)system, (void)flag;
    return false;
}

bool MechanicsObject::RestoreNumericStep(MechanicsSystem& system)
{
    (void)system;
    return false;
}

void MechanicsObject::OnSystemRefresh(MechanicsSystem& system)
{
    (void)system;
}

void MechanicsObject::RefreshNumeric()
{
    EvaluateCondition();
    SetNumericValue(MechanicsValue(GetValue(), KRReal(0.0)).Evaluate());
}

bool MechanicsObject::GetForceAtPoint(const MechanicsSettings& settings, const gobject* point, const gobject* body,
                                      SymVector& force) const
{
    (void)settings, (void)point, (void)body, (void)force;
    return false;
}

bool MechanicsObject::GetNumericForceAtPoint(const MechanicsSettings& settings, const gobject* point,
                                             const gobject* body, s_vector& force) const
{
    (void)settings, (void)point, (void)body, (void)force;
    return false;
}

bool MechanicsObject::SubstituteInitialVelocity(MechanicsSystem& system, SymScalar& expression)
{
    (void)system, (void)expression;
    return false;
}

void MechanicsObject::SubstituteFunctions(MechanicsSystem& system, SymScalarList& functions)
{
    (void)system;
    VariableReplacements replacements;
    AddFunctionReplacements(replacements);
    SubstituteInEach(functions, replacements, IntermediateVariables::Keep);
}

void MechanicsObject::AddFunctionReplacements(VariableReplacements& replacements) const
{
    (void)replacements;
}

int MechanicsObject::BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index,
                                    SymScalarList& equations, SymScalarList& initialConditions)
{
    (void)system, (void)solutions, (void)index, (void)equations, (void)initialConditions;
    return 0;
}

void MechanicsObject::AssignFunctionNames(Corvane& engine)
{
    (void)engine;
}

void MechanicsObject::AttachValue(VariableEngine& engine, SymScalar& value, KRGObject& vertex)
{
    engine.ConsolidateVariables(value);
    KRGObject made;
    vertex = engine.AddExpressionVertex(value, made, true) ? made : KRGObject();
}

void MechanicsObject::AttachSingleValue(VariableEngine& engine, SymScalar& value)
{
    AttachCondition(engine);
    AttachValue(engine, value, valueVertex_);
    Push(engine);
}

bool MechanicsObject::SpreadDeletionFromDrivenObject()
{
    const gobject* object = DrivenObject();
    if (!object || !object->is_marked())
        return false;
    set_plan_flag(plan_flag::Marked, true);
    return true;
}
