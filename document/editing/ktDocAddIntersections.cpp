// The members of ktDoc that add the crossings of two items and the tangent to a curve at a
// point, the searches behind them and the availability tests of intersections.
//
// Neither construction computes exact positions: each places points and lines where the
// numbers put them now and ties them to the inputs by incidences and tangencies, so that the
// solver and the symbolic engine keep them there. The numeric crossings come from the
// geometry kernel, whose routines report when there is no crossing: then nothing is made, for
// a point made there would be tied to two objects that never meet. A tie the engine refuses
// fails the construction, which takes out again what it made.

#include "document/editing/ktDocEditInputs.h"
#include "document/editing/ktDocIntersectionFinders.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointProportional.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemRemover.h"
#include "engine/geometry/CircleIntersections.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/solver/GraphTypeCodes.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace file_ktDocAddIntersections
{
// Symbolic refreshes wait while a construction runs; the flag is given back as it was on
// every way out.
class IntersectionRefreshHold
{
public:
    explicit IntersectionRefreshHold(ktDoc& document)
        : document_(document), was_(document.AreSymbolicUpdatesDeferred())
    {
        document_.SetSymbolicUpdatesDeferred(true);
    }
    IntersectionRefreshHold(const IntersectionRefreshHold&) = delete;
    IntersectionRefreshHold& operator=(const IntersectionRefreshHold&) = delete;
    ~IntersectionRefreshHold() { document_.SetSymbolicUpdatesDeferred(was_); }

private:
    ktDoc& document_;
    bool was_;
};

bool IsCodeFiveCircle(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gcircle;
}

bool IsLineOrCircle(const KRGObject& object)
{
    return object && (object.as_line() || IsCodeFiveCircle(object));
}

bool IsCentralConic(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gcentral_conic;
}

bool IsFunctionLike(const KRGObject& object)
{
    return object && (object.as_curve() || object.as_locus());
}

// The points coincide by the document's rule for points.
bool SamePlace(const s_point& a, const s_point& b)
{
    const s_vector d = a - b;
    return !(d.x * d.x + d.y * d.y > KRReal(1e-12));
}

// A circle item's centre and radius, as the kernel's circle routines take them.
void CircleOf(const ktCircle& circle, s_point& centre, KRReal& radius)
{
    centre = circle.GetCenterLocation();
    radius = (centre - circle.GetRadiusPointLocation()).length();
}
// The first incidence item, of either edge kind, of the point on the curve.
class FindPointOnCurveVisitor : public ktItemVisitor
{
public:
    FindPointOnCurveVisitor(const KRGObject& point, const KRGObject& curve) : point_(point), curve_(curve) {}
    void VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle) override
    {
        if (found.expired() && point_ && item.GetPointObject() == point_ && item.GetCurveObject() == curve_)
            found = handle;
    }

    std::weak_ptr<ktItem> found;

private:
    KRGObject point_;
    KRGObject curve_;
};
// The point of the circle (about the centre, through the radius point) nearest to the place;
// for a place at the centre, the point a quarter turn on from the radius point, which stands
// apart from the points the circle already has.
s_point PlaceOnCircle(const s_point& centre, const s_point& radiusPoint, const s_point& place)
{
    const double rx = (radiusPoint.x - centre.x).value;
    const double ry = (radiusPoint.y - centre.y).value;
    const double radius = std::hypot(rx, ry);
    double dx = (place.x - centre.x).value;
    double dy = (place.y - centre.y).value;
    double distance = std::hypot(dx, dy);
    if (!std::isfinite(distance) || distance <= 1e-9 * std::max(1.0, radius))
    {
        dx = -ry;
        dy = rx;
        distance = radius;
    }
    if (!std::isfinite(radius) || radius <= 0.0 || distance <= 0.0)
        return place;
    return s_point(KRReal(centre.x.value + dx * radius / distance), KRReal(centre.y.value + dy * radius / distance));
}
} // namespace file_ktDocAddIntersections

using namespace file_ktDocAddIntersections;

// --- the searches ---

ktDoc::FindEquivalentIntersectionVisitor::FindEquivalentIntersectionVisitor(const KRGObject& first,
                                                                           const KRGObject& second)
{
    if (first && second && first != second)
    {
        first_ = first;
        second_ = second;
    }
}

void ktDoc::FindEquivalentIntersectionVisitor::NoteIncidence(const KRGObject& point, const KRGObject& curve)
{
    if (!point || !curve || !first_)
        return;
    const auto note = [&](std::unordered_set<const gobject*>& known, std::unordered_set<const gobject*>& other) {
        if (other.count(point.Get()))
            common_.push_back(point);
        else
            known.insert(point.Get());
    };
    if (curve == first_)
        note(onFirst_, onSecond_);
    else if (curve == second_)
        note(onSecond_, onFirst_);
}

void ktDoc::FindEquivalentIntersectionVisitor::VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>&)
{
    NoteIncidence(item.GetPointObject(), item.GetCurveObject());
}

void ktDoc::FindEquivalentIntersectionVisitor::VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>&)
{
    const KRGObject circle = item.GetEngineObject();
    if (IsCodeFiveCircle(circle))
        NoteIncidence(KRGObject(item.GetRadiusPoint()), circle);
}

void ktDoc::FindEquivalentIntersectionVisitor::VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>&)
{
    const KRGObject segment = item.GetEngineObject();
    NoteIncidence(KRGObject(item.GetFirstPointObject()), segment);
    NoteIncidence(KRGObject(item.GetSecondPointObject()), segment);
}

void ktDoc::FindEquivalentIntersectionVisitor::VisitVector(ktVector& item, const std::weak_ptr<ktItem>&)
{
    const KRGObject vector = item.GetEngineObject();
    NoteIncidence(KRGObject(item.GetFirstPointObject()), vector);
    NoteIncidence(KRGObject(item.GetSecondPointObject()), vector);
}

void ktDoc::FindEquivalentIntersectionVisitor::VisitPointProportional(ktPointProportional& item,
                                                                      const std::weak_ptr<ktItem>&)
{
    NoteIncidence(item.GetPointObject(), item.GetCarrierObject());
}

void ktDoc::FindLinesOrCirclesIncidentVisitor::VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>&)
{
    if (!point_ || item.GetPointObject() != point_)
        return;
    const KRGObject curve = item.GetCurveObject();
    if (IsLineOrCircle(curve))
        curves_.push_back(curve);
}

// --- availability ---

bool ktDoc::CanAddIntersection(const KRGObject& first, const KRGObject& second)
{
    if (!first || !second || first == second)
        return false;
    int most = 0;
    if (first.as_line() && second.as_line())
        most = 1;
    else if (IsLineOrCircle(first) && IsLineOrCircle(second))
        most = 2;
    else if ((IsCentralConic(first) && second.as_line()) || (first.as_line() && IsCentralConic(second)))
        most = 2;
    if (most == 0)
        return false;
    FindEquivalentIntersectionVisitor finder(first, second);
    WalkAll(finder);
    return finder.GetCommonPointCount() < static_cast<std::size_t>(most);
}

bool ktDoc::HasCompleteIntersectionThroughPoint(const KRGObject& point, const KRGObject& curve)
{
    if (!IsLineOrCircle(curve))
        return false;
    FindLinesOrCirclesIncidentVisitor finder(point);
    WalkAll(finder);
    for (const KRGObject& other : finder.GetCurves())
    {
        if (other == curve || !IsLineOrCircle(other))
            continue;
        if (!CanAddIntersection(curve, other))
            return true;
    }
    return false;
}

// --- Add Intersection ---

std::weak_ptr<ktItem> ktDoc::AddIntersection(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second)
{
    IntersectionRefreshHold hold(*this);
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    ktDocEditGuard bracket(this, wxGetTranslation("Add Intersection"));
    const bool circleA = dynamic_cast<ktCircle*>(a.get()) != nullptr;
    const bool circleB = dynamic_cast<ktCircle*>(b.get()) != nullptr;
    const bool lineA = dynamic_cast<ktLine*>(a.get()) != nullptr;
    const bool lineB = dynamic_cast<ktLine*>(b.get()) != nullptr;
    const bool conicA = dynamic_cast<ktConic*>(a.get()) != nullptr;
    const bool conicB = dynamic_cast<ktConic*>(b.get()) != nullptr;
    std::weak_ptr<ktItem> result;
    if (circleA && circleB)
        result = AddCircleCircleIntersections(a, b);
    else if (circleA && lineB)
        result = AddCircleLineIntersections(a, b, a, b);
    else if (circleB && lineA)
        result = AddCircleLineIntersections(b, a, a, b);
    else if (conicA && lineB)
        result = AddConicLineIntersections(a, b, a, b);
    else if (conicB && lineA)
        result = AddConicLineIntersections(b, a, a, b);
    else if (lineA && lineB)
        result = AddLineLineIntersection(a, b);
    if (!result.expired())
        bracket.unchanged = 0;
    return result;
}

std::weak_ptr<ktItem> ktDoc::AddCircleCircleIntersections(const std::shared_ptr<ktItem>& first,
                                                          const std::shared_ptr<ktItem>& second)
{
    IntersectionRefreshHold hold(*this);
    s_point c1, c2;
    KRReal r1(0.0), r2(0.0);
    CircleOf(static_cast<const ktCircle&>(*first), c1, r1);
    CircleOf(static_cast<const ktCircle&>(*second), c2, r2);
    const s_point origin(0.0, 0.0);
    int flag1 = circle_flag::Found;
    int flag2 = circle_flag::Found;
    const s_point p1 = intersect_circles(c1, r1, c2, r2, -1, flag1, origin);
    const s_point p2 = intersect_circles(c1, r1, c2, r2, +1, flag2, origin);
    if (flag1 != circle_flag::Found || flag2 != circle_flag::Found)
        return {};
    return AddIntersectionPoints(&p1, SamePlace(p1, p2) ? nullptr : &p2, first, second);
}

std::weak_ptr<ktItem> ktDoc::AddCircleLineIntersections(const std::shared_ptr<ktItem>& circle,
                                                        const std::shared_ptr<ktItem>& line,
                                                        const std::shared_ptr<ktItem>& first,
                                                        const std::shared_ptr<ktItem>& second)
{
    IntersectionRefreshHold hold(*this);
    s_point centre;
    KRReal radius(0.0);
    CircleOf(static_cast<const ktCircle&>(*circle), centre, radius);
    const s_line value = static_cast<const ktLine&>(*line).GetLineValue();
    int flag1 = circle_flag::Found;
    int flag2 = circle_flag::Found;
    const s_point p1 = intersect_circle_line(centre, radius, value, -1, flag1);
    const s_point p2 = intersect_circle_line(centre, radius, value, +1, flag2);
    if (flag1 != circle_flag::Found || flag2 != circle_flag::Found)
        return {};
    return AddIntersectionPoints(&p1, SamePlace(p1, p2) ? nullptr : &p2, first, second);
}

std::weak_ptr<ktItem> ktDoc::AddConicLineIntersections(const std::shared_ptr<ktItem>& conic,
                                                       const std::shared_ptr<ktItem>& line,
                                                       const std::shared_ptr<ktItem>& first,
                                                       const std::shared_ptr<ktItem>& second)
{
    IntersectionRefreshHold hold(*this);
    // The conic stands in as the circle about its centre through its point on the curve: the
    // points only seed the solver, which moves them onto the conic. A seed circle the line
    // misses still gives its two nearest places, so that a line that crosses the conic
    // outside the seed circle gets its points all the same.
    const auto& item = static_cast<const ktConic&>(*conic);
    const bool central = IsCentralConic(item.GetEngineObject());
    const s_point centre = central ? item.GetCenterLocation() : s_point(0.0, 0.0);
    const s_point onCurve = central ? item.GetThirdVertexLocation() : s_point(0.0, 0.0);
    const KRReal radius = (centre - onCurve).length();
    const s_line value = static_cast<const ktLine&>(*line).GetLineValue();
    int flag1 = circle_flag::Found;
    int flag2 = circle_flag::Found;
    const s_point p1 = intersect_circle_line(centre, radius, value, -1, flag1);
    const s_point p2 = intersect_circle_line(centre, radius, value, +1, flag2);
    return AddIntersectionPoints(&p1, SamePlace(p1, p2) ? nullptr : &p2, first, second);
}

std::weak_ptr<ktItem> ktDoc::AddLineLineIntersection(const std::shared_ptr<ktItem>& first,
                                                     const std::shared_ptr<ktItem>& second)
{
    IntersectionRefreshHold hold(*this);
    const KRGObject objectA = first->GetEngineObject();
    const KRGObject objectB = second->GetEngineObject();
    if (!objectA || !objectB || objectA == objectB)
        return {};
    FindEquivalentIntersectionVisitor finder(objectA, objectB);
    WalkAll(finder);
    if (finder.GetCommonPointCount() > 0)
        return {};
    int flag = construction_flag::Found;
    const s_point crossing = intersect_lines(static_cast<const ktLine&>(*first).GetLineValue(),
                                             static_cast<const ktLine&>(*second).GetLineValue(), flag,
                                             s_point(0.0, 0.0));
    if (flag != construction_flag::Found || !ktEditInputIsFinite(s_vector(crossing.x, crossing.y)))
        return {};
    return AddPointOnBoth(crossing, first, second);
}

std::weak_ptr<ktItem> ktDoc::AddIntersectionPoints(const s_point* firstRoot, const s_point* secondRoot,
                                                   const std::shared_ptr<ktItem>& first,
                                                   const std::shared_ptr<ktItem>& second)
{
    IntersectionRefreshHold hold(*this);
    const KRGObject objectA = first ? first->GetEngineObject() : KRGObject();
    const KRGObject objectB = second ? second->GetEngineObject() : KRGObject();
    if (!objectA || !objectB || objectA == objectB)
        return {};
    FindEquivalentIntersectionVisitor finder(objectA, objectB);
    WalkAll(finder);
    const std::vector<KRGObject> known = finder.GetCommonPoints();
    std::vector<s_point> roots;
    if (known.size() >= 2)
        return {};
    if (known.size() == 1)
    {
        // The known point stands at one root: only the other one is new.
        const s_point at = known.front().GetPoint();
        if (secondRoot)
            roots.push_back((*firstRoot - at).length() < (*secondRoot - at).length() ? *secondRoot : *firstRoot);
        else if (!SamePlace(*firstRoot, at))
            roots.push_back(*firstRoot);
    }
    else
    {
        roots.push_back(*firstRoot);
        if (secondRoot)
            roots.push_back(*secondRoot);
    }
    std::vector<std::weak_ptr<ktItem>> made;
    for (const s_point& root : roots)
    {
        if (!ktEditInputIsFinite(s_vector(root.x, root.y)))
            continue;
        const std::weak_ptr<ktItem> point = AddPointOnBoth(root, first, second);
        if (point.expired())
        {
            // The construction fails whole: the points it already made go too.
            for (const std::weak_ptr<ktItem>& earlier : made)
                RemoveConstructed(earlier);
            return {};
        }
        made.push_back(point);
    }
    return made.empty() ? std::weak_ptr<ktItem>() : made.back();
}

std::weak_ptr<ktItem> ktDoc::AddPointOnBoth(const s_point& position, const std::shared_ptr<ktItem>& first,
                                            const std::shared_ptr<ktItem>& second)
{
    // Tolerance 0: a hidden point standing there is not taken for the crossing.
    const std::weak_ptr<ktItem> point = AddPoint(position, KRReal(0.0));
    if (point.expired())
        return {};
    if (AddIncidence(point, first).expired() || AddIncidence(point, second).expired())
    {
        RemoveConstructed(point);
        return {};
    }
    return point;
}

void ktDoc::RemoveConstructed(const std::weak_ptr<ktItem>& item)
{
    if (item.expired())
        return;
    // The engine takes the object out with everything tied to it (the incidences already
    // made) and reports each; the remover takes out their items with the point's label.
    const std::shared_ptr<ktDocItemRemover> remover = GetItemRemover();
    remover->RemoveItem(item, true);
}

// --- Add Tangent to Curve ---

std::weak_ptr<ktItem> ktDoc::AddTangentToCurve(const std::weak_ptr<ktItem>& curve, std::weak_ptr<ktItem>& point)
{
    IntersectionRefreshHold hold(*this);
    const std::shared_ptr<ktItem> curveItem = curve.lock();
    ktDocEditGuard bracket(this, wxGetTranslation("Add Tangent to Curve"));
    ktDocResolveConstraints suspension(this);
    const KRGObject c = curveItem ? curveItem->GetEngineObject() : KRGObject();
    const bool circle = IsCodeFiveCircle(c);
    const bool conic = IsCentralConic(c);
    const bool functionLike = IsFunctionLike(c);
    // The kind is checked before anything is made: an unsupported curve must not be left
    // with a new point on it.
    if (!circle && !conic && !functionLike)
        return {};

    std::vector<std::weak_ptr<ktItem>> made;
    const std::weak_ptr<ktItem> given = point;
    const auto fail = [&]() -> std::weak_ptr<ktItem> {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            RemoveConstructed(*it);
        // The caller's handle does not keep referring to a point that was taken out again.
        point = given;
        return {};
    };
    if (!dynamic_cast<ktPoint*>(point.lock().get()))
    {
        s_point place = curveItem->storedPosition;
        // The place the circle was last clicked, moved onto the circle: a circle picked
        // without a click (from a rubber band or a menu) keeps the origin there, which for a
        // circle about the origin is its centre, where no tangent touches it.
        if (const auto* circleItem = dynamic_cast<const ktCircle*>(curveItem.get()); circle && circleItem)
            place = PlaceOnCircle(circleItem->GetCenterLocation(), circleItem->GetRadiusPointLocation(), place);
        point = AddPoint(place, KRReal(0.0));
        if (point.expired())
            return {};
        made.push_back(point);
        if (AddIncidence(curve, point).expired())
            return fail();
    }
    const std::shared_ptr<ktItem> pointItem = point.lock();
    if (!dynamic_cast<ktPoint*>(pointItem.get()))
        return fail();
    const KRGObject p = pointItem->GetEngineObject();
    const s_point at = pointItem->GetPosition();

    s_vector normal(1.0, 0.0);
    if (circle)
    {
        const auto* circleItem = dynamic_cast<const ktCircle*>(curveItem.get());
        if (!circleItem)
            return fail();
        normal = circleItem->GetCenterLocation() - at;
    }
    else if (conic)
    {
        const auto* conicItem = dynamic_cast<const ktConic*>(curveItem.get());
        normal = (conicItem ? conicItem->GetFirstVertexLocation() : s_point(0.0, 0.0)) - at;
    }
    else
    {
        // The incidence of a point on a graph or curve is a point-on-curve edge, which the
        // equivalent-incidence finder does not look at: it is looked for by its two ends.
        FindPointOnCurveVisitor finder(p, c);
        WalkAll(finder);
        const std::weak_ptr<ktItem> found = finder.found;
        if (!found.expired())
            SetItemsHidden(found, false);
        else if (AddIncidence(point, curve).expired())
            return fail();
    }
    const s_line provisional(normal, at);
    if (!ktEditInputIsUsableLine(provisional))
        return fail();
    const std::weak_ptr<ktItem> line = AddLineInfinite(provisional, {});
    if (line.expired())
        return fail();
    made.push_back(line);
    if (!functionLike && AddIncidence(point, line).expired())
        return fail();
    if (AddTangency(curve, line, point).expired())
        return fail();
    bracket.unchanged = 0;
    return line;
}
