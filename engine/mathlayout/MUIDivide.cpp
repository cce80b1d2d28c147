#include "engine/mathlayout/MUIDivide.h"

#include "engine/mathlayout/MUIAligner.h"
#include "engine/mathlayout/MathDisplaySystem.h"

void MUIDivide::Measure(int level)
{
    box_.dx = 0;
    box_.dy = 0;
    first_->Measure(level);
    second_->Measure(level);
    MathDisplaySystem& display = RequiredMathDisplay();
    MUIBox& numerator = first_->Box();
    MUIBox& denominator = second_->Box();
    CentreHorizontally(numerator, denominator, box_);
    ColumnAligner(display.FractionGap(level)).Align(numerator, denominator, box_);
    const int overhang = display.FractionOverhang(level);
    numerator.dx += overhang;
    denominator.dx += overhang;
    box_.width += 2 * overhang;
}

void MUIDivide::Draw(int level, int x, int y)
{
    const int left = x + box_.dx;
    const int top = y + box_.dy;
    first_->Draw(level, left, top);
    second_->Draw(level, left, top);
    RequiredMathDisplay().DrawFractionBar(level, left, left + box_.width, top + box_.axis);
    box_.x = left;
    box_.y = top;
    level_ = level;
}

std::wstring MUIDivide::ToLinearText() const
{
    return L"(" + first_->ToLinearText() + L")/(" + second_->ToLinearText() + L")";
}

std::wstring MUIDivide::ToMathML() const
{
    return L"<mfrac>" + first_->ToMathML() + second_->ToMathML() + L"</mfrac>";
}

std::wstring MUIDivide::ToTeX() const
{
    return L"\\dfrac{" + first_->ToTeX() + L"}{" + second_->ToTeX() + L"}";
}
