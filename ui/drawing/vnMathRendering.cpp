#include "ui/drawing/vnMathRendering.h"

#include "engine/core/FormulaLayout.h"
#include "engine/core/KRName.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMath2D.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

namespace
{
// The bitmap selected into the memory DC with the font, background, pen and text colour.
void Prepare(wxMemoryDC& memory, wxBitmap& bitmap, const wxFont* font, const wxColour& colour,
             const wxBrush* background)
{
    memory.SelectObject(bitmap);
    if (font != nullptr)
        memory.SetFont(*font);
    if (background != nullptr)
        memory.SetBackground(*background);
    memory.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    memory.SetTextForeground(colour);
}

vnMathStyle StyleOf(const wxColour& colour, const wxFont* font)
{
    vnMathStyle style;
    style.colour = colour;
    if (font != nullptr)
        style.font = font;
    return style;
}
} // namespace

KRMUIObject NameFormula(const KRName& name)
{
    KRMUIObject formula;
    name.ToMUI(formula);
    return formula.IsEmpty() ? KRMUIObject(nullptr) : formula;
}

void RenderNameToBitmap(wxBitmap& bitmap, const KRName& name, const wxFont* font, const wxColour& colour,
                        const wxBrush* background)
{
    const KRMUIObject formula = NameFormula(name);
    if (formula.Get() == nullptr || !bitmap.IsOk())
        return;
    wxMemoryDC memory;
    Prepare(memory, bitmap, font, colour, background);
    {
        vnDC dc(&memory);
        const vnMathStyle style = StyleOf(colour, font);
        vnMath2D renderer(&dc, style);
        const ScopedMathDisplay current(&renderer);
        MUIEditor editor(formula);
        editor.Measure();
        dc.Clear();
        editor.Draw(0, 0);
    }
    memory.SelectObject(wxNullBitmap);
}

void RenderTextToBitmap(wxBitmap& bitmap, const wxString& text, const wxFont* font, const wxColour& colour,
                        const wxBrush* background)
{
    if (!bitmap.IsOk())
        return;
    wxMemoryDC memory;
    Prepare(memory, bitmap, font, colour, background);
    {
        vnDC dc(&memory);
        dc.Clear();
        dc.DrawText(text, 0, 0);
    }
    memory.SelectObject(wxNullBitmap);
}

wxSize MeasureMathLayout(const KRMUIObject& formula, const wxFont* font)
{
    if (formula.Get() == nullptr)
        return wxSize(0, 0);
    wxBitmap pixel(1, 1, -1);
    wxMemoryDC memory(pixel);
    wxGCDCEx smooth(memory);
    smooth.SetUnderlyingDC(&memory);
    vnDC dc(&smooth);
    vnMathStyle style;
    if (font != nullptr)
        style.font = font;
    vnMath2D renderer(&dc, style);
    const ScopedMathDisplay current(&renderer);
    MUIEditor editor(formula);
    editor.Measure();
    const MUIBox& box = editor.Root()->Box();
    return wxSize(box.width + 1, box.height + 1);
}

wxSize MeasureName(const KRName& name, const wxFont* font)
{
    return MeasureMathLayout(NameFormula(name), font);
}
