#include "ui/rendering/ktEquationImage.h"

#include "document/items/ktEquation.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/Validator.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/docview.h>

namespace
{
// The equation is the label: the whole of it picks the item.
constexpr int kLabelTarget = 1;
// The kind of function whose equation is a pair x(t), y(t).
constexpr int kParametricCurve = 2;
} // namespace

void ktEquationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktEquation> equation = std::dynamic_pointer_cast<ktEquation>(item.lock());
    if (!equation || !dc)
        return;
    dc->recorder.SetCurrentTarget(kLabelTarget);
    DrawEquation(dc, zoom, *equation);
}

bool ktEquationImage::DrawEquation(vnDC* dc, ktZoom* zoom, ktEquation& item)
{
    if (!dc || !zoom)
        return false;
    item.UpdateResult();
    vnMathStyle style = MakeItemMathStyle(item, zoom);
    style.mode = 0;
    const s_point anchor = zoom->WorldToScreen(item.GetAttachmentPoint(0));
    wxRect rect = resultImage.DrawResultAt(dc, item.GetDisplayedResult(), anchor, style, GetLabelMode());
    LayOutStateIcon(dc, item, rect);
    return true;
}

std::shared_ptr<ktItemTarget> ktEquationConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                  const wxRect& targetRect, int /*targetId*/)
{
    const std::shared_ptr<ktEquationConstraint> constraint =
        std::dynamic_pointer_cast<ktEquationConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, constraint->GetValueText());
    return std::make_shared<ktEquationConstraintTarget>(item, std::move(request));
}

int ktEquationConstraintImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value,
                                             int flag)
{
    return ValidateInDocument(ktCheckedInput::EquationConstraint, view, item, value, flag);
}

std::shared_ptr<ktItemTarget> ktEquationMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                               const wxRect& targetRect, int /*targetId*/)
{
    return MakeOutputNameTarget(item, targetRect);
}

void ktFunctionEquationConstraintImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktAttachedItem> attached = std::dynamic_pointer_cast<ktAttachedItem>(item.lock());
    if (!attached)
        return;
    const std::shared_ptr<ktFunction> function = std::dynamic_pointer_cast<ktFunction>(attached->LockParent(0));
    s_point location;
    if (!function || !function->GetLocation(location))
        return;
    ktEquationImage::Draw(dc, zoom, item);
}

std::shared_ptr<ktItemTarget> ktFunctionEquationConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                          const wxRect& targetRect,
                                                                          int /*targetId*/)
{
    const std::shared_ptr<ktFunctionEquationConstraint> constraint =
        std::dynamic_pointer_cast<ktFunctionEquationConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, constraint->GetValueText());
    request->pairInput = constraint->GetFunctionKind() == kParametricCurve;
    return std::make_shared<ktFunctionEquationConstraintTarget>(item, std::move(request));
}

int ktFunctionEquationConstraintImage::ValidateInput(wxView* /*view*/, const std::weak_ptr<ktItem>& item,
                                                     const ktValue& value, int flag)
{
    if (!std::dynamic_pointer_cast<ktParametricFunctionEquationConstraint>(item.lock()))
        return 0;
    // The pair test needs nothing of the document, so a view without one still checks.
    IsVectorValidator pair;
    ValidatorManager manager(value.GetExpression(0));
    manager.Add(pair);
    return manager.IsInvalid(flag != 0);
}

std::shared_ptr<ktEditRequest> ktEquationConstraintTarget::GetEditRequest(ktDoc* /*document*/)
{
    return request_;
}
