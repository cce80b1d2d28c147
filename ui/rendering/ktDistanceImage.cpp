#include "ui/rendering/ktDistanceImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktFormulaLabel.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/docview.h>
#include <wx/pen.h>

#include <cmath>

namespace
{

// Heads make 30 degrees with the line and are one text line long.
constexpr double kDistanceHeadHalfAngle = 30.0;
constexpr int kDistanceSolidHead = 1;

s_point DistanceMidpoint(const s_point& a, const s_point& b)
{
    return s_point((a.x + b.x) * KRReal(0.5), (a.y + b.y) * KRReal(0.5));
}

// The magnitudes of v with the signs of reference.
s_vector MatchSigns(const s_vector& v, const s_vector& reference)
{
    const double x = std::fabs(v.x.value);
    const double y = std::fabs(v.y.value);
    return s_vector(reference.x.value < 0.0 ? -x : x, reference.y.value < 0.0 ? -y : y);
}

// What both dimension figures share, in world coordinates.
struct DistanceFrame
{
    int textHeight = 0;
    s_point ends[2];
    s_vector along{1.0, 0.0};
    // Toward the label's side.
    s_vector across{0.0, 1.0};
    // The dimension line's ends.
    s_point dimensionEnds[2];
    // The gap between a measured point and its extension line, and the overshoot.
    KRReal gap{0.0};
    KRReal offset{0.0};
};

DistanceFrame BuildDistanceFrame(vnDC* dc, ktDistance& item, ktZoom& zoom, const s_point& anchor)
{
    DistanceFrame frame;
    frame.textHeight = GetItemTextHeight(dc, &zoom, item);
    frame.ends[0] = item.GetEndLocation(0);
    frame.ends[1] = item.GetEndLocation(1);
    frame.along = (frame.ends[1] - frame.ends[0]).normalized();
    frame.across = s_vector(-frame.along.y, frame.along.x).normalized();
    const s_point middle = DistanceMidpoint(frame.ends[0], frame.ends[1]);
    const s_vector toLabel = (anchor - middle).normalized();
    if (dot_product(toLabel, frame.across) < KRReal(0.0))
        frame.across = -frame.across;
    frame.offset = segment_distance(anchor, frame.ends[0], frame.ends[1]);
    for (int i = 0; i < 2; ++i)
        frame.dimensionEnds[i] = frame.ends[i] + frame.offset * frame.across;
    frame.gap = KRReal(frame.textHeight) * zoom.GetPixelExtent().length();
    return frame;
}

void DrawWorldSegment(vnDC* dc, ktZoom& zoom, const s_point& from, const s_point& to)
{
    dc->DrawSegment(zoom.WorldToScreen(from), zoom.WorldToScreen(to));
}

// At each end an extension line from the gap above the measured point to the given distance
// along the normal, or the prolongation of a line parent to lineReach along it.
void DrawDistanceExtensions(vnDC* dc, ktDistance& item, ktZoom& zoom, const DistanceFrame& frame, KRReal reach,
                            KRReal lineReach)
{
    for (int i = 0; i < 2; ++i)
    {
        if (const std::shared_ptr<ktLine> line = ktDistanceImage::GetParentLine(item, i))
            ktDistanceImage::DrawLineExtension(dc, &zoom, *line, frame.ends[i] + lineReach * frame.across,
                                               frame.gap);
        else
            DrawWorldSegment(dc, zoom, frame.ends[i] + frame.gap * frame.across,
                             frame.ends[i] + reach * frame.across);
    }
}

} // namespace

void ktDistanceImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    DrawDistance(dc, zoom, item, DisplayKind::Calculation);
}

void ktDistanceImage::DrawDistance(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int fillKind)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktDistance> distance = std::dynamic_pointer_cast<ktDistance>(item.lock());
    if (!distance)
        return;
    vnMathStyle style = MakeItemMathStyle(*distance, zoom);
    style.mode = distance->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    wxRect labelRect = DrawLabel(dc, zoom, item, style);
    LayOutStateIcon(dc, *distance, labelRect);
    ktDisplayProperties& properties = distance->GetDisplayProperties();
    if (properties.GetHideSymbol(distance->GetDisplayKind()))
        return;
    const s_point anchor = distance->GetAttachmentPoint(0);
    if (style.font)
        dc->SetFont(*style.font);
    dc->recorder.SetCurrentTarget(ktDistanceTarget::Figure);
    if (!distance->ownColours)
        return;
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    dc->SetPen(CreateZoomedPen(properties, distance->GetDisplayKind(), zoom));
    dc->SetBrush(wxBrush(properties.GetLineColour(fillKind), wxBRUSHSTYLE_SOLID));
    if (!DrawInlineDimension(dc, *distance, zoom, anchor, labelRect))
        DrawOutsideDimension(dc, *distance, zoom, anchor, labelRect);
    dc->SetPen(wxNullPen);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

wxRect ktDistanceImage::DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style)
{
    const std::shared_ptr<ktDistance> distance = std::dynamic_pointer_cast<ktDistance>(item.lock());
    if (!distance || !dc || !zoom)
        return wxRect();
    ktResult result;
    distance->GetValue(result);
    const int flags = GetLabelMode();
    // Measured once: the size places the label, which is then drawn as measured.
    const ktMeasuredResult measured = resultImage.MeasureResultLine(dc, result, style, flags);
    const wxSize size = measured.GetSize();
    const s_vector worldSize = zoom->ScreenVectorToWorld(s_vector(size.x, size.y));
    const int textHeight = GetItemTextHeight(dc, zoom, *distance);
    distance->SetClearanceGap(zoom->PixelsToWorldLength(textHeight / 2));
    distance->SetLabelSize(s_vector(fabs(worldSize.x), fabs(worldSize.y)));
    dc->recorder.SetCurrentTarget(ktDistanceTarget::Label);
    return resultImage.DrawMeasuredResultAt(dc, result, measured, zoom->WorldToScreen(distance->GetAttachmentPoint(0)),
                                            style, flags);
}

bool ktDistanceImage::DrawInlineDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                                          const wxRect& labelRect)
{
    if (!dc || !zoom)
        return false;
    const DistanceFrame frame = BuildDistanceFrame(dc, item, *zoom, anchor);
    const int h = frame.textHeight;
    const int headRoom = static_cast<int>(1.5 * h);
    const s_point s0 = zoom->WorldToScreen(frame.dimensionEnds[0]);
    const s_point s1 = zoom->WorldToScreen(frame.dimensionEnds[1]);
    if (s0.x == s1.x && s0.y == s1.y)
        return false;
    const s_vector ts = (s0 - s1).normalized();
    const s_point middle = DistanceMidpoint(s0, s1);
    const s_point anchorOnScreen = zoom->WorldToScreen(anchor);
    const s_point centre = middle + dot_product(anchorOnScreen - middle, ts) * ts;
    const int lineWidth = item.GetDisplayProperties().GetLineWidth(item.GetDisplayKind());
    const s_vector cut = GetLabelCutOffset(s0, s1, labelRect, h, lineWidth);
    // Not greater also covers indeterminate lengths, which must not draw.
    const KRReal needed = (anchorOnScreen - middle).length() + cut.length() + KRReal(headRoom);
    if (!(needed <= (s0 - s1).length() * KRReal(0.5)))
        return false;
    dc->DrawSegment(s0, centre + cut);
    dc->DrawSegment(s1, centre - cut);
    DrawDistanceExtensions(dc, item, *zoom, frame, frame.offset + frame.gap, frame.offset);
    const s_vector us = zoom->WorldVectorToScreen(frame.along).normalized();
    dc->DrawArrowHead(s0, -us, kDistanceHeadHalfAngle, h, kDistanceSolidHead);
    dc->DrawArrowHead(s1, us, kDistanceHeadHalfAngle, h, kDistanceSolidHead);
    return true;
}

void ktDistanceImage::DrawOutsideDimension(vnDC* dc, ktDistance& item, ktZoom* zoom, const s_point& anchor,
                                           const wxRect& /*labelRect*/)
{
    if (!dc || !zoom)
        return;
    const DistanceFrame frame = BuildDistanceFrame(dc, item, *zoom, anchor);
    const int h = frame.textHeight;
    // Also false for an indeterminate length: such a label draws alone.
    const KRReal rise = zoom->WorldVectorToScreen(frame.offset * frame.across).length();
    if (!(rise > KRReal(2 * h)))
        return;
    DrawDistanceExtensions(dc, item, *zoom, frame, frame.offset - frame.gap,
                           frame.offset - KRReal(2.0) * frame.gap);
    const KRReal lowered = frame.offset - KRReal(2.0) * frame.gap;
    const s_point x0 = zoom->WorldToScreen(frame.ends[0] + lowered * frame.across);
    const s_point x1 = zoom->WorldToScreen(frame.ends[1] + lowered * frame.across);
    const s_vector t = zoom->WorldVectorToScreen(frame.along).normalized();
    const s_vector stub = KRReal(2 * h) * t;
    dc->DrawSegment(x0 - stub, x0);
    dc->DrawArrowHead(x0, t, kDistanceHeadHalfAngle, h, kDistanceSolidHead);
    dc->DrawSegment(x1, x1 + stub);
    dc->DrawArrowHead(x1, -t, kDistanceHeadHalfAngle, h, kDistanceSolidHead);
}

s_vector ktDistanceImage::GetLabelCutOffset(const s_point& from, const s_point& to, const wxRect& labelRect,
                                            int textHeight, int lineWidth)
{
    const s_vector t = (from - to).normalized();
    const double tx = t.x.value;
    const double ty = t.y.value;
    const double m = std::trunc(textHeight / 2.0 + lineWidth);
    const double a = labelRect.width / 2.0;
    const double b = labelRect.height / 2.0;
    if (std::fabs(a * ty) > std::fabs(tx * b) && std::fabs(a * ty) > std::fabs(tx * (b + m)))
    {
        if (std::fabs(ty) < 1e-8)
            return s_vector(0.0, 0.0);
        return MatchSigns(s_vector((b + m) * tx / ty, b + m), t);
    }
    if (std::fabs((a + m) * ty) < std::fabs(tx * b))
    {
        if (std::fabs(tx) < 1e-8)
            return s_vector(0.0, 0.0);
        return MatchSigns(s_vector(a + m, (a + m) * ty / tx), t);
    }
    const s_vector corner = MatchSigns(s_vector(a, b), t);
    const double across = cross_product(corner, t).value;
    if (!(std::fabs(across) < m))
        return s_vector(0.0, 0.0);
    const double reach = std::fabs(dot_product(corner, t).value) + std::sqrt(m * m - across * across);
    return s_vector(tx * reach, ty * reach);
}

std::shared_ptr<ktLine> ktDistanceImage::GetParentLine(const ktDistance& item, int index)
{
    return std::dynamic_pointer_cast<ktLine>(item.LockParent(index));
}

void ktDistanceImage::DrawLineExtension(vnDC* dc, ktZoom* zoom, const ktLine& line, const s_point& end,
                                        KRReal length)
{
    if (!dc || !zoom)
        return;
    s_point first;
    s_point second;
    const bool hasFirst = line.GetFirstPointLocation(first);
    const bool hasSecond = line.GetSecondPointLocation(second);
    if (!hasFirst && !hasSecond)
        return;
    const s_vector direction = line.GetDirection().normalized();
    const bool fromFirst = hasFirst && (!hasSecond || !(distance(second, end) < distance(first, end)));
    const s_point base = fromFirst ? first : second;
    s_vector outward = fromFirst ? -direction : direction;
    // With both points known, away from the other one, whichever way the line's own
    // direction runs between them.
    if (hasFirst && hasSecond)
    {
        const s_point other = fromFirst ? second : first;
        if (dot_product(base - other, outward) < KRReal(0.0))
            outward = -outward;
    }
    const s_point reach = end + length * outward;
    if (dot_product(reach - base, outward) > KRReal(0.0))
        DrawWorldSegment(dc, *zoom, base, reach);
}

void ktDistanceAnnotationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    if (const std::shared_ptr<ktItem> living = item.lock())
        DrawDistance(dc, zoom, item, living->GetDisplayKind());
}

wxRect ktDistanceAnnotationImage::DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                            vnMathStyle& /*style*/)
{
    const std::shared_ptr<ktDistanceAnnotation> annotation =
        std::dynamic_pointer_cast<ktDistanceAnnotation>(item.lock());
    if (!annotation || !dc || !zoom || !dc->GetDC())
        return wxRect();
    const KRMUIObject formula = annotation->GetText();
    if (formula.IsEmpty())
        return wxRect();
    dc->recorder.SetCurrentTarget(ktDistanceTarget::Label);
    return DrawFormulaLabel(dc, formula, zoom->WorldToScreen(annotation->GetAttachmentPoint(0)),
                            MakeItemMathStyle(*annotation, zoom), GetLabelMode());
}

std::shared_ptr<ktItemTarget> ktDistanceAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                  const wxRect& targetRect, int targetId)
{
    if (!std::dynamic_pointer_cast<ktDistanceAnnotation>(item.lock()))
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestAnnotation>(item, targetRect);
    return std::make_shared<ktDistanceAnnotationTarget>(item, targetId, std::move(request));
}

void ktDistanceConstraintImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    if (const std::shared_ptr<ktItem> living = item.lock())
        DrawDistance(dc, zoom, item, living->GetDisplayKind());
}

std::shared_ptr<ktItemTarget> ktDistanceConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                  const wxRect& targetRect, int targetId)
{
    const std::shared_ptr<ktDistanceConstraint> constraint =
        std::dynamic_pointer_cast<ktDistanceConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, constraint->GetValueText());
    return std::make_shared<ktDistanceConstraintTarget>(item, targetId, std::move(request));
}

int ktDistanceConstraintImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value,
                                             int flag)
{
    return ValidateInDocument(ktCheckedInput::LengthValue, view, item, value, flag);
}

std::shared_ptr<ktItemTarget> ktDistanceMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                               const wxRect& targetRect, int /*targetId*/)
{
    return MakeOutputNameTarget(item, targetRect);
}

std::shared_ptr<ktEditRequest> ktDistanceAnnotationTarget::GetEditRequest(ktDoc* /*document*/)
{
    if (targetId == ktDistanceTarget::Figure)
        return nullptr;
    return request_;
}

std::shared_ptr<ktEditRequest> ktDistanceConstraintTarget::GetEditRequest(ktDoc* /*document*/)
{
    if (targetId == ktDistanceTarget::Figure)
        return nullptr;
    return request_;
}
