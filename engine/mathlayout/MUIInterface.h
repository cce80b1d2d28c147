#pragma once

// What the expression layer needs of the formula layout. The layout objects themselves, their
// drawing and measuring, belong to the formula-layout subsystem, which derives its classes
// from MUIObject and registers a factory at start-up. The engine only builds layouts through
// the registered factory.

#include "engine/core/RefCount.h"
#include "engine/core/Unfinished.h"

#include <atomic>
#include <string>
#include <vector>

// A formula layout object, shared through KRMUIObject.
class MUIObject : public RefCountObject
{
public:
    ~MUIObject() override = default;
};

// Counted handle on a layout object; an empty handle stands for an empty layout.
using KRMUIObject = RefCountHandle<MUIObject>;

// Makes the layout objects that the expression layer asks for.
class MUIFactory
{
public:
    virtual ~MUIFactory() = default;
    // A text object showing the text as it is.
    virtual KRMUIObject MakeString(const std::wstring& text) = 0;
    // The subscript layout of base and subscript.
    virtual KRMUIObject MakeSubscript(const KRMUIObject& base, const KRMUIObject& subscript) = 0;
    // The layouts side by side, in order. A factory that cannot make rows stops the program
    // rather than drop part of a formula.
    virtual KRMUIObject MakeRow(const std::vector<KRMUIObject>& items)
    {
        (void)items;
        Unfinished("a row layout (the registered layout factory makes none)");
    }
};

namespace mui_detail {
inline std::atomic<MUIFactory*> registeredFactory{nullptr};
}

// Registers the process-wide factory (null unregisters). The caller keeps the factory alive
// for as long as it is registered. Done once at start-up, before any evaluation thread runs.
inline void RegisterMUIFactory(MUIFactory* factory)
{
    mui_detail::registeredFactory.store(factory, std::memory_order_release);
}

// The registered factory, or null while none is.
inline MUIFactory* GetMUIFactory()
{
    return mui_detail::registeredFactory.load(std::memory_order_acquire);
}
