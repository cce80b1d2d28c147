#include "ui/rendering/ktVelocityAccelerationImages.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktLine.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPoint.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/drawing/vnRectInflation.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/rendering/ktItemLock.h"
#include "ui/rendering/ktMechanicsMeasureImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/pen.h>

#include <cmath>
#include <optional>

namespace file_ktVelocityAccelerationImages
{
bool IsFinitePoint(const s_vector& p)
{
    return std::isfinite(p.x.value) && std::isfinite(p.y.value);
}

// The parent's place plus the item's own offset.
s_point OffsetFromParent(const ktAttachedItem& parent, const ktAttachedItem& item)
{
    const s_point base = parent.GetAttachmentPoint(0);
    const s_point own = item.GetAttachmentPoint(0);
    return s_point(base.x.value + own.x.value, base.y.value + own.y.value);
}

// The two stacked labels of either image: where they go, which is highlighted, in what.
struct LabelPair
{
    wxPoint anchor;
    ktResult first;
    ktResult second;
    vnMathStyle style;
    int lastTarget = 0;
    bool selected = false;
    wxColour colour;
};

// Measures both lines, stacks them below the anchor and draws each under its label's id.
template <class Image>
void DrawLabelPair(Image& image, vnDC& dc, const ktZoom* zoom, ktItem& item, LabelPair& pair)
{
    const int c = GetItemCharWidth(&dc, zoom, item);
    const int gap = ((3 * c) / 2) / 2;
    const int flags = image.GetLabelFlags();
    wxRect firstLine = image.resultImage.MeasureResult(&dc, pair.first, wxPoint(0, 0), pair.style, flags);
    wxRect secondLine = image.resultImage.MeasureResult(&dc, pair.second, wxPoint(0, 0), pair.style, flags);
    const wxPoint firstAt = pair.anchor;
    const wxPoint secondAt(pair.anchor.x, pair.anchor.y + firstLine.height + gap);
    firstLine.Offset(firstAt);
    secondLine.Offset(secondAt);

    dc.recorder.SetCurrentTarget(ktMotionTargetId::Velocity);
    image.DrawArrowLabel(&dc, pair.first, false, firstAt, firstLine, pair.style, flags, pair.colour,
                         pair.selected && pair.lastTarget == ktMotionTargetId::Velocity);
    dc.recorder.SetCurrentTarget(ktMotionTargetId::Acceleration);
    image.DrawArrowLabel(&dc, pair.second, true, secondAt, secondLine, pair.style, flags, pair.colour,
                         pair.selected && pair.lastTarget == ktMotionTargetId::Acceleration);
}

// The arrows at the point, the frame of a highlighted label and the line after the arrow.
wxRect DrawArrowsAndLine(vnDC& dc, const ktResultImage& resultImage, int margin, const ktResult& result,
                         bool doubleArrow, const wxPoint& at, const wxRect& lineRect, vnMathStyle& style, int flags,
                         bool highlighted)
{
    const int w = MeasureTextInFont(dc, kMechanicsArrow, nullptr).x;
    dc.DrawText(kMechanicsArrow, at.x, at.y);
    if (doubleArrow)
        dc.DrawText(kMechanicsArrow, at.x - w / 4, at.y);
    // Drawn, never recorded: a click on the frame's margin picks nothing.
    if (highlighted && dc.drawing)
    {
        wxRect frame = lineRect;
        frame.Offset(w, 0);
        InflateRectUniform(frame, margin);
        dc.DrawRoundedRectangle(frame, margin);
    }
    return resultImage.DrawResult(&dc, result, wxPoint(at.x + w, at.y), style, flags);
}

// The value's text for the editor, to 15 digits; empty for another id or without values.
wxString ValueText(const ktVelocityAcceleration& item, int targetId)
{
    SymExpression velocity;
    SymExpression acceleration;
    if (!item.GetValues(velocity, acceleration))
        return wxString();
    const SymExpression* chosen = targetId == ktMotionTargetId::Velocity       ? &velocity
                                  : targetId == ktMotionTargetId::Acceleration ? &acceleration
                                                                               : nullptr;
    if (!chosen || chosen->IsEmpty())
        return wxString();
    return wxString(chosen->AsString(15));
}
} // namespace file_ktVelocityAccelerationImages

// ---------------------------------------------------------------------------------------
// ktVelocityAccelerationImage

void ktVelocityAccelerationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktVelocityAccelerationImages;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const ktItemLock<ktVelocityAcceleration> motion(item);
    if (!motion)
        return;
    SymExpression velocity;
    SymExpression acceleration;
    if (!motion->GetValues(velocity, acceleration) || velocity.IsEmpty() || acceleration.IsEmpty())
        return;
    const std::shared_ptr<ktItem> held = motion->GetParent(0).lock();
    const auto* parent = dynamic_cast<const ktAttachedItem*>(held.get());
    if (!parent)
        return;
    const s_point anchor = OffsetFromParent(*parent, *motion);
    if (!IsFinitePoint(anchor) || !IsFinitePoint(zoom->WorldToScreen(anchor)))
        return;

    LabelPair pair;
    pair.anchor = zoom->WorldToScreenPixel(anchor);
    pair.first = ktMeasurementResult(velocity, ktResultStatus::Complete);
    pair.second = ktMeasurementResult(acceleration, ktResultStatus::Complete);
    pair.style = MakeItemMathStyle(*motion, zoom);
    pair.style.mode = 0;
    pair.lastTarget = motion->lastTarget;
    pair.selected = motion->IsSelected();
    pair.colour = motion->GetDisplayProperties().GetLineColour(motion->GetDisplayKind());
    const PenAndBrushKeeper kept(*dc);
    DrawLabelPair(*this, *dc, zoom, *motion, pair);
}

wxRect ktVelocityAccelerationImage::DrawArrowLabel(vnDC* dc, const ktResult& result, bool doubleArrow,
                                                   const wxPoint& at, const wxRect& lineRect, vnMathStyle& style,
                                                   int flags, const wxColour& colour, bool highlighted)
{
    if (!dc || !dc->GetDC())
        return wxRect();
    dc->SetTextForeground(colour);
    if (style.font)
        dc->SetFont(*style.font);
    return file_ktVelocityAccelerationImages::DrawArrowsAndLine(*dc, resultImage, margin, result, doubleArrow, at,
                                                                lineRect, style, flags, highlighted);
}

std::shared_ptr<ktItemTarget> ktVelocityAccelerationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                     const wxRect& targetRect, int targetId)
{
    const ktItemLock<ktVelocityAcceleration> motion(item);
    if (!motion)
        return nullptr;
    motion->lastTarget = targetId;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(
        item, targetRect, file_ktVelocityAccelerationImages::ValueText(*motion, targetId));
    request->valueIndex = targetId;
    return std::make_shared<ktVelocityAccelerationTarget>(item, targetId, std::move(request));
}

// ---------------------------------------------------------------------------------------
// ktVelocityAccelerationMeasureImage

void ktVelocityAccelerationMeasureImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktVelocityAccelerationImages;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const ktItemLock<ktVelocityAccelerationMeasure> measure(item);
    if (!measure)
        return;
    const std::shared_ptr<ktItem> parent = measure->GetParent(0).lock();
    std::optional<s_point> anchor;
    if (const auto* attached = dynamic_cast<const ktAttachedItem*>(parent.get()))
        anchor = OffsetFromParent(*attached, *measure);
    else if (dynamic_cast<const ktPoint*>(parent.get()) || dynamic_cast<const ktLine*>(parent.get()))
        anchor = measure->GetAttachmentPoint(0);
    if (!anchor || !IsFinitePoint(*anchor) || !IsFinitePoint(zoom->WorldToScreen(*anchor)))
        return;

    LabelPair pair;
    measure->GetDisplayResults(pair.first, pair.second);
    pair.anchor = zoom->WorldToScreenPixel(*anchor);
    pair.style = MakeItemMathStyle(*measure, zoom);
    pair.style.mode = 0;
    pair.lastTarget = measure->lastTarget;
    pair.selected = measure->IsSelected();
    pair.colour = measure->GetDisplayProperties().GetLineColour(measure->GetDisplayKind());
    const PenAndBrushKeeper kept(*dc);
    dc->SetPen(*wxBLACK_PEN);
    DrawLabelPair(*this, *dc, zoom, *measure, pair);
}

wxRect ktVelocityAccelerationMeasureImage::DrawArrowLabel(vnDC* dc, const ktResult& result, bool doubleArrow,
                                                          const wxPoint& at, const wxRect& lineRect,
                                                          vnMathStyle& style, int flags, const wxColour& colour,
                                                          bool highlighted)
{
    if (!dc || !dc->GetDC())
        return wxRect();
    dc->SetTextForeground(colour);
    return file_ktVelocityAccelerationImages::DrawArrowsAndLine(*dc, resultImage, margin, result, doubleArrow, at,
                                                                lineRect, style, flags, highlighted);
}

std::shared_ptr<ktItemTarget> ktVelocityAccelerationMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                            const wxRect& targetRect, int targetId)
{
    const ktItemLock<ktVelocityAccelerationMeasure> measure(item);
    if (!measure)
        return nullptr;
    measure->lastTarget = targetId;
    auto request = MakeEditRequest<ktEditRequestOutputName>(item, targetRect);
    request->valueIndex = targetId;
    return std::make_shared<ktVelocityAccelerationMeasureTarget>(item, targetId, std::move(request));
}

// ---------------------------------------------------------------------------------------
// The targets

std::shared_ptr<ktEditRequest> ktVelocityAccelerationTarget::GetEditRequest(ktDoc* /*document*/)
{
    return request_;
}

std::shared_ptr<ktEditRequest> ktVelocityAccelerationMeasureTarget::GetEditRequest(ktDoc* /*document*/)
{
    return request_;
}
