#pragma once

// A run of text in a formula; the empty text is the empty placeholder, drawn as a box that
// shows where something is still to be typed.

#include "engine/core/FormulaCaret.h"

#include <string>

class MUIString : public MUIObject
{
public:
    explicit MUIString(std::wstring text = std::wstring());

    // A handle on a new empty text.
    static KRMUIObject MakeEmpty();
    // The given handle, or a new empty text in place of a null one: the layout classes keep
    // no null children.
    static KRMUIObject OrEmpty(const KRMUIObject& given);

    const std::wstring& Text() const { return text_; }

    int Kind() const override { return MUIKind::String; }
    void Measure(int level) override;
    void Place(int level, int x, int y) override;
    void Draw(int level, int x, int y) override;
    bool IsEmpty() const override { return text_.empty(); }
    bool GetText(std::wstring& text) const override;

    std::wstring ToLinearText() const override { return text_; }
    // An mrow of tokens: each operator character an mo, a run of digits and points an mn,
    // anything else up to the next operator character an mi.
    std::wstring ToMathML() const override;
    // Spelled by the TeX converter, with a name directly before "(" written as a function's
    // name (TeXFunctionName).
    std::wstring ToTeX() const override;
    // The same where parentheses follow the text in a row: a name at its end is applied too.
    std::wstring ToTeXBeforeParentheses() const;

    // A caret index counts the characters before the caret.
    int PositionCount() const override { return static_cast<int>(text_.size()); }
    // The caret index nearest to x: a first guess from the average character width, then
    // character by character to the nearest caret point.
    MUIPosition HitTest(int x, int y) override;
    // x plus the extent of the characters before the caret, at the level of the last Place.
    void CaretPoint(int index, int& x, int& middleY) const override;
    SymKRMUIObject MakeSymbolicTwin() const override;

    // Cutting gives new texts; joining two texts gives one new text.
    KRMUIObject Prefix(int index) override;
    KRMUIObject Suffix(int index) override;
    KRMUIObject AppendString(const KRMUIObject& text) override;
    KRMUIObject PrependString(const KRMUIObject& text) override;
    KRMUIObject Concatenate(const KRMUIObject& other) override;

private:
    std::wstring TeXOf(bool parenthesesFollow) const;

    std::wstring text_;
};
