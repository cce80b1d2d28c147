// The members of ktDoc that add circles, arcs, conics, polygons and regular N-gons.

#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/solver/PolygonVertices.h"

#include <wx/intl.h>

#include <cmath>

const int ktDoc::MaximumNgonCount = count_limit::Maximum;

namespace file_ktDocAddCurves
{
// The curves an arc is cut from: circles and the closed conics.
bool IsArcCarrier(const KRGObject& object)
{
    if (!object)
        return false;
    const int code = object->type_code();
    return graph_type::IsAnyCircleCode(code) || code == graph_type::gellipse || code == graph_type::gcentral_conic;
}

bool HasCode(const KRGObject& object, int code)
{
    return object && object->type_code() == code;
}

// The listed items that still exist, in order, as references for the draw order.
std::vector<std::weak_ptr<ktItem>> LiveReferences(const std::vector<std::weak_ptr<ktItem>>& items)
{
    std::vector<std::weak_ptr<ktItem>> live;
    for (const std::weak_ptr<ktItem>& item : items)
        if (!item.expired())
            live.push_back(item);
    return live;
}

// Switches the created-items recorder on for the lifetime of the guard and leaves it off and
// empty after, whatever happens between.
class CreatedItemsRecording
{
public:
    CreatedItemsRecording()
    {
        ktDoc::ClearCreatedItems();
        ktDoc::collectCreatedItems = true;
    }
    ~CreatedItemsRecording()
    {
        ktDoc::collectCreatedItems = false;
        ktDoc::ClearCreatedItems();
    }
    CreatedItemsRecording(const CreatedItemsRecording&) = delete;
    CreatedItemsRecording& operator=(const CreatedItemsRecording&) = delete;
    void Stop() { ktDoc::collectCreatedItems = false; }
};
} // namespace file_ktDocAddCurves

std::weak_ptr<ktItem> ktDoc::AddCircle(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& point)
{
    const std::shared_ptr<ktItem> a = centre.lock();
    const std::shared_ptr<ktItem> b = point.lock();
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!objectA || !objectB || !ktEditInputKinds({a, b}).Contains(ktSelectionCode::TwoPoints))
        return {};
    FindEquivalentCircleVisitor finder(this, objectA, objectB);
    // Only a circle on this centre and rim point can pass, and the item set files circles by
    // them: a read adds every circle of a figure through here.
    if (itemSet_)
        itemSet_->VisitCirclesOn(finder, objectA, objectB);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    SetItemsHidden(found, false);
    if (!found.expired())
        return found;

    ktDocEditGuard bracket(this, wxGetTranslation("Add Circle"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    const KRGObject circle = engine ? engine->AddCircle(objectA, objectB, false) : KRGObject();
    if (!circle || !itemSet_)
        return {};
    auto item = std::make_shared<ktCircle>(circle);
    itemSet_->Add(item, std::vector<std::weak_ptr<ktItem>>{a, b});
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddArc(const std::weak_ptr<ktItem>& circle, const KRReal& startAngle,
                                    const KRReal& endAngle, bool flag, std::weak_ptr<ktItem>& startPoint,
                                    std::weak_ptr<ktItem>& endPoint)
{
    (void)flag;
    const std::shared_ptr<ktItem> carrier = circle.lock();
    const KRGObject curve = ktEditInputObject(carrier);
    // Checked before anything is added: a refusal once the end points stand would leave them
    // behind.
    if (!file_ktDocAddCurves::IsArcCarrier(curve) || !itemSet_)
        return {};
    // A given end must be a point; a missing one is made at its angle, which must be a number.
    const auto usableEnd = [](const std::weak_ptr<ktItem>& point, const KRReal& angle) {
        return point.expired() ? ktEditInputIsFinite(angle)
                               : static_cast<bool>(ktEditInputPointObject(point.lock()));
    };
    if (!usableEnd(startPoint, startAngle) || !usableEnd(endPoint, endAngle))
        return {};

    ktDocEditGuard bracket(this, wxGetTranslation("Add Arc"));
    const bool outermost = GetEditDepth() == 1;
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine)
        return {};
    // Tolerance 0: an end point is always a new point, never a hidden one shown again.
    if (startPoint.expired())
        startPoint = AddPoint(curve->point_at_parameter(startAngle), KRReal(0.0));
    if (endPoint.expired())
        endPoint = AddPoint(curve->point_at_parameter(endAngle), KRReal(0.0));
    if (startPoint.expired() || endPoint.expired())
    {
        if (outermost)
            bracket.MarkRollback();
        return {};
    }

    const bool wasVisible = carrier->GetDisplayProperties().GetVisible(carrier->GetDisplayKind());
    AddIncidence(startPoint, circle);
    AddIncidence(endPoint, circle);
    if (carrier->GetDisplayProperties().GetVisible(carrier->GetDisplayKind()) != wasVisible)
        SetItemsHidden(circle, !wasVisible);

    bool added = false;
    const KRGObject arc = engine->AddArc(curve, added);
    if (!arc || !added)
    {
        // The end points and incidences made on the way go too.
        if (outermost)
            bracket.MarkRollback();
        return {};
    }
    const std::shared_ptr<ktItem> start = startPoint.lock();
    const std::shared_ptr<ktItem> end = endPoint.lock();
    const KRGObject startObject = ktEditInputPointObject(start);
    const KRGObject endObject = ktEditInputPointObject(end);
    if (startObject && endObject)
    {
        engine->AddCurveApproximationPoint(startObject, arc, 0);
        engine->AddCurveApproximationPoint(endObject, arc, 1);
    }
    auto item = std::make_shared<ktArc>(arc, circle, startPoint, endPoint);
    itemSet_->Add(item);
    MoveItemInDrawOrder(start, 0, 1);
    MoveItemInDrawOrder(end, 0, 1);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddEllipseOrHyperbola(const std::weak_ptr<ktItem>& first,
                                                   const std::weak_ptr<ktItem>& second,
                                                   const std::weak_ptr<ktItem>& third, int kind)
{
    if (kind != 0 && kind != 1)
        return {};
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    const std::shared_ptr<ktItem> c = third.lock();
    // Each input must be a point itself: the classifier counts a segment's ends among the
    // points of the inputs, and a segment is no focus.
    const KRGObject objectA = ktEditInputPointObject(a);
    const KRGObject objectB = ktEditInputPointObject(b);
    const KRGObject objectC = ktEditInputPointObject(c);
    if (!objectA || !objectB || !objectC || !ktEditInputKinds({a, b, c}).Contains(ktSelectionCode::ThreePoints))
        return {};
    FindEquivalentConicVisitor finder(this, objectA, objectB, objectC, kind);
    WalkAll(finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    SetItemsHidden(found, false);
    if (!found.expired())
        return found;

    ktDocEditGuard bracket(this, kind == 0 ? wxGetTranslation("Add Ellipse") : wxGetTranslation("Add Hyperbola"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    const KRGObject conic = engine ? engine->AddCentralConic(objectA, objectB, objectC, kind, false) : KRGObject();
    if (!conic || !itemSet_)
        return {};
    auto item = std::make_shared<ktConic>(conic);
    itemSet_->Add(item, std::vector<std::weak_ptr<ktItem>>{a, b, c});
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddEllipse(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                        const std::weak_ptr<ktItem>& third)
{
    return AddEllipseOrHyperbola(first, second, third, 0);
}

std::weak_ptr<ktItem> ktDoc::AddHyperbola(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                          const std::weak_ptr<ktItem>& third)
{
    return AddEllipseOrHyperbola(first, second, third, 1);
}

std::weak_ptr<ktItem> ktDoc::AddParabola(const std::weak_ptr<ktItem>& focus, const std::weak_ptr<ktItem>& vertex)
{
    const std::shared_ptr<ktItem> a = focus.lock();
    const std::shared_ptr<ktItem> b = vertex.lock();
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!objectA || !objectB || !ktEditInputKinds({a, b}).Contains(ktSelectionCode::TwoPoints))
        return {};
    FindEquivalentConicVisitor finder(this, objectA, objectB);
    WalkAll(finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    SetItemsHidden(found, false);
    if (!found.expired())
        return found;

    ktDocEditGuard bracket(this, wxGetTranslation("Add Parabola"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    const KRGObject conic = engine ? engine->AddParabola(objectA, objectB, false) : KRGObject();
    if (!conic || !itemSet_)
        return {};
    auto item = std::make_shared<ktConic>(conic);
    itemSet_->Add(item, std::vector<std::weak_ptr<ktItem>>{a, b});
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddPolygon(const std::vector<std::weak_ptr<ktItem>>& boundary)
{
    ktDocEditGuard bracket(this, wxGetTranslation("Add Polygon"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine || !itemSet_)
        return {};
    // The engine builds from its marked objects, and a mark is also what its removal takes:
    // the boundary is marked only around the one call, and nothing else is.
    engine->ClearMarks();
    for (const std::weak_ptr<ktItem>& item : boundary)
        if (const KRGObject object = ktEditInputObject(item.lock()))
            Corvane::MarkObject(object);
    bool added = false;
    const KRGObject polygon = engine->AddPolygon(added, 0);
    engine->ClearMarks();
    if (!added || !file_ktDocAddCurves::HasCode(polygon, graph_type::gcurvilinear_polygon))
        return {};
    auto item = std::make_shared<ktPolygon>(polygon);
    itemSet_->Add(item, file_ktDocAddCurves::LiveReferences(boundary));
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddPolygon(const std::vector<KRGObject>& vertices,
                                        const std::vector<std::weak_ptr<ktItem>>& references)
{
    // A list from a document with anything but points in it is refused whole: leaving the
    // entry out would join its neighbours by a side the document never had.
    for (const KRGObject& vertex : vertices)
        if (!file_ktDocAddCurves::HasCode(vertex, graph_type::gpoint))
            return {};
    ktDocEditGuard bracket(this, wxGetTranslation("Add Polygon"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine || !itemSet_)
        return {};
    bool added = false;
    const KRGObject polygon = engine->AddPolygonFromPoints(vertices, added);
    if (!added || !file_ktDocAddCurves::HasCode(polygon, graph_type::gcurvilinear_polygon))
        return {};
    auto item = std::make_shared<ktPolygon>(polygon);
    itemSet_->Add(item, file_ktDocAddCurves::LiveReferences(references));
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddPolygon(const std::vector<PolygonEdge>& edges,
                                        const std::vector<std::weak_ptr<ktItem>>& references)
{
    ktDocEditGuard bracket(this, wxGetTranslation("Add Polygon"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine || !itemSet_)
        return {};
    const KRGObject object = engine->AddEmptyPolygon();
    auto* polygon = file_ktDocAddCurves::HasCode(object, graph_type::gcurvilinear_polygon)
                        ? dynamic_cast<gcurvilinear_polygon*>(object.Get())
                        : nullptr;
    if (!polygon)
        return {};
    for (const PolygonEdge& edge : edges)
    {
        const KRGObject start = ktEditInputPointObject(edge.start.lock());
        const KRGObject end = ktEditInputPointObject(edge.end.lock());
        if (!start || !end)
            continue;
        KRGObject side;
        switch (edge.kind)
        {
        case 0:
            side = KRGObject(polygon->make_plain_side(start.Get(), end.Get()));
            break;
        case 1:
        {
            const KRGObject curve = ktEditInputObject(edge.curve.lock());
            if (file_ktDocAddCurves::HasCode(curve, graph_type::gcurve_approximation))
                side = KRGObject(polygon->make_curve_side(start.Get(), end.Get(), curve.Get()));
            break;
        }
        case 2:
        {
            const KRGObject curve = ktEditInputObject(edge.curve.lock());
            if (file_ktDocAddCurves::HasCode(curve, graph_type::gngon))
                side = KRGObject(polygon->make_ngon_side(start.Get(), end.Get(), curve.Get()));
            break;
        }
        default:
            break;
        }
        if (side)
            polygon->sides.append(side.Get());
    }
    auto item = std::make_shared<ktPolygon>(object);
    itemSet_->Add(item, file_ktDocAddCurves::LiveReferences(references));
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddNgon(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& vertex,
                                     int count)
{
    return AddNgon(centre, vertex, count, {}, 0, 0, 0);
}

std::weak_ptr<ktItem> ktDoc::AddNgon(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& vertex,
                                     int count, const std::vector<std::weak_ptr<ktItem>>& vertices, int maxIndex,
                                     int maxVertex, int lastSegmentExists)
{
    if (count < 1 || count > MaximumNgonCount)
        return {};
    return AddNgon(centre, vertex, SymScalar(count), vertices, maxIndex, maxVertex, lastSegmentExists);
}

std::weak_ptr<ktItem> ktDoc::AddNgon(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& vertex,
                                     const SymScalar& count)
{
    return AddNgon(centre, vertex, count, {}, 0, 0, 0);
}

std::weak_ptr<ktItem> ktDoc::AddNgon(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& vertex,
                                     const SymScalar& count, const std::vector<std::weak_ptr<ktItem>>& vertices,
                                     int maxIndex, int maxVertex, int lastSegmentExists)
{
    // Counts and stored state come from documents and from the user: a count in the millions
    // would have the engine make millions of points.
    const KRReal countValue = count.Node() ? count.Node()->NumericValue() : KRReal(0.0);
    if (!countValue.IsFinite() || countValue.value < 1 || countValue.value > MaximumNgonCount ||
        countValue.value != std::round(countValue.value))
        return {};
    const bool restoring = !vertices.empty();
    if (restoring && !(0 <= maxIndex && maxIndex <= maxVertex && maxVertex <= MaximumNgonCount &&
                       (lastSegmentExists == 0 || lastSegmentExists == 1)))
        return {};
    const std::shared_ptr<ktItem> a = centre.lock();
    const std::shared_ptr<ktItem> b = vertex.lock();
    const KRGObject objectA = ktEditInputObject(a);
    const KRGObject objectB = ktEditInputObject(b);
    if (!objectA || !objectB || !ktEditInputKinds({a, b}).Contains(ktSelectionCode::TwoPoints))
        return {};
    FindEquivalentNgonVisitor finder(this, objectA, objectB);
    WalkAll(finder);
    // Unlike the other edits, a hidden N-gon stays hidden.
    if (!finder.GetResult().expired())
        return finder.GetResult();

    ktDocEditGuard bracket(this, wxGetTranslation("Add N-gon"));
    const bool outermost = GetEditDepth() == 1;
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine || !itemSet_)
        return {};
    const SymScalar& countScalar = count;
    std::vector<std::shared_ptr<ktItem>> created;
    bool added = false;
    KRGObject ngon;
    {
        file_ktDocAddCurves::CreatedItemsRecording recording;
        ngon = restoring ? engine->LoadNgon(objectA, objectB, countScalar, maxVertex, maxIndex, lastSegmentExists,
                                            added)
                         : engine->AddNgon(objectA, objectB, countScalar, added);
        recording.Stop();
        created = createdItems;
    }
    if (!added || !file_ktDocAddCurves::HasCode(ngon, graph_type::gngon))
    {
        // Whatever the engine made on the way goes with the refusal.
        if (outermost && !created.empty())
            bracket.MarkRollback();
        return {};
    }
    bool countAdded = false;
    const KRGObject countEdge = engine->AddCount(ngon, countScalar, countAdded);
    auto item = std::make_shared<ktNgon>(ngon, countEdge, this, countScalar, centre, vertex);
    itemSet_->Add(item, std::vector<std::weak_ptr<ktItem>>{a, b});
    for (std::size_t index = 0; index < vertices.size(); ++index)
        if (const KRGObject point = ktEditInputPointObject(vertices[index].lock()))
            engine->AddNgonPoint(point, ngon, static_cast<int>(index));
    item->CreateAttachment(item);

    // The chain's members: the stored vertices, or the points and sides the engine made. The
    // user's own first vertex is no member: it stays theirs to delete.
    for (const std::weak_ptr<ktItem>& stored : vertices)
        if (const std::shared_ptr<ktItem> held = stored.lock(); held && held != b)
            item->pointMembers.push_back(held);
    for (const std::shared_ptr<ktItem>& made : created)
    {
        if (dynamic_cast<const ktPoint*>(made.get()))
        {
            item->pointMembers.push_back(made);
            MoveItemInDrawOrder(made, 0, 1);
        }
        else if (dynamic_cast<const ktLineSegment*>(made.get()))
            item->segmentMembers.push_back(made);
    }
    item->SetMembersPermanent(true);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}
