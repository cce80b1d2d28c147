#include "engine/mathlayout/MUISuperscript.h"

#include "engine/mathlayout/MUIAligner.h"
#include "engine/mathlayout/MathDisplaySystem.h"

void MUISuperscript::Measure(int level)
{
    box_.dx = 0;
    box_.dy = 0;
    first_->Measure(level);
    second_->Measure(level + 1);
    RowAligner(0).Align(first_->Box(), second_->Box(), box_);
    AlignScript(RequiredMathDisplay().ScriptOverlap(level));
}

void MUISuperscript::AlignScript(int overlap)
{
    SuperscriptAligner(overlap).Align(first_->Box(), second_->Box(), box_);
}

void MUISuperscript::Place(int level, int x, int y)
{
    box_.x = x + box_.dx;
    box_.y = y + box_.dy;
    level_ = level;
    first_->Place(level, box_.x, box_.y);
    second_->Place(level + 1, box_.x, box_.y);
}

void MUISuperscript::Draw(int level, int x, int y)
{
    const int left = x + box_.dx;
    const int top = y + box_.dy;
    first_->Draw(level, left, top);
    second_->Draw(level + 1, left, top);
    box_.x = left;
    box_.y = top;
}

std::wstring MUISuperscript::ToLinearText() const
{
    return first_->ToLinearText() + L"^(" + second_->ToLinearText() + L")";
}

std::wstring MUISuperscript::ToMathML() const
{
    return L"<msup> " + first_->ToMathML() + second_->ToMathML() + L"</msup>";
}

std::wstring MUISuperscript::ToTeX() const
{
    return first_->ToTeX() + L"^{" + second_->ToTeX() + L"}";
}

// ---------------------------------------------------------------------------------------
// MUISubscript

void MUISubscript::AlignScript(int overlap)
{
    SubscriptAligner(overlap).Align(first_->Box(), second_->Box(), box_);
}

std::wstring MUISubscript::ToLinearText() const
{
    return first_->ToLinearText() + L"[" + second_->ToLinearText() + L"]";
}

std::wstring MUISubscript::ToMathML() const
{
    return L"<msub> " + first_->ToMathML() + second_->ToMathML() + L"</msub>";
}

std::wstring MUISubscript::ToTeX() const
{
    return first_->ToTeX() + L"_{" + second_->ToTeX() + L"}";
}
