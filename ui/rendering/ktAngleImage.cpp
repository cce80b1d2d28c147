#include "ui/rendering/ktAngleImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAngleAttachment.h"
#include "document/model/ktDoc.h"
#include "engine/geometry/NumericTransform.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktFormulaLabel.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/docview.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPiInAngleImage = 3.141592653589793;
// Heads make 15 degrees with the arc and are one and a half text lines long.
constexpr double kAngleHeadHalfAngle = 15.0;
constexpr int kAngleSolidHead = 1;
// A reflex marker is drawn smaller, so that it stays apart from an inner one.
constexpr double kReflexRadiusFactor = 0.87;
// Ticks on a wide arc stay grouped in its middle, this far apart (radians).
constexpr double kWidestTickStep = 0.2;
// Congruence styles.
constexpr int kCongruenceArcs = 0;
constexpr int kCongruenceTicks = 1;
// The second marker is drawn while its value is this far from 0.
constexpr double kSecondMarkerEpsilon = 1e-8;
constexpr double kShortestLeg = 1e-8;
// Tic counts come from documents and settings: more marks than this could not be told apart on
// the arc, and a count in the billions would hang the paint and overflow the radius.
constexpr int kMostCongruenceMarks = 20;

int CongruenceMarks(const ktDisplayProperties& properties, ktDisplayKind kind)
{
    return std::min(properties.GetTicCount(kind), kMostCongruenceMarks);
}


// The direction angle in [0, 2 pi) of a screen vector seen in the world.
KRReal WorldAngleOf(const ktZoom& zoom, const s_vector& screen)
{
    return vector_angle(zoom.ScreenVectorToWorld(screen));
}

s_point Turned(const s_point& p, const s_point& centre, const KRReal& angle)
{
    return rotation_about(angle, centre).apply_to_point(p);
}

// The heads, filled in the item's line colour; the brush goes back to transparent.
void DrawHeads(vnDC* dc, ktAngle& item, int textHeight, std::initializer_list<std::pair<s_point, s_point>> heads)
{
    ktDisplayProperties& properties = item.GetDisplayProperties();
    const ktDisplayKind kind = item.GetDisplayKind();
    if (!properties.GetShowArrowheads(kind))
        return;
    dc->SetBrush(wxBrush(properties.GetLineColour(kind), wxBRUSHSTYLE_SOLID));
    const int length = TextHeightPixels(1.5, textHeight);
    for (const auto& [tip, tail] : heads)
        dc->DrawArrowHead(tip, (tip - tail).normalized(), kAngleHeadHalfAngle, length, kAngleSolidHead);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
}
} // namespace

void ktAngleImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    DrawAngle(dc, zoom, item, DisplayKind::Calculation);
}

KRReal ktAngleImage::GetMarginLength(const ktZoom* zoom) const
{
    return zoom ? zoom->PixelsToWorldLength(margin) : KRReal(0.0);
}

KRReal ktAngleImage::GetArcRadius(const ktZoom* zoom, vnDC* dc, const std::weak_ptr<ktItem>& item) const
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (!zoom || !held)
        return KRReal(0.0);
    return ArcRadiusAt(*zoom, *held, GetItemTextHeight(dc, zoom, *held));
}

KRReal ktAngleImage::ArcRadiusAt(const ktZoom& zoom, ktItem& item, int h) const
{
    int e = TextHeightPixels(3.33, h);
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    const int n = CongruenceMarks(properties, item.GetDisplayKind());
    const int style = properties.GetAngleCongruenceStyle(item.GetDisplayKind());
    if (n > 0 && style == kCongruenceArcs)
        e = static_cast<int>(static_cast<double>(h) * n + e);
    else if (n > 0 && style == kCongruenceTicks)
        e = h + e;
    return zoom.PixelsToWorldLength(e);
}

s_point ktAngleImage::GetLabelAnchor(const ktAngle& item)
{
    s_point anchor = item.GetAttachmentPoint(0);
    if (!item.LinesIntersect())
        item.GetReferenceMidpoint(anchor);
    return anchor;
}

void ktAngleImage::DrawAngle(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int penKind)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktAngle> angle = std::dynamic_pointer_cast<ktAngle>(item.lock());
    if (!angle)
        return;
    // Cleared however the drawing ends.
    struct DrawingMark
    {
        ktAngle& item;
        explicit DrawingMark(ktAngle& marked) : item(marked) { item.drawing = true; }
        ~DrawingMark() { item.drawing = false; }
    } mark(*angle);

    const bool inner = !angle->QuadrantAgrees();
    if (ktLineLineAngleAttachment* placement = angle->GetAngleAttachment(); placement && placement->innerAngle != inner)
        placement->innerAngle = inner;
    const int h = GetItemTextHeight(dc, zoom, *angle);
    const KRReal radius = ArcRadiusAt(*zoom, *angle, h);
    vnMathStyle style = MakeItemMathStyle(*angle, zoom);
    style.mode = angle->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    wxRect labelRect = DrawLabel(dc, zoom, item, style);
    LayOutStateIcon(dc, *angle, labelRect);
    ktDisplayProperties& properties = angle->GetDisplayProperties();
    // Without both lines there is nothing to mark.
    if (properties.GetHideSymbol(angle->GetDisplayKind()) || !angle->GetLine(0) || !angle->GetLine(1))
        return;

    const bool twoMarkers = !(fabs(angle->secondMarker) < KRReal(kSecondMarkerEpsilon));
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    const wxPen pen = CreateZoomedPen(properties, penKind, zoom);
    const auto drawOne = [&](int targetId, int index) {
        dc->recorder.SetCurrentTarget(targetId);
        const ktAngleMarker marker = MarkerAt(*angle, *zoom, radius, index, h);
        dc->SetPen(pen);
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        DrawMarker(marker, dc, *angle, zoom, h);
    };
    drawOne(ktAngleTargetId::Marker, twoMarkers ? 2 : 0);
    if (twoMarkers)
        drawOne(ktAngleTargetId::SecondMarker, 1);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

wxRect ktAngleImage::DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style)
{
    const std::shared_ptr<ktAngle> angle = std::dynamic_pointer_cast<ktAngle>(item.lock());
    if (!angle || !dc || !zoom)
        return wxRect();
    ktResult result;
    angle->GetValue(result);
    angle->SetArcRadius(GetArcRadius(zoom, dc, item) + GetMarginLength(zoom));
    const int flags = GetLabelMode();
    const wxSize size = resultImage.GetResultSize(dc, result, style, flags);
    const s_vector worldSize = zoom->ScreenVectorToWorld(s_vector(size.x, size.y));
    angle->SetLabelSize(s_vector(fabs(worldSize.x), fabs(worldSize.y)));
    dc->recorder.SetCurrentTarget(ktAngleTargetId::Label);
    return resultImage.DrawResultAt(dc, result, zoom->WorldToScreen(GetLabelAnchor(*angle)), style, flags);
}

ktAngleMarker ktAngleImage::ComputeMarker(vnDC* dc, ktAngle& item, const ktZoom* zoom, KRReal radius,
                                          int index) const
{
    if (!zoom)
        return ktAngleMarker();
    return MarkerAt(item, *zoom, radius, index, GetItemTextHeight(dc, zoom, item));
}

ktAngleMarker ktAngleImage::MarkerAt(ktAngle& item, const ktZoom& zoom, KRReal radius, int index, int h) const
{
    ktAngleMarker marker;
    s_point v;
    s_vector d1(1.0, 0.0);
    s_vector d2(1.0, 0.0);
    item.ComputeMarkerGeometry(index, v, d1, d2);
    const auto W = [&zoom](int pixels) { return zoom.PixelsToWorldLength(pixels); };
    const auto screen = [&zoom](const s_point& world) { return zoom.WorldToScreen(world); };

    // The placement keeps no radial offsets of its own: its marker stands at the least radius.
    const KRReal least = W(margin) + W(TextHeightPixels(3.33, h));
    ktLineLineAngleAttachment* placement = item.GetAngleAttachment();
    KRReal r = placement ? least : radius;
    if (r < least)
        r = least;

    marker.vertex = screen(v);
    const KRReal legLength = r + W(4 * h);
    const s_point e1 = v + legLength * d1;
    const s_point e2 = v + legLength * d2;
    marker.leg1End = screen(e1);
    marker.leg2End = screen(e2);
    const KRReal chord = (e1 - e2).length();

    const KRReal a1 = WorldAngleOf(zoom, marker.leg1End - marker.vertex);
    const KRReal a2 = WorldAngleOf(zoom, marker.leg2End - marker.vertex);
    const KRReal sweep = NormalizeAngle(a2 - a1);
    const KRReal headLength = W(TextHeightPixels(1.5, h));
    const KRReal t = sweep * headLength * chord.Reciprocal();

    const ktDisplayProperties& properties = item.GetDisplayProperties();
    if (placement && !placement->innerAngle)
    {
        item.outsideStyle = false;
        r = r * KRReal(kReflexRadiusFactor);
    }
    else if (dot_product(d1, d2) < KRReal(0.0))
        item.outsideStyle = false;
    else
    {
        const KRReal needed = KRReal(4.0) * headLength;
        if (!item.outsideStyle && needed > chord)
            item.outsideStyle = true;
        else if (item.outsideStyle && needed < chord)
            item.outsideStyle = false;
    }
    if (properties.GetTicCount(item.GetDisplayKind()) >= 1)
        item.outsideStyle = false;

    const auto onArc = [&](const KRReal& a) { return screen(v + r * unit_vector_at(a)); };
    if (item.outsideStyle)
    {
        // The arcs reach five text lines beyond the legs: the angle whose tangent is their
        // length over the radius, which stays under a quarter turn. (Its tangent would grow
        // without bound and wrap the arcs round the vertex for small radii.)
        const KRReal delta = KRReal(std::atan((W(5 * h) * r.Reciprocal()).value));
        marker.arc1Start = onArc(a1 - delta);
        marker.arc1End = onArc(a1);
        marker.arc2Start = onArc(a2);
        marker.arc2End = onArc(a2 + delta);
        marker.tail1 = onArc(a1 - t);
        marker.tail2 = onArc(a2 + t);
        marker.outside = true;
        return marker;
    }
    marker.arc1Start = onArc(a1);
    marker.arc1End = onArc(a2);
    if (!(sweep < KRReal(0.0)))
    {
        marker.tail1 = onArc(a1 + t);
        marker.tail2 = onArc(a2 - t);
    }
    else
    {
        marker.tail1 = onArc(a1 - t);
        marker.tail2 = onArc(a2 + t);
    }
    marker.outside = false;
    return marker;
}

void ktAngleImage::DrawMarker(const ktAngleMarker& marker, vnDC* dc, ktAngle& item, const ktZoom* /*zoom*/,
                              int textHeight) const
{
    if (!dc)
        return;
    dc->DrawSegment(marker.vertex, marker.leg1End);
    dc->DrawSegment(marker.vertex, marker.leg2End);
    dc->DrawArcPoints(marker.arc1Start, marker.arc1End, marker.vertex);
    if (marker.outside)
    {
        dc->DrawArcPoints(marker.arc2Start, marker.arc2End, marker.vertex);
        DrawHeads(dc, item, textHeight, {{marker.arc1End, marker.tail1}, {marker.arc2Start, marker.tail2}});
        return;
    }
    DrawHeads(dc, item, textHeight, {{marker.arc1Start, marker.tail1}, {marker.arc1End, marker.tail2}});
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    const int n = CongruenceMarks(properties, item.GetDisplayKind());
    if (n < 1)
        return;
    const int style = properties.GetAngleCongruenceStyle(item.GetDisplayKind());
    if (style == kCongruenceArcs)
        DrawCongruenceArcs(marker, dc, item, textHeight, n);
    else if (style == kCongruenceTicks)
        DrawCongruenceTicks(marker, dc, item, textHeight, n);
}

void ktAngleImage::DrawCongruenceArcs(const ktAngleMarker& marker, vnDC* dc, ktAngle& item, int textHeight,
                                      int n) const
{
    if (!dc)
        return;
    const s_vector f = (marker.leg1End - marker.vertex).normalized();
    const s_vector g = (marker.leg2End - marker.vertex).normalized();
    const s_vector head1 = marker.arc1Start - marker.tail1;
    const s_vector head2 = marker.arc1End - marker.tail2;
    const KRReal h(textHeight);
    s_point inner[2] = {marker.arc1Start, marker.arc1End};
    s_point outer[2] = {marker.arc1Start, marker.arc1End};
    for (int k = 1; k < n; ++k)
    {
        s_point* pair = k % 2 == 1 ? inner : outer;
        const KRReal step = k % 2 == 1 ? -h : h;
        pair[0] = pair[0] + step * f;
        pair[1] = pair[1] + step * g;
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->DrawArcPoints(pair[0], pair[1], marker.vertex);
        // The heads keep the main arc's directions: tails one head-direction behind the tips.
        DrawHeads(dc, item, textHeight, {{pair[0], pair[0] - head1}, {pair[1], pair[1] - head2}});
    }
}

void ktAngleImage::DrawCongruenceTicks(const ktAngleMarker& marker, vnDC* dc, ktAngle& /*item*/, int textHeight,
                                       int n) const
{
    if (!dc || n < 1)
        return;
    const s_vector toLeg1 = marker.leg1End - marker.vertex;
    const s_vector toLeg2 = marker.leg2End - marker.vertex;
    double spread = 0.0;
    if (toLeg1.length() >= KRReal(kShortestLeg) && toLeg2.length() >= KRReal(kShortestLeg))
    {
        const double cosine = dot_product(toLeg1.normalized(), toLeg2.normalized()).value;
        if (cosine <= -1.0)
            spread = kPiInAngleImage;
        else if (cosine < 1.0)
            spread = std::acos(cosine);
    }
    double step = spread / (n + 1);
    // Turning by a positive angle in pixels runs clockwise on the screen: from leg 2 back
    // toward leg 1, across the arc.
    s_point p = Turned(marker.arc1End, marker.vertex, KRReal(step));
    if (step > kWidestTickStep)
    {
        step = kWidestTickStep;
        p = Turned(marker.arc1End, marker.vertex, KRReal((spread - (n - 1) * kWidestTickStep) / 2));
    }
    const KRReal h(textHeight);
    for (int i = 0; i < n; ++i)
    {
        const s_vector e = (p - marker.vertex).normalized();
        dc->DrawSegment(p - h * e, p + h * e);
        p = Turned(p, marker.vertex, KRReal(step));
    }
}

bool ktAngleImage::GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour)
{
    const std::shared_ptr<ktAngle> angle = std::dynamic_pointer_cast<ktAngle>(item.lock());
    if (!angle)
        return false;
    const bool selected = (targetId == ktAngleTargetId::Marker && angle->secondSelected) ||
                          (targetId == ktAngleTargetId::Label && angle->IsMarked());
    return HighlightOfKind(selected ? DisplayKind::Selection : angle->selectionIndex, width, colour);
}

std::shared_ptr<ktItemTarget> ktAngleImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& /*targetRect*/,
                                                      int targetId)
{
    if (!std::dynamic_pointer_cast<ktAngle>(item.lock()))
        return nullptr;
    return std::make_shared<ktAngleItemTarget>(item, targetId);
}

void ktAngleAnnotationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    if (const std::shared_ptr<ktItem> living = item.lock())
        DrawAngle(dc, zoom, item, living->GetDisplayKind());
}

wxRect ktAngleAnnotationImage::DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                         vnMathStyle& style)
{
    const std::shared_ptr<ktAngleAnnotation> annotation =
        std::dynamic_pointer_cast<ktAngleAnnotation>(item.lock());
    if (!annotation || !dc || !zoom)
        return wxRect();
    annotation->SetArcRadius(GetArcRadius(zoom, dc, item) + GetMarginLength(zoom));
    const KRMUIObject formula = annotation->GetText();
    if (formula.IsEmpty())
        return wxRect();
    const wxSize size = GetFormulaLabelSize(dc, formula, style);
    const s_vector worldSize = zoom->ScreenVectorToWorld(s_vector(size.x, size.y));
    annotation->SetLabelSize(s_vector(fabs(worldSize.x), fabs(worldSize.y)));
    dc->recorder.SetCurrentTarget(ktAngleTargetId::Label);
    return DrawFormulaLabel(dc, formula, zoom->WorldToScreen(GetLabelAnchor(*annotation)), style, GetLabelMode());
}

std::shared_ptr<ktItemTarget> ktAngleAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                               const wxRect& targetRect, int targetId)
{
    const std::shared_ptr<ktAngleAnnotation> annotation =
        std::dynamic_pointer_cast<ktAngleAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestAnnotation>(item, targetRect, annotation->GetFormulaText());
    request->angleValue = true;
    return std::make_shared<ktAngleAnnotationTarget>(item, targetId, std::move(request));
}

void ktAngleConstraintImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    if (const std::shared_ptr<ktItem> living = item.lock())
        DrawAngle(dc, zoom, item, living->GetDisplayKind());
}

std::shared_ptr<ktItemTarget> ktAngleConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                               const wxRect& targetRect, int targetId)
{
    const std::shared_ptr<ktAngleConstraint> constraint =
        std::dynamic_pointer_cast<ktAngleConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, constraint->GetValueText());
    request->angleValue = true;
    return std::make_shared<ktAngleConstraintTarget>(item, targetId, std::move(request));
}

int ktAngleConstraintImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value,
                                          int flag)
{
    return ValidateInDocument(ktCheckedInput::AngleValue, view, item, value, flag);
}

std::shared_ptr<ktItemTarget> ktAngleMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                            const wxRect& targetRect, int targetId)
{
    if (!std::dynamic_pointer_cast<ktAngleMeasure>(item.lock()))
        return nullptr;
    if (targetId == ktAngleTargetId::Label)
        return MakeOutputNameTarget(item, targetRect);
    return ktAngleImage::GetTarget(item, targetRect, targetId);
}

bool ktAngleItemTarget::IsSelected() const
{
    const std::shared_ptr<ktAngle> angle = std::dynamic_pointer_cast<ktAngle>(item.lock());
    if (!angle)
        return false;
    if (targetId == ktAngleTargetId::Marker)
        return angle->secondSelected;
    if (targetId == ktAngleTargetId::Label)
        return angle->IsMarked();
    return angle->IsMarked() || angle->secondSelected;
}

void ktAngleItemTarget::SetSelected(bool selected)
{
    const std::shared_ptr<ktAngle> angle = std::dynamic_pointer_cast<ktAngle>(item.lock());
    if (!angle)
        return;
    if (targetId != ktAngleTargetId::Label)
        angle->secondSelected = selected;
    if (targetId != ktAngleTargetId::Marker)
        angle->SetMarked(selected);
}
