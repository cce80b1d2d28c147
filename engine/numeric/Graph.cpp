#include "engine/numeric/Graph.h"

namespace
{
KRReal IndeterminateInGraph()
{
    KRReal value;
    value.SetKind(KRReal::Indeterminate);
    return value;
}

KRRealRange Clamped(const KRRealRange& extent)
{
    return KRRealRange::ClampedTo(extent, KRRealRange(KRReal(-Graph::kExtentLimit), KRReal(Graph::kExtentLimit)));
}

// A constant coordinate still gets an extent of positive width.
void WidenIfDegenerate(KRRealRange& extent)
{
    if (extent.upper - extent.lower < KRReal(2e-7))
        extent = KRRealRange(extent.lower - KRReal(1e-7), extent.upper + KRReal(1e-7));
}

// The same kind and exactly the same double.
bool SameParameter(const KRReal& a, const KRReal& b)
{
    return a.kind == b.kind && a.value == b.value;
}
} // namespace

Graph::Graph()
    : xRange_(KRReal(-10.0), KRReal(10.0)), yRange_(KRReal(-10.0), KRReal(10.0)), flags_(0x0001),
      initialStep_(KRReal(0.001))
{
}

KRReal Graph::XAt(const KRReal& t)
{
    return t;
}

KRReal Graph::YAt(const KRReal& t)
{
    return t;
}

KRRealRange Graph::GetYRange()
{
    return yRange_;
}

KRRealRange Graph::GetXRange()
{
    return xRange_;
}

KRRealRange Graph::GetParameterRange()
{
    return xRange_;
}

int Graph::IsFunctionGraph()
{
    return 1;
}

void Graph::GetExtents(KRRealRange& x, KRRealRange& y)
{
    const KRRealRange p = GetParameterRange();
    KRGraphX xs(*this);
    KRGraphY ys(*this);
    x = Clamped(xs.SampledRange(p.lower, p.upper, KRReal(0)));
    y = Clamped(ys.SampledRange(p.lower, p.upper, KRReal(0)));
    WidenIfDegenerate(x);
    WidenIfDegenerate(y);
}

void Graph::PadXExtent(KRRealRange& range)
{
    PadYExtent(range);
}

void Graph::PadYExtent(KRRealRange& range)
{
    range = KRRealRange::ScaleAboutCentre(range, KRReal(1.3));
}

void Graph::SetParameterRange(const KRReal& lower, const KRReal& upper)
{
    xRange_ = KRRealRange(lower, upper);
}

void Graph::DrawInView(GraphDrawTarget& target)
{
    SetRangesFromTarget(target);
    FitDomain();
    Draw(target);
}

void Graph::FitDomain() {}

void Graph::CopySettings(const Graph& other)
{
    xRange_ = other.xRange_;
    yRange_ = other.yRange_;
    initialStep_ = other.initialStep_;
    flags_ = other.flags_;
    ownerValues_[0] = other.ownerValues_[0];
    ownerValues_[1] = other.ownerValues_[1];
    ownerPoint_ = other.ownerPoint_;
    ownerScalar_ = other.ownerScalar_;
}

s_vector Graph::TangentAt(const KRReal& t)
{
    const KRRealRange p = GetParameterRange();
    const KRReal dt = KRReal(0.001) * (p.upper - p.lower);
    return s_vector(XAt(t + dt) - XAt(t), YAt(t + dt) - YAt(t));
}

KRReal SimpleGraph::YAt(const KRReal& t)
{
    return function_ ? function_->Evaluate(t) : IndeterminateInGraph();
}

void SimpleGraph::GetExtents(KRRealRange& x, KRRealRange& y)
{
    x = xRange_;
    y = function_ ? Clamped(function_->SampledRange(xRange_.lower, xRange_.upper, KRReal(0)))
                  : KRRealRange(KRReal(0), KRReal(0));
}

void SimpleGraph::PadXExtent(KRRealRange&) {}

std::unique_ptr<Graph> SimpleGraph::Clone() const
{
    auto copy = std::make_unique<SimpleGraph>(function_ ? function_->Clone() : nullptr);
    copy->CopySettings(*this);
    return copy;
}

void SimpleGraph::FitDomain()
{
    if (!function_)
        return;
    const KRReal tolerance = KRReal(0.0005) * (xRange_.upper - xRange_.lower);
    xRange_ = function_->DefinedRange(xRange_.lower, xRange_.upper, tolerance);
}

ParametricGraph::ParametricGraph(std::unique_ptr<KRFunction> x, std::unique_ptr<KRFunction> y, const KRReal& tLower,
                                 const KRReal& tUpper)
    : xFunction_(std::move(x)), yFunction_(std::move(y)), tRange_(tLower, tUpper)
{
    flags_ |= 0x0010;
}

KRReal ParametricGraph::XAt(const KRReal& t)
{
    return xFunction_ ? xFunction_->Evaluate(t) : IndeterminateInGraph();
}

KRReal ParametricGraph::YAt(const KRReal& t)
{
    return yFunction_ ? yFunction_->Evaluate(t) : IndeterminateInGraph();
}

void ParametricGraph::GetExtents(KRRealRange& x, KRRealRange& y)
{
    const KRRealRange p = GetParameterRange();
    const KRRealRange none(KRReal(0), KRReal(0));
    x = xFunction_ ? Clamped(xFunction_->SampledRange(p.lower, p.upper, KRReal(0))) : none;
    y = yFunction_ ? Clamped(yFunction_->SampledRange(p.lower, p.upper, KRReal(0))) : none;
}

void ParametricGraph::SetParameterRange(const KRReal& lower, const KRReal& upper)
{
    tRange_ = KRRealRange(lower, upper);
}

std::unique_ptr<Graph> ParametricGraph::Clone() const
{
    return std::make_unique<ParametricGraph>(xFunction_ ? xFunction_->Clone() : nullptr,
                                             yFunction_ ? yFunction_->Clone() : nullptr, tRange_.lower,
                                             tRange_.upper);
}

KRRealRange FunctionAsParametricGraph::GetParameterRange()
{
    return KRRealRange::ClampedTo(tRange_, xRange_);
}

std::unique_ptr<Graph> FunctionAsParametricGraph::Clone() const
{
    return std::make_unique<FunctionAsParametricGraph>(xFunction_ ? xFunction_->Clone() : nullptr,
                                                       yFunction_ ? yFunction_->Clone() : nullptr, tRange_.lower,
                                                       tRange_.upper);
}

OffsetGraph::OffsetGraph(std::unique_ptr<Graph> base, const KRReal& distance)
    : base_(std::move(base)), distance_(distance)
{
    if (base_)
        PointAt(base_->GetParameterRange().lower);
}

KRRealRange OffsetGraph::GetParameterRange()
{
    return base_ ? base_->GetParameterRange() : xRange_;
}

void OffsetGraph::GetExtents(KRRealRange& x, KRRealRange& y)
{
    if (base_)
        base_->GetExtents(x, y);
    else
        Graph::GetExtents(x, y);
}

std::unique_ptr<Graph> OffsetGraph::Clone() const
{
    auto copy = std::make_unique<OffsetGraph>(base_ ? base_->Clone() : nullptr, distance_);
    copy->CopySettings(*this);
    return copy;
}

void OffsetGraph::FitDomain()
{
    if (!base_)
        return;
    base_->FitDomain();
    xRange_ = base_->GetXRange();
}

s_point OffsetGraph::PointAt(const KRReal& t)
{
    if (cacheValid_ && SameParameter(t, cachedParameter_))
        return cachedPoint_;
    if (!base_)
        return s_point(IndeterminateInGraph(), IndeterminateInGraph());
    // The left normal negated: a positive distance moves to the right of the travel.
    const s_vector n = -base_->TangentAt(t).left_normal();
    cachedPoint_ = s_point(base_->XAt(t), base_->YAt(t)) + distance_ * n;
    cachedParameter_ = t;
    cacheValid_ = true;
    return cachedPoint_;
}
