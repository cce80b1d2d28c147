#pragma once

// Walkers that step a parameter across an interval holding the last three samples, and adapt
// the step to what a subclass sees in them: it is doubled while the window looks easy and
// halved while it looks hard, between 0.1 and 5 times the initial step. Built for one walk:
// call Step until it returns 0, reading the window after each step that returned 1.

#include "engine/core/KRReal.h"
#include "engine/core/KRRealRange.h"

class KRFunction;

class VariableStepWalker
{
public:
    // With the restart flag each advance starts three fresh points at the last one; without
    // it each advance shifts the window by one point.
    VariableStepWalker(const KRReal& start, const KRReal& end, const KRReal& h, bool restart);
    virtual ~VariableStepWalker() = default;

    VariableStepWalker(const VariableStepWalker&) = delete;
    VariableStepWalker& operator=(const VariableStepWalker&) = delete;

    // 1 when the window is easy (grow the step), -1 when it is hard (shrink it), 0 when the
    // step is right.
    virtual int Classify() = 0;
    virtual void CopyPoint(int from, int to);
    virtual void SetPoint(int i, const KRReal& t);
    virtual void SaveState();
    virtual void RestoreState();

    // Moves the window one step on and adapts the step; 0 when the walk is over. A walk whose
    // step or range could never bring it to its end is over at once.
    int Step();
    int Advance();
    int HalveStep();
    int DoubleStep();
    bool AtEnd() const;

    KRReal GetPosition(int i) const { return t_[i]; }
    KRReal StepSize() const { return h_; }

    // A walk longer than this many initial steps is refused as never ending.
    static constexpr double kMaxWalkSteps = 1.0e6;

protected:
    KRReal h_;
    KRReal savedH_;
    int state_;
    int savedState_;
    KRReal minimumStep_;
    KRReal maximumStep_;
    bool restart_;
    KRReal savedT_[3];
    KRRealRange range_;
    KRReal t_[3];
    bool walkable_;
};

// A walker that evaluates a function at each point. It never adapts its step itself.
class FunctionWalker : public VariableStepWalker
{
public:
    FunctionWalker(KRFunction& function, const KRReal& start, const KRReal& end, const KRReal& h, bool restart);

    int Classify() override { return 0; }
    void CopyPoint(int from, int to) override;
    void SetPoint(int i, const KRReal& t) override;
    void SaveState() override;
    void RestoreState() override;

    KRReal GetValue(int i) const { return f_[i]; }
    // True when the chord slope over the window's first half is at most 100 in size, or the
    // half is narrower than 1e-8.
    bool IsSlopeModerate() const;

protected:
    KRFunction& function_;
    KRReal f_[3];
    KRReal savedF_[3];
};
