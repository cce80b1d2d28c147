// The members of MechanicsSystem that answer reaction forces.
//
// Symbolic reactions are generalized forces for a dummy that stands in for the constraint's
// value. Numeric ones are the same quantity as a difference quotient: the forces' numeric work
// (ForceObject::GetNumericWork, measured from the geometry kept before the displacement) after
// the constraint's value is moved by a small step, less the work before it, divided by the
// step. For a quantity or a vector component the step is the time step of NumericStep.h taken
// at unit rate; an incidence becomes a distance of 1e-8. The work is linear in the
// displacement, so the quotient is sum F . dr/dq up to the step's truncation error, the numeric
// value of the symbolic reaction.
//
// Every change a reaction makes (a value exchanged, an edge replaced, driver mode, the solving
// flag, numeric steps and states, the context's lock) is undone by a RestoreScope, on the normal
// path in the documented order and on a throw (a cancel) in reverse order of making, each undo
// tried on its own; the figure is re-solved last.

#include "engine/mechanics/MechanicsSystem.h"

#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/ForceObject.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/NumericStep.h"
#include "engine/solver/Construction.h"
#include "engine/solver/FigureCheck.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The separation an incidence becomes in its numeric reaction.
constexpr double kIncidenceStep = 1e-8;

bool IsQuantitativeKind(int code)
{
    switch (code)
    {
    case graph_type::gdistance:
    case graph_type::gangle:
    case graph_type::gdirection:
    case graph_type::gradius:
    case graph_type::ganimation:
    case graph_type::gproportionalpoint:
        return true;
    default:
        return false;
    }
}

bool IsVectorKind(int code)
{
    return code == graph_type::gvector_difference || code == graph_type::gcoordinates;
}

QuantitativeSymEdge* QuantityOf(gobject* constraint)
{
    return constraint && IsQuantitativeKind(constraint->type_code()) ? dynamic_cast<QuantitativeSymEdge*>(constraint)
                                                                      : nullptr;
}

VectorSymEdge* VectorOf(gobject* constraint)
{
    return constraint && IsVectorKind(constraint->type_code()) ? dynamic_cast<VectorSymEdge*>(constraint) : nullptr;
}

edge* IncidenceOf(gobject* constraint)
{
    return constraint && constraint->type_code() == graph_type::gincidence && constraint->is_edge()
               ? static_cast<edge*>(constraint)
               : nullptr;
}

template <typename Action>
void ForEachForceInMechanicsReactions(const gob_list& forces, Action action)
{
    std::vector<KRGObject> held;
    gob_list_iterator walk(forces);
    while (gobject* object = walk.next())
        held.emplace_back(object);
    for (const KRGObject& object : held)
        action(static_cast<ForceObject&>(*object));
}

SymVector ZeroVector() { return SymVector(SymScalar(), SymScalar()); }

// The unit normal of a line-like object's symbolic line; false when it has no symbolic line.
bool SymbolicUnitNormal(const gobject* line, SymVector& normal)
{
    const SymBasicGeomObj* part = SymbolicLinePart(line);
    if (!part)
        return false;
    normal = part->GetLine().GetNormal();
    normal.Representation().Normalize();
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The scope that undoes a reaction's changes

class MechanicsSystem::RestoreScope
{
public:
    explicit RestoreScope(MechanicsSystem& system) : system_(system) {}
    RestoreScope(const RestoreScope&) = delete;
    RestoreScope& operator=(const RestoreScope&) = delete;

    ~RestoreScope()
    {
        while (!steps_.empty())
        {
            std::function<void()> step = std::move(steps_.back());
            steps_.pop_back();
            Try(step);
        }
        if (resolve_)
            Try([this] { system_.Resolve(); });
    }

    // Remembers how to undo a change just made.
    void Push(std::function<void()> undo) { steps_.push_back(std::move(undo)); }
    // Undoes the latest change now.
    void Pop()
    {
        std::function<void()> step = std::move(steps_.back());
        steps_.pop_back();
        step();
    }
    void PopAll()
    {
        while (!steps_.empty())
            Pop();
    }
    // Re-solve the figure when the scope ends early.
    void ResolveOnExit(bool on) { resolve_ = on; }

    // The common undo steps.
    void LockContext()
    {
        system_.engine_.Context().Lock();
        Push([this] { system_.engine_.Context().Unlock(); });
    }
    void SetSolvingFlag()
    {
        system_.settings_.use_second_time = 1;
        Push([this] { system_.settings_.use_second_time = 0; });
    }
    void EnterDriverMode()
    {
        Push([this] { system_.LeaveDriverMode(); });
        system_.EnterDriverMode();
    }
    void ApplyNumericSteps()
    {
        Push([this] { system_.RestoreNumericSteps(); });
        system_.ApplyNumericSteps(false);
    }
    void SaveNumericStates()
    {
        system_.SaveNumericStates();
        Push([this] { system_.RestoreNumericStates(); });
    }

private:
    template <typename Step>
    void Try(const Step& step)
    {
        try
        {
            step();
        }
        catch (...)
        {
            // The figure is planned again at the next resolve.
            system_.engine_.Solver().changed = true;
        }
    }

    MechanicsSystem& system_;
    std::vector<std::function<void()>> steps_;
    bool resolve_ = false;
};

// ---------------------------------------------------------------------------------------
// Symbolic reactions

KRGObject MechanicsSystem::ReplaceEdge(edge* oldEdge, edge* newEdge)
{
    return engine_.Solver().replace_edge(oldEdge, newEdge);
}

SymScalar MechanicsSystem::ReactionAlongQuantity(QuantitativeSymEdge& quantity)
{
    RestoreScope scope(*this);
    const SymScalar delta = MakeDummyVariable(UnusedDummySuffix(L"0", false), quantity.GetNumericValue());
    const SymScalar old = ExchangeQuantity(quantity, delta);
    scope.Push([&quantity, old] { ExchangeQuantity(quantity, old); });
    scope.ResolveOnExit(true);
    Resolve();
    SymScalar q = SumGeneralizedForces(delta).Substitute(delta, old, IntermediateVariables::Keep);
    scope.PopAll();
    Resolve();
    scope.ResolveOnExit(false);
    return q;
}

SymScalar MechanicsSystem::ReactionAlongIncidence(edge* incidence)
{
    const SymScalar delta = MakeDummyVariable(UnusedDummySuffix(L"0", false), KRReal(0.0));
    // Made before the scope, whose undo still needs it.
    const KRGObject replacement(new SymDistance(incidence->first_end, incidence->second_end, delta, true));
    auto* distance = static_cast<edge*>(replacement.Get());
    RestoreScope scope(*this);
    const KRGObject held = ReplaceEdge(incidence, distance);
    // The replacement took the old edge's places in its ends' lists even when the engine did
    // not hold it: those go back in any case.
    scope.Push([this, incidence, distance] { ReplaceEdge(distance, incidence); });
    if (!held)
        return SymScalar();
    scope.ResolveOnExit(true);
    Resolve();
    SymScalar q = SumGeneralizedForces(delta).Substitute(delta, SymScalar(), IntermediateVariables::Keep);
    scope.PopAll();
    Resolve();
    scope.ResolveOnExit(false);
    return q;
}

SymVector MechanicsSystem::ReactionAlongVector(VectorSymEdge& vector)
{
    RestoreScope scope(*this);
    SymScalar delta[2];
    SymScalar old[2];
    for (int i = 0; i < 2; ++i)
    {
        delta[i] = MakeDummyVariable(UnusedDummySuffix(std::to_wstring(i), false), vector.GetNumericComponent(i));
        old[i] = ExchangeComponent(vector, i, delta[i]);
        scope.Push([&vector, i, kept = old[i]] { ExchangeComponent(vector, i, kept); });
    }
    scope.ResolveOnExit(true);
    Resolve();
    SymScalar q[2];
    for (int i = 0; i < 2; ++i)
        q[i] = SumGeneralizedForces(delta[i])
                   .Substitute(delta[0], old[0], IntermediateVariables::Keep)
                   .Substitute(delta[1], old[1], IntermediateVariables::Keep);
    scope.PopAll();
    Resolve();
    scope.ResolveOnExit(false);
    return SymVector(q[0], q[1]);
}

Reaction<SymScalar> MechanicsSystem::GetReaction(gobject* constraint)
{
    if (FindFreeConstraint(constraint))
        return {SymScalar(0), true};
    EnsureSymbolic();
    Reaction<SymScalar> answer{SymScalar(), false};
    QuantitativeSymEdge* quantity = QuantityOf(constraint);
    edge* incidence = quantity ? nullptr : IncidenceOf(constraint);
    if (!quantity && !incidence)
        return answer;
    RestoreScope scope(*this);
    scope.SetSolvingFlag();
    scope.EnterDriverMode();
    ForEachForceInMechanicsReactions(forces_, [](ForceObject& force) { force.StoreSymbolicGeometry(); });
    const SymScalar& t = settings_.time.symbolic_value;
    const SymScalar& tau = settings_.GetTimeOffsetSymbol();
    const SymScalar shifted = t + tau;
    ForEachForceInMechanicsReactions(forces_, [&](ForceObject& force) { force.SubstituteInGeometry(t, shifted); });
    scope.Pop();
    answer.valid = true;
    answer.value = quantity ? ReactionAlongQuantity(*quantity) : ReactionAlongIncidence(incidence);
    // The derivatives in tau are taken: the reaction is the one at the current time.
    answer.value = answer.value.Substitute(tau, SymScalar(0), IntermediateVariables::Keep);
    DetachResult(answer.value);
    return answer;
}

Reaction<SymVector> MechanicsSystem::GetReactionVector(gobject* constraint)
{
    if (FindFreeConstraint(constraint))
        return {SymVector(SymScalar(0), SymScalar(0)), true};
    EnsureSymbolic();
    Reaction<SymVector> answer{ZeroVector(), false};
    VectorSymEdge* vector = VectorOf(constraint);
    if (!vector)
        return answer;
    {
        RestoreScope scope(*this);
        scope.EnterDriverMode();
        ForEachForceInMechanicsReactions(forces_, [](ForceObject& force) { force.StoreSymbolicGeometry(); });
        scope.Pop();
    }
    answer.valid = true;
    answer.value = ReactionAlongVector(*vector);
    DetachResult(answer.value);
    SymScalar x = answer.value.GetX();
    SymScalar y = answer.value.GetY();
    for (SymScalar* each : {&x, &y})
    {
        each->DeepCopy();
        *each = each->EvaluateIV();
    }
    answer.value = SymVector(x, y);
    return answer;
}

Reaction<SymVector> MechanicsSystem::ConstraintDirectionAtPoint(gobject* constraint, gobject* point) const
{
    if (!point || point->type_code() != graph_type::gpoint || !SymbolicPointPart(point) || !constraint ||
        !constraint->is_edge())
        return {ZeroVector(), false};
    const auto* e = static_cast<const edge*>(constraint);
    Reaction<SymVector> answer{ZeroVector(), true};
    switch (constraint->type_code())
    {
    case graph_type::gincidence:
        if (point == e->first_end && e->second_end && e->second_end->is_line_like())
            SymbolicUnitNormal(e->second_end, answer.value);
        return answer;
    case graph_type::gdistance: {
        const gobject* other = e->other_end(point);
        if (other && other->is_line_like())
            SymbolicUnitNormal(other, answer.value);
        else if (SymbolicPointPart(other))
        {
            answer.value = CurrentSymbolicPoint(point) - CurrentSymbolicPoint(other);
            answer.value.Representation().Normalize();
        }
        return answer;
    }
    default:
        return {ZeroVector(), false};
    }
}

bool MechanicsSystem::IsInternalToBody(const gobject* constraint, const gobject* point, const gobject* body)
{
    if (!constraint || !body || !constraint->is_edge())
        return false;
    const int code = constraint->type_code();
    if (code != graph_type::gincidence && code != graph_type::gdistance)
        return false;
    const gobject* other = static_cast<const edge*>(constraint)->other_end(point);
    return other && (body == other || body->has_part(other));
}

Reaction<SymVector> MechanicsSystem::GetPinReactionTerm(gobject* constraint, gobject* point, const gobject* body)
{
    if (IsInternalToBody(constraint, point, body))
        return {ZeroVector(), false};
    if (VectorOf(constraint))
        return GetReactionVector(constraint);
    const Reaction<SymVector> direction = ConstraintDirectionAtPoint(constraint, point);
    if (!direction.valid)
        return {ZeroVector(), false};
    const Reaction<SymScalar> reaction = GetReaction(constraint);
    if (!reaction.valid)
        return {ZeroVector(), false};
    return {direction.value * reaction.value, true};
}

namespace {

// The point's incident edges, held, in list order: the reactions replace edges in the list.
std::vector<KRGObject> IncidentEdges(gobject* point)
{
    std::vector<KRGObject> edges;
    if (point->incidence())
    {
        gob_list_iterator walk(*point->incidence());
        while (gobject* each = walk.next())
            edges.emplace_back(each);
    }
    return edges;
}

} // namespace

Reaction<SymVector> MechanicsSystem::GetPinReaction(gobject* point, const gobject* body)
{
    EnsureSymbolic();
    Reaction<SymVector> answer{ZeroVector(), false};
    if (!point || point->type_code() != graph_type::gpoint)
        return answer;
    RestoreScope scope(*this);
    scope.ResolveOnExit(true);
    scope.LockContext();
    answer.valid = true;
    SymVector sum = ZeroVector();
    {
        RestoreScope drivers(*this);
        drivers.EnterDriverMode();
        ForEachForceInMechanicsReactions(forces_, [](ForceObject& force) { force.StoreSymbolicGeometry(); });
        drivers.Pop();
    }
    for (const KRGObject& each : IncidentEdges(point))
    {
        const Reaction<SymVector> term = GetPinReactionTerm(each.Get(), point, body);
        if (term.valid)
            sum += term.value;
    }
    ForEachForceInMechanicsReactions(forces_, [&](ForceObject& force) {
        SymVector applied = ZeroVector();
        if (force.GetForceAtPoint(settings_, point, body, applied))
        {
            DetachResult(applied);
            sum -= applied;
        }
    });
    answer.value = sum.Negated();
    // The lock goes first, so that the last re-solve gives the figure its own names again.
    scope.PopAll();
    Resolve();
    scope.ResolveOnExit(false);
    return answer;
}

// ---------------------------------------------------------------------------------------
// Numeric reactions

MechanicsSystem::NumericReactionRound::NumericReactionRound(MechanicsSystem* system) : system_(system)
{
    if (system_)
        ++system_->reactionRounds_;
}

MechanicsSystem::NumericReactionRound::~NumericReactionRound()
{
    if (system_ && --system_->reactionRounds_ <= 0)
    {
        system_->reactionRounds_ = 0;
        system_->reactionPrepared_ = false;
    }
}

void MechanicsSystem::PrepareNumericReaction()
{
    settings_.ReevaluateReals();
    // Within a round the last reaction put the figure back as this preparation left it, and
    // the forces' numeric geometry is still the one kept here.
    if (reactionRounds_ > 0 && reactionPrepared_)
    {
        reactionPrepared_ = false;
        return;
    }
    reactionPrepared_ = false;
    engine_.ResolveConstraints(false);
    settings_.ReevaluateReals();
    RestoreScope scope(*this);
    scope.ApplyNumericSteps();
    ForEachForceInMechanicsReactions(forces_, [](ForceObject& force) { force.StoreNumericGeometry(); });
    scope.Pop();
}

namespace {

// A numeric reaction moves the figure by a small step and puts it back before anything reads
// a symbolic value: both solves set the numbers alone (re-planned, as the step may change the
// graph), and the symbolic figure stays as the preparation's full solve made it.
void SolveNumbersForReaction(constraint_engine& solver)
{
    solver.changed = true;
    solver.solve_numeric();
}

bool EveryTargetValidInMechanicsReactions(const construction_list& plan)
{
    KRListIterator walk(plan);
    while (void* element = walk.Next())
        if (!has_valid_value(static_cast<construction*>(element)->target().Get()))
            return false;
    return true;
}

// A step along a constraint's own value (a quantity, a vector's component) and its undo
// change numbers only, never the graph: the plan that stands, made for this graph by the last
// solve that planned (nothing set the solver's changed flag since), is run again on the new
// numbers by the steps' numeric parts. Should one of its steps fail at them (circles that no
// longer meet, a degenerate position), the figure's numbers and marks go back to what they
// were and it is planned afresh, exactly as a change of the graph would have it.
void SolveNumbersOnStandingPlan(constraint_engine& solver)
{
    if (solver.changed || solver.unsolved != 0 || !solver.plan_ || !solver.plan_->has_numeric_path())
    {
        SolveNumbersForReaction(solver);
        return;
    }
    // A segment's first end too: the tidying after a pass turns a segment over with its line.
    struct Marks
    {
        KRGObject object;
        std::uint16_t plan;
        std::uint16_t view;
        const gobject* firstEnd;
    };
    const FigureSnapshot numbers(solver.objects);
    std::vector<Marks> marks;
    {
        gob_list_iterator walk(solver.objects);
        while (gobject* object = walk.next())
        {
            const auto* segment = object->type_code() == graph_type::gsegment ? static_cast<gsegment*>(object) : nullptr;
            marks.push_back({KRGObject(object), object->plan_flags, object->view_flags,
                             segment ? segment->first_end() : nullptr});
        }
    }
    if (solver.solve_numeric() == 0 && EveryTargetValidInMechanicsReactions(*solver.plan_))
        return;
    numbers.restore();
    for (const Marks& each : marks)
    {
        each.object->plan_flags = each.plan;
        each.object->view_flags = each.view;
        if (each.firstEnd && static_cast<gsegment&>(*each.object).first_end() != each.firstEnd)
            static_cast<gsegment&>(*each.object).swap_ends();
    }
    SolveNumbersForReaction(solver);
}

// The work per unit of displacement; a step lost to rounding gives the KRReal infinities.
KRReal WorkRate(const KRReal& before, const KRReal& after, const KRReal& step)
{
    return (after - before) * step.Reciprocal();
}

} // namespace

KRReal MechanicsSystem::NumericReactionAlongQuantity(QuantitativeSymEdge& quantity)
{
    RestoreScope scope(*this);
    const KRReal value = quantity.GetValueRef().CachedValue();
    const KRReal before = SumNumericWork();
    scope.SaveNumericStates();
    const KRReal stepped = mechanics_step::SteppedValue(value, KRReal(1.0), KRReal(0.0));
    scope.Push([&quantity, value] { quantity.SetNumericValue(value); });
    scope.ResolveOnExit(true);
    quantity.SetNumericValue(stepped);
    SolveNumbersOnStandingPlan(engine_.Solver());
    const KRReal after = SumNumericWork();
    scope.PopAll();
    SolveNumbersOnStandingPlan(engine_.Solver());
    scope.ResolveOnExit(false);
    return WorkRate(before, after, stepped - value);
}

KRReal MechanicsSystem::NumericReactionAlongIncidence(edge* incidence)
{
    const SymScalar delta = MakeDummyVariable(UnusedDummySuffix(L"0", false), KRReal(kIncidenceStep));
    // Made before the scope, whose undo still needs it.
    const KRGObject replacement(new SymDistance(incidence->first_end, incidence->second_end, delta, true));
    auto* distance = static_cast<edge*>(replacement.Get());
    RestoreScope scope(*this);
    const KRReal before = SumNumericWork();
    scope.SaveNumericStates();
    const KRGObject held = ReplaceEdge(incidence, distance);
    scope.Push([this, incidence, distance] { ReplaceEdge(distance, incidence); });
    if (!held)
        return KRReal(0.0);
    scope.ResolveOnExit(true);
    SolveNumbersForReaction(engine_.Solver());
    const KRReal after = SumNumericWork();
    scope.PopAll();
    SolveNumbersForReaction(engine_.Solver());
    scope.ResolveOnExit(false);
    return WorkRate(before, after, KRReal(kIncidenceStep));
}

s_vector MechanicsSystem::NumericReactionAlongVector(VectorSymEdge& vector)
{
    RestoreScope scope(*this);
    const int n = vector.ComponentCount();
    if (n < 2)
        return s_vector(KRReal(0.0), KRReal(0.0));
    std::vector<KRReal> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        values[static_cast<std::size_t>(i)] = vector.GetComponent(i).CachedValue();
    const KRReal before = SumNumericWork();
    scope.Push([&vector, values] { vector.SetNumericValues(values.data()); });
    scope.ResolveOnExit(true);
    KRReal work[2];
    KRReal step[2];
    for (int i = 0; i < 2; ++i)
    {
        std::vector<KRReal> stepped = values;
        stepped[static_cast<std::size_t>(i)] =
            mechanics_step::SteppedValue(values[static_cast<std::size_t>(i)], KRReal(1.0), KRReal(0.0));
        step[i] = stepped[static_cast<std::size_t>(i)] - values[static_cast<std::size_t>(i)];
        vector.SetNumericValues(stepped.data());
        SolveNumbersOnStandingPlan(engine_.Solver());
        work[i] = WorkRate(before, SumNumericWork(), step[i]);
    }
    scope.PopAll();
    SolveNumbersOnStandingPlan(engine_.Solver());
    scope.ResolveOnExit(false);
    return s_vector(work[0], work[1]);
}

Reaction<KRReal> MechanicsSystem::GetNumericReaction(gobject* constraint)
{
    if (FindFreeConstraint(constraint))
        return {KRReal(0.0), true};
    QuantitativeSymEdge* quantity = QuantityOf(constraint);
    edge* incidence = quantity ? nullptr : IncidenceOf(constraint);
    if (!quantity && !incidence)
        return {KRReal(0.0), false};
    PrepareNumericReaction();
    const KRReal value = quantity ? NumericReactionAlongQuantity(*quantity) : NumericReactionAlongIncidence(incidence);
    reactionPrepared_ = reactionRounds_ > 0 && !engine_.Solver().changed;
    return {value, true};
}

Reaction<s_vector> MechanicsSystem::GetNumericReactionVector(gobject* constraint)
{
    if (FindFreeConstraint(constraint))
        return {s_vector(KRReal(0.0), KRReal(0.0)), true};
    VectorSymEdge* vector = VectorOf(constraint);
    if (!vector)
        return {s_vector(KRReal(0.0), KRReal(0.0)), false};
    PrepareNumericReaction();
    const s_vector value = NumericReactionAlongVector(*vector);
    reactionPrepared_ = reactionRounds_ > 0 && !engine_.Solver().changed;
    return {value, true};
}

Reaction<s_vector> MechanicsSystem::NumericConstraintDirectionAtPoint(gobject* constraint, gobject* point) const
{
    const s_vector zero(KRReal(0.0), KRReal(0.0));
    if (!point || point->type_code() != graph_type::gpoint || !constraint || !constraint->is_edge())
        return {zero, false};
    const auto* e = static_cast<const edge*>(constraint);
    switch (constraint->type_code())
    {
    case graph_type::gincidence:
        if (point == e->first_end && e->second_end && e->second_end->is_line_like())
            return {e->second_end->line().normal.normalized(), true};
        return {zero, true};
    case graph_type::gdistance: {
        const gobject* other = e->other_end(point);
        if (other && other->is_line_like())
            return {other->line().normal.normalized(), true};
        if (other && other->type_code() == graph_type::gpoint)
            return {(point->point() - other->point()).normalized(), true};
        return {zero, true};
    }
    default:
        return {zero, false};
    }
}

Reaction<s_vector> MechanicsSystem::GetNumericPinReactionTerm(gobject* constraint, gobject* point,
                                                             const gobject* body)
{
    const s_vector zero(KRReal(0.0), KRReal(0.0));
    if (IsInternalToBody(constraint, point, body))
        return {zero, false};
    if (VectorOf(constraint))
        return GetNumericReactionVector(constraint);
    const Reaction<s_vector> direction = NumericConstraintDirectionAtPoint(constraint, point);
    if (!direction.valid)
        return {zero, false};
    const Reaction<KRReal> reaction = GetNumericReaction(constraint);
    if (!reaction.valid)
        return {zero, false};
    return {direction.value * reaction.value, true};
}

Reaction<s_vector> MechanicsSystem::GetNumericPinReaction(gobject* point, const gobject* body)
{
    EnsureNumeric();
    settings_.ReevaluateReals();
    s_vector sum(KRReal(0.0), KRReal(0.0));
    if (!point || point->type_code() != graph_type::gpoint)
        return {sum, false};
    for (const KRGObject& each : IncidentEdges(point))
    {
        const Reaction<s_vector> term = GetNumericPinReactionTerm(each.Get(), point, body);
        if (term.valid)
            sum += term.value;
    }
    RestoreScope scope(*this);
    scope.ApplyNumericSteps();
    ForEachForceInMechanicsReactions(forces_, [](ForceObject& force) { force.StoreNumericGeometry(); });
    ForEachForceInMechanicsReactions(forces_, [&](ForceObject& force) {
        s_vector applied(KRReal(0.0), KRReal(0.0));
        if (force.GetNumericForceAtPoint(settings_, point, body, applied))
            sum -= applied;
    });
    scope.Pop();
    return {-sum, true};
}
