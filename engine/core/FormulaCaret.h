#pragma once

// The caret and the selection of the in-place formula editor, and the base rules of the
// caret operations of MUIObject.
//
// A caret is a node and an index on it. On a text object the index counts the characters
// before the caret (0 to the text length); on a row it is a row index: the position counts of
// the children before the caret plus the index inside the child; on every other node 0 means
// before the node and 1 after it, and a caret inside such a node sits on a descendant.
// Positions hold their node through a counted handle, so a caret keeps its node alive while
// the editor changes the tree around it. For the same reason the caret operations run on a
// tree held through handles: a node that no handle holds would be freed by the first position
// made on it.

#include "engine/core/FormulaLayout.h"

#include <utility>

// The direction codes of MUIObject::Navigate.
namespace MUIDirection {
enum : int
{
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};
} // namespace MUIDirection

// The answers of MUIObject::Navigate.
namespace MUINavigation {
enum : int
{
    Moved = 0,    // the position was updated
    Leave = 1,    // the caret must leave this node in that direction; the parent moves it
    NotHere = 2,  // the position is not on or inside this node
};
} // namespace MUINavigation

struct MUIPosition
{
    // No node: a caret that lies nowhere.
    MUIPosition() : object(static_cast<MUIObject*>(nullptr)) {}
    MUIPosition(KRMUIObject node, int at) : object(std::move(node)), index(at) {}

    // True when the caret is on this very node (not inside it).
    bool IsOn(const MUIObject* node) const { return object.Get() == node; }

    // The caret's screen x (from its node's CaretPoint), and the top and bottom of its node.
    // A position without a node leaves the out-arguments as they were.
    void ScreenPoint(int& x, int& top, int& bottom) const;

    friend bool operator==(const MUIPosition& a, const MUIPosition& b)
    {
        return a.object == b.object && a.index == b.index;
    }

    KRMUIObject object;
    int index = 0;
};

// A range of indices on one node, start <= end, indices of the same kind as a position's.
struct MUISelection
{
    MUISelection() : object(static_cast<MUIObject*>(nullptr)) {}
    // The constructor orders the two indices.
    MUISelection(KRMUIObject node, int a, int b);

    MUIPosition StartPosition() const { return MUIPosition(object, start); }
    MUIPosition EndPosition() const { return MUIPosition(object, end); }

    // The screen x of both ends on the node, and the node's top and bottom. A selection
    // without a node leaves the out-arguments as they were.
    void ScreenRect(int& x1, int& top, int& x2, int& bottom) const;
    // The selected part of the node (KRMUIObject::SubRange).
    KRMUIObject Content() const { return object.SubRange(start, end); }

    friend bool operator==(const MUISelection& a, const MUISelection& b)
    {
        return a.object == b.object && a.start == b.start && a.end == b.end;
    }

    KRMUIObject object;
    int start = 0;
    int end = 0;
};

// True for the four direction codes.
inline bool IsMUIDirection(int direction)
{
    return direction >= MUIDirection::Up && direction <= MUIDirection::Right;
}
