#include "engine/core/AlgebraCancel.h"

namespace algebra_cancel_detail
{
std::atomic<const AlgebraCancel*> installed{nullptr};
}

namespace
{
// Keeps the installed object alive. Only the main thread reads or writes it.
struct InstalledHook
{
    RefCountHandle<AlgebraCancel> handle;
    // A hook still installed at exit is unpublished before it is released.
    ~InstalledHook() { algebra_cancel_detail::installed.store(nullptr, std::memory_order_release); }
};

InstalledHook& Installed()
{
    static InstalledHook hook;
    return hook;
}
}

void SetAlgebraCancel(const RefCountHandle<AlgebraCancel>& hook)
{
    RefCountHandle<AlgebraCancel>& owner = Installed().handle;
    if (owner == hook)
        return;
    // Hold the new object and publish it before the old one can be deleted, so a poll
    // never sees a pointer to a freed object.
    RefCountHandle<AlgebraCancel> incoming = hook;
    algebra_cancel_detail::installed.store(incoming.Get(), std::memory_order_release);
    std::swap(owner, incoming);
    // incoming now holds the old object and releases it on leaving.
}

void ClearAlgebraCancel()
{
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>());
}
