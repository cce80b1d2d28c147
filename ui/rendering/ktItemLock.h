#pragma once

// An item held for the length of one drawing: the renderer's own copy of the weak handle, the
// strong handle locked from it and the item seen as the class T. The strong handle is empty
// once the item is gone, and the typed pointer null then and for an item of another class.
// The lock lets go of the strong handle before the weak one, so that an item the document
// dropped meanwhile goes while its last user still knows of it, never after.

#include <memory>

class ktItem;

template <class T>
class ktItemLock
{
public:
    explicit ktItemLock(const std::weak_ptr<ktItem>& item)
        : weak_(item), strong_(weak_.lock()), typed_(dynamic_cast<T*>(strong_.get()))
    {
    }
    ~ktItemLock()
    {
        typed_ = nullptr;
        strong_.reset();
        weak_.reset();
    }
    ktItemLock(const ktItemLock&) = delete;
    ktItemLock& operator=(const ktItemLock&) = delete;

    // The item as T; null when it is gone or of another class.
    T* Get() const { return typed_; }
    T* operator->() const { return typed_; }
    // Only for a lock that holds the item as T.
    T& operator*() const { return *typed_; }
    explicit operator bool() const { return typed_ != nullptr; }
    // The item as locked, whatever its class.
    const std::shared_ptr<ktItem>& GetItem() const { return strong_; }
    const std::weak_ptr<ktItem>& GetHandle() const { return weak_; }

private:
    std::weak_ptr<ktItem> weak_;
    std::shared_ptr<ktItem> strong_;
    T* typed_;
};
