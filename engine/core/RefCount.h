#pragma once

#include <cstdint>
#include <utility>

// Base of the reference-counted engine objects that are not expression nodes (the cancel
// hook, memory buffers). The count lives in the object and starts at 0; RefCountHandle
// raises and lowers it. Counting is plain, not atomic: one object is handled by one thread
// at a time, or under its owner's lock.
//
// The count is 16 bits wide. Rather than wrapping to 0 (which would free an object that
// still has holders), it sticks at its largest value: an object that ever reached 65535
// holders is never freed by its handles. A leak is the safe failure here.
class RefCountObject
{
public:
    static constexpr std::uint16_t kStuckCount = 0xFFFF;

    RefCountObject() = default;
    // A copy is a new object: it has no holders yet.
    RefCountObject(const RefCountObject&) noexcept {}
    RefCountObject& operator=(const RefCountObject&) noexcept { return *this; }
    virtual ~RefCountObject() = default;

    std::uint16_t GetRefCount() const { return refCount_; }

    void AddReference()
    {
        if (refCount_ != kStuckCount)
            ++refCount_;
    }

    // Drops one holder; the last holder (a count of 1 or less) deletes the object.
    void Release()
    {
        if (refCount_ == kStuckCount)
            return;
        if (refCount_ <= 1)
            delete this;
        else
            --refCount_;
    }

private:
    std::uint16_t refCount_ = 0;
};

// Intrusive shared handle on a RefCountObject subclass.
template <class T>
class RefCountHandle
{
public:
    RefCountHandle() noexcept = default;
    explicit RefCountHandle(T* object) : object_(object)
    {
        if (object_)
            object_->AddReference();
    }
    RefCountHandle(const RefCountHandle& other) : RefCountHandle(other.object_) {}
    RefCountHandle(RefCountHandle&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefCountHandle()
    {
        if (object_)
            object_->Release();
    }

    // Assigning the object already held changes nothing; otherwise the new object gains a
    // holder before the old one loses one, so a chain that owns the new object survives.
    RefCountHandle& operator=(const RefCountHandle& other)
    {
        Reset(other.object_);
        return *this;
    }
    RefCountHandle& operator=(RefCountHandle&& other) noexcept
    {
        if (this != &other)
        {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }

    void Reset(T* object = nullptr)
    {
        if (object == object_)
            return;
        if (object)
            object->AddReference();
        T* old = std::exchange(object_, object);
        if (old)
            old->Release();
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const RefCountHandle& a, const RefCountHandle& b) { return a.object_ == b.object_; }

private:
    T* object_ = nullptr;
};
