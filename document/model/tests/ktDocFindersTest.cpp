// The equivalent-item finders over a document of real engine objects: either order of the
// objects, specialised finders that see only their own class, quadrants read in the asker's
// order, the collecting masks, the tolerance and distance ties of the point searches, and the
// axes found or made without marking the document modified.

#include "document/items/ktItems.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/FacadeFigure.h"
#include "ItemDocumentTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

namespace file_ktDocFindersTest {

using namespace algebra_building;

namespace
{
vnAngleQuadrant Sides(bool first, bool second)
{
    vnAngleQuadrant sides;
    sides.firstForward = first;
    sides.secondForward = second;
    return sides;
}

struct EquivalentItemFinders : ItemDocumentTest
{
    FacadeFigure figure;
    KRGObject a = figure.Point(0, 0);
    KRGObject b = figure.Point(2, 0);
    KRGObject c = figure.Point(0, 3);
    std::shared_ptr<ktPoint> pointA = Add(std::make_shared<ktPoint>(a));
    std::shared_ptr<ktPoint> pointB = Add(std::make_shared<ktPoint>(b));
    std::shared_ptr<ktPoint> pointC = Add(std::make_shared<ktPoint>(c));
    std::shared_ptr<ktLineSegment> east = Add(std::make_shared<ktLineSegment>(figure.facade.AddSegment(a, b, true)));
    std::shared_ptr<ktLineSegment> north = Add(std::make_shared<ktLineSegment>(figure.facade.AddSegment(a, c, true)));

    ~EquivalentItemFinders() override { document.reset(); }

    ktMeasurementArguments Arguments()
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(L"m"));
        return {document->GetResultManager(), document->GetBackgroundHandler(), settings};
    }
    std::shared_ptr<ktDistanceMeasure> DistanceMeasure(const std::shared_ptr<ktItem>& first,
                                                       const std::shared_ptr<ktItem>& second)
    {
        return Add(std::make_shared<ktDistanceMeasure>(
            Arguments(), std::initializer_list<std::weak_ptr<ktItem>>{first, second}, ktValueMode::Real));
    }
    std::shared_ptr<ktAngleMeasure> AngleMeasure(const vnAngleQuadrant& sides, const std::shared_ptr<ktItem>& first,
                                                 const std::shared_ptr<ktItem>& second)
    {
        return Add(std::make_shared<ktAngleMeasure>(
            Arguments(), sides, std::initializer_list<std::weak_ptr<ktItem>>{first, second}, ktValueMode::Real));
    }
    template <class Finder>
    std::shared_ptr<ktItem> Run(Finder&& finder)
    {
        document->VisitItems(finder, ktDoc::VisitOrder::Storage);
        return finder.GetResult().lock();
    }
};

TEST_F(EquivalentItemFinders, ADistanceIsFoundForItsPointsInEitherOrderAndOnlyByItsOwnClassFinder)
{
    const auto measure = DistanceMeasure(pointA, pointB);
    const auto annotation = Add(std::make_shared<ktDistanceAnnotation>(pointA, pointB, KRMUIObject()));

    EXPECT_EQ(Run(ktDoc::FindEquivalentDistanceMeasureVisitor(document.get(), a, b)), measure);
    EXPECT_EQ(Run(ktDoc::FindEquivalentDistanceMeasureVisitor(document.get(), b, a)), measure);
    EXPECT_EQ(Run(ktDoc::FindEquivalentDistanceAnnotationVisitor(document.get(), b, a)), annotation);
    EXPECT_EQ(Run(ktDoc::FindEquivalentDistanceConstraintVisitor(document.get(), a, b)), nullptr);
    // The family's base sees all three classes; the first in walk order wins.
    EXPECT_EQ(Run(ktDoc::FindEquivalentDistanceVisitor(document.get(), b, a)), measure);

    struct Case
    {
        const char* what;
        KRGObject first, second;
    };
    const Case nothing[] = {
        {"another pair", a, c},
        {"an empty first object", KRGObject(), b},
        {"an empty second object", a, KRGObject()},
        {"two empty objects", KRGObject(), KRGObject()},
    };
    for (const auto& test : nothing)
    {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(Run(ktDoc::FindEquivalentDistanceVisitor(document.get(), test.first, test.second)), nullptr);
    }
}

TEST_F(EquivalentItemFinders, WhileReadingTheDistancesOnTheEndsAloneAnswerAsTheWholeWalkDoes)
{
    const auto measureAB = DistanceMeasure(pointA, pointB);
    const auto annotationBA = Add(std::make_shared<ktDistanceAnnotation>(pointB, pointA, KRMUIObject()));
    const auto measureAC = DistanceMeasure(pointA, pointC);
    const KRGObject d = figure.Point(5, 5);
    const auto pointD = Add(std::make_shared<ktPoint>(d));
    ktDocReadGuard reading(document.get());

    const auto byEnds = [&](const KRGObject& first, const KRGObject& second) {
        ktDoc::FindEquivalentDistanceVisitor finder(document.get(), first, second);
        ktDocDistanceSearch search{finder, first, second};
        ktDocRunFinder(*document, search);
        return search.GetResult().lock();
    };
    const auto agree = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::pair<KRGObject, KRGObject> pairs[] = {{a, b}, {b, a}, {a, c}, {c, a}, {b, c}, {a, d}, {d, a}};
        for (const auto& [first, second] : pairs)
            EXPECT_EQ(byEnds(first, second), Run(ktDoc::FindEquivalentDistanceVisitor(document.get(), first, second)));
    };
    agree("as opened");
    EXPECT_EQ(byEnds(b, a), measureAB) << "the first in storage order, its ends given in the other order";
    EXPECT_EQ(byEnds(c, a), measureAC);

    const auto measureCB = DistanceMeasure(pointC, pointB);
    EXPECT_EQ(byEnds(b, c), measureCB) << "an item added after the index was built";
    agree("after an addition");

    document->GetItemSet()->Remove(measureAB);
    EXPECT_EQ(byEnds(a, b), annotationBA) << "the next one once the first is gone";
    agree("after a removal");

    // The measurement step takes the same road: the equivalent item is answered, none added.
    const std::size_t count = document->GetItemSet()->GetCount();
    EXPECT_EQ(document->AddDistanceMeasure(pointC, pointA, ktValueMode::Real, nullptr, nullptr, false).lock(),
              measureAC);
    EXPECT_EQ(document->GetItemSet()->GetCount(), count);
}

TEST_F(EquivalentItemFinders, AnAngleIsMatchedWithItsQuadrantReadInTheAskersOrder)
{
    const KRGObject x = east->GetEngineObject();
    const KRGObject y = north->GetEngineObject();
    const auto measure = AngleMeasure(Sides(true, false), east, north);

    struct Case
    {
        const char* what;
        KRGObject first, second;
        vnAngleQuadrant sides;
        bool found;
    };
    const Case cases[] = {
        {"its own order and flags", x, y, Sides(true, false), true},
        {"the lines swapped with the flags swapped", y, x, Sides(false, true), true},
        {"the lines swapped with the flags kept", y, x, Sides(true, false), false},
        {"another quadrant", x, y, Sides(true, true), false},
        {"an empty line", KRGObject(), y, Sides(true, false), false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        const auto found = Run(ktDoc::FindEquivalentAngleMeasureVisitor(document.get(), test.sides, test.first,
                                                                        test.second));
        EXPECT_EQ(found, test.found ? measure : nullptr);
        EXPECT_EQ(Run(ktDoc::FindEquivalentAngleAnnotationVisitor(document.get(), test.sides, test.first,
                                                                  test.second)),
                  nullptr);
    }
    EXPECT_TRUE(document->HasAngleWithQuadrant(*measure, Sides(true, false)));
    EXPECT_FALSE(document->HasAngleWithQuadrant(*measure, Sides(false, false)));
}

TEST_F(EquivalentItemFinders, TheCollectingAngleFinderMarksEveryQuadrantInUse)
{
    const KRGObject x = east->GetEngineObject();
    const KRGObject y = north->GetEngineObject();
    AngleMeasure(Sides(false, false), east, north);
    const auto last = AngleMeasure(Sides(true, true), north, east);

    ktDoc::FindEquivalentAngleVisitor collecting(document.get(), x, y);
    document->VisitItems(collecting, ktDoc::VisitOrder::Storage);
    EXPECT_EQ(collecting.GetQuadrantMask(), 0b1001u);
    EXPECT_EQ(collecting.GetResult().lock(), last);

    ktDoc::FindEquivalentAngleVisitor none(document.get(), x, pointA->GetEngineObject());
    document->VisitItems(none, ktDoc::VisitOrder::Storage);
    EXPECT_EQ(none.GetQuadrantMask(), 0u);
    EXPECT_TRUE(none.GetResult().expired());
}

TEST_F(EquivalentItemFinders, AnAngleBisectorConstraintMatchesItsQuadrantAndTheOppositeOne)
{
    const KRGObject x = east->GetEngineObject();
    const KRGObject y = north->GetEngineObject();
    const KRGObject bisector = figure.facade.AddLine(Real(1), Real(-1), Real(0), false);
    const auto constraint = Add(std::make_shared<ktAngleBisectorConstraint>(
        KRGObject(new gangle_bisector(x.Get(), y.Get(), bisector.Get(), 1, -1))));
    const vnAngleQuadrant own = constraint->GetQuadrant();
    const vnAngleQuadrant opposite = Sides(!own.firstForward, !own.secondForward);
    const vnAngleQuadrant beside = Sides(own.firstForward, !own.secondForward);

    struct Case
    {
        const char* what;
        vnAngleQuadrant sides;
        KRGObject bisector;
        bool found;
    };
    const Case cases[] = {
        {"its quadrant", own, KRGObject(), true},
        {"the opposite quadrant", opposite, KRGObject(), true},
        {"a neighbouring quadrant", beside, KRGObject(), false},
        {"its quadrant and its bisector", own, bisector, true},
        {"its quadrant and another bisector", own, x, false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(Run(ktDoc::FindEquivalentAngleBisectorConstraintVisitor(document.get(), x, y, test.sides,
                                                                          test.bisector)),
                  test.found ? constraint : nullptr);
    }

    ktDoc::FindEquivalentAngleBisectorConstraintVisitor collecting(document.get(), x, y, KRGObject());
    document->VisitItems(collecting, ktDoc::VisitOrder::Storage);
    const auto bit = [](const vnAngleQuadrant& q) { return 1u << (2 * q.secondForward + q.firstForward); };
    EXPECT_EQ(collecting.GetQuadrantMask(), bit(own) | bit(opposite));
    EXPECT_EQ(collecting.GetResult().lock(), constraint);
}

// The edit that adds a bisector constraint gives the engine the sides of its quadrant read
// for the lines in the order it names them: the constraint matches that quadrant in that
// order, and the quadrant those sides make for the lines swapped.
TEST_F(EquivalentItemFinders, AnAngleBisectorConstraintMatchesTheQuadrantThatGaveItsSides)
{
    const KRGObject x = east->GetEngineObject();
    const KRGObject y = north->GetEngineObject();
    const KRGObject bisector = figure.facade.AddLine(Real(1), Real(-1), Real(0), false);
    // The quadrant whose sides for the lines first and second are side1 and side2.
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
    for (const auto& [side1, side2] : {std::pair{1, 1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{-1, -1}})
    {
        SCOPED_TRACE(testing::Message() << "sides " << side1 << " " << side2);
        const auto constraint = std::make_shared<ktAngleBisectorConstraint>(
            KRGObject(new gangle_bisector(x.Get(), y.Get(), bisector.Get(), side1, side2)));
        const vnAngleQuadrant inOrder = quadrantOf(x, y, side1, side2);
        const vnAngleQuadrant swapped = quadrantOf(y, x, side2, side1);
        for (const auto& [first, second, meant] : {std::tuple{x, y, inOrder}, std::tuple{y, x, swapped}})
            for (int index = 0; index < 4; ++index)
            {
                vnAngleQuadrant q;
                q.SetIndex(index);
                const bool same = q.firstForward == meant.firstForward && q.secondForward == meant.secondForward;
                SCOPED_TRACE(testing::Message() << (first == x ? "in order" : "swapped") << ", quadrant " << index);
                EXPECT_EQ(constraint->Matches(first, second, q), same);
                EXPECT_EQ(constraint->Matches(first, second, q, bisector), same);
            }
    }
}

TEST_F(EquivalentItemFinders, TheFamiliesOfOneObjectFindTheItemOnThatObject)
{
    const KRGObject circleObject = figure.facade.AddCircle(a, b, false);
    const auto circle = Add(std::make_shared<ktCircle>(circleObject));
    const auto radius = Add(std::make_shared<ktCircleRadiusAnnotation>(circle, KRMUIObject()));
    const auto coordinate = Add(std::make_shared<ktCoordinateAnnotation>(pointB, KRMUIObject()));

    EXPECT_EQ(Run(ktDoc::FindEquivalentCircleVisitor(document.get(), a, b)), circle);
    EXPECT_EQ(Run(ktDoc::FindEquivalentCircleVisitor(document.get(), b, a)), nullptr);
    EXPECT_EQ(Run(ktDoc::FindEquivalentCircleRadiusAnnotationVisitor(document.get(), circleObject)), radius);
    EXPECT_EQ(Run(ktDoc::FindEquivalentCircleRadiusMeasureVisitor(document.get(), circleObject)), nullptr);
    EXPECT_EQ(Run(ktDoc::FindEquivalentCircleRadiusVisitor(document.get(), KRGObject())), nullptr);
    EXPECT_EQ(Run(ktDoc::FindEquivalentCoordinateVisitor(document.get(), b)), coordinate);
    EXPECT_EQ(Run(ktDoc::FindEquivalentCoordinateVisitor(document.get(), a)), nullptr);
    EXPECT_EQ(Run(ktDoc::FindEquivalentCoordinateVisitor(document.get(), KRGObject())), nullptr);
}

// Off a circle an arc-length item's first parent is the arc's start point, not the arc; the
// finder asks for the arc itself.
TEST_F(EquivalentItemFinders, AnArcLengthIsFoundByItsArcOnEveryKindOfCurve)
{
    const KRGObject conicObject = figure.facade.AddCentralConic(a, b, c, 0, false);
    const KRGObject circleObject = figure.facade.AddCircle(a, b, false);
    const auto conic = Add(std::make_shared<ktConic>(conicObject));
    const auto circle = Add(std::make_shared<ktCircle>(circleObject));
    bool added = false;
    const struct
    {
        const char* what;
        std::shared_ptr<ktItem> curve;
    } cases[] = {{"an arc of a conic", conic}, {"an arc of a circle", circle}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.what);
        const KRGObject arcObject = figure.facade.AddArc(k.curve->GetEngineObject(), added);
        ASSERT_TRUE(arcObject);
        const auto arc = Add(std::make_shared<ktArc>(arcObject, k.curve, pointB, pointC));
        EXPECT_EQ(Run(ktDoc::FindEquivalentArcDistanceVisitor(document.get(), arcObject)), nullptr);
        const auto annotation = Add(std::make_shared<ktArcDistanceAnnotation>(pointB, pointC, arc, KRMUIObject()));
        EXPECT_EQ(Run(ktDoc::FindEquivalentArcDistanceVisitor(document.get(), arcObject)), annotation);
        EXPECT_EQ(Run(ktDoc::FindEquivalentArcDistanceVisitor(document.get(), b)), nullptr);
    }
}

// (Arc lengths are found by their arc, above.)
TEST_F(EquivalentItemFinders, TheFamiliesOnTheFirstParentFindTheItemWhoseFirstParentCarriesTheObject)
{
    const auto vector = Add(std::make_shared<ktVector>(figure.facade.AddVector(a, c, false)));
    const KRGObject vectorObject = vector->GetEngineObject();
    const KRGObject eastObject = east->GetEngineObject();
    using Finder = std::function<std::shared_ptr<ktItem>(const KRGObject&)>;
    struct Case
    {
        const char* what;
        std::shared_ptr<ktAttachedItem> item;
        std::shared_ptr<ktItem> parent;
        Finder find;
    };
    ktDoc* doc = document.get();
    const Case cases[] = {
        {"area", std::make_shared<ktAreaMeasure>(), pointC,
         [&](const KRGObject& o) { return Run(ktDoc::FindEquivalentAreaVisitor(o)); }},
        {"perimeter", std::make_shared<ktPerimeterMeasure>(), pointC,
         [&](const KRGObject& o) { return Run(ktDoc::FindEquivalentPerimeterVisitor(o)); }},
        {"direction", std::make_shared<ktDirectionAnnotation>(), east,
         [&](const KRGObject& o) { return Run(ktDoc::FindEquivalentDirectionAnnotationVisitor(doc, o)); }},
        {"vector coefficient", std::make_shared<ktVectorCoefficientAnnotation>(), vector,
         [&](const KRGObject& o) { return Run(ktDoc::FindEquivalentVectorAnnotationVisitor(doc, o)); }},
        {"translation", std::make_shared<ktTranslation>(), vector,
         [&](const KRGObject& o) { return Run(ktDoc::FindEquivalentTranslationVisitor(doc, o)); }},
        {"reflection", std::make_shared<ktReflection>(), east,
         [&](const KRGObject& o) { return Run(ktDoc::FindEquivalentReflectionVisitor(doc, o)); }},
        {"applied torque", std::make_shared<ktAppliedTorque>(), pointC,
         [&](const KRGObject& o) { return Run(ktDoc::FindEquivalentAppliedTorqueVisitor(doc, o)); }},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        const KRGObject object = test.parent->GetEngineObject();
        EXPECT_EQ(test.find(object), nullptr);
        test.item->SetParent(test.parent, 0);
        Add(test.item);
        EXPECT_EQ(test.find(object), test.item);
        EXPECT_EQ(test.find(pointA->GetEngineObject()), nullptr);
        EXPECT_EQ(test.find(KRGObject()), nullptr);
    }
    // A vector coefficient is found by its vector only, and the measure finder passes over
    // the annotation.
    EXPECT_EQ(Run(ktDoc::FindEquivalentVectorVisitor(doc, eastObject)), nullptr);
    EXPECT_EQ(Run(ktDoc::FindEquivalentVectorMeasureVisitor(doc, vectorObject)), nullptr);
}

TEST_F(EquivalentItemFinders, AnEquationIsFoundByItsObjectAndForm)
{
    const auto measure = Add(std::make_shared<ktEquationMeasure>());
    measure->SetParent(east, 0);
    measure->form = ktEquationForm::Implicit;
    const KRGObject line = east->GetEngineObject();

    EXPECT_EQ(Run(ktDoc::FindEquivalentEquationVisitor(document.get(), line, ktEquationForm::Implicit)), measure);
    EXPECT_EQ(Run(ktDoc::FindEquivalentEquationVisitor(document.get(), line, ktEquationForm::Parametric)), nullptr);
    EXPECT_EQ(Run(ktDoc::FindEquivalentEquationVisitor(document.get(), north->GetEngineObject(),
                                                       ktEquationForm::Implicit)),
              nullptr);
}

TEST_F(EquivalentItemFinders, AConicIsFoundByItsTypeAndDefiningPoints)
{
    const auto parabola = Add(std::make_shared<ktConic>(figure.facade.AddParabola(a, b, false)));
    ASSERT_EQ(parabola->GetConicType(), 2);

    EXPECT_EQ(Run(ktDoc::FindEquivalentConicVisitor(document.get(), a, b)), parabola);
    EXPECT_EQ(Run(ktDoc::FindEquivalentConicVisitor(document.get(), b, a)), nullptr);
    EXPECT_EQ(Run(ktDoc::FindEquivalentConicVisitor(document.get(), a, b, c, 0)), nullptr);
    EXPECT_EQ(Run(ktDoc::FindEquivalentConicVisitor(document.get(), KRGObject(), b)), nullptr);
}

TEST_F(EquivalentItemFinders, ACongruenceMarkOnAnItemThatIsNoSegmentIsNeverEquivalent)
{
    const auto angle = AngleMeasure(Sides(true, true), east, north);
    Add(std::make_shared<ktCongruenceAnnotation>(angle));

    EXPECT_EQ(Run(ktDoc::FindEquivalentCongruenceVisitor(document.get(), east->GetEngineObject())), nullptr);
    EXPECT_EQ(Run(ktDoc::FindEquivalentCongruenceVisitor(document.get(), KRGObject())), nullptr);
}

TEST_F(EquivalentItemFinders, AHiddenPointMustLieStrictlyInsideTheTolerance)
{
    const auto hidden = Add(std::make_shared<ktPoint>(figure.Point(10.0, 5.0)));
    hidden->GetDisplayProperties().SetVisible(false);
    const auto visible = Add(std::make_shared<ktPoint>(figure.Point(10.0, 5.0)));
    visible->GetDisplayProperties().SetVisible(true);

    struct Case
    {
        const char* what;
        s_point position;
        bool found;
    };
    const Case cases[] = {
        {"at its place", s_point(10.0, 5.0), true},
        {"just inside in x", s_point(10.49, 5.0), true},
        {"exactly at the tolerance in x", s_point(10.5, 5.0), false},
        {"exactly at the tolerance in y", s_point(10.0, 4.5), false},
        {"far away", s_point(0.0, 0.0), false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(Run(ktDoc::FindEquivalentHiddenPointVisitor(document.get(), test.position, KRReal(0.5))),
                  test.found ? hidden : nullptr);
    }

    // No early return: the last hidden point in range wins.
    const auto later = Add(std::make_shared<ktPoint>(figure.Point(10.1, 5.0)));
    later->GetDisplayProperties().SetVisible(false);
    EXPECT_EQ(Run(ktDoc::FindEquivalentHiddenPointVisitor(document.get(), s_point(10.0, 5.0), KRReal(0.5))), later);
}

TEST_F(EquivalentItemFinders, ThePointFinderTakesTheNearestToTheCentreAndTheFirstOfATie)
{
    // The region (-1, -1) to (3, 1) has its centre at (1, 0): a and b are equally near.
    const s_region region(KRReal(-1.0), KRReal(-1.0), KRReal(3.0), KRReal(1.0));
    EXPECT_EQ(Run(ktDoc::FindPointVisitor(region)), pointA);

    const auto nearer = Add(std::make_shared<ktPoint>(figure.Point(1.2, 0.5)));
    EXPECT_EQ(Run(ktDoc::FindPointVisitor(region)), nearer);

    const s_region empty(KRReal(50.0), KRReal(50.0), KRReal(60.0), KRReal(60.0));
    EXPECT_EQ(Run(ktDoc::FindPointVisitor(empty)), nullptr);
}

TEST_F(EquivalentItemFinders, ThePointCountCountsEveryPointAtExactlyThatPlace)
{
    Add(std::make_shared<ktPoint>(figure.Point(2.0, 0.0)));
    Add(std::make_shared<ktPoint>(figure.Point(2.0, 1e-9)));

    ktDoc::GetEquivalentPointCountVisitor counter(document.get(), b);
    document->VisitItems(counter, ktDoc::VisitOrder::Storage);
    EXPECT_EQ(counter.GetCount(), 2);

    ktDoc::GetEquivalentPointCountVisitor empty(document.get(), KRGObject());
    document->VisitItems(empty, ktDoc::VisitOrder::Storage);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST_F(EquivalentItemFinders, AnAxisIsMadeOnceConstrainedAndLeavesTheDocumentUnmodified)
{
    ASSERT_FALSE(document->IsModified());
    std::weak_ptr<ktItem> first;
    std::weak_ptr<ktItem> second;
    document->GetAxes(first, second);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());

    std::weak_ptr<ktItem> xAxis;
    // Given two units above its place, the line is brought down by its equation.
    document->AddAxis(xAxis, s_line(0, 1, -2), 0);
    const auto axis = std::dynamic_pointer_cast<ktLineAxis>(xAxis.lock());
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->axisIdentifier, 0);
    ASSERT_TRUE(axis->GetEngineObject());
    EXPECT_FALSE(document->IsModified());
    ASSERT_EQ(document->GetEngine()->ResolveConstraints(), 0);
    const s_line placed = axis->GetLineValue();
    EXPECT_NEAR(placed.c.value, 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(placed.normal.y.value), 1.0, 1e-12);

    std::weak_ptr<ktItem> again;
    document->AddAxis(again, s_line(0, 1, 0), 0);
    EXPECT_EQ(again.lock(), axis);

    std::weak_ptr<ktItem> yAxis;
    document->Modify(true);
    document->AddAxis(yAxis, s_line(1, 0, 0), 1);
    EXPECT_TRUE(document->IsModified());
    ASSERT_FALSE(yAxis.expired());
    EXPECT_NE(yAxis.lock(), axis);

    document->GetAxes(first, second);
    EXPECT_EQ(first.lock(), axis);
    EXPECT_EQ(second.lock(), yAxis.lock());
}

// The axes come from the set's own list of them; they are those a walk of every item finds,
// the last of each kind in storage order, as axes come and go.
TEST_F(EquivalentItemFinders, TheAxesLookupAgreesWithAWalkOfEveryItemAsTheSetChanges)
{
    ktDoc::ItemSet& set = *document->GetItemSet();
    const auto agree = [&](const char* stage) {
        SCOPED_TRACE(stage);
        GetAxesVisitor walk;
        document->VisitItems(walk, ktDoc::VisitOrder::Storage);
        std::weak_ptr<ktItem> first, second;
        document->GetAxes(first, second);
        EXPECT_EQ(first.lock(), walk.first.lock());
        EXPECT_EQ(second.lock(), walk.second.lock());
        return std::make_pair(first.lock(), second.lock());
    };
    EXPECT_EQ(agree("no axes"), std::make_pair(std::shared_ptr<ktItem>(), std::shared_ptr<ktItem>()));
    std::weak_ptr<ktItem> x, y;
    document->AddAxis(x, s_line(0, 1, 0), 0);
    document->AddAxis(y, s_line(1, 0, 0), 1);
    ASSERT_FALSE(x.expired() || y.expired());
    EXPECT_EQ(agree("both made"), std::make_pair(x.lock(), y.lock()));
    // A second y axis stored later, made as an item of the kind: the later one wins.
    const auto laterY = Add(std::make_shared<ktLineAxis>(y.lock()->GetEngineObject(), 1));
    EXPECT_EQ(agree("a later y axis"), std::make_pair(x.lock(), std::shared_ptr<ktItem>(laterY)));
    set.Remove(laterY);
    EXPECT_EQ(agree("the later one removed"), std::make_pair(x.lock(), y.lock()));
    const auto xAxis = x.lock();
    set.Remove(xAxis);
    EXPECT_EQ(agree("x removed"), std::make_pair(std::shared_ptr<ktItem>(), y.lock()));
    // Added again, it is found again.
    set.Add(xAxis);
    EXPECT_EQ(agree("x added again"), std::make_pair(xAxis, y.lock()));
    // An axis whose identifier changes is read at the lookup, as the walk reads it.
    std::dynamic_pointer_cast<ktLineAxis>(xAxis)->axisIdentifier = 1;
    EXPECT_EQ(agree("x made a y axis"), std::make_pair(std::shared_ptr<ktItem>(), std::shared_ptr<ktItem>(xAxis)));
    set.Clear();
    EXPECT_EQ(agree("cleared"), std::make_pair(std::shared_ptr<ktItem>(), std::shared_ptr<ktItem>()));
}

TEST_F(EquivalentItemFinders, AFunctionsConstraintIsTheOneWhoseFirstParentIsTheFunction)
{
    const auto function = Add(std::make_shared<ktCartesianFunction>());
    const auto other = Add(std::make_shared<ktCartesianFunction>());
    const auto constraint = Add(std::make_shared<ktCartesianFunctionEquationConstraint>(KRGObject(), function));

    std::weak_ptr<ktItem> found;
    EXPECT_TRUE(document->FindConstraintForFunction(function, found));
    EXPECT_EQ(found.lock(), constraint);
    EXPECT_FALSE(document->FindConstraintForFunction(other, found));
    EXPECT_TRUE(found.expired());
    EXPECT_FALSE(document->FindConstraintForFunction(std::weak_ptr<ktItem>(), found));
}

TEST_F(EquivalentItemFinders, FindersOnlyReadTheDocument)
{
    DistanceMeasure(pointA, pointB);
    document->Modify(false);
    const std::size_t before = document->GetItemSet()->GetCount();
    Run(ktDoc::FindEquivalentDistanceVisitor(document.get(), a, b));
    Run(ktDoc::FindPointVisitor(s_region(KRReal(-1.0), KRReal(-1.0), KRReal(3.0), KRReal(1.0))));
    std::weak_ptr<ktItem> first, second;
    document->GetAxes(first, second);
    EXPECT_EQ(document->GetItemSet()->GetCount(), before);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(EquivalentItemFinders, TheSegmentSearchAgreesWithAWalkOfEveryItemAsTheSetChanges)
{
    // More items on the ends a and b: a vector the other way, a second segment and a segment
    // item on a vector object, which neither class's test accepts.
    const auto vector = Add(std::make_shared<ktVector>(figure.facade.AddVector(b, a, false)));
    const auto second = Add(std::make_shared<ktLineSegment>(figure.facade.AddSegment(b, a, false)));
    Add(std::make_shared<ktLineSegment>(vector->GetEngineObject()));
    const KRGObject notAPoint = east->GetEngineObject();
    ktDoc::ItemSet& set = *document->GetItemSet();
    const auto search = [&](const KRGObject& p, const KRGObject& q) {
        std::weak_ptr<ktItem> found;
        document->FindLineSegment(found, p, q);
        return found.lock();
    };
    const auto agree = [&](const char* stage) {
        SCOPED_TRACE(stage);
        const KRGObject objects[] = {a, b, c, notAPoint, KRGObject()};
        for (const KRGObject& p : objects)
            for (const KRGObject& q : objects)
                EXPECT_EQ(search(p, q), Run(ktDoc::FindEquivalentLineSegmentVisitor(document.get(), p, q)));
    };

    agree("as added");
    EXPECT_EQ(search(b, a), east);
    set.Remove(east);
    agree("the first removed");
    EXPECT_EQ(search(a, b), vector);
    // Added again, it comes last in storage order.
    set.Add(east);
    agree("added again");
    EXPECT_EQ(search(a, b), vector);
    set.Remove(vector);
    set.Remove(second);
    agree("the others removed");
    EXPECT_EQ(search(a, b), east);
    // A segment item keeps its engine object: it refuses another and is found where it was.
    EXPECT_FALSE(set.ChangeEngineObject(north, figure.facade.AddSegment(b, c, false)));
    agree("a change refused");
    EXPECT_EQ(search(c, a), north);
    EXPECT_EQ(search(b, c), nullptr);
    set.Clear();
    agree("cleared");
    set.Add(second);
    agree("one added after clearing");
    EXPECT_EQ(search(a, b), second);
}
TEST_F(EquivalentItemFinders, TheConstraintsWithoutAValueAreFoundByTheirOwnObjectsInEitherOrder)
{
    const KRGObject m = figure.Point(1, 0);
    const auto midpoint = Add(std::make_shared<ktMidpointConstraint>(KRGObject(new gmidpoint(a.Get(), b.Get(), m.Get()))));
    const auto bisector = Add(std::make_shared<ktPerpendicularBisectorConstraint>(
        KRGObject(new gperpendicular_bisector(a.Get(), c.Get(), north->GetEngineObject().Get()))));
    const auto perpendicular = Add(std::make_shared<ktPerpendicularAnnotation>(east, north));
    const KRGObject rim = figure.Point(1, 0);
    const KRGObject circle = figure.facade.AddCircle(a, rim, true);
    const KRGObject tangency = figure.facade.AddTangency(circle, east->GetEngineObject());
    ASSERT_TRUE(tangency);
    const auto touching = Add(std::make_shared<ktTangency>(tangency));
    const auto mark = Add(std::make_shared<ktParallelAnnotation>(east));
    const KRGObject eastLine = east->GetEngineObject();
    const KRGObject northLine = north->GetEngineObject();

    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<ktItem>()> find;
        std::shared_ptr<ktItem> expected;
    };
    const Case cases[] = {
        {"midpoint", [&] { return Run(ktDoc::FindEquivalentMidpointConstraintVisitor(document.get(), b, a)); }, midpoint},
        {"midpoint with its point", [&] { return Run(ktDoc::FindEquivalentMidpointConstraintVisitor(document.get(), a, b, m)); },
         midpoint},
        {"midpoint with another point",
         [&] { return Run(ktDoc::FindEquivalentMidpointConstraintVisitor(document.get(), a, b, c)); }, nullptr},
        {"perpendicular bisector",
         [&] { return Run(ktDoc::FindEquivalentPerpendicularBisectorConstraintVisitor(document.get(), c, a)); }, bisector},
        {"perpendicular",
         [&] { return Run(ktDoc::FindEquivalentPerpendicularVisitor(document.get(), northLine, eastLine)); }, perpendicular},
        {"tangency", [&] { return Run(ktDoc::FindEquivalentTangencyVisitor(document.get(), eastLine, circle)); }, touching},
        {"tangency elsewhere", [&] { return Run(ktDoc::FindEquivalentTangencyVisitor(document.get(), northLine, circle)); },
         nullptr},
        {"parallel mark", [&] { return Run(ktDoc::FindEquivalentParallelVisitor(document.get(), eastLine)); }, mark},
        {"no parallel mark", [&] { return Run(ktDoc::FindEquivalentParallelVisitor(document.get(), northLine)); }, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.find(), c.expected);
    }
}

} // namespace

}  // namespace file_ktDocFindersTest
