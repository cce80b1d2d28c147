#include "ui/rendering/ktCoordinateImage.h"

#include "document/items/ktCoordinate.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktFormulaLabel.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

namespace file_ktCoordinateImage
{
// The number format of an annotation's formula.
constexpr int kFormulaNumberFormat = 15;
} // namespace file_ktCoordinateImage

void ktCoordinateImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    DrawCoordinate(dc, zoom, item, DisplayKind::Calculation);
}

void ktCoordinateImage::DrawCoordinate(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, int /*displayKind*/)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktCoordinate> coordinate = std::dynamic_pointer_cast<ktCoordinate>(item.lock());
    if (!coordinate)
        return;
    ktResult result;
    coordinate->GetValue(result);
    vnMathStyle style = MakeItemMathStyle(*coordinate, zoom);
    style.mode = coordinate->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    dc->recorder.SetCurrentTarget(ktCoordinateTarget::Label);
    const s_point anchor = coordinate->GetAttachmentPoint(0);
    const int flags = GetLabelMode();
    wxRect label = resultImage.MeasureResult(dc, result, zoom->WorldToScreenPixel(anchor), style, flags);
    LayOutStateIcon(dc, *coordinate, label);
    resultImage.DrawResultAt(dc, result, zoom->WorldToScreen(anchor), style, flags);
}

void ktCoordinateAnnotationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktCoordinateAnnotation> annotation =
        std::dynamic_pointer_cast<ktCoordinateAnnotation>(item.lock());
    if (!annotation)
        return;
    const KRMUIObject formula = annotation->GetText();
    if (formula.IsEmpty())
        return;
    const wxPoint at = zoom->WorldToScreenPixel(annotation->GetAttachmentPoint(0));
    dc->recorder.SetCurrentTarget(ktCoordinateTarget::Label);
    vnMathStyle style = MakeItemMathStyle(*annotation, zoom);
    style.mode = 0;
    style.numberFormat = file_ktCoordinateImage::kFormulaNumberFormat;
    wxRect label = LayOutItemFormula(dc, formula, at, style, GetLabelMode());
    LayOutStateIcon(dc, *annotation, label);
    DrawItemFormula(dc, formula, at, style, GetLabelMode());
}

std::shared_ptr<ktItemTarget> ktCoordinateAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                    const wxRect& targetRect, int /*targetId*/)
{
    const std::shared_ptr<ktCoordinateAnnotation> annotation =
        std::dynamic_pointer_cast<ktCoordinateAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestAnnotation>(item, targetRect, annotation->GetLabelText());
    request->pairInput = true;
    return std::make_shared<ktCoordinateAnnotationTarget>(item, std::move(request));
}

int ktCoordinateAnnotationImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value,
                                               int flag)
{
    return ValidateInDocument(ktCheckedInput::CoordinateAnnotation, view, item, value, flag);
}

void ktCoordinateConstraintImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    if (const std::shared_ptr<ktItem> living = item.lock())
        DrawCoordinate(dc, zoom, item, living->GetDisplayKind());
}

std::shared_ptr<ktItemTarget> ktCoordinateConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                    const wxRect& targetRect, int /*targetId*/)
{
    const std::shared_ptr<ktCoordinateConstraint> constraint =
        std::dynamic_pointer_cast<ktCoordinateConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, constraint->GetValueText());
    request->pairInput = true;
    return std::make_shared<ktCoordinateConstraintTarget>(item, std::move(request));
}

int ktCoordinateConstraintImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value,
                                               int flag)
{
    return ValidateInDocument(ktCheckedInput::CoordinateConstraint, view, item, value, flag);
}

std::shared_ptr<ktItemTarget> ktCoordinateMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                 const wxRect& targetRect, int /*targetId*/)
{
    return MakeOutputNameTarget(item, targetRect);
}
