#pragma once

// A typed hold on an item named by a weak handle: the shared handle taken by locking it, and
// the item seen as a T (null when the item is gone or is not a T). The hold keeps the item
// alive while it lives, so code that reaches into an item through it never meets a freed one;
// it lets both handles go when it ends.

#include "document/items/ktItem.h"

#include <memory>

template <class T>
class ktItemLock
{
public:
    explicit ktItemLock(const std::weak_ptr<ktItem>& item)
        : weak_(item), shared_(item.lock()), typed_(dynamic_cast<T*>(shared_.get()))
    {
    }

    T* Get() const { return typed_; }
    T* operator->() const { return typed_; }
    explicit operator bool() const { return typed_ != nullptr; }
    const std::shared_ptr<ktItem>& GetShared() const { return shared_; }
    const std::weak_ptr<ktItem>& GetWeak() const { return weak_; }

private:
    std::weak_ptr<ktItem> weak_;
    std::shared_ptr<ktItem> shared_;
    T* typed_;
};
