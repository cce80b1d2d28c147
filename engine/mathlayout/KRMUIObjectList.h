#pragma once

// The children of a row: a KRList of heap-allocated KRMUIObject handles, in order. The list
// owns the handles (and through them holds the objects); it cannot be copied.

#include "engine/core/FormulaLayout.h"
#include "engine/core/KRList.h"

class KRMUIObjectList : public KRList
{
public:
    KRMUIObjectList() = default;
    KRMUIObjectList(const KRMUIObjectList&) = delete;
    KRMUIObjectList& operator=(const KRMUIObjectList&) = delete;
    // Frees the cursor, then every handle.
    ~KRMUIObjectList() override;

    // Adds a heap copy of the handle last; a null handle adds a new empty text.
    void Append(const KRMUIObject& object);

    // The list's own cursor: First restarts it, Next gives the following element and null
    // after the last one.
    KRMUIObject* First() { return static_cast<KRMUIObject*>(KRList::First()); }
    KRMUIObject* Next() { return static_cast<KRMUIObject*>(KRList::Next()); }

    // The smallest dy among the elements; 0 for an empty list.
    int MinOffsetY() const;
    // Adds the amounts to every element's dx and dy.
    void ShiftAll(int dx, int dy);
    // Releases and frees every element.
    void DeleteAll();
};

// A walk over a row's children, built on the stack; valid while the list is not changed.
class KRMUIObjectListIterator
{
public:
    explicit KRMUIObjectListIterator(const KRMUIObjectList& list) : iterator_(list) {}

    // The first element; null for an empty list.
    KRMUIObject* First() { return static_cast<KRMUIObject*>(iterator_.First()); }
    // The following element; null after the last one.
    KRMUIObject* Next() { return static_cast<KRMUIObject*>(iterator_.Next()); }

private:
    KRListIterator iterator_;
};
