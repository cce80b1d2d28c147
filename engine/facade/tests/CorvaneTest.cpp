#include "engine/facade/Corvane.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/NameGenerator.h"
#include "engine/facade/AppProgramWriters.h"
#include "engine/facade/VariableChangeHandler.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/VariableArray.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The app model and the writers' settings stand above the engine; empty stand-ins here.
class AppletModel
{
};

namespace file_CorvaneTest {

using namespace algebra_building;

namespace
{
std::wstring NameOf(const KRGObject& object)
{
    return object->name.AsString();
}

// Records the codes it is called with and runs an optional action on each call.
class RecordingVariableHandler : public KRVariableChangeHandler
{
public:
    explicit RecordingVariableHandler(std::vector<int>& codes, std::function<void()> action = {})
        : codes_(codes), action_(std::move(action))
    {
    }
    void changed(int code) override
    {
        codes_.push_back(code);
        if (action_)
            action_();
    }

private:
    std::vector<int>& codes_;
    std::function<void()> action_;
};

class RecordingNotifications : public KRGObjectNotificationHandler
{
public:
    std::vector<gobject*> reported;
    void notify(const KRGObject& object) override { reported.push_back(object.Get()); }
};

struct Fixture : ::testing::Test
{
    Corvane facade;

    KRGObject Point(double x, double y, bool name = true) { return facade.AddPoint(Real(x), Real(y), name); }
};

using CorvaneTest = Fixture;

TEST(CorvaneBanner, FirstLineEndsInTheVersion)
{
    const std::wstring banner = GetEngineBanner();
    const std::wstring first = banner.substr(0, banner.find(L'\n'));
    const std::wstring version = L"v2.5.36";
    ASSERT_GE(first.size(), version.size());
    EXPECT_EQ(first.substr(first.size() - version.size()), version);
    EXPECT_EQ(std::count(banner.begin(), banner.end(), L'\n'), 2);
}

TEST_F(CorvaneTest, AddedObjectsAreNamedByKindAndEnterTheGraph)
{
    const KRGObject a = Point(-1, 0), b = Point(2, 4), c = Point(0, 0, false);
    const KRGObject segment = facade.AddSegment(a, b, true);
    const KRGObject vector = facade.AddVector(a, b, true);
    const KRGObject line = facade.AddLine(Real(0), Real(1), Real(-1), true);

    EXPECT_EQ(NameOf(a), L"A");
    EXPECT_EQ(NameOf(b), L"B");
    EXPECT_EQ(NameOf(c), L"");
    EXPECT_EQ(NameOf(segment), L"L0");
    EXPECT_EQ(NameOf(vector), L"r");
    EXPECT_EQ(NameOf(line), L"L1");
    EXPECT_EQ(facade.NameMap().at(L"B").Get(), b.Get());
    EXPECT_EQ(segment->type_code(), graph_type::gsegment);
    EXPECT_EQ(vector->type_code(), graph_type::gvector);
    for (const KRGObject& object : {a, b, c, segment, vector, line})
    {
        EXPECT_GE(facade.GetObjectIndex(object), 0);
        EXPECT_EQ(dynamic_cast<SymGeomObj*>(object.Get())->Algorithms(), facade.Algorithms());
    }
    EXPECT_EQ(facade.AddSegment(a, KRGObject(), true).Get(), nullptr);
}

TEST_F(CorvaneTest, PointFromAVectorTakesItsCachedPosition)
{
    const KRGObject p = facade.AddPoint(SymVector(Var(L"x", 3.0), Var(L"y", -2.0)), false);
    EXPECT_DOUBLE_EQ(p->point().x.value, 3.0);
    EXPECT_DOUBLE_EQ(p->point().y.value, -2.0);
}

TEST_F(CorvaneTest, ResolvingPlansAndExecutesTheFigure)
{
    const KRGObject a = Point(0, 0), b = Point(3, 4);
    const KRGObject segment = facade.AddSegment(a, b, true);
    EXPECT_EQ(facade.ResolveConstraints(), 0);
    EXPECT_FALSE(facade.Solver().changed);
    EXPECT_FALSE(facade.IsResolving());
    EXPECT_GT(facade.Solver().plan_->Count(), 0);
    EXPECT_NEAR(segment->line().c.value, 0.0, 1e-12);
}

TEST_F(CorvaneTest, AResolveFromTheVariableHandlerReturnsZeroAndChangesNoFlag)
{
    struct Seen
    {
        int result = -1;
        bool changed = false;
        bool dirty = true;
        bool resolving = false;
    } seen;
    std::vector<int> codes;
    facade.SetVariableChangeHandler(std::make_unique<RecordingVariableHandler>(codes, [&] {
        const bool changedBefore = facade.Solver().changed;
        seen.result = facade.ResolveConstraints();
        seen.changed = facade.Solver().changed == changedBefore;
        seen.dirty = facade.VariablesDirty();
        seen.resolving = facade.IsResolving();
    }));
    Point(1, 1);
    const KRGObject b = Point(2, 2);
    Point(3, 1);
    // A point with no constraint stays where it is: planning leaves nothing undetermined.
    EXPECT_EQ(facade.ResolveConstraints(), 0);
    EXPECT_EQ(seen.result, 0);
    EXPECT_TRUE(seen.changed);
    EXPECT_FALSE(seen.dirty);
    EXPECT_TRUE(seen.resolving);
    EXPECT_FALSE(facade.IsResolving());
}

TEST_F(CorvaneTest, TheHandlerHearsOneFirstThenTwoAfterARemoval)
{
    std::vector<int> codes;
    facade.SetVariableChangeHandler(std::make_unique<RecordingVariableHandler>(codes));
    const KRGObject a = Point(1, 1);
    facade.UpdateVariables(false);
    facade.UpdateVariables(false);
    EXPECT_EQ(codes, std::vector<int>{variable_change::Values});

    facade.RemoveObject(a, nullptr, false);
    facade.UpdateVariables(false);
    EXPECT_EQ(codes, (std::vector<int>{variable_change::Values, variable_change::Registered}));
}

TEST_F(CorvaneTest, TheDocumentsFunctionsOutliveEveryRegistrationOfTheVariables)
{
    // f(t) = 5t and g, handed over by the document; no object of the figure uses either.
    const SymScalar t = Var(L"t", 0.0);
    const SymFunction body(new SymFunctionBody(Int(5) * t, t));
    const auto Handed = [&](const wchar_t* name, const SymFunction& definition) {
        FunctionArray functions;
        functions.Resize(1);
        functions.SetFunction(0, SymFunction(new SymGenericFunction(KRName(std::wstring(name)), definition, 1)));
        return functions;
    };
    const auto Names = [&] {
        FunctionArray functions;
        facade.GetFunctions(functions);
        std::vector<std::wstring> names;
        for (int i = 0; i < functions.Count(); ++i)
            names.push_back(functions.GetName(i).AsString());
        return names;
    };
    const KRGObject a = Point(1, 1);
    const KRGObject b = Point(2, 3);
    const KRGObject segment = facade.AddSegment(a, b, true);
    facade.SetFunctions(Handed(L"f", body));
    facade.LoadVariables(VariableArray(), Handed(L"g", body));
    ASSERT_EQ(Names(), (std::vector<std::wstring>{L"f", L"g"}));

    struct Case
    {
        const char* name;
        std::function<void()> registerAgain;
    };
    const Case cases[] = {
        {"registered directly", [&] { facade.RegisterVariables(); }},
        {"invalidated", [&] { facade.InvalidateVariables(); }},
        {"a forced update", [&] { facade.UpdateVariables(true); }},
        {"a visibility condition", [&] { facade.SetVisibilityCondition(a, Var(L"k", 1.0)); }},
        {"an object removed", [&] { facade.RemoveObject(segment, nullptr, true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.registerAgain();
        facade.ResolveConstraints();
        EXPECT_EQ(Names(), (std::vector<std::wstring>{L"f", L"g"}));
        FunctionArray functions;
        facade.GetFunctions(functions);
        ASSERT_EQ(functions.Count(), 2);
        EXPECT_EQ(functions.GetDefinition(0), body);
    }
    // A later definition reaches the function the registrations keep.
    const SymFunction square(new SymFunctionBody(t * t, t));
    facade.SetFunctions(Handed(L"f", square));
    facade.InvalidateVariables();
    FunctionArray functions;
    facade.GetFunctions(functions);
    ASSERT_EQ(functions.Count(), 2);
    EXPECT_EQ(functions.GetDefinition(0), square);
}

TEST_F(CorvaneTest, HandingOverVariablesAndFunctionsTellsTheHandler)
{
    std::vector<int> codes;
    facade.SetVariableChangeHandler(std::make_unique<RecordingVariableHandler>(codes));
    VariableArray variables;
    variables.Resize(1);
    variables.SetVariable(0, SymScalar(std::wstring(L"k"), KRReal(2.0), false));
    const FunctionArray functions;

    struct Step
    {
        const char* name;
        std::function<void()> run;
        std::vector<int> codes;
    };
    const Step steps[] = {
        // The resolve inside solves the variables first (they start dirty).
        {"variables", [&] { facade.SetVariables(variables); }, {1, 1}},
        {"functions", [&] { facade.SetFunctions(functions); }, {1, 2}},
        // While the document loads, the resolves inside are refused.
        {"loading",
         [&] {
             facade.SetResolving(true);
             facade.LoadVariables(variables, functions);
             facade.SetResolving(false);
         },
         {1}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        codes.clear();
        step.run();
        EXPECT_EQ(codes, step.codes);
        EXPECT_FALSE(facade.IsResolving());
    }
    EXPECT_TRUE(facade.IsVariableNameUsed(KRName(std::wstring(L"k"))));
}

TEST_F(CorvaneTest, ACancelPassingThroughAResolveLeavesLaterResolvesWorking)
{
    std::vector<int> codes;
    bool cancel = true;
    facade.SetVariableChangeHandler(std::make_unique<RecordingVariableHandler>(codes, [&] {
        if (cancel)
            throw AlgebraCancel::Exception();
    }));
    Point(1, 1);
    EXPECT_THROW(facade.ResolveConstraints(), AlgebraCancel::Exception);
    EXPECT_FALSE(facade.IsResolving());

    cancel = false;
    facade.InvalidateVariables();
    const KRGObject b = Point(5, 5);
    EXPECT_EQ(facade.ResolveConstraints(), 0);
    EXPECT_EQ(codes.size(), 2u);
    // The resolve ran: the plan now holds a step for the new point.
    EXPECT_FALSE(facade.Solver().changed);
}

TEST_F(CorvaneTest, ADuplicateDistanceStaysOutsideTheGraphAndChangesNothing)
{
    const KRGObject a = Point(0, 0), b = Point(3, 4);
    EXPECT_TRUE(facade.Solver().add(new SymDistance(a.Get(), b.Get(), Real(5), true)));
    facade.ResolveConstraints();
    ASSERT_FALSE(facade.Solver().changed);

    KRGObject duplicate(new SymDistance(b.Get(), a.Get(), Real(5), true));
    EXPECT_FALSE(facade.Solver().add(duplicate.Get()));
    EXPECT_EQ(facade.GetObjectIndex(duplicate), -1);
    EXPECT_FALSE(facade.Solver().changed);
}

TEST_F(CorvaneTest, RemovingAPointRemovesWhatRestsOnItReportingEachOnceInListOrder)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(0, 3);
    const KRGObject ab = facade.AddSegment(a, b, true);
    const KRGObject bc = facade.AddSegment(b, c, true);
    KRGObject circle(new gcircle(a.Get(), c.Get()));
    facade.Solver().add(circle.Get());
    const KRGObject ca = facade.AddSegment(c, a, true);

    std::vector<gobject*> before;
    {
        gob_list_iterator walk(facade.Solver().objects);
        while (gobject* object = walk.next())
            before.push_back(object);
    }
    RecordingNotifications handler;
    facade.RemoveObject(a, &handler, true);

    for (const KRGObject& gone : {a, ab, circle, ca})
        EXPECT_EQ(std::count(handler.reported.begin(), handler.reported.end(), gone.Get()), 1);
    for (const KRGObject& kept : {b, c, bc})
    {
        EXPECT_EQ(std::count(handler.reported.begin(), handler.reported.end(), kept.Get()), 0);
        EXPECT_GE(facade.GetObjectIndex(kept), 0);
    }
    std::vector<gobject*> expected;
    for (gobject* object : before)
        if (std::count(handler.reported.begin(), handler.reported.end(), object))
            expected.push_back(object);
    EXPECT_EQ(handler.reported, expected);
    EXPECT_EQ(facade.GetObjectIndex(a), -1);
    EXPECT_EQ(facade.GetObjectIndex(ab), -1);
}

TEST_F(CorvaneTest, PurgedObjectsLeaveTheNameMapAndTheirNamesAreReused)
{
    Point(0, 0);
    Point(1, 0);
    KRGObject c = Point(2, 0);
    gobject* removed = c.Get();
    facade.RemoveObject(c, nullptr, false);
    EXPECT_EQ(facade.NameMap().count(L"C"), 0u);
    // Only this handle keeps the purged point alive.
    EXPECT_EQ(removed->GetRefCount(), 1);
    c.Reset();

    const KRGObject next = Point(3, 0);
    EXPECT_EQ(NameOf(next), L"C");
    EXPECT_EQ(facade.NameMap().at(L"C").Get(), next.Get());
}

TEST_F(CorvaneTest, ObjectIndexIsItsPlaceAmongPresentObjects)
{
    const KRGObject a = Point(0, 0), b = Point(1, 0);
    EXPECT_EQ(facade.GetObjectIndex(a), 0);
    EXPECT_EQ(facade.GetObjectIndex(b), 1);
    KRGObject absent(new gpoint(s_point(0.0, 0.0)));
    EXPECT_EQ(facade.GetObjectIndex(absent), -1);
    EXPECT_EQ(facade.GetObjectIndex(KRGObject()), -1);
}

TEST_F(CorvaneTest, StoredIndicesInAscendingOrderRestoreTheStoredOrder)
{
    std::vector<KRGObject> points;
    for (int k = 0; k < 5; ++k)
        points.push_back(Point(k, 0));
    // The stored order: D, A, E, C, B.
    const std::vector<int> stored = {1, 4, 3, 0, 2};
    std::vector<int> order = {0, 1, 2, 3, 4};
    std::sort(order.begin(), order.end(), [&](int i, int j) { return stored[i] < stored[j]; });
    for (int k : order)
        facade.SetObjectIndex(points[k], stored[k]);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(facade.GetObjectIndex(points[k]), stored[k]);
}

TEST_F(CorvaneTest, IndicesFromFilesOutsideTheListChangeNothing)
{
    std::vector<KRGObject> points;
    for (int k = 0; k < 3; ++k)
        points.push_back(Point(k, 0));
    KRGObject outside(new gpoint(s_point(0.0, 0.0)));
    struct Case
    {
        const char* name;
        KRGObject object;
        int index;
    };
    const Case cases[] = {
        {"negative", points[2], -1},
        {"past the end", points[2], 3},
        {"huge", points[0], 1 << 30},
        {"not in the list", outside, 1},
        {"null", KRGObject(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        facade.SetObjectIndex(c.object, c.index);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(facade.GetObjectIndex(points[k]), k);
        EXPECT_EQ(facade.GetObjectIndex(outside), -1);
    }
}

TEST_F(CorvaneTest, StoredIndicesCountOnlyPresentObjects)
{
    const KRGObject a = Point(0, 0), b = Point(1, 0), c = Point(2, 0), d = Point(3, 0);
    // Deleted but not yet purged: still in the list, skipped by the indices.
    facade.Solver().mark_deleted(b.Get());
    ASSERT_EQ(facade.GetObjectIndex(d), 2);

    facade.SetObjectIndex(d, 2);
    EXPECT_EQ(facade.GetObjectIndex(d), 2);
    facade.SetObjectIndex(a, 3);
    EXPECT_EQ(facade.GetObjectIndex(a), 0);
    facade.SetObjectIndex(d, 0);
    EXPECT_EQ(facade.GetObjectIndex(d), 0);
    EXPECT_EQ(facade.GetObjectIndex(a), 2);
    EXPECT_EQ(facade.GetObjectIndex(c), 1);
}

TEST(CorvaneObjectOrder, PlacingAllAtOnceEndsAsPlacingOneAtATime)
{
    // Two facades built alike: one takes the placements one call at a time, the other all
    // at once; every object must end at the same index in both.
    struct Placement
    {
        int object; // an index into the facade's points; -1 for an object not in the list
        int index;
    };
    struct Case
    {
        const char* name;
        std::vector<int> deleted;
        std::vector<Placement> placements;
    };
    const Case cases[] = {
        {"a stored order, ascending", {}, {{3, 0}, {0, 1}, {4, 2}, {2, 3}, {1, 4}}},
        {"deleted objects skipped", {1, 4}, {{5, 0}, {3, 1}, {0, 2}, {2, 3}}},
        {"out of range and absent skipped", {}, {{2, -1}, {0, 6}, {-1, 1}, {5, 0}, {1, 1 << 30}}},
        {"an object placed twice", {}, {{4, 0}, {0, 4}, {4, 2}, {3, 2}}},
        {"a deleted object placed", {2}, {{2, 0}, {5, 2}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Corvane one, all;
        std::vector<KRGObject> a, b;
        for (int k = 0; k < 6; ++k)
        {
            a.push_back(one.AddPoint(Real(k), Real(0), true));
            b.push_back(all.AddPoint(Real(k), Real(0), true));
        }
        for (int k : c.deleted)
        {
            one.Solver().mark_deleted(a[static_cast<std::size_t>(k)].Get());
            all.Solver().mark_deleted(b[static_cast<std::size_t>(k)].Get());
        }
        const KRGObject outsideA(new gpoint(s_point(0.0, 0.0)));
        const KRGObject outsideB(new gpoint(s_point(0.0, 0.0)));
        std::vector<std::pair<KRGObject, int>> batch;
        for (const Placement& p : c.placements)
        {
            one.SetObjectIndex(p.object < 0 ? outsideA : a[static_cast<std::size_t>(p.object)], p.index);
            batch.emplace_back(p.object < 0 ? outsideB : b[static_cast<std::size_t>(p.object)], p.index);
        }
        all.SetObjectIndices(batch);
        const auto indices = all.GetObjectIndices();
        for (std::size_t k = 0; k < a.size(); ++k)
        {
            EXPECT_EQ(all.GetObjectIndex(b[k]), one.GetObjectIndex(a[k])) << "point " << k;
            const auto found = indices.find(b[k].Get());
            EXPECT_EQ(found == indices.end() ? -1 : found->second, all.GetObjectIndex(b[k])) << "point " << k;
        }
    }
}

TEST(CorvaneLifetime, ObjectsOutlivingTheFacadeNoLongerReachItsAlgorithms)
{
    KRGObject a, b, segment, line;
    {
        Corvane facade;
        a = facade.AddPoint(Real(0), Real(0), true);
        b = facade.AddPoint(Real(2), Real(0), true);
        segment = facade.AddSegment(a, b, true);
        line = facade.AddLine(Real(0), Real(1), Real(0), false);
        facade.ResolveConstraints();
    }
    for (const KRGObject& object : {a, b, segment, line})
        EXPECT_EQ(dynamic_cast<SymGeomObj*>(object.Get())->Algorithms(), nullptr);
    auto* s = static_cast<SymGSegment*>(segment.Get());
    KRGObject copy(s->NewWithEndpoints(b.Get(), a.Get()));
    EXPECT_EQ(dynamic_cast<SymGSegment*>(copy.Get()), nullptr);
    KRGObject clone(static_cast<SymGPoint*>(a.Get())->Clone());
    EXPECT_EQ(clone->type_code(), graph_type::gpoint);
}

TEST_F(CorvaneTest, RemovedObjectsHeldElsewhereNoLongerReachTheAlgorithms)
{
    const KRGObject a = Point(0, 0);
    facade.RemoveObject(a, nullptr, false);
    EXPECT_EQ(dynamic_cast<SymGeomObj*>(a.Get())->Algorithms(), nullptr);
}

TEST_F(CorvaneTest, MarkedObjectsAreRemovedWithTheirDependants)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(0, 3);
    const KRGObject ab = facade.AddSegment(a, b, false);
    const KRGObject bc = facade.AddSegment(b, c, false);
    facade.ClearMarks();
    Corvane::MarkObject(c);
    RecordingNotifications handler;
    facade.RemoveMarkedObjects(&handler, false);
    EXPECT_EQ(facade.GetObjectIndex(c), -1);
    EXPECT_EQ(facade.GetObjectIndex(bc), -1);
    EXPECT_GE(facade.GetObjectIndex(ab), 0);
    EXPECT_EQ(std::count(handler.reported.begin(), handler.reported.end(), c.Get()), 1);
}

TEST_F(CorvaneTest, EdgesBetweenACompoundAndAPointAreCut)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0);
    const KRGObject ab = facade.AddSegment(a, b, false);
    edge* toA = static_cast<gsegment*>(ab.Get())->first_end_edge();
    ASSERT_NE(toA, nullptr);
    KRGObject held(toA);
    facade.RemoveEdgesBetween(ab, a, nullptr);
    EXPECT_EQ(facade.GetObjectIndex(held), -1);
    EXPECT_GE(facade.GetObjectIndex(ab), 0);
    EXPECT_GE(facade.GetObjectIndex(a), 0);
}

TEST_F(CorvaneTest, EdgesBetweenTwoObjectsAreSelectedAlone)
{
    const KRGObject a = Point(0, 0), b = Point(4, 0), c = Point(0, 3), d = Point(4, 3);
    const KRGObject ab = facade.AddSegment(a, b, false);
    const KRGObject cd = facade.AddSegment(c, d, false);
    const KRGObject parallel = facade.AddParallel(ab, cd);
    const KRGObject other = facade.AddSegment(a, c, false);
    ASSERT_TRUE(parallel);
    other.Get()->set_view_flag(view_flag::Selected, true);
    RecordingNotifications handler;
    facade.SelectEdgesBetween(cd, ab, &handler);
    EXPECT_TRUE(parallel.IsSelected());
    EXPECT_FALSE(other.IsSelected());
    EXPECT_FALSE(ab.IsSelected());
    ASSERT_EQ(handler.reported.size(), 1u);
    EXPECT_EQ(handler.reported[0], parallel.Get());

    // Objects without an edge between them: only the marks go.
    facade.SelectEdgesBetween(ab, c, &handler);
    EXPECT_FALSE(parallel.IsSelected());
    EXPECT_EQ(handler.reported.size(), 1u);
    facade.SelectEdgesBetween(KRGObject(), ab, nullptr);
}

TEST_F(CorvaneTest, TheNullObjectCarriesAVisibilityCondition)
{
    const KRGObject object = facade.AddNullObject();
    EXPECT_EQ(object->type_code(), graph_type::gnull_gobject);
    EXPECT_GE(facade.GetObjectIndex(object), 0);
    facade.SetVisibilityCondition(object, Real(0));
    EXPECT_FALSE(object->IsVisible());
    EXPECT_TRUE(facade.VariablesRestructured());
    facade.ClearVisibilityCondition(object);
    EXPECT_TRUE(object->IsVisible());
    facade.SetVisibilityCondition(KRGObject(), Real(0));
}

TEST_F(CorvaneTest, MarkedObjectsGiveTheVariablesOfTheirExpressions)
{
    const KRGObject shown = facade.AddNullObject(), other = facade.AddNullObject();
    facade.SetVisibilityCondition(shown, Var(L"s", 1.0) - Real(1));
    facade.SetVisibilityCondition(other, Var(L"t", 1.0));
    facade.ClearMarks();
    Corvane::MarkObject(shown);
    OrderedSymScalarList variables;
    facade.CollectVariables(variables);
    ASSERT_EQ(variables.Count(), 1);
}

TEST_F(CorvaneTest, MarkedObjectsGiveTheFunctionsTheyApply)
{
    const auto function = [](const wchar_t* name) {
        return SymFunction(new SymGenericFunction(KRName(std::wstring(name)),
                                                  SymFunction(new SymFunctionBody(Var(L"X", 1.0), Var(L"X", 1.0))), 1));
    };
    const auto apply = [](const SymFunction& f, const SymScalar& argument) {
        return SymScalar(new FunctionApplication(f, argument));
    };
    const KRGObject shown = facade.AddNullObject(), other = facade.AddNullObject();
    facade.SetVisibilityCondition(shown, apply(function(L"f"), Var(L"s", 1.0)));
    facade.SetVisibilityCondition(other, apply(function(L"g"), Var(L"t", 1.0)));
    facade.ClearMarks();
    Corvane::MarkObject(shown);
    CEStringList names;
    facade.CollectFunctionNames(names);
    EXPECT_EQ(names.Count(), 1);
    EXPECT_TRUE(names.Contains(L"f"));
    EXPECT_FALSE(names.Contains(L"g"));
}

TEST_F(CorvaneTest, AResolveDuringATrialEndsIt)
{
    const KRGObject a = Point(0, 0), b = Point(3, 4);
    facade.AddSegment(a, b, false);
    facade.ResolveConstraints();
    ASSERT_TRUE(facade.Solver().begin_trial());
    a->drag_to(s_vector(1.0, 0.0));
    EXPECT_EQ(facade.ResolveConstraints(), 0);
    EXPECT_FALSE(facade.Solver().trial_open);
    EXPECT_FALSE(facade.IsResolving());
}

TEST_F(CorvaneTest, ThePublishedGeneratorIsTheContextsPsiGenerator)
{
    NameGenerator* published = facade.PublishNameGenerator();
    EXPECT_EQ(published, facade.Context().GetNameGenerator(SymbolicContext::PsiKind));
    EXPECT_EQ(CurrentNameGenerator(), published);
}

class RecordingWriters : public AppProgramWriters
{
public:
    std::wstring WriteMathematica(AppletModel&) override { return L"mathematica"; }
    std::wstring WriteJavaApplet(AppletModel&, const std::wstring& appName) override { return appName; }
    std::wstring WriteHtml(AppletModel&, std::wstring& pageHead, std::wstring& pageTail,
                           const std::wstring& pageOptionText, int pageFlag, const std::wstring& appName,
                           CEURLEncoderInterface& encoder, bool angleFlag, int pageOption) override
    {
        pageHead = pageOptionText + L" " + std::to_wstring(pageFlag) + L" " + std::to_wstring(pageOption);
        pageTail = encoder.Encode(appName) + (angleFlag ? L" angle" : L"");
        return L"script";
    }
    std::wstring WriteLua(AppletModel&, const std::wstring& appName, bool angleFlag) override
    {
        return L"lua " + appName + (angleFlag ? L" angle" : L"");
    }
};

class BracketingEncoder : public CEURLEncoderInterface
{
public:
    std::wstring Encode(const std::wstring& text) override { return L"[" + text + L"]"; }
};

TEST_F(CorvaneTest, AppProgramsGoToTheRegisteredWriters)
{
    RecordingWriters writers;
    RegisterAppProgramWriters(&writers);
    AppletModel model;
    BracketingEncoder encoder;
    std::wstring head, tail;
    EXPECT_EQ(facade.WriteMathematicaApp(model), L"mathematica");
    EXPECT_EQ(facade.WriteJavaApplet(model, L"Figure"), L"Figure");
    EXPECT_EQ(facade.WriteJavaScriptApp(model, head, tail, L"style.css", 1, L"page", encoder, true, 2), L"script");
    EXPECT_EQ(head, L"style.css 1 2");
    EXPECT_EQ(tail, L"[page] angle");
    EXPECT_EQ(facade.WriteLuaApp(model, L"x", false), L"lua x");
    RegisterAppProgramWriters(nullptr);
}

} // namespace

}  // namespace file_CorvaneTest
