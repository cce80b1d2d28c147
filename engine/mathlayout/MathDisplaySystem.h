#pragma once

// The display through which formula layouts measure and draw themselves, and the one current
// display they use.
//
// A renderer (the drawing layer's formula renderer, or a test double) implements the
// operations; the layout only calls them. Sizes and coordinates are integer pixels, y growing
// downwards; "level" is the script level (0 the normal size, one more per script or limit).
// An operation whose base has no answer leaves its out-arguments as they were, so callers
// pass them in initialised.
//
// The current display is one process-wide pointer, set through ScopedMathDisplay by the code
// that lays out a formula, on the main thread. Layout never runs on evaluation threads (they
// only build expressions), so the pointer is neither atomic nor thread-local, and one layout
// pass (measure, place, draw) runs at a time.

#include <string>

class MathDisplaySystem
{
public:
    virtual ~MathDisplaySystem() = default;

    // Size of the first n characters of the text; the base measures them with TextExtent.
    virtual void PrefixExtent(const std::wstring& text, int n, int level, int& width, int& height);
    virtual void TextExtent(const std::wstring& text, int level, int& width, int& height);
    virtual int FractionGap(int level);
    virtual int FractionOverhang(int level);
    virtual int FractionHitMargin(int level);
    virtual int ScriptOverlap(int level);
    virtual int ArrayRowGap(int level);
    virtual int ArrayColumnGap(int level);
    virtual int SumSignHeight(int level);
    virtual int IntegralSignHeight(int level);
    virtual void SumSignExtent(int level, int& width, int& height);
    virtual void IntegralSignExtent(int level, int& width, int& height);
    // Where the radicand sits inside the root sign, and the whole sign's size.
    virtual void RadicalSize(int level, int contentWidth, int contentHeight, int& contentDx, int& contentDy,
                             int& width, int& height);
    // The size of one bracket around content of the given size.
    virtual void ParenthesisSize(int level, int contentWidth, int contentHeight, int& width, int& height);
    virtual void BraceSize(int level, int contentWidth, int contentHeight, int& width, int& height);
    virtual void BarSize(int level, int contentWidth, int contentHeight, int& width, int& height);
    // The size of the empty placeholder; the base measures "a".
    virtual void EmptyBoxExtent(int level, int& width, int& height);
    // Text with its top-left corner at (x, y).
    virtual void DrawText(const std::wstring& text, int level, int x, int y);
    virtual void DrawFractionBar(int level, int x1, int x2, int y);
    virtual void DrawLeftParenthesis(int level, int x, int y, int width, int height);
    virtual void DrawRightParenthesis(int level, int x, int y, int width, int height);
    virtual void DrawLeftBrace(int level, int x, int y, int width, int height);
    virtual void DrawRightBrace(int level, int x, int y, int width, int height);
    // A vertical line from y to y + height.
    virtual void DrawBar(int level, int x, int y, int height);
    virtual void DrawRadical(int level, int x, int y, int width, int height);
    virtual void DrawEmptyBox(int x, int y, int width, int height);
    virtual void DrawSumSign(int level, int x, int y);
    virtual void DrawIntegralSign(int level, int x, int y);
    // Caret and selection, used by the formula editor. Hiding shows again, so a display
    // that draws them by inversion needs nothing more.
    virtual void ShowCaret(int x, int top, int bottom);
    virtual void ShowSelection(int x1, int top, int x2, int bottom);
    virtual void HideCaret(int x, int top, int bottom);
    virtual void HideSelection(int x1, int top, int x2, int bottom);
    virtual void MoveCaret(int oldX, int oldTop, int oldBottom, int x, int top, int bottom);
    virtual void MoveSelection(int oldX1, int oldTop, int oldX2, int oldBottom, int x1, int top, int x2, int bottom);
};

// The current display; null while no formula is being laid out.
MathDisplaySystem* CurrentMathDisplay();

// The current display, for the layout classes. Laying out a formula with none set is a
// caller's fault: the program stops with a message rather than drawing nowhere.
MathDisplaySystem& RequiredMathDisplay();

// Makes a display the current one for its lifetime and then restores the one before, so
// scopes nest. Main thread only.
class ScopedMathDisplay
{
public:
    explicit ScopedMathDisplay(MathDisplaySystem* display);
    ~ScopedMathDisplay();
    ScopedMathDisplay(const ScopedMathDisplay&) = delete;
    ScopedMathDisplay& operator=(const ScopedMathDisplay&) = delete;

private:
    MathDisplaySystem* previous_;
};
