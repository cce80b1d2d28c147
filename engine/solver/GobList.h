#pragma once

// The solver's one list of graph objects, and its sorted kinds. Each element holds one count
// of its object's reference count, so a list keeps its objects alive; every insertion takes
// a new count, and removal or destruction of the list gives it back.
//
// Iteration: the raw operations visit every element; the others skip objects in the deleted
// state; the open ones also skip known objects. A list has one internal cursor (first_raw
// restarts it), so only one internal walk per list can be under way: a walk that calls out
// to code that might walk the same list uses a gob_list_iterator of its own. The whole-list
// passes below all do.
//
// A gob_list_iterator stays valid while no element is removed from its list.

#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/core/NameSpace.h"
#include "engine/solver/GraphObject.h"

#include <unordered_map>
#include <utility>
#include <vector>

class transform;

// What gob_list::visit_all hands every object to.
class gob_list_visitor
{
public:
    virtual ~gob_list_visitor() = default;
    virtual void visit(gobject& object) = 0;
};

class gob_list : public KRList
{
public:
    gob_list() = default;
    gob_list(const gob_list&) = delete;
    gob_list& operator=(const gob_list&) = delete;
    // Releases every reference.
    ~gob_list() override;

    // A new counted reference at the end (at the sorted place for sorted lists); nothing for
    // a null object.
    virtual void append(gobject* object);
    // A new counted reference at the front; nothing for a null object.
    virtual void prepend(gobject* object);

    // The element's object.
    static gobject* object_of(KRListNode* node) { return static_cast<gobject*>(node->data); }

    gobject* first_raw();
    gobject* next_raw();
    gobject* first();
    gobject* next();
    gobject* first_open();
    gobject* next_open();

    // Removes the first element referring to the object and releases that reference.
    void remove(gobject* object);
    // Removes the element after a node of this list and releases that reference.
    void remove_after(KRListNode* predecessor);
    // Points the first element referring to the old object at the new one; the old
    // reference goes to the caller (empty when absent).
    KRGObject replace(gobject* oldObject, gobject* newObject);
    // Empties the target, then appends every element of this list, deleted ones included.
    void copy_into(gob_list& target) const;
    // Takes the first element, deleted or not, into the handle; false when empty.
    bool pop_first_into(KRGObject& handle);
    // The position among the non-deleted objects, from 0; -1 when absent.
    int index_of(const gobject* object) const;
    // Exchanges the object's element with the element at the position.
    void move_to(const gobject* object, int position);
    // For each pair in turn, exchanges the object with the one at that position among the
    // non-deleted objects; a position outside them or an object not held changes nothing.
    // One walk for the whole set: exchanging one object at a time walks the list each time,
    // which makes reading a large figure quadratic. Each object is held once.
    void place_all(const std::vector<std::pair<const gobject*, int>>& placements);
    // Every non-deleted object's position among them, as index_of gives it.
    std::unordered_map<const gobject*, int> indices() const;
    // Releases every reference and frees the nodes.
    void clear();

    // Passes over the non-deleted objects in list order (raw where said).
    // Every object is called; true when any answered true.
    bool any_spread_deletion();
    bool any_mark_parts_pending();
    void settle_pending_all();
    // Pending becomes marked; marked becomes deleted.
    void apply_deletion();
    void clear_deletion_marks();
    // Raw: every element's pattern-match partner becomes null, so a match starts clean.
    void clear_partners();
    void detach_all();
    void drag_parts_all();
    void set_dragged_all(bool on);
    void set_selected_all(bool on);
    void apply_transform_all(const transform& t);
    // Raw: save_state, then state settled.
    void settle_all();
    // Raw.
    void visit_all(gob_list_visitor& visitor);
    // Raw, over edges: known := flag, and the vertex's constraint_count loses (flag set) or
    // regains (flag clear) each edge's dof.
    void set_disabled(bool flag, gobject* vertexObject);
    // Hands the names of deleted objects to the name space (when given, on behalf of no
    // generator), detaches them and removes them; true when anything was removed.
    bool purge(NameSpace* names);

private:
    // Elements are counted references: the untyped insertions and removals of the base would
    // bypass the counts. The base cursor is the list's one cursor (first_raw restarts it).
    using KRList::Append;
    using KRList::Clear;
    using KRList::First;
    using KRList::InsertAfter;
    using KRList::InsertNext;
    using KRList::Next;
    using KRList::PopBack;
    using KRList::Prepend;
    using KRList::Remove;
    using KRList::RemoveFirst;
    using KRList::RemoveNext;
    using KRList::Sort;
    using KRList::Swap;

    friend class sorted_gob_list;
};

// Keeps its elements in the order of compare: a new object goes just before the first
// element it compares true with, deleted ones included.
class sorted_gob_list : public gob_list
{
public:
    void append(gobject* object) override;
    virtual bool compare(const gobject* newObject, const gobject* existing) const = 0;
};

// Ascending engine category, a new object before those of equal category: the incidence
// list of every object and the engine's ready queue.
class sorted_by_ce_type_gob_list : public sorted_gob_list
{
public:
    bool compare(const gobject* newObject, const gobject* existing) const override;
};

// A graph object that watches the engine's planning and may take part in it. What a
// manager does in each notice belongs to its class; the defaults claim nothing and ignore
// the notices.
class constraint_manager : public gobject
{
public:
    // Whether the manager takes charge of planning the object.
    virtual bool claims(gobject& object)
    {
        (void)object;
        return false;
    }
    // The step made for a claimed object was not usable.
    virtual void rejected() {}
    // The step made for a claimed object was taken.
    virtual void accepted(constraint_engine* engine) { (void)engine; }
    // Planning starts again.
    virtual void restart() {}
};

// The constraint managers of an engine. Each pass visits the non-deleted elements in list
// order, on its own iterator; elements that are not managers are passed over.
class ConstraintManagerList : public gob_list
{
public:
    // Offers the object to each manager until one claims it; the later managers are still
    // visited but not asked. True when one claimed it.
    bool any_claims(gobject& object);
    void notify_rejected();
    void notify_accepted(constraint_engine* engine);
    void notify_restart();
};

// An external cursor: starts before the first element; after the last, null from then on.
class gob_list_iterator
{
public:
    explicit gob_list_iterator(const gob_list& list) : iterator_(list) {}

    gobject* next_raw() { return static_cast<gobject*>(iterator_.Next()); }
    gobject* next();
    gobject* next_open();

private:
    KRListIterator iterator_;
};
