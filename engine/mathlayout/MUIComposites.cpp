#include "engine/mathlayout/MUIComposites.h"

#include "engine/mathlayout/MUIString.h"

MUIUnaryObject::MUIUnaryObject() : child_(MUIString::MakeEmpty())
{
}

MUIUnaryObject::MUIUnaryObject(const KRMUIObject& child) : child_(MUIString::OrEmpty(child))
{
}

void MUIUnaryObject::SetChild(const KRMUIObject& child)
{
    child_ = MUIString::OrEmpty(child);
}

void MUIUnaryObject::Place(int level, int x, int y)
{
    box_.x = x + box_.dx;
    box_.y = y + box_.dy;
    level_ = level;
    child_->Place(level, box_.x, box_.y);
}

MUIBinaryObject::MUIBinaryObject(const KRMUIObject& first, const KRMUIObject& second)
    : first_(MUIString::OrEmpty(first)), second_(MUIString::OrEmpty(second))
{
}

void MUIBinaryObject::SetFirst(const KRMUIObject& first)
{
    first_ = MUIString::OrEmpty(first);
}

void MUIBinaryObject::SetSecond(const KRMUIObject& second)
{
    second_ = MUIString::OrEmpty(second);
}

void MUIBinaryObject::Place(int level, int x, int y)
{
    box_.x = x + box_.dx;
    box_.y = y + box_.dy;
    level_ = level;
    first_->Place(level, box_.x, box_.y);
    second_->Place(level, box_.x, box_.y);
}

MUITernaryObject::MUITernaryObject(const KRMUIObject& first, const KRMUIObject& second, const KRMUIObject& third)
    : first_(MUIString::OrEmpty(first)), second_(MUIString::OrEmpty(second)), third_(MUIString::OrEmpty(third))
{
}

void MUITernaryObject::SetFirst(const KRMUIObject& first)
{
    first_ = MUIString::OrEmpty(first);
}

void MUITernaryObject::SetSecond(const KRMUIObject& second)
{
    second_ = MUIString::OrEmpty(second);
}

void MUITernaryObject::SetThird(const KRMUIObject& third)
{
    third_ = MUIString::OrEmpty(third);
}

void MUITernaryObject::Place(int level, int x, int y)
{
    box_.x = x + box_.dx;
    box_.y = y + box_.dy;
    level_ = level;
    first_->Place(level, box_.x, box_.y);
    second_->Place(level, box_.x, box_.y);
    third_->Place(level, box_.x, box_.y);
}
