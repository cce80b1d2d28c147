#pragma once

#include <cstdint>
#include <limits>
#include <utility>

// The intrusive reference count that every shared engine object carries, and its handle.
//
// The count lives in the object and starts at 0; RefCountHandle raises and lowers it.
// Counting is plain, not atomic: one object is handled by one thread at a time, or under
// its owner's lock. `Count` is the width: 16 bits for the small shared objects (the cancel
// hook, memory buffers, formula layouts), 32 bits for expression nodes, which a large graph
// shares far more often. `Derived` is the class whose virtual destructor runs when the last
// holder lets go.
//
// Rather than wrapping to 0 (which would free an object that still has holders), the count
// sticks at its largest value: an object that ever reached that many holders is never freed
// by its handles. A leak is the safe failure here.
//
// The last holder hands the object to `Derived::Destroy`, a static member the derived class
// may hide to choose how the object goes; the default deletes it at once. Expression nodes
// hide it so that freeing a deep graph does not recurse (RValue::Destroy).
template <class Derived, class Count>
class RefCounted
{
public:
    static constexpr Count kStuckCount = std::numeric_limits<Count>::max();

    Count GetRefCount() const { return refCount_; }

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
            Derived::Destroy(static_cast<Derived*>(this));
        else
            --refCount_;
    }

protected:
    RefCounted() = default;
    // A copy is a new object: it has no holders yet.
    RefCounted(const RefCounted&) noexcept {}
    RefCounted& operator=(const RefCounted&) noexcept { return *this; }
    ~RefCounted() = default;

    static void Destroy(Derived* object) { delete object; }

private:
    Count refCount_ = 0;
};

// Base of the reference-counted engine objects that are not expression nodes (the cancel
// hook, memory buffers, formula layouts): a 16-bit count.
class RefCountObject : public RefCounted<RefCountObject, std::uint16_t>
{
public:
    virtual ~RefCountObject() = default;
};

// Intrusive shared handle on any class with AddReference and Release: a RefCountObject
// subclass, or an expression node (SymScalar holds its node through one).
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
