#pragma once

// The walks that apply an edit at its place in a formula layout tree. A walk receives the
// handles that hold the nodes, so that it can put a new node in place of an old one; the node
// that held the old one is then rebuilt around the new child (MUIObject::VisitChildren), so
// no node of the old tree ever changes.

#include "engine/core/FormulaCaret.h"

class MUIFunctional
{
public:
    virtual ~MUIFunctional() = default;
    // Walks the node the handle holds; the handle may be set to a new node.
    virtual void Visit(KRMUIObject* handle) = 0;
    virtual void Apply(KRMUIObject* handle) = 0;
};

// Children first, then Apply on the node itself: an edit deep in the tree is made before its
// ancestors are looked at, and they no longer match because the caret names the new node.
class RecurseFirstMUIFunctional : public MUIFunctional
{
public:
    void Visit(KRMUIObject* handle) override;
};

// Puts an object in at the caret, on the node that holds the caret; the caret moves after it.
class InsertObjectFunctional : public RecurseFirstMUIFunctional
{
public:
    InsertObjectFunctional(MUIPosition& caret, KRMUIObject object) : caret_(caret), object_(std::move(object)) {}
    void Apply(KRMUIObject* handle) override;

private:
    MUIPosition& caret_;
    KRMUIObject object_;
};

// Removes the selected range from the node that holds the selection; the caret goes to its
// start.
class DeleteSelectionFunctional : public RecurseFirstMUIFunctional
{
public:
    DeleteSelectionFunctional(const MUISelection& selection, MUIPosition& caret)
        : selection_(selection), caret_(caret)
    {
    }
    void Apply(KRMUIObject* handle) override;

private:
    const MUISelection& selection_;
    MUIPosition& caret_;
};

// Flattens every row, innermost first: afterwards no row sits directly in a row and no two
// texts stand next to each other in one.
class FlattenLinearMathObjectsFunctional : public RecurseFirstMUIFunctional
{
public:
    void Apply(KRMUIObject* handle) override;
};

// Finds the outermost node of a kind (MUIKind) that holds a position; nodes of that kind
// are not entered.
class CursorInTypeFunctional : public MUIFunctional
{
public:
    CursorInTypeFunctional(MUIPosition position, int kind) : position_(std::move(position)), kind_(kind) {}
    void Visit(KRMUIObject* handle) override;
    void Apply(KRMUIObject*) override {}

    // The node found; null when none.
    const KRMUIObject& Found() const { return found_; }

private:
    MUIPosition position_;
    int kind_;
    KRMUIObject found_{static_cast<MUIObject*>(nullptr)};
};
