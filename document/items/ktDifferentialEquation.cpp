#include "document/items/ktDifferentialEquation.h"

#include "document/display/ktPropertyMask.h"
#include "engine/core/SymScalar.h"
#include "engine/mechanics/MechanicsSystem.h"

ktDifferentialEquation::ktDifferentialEquation() : ktItemSymbolicResult(nullptr, nullptr, ktResultSettings()) {}

ktDifferentialEquation::ktDifferentialEquation(double viewX, double viewY, std::int32_t order,
                                               const ktMeasurementArguments& arguments,
                                               const std::optional<ktValue>& initialValue)
    : ktItemSymbolicResult(arguments.manager, arguments.handler, arguments.settings), x_(viewX), y_(viewY),
      order_(order)
{
    SetInitialValue(initialValue);
}

void ktDifferentialEquation::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktItem::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::NumberFormatGroup;
}

void ktDifferentialEquation::ResizeBy(const s_vector& displacement, int handleMask)
{
    (void)handleMask;
    x_ += displacement.x.value;
    y_ += displacement.y.value;
    worldValid_ = false;
}

bool ktDifferentialEquation::GetResultSettings(ktResultSettings& settings) const
{
    GetGenerator().GetSettings(settings, true);
    return true;
}

bool ktDifferentialEquation::SetResultSettings(const ktResultSettings& settings)
{
    GetGenerator().SetSettings(settings);
    resultChanged_ = true;
    return true;
}

void ktDifferentialEquation::GetResult(ktResult& result, int index) const
{
    if (index <= 0)
        GetValue(result);
    else
        result = ktResult();
}

void ktDifferentialEquation::GetDisplayResult(ktResult& result, int index) const
{
    (void)index;
    ktResult current;
    GetGenerator().GetDisplayResult(current, true);
    result = shown_;
    result.SetSettings(current.settings);
}

void ktDifferentialEquation::GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context,
                                            bool computeNow)
{
    (void)engine, (void)context, (void)computeNow;
    GetValue(result);
}

void ktDifferentialEquation::GetValue(ktResult& result) const
{
    GetGenerator().GetDisplayResult(result, true);
}

bool ktDifferentialEquation::IsPending() const
{
    if (IsMarkedForRecompute())
        return true;
    const int status = GetGenerator().GetEvaluation().GetResult().status;
    return status != ktResultStatus::Pending && status != ktResultStatus::Complete;
}

bool ktDifferentialEquation::UpdateFromMechanics(MechanicsSystem* mechanics)
{
    if (!mechanics)
        return false;
    const bool pending = IsPending();
    if (!NeedsEvaluation())
        return false;
    resultChanged_ = true;
    const ktValue equations(SymExpression(mechanics->GetEquations()), 0);
    if (pending)
    {
        GetGenerator().Start(equations, AllowsApproximation());
        ClearRecomputeMark();
    }
    else
    {
        GetGenerator().GetEvaluation().SetInput(equations);
    }
    RefreshShownResult();
    return true;
}

void ktDifferentialEquation::RefreshShownResult()
{
    GetGenerator().GetDisplayResult(shown_, true);
    resultChanged_ = false;
}

void ktDifferentialEquation::SetWorldPosition(const s_point& world)
{
    world_ = world;
    worldValid_ = true;
}

s_point ktDifferentialEquation::GetViewPosition(const ktViewTransform* transform)
{
    if (transform)
        FollowViewTransform(*transform, GetDisplayProperties().GetPinned(GetDisplayKind()), x_, y_, world_, worldValid_);
    return s_point(x_, y_);
}
