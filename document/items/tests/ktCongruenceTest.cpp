// The group constraints over real engine constraints: what a group's edges join, in chains
// and in the stars older files hold, its members' selection, edges a file or the engine
// spoiled; and the congruence mark's shared tic count.

#include "ItemBuilding.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktLine.h"
#include "engine/testing/FacadeFigure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace file_ktCongruenceTest {

// Four horizontal segments s0 to s3 of the facade's graph, their items known to a lookup.
struct GroupItems : ::testing::Test, FacadeFigure
{
    std::vector<KRGObject> segments;
    std::vector<std::shared_ptr<ktLineSegment>> items;
    MapLookup lookup;

    GroupItems()
    {
        for (int i = 0; i < 4; ++i)
        {
            segments.push_back(facade.AddSegment(Point(0, i), Point(1 + i, i), true));
            items.push_back(std::make_shared<ktLineSegment>(segments.back()));
            lookup.Register(items.back());
        }
    }
    KRGObject Congruence(int a, int b) { return facade.AddCongruence(segments[a], segments[b]); }
    KRGObject Parallel(int a, int b) { return facade.AddParallel(segments[a], segments[b]); }

    // The members by segment number, "-" for any other object.
    std::string Members(const ktMultiConstraintBase& group) const
    {
        std::vector<KRGObject> members;
        group.CollectObjects(members, false);
        std::string text;
        for (const KRGObject& member : members)
        {
            const auto found = std::find(segments.begin(), segments.end(), member);
            text += found == segments.end() ? '-' : static_cast<char>('0' + (found - segments.begin()));
        }
        return text;
    }
};

TEST_F(GroupItems, ChainedCongruenceJoinsEachMemberOnce)
{
    const KRGObject first = Congruence(0, 1);
    ktCongruenceConstraint group(first);
    group.SetEdges({first, Congruence(1, 2)});
    EXPECT_EQ(Members(group), "012");
    EXPECT_EQ(group.GetFirstObject(), segments[0]);
    // Only the second object of the last edge.
    EXPECT_TRUE(group.ContainsObject(segments[2]));
    EXPECT_FALSE(group.ContainsObject(segments[3]));
    EXPECT_FALSE(group.ContainsObject(KRGObject()));

    std::vector<std::weak_ptr<ktItem>> referenced;
    group.GetReferencedItems(referenced, lookup);
    ASSERT_EQ(referenced.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(referenced[i].lock(), items[i]);

    // Appending keeps what the list held, and does not consult it.
    std::vector<KRGObject> members{segments[1]};
    group.CollectObjects(members, true);
    EXPECT_EQ(members.size(), 4u);
}

TEST_F(GroupItems, StarReadFromAFileCollectsEveryLineWithTheCentreFirst)
{
    const KRGObject first = Parallel(0, 1);
    ktParallelConstraint group(first);
    group.SetEdges({first, Parallel(0, 2)});
    EXPECT_EQ(Members(group), "012");
    EXPECT_EQ(group.GetFirstObject(), segments[0]);
    EXPECT_TRUE(group.IsGroupConstraint());

    group.SetSelected(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(group.IsMemberSelected(i)) << i;
    EXPECT_FALSE(group.IsMemberSelected(3));
    EXPECT_TRUE(group.IsSelected());
    group.SetSelected(false);
    EXPECT_FALSE(group.IsSelected());
}

TEST_F(GroupItems, MemberBitsGrowOnDemandAndIgnoreNegativeIndices)
{
    ktParallelConstraint group(Parallel(0, 1));
    EXPECT_FALSE(group.IsSelected());
    group.SetMemberSelected(-1, true);
    EXPECT_FALSE(group.IsSelected());
    EXPECT_FALSE(group.IsMemberSelected(5));
    group.SetMemberSelected(5, true);
    EXPECT_TRUE(group.IsMemberSelected(5));
    EXPECT_FALSE(group.IsMemberSelected(4));
    EXPECT_FALSE(group.IsMemberSelected(-1));
    EXPECT_TRUE(group.IsSelected());
}

TEST_F(GroupItems, HandingBackItsOwnEdgesKeepsThemAndClearsTheSelection)
{
    const KRGObject first = Congruence(0, 1);
    const KRGObject second = Congruence(1, 2);
    ktCongruenceConstraint group(first);
    group.SetEdges({first, second});
    group.SetMemberSelected(2, true);
    second.Get()->set_view_flag(view_flag::Selected, true);

    std::vector<KRGObject> own;
    group.GetEdges(own, false);
    group.SetEdges(own);
    std::vector<KRGObject> after;
    group.GetEdges(after, false);
    EXPECT_EQ(after, own);
    EXPECT_EQ(Members(group), "012");
    EXPECT_FALSE(group.IsSelected());
    EXPECT_FALSE(second.IsSelected());

    group.SetMemberSelected(0, true);
    group.ClearSelection();
    EXPECT_FALSE(group.IsMemberSelected(0));
}

TEST_F(GroupItems, SpoiledEdgesJoinNothing)
{
    const KRGObject congruence = Congruence(2, 3);
    const KRGObject removed = Parallel(1, 2);
    const KRGObject p01 = Parallel(0, 1);
    const KRGObject p03 = Parallel(0, 3);
    facade.RemoveObject(removed, nullptr, false);
    struct Case
    {
        const char* name;
        std::vector<KRGObject> edges;
        const char* members;
    };
    const std::vector<Case> cases = {
        {"an empty handle", {KRGObject(), p01}, "01"},
        {"an edge of another kind", {congruence, p01}, "01"},
        {"an edge the engine let go", {removed, p03}, "03"},
        {"nothing but spoiled edges", {removed, congruence}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktParallelConstraint group(c.edges.front());
        group.SetEdges(c.edges);
        EXPECT_EQ(Members(group), c.members);
        EXPECT_EQ(group.GetEdgeCount(), c.edges.size());
    }
    ktParallelConstraint first(removed);
    EXPECT_FALSE(first.GetFirstObject());
    EXPECT_FALSE(ktMultiConstraintBase::IsHeldByEngine(removed));
    EXPECT_TRUE(ktMultiConstraintBase::IsHeldByEngine(congruence));
}

TEST_F(GroupItems, AGroupKeepsTheMembersOfAnEdgeTheEnginePurgedLater)
{
    // The removal of a member takes its edges with it; the managers still need to know which
    // member went, so the group answers from what it read while the edges were there.
    const KRGObject first = Parallel(0, 1);
    ktParallelConstraint group(first);
    group.SetEdges({first, Parallel(1, 2)});
    std::vector<KRGObject> edges;
    group.GetEdges(edges, false);
    const KRGObject member = segments[1];
    items[1].reset();
    segments[1] = KRGObject();
    facade.RemoveObject(member, nullptr, false);
    EXPECT_FALSE(ktMultiConstraintBase::IsHeldByEngine(edges[0]));
    EXPECT_FALSE(ktMultiConstraintBase::IsHeldByEngine(edges[1]));
    std::vector<KRGObject> members;
    group.CollectObjects(members, false);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[1], member);
    EXPECT_TRUE(group.ContainsObject(member));
}

// ---------------------------------------------------------------------------------------
// The congruence mark

TEST(CongruenceAnnotation, NewMarksTakeTheTicCountLastGivenToAnyMark)
{
    ktCongruenceAnnotation::LastTicCount() = 1;
    const ktDisplayKind kind = 25;
    ktCongruenceAnnotation first;
    EXPECT_EQ(first.GetDisplayProperties().GetTicCount(kind), 1);

    ktDisplayProperties three;
    three.SetTicCount(3);
    first.OnDisplayPropertiesChanged(three);
    ktCongruenceAnnotation second;
    EXPECT_EQ(second.GetDisplayProperties().GetTicCount(kind), 3);
    EXPECT_EQ(first.GetDisplayProperties().GetTicCount(kind), 1);

    // Another item's style change leaves the count alone.
    ktLineSegment segment;
    ktDisplayProperties five;
    five.SetTicCount(5);
    segment.OnDisplayPropertiesChanged(five);
    EXPECT_EQ(ktCongruenceAnnotation().GetDisplayProperties().GetTicCount(kind), 3);
    ktCongruenceAnnotation::LastTicCount() = 1;
}

TEST(CongruenceAnnotation, OffersTicsWithoutTextAndCarriesNoLabelOrValue)
{
    const auto segment = std::make_shared<ktLineSegment>();
    ktCongruenceAnnotation mark(segment);
    EXPECT_EQ(mark.GetMarkedItem().lock(), segment);
    EXPECT_FALSE(mark.IsSelected());
    mark.SetSelected(true);
    EXPECT_TRUE(mark.IsSelected());

    ktPropertyMask added = 0, permitted = 0;
    mark.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & DisplayFlag::TicCount, DisplayFlag::TicCount);
    EXPECT_EQ(permitted & DisplayFlag::TextGroup, ktPropertyMask{0});
    EXPECT_EQ(permitted & DisplayFlag::TicCount, DisplayFlag::TicCount);

    mark.SetText(KRMUIObject(std::wstring(L"a")));
    EXPECT_TRUE(mark.GetText().IsEmpty());
    ktResult value(7);
    mark.GetValue(value);
    EXPECT_EQ(value.status, ktResult().status);
}

}  // namespace file_ktCongruenceTest
