#include "ui/rendering/ktDilationImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/docview.h>
#include <wx/pen.h>

namespace
{
// The cross is drawn in the line colour of the transformations' kind.
constexpr ktDisplayKind kTransformKind = 3;
} // namespace

void ktDilationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktDilation> dilation = std::dynamic_pointer_cast<ktDilation>(item.lock());
    if (!dilation)
        return;
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    const int h = GetItemTextHeight(dc, zoom, *dilation);
    const std::shared_ptr<ktItem> centre = dilation->LockParent(0);
    ktResult factor;
    dilation->GetFactorValue(factor);
    vnMathStyle style = MakeItemMathStyle(*dilation, zoom);
    style.mode = dilation->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;

    dc->recorder.SetCurrentTarget(ktDilationTargetId::Label);
    s_point label = zoom->WorldToScreen(dilation->GetAttachmentPoint(0));
    label.y = label.y - KRReal(dc->GetCharHeight()) + KRReal(2.5);
    resultImage.DrawResultAt(dc, factor, label, style, GetLabelMode());

    // A centre that is gone leaves nothing to mark.
    if (!centre)
        return;
    dc->recorder.SetCurrentTarget(ktDilationTargetId::Cross);
    const ktDisplayProperties& properties = dilation->GetDisplayProperties();
    dc->SetPen(CreateZoomedPen(properties, dilation->GetDisplayKind(), zoom));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    s_point c = zoom->WorldToScreen(centre->GetPosition());
    c.y = c.y - KRReal(1.0);
    const KRReal d = KRReal(2.5 * h);
    const s_point tips[4] = {s_point(c.x, c.y + d), s_point(c.x, c.y - d), s_point(c.x - d, c.y),
                             s_point(c.x + d, c.y)};
    dc->DrawSegment(c, tips[0]);
    dc->DrawSegment(tips[1], c);
    dc->DrawSegment(tips[2], c);
    dc->DrawSegment(c, tips[3]);
    dc->SetBrush(wxBrush(properties.GetLineColour(kTransformKind), wxBRUSHSTYLE_SOLID));
    const int halfWidth = static_cast<int>(0.8 * h);
    for (const s_point& tip : tips)
        dc->DrawArrow(c, tip, kSolidArrowHead, halfWidth, h);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

std::shared_ptr<ktItemTarget> ktDilationImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                         int /*targetId*/)
{
    const std::shared_ptr<ktDilation> dilation = std::dynamic_pointer_cast<ktDilation>(item.lock());
    if (!dilation)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, dilation->GetFactorText());
    return std::make_shared<ktDilationTarget>(item, std::move(request));
}

int ktDilationImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag)
{
    return ValidateInDocument(ktCheckedInput::PlainValue, view, item, value, flag);
}

std::shared_ptr<ktEditRequest> ktDilationTarget::GetEditRequest(ktDoc* /*document*/)
{
    return request_;
}
