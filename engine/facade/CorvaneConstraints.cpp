// The members of Corvane that add constraint edges between the figure's objects and answer
// whether such a constraint may still be added.
//
// A valued constraint (distance, radius, angle, direction, coordinates, vector coefficients,
// count, a point's ratio or parameter) ties its value to the variable engine: the facade
// first registers restructured variables again, so that the new edge binds to the current
// entries and never to stale ones; then it attaches the edge, updates the variables and
// only then offers the edge to the solver's guarded add. An edge the add refuses has
// attached a value of its own to the variable engine: the next update registers the
// variables again without it.
//
// Objects and values come from the document, its reader and command scripts: a null object
// gives a null handle, and refusals are values (a false flag, a null handle), never errors.

#include "engine/facade/Corvane.h"

#include "engine/core/Builders.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/facade/VariableChangeHandler.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymDerivedVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymParametricCurves.h"

#include <cmath>
#include <numbers>

namespace
{
// The variable node itself when the value is a plain variable, else null.
RVVariable* PlainVariable(const SymScalar& value)
{
    RValue* node = value.Node();
    return node && node->TypeCode() == RVType::Variable ? RVVariable::From(node) : nullptr;
}

void SetSignHint(const SymScalar& value, KnownSign hint)
{
    if (RValue* node = value.Node())
        node->SetSignHint(hint);
}

// An angle as the facade stores it: in radians, a plain variable ranging over a full turn.
SymScalar PrepareAngle(const SymScalar& angle, bool degrees)
{
    const SymScalar radians = SymAngleValue(angle, false, degrees).ValueInRadians();
    if (RVVariable* variable = PlainVariable(radians))
        variable->SetRange(KRReal(0.0), KRReal(2.0 * std::numbers::pi));
    return radians;
}

int SideSign(int side) { return side < 0 ? -1 : 1; }

KRGObject IfAdded(const KRGObject& edge, bool added) { return added ? edge : KRGObject(); }

// The number a ratio has now, its expression re-evaluated.
KRReal CurrentNumber(const SymScalar& value)
{
    SymScalar copy = value;
    copy.ReevaluateReals();
    return copy.CachedValue();
}

// The parameter range of a point placed on the target, by the target's kind; false when the
// kind gives none.
bool ParameterRange(const gobject& target, KRReal& lower, KRReal& upper)
{
    const int type = target.type_code();
    if (type == graph_type::gcircle)
    {
        lower = KRReal(0.0);
        upper = KRReal(2.0 * std::numbers::pi);
        return true;
    }
    if (type == graph_type::gcentral_conic)
    {
        const std::int32_t kind = static_cast<const gcentral_conic&>(target).kind();
        lower = KRReal(0.0);
        upper = KRReal(kind == kind_ellipse || kind == kind_hyperbola ? 2.0 * std::numbers::pi : 1.0);
        return true;
    }
    const bool functionGraph = type == graph_type::SymGFunction;
    const bool curve = type == graph_type::SymGPolarFunction ||
                       (type >= graph_type::SymGLocus && type <= graph_type::SymGDraggableParametricCurve);
    if (!functionGraph && !curve)
        return false;
    const auto* parametric = dynamic_cast<const SymGAbstractParametricCurve*>(&target);
    if (!parametric)
        return false;
    // A function graph without a domain of its own leaves the ratio's range alone.
    if (functionGraph && !(parametric->RangeEnd() > parametric->RangeStart()))
        return false;
    lower = parametric->RangeStart();
    upper = parametric->RangeEnd();
    return true;
}

bool IsCurveForIncidence(int type)
{
    return type == graph_type::gellipse || (type >= graph_type::SymGFunction && type <= graph_type::gcentral_conic);
}
} // namespace

// ---------------------------------------------------------------------------------------
// The common steps

void Corvane::RegisterIfRestructured()
{
    if (variablesRestructured_)
        RegisterVariables();
}

void Corvane::AttachValued(gobject* made, ValueStep step)
{
    NoteTypedValues(made);
    made->AttachSymbolic(variables_);
    variablesDirty_ = true;
    UpdateVariables(false);
    if (step == ValueStep::Reevaluate)
        if (auto* quantity = dynamic_cast<QuantitativeSymEdge*>(made))
            quantity->ReevaluateValue();
}

KRGObject Corvane::OfferValued(gobject* made, ValueStep step, bool& added)
{
    KRGObject held(made);
    solver_.end_trial();
    if (step == ValueStep::TakeFromEngine)
        made->UpdateSymbolic(variables_);
    added = solver_.add(made);
    if (!added)
        variablesRestructured_ = true;
    variablesDirty_ = true;
    return held;
}

KRGObject Corvane::AddValuedEdge(gobject* made, ValueStep step, bool& added)
{
    KRGObject held(made);
    AttachValued(made, step);
    return OfferValued(made, step, added);
}

KRGObject Corvane::AddPlainEdge(gobject* made, bool& added)
{
    KRGObject held(made);
    solver_.end_trial();
    added = solver_.add(made);
    return held;
}

// ---------------------------------------------------------------------------------------
// Valued constraints

KRGObject Corvane::AddDistance(const KRGObject& a, const KRGObject& b, const SymScalar& distance, bool& added)
{
    added = false;
    if (!a || !b)
        return KRGObject();
    RegisterIfRestructured();
    SetSignHint(distance, KnownSign::NonNegative);
    auto* made = new SymDistance(a.Get(), b.Get(), distance, true);
    KRGObject held = AddValuedEdge(made, ValueStep::Reevaluate, added);
    if (a->type_code() == graph_type::gpoint && b->type_code() == graph_type::gpoint)
        SetSignHint(made->GetValueRef(), KnownSign::NonNegative);
    return held;
}

KRGObject Corvane::AddDistance(const KRGObject& a, const KRGObject& b, const SymScalar& distance)
{
    bool added = false;
    const KRGObject made = AddDistance(a, b, distance, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddRadius(const KRGObject& circle, const SymScalar& radius, bool& added)
{
    added = false;
    if (!circle)
        return KRGObject();
    RegisterIfRestructured();
    SetSignHint(radius, KnownSign::NonNegative);
    return AddValuedEdge(new SymRadius(circle.Get(), radius), ValueStep::Reevaluate, added);
}

KRGObject Corvane::AddRadius(const KRGObject& circle, const SymScalar& radius)
{
    bool added = false;
    const KRGObject made = AddRadius(circle, radius, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddAngle(const KRGObject& a, const KRGObject& b, const SymScalar& angle, int sideA, int sideB,
                            bool degrees, bool& added)
{
    added = false;
    if (!a || !b)
        return KRGObject();
    RegisterIfRestructured();
    SetSignHint(angle, KnownSign::UnsignedAngle);
    const SymAngleValue value(PrepareAngle(angle, degrees), false, false);
    auto* made = new SymAngle(a.Get(), b.Get(), value, SideSign(sideA), SideSign(sideB));
    SetSignHint(made->GetValueRef(), KnownSign::UnsignedAngle);
    return AddValuedEdge(made, ValueStep::Reevaluate, added);
}

KRGObject Corvane::AddAngle(const KRGObject& a, const KRGObject& b, const SymScalar& angle, int sideA, int sideB,
                            bool degrees)
{
    bool added = false;
    const KRGObject made = AddAngle(a, b, angle, sideA, sideB, degrees, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddDirection(const KRGObject& line, const SymScalar& angle, bool degrees, bool& added)
{
    added = false;
    if (!line)
        return KRGObject();
    RegisterIfRestructured();
    const SymAngleValue value(PrepareAngle(angle, degrees), false, false);
    return AddValuedEdge(new SymDirection(line.Get(), value), ValueStep::Reevaluate, added);
}

KRGObject Corvane::AddDirection(const KRGObject& line, const SymScalar& angle, bool degrees)
{
    bool added = false;
    const KRGObject made = AddDirection(line, angle, degrees, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddDirection(const KRGObject& line, const SymScalar& slope, const KRReal& slopeNumber,
                                bool& added)
{
    (void)slopeNumber;
    added = false;
    if (!line)
        return KRGObject();
    RegisterIfRestructured();
    // The direction vector follows from the slope once the edge re-evaluates it.
    return AddValuedEdge(new SymDirection(line.Get(), slope, s_vector(1.0, 0.0)), ValueStep::Reevaluate, added);
}

KRGObject Corvane::AddDirection(const KRGObject& line, const SymScalar& slope, const KRReal& slopeNumber)
{
    bool added = false;
    const KRGObject made = AddDirection(line, slope, slopeNumber, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddVectorCoefficients(const KRGObject& a, const KRGObject& b, const SymScalar& x,
                                         const SymScalar& y, bool& added)
{
    added = false;
    if (!a || !b)
        return KRGObject();
    RegisterIfRestructured();
    return AddValuedEdge(new SymVectorDifference(a.Get(), b.Get(), SymVector(x, y)), ValueStep::None, added);
}

KRGObject Corvane::AddVectorCoefficients(const KRGObject& a, const KRGObject& b, const SymScalar& x,
                                         const SymScalar& y)
{
    bool added = false;
    const KRGObject made = AddVectorCoefficients(a, b, x, y, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddCoordinates(const KRGObject& point, const SymScalar& x, const SymScalar& y, bool& added)
{
    added = false;
    if (!point)
        return KRGObject();
    RegisterIfRestructured();
    return AddValuedEdge(new SymCoordinates(point.Get(), SymVector(x, y)), ValueStep::TakeFromEngine, added);
}

KRGObject Corvane::AddCoordinates(const KRGObject& point, const SymScalar& x, const SymScalar& y)
{
    bool added = false;
    const KRGObject made = AddCoordinates(point, x, y, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddCount(const KRGObject& object, const SymScalar& count, bool& added)
{
    added = false;
    if (!object)
        return KRGObject();
    RegisterIfRestructured();
    const KRGObject made = AddValuedEdge(new SymCount(object.Get(), count), ValueStep::None, added);
    added = true;
    return made;
}

// ---------------------------------------------------------------------------------------
// Fixed angles, incidence and tangency

KRGObject Corvane::AddPerpendicularConstraint(const KRGObject& a, const KRGObject& b, bool& added)
{
    added = false;
    if (!a || !b)
        return KRGObject();
    const SymAngleValue right(Pi() / SymScalar(2), false, false);
    return AddPlainEdge(new SymAngle(a.Get(), b.Get(), right), added);
}

KRGObject Corvane::AddPerpendicularConstraint(const KRGObject& a, const KRGObject& b)
{
    bool added = false;
    const KRGObject made = AddPerpendicularConstraint(a, b, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddParallel(const KRGObject& a, const KRGObject& b, bool& added)
{
    added = false;
    if (!a || !b)
        return KRGObject();
    return AddPlainEdge(new SymAngle(a.Get(), b.Get(), SymAngleValue(SymScalar(0), false, false)), added);
}

KRGObject Corvane::AddParallel(const KRGObject& a, const KRGObject& b)
{
    bool added = false;
    const KRGObject made = AddParallel(a, b, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddIncidence(const KRGObject& a, const KRGObject& b, bool& added)
{
    added = false;
    if (!a || !b || a == b)
        return KRGObject();
    solver_.end_trial();
    if (b->lies_on(a.Get()))
        return KRGObject();
    if (b->type_code() == graph_type::gpoint)
    {
        if (a->type_code() == graph_type::gpoint)
            return KRGObject();
        return AddIncidence(b, a, added);
    }
    // A point cannot lie on the locus it drives.
    if (b->type_code() == graph_type::SymGLocus && b->edge_of_type_to(a.Get(), graph_type::gdependency))
        return KRGObject();
    if (IsCurveForIncidence(b->type_code()))
        return AddPlainEdge(new gon_curve(a.Get(), b.Get()), added);
    return AddPlainEdge(new SymIncidence(a.Get(), b.Get()), added);
}

KRGObject Corvane::AddIncidence(const KRGObject& a, const KRGObject& b)
{
    bool added = false;
    const KRGObject made = AddIncidence(a, b, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddTangency(const KRGObject& a, const KRGObject& b, bool& added)
{
    added = false;
    if (!a || !b)
        return KRGObject();
    const int type = b->type_code();
    if (type == graph_type::gellipse || type == graph_type::gcentral_conic)
        return AddPlainEdge(new gellipse_tangency(a.Get(), b.Get()), added);
    return AddPlainEdge(new SymTangency(a.Get(), b.Get()), added);
}

KRGObject Corvane::AddTangency(const KRGObject& a, const KRGObject& b)
{
    bool added = false;
    const KRGObject made = AddTangency(a, b, added);
    return IfAdded(made, added);
}

// ---------------------------------------------------------------------------------------
// Points at a ratio or a parameter

KRGObject Corvane::AddPointProportional(const KRGObject& point, const KRGObject& target, const SymScalar& ratio,
                                        bool& added)
{
    added = false;
    if (!point || !target)
        return KRGObject();
    if (target->type_code() == graph_type::gsegment)
    {
        const auto& segment = static_cast<const gsegment&>(*target);
        return AddProportionalPoint(point, KRGObject(segment.first_end()), KRGObject(segment.second_end()), ratio,
                                    added);
    }
    if (!target->may_use(point.Get()))
        return KRGObject();
    KRReal lower(0.0);
    KRReal upper(1.0);
    const bool ranged = ParameterRange(*target, lower, upper);
    RVVariable* variable = PlainVariable(ratio);
    if (ranged && variable)
        variable->SetRange(lower, upper);
    RegisterIfRestructured();

    auto* made = new SymAnimation(point.Get(), target.Get(), ratio);
    KRGObject held(made);
    AttachValued(made, ValueStep::Reevaluate);

    // The ratio's range always holds the value it has now.
    const KRReal now = CurrentNumber(ratio);
    if (ranged && variable && now.IsFinite())
    {
        if (now < lower)
            lower = now;
        if (now > upper)
            upper = now;
        variable->SetRange(lower, upper);
    }
    if (variableHandler_)
        variableHandler_->changed(variable_change::Values);
    return OfferValued(made, ValueStep::None, added);
}

KRGObject Corvane::AddPointProportional(const KRGObject& point, const KRGObject& target, const SymScalar& ratio)
{
    bool added = false;
    const KRGObject made = AddPointProportional(point, target, ratio, added);
    return IfAdded(made, added);
}

KRGObject Corvane::AddProportionalPoint(const KRGObject& point, const KRGObject& start, const KRGObject& end,
                                        const SymScalar& ratio, bool& added)
{
    added = false;
    if (!point || !start || !end || point == start || point == end)
        return KRGObject();
    if (RVVariable* variable = PlainVariable(ratio))
        variable->SetRange(KRReal(0.0), KRReal(1.0));
    RegisterIfRestructured();
    auto* made = new SymGProportionalpoint(algorithms_.get(), start.Get(), end.Get(), point.Get(),
                                           ratio.CachedValue(), ratio);
    return AddValuedEdge(made, ValueStep::Reevaluate, added);
}

// ---------------------------------------------------------------------------------------
// Whether a constraint may still be added

bool Corvane::Joined(const gobject& object, const gobject* other, int category)
{
    if (!object.incidence())
        return false;
    gob_list_iterator walk(*object.incidence());
    while (const gobject* found = walk.next())
    {
        const auto* e = static_cast<const edge*>(found);
        if (e->ce_type() == category && e->other_end(&object) == other)
            return true;
    }
    return false;
}

bool Corvane::CanAddAngle(const KRGObject& a, const KRGObject& b) const
{
    return a && b && !Joined(*a, b.Get(), engine_category::Angle);
}

bool Corvane::CanAddDistanceLike(const KRGObject& a, const KRGObject& b) const
{
    return a && b && !Joined(*a, b.Get(), engine_category::Distance);
}

bool Corvane::CanAddVectorCoefficients(const KRGObject& a, const KRGObject& b) const
{
    return a && b && !Joined(*a, b.Get(), engine_category::VectorDifference);
}

bool Corvane::CanAddRadius(const KRGObject& object) const
{
    return object && !Joined(*object, nullptr, engine_category::Radius);
}

bool Corvane::CanAddDirection(const KRGObject& object) const
{
    return object && !Joined(*object, nullptr, engine_category::Direction);
}

bool Corvane::CanAddCoordinates(const KRGObject& object) const
{
    return object && !Joined(*object, nullptr, engine_category::Coordinates);
}

bool Corvane::CanAddEquation(const KRGObject& object) const
{
    return object && !Joined(*object, nullptr, engine_category::Equation);
}

bool Corvane::CanAddCongruentDistance(const KRGObject& object, const KRGObject& congruence)
{
    if (!object || !congruence)
        return false;
    const KRGObject probe(new SymDistance(object.Get(), congruence.Get(), false));
    return solver_.can_add(probe.Get());
}

bool Corvane::CanAddPointProportional(const KRGObject& point, const KRGObject& curve)
{
    if (!point || !curve || !curve->may_use(point.Get()))
        return false;
    const KRGObject probe(new SymAnimation(point.Get(), curve.Get(), SymScalar(0)));
    return solver_.can_add(probe.Get());
}
