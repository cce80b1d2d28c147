// Poly-line collections on the real facade: the count label's segment and placement, the
// count as value and text, selection with its member protection, label drags, and the
// detaching of selected sample points before a removal.

#include "engine/testing/FacadeFigure.h"
#include "PlacementBuilding.h"
#include "ValuedItemTesting.h"
#include "document/items/ktItemDocument.h"
#include "document/items/ktPolyLineCollection.h"
#include "engine/solver/GobList.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymEdges.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace file_ktPolyLineCollectionTest {

namespace
{
using algebra_building::Rational;
using algebra_building::Real;
using algebra_building::Var;
using ktPlacementMode::ConstantDistance;

// A document that hands out the facade and a selection, and records that it was asked to
// remove the selection, with the links the approximation still had at that moment.
class SelectionDocument : public ktItemDocument
{
public:
    explicit SelectionDocument(Corvane* engine) : engine(engine) {}

    void VisitItems(ktItemVisitor&, bool) override {}
    bool GetResultByName(const wxString&, ktResult&) const override { return false; }
    bool GetVariableByName(const wxString&, SymScalar&) const override { return false; }
    Corvane* GetEngine() override { return engine; }
    MechanicsSystem* GetMechanicsSystem() override { return nullptr; }
    std::vector<std::weak_ptr<ktItem>> GetSelectedItems() const override { return selection; }
    void RemoveItem(const std::weak_ptr<ktItem>&) override {}
    void RemoveSelectedItems() override
    {
        ++removals;
        if (onRemove)
            onRemove();
    }
    void CollectResultsByName(ktResultMap&, ktResultMap&) override {}
    void CollectRealResultsByName(ktResultMap&, ktResultMap&) override {}

    Corvane* engine;
    std::vector<std::weak_ptr<ktItem>> selection;
    int removals = 0;
    std::function<void()> onRemove;
};

// A collection whose count a test gives, labelled beside its segment members.
class CountedCollection : public ktPolyLineCollection
{
public:
    using ktPolyLineCollection::ktPolyLineCollection;
    void Accept(ktItemVisitor&, const std::weak_ptr<ktItem>&) override {}
    wxString GetTypeName() const override { return "counted"; }
    SymScalar GetCount() const override { return shown; }
    bool IsClosed() const override { return false; }

    SymScalar shown;
};

std::shared_ptr<CountedCollection> Counted(const SymScalar& count, KRGObject countEdge = KRGObject())
{
    auto collection = std::make_shared<CountedCollection>(KRGObject(), std::move(countEdge), nullptr, count);
    collection->shown = count;
    return collection;
}

// The number of edges joining the approximation to the point.
int LinksBetween(const KRGObject& approximation, const gobject* point)
{
    int links = 0;
    if (const gob_list* incidence = approximation->incidence())
    {
        gob_list_iterator walk(*incidence);
        while (gobject* object = walk.next())
            if (static_cast<edge*>(object)->other_end(approximation.Get()) == point)
                ++links;
    }
    return links;
}

bool InGraph(Corvane& facade, const KRGObject& object)
{
    return facade.GetObjectIndex(object) >= 0;
}

// A circle of radius 2 about the origin with a curve approximation of four pieces, open from
// (2, 0) to (0, 2) or closed through (2, 0), on the real facade; the item holds its engine
// object and a count edge.
struct CurveApproximationItem : ::testing::Test, FacadeFigure
{
    KRGObject centre = Point(0, 0);
    KRGObject rim = Point(2, 0);
    KRGObject end = Point(0, 2);
    KRGObject circle = facade.AddCircle(centre, rim, false);

    std::shared_ptr<ktCurveApproximation> Make(bool closed, const SymScalar& count = Real(4))
    {
        bool added = false;
        engineApproximation = facade.AddCurveApproximation(circle, count, rim, closed ? rim : end, added);
        EXPECT_TRUE(added);
        countEdge = Add(new SymCount(engineApproximation.Get(), count));
        return std::make_shared<ktCurveApproximation>(engineApproximation, countEdge, nullptr, count);
    }
    SymGCurveApproximation& Engine() const
    {
        return static_cast<SymGCurveApproximation&>(*engineApproximation);
    }

    KRGObject engineApproximation;
    KRGObject countEdge;
};

TEST_F(CurveApproximationItem, LabelsItsLastPieceUpToTheEndPointOrBackToTheStart)
{
    const struct
    {
        const char* name;
        bool closed;
        double endX, endY;
    } cases[] = {
        {"open: the piece to the end point of index -1", false, 0, 2},
        {"closed: the piece back to sample 0", true, 2, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto item = Make(c.closed);
        EXPECT_EQ(item->IsClosed(), c.closed);
        s_point first, second;
        ASSERT_TRUE(item->GetAttachmentSegment(first, second));
        const gobject* last = Engine().FindPoint(Engine().HighestRealisedIndex());
        ASSERT_NE(last, nullptr);
        ExpectNear(first, last->point().x.value, last->point().y.value);
        ExpectNear(second, c.endX, c.endY);
        // The last sample is not the piece's other end.
        EXPECT_GT(distance(first, second).value, 0.1);
    }
}

TEST_F(CurveApproximationItem, ShowsItsNumberOfPieces)
{
    const auto item = Make(false, algebra_building::Int(5));
    EXPECT_EQ(Text(item->GetCountResult().GetValue()), L"5");
    EXPECT_EQ(item->GetCountResult().status, ktResultStatus::Complete);
    EXPECT_EQ(item->GetCountText(), "5");
    EXPECT_FALSE(item->IsCountSymbolic());
}

TEST_F(CurveApproximationItem, WithItsEngineObjectReplacedHasNoValueNoSegmentAndIsNotClosed)
{
    const auto item = Make(true);
    ASSERT_TRUE(item->CreateAttachment(item));
    ASSERT_TRUE(item->SetEngineObject(centre));
    EXPECT_EQ(item->GetEngineObject(), centre);

    EXPECT_EQ(item->GetCount().Node(), nullptr);
    EXPECT_EQ(Text(item->GetCountResult().GetValue()), L"");
    EXPECT_FALSE(item->IsCountSymbolic());
    s_point first(7, 7), second(8, 8);
    EXPECT_FALSE(item->GetAttachmentSegment(first, second));
    ExpectNear(first, 7, 7);
    ExpectNear(second, 8, 8);
    EXPECT_FALSE(item->IsClosed());
    // Without a segment the label has no frame: it answers the origin and a drag keeps
    // nothing.
    ExpectNear(item->GetAttachmentPoint(0), 0, 0);
    item->DragAttachment(s_point(3, 4), 0);
    auto* placement = static_cast<ktTwoPointAttachment*>(item->GetBehavior().get());
    EXPECT_EQ(placement->alongOffset.value, 0.0);
    EXPECT_EQ(placement->normalOffset.value, 0.0);
}

TEST_F(CurveApproximationItem, StoredLabelPointsStandInForTheLastPiece)
{
    const auto item = Make(false);
    item->hasStoredLabelPoints = true;
    item->storedLabelPoints[0] = s_point(-1, -1);
    item->storedLabelPoints[1] = s_point(-3, -1);
    s_point first, second;
    ASSERT_TRUE(item->GetAttachmentSegment(first, second));
    ExpectNear(first, -1, -1);
    ExpectNear(second, -3, -1);
}

TEST_F(CurveApproximationItem, TheLabelSitsOnTheRightOfItsPiece)
{
    const auto item = Make(true);
    ASSERT_TRUE(item->CreateAttachment(item));
    EXPECT_FALSE(item->CreateAttachment(item));
    item->SetPlacementMode(ConstantDistance, false);
    auto* placement = static_cast<ktTwoPointAttachment*>(item->GetBehavior().get());
    placement->normalOffset = 1;

    s_point first, second;
    ASSERT_TRUE(item->GetAttachmentSegment(first, second));
    const s_vector along = (second - first).normalized();
    const s_point middle = KRReal(0.5) * (first + second);
    const s_point expected = middle + s_vector(along.y, -along.x);
    ExpectNear(item->GetAttachmentPoint(0), expected.x.value, expected.y.value);
}

// Cutting the links of a selected sample point keeps the approximation when that point is
// removed; without the cut, removing a sample takes the whole approximation along.
TEST_F(CurveApproximationItem, DetachingSelectedSamplesKeepsTheApproximationThroughTheirRemoval)
{
    const struct
    {
        const char* name;
        bool detach;
        bool approximationStays;
    } cases[] = {
        {"detached first", true, true},
        {"removed as it is", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto item = Make(false);
        const KRGObject sample(Engine().FindPoint(1));
        ASSERT_TRUE(sample);
        SelectionDocument document(&facade);
        const auto point = std::make_shared<ktPoint>(sample);
        document.selection = {point};
        if (c.detach)
            item->DetachSelectedPoints(document);
        EXPECT_EQ(LinksBetween(engineApproximation, sample.Get()), c.detach ? 0 : 1);
        EXPECT_TRUE(InGraph(facade, sample));

        facade.RemoveObject(sample, nullptr, false);
        EXPECT_EQ(InGraph(facade, engineApproximation), c.approximationStays);
    }
}

TEST_F(CurveApproximationItem, OnlySelectedPointsAreDetached)
{
    const auto item = Make(false);
    const KRGObject first(Engine().FindPoint(1)), second(Engine().FindPoint(2)), third(Engine().FindPoint(3));
    const auto a = std::make_shared<ktPoint>(first);
    const auto b = std::make_shared<ktPoint>(second);
    const auto line = std::make_shared<ktLineSegment>(facade.AddSegment(centre, rim, false));
    const auto gone = std::make_shared<ktPoint>(third);
    SelectionDocument document(&facade);
    document.selection = {line, a, std::weak_ptr<ktItem>(), b};

    item->DetachSelectedPoints(document);
    EXPECT_EQ(LinksBetween(engineApproximation, first.Get()), 0);
    EXPECT_EQ(LinksBetween(engineApproximation, second.Get()), 0);
    EXPECT_EQ(LinksBetween(engineApproximation, third.Get()), 1);
    EXPECT_TRUE(InGraph(facade, first));
    EXPECT_TRUE(InGraph(facade, second));
    EXPECT_TRUE(InGraph(facade, engineApproximation));

    document.selection = {line};
    item->DetachSelectedPoints(document);
    EXPECT_EQ(LinksBetween(engineApproximation, third.Get()), 1);
    EXPECT_TRUE(InGraph(facade, rim));
}

TEST_F(CurveApproximationItem, RemovingTheSelectionDetachesFirst)
{
    const auto item = Make(false);
    const KRGObject sample(Engine().FindPoint(2));
    SelectionDocument document(&facade);
    const auto point = std::make_shared<ktPoint>(sample);
    document.selection = {point};
    int linksAtRemoval = -1;
    document.onRemove = [&] { linksAtRemoval = LinksBetween(engineApproximation, sample.Get()); };

    item->RemoveSelectedItems(document);
    EXPECT_EQ(document.removals, 1);
    EXPECT_EQ(linksAtRemoval, 0);
}

TEST_F(CurveApproximationItem, WithoutAnEngineNothingIsDetached)
{
    const auto item = Make(false);
    const KRGObject sample(Engine().FindPoint(1));
    SelectionDocument document(nullptr);
    const auto point = std::make_shared<ktPoint>(sample);
    document.selection = {point};
    item->RemoveSelectedItems(document);
    EXPECT_EQ(LinksBetween(engineApproximation, sample.Get()), 1);
    EXPECT_EQ(document.removals, 1);
}

// ---------------------------------------------------------------------------------------
// The collection base

TEST(PolyLineCollection, TheLabelSegmentIsHalfTheCount)
{
    const struct
    {
        const char* name;
        SymScalar count;
        int index;
    } cases[] = {
        {"one", Real(1), 1},
        {"below one", Real(0.5), 1},
        {"negative", Real(-7), 1},
        {"five", Real(5), 2},
        {"six", Real(6), 3},
        {"six and a half", Real(6.5), 3},
        {"symbolic n at 9", Var(L"n", 9), 4},
        {"beyond the int range", Real(1e300), std::numeric_limits<int>::max() / 2},
        {"infinite", SymScalar(KRReal(std::numeric_limits<double>::infinity())), 1},
        {"not a number", SymScalar(KRReal(std::numeric_limits<double>::quiet_NaN())), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Counted(c.count)->GetCountSegmentIndex(), c.index);
    }
}

TEST(PolyLineCollection, CountText)
{
    const struct
    {
        const char* name;
        SymScalar count;
        bool symbolic;
        const char* text;
    } cases[] = {
        {"an integer", algebra_building::Int(5), false, "5"},
        {"a variable", Var(L"n", 7), true, "n"},
        {"a rational", Rational(5, 2), true, nullptr},
        {"a huge real", Real(1e300), true, nullptr},
        {"no node", SymScalar(static_cast<RValue*>(nullptr)), false, "0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto collection = Counted(c.count);
        EXPECT_EQ(collection->IsCountSymbolic(), c.symbolic);
        const wxString text = collection->GetCountText();
        if (c.text)
            EXPECT_EQ(text, c.text);
        else
            EXPECT_EQ(text.ToStdWstring(), SymScalar(c.count).AsString(15));
    }
}

// Segment members (0, 0)-(2, 0) and (0, 0)-(10, 0); a count of 2 or 3 labels the second.
struct CollectionMembers : ::testing::Test
{
    std::shared_ptr<ktLineSegment> short_ = SegmentItem(0, 0, 2, 0);
    std::shared_ptr<ktLineSegment> long_ = SegmentItem(0, 0, 10, 0);
    std::shared_ptr<ktPoint> point = PointItem(0, 0);
    KRGObject countEdge = MakePoint(0, 0);
    std::shared_ptr<CountedCollection> collection = Counted(Real(3), countEdge);

    void SetUp() override
    {
        collection->segmentMembers = {short_, long_};
        collection->pointMembers = {point};
        collection->SetPlacementMode(ConstantDistance, false);
        ASSERT_TRUE(collection->CreateAttachment(collection));
    }
    ktTwoPointAttachment& Placement() const
    {
        return static_cast<ktTwoPointAttachment&>(*collection->GetBehavior());
    }
};

TEST_F(CollectionMembers, TheLabelStandsOnTheRightOfTheCountSegment)
{
    Placement().alongOffset = 2;
    Placement().normalOffset = 3;
    ExpectNear(collection->GetAttachmentPoint(0), 7, -3);
    collection->DragAttachment(s_point(4, 1), 0);
    EXPECT_FALSE(Placement().leftSide);
    EXPECT_NEAR(Placement().normalOffset.value, 1, 1e-12);
    EXPECT_NEAR(Placement().alongOffset.value, -1, 1e-12);
}

TEST_F(CollectionMembers, AClonedPlacementFollowsTheSameCollection)
{
    Placement().normalOffset = 1;
    const auto copy = Placement().Clone();
    ASSERT_TRUE(dynamic_cast<ktPolyLineCollection::AttachmentBehavior*>(copy.get()));
    ExpectNear(copy->GetPosition(*collection, 0), 5, -1);
}

TEST_F(CollectionMembers, AGoneOrMissingCountSegmentGivesNoFrame)
{
    Placement().normalOffset = 1;
    ExpectNear(collection->GetAttachmentPoint(0), 5, -1);
    long_.reset();
    s_point a(9, 9), b(9, 9);
    EXPECT_FALSE(collection->GetAttachmentSegment(a, b));
    ExpectNear(a, 9, 9);
    ExpectNear(collection->GetAttachmentPoint(0), 0, 0);

    const auto segmentLess = Counted(Real(2));
    ASSERT_TRUE(segmentLess->CreateAttachment(segmentLess));
    EXPECT_FALSE(segmentLess->GetAttachmentSegment(a, b));

    // A placement whose collection is gone.
    ktPolyLineCollection::AttachmentBehavior orphan;
    ktTwoPointFrame frame;
    EXPECT_FALSE(orphan.BuildFrame(*collection, frame));
}

TEST_F(CollectionMembers, SelectingReleasesTheMembersAndMarksBothEngineObjects)
{
    KRGObject engineObject = MakePoint(1, 1);
    collection->SetEngineObject(engineObject);
    EXPECT_FALSE(collection->IsSelected());

    collection->SetSelected(true);
    EXPECT_TRUE(collection->IsSelected());
    EXPECT_TRUE(engineObject.IsSelected());
    EXPECT_TRUE(collection->IsCountEdgeSelected());
    for (const std::shared_ptr<ktItem>& member : std::vector<std::shared_ptr<ktItem>>{point, short_, long_})
        EXPECT_FALSE(member->GetDisplayProperties().GetPermanent(member->GetDisplayKind()));

    collection->SetSelected(false);
    EXPECT_FALSE(collection->IsSelected());
    EXPECT_FALSE(engineObject.IsSelected());
    for (const std::shared_ptr<ktItem>& member : std::vector<std::shared_ptr<ktItem>>{point, short_, long_})
        EXPECT_TRUE(member->GetDisplayProperties().GetPermanent(member->GetDisplayKind()));

    // Any one of the three marks selects the collection.
    collection->SetCountEdgeSelected(true);
    EXPECT_TRUE(collection->IsSelected());
    collection->SetCountEdgeSelected(false);
    engineObject.SetSelected(true);
    EXPECT_TRUE(collection->IsSelected());

    // Gone, it leaves its members deletable.
    collection.reset();
    EXPECT_FALSE(point->GetDisplayProperties().GetPermanent(point->GetDisplayKind()));
    EXPECT_FALSE(long_->GetDisplayProperties().GetPermanent(long_->GetDisplayKind()));
}

TEST_F(CollectionMembers, TheLabelMovesOnlyWithKindOneWhileTheCountEdgeIsSelected)
{
    Placement().normalOffset = 1;
    const struct
    {
        const char* name;
        bool edgeSelected;
        int kind;
        double x, y;
        bool ownFlagAfter;
    } cases[] = {
        {"kind 1, count edge selected", true, 1, 6, -2, false},
        {"kind 2", true, 2, 5, -1, true},
        {"count edge not selected", false, 1, 5, -1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Placement().normalOffset = 1;
        Placement().alongOffset = 0;
        collection->SetSelected(true);
        collection->SetCountEdgeSelected(c.edgeSelected);
        collection->Drag(s_point(0, 0), s_point(1, -1), c.kind);
        ExpectNear(collection->GetAttachmentPoint(0), c.x, c.y);
        // Moving the label takes the collection's own selection away.
        collection->SetCountEdgeSelected(false);
        EXPECT_EQ(collection->IsSelected(), c.ownFlagAfter);
    }
}

TEST_F(CollectionMembers, TheClampComesBackOnlyWhileTheCountEdgeIsSelected)
{
    Placement().clampNormal = true;
    collection->SetCountEdgeSelected(true);
    collection->Drag(s_point(0, 0), s_point(0, 1), 1);
    EXPECT_FALSE(Placement().clampNormal);

    collection->SetCountEdgeSelected(false);
    collection->Notify(1);
    EXPECT_FALSE(Placement().clampNormal);
    collection->SetCountEdgeSelected(true);
    collection->Notify(2);
    EXPECT_FALSE(Placement().clampNormal);
    collection->Notify(1);
    EXPECT_TRUE(Placement().clampNormal);
}

TEST_F(CollectionMembers, ASymbolicCountShowsAndHidesItsSegment)
{
    const struct
    {
        const char* name;
        SymScalar count;
        bool acts;
    } cases[] = {
        {"symbolic", Var(L"n", 3), true},
        {"integer", algebra_building::Int(3), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        long_->SetSelected(false);
        long_->displayProperties.SetVisible(true);
        collection->shown = c.count;
        collection->ShowCountSegment(false);
        EXPECT_EQ(long_->GetDisplayProperties().GetVisible(long_->GetDisplayKind()), !c.acts);
        long_->SetSelected(false);
        collection->ShowCountSegment(true);
        EXPECT_EQ(long_->IsSelected(), c.acts);
        EXPECT_TRUE(long_->GetDisplayProperties().GetVisible(long_->GetDisplayKind()));
        EXPECT_FALSE(short_->IsSelected());
    }
}

// ---------------------------------------------------------------------------------------
// N-gons

TEST(NgonItem, CountsTheEngineCornersAndIsAlwaysClosed)
{
    FacadeFigure figure;
    bool added = false;
    const KRGObject hexagon = figure.facade.AddNgon(figure.Point(0, 0), figure.Point(2, 0), algebra_building::Int(6), added);
    ASSERT_TRUE(added);
    const auto ngon = std::make_shared<ktNgon>(hexagon);
    EXPECT_EQ(ngon->GetCountText(), "6");
    EXPECT_TRUE(ngon->IsClosed());

    const auto empty = std::make_shared<ktNgon>();
    EXPECT_EQ(Text(empty->GetCountResult().GetValue()), L"0");
    EXPECT_TRUE(empty->IsClosed());
}

} // namespace

} // namespace file_ktPolyLineCollectionTest
