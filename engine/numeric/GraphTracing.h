#pragma once

// Tracing a sampled curve into line segments on a drawing target. An adaptive walker keeps
// its step at about a pixel's worth of bend; where a straight segment would misrepresent the
// curve (a domain boundary, a pole, an infinite sample) the curve is cut and drawn up to a
// small distance from the special point on either side. Every segment is clipped to the
// visible region before it reaches the target.

#include "engine/core/KRReal.h"
#include "engine/core/KRRealRange.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericVector.h"
#include "engine/numeric/Graph.h"
#include "engine/numeric/StepWalker.h"

class GraphDrawTarget
{
public:
    virtual ~GraphDrawTarget() = default;
    virtual void DrawSegment(const s_point& start, const s_point& end, const KRReal& startParameter,
                             const KRReal& endParameter) = 0;
    // The size of one device pixel in world units.
    virtual KRReal GetPixelSize() = 0;
    virtual s_region GetVisibleRegion() = 0;
};

// Looks inside one window of three samples of a function for a place the curve must be cut.
class SpecialPointDetector
{
public:
    enum : int { Nothing = 0, Pole = 1, DomainBoundary = 2 };

    SpecialPointDetector(KRFunction& function, const KRReal& tolerance) : function_(function), tolerance_(tolerance) {}

    // DomainBoundary with p on the boundary, Pole with p at the pole or at an infinite end
    // sample, or Nothing.
    int Analyse(const KRReal t[3], const KRReal f[3], KRReal& p);
    // Exactly one of the end samples is indeterminate.
    static bool StraddlesDomainBoundary(const KRReal f[3]);
    // A sign change (or zero) of the chord slope together with a slope change of at least
    // twenty times max(1, mean |f|) across the two half-windows. direction is 1 for a
    // maximum-like turn, -1 otherwise; size the slope change.
    bool DetectTurn(const KRReal t[3], const KRReal f[3], KRReal& direction, KRReal& size) const;

    static constexpr double kTurnFactor = 10.0;

private:
    KRFunction& function_;
    KRReal tolerance_;
};

class GraphWalker : public VariableStepWalker
{
public:
    // nudge: the parameter distance kept from special points and used to step off ends that
    // are not finite.
    GraphWalker(Graph& graph, const KRRealRange& range, const KRReal& h, const KRReal& nudge,
                GraphDrawTarget& target);

    int Classify() override;
    void CopyPoint(int from, int to) override;
    void SetPoint(int i, const KRReal& t) override;
    void SaveState() override;
    void RestoreState() override;
    // Whether the window reaches the visible region; offered to owners of a walker.
    virtual bool IsVisible();

    // Draws what the last step covered.
    void EmitStep(GraphDrawTarget& target);
    void EmitSegment(GraphDrawTarget& target, KRReal ta, KRReal xa, KRReal ya, KRReal tb, KRReal xb, KRReal yb);
    void EmitSpecial(GraphDrawTarget& target, const KRReal& p, int code);
    int DetectSpecialPoint(KRReal& p);

    int CountFinitePoints() const;
    bool HasFinitePoint() const { return CountFinitePoints() != 0; }
    // 1 when no sample point is finite, 0 when all are, -1 otherwise.
    int DefinednessVerdict() const;

    void SetMinimumStep(const KRReal& h) { minimumStep_ = h; }

private:
    Graph& graph_;
    KRGraphX xAdaptor_;
    KRGraphY yAdaptor_;
    int parametric_;
    KRReal detectorTolerance_;
    KRReal nudge_;
    s_region visibleRegion_;
    KRReal fineThreshold_;
    KRReal coarseThreshold_;
    KRReal x_[3];
    KRReal y_[3];
    KRReal savedX_[3];
    KRReal savedY_[3];
};
