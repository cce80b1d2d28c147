// The base rules of MUIObject's caret operations, which leaves and text objects use and the
// composite layout classes (engine/mathlayout) override.

#include "engine/core/FormulaCaret.h"

#include <algorithm>

void MUIPosition::ScreenPoint(int& x, int& top, int& bottom) const
{
    if (object.Get() == nullptr)
        return;
    int middle = 0;
    object->CaretPoint(index, x, middle);
    top = object->Box().y;
    bottom = object->Box().y + object->Box().height;
}

MUISelection::MUISelection(KRMUIObject node, int a, int b)
    : object(std::move(node)), start(std::min(a, b)), end(std::max(a, b))
{
}

void MUISelection::ScreenRect(int& x1, int& top, int& x2, int& bottom) const
{
    if (object.Get() == nullptr)
        return;
    int middle = 0;
    object->CaretPoint(start, x1, middle);
    object->CaretPoint(end, x2, middle);
    top = object->Box().y;
    bottom = object->Box().y + object->Box().height;
}

int MUIObject::Navigate(MUIPosition& position, int direction, bool)
{
    if (!position.IsOn(this) || !IsMUIDirection(direction))
        return MUINavigation::NotHere;
    if (direction == MUIDirection::Left)
    {
        if (position.index <= 0)
            return MUINavigation::Leave;
        --position.index;
        return MUINavigation::Moved;
    }
    if (direction == MUIDirection::Right)
    {
        if (position.index >= PositionCount())
            return MUINavigation::Leave;
        ++position.index;
        return MUINavigation::Moved;
    }
    return MUINavigation::Leave;
}

void MUIObject::LeaveChild(MUIPosition&, int)
{
}

bool MUIObject::Contains(const MUIPosition& position) const
{
    return position.IsOn(this);
}

MUIPosition MUIObject::HitTest(int, int)
{
    return MUIPosition(KRMUIObject(this), 0);
}

void MUIObject::CaretPoint(int index, int& x, int& middleY) const
{
    if (index == 0)
        x = box_.x;
    else if (index == 1)
        x = box_.x + box_.width;
    middleY = (2 * box_.y + box_.height) / 2;
}

MUISelection MUIObject::SelectionBetween(const MUIPosition& p, const MUIPosition& q)
{
    if (p.IsOn(this) && q.IsOn(this))
        return MUISelection(KRMUIObject(this), p.index, q.index);
    return MUISelection(KRMUIObject(this), 0, 0);
}

int MUIObject::PositionCount() const
{
    return 1;
}
