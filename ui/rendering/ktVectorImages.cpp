#include "ui/rendering/ktVectorImages.h"
#include "ui/rendering/PenAndBrushKeeper.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktLine.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktFormulaLabel.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>

namespace file_ktVectorImages
{
// The head's length and half-width in character widths of the item's text font.
constexpr double kHeadLengthPerChar = 3.2;
constexpr double kHeadHalfWidthPerChar = 0.8;

// The end points of the symbolic segment or vector under the handle's segment view, with the
// variable at the value.
bool EvaluateVectorAt(const KRGObject& object, const SymScalar& variable, const KRReal& value, s_point& tail,
                      s_point& head)
{
    gobject* segment = object.as_segment();
    if (const auto* symbolic = dynamic_cast<const SymGVector*>(segment))
        return symbolic->EndpointsAt(variable, value, tail, head);
    if (const auto* symbolic = dynamic_cast<const SymGSegment*>(segment))
        return symbolic->EndpointsAt(variable, value, tail, head);
    return false;
}

// The label at the coefficient item's anchor, under the label's id: measured at the anchor's
// pixel, the state icon placed against it, then drawn.
void DrawResultLabel(ktItemImage& image, vnDC* dc, ktZoom* zoom, ktVectorCoefficient& item, int flags)
{
    ktResult result;
    item.GetCoefficientResult(result);
    vnMathStyle style = MakeItemMathStyle(item, zoom);
    style.mode = 0;
    dc->recorder.SetCurrentTarget(ktVectorTargetId::Label);
    const s_point anchor = item.GetAttachmentPoint(0);
    wxRect label = image.resultImage.MeasureResult(dc, result, zoom->WorldToScreenPixel(anchor), style, flags);
    image.LayOutStateIcon(dc, item, label);
    image.resultImage.DrawResultAt(dc, result, zoom->WorldToScreen(anchor), style, flags);
}
} // namespace file_ktVectorImages

// --- the vector ---

void ktVectorImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktVector> vector = std::dynamic_pointer_cast<ktVector>(item.lock());
    if (!vector)
        return;
    dc->recorder.SetCurrentTarget(ktVectorTargetId::Vector);
    s_point tail, head;
    if (vector->GetFirstPointLocation(tail) && vector->GetSecondPointLocation(head))
        DrawVector(dc, zoom, *vector, tail, head);
}

bool ktVectorImage::DrawDragged(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                const ktItem::ItemLookup* /*lookup*/, const SymScalar& variable,
                                const KRReal& value)
{
    if (!dc || !zoom || !dc->GetDC())
        return false;
    const std::shared_ptr<ktVector> vector = std::dynamic_pointer_cast<ktVector>(item.lock());
    if (!vector)
        return false;
    dc->recorder.SetCurrentTarget(ktVectorTargetId::Vector);
    s_point tail, head;
    if (!file_ktVectorImages::EvaluateVectorAt(vector->GetEngineObject(), variable, value, tail, head))
        return false;
    DrawVector(dc, zoom, *vector, tail, head);
    return true;
}

void ktVectorImage::DrawVector(vnDC* dc, ktZoom* zoom, ktItem& item, const s_point& tail, const s_point& head)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const PenAndBrushKeeper keep(*dc);
    const s_point from = zoom->WorldToScreen(tail);
    const s_point to = zoom->WorldToScreen(head);
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    const ktDisplayKind kind = item.GetDisplayKind();
    dc->SetPen(CreateZoomedPen(properties, kind, zoom));
    dc->SetBrush(wxBrush(properties.GetLineColour(kind), wxBRUSHSTYLE_SOLID));
    dc->DrawSegment(from, to);
    const int h = GetItemCharWidth(dc, zoom, item);
    dc->DrawArrow(from, to, kSolidArrowHead, static_cast<int>(file_ktVectorImages::kHeadHalfWidthPerChar * h),
                  static_cast<int>(file_ktVectorImages::kHeadLengthPerChar * h));
}

// --- the coefficient items ---

void ktVectorCoefficientMeasureImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktVectorCoefficient> coefficient =
        std::dynamic_pointer_cast<ktVectorCoefficient>(item.lock());
    if (!coefficient)
        return;
    file_ktVectorImages::DrawResultLabel(*this, dc, zoom, *coefficient, GetLabelMode());
}

std::shared_ptr<ktItemTarget> ktVectorCoefficientMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                        const wxRect& targetRect, int /*targetId*/)
{
    if (!std::dynamic_pointer_cast<ktVectorCoefficient>(item.lock()))
        return nullptr;
    return MakeOutputNameTarget(item, targetRect);
}

void ktVectorCoefficientConstraintImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    ktVectorCoefficientMeasureImage::Draw(dc, zoom, item);
}

std::shared_ptr<ktItemTarget> ktVectorCoefficientConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                           const wxRect& targetRect,
                                                                           int /*targetId*/)
{
    const std::shared_ptr<ktVectorCoefficientConstraint> constraint =
        std::dynamic_pointer_cast<ktVectorCoefficientConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, constraint->GetValueText());
    return std::make_shared<ktVectorCoefficientConstraintTarget>(item, std::move(request));
}

int ktVectorCoefficientConstraintImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item,
                                                      const ktValue& value, int flag)
{
    return ValidateInDocument(ktCheckedInput::VectorCoefficient, view, item, value, flag);
}

void ktVectorCoefficientAnnotationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktVectorCoefficientAnnotation> annotation =
        std::dynamic_pointer_cast<ktVectorCoefficientAnnotation>(item.lock());
    if (!annotation)
        return;
    const KRMUIObject formula = annotation->GetText();
    if (formula.IsEmpty())
        return;
    dc->recorder.SetCurrentTarget(ktVectorTargetId::Label);
    const wxPoint at = zoom->WorldToScreenPixel(annotation->GetAttachmentPoint(0));
    const vnMathStyle style = MakeItemMathStyle(*annotation, zoom);
    wxRect label = LayOutItemFormula(dc, formula, at, style, GetLabelMode());
    LayOutStateIcon(dc, *annotation, label);
    DrawItemFormula(dc, formula, at, style, GetLabelMode());
}

std::shared_ptr<ktItemTarget> ktVectorCoefficientAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                           const wxRect& targetRect,
                                                                           int /*targetId*/)
{
    const std::shared_ptr<ktVectorCoefficientAnnotation> annotation =
        std::dynamic_pointer_cast<ktVectorCoefficientAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    const wxString text = annotation->text ? wxString(annotation->text->ToLinearText()) : wxString();
    auto request = MakeEditRequest<ktEditRequestAnnotation>(item, targetRect, text);
    return std::make_shared<ktVectorCoefficientAnnotationTarget>(item, std::move(request));
}
