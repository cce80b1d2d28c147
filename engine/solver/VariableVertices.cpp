#include "engine/solver/VariableVertices.h"

#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/numeric/RootFinders.h"
#include "engine/numeric/SymScalarFunction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"

#include <cmath>
#include <vector>

namespace {

bool IsFiniteInVariableVertices(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::isfinite(x.value);
}

// The search of a non-linear variable: start on [0, 100], widen by 100 at most three times.
constexpr double kSearchLower = 0.0;
constexpr double kSearchUpper = 100.0;
constexpr double kSearchTolerance = 1e-4;
constexpr int kSearchRanges = 3;
constexpr double kSearchStep = 100.0;
constexpr int kGeneralDomain = 0;
constexpr int kRootFound = 2;

// The open incident edges of a vertex that are variable-expression dependencies.
std::vector<variable_expression_dependency*> OpenDependencies(const gobject& v)
{
    std::vector<variable_expression_dependency*> found;
    if (!v.incidence())
        return found;
    gob_list_iterator walk(*v.incidence());
    while (gobject* e = walk.next_open())
        if (auto* dependency = dynamic_cast<variable_expression_dependency*>(e))
            found.push_back(dependency);
    return found;
}

} // namespace

// ---------------------------------------------------------------------------------------
// gSymScalar

gSymScalar::gSymScalar(const SymScalar& scalar) : expression(scalar), value_(scalar.CachedValue()) {}

int gSymScalar::type_code() const
{
    return graph_type::gSymScalar;
}

void gSymScalar::set_value(const KRReal& v)
{
    expression.SetCachedValue(v);
    if (RVVariable::From(expression.Node()))
        expression.SetValue(v);
    value_ = v;
}

// ---------------------------------------------------------------------------------------
// gexpression

gexpression::gexpression(const SymScalar& scalar) : gSymScalar(scalar)
{
    anchor_flags |= anchor_flag::Draggable;
}

int gexpression::type_code() const
{
    return graph_type::gexpression;
}

void gexpression::set_value(const KRReal& v)
{
    expression.SetCachedValue(v);
    value_ = v;
}

bool gexpression::anchored() const
{
    return is_anchored();
}

int gexpression::freedom_status() const
{
    if (!anchored())
        return -1;
    // Asks the finder as if the anchor were released, then puts the anchor back.
    auto& self = const_cast<gexpression&>(*this);
    self.set_anchored(false);
    self.constraint_count -= anchor_flag::PinnedDof;
    construction* step = nullptr;
    const bool found = self.find_construction(step, false);
    delete step;
    self.set_anchored(true);
    self.constraint_count += anchor_flag::PinnedDof;
    return found ? constraint_count : -1;
}

void gexpression::reset_planning()
{
    gobject::reset_planning();
    flag = 0;
    if (!incidence())
        return;
    gob_list_iterator walk(*incidence());
    while (gobject* e = walk.next())
        if (auto* dependency = dynamic_cast<variable_expression_dependency*>(e))
            dependency->direction = dependency->initial_direction;
}

void gexpression::edge_became_known(edge* e, constraint_engine* engine, bool record)
{
    (void)e, (void)engine, (void)record;
    flag = 1;
    for (variable_expression_dependency* dependency : OpenDependencies(*this))
        dependency->direction = 1;
    if (anchored())
    {
        anchor_flags &= static_cast<std::uint16_t>(~anchor_flag::Anchored);
        constraint_count -= anchor_flag::PinnedDof;
    }
}

bool gexpression::find_construction(construction*& step, bool create)
{
    step = nullptr;
    const bool pinned = gobject::is_fixed() || anchored();
    bool ok = flag != 0 || constraint_count < 2;
    if (!ok && !pinned)
    {
        int freeNeighbours = 0;
        for (variable_expression_dependency* dependency : OpenDependencies(*this))
        {
            auto* variable = dynamic_cast<gvariable*>(dependency->other_end(this));
            if (variable && !variable->is_fixed() && variable->constraint_count < 2)
                ++freeNeighbours;
        }
        ok = freeNeighbours <= 1;
    }
    for (variable_expression_dependency* dependency : OpenDependencies(*this))
    {
        if (!dependency->is_target_end(this))
            return false;
        if (!dependency->is_source_end(this))
            ok = true;
    }
    if (ok)
    {
        if (create)
            step = constraint_count != 0 ? static_cast<construction*>(new construct_gexpression(this))
                                         : new null_construction(this);
        return true;
    }
    if (constraint_count == 2 && pinned)
    {
        // An anchored expression stays at its value.
        if (create)
            step = new null_construction(this);
        return true;
    }
    return false;
}

gvariable* gexpression::driving_variable()
{
    gvariable* last = nullptr;
    for (variable_expression_dependency* dependency : OpenDependencies(*this))
    {
        auto* variable = dynamic_cast<gvariable*>(dependency->other_end(this));
        if (!variable || variable->is_fixed())
            continue;
        if (dependency->linear)
            return variable;
        last = variable;
    }
    return last;
}

void gexpression::fix_other_variables(gob_list& list)
{
    gvariable* driver = driving_variable();
    if (!driver)
        return;
    for (variable_expression_dependency* dependency : OpenDependencies(*this))
    {
        auto* variable = dynamic_cast<gvariable*>(dependency->other_end(this));
        if (!variable || variable == driver || variable->is_fixed())
            continue;
        variable->set_fixed(true);
        list.append(variable);
    }
}

// ---------------------------------------------------------------------------------------
// gvariable

gvariable::gvariable(const SymScalar& scalar) : gSymScalar(scalar)
{
    if (RVVariable* node = RVVariable::From(expression.Node()))
        flag = node->IsFixed() ? 1 : 0;
}

int gvariable::type_code() const
{
    return graph_type::gvariable;
}

void gvariable::set_fixed(bool f)
{
    flag = f ? 1 : 0;
    if (RVVariable* node = RVVariable::From(expression.Node()))
        node->SetFixed(f);
}

void gvariable::set_value(const KRReal& v)
{
    if (is_fixed())
        return;
    gSymScalar::set_value(v);
}

bool gvariable::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count == 0)
    {
        if (create)
            step = new null_variable_construction(this);
        return true;
    }
    if (constraint_count != 1 || is_fixed())
        return false;
    std::vector<variable_expression_dependency*> open = OpenDependencies(*this);
    if (open.empty() || !open.front()->is_target_end(this))
        return false;
    auto* expression = dynamic_cast<gexpression*>(open.front()->other_end(this));
    if (!expression)
        return false;
    if (create)
        step = new construct_gvariable_from_expression(this, expression, open.front()->linear != 0);
    return true;
}

// ---------------------------------------------------------------------------------------
// variable_expression_dependency

variable_expression_dependency::variable_expression_dependency(gvariable* variable, gexpression* expression,
                                                               bool isLinear)
    : edge(variable, expression), linear(isLinear ? 1 : 0)
{
    set_dof(1);
}

int variable_expression_dependency::type_code() const
{
    return graph_type::variable_expression_dependency;
}

bool variable_expression_dependency::is_source_end(const gobject* v) const
{
    if (direction == -1)
        return v == second_end;
    if (direction == 1)
        return v == first_end;
    return true;
}

bool variable_expression_dependency::is_target_end(const gobject* v) const
{
    if (direction == -1)
        return v == first_end;
    if (direction == 1)
        return v == second_end;
    return true;
}

// ---------------------------------------------------------------------------------------
// Steps

bool construct_gexpression::has_priority() const
{
    auto* expression = dynamic_cast<gexpression*>(expression_.Get());
    return expression && !RVVariable::From(expression->expression.Node());
}

void construct_gexpression::compute()
{
    if (auto* expression = dynamic_cast<gexpression*>(expression_.Get()))
        expression->expression.ReevaluateReals();
}

void construct_gvariable_from_expression::compute()
{
    auto* variable = dynamic_cast<gvariable*>(variable_.Get());
    auto* expression = dynamic_cast<gexpression*>(expression_.Get());
    if (!variable || !expression || variable->is_fixed())
        return;
    SymScalar& f = expression->expression;
    const SymScalar& x = variable->expression;
    const KRReal x0 = variable->value();
    const KRReal required = expression->value();
    const KRReal error = f.ValueAt(x, x0) - required;
    if (IsFiniteInVariableVertices(error) && std::fabs(error.value) < kTolerance)
        return;
    KRReal solution = x0;
    if (linear_)
    {
        const KRReal f0 = f.ValueAt(x, KRReal(0.0));
        const KRReal slope = f.ValueAt(x, KRReal(1.0)) - f0;
        // Pinned values come from users and documents: anything not finite leaves x alone.
        if (!IsFiniteInVariableVertices(slope) || !IsFiniteInVariableVertices(error) || !IsFiniteInVariableVertices(required) || !IsFiniteInVariableVertices(f0))
            return;
        if (std::fabs(slope.value) < kTolerance)
            return;
        solution = KRReal((required.value - f0.value) / slope.value);
    }
    else
    {
        if (!IsFiniteInVariableVertices(required))
            return;
        SymScalarFunction g(f - SymScalar(required), x);
        UnknownDomainBisectionRootFinder finder(g, KRReal(kSearchLower), KRReal(kSearchUpper),
                                                KRReal(kSearchTolerance), KRReal(kSearchTolerance), kSearchRanges,
                                                KRReal(kSearchStep), kGeneralDomain);
        KRReal root;
        if (finder.FindRoot(root) == kRootFound)
            solution = root;
    }
    SymScalar node = x;
    node.SetValue(solution);
    variable->set_value(solution);
    f.ReevaluateReals();
}
