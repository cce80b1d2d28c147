#include "ui/rendering/ktCircleRadiusImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCircleRadius.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/CircVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktDistanceImage.h"
#include "ui/rendering/ktFormulaLabel.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>

namespace file_ktCircleRadiusImage
{
// Slimmer heads than the distance pictures': 15 degrees, two and a half text lines long.
constexpr double kRadiusHeadHalfAngle = 15.0;
constexpr int kRadiusSolidHead = 1;

int RadiusHeadLength(int textHeight)
{
    return static_cast<int>(2.5 * textHeight);
}

bool FiniteRadiusPoint(const s_point& p)
{
    return std::isfinite(p.x.value) && std::isfinite(p.y.value);
}

// The world size of a label of the given pixel size, both components non-negative.
s_vector WorldLabelSize(const ktZoom& zoom, const wxSize& size)
{
    const s_vector world = zoom.ScreenVectorToWorld(s_vector(size.x, size.y));
    return s_vector(std::fabs(world.x.value), std::fabs(world.y.value));
}
} // namespace file_ktCircleRadiusImage

void ktCircleRadiusImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    DrawRadius(dc, zoom, item, DisplayKind::Calculation);
}

void ktCircleRadiusImage::DrawRadius(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int fillKind)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktCircleRadius> radius = std::dynamic_pointer_cast<ktCircleRadius>(item.lock());
    if (!radius)
        return;
    const s_point anchor = radius->GetAttachmentPoint(0);
    vnMathStyle style = MakeItemMathStyle(*radius, zoom);
    style.mode = radius->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    wxRect labelRect = DrawLabel(dc, zoom, item, style);
    LayOutStateIcon(dc, *radius, labelRect);
    ktDisplayProperties& properties = radius->GetDisplayProperties();
    if (properties.GetHideSymbol(radius->GetDisplayKind()))
        return;
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    dc->recorder.SetCurrentTarget(ktCircleRadiusTarget::Figure);
    dc->SetPen(CreateZoomedPen(properties, radius->GetDisplayKind(), zoom));
    dc->SetBrush(wxBrush(properties.GetLineColour(fillKind), wxBRUSHSTYLE_SOLID));
    if (!DrawInlineRadius(dc, zoom, *radius, anchor, labelRect))
        DrawOutsideRadius(dc, zoom, *radius, anchor, labelRect);
    dc->SetPen(wxNullPen);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

bool ktCircleRadiusImage::DrawInlineRadius(vnDC* dc, ktZoom* zoom, ktCircleRadius& item, const s_point& anchor,
                                           const wxRect& labelRect)
{
    using namespace file_ktCircleRadiusImage;
    if (!dc || !zoom)
        return false;
    const int h = GetItemTextHeight(dc, zoom, item);
    const int headRoom = static_cast<int>(1.5 * h);
    const s_point centre = item.GetEndLocation(0);
    const s_point rim = item.GetEndLocation(1);
    if (!FiniteRadiusPoint(centre) || !FiniteRadiusPoint(rim) || !FiniteRadiusPoint(anchor))
        return false;
    const s_vector along = (rim - centre).normalized();
    // The radius turned about the centre onto the ray toward the label.
    const KRReal turn = vector_angle(anchor - centre) - vector_angle(rim - centre);
    const transform toLabel = rotation_about(turn, centre);
    const s_point onRim = toLabel.apply_to_point(rim);
    const s_vector outward = toLabel.apply_to_vector(along);
    const s_point s0 = zoom->WorldToScreen(centre);
    const s_point s1 = zoom->WorldToScreen(onRim);
    if (s0.x == s1.x && s0.y == s1.y)
        return false;
    const int lineWidth = item.GetDisplayProperties().GetLineWidth(item.GetDisplayKind());
    const s_vector cut = ktDistanceImage::GetLabelCutOffset(s0, s1, labelRect, h, lineWidth);
    const s_vector t = (s1 - s0).normalized();
    const s_point middle((s0.x + s1.x) * KRReal(0.5), (s0.y + s1.y) * KRReal(0.5));
    const s_point labelAt = zoom->WorldToScreen(anchor);
    const s_point foot = middle + dot_product(labelAt - middle, t) * t;
    // Not reached also covers indeterminate lengths, which must not draw.
    const KRReal needed = distance(s0, foot) + cut.length() + KRReal(headRoom);
    if (!(distance(s0, s1) >= needed))
        return false;
    dc->DrawSegment(s0, foot + cut);
    dc->DrawSegment(s1, foot - cut);
    dc->DrawArrowHead(s1, zoom->WorldVectorToScreen(outward).normalized(), kRadiusHeadHalfAngle, RadiusHeadLength(h),
                      kRadiusSolidHead);
    return true;
}

void ktCircleRadiusImage::DrawOutsideRadius(vnDC* dc, ktZoom* zoom, ktCircleRadius& item, const s_point& anchor,
                                            const wxRect& labelRect)
{
    using namespace file_ktCircleRadiusImage;
    if (!dc || !zoom || !FiniteRadiusPoint(anchor))
        return;
    const std::shared_ptr<ktItem> parent = item.LockParent(0);
    const KRGObject object = parent ? parent->GetEngineObject() : KRGObject();
    const auto* circle = dynamic_cast<const gcircle*>(object.as_circle());
    if (!circle)
        return;
    KRReal parameter(0.0);
    int status = 0;
    const s_point nearest = circle->project_point(anchor, parameter, status);
    if (!FiniteRadiusPoint(nearest))
        return;
    const int h = GetItemTextHeight(dc, zoom, item);
    const int lineWidth = item.GetDisplayProperties().GetLineWidth(item.GetDisplayKind());
    const s_point labelAt = zoom->WorldToScreen(anchor);
    const s_point rimAt = zoom->WorldToScreen(nearest);
    const s_vector cut = ktDistanceImage::GetLabelCutOffset(rimAt, labelAt, labelRect, h, lineWidth);
    dc->DrawSegment(labelAt + cut, rimAt);
    const s_vector inward = zoom->WorldVectorToScreen((item.GetEndLocation(0) - nearest).normalized()).normalized();
    dc->DrawPixelArrowHead(zoom->WorldToScreenPixel(nearest), inward, kRadiusHeadHalfAngle, RadiusHeadLength(h),
                           kRadiusSolidHead);
}

wxRect ktCircleRadiusImage::DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style)
{
    const std::shared_ptr<ktCircleRadius> radius = std::dynamic_pointer_cast<ktCircleRadius>(item.lock());
    if (!radius || !dc || !zoom)
        return wxRect();
    ktResult result;
    radius->GetValue(result);
    const int flags = GetLabelMode();
    // Measured once: the size places the label, which is then drawn as measured.
    const ktMeasuredResult measured = resultImage.MeasureResultLine(dc, result, style, flags);
    radius->SetLabelSize(file_ktCircleRadiusImage::WorldLabelSize(*zoom, measured.GetSize()));
    dc->recorder.SetCurrentTarget(ktCircleRadiusTarget::Label);
    return resultImage.DrawMeasuredResultAt(dc, result, measured, zoom->WorldToScreen(radius->GetAttachmentPoint(0)),
                                            style, flags);
}

// ---------------------------------------------------------------------------------------
// The annotation, the constraint and the measure

void ktCircleRadiusAnnotationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    if (const std::shared_ptr<ktItem> living = item.lock())
        DrawRadius(dc, zoom, item, living->GetDisplayKind());
}

wxRect ktCircleRadiusAnnotationImage::DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                                vnMathStyle& /*style*/)
{
    const std::shared_ptr<ktCircleRadiusAnnotation> annotation =
        std::dynamic_pointer_cast<ktCircleRadiusAnnotation>(item.lock());
    if (!annotation || !dc || !zoom || !dc->GetDC())
        return wxRect();
    const KRMUIObject formula = annotation->GetText();
    if (formula.IsEmpty())
        return wxRect();
    const vnMathStyle style = MakeItemMathStyle(*annotation, zoom);
    annotation->SetLabelSize(file_ktCircleRadiusImage::WorldLabelSize(*zoom, GetFormulaLabelSize(dc, formula, style)));
    dc->recorder.SetCurrentTarget(ktCircleRadiusTarget::Label);
    return DrawFormulaLabel(dc, formula, zoom->WorldToScreen(annotation->GetAttachmentPoint(0)), style,
                            GetLabelMode());
}

std::shared_ptr<ktItemTarget> ktCircleRadiusAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                      const wxRect& targetRect, int /*targetId*/)
{
    const std::shared_ptr<ktCircleRadiusAnnotation> annotation =
        std::dynamic_pointer_cast<ktCircleRadiusAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestAnnotation>(item, targetRect, annotation->GetLabelText());
    return std::make_shared<ktCircleRadiusAnnotationTarget>(item, std::move(request));
}

void ktCircleRadiusConstraintImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    if (const std::shared_ptr<ktItem> living = item.lock())
        DrawRadius(dc, zoom, item, living->GetDisplayKind());
}

std::shared_ptr<ktItemTarget> ktCircleRadiusConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                      const wxRect& targetRect, int /*targetId*/)
{
    const std::shared_ptr<ktCircleRadiusConstraint> constraint =
        std::dynamic_pointer_cast<ktCircleRadiusConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, constraint->GetValueText());
    return std::make_shared<ktCircleRadiusConstraintTarget>(item, std::move(request));
}

int ktCircleRadiusConstraintImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item,
                                                 const ktValue& value, int flag)
{
    return ValidateInDocument(ktCheckedInput::LengthValue, view, item, value, flag);
}

std::shared_ptr<ktItemTarget> ktCircleRadiusMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                   const wxRect& targetRect, int /*targetId*/)
{
    return MakeOutputNameTarget(item, targetRect);
}
