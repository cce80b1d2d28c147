#pragma once

// The result mix-ins of the items that compute values: ktItemSymbolicResult for every
// measurement with one result (and for expressions and differential equations), and
// ktItemTwoSymbolicResults for the velocity/acceleration measure. A mix-in is a second base
// of the item class; ktMeasurementOf joins it to a family's base and supplies the common
// answers of a single-result measurement, so that a family overrides only its quantity
// (ComputeExpression and GetNumericValue) and what its own rules change.
//
// The mix-in owns the measurement's result generator: the background job that refines the
// exact expression, the result name (from the document's name manager, given back when the
// item goes) and the result settings; and the recompute mark, set while the result must be
// computed again. Evaluate, run by the document's refresh of symbolic results, asks the
// family for its exact expression and, while the result is pending, starts the job on it;
// the answer reaches the document through the result handler, on the worker's thread, and
// the item shows the job's latest state (pending, partial, complete) when asked.
//
// A measurement in real mode (value mode 1) never waits for a job: it computes its number
// on every GetValue, and Evaluate only keeps its exact expression as the job's input, for
// the exports.
//
// Reading a result collects a worker that has finished, so the generator changes state
// under the const queries; it is not shared with other threads. Main thread only.

#include "document/evaluation/ktResultGenerator.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"

#include <wx/string.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>

class Corvane;
class MechanicsSystem;

class ktItemSymbolicResult
{
public:
    // Installs the handler and takes a result name made from the settings' name when there
    // is a name manager.
    ktItemSymbolicResult(const std::shared_ptr<ktResultGenerator::Manager>& manager,
                         const std::shared_ptr<ktBackgroundEvaluate::Handler>& handler,
                         const ktResultSettings& settings);
    ktItemSymbolicResult(const ktItemSymbolicResult&) = delete;
    ktItemSymbolicResult& operator=(const ktItemSymbolicResult&) = delete;
    virtual ~ktItemSymbolicResult() = default;

    // The result for output and exports; compute-now asks a real-mode measurement for its
    // exact expression at once. The context is handed on to the families that need it.
    virtual void GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow) = 0;
    // The item's value as it is shown.
    virtual void GetValue(ktResult& result) const = 0;
    // The quantity computed numerically from the current figure; 0 here.
    virtual KRReal GetNumericValue() const;
    virtual bool AllowsApproximation() const;
    virtual bool IsMarkedMeasure() const;
    // The exact expression of the quantity from the engine; nothing and no success here.
    // Families answer no success without an engine.
    virtual void ComputeExpression(ktValue& value, Corvane* engine, bool& success);
    // Whether the next Evaluate starts a job; false here.
    virtual bool IsPending() const;
    // Pending, or the job holds no exact expression yet.
    virtual bool NeedsEvaluation() const;
    // When the settings ask for approximation, marks the result and evaluates it again. A
    // family with an evaluation of its own overrides it to run that one.
    virtual void RefreshIfApproximating(Corvane* engine);
    // Sets the value mode, so that a result can be read in real mode for a while; nothing
    // here.
    virtual void SwitchValueMode(ktValueMode mode);

    // Computes the exact expression; starts the job on it while pending, else keeps it as the
    // job's input. False when nothing needed doing or the expression could not be computed
    // (the previous result then stays).
    bool Evaluate(Corvane* engine);
    KRName GetName() const { return generator_.GetName(); }
    wxString GetNameString() const;
    // False, keeping the old name, for an empty name or one already taken.
    bool SetName(const wxString& text);

    ktResultGenerator& GetGenerator() const { return generator_; }
    bool IsMarkedForRecompute() const { return recompute_; }
    void MarkForRecompute() { recompute_ = true; }

protected:
    void ClearRecomputeMark() { recompute_ = false; }
    // Whether the result settings ask for approximation.
    bool AsksForApproximation() const;
    // The value given when the item was made: complete at once, and no job until the figure
    // changes.
    void SetInitialValue(const std::optional<ktValue>& value);
    // The tail of Evaluate, for the families with an evaluation of their own: computes the
    // exact expression and starts the job on it when pending, else keeps it as the job's
    // input. False when the expression could not be computed.
    bool StartOrKeepExpression(Corvane* engine, bool pending);
    // The common forms of a single-result measurement, in the item's value mode.
    bool PendingTest(ktValueMode valueMode) const;
    void ExactResult(ktResult& result, Corvane* engine, bool computeNow, ktValueMode valueMode);
    void MeasurementValue(ktResult& result, ktValueMode valueMode) const;

private:
    mutable ktResultGenerator generator_;
    bool recompute_ = true;
};

// The velocity/acceleration measure's two results, with one recompute mark for both.
class ktItemTwoSymbolicResults
{
public:
    ktItemTwoSymbolicResults(const std::shared_ptr<ktResultGenerator::Manager>& manager,
                             const std::shared_ptr<ktBackgroundEvaluate::Handler>& handler,
                             const ktResultSettings& firstSettings, const ktResultSettings& secondSettings);
    ktItemTwoSymbolicResults(const ktItemTwoSymbolicResults&) = delete;
    ktItemTwoSymbolicResults& operator=(const ktItemTwoSymbolicResults&) = delete;
    virtual ~ktItemTwoSymbolicResults() = default;

    virtual void GetDisplayResults(ktResult& first, ktResult& second) const = 0;
    // Nothing here.
    virtual void GetNumericValues(KRReal& first, KRReal& second) const;
    virtual bool AllowsApproximation() const;
    virtual bool IsMarkedMeasure() const;

    KRName GetName(bool second) const { return GetGenerator(second).GetName(); }
    // Both names as text, the first result's then the second's.
    void GetNameStrings(wxString& first, wxString& second) const;
    // The second result's name when second is set, else the first's; false, keeping the old
    // name, for an empty name or one already taken.
    bool SetName(bool second, const wxString& text);

    ktResultGenerator& GetGenerator(bool second) const { return second ? secondGenerator_ : firstGenerator_; }
    bool IsMarkedForRecompute() const { return recompute_; }
    void MarkForRecompute() { recompute_ = true; }
    void ClearRecomputeMark() { recompute_ = false; }

private:
    mutable ktResultGenerator firstGenerator_;
    mutable ktResultGenerator secondGenerator_;
    bool recompute_ = true;
};

// Result 0's expression, in radian form, of an item with one symbolic result (its GetValue);
// empty for any other index.
template <class Item>
SymExpression ValueExpressionAt(const Item& item, int index)
{
    if (index < 0 || index >= item.GetSymbolicResultCount())
        return SymExpression();
    ktResult result;
    item.GetValue(result);
    return result.currentValue.GetExpression(0);
}

// What every measurement is made from besides its parents and value mode: the document's
// name manager and result handler, and the settings whose name is the result's base name.
struct ktMeasurementArguments
{
    std::shared_ptr<ktResultGenerator::Manager> manager;
    std::shared_ptr<ktBackgroundEvaluate::Handler> handler;
    ktResultSettings settings;
};

// A measurement: one result, computed in the value mode chosen when it was made. It is made
// from the measurement arguments, its parents in the family's order, the value mode and,
// where the family has one, an initial value; the family constructor then installs its
// placement.
template <class Base>
class ktMeasurementOf : public ktSelectedFlag<Base>, public ktItemSymbolicResult
{
    static_assert(std::is_base_of_v<ktAttachedItem, Base>, "a measurement is attached to its parents");

public:
    // Without name manager or handler: no result name, and answers reach nobody.
    ktMeasurementOf() : ktItemSymbolicResult(nullptr, nullptr, ktResultSettings()) {}
    ktMeasurementOf(const ktMeasurementArguments& arguments, std::initializer_list<std::weak_ptr<ktItem>> parents,
                    ktValueMode mode, const std::optional<ktValue>& initialValue = std::nullopt)
        : ktItemSymbolicResult(arguments.manager, arguments.handler, arguments.settings), valueMode(mode)
    {
        int index = 0;
        for (const auto& parent : parents)
            this->SetParent(parent, index++);
        SetInitialValue(initialValue);
    }

    using Base::GetResultSettings;
    using Base::SetResultSettings;

    int GetResultCount() const override { return 1; }
    ktValueMode GetValueMode() const override { return valueMode; }
    // The value for an index not above 0; an empty result otherwise.
    void GetResult(ktResult& result, int index) const override
    {
        if (index <= 0)
            GetValue(result);
        else
            result = ktResult();
    }
    bool GetResultSettings(ktResultSettings& settings) const override
    {
        GetGenerator().GetSettings(settings, true);
        return true;
    }
    bool SetResultSettings(const ktResultSettings& settings) override
    {
        GetGenerator().SetSettings(settings);
        return true;
    }
    SymExpression GetSymbolicResult(int index) const override { return ValueExpressionAt(*this, index); }

    void GetValue(ktResult& result) const override { MeasurementValue(result, valueMode); }
    void GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow) override
    {
        (void)context;
        ExactResult(result, engine, computeNow, valueMode);
    }
    bool IsPending() const override { return PendingTest(valueMode); }
    void SwitchValueMode(ktValueMode mode) override { valueMode = mode; }

    ktValueMode valueMode = ktValueMode::Symbolic;
};
