#pragma once

// The slot through which the kernel reaches an implementation that stands above it (the code
// generators, the formula layout, the node classes): the higher layer registers it once at
// start-up, before any evaluation thread runs, and keeps it alive while it is registered.
// Evaluation threads read the slot, hence the atomic.

#include <atomic>

// `Tag` tells apart two slots of one interface.
template <class Interface, class Tag = Interface>
class Registration
{
public:
    // Null unregisters.
    static void Set(Interface* implementation) { Slot().store(implementation, std::memory_order_release); }
    // Null while nothing is registered.
    static Interface* Get() { return Slot().load(std::memory_order_acquire); }

private:
    static std::atomic<Interface*>& Slot()
    {
        static std::atomic<Interface*> slot{nullptr};
        return slot;
    }
};
