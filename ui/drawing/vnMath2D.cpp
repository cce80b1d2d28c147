#include "ui/drawing/vnMath2D.h"

#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "ui/drawing/vnGlyphPainter.h"
#include "ui/drawing/vnMathStyle.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// A fraction of a character size, truncated, but never below one pixel.
int Scaled(int value, double factor)
{
    return std::max(1, static_cast<int>(value * factor));
}

// How much smaller each script level draws its text.
double LevelFactor(int level)
{
    switch (level)
    {
    case 1:
        return 0.75;
    case 2:
        return 0.55;
    default:
        return 0.5;
    }
}

// The caret's pen: solid, butt-ended so that it covers no pixel beyond its two ends.
wxPen CaretPen()
{
    wxPen pen(wxColour(0, 0, 0, 128), 2, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    return pen;
}
} // namespace

namespace file_vnMath2D
{
// A long run of text (a pasted name, a long number) measures the same few glyphs over and
// over; past a few dozen characters the ASCII ones are looked up in the glyph table once per
// run rather than once per character. Short labels skip the local table.
class AsciiExtents
{
public:
    explicit AsciiExtents(std::size_t length) : used_(length > kShortText)
    {
        if (used_)
            sizes_.fill(wxSize(-1, -1));
    }

    template <class Measure> wxSize Get(wchar_t glyph, Measure measure)
    {
        if (!used_ || glyph < 0 || static_cast<std::size_t>(glyph) >= sizes_.size())
            return measure();
        wxSize& size = sizes_[static_cast<std::size_t>(glyph)];
        if (size.x < 0)
            size = measure();
        return size;
    }

private:
    static constexpr std::size_t kShortText = 64;
    bool used_;
    std::array<wxSize, 128> sizes_;
};
} // namespace file_vnMath2D

vnMathMetrics::vnMathMetrics(int cw, int ch)
    : charHeight(ch), braceWidth(cw), braceExtra(Scaled(ch, 0.15)), fractionGap(Scaled(ch, 0.3)),
      fractionOverhang(Scaled(cw, 0.5)), barInset(Scaled(cw, 0.25)), parenInset(Scaled(cw, 0.25)), parenWidth(cw),
      parenExtra(Scaled(ch, 0.15)), scriptShift(Scaled(ch, 0.5)), radicalStroke(Scaled(cw, 0.4)),
      radicalTick(Scaled(cw, 0.2)), radicalLeft(Scaled(cw, 0.875)), radicalRight(Scaled(cw, 0.25)),
      radicalTop(Scaled(ch, 0.1)), radicalBottom(Scaled(ch, 0.05))
{
}

vnMath2D::vnMath2D(vnDC* drawingContext, const vnMathStyle& style) : dc(drawingContext), baseFont(style.font)
{
    if (!Usable())
        return;
    SelectLevelFont(0);
    // Every label of a paint makes a renderer in the same few fonts.
    vnGlyphTable* table = glyphs[0];
    wxSize charSize = table != nullptr ? table->charSize : wxSize(-1, -1);
    if (charSize.x < 0)
    {
        charSize = wxSize(dc->GetCharWidth(), dc->GetCharHeight());
        if (table != nullptr)
            table->charSize = charSize;
    }
    metrics = vnMathMetrics(charSize.x, charSize.y);
}

bool vnMath2D::Usable() const
{
    return dc != nullptr && dc->GetDC() != nullptr;
}

// ---- fonts and glyphs ----

int vnMath2D::LevelSlot(int level)
{
    return std::clamp(level, 0, 3);
}

void vnMath2D::SelectLevelFont(int level)
{
    SelectSlot(LevelSlot(level));
}

void vnMath2D::SelectSignFont()
{
    SelectSlot(kSignSlot);
}

void vnMath2D::SelectSlot(int slot)
{
    if (!Usable() || !HasBaseFont())
        return;
    wxFont& font = fonts[slot];
    if (!font.IsOk())
    {
        vnGlyphExtents& extents = dc->GlyphExtents();
        if (slot == kSignSlot)
            font = extents.Resized(*baseFont, 2 * baseFont->GetPointSize());
        else if (slot > 0)
            font = extents.Resized(*baseFont,
                                   std::max(1, static_cast<int>(baseFont->GetPointSize() * LevelFactor(slot))));
        else
            font = *baseFont;
        glyphs[slot] = &extents.For(*dc->GetDC(), font);
    }
    // Selecting a font costs the toolkit a new text engine font; the one selected last by
    // this renderer is usually still there.
    if (!dc->GetDC()->GetFont().IsSameAs(font))
        dc->SetFont(font);
}

bool vnMath2D::HasBaseFont() const
{
    return baseFont != nullptr && baseFont->IsOk();
}

wxSize vnMath2D::GlyphExtent(int slot, wchar_t glyph)
{
    wxCoord width = 0, height = 0;
    // Without a base font the DC's own font is measured, and that may change between calls.
    if (!HasBaseFont())
    {
        dc->GetDC()->GetTextExtent(wxString(1, glyph), &width, &height);
        return wxSize(width, height);
    }
    auto [entry, added] = glyphs[slot]->glyphs.try_emplace(glyph);
    if (added)
    {
        dc->GetDC()->GetTextExtent(wxString(1, glyph), &width, &height);
        entry->second = wxSize(width, height);
    }
    return entry->second;
}

wxSize vnMath2D::SignExtent(wchar_t glyph)
{
    if (!Usable())
        return wxSize(0, 0);
    SelectSignFont();
    return GlyphExtent(kSignSlot, glyph);
}

void vnMath2D::DrawSign(wchar_t glyph, int x, int y)
{
    if (!Usable())
        return;
    SelectSignFont();
    dc->DrawMeasuredGlyph(glyph, x, y, GlyphExtent(kSignSlot, glyph), HasBaseFont() ? glyphs[kSignSlot] : nullptr);
}

// ---- measuring ----

void vnMath2D::TextExtent(const std::wstring& text, int level, int& width, int& height)
{
    if (!Usable())
        return;
    const int slot = LevelSlot(level);
    SelectSlot(slot);
    width = 0;
    height = 0;
    file_vnMath2D::AsciiExtents ascii(text.size());
    for (wchar_t glyph : text)
    {
        const wxSize size = ascii.Get(glyph, [&] { return GlyphExtent(slot, glyph); });
        width += size.x;
        height = std::max(height, size.y);
    }
}

int vnMath2D::FractionGap(int)
{
    return metrics.fractionGap;
}

int vnMath2D::FractionOverhang(int)
{
    return metrics.fractionOverhang;
}

int vnMath2D::ScriptOverlap(int)
{
    return metrics.scriptShift;
}

int vnMath2D::SumSignHeight(int)
{
    return SignExtent(kSummationGlyph).y;
}

int vnMath2D::IntegralSignHeight(int)
{
    return SignExtent(kIntegralGlyph).y;
}

void vnMath2D::SumSignExtent(int, int& width, int& height)
{
    const wxSize size = SignExtent(kSummationGlyph);
    width = size.x;
    height = size.y;
}

void vnMath2D::IntegralSignExtent(int, int& width, int& height)
{
    const wxSize size = SignExtent(kIntegralGlyph);
    width = size.x;
    height = size.y;
}

void vnMath2D::RadicalSize(int, int contentWidth, int contentHeight, int& contentDx, int& contentDy, int& width,
                           int& height)
{
    contentDx = metrics.radicalLeft;
    contentDy = metrics.radicalTop;
    width = contentWidth + metrics.radicalRight + metrics.radicalLeft;
    height = contentHeight + metrics.radicalBottom + metrics.radicalTop;
}

void vnMath2D::ParenthesisSize(int, int, int contentHeight, int& width, int& height)
{
    width = metrics.parenWidth;
    height = contentHeight + metrics.parenExtra;
}

void vnMath2D::BraceSize(int, int, int contentHeight, int& width, int& height)
{
    width = metrics.braceWidth;
    height = contentHeight + metrics.braceExtra;
}

void vnMath2D::BarSize(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    ParenthesisSize(level, contentWidth, contentHeight, width, height);
}

// ---- drawing ----

void vnMath2D::DrawText(const std::wstring& text, int level, int x, int y)
{
    if (!Usable())
        return;
    const int slot = LevelSlot(level);
    SelectSlot(slot);
    vnGlyphTable* table = HasBaseFont() ? glyphs[slot] : nullptr;
    file_vnMath2D::AsciiExtents ascii(text.size());
    const int right = dc->GetVisibleRect().GetRight();
    placed.clear();
    auto glyph = text.begin();
    for (; glyph != text.end() && x <= right; ++glyph)
    {
        const wxSize extent = ascii.Get(*glyph, [&] { return GlyphExtent(slot, *glyph); });
        placed.push_back({*glyph, x, y, extent});
        x += extent.x;
    }
    dc->DrawMeasuredGlyphs(placed.data(), placed.size(), table);
    // The rest of the run lies wholly past the right edge: it is recorded as one box, so that
    // extents still see it, without a glyph or a record each.
    int width = 0, height = 0;
    for (; glyph != text.end(); ++glyph)
    {
        const wxSize extent = ascii.Get(*glyph, [&] { return GlyphExtent(slot, *glyph); });
        width += extent.x;
        height = std::max(height, extent.y);
    }
    if (width > 0)
        dc->RecordRect(x, y, width, height);
}

void vnMath2D::DrawFractionBar(int, int x1, int x2, int y)
{
    if (Usable())
        dc->DrawLine(x1 + metrics.barInset, y, x2 - metrics.barInset, y);
}

// A rounded rectangle twice the bracket's width, clipped to the bracket's own box, so that
// only its left (right) half shows. Not recorded: the glyphs and bars around it are.
void vnMath2D::DrawLeftParenthesis(int, int x, int y, int width, int height)
{
    if (!Usable() || !dc->drawing)
        return;
    dc->PushClippingRect(x + metrics.parenInset, y, width, height);
    dc->GetDC()->DrawRoundedRectangle(x + metrics.parenInset, y, 2 * width, height, width);
    dc->PopClippingRect();
}

void vnMath2D::DrawRightParenthesis(int, int x, int y, int width, int height)
{
    if (!Usable() || !dc->drawing)
        return;
    dc->PushClippingRect(x, y, width, height);
    dc->GetDC()->DrawRoundedRectangle(x - width, y, 2 * width, height, width);
    dc->PopClippingRect();
}

void vnMath2D::DrawLeftBrace(int, int x, int y, int width, int height)
{
    DrawBrace(x, y, width, height, true);
}

void vnMath2D::DrawRightBrace(int, int x, int y, int width, int height)
{
    DrawBrace(x, y, width, height, false);
}

// A spline from the outer top corner in to the middle, out to the point at half height on
// the inner side, and back to the outer bottom corner.
void vnMath2D::DrawBrace(int x, int y, int width, int height, bool left)
{
    if (!Usable() || !dc->drawing)
        return;
    const int xm = (2 * x + width) / 2;
    const int ym = y + height / 2;
    const int h2 = metrics.charHeight / 2;
    const int bottom = y + height;
    const int xo = left ? x + width : x;
    const int xi = left ? x : x + width;
    wxPoint points[] = {{xo, y},  {xm, y},       {xm, ym - h2}, {xm, ym},     {xi, ym},
                        {xm, ym}, {xm, ym + h2}, {xm, bottom},  {xo, bottom}};
    dc->GetDC()->DrawSpline(9, points);
}

void vnMath2D::DrawBar(int, int x, int y, int height)
{
    if (Usable())
        dc->DrawLine(x, y, x, y + height);
}

// A short tick, the down stroke to the bottom, the long up stroke and the bar over the
// content.
void vnMath2D::DrawRadical(int, int x, int y, int width, int height)
{
    if (!Usable())
        return;
    const int yt = static_cast<int>(y + height - height * 0.375);
    const int g = x + metrics.radicalTick;
    const int e = metrics.radicalStroke;
    dc->DrawLine(x, yt, g, yt);
    dc->DrawLine(g, yt, g + e, y + height);
    dc->DrawLine(g + e, y + height, g + 2 * e, y);
    dc->DrawLine(g + 2 * e, y, x + width, y);
}

void vnMath2D::DrawEmptyBox(int x, int y, int width, int height)
{
    FillRect(wxRect(x, y, width, height), *wxLIGHT_GREY_BRUSH);
}

// Without outline, recorded; the DC's pen and brush are put back.
void vnMath2D::FillRect(const wxRect& rect, const wxBrush& fill)
{
    if (!Usable())
        return;
    const wxPen pen = dc->GetDC()->GetPen();
    const wxBrush brush = dc->GetDC()->GetBrush();
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(fill);
    dc->DrawRectangle(rect, true);
    dc->SetBrush(brush);
    dc->SetPen(pen);
}

void vnMath2D::DrawSumSign(int, int x, int y)
{
    DrawSign(kSummationGlyph, x, y);
}

void vnMath2D::DrawIntegralSign(int, int x, int y)
{
    DrawSign(kIntegralGlyph, x, y);
}

// ---- caret and selection ----

wxRect vnMath2D::CaretBounds(int x, int top, int bottom)
{
    return wxRect(x - 1, std::min(top, bottom), 2, std::abs(bottom - top)).Inflate(1);
}

wxRect vnMath2D::SelectionBounds(int x1, int top, int x2, int bottom)
{
    return wxRect(std::min(x1, x2), std::min(top, bottom), std::abs(x2 - x1), std::abs(bottom - top)).Inflate(1);
}

void vnMath2D::ShowCaret(int x, int top, int bottom)
{
    if (!drawCaret || !Usable())
        return;
    const wxPen pen = dc->GetDC()->GetPen();
    dc->SetPen(CaretPen());
    dc->DrawLine(x, top, x, bottom);
    dc->SetPen(pen);
}

void vnMath2D::ShowSelection(int x1, int top, int x2, int bottom)
{
    FillRect(wxRect(x1, top, x2 - x1, bottom - top), wxBrush(wxColour(0, 0, 0, 64)));
}

void vnMath2D::HideCaret(int x, int top, int bottom)
{
    if (repaint)
        repaint(CaretBounds(x, top, bottom));
}

void vnMath2D::HideSelection(int x1, int top, int x2, int bottom)
{
    if (repaint)
        repaint(SelectionBounds(x1, top, x2, bottom));
}
