#include "engine/solver/GobList.h"

#include "engine/geometry/NumericTransform.h"

#include <vector>

namespace {

bool IsDeleted(const gobject* object)
{
    return object->is_deleted();
}

bool IsDeletedOrKnown(const gobject* object)
{
    return object->is_deleted() || object->is_known();
}

// Calls the action on every element's object, from a walk of its own (the action may walk
// the same list). `skip` picks out the objects the action is not given.
template <class Skip, class Action>
void ForEach(const gob_list& list, Skip skip, Action action)
{
    gob_list_iterator walk(list);
    while (gobject* object = walk.next_raw())
    {
        if (!skip(object))
            action(*object);
    }
}

bool NeverSkip(const gobject*)
{
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------
// gob_list

gob_list::~gob_list()
{
    clear();
}

void gob_list::append(gobject* object)
{
    if (!object)
        return;
    object->AddReference();
    KRList::Append(object);
}

void gob_list::prepend(gobject* object)
{
    if (!object)
        return;
    object->AddReference();
    KRList::Prepend(object);
}

gobject* gob_list::first_raw()
{
    return static_cast<gobject*>(KRList::First());
}

gobject* gob_list::next_raw()
{
    return static_cast<gobject*>(KRList::Next());
}

gobject* gob_list::first()
{
    gobject* object = first_raw();
    while (object && IsDeleted(object))
        object = next_raw();
    return object;
}

gobject* gob_list::next()
{
    gobject* object = next_raw();
    while (object && IsDeleted(object))
        object = next_raw();
    return object;
}

gobject* gob_list::first_open()
{
    gobject* object = first_raw();
    while (object && IsDeletedOrKnown(object))
        object = next_raw();
    return object;
}

gobject* gob_list::next_open()
{
    gobject* object = next_raw();
    while (object && IsDeletedOrKnown(object))
        object = next_raw();
    return object;
}

void gob_list::remove(gobject* object)
{
    if (!object || !KRList::Remove(object))
        return;
    object->Release();
}

void gob_list::remove_after(KRListNode* predecessor)
{
    if (auto* object = static_cast<gobject*>(KRList::RemoveNext(predecessor)))
        object->Release();
}

KRGObject gob_list::replace(gobject* oldObject, gobject* newObject)
{
    KRListNode* node = FirstNode();
    for (int k = 0; k < Count(); ++k, node = node->next)
    {
        if (node->data != oldObject)
            continue;
        // The caller gets the list's count on the old object: adopt it without a second one.
        KRGObject old(oldObject);
        oldObject->Release();
        if (newObject)
        {
            newObject->AddReference();
            node->data = newObject;
            NoteChange();
        }
        else
        {
            KRList::Remove(oldObject);
        }
        return old;
    }
    return KRGObject();
}

void gob_list::copy_into(gob_list& target) const
{
    if (&target == this)
        return;
    target.clear();
    ForEach(*this, NeverSkip, [&](gobject& object) { target.append(&object); });
}

bool gob_list::pop_first_into(KRGObject& handle)
{
    if (IsEmpty())
        return false;
    gobject* object = static_cast<gobject*>(KRList::RemoveFirst());
    handle.Reset(object);
    object->Release();
    return true;
}

int gob_list::index_of(const gobject* object) const
{
    int index = 0;
    gob_list_iterator walk(*this);
    while (gobject* element = walk.next())
    {
        if (element == object)
            return index;
        ++index;
    }
    return -1;
}

void gob_list::move_to(const gobject* object, int position)
{
    KRListNode* node = FirstNode();
    for (int k = 0; k < Count(); ++k, node = node->next)
    {
        if (node->data == object)
        {
            KRList::Swap(k, position);
            return;
        }
    }
}

void gob_list::place_all(const std::vector<std::pair<const gobject*, int>>& placements)
{
    // Exchanging the objects of two nodes leaves the same order as relinking the nodes, and
    // both objects are non-deleted, so the positions of the non-deleted elements stay put.
    std::vector<KRListNode*> nodes;
    std::vector<int> present;
    std::unordered_map<const gobject*, int> position;
    nodes.reserve(static_cast<std::size_t>(Count()));
    KRListNode* node = FirstNode();
    for (int k = 0; k < Count(); ++k, node = node->next)
    {
        nodes.push_back(node);
        const gobject* element = object_of(node);
        if (!element->is_deleted())
        {
            position.emplace(element, k);
            present.push_back(k);
        }
    }
    bool changed = false;
    for (const auto& [object, index] : placements)
    {
        if (index < 0 || index >= static_cast<int>(present.size()))
            continue;
        const auto found = position.find(object);
        if (found == position.end())
            continue;
        const int from = found->second;
        const int to = present[static_cast<std::size_t>(index)];
        if (from == to)
            continue;
        std::swap(nodes[static_cast<std::size_t>(from)]->data, nodes[static_cast<std::size_t>(to)]->data);
        found->second = to;
        position[object_of(nodes[static_cast<std::size_t>(from)])] = from;
        changed = true;
    }
    if (changed)
        NoteChange();
}

std::unordered_map<const gobject*, int> gob_list::indices() const
{
    std::unordered_map<const gobject*, int> result;
    int index = 0;
    gob_list_iterator walk(*this);
    while (const gobject* element = walk.next())
        result.emplace(element, index++);
    return result;
}

void gob_list::clear()
{
    // Unlink first, release afterwards: a released object's destructor may reach this list.
    std::vector<gobject*> held;
    held.reserve(static_cast<std::size_t>(Count()));
    while (!IsEmpty())
        held.push_back(static_cast<gobject*>(KRList::RemoveFirst()));
    KRList::Clear();
    for (gobject* object : held)
        object->Release();
}

bool gob_list::any_spread_deletion()
{
    bool any = false;
    ForEach(*this, IsDeleted, [&](gobject& object) { any = object.spread_deletion() || any; });
    return any;
}

bool gob_list::any_mark_parts_pending()
{
    bool any = false;
    ForEach(*this, IsDeleted, [&](gobject& object) { any = object.mark_parts_pending() || any; });
    return any;
}

void gob_list::settle_pending_all()
{
    ForEach(*this, IsDeleted, [](gobject& object) { object.settle_pending(); });
}

void gob_list::apply_deletion()
{
    ForEach(*this, IsDeleted, [](gobject& object) {
        if (object.plan_flags & plan_flag::Pending)
            object.set_plan_flag(plan_flag::Marked, true);
        if (object.is_marked())
            object.set_state(object_state::Deleted);
    });
}

void gob_list::clear_partners()
{
    gob_list_iterator walk(*this);
    while (gobject* object = walk.next_raw())
        object->match = nullptr;
}

void gob_list::clear_deletion_marks()
{
    ForEach(*this, IsDeleted,
            [](gobject& object) { object.set_plan_flag(plan_flag::Marked | plan_flag::Pending, false); });
}

void gob_list::detach_all()
{
    ForEach(*this, IsDeleted, [](gobject& object) { object.detach(); });
}

void gob_list::drag_parts_all()
{
    ForEach(*this, IsDeleted, [](gobject& object) { object.drag_parts(); });
}

void gob_list::set_dragged_all(bool on)
{
    ForEach(*this, IsDeleted, [&](gobject& object) { object.set_view_flag(view_flag::Dragged, on); });
}

void gob_list::set_selected_all(bool on)
{
    ForEach(*this, IsDeleted, [&](gobject& object) { object.set_view_flag(view_flag::Selected, on); });
}

void gob_list::apply_transform_all(const transform& t)
{
    ForEach(*this, IsDeleted, [&](gobject& object) { object.apply_transform(t); });
}

void gob_list::settle_all()
{
    ForEach(*this, NeverSkip, [](gobject& object) {
        object.save_state();
        object.set_state(object_state::Settled);
    });
}

void gob_list::visit_all(gob_list_visitor& visitor)
{
    ForEach(*this, NeverSkip, [&](gobject& object) { visitor.visit(object); });
}

void gob_list::set_disabled(bool flag, gobject* vertexObject)
{
    ForEach(*this, NeverSkip, [&](gobject& object) {
        object.set_plan_flag(plan_flag::Known, flag);
        if (vertexObject)
            vertexObject->constraint_count += flag ? -object.dof() : object.dof();
    });
}

bool gob_list::purge(NameSpace* names)
{
    // The deleted objects are gathered first and kept alive meanwhile: detaching may change
    // any incidence list, this one too when it is one.
    std::vector<KRGObject> deleted;
    ForEach(*this, [](const gobject* object) { return !object->is_deleted(); },
            [&](gobject& object) { deleted.emplace_back(&object); });
    if (deleted.empty())
        return false;
    for (KRGObject& object : deleted)
    {
        if (names)
            names->Release(object->name, nullptr);
        object->detach();
    }
    // One walk over the nodes removes them all (removing one by one would walk the list
    // once per object); the handles above keep the objects alive until it is done.
    KRListNode* previous = LastNode();
    for (int remaining = Count(); remaining > 0 && previous; --remaining)
    {
        gobject* object = object_of(previous->next);
        if (object->is_deleted())
        {
            KRList::RemoveNext(previous);
            object->Release();
            if (IsEmpty())
                break;
        }
        else
        {
            previous = previous->next;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Sorted lists

void sorted_gob_list::append(gobject* object)
{
    if (!object)
        return;
    if (IsEmpty())
    {
        gob_list::append(object);
        return;
    }
    KRListNode* previous = LastNode();
    for (int k = 0; k < Count(); ++k, previous = previous->next)
    {
        if (compare(object, object_of(previous->next)))
        {
            object->AddReference();
            KRList::InsertNext(previous, object);
            return;
        }
    }
    gob_list::append(object);
}

bool sorted_by_ce_type_gob_list::compare(const gobject* newObject, const gobject* existing) const
{
    return newObject->ce_type() <= existing->ce_type();
}

// ---------------------------------------------------------------------------------------
// ConstraintManagerList

namespace {

template <class Action>
void ForEachManager(const ConstraintManagerList& list, Action action)
{
    ForEach(list, IsDeleted, [&](gobject& object) {
        if (auto* manager = dynamic_cast<constraint_manager*>(&object))
            action(*manager);
    });
}

} // namespace

bool ConstraintManagerList::any_claims(gobject& object)
{
    bool claimed = false;
    ForEachManager(*this, [&](constraint_manager& manager) {
        if (!claimed)
            claimed = manager.claims(object);
    });
    return claimed;
}

void ConstraintManagerList::notify_rejected()
{
    ForEachManager(*this, [](constraint_manager& manager) { manager.rejected(); });
}

void ConstraintManagerList::notify_accepted(constraint_engine* engine)
{
    ForEachManager(*this, [&](constraint_manager& manager) { manager.accepted(engine); });
}

void ConstraintManagerList::notify_restart()
{
    ForEachManager(*this, [](constraint_manager& manager) { manager.restart(); });
}

// ---------------------------------------------------------------------------------------
// gob_list_iterator

gobject* gob_list_iterator::next()
{
    gobject* object = next_raw();
    while (object && IsDeleted(object))
        object = next_raw();
    return object;
}

gobject* gob_list_iterator::next_open()
{
    gobject* object = next_raw();
    while (object && IsDeletedOrKnown(object))
        object = next_raw();
    return object;
}
