#pragma once

// Walkers that scan a function for the places where something happens, to hand them to a
// refining search: sign changes (RootBracketFinder), local optima (MinBracketFinder) and the
// range of values (ApproximateMaxMinFinder); and the minimum search over an interval
// (MinFinder) built on them.

#include "engine/core/KRReal.h"
#include "engine/core/KRRealRange.h"
#include "engine/numeric/StepWalker.h"

class KRFunction;

// The step control the bracket walkers share: the step grows where the middle value lies
// within the grow threshold A of the midpoint of its neighbours, relative to its size, and
// shrinks where it lies beyond the shrink threshold B.
class BracketWalker : public FunctionWalker
{
public:
    BracketWalker(KRFunction& function, const KRReal& start, const KRReal& end, const KRReal& h, bool restart,
                  const KRReal& growThreshold, const KRReal& shrinkThreshold, const KRReal& tolerance);

    int Classify() override;

protected:
    KRReal growThreshold_;
    KRReal shrinkThreshold_;
    KRReal tolerance_;
};

// Walks with the restart flag, looking at each fresh window for a sign change, or for a dip
// towards zero that a sign-change search pushes across.
class RootBracketFinder : public BracketWalker
{
public:
    RootBracketFinder(KRFunction& function, const KRReal& start, const KRReal& end, const KRReal& h,
                      const KRReal& growThreshold, const KRReal& shrinkThreshold, const KRReal& tolerance);

    // 2 with a bracket holding a sign change (written only then), else 1.
    int CheckBracket(KRRealRange& bracket);
};

// Looks for local maxima of s*f: s = -1 finds minima.
class MinBracketFinder : public BracketWalker
{
public:
    MinBracketFinder(KRFunction& function, const KRReal& start, const KRReal& end, int direction, const KRReal& h,
                     const KRReal& growThreshold, const KRReal& shrinkThreshold, const KRReal& tolerance);

    // 2 when the middle value is strictly above both neighbours (in the sense of s*f), else 1.
    int CheckBracket() const;

private:
    int direction_;
};

class ApproximateMaxMinFinder : public BracketWalker
{
public:
    ApproximateMaxMinFinder(KRFunction& function, const KRReal& start, const KRReal& end, const KRReal& h,
                            const KRReal& growThreshold, const KRReal& shrinkThreshold, const KRReal& tolerance);

    // Widens [minimum, maximum] to the middle values of the windows whose first half has a
    // moderate slope, so the steep flanks of poles do not stretch it. The first usable value
    // replaces what came in; without one (or with a tolerance below 1e-8 in size) both stay.
    void FindRange(KRReal& minimum, KRReal& maximum);
};

class MinFinder
{
public:
    MinFinder(KRFunction& function, const KRReal& lower, const KRReal& upper, int direction, const KRReal& tolerance);
    virtual ~MinFinder() = default;

    // Refines the optimum bracketed by a < b < c; x and value are written only on 2.
    virtual int Find(const KRReal& a, const KRReal& b, const KRReal& c, KRReal& x, KRReal& value) = 0;

    // The best optimum over the defined part of the range, or the better end point when it is
    // better still, both in the sense of s*f; 1 when no interior optimum was found (the
    // outputs then hold the better end).
    int FindGlobalMinimum(KRReal& x, KRReal& value);

protected:
    KRFunction& function_;
    KRReal tolerance_;
    KRRealRange range_;
    int direction_;
};

class GoldenSectionMinFinder : public MinFinder
{
public:
    using MinFinder::MinFinder;

    int Find(const KRReal& a, const KRReal& b, const KRReal& c, KRReal& x, KRReal& value) override;
};
