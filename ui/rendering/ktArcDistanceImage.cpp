#include "ui/rendering/ktArcDistanceImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktLineCacheItem.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/numeric/Graph.h"
#include "engine/numeric/KRFunction.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/CurveOffset.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymArcParameters.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymCurves.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktFormulaLabel.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>

#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

namespace file_ktArcDistanceImage
{
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Heads as the distance pictures draw them: 30 degrees, one text line long, filled.
constexpr double kArcHeadHalfAngle = 30.0;
constexpr int kArcSolidHead = 1;
// The least distance of the dimension arc from its circle.
constexpr int kArcClearancePixels = 28;
// The stubs' sweep beyond the arc's ends, in radians.
constexpr double kStubSweep = 0.1;
// Intersections closer than this in angle are one crossing.
constexpr double kSameCrossing = 0.001;

bool FiniteWorldPoint(const s_point& p)
{
    return std::isfinite(p.x.value) && std::isfinite(p.y.value);
}

// The arc piece from `from` to `to`, counter-clockwise about the centre as the world sees it,
// sweeping the given angle. Ends that meet on the screen draw a whole circle in the toolkit:
// such a piece is left out unless it sweeps most of the circle, when the whole circle is
// what it is.
void DrawArcPiece(vnDC* dc, ktZoom& zoom, const s_point& from, const s_point& to, const s_point& centre,
                  double sweep)
{
    const wxPoint a = zoom.WorldToScreenPixel(from);
    const wxPoint b = zoom.WorldToScreenPixel(to);
    if (a == b && !(sweep > std::numbers::pi))
        return;
    dc->DrawArcPoints(zoom.WorldToScreen(from), zoom.WorldToScreen(to), zoom.WorldToScreen(centre));
}

void DrawWorldSegment(vnDC* dc, ktZoom& zoom, const s_point& from, const s_point& to)
{
    dc->DrawSegment(zoom.WorldToScreen(from), zoom.WorldToScreen(to));
}

s_vector ScreenDirection(ktZoom& zoom, const s_vector& world)
{
    return zoom.WorldVectorToScreen(world).normalized();
}

// The curve kinds a dimension can be offset from: functions, polar functions, loci,
// envelopes, circle envelopes, draggable parametric curves and central conics.
bool IsOffsetCurveCode(int code)
{
    switch (code)
    {
    case graph_type::SymGFunction:
    case graph_type::SymGPolarFunction:
    case graph_type::SymGLocus:
    case graph_type::SymGEnvelope:
    case graph_type::SymGCircleEnvelope:
    case graph_type::SymGDraggableParametricCurve:
    case graph_type::gcentral_conic:
        return true;
    default:
        return false;
    }
}

// Whether the label's angle lies outside the arc from a0 to a1 (counter-clockwise).
bool LabelOutsideArc(double a0, double a1, double aA)
{
    if (a0 <= a1)
        return aA < a0 || aA > a1;
    return !(0.0 < aA && aA < a1) && !(a0 < aA && aA < kTwoPi);
}

// One coordinate of an engine curve's numeric point at a parameter. The two coordinates share
// the last point asked for: the tracer asks for x and then y at each parameter, and the
// curve computes both at once.
struct CurvePointCache
{
    const gobject* curve = nullptr;
    double parameter = 0.0;
    s_point point;
    bool valid = false;

    const s_point& At(const KRReal& t)
    {
        if (!valid || t.value != parameter)
        {
            point = curve->point_at_parameter(t);
            parameter = t.value;
            valid = true;
        }
        return point;
    }
};

class CurveCoordinate : public KRFunction
{
public:
    CurveCoordinate(std::shared_ptr<CurvePointCache> cache, int axis) : cache_(std::move(cache)), axis_(axis) {}
    KRReal Evaluate(const KRReal& t) override
    {
        const s_point& p = cache_->At(t);
        return axis_ == 0 ? p.x : p.y;
    }
    std::unique_ptr<KRFunction> Clone() const override { return std::make_unique<CurveCoordinate>(cache_, axis_); }

private:
    std::shared_ptr<CurvePointCache> cache_;
    int axis_;
};
} // namespace file_ktArcDistanceImage

KRReal GetAngleOnCircle(const s_circle& circle, const s_point& point)
{
    double angle = vector_angle(point - circle.center).value;
    if (angle < 0.0)
        angle += file_ktArcDistanceImage::kTwoPi;
    else if (angle > file_ktArcDistanceImage::kTwoPi)
        angle -= file_ktArcDistanceImage::kTwoPi;
    return KRReal(angle);
}

s_point GetPointOnCircle(const s_circle& circle, const KRReal& angle)
{
    return rotation_about(angle, circle.center).apply_to_point(circle.center + s_vector(circle.radius, KRReal(0.0)));
}

// ---------------------------------------------------------------------------------------
// ktArcDistanceImage

void ktArcDistanceImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    DrawDistance(dc, zoom, item, DisplayKind::Calculation);
}

std::shared_ptr<ktArc> ktArcDistanceImage::GetArc(const ktItem& item)
{
    const auto* arcDistance = dynamic_cast<const ktArcDistance*>(&item);
    if (!arcDistance)
        return nullptr;
    return std::dynamic_pointer_cast<ktArc>(arcDistance->GetArc().lock());
}

gcircle* ktArcDistanceImage::GetArcCircle(const ktItem& item)
{
    const std::shared_ptr<ktArc> arc = GetArc(item);
    const std::shared_ptr<ktItem> base = arc ? arc->GetFirstPoint().lock() : nullptr;
    if (!base)
        return nullptr;
    return dynamic_cast<gcircle*>(base->GetEngineObject().as_circle());
}

bool ktArcDistanceImage::DrawInlineDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                                             const wxRect& labelRect)
{
    if (!dc || !zoom)
        return false;
    if (GetArcCircle(item))
        return DrawCircleArcDimension(dc, item, zoom, anchor, labelRect);
    return DrawCurveArcDimension(dc, item, zoom, anchor, labelRect);
}

void ktArcDistanceImage::DrawOutsideDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                                              const wxRect& labelRect)
{
    if (!dc || !zoom || GetArcCircle(item))
        return;
    ktDistanceImage::DrawOutsideDimension(dc, item, zoom, anchor, labelRect);
}

bool ktArcDistanceImage::DrawCircleArcDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                                                const wxRect& labelRect)
{
    using namespace file_ktArcDistanceImage;
    gcircle* circle = GetArcCircle(item);
    const std::shared_ptr<ktArc> arc = GetArc(item);
    if (!dc || !zoom || !circle || !arc || !dc->GetDC())
        return false;
    const s_point centre = circle->centre() ? circle->centre()->point() : circle->circle().center;
    const s_point rim = circle->through_point() ? circle->through_point()->point() : circle->circle().center;
    const s_point p0 = item.GetEndLocation(0);
    const s_point p1 = item.GetEndLocation(1);
    if (!FiniteWorldPoint(centre) || !FiniteWorldPoint(rim) || !FiniteWorldPoint(p0) || !FiniteWorldPoint(p1) ||
        !FiniteWorldPoint(anchor))
        return false;
    const s_vector u0 = (p0 - centre).normalized();
    const s_vector u1 = (p1 - centre).normalized();

    KRReal parameter(0.0);
    int status = 0;
    const s_point nearest = circle->project_point(anchor, parameter, status);
    KRReal offset = distance(nearest, anchor);
    const bool inside = dot_product((anchor - nearest).normalized(), (centre - nearest).normalized()) > KRReal(0.0);
    if (inside || zoom->WorldLengthToPixels(offset) < kArcClearancePixels)
        offset = zoom->PixelsToWorldLength(kArcClearancePixels);
    const s_circle dimension(centre, distance(centre, rim) + offset);
    const s_region labelRegion = zoom->PixelRectToWorldRegion(labelRect);

    const double a0 = GetAngleOnCircle(dimension, p0).value;
    const double a1 = GetAngleOnCircle(dimension, p1).value;
    const double aA = GetAngleOnCircle(dimension, anchor).value;
    const bool outside = LabelOutsideArc(a0, a1, aA);
    const s_point e0 = p0 + offset * u0;
    const s_point e1 = p1 + offset * u1;

    wxDC* target = dc->GetDC();
    const wxBrush savedBrush = target->GetBrush();
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    if (outside)
    {
        const s_point before = rotation_about(KRReal(-kStubSweep), centre).apply_to_point(e0);
        const s_point after = rotation_about(KRReal(kStubSweep), centre).apply_to_point(e1);
        DrawArcPiece(dc, *zoom, before, e0, centre, kStubSweep);
        DrawArcPiece(dc, *zoom, e1, after, centre, kStubSweep);
    }
    else if (!DrawArcAroundLabel(dc, zoom, labelRegion, dimension, e0, e1, centre, KRReal(a0), KRReal(a1),
                                 KRReal(aA)))
    {
        const double sweep = a1 >= a0 ? a1 - a0 : a1 - a0 + kTwoPi;
        DrawArcPiece(dc, *zoom, e0, e1, centre, sweep);
    }
    dc->SetBrush(savedBrush);

    const int h = GetItemTextHeight(dc, zoom, item);
    const KRReal overshoot = KRReal(h) * zoom->GetPixelExtent().length();
    DrawWorldSegment(dc, *zoom, p0 + overshoot * u0, e0 + overshoot * u0);
    DrawWorldSegment(dc, *zoom, p1 + overshoot * u1, e1 + overshoot * u1);
    // The clockwise tangents: at the start away from the arc, at the end back into it.
    const s_vector t0 = ScreenDirection(*zoom, s_vector(u0.y, -u0.x));
    const s_vector t1 = ScreenDirection(*zoom, s_vector(u1.y, -u1.x));
    dc->DrawArrowHead(zoom->WorldToScreen(e0), outside ? -t0 : t0, kArcHeadHalfAngle, h, kArcSolidHead);
    dc->DrawArrowHead(zoom->WorldToScreen(e1), outside ? t1 : -t1, kArcHeadHalfAngle, h, kArcSolidHead);
    return !outside;
}

bool ktArcDistanceImage::DrawArcAroundLabel(vnDC* dc, ktZoom* zoom, const s_region& label, const s_circle& circle,
                                            const s_point& e0, const s_point& e1, const s_point& centre, KRReal a0,
                                            KRReal a1, KRReal labelAngle)
{
    using namespace file_ktArcDistanceImage;
    if (!dc || !zoom)
        return false;
    const s_point corners[4] = {label.GetTopLeft(), label.GetTopRight(), label.GetBottomRight(),
                                label.GetBottomLeft()};
    std::vector<s_point> crossings;
    for (int i = 0; i < 4; ++i)
    {
        const s_point& a = corners[i];
        const s_point& b = corners[(i + 1) % 4];
        s_point q1, q2;
        int found = circle_segment_intersections(a, b, circle, q1, q2);
        if (found >= 1)
            crossings.push_back(q1);
        if (found >= 2)
            crossings.push_back(q2);
        if (found < 2)
        {
            // Only the crossing nearer to the first corner is tried: from the other corner
            // the other one.
            found = circle_segment_intersections(b, a, circle, q1, q2);
            if (found >= 1)
                crossings.push_back(q1);
            if (found >= 2)
                crossings.push_back(q2);
        }
    }
    double start = a0.value;
    double end = a1.value;
    const double aA = labelAngle.value;
    const bool acrossZero = start > end;
    std::map<double, s_point> byAngle;
    for (const s_point& q : crossings)
    {
        double theta = GetAngleOnCircle(circle, q).value;
        if (acrossZero && theta < start)
            theta += kTwoPi;
        byAngle[theta] = q;
    }
    if (acrossZero)
        end += kTwoPi;

    std::vector<std::pair<double, s_point>> kept;
    double previous = 100.0;
    for (const auto& [theta, q] : byAngle)
    {
        if (!((start < theta && theta < aA) || (aA < theta && theta < end)))
            continue;
        if (label.contains(q) && std::fabs(theta - previous) > kSameCrossing)
            kept.emplace_back(theta, q);
        previous = theta;
    }
    const std::size_t n = kept.size();
    if (n < 2)
        return false;
    DrawArcPiece(dc, *zoom, e0, kept[0].second, centre, kept[0].first - start);
    for (std::size_t i = 1; i + 1 < n; i += 2)
        DrawArcPiece(dc, *zoom, kept[i].second, kept[i + 1].second, centre, kept[i + 1].first - kept[i].first);
    DrawArcPiece(dc, *zoom, kept[n - 1].second, e1, centre, end - kept[n - 1].first);
    return true;
}

bool ktArcDistanceImage::DrawCurveArcDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                                               const wxRect& /*labelRect*/)
{
    using namespace file_ktArcDistanceImage;
    const std::shared_ptr<ktArc> arc = GetArc(item);
    if (!dc || !zoom || !arc)
        return false;
    const KRGObject own = arc->GetEngineObject();
    if (!own || own->type_code() != graph_type::gcurve_approximation)
        return false;
    auto* approximation = dynamic_cast<SymGCurveApproximation*>(own.Get());
    gobject* base = approximation ? approximation->curve() : nullptr;
    if (!base || !IsOffsetCurveCode(base->type_code()))
        return false;
    // A curve without a parametric form has no points to offset.
    if (!GetSymCurvePart(base))
        return false;

    s_point p0 = item.GetEndLocation(0);
    s_point p1 = item.GetEndLocation(1);
    double t0 = GetVertexScalar(*approximation).CachedValue().value;
    double t1 = GetVertexScalarOrOverride(*approximation).CachedValue().value;
    if (!std::isfinite(t0) || !std::isfinite(t1) || !FiniteWorldPoint(anchor))
        return false;
    // Traced forward: an arc given end first is the same piece between the same points.
    if (t1 < t0)
    {
        std::swap(t0, t1);
        std::swap(p0, p1);
    }

    const KRReal offset = CurveOffsetOf(*base, anchor);
    // The curve's own numeric points: evaluating its parametric form symbolically at every
    // sample cost several times the frame a paint may take.
    auto points = std::make_shared<CurvePointCache>();
    points->curve = base;
    auto graph = std::make_unique<ParametricGraph>(std::make_unique<CurveCoordinate>(points, 0),
                                                   std::make_unique<CurveCoordinate>(points, 1), KRReal(t0),
                                                   KRReal(t1));
    OffsetGraph dimension(std::move(graph), offset);
    dimension.SetParameterRange(KRReal(t0), KRReal(t1));
    {
        ktLineCacheGraphDrawTarget target(dc, zoom, 1);
        dimension.Draw(target);
    }

    const double step = (t1 - t0) / 100.0;
    const s_point q0 = dimension.PointAt(KRReal(t0));
    const s_point q1 = dimension.PointAt(KRReal(t1));
    const s_point q0Inner = dimension.PointAt(KRReal(t0 + step));
    const s_point q1Inner = dimension.PointAt(KRReal(t1 - step));
    const int h = GetItemTextHeight(dc, zoom, item);
    const KRReal overshoot = KRReal(h) * zoom->GetPixelExtent().length();
    const s_vector w0 = overshoot * (q0 - p0).normalized();
    const s_vector w1 = overshoot * (q1 - p1).normalized();
    DrawWorldSegment(dc, *zoom, p0 + w0, q0 + w0);
    DrawWorldSegment(dc, *zoom, p1 + w1, q1 + w1);
    dc->DrawArrowHead(zoom->WorldToScreen(q0), ScreenDirection(*zoom, q0 - q0Inner), kArcHeadHalfAngle, h,
                      kArcSolidHead);
    dc->DrawArrowHead(zoom->WorldToScreen(q1), ScreenDirection(*zoom, q1 - q1Inner), kArcHeadHalfAngle, h,
                      kArcSolidHead);
    return true;
}

// ---------------------------------------------------------------------------------------
// The annotation and the measure

void ktArcDistanceAnnotationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    DrawDistance(dc, zoom, item, DisplayKind::Annotation);
}

wxRect ktArcDistanceAnnotationImage::DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                               vnMathStyle& /*style*/)
{
    const std::shared_ptr<ktArcDistanceAnnotation> annotation =
        std::dynamic_pointer_cast<ktArcDistanceAnnotation>(item.lock());
    if (!annotation || !dc || !zoom || !dc->GetDC())
        return wxRect();
    const KRMUIObject formula = annotation->GetText();
    if (formula.IsEmpty())
        return wxRect();
    const vnMathStyle style = MakeItemMathStyle(*annotation, zoom);
    const wxSize size = GetFormulaLabelSize(dc, formula, style);
    const s_vector worldSize = zoom->ScreenVectorToWorld(s_vector(size.x, size.y));
    annotation->SetLabelSize(s_vector(std::fabs(worldSize.x.value), std::fabs(worldSize.y.value)));
    dc->recorder.SetCurrentTarget(ktDistanceTarget::Label);
    return DrawFormulaLabel(dc, formula, zoom->WorldToScreen(annotation->GetAttachmentPoint(0)), style,
                            GetLabelMode());
}

std::shared_ptr<ktItemTarget> ktArcDistanceAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                     const wxRect& targetRect, int targetId)
{
    const std::shared_ptr<ktArcDistanceAnnotation> annotation =
        std::dynamic_pointer_cast<ktArcDistanceAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    const KRMUIObject formula = annotation->GetText();
    const wxString text = formula.IsEmpty() ? wxString() : wxString(formula->ToLinearText());
    auto request = MakeEditRequest<ktEditRequestAnnotation>(item, targetRect, text);
    return std::make_shared<ktArcDistanceAnnotationTarget>(item, targetId, std::move(request));
}

std::shared_ptr<ktItemTarget> ktArcDistanceMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                  const wxRect& targetRect, int /*targetId*/)
{
    return MakeOutputNameTarget(item, targetRect);
}

std::shared_ptr<ktEditRequest> ktArcDistanceAnnotationTarget::GetEditRequest(ktDoc* /*document*/)
{
    if (targetId == ktDistanceTarget::Figure)
        return nullptr;
    return request_;
}
