#include "output/apps/model/ktAppletObjectCreator.h"

#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolygon.h"
#include "engine/solver/GraphObject.h"
#include "output/apps/model/AppletGeometryArc.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryConic.h"
#include "output/apps/model/AppletGeometryCurve.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletGeometryPolygon.h"
#include "output/apps/model/AppletGeometryTrace.h"
#include "output/apps/model/AppletModel.h"

#include <algorithm>

namespace
{
// The engine object when it has one of the codes; null otherwise.
gobject* EngineObjectOfType(const ktItem& item, std::initializer_list<int> codes)
{
    gobject* object = item.GetEngineObject().Get();
    if (!object || std::find(codes.begin(), codes.end(), object->type_code()) == codes.end())
        return nullptr;
    return object;
}

// A curve drawn from the samples the view drew holds at least twice as many points, and never
// fewer than the builder's 150.
constexpr int kCreatorDefaultSamples = 150;
} // namespace

void ktAppletObjectCreator::CopyItemStyle(const ktDisplayProperties& properties, ktDisplayKind kind,
                                          AppletGeometryObject* object)
{
    if (!object)
        return;
    const wxColour line = properties.GetLineColour(kind);
    object->lineRed = line.Red();
    object->lineGreen = line.Green();
    object->lineBlue = line.Blue();
    object->lineWidth = properties.GetLineWidth(kind);
    object->lineStyle = properties.GetLineStyle(kind);
    const wxColour fill = properties.GetFillColour(kind);
    object->fillRed = fill.Red();
    object->fillGreen = fill.Green();
    object->fillBlue = fill.Blue();
    object->transparency = properties.GetTransparency(kind);
    object->fillStyle = properties.GetFillStyle(kind);
}

void ktAppletObjectCreator::Styled(ktItem& item, AppletGeometryObject* object)
{
    createdObject = object;
    CopyItemStyle(item.GetDisplayProperties(), item.GetDisplayKind(), object);
}

void ktAppletObjectCreator::VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>&)
{
    gobject* point = EngineObjectOfType(item, {6});
    if (!point)
        return;
    AppletGeometryPoint* object = model->AddPoint(point);
    createdObject = object;
    if (!object)
        return;
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    const wxColour colour = properties.GetPointColour(item.GetDisplayKind());
    object->lineRed = colour.Red();
    object->lineGreen = colour.Green();
    object->lineBlue = colour.Blue();
    object->size = KRReal(static_cast<double>(properties.GetPointSize(item.GetDisplayKind())));
}

void ktAppletObjectCreator::VisitLineInfinite(ktLineInfinite& item, const std::weak_ptr<ktItem>&)
{
    if (gobject* line = item.GetEngineObject().as_line())
        Styled(item, model->AddInfiniteLine(line, false));
}

void ktAppletObjectCreator::CreateSegment(ktLineSegment& item, int arrowPlacement)
{
    gobject* segment = item.GetEngineObject().as_segment();
    if (!segment)
        return;
    SymScalarAppletGeometryLineSegment* object = model->AddLineSegment(segment, false);
    Styled(item, object);
    if (object)
        object->arrowPlacement = arrowPlacement;
}

void ktAppletObjectCreator::VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>&)
{
    CreateSegment(item, item.GetDisplayProperties().GetArrowPlacement(item.GetDisplayKind()));
}

void ktAppletObjectCreator::VisitVector(ktVector& item, const std::weak_ptr<ktItem>&)
{
    CreateSegment(item, AppletArrow::AtEnd);
}

void ktAppletObjectCreator::VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>&)
{
    if (gobject* circle = item.GetEngineObject().as_circle())
        Styled(item, model->AddCircle(circle, false));
}

void ktAppletObjectCreator::VisitConic(ktConic& item, const std::weak_ptr<ktItem>&)
{
    if (gobject* conic = EngineObjectOfType(item, {27}))
        Styled(item, model->AddConic(conic, false));
}

void ktAppletObjectCreator::VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>&)
{
    if (gobject* polygon = EngineObjectOfType(item, {9}))
        Styled(item, model->AddPolygon(polygon));
}

void ktAppletObjectCreator::VisitArc(ktArc& item, const std::weak_ptr<ktItem>&)
{
    // An arc whose curve item is gone has nothing left to lie on.
    if (item.GetFirstPoint().expired())
        return;
    if (gobject* arc = EngineObjectOfType(item, {28}))
        Styled(item, model->AddArc(arc));
}

void ktAppletObjectCreator::CreateCurve(ktLineCacheItem& item, bool cartesian)
{
    gobject* curve = item.GetEngineObject().as_curve();
    if (!curve)
        return;
    AppletGeometryParametricCurve* object = model->AddCurve(curve, false);
    Styled(item, object);
    if (!object)
        return;
    const std::list<ktCurveSample> samples = item.GetSamples();
    // A graph without a range of its own is drawn over the part of it the view showed.
    if (cartesian && object->parameterStart == object->parameterEnd &&
        item.GetDisplayProperties().GetVisible(item.GetDisplayKind()) && !samples.empty())
    {
        KRReal low = samples.front().from.x, high = low;
        for (const ktCurveSample& sample : samples)
            for (const KRReal& x : {sample.from.x, sample.to.x})
            {
                if (x < low)
                    low = x;
                if (high < x)
                    high = x;
            }
        object->parameterStart = low;
        object->parameterEnd = high;
    }
    const int doubled = 2 * static_cast<int>(samples.size());
    object->sampleCount = doubled > kCreatorDefaultSamples ? doubled : kCreatorDefaultSamples;
}

void ktAppletObjectCreator::VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>&)
{
    CreateCurve(item, true);
}

void ktAppletObjectCreator::VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>&)
{
    CreateCurve(item, false);
}

void ktAppletObjectCreator::VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>&)
{
    CreateCurve(item, false);
}

void ktAppletObjectCreator::VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>&)
{
    CreateCurve(item, false);
}

void ktAppletObjectCreator::VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>&)
{
    SymScalar variable;
    KRReal start(0.0), end(0.0), count(0.0);
    item.GetTraceParameters(variable, start, end, count);
    gobject* visibilitySource = EngineObjectOfType(item, {39});
    SymScalarAppletGeometryTrace* trace = model->AddTrace(variable, start, end, count, visibilitySource);
    createdObject = trace;
    if (!trace)
        return;
    // The traced items are drawn only inside the trace, whatever their own visibility.
    for (const std::weak_ptr<ktItem>& traced : item.GetTracedItems())
    {
        const std::shared_ptr<ktItem> tracedItem = traced.lock();
        if (!tracedItem)
            continue;
        ktAppletObjectCreator creator(model);
        tracedItem->Accept(creator, tracedItem);
        if (creator.createdObject)
            trace->AddTracedObject(creator.createdObject);
    }
    trace->transparency = item.GetDisplayProperties().GetTransparency(item.GetDisplayKind());
}
