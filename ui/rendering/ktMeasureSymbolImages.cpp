#include "ui/rendering/ktMeasureSymbolImages.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktDifferentialEquation.h"
#include "engine/geometry/NumericTransform.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <numbers>

namespace file_ktMeasureSymbolImages
{
// A regular pentagon's width and height for a side of 1.
constexpr double kPentagonWidth = 1.61803399;
constexpr double kPentagonHeight = 1.5383884176;
constexpr double kPentagonTurn = 108.0 * std::numbers::pi / 180.0;
} // namespace file_ktMeasureSymbolImages

std::vector<s_point> ktAreaPerimeterMeasureImage::PentagonBeside(double labelLeft, double anchorY, int textHeight)
{
    using namespace file_ktMeasureSymbolImages;
    const double side = 2.0 * textHeight;
    const s_point q0(labelLeft - side * kPentagonWidth, anchorY + side * kPentagonHeight / 2);
    const s_point q4 = q0 + s_vector(side, 0.0);
    const s_point q1 = rotation_about(KRReal(-kPentagonTurn), q0).apply_to_point(q4);
    const s_point q2 = rotation_about(KRReal(-kPentagonTurn), q1).apply_to_point(q0);
    const s_point q3 = rotation_about(KRReal(kPentagonTurn), q4).apply_to_point(q0);
    return {q0, q1, q2, q3, q4};
}

void ktAreaPerimeterMeasureImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    DrawMeasure(dc, zoom, item, DisplayKind::Calculation);
}

void ktAreaPerimeterMeasureImage::DrawMeasure(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                              int fillKind)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktAreaPerimeterMeasure> measure =
        std::dynamic_pointer_cast<ktAreaPerimeterMeasure>(item.lock());
    if (!measure)
        return;
    ktResult result;
    measure->GetValue(result);
    vnMathStyle style = MakeItemMathStyle(*measure, zoom);
    style.mode = measure->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    const int flags = GetLabelMode();
    dc->recorder.SetCurrentTarget(ktMeasureSymbolTarget::Label);
    const s_point anchor = measure->GetAttachmentPoint(0);
    const wxPoint pixel = zoom->WorldToScreenPixel(anchor);
    const s_point screen = zoom->WorldToScreen(anchor);
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    dc->SetPen(*wxBLACK_PEN);
    const int h = GetItemTextHeight(dc, zoom, *measure);
    wxRect label = resultImage.MeasureResult(dc, result, pixel, style, flags);
    LayOutStateIcon(dc, *measure, label);
    const std::vector<s_point> corners = PentagonBeside(label.x, screen.y.value, h);
    const wxColour colour = measure->GetDisplayProperties().GetLineColour(fillKind);
    const bool area = dynamic_cast<const ktAreaMeasure*>(measure.get()) != nullptr;
    dc->SetBrush(wxBrush(colour, area ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT));
    dc->DrawFilledPolygon(static_cast<int>(corners.size()), corners.data(), 0, 0, true, wxODDEVEN_RULE);
    resultImage.DrawResultAt(dc, result, screen, style, flags);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

std::shared_ptr<ktItemTarget> ktAreaPerimeterMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                    const wxRect& targetRect, int /*targetId*/)
{
    return MakeOutputNameTarget(item, targetRect);
}

void ktDifferentialEquationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (const std::shared_ptr<ktDifferentialEquation> equation =
            std::dynamic_pointer_cast<ktDifferentialEquation>(item.lock()))
        DrawEquation(dc, zoom, *equation);
}

bool ktDifferentialEquationImage::DrawEquation(vnDC* dc, ktZoom* zoom, ktDifferentialEquation& equation)
{
    if (!dc || !zoom || !dc->GetDC())
        return false;
    const wxPoint at = zoom->ViewToScreenPixel(equation.GetViewPosition(zoom));
    // The box shows what its job last produced only once it is told to take it over.
    equation.RefreshShownResult();
    vnMathStyle style = MakeItemMathStyle(equation, zoom);
    style.mode = 0;
    ktResult result;
    equation.GetDisplayResult(result, 0);
    wxRect label = resultImage.DrawResult(dc, result, at, style, GetLabelMode());
    LayOutStateIcon(dc, equation, label);
    return true;
}

std::shared_ptr<ktItemTarget> ktDifferentialEquationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                    const wxRect& targetRect, int /*targetId*/)
{
    return MakeOutputNameTarget(item, targetRect);
}
