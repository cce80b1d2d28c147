#include "document/items/ktMultiConstraintBase.h"

#include <algorithm>
#include <unordered_set>

ktMultiConstraintBase::ktMultiConstraintBase(KRGObject first, MemberReader reader) : reader_(reader)
{
    if (first)
        edges.push_back(Read(first));
}

bool ktMultiConstraintBase::IsHeldByEngine(const KRGObject& object)
{
    return object && !object->is_deleted();
}

ktMultiConstraintBase::Edge ktMultiConstraintBase::Read(const KRGObject& object) const
{
    Edge read{object, KRGObject(), KRGObject()};
    if (!IsHeldByEngine(object) || !reader_ || !reader_(*object, read.first, read.second) || !read.first ||
        !read.second)
        read.first = read.second = KRGObject();
    return read;
}

void ktMultiConstraintBase::GetEdges(std::vector<KRGObject>& list, bool append) const
{
    if (!append)
        list.clear();
    for (const Edge& e : edges)
        list.push_back(e.object);
}

void ktMultiConstraintBase::GetMemberEdges(std::vector<KRGObject>& list) const
{
    list.clear();
    for (const Edge& e : edges)
        if (e.first)
            list.push_back(e.object);
}

void ktMultiConstraintBase::SetEdges(const std::vector<KRGObject>& newEdges)
{
    // The item's own list, handed back, keeps the ends it read.
    const bool own = newEdges.size() == edges.size() &&
                     std::equal(newEdges.begin(), newEdges.end(), edges.begin(),
                                [](const KRGObject& a, const Edge& b) { return a.Get() == b.object.Get(); });
    if (!own)
    {
        std::vector<Edge> read;
        read.reserve(newEdges.size());
        for (const KRGObject& object : newEdges)
            read.push_back(Read(object));
        edges = std::move(read);
    }
    ClearSelection();
}

void ktMultiConstraintBase::ClearSelection()
{
    memberSelection.clear();
    for (Edge& e : edges)
        e.object.SetSelected(false);
}

bool ktMultiConstraintBase::IsMemberSelected(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < memberSelection.size() && memberSelection[i];
}

void ktMultiConstraintBase::SetMemberSelected(int i, bool flag)
{
    if (i < 0)
        return;
    if (static_cast<std::size_t>(i) >= memberSelection.size())
        memberSelection.resize(static_cast<std::size_t>(i) + 1, false);
    memberSelection[i] = flag;
}

bool ktMultiConstraintBase::ContainsObject(const KRGObject& object) const
{
    if (!object)
        return false;
    return std::any_of(edges.begin(), edges.end(), [&](const Edge& e) {
        return e.first.Get() == object.Get() || e.second.Get() == object.Get();
    });
}

void ktMultiConstraintBase::CollectObjects(std::vector<KRGObject>& objects, bool append) const
{
    if (!append)
        objects.clear();
    std::unordered_set<const gobject*> taken;
    for (const Edge& e : edges)
        for (const KRGObject* end : {&e.first, &e.second})
            if (*end && taken.insert(end->Get()).second)
                objects.push_back(*end);
}

KRGObject ktMultiConstraintBase::GetFirstObject() const
{
    return edges.empty() ? KRGObject() : edges.front().first;
}

void ktMultiConstraintBase::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items,
                                               const ItemLookup& lookup) const
{
    items.clear();
    std::vector<KRGObject> members;
    CollectObjects(members, false);
    for (const KRGObject& member : members)
        items.push_back(lookup.FindItem(member.Get()));
}

bool ktMultiConstraintBase::IsSelected() const
{
    return std::find(memberSelection.begin(), memberSelection.end(), true) != memberSelection.end();
}

void ktMultiConstraintBase::SetSelected(bool selected)
{
    // A chain of n members has n - 1 edges; edges read from a file that do not hang together
    // join more members, and each of them is covered too.
    std::vector<KRGObject> members;
    CollectObjects(members, false);
    const std::size_t count = std::max(edges.size() + 1, members.size());
    for (std::size_t i = 0; i < count; ++i)
        SetMemberSelected(static_cast<int>(i), selected);
}
