// The caret and selection members of the layout classes: how each class counts caret
// positions, moves the caret, finds the position under a screen point, places the caret on
// screen and reduces two positions to one selection. The base rules are MUIObject's own
// (engine/core/FormulaCaret.cpp).

#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIComposites.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MathDisplaySystem.h"

#include <algorithm>
#include <initializer_list>

namespace {

MUIPosition StartOf(const KRMUIObject& node)
{
    return MUIPosition(node, 0);
}

MUIPosition EndOf(const KRMUIObject& node)
{
    return MUIPosition(node, node->PositionCount());
}

// A caret on a composite node itself: right from before the node enters it at `fromLeft`,
// left from after it enters at `fromRight`; other moves leave the node.
int EnterNode(MUIPosition& position, int direction, const MUIPosition& fromLeft, const MUIPosition& fromRight)
{
    if (position.index == 0)
    {
        if (direction != MUIDirection::Right)
            return MUINavigation::Leave;
        position = fromLeft;
        return MUINavigation::Moved;
    }
    if (position.index == 1)
    {
        if (direction != MUIDirection::Left)
            return MUINavigation::Leave;
        position = fromRight;
        return MUINavigation::Moved;
    }
    return MUINavigation::NotHere;
}

// The caret left the last part of a node sideways: it goes before or after the node.
int StepOutOf(MUIObject* node, MUIPosition& position, int direction)
{
    if (direction == MUIDirection::Left)
        position = MUIPosition(KRMUIObject(node), 0);
    else if (direction == MUIDirection::Right)
        position = MUIPosition(KRMUIObject(node), 1);
    else
        return MUINavigation::Leave;
    return MUINavigation::Moved;
}

// Up or down into another part: the position under the caret's x, at the height given by
// `useTop` (the top of the caret's node) or else its bottom.
int MoveVertically(MUIPosition& position, const KRMUIObject& target, bool useTop)
{
    int x = 0;
    int top = 0;
    int bottom = 0;
    position.ScreenPoint(x, top, bottom);
    position = target->HitTest(x, useTop ? top : bottom);
    return MUINavigation::Moved;
}

bool AnyContains(std::initializer_list<const KRMUIObject*> children, const MUIPosition& position)
{
    for (const KRMUIObject* child : children)
        if ((*child)->Contains(position))
            return true;
    return false;
}

// A caret inside one of the node's children becomes a caret before the node (moving left) or
// after it.
void LeaveComposite(MUIObject* node, MUIPosition& position, int direction)
{
    if (position.IsOn(node) || !node->Contains(position))
        return;
    position = MUIPosition(KRMUIObject(node), direction == MUIDirection::Left ? 0 : 1);
}

// Both positions on the node: their range; both in one child: the child's selection;
// otherwise the whole node.
// A click left of the first child is before the node, one past the second after it; the
// children between answer for themselves.
MUIPosition HitFirstTwo(MUIObject* node, const KRMUIObject& first, const KRMUIObject& second, int x, int y)
{
    const MUIBox& firstBox = first->Box();
    const MUIBox& secondBox = second->Box();
    if (x < firstBox.x)
        return MUIPosition(KRMUIObject(node), 0);
    if (x < firstBox.x + firstBox.width)
        return first->HitTest(x, y);
    if (x < secondBox.x + secondBox.width)
        return second->HitTest(x, y);
    return MUIPosition(KRMUIObject(node), 1);
}

MUISelection SelectComposite(MUIObject* node, std::initializer_list<const KRMUIObject*> children,
                             const MUIPosition& p, const MUIPosition& q)
{
    if (p.IsOn(node) && q.IsOn(node))
        return MUISelection(KRMUIObject(node), p.index, q.index);
    for (const KRMUIObject* child : children)
        if ((*child)->Contains(p) && (*child)->Contains(q))
            return (*child)->SelectionBetween(p, q);
    return MUISelection(KRMUIObject(node), 0, 1);
}

// The caret index of a text nearest to x, between the caret points of its neighbours.
int NearestTextIndex(const MUIString& text, int x)
{
    const int length = text.PositionCount();
    const MUIBox& box = text.Box();
    const int average = std::max(1, box.width / length);
    int n = (x - box.x) / average;
    if (n < 0)
        return 0;
    if (n > length)
        n = length;
    int middle = 0;
    int estimate = 0;
    text.CaretPoint(n, estimate, middle);
    if (estimate == x)
        return n;
    if (estimate < x)
    {
        int before = estimate;
        for (int m = n + 1; m <= length; ++m)
        {
            int after = 0;
            text.CaretPoint(m, after, middle);
            if (after >= x)
                return x < (before + after) / 2 ? m - 1 : m;
            before = after;
        }
        return length;
    }
    // The midpoint is taken between the two caret points around x, not against the first
    // estimate, so that a click exactly on a caret point finds that point even when the
    // estimate was several characters off.
    int after = estimate;
    for (int m = n - 1; m >= 0; --m)
    {
        int before = 0;
        text.CaretPoint(m, before, middle);
        if (before <= x)
        {
            if (before == x)
                return m;
            return x < (before + after) / 2 ? m : m + 1;
        }
        after = before;
    }
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------
// MUIString

MUIPosition MUIString::HitTest(int x, int)
{
    if (text_.empty())
        return MUIPosition(KRMUIObject(this), 0);
    return MUIPosition(KRMUIObject(this), NearestTextIndex(*this, x));
}

void MUIString::CaretPoint(int index, int& x, int& middleY) const
{
    middleY = (2 * box_.y + box_.height) / 2;
    const int length = static_cast<int>(text_.size());
    if (index > length)
    {
        x = box_.x + box_.width;
        return;
    }
    if (index <= 0)
    {
        x = box_.x;
        return;
    }
    int width = 0;
    int height = 0;
    RequiredMathDisplay().PrefixExtent(text_, index, level_, width, height);
    x = box_.x + width;
}

// ---------------------------------------------------------------------------------------
// MUIUnaryObject: the square root and the brackets.

int MUIUnaryObject::Navigate(MUIPosition& position, int direction, bool deep)
{
    if (!IsMUIDirection(direction))
        return MUINavigation::NotHere;
    if (position.IsOn(this))
        return EnterNode(position, direction, StartOf(child_), EndOf(child_));
    const int answer = child_->Navigate(position, direction, deep);
    if (answer != MUINavigation::Leave)
        return answer;
    return StepOutOf(this, position, direction);
}

void MUIUnaryObject::LeaveChild(MUIPosition& position, int direction)
{
    LeaveComposite(this, position, direction);
}

bool MUIUnaryObject::Contains(const MUIPosition& position) const
{
    return position.IsOn(this) || child_->Contains(position);
}

MUIPosition MUIUnaryObject::HitTest(int x, int y)
{
    const MUIBox& child = child_->Box();
    if (x < child.x)
        return MUIPosition(KRMUIObject(this), 0);
    if (x < child.x + child.width)
        return child_->HitTest(x, y);
    return MUIPosition(KRMUIObject(this), 1);
}

MUISelection MUIUnaryObject::SelectionBetween(const MUIPosition& p, const MUIPosition& q)
{
    return SelectComposite(this, {&child_}, p, q);
}

// ---------------------------------------------------------------------------------------
// MUIBinaryObject: a base and its script; the fraction overrides the moves.

int MUIBinaryObject::Navigate(MUIPosition& position, int direction, bool deep)
{
    if (!IsMUIDirection(direction))
        return MUINavigation::NotHere;
    if (position.IsOn(this))
        return EnterNode(position, direction, StartOf(first_), EndOf(second_));
    int answer = first_->Navigate(position, direction, deep);
    if (answer == MUINavigation::Leave)
    {
        if (direction == MUIDirection::Right)
        {
            position = StartOf(second_);
            return MUINavigation::Moved;
        }
        return StepOutOf(this, position, direction);
    }
    if (answer != MUINavigation::NotHere)
        return answer;
    answer = second_->Navigate(position, direction, deep);
    if (answer == MUINavigation::Leave)
    {
        if (direction == MUIDirection::Left)
        {
            position = EndOf(first_);
            return MUINavigation::Moved;
        }
        return StepOutOf(this, position, direction);
    }
    return answer;
}

void MUIBinaryObject::LeaveChild(MUIPosition& position, int direction)
{
    LeaveComposite(this, position, direction);
}

bool MUIBinaryObject::Contains(const MUIPosition& position) const
{
    return position.IsOn(this) || AnyContains({&first_, &second_}, position);
}

MUIPosition MUIBinaryObject::HitTest(int x, int y)
{
    return HitFirstTwo(this, first_, second_, x, y);
}

MUISelection MUIBinaryObject::SelectionBetween(const MUIPosition& p, const MUIPosition& q)
{
    return SelectComposite(this, {&first_, &second_}, p, q);
}

// ---------------------------------------------------------------------------------------
// MUIDivide

int MUIDivide::Navigate(MUIPosition& position, int direction, bool deep)
{
    if (!IsMUIDirection(direction))
        return MUINavigation::NotHere;
    if (position.IsOn(this))
    {
        const KRMUIObject& wider = second_->Box().width < first_->Box().width ? first_ : second_;
        return EnterNode(position, direction, StartOf(wider), EndOf(wider));
    }
    int answer = first_->Navigate(position, direction, deep);
    if (answer == MUINavigation::Leave)
    {
        if (direction == MUIDirection::Down)
            return MoveVertically(position, second_, false);
        return StepOutOf(this, position, direction);
    }
    if (answer != MUINavigation::NotHere)
        return answer;
    answer = second_->Navigate(position, direction, deep);
    if (answer == MUINavigation::Leave)
    {
        if (direction == MUIDirection::Up)
            return MoveVertically(position, first_, true);
        return StepOutOf(this, position, direction);
    }
    return answer;
}

MUIPosition MUIDivide::HitTest(int x, int y)
{
    const int margin = RequiredMathDisplay().FractionHitMargin(level_);
    if (x < box_.x + margin)
        return MUIPosition(KRMUIObject(this), 0);
    if (x > box_.x + box_.width - margin)
        return MUIPosition(KRMUIObject(this), 1);
    const MUIBox& numerator = first_->Box();
    const int middle = (second_->Box().y + numerator.y + numerator.height) / 2;
    return y < middle ? first_->HitTest(x, y) : second_->HitTest(x, y);
}

// ---------------------------------------------------------------------------------------
// MUITernaryObject: no caret path of its own; the summation and the integral override it.

int MUITernaryObject::Navigate(MUIPosition&, int, bool)
{
    return MUINavigation::NotHere;
}

void MUITernaryObject::LeaveChild(MUIPosition& position, int direction)
{
    LeaveComposite(this, position, direction);
}

bool MUITernaryObject::Contains(const MUIPosition& position) const
{
    return position.IsOn(this) || AnyContains({&first_, &second_, &third_}, position);
}

MUIPosition MUITernaryObject::HitTest(int x, int y)
{
    return HitFirstTwo(this, first_, second_, x, y);
}

MUISelection MUITernaryObject::SelectionBetween(const MUIPosition& p, const MUIPosition& q)
{
    return SelectComposite(this, {&first_, &second_, &third_}, p, q);
}

// ---------------------------------------------------------------------------------------
// MUISummation and MUIIntegration: upper limit (first), lower limit (second), body (third).

int MUISummation::Navigate(MUIPosition& position, int direction, bool deep)
{
    if (!IsMUIDirection(direction))
        return MUINavigation::NotHere;
    const KRMUIObject& widerLimit = second_->Box().width < first_->Box().width ? first_ : second_;
    if (position.IsOn(this))
        return EnterNode(position, direction, StartOf(widerLimit), EndOf(third_));
    // A caret leaving one limit towards the other crosses to it, leaving rightwards enters
    // the body, and any other way leaves the node.
    auto leaveLimit = [&](int across, const KRMUIObject& other, bool useTop) {
        if (direction == across)
            return MoveVertically(position, other, useTop);
        if (direction == MUIDirection::Right)
        {
            position = StartOf(third_);
            return static_cast<int>(MUINavigation::Moved);
        }
        return StepOutOf(this, position, direction);
    };
    int answer = first_->Navigate(position, direction, deep);
    if (answer == MUINavigation::Leave)
        return leaveLimit(MUIDirection::Down, second_, false);
    if (answer != MUINavigation::NotHere)
        return answer;
    answer = second_->Navigate(position, direction, deep);
    if (answer == MUINavigation::Leave)
        return leaveLimit(MUIDirection::Up, first_, true);
    if (answer != MUINavigation::NotHere)
        return answer;
    answer = third_->Navigate(position, direction, deep);
    if (answer != MUINavigation::Leave)
        return answer;
    switch (direction)
    {
    case MUIDirection::Up:
        position = EndOf(first_);
        return MUINavigation::Moved;
    case MUIDirection::Down:
        position = EndOf(second_);
        return MUINavigation::Moved;
    case MUIDirection::Left:
        position = EndOf(widerLimit);
        return MUINavigation::Moved;
    default:
        return StepOutOf(this, position, direction);
    }
}

MUIPosition MUISummation::HitTest(int x, int y)
{
    const MUIBox& upper = first_->Box();
    const MUIBox& lower = second_->Box();
    const MUIBox& body = third_->Box();
    if (x < std::min(upper.x, lower.x))
        return MUIPosition(KRMUIObject(this), 0);
    if (x >= body.x + body.width)
        return MUIPosition(KRMUIObject(this), 1);
    if (x >= body.x)
        return third_->HitTest(x, y);
    const int middle = (upper.y + upper.height + lower.y) / 2;
    return y < middle ? first_->HitTest(x, y) : second_->HitTest(x, y);
}

// ---------------------------------------------------------------------------------------
// MUILinearObject: the row.

std::vector<MUILinearObject::Slot> MUILinearObject::Slots() const
{
    std::vector<Slot> slots;
    slots.reserve(static_cast<std::size_t>(children_.Count()));
    int start = 0;
    KRMUIObjectListIterator walk(children_);
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
    {
        slots.push_back(Slot{*child, start});
        start += (*child)->PositionCount();
    }
    return slots;
}

void MUILinearObject::RecountPositions() const
{
    int count = 1;
    KRMUIObjectListIterator walk(children_);
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        count += (*child)->PositionCount();
    positionCount_ = count;
    positionsDirty_ = false;
}

int MUILinearObject::PositionCount() const
{
    if (positionsDirty_)
        RecountPositions();
    return positionCount_;
}

void MUILinearObject::ToChildPosition(MUIPosition& position) const
{
    if (!position.IsOn(this))
        return;
    const std::vector<Slot> slots = Slots();
    if (slots.empty())
        return;
    for (const Slot& slot : slots)
        if (slot.start + slot.child->PositionCount() > position.index)
        {
            position = MUIPosition(slot.child, position.index - slot.start);
            return;
        }
    position = EndOf(slots.back().child);
}

void MUILinearObject::ToRowPosition(MUIPosition& position, const MUIObject* child, int start) const
{
    if (position.IsOn(child))
        position = MUIPosition(KRMUIObject(const_cast<MUILinearObject*>(this)), start + position.index);
}

int MUILinearObject::Navigate(MUIPosition& position, int direction, bool deep)
{
    if (!IsMUIDirection(direction))
        return MUINavigation::NotHere;
    if (position.IsOn(this) && !deep)
        return MUIObject::Navigate(position, direction, deep);
    const std::vector<Slot> slots = Slots();
    if (position.IsOn(this) && slots.empty())
        return MUINavigation::NotHere;
    // A caret that must leave the row stays where it was; the parent moves it from there.
    const MUIPosition original = position;
    ToChildPosition(position);
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        const int answer = slots[i].child->Navigate(position, direction, deep);
        if (answer == MUINavigation::NotHere)
            continue;
        if (answer == MUINavigation::Moved)
        {
            ToRowPosition(position, slots[i].child.Get(), slots[i].start);
            return MUINavigation::Moved;
        }
        const Slot* neighbour = nullptr;
        if (direction == MUIDirection::Left && i > 0)
        {
            neighbour = &slots[i - 1];
            position = EndOf(neighbour->child);
        }
        else if (direction == MUIDirection::Right && i + 1 < slots.size())
        {
            neighbour = &slots[i + 1];
            position = StartOf(neighbour->child);
        }
        if (neighbour == nullptr)
        {
            position = original;
            return MUINavigation::Leave;
        }
        // Into the neighbour: one character on, or into its first part.
        neighbour->child->Navigate(position, direction, deep);
        ToRowPosition(position, neighbour->child.Get(), neighbour->start);
        return MUINavigation::Moved;
    }
    position = original;
    return MUINavigation::NotHere;
}

void MUILinearObject::LeaveChild(MUIPosition& position, int direction)
{
    if (position.IsOn(this))
        return;
    for (const Slot& slot : Slots())
        if (slot.child->Contains(position))
        {
            const int after = slot.start + slot.child->PositionCount();
            position = MUIPosition(KRMUIObject(this), direction == MUIDirection::Right ? after : slot.start);
            return;
        }
}

bool MUILinearObject::Contains(const MUIPosition& position) const
{
    if (position.IsOn(this))
        return true;
    KRMUIObjectListIterator walk(children_);
    for (KRMUIObject* child = walk.First(); child != nullptr; child = walk.Next())
        if ((*child)->Contains(position))
            return true;
    return false;
}

MUIPosition MUILinearObject::HitTest(int x, int y)
{
    int total = 0;
    for (const Slot& slot : Slots())
    {
        const MUIBox& box = slot.child->Box();
        if (x < box.x)
            return MUIPosition(KRMUIObject(this), slot.start);
        if (x < box.x + box.width)
        {
            MUIPosition position = slot.child->HitTest(x, y);
            ToRowPosition(position, slot.child.Get(), slot.start);
            return position;
        }
        total = slot.start + slot.child->PositionCount();
    }
    return MUIPosition(KRMUIObject(this), total);
}

void MUILinearObject::CaretPoint(int index, int& x, int& middleY) const
{
    middleY = (2 * box_.y + box_.height) / 2;
    for (const Slot& slot : Slots())
        if (slot.start + slot.child->PositionCount() > index)
        {
            slot.child->CaretPoint(index - slot.start, x, middleY);
            return;
        }
    x = box_.x + box_.width;
}

namespace {

// One end of a row selection as a row index; `extent` is the count of the child the end lay
// deeper inside, 0 when it lay on the row or on a child itself.
struct RowEnd
{
    bool found = false;
    int index = 0;
    int extent = 0;
};

} // namespace

MUISelection MUILinearObject::SelectionBetween(const MUIPosition& p, const MUIPosition& q)
{
    KRMUIObject self(this);
    if (p.IsOn(this) && q.IsOn(this))
        return MUISelection(self, p.index, q.index);
    const std::vector<Slot> slots = Slots();
    for (const Slot& slot : slots)
        if (slot.child->Contains(p) && slot.child->Contains(q))
        {
            MUISelection selection = slot.child->SelectionBetween(p, q);
            if (selection.object == slot.child)
                return MUISelection(self, slot.start + selection.start, slot.start + selection.end);
            return selection;
        }
    auto locate = [&](const MUIPosition& position) {
        RowEnd end;
        if (position.IsOn(this))
            return RowEnd{true, position.index, 0};
        for (const Slot& slot : slots)
        {
            if (position.IsOn(slot.child.Get()))
                return RowEnd{true, slot.start + position.index, 0};
            if (slot.child->Contains(position))
                return RowEnd{true, slot.start, slot.child->PositionCount()};
        }
        return end;
    };
    const RowEnd a = locate(p);
    const RowEnd b = locate(q);
    if (!a.found || !b.found)
        return MUISelection(self, 0, 0);
    // A child the selection reaches into is selected whole.
    if (a.index < b.index)
        return MUISelection(self, a.index, b.index + b.extent);
    if (b.index < a.index)
        return MUISelection(self, b.index, a.index + a.extent);
    return MUISelection(self, a.index, a.index + std::max(a.extent, b.extent));
}

// ---------------------------------------------------------------------------------------
// MUIArray: cells row by row.

bool MUIArray::FindCell(const MUIPosition& position, int& row, int& column) const
{
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            if (cells_[Index(r, c)]->Contains(position))
            {
                row = r;
                column = c;
                return true;
            }
    return false;
}

int MUIArray::Navigate(MUIPosition& position, int direction, bool deep)
{
    if (!IsMUIDirection(direction))
        return MUINavigation::NotHere;
    if (position.IsOn(this))
    {
        if (cells_.empty())
            return position.index == 0 || position.index == 1 ? MUINavigation::Leave : MUINavigation::NotHere;
        return EnterNode(position, direction, StartOf(cells_.front()), EndOf(cells_[Index(0, columns_ - 1)]));
    }
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
        {
            const int answer = cells_[Index(r, c)]->Navigate(position, direction, deep);
            if (answer != MUINavigation::Leave)
            {
                if (answer == MUINavigation::Moved)
                    return answer;
                continue;
            }
            switch (direction)
            {
            case MUIDirection::Up:
            case MUIDirection::Down: {
                const int target = direction == MUIDirection::Up ? r - 1 : r + 1;
                if (target < 0 || target >= rows_)
                    return MUINavigation::NotHere;
                int x = 0;
                int top = 0;
                int bottom = 0;
                position.ScreenPoint(x, top, bottom);
                // Any height inside the target cell will do; its middle is the safest.
                const KRMUIObject& cell = cells_[Index(target, c)];
                position = cell->HitTest(x, cell->Box().y + cell->Box().height / 2);
                return MUINavigation::Moved;
            }
            case MUIDirection::Left:
                if (c > 0)
                    position = EndOf(cells_[Index(r, c - 1)]);
                else
                    position = MUIPosition(KRMUIObject(this), 0);
                return MUINavigation::Moved;
            default:
                if (c + 1 < columns_)
                    position = StartOf(cells_[Index(r, c + 1)]);
                else
                    position = MUIPosition(KRMUIObject(this), 1);
                return MUINavigation::Moved;
            }
        }
    return MUINavigation::NotHere;
}

void MUIArray::LeaveChild(MUIPosition& position, int direction)
{
    LeaveComposite(this, position, direction);
}

bool MUIArray::Contains(const MUIPosition& position) const
{
    if (position.IsOn(this))
        return true;
    for (const KRMUIObject& cell : cells_)
        if (cell->Contains(position))
            return true;
    return false;
}

MUIPosition MUIArray::HitTest(int x, int y)
{
    for (const KRMUIObject& cell : cells_)
    {
        const MUIBox& box = cell->Box();
        if (x > box.x && x < box.x + box.width && y > box.y && y < box.y + box.height)
            return cell->HitTest(x, y);
    }
    return MUIPosition(KRMUIObject(this), x < box_.x + box_.width / 2 ? 0 : 1);
}

MUISelection MUIArray::SelectionBetween(const MUIPosition& p, const MUIPosition& q)
{
    if (p.IsOn(this) && q.IsOn(this))
        return MUISelection(KRMUIObject(this), p.index, q.index);
    int pRow = 0;
    int pColumn = 0;
    int qRow = 0;
    int qColumn = 0;
    if (FindCell(p, pRow, pColumn) && FindCell(q, qRow, qColumn) && pRow == qRow && pColumn == qColumn)
        return cells_[Index(pRow, pColumn)]->SelectionBetween(p, q);
    return MUISelection(KRMUIObject(this), 0, 1);
}
