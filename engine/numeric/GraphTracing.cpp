#include "engine/numeric/GraphTracing.h"

#include "engine/numeric/BracketedSearch.h"

#include <cmath>

namespace
{
bool IsFiniteNumberInGraphTracing(const KRReal& x)
{
    return x.kind == KRReal::Finite && std::isfinite(x.value);
}

// Undefined: the indeterminate kind, or a NaN the C library left in a finite one.
bool IsUndefined(const KRReal& x)
{
    return x.kind == KRReal::Indeterminate || (x.kind == KRReal::Finite && std::isnan(x.value));
}

KRReal Larger(const KRReal& a, const KRReal& b)
{
    return b > a ? b : a;
}

// Far more steps than any curve needs at any zoom: a walk whose step has shrunk below what
// its positions can resolve stops here instead of never ending.
constexpr int kMaxTraceSteps = 100000;
} // namespace

void Graph::Draw(GraphDrawTarget& target)
{
    const KRReal px = target.GetPixelSize();
    pixelSize_ = px;
    // A pixel size that is not a positive number would hand the walker and the searches
    // tolerances that never end a loop.
    if (!IsFiniteNumberInGraphTracing(px) || !(px.value >= 1e-8))
        return;
    const KRRealRange p = GetParameterRange();
    initialStep_ = (p.upper - p.lower) * KRReal(1.0 / 250.0);
    GraphWalker walker(*this, p, initialStep_, KRReal(0.5) * px, target);
    if (IsFunctionGraph() == 1)
        walker.SetMinimumStep(px);
    for (int steps = 0; steps < kMaxTraceSteps && walker.Step() == 1; ++steps)
        walker.EmitStep(target);
}

int SpecialPointDetector::Analyse(const KRReal t[3], const KRReal f[3], KRReal& p)
{
    if (StraddlesDomainBoundary(f))
    {
        DomainBoundaryEvaluator evaluator(tolerance_);
        BisectionSearch search(t[0], t[2], f[0], f[2], function_, evaluator);
        if (search.Run() == 2)
        {
            p = search.x_mid;
            return DomainBoundary;
        }
        return Nothing;
    }
    KRReal direction;
    KRReal size;
    if (!DetectTurn(t, f, direction, size))
        return Nothing;
    if (f[0].IsInfinite())
    {
        p = t[0];
        return Pole;
    }
    if (f[2].IsInfinite())
    {
        p = t[2];
        return Pole;
    }
    TwoSidedAsymptoteEvaluator evaluator(f[2] - f[1], tolerance_, f[2] > f[0] ? 1 : -1);
    BisectionSearch search(t[0], t[2], f[0], f[2], function_, evaluator);
    if (search.Run() == 2)
    {
        p = search.x_mid;
        return Pole;
    }
    // A one-sided blow-up is drawn as a normal step: nothing cuts the curve there.
    return Nothing;
}

bool SpecialPointDetector::StraddlesDomainBoundary(const KRReal f[3])
{
    return IsUndefined(f[0]) != IsUndefined(f[2]);
}

bool SpecialPointDetector::DetectTurn(const KRReal t[3], const KRReal f[3], KRReal& direction, KRReal& size) const
{
    const KRReal m1 = (f[1] - f[0]) * (t[1] - t[0]).Reciprocal();
    const KRReal m2 = (f[2] - f[1]) * (t[2] - t[1]).Reciprocal();
    const KRReal d = KRReal(0.5) * (m2 - m1);
    size = d;
    const KRReal mean = (fabs(f[0]) + fabs(f[1]) + fabs(f[2])) * KRReal(1.0 / 3.0);
    const KRReal scale = mean < KRReal(1) ? KRReal(1) : mean;
    if (fabs(d) < KRReal(kTurnFactor) * scale)
        return false;
    if (m1 * m2 > KRReal(0))
        return false;
    direction = d < KRReal(0) ? KRReal(1) : KRReal(-1);
    size = fabs(d);
    return true;
}

GraphWalker::GraphWalker(Graph& graph, const KRRealRange& range, const KRReal& h, const KRReal& nudge,
                         GraphDrawTarget& target)
    : VariableStepWalker(range.lower, range.upper, h, true), graph_(graph), xAdaptor_(graph), yAdaptor_(graph),
      parametric_(graph.IsFunctionGraph() == 0 ? 1 : 0), detectorTolerance_(KRReal(0.3) * nudge), nudge_(nudge),
      visibleRegion_(target.GetVisibleRegion())
{
    const KRReal width = visibleRegion_.right - visibleRegion_.left;
    const KRReal aspect =
        width > KRReal(0) ? (visibleRegion_.top - visibleRegion_.bottom) * width.Reciprocal() : KRReal(1);
    const KRReal px = target.GetPixelSize();
    fineThreshold_ = KRReal(0.5) * px * aspect;
    coarseThreshold_ = KRReal(2.5) * px * aspect;
    SetPoint(2, range.lower);
}

int GraphWalker::Classify()
{
    const int verdict = DefinednessVerdict();
    if (verdict != 0)
        return verdict;
    KRReal d = fabs(y_[1] - KRReal(0.5) * (y_[0] + y_[2]));
    if (parametric_)
        d = Larger(d, fabs(x_[1] - KRReal(0.5) * (x_[0] + x_[2])));
    if (d < fineThreshold_)
        return 1;
    if (d > coarseThreshold_)
        return -1;
    return 0;
}

void GraphWalker::CopyPoint(int from, int to)
{
    VariableStepWalker::CopyPoint(from, to);
    x_[to] = x_[from];
    y_[to] = y_[from];
}

void GraphWalker::SetPoint(int i, const KRReal& t)
{
    VariableStepWalker::SetPoint(i, t);
    x_[i] = graph_.XAt(t);
    y_[i] = graph_.YAt(t);
}

void GraphWalker::SaveState()
{
    VariableStepWalker::SaveState();
    for (int i = 0; i < 3; ++i)
    {
        savedX_[i] = x_[i];
        savedY_[i] = y_[i];
    }
}

void GraphWalker::RestoreState()
{
    VariableStepWalker::RestoreState();
    for (int i = 0; i < 3; ++i)
    {
        x_[i] = savedX_[i];
        y_[i] = savedY_[i];
    }
}

bool GraphWalker::IsVisible()
{
    if (parametric_)
    {
        for (int i = 0; i < 2; ++i)
        {
            bool reaches = false;
            clip_segment(s_point_pair(x_[i], y_[i], x_[i + 1], y_[i + 1]), visibleRegion_, reaches);
            if (reaches)
                return true;
        }
        return false;
    }
    for (const KRReal& y : y_)
    {
        if (!(y > visibleRegion_.top) && !(y < visibleRegion_.bottom))
            return true;
    }
    return false;
}

void GraphWalker::EmitStep(GraphDrawTarget& target)
{
    if (!HasFinitePoint())
        return;
    KRReal p;
    const int code = DetectSpecialPoint(p);
    if (code != SpecialPointDetector::Nothing)
    {
        EmitSpecial(target, p, code);
        return;
    }
    if (t_[1] > range_.upper)
        SetPoint(1, range_.upper);
    EmitSegment(target, t_[0], x_[0], y_[0], t_[1], x_[1], y_[1]);
    // The next advance shifts the window by one point, so the next segment starts at t1.
    state_ = 1;
}

void GraphWalker::EmitSegment(GraphDrawTarget& target, KRReal ta, KRReal xa, KRReal ya, KRReal tb, KRReal xb,
                              KRReal yb)
{
    if (!IsFiniteNumberInGraphTracing(xa) || !IsFiniteNumberInGraphTracing(ya))
    {
        ta = ta + nudge_;
        xa = graph_.XAt(ta);
        ya = graph_.YAt(ta);
    }
    if (!IsFiniteNumberInGraphTracing(xb) || !IsFiniteNumberInGraphTracing(yb))
    {
        tb = tb - nudge_;
        xb = graph_.XAt(tb);
        yb = graph_.YAt(tb);
    }
    if (IsUndefined(xa) || IsUndefined(ya) || IsUndefined(xb) || IsUndefined(yb))
        return;
    bool reaches = false;
    const s_point_pair clipped = clip_segment(s_point_pair(xa, ya, xb, yb), target.GetVisibleRegion(), reaches);
    if (reaches)
        target.DrawSegment(clipped.first, clipped.second, ta, tb);
}

void GraphWalker::EmitSpecial(GraphDrawTarget& target, const KRReal& p, int code)
{
    const KRReal& m = nudge_;
    if (code == SpecialPointDetector::DomainBoundary)
    {
        const KRReal q = p > range_.upper ? range_.upper : p;
        EmitSegment(target, t_[0], x_[0], y_[0], q, graph_.XAt(q), graph_.YAt(q));
        return;
    }
    if (p - m > t_[0])
        EmitSegment(target, t_[0], x_[0], y_[0], p - m, graph_.XAt(p - m), graph_.YAt(p - m));
    if (p + m < t_[2])
        EmitSegment(target, p + m, graph_.XAt(p + m), graph_.YAt(p + m), t_[2], x_[2], y_[2]);
    // The next window restarts at t2: nothing is drawn across the pole.
    state_ = 2;
}

int GraphWalker::DetectSpecialPoint(KRReal& p)
{
    SpecialPointDetector yDetector(yAdaptor_, detectorTolerance_);
    const int code = yDetector.Analyse(t_, y_, p);
    if (code != SpecialPointDetector::Nothing)
        return code;
    if (parametric_)
    {
        SpecialPointDetector xDetector(xAdaptor_, detectorTolerance_);
        return xDetector.Analyse(t_, x_, p);
    }
    return SpecialPointDetector::Nothing;
}

int GraphWalker::CountFinitePoints() const
{
    int count = 0;
    for (int i = 0; i < 3; ++i)
        count += IsFiniteNumberInGraphTracing(x_[i]) && IsFiniteNumberInGraphTracing(y_[i]);
    return count;
}

int GraphWalker::DefinednessVerdict() const
{
    const int count = CountFinitePoints();
    if (count == 0)
        return 1;
    return count == 3 ? 0 : -1;
}

void Graph::SetRangesFromTarget(GraphDrawTarget& target)
{
    const s_region visible = target.GetVisibleRegion();
    xRange_ = visible.x_range();
    yRange_ = visible.y_range();
}
