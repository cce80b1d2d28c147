#pragma once

// The document's item managers: the items that need more care than the item set gives them
// (axes, permanent items, function equations, transformations, resultant accelerations, the
// group constraints) are looked after by one manager each. The document makes the eight in a
// fixed order and tells every one of a change in that order. The base answers an empty
// handle and does nothing; each manager overrides what it needs.

#include "engine/solver/GraphObject.h"

#include <memory>
#include <vector>

class ktDoc;
class ktDocEditGuard;
class ktItem;

class ktItemManager
{
public:
    virtual ~ktItemManager() = default;

    // The item this manager keeps for the engine object.
    virtual std::weak_ptr<ktItem> FindItemForObject(ktDoc& document, const KRGObject& object);
    virtual void OnSelectionCleared(ktDoc& document);
    // The items about to be removed, and the bracket of their removal.
    virtual void BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& items,
                                   const std::shared_ptr<ktDocEditGuard>& edit);
    // The engine removed the item's object and the item leaves the item set.
    virtual void OnItemRemoved(ktDoc& document, const std::weak_ptr<ktItem>& item);
    virtual void AfterRemoveItems(ktDoc& document);
};

// The managers, in the order the document makes them.
class ktCongruenceConstraintManager : public ktItemManager
{
};

class ktParallelConstraintManager : public ktItemManager
{
};

class ktTransformConstraintManager : public ktItemManager
{
};

class ktFunctionEquationConstraintManager : public ktItemManager
{
};

class ktPermanentItemManager : public ktItemManager
{
};

class ktAxesManager : public ktItemManager
{
};

class ktVisualOutputManager : public ktItemManager
{
};

class ktResultantAccelerationManager : public ktItemManager
{
};
