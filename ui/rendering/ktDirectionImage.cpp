#include "ui/rendering/ktDirectionImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktDirection.h"
#include "document/model/ktDoc.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktFormulaLabel.h"
#include "ui/rendering/ktInputValidation.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"

#include <wx/brush.h>
#include <wx/docview.h>
#include <wx/pen.h>

#include <cmath>

namespace
{
constexpr double kHalfPi = 1.5707963267948966;
// The heads of the angle form make 15 degrees with the arc and are one and a half text lines
// long; the slope's arrows are open and sized by the font.
constexpr double kDirectionHeadHalfAngle = 15.0;
// Legs' ends closer than this (world) give no angle to spread the heads over.
constexpr double kShortestChord = 1e-12;

} // namespace

void ktDirectionImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom)
        return;
    DrawDirection(dc, zoom, item);
}

KRReal ktDirectionImage::GetMarginLength(const ktZoom* zoom) const
{
    return zoom ? zoom->PixelsToWorldLength(margin) : KRReal(0.0);
}

KRReal ktDirectionImage::GetSymbolLength(vnDC* dc, const ktZoom* zoom, ktItem& item) const
{
    if (!zoom)
        return KRReal(0.0);
    return zoom->PixelsToWorldLength(5 * GetItemTextHeight(dc, zoom, item));
}

void ktDirectionImage::DrawDirection(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || !dc->GetDC())
        return;
    const std::shared_ptr<ktDirection> direction = std::dynamic_pointer_cast<ktDirection>(item.lock());
    if (!direction)
        return;
    wxDC* target = dc->GetDC();
    const wxPen savedPen = target->GetPen();
    const wxBrush savedBrush = target->GetBrush();
    // Measured once: each measure selects the item's font on the context.
    const int h = GetItemTextHeight(dc, zoom, *direction);
    const KRReal length = zoom->PixelsToWorldLength(5 * h);
    vnMathStyle style = MakeItemMathStyle(*direction, zoom);
    style.mode = direction->GetValueMode() == ktValueMode::Real ? vnMathStyle::kNumericMode : 0;
    wxRect labelRect = DrawLabel(dc, zoom, item, style);
    LayOutStateIcon(dc, *direction, labelRect);
    const ktDisplayProperties& properties = direction->GetDisplayProperties();
    const ktDisplayKind kind = direction->GetDisplayKind();
    if (properties.GetHideSymbol(kind))
        return;
    dc->recorder.SetCurrentTarget(ktDirectionTargetId::Symbol);
    ktDirectionSymbol symbol;
    SymbolAt(*direction, *zoom, length, h, symbol);
    dc->SetPen(CreateZoomedPen(properties, kind, zoom));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    DrawSymbol(symbol, dc, direction.get(), h);
    dc->SetPen(savedPen);
    dc->SetBrush(savedBrush);
}

wxRect ktDirectionImage::DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& style)
{
    const std::shared_ptr<ktDirection> direction = std::dynamic_pointer_cast<ktDirection>(item.lock());
    if (!direction || !dc || !zoom)
        return wxRect();
    ktResult result;
    direction->GetValue(result);
    direction->SetMarkerRadius(GetSymbolLength(dc, zoom, *direction) + GetMarginLength(zoom));
    const int flags = GetLabelMode();
    const wxSize size = resultImage.GetResultSize(dc, result, style, flags);
    const s_vector worldSize = zoom->ScreenVectorToWorld(s_vector(size.x, size.y));
    direction->SetLabelSize(s_vector(fabs(worldSize.x), fabs(worldSize.y)));
    dc->recorder.SetCurrentTarget(ktDirectionTargetId::Label);
    return resultImage.DrawResultAt(dc, result, zoom->WorldToScreen(direction->GetAttachmentPoint(0)), style, flags);
}

void ktDirectionImage::ComputeSymbol(ktDirection& item, vnDC* dc, const ktZoom* zoom, KRReal symbolLength,
                                     ktDirectionSymbol& symbol) const
{
    if (!zoom)
        return;
    SymbolAt(item, *zoom, symbolLength, GetItemTextHeight(dc, zoom, item), symbol);
}

void ktDirectionImage::SymbolAt(ktDirection& item, const ktZoom& zoom, KRReal L, int h,
                                ktDirectionSymbol& symbol) const
{
    if (item.kind != ktDirectionKind::Slope && item.kind != ktDirectionKind::Direction)
        return;
    ktDirectionFrame frame;
    item.GetAngleFrame(frame);
    const s_vector& U = frame.firstRay;
    const s_vector& V = frame.secondRay;
    const s_point& B = frame.vertex;
    const auto screen = [&zoom](const s_point& world) { return zoom.WorldToScreen(world); };
    symbol.p0 = screen(B);
    if (item.kind == ktDirectionKind::Slope)
    {
        const s_vector D = KRReal(1.5) * L * V;
        symbol.p2 = screen(B + D);
        symbol.p1 = screen(B + s_vector(D.x, KRReal(0.0)));
        return;
    }

    const auto W = [&zoom](int pixels) { return zoom.PixelsToWorldLength(pixels); };
    const KRReal R4 = W(4 * h);
    const KRReal R5 = W(5 * h) + GetMarginLength(&zoom);
    // The line's placement keeps no radial offset of its own, as the angle marker's does not:
    // the arc stands at the least radius.
    KRReal r = R5;
    const s_point E1 = B + (r + R4) * U;
    const s_point E2 = B + (r + R4) * V;
    const KRReal c = (E1 - E2).length();
    symbol.p1 = screen(E1);
    symbol.p2 = screen(E2);

    const KRReal a0 = vector_angle(zoom.ScreenVectorToWorld(symbol.p1 - symbol.p0));
    const KRReal a1 = vector_angle(zoom.ScreenVectorToWorld(symbol.p2 - symbol.p0));
    const KRReal sweep = NormalizeAngle(a1 - a0);
    const KRReal A = W(TextHeightPixels(1.5, h));
    // A head's share of the arc. Legs' ends on one another (a line along the reference
    // direction) leave no chord to divide by: the share of a head on the legs' circle, which
    // the ratio tends to, keeps the guide points finite.
    const KRReal delta = c > KRReal(kShortestChord) ? sweep * A * c.Reciprocal() : A * (r + R4).Reciprocal();

    const KRReal needed = KRReal(4.0) * A;
    if (item.drawing && needed < c)
        item.drawing = false;
    else if (!item.drawing && needed > c)
        item.drawing = true;

    const auto Q = [&](const KRReal& t) { return screen(B + r * unit_vector_at(t)); };
    if (!item.drawing)
    {
        symbol.p3 = Q(a0);
        symbol.p4 = Q(a1);
        if (!(sweep < KRReal(0.0)))
        {
            symbol.p7 = Q(a0 + delta);
            symbol.p8 = Q(a1 - delta);
        }
        else
        {
            symbol.p7 = Q(a0 - delta);
            symbol.p8 = Q(a1 + delta);
        }
        symbol.outside = false;
        return;
    }
    KRReal g;
    if (r > KRReal(0.0))
        g = KRReal(std::tan((W(5 * h) * r.Reciprocal()).value));
    else
    {
        r = r * KRReal(1.125);
        g = (KRReal(kHalfPi) - sweep) * KRReal(0.5);
    }
    symbol.p3 = Q(a0 - g);
    symbol.p4 = Q(a0);
    symbol.p5 = Q(a1);
    symbol.p6 = Q(a1 + g);
    symbol.p7 = Q(a0 - delta);
    symbol.p8 = Q(a1 + delta);
    symbol.outside = true;
}

void ktDirectionImage::DrawSymbol(const ktDirectionSymbol& symbol, vnDC* dc, ktDirection* item, int h) const
{
    if (!dc || !item)
        return;
    if (item->kind == ktDirectionKind::Slope)
    {
        dc->DrawFontSizedArrow(symbol.p0, symbol.p1, kOpenArrowHead);
        dc->DrawFontSizedArrow(symbol.p1, symbol.p2, kOpenArrowHead);
        return;
    }
    if (item->kind != ktDirectionKind::Direction)
        return;
    dc->DrawSegment(symbol.p0, symbol.p1);
    dc->DrawSegment(symbol.p0, symbol.p2);
    dc->DrawArcPoints(symbol.p3, symbol.p4, symbol.p0);
    if (symbol.outside)
        dc->DrawArcPoints(symbol.p5, symbol.p6, symbol.p0);
    dc->SetBrush(wxBrush(item->GetDisplayProperties().GetLineColour(item->GetDisplayKind()), wxBRUSHSTYLE_SOLID));
    const int length = TextHeightPixels(1.5, h);
    const auto head = [&](const s_point& tip, const s_point& guide) {
        dc->DrawArrowHead(tip, (tip - guide).normalized(), kDirectionHeadHalfAngle, length, kSolidArrowHead);
    };
    if (symbol.outside)
    {
        head(symbol.p4, symbol.p7);
        head(symbol.p5, symbol.p8);
    }
    else
    {
        head(symbol.p3, symbol.p7);
        head(symbol.p4, symbol.p8);
    }
}

bool ktDirectionImage::GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour)
{
    const std::shared_ptr<ktDirection> direction = std::dynamic_pointer_cast<ktDirection>(item.lock());
    if (!direction)
        return false;
    const bool selected = (targetId == ktDirectionTargetId::Symbol && direction->vertexDrag) ||
                          (targetId == ktDirectionTargetId::Label && direction->IsOwnSelected());
    return HighlightOfKind(selected ? DisplayKind::Selection : direction->selectionIndex, width, colour);
}

std::shared_ptr<ktItemTarget> ktDirectionImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                          const wxRect& /*targetRect*/, int targetId)
{
    return std::make_shared<ktDirectionItemTarget>(item, targetId);
}

void ktDirectionAnnotationImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || item.expired())
        return;
    DrawDirection(dc, zoom, item);
}

wxRect ktDirectionAnnotationImage::DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item,
                                             vnMathStyle& style)
{
    const std::shared_ptr<ktDirectionAnnotation> annotation =
        std::dynamic_pointer_cast<ktDirectionAnnotation>(item.lock());
    if (!annotation || !dc || !zoom)
        return wxRect();
    annotation->SetMarkerRadius(GetSymbolLength(dc, zoom, *annotation) + GetMarginLength(zoom));
    const KRMUIObject formula = annotation->GetText();
    if (formula.IsEmpty())
        return wxRect();
    const wxSize size = GetFormulaLabelSize(dc, formula, style);
    const s_vector worldSize = zoom->ScreenVectorToWorld(s_vector(size.x, size.y));
    annotation->SetLabelSize(s_vector(fabs(worldSize.x), fabs(worldSize.y)));
    dc->recorder.SetCurrentTarget(ktDirectionTargetId::Label);
    return DrawFormulaLabel(dc, formula, zoom->WorldToScreen(annotation->GetAttachmentPoint(0)), style,
                            GetLabelMode());
}

std::shared_ptr<ktItemTarget> ktDirectionAnnotationImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                   const wxRect& targetRect, int targetId)
{
    const std::shared_ptr<ktDirectionAnnotation> annotation =
        std::dynamic_pointer_cast<ktDirectionAnnotation>(item.lock());
    if (!annotation)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestAnnotation>(item, targetRect, annotation->GetLabelText());
    request->angleValue = true;
    return std::make_shared<ktDirectionAnnotationTarget>(item, targetId, std::move(request));
}

void ktDirectionConstraintImage::Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !zoom || item.expired())
        return;
    DrawDirection(dc, zoom, item);
}

std::shared_ptr<ktItemTarget> ktDirectionConstraintImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                   const wxRect& targetRect, int targetId)
{
    const std::shared_ptr<ktDirectionConstraint> constraint =
        std::dynamic_pointer_cast<ktDirectionConstraint>(item.lock());
    if (!constraint)
        return nullptr;
    auto request = MakeEditRequest<ktEditRequestSymbolic>(item, targetRect, constraint->GetValueText());
    request->angleValue = true;
    return std::make_shared<ktDirectionConstraintTarget>(item, targetId, std::move(request));
}

int ktDirectionConstraintImage::ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value,
                                              int flag)
{
    return ValidateInDocument(ktCheckedInput::PlainValue, view, item, value, flag);
}

std::shared_ptr<ktItemTarget> ktDirectionMeasureImage::GetTarget(const std::weak_ptr<ktItem>& item,
                                                                const wxRect& targetRect, int targetId)
{
    if (!std::dynamic_pointer_cast<ktDirectionMeasure>(item.lock()))
        return nullptr;
    if (targetId == ktDirectionTargetId::Label)
        return MakeOutputNameTarget(item, targetRect);
    return ktDirectionImage::GetTarget(item, targetRect, targetId);
}

bool ktDirectionItemTarget::IsSelected() const
{
    const std::shared_ptr<ktDirection> direction = std::dynamic_pointer_cast<ktDirection>(item.lock());
    if (!direction)
        return false;
    if (targetId == ktDirectionTargetId::Symbol)
        return direction->vertexDrag;
    if (targetId == ktDirectionTargetId::Label)
        return direction->IsOwnSelected();
    return direction->IsOwnSelected() || direction->vertexDrag;
}

void ktDirectionItemTarget::SetSelected(bool selected)
{
    const std::shared_ptr<ktDirection> direction = std::dynamic_pointer_cast<ktDirection>(item.lock());
    if (!direction)
        return;
    if (targetId != ktDirectionTargetId::Label)
        direction->vertexDrag = selected;
    if (targetId != ktDirectionTargetId::Symbol)
        direction->SetOwnSelected(selected);
}
