#pragma once

// The pictures of curves drawn from sampled graphs (function graphs, parametric and polar
// curves), the target that collects the samples into the item's line cache, and the search
// for the point of a cached curve nearest to a given point.
//
// Sampling is expensive, so the item keeps the pieces of its last sampling (ktLineCacheItem)
// and an ordinary repaint only maps those world points to the screen. A stale cache is
// sampled again over the transform's visible region at its pixel size. Consecutive pieces
// that share an end point are drawn as one polyline; a gap (a pole, a part where the curve is
// undefined) starts a new one, so nothing is drawn across it.
//
// Samples come from documents' expressions: a piece with a coordinate that is not finite or
// beyond 1e7 never enters the cache, so later transforms stay within the toolkit's range. A
// graph that yields nothing draws nothing; an item that is gone or of another class draws
// nothing. One instance per view; nothing is kept per item. Main thread only.

#include "document/items/ktLineCacheItem.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/numeric/GraphTracing.h"
#include "ui/rendering/ktItemImage.h"

#include <list>

class s_line;

// The id the curve is recorded under.
namespace ktCurveTarget
{
inline constexpr int Curve = 1;
} // namespace ktCurveTarget

// Collects the pieces a graph traces, in the order received; with the draw flag each accepted
// piece is also drawn at once.
class ktLineCacheGraphDrawTarget : public GraphDrawTarget
{
public:
    // The region is the transform's visible world region when made; a null transform samples
    // nothing (an empty region, a pixel size of 0).
    ktLineCacheGraphDrawTarget(vnDC* dc, const ktZoom* zoom, int draw);

    // Dropped unless every coordinate is drawable: a finite number of magnitude at most 1e7.
    void DrawSegment(const s_point& start, const s_point& end, const KRReal& startParameter,
                     const KRReal& endParameter) override;
    // The world width of one pixel.
    KRReal GetPixelSize() override;
    s_region GetVisibleRegion() override { return region; }

    // Whether the point may enter the cache.
    static bool IsDrawable(const s_point& point);

    std::list<ktCurveSample> samples;

private:
    vnDC* dc;
    const ktZoom* zoom;
    s_region region;
    int draw;
};

// The base of the curve pictures: the plain drawing is the curve without a domain, and a
// trace samples the curve once at the trial value without touching the cache.
class ktLineCacheItemImage : public ktItemImage
{
public:
    using ktItemImage::ktItemImage;

    // DrawCurve with no domain (tmin = tmax = 0).
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The curve cut to [tmin, tmax] when they differ.
    virtual void DrawCurve(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& tmin,
                           const KRReal& tmax) = 0;
    // The curve as it would be with the variable at the value, sampled once over the visible
    // region and restricted to [tmin, tmax] when they differ; the item's cache is neither read
    // nor changed. False when the item gives no graph for the value.
    virtual bool DrawCurveAtVariableValue(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                          const ktItem::ItemLookup* lookup, const SymScalar& variable,
                                          const KRReal& value, const KRReal& tmin, const KRReal& tmax);
};

// Function graphs: drawn from the item's cache, sampled first when the cache is stale.
class ktFunctionImage : public ktLineCacheItemImage
{
public:
    using ktLineCacheItemImage::ktLineCacheItemImage;

    // The function's dialog target (ktEnvelopeImage.h); empty for a gone item or one that is
    // no function.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    // DrawCurveAtVariableValue with no domain.
    bool DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                     const ktItem::ItemLookup* lookup, const SymScalar& variable,
                     const KRReal& value) override;
    // Pieces that reach past the domain start (end) at the curve's own point at tmin (tmax);
    // pieces wholly outside it are left out.
    void DrawCurve(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& tmin,
                   const KRReal& tmax) override;
    // Only brings the item's cache up to date, drawing nothing: what the view's extents and
    // its envelope traces need before they read the samples.
    void DrawGraph(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& tmin,
                   const KRReal& tmax);

    // Samples the item's graph into its cache when the cache is stale; false when the item
    // gives no graph and the cache stays stale.
    static bool RefreshCache(ktLineCacheItem& item, const ktZoom& zoom);

private:
    void DrawFromCache(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, const KRReal& tmin,
                       const KRReal& tmax, bool drawing);
};

// Parametric and polar curves: a function picture whose whole curve is its default target.
class ktParametricCurveImage : public ktFunctionImage
{
public:
    using ktFunctionImage::ktFunctionImage;
    int GetDefaultTargetId() const override { return ktCurveTarget::Curve; }
};

// The point nearest to p on the line through the cached piece nearest to p, and that line;
// either output may be null. The foot may lie beyond the piece's ends. False, writing
// nothing, for an item that is gone, is no line-cache item, or whose cache holds no piece
// longer than 1e-8 in some direction.
bool FindNearestPointOnCurve(const std::weak_ptr<ktItem>& item, const s_point& p, s_point* foot, s_line* line);
