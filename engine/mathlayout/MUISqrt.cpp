#include "engine/mathlayout/MUISqrt.h"

#include "engine/mathlayout/MathDisplaySystem.h"

void MUISqrt::Measure(int level)
{
    box_.dx = 0;
    box_.dy = 0;
    child_->Measure(level);
    MUIBox& radicand = child_->Box();
    int width = 0;
    int height = 0;
    RequiredMathDisplay().RadicalSize(level, radicand.width, radicand.height, contentDx_, contentDy_, width, height);
    radicand.dx = contentDx_;
    radicand.dy = contentDy_;
    box_.width = width;
    box_.height = height;
    box_.axis = radicand.axis + contentDy_;
}

void MUISqrt::Draw(int level, int x, int y)
{
    const int left = x + box_.dx;
    const int top = y + box_.dy;
    RequiredMathDisplay().DrawRadical(level, left, top, box_.width, box_.height);
    child_->Draw(level, left, top);
    box_.x = left;
    box_.y = top;
}

std::wstring MUISqrt::ToLinearText() const
{
    return L"sqrt(" + child_->ToLinearText() + L")";
}

std::wstring MUISqrt::ToMathML() const
{
    return L"<msqrt>" + child_->ToMathML() + L"</msqrt>";
}

std::wstring MUISqrt::ToTeX() const
{
    return L"\\sqrt{" + child_->ToTeX() + L"}";
}
