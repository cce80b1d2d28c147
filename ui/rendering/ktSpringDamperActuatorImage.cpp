#include "ui/rendering/ktSpringDamperActuatorImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDoc.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnAngleQuadrant.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/drawing/vnPictureCache.h"
#include "ui/drawing/vnRectInflation.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/rendering/ktItemLock.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/rendering/ktSpringDamperActuatorDialog.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/RealGeometry.h"

#include <wx/intl.h>
#include <wx/pen.h>

#include <cmath>
#include <set>

namespace file_ktSpringDamperActuatorImage
{
// Below this length a direction has none: (1, 0) stands in.
constexpr double kNoLength = 1e-12;
// Labels and ends beyond this many pixels from the origin are not drawn.
constexpr double kPixelLimit = 1e9;
// The element pictures lie this many element sizes (c, W) from the rotational kind's pivot.
constexpr double kLeverSizes = 10.0;
// A connector is sampled at this many steps (steps + 1 points).
constexpr int kConnectorSteps = 20;

// The locations whose pictures could not be read. The resources do not change while the
// program runs, and the picture cache keeps no mark for a file it cannot open: asked again, it
// opened the archive for every picture of every paint (a paint of 300 plain segments took
// twice as long as one of 300 pictures). Main thread only.
std::set<wxString>& UnreadableLocations()
{
    static std::set<wxString> locations;
    return locations;
}

bool IsFinitePoint(const s_vector& p)
{
    return std::isfinite(p.x.value) && std::isfinite(p.y.value);
}

bool IsDrawable(const s_point& p)
{
    return IsFinitePoint(p) && std::fabs(p.x.value) <= kPixelLimit && std::fabs(p.y.value) <= kPixelLimit;
}

s_point Plus(const s_point& p, const s_vector& v, double t)
{
    return s_point(p.x.value + t * v.x.value, p.y.value + t * v.y.value);
}

s_point MidpointOf(const s_point& a, const s_point& b)
{
    return s_point((a.x.value + b.x.value) / 2, (a.y.value + b.y.value) / 2);
}

// The unit vector of v; (1, 0) for a vector without length.
s_vector UnitOr(const s_vector& v)
{
    const double length = std::hypot(v.x.value, v.y.value);
    if (!(length > kNoLength) || !std::isfinite(length))
        return s_vector(1.0, 0.0);
    return s_vector(v.x.value / length, v.y.value / length);
}

// One element's place: its track's ends, its label's offset from the stored place and the
// direction its label stands off in.
struct Track
{
    s_point a;
    s_point b;
    s_vector labelOffset;
    s_vector labelDirection;
};

// Track k of n between the ends, u the unit direction from p1 to p2 and m its normal.
Track TrackOf(int n, int k, const s_point& p1, const s_point& p2, const s_vector& u, const s_vector& m, double w)
{
    // Per n: the tracks' offsets along m and their labels' distances, in W.
    struct Row
    {
        double offset;
        double label;
    };
    static const Row kOne[] = {{0.0, -1.0}};
    static const Row kTwo[] = {{-0.75, -1.75}, {0.75, 1.75}};
    static const Row kThree[] = {{-1.5, -2.5}, {0.0, 0.0}, {1.5, 2.5}};
    const Row& row = n == 1 ? kOne[k] : n == 2 ? kTwo[k] : kThree[k];
    Track track;
    track.a = Plus(p1, m, row.offset * w);
    track.b = Plus(p2, m, row.offset * w);
    if (n == 3 && k == 1)
    {
        // The middle one of three has tracks on both sides: its label goes behind the start.
        track.labelOffset = s_vector(-w * u.x.value, -w * u.y.value);
        track.labelDirection = s_vector(-u.x.value, -u.y.value);
    }
    else
    {
        track.labelOffset = s_vector(row.label * w * m.x.value, row.label * w * m.y.value);
        const double side = row.label < 0 ? -1.0 : 1.0;
        track.labelDirection = s_vector(side * m.x.value, side * m.y.value);
    }
    return track;
}

// The enabled elements in the order they take tracks, with their label ids and values.
struct Element
{
    int id;
    SymScalar value;
};

std::vector<Element> EnabledElements(const ktSpringDamperActuatorValues& values)
{
    std::vector<Element> elements;
    if (values.actuatorEnabled)
        elements.push_back({ktSpringDamperActuatorTargetId::Actuator, values.actuatorForce});
    if (values.damperEnabled)
        elements.push_back({ktSpringDamperActuatorTargetId::Damper, values.damperCoefficient});
    if (values.springEnabled)
        elements.push_back({ktSpringDamperActuatorTargetId::Spring, values.springConstant});
    return elements;
}

// The element's engine objects of both parents; false when a parent or its object is missing.
bool ParentObjects(const ktSpringDamperActuator& element, KRGObject& first, KRGObject& second)
{
    const std::shared_ptr<ktItem> a = element.LockParent(0);
    const std::shared_ptr<ktItem> b = element.LockParent(1);
    if (!a || !b)
        return false;
    first = a->GetEngineObject();
    second = b->GetEngineObject();
    return first && second;
}

// The text a value label's editor starts with.
wxString ValueText(const ktSpringDamperActuator& element, int targetId)
{
    ktSpringDamperActuatorValues values;
    element.ReadValues(values);
    SymScalar* chosen = targetId == ktSpringDamperActuatorTargetId::Actuator ? &values.actuatorForce
                        : targetId == ktSpringDamperActuatorTargetId::Damper ? &values.damperCoefficient
                        : targetId == ktSpringDamperActuatorTargetId::Spring ? &values.springConstant
                                                                              : nullptr;
    if (!chosen || !chosen->Node())
        return wxString();
    return wxString(chosen->AsString(15));
}

// A quadratic Bezier curve through its control points, sampled at t = 0, 1/steps, ..., 1.
std::vector<s_point> QuadraticCurve(const s_point& p0, const s_point& p1, const s_point& p2, int steps)
{
    std::vector<s_point> points;
    points.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i)
    {
        const double t = double(i) / steps;
        const double a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, c = t * t;
        points.emplace_back(a * p0.x.value + b * p1.x.value + c * p2.x.value,
                            a * p0.y.value + b * p1.y.value + c * p2.y.value);
    }
    return points;
}

// The line of direction d through p.
s_line LineThrough(const s_point& p, const s_vector& d)
{
    return s_line(s_vector(-d.y.value, d.x.value), p);
}

// The meeting point of two lines; the fallback when they are parallel.
s_point MeetOr(const s_line& l1, const s_line& l2, const s_point& fallback)
{
    int flag = construction_flag::Found;
    const s_point meet = intersect_lines(l1, l2, flag, fallback);
    const double cross = l1.normal.x.value * l2.normal.y.value - l1.normal.y.value * l2.normal.x.value;
    if (std::fabs(cross) < 1e-6 || !IsFinitePoint(meet))
        return fallback;
    return meet;
}

// The picture's placement: translate(anchor) rotate(u) scale(xScale, height) scale(1 / h)
// translate(-x, -cy), right to left. Composed by hand in doubles when the picture keeps some
// length: a paint places hundreds of pictures, and four compositions in extended reals cost a
// good part of drawing one. Squeezed to no length, the kernel's own composition keeps its
// infinite inverse.
transform PictureTransform(const s_point& anchor, const s_vector& u, double xScale, double height, double x,
                           double cy, double h)
{
    if (!(xScale != 0.0) || !(height != 0.0))
        return translation_transform(s_vector(anchor.x.value, anchor.y.value)) * cos_sin_rotation(u.x, u.y) *
               scaling_transform(xScale, height) * uniform_scaling_transform(1.0 / h) *
               translation_transform(s_vector(-x, -cy));
    const double ux = u.x.value, uy = u.y.value;
    const double a = ux * xScale / h, b = -uy * height / h, c = uy * xScale / h, d = ux * height / h;
    const double ax = anchor.x.value, ay = anchor.y.value;
    // The inverse: h S^-1 R^T, then back to the picture's corner.
    const double ia = ux * h / xScale, ib = uy * h / xScale, ic = -uy * h / height, id = ux * h / height;
    return transform(s_vector(a, b), s_vector(c, d), s_vector(ax - (a * x + b * cy), ay - (c * x + d * cy)),
                     s_vector(ia, ib), s_vector(ic, id), s_vector(x - (ia * ax + ib * ay), cy - (ic * ax + id * ay)));
}

// The ray from the pivot along the line that bounds the element's angle: the line's own
// direction when the item's angle runs forward along it, else the opposite.
s_vector RayAlong(const s_line& line, bool forward)
{
    const s_vector d = UnitOr(LineDirection(line));
    return forward ? d : s_vector(-d.x.value, -d.y.value);
}
} // namespace file_ktSpringDamperActuatorImage

// ---------------------------------------------------------------------------------------
// Pictures and labels

void ktSpringDamperActuatorImage::DrawPicture(vnDC* dc, const wxString& location, const s_point& from,
                                              const s_point& to, double height)
{
    using namespace file_ktSpringDamperActuatorImage;
    if (!dc || !IsDrawable(from) || !IsDrawable(to))
        return;
    const s_vector d(to.x.value - from.x.value, to.y.value - from.y.value);
    const double length = std::hypot(d.x.value, d.y.value);
    const s_vector u = UnitOr(d);

    if (!vnIsPictureLoaded(location) && !UnreadableLocations().count(location) && !vnLoadPicture(location) &&
        !vnIsPictureLoaded(location))
        UnreadableLocations().insert(location);
    const wxRealRect bounds = vnIsPictureLoaded(location) ? vnGetPictureBounds(location) : wxRealRect();
    // A picture without area has no aspect: the ends are still joined.
    if (!(bounds.width > 0) || !(bounds.height > 0) || !std::isfinite(bounds.width) ||
        !std::isfinite(bounds.height) || !std::isfinite(height))
    {
        dc->DrawSegment(from, to);
        return;
    }
    const double cy = std::trunc(bounds.y + bounds.height / 2);
    const double aspect = bounds.width / bounds.height;

    double xScale = length / aspect;
    s_point anchor = from;
    if (length / aspect > height)
    {
        const double gap = (length - height * aspect) / 2;
        anchor = Plus(from, u, gap);
        const s_point end = Plus(to, u, -gap);
        dc->DrawSegment(from, anchor);
        dc->DrawSegment(to, end);
        xScale = height;
    }
    vnDrawPicture(location, dc, PictureTransform(anchor, u, xScale, height, bounds.x, cy, bounds.height));
}

void ktSpringDamperActuatorImage::DrawActuator(vnDC* dc, const s_point& from, const s_point& to, double height)
{
    DrawPicture(dc, LocateResource("actuator.svg"), from, to, height);
}

void ktSpringDamperActuatorImage::DrawDamper(vnDC* dc, const s_point& from, const s_point& to, double height)
{
    DrawPicture(dc, LocateResource("damper.svg"), from, to, height);
}

void ktSpringDamperActuatorImage::DrawSpring(vnDC* dc, const s_point& from, const s_point& to, double height)
{
    DrawPicture(dc, LocateResource("spring.svg"), from, to, height);
}

void ktSpringDamperActuatorImage::DrawValueLabel(vnDC* dc, ktZoom* zoom, ktItem& item, const s_point& anchor,
                                                 const s_vector& direction, const SymScalar& value, bool highlighted)
{
    using namespace file_ktSpringDamperActuatorImage;
    if (!dc || !dc->GetDC() || !IsDrawable(anchor) || !IsFinitePoint(direction))
        return;
    vnMathStyle style = MakeItemMathStyle(item, zoom);
    const ktMeasurementResult result(SymExpression(value), ktResultStatus::Complete);
    const int flags = GetLabelFlags();
    wxRect rect = resultImage.MeasureResult(dc, result, wxPoint(0, 0), style, flags);
    const int r = RectDiagonal(rect) / 2;
    const s_point centre = Plus(anchor, direction, r);
    if (!IsDrawable(centre))
        return;
    rect.Offset(static_cast<int>(centre.x.value), static_cast<int>(centre.y.value));
    LayOutStateIcon(dc, item, rect);
    if (highlighted)
    {
        wxDC* target = dc->GetDC();
        const wxPen pen = target->GetPen();
        dc->SetPen(*wxTRANSPARENT_PEN);
        // Drawn, never recorded: a click on the highlight's margin picks nothing.
        const bool recording = dc->recorder.SetRecording(false);
        InflateRectUniform(rect, margin);
        if (dc->drawing)
            dc->DrawRoundedRectangle(rect, margin);
        dc->recorder.SetRecording(recording);
        dc->SetPen(pen);
    }
    resultImage.DrawResultAt(dc, result, centre, style, flags);
}

// ---------------------------------------------------------------------------------------
// The elements between two pixel points

bool ktSpringDamperActuatorImage::DrawElements(vnDC& dc, ktZoom& zoom, ktSpringDamperActuator& element,
                                               const s_point& p1, const s_point& p2, const s_vector& labelShift)
{
    using namespace file_ktSpringDamperActuatorImage;
    ktSpringDamperActuatorValues values;
    element.ReadValues(values);
    const std::vector<Element> elements = EnabledElements(values);
    const int n = static_cast<int>(elements.size());
    if (n == 0 || !IsDrawable(p1) || !IsDrawable(p2))
        return false;

    const int c = GetItemCharWidth(&dc, &zoom, element);
    const double w = (3 * c) / 2;
    const s_vector u = UnitOr(s_vector(p2.x.value - p1.x.value, p2.y.value - p1.y.value));
    const s_vector m(-u.y.value, u.x.value);
    const wxPen pen = CreateZoomedPen(element.GetDisplayProperties(), element.GetDisplayKind(), &zoom);
    // The brush the view gave: a value label's formula leaves its own set, and a highlight is
    // filled in the caller's.
    const wxBrush brush = dc.GetDC()->GetBrush();
    const bool selected = element.IsSelected();

    std::vector<Track> tracks;
    for (int k = 0; k < n; ++k)
    {
        const Track track = TrackOf(n, k, p1, p2, u, m, w);
        tracks.push_back(track);
        dc.SetPen(pen);
        dc.recorder.SetCurrentTarget(ktSpringDamperActuatorTargetId::Body);
        switch (elements[k].id)
        {
        case ktSpringDamperActuatorTargetId::Actuator:
            DrawActuator(&dc, track.a, track.b, w);
            break;
        case ktSpringDamperActuatorTargetId::Damper:
            DrawDamper(&dc, track.a, track.b, w);
            break;
        default:
            DrawSpring(&dc, track.a, track.b, w);
            break;
        }
        dc.recorder.SetCurrentTarget(elements[k].id);
        const s_point place = element.GetPartPosition(elements[k].id, 0);
        const s_point stored =
            zoom.WorldToScreen(s_point(place.x.value + labelShift.x.value, place.y.value + labelShift.y.value));
        const s_point anchor = Plus(stored, track.labelOffset, 1.0);
        dc.SetBrush(brush);
        DrawValueLabel(&dc, &zoom, element, anchor, track.labelDirection, elements[k].value,
                       selected && element.lastTarget == elements[k].id);
    }

    // The bars belong to the body, as the pictures do.
    dc.SetPen(pen);
    dc.recorder.SetCurrentTarget(ktSpringDamperActuatorTargetId::Body);
    if (n >= 2)
    {
        dc.DrawSegment(tracks.front().a, tracks.back().a);
        dc.DrawSegment(tracks.front().b, tracks.back().b);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// ktSpringDamperActuatorImage

void ktSpringDamperActuatorImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktSpringDamperActuatorImage;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const ktItemLock<ktSpringDamperActuator> element(item);
    if (!element)
        return;
    KRGObject first, second;
    if (!ParentObjects(*element, first, second))
        return;
    const gpoint* a = ToGPoint(first);
    const gpoint* b = ToGPoint(second);
    if (!a || !b)
        return;
    const s_point p1 = zoom->WorldToScreen(a->point());
    const s_point p2 = zoom->WorldToScreen(b->point());
    const PenAndBrushKeeper kept(*dc);
    DrawElements(*dc, *zoom, *element, p1, p2, s_vector(0.0, 0.0));
}

std::shared_ptr<ktItemTarget> ktSpringDamperActuatorImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                     const wxRect& targetRect, int targetId)
{
    const ktItemLock<ktSpringDamperActuator> element(item);
    if (!element)
        return nullptr;
    element->lastTarget = targetId;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(
        item, targetRect, file_ktSpringDamperActuatorImage::ValueText(*element, targetId));
    request->valueIndex = targetId;
    return std::make_shared<ktSpringDamperActuatorTarget>(item, targetId, std::move(request));
}

// ---------------------------------------------------------------------------------------
// ktSpringDamperActuatorRotationalImage

void ktSpringDamperActuatorRotationalImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktSpringDamperActuatorImage;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const ktItemLock<ktSpringDamperActuator> element(item);
    if (!element)
        return;
    KRGObject first, second;
    if (!ParentObjects(*element, first, second))
        return;
    const auto* line1 = dynamic_cast<const gline*>(first.as_line());
    const auto* line2 = dynamic_cast<const gline*>(second.as_line());
    if (!line1 || !line2)
        return;
    s_line l1 = line1->line();
    s_line l2 = line2->line();
    l1.normalize();
    l2.normalize();
    if (!IsFinitePoint(l1.normal) || !IsFinitePoint(l2.normal) || !std::isfinite(l1.c.value) ||
        !std::isfinite(l2.c.value))
        return;
    // Which half of each line, seen from the pivot, carries the element: the halves of the
    // angle the item was given when it was added.
    bool forward1 = true, forward2 = true;
    if (const auto* rotational = dynamic_cast<const ktSpringDamperActuatorRotational*>(element.Get()))
    {
        forward1 = rotational->angleSides.firstForward;
        forward2 = rotational->angleSides.secondForward;
    }

    int flag = construction_flag::Found;
    const s_point pivot = intersect_lines(l1, l2, flag, s_point(0.0, 0.0));
    const int c = GetItemCharWidth(dc, zoom, *element);
    const s_vector lever = zoom->ScreenVectorToWorld(s_vector(double(c), double((3 * c) / 2)));
    const double rw = kLeverSizes * std::hypot(lever.x.value, lever.y.value);

    s_point q1, q2, e1, e2, f1, f2;
    if (flag == construction_flag::Failed)
    {
        // Distinct parallels have no pivot: the element joins the lines' own points.
        q1 = line1->representative_point();
        q2 = line2->representative_point();
        const s_point mid = MidpointOf(q1, q2);
        e1 = MidpointOf(mid, q1);
        e2 = MidpointOf(mid, q2);
        f1 = MidpointOf(q1, e1);
        f2 = MidpointOf(q2, e2);
    }
    else
    {
        const s_vector r1 = RayAlong(l1, forward1);
        const s_vector r2 = RayAlong(l2, forward2);
        q1 = Plus(pivot, r1, rw);
        q2 = Plus(pivot, r2, rw);
        const s_point mid = MidpointOf(q1, q2);
        const s_point k1 = MidpointOf(mid, q1);
        const s_point k2 = MidpointOf(mid, q2);
        e1 = Plus(pivot, UnitOr(k1 - pivot), rw);
        e2 = Plus(pivot, UnitOr(k2 - pivot), rw);
        f1 = MidpointOf(q1, e1);
        f2 = MidpointOf(q2, e2);
        const s_vector chordDirection = e2 - e1;
        if (std::hypot(chordDirection.x.value, chordDirection.y.value) > kNoLength)
        {
            const s_line chord = LineThrough(e1, chordDirection);
            // The perpendiculars to the lines at the lever points: along the lines' normals.
            f1 = MeetOr(chord, LineThrough(q1, l1.normal), f1);
            f2 = MeetOr(chord, LineThrough(q2, l2.normal), f2);
        }
    }
    const s_point between = MidpointOf(e1, e2);
    // The labels' places are kept about the pivot (for parallels, the origin's foot on the
    // first line): they follow the element out to its circle.
    const s_vector shift = between - pivot;
    if (!IsFinitePoint(shift))
        return;

    const PenAndBrushKeeper kept(*dc);
    if (!DrawElements(*dc, *zoom, *element, zoom->WorldToScreen(e1), zoom->WorldToScreen(e2), shift))
        return;
    // The connectors belong to the body; DrawElements left its pen and target set.
    dc->DrawPolyline(QuadraticCurve(zoom->WorldToScreen(q1), zoom->WorldToScreen(f1), zoom->WorldToScreen(e1),
                                    kConnectorSteps));
    dc->DrawPolyline(QuadraticCurve(zoom->WorldToScreen(q2), zoom->WorldToScreen(f2), zoom->WorldToScreen(e2),
                                    kConnectorSteps));
}

// ---------------------------------------------------------------------------------------
// ktSpringDamperActuatorTarget

std::shared_ptr<ktEditRequest> ktSpringDamperActuatorTarget::Activate(ktDoc* document, const ktZoom* /*zoom*/)
{
    if (targetId != ktSpringDamperActuatorTargetId::Body)
        return request_;
    if (!document)
        return nullptr;
    ktSpringDamperActuatorValues values;
    {
        const ktItemLock<ktSpringDamperActuator> element(item);
        if (!element)
            return nullptr;
        values.SetDefaults(document->GetEngine());
        element->ReadValues(values);
    }
    ktSpringDamperActuatorDialog dialog(nullptr, values, wxGetTranslation("Spring-Damper-Actuator Parameters"));
    if (RunModal(dialog) != wxID_OK || dialog.GetEnabledCount() == 0)
        return nullptr;
    dialog.GetValues(values);
    document->SetSpringDamperActuatorValues(item, values, true);
    document->ResolveConstraints();
    return nullptr;
}

std::shared_ptr<ktEditRequest> ktSpringDamperActuatorTarget::GetEditRequest(ktDoc* /*document*/)
{
    if (targetId == ktSpringDamperActuatorTargetId::Body)
        return nullptr;
    return request_;
}
