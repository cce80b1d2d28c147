#pragma once

// The differential equations of a figure's mechanics, shown in a box on the drawing.
//
// The equations come from the document's mechanics system, not from the engine: the
// document's refresh of symbolic results hands the system to UpdateFromMechanics, which takes
// its equations of motion and, while the result is pending, starts the background job on them
// (never approximated: the equations are shown as derived). What the box shows is the job's
// result taken over when it was last refreshed, with the current display settings.
//
// The box has no parents. It keeps its position twice: in view coordinates, as the user
// placed or moved it, and in world coordinates, derived from the view position through the
// view's transform. A pinned box keeps its view position, so it stays on the screen where it
// was put under zoom and pan; an unpinned one keeps its world position and moves with the
// figure. Moving the box invalidates the world position, which the next view query derives
// again.

#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktViewTransform.h"
#include "engine/geometry/NumericVector.h"

#include <cstdint>
#include <optional>

class MechanicsSystem;

class ktDifferentialEquation : public ktSelectedFlag<ktItem>, public ktItemSymbolicResult
{
public:
    // Without name manager or handler: no result name, and answers reach nobody.
    ktDifferentialEquation();
    // An initial value becomes the result at once; without one the result waits for the
    // first refresh.
    ktDifferentialEquation(double viewX, double viewY, std::int32_t order, const ktMeasurementArguments& arguments,
                           const std::optional<ktValue>& initialValue = std::nullopt);

    KT_ITEM_ROW_MEMBERS
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    // Moves the view position; the world position is derived from it again.
    void ResizeBy(const s_vector& displacement, int handleMask) override;
    bool GetResultSettings(ktResultSettings& settings) const override;
    bool SetResultSettings(const ktResultSettings& settings) override;
    int GetResultCount() const override { return 1; }
    void GetResult(ktResult& result, int index) const override;
    // The shown result with the display settings of the job's current result.
    void GetDisplayResult(ktResult& result, int index) const override;
    bool HasSymbolicResult() const override { return false; }
    bool CanConvertToReal() const override { return false; }
    bool HasRealResult() const override { return false; }
    int GetSymbolicResultCount() const override { return 1; }
    SymExpression GetSymbolicResult(int index) const override { return ValueExpressionAt(*this, index); }

    using ktItem::GetResultSettings;
    using ktItem::SetResultSettings;

    void GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow) override;
    void GetValue(ktResult& result) const override;
    // The equations are derived, not approximated.
    bool AllowsApproximation() const override { return false; }
    // Marked for recomputation, or the job holds neither a pending nor a complete result.
    // There is no real mode to ask about.
    bool IsPending() const override;

    // Takes the system's equations of motion as the expression, starting the job on them
    // while pending, and refreshes what is shown. False, changing nothing, without a system
    // or when nothing needs evaluation.
    bool UpdateFromMechanics(MechanicsSystem* mechanics);
    // The shown result becomes the job's current result.
    void RefreshShownResult();
    bool HasResultChanged() const { return resultChanged_; }

    s_point GetWorldPosition() const { return world_; }
    void SetWorldPosition(const s_point& world);
    bool IsWorldPositionValid() const { return worldValid_; }
    // The view position, brought up to date through the transform when there is one: a
    // pinned box or one without a valid world position derives its world position from the
    // view position, any other its view position from the world position.
    s_point GetViewPosition(const ktViewTransform* transform);
    std::int32_t GetOrder() const { return order_; }

private:
    ktResult shown_;
    bool resultChanged_ = true;
    double x_ = 0;
    double y_ = 0;
    s_point world_{0, 0};
    bool worldValid_ = false;
    std::int32_t order_ = 0;
};
