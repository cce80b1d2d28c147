#pragma once

// The formula renderer: the display (MathDisplaySystem) through which laid-out formulas
// measure and draw themselves on a drawing context, in pixels.
//
// Made on the stack for one drawing task (a label, a value image, a formula being edited),
// made current through ScopedMathDisplay while the layout runs, then dropped. Its fonts and
// metrics are fixed at construction, so a new font or zoom needs a new renderer. It borrows
// the drawing context and the font.
//
// Text is measured and drawn one glyph at a time, each glyph measured alone and the pen
// advanced by its width, so that measuring and drawing agree to the pixel whatever the text
// engine's kerning would do to a whole run. Each glyph's extent is asked of the toolkit
// once per font and drawing context (vnGlyphExtents), so the formulas of one paint share it. Script levels draw text smaller; the
// metrics below do not depend on the level, and the summation and integral signs are drawn
// at twice the main size at every level.
//
// Caret and selection are translucent, so drawing them twice darkens them: they are never
// drawn again to hide them. Hiding asks the renderer's owner to repaint what they covered
// (the editing mode repaints the formula there); without an owner's request it does nothing.
//
// Without a drawing context (or one without a DC) the renderer computes no metrics, its text
// and drawing operations do nothing, text measures leave their out-arguments untouched and
// the sign measures answer 0.

#include "engine/mathlayout/MathDisplaySystem.h"

#include <wx/font.h>
#include <wx/gdicmn.h>

#include "ui/drawing/vnGlyphPainter.h"

#include <functional>
#include <vector>

class vnDC;
struct vnGlyphTable;
class vnMathStyle;
class wxBrush;

// A renderer's spacings in pixels, from the character width and height of its main font;
// each is at least 1 (the fractions of a tiny font would otherwise vanish).
struct vnMathMetrics
{
    // All zero: a renderer without a drawing context.
    vnMathMetrics() = default;
    vnMathMetrics(int charWidth, int charHeight);

    int charHeight = 0;
    int braceWidth = 0;
    int braceExtra = 0;
    int fractionGap = 0;
    int fractionOverhang = 0;
    int barInset = 0;
    int parenInset = 0;
    int parenWidth = 0;
    int parenExtra = 0;
    int scriptShift = 0;
    int radicalStroke = 0;
    int radicalTick = 0;
    int radicalLeft = 0;
    int radicalRight = 0;
    int radicalTop = 0;
    int radicalBottom = 0;
};

class vnMath2D : public MathDisplaySystem
{
public:
    // Asked to repaint a rectangle in pixels.
    using RepaintRequest = std::function<void(const wxRect&)>;

    // The glyphs drawn for the two large operators.
    static constexpr wchar_t kSummationGlyph = L'\u03A3';
    static constexpr wchar_t kIntegralGlyph = L'\u222B';

    vnMath2D(vnDC* dc, const vnMathStyle& style);
    vnMath2D(const vnMath2D&) = delete;
    vnMath2D& operator=(const vnMath2D&) = delete;

    vnDC* GetDC() const { return dc; }
    const vnMathMetrics& Metrics() const { return metrics; }
    // What hiding the caret or the selection asks for: a repaint of the rectangle it covered.
    void SetRepaintRequest(RepaintRequest request) { repaint = std::move(request); }

    // The base font scaled for the script level (level 1 by 0.75, 2 by 0.55, deeper by 0.5,
    // truncated, at least 1 point; level 0 and below unscaled), selected on the drawing
    // context. Nothing happens without a base font.
    void SelectLevelFont(int level);
    // The base font at twice its size, whatever the level.
    void SelectSignFont();

    // The rectangles that a caret and a selection cover: the stroke or area with one pixel
    // around it for the anti-aliased edge.
    static wxRect CaretBounds(int x, int top, int bottom);
    static wxRect SelectionBounds(int x1, int top, int x2, int bottom);

    void TextExtent(const std::wstring& text, int level, int& width, int& height) override;
    int FractionGap(int level) override;
    int FractionOverhang(int level) override;
    int ScriptOverlap(int level) override;
    int SumSignHeight(int level) override;
    int IntegralSignHeight(int level) override;
    void SumSignExtent(int level, int& width, int& height) override;
    void IntegralSignExtent(int level, int& width, int& height) override;
    void RadicalSize(int level, int contentWidth, int contentHeight, int& contentDx, int& contentDy, int& width,
                     int& height) override;
    void ParenthesisSize(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    void BraceSize(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    void BarSize(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    void DrawText(const std::wstring& text, int level, int x, int y) override;
    void DrawFractionBar(int level, int x1, int x2, int y) override;
    void DrawLeftParenthesis(int level, int x, int y, int width, int height) override;
    void DrawRightParenthesis(int level, int x, int y, int width, int height) override;
    void DrawLeftBrace(int level, int x, int y, int width, int height) override;
    void DrawRightBrace(int level, int x, int y, int width, int height) override;
    void DrawBar(int level, int x, int y, int height) override;
    void DrawRadical(int level, int x, int y, int width, int height) override;
    void DrawEmptyBox(int x, int y, int width, int height) override;
    void DrawSumSign(int level, int x, int y) override;
    void DrawIntegralSign(int level, int x, int y) override;
    void ShowCaret(int x, int top, int bottom) override;
    void ShowSelection(int x1, int top, int x2, int bottom) override;
    void HideCaret(int x, int top, int bottom) override;
    void HideSelection(int x1, int top, int x2, int bottom) override;

    // The caret is drawn only while set; the editing mode clears it to blink.
    bool drawCaret = true;

private:
    // Font slots: the script levels 0 to 3, then the sign font.
    static constexpr int kSignSlot = 4;
    static constexpr int kSlots = 5;

    static int LevelSlot(int level);
    bool Usable() const;
    bool HasBaseFont() const;
    void SelectSlot(int slot);
    // The glyph's extent in the slot's font, which is the one selected.
    wxSize GlyphExtent(int slot, wchar_t glyph);
    wxSize SignExtent(wchar_t glyph);
    void DrawSign(wchar_t glyph, int x, int y);
    void DrawBrace(int x, int y, int width, int height, bool left);
    void FillRect(const wxRect& rect, const wxBrush& fill);

    vnDC* dc;
    const wxFont* baseFont;
    vnMathMetrics metrics;
    RepaintRequest repaint;
    wxFont fonts[kSlots];
    // Each slot's glyph table in the drawing context's cache, once its font is made.
    vnGlyphTable* glyphs[kSlots] = {};
    // The run of text being drawn, glyph by glyph; kept for its storage.
    std::vector<vnPlacedGlyph> placed;
};
