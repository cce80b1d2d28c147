#include "ui/rendering/ktLabelImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktLabel.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

void ktLabelImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktLabel> label = std::dynamic_pointer_cast<ktLabel>(item.lock());
    if (!label)
        return;
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    dc->recorder.SetCurrentTarget(ktLabelTargetId::Text);
    const s_point at = zoom->WorldToScreen(label->GetAttachmentPoint(0));
    const wxString text = label->GetLabelText();
    dc->SetFont(GetZoomedTextFont(*label, zoom));
    dc->SetTextForeground(label->GetDisplayProperties().GetTextColour(label->GetDisplayKind()));
    dc->SetPen(*wxGREEN_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawTextAt(text, at);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

std::shared_ptr<ktItemTarget> ktLabelImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                      int /*targetId*/)
{
    const std::shared_ptr<ktLabel> label = std::dynamic_pointer_cast<ktLabel>(item.lock());
    if (!label)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestLabel>(item, targetRect, label->GetLabelText());
    return std::make_shared<ktLabelTarget>(item, std::move(request));
}

std::shared_ptr<ktEditRequest> ktLabelTarget::GetEditRequest(ktDoc* /*document*/)
{
    return request_;
}
