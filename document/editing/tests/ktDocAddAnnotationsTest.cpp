// The annotation edits on a real document: one named step each, reuse of an equivalent
// annotation with its own label, inputs refused before a bracket opens; the reuse rules that
// differ (an angle congruence mark answered by any angle item, coefficient marks reused on
// vectors only, congruence and parallel marks answered by their groups); the faults mended (an
// annotation request never answered by a measure, a slope never by a direction); and a figure
// whose solved places the annotations leave as they were.

#include "EditingTesting.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAngle.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace file_ktDocAddAnnotationsTest {

using algebra_building::Int;

// Points A (0, 0), B (4, 0), C (0, 3), D (4, 3); segments AB and AC; the vector CD; the
// circle about A through B and its quarter arc from B; the infinite line y = 5.
struct Figure
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, d, ab, ac, cd, circle, arc, line;

    std::shared_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }

    explicit Figure(ktDoc* on) : document(on)
    {
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        d = Point(4, 3);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        cd = document->AddVector(c, d).lock();
        circle = document->AddCircle(a, b).lock();
        std::weak_ptr<ktItem> start, end;
        arc = document->AddArc(circle, KRReal(0.0), KRReal(std::numbers::pi / 2), false, start, end).lock();
        line = document->AddLineInfinite(s_line(s_vector(0, 1), s_point(0, 5)), {}).lock();
        document->ResolveConstraints();
    }
};

KRMUIObject Label(const wchar_t* text)
{
    return KRMUIObject(std::wstring(text));
}

const vnAngleQuadrant kQuadrant;

using Edit = std::function<std::weak_ptr<ktItem>(Figure&)>;

template <class Item>
std::function<bool(const ktItem*)> IsA()
{
    return [](const ktItem* item) { return dynamic_cast<const Item*>(item) != nullptr; };
}

std::size_t CountOf(ktDoc* document, const std::function<bool(const ktItem*)>& is)
{
    std::size_t count = 0;
    for (const auto& item : document->GetItemSet()->GetItems())
        count += is(item.get()) ? 1 : 0;
    return count;
}

struct EditCase
{
    const char* what;
    const char* undoName;
    Edit add;
    // The same annotation asked for again (another order, another label).
    Edit again;
    std::function<bool(const ktItem*)> isOwnClass;
    Edit withoutInput;
    // Inputs the quantity does not take.
    Edit wrongKind;
};

std::vector<EditCase> EditCases()
{
    const std::weak_ptr<ktItem> none;
    return {
        {"distance", "Add Distance Annotation",
         [](Figure& f) { return f.document->AddDistanceAnnotation(f.a, f.d, Label(L"p")); },
         [](Figure& f) { return f.document->AddDistanceAnnotation(f.d, f.a, Label(L"q")); },
         IsA<ktDistanceAnnotation>(),
         [none](Figure& f) { return f.document->AddDistanceAnnotation(f.a, none, Label(L"p")); },
         [](Figure& f) { return f.document->AddDistanceAnnotation(f.circle, f.a, Label(L"p")); }},
        {"angle", "Add Angle Annotation",
         [](Figure& f) { return f.document->AddAngleAnnotation(kQuadrant, f.ab, f.ac, Label(L"p")); },
         [](Figure& f) { return f.document->AddAngleAnnotation(kQuadrant, f.ac, f.ab, Label(L"q")); },
         IsA<ktAngleAnnotation>(),
         [none](Figure& f) { return f.document->AddAngleAnnotation(kQuadrant, none, f.ac, Label(L"p")); },
         [](Figure& f) { return f.document->AddAngleAnnotation(kQuadrant, f.a, f.ac, Label(L"p")); }},
        {"angle congruence", "Add Angle Congruence Annotation",
         [](Figure& f) { return f.document->AddAngleCongruenceAnnotation(kQuadrant, f.ab, f.ac, Label(L"p")); },
         [](Figure& f) { return f.document->AddAngleCongruenceAnnotation(kQuadrant, f.ac, f.ab, Label(L"q")); },
         IsA<ktAngleAnnotation>(),
         [none](Figure& f) { return f.document->AddAngleCongruenceAnnotation(kQuadrant, f.ab, none, Label(L"p")); },
         [](Figure& f) { return f.document->AddAngleCongruenceAnnotation(kQuadrant, f.ab, f.circle, Label(L"p")); }},
        {"circle radius", "Add Circle Radius Annotation",
         [](Figure& f) { return f.document->AddCircleRadiusAnnotation(f.circle, Label(L"p")); },
         [](Figure& f) { return f.document->AddCircleRadiusAnnotation(f.circle, Label(L"q")); },
         IsA<ktCircleRadiusAnnotation>(),
         [none](Figure& f) { return f.document->AddCircleRadiusAnnotation(none, Label(L"p")); },
         [](Figure& f) { return f.document->AddCircleRadiusAnnotation(f.line, Label(L"p")); }},
        {"coordinates", "Add Coordinate Annotation",
         [](Figure& f) { return f.document->AddCoordinateAnnotation(f.d, Label(L"p")); },
         [](Figure& f) { return f.document->AddCoordinateAnnotation(f.d, Label(L"q")); }, IsA<ktCoordinateAnnotation>(),
         [none](Figure& f) { return f.document->AddCoordinateAnnotation(none, Label(L"p")); },
         [](Figure& f) { return f.document->AddCoordinateAnnotation(f.ab, Label(L"p")); }},
        {"coefficients of a vector", "Add Coefficient Annotation",
         [](Figure& f) { return f.document->AddCoefficientAnnotation(f.cd, Label(L"p")); },
         [](Figure& f) { return f.document->AddCoefficientAnnotation(f.cd, Label(L"q")); },
         IsA<ktVectorCoefficientAnnotation>(),
         [none](Figure& f) { return f.document->AddCoefficientAnnotation(none, Label(L"p")); },
         [](Figure& f) { return f.document->AddCoefficientAnnotation(f.circle, Label(L"p")); }},
        {"slope", "Add Slope Annotation",
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.ab, ktDirectionKind::Slope, Label(L"p")); },
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.ab, ktDirectionKind::Slope, Label(L"q")); },
         IsA<ktDirectionAnnotation>(),
         [none](Figure& f) { return f.document->AddDirectionAnnotation(none, ktDirectionKind::Slope, Label(L"p")); },
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.a, ktDirectionKind::Slope, Label(L"p")); }},
        {"direction", "Add Direction Annotation",
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.line, ktDirectionKind::Direction, Label(L"p")); },
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.line, ktDirectionKind::Direction, Label(L"q")); },
         IsA<ktDirectionAnnotation>(),
         [none](Figure& f) {
             return f.document->AddDirectionAnnotation(none, ktDirectionKind::Direction, Label(L"p"));
         },
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.arc, ktDirectionKind::Direction, Label(L"p")); }},
        {"arc length", "Add Arc Distance Annotation",
         [](Figure& f) { return f.document->AddArcDistanceAnnotation(f.arc, Label(L"p")); },
         [](Figure& f) { return f.document->AddArcDistanceAnnotation(f.arc, Label(L"q")); },
         IsA<ktArcDistanceAnnotation>(),
         [none](Figure& f) { return f.document->AddArcDistanceAnnotation(none, Label(L"p")); },
         [](Figure& f) { return f.document->AddArcDistanceAnnotation(f.circle, Label(L"p")); }},
        {"congruence", "Add Congruence Annotation", [](Figure& f) { return f.document->AddCongruenceAnnotation(f.ab); },
         [](Figure& f) { return f.document->AddCongruenceAnnotation(f.ab); }, IsA<ktCongruenceAnnotation>(),
         [none](Figure& f) { return f.document->AddCongruenceAnnotation(none); },
         [](Figure& f) { return f.document->AddCongruenceAnnotation(f.line); }},
        {"parallel", "Add Parallel Annotation", [](Figure& f) { return f.document->AddParallelAnnotation(f.line); },
         [](Figure& f) { return f.document->AddParallelAnnotation(f.line); }, IsA<ktParallelAnnotation>(),
         [none](Figure& f) { return f.document->AddParallelAnnotation(none); },
         [](Figure& f) { return f.document->AddParallelAnnotation(f.circle); }},
    };
}

class AnnotationEdits : public EditingFramework
{
};

TEST_F(AnnotationEdits, EachAddsOneNamedStepAndIsFoundAgainWithItsLabel)
{
    for (const EditCase& c : EditCases())
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::size_t steps = StepCount(document);
        const std::size_t count = document->GetItemSet()->GetCount();

        const std::shared_ptr<ktItem> added = c.add(figure).lock();
        ASSERT_NE(added, nullptr);
        EXPECT_TRUE(c.isOwnClass(added.get()));
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), c.undoName);
        EXPECT_EQ(document->GetEditDepth(), 0);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count + 1);
        EXPECT_EQ(document->GetConflictReport(), nullptr);
        auto* annotation = dynamic_cast<ktAnnotation*>(added.get());
        ASSERT_NE(annotation, nullptr);
        const KRMUIObject label = annotation->GetText();

        // Hidden, it is shown again; asked again, it keeps its own label.
        ASSERT_TRUE(document->SetItemsHidden(added, true));
        EXPECT_EQ(c.again(figure).lock(), added);
        EXPECT_TRUE(added->GetDisplayProperties().GetVisible(added->GetDisplayKind()));
        EXPECT_EQ(LastStepName(document), "Show Item");
        EXPECT_EQ(StepCount(document), steps + 3);
        // (The congruence and parallel marks take no label.)
        if (std::string(c.what) != "congruence" && std::string(c.what) != "parallel")
        {
            EXPECT_EQ(annotation->GetText().Get(), label.Get());
        }
        EXPECT_EQ(document->GetItemSet()->GetCount(), count + 1);

        EXPECT_TRUE(c.withoutInput(figure).expired());
        EXPECT_TRUE(c.wrongKind(figure).expired());
        EXPECT_EQ(StepCount(document), steps + 3);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count + 1);
        EXPECT_EQ(document->GetEditDepth(), 0);
        document->Modify(false);
    }
}

TEST_F(AnnotationEdits, AnAngleCongruenceMarkIsAnyAngleItemOfTheAngleAndDrawsNoArrowheads)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto measure =
        document->AddAngleMeasure(kQuadrant, figure.ab, figure.ac, ktValueMode::Symbolic, nullptr, nullptr, false)
            .lock();
    ASSERT_NE(measure, nullptr);
    ASSERT_TRUE(document->SetItemsHidden(measure, true));
    const std::size_t count = document->GetItemSet()->GetCount();
    EXPECT_EQ(document->AddAngleCongruenceAnnotation(kQuadrant, figure.ac, figure.ab, Label(L"p")).lock(), measure);
    EXPECT_TRUE(measure->GetDisplayProperties().GetVisible(measure->GetDisplayKind()));
    EXPECT_EQ(document->GetItemSet()->GetCount(), count);
    // A plain angle annotation takes an annotation only.
    const auto plain = document->AddAngleAnnotation(kQuadrant, figure.ab, figure.ac, Label(L"p")).lock();
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, measure);

    // On another angle: the congruence mark draws no arrowheads, the plain one keeps them.
    vnAngleQuadrant other;
    other.SetIndex(1);
    const auto mark = document->AddAngleCongruenceAnnotation(other, figure.ab, figure.ac, Label(L"p")).lock();
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(mark, measure);
    EXPECT_FALSE(mark->GetDisplayProperties().GetShowArrowheads(mark->GetDisplayKind()));
    EXPECT_TRUE(plain->GetDisplayProperties().GetShowArrowheads(plain->GetDisplayKind()));
    document->Modify(false);
}

TEST_F(AnnotationEdits, CoefficientMarksAreFoundAgainOnVectorsOnly)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> Figure::*item;
        std::size_t added;
    };
    const Case cases[] = {
        {"segment", &Figure::ab, 2},
        {"infinite line", &Figure::line, 2},
        {"vector", &Figure::cd, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::size_t marks = CountOf(document, IsA<ktVectorCoefficientAnnotation>());
        const auto first = document->AddCoefficientAnnotation(figure.*c.item, Label(L"p")).lock();
        const auto second = document->AddCoefficientAnnotation(figure.*c.item, Label(L"q")).lock();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first == second, c.added == 1);
        EXPECT_EQ(CountOf(document, IsA<ktVectorCoefficientAnnotation>()), marks + c.added);
        document->Modify(false);
    }
}

TEST_F(AnnotationEdits, GroupsAnswerCongruenceAndParallelMarks)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    // The segment BA, apart from AB, joined with AC in a congruence group.
    std::weak_ptr<ktItem> ba;
    document->AddItem(ba, std::make_shared<ktLineSegment>(document->GetEngine()->AddSegment(
                              figure.b->GetEngineObject(), figure.a->GetEngineObject(), false)));
    const auto congruence = document->AddCongruenceConstraint(ba, figure.ac, false).lock();
    ASSERT_NE(congruence, nullptr);
    EXPECT_EQ(document->AddCongruenceAnnotation(figure.ab).lock(), congruence);

    const auto parallel = document->AddParallelConstraint(figure.line, figure.ab, false).lock();
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(document->AddParallelAnnotation(figure.line).lock(), parallel);
    EXPECT_EQ(CountOf(document, IsA<ktCongruenceAnnotation>()), 0u);
    EXPECT_EQ(CountOf(document, IsA<ktParallelAnnotation>()), 0u);
    // A segment outside the groups gets its own mark.
    const auto cd = document->AddLineSegment(figure.c, figure.d).lock();
    EXPECT_NE(dynamic_cast<ktCongruenceAnnotation*>(document->AddCongruenceAnnotation(cd).lock().get()), nullptr);
    document->Modify(false);
}

// A document holding a measure and an annotation of one quantity keeps both when read back,
// as every annotation is re-added through its edit.
TEST_F(AnnotationEdits, AnAnnotationRequestIsNeverAnsweredByAMeasureOrAnotherKind)
{
    struct Case
    {
        const char* what;
        // Makes the item of the same quantity that must not answer.
        Edit other;
        Edit annotation;
        std::function<bool(const ktItem*)> isAnnotation;
    };
    const Case cases[] = {
        {"arc length measure",
         [](Figure& f) {
             return f.document->AddArcDistanceMeasure(f.arc, ktValueMode::Symbolic, nullptr, nullptr, false);
         },
         [](Figure& f) { return f.document->AddArcDistanceAnnotation(f.arc, Label(L"s")); },
         IsA<ktArcDistanceAnnotation>()},
        {"direction annotation for a slope",
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.ab, ktDirectionKind::Direction, Label(L"t")); },
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.ab, ktDirectionKind::Slope, Label(L"m")); },
         [](const ktItem* item) {
             const auto* direction = dynamic_cast<const ktDirectionAnnotation*>(item);
             return direction && direction->kind == ktDirectionKind::Slope;
         }},
        {"slope annotation for a direction",
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.ab, ktDirectionKind::Slope, Label(L"m")); },
         [](Figure& f) { return f.document->AddDirectionAnnotation(f.ab, ktDirectionKind::Direction, Label(L"t")); },
         [](const ktItem* item) {
             const auto* direction = dynamic_cast<const ktDirectionAnnotation*>(item);
             return direction && direction->kind == ktDirectionKind::Direction;
         }},
        {"distance measure",
         [](Figure& f) {
             return f.document->AddDistanceMeasure(f.a, f.d, ktValueMode::Symbolic, nullptr, nullptr, false);
         },
         [](Figure& f) { return f.document->AddDistanceAnnotation(f.a, f.d, Label(L"s")); },
         IsA<ktDistanceAnnotation>()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const auto other = c.other(figure).lock();
        ASSERT_NE(other, nullptr);
        const auto annotation = c.annotation(figure).lock();
        ASSERT_NE(annotation, nullptr);
        EXPECT_NE(annotation, other);
        EXPECT_TRUE(c.isAnnotation(annotation.get()));
        // Once there, the annotation is the answer.
        EXPECT_EQ(c.annotation(figure).lock(), annotation);
        document->Modify(false);
    }
}

// A (0, 0) and B (4, 0) fixed; C on the circle about A through B with AC at right angles to
// AB, drawn near (0.5, 3.5): solved at (0, 4). Annotating the figure changes none of it.
TEST_F(AnnotationEdits, AnnotationsLeaveASolvedFigureWhereItIs)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    auto point = [&](double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); };
    const auto a = point(0, 0), b = point(4, 0), c = point(0.5, 3.5);
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto ac = document->AddLineSegment(a, c).lock();
    const auto circle = document->AddCircle(a, b).lock();
    ASSERT_FALSE(document->AddCoordinateConstraint(a, ktValue(SymExpression(SymPoint(Int(0), Int(0))), 0)).expired());
    ASSERT_FALSE(document->AddCoordinateConstraint(b, ktValue(SymExpression(SymPoint(Int(4), Int(0))), 0)).expired());
    ASSERT_FALSE(document->AddPerpendicularConstraint(ab, ac).expired());
    ASSERT_FALSE(document->AddIncidence(c, circle).expired());

    ASSERT_FALSE(document->AddDistanceAnnotation(b, c, Label(L"d")).expired());
    ASSERT_FALSE(document->AddAngleAnnotation(kQuadrant, ab, ac, Label(L"α")).expired());
    ASSERT_FALSE(document->AddCircleRadiusAnnotation(circle, Label(L"r")).expired());
    ASSERT_FALSE(document->AddCoordinateAnnotation(c, Label(L"C")).expired());
    ASSERT_FALSE(document->AddCongruenceAnnotation(ab).expired());
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    const s_point solved = c->GetEngineObject().GetPoint();
    EXPECT_NEAR(solved.x.value, 0, 1e-9);
    EXPECT_NEAR(solved.y.value, 4, 1e-9);
    document->Modify(false);
}

} // namespace file_ktDocAddAnnotationsTest
