// The members of vnDC that draw and measure formulas and labels.

#include "ui/drawing/vnDC.h"

#include "engine/core/FormulaLayout.h"
#include "engine/core/KRName.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "ui/drawing/vnClipping.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "ui/drawing/vnGlyphPainter.h"
#include "ui/drawing/vnMath2D.h"
#include "ui/drawing/vnMathLabel.h"
#include "ui/drawing/vnMathRendering.h"
#include "ui/drawing/vnMathStyle.h"

#include <wx/brush.h>
#include <wx/pen.h>

void vnDC::DrawMathLabel(MathDisplaySystem& display, vnMathLabel& label, const vnMathStyle& style)
{
    if (!HasDC())
        return;
    const wxRect rect = label.GetRect();
    if (drawing)
    {
        wxPen pen(style.Ink(), 1, wxPENSTYLE_SOLID);
        pen.SetWidth(style.penWidth);
        SetPen(pen);
        SetBrush(*wxTRANSPARENT_BRUSH);
        SetTextForeground(style.Ink());
        if (style.mode == vnMathStyle::kNumericMode)
            display.DrawText(label.GetText().ToStdWstring(), 0, rect.x, rect.y);
        else if (label.HasFormula())
        {
            const ScopedMathDisplay current = label.UseDisplaySystem(&display);
            label.GetEditor()->Draw(rect.x, rect.y);
        }
    }
    // A hit shape at a label that shows nothing would pick the item at a point.
    if (!rect.IsEmpty())
        RecordRect(rect.x, rect.y, rect.width, rect.height);
}

void vnDC::DrawExpressionAt(const SymExpression& expression, const s_point& centre, const vnMathStyle& style)
{
    if (!HasDC() || !IsFinitePoint(centre))
        return;
    vnMath2D renderer(this, style);
    vnMathLabel label(&renderer, expression, ToPixel(centre), vnMathLabel::kCentred, style);
    const wxRect rect = label.GetRect();
    s_region visible;
    GetVisibleRegion(visible);
    const s_point corner(KRReal(rect.x), KRReal(rect.y));
    const s_point opposite(KRReal(rect.x + rect.width), KRReal(rect.y + rect.height));
    if (!clipToVisible || visible.intersects_segment(corner, opposite))
        DrawMathLabel(renderer, label, style);
}

void vnDC::DrawExpression(const SymExpression& expression, const wxPoint& centre, const vnMathStyle& style)
{
    vnMath2D renderer(this, style);
    vnMathLabel label(&renderer, expression, centre, vnMathLabel::kCentred, style);
    DrawMathLabel(renderer, label, style);
}

void vnDC::DrawMathObject(const KRMUIObject& formula, const wxPoint& centre, const vnMathStyle& style)
{
    vnMath2D renderer(this, style);
    vnMathLabel label(&renderer, formula, centre, vnMathLabel::kCentred, style);
    DrawMathLabel(renderer, label, style);
}

wxSize vnDC::MeasureExpression(const SymExpression& expression, const vnMathStyle& style)
{
    vnMath2D renderer(this, style);
    return vnMathLabel(&renderer, expression, wxPoint(0, 0), vnMathLabel::kCentred, style).GetRect().GetSize();
}

wxSize vnDC::MeasureMathObject(const KRMUIObject& formula, const vnMathStyle& style)
{
    vnMath2D renderer(this, style);
    return vnMathLabel(&renderer, formula, wxPoint(0, 0), vnMathLabel::kCentred, style).GetRect().GetSize();
}

void vnDC::DrawName(const KRName& name, const wxPoint& topLeft, const wxFont* font, const wxColour& colour)
{
    const KRMUIObject formula = NameFormula(name);
    if (formula.Get() == nullptr || !HasDC())
        return;
    vnMathStyle style;
    style.colour = colour;
    if (font != nullptr)
        style.font = font;
    vnMath2D renderer(this, style);
    const ScopedMathDisplay current(&renderer);
    MUIEditor editor(formula);
    editor.Measure();
    SetPen(wxPen(style.Ink(), 1, wxPENSTYLE_SOLID));
    SetBrush(*wxTRANSPARENT_BRUSH);
    // The name in its colour, whatever text colour the context had.
    SetTextForeground(style.Ink());
    if (drawing)
        editor.Draw(topLeft.x, topLeft.y);
    const MUIBox& box = editor.Root()->Box();
    RecordRect(topLeft.x, topLeft.y, box.width + 1, box.height + 1);
}

vnGlyphExtents& vnDC::GlyphExtents()
{
    if (!glyphExtents)
        glyphExtents = std::make_shared<vnGlyphExtents>();
    return *glyphExtents;
}

void vnDC::SetGlyphExtents(std::shared_ptr<vnGlyphExtents> extents)
{
    glyphExtents = std::move(extents);
    if (glyphExtents)
        glyphExtents->ForgetDevices();
}

void vnDC::DrawMeasuredGlyph(wchar_t glyph, int x, int y, const wxSize& extent, vnGlyphTable* table)
{
    if (!HasDC())
        return;
    // A long name in an open editor runs far past the window; its unseen glyphs are only
    // recorded, or a pasted megabyte of text would be painted glyph by glyph at every paint.
    const wxRect box(wxPoint(x, y), extent);
    if (drawing && GetVisibleRect().Intersects(box) &&
        !(paintGlyphs && table != nullptr && GlyphExtents().Painter().Draw(*dc, *table, glyph, x, y, extent)))
        dc->DrawText(wxString(1, glyph), x, y);
    recorder.AddRect(box);
}

void vnDC::DrawMeasuredGlyphs(const vnPlacedGlyph* glyphs, std::size_t count, vnGlyphTable* table)
{
    if (!HasDC())
        return;
    const auto box = [glyphs](std::size_t i) { return wxRect(wxPoint(glyphs[i].x, glyphs[i].y), glyphs[i].extent); };
    if (drawing)
    {
        const wxRect visible = GetVisibleRect();
        const bool painted = paintGlyphs && table != nullptr;
        for (std::size_t i = 0; i < count;)
        {
            if (!visible.Intersects(box(i)))
            {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < count && visible.Intersects(box(end)))
                ++end;
            while (i < end)
            {
                if (painted)
                    i += GlyphExtents().Painter().DrawRun(*dc, *table, glyphs + i, end - i);
                if (i < end)
                {
                    dc->DrawText(wxString(1, glyphs[i].glyph), glyphs[i].x, glyphs[i].y);
                    ++i;
                }
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        recorder.AddRect(box(i));
}
