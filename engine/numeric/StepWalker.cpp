#include "engine/numeric/StepWalker.h"

#include "engine/numeric/KRFunction.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsFiniteNumberInStepWalker(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::isfinite(x.value);
}

// A step that is not a positive number, a range that is not finite, or a step so small
// against the range or the size of the positions that adding it could not carry the walk
// to the end, would make the caller's loop endless.
bool IsWalkable(const KRReal& start, const KRReal& end, const KRReal& h)
{
    if (!IsFiniteNumberInStepWalker(start) || !IsFiniteNumberInStepWalker(end) || !IsFiniteNumberInStepWalker(h) || !(h.value > 0.0))
        return false;
    const double span = end.value - start.value;
    if (span / h.value > VariableStepWalker::kMaxWalkSteps)
        return false;
    return h.value >= 1e-13 * std::max(std::fabs(start.value), std::fabs(end.value));
}
} // namespace

VariableStepWalker::VariableStepWalker(const KRReal& start, const KRReal& end, const KRReal& h, bool restart)
    : h_(h), savedH_(h), state_(restart ? 2 : 1), savedState_(state_), minimumStep_(KRReal(0.1) * h),
      maximumStep_(KRReal(5.0) * h), restart_(restart), range_(start, end), walkable_(IsWalkable(start, end, h))
{
    t_[2] = start;
    // Runs with this class's own point operations: a subclass is not built yet.
    if (!restart)
        Advance();
}

void VariableStepWalker::CopyPoint(int from, int to)
{
    t_[to] = t_[from];
}

void VariableStepWalker::SetPoint(int i, const KRReal& t)
{
    t_[i] = t;
}

void VariableStepWalker::SaveState()
{
    std::copy(t_, t_ + 3, savedT_);
    savedH_ = h_;
    savedState_ = state_;
}

void VariableStepWalker::RestoreState()
{
    std::copy(savedT_, savedT_ + 3, t_);
    h_ = savedH_;
    state_ = savedState_;
}

int VariableStepWalker::Advance()
{
    if (state_ == 2)
    {
        CopyPoint(2, 0);
        SetPoint(1, t_[0] + h_);
        SetPoint(2, t_[1] + h_);
        return 1;
    }
    CopyPoint(1, 0);
    CopyPoint(2, 1);
    SetPoint(2, t_[1] + h_);
    if (restart_)
        state_ = 2;
    return 1;
}

int VariableStepWalker::HalveStep()
{
    CopyPoint(1, 2);
    h_ = KRReal(0.5) * h_;
    SetPoint(1, t_[0] + h_);
    return 1;
}

int VariableStepWalker::DoubleStep()
{
    CopyPoint(0, 1);
    h_ = KRReal(2.0) * h_;
    state_ = 1;
    Advance();
    return 1;
}

bool VariableStepWalker::AtEnd() const
{
    return t_[0] > range_.upper - KRReal(1e-8);
}

int VariableStepWalker::Step()
{
    if (!walkable_)
        return 0;
    Advance();
    const int c = Classify();
    if (c != 0)
    {
        // The adaptation moves one way only: a step that starts by growing never shrinks.
        bool settled = false;
        int r = c;
        for (;;)
        {
            if (r != c)
            {
                if (c == 1)
                    RestoreState(); // the last doubling went too far
                break;
            }
            if (c == 1)
            {
                if (!(h_ < maximumStep_ && t_[0] < range_.upper - KRReal(2.0) * h_))
                    break;
                SaveState();
                DoubleStep();
            }
            else
            {
                if (!(h_ > minimumStep_))
                    break;
                SaveState();
                HalveStep();
            }
            r = Classify();
            if (r == 0)
            {
                settled = true;
                break;
            }
        }
        if (!settled)
            Classify();
    }
    return AtEnd() ? 0 : 1;
}

FunctionWalker::FunctionWalker(KRFunction& function, const KRReal& start, const KRReal& end, const KRReal& h,
                               bool restart)
    : VariableStepWalker(start, end, h, restart), function_(function)
{
    SetPoint(2, start);
}

void FunctionWalker::CopyPoint(int from, int to)
{
    VariableStepWalker::CopyPoint(from, to);
    f_[to] = f_[from];
}

void FunctionWalker::SetPoint(int i, const KRReal& t)
{
    VariableStepWalker::SetPoint(i, t);
    f_[i] = function_.Evaluate(t);
}

void FunctionWalker::SaveState()
{
    VariableStepWalker::SaveState();
    std::copy(f_, f_ + 3, savedF_);
}

void FunctionWalker::RestoreState()
{
    VariableStepWalker::RestoreState();
    std::copy(savedF_, savedF_ + 3, f_);
}

bool FunctionWalker::IsSlopeModerate() const
{
    const KRReal dt = t_[1] - t_[0];
    if (fabs(dt) < KRReal(1e-8))
        return true;
    // The kind-aware order: an infinite or undefined slope is not moderate (the value-only
    // comparison would read plus infinity as 1).
    return fabs((f_[1] - f_[0]) * dt.Reciprocal()) <= KRReal(100.0);
}
