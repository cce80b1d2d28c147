#pragma once

// The equation items of a line, segment, vector, circle, conic or curve: the equation of the
// parent item (parent 0) in the implicit form (one equation in X and Y) or the parametric
// form (the pair X = x(t), Y = y(t)), chosen when the item is made. The constraint takes its
// equation from its engine equation edge; the measure derives it from the figure through the
// engine facade, refines it in the background and, in real mode, recomputes it numerically
// after every resolution. What is shown is rebuilt from the source's result (UpdateResult)
// only when the source changed, so the label keeps its equation between refreshes.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class SymLine;

// The form of an equation item's equation: the pair X = x(t), Y = y(t), or one equation in X and
// Y. Stored in the document as its number (the equation items' "type").
enum class ktEquationForm : std::int32_t { Parametric = 0, Implicit = 1 };
constexpr std::array<ktEquationForm, 2> KindValues(ktEquationForm)
{
    return {ktEquationForm::Parametric, ktEquationForm::Implicit};
}

// The kinds of curve whose general equation an equation item can stand for.
enum class ktEquationTargetKind : std::int32_t { None = 0, Circle = 1, Line = 2, CentralConic = 3, Curve = 4 };

// Circle for circles, Line for lines, segments and vectors, CentralConic, Curve for the curves
// of the symbolic engine; None for any other engine object, none, or an item that is gone.
ktEquationTargetKind GetEquationTargetKind(const std::weak_ptr<ktItem>& item);

class ktEquation : public ktAttachedItem
{
public:
    ktEquation() = default;
    ktEquation(const std::weak_ptr<ktItem>& parent, ktEquationForm form);

    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    ktValueMode GetValueMode() const override { return valueMode; }
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
    SymExpression GetSymbolicResult(int index) const override;

    // The item's result as its source gives it, before the equation is formed.
    virtual void GetValue(ktResult& result) const = 0;
    // Rebuilds what is shown when the source changed (stale, new status or new name).
    virtual void UpdateResult();
    const ktResult& GetDisplayedResult() const { return displayed; }

    ktValueMode valueMode = ktValueMode::Symbolic;
    ktEquationForm form = ktEquationForm::Parametric;
    bool stale = true;

protected:
    // Stores the form and installs the placement that suits parent 0.
    void SetForm(ktEquationForm newForm);
    // Shows the source with the equation as its current value, and as its first value when
    // the source held none.
    void Display(const ktResult& source, const SymExpression& shown);

private:
    ktResult displayed;
};

class ktEquationConstraint : public ktOnEngineObject<ktEquation>
{
public:
    ktEquationConstraint() = default;
    // The expression typed by the user is not kept: the value always comes from the edge.
    ktEquationConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& parent, ktEquationForm form,
                         const SymScalar& expression);
    KT_ITEM_ROW_MEMBERS

    // Only a line, circle or conic equation edge the form accepts; anything else is refused
    // and the previous edge and value stay.
    bool SetEngineObject(const KRGObject& object) override;
    void GetValue(ktResult& result) const override;
    // A line edge's equation in the current line-equation style, whatever the form; else the
    // value's expression.
    wxString GetValueText() const;

    ktValue value;

private:
    SymScalar LineEquation(const SymLine& line) const;
};

class ktEquationMeasure : public ktMeasurementOf<ktEquation>
{
public:
    ktEquationMeasure() = default;
    ktEquationMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& parent,
                      ktEquationForm form, ktValueMode mode, const std::optional<ktValue>& initialValue,
                      int lineEquationStyle);
    KT_ITEM_ROW_MEMBERS

    bool SetResultSettings(const ktResultSettings& settings) override;
    void GetDisplayResult(ktResult& result, int index) const override;
    // The implicit form only, whatever the value mode.
    bool HasSymbolicResult() const override { return form == ktEquationForm::Implicit; }
    void GetValue(ktResult& result) const override;
    void GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow) override;
    // The refinement keeps the exact equation.
    bool AllowsApproximation() const override { return false; }
    // No success without the parent, its engine object, an engine, or the facade's equation.
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override;
    bool IsPending() const override;

    // The displayed equation with the settings of the current result.
    void GetEquationResult(ktResult& result) const;
    // The style of the item's own display kind.
    int GetLineEquationStyle() const;
    // Run by the document's refresh of symbolic results in place of the mix-in's: then the
    // shown equation follows. True when the equation was computed.
    bool Evaluate(Corvane* engine);
    // The real value of the equation from the engine's current figure.
    void RecomputeRealValue(Corvane* engine);

    // The style the equation was last derived with.
    std::int32_t lastLineEquationStyle = 0;

private:
    void DeriveEquation(ktValue& value, Corvane* engine, bool symbolic, bool& success);
};

class ktFunctionEquationMeasure : public ktEquationMeasure
{
public:
    ktFunctionEquationMeasure() = default;
    ktFunctionEquationMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& parent,
                              ktEquationForm form, ktValueMode mode, const std::optional<ktValue>& initialValue,
                              int lineEquationStyle);
    KT_ITEM_ROW_MEMBERS
    bool HasSymbolicResult() const override { return false; }
};
