#pragma once

// The figure's free variables and the expressions that must take given values, as vertices
// of a graph of their own (VariableEngine). Every variable an expression uses is joined to it
// by a variable_expression_dependency edge; planning then decides which variable each
// expression determines: construct_gvariable_from_expression solves the expression for that
// variable (linear rule or bisection), construct_gexpression re-evaluates an expression whose
// variables are known, and null_variable_construction leaves a free variable alone.
//
// An expression vertex's value is the value it is pinned to; its expression's cached value
// is what the expression currently evaluates to. The two differ until the plan ran.

#include "engine/core/SymScalar.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GraphObject.h"

#include <cstdint>

// A vertex that carries a symbolic scalar.
class gSymScalar : public vertex
{
public:
    SymScalar expression;
    KRReal value_;
    // Set and read by the owner; the solver does not interpret it.
    SymScalar second_scalar_;
    // gexpression: its edges have their planning direction; gvariable: the variable is fixed.
    std::uint8_t flag = 0;

    explicit gSymScalar(const SymScalar& scalar);

    int type_code() const override;
    // The expression's cached value and, when the expression is a variable, the variable's
    // value take v.
    void set_value(const KRReal& v) override;
    KRReal value() const { return value_; }
    void set_second_scalar(const SymScalar& s) { second_scalar_ = s; }
    SymScalar second_scalar() const { return second_scalar_; }
    SymScalar get_value() const { return expression; }
};

class gvariable;

// An expression pinned to its value. Created draggable, so the engine anchors it at the
// start of a solve.
class gexpression : public gSymScalar
{
public:
    explicit gexpression(const SymScalar& scalar);

    int type_code() const override;
    // Only the cached value: the expression's node stays as it is.
    void set_value(const KRReal& v) override;
    int freedom_status() const override;
    void reset_planning() override;
    void edge_became_known(edge* e, constraint_engine* engine, bool record) override;
    bool find_construction(construction*& step, bool create) override;

    // Over the open incident edges: the first non-fixed variable reached through a linear
    // edge, else the last non-fixed variable; null when none.
    gvariable* driving_variable();
    // With a driving variable, fixes every other non-fixed variable of the open edges and
    // appends it to the list.
    void fix_other_variables(gob_list& list);

private:
    bool anchored() const;
};

class gvariable : public gSymScalar
{
public:
    // A variable node's fixed flag becomes the vertex's.
    explicit gvariable(const SymScalar& scalar);

    int type_code() const override;
    // The variable's own fixed flag (not the anchor's gobject::is_fixed).
    bool is_fixed() const { return flag != 0; }
    void set_fixed(bool f);
    // Ignored while fixed.
    void set_value(const KRReal& v) override;
    bool find_construction(construction*& step, bool create) override;
};

// First end the variable, second end the expression; one degree of freedom.
class variable_expression_dependency : public edge
{
public:
    // 1: variable to expression; -1: expression to variable; 0: not decided.
    std::int32_t direction = 0;
    // What reset_planning puts back into direction.
    std::int32_t initial_direction = 0;
    // The variable can be found from the expression by the linear rule.
    std::uint8_t linear = 0;

    variable_expression_dependency(gvariable* variable, gexpression* expression, bool isLinear);

    int type_code() const override;
    bool is_source_end(const gobject* v) const;
    bool is_target_end(const gobject* v) const;
};

// Re-evaluates an expression whose variables are all known.
class construct_gexpression : public construction
{
public:
    explicit construct_gexpression(gexpression* expression) : expression_(expression) {}
    // First, unless the expression is a bare variable.
    bool has_priority() const override;
    void compute() override;
    KRGObject target() const override { return expression_; }

private:
    KRGObject expression_;
};

// Solves the expression for the variable: by the linear rule when the edge says so,
// otherwise by a bounded bisection search. Failures leave the variable where it is.
class construct_gvariable_from_expression : public construction
{
public:
    construct_gvariable_from_expression(gvariable* variable, gexpression* expression, bool isLinear)
        : variable_(variable), expression_(expression), linear_(isLinear)
    {
    }
    void compute() override;
    KRGObject target() const override { return variable_; }

    // Closer than this the expression already has its value.
    static constexpr double kTolerance = 1e-8;

private:
    KRGObject variable_;
    KRGObject expression_;
    bool linear_;
};

// A free variable keeps its value.
class null_variable_construction : public construction
{
public:
    explicit null_variable_construction(gvariable* variable) : variable_(variable) {}
    void compute() override {}
    KRGObject target() const override { return variable_; }

private:
    KRGObject variable_;
};
