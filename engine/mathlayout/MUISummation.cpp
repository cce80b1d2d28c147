#include "engine/mathlayout/MUISummation.h"

#include "engine/mathlayout/MUIAligner.h"
#include "engine/mathlayout/MathDisplaySystem.h"

#include <algorithm>

void MUISummation::Measure(int level)
{
    box_.dx = 0;
    box_.dy = 0;
    first_->Measure(level + 1);
    second_->Measure(level + 1);
    third_->Measure(level);
    MUIBox& upper = first_->Box();
    MUIBox& lower = second_->Box();
    MUIBox& body = third_->Box();
    int width = 0;
    int height = 0;
    RequiredMathDisplay().SumSignExtent(level, width, height);
    sign_ = MUIBox();
    sign_.width = width;
    sign_.height = height;
    const ColumnAligner column(0);

    // The sign directly under the upper limit.
    CentreHorizontally(upper, sign_, box_);
    column.Align(upper, sign_, box_);

    // The lower limit under both; centring moves the upper limit and the sign together.
    MUIBox top = box_;
    const int topDx = top.dx;
    CentreHorizontally(top, lower, box_);
    upper.dx += top.dx - topDx;
    sign_.dx += top.dx - topDx;
    column.Align(top, lower, box_);

    // The middle of the sign is the axis; the body goes to the right with its axis on it.
    box_.axis = sign_.height / 2 + upper.height;
    MUIBox left = box_;
    RowAligner(0).Align(left, body, box_);
    AlignAxes(left, body, box_);

    // A body that reaches above the upper limit moves everything down.
    const int e = std::min(upper.dy, body.dy);
    sign_.dy -= e;
    upper.dy -= e;
    lower.dy -= e;
    body.dy -= e;
    box_.axis -= e;
    box_.height -= e;
}

void MUISummation::Place(int level, int x, int y)
{
    box_.x = x + box_.dx;
    box_.y = y + box_.dy;
    level_ = level;
    first_->Place(level + 1, box_.x, box_.y);
    second_->Place(level + 1, box_.x, box_.y);
    third_->Place(level, box_.x, box_.y);
}

void MUISummation::Draw(int level, int x, int y)
{
    const int left = x + box_.dx;
    const int top = y + box_.dy;
    first_->Draw(level + 1, left, top);
    second_->Draw(level + 1, left, top);
    DrawSign(level, left + sign_.dx, top + sign_.dy);
    third_->Draw(level, left, top);
    box_.x = left;
    box_.y = top;
    level_ = level;
}

int MUISummation::SignHeight(int level)
{
    return RequiredMathDisplay().SumSignHeight(level);
}

void MUISummation::DrawSign(int level, int x, int y)
{
    RequiredMathDisplay().DrawSumSign(level, x, y);
}

std::wstring MUISummation::ToLinearText() const
{
    return L"sum(" + third_->ToLinearText() + L"," + second_->ToLinearText() + L"," + first_->ToLinearText() + L")";
}

std::wstring MUISummation::ToMathML() const
{
    return L"<mrow><munderover><mo>&sum;</mo> " + second_->ToMathML() + first_->ToMathML() + L"</munderover> " +
           third_->ToMathML() + L"</mrow>";
}

std::wstring MUISummation::ToTeX() const
{
    return L"\\sum_{" + second_->ToTeX() + L"}^{" + first_->ToTeX() + L"}" + third_->ToTeX();
}

// ---------------------------------------------------------------------------------------
// MUIIntegration

int MUIIntegration::SignHeight(int level)
{
    return RequiredMathDisplay().IntegralSignHeight(level);
}

void MUIIntegration::DrawSign(int level, int x, int y)
{
    RequiredMathDisplay().DrawIntegralSign(level, x, y);
}

std::wstring MUIIntegration::ToLinearText() const
{
    return L"integrate(" + third_->ToLinearText() + L"," + second_->ToLinearText() + L"," + first_->ToLinearText() +
           L")";
}

std::wstring MUIIntegration::IntegralTextWith(const std::wstring& variable) const
{
    return L"integrate(" + third_->ToLinearText() + L"," + variable + L"," + second_->ToLinearText() + L"," +
           first_->ToLinearText() + L")";
}

std::wstring MUIIntegration::ToMathML() const
{
    return L"<mrow><munderover><mo>&int;</mo>" + second_->ToMathML() + first_->ToMathML() + L" </munderover> " +
           third_->ToMathML() + L"</mrow>";
}

std::wstring MUIIntegration::ToTeX() const
{
    return L"\\int\\limits_{" + second_->ToTeX() + L"}^{" + first_->ToTeX() + L"}" + third_->ToTeX();
}
