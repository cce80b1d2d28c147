#pragma once

// Items with names for the document model's tests, a visitor that records the names in the
// order it meets them, engine points to hang items on, and a pump of the toolkit's queues.

#include "document/items/ktItemVisitor.h"
#include "document/items/ktPoint.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/CircVertices.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class NamedItem : public ktPoint
{
public:
    explicit NamedItem(std::string itemName, KRGObject object = KRGObject())
        : ktPoint(std::move(object)), name(std::move(itemName))
    {
    }
    bool HasMissingParent() const override { return parentGone; }

    std::string name;
    bool parentGone = false;
};

inline std::shared_ptr<NamedItem> Named(const std::string& name, KRGObject object = KRGObject())
{
    return std::make_shared<NamedItem>(name, std::move(object));
}

inline KRGObject EnginePoint(double x = 0, double y = 0)
{
    return KRGObject(new gpoint(s_point(x, y)));
}

// Records the names; an optional action runs at each item after it is recorded.
struct NameVisitor : ktItemVisitor
{
    std::vector<std::string> names;
    std::function<void(NamedItem&)> action;

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override
    {
        EXPECT_EQ(handle.lock().get(), &item);
        auto& named = dynamic_cast<NamedItem&>(item);
        names.push_back(named.name);
        if (action)
            action(named);
    }
};

inline std::string Join(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
        text += name;
    return text;
}

template <class Items>
std::string NamesOf(const Items& items)
{
    std::string text;
    for (const auto& item : items)
        text += item ? std::static_pointer_cast<NamedItem>(item)->name : std::string("-");
    return text;
}

// Pumps the toolkit's queues until the condition holds or a generous deadline passes.
inline bool PumpUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    return true;
}
