// The angle items: the numeric angle each quadrant gives, the sides a turn of the label
// reaches and their storage, the constraint's value and its refusal of other objects, the
// annotation's style carried from one annotation to the next, and the exact angle from the
// real facade with the side signs that make a reversed line ask for a new one.

#include "ValuedItemTesting.h"
#include "document/items/ktAngleAttachment.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/testing/AlgebraBuilding.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace file_ktAngleTest {

using namespace algebra_building;

constexpr double kPi = std::numbers::pi;

vnAngleQuadrant Sides(bool first, bool second)
{
    vnAngleQuadrant sides;
    sides.firstForward = first;
    sides.secondForward = second;
    return sides;
}

struct Angle : ValuedItems
{
    // The x axis and the y axis through the origin, both pointing away from it.
    std::shared_ptr<ktItem> xAxis = SegmentItem(0, 0, 1, 0);
    std::shared_ptr<ktItem> yAxis = SegmentItem(0, 0, 0, 1);

    std::shared_ptr<ktAngleMeasure> Measure(const vnAngleQuadrant& sides, const std::shared_ptr<ktItem>& first,
                                            const std::shared_ptr<ktItem>& second, ktValueMode mode = ktValueMode::Real)
    {
        return std::make_shared<ktAngleMeasure>(Arguments(L"a"), sides,
                                                std::initializer_list<std::weak_ptr<ktItem>>{first, second}, mode);
    }
};

void ExpectSides(const vnAngleQuadrant& sides, bool first, bool second)
{
    EXPECT_EQ(sides.firstForward, first);
    EXPECT_EQ(sides.secondForward, second);
}

bool SameSides(const vnAngleQuadrant& a, const vnAngleQuadrant& b)
{
    return a.firstForward == b.firstForward && a.secondForward == b.secondForward;
}

// Selected for turning only: what a click on the angle's arc leaves.
void SelectForTurning(ktAngle& angle)
{
    angle.SetSelected(true);
    angle.SetMarked(false);
}

TEST_F(Angle, TheNumericAngleOfPerpendicularLinesIsAQuarterOrThreeQuarterTurn)
{
    struct Case
    {
        bool first, second;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}})
    {
        SCOPED_TRACE(testing::Message() << c.first << c.second);
        const KRReal angle = Measure(Sides(c.first, c.second), xAxis, yAxis)->GetNumericValue();
        EXPECT_GE(angle.value, 0.0);
        EXPECT_LT(angle.value, 2 * kPi);
        const bool quarter = std::abs(angle.value - kPi / 2) < 1e-9;
        const bool threeQuarters = std::abs(angle.value - 3 * kPi / 2) < 1e-9;
        EXPECT_TRUE(quarter || threeQuarters) << angle.value;
    }
    // Both sides forward: the angle opens from the x axis to the y axis.
    EXPECT_NEAR(Measure(Sides(true, true), xAxis, yAxis)->GetNumericValue().value, kPi / 2, 1e-9);
    EXPECT_NEAR(Number(ValueOf(*Measure(Sides(true, true), xAxis, yAxis)).currentValue), kPi / 2, 1e-9);

    // Parallel lines and a line that is gone have no vertex.
    EXPECT_EQ(Measure(Sides(true, true), xAxis, SegmentItem(0, 2, 1, 2))->GetNumericValue().value, 0.0);
    auto gone = SegmentItem(0, 0, 1, 1);
    const auto orphan = Measure(Sides(true, true), xAxis, gone);
    gone.reset();
    EXPECT_EQ(orphan->GetNumericValue().value, 0.0);
    EXPECT_FALSE(orphan->GetLine(1));
    EXPECT_FALSE(orphan->IsBetween(xAxis->GetEngineObject(), KRGObject()));
}

TEST_F(Angle, ATurnOfAtLeastAnEighthPicksTheQuadrantNearestTheTurnedBisector)
{
    const auto measure = Measure(Sides(true, true), xAxis, yAxis);
    struct Case
    {
        const char* what;
        double turn;
        bool first, second;
    };
    // The bisector of (true, true) points at pi/4; (false, true) at 3pi/4, (false, false) at
    // -3pi/4 and (true, false) at -pi/4.
    const Case cases[] = {
        {"no turn", 0.0, true, true},
        {"just below an eighth", kPi / 4 - 1e-6, true, true},
        {"a quarter anticlockwise", kPi / 2, false, true},
        {"a quarter clockwise", -kPi / 2, true, false},
        {"a half turn", kPi, false, false},
        {"a full turn and a quarter", 2 * kPi + kPi / 2, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        vnAngleQuadrant sides = Sides(false, false);
        ASSERT_TRUE(measure->ComputeTurnedSides(c.turn, sides));
        ExpectSides(sides, c.first, c.second);
    }
    vnAngleQuadrant sides;
    EXPECT_FALSE(Measure(Sides(true, true), xAxis, SegmentItem(0, 2, 1, 2))->ComputeTurnedSides(kPi, sides));

    // The end of the drag stores only a change, and uses the turn up either way.
    measure->accumulatedTurn = kPi / 8;
    EXPECT_FALSE(measure->StoreTurnedSides());
    EXPECT_EQ(measure->accumulatedTurn.value, 0.0);
    EXPECT_FALSE(measure->GetStoredSides(sides));
    measure->accumulatedTurn = kPi / 2;
    EXPECT_TRUE(measure->StoreTurnedSides());
    ASSERT_TRUE(measure->GetStoredSides(sides));
    ExpectSides(sides, false, true);
}

TEST_F(Angle, DraggingAnAngleOnlySecondSelectedTurnsItWhenTheDragEnds)
{
    struct Case
    {
        const char* what;
        // The pointer's path, dragged from each point to the next.
        std::vector<s_point> path;
        bool turns;
        bool first, second;
    };
    // The vertex is the origin; the bisector of (true, true) points at pi/4.
    const Case cases[] = {
        {"a quarter anticlockwise", {{2, 2}, {-2, 2}}, true, false, true},
        {"a quarter clockwise", {{2, 2}, {2, -2}}, true, true, false},
        {"a half turn in two steps", {{2, 2}, {-2, 2}, {-2, -2}}, true, false, false},
        {"anticlockwise across the ray at angle 0", {{2, -0.2}, {2, 2}}, true, false, true},
        {"less than an eighth", {{2, 2}, {2, 2.6}}, false, true, true},
        {"there and back", {{2, 2}, {-2, 2}, {2, 2}}, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto measure = Measure(Sides(true, true), xAxis, yAxis, ktValueMode::Symbolic);
        SelectForTurning(*measure);
        const s_point label = measure->GetAttachmentPoint(0);
        for (std::size_t i = 1; i < c.path.size(); ++i)
            measure->Drag(c.path[i - 1], c.path[i], 1);
        // The label stays while the turn is collected, and the sides wait for the drag's end.
        EXPECT_EQ(measure->GetAttachmentPoint(0).x.value, label.x.value);
        EXPECT_EQ(measure->GetAttachmentPoint(0).y.value, label.y.value);
        EXPECT_TRUE(measure->lastDragDirectionSet);
        vnAngleQuadrant sides;
        EXPECT_FALSE(measure->GetStoredSides(sides));

        measure->Notify(1);
        EXPECT_EQ(measure->accumulatedTurn.value, 0.0);
        EXPECT_FALSE(measure->IsSelected());
        ASSERT_EQ(measure->GetStoredSides(sides), c.turns);
        bool first = false, second = false;
        measure->GetAngleSides(first, second);
        EXPECT_TRUE(first && second);
        if (!c.turns)
            continue;
        ExpectSides(sides, c.first, c.second);
        measure->ApplyStoredSides(true);
        ExpectSides(measure->GetAngleAttachment()->quadrant, c.first, c.second);
        EXPECT_TRUE(measure->IsMarkedForRecompute());
    }

    // Parallel lines have no vertex to turn about: nothing is collected or stored.
    const auto parallel = Measure(Sides(true, true), xAxis, SegmentItem(0, 2, 1, 2));
    SelectForTurning(*parallel);
    parallel->Drag(s_point(2, 2), s_point(-2, 2), 1);
    EXPECT_EQ(parallel->accumulatedTurn.value, 0.0);
    parallel->Notify(1);
    vnAngleQuadrant sides;
    EXPECT_FALSE(parallel->GetStoredSides(sides));
    EXPECT_FALSE(parallel->IsSelected());
}

TEST_F(Angle, DraggingASelectedAngleMovesItsLabel)
{
    const auto measure = Measure(Sides(true, true), xAxis, yAxis);
    measure->SetSelected(true);
    const s_point before = measure->GetAttachmentPoint(0);
    measure->Drag(s_point(1, 1), s_point(1, 4), 1);
    const s_point after = measure->GetAttachmentPoint(0);
    EXPECT_NEAR(after.x.value - before.x.value, 0.0, 1e-9);
    EXPECT_NEAR(after.y.value - before.y.value, 3.0, 1e-9);
    EXPECT_EQ(measure->accumulatedTurn.value, 0.0);
    EXPECT_FALSE(measure->secondSelected);
    ASSERT_TRUE(measure->IsSelected());

    // The end of the drag attaches the placement again and turns nothing.
    measure->GetAngleAttachment()->clampRadius = false;
    measure->Notify(1);
    EXPECT_TRUE(measure->GetAngleAttachment()->clampRadius);
    vnAngleQuadrant sides;
    EXPECT_FALSE(measure->GetStoredSides(sides));
    ExpectSides(measure->GetAngleAttachment()->quadrant, true, true);

    // Other flags move any angle as any item moves, turning nothing.
    const auto turning = Measure(Sides(true, true), xAxis, yAxis);
    SelectForTurning(*turning);
    turning->Drag(s_point(1, 1), s_point(4, 1), 2);
    EXPECT_NEAR(turning->GetAttachmentPoint(0).x.value, 3.0, 1e-9);
    EXPECT_EQ(turning->accumulatedTurn.value, 0.0);
    EXPECT_TRUE(turning->secondSelected);
}

TEST_F(Angle, TheSelectionIsTheOwnMarkOrTheSecondSelectedFlag)
{
    KRGObject edge(new SymAngle(xAxis->GetEngineObject().Get(), yAxis->GetEngineObject().Get(),
                                      SymAngleValue(Int(1), std::uint8_t{0}), 1, 1));
    const std::shared_ptr<ktAngle> items[] = {
        Measure(Sides(true, true), xAxis, yAxis),
        std::make_shared<ktAngleAnnotation>(Sides(true, true), xAxis, yAxis, KRMUIObject()),
        std::make_shared<ktAngleConstraint>(Sides(true, true), edge, xAxis, yAxis),
    };
    const char* const names[] = {"measure", "annotation", "constraint"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[i]);
        ktAngle* item = items[i].get();
        EXPECT_FALSE(item->IsSelected());
        item->SetSelected(true);
        EXPECT_TRUE(item->IsMarked());
        EXPECT_TRUE(item->secondSelected);
        item->SetMarked(false);
        EXPECT_FALSE(item->IsMarked());
        EXPECT_TRUE(item->IsSelected());
        item->SetSelected(false);
        EXPECT_FALSE(item->IsSelected());
        EXPECT_FALSE(item->secondSelected);
    }
    // The constraint's own mark is its edge's.
    items[2]->SetMarked(true);
    EXPECT_TRUE(edge.IsSelected());
    edge.SetSelected(false);
    EXPECT_FALSE(items[2]->IsMarked());
}

TEST_F(Angle, AConstraintIsConsistentWhileItsEdgeStandsForItsQuadrantOrTheOppositeOne)
{
    Corvane facade;
    const auto slanted = SegmentItem(0, 0, 2, 1);
    const vnAngleQuadrant all[] = {Sides(true, true), Sides(false, true), Sides(true, false), Sides(false, false)};
    for (const vnAngleQuadrant& made : all)
    {
        for (const bool reversed : {false, true})
        {
            // The edge an edit makes for the sides, with the lines in the edge's order.
            const std::shared_ptr<ktLine> first = reversed ? slanted : std::dynamic_pointer_cast<ktLine>(xAxis);
            const std::shared_ptr<ktLine> second = reversed ? std::dynamic_pointer_cast<ktLine>(xAxis) : slanted;
            const vnAngleQuadrant edgeSides = reversed ? Sides(made.secondForward, made.firstForward) : made;
            int side1 = 0, side2 = 0;
            edgeSides.GetLineSides(first->GetLineValue(), second->GetLineValue(), &side1, &side2);
            // The facade measures the angle between the rays of those sides with the signs.
            const double turn = Measure(made, xAxis, slanted)->NumericAngle().value;
            EXPECT_NEAR(facade.MeasureAngleReal(first->GetEngineObject(), second->GetEngineObject(), side1, side2).value,
                        std::min(turn, 2 * kPi - turn), 1e-9);
            const KRGObject edge(new SymAngle(first->GetEngineObject().Get(), second->GetEngineObject().Get(),
                                              SymAngleValue(Int(1), std::uint8_t{0}), side1, side2));
            for (const vnAngleQuadrant& sides : all)
            {
                SCOPED_TRACE(testing::Message() << "made " << made.firstForward << made.secondForward << " reversed "
                                                << reversed << " item " << sides.firstForward << sides.secondForward);
                const ktAngleConstraint constraint(sides, edge, xAxis, slanted);
                const bool same = SameSides(sides, made) ||
                                  SameSides(sides, Sides(!made.firstForward, !made.secondForward));
                EXPECT_EQ(constraint.IsConsistent(), same);
                // The edge stands for the other orientation: its marker goes round the outside.
                EXPECT_EQ(constraint.QuadrantAgrees(), !same);
            }
        }
    }

    // Without an angle edge on both of its lines, or with parallel lines, nothing is consistent.
    const auto parallel = SegmentItem(0, 2, 1, 2);
    const auto anEdge = [](const std::shared_ptr<ktItem>& a, const std::shared_ptr<ktItem>& b) {
        return KRGObject(new SymAngle(a->GetEngineObject().Get(), b->GetEngineObject().Get(),
                                      SymAngleValue(Int(1), std::uint8_t{0}), 1, 1));
    };
    EXPECT_FALSE(ktAngleConstraint(Sides(true, true), anEdge(xAxis, parallel), xAxis, parallel).IsConsistent());
    EXPECT_FALSE(ktAngleConstraint(Sides(true, true), anEdge(xAxis, yAxis), xAxis, slanted).IsConsistent());
    EXPECT_FALSE(ktAngleConstraint(Sides(true, true), KRGObject(), xAxis, slanted).IsConsistent());
    // Nor does anything stand for the other orientation.
    EXPECT_FALSE(ktAngleConstraint(Sides(true, true), anEdge(xAxis, parallel), xAxis, parallel).QuadrantAgrees());
    EXPECT_FALSE(ktAngleConstraint(Sides(true, true), KRGObject(), xAxis, slanted).QuadrantAgrees());
    EXPECT_FALSE(Measure(Sides(true, true), xAxis, slanted)->QuadrantAgrees());
    EXPECT_FALSE(Measure(Sides(true, true), xAxis, slanted)->IsConsistent());
    auto gone = SegmentItem(0, 0, 1, 3);
    const ktAngleConstraint orphan(Sides(true, true), anEdge(xAxis, yAxis), xAxis, gone);
    gone.reset();
    EXPECT_FALSE(orphan.IsConsistent());
}

TEST_F(Angle, StoredSidesReachThePlacementOnlyWhenApplied)
{
    const auto measure = Measure(Sides(true, true), xAxis, yAxis, ktValueMode::Symbolic);
    vnAngleQuadrant sides;
    EXPECT_FALSE(measure->GetStoredSides(sides));

    // Dropped: the placement keeps its sides.
    measure->SetStoredSides(Sides(false, true));
    ASSERT_TRUE(measure->GetStoredSides(sides));
    ExpectSides(sides, false, true);
    measure->ApplyStoredSides(false);
    EXPECT_FALSE(measure->GetStoredSides(sides));
    bool first = false, second = false;
    measure->GetAngleSides(first, second);
    EXPECT_TRUE(first && second);

    // Applied: the placement turns and the result is computed again.
    const auto valued = std::make_shared<ktAngleMeasure>(Arguments(L"a"), Sides(true, true),
                                                         std::initializer_list<std::weak_ptr<ktItem>>{xAxis, yAxis},
                                                         ktValueMode::Symbolic, ktValue(SymExpression(Int(1)), 0));
    ASSERT_FALSE(valued->IsMarkedForRecompute());
    valued->SetStoredSides(Sides(false, true));
    valued->ApplyStoredSides(true);
    EXPECT_FALSE(valued->GetStoredSides(sides));
    valued->GetAngleSides(first, second);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(valued->IsMarkedForRecompute());
}

TEST_F(Angle, TheSidesForAPairFollowItsOrder)
{
    const auto measure = Measure(Sides(false, true), xAxis, yAxis);
    const KRGObject x = xAxis->GetEngineObject(), y = yAxis->GetEngineObject();
    EXPECT_TRUE(measure->IsBetween(x, y));
    EXPECT_TRUE(measure->IsBetween(y, x));
    EXPECT_FALSE(measure->IsBetween(x, x));
    ExpectSides(measure->GetSidesFor(x, y), false, true);
    ExpectSides(measure->GetSidesFor(y, x), true, false);
    EXPECT_TRUE(measure->Matches(Sides(false, true), x, y));
    EXPECT_TRUE(measure->Matches(Sides(true, false), y, x));
    EXPECT_FALSE(measure->Matches(Sides(true, false), x, y));
    EXPECT_FALSE(measure->Matches(Sides(false, true), x, x));

    EXPECT_TRUE(measure->LinesIntersect());
    EXPECT_FALSE(Measure(Sides(true, true), xAxis, SegmentItem(0, 2, 1, 2))->LinesIntersect());
    EXPECT_FALSE(Measure(Sides(true, true), xAxis, std::make_shared<ktPoint>())->LinesIntersect());
}

TEST_F(Angle, AConstraintKeepsItsValueAndRefusesObjectsOfAnotherType)
{
    const KRGObject edge(new SymAngle(xAxis->GetEngineObject().Get(), yAxis->GetEngineObject().Get(),
                                      SymAngleValue(Int(1), std::uint8_t{0}), 1, 1));
    const ktValue given(SymExpression(Var(L"t")), 0);
    ktAngleConstraint constraint(Sides(true, true), edge, xAxis, yAxis, given);
    EXPECT_EQ(constraint.GetConstraintKind(), ktConstraintKind::Valued);
    EXPECT_EQ(constraint.GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(Text(ValueOf(constraint).currentValue), L"t");
    EXPECT_EQ(ValueOf(constraint).status, ktResultStatus::Complete);
    EXPECT_EQ(constraint.GetValueText(), "t");

    const KRGObject distance(new SymDistance(xAxis->GetEngineObject().Get(), yAxis->GetEngineObject().Get(), Int(4), true));
    for (const KRGObject& other : {KRGObject(), xAxis->GetEngineObject(), distance})
    {
        SCOPED_TRACE(other ? other->type_code() : -1);
        EXPECT_FALSE(constraint.SetEngineObject(other));
        EXPECT_EQ(constraint.GetEngineObject(), edge);
        EXPECT_EQ(Text(constraint.value), L"t");
    }
    // Setting its edge again takes the engine's value.
    EXPECT_TRUE(constraint.SetEngineObject(edge));
    EXPECT_NE(Text(ValueOf(constraint).currentValue), L"t");
    EXPECT_EQ(constraint.GetSymbolicResult(0).AsString(15), Text(ValueOf(constraint).currentValue));
    EXPECT_TRUE(constraint.GetSymbolicResult(1).IsEmpty());
}

TEST_F(Angle, AnAnnotationTakesTheStyleLastGivenToOne)
{
    // Every annotation of this program shares the last style; start this test from the first.
    LastAngleAnnotationStyle() = ktAngleAnnotationStyle();
    ktAngleAnnotation first(Sides(true, true), xAxis, yAxis, KRMUIObject(std::wstring(L"α")));
    const ktDisplayKind kind = first.GetDisplayKind();
    EXPECT_EQ(first.GetDisplayProperties().GetAngleCongruenceStyle(kind), 0);
    EXPECT_EQ(first.GetDisplayProperties().GetTicCount(kind), 1);
    EXPECT_TRUE(first.GetDisplayProperties().GetShowArrowheads(kind));
    EXPECT_EQ(first.GetText()->ToLinearText(), L"α");
    EXPECT_EQ(ValueOf(first).status, ktResultStatus::None);
    EXPECT_EQ(first.GetSymbolicResultCount(), 0);

    ktDisplayProperties style = first.GetDisplayProperties();
    style.SetAngleCongruenceStyle(2);
    style.SetTicCount(3);
    style.SetShowArrowheads(false);
    first.OnDisplayPropertiesChanged(style);

    const ktAngleAnnotation next(Sides(true, true), xAxis, yAxis, KRMUIObject());
    EXPECT_EQ(next.displayProperties.GetAngleCongruenceStyle(kind), 2);
    EXPECT_EQ(next.displayProperties.GetTicCount(kind), 3);
    EXPECT_FALSE(next.displayProperties.GetShowArrowheads(kind));
    LastAngleAnnotationStyle() = ktAngleAnnotationStyle();

    ktPropertyMask added = 0, permitted = ~ktPropertyMask{0};
    next.GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & (DisplayFlag::TicCount | DisplayFlag::AngleCongruenceStyle),
              DisplayFlag::TicCount | DisplayFlag::AngleCongruenceStyle);
    EXPECT_EQ(added & DisplayFlag::NumberFormatGroup, 0u);
    EXPECT_EQ(permitted & DisplayFlag::NumberFormatGroup, 0u);
    added = 0;
    Measure(Sides(true, true), xAxis, yAxis)->GetApplicableProperties(added, permitted);
    EXPECT_EQ(added & (DisplayFlag::HideSymbol | DisplayFlag::ShowArrowheads | DisplayFlag::NumberFormatGroup),
              DisplayFlag::HideSymbol | DisplayFlag::ShowArrowheads | DisplayFlag::NumberFormatGroup);
}

TEST_F(Angle, TheExactAngleComesFromTheFacadeAndAReversedLineAsksForANewOne)
{
    ControllableRefinement refine;
    refine.BlockAt(-1);
    Corvane facade;
    const KRGObject origin = facade.AddPoint(Real(0), Real(0), true);
    const KRGObject east = facade.AddPoint(Real(2), Real(0), true);
    const KRGObject north = facade.AddPoint(Real(0), Real(3), true);
    const auto first = std::make_shared<ktLineSegment>(facade.AddSegment(origin, east, true));
    const auto second = std::make_shared<ktLineSegment>(facade.AddSegment(origin, north, true));
    ASSERT_EQ(facade.ResolveConstraints(), 0);

    const auto measure = Measure(Sides(true, true), first, second, ktValueMode::Symbolic);
    EXPECT_EQ(measure->sideSign1, 0);
    ktValue exact;
    bool success = false;
    measure->ComputeExpression(exact, &facade, success);
    ASSERT_TRUE(success);
    EXPECT_NE(measure->sideSign1, 0);
    EXPECT_NE(measure->sideSign2, 0);
    EXPECT_NEAR(Number(exact), kPi / 2, 1e-9) << Text(exact);
    EXPECT_FALSE(measure->SidesChanged());

    ASSERT_TRUE(measure->Evaluate(&facade));
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(ValueOf(*measure).status, ktResultStatus::Complete);
    EXPECT_FALSE(measure->IsPending());

    // Reversing the first line flips its orientation against the second.
    const s_line line = first->GetLineValue();
    dynamic_cast<gbasic_geomobj&>(*first->GetEngineObject().Get()).SetLine(s_line(-line.normal, -line.c));
    EXPECT_TRUE(measure->SidesChanged());
    EXPECT_TRUE(measure->IsPending());

    // A line without an engine object gives no exact angle and keeps the signs.
    const auto bare = Measure(Sides(true, true), first, std::make_shared<ktLineSegment>(), ktValueMode::Symbolic);
    ktValue kept(SymExpression(Int(7)), 0);
    success = true;
    bare->ComputeExpression(kept, &facade, success);
    EXPECT_FALSE(success);
    EXPECT_EQ(Text(kept), L"7");
    EXPECT_FALSE(bare->SidesChanged());
}

TEST_F(Angle, ABisectorConstraintNamesItsLinesAndTheirQuadrant)
{
    const auto bisectorLine = SegmentItem(0, 0, 1, 1);
    const auto other = SegmentItem(0, 0, -1, 1);
    const KRGObject x = xAxis->GetEngineObject(), y = yAxis->GetEngineObject(), b = bisectorLine->GetEngineObject();
    ktAngleBisectorConstraint constraint(KRGObject(new gangle_bisector(x.Get(), y.Get(), b.Get(), 1, -1)));
    EXPECT_EQ(constraint.GetConstraintKind(), ktConstraintKind::Plain);

    // The owners in the order first line, second line, bisector; one without an item is
    // skipped.
    MapLookup lookup;
    for (const auto& item : {xAxis, std::shared_ptr<ktItem>(bisectorLine)})
        lookup.Register(item);
    std::vector<std::weak_ptr<ktItem>> items;
    constraint.GetReferencedItems(items, lookup);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].lock(), xAxis);
    EXPECT_EQ(items[1].lock(), bisectorLine);

    struct Case
    {
        const char* what;
        KRGObject a, b, bisector;
        bool between;
    };
    const Case cases[] = {
        {"its lines", x, y, KRGObject(), true},
        {"its lines the other way round", y, x, KRGObject(), true},
        {"with its bisector", x, y, b, true},
        {"with another bisector", x, y, other->GetEngineObject(), false},
        {"another line", x, other->GetEngineObject(), KRGObject(), false},
        {"a line missing", x, KRGObject(), KRGObject(), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(constraint.IsBetween(c.a, c.b, c.bisector), c.between);
    }

    // The quadrants meant are those whose sides for the lines, in the order given, are the
    // engine object's sides in that order, as the edit that adds the constraint gave them.
    const auto quadrantOf = [](const KRGObject& first, const KRGObject& second, int side1, int side2) {
        for (int index = 0; index < 4; ++index)
        {
            vnAngleQuadrant q;
            q.SetIndex(index);
            int s1 = 0, s2 = 0;
            q.GetLineSides(first.GetLine(), second.GetLine(), &s1, &s2);
            if (s1 == side1 && s2 == side2)
                return q;
        }
        ADD_FAILURE() << "no quadrant gives the sides " << side1 << " " << side2;
        return vnAngleQuadrant();
    };
    const vnAngleQuadrant own = quadrantOf(x, y, 1, -1);
    const vnAngleQuadrant swapped = quadrantOf(y, x, -1, 1);
    EXPECT_TRUE(constraint.Matches(x, y, own));
    EXPECT_TRUE(constraint.Matches(y, x, swapped));
    vnAngleQuadrant opposite = Sides(!own.firstForward, !own.secondForward);
    EXPECT_FALSE(constraint.Matches(x, y, opposite));

    // An object of another type: both sides forward, and between nothing.
    const ktAngleBisectorConstraint damaged(x);
    ExpectSides(damaged.GetQuadrant(), true, true);
    EXPECT_FALSE(damaged.IsBetween(x, y));
    damaged.GetReferencedItems(items, lookup);
    EXPECT_TRUE(items.empty());
}

}  // namespace file_ktAngleTest
