#include "ui/rendering/ktPointProportionalImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktFrameAttachment.h"
#include "document/items/ktPointProportional.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/pen.h>

namespace file_ktPointProportionalImage
{
// (x, y) turned by +90 degrees and scaled to unit length.
s_vector TurnedUnit(const s_vector& v)
{
    s_vector turned(-v.y, v.x);
    turned.normalize();
    return turned;
}

s_point Middle(const s_point& a, const s_point& b)
{
    return s_point((a.x + b.x) * KRReal(0.5), (a.y + b.y) * KRReal(0.5));
}

void DrawMark(vnDC& dc, const ktZoom& zoom, const ktProportionalFrame& frame, int charWidth)
{
    const s_point p0 = zoom.WorldToScreen(frame.q0);
    const s_point p1 = zoom.WorldToScreen(frame.q1);
    const s_point p2 = zoom.WorldToScreen(frame.q2);
    const s_point p3 = zoom.WorldToScreen(frame.q3);
    dc.DrawSegment(p0, p1);
    dc.DrawSegment(p2, p3);
    dc.DrawArrow(p2, p3, kSolidArrowHead, charWidth / 2, charWidth);
}
} // namespace file_ktPointProportionalImage

void ktPointProportionalImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktPointProportional> point = std::dynamic_pointer_cast<ktPointProportional>(item.lock());
    if (!point)
        return;
    ktProportionalFrame a;
    ktProportionalFrame b;
    ComputeMarks(point.get(), zoom, dc, a, b);
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();

    ktResult result;
    point->GetValue(result);
    vnMathStyle style = MakeItemMathStyle(*point, zoom);
    style.mode = point->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    dc->recorder.SetCurrentTarget(ktPointProportionalTargetId::Value);
    wxRect textRect =
        resultImage.DrawResultAt(dc, result, zoom->WorldToScreen(point->GetAttachmentPoint(0)), style, GetResultFlags());
    LayOutStateIcon(dc, *point, textRect);

    dc->recorder.SetCurrentTarget(ktPointProportionalTargetId::Marks);
    const ktDisplayProperties& properties = point->GetDisplayProperties();
    if (!properties.GetHideSymbol(point->GetDisplayKind()))
    {
        dc->SetPen(CreateZoomedPen(properties, point->GetDisplayKind(), zoom));
        const int charWidth = GetItemCharWidth(dc, zoom, *point);
        dc->SetBrush(wxBrush(properties.GetLineColour(DisplayKind::Constraint), wxBRUSHSTYLE_SOLID));
        file_ktPointProportionalImage::DrawMark(*dc, *zoom, b, charWidth);
        file_ktPointProportionalImage::DrawMark(*dc, *zoom, a, charWidth);
    }
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

void ktPointProportionalImage::ComputeMarks(ktPointProportional* item, const ktZoom* zoom, vnDC* dc,
                                            ktProportionalFrame& a, ktProportionalFrame& b)
{
    if (!item || !zoom || !dc)
        return;
    using file_ktPointProportionalImage::Middle;
    using file_ktPointProportionalImage::TurnedUnit;
    const int c = GetItemCharWidth(dc, zoom, *item);
    const KRReal l2 = zoom->PixelsToWorldLength(2 * c);
    const KRReal l3 = zoom->PixelsToWorldLength(3 * c);
    const KRReal l5 = zoom->PixelsToWorldLength(5 * c);
    item->SetDefaultLabelDistance(l5);
    const s_vector v = item->GetNormalAtStart();
    const s_point q = item->GetCarrierStart();
    const s_vector w = item->GetNormalAtPoint();
    const s_point p = item->GetPointPosition();
    const s_vector nv = TurnedUnit(v);
    const s_vector nw = TurnedUnit(w);
    s_point r1 = q + l3 * v;
    s_point r2 = p + l3 * w;
    const KRGObject& carrier = item->GetCarrierObject();
    const int code = carrier ? carrier->type_code() : -1;
    if (code == graph_type::gline || code == graph_type::gsegment || code == graph_type::gvector)
    {
        const s_point s = item->GetCarrierEnd();
        if (q.x.value > s.x.value)
        {
            r1 = q - l3 * v;
            r2 = p - l3 * w;
        }
    }
    const s_point m1 = Middle(q, r1);
    const s_point m2 = Middle(p, r2);
    a.q0 = q;
    a.q1 = r1;
    a.q2 = m1;
    b.q0 = p;
    b.q1 = r2;
    b.q2 = m2;
    if (UseForwardArrows(*item, a, b))
    {
        a.q3 = m1 + l2 * nv;
        b.q3 = m2 - l2 * nw;
    }
    else
    {
        a.q3 = m1 - l2 * nv;
        b.q3 = m2 + l2 * nw;
    }
}

bool ktPointProportionalImage::UseForwardArrows(const ktPointProportional& item, const ktProportionalFrame& a,
                                                const ktProportionalFrame& b)
{
    const KRGObject& carrier = item.GetCarrierObject();
    const int code = carrier ? carrier->type_code() : -1;
    if (code == graph_type::gcircle || code == graph_type::gcentral_conic)
        return true;
    if (code == graph_type::gline || code == graph_type::SymGFunction)
    {
        const double dy = a.q0.y.value - a.q1.y.value;
        if (a.q0.x.value >= b.q0.x.value && dy >= 0.0)
            return false;
        if (a.q0.x.value < b.q0.x.value && dy <= 0.0)
            return false;
        return true;
    }
    return false;
}

std::shared_ptr<ktItemTarget> ktPointProportionalImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                 const wxRect& targetRect, int targetId)
{
    const std::shared_ptr<ktPointProportional> point = std::dynamic_pointer_cast<ktPointProportional>(item.lock());
    if (!point)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, point->GetValueText());
    return std::make_shared<ktPointProportionalTarget>(item, targetId, std::move(request));
}

int ktPointProportionalImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value,
                                            int flag)
{
    return ValidateInDocument(ktCheckedInput::PlainValue, view, item, value, flag);
}

std::shared_ptr<ktEditRequest> ktPointProportionalTarget::GetEditRequest(ktDoc* /*document*/)
{
    if (targetId == ktPointProportionalTargetId::Marks)
        return nullptr;
    return request_;
}
