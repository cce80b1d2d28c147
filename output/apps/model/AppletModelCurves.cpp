// The model's builders of curves, function graphs, arcs and polygons.

#include "output/apps/model/AppletModel.h"

#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymParametricCurves.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymVertices.h"
#include "output/apps/model/AppletGeometryArc.h"
#include "output/apps/model/AppletGeometryCurve.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletGeometryPolygon.h"
#include "output/apps/model/AppletTexts.h"

#include <cmath>

namespace file_AppletModelCurves
{
// Copies the engine object's visibility condition into the app object, when it has one.
template <class Object> void CopyCondition(gobject* source, Object& object)
{
    CopyVisibilityCondition(source, object.condition, object.hasCondition);
}

// The corner count as the n-gon's number gives it, rounded; 0 for a count that is no usable
// number, and never more corners than an n-gon can have.
int CornerCount(const gngon& ngon)
{
    double count = ngon.corner_count();
    if (const auto* symbolic = dynamic_cast<const SymGNgon*>(&ngon))
        count = AppDouble(symbolic->GetCornerCount().CachedValue());
    if (!std::isfinite(count) || count < 0.5)
        return 0;
    return static_cast<int>(std::fmin(count + 0.5, count_limit::Maximum));
}
} // namespace file_AppletModelCurves

using namespace file_AppletModelCurves;

AppletGeometryParametricCurve* AppletModel::AddCurve(gobject* curve, bool boundsExclusion)
{
    if (AppletGeometryObject* found = objects.FindByEngineObject(curve))
        return dynamic_cast<AppletGeometryParametricCurve*>(found);
    auto* engineCurve = dynamic_cast<SymGAbstractParametricCurve*>(curve);
    if (!engineCurve)
        return nullptr;
    auto* point = new SymScalarAppletGeometryPoint(engineCurve->GetXExpression(), engineCurve->GetYExpression());
    point->noRecompute = true;
    objects.Add(point);
    const SymScalar parameter = engineCurve->GetParameter();
    const double start = AppDouble(engineCurve->RangeStart()), end = AppDouble(engineCurve->RangeEnd());
    SymScalarAppletGeometryParametricCurve* object =
        dynamic_cast<SymGFunction*>(curve)
            ? new SymScalarAppletGeometryFunction(point, parameter, start, end, 150)
            : new SymScalarAppletGeometryParametricCurve(point, parameter, start, end, 150);
    CopyCondition(curve, *object);
    objects.SetEngineObject(*object, curve);
    objects.Add(object);
    object->boundsExclusion = boundsExclusion;
    return object;
}

AppletGeometryArc* AppletModel::AddArc(gobject* engineArc)
{
    auto* arc = dynamic_cast<SymGCurveApproximation*>(engineArc);
    if (!arc)
        return nullptr;
    if (dynamic_cast<SymGAbstractParametricCurve*>(arc->curve()))
        AddCurve(arc->curve(), false);
    auto* object = new SymScalarAppletGeometryArc(arc, objects, 150);
    CopyCondition(engineArc, *object);
    return object;
}

AppletGeometryPolygon* AppletModel::AddPolygon(gobject* enginePolygon)
{
    auto* polygon = dynamic_cast<gcurvilinear_polygon*>(enginePolygon);
    if (!polygon)
        return nullptr;
    auto* object = new SymScalarAppletGeometryPolygon;
    for (gobject* side = polygon->sides.first(); side; side = polygon->sides.next())
    {
        const int code = side->type_code();
        auto* segment = dynamic_cast<gpolygon_segment*>(side);
        if (!segment)
            continue;
        if (code == graph_type::SymGCurveApproximationPolygonSegment)
        {
            auto* curved = dynamic_cast<SymGCurveApproximationPolygonSegment*>(side);
            SymGCurveApproximation* arc = curved ? curved->Approximation() : nullptr;
            if (arc && arc->IsArc())
            {
                const bool forward = curved->StartIndex().value_or(0) < curved->EndIndex().value_or(0);
                object->AddArcSide(objects, arc, forward);
                continue;
            }
        }
        if (code == graph_type::gpolygon_segment || code == graph_type::SymGCurveApproximationPolygonSegment ||
            code == graph_type::SymGNgonPolygonSegment)
            object->AddVertex(AddPoint(segment->first_object()));
    }
    CopyCondition(enginePolygon, *object);
    objects.Add(object);
    return object;
}

AppletGeometryPolygon* AppletModel::AddRegularPolygon(gobject* engineNgon)
{
    auto* ngon = dynamic_cast<gngon*>(engineNgon);
    if (!ngon)
        return nullptr;
    auto* object = new SymScalarAppletGeometryPolygon;
    const int n = CornerCount(*ngon);
    for (int i = 0; i < n; ++i)
        if (gobject* corner = ngon->find_point(i))
            object->AddVertex(AddPoint(corner));
    CopyCondition(engineNgon, *object);
    objects.Add(object);
    return object;
}
