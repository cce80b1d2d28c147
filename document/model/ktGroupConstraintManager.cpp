// The managers of the congruence and parallel groups.
//
// A group's engine constraints are rebuilt whole at every change: the old ones leave the
// engine in one removal (quietly: the document hears nothing of it, so no item goes with
// them) and the members, in order, are joined anew. A star or any other shape a file held
// thus becomes a chain at its first change. Constraints the engine has already let go are
// not removed again; members it no longer holds are left out of the new chain.

#include "document/model/ktItemManager.h"

#include "document/items/ktCongruence.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemRemover.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktGroupConstraintVisitors.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/ObjectHandlers.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

namespace
{
bool Contains(const std::vector<KRGObject>& objects, const KRGObject& object)
{
    return std::any_of(objects.begin(), objects.end(),
                       [&](const KRGObject& other) { return other.Get() == object.Get(); });
}
} // namespace

void GetCongruenceConstraintsVisitor::VisitCongruenceConstraint(ktCongruenceConstraint&,
                                                                const std::weak_ptr<ktItem>& handle)
{
    groups.push_back(handle);
}

void GetParallelConstraintsVisitor::VisitParallelConstraint(ktParallelConstraint&, const std::weak_ptr<ktItem>& handle)
{
    groups.push_back(handle);
}

// ---------------------------------------------------------------------------------------
// Chains

std::vector<KRGObject> ktGroupConstraintManager::Chain(Corvane& engine, const std::vector<KRGObject>& members) const
{
    std::vector<KRGObject> chain;
    std::unordered_set<const gobject*> seen;
    KRGObject previous;
    for (const KRGObject& member : members)
    {
        // A member named twice (groups a file let overlap) would join itself.
        if (!ktMultiConstraintBase::IsHeldByEngine(member) || !seen.insert(member.Get()).second)
            continue;
        if (previous)
            if (KRGObject joined = JoinMembers(engine, previous, member))
                chain.push_back(std::move(joined));
        previous = member;
    }
    return chain;
}

void ktGroupConstraintManager::RemoveEdgesFromEngine(Corvane& engine,
                                                     std::initializer_list<const ktMultiConstraintBase*> groups) const
{
    // One removal and one resolution for all of them: a group of a hundred members would
    // otherwise resolve the figure a hundred times.
    bool any = false;
    std::vector<KRGObject> edges;
    for (const ktMultiConstraintBase* group : groups)
    {
        group->GetMemberEdges(edges);
        for (const KRGObject& e : edges)
            if (ktMultiConstraintBase::IsHeldByEngine(e))
            {
                if (!any)
                    engine.ClearMarks();
                Corvane::MarkObject(e);
                any = true;
            }
    }
    if (!any)
        return;
    KRGObjectNotificationHandler quiet;
    engine.RemoveMarkedObjects(&quiet, true);
}

// ---------------------------------------------------------------------------------------
// Growing, merging, shrinking and numbering

std::weak_ptr<ktItem> ktGroupConstraintManager::Join(ktDoc& document, const std::weak_ptr<ktItem>& first,
                                                     const std::weak_ptr<ktItem>& second, bool renumber)
{
    const std::shared_ptr<ktItem> firstItem = first.lock();
    const std::shared_ptr<ktItem> secondItem = second.lock();
    if (!firstItem || !secondItem)
        return {};
    const std::shared_ptr<ktDocItemRemover> remover = document.GetItemRemover();
    if (!remover)
        return {};
    if (renumber)
        RenumberGroups(document);
    const KRGObject q = firstItem->GetEngineObject();
    const KRGObject p = secondItem->GetEngineObject();
    Corvane* engine = document.GetEngine();
    if (!q || !p || !engine)
        return {};

    std::shared_ptr<ktItem> a;
    std::shared_ptr<ktItem> b;
    std::int32_t highest = 0;
    for (const std::weak_ptr<ktItem>& handle : GetGroups(document))
    {
        const std::shared_ptr<ktItem> item = handle.lock();
        ktMultiConstraintBase* group = item ? AsGroup(*item) : nullptr;
        if (!group)
            continue;
        if (group->ContainsObject(q))
            a = item;
        if (group->ContainsObject(p))
            b = item;
        highest = std::max(highest, group->index);
    }

    if (a && b)
        return a == b ? std::weak_ptr<ktItem>() : MergeGroups(document, a, b, *remover);
    if (a || b)
    {
        const std::shared_ptr<ktItem>& grown = a ? a : b;
        AddToGroup(document, *AsGroup(*grown), a ? p : q);
        return grown;
    }
    const KRGObject joined = JoinMembers(*engine, q, p);
    if (!joined)
        return {};
    const std::shared_ptr<ktMultiConstraintBase> group = NewGroup(joined);
    // Groups read from a file carry numbers this manager never gave out; a new group must not
    // repeat one of them.
    group->index = std::max(nextGroupNumber_, highest + 1);
    nextGroupNumber_ = group->index + 1;
    document.GetItemSet()->Add(group);
    return group;
}

void ktGroupConstraintManager::AddToGroup(ktDoc& document, ktMultiConstraintBase& group, const KRGObject& object)
{
    Corvane* engine = document.GetEngine();
    if (!engine)
        return;
    std::vector<KRGObject> members;
    group.CollectObjects(members, false);
    members.push_back(object);
    RemoveEdgesFromEngine(*engine, {&group});
    group.SetEdges(Chain(*engine, members));
}

std::weak_ptr<ktItem> ktGroupConstraintManager::MergeGroups(ktDoc& document, const std::weak_ptr<ktItem>& a,
                                                            const std::weak_ptr<ktItem>& b, ktDocItemRemover& remover)
{
    const std::shared_ptr<ktItem> first = a.lock();
    const std::shared_ptr<ktItem> second = b.lock();
    ktMultiConstraintBase* groupA = first ? AsGroup(*first) : nullptr;
    ktMultiConstraintBase* groupB = second ? AsGroup(*second) : nullptr;
    Corvane* engine = document.GetEngine();
    if (!groupA || !groupB || groupA == groupB || !engine)
        return {};
    std::vector<KRGObject> members;
    groupA->CollectObjects(members, false);
    groupB->CollectObjects(members, true);
    RemoveEdgesFromEngine(*engine, {groupA, groupB});
    const std::vector<KRGObject> chain = Chain(*engine, members);

    const bool firstSurvives = groupA->index < groupB->index;
    ktMultiConstraintBase& survivor = firstSurvives ? *groupA : *groupB;
    ktMultiConstraintBase& merged = firstSurvives ? *groupB : *groupA;
    survivor.SetEdges(chain);
    // Its constraints are gone from the engine; it must not hold on to them.
    merged.SetEdges({});
    remover.RemoveItem(firstSurvives ? second : first, true);
    RenumberGroups(document);
    return firstSurvives ? first : second;
}

bool ktGroupConstraintManager::RemoveSelectedObjects(ktDoc& document, ktMultiConstraintBase& group)
{
    std::vector<KRGObject> members;
    group.CollectObjects(members, false);
    std::vector<KRGObject> remaining;
    bool dropped = false;
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        if (group.IsMemberSelected(static_cast<int>(i)))
            dropped = true;
        else
            remaining.push_back(members[i]);
    }
    Corvane* engine = document.GetEngine();
    if (!engine)
        return dropped;
    RemoveEdgesFromEngine(*engine, {&group});
    // With no member left the group holds nothing either, so that it goes with the removal
    // instead of keeping constraints the engine no longer has.
    group.SetEdges(Chain(*engine, remaining));
    if (!remaining.empty())
        document.InvalidateSymbolicResults();
    return dropped;
}

void ktGroupConstraintManager::RemoveObjectsFromGroup(ktDoc& document, ktMultiConstraintBase& group,
                                                      const std::vector<KRGObject>& objects)
{
    std::vector<KRGObject> members;
    group.CollectObjects(members, false);
    std::vector<KRGObject> remaining;
    for (const KRGObject& member : members)
        if (!Contains(objects, member))
            remaining.push_back(member);
    Corvane* engine = document.GetEngine();
    if (remaining.size() == members.size() || !engine)
        return;
    RemoveEdgesFromEngine(*engine, {&group});
    group.SetEdges(remaining.size() >= 2 ? Chain(*engine, remaining) : std::vector<KRGObject>());
    document.InvalidateSymbolicResults();
}

void ktGroupConstraintManager::RenumberGroups(ktDoc& document)
{
    std::vector<ktMultiConstraintBase*> groups;
    std::vector<std::shared_ptr<ktItem>> held;
    for (const std::weak_ptr<ktItem>& handle : GetGroups(document))
        if (std::shared_ptr<ktItem> item = handle.lock())
            if (ktMultiConstraintBase* group = AsGroup(*item))
            {
                groups.push_back(group);
                held.push_back(std::move(item));
            }
    // Ties (numbers a file repeated) keep storage order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const ktMultiConstraintBase* x, const ktMultiConstraintBase* y) { return x->index < y->index; });
    std::int32_t number = 0;
    for (ktMultiConstraintBase* group : groups)
        group->index = ++number;
    nextGroupNumber_ = number + 1;
}

// ---------------------------------------------------------------------------------------
// The manager protocol

std::weak_ptr<ktItem> ktGroupConstraintManager::FindItemForObject(ktDoc& document, const KRGObject& object)
{
    if (!object)
        return {};
    std::vector<KRGObject> edges;
    for (const std::weak_ptr<ktItem>& handle : GetGroups(document))
    {
        const std::shared_ptr<ktItem> item = handle.lock();
        ktMultiConstraintBase* group = item ? AsGroup(*item) : nullptr;
        if (!group)
            continue;
        group->GetEdges(edges, false);
        if (Contains(edges, object))
            return handle;
    }
    return {};
}

void ktGroupConstraintManager::OnSelectionCleared(ktDoc& document)
{
    for (const std::weak_ptr<ktItem>& handle : GetGroups(document))
        if (const std::shared_ptr<ktItem> item = handle.lock())
            if (ktMultiConstraintBase* group = AsGroup(*item))
                group->ClearSelection();
}

void ktGroupConstraintManager::BeforeRemoveItems(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& items,
                                                 const std::shared_ptr<ktDocEditGuard>& edit)
{
    setAside_.clear();
    for (const std::weak_ptr<ktItem>& handle : items)
    {
        const std::shared_ptr<ktItem> item = handle.lock();
        if (!item)
            continue;
        ktMultiConstraintBase* group = AsGroup(*item);
        if (!group)
        {
            setAside_.emplace(item, 0);
            continue;
        }
        if (RemoveSelectedObjects(document, *group) && edit)
        {
            edit->unchanged = 0;
            document.InvalidateSymbolicResults();
        }
        // The removal takes the items still selected: a group that still joins members stays,
        // one that joins none any more goes with them.
        group->SetSelected(group->GetEdgeCount() == 0);
        document.ItemsChanged();
    }
}

void ktGroupConstraintManager::OnItemRemoved(ktDoc&, const std::weak_ptr<ktItem>& item)
{
    if (std::shared_ptr<ktItem> held = item.lock())
        setAside_.emplace(std::move(held), 0);
}

void ktGroupConstraintManager::AfterRemoveItems(ktDoc& document)
{
    if (const std::shared_ptr<ktDocItemRemover> remover = document.GetItemRemover())
    {
        std::vector<KRGObject> gathered;
        for (const auto& [item, unused] : setAside_)
            if (KRGObject object = item->GetEngineObject())
                gathered.push_back(std::move(object));
        if (!gathered.empty())
            for (const std::weak_ptr<ktItem>& handle : GetGroups(document))
            {
                const std::shared_ptr<ktItem> item = handle.lock();
                ktMultiConstraintBase* group = item ? AsGroup(*item) : nullptr;
                if (!group)
                    continue;
                RemoveObjectsFromGroup(document, *group, gathered);
                if (group->GetEdgeCount() == 0)
                    remover->RemoveItem(handle, true);
            }
        RenumberGroups(document);
    }
    setAside_.clear();
}

// ---------------------------------------------------------------------------------------
// The two kinds

void ktCongruenceConstraintManager::AddCongruence(std::weak_ptr<ktItem>& group, ktDoc& document,
                                                  const std::weak_ptr<ktItem>& first,
                                                  const std::weak_ptr<ktItem>& second, bool renumber)
{
    group = Join(document, first, second, renumber);
}

std::vector<std::weak_ptr<ktItem>> ktCongruenceConstraintManager::GetGroups(ktDoc& document)
{
    GetCongruenceConstraintsVisitor visitor;
    document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
    return std::move(visitor.groups);
}

ktMultiConstraintBase* ktCongruenceConstraintManager::AsGroup(ktItem& item) const
{
    return dynamic_cast<ktCongruenceConstraint*>(&item);
}

KRGObject ktCongruenceConstraintManager::JoinMembers(Corvane& engine, const KRGObject& first,
                                                     const KRGObject& second) const
{
    return engine.AddCongruence(first, second);
}

std::shared_ptr<ktMultiConstraintBase> ktCongruenceConstraintManager::NewGroup(const KRGObject& first) const
{
    return std::make_shared<ktCongruenceConstraint>(first);
}

void ktParallelConstraintManager::AddParallel(std::weak_ptr<ktItem>& group, ktDoc& document,
                                              const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                              bool renumber)
{
    group = Join(document, first, second, renumber);
}

std::vector<std::weak_ptr<ktItem>> ktParallelConstraintManager::GetGroups(ktDoc& document)
{
    GetParallelConstraintsVisitor visitor;
    document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
    return std::move(visitor.groups);
}

ktMultiConstraintBase* ktParallelConstraintManager::AsGroup(ktItem& item) const
{
    return dynamic_cast<ktParallelConstraint*>(&item);
}

KRGObject ktParallelConstraintManager::JoinMembers(Corvane& engine, const KRGObject& first,
                                                   const KRGObject& second) const
{
    return engine.AddParallel(first, second);
}

std::shared_ptr<ktMultiConstraintBase> ktParallelConstraintManager::NewGroup(const KRGObject& first) const
{
    return std::make_shared<ktParallelConstraint>(first);
}
