#include "GraphTestObjects.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GobList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_GobListTest {

namespace {

std::vector<gobject*> RawOrder(gob_list& list)
{
    std::vector<gobject*> order;
    for (gobject* object = list.first_raw(); object; object = list.next_raw())
        order.push_back(object);
    return order;
}

TEST(GobList, ElementsAreCountedReferences)
{
    KRGObject point(NewTestPoint(0, 0));
    {
        gob_list list;
        list.append(point.Get());
        list.prepend(point.Get());
        list.append(nullptr);
        EXPECT_EQ(list.Count(), 2);
        EXPECT_EQ(point->GetRefCount(), 3);
        list.remove(point.Get());
        EXPECT_EQ(point->GetRefCount(), 2);
    }
    EXPECT_EQ(point->GetRefCount(), 1);
}

TEST(GobList, SortedInsertPutsNewObjectsBeforeEqualCategories)
{
    KRGObject p(NewTestPoint(0, 0));
    KRGObject q(NewTestPoint(1, 0));
    KRGObject l1(NewTestLine(1, 0, 0));
    KRGObject l2(NewTestLine(0, 1, 0));
    KRGObject angle(new gangle(l1.Get(), l2.Get(), 1.0, 1, 1));   // 27
    KRGObject first(new gincidence(p.Get(), q.Get()));             // 26
    KRGObject second(new gdistance(p.Get(), q.Get(), 1.0));        // 26
    KRGObject dependency(new TestCategoryZeroEdge(p.Get(), q.Get()));  // 0
    sorted_by_ce_type_gob_list list;
    list.append(angle.Get());
    list.append(first.Get());
    list.append(second.Get());
    EXPECT_EQ(RawOrder(list), (std::vector<gobject*>{second.Get(), first.Get(), angle.Get()}));
    list.append(dependency.Get());
    EXPECT_EQ(list.first_raw(), dependency.Get());
    // Deleted elements still take part in the ordering.
    second->set_state(object_state::Deleted);
    KRGObject third(new gtangency(p.Get(), q.Get()));
    list.append(third.Get());
    EXPECT_EQ(RawOrder(list),
              (std::vector<gobject*>{dependency.Get(), third.Get(), second.Get(), first.Get(), angle.Get()}));
    list.append(nullptr);
    EXPECT_EQ(list.Count(), 5);
}

TEST(GobList, WalksSkipDeletedAndKnownObjects)
{
    gob_list list;
    KRGObject a(NewTestPoint(0, 0));
    KRGObject b(NewTestPoint(1, 0));
    KRGObject c(NewTestPoint(2, 0));
    for (const KRGObject* o : {&a, &b, &c})
        list.append(o->Get());
    a->set_state(object_state::Deleted);
    b->set_plan_flag(plan_flag::Known, true);
    EXPECT_EQ(list.first_raw(), a.Get());
    EXPECT_EQ(list.first(), b.Get());
    EXPECT_EQ(list.next(), c.Get());
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.first_open(), c.Get());
    EXPECT_EQ(list.next_open(), nullptr);

    gob_list_iterator walk(list);
    EXPECT_EQ(walk.next(), b.Get());
    EXPECT_EQ(walk.next(), c.Get());
    EXPECT_EQ(walk.next(), nullptr);
    EXPECT_EQ(walk.next_raw(), nullptr);
    gob_list_iterator open(list);
    EXPECT_EQ(open.next_open(), c.Get());
    gob_list_iterator raw(list);
    EXPECT_EQ(raw.next_raw(), a.Get());
}

TEST(GobList, OnlyDeletedElementIsSeenOnlyRaw)
{
    gob_list list;
    KRGObject a(NewTestPoint(0, 0));
    list.append(a.Get());
    a->set_state(object_state::Deleted);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.first_raw(), a.Get());
    EXPECT_EQ(list.index_of(a.Get()), -1);
    KRGObject popped;
    EXPECT_TRUE(list.pop_first_into(popped));
    EXPECT_EQ(popped.Get(), a.Get());
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_FALSE(list.pop_first_into(popped));
    EXPECT_EQ(popped.Get(), a.Get());
}

TEST(GobList, EmptyListAnswersNothing)
{
    gob_list list;
    KRGObject a(NewTestPoint(0, 0));
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.first_raw(), nullptr);
    EXPECT_EQ(list.index_of(a.Get()), -1);
    EXPECT_FALSE(list.any_spread_deletion());
    EXPECT_FALSE(list.purge(nullptr));
    EXPECT_FALSE(list.replace(a.Get(), a.Get()));
    list.remove(a.Get());
    list.move_to(a.Get(), 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(GobList, IndexOfCountsOnlyNonDeletedElements)
{
    gob_list list;
    KRGObject a(NewTestPoint(0, 0));
    KRGObject b(NewTestPoint(1, 0));
    KRGObject c(NewTestPoint(2, 0));
    for (const KRGObject* o : {&a, &b, &c})
        list.append(o->Get());
    EXPECT_EQ(list.index_of(c.Get()), 2);
    b->set_state(object_state::Deleted);
    EXPECT_EQ(list.index_of(c.Get()), 1);
    EXPECT_EQ(list.index_of(b.Get()), -1);
}

TEST(GobList, ReplaceHandsTheOldReferenceToTheCaller)
{
    gob_list list;
    KRGObject a(NewTestPoint(0, 0));
    KRGObject b(NewTestPoint(1, 0));
    list.append(a.Get());
    {
        KRGObject old = list.replace(a.Get(), b.Get());
        EXPECT_EQ(old.Get(), a.Get());
        EXPECT_EQ(a->GetRefCount(), 2);  // ours and the one handed over
        EXPECT_EQ(b->GetRefCount(), 2);
    }
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(list.first_raw(), b.Get());
    EXPECT_FALSE(list.replace(a.Get(), b.Get()));
}

TEST(GobList, CopyIntoAndMoveTo)
{
    gob_list list;
    gob_list target;
    KRGObject a(NewTestPoint(0, 0));
    KRGObject b(NewTestPoint(1, 0));
    KRGObject c(NewTestPoint(2, 0));
    target.append(c.Get());
    list.append(a.Get());
    list.append(b.Get());
    a->set_state(object_state::Deleted);
    list.copy_into(target);
    EXPECT_EQ(RawOrder(target), (std::vector<gobject*>{a.Get(), b.Get()}));
    EXPECT_EQ(c->GetRefCount(), 1);
    list.copy_into(list);
    EXPECT_EQ(list.Count(), 2);
    list.append(c.Get());
    list.move_to(c.Get(), 0);
    EXPECT_EQ(RawOrder(list), (std::vector<gobject*>{c.Get(), b.Get(), a.Get()}));
}

// Every walk that calls out runs on its own iterator: a pass whose calls restart the
// list's internal cursor still reaches every object.
class RestartingObject : public gobject
{
public:
    explicit RestartingObject(gob_list& list) : list_(list) {}
    bool spread_deletion() override
    {
        ++calls;
        (void)list_.first();
        return true;
    }
    int calls = 0;

private:
    gob_list& list_;
};

TEST(GobList, PassesCallEveryObjectEvenWhenCalleesWalkTheList)
{
    gob_list list;
    std::vector<RestartingObject*> objects;
    for (int k = 0; k < 3; ++k)
    {
        objects.push_back(new RestartingObject(list));
        list.append(objects.back());
    }
    EXPECT_TRUE(list.any_spread_deletion());
    for (RestartingObject* object : objects)
        EXPECT_EQ(object->calls, 1);
}

TEST(GobList, DeletionPasses)
{
    gob_list objects;
    auto* p = NewTestPoint(0, 0);
    auto* q = NewTestPoint(1, 0);
    auto* r = NewTestPoint(2, 0);
    for (gobject* o : {static_cast<gobject*>(p), static_cast<gobject*>(q), static_cast<gobject*>(r)})
        objects.append(o);
    auto* pq = new gincidence(p, q);
    auto* qr = new gdistance(q, r, 1.0);
    objects.append(pq);
    objects.append(qr);
    pq->attach_to_ends();
    qr->attach_to_ends();

    p->set_plan_flag(plan_flag::Marked, true);
    EXPECT_TRUE(objects.any_spread_deletion());
    EXPECT_FALSE(objects.any_spread_deletion());
    EXPECT_TRUE(pq->is_marked());
    EXPECT_FALSE(qr->is_marked());
    r->set_plan_flag(plan_flag::Pending, true);
    objects.apply_deletion();
    EXPECT_TRUE(p->is_deleted());
    EXPECT_TRUE(pq->is_deleted());
    EXPECT_TRUE(r->is_deleted());
    EXPECT_FALSE(q->is_deleted());

    struct Names : NameSpace
    {
        void Release(const KRName& name, const NameGenerator*) override { released.push_back(name.AsString()); }
        std::vector<std::wstring> released;
    } names;
    p->set_name(KRName(L"P"));
    KRGObject keepR(r);
    EXPECT_TRUE(objects.purge(&names));
    EXPECT_EQ(names.released.size(), 3u);
    EXPECT_EQ(names.released[0], L"P");
    EXPECT_EQ(objects.Count(), 2);  // q and qr
    // r survives through our handle but has left the graph; qr still joins it.
    EXPECT_EQ(keepR->GetRefCount(), 1);
    EXPECT_EQ(q->first_edge(), qr);
    EXPECT_EQ(q->next_edge(), nullptr);
    EXPECT_FALSE(objects.purge(&names));
}

TEST(GobList, ClearDeletionMarksAndSettle)
{
    gob_list list;
    auto* p = NewTestPoint(0, 0);
    list.append(p);
    p->set_plan_flag(plan_flag::Marked | plan_flag::Pending, true);
    list.clear_deletion_marks();
    EXPECT_EQ(p->plan_flags & (plan_flag::Marked | plan_flag::Pending), 0);
    p->set_state(object_state::Deleted);
    list.settle_all();  // raw: the deleted one too
    EXPECT_EQ(p->state(), object_state::Settled);
    EXPECT_EQ(p->saved_value(), p->current_value());
}

TEST(GobList, SelectionDragAndTransformPasses)
{
    gob_list list;
    auto* p = NewTestPoint(1, 0);
    auto* q = NewTestPoint(2, 0);
    list.append(p);
    list.append(q);
    q->set_state(object_state::Deleted);
    list.set_selected_all(true);
    list.set_dragged_all(true);
    EXPECT_TRUE(p->is_selected());
    EXPECT_TRUE(p->view_flags & view_flag::Dragged);
    EXPECT_FALSE(q->is_selected());
    list.apply_transform_all(translation_transform(s_vector(1, 1)));
    EXPECT_EQ(p->point(), s_point(2, 1));
    EXPECT_EQ(q->point(), s_point(2, 0));

    struct Counter : gob_list_visitor
    {
        void visit(gobject&) override { ++count; }
        int count = 0;
    } counter;
    list.visit_all(counter);
    EXPECT_EQ(counter.count, 2);
}

TEST(GobList, SetDisabledMovesDofBetweenEdgesAndVertex)
{
    KRGObject p(NewTestPoint(0, 0));
    KRGObject q(NewTestPoint(1, 0));
    gob_list chosen;
    KRGObject a(new gincidence(p.Get(), q.Get()));
    KRGObject b(new gconcentric(p.Get(), q.Get()));
    chosen.append(a.Get());
    chosen.append(b.Get());
    p->constraint_count = 3;
    chosen.set_disabled(true, p.Get());
    EXPECT_EQ(p->constraint_count, 0);
    EXPECT_TRUE(a->is_known());
    EXPECT_TRUE(b->is_known());
    chosen.set_disabled(false, p.Get());
    EXPECT_EQ(p->constraint_count, 3);
    EXPECT_FALSE(a->is_known());
}

} // namespace

namespace {

class RecordingManager : public constraint_manager
{
public:
    explicit RecordingManager(bool claiming) : claiming_(claiming) {}
    bool claims(gobject&) override
    {
        ++asked;
        return claiming_;
    }
    void rejected() override { ++rejections; }
    void accepted(constraint_engine*) override { ++acceptances; }
    void restart() override { ++restarts; }
    int asked = 0;
    int rejections = 0;
    int acceptances = 0;
    int restarts = 0;

private:
    bool claiming_;
};

TEST(ConstraintManagerList, EmptyListClaimsNothing)
{
    ConstraintManagerList managers;
    KRGObject point(NewTestPoint(0, 0));
    EXPECT_FALSE(managers.any_claims(*point));
    managers.notify_rejected();
    managers.notify_accepted(nullptr);
    managers.notify_restart();
}

TEST(ConstraintManagerList, FirstClaimingManagerWinsAndLaterOnesAreNotAsked)
{
    ConstraintManagerList managers;
    auto* declining = new RecordingManager(false);
    auto* first = new RecordingManager(true);
    auto* second = new RecordingManager(true);
    auto* deleted = new RecordingManager(true);
    for (gobject* m : {static_cast<gobject*>(deleted), static_cast<gobject*>(declining),
                       static_cast<gobject*>(first), static_cast<gobject*>(second)})
        managers.append(m);
    managers.append(NewTestPoint(0, 0));  // not a manager: passed over
    deleted->set_state(object_state::Deleted);
    KRGObject point(NewTestPoint(0, 0));
    EXPECT_TRUE(managers.any_claims(*point));
    EXPECT_EQ(deleted->asked, 0);
    EXPECT_EQ(declining->asked, 1);
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(second->asked, 0);

    managers.notify_rejected();
    managers.notify_accepted(nullptr);
    managers.notify_restart();
    for (RecordingManager* m : {declining, first, second})
    {
        EXPECT_EQ(m->rejections, 1);
        EXPECT_EQ(m->acceptances, 1);
        EXPECT_EQ(m->restarts, 1);
    }
    EXPECT_EQ(deleted->restarts, 0);
}

} // namespace

}  // namespace file_GobListTest
