#pragma once

// The numeric curves behind function, parametric-curve and offset-curve items and behind
// plots. A curve is known only through numeric functions of one variable, so everything a
// graph offers is computed by sampling: points, extents for automatic scaling, the defined
// part of the x range, and the traced drawing (GraphTracing.h). Samples may be infinite or
// indeterminate; nothing here throws.

#include "engine/core/KRReal.h"
#include "engine/core/KRRealRange.h"
#include "engine/geometry/NumericVector.h"
#include "engine/numeric/KRFunction.h"

#include <cstdint>
#include <memory>

class GraphDrawTarget;

class Graph
{
public:
    Graph();
    virtual ~Graph() = default;

    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // The point at the parameter; the base is the identity.
    virtual KRReal XAt(const KRReal& t);
    virtual KRReal YAt(const KRReal& t);
    virtual KRRealRange GetYRange();
    virtual KRRealRange GetXRange();
    // The x range unless a subclass walks another parameter.
    virtual KRRealRange GetParameterRange();
    // 1 for y = f(x) graphs (traced with at least one pixel per step), 0 for parametric ones.
    virtual int IsFunctionGraph();
    // Sampled x and y extents clamped to ±100000; the base widens a degenerate extent by
    // 1e-7 on each side.
    virtual void GetExtents(KRRealRange& x, KRRealRange& y);
    // Scale the extent by 1.3 about its centre, for display.
    virtual void PadXExtent(KRRealRange& range);
    virtual void PadYExtent(KRRealRange& range);
    virtual void SetParameterRange(const KRReal& lower, const KRReal& upper);
    // Traces the curve onto the target (GraphTracing.cpp).
    virtual void Draw(GraphDrawTarget& target);
    // Ranges from the target's visible region, the domain fitted, then drawn.
    virtual void DrawInView(GraphDrawTarget& target);
    virtual std::unique_ptr<Graph> Clone() const = 0;
    // Narrows the x range to where the curve is defined; the base does nothing.
    virtual void FitDomain();

    // Copies ranges, initial step, flag word and owner data (not the pixel size).
    void CopySettings(const Graph& other);
    void SetRangesFromTarget(GraphDrawTarget& target);
    // The forward difference over a thousandth of the parameter range, not normalised.
    s_vector TangentAt(const KRReal& t);

    void SetXRange(const KRRealRange& range) { xRange_ = range; }
    void SetYRange(const KRRealRange& range) { yRange_ = range; }
    KRReal InitialStep() const { return initialStep_; }
    KRReal PixelSize() const { return pixelSize_; }

    // Owner data: kept and copied, never read by the graph.
    std::uint16_t Flags() const { return flags_; }
    void SetFlags(std::uint16_t flags) { flags_ = flags; }
    KRReal OwnerValue(int i) const { return ownerValues_[i & 1]; }
    void SetOwnerValue(int i, const KRReal& value) { ownerValues_[i & 1] = value; }
    const s_point& OwnerPoint() const { return ownerPoint_; }
    void SetOwnerPoint(const s_point& point) { ownerPoint_ = point; }
    KRReal OwnerScalar() const { return ownerScalar_; }
    void SetOwnerScalar(const KRReal& value) { ownerScalar_ = value; }

    // The bounds every sampled extent is clamped to.
    static constexpr double kExtentLimit = 100000.0;

protected:
    KRRealRange xRange_;
    KRRealRange yRange_;
    std::uint16_t flags_;
    KRReal ownerValues_[2];
    s_point ownerPoint_;
    KRReal ownerScalar_;
    KRReal initialStep_;
    KRReal pixelSize_;
};

// One coordinate of a graph as a function of its parameter, for the sampling routines and
// the tracing walker. Never owns the graph, which must outlive it.
class KRGraphX : public KRFunction
{
public:
    explicit KRGraphX(Graph& graph) : graph_(graph) {}
    KRReal Evaluate(const KRReal& t) override { return graph_.XAt(t); }
    std::unique_ptr<KRFunction> Clone() const override { return std::make_unique<KRGraphX>(graph_); }

private:
    Graph& graph_;
};

class KRGraphY : public KRFunction
{
public:
    explicit KRGraphY(Graph& graph) : graph_(graph) {}
    KRReal Evaluate(const KRReal& t) override { return graph_.YAt(t); }
    std::unique_ptr<KRFunction> Clone() const override { return std::make_unique<KRGraphY>(graph_); }

private:
    Graph& graph_;
};

// y = f(x); the parameter is x itself.
class SimpleGraph : public Graph
{
public:
    SimpleGraph() = default;
    explicit SimpleGraph(std::unique_ptr<KRFunction> function) : function_(std::move(function)) {}

    void SetFunction(std::unique_ptr<KRFunction> function) { function_ = std::move(function); }
    KRFunction* Function() const { return function_.get(); }

    // f(t); indeterminate without a function.
    KRReal YAt(const KRReal& t) override;
    // The x range itself (the domain, unpadded), and f's sampled range over it.
    void GetExtents(KRRealRange& x, KRRealRange& y) override;
    void PadXExtent(KRRealRange& range) override;
    std::unique_ptr<Graph> Clone() const override;
    void FitDomain() override;

private:
    std::unique_ptr<KRFunction> function_;
};

// The curve (x(t), y(t)) for t in the t range.
class ParametricGraph : public Graph
{
public:
    ParametricGraph(std::unique_ptr<KRFunction> x, std::unique_ptr<KRFunction> y, const KRReal& tLower,
                    const KRReal& tUpper);

    KRReal XAt(const KRReal& t) override;
    KRReal YAt(const KRReal& t) override;
    KRRealRange GetParameterRange() override { return tRange_; }
    int IsFunctionGraph() override { return 0; }
    void GetExtents(KRRealRange& x, KRRealRange& y) override;
    void SetParameterRange(const KRReal& lower, const KRReal& upper) override;
    // The same functions (cloned) and t range; ranges, flags and owner data at their defaults.
    std::unique_ptr<Graph> Clone() const override;

protected:
    std::unique_ptr<KRFunction> xFunction_;
    std::unique_ptr<KRFunction> yFunction_;
    KRRealRange tRange_;
};

// The parametric form the Cartesian function items make: its parameter range is also
// clipped to its x range.
class FunctionAsParametricGraph : public ParametricGraph
{
public:
    using ParametricGraph::ParametricGraph;

    KRRealRange GetParameterRange() override;
    std::unique_ptr<Graph> Clone() const override;
};

// The curve at a constant signed normal distance from a base graph: for a positive distance
// it lies to the right of the base's direction of travel.
class OffsetGraph : public Graph
{
public:
    OffsetGraph(std::unique_ptr<Graph> base, const KRReal& distance);

    KRReal XAt(const KRReal& t) override { return PointAt(t).x; }
    KRReal YAt(const KRReal& t) override { return PointAt(t).y; }
    KRRealRange GetParameterRange() override;
    // 0: moved along its normals even a function's graph no longer has x for its parameter,
    // so it is traced as a parametric curve.
    int IsFunctionGraph() override { return 0; }
    void GetExtents(KRRealRange& x, KRRealRange& y) override;
    std::unique_ptr<Graph> Clone() const override;
    void FitDomain() override;

    // Remembers the last parameter: x and y of one point cost one evaluation of the base.
    s_point PointAt(const KRReal& t);
    Graph* Base() const { return base_.get(); }

private:
    std::unique_ptr<Graph> base_;
    KRReal distance_;
    KRReal cachedParameter_;
    s_point cachedPoint_;
    bool cacheValid_ = false;
};
