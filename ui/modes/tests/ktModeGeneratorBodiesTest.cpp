// The constraint commands as a user gives them from the window's menu: the selection read in
// its order, the constraint made through the document's edit with a fresh variable for its
// value, one undo step named after it, and the value editor opened on the new constraint.
// Selections the commands do not take make nothing and record nothing.

#include "EditModeFixture.h"

#include "document/evaluation/ktResult.h"
#include "document/items/ktAngle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/testing/DisplayDoubles.h"
#include "ui/modes/ktEditValueModes.h"
#include "ui/modes/ktModeGeneratorBodies.h"
#include "ui/rendering/ktItemImage.h"

#include <cmath>
#include <functional>
#include <set>

namespace file_ktModeGeneratorBodiesTest
{
class ConstrainTest : public modes_testing::ModesTest
{
public:
    ConstrainTest() { NewView(); }
    ~ConstrainTest() override
    {
        if (view)
            view->PopAllModes();
    }

    std::shared_ptr<ktItem> Segment(const std::shared_ptr<ktItem>& a, const std::shared_ptr<ktItem>& b)
    {
        return document->AddLineSegment(a, b).lock();
    }

    std::shared_ptr<ktItem> Circle(const std::shared_ptr<ktItem>& centre, const std::shared_ptr<ktItem>& on)
    {
        return document->AddCircle(centre, on).lock();
    }

    void Select(const std::vector<std::shared_ptr<ktItem>>& items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
        document->ItemsChanged();
    }

    // The items the last command added, in storage order.
    std::vector<std::shared_ptr<ktItem>> NewItems(const std::set<ktItem*>& before) const
    {
        std::vector<std::shared_ptr<ktItem>> made;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (!before.count(item.get()))
                made.push_back(item);
        return made;
    }

    std::set<ktItem*> Items() const
    {
        std::set<ktItem*> items;
        for (const auto& item : document->GetItemSet()->GetItems())
            items.insert(item.get());
        return items;
    }

    // The constraint's value as text (its variables' names); empty for an item without one.
    static std::wstring ValueText(ktItem& item) { return ExpressionText(GetEditedItemValue(item, -1)); }

    static std::wstring ExpressionText(const SymExpression& value)
    {
        return value.IsEmpty() ? std::wstring() : value.AsString(15);
    }
};

// What one command made of one selection.
struct Case
{
    const char* name;
    const char* command;
    // Builds the figure and answers the selection, in the order it is selected.
    std::function<std::vector<std::shared_ptr<ktItem>>(ConstrainTest&)> select;
    const char* step;
    // Whether the new item is of the expected class (and reads its parents as expected).
    std::function<bool(ConstrainTest&, const std::shared_ptr<ktItem>&)> check;
    bool editor;
    // The first letters of the fresh value's names; empty for no value.
    std::wstring namesStartWith;
};

std::vector<std::shared_ptr<ktItem>> TwoFreeSegments(ConstrainTest& t)
{
    const auto a = t.AddPoint(-3, -1);
    const auto b = t.AddPoint(2, 1);
    const auto c = t.AddPoint(-1, 2);
    const auto d = t.AddPoint(1, -2);
    return {t.Segment(a, b), t.Segment(c, d)};
}

template <class Item>
bool IsA(ConstrainTest&, const std::shared_ptr<ktItem>& item)
{
    return dynamic_cast<Item*>(item.get()) != nullptr;
}

TEST_F(ConstrainTest, EachCommandMakesItsConstraintFromTheSelection)
{
    std::shared_ptr<ktItem> ends[2];
    std::shared_ptr<ktItem> circle;
    std::shared_ptr<ktItem> onCircle;
    const Case cases[] = {
        {"distance of one segment's ends", "CONSTRAIN_DISTANCE",
         [&](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             ends[0] = t.AddPoint(-2, 0);
             ends[1] = t.AddPoint(1, 4);
             return {t.Segment(ends[0], ends[1])};
         },
         "Add Distance Constraint",
         [&](ConstrainTest&, const std::shared_ptr<ktItem>& item) {
             const auto* distance = dynamic_cast<ktDistanceConstraint*>(item.get());
             return distance && distance->LockParent(0) == ends[0] && distance->LockParent(1) == ends[1];
         },
         true, L"a"},
        {"distance of two points", "CONSTRAIN_DISTANCE",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             return {t.AddPoint(-2, 0), t.AddPoint(1, 4)};
         },
         "Add Distance Constraint", IsA<ktDistanceConstraint>, true, L"a"},
        {"slope", "CONSTRAIN_SLOPE",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             return {t.Segment(t.AddPoint(-2, 0), t.AddPoint(1, 4))};
         },
         "Add Slope Constraint", IsA<ktDirectionConstraint>, true, L"m"},
        {"direction", "CONSTRAIN_DIRECTION",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             return {t.Segment(t.AddPoint(-2, 0), t.AddPoint(1, 4))};
         },
         "Add Direction Constraint", IsA<ktDirectionConstraint>, true, L"\u03B8"},
        {"angle", "CONSTRAIN_ANGLE", TwoFreeSegments, "Add Angle Constraint", IsA<ktAngleConstraint>, true,
         L"\u03B8"},
        {"radius", "CONSTRAIN_CIRCLE_RADIUS",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             return {t.Circle(t.AddPoint(0, 0), t.AddPoint(2, 0))};
         },
         "Add Circle Radius Constraint", IsA<ktCircleRadiusConstraint>, true, L"r"},
        {"coordinates", "CONSTRAIN_COORDINATE",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> { return {t.AddPoint(1, 2)}; },
         "Add Coordinate Constraint", IsA<ktCoordinateConstraint>, true, L"(x"},
        {"vector coefficients", "CONSTRAIN_VECTOR_COEFFICIENT",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             return {t.document->AddVector(t.AddPoint(0, 0), t.AddPoint(2, 1)).lock()};
         },
         "Add Coefficient Constraint", IsA<ktVectorCoefficientConstraint>, true, L"(u"},
        {"point proportion, point first", "CONSTRAIN_POINT_PROPORTIONAL",
         [&](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             circle = t.Circle(t.AddPoint(0, 0), t.AddPoint(2, 0));
             onCircle = t.AddPoint(0, 3);
             return {onCircle, circle};
         },
         "Add Point Proportionality", IsA<ktPointProportional>, true, L"t"},
        {"point proportion, curve first", "CONSTRAIN_POINT_PROPORTIONAL",
         [&](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             circle = t.Circle(t.AddPoint(0, 0), t.AddPoint(2, 0));
             onCircle = t.AddPoint(0, 3);
             return {circle, onCircle};
         },
         "Add Point Proportionality", IsA<ktPointProportional>, true, L"t"},
        {"perpendicular", "CONSTRAIN_PERPENDICULAR", TwoFreeSegments, "Add Perpendicular Constraint",
         IsA<ktPerpendicularConstraint>, false, L""},
        {"parallel", "CONSTRAIN_PARALLEL", TwoFreeSegments, "Add Parallel Constraint", nullptr, false, L""},
        {"congruence", "CONSTRAIN_CONGRUENCE", TwoFreeSegments, "Add Congruence Constraint", nullptr, false, L""},
        {"incidence", "CONSTRAIN_INCIDENCE",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             return {t.AddPoint(0, 3), t.Circle(t.AddPoint(0, 0), t.AddPoint(2, 0))};
         },
         "Add Incidence", nullptr, false, L""},
        {"tangency", "CONSTRAIN_TANGENCY",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             return {t.Segment(t.AddPoint(-3, 3), t.AddPoint(3, 3)), t.Circle(t.AddPoint(0, 0), t.AddPoint(2, 0))};
         },
         "Add Tangency", nullptr, false, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        Select(c.select(*this));
        const std::set<ktItem*> before = Items();
        const std::size_t steps = History();
        EXPECT_TRUE(Menu(c.command));
        EXPECT_EQ(History(), steps + 1);
        EXPECT_EQ(LastStepName(), c.step);
        // The groups of parallel and congruent items are the group managers', not new items.
        const auto made = NewItems(before);
        if (!c.check)
        {
            EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
            view->PopAllModes();
            continue;
        }
        std::shared_ptr<ktItem> constraint;
        for (const auto& item : made)
            if (!constraint && c.check(*this, item))
                constraint = item;
        ASSERT_NE(constraint, nullptr);
        // Every valued constraint has a picture. The editor opens on a new one's value but for
        // the vector coefficients, whose picture has no part apart from the whole item: a
        // click on it edits the value, a new one is left as it is.
        const ktItemImage* image = view->GetItemImage(constraint);
        ASSERT_NE(image, nullptr);
        const bool editable = c.editor && !IsA<ktVectorCoefficientConstraint>(*this, constraint);
        if (editable)
        {
            EXPECT_NE(image->GetDefaultTargetId(), kWholeItemTarget);
        }
        EXPECT_EQ(view->GetModeKind(), editable ? ktDrawView::SymbolicEditKind : ktDrawView::SelectModeKind);
        if (!c.namesStartWith.empty())
        {
            // A fresh variable of the command's kind, never a number.
            const std::wstring value = ValueText(*constraint);
            EXPECT_EQ(value.substr(0, c.namesStartWith.size()), c.namesStartWith) << value;
        }
        view->PopAllModes();
    }
}

TEST_F(ConstrainTest, ThreeLinesAreMadeParallelByOneConstraintAndFourByNone)
{
    std::vector<std::pair<std::shared_ptr<ktItem>, std::shared_ptr<ktItem>>> ends;
    std::vector<std::shared_ptr<ktItem>> lines;
    for (const auto& [y0, y1] : {std::pair(0.0, 1.0), std::pair(2.0, 2.5), std::pair(-2.0, -3.0), std::pair(4.0, 3.0)})
    {
        ends.emplace_back(AddPoint(-2, y0), AddPoint(2, y1));
        lines.push_back(Segment(ends.back().first, ends.back().second));
    }

    Select({lines[0], lines[1], lines[2], lines[3]});
    std::size_t steps = History();
    Menu("CONSTRAIN_PARALLEL");
    EXPECT_EQ(History(), steps) << "four lines make nothing";

    Select({lines[0], lines[1], lines[2]});
    steps = History();
    Menu("CONSTRAIN_PARALLEL");
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Parallel Constraint");
    // All three now run alike: the cross product of their directions vanishes.
    const auto direction = [&](std::size_t i) {
        const s_point p = Place(ends[i].first);
        const s_point q = Place(ends[i].second);
        return std::pair(q.x.value - p.x.value, q.y.value - p.y.value);
    };
    const auto cross = [&](std::size_t i, std::size_t j) {
        const auto [ux, uy] = direction(i);
        const auto [vx, vy] = direction(j);
        return (ux * vy - uy * vx) / std::hypot(ux, uy) / std::hypot(vx, vy);
    };
    EXPECT_NEAR(cross(0, 1), 0.0, 1e-9);
    EXPECT_NEAR(cross(0, 2), 0.0, 1e-9);
}

// Selections the commands do not take: nothing is made and no step recorded.
TEST_F(ConstrainTest, ASelectionTheCommandDoesNotTakeMakesNothing)
{
    const struct
    {
        const char* command;
        std::function<std::vector<std::shared_ptr<ktItem>>(ConstrainTest&)> select;
    } cases[] = {
        {"CONSTRAIN_DISTANCE", [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> { return {t.AddPoint(0, 0)}; }},
        {"CONSTRAIN_COORDINATE",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> { return {t.AddPoint(0, 0), t.AddPoint(1, 1)}; }},
        {"CONSTRAIN_CIRCLE_RADIUS",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             return {t.Segment(t.AddPoint(0, 0), t.AddPoint(1, 1))};
         }},
        {"CONSTRAIN_POINT_PROPORTIONAL",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> { return {t.AddPoint(0, 0), t.AddPoint(1, 1)}; }},
        {"CONSTRAIN_PERPENDICULAR",
         [](ConstrainTest& t) -> std::vector<std::shared_ptr<ktItem>> {
             t.AddPoint(0, 0);
             t.AddPoint(1, 1);
             return {};
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        Select(c.select(*this));
        const std::size_t items = document->GetItemSet()->GetItems().size();
        const std::size_t steps = History();
        Menu(c.command);
        EXPECT_EQ(History(), steps) << LastStepName();
        EXPECT_EQ(document->GetItemSet()->GetItems().size(), items);
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    }
}

// "Add Incidence" on a point the parabola already goes through (its vertex) adds nothing and
// says why; on a point not on it, it adds the incidence without a word.
TEST_F(ConstrainTest, AnIncidenceOnAPointAlreadyOnTheConicSaysWhyNothingWasAdded)
{
    ASSERT_NE(NewView(), nullptr);
    const auto focus = AddPoint(0, 1);
    const auto vertex = AddPoint(0, 0);
    const auto parabola = document->AddParabola(focus, vertex).lock();
    ASSERT_TRUE(parabola);
    RecordingNotifier notifier;
    Select({vertex, parabola});
    const std::size_t steps = History();
    Menu("CONSTRAIN_INCIDENCE");
    EXPECT_EQ(History(), steps) << LastStepName();
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].caption, "Add Incidence");
    EXPECT_NE(notifier.messages[0].message.Find("already lies"), wxNOT_FOUND);

    notifier.messages.clear();
    Select({AddPoint(3, 5), parabola});
    const std::size_t before = History();
    Menu("CONSTRAIN_INCIDENCE");
    EXPECT_EQ(History(), before + 1);
    EXPECT_TRUE(notifier.messages.empty());
}

// The first bracket of a new document keeps its starting state, which is no step to undo: a
// command that makes nothing there leaves nothing to undo.
TEST_F(ConstrainTest, InANewDocumentACommandThatMakesNothingLeavesNothingToUndo)
{
    for (const char* command : {"CONSTRAIN_PERPENDICULAR", "CONSTRAIN_DISTANCE", "CONSTRAIN_PARALLEL"})
    {
        SCOPED_TRACE(command);
        ASSERT_NE(NewView(), nullptr);
        Menu(command);
        EXPECT_TRUE(document->GetItemSet()->GetItems().empty());
        EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    }
}

TEST_F(ConstrainTest, TheImplicitEquationOfACircleStartsFromTheCircleTemplate)
{
    Select({Circle(AddPoint(0, 0), AddPoint(2, 0))});
    const std::set<ktItem*> before = Items();
    Menu("CONSTRAIN_EQUATION_IMPLICIT");
    EXPECT_EQ(LastStepName(), "Add Equation Constraint");
    std::shared_ptr<ktItem> equation;
    for (const auto& item : NewItems(before))
        if (dynamic_cast<ktEquationConstraint*>(item.get()))
            equation = item;
    ASSERT_NE(equation, nullptr);
    // The general circle in X and Y, with the squares of both.
    const std::wstring template_ = ValueText(*equation);
    EXPECT_NE(template_.find(L"(X)^(2)"), std::wstring::npos) << template_;
    EXPECT_NE(template_.find(L"(Y)^(2)"), std::wstring::npos) << template_;
    EXPECT_NE(template_.find(L"=0"), std::wstring::npos) << template_;
    // Its editor opens over the equation at once.
    const ktItemImage* image = view->GetItemImage(equation);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->GetDefaultTargetId(), kWholeItemTarget);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);
}

// End to end through the new constraint's editor: "Constrain > Slope" on the segment from
// (-2, 0) to (1, 4) (slope 4/3), 2 typed and Return: the segment now rises 2 per unit run.
TEST_F(ConstrainTest, ASlopeTypedIntoTheNewConstraintsEditorTurnsTheSegment)
{
    const auto start = AddPoint(-2, 0);
    const auto end = AddPoint(1, 4);
    Select({Segment(start, end)});
    Menu("CONSTRAIN_SLOPE");
    ASSERT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);
    Paint();
    for (const char c : std::string("2"))
        Char(c, static_cast<wxChar>(c));
    Paint();
    EXPECT_TRUE(Char(WXK_RETURN, WXK_RETURN));
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(LastStepName(), "Edit Symbolic Value");
    const s_point p = Place(start);
    const s_point q = Place(end);
    ASSERT_GT(std::abs(q.x.value - p.x.value), 1e-9);
    EXPECT_NEAR((q.y.value - p.y.value) / (q.x.value - p.x.value), 2.0, 1e-9);
}

TEST_F(ConstrainTest, AFreshValueIsNamedByItsKindInTheProgramsAngleUnit)
{
    ktValue distance = ktModeGeneratorBodies::FreshScalarValue(*document, 0);
    ASSERT_TRUE(distance.HasExpression());
    EXPECT_EQ(ExpressionText(distance.GetExpression(0)).substr(0, 1), L"a");
    const ktValue pair = ktModeGeneratorBodies::FreshPairValue(*document, 5);
    ASSERT_TRUE(pair.HasExpression());
    EXPECT_EQ(ExpressionText(pair.GetExpression(0)).substr(0, 2), L"(u");
    // A kind without names gives no value, so no constraint is made from it.
    EXPECT_FALSE(ktModeGeneratorBodies::FreshScalarValue(*document, 999).HasExpression());
}
} // namespace file_ktModeGeneratorBodiesTest
