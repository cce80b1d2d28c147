#include "engine/mechanics/MechanicsSystem.h"

#include "engine/algebra/Lists.h"
#include "engine/algebra/SymMatrix.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/LinearSystem.h"
#include "engine/core/NameSpace.h"
#include "engine/core/Substitution.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/VariableReplacements.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/ForceObject.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/VariableNameSpaces.h"
#include "engine/symgeom/SymbolicContext.h"

#include <exception>
#include <numbers>
#include <utility>

namespace {

// The facade's kind of internal names, from which the drivers draw their function names.
constexpr unsigned kFunctionNameKind = 26;

// Every non-deleted object of the list, held, in list order: the callers may change lists.
std::vector<KRGObject> PresentInMechanicsSystem(const gob_list& list)
{
    std::vector<KRGObject> objects;
    gob_list_iterator walk(list);
    while (gobject* object = walk.next())
        objects.emplace_back(object);
    return objects;
}

template <typename Action>
void ForEachForceInMechanicsSystem(const gob_list& forces, Action action)
{
    for (const KRGObject& object : PresentInMechanicsSystem(forces))
        action(static_cast<ForceObject&>(*object));
}

template <typename Action>
void ForEachDriver(const gob_list& drivers, Action action)
{
    for (const KRGObject& object : PresentInMechanicsSystem(drivers))
        action(static_cast<MechanicsObject&>(*object));
}

SymScalar ListOperandsCopy(const SymScalar& list, SymScalarList& into)
{
    if (const auto* node = dynamic_cast<const NaryRValue*>(list.Node()))
        for (const SymScalar& element : node->Operands())
            into.Append(element);
    return list;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Scopes

// What every symbolic evaluation holds and gives back, whichever way it ends: the context's
// lock, the dummies in place of the free coordinates, driver mode and the solving flag. The
// figure is re-solved last, after the lock is lowered, so that it gets its own names again.
class MechanicsSystem::EvaluationScope
{
public:
    explicit EvaluationScope(MechanicsSystem& system) : system_(system)
    {
        system_.engine_.Context().Lock();
    }
    EvaluationScope(const EvaluationScope&) = delete;
    EvaluationScope& operator=(const EvaluationScope&) = delete;

    ~EvaluationScope()
    {
        // A cancel may still be pending while we restore; the restoring steps are tried one
        // by one so that a throw in one leaves the others done. Driver mode goes first: the
        // free coordinates' expansions saved the dummies, which must not come back after
        // the coordinates' own values.
        Try([&] { system_.LeaveDriverMode(); });
        system_.driverMode_ = false;
        if (dummiesInPlace)
            for (FreeConstraint* free : system_.FreeConstraints())
                Try([&] { free->RestoreCoordinates(system_); });
        system_.settings_.use_second_time = 0;
        system_.engine_.Context().Unlock();
        if (resolve)
            Try([&] { system_.Resolve(); });
    }

    bool dummiesInPlace = false;
    bool resolve = true;

private:
    template <typename Step>
    void Try(Step step)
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
};

// The numeric evaluation's steps are taken back on every exit; a run that did not finish
// leaves the latch open for the next one.
class MechanicsSystem::NumericScope
{
public:
    explicit NumericScope(MechanicsSystem& system) : system_(system), exceptions_(std::uncaught_exceptions())
    {
        system_.engine_.Context().Lock();
    }
    NumericScope(const NumericScope&) = delete;
    NumericScope& operator=(const NumericScope&) = delete;

    ~NumericScope()
    {
        const bool unwinding = std::uncaught_exceptions() > exceptions_;
        if (stepsApplied)
        {
            try
            {
                system_.RestoreNumericSteps();
            }
            catch (...)
            {
                system_.engine_.Solver().changed = true;
            }
        }
        system_.engine_.Context().Unlock();
        if (unwinding)
            system_.numericDone_ = false;
    }

    bool stepsApplied = false;

private:
    MechanicsSystem& system_;
    int exceptions_;
};

// ---------------------------------------------------------------------------------------
// Construction and registration

MechanicsSystem::MechanicsSystem(Corvane& engine) : engine_(engine)
{
    settings_.ApplyUnitSystem(0);
    settings_.time.symbolic_value = SymScalar(KRName(L"t"), KRReal(0.0), false);
    settings_.angle_to_horizontal.symbolic_value = SymScalar(KRReal(std::numbers::pi / 2));
    settings_.second_time = SymScalar(KRName(std::wstring(1, L'\u03c4')), KRReal(0.0), false);
    settings_.ReevaluateReals();
    ResetEquations();
}

MechanicsSystem::~MechanicsSystem() = default;

void MechanicsSystem::MarkStale()
{
    symbolicStale_ = true;
    numericStale_ = true;
    numericDone_ = false;
    reactionPrepared_ = false;
}

void MechanicsSystem::RegisterForce(ForceObject* force)
{
    if (!force)
        return;
    forces_.append(force);
    force->Attach(engine_.Variables());
    engine_.Variables().changed = true;
    MarkStale();
}

void MechanicsSystem::RegisterDriver(MechanicsObject* driver)
{
    if (!driver)
        return;
    drivers_.append(driver);
    driver->Attach(engine_.Variables());
    engine_.Variables().changed = true;
    Refresh();
}

void MechanicsSystem::Refresh()
{
    engine_.RegisterVariables();
    engine_.Variables().changed = true;
    MarkStale();
    ForEachForceInMechanicsSystem(forces_, [&](ForceObject& force) { force.OnSystemRefresh(*this); });
    // A force that read results just now (friction keeps its point's velocity) had them made
    // with the function names of before: they are stale until the names below are drawn.
    MarkStale();
    engine_.SetInternalNameBase(settings_.equation_prefix);
    AssignFunctionNames();
    numericDone_ = false;
}

void MechanicsSystem::AssignFunctionNames()
{
    // The facade resets a generator only by drawing from it: the name drawn is the first of
    // the refresh, kept for the first driver that asks through NewFunctionName.
    firstFunctionName_ = engine_.NewVariableName(kFunctionNameKind, true);
    ForEachDriver(drivers_, [&](MechanicsObject& driver) { driver.AssignFunctionNames(engine_); });
    firstFunctionName_ = KRName();
}

KRName MechanicsSystem::NewFunctionName()
{
    if (!firstFunctionName_.AsString().empty())
        return std::exchange(firstFunctionName_, KRName());
    return engine_.NewVariableName(kFunctionNameKind, false);
}

void MechanicsSystem::UpdateNumericValues()
{
    VariableEngine& variables = engine_.Variables();
    ForEachForceInMechanicsSystem(forces_, [&](ForceObject& force) { force.Update(variables); });
    ForEachDriver(drivers_, [&](MechanicsObject& driver) { driver.Update(variables); });
    settings_.UpdateNumericValues(variables);
    numericStale_ = true;
    reactionPrepared_ = false;
}

// ---------------------------------------------------------------------------------------
// Removal

void MechanicsSystem::Compact(gob_list& list, KRGObjectNotificationHandler* handler)
{
    std::vector<KRGObject> removed;
    for (const KRGObject& object : PresentInMechanicsSystem(list))
    {
        if (object->plan_flags & plan_flag::Pending)
            object->set_plan_flag(plan_flag::Marked, true);
        if (object->is_marked())
        {
            object->set_state(object_state::Deleted);
            removed.push_back(object);
        }
        else
        {
            object->save_state();
            object->set_state(object_state::Settled);
        }
    }
    for (const KRGObject& object : removed)
    {
        if (handler)
            handler->notify(object);
        if (NameSpace* names = engine_.Solver().names)
            names->Release(object->name, nullptr);
        object->detach();
        list.remove(object.Get());
    }
}

void MechanicsSystem::RemoveMarked(const std::function<void()>& mark, KRGObjectNotificationHandler* handler)
{
    for (gob_list* list : {&forces_, &drivers_})
        list->clear_deletion_marks();
    mark();
    Compact(forces_, handler);
    Compact(drivers_, handler);
    MarkStale();
}

void MechanicsSystem::RemoveObject(gobject* object, KRGObjectNotificationHandler* handler)
{
    if (!object)
        return;
    // The engine owns the object's own marks: they are lent for the cascade and given back.
    const std::uint16_t kept = object->plan_flags & (plan_flag::Marked | plan_flag::Pending);
    object->set_plan_flag(plan_flag::Marked, true);
    RemoveMarked(
        [&] {
            // Forces first: a driver may reference a force.
            for (gob_list* list : {&forces_, &drivers_})
                for (const KRGObject& each : PresentInMechanicsSystem(*list))
                    each->spread_deletion();
        },
        handler);
    object->set_plan_flag(plan_flag::Marked | plan_flag::Pending, false);
    object->set_plan_flag(kept, true);
}

void MechanicsSystem::RemoveFlaggedObjects(KRGObjectNotificationHandler* handler)
{
    RemoveMarked(
        [&] {
            for (gob_list* list : {&forces_, &drivers_})
                for (const KRGObject& each : PresentInMechanicsSystem(*list))
                    if (each->is_selected())
                        each->set_plan_flag(plan_flag::Marked, true);
        },
        handler);
}

// ---------------------------------------------------------------------------------------
// Lookups

std::vector<FreeConstraint*> MechanicsSystem::FreeConstraints() const
{
    std::vector<FreeConstraint*> found;
    gob_list_iterator walk(drivers_);
    while (gobject* object = walk.next())
        if (object->type_code() == mechanics_type::FreeConstraint)
            found.push_back(static_cast<FreeConstraint*>(object));
    return found;
}

MechanicsObject* MechanicsSystem::FindDriver(int typeCode, const gobject* object) const
{
    gob_list_iterator walk(drivers_);
    while (gobject* each = walk.next())
        if (each->type_code() == typeCode && static_cast<MechanicsObject*>(each)->DrivenObject() == object)
            return static_cast<MechanicsObject*>(each);
    return nullptr;
}

FreeConstraint* MechanicsSystem::FindFreeConstraint(const gobject* object) const
{
    return static_cast<FreeConstraint*>(FindDriver(mechanics_type::FreeConstraint, object));
}

MechanicsObject* MechanicsSystem::FindMotor(const gobject* object) const
{
    return FindDriver(mechanics_type::Motor, object);
}

MechanicsObject* MechanicsSystem::FindAppliedVelocity(const gobject* object) const
{
    return FindDriver(mechanics_type::AppliedVelocity, object);
}

bool MechanicsSystem::IsDriven(const gobject* object) const
{
    return FindMotor(object) || FindAppliedVelocity(object);
}

bool MechanicsSystem::HasFreeConstraint() const
{
    return !FreeConstraints().empty();
}

int MechanicsSystem::CountFreeCoordinates() const
{
    int count = 0;
    for (const FreeConstraint* free : FreeConstraints())
        count += free->CoordinateCount();
    return count;
}

bool MechanicsSystem::HasPrescribedMotion() const
{
    gob_list_iterator walk(drivers_);
    while (gobject* each = walk.next())
        if (static_cast<MechanicsObject*>(each)->PrescribesMotion())
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Re-solving, driver modes and time

void MechanicsSystem::Resolve()
{
    // The context's names start again at its next refresh: the planning below creates its
    // free variables anew, which marks it for that refresh.
    constraint_engine& solver = engine_.Solver();
    solver.changed = true;
    solver.solve();
}

void MechanicsSystem::ResolveNumeric()
{
    constraint_engine& solver = engine_.Solver();
    solver.changed = true;
    solver.solve();
}

void MechanicsSystem::EnterDriverMode()
{
    if (driverMode_)
        return;
    driverMode_ = true;
    bool any = false;
    ForEachDriver(drivers_, [&](MechanicsObject& driver) { any = driver.ApplySymbolicMotion(*this, false) || any; });
    if (any)
        Resolve();
}

void MechanicsSystem::LeaveDriverMode()
{
    if (!driverMode_)
        return;
    driverMode_ = false;
    bool any = false;
    ForEachDriver(drivers_, [&](MechanicsObject& driver) { any = driver.RestoreSymbolicMotion(*this) || any; });
    if (any)
        Resolve();
}

void MechanicsSystem::ApplyNumericSteps(bool withoutAcceleration)
{
    bool any = false;
    ForEachDriver(drivers_,
                  [&](MechanicsObject& driver) { any = driver.ApplyNumericStep(*this, withoutAcceleration) || any; });
    if (any)
        ResolveNumeric();
}

void MechanicsSystem::RestoreNumericSteps()
{
    bool any = false;
    ForEachDriver(drivers_, [&](MechanicsObject& driver) { any = driver.RestoreNumericStep(*this) || any; });
    if (any)
        ResolveNumeric();
}

void MechanicsSystem::SaveNumericStates()
{
    ForEachDriver(drivers_, [](MechanicsObject& driver) { driver.SaveNumericState(); });
}

void MechanicsSystem::RestoreNumericStates()
{
    ForEachDriver(drivers_, [](MechanicsObject& driver) { driver.RestoreNumericState(); });
}

SymScalar MechanicsSystem::ShiftTime(const SymScalar& expression) const
{
    const SymScalar& t = settings_.time.symbolic_value;
    return expression.Substitute(t, t + settings_.GetTimeOffsetSymbol(), IntermediateVariables::Rewrite);
}

void MechanicsSystem::DetachResult(SymScalar& scalar) const
{
    if (!settings_.detach_results || !scalar.Node())
        return;
    // The copy keeps the time symbol as a variable of its own, so that later evaluations of
    // the figure do not reach into the result.
    const SymScalar& v = settings_.GetTimeSymbol();
    SymScalar detached = scalar.Substitute(v, v, IntermediateVariables::Keep);
    detached.DeepCopy();
    (void)detached.EvaluateIV();
    scalar = detached;
}

void MechanicsSystem::DetachResult(SymVector& vector) const
{
    if (!settings_.detach_results)
        return;
    SymScalar x = vector.GetX();
    SymScalar y = vector.GetY();
    DetachResult(x);
    DetachResult(y);
    vector = SymVector(x, y, false);
}

// ---------------------------------------------------------------------------------------
// Symbolic solving

SymScalar MechanicsSystem::SumGeneralizedForces(const SymScalar& q) const
{
    SymScalar sum(0);
    ForEachForceInMechanicsSystem(forces_, [&](ForceObject& force) { sum = sum + force.GetGeneralizedForce(q, settings_); });
    return sum;
}

KRReal MechanicsSystem::SumNumericWork() const
{
    KRReal sum(0.0);
    ForEachForceInMechanicsSystem(forces_, [&](ForceObject& force) { sum = sum + force.GetNumericWork(settings_); });
    return sum;
}

SymScalar MechanicsSystem::SumInertiaTerms(const SymScalar& qi, const SymScalar& qj) const
{
    SymScalar sum(0);
    ForEachForceInMechanicsSystem(forces_, [&](ForceObject& force) { sum = sum + force.GetInertiaTerm(settings_, qi, qj); });
    return sum;
}

void MechanicsSystem::FillForceColumn(const SymScalarList& coordinates, DenseMatrix& b) const
{
    const int n = coordinates.Count();
    b.Resize(n, 1);
    int i = 0;
    for (const SymScalar& q : coordinates)
        b.Set(i++, 0, SumGeneralizedForces(q));
}

void MechanicsSystem::FillMassMatrix(const SymScalarList& coordinates, DenseMatrix& m) const
{
    const int n = coordinates.Count();
    m.Resize(n, n);
    int i = 0;
    for (const SymScalar& qi : coordinates)
    {
        int j = 0;
        for (const SymScalar& qj : coordinates)
            m.Set(i, j++, SumInertiaTerms(qi, qj));
        ++i;
    }
}

bool MechanicsSystem::SolveAccelerations(const SymScalarList& coordinates, SymScalarList& results)
{
    const int n = coordinates.Count();
    if (n == 0)
        return false;
    DenseMatrix b(n, 1);
    DenseMatrix m(n, n);
    {
        // The column and the matrix ask for each point's rate with each coordinate many times.
        RateMemo memo;
        FillForceColumn(coordinates, b);
        FillMassMatrix(coordinates, m);
    }
    SymScalar d = m.Determinant();
    // A coordinate that moves no mass leaves a zero row: there is no acceleration to solve
    // for, and dividing would report infinities as results.
    if (d.IsZero())
        return false;
    if (SymbolicContext::QualifiesForVariable(d))
        d = engine_.Context().IntroducePsiVariable(d, 0);
    DenseMatrix x(n, 1);
    m.SolveByCramer(b, x);
    x.MultiplyBy(-SymScalar(1) / d);
    for (int i = 0; i < n; ++i)
    {
        SymScalar acceleration = x.Get(i, 0);
        DetachResult(acceleration);
        results.Append(acceleration);
    }
    return true;
}

void MechanicsSystem::ResetEquations()
{
    equations_ = SymScalar(new ODEListRValue());
    initialConditions_ = SymScalar(new ODEListRValue());
}

void MechanicsSystem::BuildEquationsOfMotion(const SymScalarList& solutions)
{
    SymScalarList equations;
    SymScalarList initial;
    int index = 0;
    ForEachDriver(drivers_, [&](MechanicsObject& driver) {
        index += driver.BuildEquations(*this, solutions, index, equations, initial);
    });
    // Every driver's time functions go in by one pass over the equations: the equations share
    // the solved accelerations' graphs, which a pass per replacement would rebuild each time.
    VariableReplacements functions;
    ForEachDriver(drivers_, [&](MechanicsObject& driver) { driver.AddFunctionReplacements(functions); });
    SubstituteInEach(equations, functions, IntermediateVariables::Keep);
    equations_ = SymScalar(new ODEListRValue(equations));
    initialConditions_ = SymScalar(new ODEListRValue(initial));
    numericStale_ = true;
    numericDone_ = false;
}

bool MechanicsSystem::Evaluate()
{
    reactionPrepared_ = false;
    engine_.PublishNameGenerator();
    engine_.Context().ResetPsiGenerator();
    if (!HasFreeConstraint())
    {
        ResetEquations();
        return false;
    }
    SymScalarList coordinates;
    SymScalarList solutions;
    const std::vector<FreeConstraint*> free = FreeConstraints();
    EvaluationScope scope(*this);
    Resolve();
    int index = 0;
    for (const KRGObject& driver : PresentInMechanicsSystem(drivers_))
    {
        if (driver->type_code() == mechanics_type::FreeConstraint)
        {
            auto& constraint = static_cast<FreeConstraint&>(*driver);
            scope.dummiesInPlace = true;
            constraint.SubstituteDummies(*this, index, coordinates);
            constraint.ResetAccelerations();
        }
        ++index;
    }
    settings_.use_second_time = 1;
    EnterDriverMode();
    Resolve();
    ForEachForceInMechanicsSystem(forces_, [](ForceObject& force) { force.StoreSymbolicGeometry(); });
    const SymScalar& t = settings_.time.symbolic_value;
    const SymScalar shifted = t + settings_.GetTimeOffsetSymbol();
    ForEachForceInMechanicsSystem(forces_, [&](ForceObject& force) { force.SubstituteInGeometry(t, shifted); });
    LeaveDriverMode();
    Resolve();
    const bool solved = SolveAccelerations(coordinates, solutions);
    if (solved)
    {
        // The time symbol is the system's, the same for every coordinate: one pass zeroes it
        // in every entry, and a pass per coordinate would only walk the entries again.
        free.front()->ZeroTimeOffset(*this, solutions);
        BuildEquationsOfMotion(solutions);
        VariableReplacements saved;
        for (FreeConstraint* each : free)
            each->AddCoordinateReplacements(saved);
        SubstituteInEach(solutions, saved, IntermediateVariables::Keep);
        // The entries share most of their graphs: one walk computes a shared node once.
        {
            KRRealReevaluateFunctional refresh;
            for (SymScalar& entry : solutions)
                refresh.Apply(entry);
        }
        for (FreeConstraint* each : free)
        {
            each->TakeFreshAccelerations(solutions);
            each->RestoreCoordinates(*this);
        }
        scope.dummiesInPlace = false;
    }
    else
    {
        ResetEquations();
    }
    symbolicStale_ = false;
    return solved;
}

// ---------------------------------------------------------------------------------------
// Numeric solving

bool MechanicsSystem::EvaluateNumeric()
{
    if (numericDone_ || numericInhibit_)
        return false;
    // The forces' numeric geometry is stored anew below, with other steps than a reaction's:
    // the next reaction prepares its own.
    reactionPrepared_ = false;
    numericDone_ = true;
    if (!HasFreeConstraint())
    {
        numericDone_ = false;
        return false;
    }
    NumericScope scope(*this);
    settings_.ReevaluateReals();
    scope.stepsApplied = true;
    ApplyNumericSteps(true);
    ForEachForceInMechanicsSystem(forces_, [](ForceObject& force) { force.StoreNumericGeometry(); });
    const int n = CountFreeCoordinates();
    std::vector<KRReal> accelerations(static_cast<std::size_t>(n), KRReal(0.0));
    Resolve();
    const bool ok = ComputeNumericAccelerations(accelerations, n);
    if (ok)
    {
        int counter = 0;
        for (FreeConstraint* free : FreeConstraints())
            free->TakeNumericAccelerations(*this, accelerations, counter);
    }
    numericStale_ = false;
    scope.stepsApplied = false;
    RestoreNumericSteps();
    return ok;
}

bool MechanicsSystem::ComputeNumericAccelerations(std::vector<KRReal>& accelerations, int n)
{
    const std::vector<FreeConstraint*> free = FreeConstraints();
    std::vector<KRReal> forces;
    for (FreeConstraint* each : free)
        each->AppendNumericForces(*this, forces);
    if (n <= 0 || static_cast<int>(forces.size()) != n || static_cast<int>(accelerations.size()) < n)
        return false;
    std::vector<KRReal> jacobian(static_cast<std::size_t>(n) * n, KRReal(0.0));
    int column = 0;
    for (FreeConstraint* each : free)
    {
        for (int component = 0; component < each->CoordinateCount() && column < n; ++component, ++column)
        {
            std::vector<KRReal> stepped;
            each->StepNumericCoordinate(*this, component);
            try
            {
                ResolveNumeric();
                ForEachForceInMechanicsSystem(forces_, [](ForceObject& force) { force.StoreNumericGeometry(); });
                for (FreeConstraint* other : free)
                    other->AppendNumericForces(*this, stepped);
            }
            catch (...)
            {
                each->RestoreNumericCoordinate(*this, component);
                throw;
            }
            each->RestoreNumericCoordinate(*this, component);
            ResolveNumeric();
            for (int k = 0; k < n && k < static_cast<int>(stepped.size()); ++k)
                jacobian[static_cast<std::size_t>(k) * n + column] = stepped[k] - forces[k];
        }
    }
    ForEachForceInMechanicsSystem(forces_, [](ForceObject& force) { force.StoreNumericGeometry(); });
    for (KRReal& f : forces)
        f = -f;
    int singular = 0;
    SolveLinearSystem(n, jacobian.data(), forces.data(), accelerations.data(), singular, n);
    return true;
}

SymScalar MechanicsSystem::MakeDummyVariable(const std::wstring& suffix, const KRReal& value)
{
    return SymScalar(KRName(L"____DUMMY" + suffix), value, false);
}

std::wstring MechanicsSystem::UnusedDummySuffix(const std::wstring& index, bool point)
{
    const SymScalarLookupMapNameSpace variables(engine_.Variables());
    const auto used = [&](const std::wstring& suffix) {
        const std::wstring name = L"____DUMMY" + suffix;
        return point ? variables.IsUsed(KRName(name + L"x")) || variables.IsUsed(KRName(name + L"y"))
                     : variables.IsUsed(KRName(name));
    };
    std::wstring suffix = index;
    for (int n = 1; used(suffix); ++n)
        suffix = index + L"_" + std::to_wstring(n);
    return suffix;
}

// ---------------------------------------------------------------------------------------
// Results

void MechanicsSystem::EnsureSymbolic()
{
    if (!symbolicStale_)
        return;
    Evaluate();
    EvaluateNumeric();
}

void MechanicsSystem::EnsureNumeric()
{
    if (numericStale_)
        EvaluateNumeric();
}

SymScalar MechanicsSystem::GetEquations()
{
    EnsureSymbolic();
    if (!HasFreeConstraint())
        BuildEquationsOfMotion(SymScalarList());
    SymScalarList all;
    ListOperandsCopy(equations_, all);
    ListOperandsCopy(initialConditions_, all);
    return SymScalar(new ODEListRValue(all));
}

SymScalar MechanicsSystem::GetAccelerationScalar(const FreeConstraint& free)
{
    EnsureSymbolic();
    return free.ScalarAcceleration();
}

SymVector MechanicsSystem::GetAcceleration(const FreeConstraint& free)
{
    EnsureSymbolic();
    return free.VectorAcceleration();
}

KRReal MechanicsSystem::GetAccelerationScalarValue(const FreeConstraint& free)
{
    if (numericStale_)
        EvaluateNumeric();
    return free.NumericScalarAcceleration();
}

s_vector MechanicsSystem::GetAccelerationValue(const FreeConstraint& free)
{
    if (numericStale_)
        EvaluateNumeric();
    return free.NumericVectorAcceleration();
}

void MechanicsSystem::SubstituteInitialVelocities(SymScalar& expression)
{
    ForEachDriver(drivers_, [&](MechanicsObject& driver) { driver.SubstituteInitialVelocity(*this, expression); });
}

void MechanicsSystem::GetRates(const Measure& measure, std::vector<SymScalar>& velocities,
                               std::vector<SymScalar>& accelerations)
{
    EnsureSymbolic();
    std::vector<SymScalar> quantities;
    {
        EvaluationScope scope(*this);
        settings_.use_second_time = 1;
        EnterDriverMode();
        measure(quantities);
        const SymScalar& tau = settings_.GetTimeOffsetSymbol();
        for (const SymScalar& quantity : quantities)
        {
            const SymScalar velocity = ShiftTime(quantity).Derivative(tau);
            velocities.push_back(velocity);
            accelerations.push_back(velocity.Derivative(tau));
        }
        LeaveDriverMode();
        for (SymScalar& each : velocities)
            DetachResult(each);
        for (SymScalar& each : accelerations)
            DetachResult(each);
        // Leaving driver mode re-solved the figure if a driver had moved it; measuring
        // changed nothing that needs another solve.
        scope.resolve = false;
    }
}

void MechanicsSystem::GetNumericRates(const Measure& measure, std::vector<KRReal>& velocities,
                                      std::vector<KRReal>& accelerations)
{
    std::vector<SymScalar> v;
    std::vector<SymScalar> a;
    GetRates(measure, v, a);
    // A motor's velocity stands in the rates as a placeholder whose number is not the
    // motor's: the numbers are those of the rates with the initial velocities in place.
    for (std::vector<SymScalar>* list : {&v, &a})
        for (SymScalar& each : *list)
        {
            SubstituteInitialVelocities(each);
            each.ReevaluateReals();
        }
    for (const SymScalar& each : v)
        velocities.push_back(each.CachedValue());
    for (const SymScalar& each : a)
        accelerations.push_back(each.CachedValue());
}

void MechanicsSystem::GetPointKinematics(const KRGObject& point, SymVector& velocity, SymVector& acceleration)
{
    std::vector<SymScalar> v, a;
    GetRates(
        [&](std::vector<SymScalar>& quantities) {
            SymScalar x(0), y(0);
            engine_.MeasureCoordinates(point, x, y);
            quantities = {x, y};
        },
        v, a);
    velocity = SymVector(v[0], v[1], false);
    acceleration = SymVector(a[0], a[1], false);
}

namespace {

// The one scalar of a single measurement.
void TakeFirst(const std::vector<SymScalar>& v, const std::vector<SymScalar>& a, SymScalar& velocity,
               SymScalar& acceleration)
{
    velocity = v.empty() ? SymScalar(0) : v[0];
    acceleration = a.empty() ? SymScalar(0) : a[0];
}

void TakeFirst(const std::vector<KRReal>& v, const std::vector<KRReal>& a, KRReal& velocity, KRReal& acceleration)
{
    velocity = v.empty() ? KRReal(0.0) : v[0];
    acceleration = a.empty() ? KRReal(0.0) : a[0];
}

} // namespace

void MechanicsSystem::GetDistanceKinematics(const KRGObject& a, const KRGObject& b, SymScalar& velocity,
                                            SymScalar& acceleration)
{
    std::vector<SymScalar> v, w;
    GetRates([&](std::vector<SymScalar>& q) { q = {engine_.MeasureDistance(a, b)}; }, v, w);
    TakeFirst(v, w, velocity, acceleration);
}

void MechanicsSystem::GetAngleKinematics(const KRGObject& a, const KRGObject& b, int sideA, int sideB, bool degrees,
                                         SymScalar& velocity, SymScalar& acceleration)
{
    std::vector<SymScalar> v, w;
    GetRates([&](std::vector<SymScalar>& q) { q = {engine_.MeasureAngle(a, b, sideA, sideB, degrees)}; }, v, w);
    TakeFirst(v, w, velocity, acceleration);
}

void MechanicsSystem::GetDirectionKinematics(const KRGObject& line, bool degrees, SymScalar& velocity,
                                             SymScalar& acceleration)
{
    std::vector<SymScalar> v, w;
    GetRates([&](std::vector<SymScalar>& q) { q = {engine_.MeasureDirection(line, degrees)}; }, v, w);
    TakeFirst(v, w, velocity, acceleration);
}

void MechanicsSystem::GetExpressionRates(const SymScalar& expression, SymScalar& velocity, SymScalar& acceleration)
{
    std::vector<SymScalar> v, w;
    GetRates([&](std::vector<SymScalar>& q) { q = {expression}; }, v, w);
    TakeFirst(v, w, velocity, acceleration);
}

void MechanicsSystem::GetPointKinematicsValue(const KRGObject& point, s_vector& velocity, s_vector& acceleration)
{
    std::vector<KRReal> v, a;
    GetNumericRates(
        [&](std::vector<SymScalar>& q) {
            SymScalar x(0), y(0);
            engine_.MeasureCoordinates(point, x, y);
            q = {x, y};
        },
        v, a);
    velocity = s_vector(v[0], v[1]);
    acceleration = s_vector(a[0], a[1]);
}

void MechanicsSystem::GetDistanceKinematicsValue(const KRGObject& a, const KRGObject& b, KRReal& velocity,
                                                 KRReal& acceleration)
{
    std::vector<KRReal> v, w;
    GetNumericRates([&](std::vector<SymScalar>& q) { q = {engine_.MeasureDistance(a, b)}; }, v, w);
    TakeFirst(v, w, velocity, acceleration);
}

void MechanicsSystem::GetAngleKinematicsValue(const KRGObject& a, const KRGObject& b, int sideA, int sideB,
                                              bool degrees, KRReal& velocity, KRReal& acceleration)
{
    std::vector<KRReal> v, w;
    GetNumericRates([&](std::vector<SymScalar>& q) { q = {engine_.MeasureAngle(a, b, sideA, sideB, degrees)}; }, v,
                    w);
    TakeFirst(v, w, velocity, acceleration);
}

void MechanicsSystem::GetDirectionKinematicsValue(const KRGObject& line, bool degrees, KRReal& velocity,
                                                  KRReal& acceleration)
{
    std::vector<KRReal> v, w;
    GetNumericRates([&](std::vector<SymScalar>& q) { q = {engine_.MeasureDirection(line, degrees)}; }, v, w);
    TakeFirst(v, w, velocity, acceleration);
}

void MechanicsSystem::GetNumericExpressionRates(const SymScalar& expression, KRReal& velocity, KRReal& acceleration)
{
    std::vector<KRReal> v, w;
    GetNumericRates([&](std::vector<SymScalar>& q) { q = {expression}; }, v, w);
    TakeFirst(v, w, velocity, acceleration);
}

SymScalar MechanicsSystem::ExchangeQuantity(QuantitativeSymEdge& quantity, const SymScalar& replacement)
{
    const SymScalar old = quantity.GetValueRef();
    quantity.SetValue(replacement);
    quantity.SetNumericValue(replacement.CachedValue());
    return old;
}

SymScalar MechanicsSystem::ExchangeComponent(VectorSymEdge& vector, int i, const SymScalar& replacement)
{
    const SymScalar old = vector.GetComponent(i);
    vector.SetComponent(i, replacement);
    return old;
}
