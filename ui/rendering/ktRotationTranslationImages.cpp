#include "ui/rendering/ktRotationTranslationImages.h"
#include "ui/rendering/PenAndBrushKeeper.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktLine.h"
#include "document/items/ktTransform.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>

#include <cmath>

namespace file_ktRotationTranslationImages
{
// The rotation's arc radius and head length in character widths, the head's half-angle.
constexpr double kArcRadiusPerChar = 3.0;
constexpr double kTurnHeadPerChar = 1.8;
constexpr double kTurnHeadHalfAngle = 15.0;
// The way the rotation's head points on the screen (right and down), before normalising.
constexpr double kTurnHeadX = 0.42;
constexpr double kTurnHeadY = 1.0;

// The translation arrow: its distance from the vector and its length, as parts of the vector's
// length; its head in character widths; what a too-short arrow gains beyond its head, in world
// units, so that the shaft is never shorter than the head.
constexpr double kShiftAside = 0.1;
constexpr double kArrowPart = 0.4;
constexpr double kShiftHeadPerChar = 3.2;
constexpr double kShiftHeadHalfWidthPerChar = 0.8;
constexpr double kShortArrowExtra = 0.008;

s_point At(double x, double y)
{
    return s_point(KRReal(x), KRReal(y));
}

bool IsFinitePoint(const s_point& p)
{
    return p.x.kind == KRReal::Finite && p.y.kind == KRReal::Finite && std::isfinite(p.x.value) &&
           std::isfinite(p.y.value);
}

// The item's pen at the zoom.
void SetMarkPen(vnDC& dc, ktItem& item, const ktZoom* zoom)
{
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    dc.SetPen(CreateZoomedPen(properties, item.GetDisplayKind(), zoom));
}

// A solid brush of the line colour of the item's display kind, for the heads.
wxBrush LineColourBrush(ktItem& item)
{
    return wxBrush(item.GetDisplayProperties().GetLineColour(item.GetDisplayKind()), wxBRUSHSTYLE_SOLID);
}
} // namespace file_ktRotationTranslationImages

// --- rotation ---

void ktRotationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    namespace f = file_ktRotationTranslationImages;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktRotation> rotation = std::dynamic_pointer_cast<ktRotation>(item.lock());
    if (!rotation)
        return;
    const PenAndBrushKeeper keep(*dc);

    ktResult angle;
    rotation->GetAngleValue(angle);
    vnMathStyle style = MakeItemMathStyle(*rotation, zoom);
    style.mode = rotation->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    dc->recorder.SetCurrentTarget(ktRotationTargetId::Label);
    s_point label = zoom->WorldToScreen(rotation->GetAttachmentPoint(0));
    label.y = label.y - KRReal(dc->GetCharHeight());
    resultImage.DrawResultAt(dc, angle, label, style, GetLabelMode());

    // A centre that is gone leaves nothing to turn about.
    const std::shared_ptr<ktItem> centre = rotation->LockParent(0);
    if (!centre)
        return;
    const s_point c = centre->GetPosition();
    if (!f::IsFinitePoint(c))
        return;
    dc->recorder.SetCurrentTarget(ktRotationTargetId::Arc);
    f::SetMarkPen(*dc, *rotation, zoom);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    const int h = GetItemCharWidth(dc, zoom, *rotation);
    const double r = zoom->PixelsToWorldLength(static_cast<int>(f::kArcRadiusPerChar * h)).value;
    const double d = r / std::sqrt(2.0);
    const double cx = c.x.value, cy = c.y.value;
    const s_point lowerLeft = zoom->WorldToScreen(f::At(cx - d, cy - d));
    const s_point lowerRight = zoom->WorldToScreen(f::At(cx + d, cy - d));
    // Counter-clockwise on the screen from the lower right over the top to the lower left.
    dc->DrawArcPoints(lowerRight, lowerLeft, zoom->WorldToScreen(c));
    dc->SetBrush(f::LineColourBrush(*rotation));
    const s_vector way = s_vector(KRReal(f::kTurnHeadX), KRReal(f::kTurnHeadY)).normalized();
    dc->DrawArrowHead(lowerLeft, way, f::kTurnHeadHalfAngle, static_cast<int>(f::kTurnHeadPerChar * h),
                      kSolidArrowHead);
}

std::shared_ptr<ktItemTarget> ktRotationImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                         int /*targetId*/)
{
    const std::shared_ptr<ktRotation> rotation = std::dynamic_pointer_cast<ktRotation>(item.lock());
    if (!rotation)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, rotation->GetAngleText());
    request->angleValue = true;
    return std::make_shared<ktRotationTarget>(item, std::move(request));
}

int ktRotationImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag)
{
    return ValidateInDocument(ktCheckedInput::PlainValue, view, item, value, flag);
}

// --- translation ---

void ktTranslationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    namespace f = file_ktRotationTranslationImages;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktTranslation> translation = std::dynamic_pointer_cast<ktTranslation>(item.lock());
    if (!translation)
        return;
    const std::shared_ptr<ktLine> vector = std::dynamic_pointer_cast<ktLine>(translation->LockParent(0));
    if (!vector)
        return;
    const KRGObject object = vector->GetEngineObject();
    if (!object || object.Get()->type_code() != graph_type::gvector)
        return;
    s_point tail, head;
    if (!vector->GetFirstPointLocation(tail) || !vector->GetSecondPointLocation(head) || !f::IsFinitePoint(tail) ||
        !f::IsFinitePoint(head))
        return;
    const double dx = head.x.value - tail.x.value, dy = head.y.value - tail.y.value;
    const double length = std::hypot(dx, dy);
    // A vector of no length has no direction to show.
    if (!(length > 0) || !std::isfinite(length))
        return;
    const double ux = dx / length, uy = dy / length;
    // The unit normal turned by +90 degrees, and the mark's centre beside the midpoint.
    const double mx = -uy, my = ux;
    const double sx = (tail.x.value + head.x.value) / 2 + f::kShiftAside * mx;
    const double sy = (tail.y.value + head.y.value) / 2 + f::kShiftAside * my;
    const double half = f::kArrowPart * length / 2;
    const s_point tip = zoom->WorldToScreen(f::At(sx + half * ux, sy + half * uy));

    const PenAndBrushKeeper keep(*dc);
    dc->recorder.SetCurrentTarget(0);
    f::SetMarkPen(*dc, *translation, zoom);
    dc->SetBrush(f::LineColourBrush(*translation));
    const int h = GetItemCharWidth(dc, zoom, *translation);
    const int headLength = static_cast<int>(f::kShiftHeadPerChar * h);
    const double headWorld = zoom->PixelsToWorldLength(headLength).value;
    s_point from;
    if (2 * half <= headWorld)
    {
        const double back = headWorld + f::kShortArrowExtra;
        from = zoom->WorldToScreen(f::At(sx + half * ux - back * ux, sy + half * uy - back * uy));
    }
    else
        from = zoom->WorldToScreen(f::At(sx - half * ux, sy - half * uy));
    dc->DrawArrow(from, tip, kSolidArrowHead, static_cast<int>(f::kShiftHeadHalfWidthPerChar * h), headLength);
}
