#pragma once

// The function-equation constraints: the equation the user typed for a function item (parent
// 0), y = f(x) for a cartesian function, r = f(θ) for a polar one, the pair x(t), y(t) for a
// parametric curve, which the engine keeps the curve on through its function-equation edge
// (cartesian and polar) or parametric-equations edge (parametric). The item reads its value
// from that edge and shows it beside the curve: cartesian and polar as Y = f or r = f (the
// dependent variable translated), parametric as the pair X = x(t), Y = y(t).
//
// A value given at construction wins over the cartesian or polar edge's, so that the text a
// user typed is shown as typed; the parametric constraint always shows its edge's pair. An
// engine object that is no function-equation or parametric-equations edge is refused: the
// document re-registers the item under whatever handle it accepts, so accepting a foreign
// object would hand the item an engine object it does not own.

#include "document/items/ktEquation.h"
#include "document/items/ktItemRow.h"

#include <cstdint>
#include <memory>

class ktFunction;

// x(t), y(t) and the parameter t of a parametric curve: the base of the function-equation
// constraints, with no operations of its own.
class ktFunctionEquation : public ktEquation
{
public:
    using ktEquation::ktEquation;
};

class ktFunctionEquationConstraint : public ktOnEngineObject<ktFunctionEquation>
{
public:
    // The constraint stores its edge through this class's own SetEngineObject, then a value
    // that holds an expression replaces what the edge gave.
    explicit ktFunctionEquationConstraint(const KRGObject& constraint = KRGObject(),
                                          const std::weak_ptr<ktItem>& parent = std::weak_ptr<ktItem>(),
                                          const ktValue& givenValue = ktValue(),
                                          ktEquationForm equationForm = ktEquationForm::Implicit);
    KT_ITEM_ROW_MEMBERS

    // A function-equation edge (whose equation becomes the value) or a parametric-equations
    // edge (kept, value unchanged); anything else, an empty handle included, is refused and
    // the previous edge and value stay.
    bool SetEngineObject(const KRGObject& object) override;
    bool HasSymbolicResult() const override { return false; }
    bool IsValuedConstraint() const override { return false; }
    // Moves the label with the parent function's anchor held for index 1 only, and leaves
    // the anchor held afterwards exactly when the index is 0.
    void DragAttachment(const s_point& point, int index) override;
    void GetValue(ktResult& result) const override;
    // Y = f or r = f (the value itself when it already is an equation), Y = ? or r = ? for
    // an empty value; rebuilt when stale or when the status changed.
    void UpdateResult() override;

    // "Y", "r" (translated) or nothing.
    virtual wxString GetDependentVariableName() const = 0;
    // The parent function's kind (0 cartesian, 1 polar, 2 parametric, 3 locus); 4 without a
    // parent function.
    int GetFunctionKind() const;
    // The value's expression in the names-and-labels syntax, for the image.
    wxString GetValueText() const;

    ktValue value;

protected:
    // The parent, when it is a function item that still exists.
    std::shared_ptr<ktFunction> LockFunction() const;
    // Stores an accepted edge; false, with nothing changed, for anything else.
    bool StoreEdge(const KRGObject& object);
};

class ktCartesianFunctionEquationConstraint : public ktFunctionEquationConstraint
{
public:
    explicit ktCartesianFunctionEquationConstraint(const KRGObject& constraint = KRGObject(),
                                                   const std::weak_ptr<ktItem>& parent = std::weak_ptr<ktItem>(),
                                                   const ktValue& givenValue = ktValue(),
                                                   ktEquationForm equationForm = ktEquationForm::Implicit)
        : ktFunctionEquationConstraint(constraint, parent, givenValue, equationForm)
    {
    }
    KT_ITEM_ROW_MEMBERS
    wxString GetDependentVariableName() const override;
};

class ktPolarFunctionEquationConstraint : public ktFunctionEquationConstraint
{
public:
    explicit ktPolarFunctionEquationConstraint(const KRGObject& constraint = KRGObject(),
                                               const std::weak_ptr<ktItem>& parent = std::weak_ptr<ktItem>(),
                                               const ktValue& givenValue = ktValue(),
                                               ktEquationForm equationForm = ktEquationForm::Implicit)
        : ktFunctionEquationConstraint(constraint, parent, givenValue, equationForm)
    {
    }
    KT_ITEM_ROW_MEMBERS
    wxString GetDependentVariableName() const override;
};

// Its value is the parametric-equations edge's pair (x(t), y(t)), which wins over a given
// value; it is shown as X = x(t), Y = y(t).
class ktParametricFunctionEquationConstraint : public ktFunctionEquationConstraint
{
public:
    explicit ktParametricFunctionEquationConstraint(const KRGObject& constraint = KRGObject(),
                                                    const std::weak_ptr<ktItem>& parent = std::weak_ptr<ktItem>(),
                                                    const ktValue& givenValue = ktValue(),
                                                    ktEquationForm equationForm = ktEquationForm::Parametric);
    KT_ITEM_ROW_MEMBERS

    // A parametric-equations edge (whose pair becomes the value) or a function-equation edge
    // (kept, value unchanged); anything else is refused, as the base class does.
    bool SetEngineObject(const KRGObject& object) override;
    // The equation items' own rebuilding: the pair X = x(t), Y = y(t).
    void UpdateResult() override { ktEquation::UpdateResult(); }
    wxString GetDependentVariableName() const override { return wxString(); }
};

// The expression with each of its variables made one node per name, the given variable's
// node taking the place of every variable of the same name: what a typed equation needs so
// that its x is the function's own parameter, never a look-alike. The expression is walked,
// not re-read from text, so nothing typed is spliced into anything else. Its nodes are
// rewritten in place; a caller that keeps the original passes a unique copy.
SymScalar ConsolidateVariables(SymScalar expression, const SymScalar& variable);
