// The geometric-constraint edits on a real document: one named step each in the constraint
// bracket, reuse of an equivalent item, inputs refused before a bracket opens; the faults
// mended (a constraint never answered by an annotation, no item for a refused vertex, a
// proportion that is no scalar refused, a duplicate point answered by the point that stays);
// the tangency's contact point and its order towards the facade; the congruence and parallel
// groups; the view's temporary incidence; points added on objects; and a figure built with the
// edits, solved and measured against values worked out here.

#include "EditingTesting.h"
#include "document/items/ktCircle.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktConic.h"
#include "document/items/ktFunction.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointProportional.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/DisplayDoubles.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace file_ktDocAddGeometricConstraintsTest {

using algebra_building::Int;
using algebra_building::Real;
using algebra_building::Var;

ktValue Scalar(double value)
{
    return ktValue(SymExpression(Real(value)), 0);
}

s_point At(const std::shared_ptr<ktItem>& item)
{
    return item->GetEngineObject().GetPoint();
}

std::size_t CountOf(ktDoc* document, const std::function<bool(const ktItem*)>& is)
{
    std::size_t count = 0;
    for (const auto& item : document->GetItemSet()->GetItems())
        count += is(item.get()) ? 1 : 0;
    return count;
}

template <class Item>
std::function<bool(const ktItem*)> IsA()
{
    return [](const ktItem* item) { return dynamic_cast<const Item*>(item) != nullptr; };
}

// Whether the facade resolved since the graph was marked changed.
struct ResolveProbe
{
    explicit ResolveProbe(ktDoc* document) : solver(document->GetEngine()->Solver()) { solver.changed = true; }
    bool Resolved() const { return !solver.changed; }
    constraint_engine& solver;
};

// Points A (0, 0), B (4, 0), C (0, 3), D (4, 3), E (6, 1); segments AB, AC, CD; the circle
// about E through P (7, 1); the infinite line y = 5; the graph y = x^2 / 4 + 8 on [-4, 4]
// with its cached position at (2, 9); the ellipse with foci F1 (20, 0) and F2 (24, 0)
// through G (22, 3).
struct Figure
{
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, d, e, p, ab, ac, cd, circle, line, graph, f1, f2, g, ellipse;

    std::shared_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); }
    std::shared_ptr<ktItem> Add(const std::shared_ptr<ktItem>& item)
    {
        std::weak_ptr<ktItem> added;
        document->AddItem(added, item);
        return added.lock();
    }

    explicit Figure(ktDoc* on) : document(on)
    {
        Corvane& engine = *document->GetEngine();
        a = Point(0, 0);
        b = Point(4, 0);
        c = Point(0, 3);
        d = Point(4, 3);
        e = Point(6, 1);
        p = Point(7, 1);
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        cd = document->AddLineSegment(c, d).lock();
        circle = Add(std::make_shared<ktCircle>(engine.AddCircle(e->GetEngineObject(), p->GetEngineObject(), true)));
        line = document->AddLineInfinite(s_line(s_vector(0, 1), s_point(0, 5)), {}).lock();
        const SymScalar x = Var(L"X");
        graph = Add(std::make_shared<ktCartesianFunction>(
            engine.AddFunction(x * x / Int(4) + Int(8), x, KRReal(-4), KRReal(4)), KRReal(-4), KRReal(4)));
        graph->storedPosition = s_point(2, 9);
        f1 = Point(20, 0);
        f2 = Point(24, 0);
        g = Point(22, 3);
        ellipse = Add(std::make_shared<ktConic>(
            engine.AddCentralConic(f1->GetEngineObject(), f2->GetEngineObject(), g->GetEngineObject(), 0, true)));
        document->ResolveConstraints();
    }
};

using Edit = std::function<std::weak_ptr<ktItem>(Figure&)>;

struct EditCase
{
    const char* what;
    const char* undoName;
    Edit add;
    // The same constraint asked for again, in another order or with another value.
    Edit again;
    std::function<bool(const ktItem*)> isOwnClass;
    Edit withoutInput;
};

std::vector<EditCase> EditCases()
{
    const std::weak_ptr<ktItem> none;
    return {
        {"incidence", "Add Incidence", [](Figure& f) { return f.document->AddIncidence(f.d, f.ab); },
         [](Figure& f) { return f.document->AddIncidence(f.ab, f.d); }, IsA<ktIncidence>(),
         [none](Figure& f) { return f.document->AddIncidence(none, f.ab); }},
        {"tangency of a circle and a line", "Add Tangency",
         [](Figure& f) { return f.document->AddTangency(f.circle, f.cd, {}); },
         [](Figure& f) { return f.document->AddTangency(f.cd, f.circle, {}); }, IsA<ktTangency>(),
         [none](Figure& f) { return f.document->AddTangency(f.circle, none, {}); }},
        {"perpendicular constraint", "Add Perpendicular Constraint",
         [](Figure& f) { return f.document->AddPerpendicularConstraint(f.ab, f.ac); },
         [](Figure& f) { return f.document->AddPerpendicularConstraint(f.ac, f.ab); },
         IsA<ktPerpendicularConstraint>(),
         [none](Figure& f) { return f.document->AddPerpendicularConstraint(f.ab, none); }},
        {"perpendicular annotation", "Add Perpendicular Annotation",
         [](Figure& f) { return f.document->AddPerpendicularAnnotation(f.ab, f.ac); },
         [](Figure& f) { return f.document->AddPerpendicularAnnotation(f.ac, f.ab); },
         IsA<ktPerpendicularAnnotation>(),
         [none](Figure& f) { return f.document->AddPerpendicularAnnotation(none, f.ac); }},
        {"midpoint", "Add Midpoint Constraint",
         [](Figure& f) { return f.document->AddMidpointConstraint(f.a, f.d, f.e); },
         [](Figure& f) { return f.document->AddMidpointConstraint(f.d, f.a, f.e); }, IsA<ktMidpointConstraint>(),
         [none](Figure& f) { return f.document->AddMidpointConstraint(f.a, f.d, none); }},
        {"perpendicular bisector", "Add Perpendicular Bisector Constraint",
         [](Figure& f) { return f.document->AddPerpendicularBisectorConstraint(f.a, f.d, f.line); },
         [](Figure& f) { return f.document->AddPerpendicularBisectorConstraint(f.d, f.a, f.line); },
         IsA<ktPerpendicularBisectorConstraint>(),
         [none](Figure& f) { return f.document->AddPerpendicularBisectorConstraint(none, f.d, f.line); }},
        {"point proportionality", "Add Point Proportionality",
         [](Figure& f) { return f.document->AddPointProportionality(f.ab, f.d, Scalar(0.25)); },
         // Another proportion on the same point and carrier is the same constraint.
         [](Figure& f) { return f.document->AddPointProportionality(f.ab, f.d, Scalar(0.75)); },
         IsA<ktPointProportional>(),
         [none](Figure& f) { return f.document->AddPointProportionality(none, f.d, Scalar(0.25)); }},
    };
}

class GeometricConstraintEdits : public EditingFramework
{
};

TEST_F(GeometricConstraintEdits, EachAddsOneNamedStepAndIsFoundAgain)
{
    for (const EditCase& c : EditCases())
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::size_t steps = StepCount(document);
        const std::size_t count = document->GetItemSet()->GetCount();

        const std::weak_ptr<ktItem> added = c.add(figure);
        ASSERT_FALSE(added.expired());
        EXPECT_TRUE(c.isOwnClass(added.lock().get()));
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), c.undoName);
        EXPECT_EQ(document->GetEditDepth(), 0);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count + 1);

        EXPECT_EQ(c.again(figure).lock(), added.lock());
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count + 1);

        ResolveProbe probe(document);
        EXPECT_TRUE(c.withoutInput(figure).expired());
        EXPECT_FALSE(probe.Resolved());
        EXPECT_EQ(StepCount(document), steps + 1);
        document->Modify(false);
    }
}

TEST_F(GeometricConstraintEdits, InputsOfTheWrongKindsAreRefusedBeforeAnyBracketOpens)
{
    struct Case
    {
        const char* what;
        Edit add;
    };
    const Case cases[] = {
        {"tangency of two points", [](Figure& f) { return f.document->AddTangency(f.a, f.b, {}); }},
        {"tangency of two segments", [](Figure& f) { return f.document->AddTangency(f.ab, f.cd, {}); }},
        {"perpendicular point and segment", [](Figure& f) { return f.document->AddPerpendicularConstraint(f.a, f.cd); }},
        {"perpendicular annotation of a circle",
         [](Figure& f) { return f.document->AddPerpendicularAnnotation(f.circle, f.cd); }},
        {"proportion of two points", [](Figure& f) { return f.document->AddPointProportionality(f.a, f.d, Scalar(0.5)); }},
        {"proportion as a vector",
         [](Figure& f) {
             return f.document->AddPointProportionality(f.ab, f.d, ktValue(SymExpression(SymVector(Int(1), Int(2))), 0));
         }},
        {"proportion without a value", [](Figure& f) { return f.document->AddPointProportionality(f.ab, f.d, ktValue()); }},
        {"incidence of two points", [](Figure& f) { return f.document->AddIncidence(f.a, f.d); }},
    };
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const std::size_t steps = StepCount(document);
    const std::size_t count = document->GetItemSet()->GetCount();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.add(figure).expired());
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count);
        EXPECT_EQ(document->GetEditDepth(), 0);
    }
    document->Modify(false);
}

TEST_F(GeometricConstraintEdits, AnIncidenceOnTheCircleThroughThePointIsTheCircle)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    ASSERT_TRUE(document->SetItemsHidden(figure.circle, true));
    const std::size_t steps = StepCount(document);
    const std::size_t incidences = CountOf(document, IsA<ktIncidence>());

    for (const bool pointFirst : {true, false})
    {
        SCOPED_TRACE(pointFirst ? "point first" : "circle first");
        const auto found = pointFirst ? document->AddIncidence(figure.p, figure.circle)
                                      : document->AddIncidence(figure.circle, figure.p);
        EXPECT_EQ(found.lock(), figure.circle);
        EXPECT_TRUE(figure.circle->GetDisplayProperties().GetVisible(figure.circle->GetDisplayKind()));
        EXPECT_EQ(CountOf(document, IsA<ktIncidence>()), incidences);
    }
    // Only the showing was a step.
    EXPECT_EQ(StepCount(document), steps + 1);
    EXPECT_EQ(LastStepName(document), "Show Item");
    document->Modify(false);
}

// The ellipse is made through g: asked to put g on it, the edit adds nothing, records nothing
// and shows nothing (the command that asked says why); a point not on it gets its incidence.
TEST_F(GeometricConstraintEdits, AnIncidenceOfAPointAlreadyOnAConicAddsNothing)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    RecordingNotifier notifier;
    const std::size_t steps = StepCount(document);
    const std::size_t count = document->GetItemSet()->GetCount();
    EXPECT_TRUE(document->AddIncidence(figure.g, figure.ellipse).expired());
    EXPECT_TRUE(document->AddIncidence(figure.ellipse, figure.g).expired());
    EXPECT_EQ(document->GetItemSet()->GetCount(), count);
    EXPECT_EQ(StepCount(document), steps);
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_FALSE(document->AddIncidence(figure.p, figure.ellipse).expired());
    document->Modify(false);
}

TEST_F(GeometricConstraintEdits, APerpendicularConstraintIsNeverAnsweredByAnAnnotation)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto annotation = document->AddPerpendicularAnnotation(figure.ab, figure.ac).lock();
    ASSERT_NE(annotation, nullptr);
    const auto constraint = document->AddPerpendicularConstraint(figure.ab, figure.ac).lock();
    ASSERT_NE(constraint, nullptr);
    EXPECT_NE(constraint, annotation);
    EXPECT_NE(dynamic_cast<ktPerpendicularConstraint*>(constraint.get()), nullptr);
    EXPECT_TRUE(constraint->GetEngineObject());
    // An annotation request takes either kind.
    EXPECT_EQ(document->AddPerpendicularAnnotation(figure.ac, figure.ab).lock(), annotation);
    ktDoc* other = FreshDocument();
    ASSERT_NE(other, nullptr);
    Figure second(other);
    const auto first = other->AddPerpendicularConstraint(second.ab, second.ac).lock();
    EXPECT_EQ(other->AddPerpendicularAnnotation(second.ab, second.ac).lock(), first);
    document->Modify(false);
    other->Modify(false);
}

// (The graph refuses a midpoint that repeats one it holds; it takes every perpendicular
// bisector, which the same check guards.)
TEST_F(GeometricConstraintEdits, AVertexTheGraphRefusesMakesNoItem)
{
    struct Case
    {
        const char* what;
        std::function<KRGObject(Corvane&, Figure&)> before;
        Edit add;
    };
    const Case cases[] = {
        {"midpoint",
         [](Corvane& engine, Figure& f) {
             return engine.AddMidpoint(f.a->GetEngineObject(), f.d->GetEngineObject(), f.e->GetEngineObject());
         },
         [](Figure& f) { return f.document->AddMidpointConstraint(f.a, f.d, f.e); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        // The same vertex already in the graph without an item: the facade's second one is a
        // duplicate the graph refuses.
        const KRGObject held = c.before(*document->GetEngine(), figure);
        ASSERT_GE(document->GetEngine()->GetObjectIndex(held), 0);
        const std::size_t steps = StepCount(document);
        const std::size_t count = document->GetItemSet()->GetCount();
        EXPECT_TRUE(c.add(figure).expired());
        EXPECT_EQ(StepCount(document), steps);
        EXPECT_EQ(document->GetItemSet()->GetCount(), count);
        EXPECT_EQ(document->GetEditDepth(), 0);
        document->Modify(false);
    }
}

TEST_F(GeometricConstraintEdits, ATangencyHandsTheConicSecondWhateverTheOrder)
{
    for (const bool lineFirst : {true, false})
    {
        SCOPED_TRACE(lineFirst ? "line first" : "conic first");
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const auto tangency = (lineFirst ? document->AddTangency(figure.line, figure.ellipse, {})
                                         : document->AddTangency(figure.ellipse, figure.line, {}))
                                  .lock();
        const auto* item = dynamic_cast<const ktTangency*>(tangency.get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFirstCurve(), figure.line->GetEngineObject());
        EXPECT_EQ(item->GetSecondCurve(), figure.ellipse->GetEngineObject());
        EXPECT_EQ(tangency->GetEngineObject()->type_code(), graph_type::gellipse_tangency);
        document->Modify(false);
    }
}

TEST_F(GeometricConstraintEdits, ATangencyAtACurveMakesItsContactPointInTheSameStep)
{
    struct Case
    {
        const char* what;
        // The contact point the caller passes, and whether a new point is made.
        std::function<std::weak_ptr<ktItem>(Figure&)> contact;
        bool newPoint;
    };
    const Case cases[] = {
        {"no contact point", [](Figure&) { return std::weak_ptr<ktItem>(); }, true},
        {"a living point", [](Figure& f) { return f.Point(2, 9); }, false},
        {"a segment where a point should be", [](Figure& f) { return f.ab; }, true},
    };
    for (const Case& c : cases)
    {
        for (const bool curveFirst : {true, false})
        {
            SCOPED_TRACE(std::string(c.what) + (curveFirst ? ", curve first" : ", line first"));
            ktDoc* document = FreshDocument();
            ASSERT_NE(document, nullptr);
            Figure figure(document);
            const std::weak_ptr<ktItem> given = c.contact(figure);
            const std::size_t steps = StepCount(document);
            const std::size_t points = CountOf(document, IsA<ktPoint>());
            const bool deferred = document->AreSymbolicUpdatesDeferred();

            const auto tangency = (curveFirst ? document->AddTangency(figure.graph, figure.line, given)
                                              : document->AddTangency(figure.line, figure.graph, given))
                                      .lock();
            const auto* item = dynamic_cast<const ktTangency*>(tangency.get());
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(StepCount(document), steps + 1);
            EXPECT_EQ(LastStepName(document), "Add Tangency");
            EXPECT_EQ(document->AreSymbolicUpdatesDeferred(), deferred);
            EXPECT_EQ(CountOf(document, IsA<ktPoint>()), points + (c.newPoint ? 1 : 0));
            EXPECT_EQ(item->GetFirstCurve(), figure.graph->GetEngineObject());
            // The tangent goes through the contact point the item keeps.
            const auto contact = item->GetContactPointItem().lock();
            ASSERT_NE(contact, nullptr);
            EXPECT_EQ(item->GetTangentPoint(), contact->GetEngineObject());
            if (!c.newPoint)
            {
                EXPECT_EQ(contact, given.lock());
            }
            // The new point was made at the curve's cached position, on the curve, and the
            // solved tangent touches it there.
            EXPECT_NEAR(At(contact).x.value, 2, 1e-9);
            EXPECT_NEAR(At(contact).y.value, 9, 1e-9);
            document->Modify(false);
        }
    }
}

TEST_F(GeometricConstraintEdits, TheRefreshHoldIsGivenBackAsItWas)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    for (const bool held : {true, false})
    {
        document->SetSymbolicUpdatesDeferred(held);
        document->AddTangency(figure.a, figure.b, {});
        EXPECT_EQ(document->AreSymbolicUpdatesDeferred(), held);
        document->AddTangency(figure.circle, figure.cd, {});
        EXPECT_EQ(document->AreSymbolicUpdatesDeferred(), held);
    }
    document->Modify(false);
}

TEST_F(GeometricConstraintEdits, ThreeItemsMakeOneChainedGroup)
{
    struct Case
    {
        const char* what;
        const char* undoName;
        // Three items of the kind, none two joined yet.
        std::function<std::vector<std::shared_ptr<ktItem>>(Figure&)> items;
        std::function<std::weak_ptr<ktItem>(Figure&, const std::vector<std::shared_ptr<ktItem>>&)> three;
        std::function<std::weak_ptr<ktItem>(Figure&, const std::vector<std::shared_ptr<ktItem>>&)> two;
        std::function<bool(const ktItem*)> isGroup;
    };
    const Case cases[] = {
        {"congruence", "Add Congruence Constraint",
         [](Figure& f) { return std::vector<std::shared_ptr<ktItem>>{f.ab, f.ac, f.cd}; },
         [](Figure& f, const std::vector<std::shared_ptr<ktItem>>& s) {
             return f.document->AddCongruenceConstraint(s[0], s[1], s[2], false);
         },
         [](Figure& f, const std::vector<std::shared_ptr<ktItem>>& s) {
             return f.document->AddCongruenceConstraint(s[0], s[1], false);
         },
         IsA<ktCongruenceConstraint>()},
        {"parallel", "Add Parallel Constraint",
         [](Figure& f) { return std::vector<std::shared_ptr<ktItem>>{f.ab, f.cd, f.line}; },
         [](Figure& f, const std::vector<std::shared_ptr<ktItem>>& s) {
             return f.document->AddParallelConstraint(s[0], s[1], s[2], false);
         },
         [](Figure& f, const std::vector<std::shared_ptr<ktItem>>& s) {
             return f.document->AddParallelConstraint(s[0], s[1], false);
         },
         IsA<ktParallelConstraint>()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::size_t steps = StepCount(document);
        const auto items = c.items(figure);
        const auto group = c.three(figure, items).lock();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(c.isGroup(group.get()));
        EXPECT_EQ(StepCount(document), steps + 1);
        EXPECT_EQ(LastStepName(document), c.undoName);
        EXPECT_EQ(CountOf(document, c.isGroup), 1u);
        const auto* members = dynamic_cast<const ktMultiConstraintBase*>(group.get());
        ASSERT_NE(members, nullptr);
        for (const auto& item : items)
            EXPECT_TRUE(members->ContainsObject(item->GetEngineObject()));
        EXPECT_EQ(members->GetEdgeCount(), 2u);

        // A and B are joined already: the first join yields nothing, the second's group is
        // the answer.
        ktDoc* again = FreshDocument();
        ASSERT_NE(again, nullptr);
        Figure second(again);
        const auto others = c.items(second);
        const auto pair = c.two(second, others).lock();
        ASSERT_NE(pair, nullptr);
        const auto grown = c.three(second, others).lock();
        EXPECT_EQ(grown, pair);
        ASSERT_NE(grown, nullptr);
        EXPECT_TRUE(static_cast<const ktMultiConstraintBase*>(grown.get())->ContainsObject(others[2]->GetEngineObject()));
        // Asked once more, nothing changes and no step is recorded.
        const std::size_t before = StepCount(again);
        EXPECT_TRUE(c.two(second, others).expired());
        EXPECT_EQ(StepCount(again), before);
        document->Modify(false);
        again->Modify(false);
    }
}

TEST_F(GeometricConstraintEdits, TheTemporaryIncidenceIsNeitherRegisteredNorRecorded)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const std::size_t steps = StepCount(document);
    const std::size_t count = document->GetItemSet()->GetCount();
    const s_line preview(s_vector(0, 1), s_point(0, 5));

    const std::shared_ptr<ktTempIncidence> incidence = document->CreateTempIncidence(figure.d, figure.line, preview);
    ASSERT_NE(incidence, nullptr);
    EXPECT_TRUE(incidence->Joins(figure.d->GetEngineObject(), figure.line->GetEngineObject()));
    EXPECT_EQ(incidence->GetLine().c.value, preview.c.value);
    EXPECT_EQ(document->GetItemSet()->GetCount(), count);
    EXPECT_EQ(StepCount(document), steps);
    EXPECT_EQ(document->GetEngine()->GetObjectIndex(incidence->GetEngineObject()), -1);

    EXPECT_NE(document->CreateTempIncidence(figure.circle, figure.d, preview), nullptr);
    EXPECT_EQ(document->CreateTempIncidence(figure.a, figure.d, preview), nullptr);
    EXPECT_EQ(document->CreateTempIncidence(figure.ab, figure.cd, preview), nullptr);
    EXPECT_EQ(document->CreateTempIncidence(figure.a, std::weak_ptr<ktItem>(), preview), nullptr);
    document->Modify(false);
}

TEST_F(GeometricConstraintEdits, APointOnTwoObjectsLiesOnEach)
{
    struct Case
    {
        const char* what;
        s_point at;
        std::function<KRGObject(Figure&)> first;
        std::function<KRGObject(Figure&)> second;
        // The items the point gets an incidence with, in order.
        std::function<std::vector<std::shared_ptr<ktItem>>(Figure&)> on;
    };
    const auto object = [](std::shared_ptr<ktItem> Figure::*member) {
        return [member](Figure& f) { return (f.*member)->GetEngineObject(); };
    };
    const Case cases[] = {
        {"a segment crossing a line", s_point(0, 4.5), object(&Figure::ac), object(&Figure::line),
         [](Figure& f) { return std::vector<std::shared_ptr<ktItem>>{f.ac, f.line}; }},
        {"segment then parallel line", s_point(1, 5), object(&Figure::ab), object(&Figure::line),
         [](Figure& f) { return std::vector<std::shared_ptr<ktItem>>{f.line}; }},
        {"line then parallel segment", s_point(1, 5), object(&Figure::line), object(&Figure::ab),
         [](Figure& f) { return std::vector<std::shared_ptr<ktItem>>{f.line}; }},
        {"two parallel segments", s_point(1, 3), object(&Figure::cd), object(&Figure::ab),
         [](Figure& f) { return std::vector<std::shared_ptr<ktItem>>{f.cd}; }},
        {"one object", s_point(2, 3), object(&Figure::cd), [](Figure&) { return KRGObject(); },
         [](Figure& f) { return std::vector<std::shared_ptr<ktItem>>{f.cd}; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        Figure figure(document);
        const std::size_t incidences = CountOf(document, IsA<ktIncidence>());
        std::shared_ptr<ktItem> point;
        {
            ktDocEditGuard bracket(document, "Add Point");
            point = document->AddPointOnObjects(c.at, c.first(figure), c.second(figure), KRReal(0.0)).lock();
        }
        ASSERT_NE(point, nullptr);
        const auto on = c.on(figure);
        EXPECT_EQ(CountOf(document, IsA<ktIncidence>()), incidences + on.size());
        for (const auto& item : on)
        {
            ktDoc::FindEquivalentIncidenceVisitor finder(document, point->GetEngineObject(), item->GetEngineObject());
            document->VisitItems(finder, ktDoc::VisitOrder::Storage);
            EXPECT_FALSE(finder.GetResult().expired());
        }
        document->Modify(false);
    }
}

TEST_F(GeometricConstraintEdits, APointAddedTwiceOnTwoLinesIsTheSamePoint)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    Figure figure(document);
    const auto vertical = document->AddLineInfinite(s_line(s_vector(1, 0), s_point(0, 0)), {}).lock();
    ASSERT_NE(vertical, nullptr);
    auto addAtCrossing = [&] {
        ktDocEditGuard bracket(document, "Add Point");
        return document->AddPointOnObjects(s_point(0, 5), figure.line->GetEngineObject(), vertical->GetEngineObject(),
                                           KRReal(0.0));
    };
    const auto first = addAtCrossing().lock();
    ASSERT_NE(first, nullptr);
    const std::size_t points = CountOf(document, IsA<ktPoint>());
    const std::size_t incidences = CountOf(document, IsA<ktIncidence>());

    // The second point lands on the first: it goes again, and the first is the answer.
    const auto second = addAtCrossing().lock();
    EXPECT_EQ(second, first);
    EXPECT_EQ(CountOf(document, IsA<ktPoint>()), points);
    EXPECT_EQ(CountOf(document, IsA<ktIncidence>()), incidences);
    EXPECT_NEAR(At(first).x.value, 0, 1e-9);
    EXPECT_NEAR(At(first).y.value, 5, 1e-9);
    document->Modify(false);
}

// ---------------------------------------------------------------------------------------
// A figure built with the edits

// A (0, 0) fixed, B on the x axis 4 away; C drawn near (0.3, 2.6) with AC perpendicular to
// AB and C on the circle about A through R (3, 0); M the midpoint of B and C; P a third of
// the way along AB. Solved: C = (0, 3), M = (2, 1.5), P = (4/3, 0).
TEST_F(GeometricConstraintEdits, AFigureBuiltWithTheEditsSolvesToWhereItShould)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    auto point = [&](double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)).lock(); };
    const auto a = point(0, 0), b = point(4, 0), c = point(0.3, 2.6), r = point(3, 0), m = point(2.5, 2), p = point(1, 0.2);
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto ac = document->AddLineSegment(a, c).lock();
    std::weak_ptr<ktItem> circle;
    document->AddItem(circle, std::make_shared<ktCircle>(
                                  document->GetEngine()->AddCircle(a->GetEngineObject(), r->GetEngineObject(), true)));
    ASSERT_FALSE(document->AddCoordinateConstraint(a, ktValue(SymExpression(SymPoint(Int(0), Int(0))), 0)).expired());
    ASSERT_FALSE(document->AddCoordinateConstraint(r, ktValue(SymExpression(SymPoint(Int(3), Int(0))), 0)).expired());
    ASSERT_FALSE(document->AddCoordinateConstraint(b, ktValue(SymExpression(SymPoint(Int(4), Int(0))), 0)).expired());
    ASSERT_FALSE(document->AddPerpendicularConstraint(ab, ac).expired());
    ASSERT_FALSE(document->AddIncidence(c, circle).expired());
    ASSERT_FALSE(document->AddMidpointConstraint(b, c, m).expired());
    ASSERT_FALSE(document->AddPointProportionality(ab, p, ktValue(SymExpression(Int(1) / Int(3)), 0)).expired());
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    document->ResolveConstraints();

    EXPECT_NEAR(At(c).x.value, 0, 1e-9);
    EXPECT_NEAR(At(c).y.value, 3, 1e-9);
    EXPECT_NEAR(At(m).x.value, 2, 1e-9);
    EXPECT_NEAR(At(m).y.value, 1.5, 1e-9);
    EXPECT_NEAR(At(p).x.value, 4.0 / 3.0, 1e-9);
    EXPECT_NEAR(At(p).y.value, 0, 1e-9);
    document->Modify(false);
}

// Thirteen free points and two free segments over four of them (apart, sharing an end, or
// among segments joining every point in a chain): the congruence is taken, the figure is not
// over-determined, the two lengths come out equal and the points that are in neither segment
// stay where they were drawn. The same two segments with lengths given as 2 and 3 are
// over-determined by it, which shows what a refusal looks like here.
TEST_F(GeometricConstraintEdits, ACongruenceOfTwoFreeSegmentsInAThirteenPointFigureIsTaken)
{
    struct Case
    {
        const char* what;
        // The ends of the two segments made congruent, as indices of the points.
        int first[2];
        int second[2];
        bool chain;
        // Lengths given to the two segments before the congruence (none when 0).
        double lengths[2];
    };
    const Case cases[] = {
        {"two segments apart", {0, 1}, {7, 8}, false, {0, 0}},
        {"two segments sharing an end", {3, 4}, {4, 5}, false, {0, 0}},
        {"two of the segments of a chain through every point", {2, 3}, {9, 10}, true, {0, 0}},
        {"two segments of lengths given apart", {0, 1}, {7, 8}, false, {2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        std::vector<std::shared_ptr<ktItem>> points;
        std::vector<s_point> drawn;
        for (int i = 0; i < 13; ++i)
        {
            drawn.push_back(s_point(1.7 * i + 0.3 * std::sin(1.3 * i), 2.9 * std::cos(0.7 * i) + 0.1 * i));
            points.push_back(document->AddPoint(drawn.back(), KRReal(0.0)).lock());
            ASSERT_NE(points.back(), nullptr);
        }
        const auto segment = [&](const int ends[2]) {
            return document->AddLineSegment(points[ends[0]], points[ends[1]]).lock();
        };
        std::shared_ptr<ktItem> first, second;
        if (c.chain)
        {
            for (int i = 0; i + 1 < 13; ++i)
            {
                const int ends[2] = {i, i + 1};
                const auto made = segment(ends);
                if (i == c.first[0])
                    first = made;
                if (i == c.second[0])
                    second = made;
            }
        }
        else
        {
            first = segment(c.first);
            second = segment(c.second);
        }
        ASSERT_TRUE(first && second);
        const bool given = c.lengths[0] > 0;
        if (given)
        {
            ASSERT_FALSE(document->AddDistanceConstraint(points[c.first[0]], points[c.first[1]], Scalar(c.lengths[0]))
                             .expired());
            ASSERT_FALSE(
                document->AddDistanceConstraint(points[c.second[0]], points[c.second[1]], Scalar(c.lengths[1]))
                    .expired());
        }
        document->ResolveConstraints();
        ASSERT_EQ(document->GetConflictReport(), nullptr);

        const auto congruence = document->AddCongruenceConstraint(first, second, false).lock();
        ASSERT_NE(congruence, nullptr);
        if (given)
        {
            EXPECT_NE(document->GetConflictReport(), nullptr) << "taken though over-determined";
            document->Modify(false);
            continue;
        }
        EXPECT_EQ(document->GetConflictReport(), nullptr) << "refused as over-determined";
        EXPECT_EQ(CountOf(document, IsA<ktCongruenceConstraint>()), 1u);
        document->ResolveConstraints();
        EXPECT_EQ(document->GetConflictReport(), nullptr);

        const auto length = [&](const int ends[2]) {
            const s_point p = At(points[ends[0]]), q = At(points[ends[1]]);
            return std::hypot((p.x - q.x).value, (p.y - q.y).value);
        };
        EXPECT_NEAR(length(c.first), length(c.second), 1e-9);
        for (int i = 0; i < 13; ++i)
        {
            if (i == c.first[0] || i == c.first[1] || i == c.second[0] || i == c.second[1])
                continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(At(points[i]).x.value, drawn[i].x.value);
            EXPECT_EQ(At(points[i]).y.value, drawn[i].y.value);
        }
        document->Modify(false);
    }
}

} // namespace file_ktDocAddGeometricConstraintsTest
