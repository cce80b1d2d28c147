#include "document/items/ktItemSymbolicResult.h"

#include "engine/core/SymScalar.h"

ktItemSymbolicResult::ktItemSymbolicResult(const std::shared_ptr<ktResultGenerator::Manager>& manager,
                                           const std::shared_ptr<ktBackgroundEvaluate::Handler>& handler,
                                           const ktResultSettings& settings)
    : generator_(manager, handler, settings)
{
}

KRReal ktItemSymbolicResult::GetNumericValue() const
{
    return KRReal(0.0);
}

bool ktItemSymbolicResult::AllowsApproximation() const
{
    return true;
}

bool ktItemSymbolicResult::IsMarkedMeasure() const
{
    return false;
}

void ktItemSymbolicResult::ComputeExpression(ktValue& value, Corvane* engine, bool& success)
{
    (void)engine;
    value = ktValue();
    success = false;
}

bool ktItemSymbolicResult::IsPending() const
{
    return false;
}

bool ktItemSymbolicResult::NeedsEvaluation() const
{
    return IsPending() || !generator_.GetEvaluation().GetInput().HasExpression();
}

bool ktItemSymbolicResult::AsksForApproximation() const
{
    ktResultSettings settings;
    generator_.GetSettings(settings, true);
    return settings.approximation;
}

void ktItemSymbolicResult::RefreshIfApproximating(Corvane* engine)
{
    if (!AsksForApproximation())
        return;
    recompute_ = true;
    Evaluate(engine);
}

bool ktItemSymbolicResult::Evaluate(Corvane* engine)
{
    const bool pending = IsPending();
    if (!NeedsEvaluation())
        return false;
    return StartOrKeepExpression(engine, pending);
}

bool ktItemSymbolicResult::StartOrKeepExpression(Corvane* engine, bool pending)
{
    ktValue value;
    bool success = false;
    ComputeExpression(value, engine, success);
    if (!success)
        return false;
    if (pending)
    {
        generator_.StartIfChanged(value, AllowsApproximation());
        recompute_ = false;
    }
    else
    {
        generator_.GetEvaluation().SetInput(value);
    }
    return true;
}

wxString ktItemSymbolicResult::GetNameString() const
{
    return wxString(generator_.GetName().AsString());
}

bool ktItemSymbolicResult::SetName(const wxString& text)
{
    return generator_.SetName(KRName(text.ToStdWstring()));
}

void ktItemSymbolicResult::SwitchValueMode(ktValueMode mode)
{
    (void)mode;
}

void ktItemSymbolicResult::SetInitialValue(const std::optional<ktValue>& value)
{
    if (!value)
        return;
    generator_.SetResult(*value);
    recompute_ = false;
}

bool ktItemSymbolicResult::PendingTest(ktValueMode valueMode) const
{
    if (valueMode != ktValueMode::Symbolic)
        return false;
    if (recompute_)
        return true;
    const int status = generator_.GetEvaluation().GetResult().status;
    return status == ktResultStatus::None || status == ktResultStatus::Partial;
}

void ktItemSymbolicResult::ExactResult(ktResult& result, Corvane* engine, bool computeNow, ktValueMode valueMode)
{
    if (valueMode == ktValueMode::Symbolic)
    {
        generator_.GetDisplayResult(result, true);
        return;
    }
    if (!computeNow)
    {
        GetValue(result);
        return;
    }
    ktValue value;
    bool success = false;
    ComputeExpression(value, engine, success);
    // A result that failed to compute must not pass for a complete one.
    result = success ? ktResult(value, ktResultStatus::Complete) : ktResult();
    result.name = generator_.GetName();
}

void ktItemSymbolicResult::MeasurementValue(ktResult& result, ktValueMode valueMode) const
{
    if (valueMode == ktValueMode::Symbolic)
    {
        generator_.GetDisplayResult(result, true);
        return;
    }
    result = ktResult(ktValue(SymExpression(SymScalar(GetNumericValue())), 0), ktResultStatus::Complete);
    result.name = generator_.GetName();
    generator_.GetSettings(result.settings, true);
}

// ---------------------------------------------------------------------------------------
// ktItemTwoSymbolicResults

ktItemTwoSymbolicResults::ktItemTwoSymbolicResults(const std::shared_ptr<ktResultGenerator::Manager>& manager,
                                                   const std::shared_ptr<ktBackgroundEvaluate::Handler>& handler,
                                                   const ktResultSettings& firstSettings,
                                                   const ktResultSettings& secondSettings)
    : firstGenerator_(manager, handler, firstSettings), secondGenerator_(manager, handler, secondSettings)
{
}

void ktItemTwoSymbolicResults::GetNumericValues(KRReal& first, KRReal& second) const
{
    (void)first, (void)second;
}

bool ktItemTwoSymbolicResults::AllowsApproximation() const
{
    return true;
}

bool ktItemTwoSymbolicResults::IsMarkedMeasure() const
{
    return false;
}

bool ktItemTwoSymbolicResults::SetName(bool second, const wxString& text)
{
    return GetGenerator(second).SetName(KRName(text.ToStdWstring()));
}

void ktItemTwoSymbolicResults::GetNameStrings(wxString& first, wxString& second) const
{
    first = wxString(GetName(false).AsString());
    second = wxString(GetName(true).AsString());
}
