// The constructions on a real document: each one step under its name whose solved result is
// where plane geometry puts it; a refused constraint takes the auxiliary item out again with
// nothing recorded (the fault mended for the parallel and perpendicular lines); inputs of the
// wrong classes; the angle bisector's provisional line; and the angle-bisector constraint
// found again for its angle and the opposite one.

#include "EditingTesting.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDocItemSet.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace file_ktDocAddConstructionsTest {

// Points A (0, 0), B (4, 2), C (1, 5), D (6, -1); the segment AB; the infinite lines y = 0,
// x = 1 and y = 3.
struct Figure
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, d, ab, horizontal, vertical, parallel;

    std::shared_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }
    std::shared_ptr<ktItem> Line(double nx, double ny, double x, double y)
    {
        return document->AddLineInfinite(s_line(s_vector(nx, ny), s_point(x, y)), {}).lock();
    }

    explicit Figure(ktDoc* on) : document(on)
    {
        a = Point(0, 0);
        b = Point(4, 2);
        c = Point(1, 5);
        d = Point(6, -1);
        ab = document->AddLineSegment(a, b).lock();
        horizontal = Line(0, 1, 0, 0);
        vertical = Line(1, 0, 1, 0);
        parallel = Line(0, 1, 0, 3);
        document->ResolveConstraints();
    }
};

s_point At(const std::shared_ptr<ktItem>& item)
{
    return item->GetEngineObject().GetPoint();
}

// The infinite lines that are not among the given items.
std::vector<std::shared_ptr<ktItem>> NewLines(ktDoc* document, const std::vector<std::shared_ptr<ktItem>>& before)
{
    std::vector<std::shared_ptr<ktItem>> lines;
    for (const auto& item : document->GetItemSet()->GetItems())
        if (dynamic_cast<ktLineInfinite*>(item.get()) && std::find(before.begin(), before.end(), item) == before.end())
            lines.push_back(item);
    return lines;
}

// The line as a unit normal and constant.
s_line Unit(s_line line)
{
    line.normalize();
    return line;
}

double Cross(const s_vector& u, double x, double y)
{
    return u.x.value * y - u.y.value * x;
}

template <class Item>
bool Is(const std::shared_ptr<ktItem>& item)
{
    return dynamic_cast<const Item*>(item.get()) != nullptr;
}

class Constructions : public EditingFramework
{
};

TEST_F(Constructions, EachIsOneStepAndSolvesToWhereGeometryPutsIt)
{
    struct Case
    {
        const char* what;
        const char* undoName;
        std::function<std::weak_ptr<ktItem>(Figure&)> add;
        std::function<bool(const std::shared_ptr<ktItem>&)> isResult;
        // Checks the solved result; the new line, when the construction made one.
        std::function<void(Figure&, const std::shared_ptr<ktItem>&, const std::shared_ptr<ktItem>&)> check;
    };
    const Case cases[] = {
        {"midpoint", "Add Midpoint", [](Figure& f) { return f.document->AddMidpoint(f.a, f.b); },
         Is<ktMidpointConstraint>,
         [](Figure&, const std::shared_ptr<ktItem>& result, const std::shared_ptr<ktItem>&) {
             const s_point m = static_cast<ktMidpointConstraint&>(*result).GetConstructedObject().GetPoint();
             EXPECT_NEAR(m.x.value, 2, 1e-9);
             EXPECT_NEAR(m.y.value, 1, 1e-9);
         }},
        {"perpendicular bisector", "Add Perpendicular Bisector",
         [](Figure& f) { return f.document->AddPerpendicularBisector(f.a, f.b); },
         Is<ktPerpendicularBisectorConstraint>,
         [](Figure&, const std::shared_ptr<ktItem>&, const std::shared_ptr<ktItem>& line) {
             // Through (2, 1) at right angles to AB, whose direction is (4, 2).
             const s_line l = Unit(static_cast<ktLine&>(*line).GetLineValue());
             EXPECT_NEAR(signed_distance(s_point(2, 1), l).value, 0, 1e-9);
             EXPECT_NEAR(Cross(l.normal, 4, 2), 0, 1e-9);
         }},
        {"parallel line", "Add Parallel Line", [](Figure& f) { return f.document->AddParallelLine(f.ab, f.c); },
         Is<ktLineInfinite>,
         [](Figure&, const std::shared_ptr<ktItem>& result, const std::shared_ptr<ktItem>& line) {
             EXPECT_EQ(result, line);
             // Through C (1, 5) along (4, 2): 2 units of normal distance from AB, y = x / 2 + 4.5.
             const s_line l = Unit(static_cast<ktLine&>(*line).GetLineValue());
             EXPECT_NEAR(signed_distance(s_point(1, 5), l).value, 0, 1e-9);
             EXPECT_NEAR(signed_distance(s_point(-9, 0), l).value, 0, 1e-9);
         }},
        {"perpendicular line", "Add Perpendicular Line",
         [](Figure& f) { return f.document->AddPerpendicularLine(f.ab, f.d); }, Is<ktPerpendicularConstraint>,
         [](Figure&, const std::shared_ptr<ktItem>&, const std::shared_ptr<ktItem>& line) {
             // Through D (6, -1) along (-2, 4): through (5, 1) as well.
             const s_line l = Unit(static_cast<ktLine&>(*line).GetLineValue());
             EXPECT_NEAR(signed_distance(s_point(6, -1), l).value, 0, 1e-9);
             EXPECT_NEAR(signed_distance(s_point(5, 1), l).value, 0, 1e-9);
         }},
        {"angle bisector", "Add Angle Bisector",
         [](Figure& f) { return f.document->AddAngleBisector(f.horizontal, f.vertical, vnAngleQuadrant()); },
         Is<ktAngleBisectorConstraint>,
         [](Figure&, const std::shared_ptr<ktItem>&, const std::shared_ptr<ktItem>& line) {
             // Through the crossing (1, 0) at 45 degrees to both lines.
             const s_line l = Unit(static_cast<ktLine&>(*line).GetLineValue());
             EXPECT_NEAR(signed_distance(s_point(1, 0), l).value, 0, 1e-9);
             EXPECT_NEAR(std::fabs(l.normal.x.value), std::sqrt(0.5), 1e-9);
             EXPECT_NEAR(std::fabs(l.normal.y.value), std::sqrt(0.5), 1e-9);
         }},
    };
    for (const Case& c : cases)
    {
        for (const bool held : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (held ? ", refreshes held by the caller" : ""));
            ktDoc* document = FreshDocument();
            ASSERT_NE(document, nullptr);
            Figure figure(document);
            document->Modify(false);
            document->SetSymbolicUpdatesDeferred(held);
            const std::vector<std::shared_ptr<ktItem>> before = document->GetItemSet()->GetItems();
            const std::size_t steps = StepCount(document);

            const std::shared_ptr<ktItem> result = c.add(figure).lock();
            ASSERT_NE(result, nullptr);
            EXPECT_TRUE(c.isResult(result));
            EXPECT_EQ(StepCount(document), steps + 1);
            EXPECT_EQ(LastStepName(document), c.undoName);
            EXPECT_EQ(document->GetEditDepth(), 0);
            EXPECT_EQ(document->AreSymbolicUpdatesDeferred(), held);
            EXPECT_EQ(document->GetConflictReport(), nullptr);
            EXPECT_TRUE(document->IsModified());
            const auto lines = NewLines(document, before);
            ASSERT_LE(lines.size(), 1u);
            c.check(figure, result, lines.empty() ? nullptr : lines.front());
            // The inputs stay where they were.
            EXPECT_NEAR(At(figure.b).x.value, 4, 1e-9);
            EXPECT_NEAR(At(figure.b).y.value, 2, 1e-9);
            document->SetSymbolicUpdatesDeferred(false);
            document->Modify(false);
        }
    }
}

TEST_F(Constructions, ARefusedConstraintTakesTheAuxiliaryItemOutAndRecordsNothing)
{
    struct Case
    {
        const char* what;
        std::function<std::weak_ptr<ktItem>(Figure&, const std::shared_ptr<ktItem>& unplaced,
                                            const std::shared_ptr<ktItem>& label)>
            add;
    };
    // A point item without an engine object, and a label, are items no constraint takes.
    const Case cases[] = {
        {"midpoint of a point and a label",
         [](Figure& f, const auto&, const auto& label) { return f.document->AddMidpoint(f.a, label); }},
        {"perpendicular bisector of a label and a point",
         [](Figure& f, const auto&, const auto& label) { return f.document->AddPerpendicularBisector(label, f.b); }},
        {"parallel line through a point the engine does not know",
         [](Figure& f, const auto& unplaced, const auto&) { return f.document->AddParallelLine(f.ab, unplaced); }},
        {"perpendicular line through a point the engine does not know",
         [](Figure& f, const auto& unplaced, const auto&) { return f.document->AddPerpendicularLine(f.ab, unplaced); }},
        {"angle bisector of a line and a point",
         [](Figure& f, const auto&, const auto&) { return f.document->AddAngleBisector(f.horizontal, f.c, {}); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        std::weak_ptr<ktItem> unplaced;
        document->AddItem(unplaced, std::make_shared<ktPoint>(KRGObject()));
        const std::shared_ptr<ktItem> label = document->FindLabelForPoint(figure.a).lock();
        ASSERT_NE(label, nullptr);
        document->Modify(false);
        const std::vector<std::shared_ptr<ktItem>> before = document->GetItemSet()->GetItems();
        const std::vector<std::shared_ptr<ktItem>> drawn = document->GetItemSet()->GetDrawOrder().GetItems();
        const std::size_t steps = StepCount(document);

        EXPECT_TRUE(c.add(figure, unplaced.lock(), label).expired());
        EXPECT_EQ(document->GetItemSet()->GetItems(), before);
        EXPECT_EQ(document->GetItemSet()->GetDrawOrder().GetItems(), drawn);
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_FALSE(document->IsModified());
        EXPECT_FALSE(document->AreSymbolicUpdatesDeferred());
        EXPECT_EQ(document->GetEditDepth(), 0);
        // The engine holds nothing of it: the next point made is the next object.
        const auto next = figure.Point(9, 9);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(document->GetEngineObjectIndex(next), document->GetEngineObjectIndex(figure.parallel) + 1);
        document->Modify(false);
    }
}

TEST_F(Constructions, ParallelAndPerpendicularLinesTakeALineAndAPoint)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    document->Modify(false);
    const std::size_t count = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);
    const std::weak_ptr<ktItem> none;
    const std::function<std::weak_ptr<ktItem>()> cases[] = {
        [&] { return document->AddParallelLine(figure.c, figure.ab); },
        [&] { return document->AddParallelLine(figure.ab, figure.horizontal); },
        [&] { return document->AddParallelLine(none, figure.c); },
        [&] { return document->AddPerpendicularLine(figure.c, figure.d); },
        [&] { return document->AddPerpendicularLine(figure.ab, none); },
        [&] { return document->AddMidpoint(figure.a, none); },
        [&] { return document->AddAngleBisector(none, figure.vertical, {}); },
    };
    for (const auto& add : cases)
        EXPECT_TRUE(add().expired());
    EXPECT_EQ(document->GetItemSet()->GetCount(), count);
    EXPECT_EQ(StepCount(document), steps);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(Constructions, AMidpointIsANewPointEvenWhereAHiddenOneStands)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto hidden = figure.Point(0, 0.5);
    ASSERT_TRUE(document->SetItemsHidden(hidden, true));
    const auto atOrigin = figure.Point(0, 0);
    ASSERT_TRUE(document->SetItemsHidden(atOrigin, true));
    const auto pointCount = [document] {
        const auto items = document->GetItemSet()->GetItems();
        return std::count_if(items.begin(), items.end(), [](const auto& item) { return Is<ktPoint>(item); });
    };
    const auto points = pointCount();
    const auto made = document->AddMidpoint(figure.c, figure.d).lock();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pointCount(), points + 1);
    EXPECT_FALSE(atOrigin->GetDisplayProperties().GetVisible(atOrigin->GetDisplayKind()));
    const s_point m = static_cast<ktMidpointConstraint&>(*made).GetConstructedObject().GetPoint();
    EXPECT_NEAR(m.x.value, 3.5, 1e-9);
    EXPECT_NEAR(m.y.value, 2, 1e-9);
    document->Modify(false);
}

TEST_F(Constructions, TheProvisionalBisectorFollowsTheQuadrantsNormals)
{
    struct Case
    {
        const char* what;
        s_line first;
        s_line second;
        int quadrant;
        // The provisional line, before the figure is solved.
        s_line expected;
    };
    const s_line diagonal(s_vector(1, 1).normalized(), s_point(1, 1));
    const Case cases[] = {
        {"two distinct parallels: the line x = 0", s_line(s_vector(0, 1), s_point(0, 0)),
         s_line(s_vector(0, 1), s_point(0, 3)), 0, s_line(s_vector(1, 0), KRReal(0.0))},
        // Opposite normals cancel: the normal (1, 0) through the foot of the origin (1, 1).
        {"one line twice", diagonal, diagonal, 2, s_line(s_vector(1, 0), s_point(1, 1))},
        // Through the crossing (1, 0), halfway between (0, 1) and (1, 0).
        {"crossing lines", s_line(s_vector(0, 1), s_point(0, 0)), s_line(s_vector(1, 0), s_point(1, 0)), 0,
         s_line(s_vector(1, 1).normalized(), s_point(1, 0))},
        // The second line reversed: halfway between (0, 1) and (-1, 0).
        {"crossing lines, second reversed", s_line(s_vector(0, 1), s_point(0, 0)),
         s_line(s_vector(1, 0), s_point(1, 0)), 2, s_line(s_vector(-1, 1).normalized(), s_point(1, 0))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        const auto first = document->AddLineInfinite(c.first, {}).lock();
        const auto second = document->AddLineInfinite(c.second, {}).lock();
        ASSERT_TRUE(first && second);
        vnAngleQuadrant quadrant;
        ASSERT_TRUE(quadrant.SetIndex(c.quadrant));
        std::vector<std::shared_ptr<ktItem>> lines;
        {
            // Held, so that the figure is not solved before the line is looked at.
            ktDocResolveConstraints suspension(document);
            ASSERT_FALSE(document->AddAngleBisector(first, second, quadrant).expired());
            lines = NewLines(document, {first, second});
            ASSERT_EQ(lines.size(), 1u);
            const s_line seeded = static_cast<ktLine&>(*lines.front()).GetLineValue();
            EXPECT_NEAR(seeded.normal.x.value, c.expected.normal.x.value, 1e-12);
            EXPECT_NEAR(seeded.normal.y.value, c.expected.normal.y.value, 1e-12);
            EXPECT_NEAR(seeded.c.value, c.expected.c.value, 1e-12);
        }
        // Drawn beneath the two lines.
        const auto drawn = document->GetItemSet()->GetDrawOrder().GetItems();
        EXPECT_LT(std::find(drawn.begin(), drawn.end(), lines.front()), std::find(drawn.begin(), drawn.end(), first));
        document->Modify(false);
    }
}

TEST_F(Constructions, AnEqualAngleBisectorConstraintIsShownAndReturned)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const std::vector<std::shared_ptr<ktItem>> before = document->GetItemSet()->GetItems();
    vnAngleQuadrant quadrant;
    ASSERT_TRUE(quadrant.SetIndex(1));
    const auto constraint = document->AddAngleBisector(figure.horizontal, figure.vertical, quadrant).lock();
    ASSERT_NE(constraint, nullptr);
    const auto bisector = NewLines(document, before);
    ASSERT_EQ(bisector.size(), 1u);
    ASSERT_TRUE(document->SetItemsHidden(constraint, true));
    const std::size_t count = document->GetItemSet()->GetCount();
    const std::size_t steps = StepCount(document);

    // The same angle, the lines in the other order (the flags exchanged), and the opposite
    // angle share the bisector.
    vnAngleQuadrant swapped;
    ASSERT_TRUE(swapped.SetIndex(2));
    vnAngleQuadrant opposite;
    ASSERT_TRUE(opposite.SetIndex(2));
    const std::shared_ptr<ktItem>& line = bisector.front();
    EXPECT_EQ(document->AddAngleBisectorConstraint(figure.horizontal, figure.vertical, line, quadrant).lock(),
              constraint);
    EXPECT_TRUE(constraint->GetDisplayProperties().GetVisible(constraint->GetDisplayKind()));
    EXPECT_EQ(LastStepName(document), "Show Item");
    EXPECT_EQ(document->AddAngleBisectorConstraint(figure.vertical, figure.horizontal, line, swapped).lock(),
              constraint);
    EXPECT_EQ(document->AddAngleBisectorConstraint(figure.horizontal, figure.vertical, line, opposite).lock(),
              constraint);
    EXPECT_EQ(document->GetItemSet()->GetCount(), count);
    EXPECT_EQ(StepCount(document), steps + 1);
    // A point is no line.
    EXPECT_TRUE(document->AddAngleBisectorConstraint(figure.horizontal, figure.c, line, quadrant).expired());
    EXPECT_EQ(StepCount(document), steps + 1);
    document->Modify(false);
}

} // namespace file_ktDocAddConstructionsTest
