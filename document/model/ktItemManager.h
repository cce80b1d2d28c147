#pragma once

// The document's item managers: the items that need more care than the item set gives them
// (axes, permanent items, function equations, transformations, resultant accelerations, the
// group constraints) are looked after by one manager each. The document makes the eight in a
// fixed order and tells every one of a change in that order. The base answers an empty
// handle and does nothing; each manager overrides what it needs.

#include "document/items/ktItemVisitor.h"
#include "document/items/ktTransform.h"
#include "engine/solver/GraphObject.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class Corvane;
class ktDoc;
class ktDocEditGuard;
class ktDocItemRemover;
class ktItem;
class ktMultiConstraintBase;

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

// The two managers of group constraints (ktGroupConstraintManager.cpp) keep each group's
// engine constraints a chain between consecutive members and number the groups 1 to their
// count, keeping their relative order. They differ only in the group class, the visitor that
// finds the groups and the engine operation that joins two members.
class ktGroupConstraintManager : public ktItemManager
{
public:
    std::weak_ptr<ktItem> FindItemForObject(ktDoc& document, const KRGObject& object) override;
    void OnSelectionCleared(ktDoc& document) override;
    void BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& items,
                           const std::shared_ptr<ktDocEditGuard>& edit) override;
    void OnItemRemoved(ktDoc& document, const std::weak_ptr<ktItem>& item) override;
    void AfterRemoveItems(ktDoc& document) override;

    // Every group of the manager's kind, in storage order.
    virtual std::vector<std::weak_ptr<ktItem>> GetGroups(ktDoc& document) = 0;
    // The group's members with the object appended, chained anew.
    void AddToGroup(ktDoc& document, ktMultiConstraintBase& group, const KRGObject& object);
    // A's members then B's, chained; the group with the smaller number takes the chain and the
    // other goes through the remover. The group that took it.
    std::weak_ptr<ktItem> MergeGroups(ktDoc& document, const std::weak_ptr<ktItem>& a,
                                      const std::weak_ptr<ktItem>& b, ktDocItemRemover& remover);
    // Drops the sub-selected members and rechains the rest; whether any was dropped. A group
    // left with one member or none holds no engine constraint afterwards.
    bool RemoveSelectedObjects(ktDoc& document, ktMultiConstraintBase& group);
    // Drops the members among the objects and rechains the rest.
    void RemoveObjectsFromGroup(ktDoc& document, ktMultiConstraintBase& group, const std::vector<KRGObject>& objects);
    void RenumberGroups(ktDoc& document);
    std::int32_t GetNextGroupNumber() const { return nextGroupNumber_; }

protected:
    // The common body of AddCongruence and AddParallel.
    std::weak_ptr<ktItem> Join(ktDoc& document, const std::weak_ptr<ktItem>& first,
                               const std::weak_ptr<ktItem>& second, bool renumber);
    // The group, when the item is one of the manager's kind.
    virtual ktMultiConstraintBase* AsGroup(ktItem& item) const = 0;
    // The engine constraint between two members; empty when the engine refuses it.
    virtual KRGObject JoinMembers(Corvane& engine, const KRGObject& first, const KRGObject& second) const = 0;
    virtual std::shared_ptr<ktMultiConstraintBase> NewGroup(const KRGObject& first) const = 0;

private:
    // Each member joined to the next; members the engine no longer holds are left out.
    std::vector<KRGObject> Chain(Corvane& engine, const std::vector<KRGObject>& members) const;
    // Takes the groups' constraints out of the engine, quietly, and resolves once.
    void RemoveEdgesFromEngine(Corvane& engine, std::initializer_list<const ktMultiConstraintBase*> groups) const;

    // The items being removed, between BeforeRemoveItems or OnItemRemoved and AfterRemoveItems.
    std::map<std::shared_ptr<ktItem>, std::int32_t, std::owner_less<std::shared_ptr<ktItem>>> setAside_;
    std::int32_t nextGroupNumber_ = 1;
};

class ktCongruenceConstraintManager : public ktGroupConstraintManager
{
public:
    // Makes the two segments or angles congruent; group names the group that now holds both,
    // or is empty when nothing changed. The "Add Congruence Constraint" edit calls it.
    void AddCongruence(std::weak_ptr<ktItem>& group, ktDoc& document, const std::weak_ptr<ktItem>& first,
                       const std::weak_ptr<ktItem>& second, bool renumber);
    std::vector<std::weak_ptr<ktItem>> GetGroups(ktDoc& document) override;

protected:
    ktMultiConstraintBase* AsGroup(ktItem& item) const override;
    KRGObject JoinMembers(Corvane& engine, const KRGObject& first, const KRGObject& second) const override;
    std::shared_ptr<ktMultiConstraintBase> NewGroup(const KRGObject& first) const override;
};

class ktParallelConstraintManager : public ktGroupConstraintManager
{
public:
    // The same for two lines; the "Add Parallel Constraint" edit calls it.
    void AddParallel(std::weak_ptr<ktItem>& group, ktDoc& document, const std::weak_ptr<ktItem>& first,
                     const std::weak_ptr<ktItem>& second, bool renumber);
    std::vector<std::weak_ptr<ktItem>> GetGroups(ktDoc& document) override;

protected:
    ktMultiConstraintBase* AsGroup(ktItem& item) const override;
    KRGObject JoinMembers(Corvane& engine, const KRGObject& first, const KRGObject& second) const override;
    std::shared_ptr<ktMultiConstraintBase> NewGroup(const KRGObject& first) const override;
};

// A transformation with nothing left to transform goes once a removal has finished: it stays
// while one pair of its transformed and image items, both alive and both flagged, remains.
class ktTransformConstraintManager : public ktItemManager
{
public:
    void AfterRemoveItems(ktDoc& document) override;

    // Takes in a transformation whose lists were restored: every position whose two items are
    // alive and flagged has its image linked to its source through the transformation in
    // the engine. Accepted when at least one pair was linked, so that a transformation the
    // removal would drop at once never enters the document.
    bool AddImageRelations(ktDoc& document, const KRGObject& transformation, const ktTransformEntries& sources,
                         const ktTransformEntries& images);
};

// A function-equation constraint takes the function it constrains along: the function is
// selected before the removal.
class ktFunctionEquationConstraintManager : public ktItemManager
{
public:
    void BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& items,
                           const std::shared_ptr<ktDocEditGuard>& edit) override;
};

// Items whose display properties make them permanent survive a removal of the selection: they
// are set aside (deselected) before it and selected again after it.
class ktPermanentItemManager : public ktItemManager
{
public:
    void BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& items,
                           const std::shared_ptr<ktDocEditGuard>& edit) override;
    void AfterRemoveItems(ktDoc& document) override;

private:
    std::vector<std::weak_ptr<ktItem>> setAside_;
};

// The coordinate axes survive a removal of the selection: the selected ones are remembered
// and deselected before it and selected again after it. The code names the axes: 1 the axis
// of index 0, 2 the axis of index 1, 3 both.
class ktAxesManager : public ktItemManager
{
public:
    class ktAxesDetermineSelectionVisitor;
    class ktAxesSelectVisitor;

    void BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& items,
                           const std::shared_ptr<ktDocEditGuard>& edit) override;
    void AfterRemoveItems(ktDoc& document) override;

    // Nothing without a document.
    void RememberAndDeselect(ktDoc* document);
    void Reselect(ktDoc* document);
    std::int32_t GetAxesCode() const { return axesCode_; }

private:
    std::int32_t axesCode_ = 0;
};

// Adds the code bit of every selected axis.
class ktAxesManager::ktAxesDetermineSelectionVisitor : public ktItemVisitor
{
public:
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;

    std::int32_t code = 0;
};

// Selects or deselects the axes the code names; any code but 1, 2 and 3 names none.
class ktAxesManager::ktAxesSelectVisitor : public ktItemVisitor
{
public:
    ktAxesSelectVisitor(bool selectAxes, std::int32_t axesCode) : select(selectAxes), code(axesCode) {}
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;

    bool select;
    std::int32_t code;
};

class ktVisualOutputManager : public ktItemManager
{
};

// A resultant acceleration that the user asked for as a result is hidden rather than removed
// (unless the document is replacing it); one kept only to hold its constraint released goes,
// and the constraint is no longer released.
class ktResultantAccelerationManager : public ktItemManager
{
public:
    void BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& items,
                           const std::shared_ptr<ktDocEditGuard>& edit) override;
};

// Collects the transformations in the order it meets them.
class GetTransformConstraintsVisitor : public ktItemVisitor
{
public:
    void VisitDilation(ktDilation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitReflection(ktReflection& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitRotation(ktRotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitTranslation(ktTranslation& item, const std::weak_ptr<ktItem>& handle) override;

    std::vector<std::weak_ptr<ktItem>> transforms;
};
