#include "document/items/ktPolygon.h"

#include "engine/core/KRReal.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericVector.h"
#include "engine/numeric/Graph.h"
#include "engine/numeric/GraphTracing.h"
#include "engine/numeric/KRFunction.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymPolygons.h"

#include <algorithm>
#include <memory>
#include <numbers>
#include <utility>

namespace file_ktPolygon
{
const gcurvilinear_polygon* EnginePolygon(const KRGObject& object)
{
    if (!object || object->type_code() != graph_type::gcurvilinear_polygon)
        return nullptr;
    return dynamic_cast<const gcurvilinear_polygon*>(object.Get());
}

// One coordinate of the arc's curve at a parameter. Read from the engine's numeric curve, not
// from its symbolic point: the outline is sampled on every paint of the polygon.
class ArcCoordinate : public KRFunction
{
public:
    ArcCoordinate(const gcurve_approximation& arc, bool y) : arc_(arc), y_(y) {}
    KRReal Evaluate(const KRReal& t) override
    {
        const s_point p = arc_.point_at_parameter(t);
        return y_ ? p.y : p.x;
    }
    std::unique_ptr<KRFunction> Clone() const override { return std::make_unique<ArcCoordinate>(arc_, y_); }

private:
    const gcurve_approximation& arc_;
    bool y_;
};

// Passes every piece on to the caller's target and keeps them in order as well.
class CollectingTarget : public GraphDrawTarget
{
public:
    explicit CollectingTarget(GraphDrawTarget& target) : target_(target) {}
    void DrawSegment(const s_point& start, const s_point& end, const KRReal& startParameter,
                     const KRReal& endParameter) override
    {
        target_.DrawSegment(start, end, startParameter, endParameter);
        pieces.emplace_back(start, end);
    }
    KRReal GetPixelSize() override { return target_.GetPixelSize(); }
    s_region GetVisibleRegion() override { return target_.GetVisibleRegion(); }

    std::vector<std::pair<s_point, s_point>> pieces;

private:
    GraphDrawTarget& target_;
};

// The arc a side runs along; null for a straight side or a side along an N-gon.
const SymGCurveApproximation* SideArc(const gpolygon_segment& side)
{
    if (side.type_code() != graph_type::SymGCurveApproximationPolygonSegment)
        return nullptr;
    const auto* along = dynamic_cast<const SymGCurveApproximationPolygonSegment*>(&side);
    const SymGCurveApproximation* arc = along ? along->Approximation() : nullptr;
    return arc && arc->IsArc() ? arc : nullptr;
}

// False, with nothing appended, while the arc has no usable parameter range (not placed yet,
// or placed where its curve gives no numbers).
bool AppendArcSamples(std::vector<s_point>& points, const gpolygon_segment& side, const SymGCurveApproximation& arc,
                      GraphDrawTarget& target)
{
    const s_point first = side.first_object()->point();
    const s_point second = side.second_object()->point();
    KRReal t0 = arc.StartParameter().CachedValue();
    KRReal t1 = arc.EffectiveEndParameter().CachedValue();
    // An arc of a closed curve runs on through a full turn from its start, as its length does.
    if (t1.value < t0.value && arc.on_closed_conic())
        t1 = t1 + KRReal(2.0 * std::numbers::pi);
    if (!t0.IsFinite() || !t1.IsFinite() || t0.value == t1.value)
        return false;
    s_point p0 = arc.point_at_parameter(t0);
    s_point p1 = arc.point_at_parameter(t1);
    if (distance(p0, second) < distance(p0, first))
    {
        std::swap(t0, t1);
        std::swap(p0, p1);
    }
    const bool reversed = t0.value > t1.value;
    if (reversed)
        std::swap(t0, t1);

    ParametricGraph graph(std::make_unique<ArcCoordinate>(arc, false), std::make_unique<ArcCoordinate>(arc, true), t0,
                          t1);
    CollectingTarget collecting(target);
    graph.Draw(collecting);

    points.push_back(p0);
    std::vector<s_point> samples;
    for (const auto& [from, to] : collecting.pieces)
    {
        if (samples.empty() || distance(from, samples.back()).value > 0.0)
            samples.push_back(from);
        samples.push_back(to);
    }
    if (reversed)
        std::reverse(samples.begin(), samples.end());
    points.insert(points.end(), samples.begin(), samples.end());
    points.push_back(p1);
    return true;
}
} // namespace file_ktPolygon

bool ktPolygon::GetLocation(s_point& location) const
{
    const gcurvilinear_polygon* polygon = file_ktPolygon::EnginePolygon(engineObject);
    if (!polygon)
        return false;
    gob_list firsts;
    polygon->collect_sides(firsts);
    s_point sum(0.0, 0.0);
    int count = 0;
    gob_list_iterator walk(firsts);
    while (const gobject* object = walk.next())
    {
        sum = sum + s_vector(object->point().x, object->point().y);
        ++count;
    }
    if (count < 1)
        return false;
    const KRReal scale = KRReal(static_cast<double>(count)).Reciprocal();
    location = s_point(sum.x * scale, sum.y * scale);
    return true;
}

void ktPolygon::GetOutlinePoints(std::vector<s_point>& points, GraphDrawTarget& target) const
{
    points.clear();
    const gcurvilinear_polygon* polygon = file_ktPolygon::EnginePolygon(engineObject);
    if (!polygon)
        return;
    const bool visible = target.GetVisibleRegion().set != 0;
    gob_list_iterator walk(polygon->sides);
    while (const gobject* object = walk.next())
    {
        const auto* side = dynamic_cast<const gpolygon_segment*>(object);
        if (!side || !side->first_object() || !side->second_object())
            continue;
        const SymGCurveApproximation* arc = visible ? file_ktPolygon::SideArc(*side) : nullptr;
        if (!arc || !file_ktPolygon::AppendArcSamples(points, *side, *arc, target))
            points.push_back(side->first_object()->point());
    }
}
