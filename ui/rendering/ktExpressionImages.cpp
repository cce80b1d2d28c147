#include "ui/rendering/ktExpressionImages.h"

#include "document/evaluation/ktResult.h"
#include "document/items/ktExpression.h"
#include "engine/core/FormulaLayout.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktFormulaLabel.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <algorithm>

namespace file_ktExpressionImages
{
// The style of the item's formulas in the item's value mode.
vnMathStyle ItemStyle(ktItem& item, const ktZoom* zoom)
{
    vnMathStyle style = MakeItemMathStyle(item, zoom);
    style.mode = item.GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    return style;
}

// The item's pixel: its view position through the view stage alone, which a pan or a zoom
// leaves in place for a pinned item.
wxPoint AnchorOf(ktExpressionAnnotation& item, ktZoom& zoom)
{
    return zoom.ViewToScreenPixel(item.GetViewPosition(&zoom));
}
} // namespace file_ktExpressionImages

// ---------------------------------------------------------------------------------------
// ktPinnedImage
// ---------------------------------------------------------------------------------------

void ktPinnedImage::Draw(vnDC* /*dc*/, ktZoom* /*zoom*/, const std::weak_ptr<ktItem>& /*item*/) {}

bool ktPinnedImage::GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour)
{
    if (targetId == ktExpressionTargetId::Pin)
        return false;
    return ktItemImage::GetHighlight(item, targetId, width, colour);
}

void ktPinnedImage::DrawPinIcon(vnDC* dc, const wxRect& label, int index, int targetId) const
{
    if (index != ktPinPicture::Pinned && index != ktPinPicture::Free)
        return;
    ::DrawPinIcon(dc, label, pictures.Get(index), targetId);
}

void ktPinnedImage::DrawPinIfSelected(vnDC* dc, ktItem& item, const wxRect& label) const
{
    if (item.IsSelected())
        DrawPinIcon(dc, label, ktPinPictures::IndexFor(item), ktExpressionTargetId::Pin);
}

std::shared_ptr<ktEditRequest> ktExpressionAnnotationTarget::GetEditRequest(ktDoc* /*document*/)
{
    return request_;
}

// ---------------------------------------------------------------------------------------
// ktExpressionAnnotationImage
// ---------------------------------------------------------------------------------------

wxRect ktExpressionAnnotationImage::ExpressionAnnotationImage::Draw(vnDC* dc, const KRMUIObject& formula,
                                                                    const wxPoint& at, const vnMathStyle& style,
                                                                    int flags) const
{
    wxRect rect(at.x, at.y, 1, 1);
    if (!dc)
        return rect;
    dc->recorder.SetCurrentTarget(ktExpressionTargetId::Formula);
    const wxSize size = GetFormulaLabelSize(dc, formula, style);
    rect.Union(DrawItemFormula(dc, formula, wxPoint(at.x + size.x / 2, at.y), style, flags));
    return rect;
}

void ktExpressionAnnotationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktExpressionImages;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const auto annotation = std::dynamic_pointer_cast<ktExpressionAnnotation>(item.lock());
    if (!annotation)
        return;
    const KRMUIObject formula = annotation->GetText();
    if (formula.IsEmpty())
    {
        // Nothing to show, but a place to type: the editor of a new annotation opens on the
        // formula's target, which must lie where the annotation stands. Only a recording pass
        // files it; a paint touches nothing.
        if (!dc->recorder.IsRecording())
            return;
        const int height = std::max(GetItemTextHeight(dc, zoom, *annotation), 1);
        const wxPoint at = AnchorOf(*annotation, *zoom);
        dc->recorder.SetCurrentTarget(ktExpressionTargetId::Formula);
        dc->recorder.AddRect(wxRect(at.x, at.y - height / 2, height, height));
        return;
    }
    const vnMathStyle style = ItemStyle(*annotation, zoom);
    wxRect label = formulaPart.Draw(dc, formula, AnchorOf(*annotation, *zoom), style, ktResultFlag::kCentredValue);
    LayOutStateIcon(dc, *annotation, label);
    DrawPinIfSelected(dc, *annotation, label);
}

std::shared_ptr<ktItemTarget> ktExpressionAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                      const wxRect& targetRect, int targetId)
{
    const auto annotation = std::dynamic_pointer_cast<ktExpressionAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    if (targetId == ktExpressionTargetId::Pin)
        return std::make_shared<ktPinTarget>(item);
    std::shared_ptr<ktEditRequest> request;
    if (targetId == ktExpressionTargetId::Formula)
        request = MakeEditRequest<ktEditRequestAnnotation>(item, targetRect, annotation->GetLinearText());
    return std::make_shared<ktExpressionAnnotationTarget>(item, std::move(request));
}

// ---------------------------------------------------------------------------------------
// ktExpressionImage
// ---------------------------------------------------------------------------------------

wxRect ktExpressionImage::ExpressionResultImage::Draw(vnDC* dc, const ktResult& content, const ktResult& result,
                                                      const wxPoint& at, const vnMathStyle& style, int flags) const
{
    wxRect label(at.x, at.y, 1, 1);
    wxRect name = label;
    if (!dc)
        return label;
    // The pieces are filed as two rectangles at the end, not shape by shape.
    const bool recording = dc->recorder.SetRecording(false);
    int x = at.x;
    // Each part is measured once and drawn where its size puts it.
    const auto drawPart = [&](const ktResult& part, int partFlags, bool endingAtX) {
        vnMathStyle partStyle = style;
        const ktMeasuredResult measured = MeasureResultLine(dc, part, partStyle, partFlags);
        const wxSize size = measured.GetSize();
        const s_point topLeft(endingAtX ? x - size.x : x, at.y - size.y / 2);
        DrawMeasuredResultAt(dc, part, measured, topLeft, partStyle, partFlags);
        return wxRect(static_cast<int>(topLeft.x.value), static_cast<int>(topLeft.y.value), size.x, size.y);
    };
    if (result.settings.ShowName())
    {
        // The name alone: the value is left to its own part, the equals sign kept.
        ktResult nameOnly = result;
        nameOnly.settings.diagram = false;
        const wxRect drawn = drawPart(nameOnly, flags | ktResultFlag::KeepRelation, true);
        label.Union(drawn);
        name.Union(drawn);
    }
    if (flags & kShowExpressionPart)
    {
        const wxRect drawn = drawPart(content, ktResultFlag::kAnchored, false);
        label.Union(drawn);
        x += drawn.width;
    }
    ktResult value = result;
    ktResultSettings settings = result.settings;
    settings.showName = false;
    value.SetSettings(settings);
    int valueFlags = ktResultFlag::HideNameWhenHidden | ktResultFlag::RelationWithoutName;
    // After the expression the value keeps its equals sign.
    if (flags & kShowExpressionPart)
        valueFlags |= ktResultFlag::ShowName;
    label.Union(drawPart(value, valueFlags, false));

    dc->recorder.SetRecording(recording);
    if (recording)
    {
        dc->recorder.SetCurrentTarget(ktExpressionTargetId::Name);
        dc->recorder.AddRect(name);
        dc->recorder.SetCurrentTarget(ktExpressionTargetId::Expression);
        dc->recorder.AddRect(label);
    }
    return label;
}

void ktExpressionImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktExpressionImages;
    if (!dc || !zoom || !dc->GetDC())
        return;
    const auto expression = std::dynamic_pointer_cast<ktExpression>(item.lock());
    if (!expression)
        return;
    const vnMathStyle style = ItemStyle(*expression, zoom);
    const wxPoint at = AnchorOf(*expression, *zoom);
    const ktResult content(ktValue(expression->GetEnteredExpression(), 0), ktResultStatus::Complete);
    ktResult result;
    expression->GetValue(result);
    int flags = GetLabelMode();
    if (!expression->GetDisplayProperties().GetHideSymbol(expression->GetDisplayKind()))
        flags |= kShowExpressionPart;
    const wxRect label = labelPart.Draw(dc, content, result, at, style, flags);
    DrawPinIfSelected(dc, *expression, label);
}

std::shared_ptr<ktItemTarget> ktExpressionImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                            const wxRect& targetRect, int targetId)
{
    // An expression is an annotation expression too; both are answered.
    const auto annotation = std::dynamic_pointer_cast<ktExpressionAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    if (targetId == ktExpressionTargetId::Pin)
        return std::make_shared<ktPinTarget>(item);
    const wxString text = annotation->GetLinearText();
    std::shared_ptr<ktEditRequest> request;
    if (targetId == ktExpressionTargetId::Expression)
        request = MakeEditRequest<ktEditRequestExpression>(item, targetRect, text);
    else if (targetId == ktExpressionTargetId::Name)
        request = MakeEditRequest<ktEditRequestOutputName>(item, targetRect, text);
    return std::make_shared<ktExpressionTarget>(item, std::move(request));
}
