#pragma once

// Brackets around a content: parentheses, absolute-value bars, and the left brace of a
// piecewise expression (which has no right bracket). The bracket boxes are sized by the
// display and centred on the content.

#include "engine/mathlayout/MUIComposites.h"

class MUIParentheses : public MUIUnaryObject
{
public:
    using MUIUnaryObject::MUIUnaryObject;

    const MUIBox& LeftBracket() const { return left_; }
    const MUIBox& RightBracket() const { return right_; }

    // When the content is an array, a new array with one more row of empty cells becomes the
    // content (the old array, which another tree may share, is left as it is); any other
    // content is left as it is.
    void AddRowToChild();

    int Kind() const override { return MUIKind::Parentheses; }
    void Measure(int level) override;
    void Draw(int level, int x, int y) override;

    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;
    SymKRMUIObject MakeSymbolicTwin() const override;

    // The size of one bracket around content of the given size.
    virtual void BracketSize(int level, int contentWidth, int contentHeight, int& width, int& height);
    virtual void DrawLeftBracket(int level, int x, int y, int width, int height);
    virtual void DrawRightBracket(int level, int x, int y, int width, int height);
    virtual bool HasRightBracket() const { return true; }

private:
    MUIBox left_;
    MUIBox right_;
};

class MUIAbs : public MUIParentheses
{
public:
    using MUIParentheses::MUIParentheses;

    int Kind() const override { return MUIKind::Abs; }
    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;
    SymKRMUIObject MakeSymbolicTwin() const override;

    void BracketSize(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    // A bar down the middle of the bracket box (the right one rounds the other way).
    void DrawLeftBracket(int level, int x, int y, int width, int height) override;
    void DrawRightBracket(int level, int x, int y, int width, int height) override;
};

// Its content is an array of value and condition cells.
class MUIPiecewise : public MUIParentheses
{
public:
    using MUIParentheses::MUIParentheses;

    int Kind() const override { return MUIKind::Piecewise; }
    std::wstring ToLinearText() const override;
    std::wstring ToMathML() const override;
    std::wstring ToTeX() const override;
    SymKRMUIObject MakeSymbolicTwin() const override;

    void BracketSize(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    void DrawLeftBracket(int level, int x, int y, int width, int height) override;
    void DrawRightBracket(int level, int x, int y, int width, int height) override;
    bool HasRightBracket() const override { return false; }
};
