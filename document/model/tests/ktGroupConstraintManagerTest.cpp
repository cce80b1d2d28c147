// The congruence and parallel groups of a document with a real engine: how groups grow,
// shrink and are numbered, what a removal of sub-selected members does to them, and groups
// read from files in shapes and numbers the managers never make.

#include "RemovalTesting.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace file_ktGroupConstraintManagerTest {

using namespace algebra_building;

// A document with eight segments a to h, each an item of the document.
struct GroupManagers : ::testing::Test
{
    TemporaryConfig config;
    // Removals open an undo bracket, whose first step records the document.
    removal_testing::ItemKeepingSnapshots snapshots;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    Corvane& engine = *document->GetEngine();
    ktCongruenceConstraintManager& congruences = *document->congruenceManager;
    ktParallelConstraintManager& parallels = *document->parallelManager;
    std::vector<std::shared_ptr<ktLineSegment>> segments;

    GroupManagers()
    {
        for (int i = 0; i < 8; ++i)
        {
            const KRGObject start = engine.AddPoint(Real(0), Real(i), true);
            const KRGObject end = engine.AddPoint(Real(1 + i), Real(i), true);
            segments.push_back(std::make_shared<ktLineSegment>(engine.AddSegment(start, end, true)));
            document->GetItemSet()->Add(segments.back());
        }
    }
    ~GroupManagers() override
    {
        document.reset();
        snapshots.kept.clear();
    }

    KRGObject S(char name) const { return segments[name - 'a']->GetEngineObject(); }
    char Name(const gobject* object) const
    {
        for (std::size_t i = 0; i < segments.size(); ++i)
            if (segments[i]->GetEngineObject().Get() == object)
                return static_cast<char>('a' + i);
        return '?';
    }

    // A group as a file gives it: its edges, in order, and its number.
    template <class Group>
    std::shared_ptr<Group> Read(const std::vector<std::string>& pairs, std::int32_t number)
    {
        std::vector<KRGObject> edges;
        for (const std::string& pair : pairs)
            edges.push_back(Join<Group>(pair[0], pair[1]));
        auto group = std::make_shared<Group>(edges.front());
        group->SetEdges(edges);
        group->index = number;
        document->GetItemSet()->Add(group);
        return group;
    }
    template <class Group>
    KRGObject Join(char first, char second)
    {
        if constexpr (std::is_same_v<Group, ktCongruenceConstraint>)
            return engine.AddCongruence(S(first), S(second));
        else
            return engine.AddParallel(S(first), S(second));
    }

    // The group's edges as pairs of segment names, "ab bc"; each edge must still be in the
    // engine.
    std::string Edges(const ktMultiConstraintBase& group) const
    {
        std::vector<KRGObject> edges;
        group.GetEdges(edges, false);
        std::string text;
        for (const KRGObject& e : edges)
        {
            EXPECT_TRUE(ktMultiConstraintBase::IsHeldByEngine(e));
            const gobject *first = nullptr, *second = nullptr;
            if (const auto* congruence = dynamic_cast<const gcongruence*>(e.Get()))
                first = congruence->first_segment(), second = congruence->second_segment();
            else if (const auto* angle = dynamic_cast<const edge*>(e.Get()))
                first = angle->first_end, second = angle->second_end;
            text += (text.empty() ? "" : " ") + std::string{Name(first), Name(second)};
        }
        return text;
    }
    static std::string Numbers(const std::vector<std::shared_ptr<ktMultiConstraintBase>>& groups)
    {
        std::string text;
        for (const auto& group : groups)
            text += std::to_string(group->index);
        return text;
    }
    static std::vector<KRGObject> EdgesOf(const ktMultiConstraintBase& group)
    {
        std::vector<KRGObject> edges;
        group.GetEdges(edges, false);
        return edges;
    }
};

TEST_F(GroupManagers, AStarReadFromAFileBecomesAChainWhenItGrows)
{
    const auto congruence = Read<ktCongruenceConstraint>({"ab", "ac"}, 1);
    const auto parallel = Read<ktParallelConstraint>({"de", "df"}, 1);
    const std::vector<KRGObject> star = EdgesOf(*parallel);

    congruences.AddToGroup(*document, *congruence, S('g'));
    parallels.AddToGroup(*document, *parallel, S('h'));
    EXPECT_EQ(Edges(*congruence), "ab bc cg");
    EXPECT_EQ(Edges(*parallel), "de ef fh");
    for (const KRGObject& e : star)
        EXPECT_FALSE(ktMultiConstraintBase::IsHeldByEngine(e));
}

TEST_F(GroupManagers, NumbersReadInAnyOrderBecomeDenseAndKeepTheirOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::int32_t> read;
        const char* renumbered;
    };
    const std::vector<Case> cases = {
        {"dense already", {1, 2, 3}, "123"},
        {"a gap left by a removed first group", {2, 3}, "12"},
        {"out of storage order", {7, 3, 5}, "312"},
        {"repeated numbers keep storage order", {4, 4, 1}, "231"},
        {"numbers no manager gives", {0, -5, 2147483647}, "213"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document = std::make_unique<ktDoc>();
        std::vector<std::shared_ptr<ktMultiConstraintBase>> groups;
        for (std::int32_t number : c.read)
        {
            auto group = std::make_shared<ktCongruenceConstraint>(KRGObject());
            group->index = number;
            document->GetItemSet()->Add(group);
            groups.push_back(group);
        }
        document->congruenceManager->RenumberGroups(*document);
        EXPECT_EQ(Numbers(groups), c.renumbered);
        EXPECT_EQ(document->congruenceManager->GetNextGroupNumber(), static_cast<std::int32_t>(c.read.size()) + 1);
    }
}

TEST_F(GroupManagers, RemovingGroupOneOfThreeRenumbersTheOthersInTheirOrder)
{
    const auto first = Read<ktCongruenceConstraint>({"ab"}, 1);
    const auto second = Read<ktCongruenceConstraint>({"cd"}, 2);
    const auto third = Read<ktCongruenceConstraint>({"ef"}, 3);
    // Parallel groups are numbered on their own.
    const auto parallel = Read<ktParallelConstraint>({"gh"}, 9);
    document->GetItemSet()->Remove(first);
    congruences.RenumberGroups(*document);
    EXPECT_EQ(Numbers({second, third}), "12");
    EXPECT_EQ(parallel->index, 9);
}

TEST_F(GroupManagers, RemovingSubSelectedMembersRechainsTheRest)
{
    const auto group = Read<ktCongruenceConstraint>({"ab", "bc", "cd"}, 1);
    group->SetMemberSelected(1, true);
    EXPECT_TRUE(congruences.RemoveSelectedObjects(*document, *group));
    EXPECT_EQ(Edges(*group), "ac cd");
    EXPECT_FALSE(group->IsSelected());
    EXPECT_TRUE(document->AreResultsStale());

    // Nothing selected: nothing dropped, but the group is rebuilt all the same.
    EXPECT_FALSE(congruences.RemoveSelectedObjects(*document, *group));
    EXPECT_EQ(Edges(*group), "ac cd");
}

TEST_F(GroupManagers, RemovingTheSelectionWithOneSubSelectedMemberKeepsTheGroup)
{
    const auto group = Read<ktParallelConstraint>({"ab", "bc", "cd"}, 1);
    const auto other = Read<ktParallelConstraint>({"ef"}, 2);
    group->SetMemberSelected(2, true);
    auto edit = std::make_shared<ktDocEditGuard>(nullptr, "Remove Items");
    parallels.BeforeRemoveItems(*document, {group, segments[7]}, edit);
    EXPECT_EQ(Edges(*group), "ab bd");
    EXPECT_FALSE(group->IsSelected());
    EXPECT_EQ(edit->unchanged, 0);
    EXPECT_EQ(Edges(*other), "ef");
}

TEST_F(GroupManagers, RemovingTheSelectionWithEveryMemberSubSelectedTakesTheGroupAlong)
{
    const auto whole = Read<ktCongruenceConstraint>({"ab", "bc"}, 1);
    const auto allButOne = Read<ktCongruenceConstraint>({"de", "ef"}, 2);
    const std::vector<KRGObject> before = EdgesOf(*whole);
    whole->SetSelected(true);
    allButOne->SetMemberSelected(0, true);
    allButOne->SetMemberSelected(2, true);
    auto edit = std::make_shared<ktDocEditGuard>(nullptr, "Remove Items");
    congruences.BeforeRemoveItems(*document, {whole, allButOne}, edit);
    for (const KRGObject& e : before)
        EXPECT_FALSE(ktMultiConstraintBase::IsHeldByEngine(e));
    // Neither holds what the engine no longer has, and both stay selected, so that the
    // removal of the selection takes them.
    for (const auto& group : {whole, allButOne})
    {
        EXPECT_EQ(group->GetEdgeCount(), 0u);
        EXPECT_TRUE(group->IsSelected());
    }
}

TEST_F(GroupManagers, MembersWhoseItemsGoLeaveTheGroup)
{
    const auto group = Read<ktCongruenceConstraint>({"ab", "bc"}, 1);
    const std::vector<KRGObject> before = EdgesOf(*group);
    congruences.RemoveObjectsFromGroup(*document, *group, {S('d'), S('e')});
    EXPECT_EQ(EdgesOf(*group), before) << "objects that are not members change nothing";

    congruences.RemoveObjectsFromGroup(*document, *group, {S('b')});
    EXPECT_EQ(Edges(*group), "ac");
    congruences.RemoveObjectsFromGroup(*document, *group, {S('c'), S('h')});
    EXPECT_EQ(group->GetEdgeCount(), 0u);
}

TEST_F(GroupManagers, AMemberTheEngineRemovedIsDroppedAndItsConstraintsNeverTouched)
{
    // The engine takes a member's constraints with it; the group learns of it afterwards.
    const auto group = Read<ktParallelConstraint>({"ab", "bc", "cd"}, 1);
    const KRGObject gone = S('b');
    engine.RemoveObject(gone, nullptr, false);
    parallels.RemoveObjectsFromGroup(*document, *group, {gone});
    EXPECT_EQ(Edges(*group), "ac cd");
}

TEST_F(GroupManagers, EdgesAFileSpoiledAreLeftInTheEngineAndOutOfTheChain)
{
    // A congruence named as an edge of a parallel group belongs to no parallel group:
    // rebuilding the group must not take it out of the engine.
    const KRGObject foreign = engine.AddCongruence(S('e'), S('f'));
    const KRGObject purged = engine.AddParallel(S('a'), S('g'));
    engine.RemoveObject(purged, nullptr, false);
    auto group = std::make_shared<ktParallelConstraint>(engine.AddParallel(S('a'), S('b')));
    group->SetEdges({EdgesOf(*group).front(), foreign, purged, KRGObject()});
    group->index = 1;
    document->GetItemSet()->Add(group);

    parallels.AddToGroup(*document, *group, S('c'));
    EXPECT_EQ(Edges(*group), "ab bc");
    EXPECT_TRUE(ktMultiConstraintBase::IsHeldByEngine(foreign));
}

TEST_F(GroupManagers, TheManagerFindsTheGroupOfAnEngineConstraint)
{
    const auto first = Read<ktCongruenceConstraint>({"ab"}, 1);
    const auto second = Read<ktCongruenceConstraint>({"cd", "de"}, 2);
    const auto parallel = Read<ktParallelConstraint>({"fg"}, 1);
    EXPECT_EQ(congruences.FindItemForObject(*document, EdgesOf(*second)[1]).lock(), second);
    EXPECT_EQ(document->FindItemForObject(EdgesOf(*parallel)[0], true).lock(), parallel);
    EXPECT_TRUE(congruences.FindItemForObject(*document, EdgesOf(*parallel)[0]).expired());
    EXPECT_TRUE(congruences.FindItemForObject(*document, S('a')).expired());
    EXPECT_TRUE(congruences.FindItemForObject(*document, KRGObject()).expired());
}

TEST_F(GroupManagers, ClearingTheSelectionClearsEveryGroupsSubSelection)
{
    const auto first = Read<ktCongruenceConstraint>({"ab"}, 1);
    const auto second = Read<ktCongruenceConstraint>({"cd", "de"}, 2);
    const auto parallel = Read<ktParallelConstraint>({"fg"}, 1);
    first->SetMemberSelected(0, true);
    second->SetSelected(true);
    parallel->SetMemberSelected(1, true);
    for (const auto& manager : document->GetItemManagers())
        manager->OnSelectionCleared(*document);
    for (const std::shared_ptr<ktMultiConstraintBase>& group :
         std::vector<std::shared_ptr<ktMultiConstraintBase>>{first, second, parallel})
        EXPECT_FALSE(group->IsSelected());
}


// ---------------------------------------------------------------------------------------
// Through the document's item remover

TEST_F(GroupManagers, JoiningMembersOfTwoGroupsMergesThemIntoTheSmallerNumber)
{
    // {p, q} = {a, b} is group 1, {r, s} = {c, d} group 2; s and p are made congruent.
    const auto first = Read<ktCongruenceConstraint>({"ab"}, 1);
    const auto second = Read<ktCongruenceConstraint>({"cd"}, 2);
    const auto third = Read<ktCongruenceConstraint>({"ef"}, 3);
    std::weak_ptr<ktItem> result;
    congruences.AddCongruence(result, *document, segments[3], segments[0], false);
    EXPECT_EQ(result.lock(), first);
    EXPECT_EQ(Edges(*first), "cd da ab");
    EXPECT_EQ(Numbers({first, third}), "12");
    const std::vector<std::weak_ptr<ktItem>> groups = congruences.GetGroups(*document);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].lock(), first);
    EXPECT_EQ(groups[1].lock(), third);
    EXPECT_EQ(congruences.GetNextGroupNumber(), 3);
}

TEST_F(GroupManagers, GroupsGrowFromPairsAndMergeAsTheUserJoinsSegments)
{
    struct Step
    {
        char first;
        char second;
        const char* groups;  // each group's edges, groups in storage order, "|" between them
        const char* numbers;
    };
    const std::vector<Step> steps = {
        {'a', 'b', "ab", "1"},
        {'b', 'c', "ab bc", "1"},
        {'d', 'e', "ab bc|de", "12"},
        {'c', 'd', "ab bc cd de", "1"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE((std::string{step.first, step.second}));
        std::weak_ptr<ktItem> result;
        congruences.AddCongruence(result, *document, segments[step.first - 'a'], segments[step.second - 'a'], true);
        EXPECT_FALSE(result.expired());
        std::string text, numbers;
        for (const std::weak_ptr<ktItem>& handle : congruences.GetGroups(*document))
        {
            const auto group = std::dynamic_pointer_cast<ktMultiConstraintBase>(handle.lock());
            text += (text.empty() ? "" : "|") + Edges(*group);
            numbers += std::to_string(group->index);
        }
        EXPECT_EQ(text, step.groups);
        EXPECT_EQ(numbers, step.numbers);
    }
}

TEST_F(GroupManagers, JoiningTwoMembersOfOneGroupAgainChangesNothing)
{
    const auto group = Read<ktParallelConstraint>({"ab", "bc"}, 1);
    const std::vector<KRGObject> before = EdgesOf(*group);
    std::weak_ptr<ktItem> result = group;
    parallels.AddParallel(result, *document, segments[2], segments[0], false);
    EXPECT_TRUE(result.expired());
    EXPECT_EQ(EdgesOf(*group), before);
}

TEST_F(GroupManagers, NothingIsJoinedWithoutBothItemsAndTheirEngineObjects)
{
    const auto loose = std::make_shared<ktLineSegment>();
    document->GetItemSet()->Add(loose);
    std::weak_ptr<ktItem> result;
    parallels.AddParallel(result, *document, segments[0], loose, false);
    EXPECT_TRUE(result.expired());
    parallels.AddParallel(result, *document, std::weak_ptr<ktItem>(), segments[0], false);
    EXPECT_TRUE(result.expired());
    EXPECT_TRUE(parallels.GetGroups(*document).empty());
}

TEST_F(GroupManagers, ANewGroupTakesANumberNoGroupReadFromAFileHas)
{
    Read<ktParallelConstraint>({"ab"}, 1);
    Read<ktParallelConstraint>({"cd"}, 2);
    std::weak_ptr<ktItem> result;
    parallels.AddParallel(result, *document, segments[4], segments[5], false);
    const auto group = std::dynamic_pointer_cast<ktMultiConstraintBase>(result.lock());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->index, 3);
    EXPECT_EQ(Edges(*group), "ef");
}

TEST_F(GroupManagers, RemovingOneSubSelectedMemberWithTheSelectionKeepsTheGroup)
{
    const auto group = Read<ktCongruenceConstraint>({"ab", "bc", "cd"}, 1);
    group->SetMemberSelected(1, true);
    document->RemoveSelectedItems();
    EXPECT_EQ(Edges(*group), "ac cd");
    EXPECT_FALSE(group->IsSelected());
    EXPECT_EQ(congruences.GetGroups(*document).size(), 1u);
    // The member is out of the group, not out of the figure.
    EXPECT_TRUE(ktMultiConstraintBase::IsHeldByEngine(S('b')));
}

TEST_F(GroupManagers, RemovingEveryMemberWithTheSelectionRemovesTheGroupItemToo)
{
    const auto whole = Read<ktParallelConstraint>({"ab", "bc"}, 1);
    const auto allButOne = Read<ktParallelConstraint>({"de", "ef"}, 2);
    const auto kept = Read<ktParallelConstraint>({"gh"}, 3);
    const std::vector<KRGObject> before = EdgesOf(*whole);
    whole->SetSelected(true);
    allButOne->SetMemberSelected(1, true);
    allButOne->SetMemberSelected(2, true);
    document->RemoveSelectedItems();
    const std::vector<std::weak_ptr<ktItem>> groups = parallels.GetGroups(*document);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].lock(), kept);
    EXPECT_EQ(kept->index, 1);
    for (const KRGObject& e : before)
        EXPECT_FALSE(ktMultiConstraintBase::IsHeldByEngine(e));
    for (char member : std::string("abcdef"))
        EXPECT_TRUE(ktMultiConstraintBase::IsHeldByEngine(S(member))) << member;
}

TEST_F(GroupManagers, RemovingGroupOneOfThreeWithTheSelectionRenumbersTheOthers)
{
    const auto first = Read<ktCongruenceConstraint>({"ab"}, 1);
    const auto second = Read<ktCongruenceConstraint>({"cd"}, 2);
    const auto third = Read<ktCongruenceConstraint>({"ef"}, 3);
    first->SetSelected(true);
    document->RemoveSelectedItems();
    EXPECT_EQ(congruences.GetGroups(*document).size(), 2u);
    EXPECT_EQ(Numbers({second, third}), "12");
}

TEST_F(GroupManagers, RemovedSegmentsLeaveTheirGroupsAndGroupsLeftWithoutConstraintsGo)
{
    const auto shrinking = Read<ktCongruenceConstraint>({"ab", "bc"}, 1);
    const auto vanishing = Read<ktCongruenceConstraint>({"de", "ef"}, 2);
    const auto untouched = Read<ktCongruenceConstraint>({"gh"}, 3);
    for (char removed : std::string("bde"))
        segments[removed - 'a']->SetSelected(true);
    document->RemoveSelectedItems();
    EXPECT_EQ(Edges(*shrinking), "ac");
    EXPECT_EQ(shrinking->index, 1);
    const std::vector<std::weak_ptr<ktItem>> groups = congruences.GetGroups(*document);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].lock(), untouched);
    EXPECT_EQ(untouched->index, 2);
    EXPECT_EQ(Edges(*untouched), "gh");
}

}  // namespace file_ktGroupConstraintManagerTest
