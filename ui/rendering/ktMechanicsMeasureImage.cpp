#include "ui/rendering/ktMechanicsMeasureImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/display/ktPropertyMask.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktMechanicsMeasure.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/rendering/ktItemLock.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>

namespace file_ktMechanicsMeasureImage
{
bool IsFinitePoint(const s_vector& p)
{
    return std::isfinite(p.x.value) && std::isfinite(p.y.value);
}

s_point Sum(const s_point& a, const s_point& b)
{
    return s_point(a.x.value + b.x.value, a.y.value + b.y.value);
}

// The world point the measure's line hangs from (see the header).
s_point MeasureAnchor(ktAttachedItem& measure)
{
    const s_point own = measure.GetAttachmentPoint(0);
    const std::shared_ptr<ktItem> parent = measure.GetParent(0).lock();
    if (const auto* attached = dynamic_cast<const ktAttachedItem*>(parent.get()))
        return Sum(attached->GetAttachmentPoint(0), own);
    if (const auto* incidence = dynamic_cast<const ktIncidence*>(parent.get()))
    {
        s_point at;
        KRReal parameter(0.0);
        if (!incidence->GetPointLocation(at, parameter))
            return s_point(0.0, 0.0);
        return Sum(at, own);
    }
    return own;
}

// The request renaming the item's result, for any handle, held by a new target.
std::shared_ptr<ktItemTarget> MakeRenameTarget(const std::weak_ptr<ktItem>& item, const wxRect& rect)
{
    auto request = MakeEditRequest<ktEditRequestOutputName>(item, rect);
    return std::make_shared<ktOutputNameTarget>(item, std::move(request));
}

int StyleMode(const ktItem& item)
{
    return item.GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
}
} // namespace file_ktMechanicsMeasureImage

// ---------------------------------------------------------------------------------------
// ktMechanicsMeasureImage

void ktMechanicsMeasureImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    DrawMeasure(dc, zoom, item, DisplayKind::MechanicsOutput);
}

void ktMechanicsMeasureImage::DrawMeasure(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int kind)
{
    using namespace file_ktMechanicsMeasureImage;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const ktItemLock<ktMechanicsMeasure> measure(item);
    if (!measure)
        return;
    ktResult result;
    measure->GetValue(result);
    vnMathStyle style = MakeItemMathStyle(*measure, zoom);
    style.mode = StyleMode(*measure);

    const s_point anchor = MeasureAnchor(*measure);
    if (!IsFinitePoint(anchor))
        return;
    const s_point s = zoom->WorldToScreen(anchor);
    if (!IsFinitePoint(s))
        return;
    const wxPoint pixel = zoom->WorldToScreenPixel(anchor);
    dc->recorder.SetCurrentTarget(kMechanicsMeasureTarget);

    const PenAndBrushKeeper kept(*dc);
    dc->SetPen(*wxBLACK_PEN);
    const double w = GetItemCharWidth(dc, zoom, *measure);
    const int flags = GetLabelFlags();
    wxRect line = resultImage.MeasureResult(dc, result, pixel, style, flags);
    LayOutStateIcon(dc, *measure, line);

    // The arrow points up, its tip level with the anchor, in the pixel frame (y down).
    const double x0 = line.x - 1.125 * w;
    const double y0 = s.y.value;
    const s_point corners[] = {
        s_point(x0, y0),
        s_point(x0 + 0.6 * w, y0 + 0.8 * w),
        s_point(x0 + 0.1875 * w, y0 + 0.8 * w),
        s_point(x0 + 0.1875 * w, y0 + 2 * w),
        s_point(x0 - 0.1875 * w, y0 + 2 * w),
        s_point(x0 - 0.1875 * w, y0 + 0.8 * w),
        s_point(x0 - 0.6 * w, y0 + 0.8 * w),
    };
    {
        // The fill goes with the arrow: a brush left set would tint the labels drawn next.
        const PenAndBrushKeeper arrowPen(*dc);
        ktDisplayProperties& properties = measure->GetDisplayProperties();
        dc->SetPen(CreateZoomedPen(properties, measure->GetDisplayKind(), zoom));
        dc->SetBrush(wxBrush(properties.GetLineColour(static_cast<ktDisplayKind>(kind)), wxBRUSHSTYLE_SOLID));
        dc->DrawFilledPolygon(7, corners, 0, 0, true, wxODDEVEN_RULE);
    }
    resultImage.DrawResultAt(dc, result, s, style, flags);
}

std::shared_ptr<ktItemTarget> ktMechanicsMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                 const wxRect& targetRect, int /*targetId*/)
{
    return file_ktMechanicsMeasureImage::MakeRenameTarget(item, targetRect);
}

// ---------------------------------------------------------------------------------------
// ktResultantAccelerationImage

void ktResultantAccelerationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktMechanicsMeasureImage;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const ktItemLock<ktResultantAcceleration> acceleration(item);
    if (!acceleration || !acceleration->resultFlag)
        return;
    ktResult result;
    acceleration->GetValue(result);
    vnMathStyle style = MakeItemMathStyle(*acceleration, zoom);
    style.mode = StyleMode(*acceleration);

    s_point anchor(0.0, 0.0);
    const std::shared_ptr<ktItem> parent = acceleration->GetParent(0).lock();
    if (const auto* attached = dynamic_cast<const ktAttachedItem*>(parent.get()))
        anchor = Sum(attached->GetAttachmentPoint(0), acceleration->GetAttachmentPoint(0));
    if (!IsFinitePoint(anchor) || !IsFinitePoint(zoom->WorldToScreen(anchor)))
        return;
    const wxPoint p = zoom->WorldToScreenPixel(anchor);

    dc->recorder.SetCurrentTarget(kMechanicsMeasureTarget);
    const PenAndBrushKeeper kept(*dc);
    dc->SetPen(*wxBLACK_PEN);
    dc->SetTextForeground(acceleration->GetDisplayProperties().GetLineColour(acceleration->GetDisplayKind()));
    dc->DrawText(kMechanicsArrow, p.x, p.y);
    const int w = MeasureTextInFont(*dc, kMechanicsArrow, nullptr).x;
    dc->DrawText(kMechanicsArrow, p.x - w / 4, p.y);
    resultImage.DrawResult(dc, result, wxPoint(p.x + w, p.y), style, ktResultFlag::ShowName);
}

std::shared_ptr<ktItemTarget> ktResultantAccelerationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                      const wxRect& targetRect, int /*targetId*/)
{
    return file_ktMechanicsMeasureImage::MakeRenameTarget(item, targetRect);
}
