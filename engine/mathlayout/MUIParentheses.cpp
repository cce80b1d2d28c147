#include "engine/mathlayout/MUIParentheses.h"

#include "engine/mathlayout/MUIAligner.h"
#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MathDisplaySystem.h"

void MUIParentheses::AddRowToChild()
{
    if (child_->Kind() != MUIKind::Array)
        return;
    // Another tree may hold the array (every edit builds a new tree around the unchanged
    // parts of the old one): this bracket takes a longer copy, and the array stays as it is.
    child_ = static_cast<const MUIArray&>(*child_).WithRowAdded();
}

void MUIParentheses::Measure(int level)
{
    box_.dx = 0;
    box_.dy = 0;
    child_->Measure(level);
    MUIBox& content = child_->Box();
    int width = 0;
    int height = 0;
    BracketSize(level, content.width, content.height, width, height);
    // Fresh bracket boxes, so nothing of an earlier measurement (at another level) remains.
    left_ = MUIBox();
    left_.width = width;
    left_.height = height;
    right_ = left_;
    MUIBox inner;
    CentreVertically(content, left_, inner);
    CentreVertically(inner, right_, box_);
    const RowAligner row(0);
    row.Align(left_, content, inner);
    if (HasRightBracket())
    {
        row.Align(inner, right_, box_);
        return;
    }
    box_.dx = inner.dx;
    box_.dy = inner.dy;
    box_.height = inner.height;
    box_.width = inner.width;
    box_.axis = inner.axis;
}

void MUIParentheses::Draw(int level, int x, int y)
{
    const int left = x + box_.dx;
    const int top = y + box_.dy;
    DrawLeftBracket(level, left + left_.dx, top + left_.dy, left_.width, left_.height);
    child_->Draw(level, left, top);
    if (HasRightBracket())
        DrawRightBracket(level, left + right_.dx, top + right_.dy, right_.width, right_.height);
    box_.x = left;
    box_.y = top;
}

void MUIParentheses::BracketSize(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    RequiredMathDisplay().ParenthesisSize(level, contentWidth, contentHeight, width, height);
}

void MUIParentheses::DrawLeftBracket(int level, int x, int y, int width, int height)
{
    RequiredMathDisplay().DrawLeftParenthesis(level, x, y, width, height);
}

void MUIParentheses::DrawRightBracket(int level, int x, int y, int width, int height)
{
    RequiredMathDisplay().DrawRightParenthesis(level, x, y, width, height);
}

std::wstring MUIParentheses::ToLinearText() const
{
    return L"(" + child_->ToLinearText() + L")";
}

std::wstring MUIParentheses::ToMathML() const
{
    return L"<mfenced>" + child_->ToMathML() + L"</mfenced>";
}

std::wstring MUIParentheses::ToTeX() const
{
    return L"\\left (" + child_->ToTeX() + L"\\right )";
}

// ---------------------------------------------------------------------------------------
// MUIAbs

void MUIAbs::BracketSize(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    RequiredMathDisplay().BarSize(level, contentWidth, contentHeight, width, height);
}

void MUIAbs::DrawLeftBracket(int level, int x, int y, int width, int height)
{
    RequiredMathDisplay().DrawBar(level, x + width / 2, y, height);
}

void MUIAbs::DrawRightBracket(int level, int x, int y, int width, int height)
{
    RequiredMathDisplay().DrawBar(level, x + width - width / 2, y, height);
}

std::wstring MUIAbs::ToLinearText() const
{
    return L"abs(" + child_->ToLinearText() + L")";
}

std::wstring MUIAbs::ToMathML() const
{
    return L"<mfenced open = '|' close = '|'>" + child_->ToMathML() + L"</mfenced>";
}

std::wstring MUIAbs::ToTeX() const
{
    return L"\\left |" + child_->ToTeX() + L"\\right |";
}

// ---------------------------------------------------------------------------------------
// MUIPiecewise

void MUIPiecewise::BracketSize(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    RequiredMathDisplay().BraceSize(level, contentWidth, contentHeight, width, height);
}

void MUIPiecewise::DrawLeftBracket(int level, int x, int y, int width, int height)
{
    RequiredMathDisplay().DrawLeftBrace(level, x, y, width, height);
}

void MUIPiecewise::DrawRightBracket(int level, int x, int y, int width, int height)
{
    RequiredMathDisplay().DrawRightBrace(level, x, y, width, height);
}

std::wstring MUIPiecewise::ToLinearText() const
{
    return L"piecewise(" + child_->ToLinearText() + L")";
}

std::wstring MUIPiecewise::ToMathML() const
{
    return L"<mfenced open = '{'>" + child_->ToMathML() + L"</mfenced>";
}

std::wstring MUIPiecewise::ToTeX() const
{
    return L"\\left\\{" + child_->ToTeX() + L"\\right.";
}
