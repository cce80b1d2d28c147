#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuator.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/solver/GobList.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace file_ReactionsTest {

using namespace algebra_building;

namespace {

constexpr double kPi = std::numbers::pi;
// 2 times the CGS gravity.
constexpr double kWeight = 2 * 980.665;

double Number(const SymScalar& s)
{
    SymScalar copy = Evaluated(s);
    copy.ReevaluateReals();
    return copy.CachedValue().value;
}

// A force that cancels the evaluation once its countdown runs out, in either kind of sum.
class CancellingForce : public PointForce
{
public:
    explicit CancellingForce(gobject* point) : PointForce(point) {}
    void Attach(VariableEngine&) override {}
    SymVector GetForce(const MechanicsSettings&) const override
    {
        Tick();
        return SymVector(SymScalar(0), SymScalar(0));
    }
    s_vector GetNumericForce(const MechanicsSettings&) const override
    {
        Tick();
        return s_vector(KRReal(0.0), KRReal(0.0));
    }
    mutable int countdown = -1;

private:
    void Tick() const
    {
        if (countdown >= 0 && countdown-- == 0)
            throw AlgebraCancel::Exception();
    }
};

// CGS units, the plane upright. A mass 2 hanging at P = (0, -5) below O = (0, 0) by a
// distance, P held on the line x = 0; a mass 2 at S held on the line x - y = 10 at the distance
// 5 from T = (10, 0); a point R held by its coordinates (7, 1) with a mass 2; a free point Q
// with an applied force (1, -2). The supports (O, T and the lines, each through two points held
// by their coordinates) do not move.
struct ReactionsTest : ::testing::Test
{
    Corvane engine;
    MechanicsSystem system{engine};
    KRGObject p, line, o, q, r, s, slope, t;
    KRGObject distance, incidence, coordinates, slopeDistance, slopeIncidence;
    std::vector<KRGObject> supports;
    AppliedForce* applied = nullptr;

    ReactionsTest()
    {
        const double side = 5 / std::numbers::sqrt2;
        p = engine.AddPoint(Real(0), Real(-5), true);
        s = engine.AddPoint(Real(10 - side), Real(-side), true);
        r = engine.AddPoint(Real(7), Real(1), true);
        q = engine.AddPoint(Real(3), Real(4), true);
        line = engine.AddLine(Int(1), Int(0), Int(0), true);
        slope = engine.AddLine(Int(1), Int(-1), Int(-10), true);
        o = Held(0, 0);
        t = Held(10, 0);
        for (const KRGObject& through : {o, Held(0, -10)})
            supports.push_back(Add(new SymIncidence(through.Get(), line.Get())));
        for (const KRGObject& through : {t, Held(0, -10)})
            supports.push_back(Add(new SymIncidence(through.Get(), slope.Get())));
        distance = Add(new SymDistance(o.Get(), p.Get(), Real(5), true));
        incidence = Add(new SymIncidence(p.Get(), line.Get()));
        slopeDistance = Add(new SymDistance(t.Get(), s.Get(), Real(5), true));
        slopeIncidence = Add(new SymIncidence(s.Get(), slope.Get()));
        coordinates = Add(new SymCoordinates(r.Get(), SymVector(Real(7), Real(1))));
        for (const KRGObject* mass : {&p, &s, &r})
            system.RegisterForce(new MassObject(mass->Get(), Real(2), KRReal(2.0)));
        applied = new AppliedForce(q.Get(), SymVector(Real(1), Real(-2)));
        system.RegisterForce(applied);
        system.Settings().ApplyUnitSystem(1);
        system.Settings().angle_to_horizontal.symbolic_value = Real(kPi / 2);
        system.Settings().ReevaluateReals();
        EXPECT_EQ(engine.ResolveConstraints(), 0);
    }

    // A point held by its coordinates.
    KRGObject Held(double x, double y)
    {
        const KRGObject point = engine.AddPoint(Real(x), Real(y), true);
        supports.push_back(Add(new SymCoordinates(point.Get(), SymVector(Real(x), Real(y)))));
        supports.push_back(point);
        return point;
    }
    KRGObject Add(gobject* object)
    {
        KRGObject held(object);
        EXPECT_TRUE(engine.Solver().add(object));
        object->AttachSymbolic(engine.Variables());
        return held;
    }
    static std::wstring PointText(const KRGObject& point)
    {
        const SymPoint at = GetSymGeomObj(point.Get())->GetPoint();
        return Text(at.GetX()) + L"," + Text(at.GetY());
    }
    // What every reaction must leave as it found it.
    struct Snapshot
    {
        std::vector<std::wstring> texts;
        std::vector<const gobject*> objects;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take()
    {
        Snapshot s;
        for (const KRGObject* point : {&p, &o, &q, &r, &this->s, &t})
            s.texts.push_back(PointText(*point));
        s.texts.push_back(Text(dynamic_cast<QuantitativeSymEdge&>(*distance).GetValueRef()));
        auto& vector = dynamic_cast<VectorSymEdge&>(*coordinates);
        s.texts.push_back(Text(vector.GetComponent(0)) + L"," + Text(vector.GetComponent(1)));
        gob_list_iterator walk(engine.Solver().objects);
        while (gobject* each = walk.next())
            s.objects.push_back(each);
        for (const KRGObject* point : {&p, &o, &this->s})
        {
            gob_list_iterator edges(*(*point)->incidence());
            while (gobject* each = edges.next())
                s.objects.push_back(each);
        }
        return s;
    }
    void ExpectLeftAsFound(const Snapshot& before)
    {
        EXPECT_TRUE(Take() == before);
        EXPECT_EQ(Take().texts, before.texts);
        EXPECT_FALSE(system.InDriverMode());
        EXPECT_EQ(system.Settings().use_second_time, 0);
        EXPECT_EQ(engine.Context().LockCount(), 0);
    }
};

TEST_F(ReactionsTest, TheDistanceHoldsTheWeight)
{
    const Snapshot before = Take();
    const Reaction<SymScalar> reaction = system.GetReaction(distance.Get());
    ASSERT_TRUE(reaction.valid);
    EXPECT_NEAR(Number(reaction.value), kWeight, 1e-6) << Text(reaction.value);
    ExpectLeftAsFound(before);
    const Reaction<KRReal> numeric = system.GetNumericReaction(distance.Get());
    ASSERT_TRUE(numeric.valid);
    EXPECT_NEAR(numeric.value.value, kWeight, 1e-6 * kWeight);
    ExpectLeftAsFound(before);
}

TEST_F(ReactionsTest, SymbolicAndNumericReactionsAgree)
{
    const Snapshot before = Take();
    struct Case
    {
        const char* name;
        KRGObject* constraint;
        double magnitude;
    };
    // On the slope the weight splits evenly between the distance and the incidence.
    const Case cases[] = {{"hanging distance", &distance, kWeight},
                          {"hanging incidence", &incidence, 0},
                          {"slope distance", &slopeDistance, kWeight / std::numbers::sqrt2},
                          {"slope incidence", &slopeIncidence, kWeight / std::numbers::sqrt2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Reaction<SymScalar> symbolic = system.GetReaction(c.constraint->Get());
        const Reaction<KRReal> numeric = system.GetNumericReaction(c.constraint->Get());
        ASSERT_TRUE(symbolic.valid);
        ASSERT_TRUE(numeric.valid);
        EXPECT_NEAR(std::fabs(Number(symbolic.value)), c.magnitude, 1e-6) << Text(symbolic.value);
        EXPECT_NEAR(Number(symbolic.value), numeric.value.value, 1e-4 * kWeight);
    }

    const Reaction<SymVector> held = system.GetReactionVector(coordinates.Get());
    const Reaction<s_vector> heldNumeric = system.GetNumericReactionVector(coordinates.Get());
    ASSERT_TRUE(held.valid);
    ASSERT_TRUE(heldNumeric.valid);
    EXPECT_NEAR(Number(held.value.GetX()), 0.0, 1e-6);
    EXPECT_NEAR(Number(held.value.GetY()), -kWeight, 1e-6);
    EXPECT_NEAR(heldNumeric.value.x.value, 0.0, 1e-4 * kWeight);
    EXPECT_NEAR(heldNumeric.value.y.value, -kWeight, 1e-4 * kWeight);
    ExpectLeftAsFound(before);
}

TEST_F(ReactionsTest, ASpringAlongTheDistanceTakesPartOfTheLoad)
{
    // k = 6, L0 = 2, stretched to 5: -18 along the distance, pulling P up.
    system.RegisterForce(new SpringDamperActuatorForceObject(
        o.Get(), p.Get(),
        new SpringDamperActuator(new Spring(Real(2), KRReal(2.0), Real(6), KRReal(6.0)), nullptr, nullptr)));
    const Snapshot before = Take();
    const Reaction<SymScalar> symbolic = system.GetReaction(distance.Get());
    const Reaction<KRReal> numeric = system.GetNumericReaction(distance.Get());
    EXPECT_NEAR(Number(symbolic.value), kWeight - 18, 1e-6) << Text(symbolic.value);
    EXPECT_NEAR(numeric.value.value, kWeight - 18, 1e-4 * kWeight);
    // At P the spring is one of the forces applied: the pin still balances.
    const Reaction<SymVector> pin = system.GetPinReaction(p.Get(), nullptr);
    EXPECT_NEAR(Number(pin.value.GetY()), 0.0, 1e-6) << Text(pin.value.GetY());
    const Reaction<s_vector> pinNumeric = system.GetNumericPinReaction(p.Get(), nullptr);
    EXPECT_NEAR(pinNumeric.value.y.value, 0.0, 1e-4 * kWeight);
    ExpectLeftAsFound(before);
}

TEST_F(ReactionsTest, FrictionAtRestSpoilsNoNumericReaction)
{
    const SymScalar speed = Var(L"s", 0.0);
    system.RegisterForce(new FrictionForce(p.Get(), Var(L"k", 3.0) * speed, speed));
    system.Refresh();
    EXPECT_TRUE(system.SymbolicStale());
    const Snapshot before = Take();
    const Reaction<KRReal> numeric = system.GetNumericReaction(distance.Get());
    EXPECT_NEAR(numeric.value.value, kWeight, 1e-4 * kWeight);
    const Reaction<s_vector> pin = system.GetNumericPinReaction(p.Get(), nullptr);
    EXPECT_EQ(pin.value.x.kind, KRReal::Finite);
    EXPECT_NEAR(pin.value.y.value, 0.0, 1e-4 * kWeight);
    ExpectLeftAsFound(before);
}

TEST_F(ReactionsTest, PinReactions)
{
    const Snapshot before = Take();
    struct Case
    {
        const char* name;
        KRGObject* point;
        double x, y;
    };
    // At Q only the applied force; at P the weight is held by the distance; at R by the
    // coordinates.
    const Case cases[] = {{"free point with a force", &q, 1, -2},
                          {"hanging mass", &p, 0, 0},
                          {"mass on the slope", &s, 0, 0},
                          {"held point", &r, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Reaction<SymVector> pin = system.GetPinReaction(c.point->Get(), nullptr);
        ASSERT_TRUE(pin.valid);
        EXPECT_NEAR(Number(pin.value.GetX()), c.x, 1e-6) << Text(pin.value.GetX());
        EXPECT_NEAR(Number(pin.value.GetY()), c.y, 1e-6) << Text(pin.value.GetY());
        ExpectLeftAsFound(before);
        const Reaction<s_vector> numeric = system.GetNumericPinReaction(c.point->Get(), nullptr);
        ASSERT_TRUE(numeric.valid);
        EXPECT_NEAR(numeric.value.x.value, c.x, 1e-4 * kWeight);
        EXPECT_NEAR(numeric.value.y.value, c.y, 1e-4 * kWeight);
        ExpectLeftAsFound(before);
    }
    // Seen from a body that holds O, the distance is internal: only the weight is left.
    const Reaction<SymVector> fromO = system.GetPinReaction(p.Get(), o.Get());
    ASSERT_TRUE(fromO.valid);
    EXPECT_NEAR(Number(fromO.value.GetY()), -kWeight, 1e-6);
    const Reaction<s_vector> fromONumeric = system.GetNumericPinReaction(p.Get(), o.Get());
    EXPECT_NEAR(fromONumeric.value.y.value, -kWeight, 1e-4 * kWeight);
    ExpectLeftAsFound(before);
}

TEST_F(ReactionsTest, UnsupportedKindsAndObjectsAreInvalid)
{
    const Snapshot before = Take();
    const KRGObject tangency(new SymTangency(p.Get(), line.Get()));
    EXPECT_FALSE(system.GetReaction(tangency.Get()).valid);
    EXPECT_FALSE(system.GetNumericReaction(tangency.Get()).valid);
    EXPECT_FALSE(system.GetReactionVector(distance.Get()).valid);
    EXPECT_FALSE(system.GetNumericReactionVector(incidence.Get()).valid);
    EXPECT_FALSE(system.GetReaction(coordinates.Get()).valid);
    EXPECT_FALSE(system.GetPinReaction(line.Get(), nullptr).valid);
    EXPECT_FALSE(system.GetNumericPinReaction(distance.Get(), nullptr).valid);
    EXPECT_FALSE(system.GetReaction(nullptr).valid);
    ExpectLeftAsFound(before);
}

TEST_F(ReactionsTest, AnIncidenceTheEngineDoesNotHoldAnswersNothing)
{
    const Snapshot before = Take();
    // Between Q and the line, but never added to the engine.
    const KRGObject stray(new SymIncidence(q.Get(), line.Get()));
    const Reaction<SymScalar> reaction = system.GetReaction(stray.Get());
    EXPECT_TRUE(reaction.valid);
    EXPECT_EQ(Text(reaction.value), L"0");
    const Reaction<KRReal> numeric = system.GetNumericReaction(stray.Get());
    EXPECT_EQ(numeric.value.value, 0.0);
    ExpectLeftAsFound(before);
}

TEST_F(ReactionsTest, AConstraintAFreeCoordinateDrivesHasNoReaction)
{
    system.RegisterDriver(new FreeConstraint(system, distance));
    const Reaction<SymScalar> reaction = system.GetReaction(distance.Get());
    EXPECT_TRUE(reaction.valid);
    EXPECT_EQ(Text(reaction.value), L"0");
    const Reaction<KRReal> numeric = system.GetNumericReaction(distance.Get());
    EXPECT_TRUE(numeric.valid);
    EXPECT_EQ(numeric.value.value, 0.0);
}

TEST_F(ReactionsTest, DocumentVariablesSpelledLikeTheDummiesAreNotCaptured)
{
    // Downward forces of the document's variables "____DUMMY0" = 4 on P and "____DUMMY1" = 3
    // on R; the variables also place a point W of the figure.
    const SymScalar first = Var(L"____DUMMY0", 4.0);
    const SymScalar second = Var(L"____DUMMY1", 3.0);
    const KRGObject w = engine.AddPoint(first, second, true);
    Add(new SymCoordinates(w.Get(), SymVector(first, second)));
    system.RegisterForce(new AppliedForce(p.Get(), SymVector(Int(0), -first)));
    system.RegisterForce(new AppliedForce(r.Get(), SymVector(Int(0), -second)));
    system.Refresh();
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    for (const wchar_t* name : {L"____DUMMY0", L"____DUMMY1"})
    {
        bool known = false;
        engine.Variables().scalar_map->Find(name, known);
        ASSERT_TRUE(known) << name;
    }

    struct Case
    {
        const char* name;
        KRGObject* constraint;
        double magnitude;
        const wchar_t* mentions;  // the document's variable the reaction keeps, or null
    };
    const Case cases[] = {{"hanging distance", &distance, kWeight + 4, L"____DUMMY0"},
                          {"hanging incidence", &incidence, 0, nullptr},
                          {"slope incidence", &slopeIncidence, kWeight / std::numbers::sqrt2, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Reaction<SymScalar> symbolic = system.GetReaction(c.constraint->Get());
        const Reaction<KRReal> numeric = system.GetNumericReaction(c.constraint->Get());
        ASSERT_TRUE(symbolic.valid);
        ASSERT_TRUE(numeric.valid);
        EXPECT_NEAR(std::fabs(Number(symbolic.value)), c.magnitude, 1e-6) << Text(symbolic.value);
        EXPECT_NEAR(std::fabs(numeric.value.value), c.magnitude, 1e-4 * kWeight);
        if (c.mentions)
        {
            EXPECT_NE(Text(symbolic.value).find(c.mentions), std::wstring::npos) << Text(symbolic.value);
        }
    }
    const Reaction<SymVector> held = system.GetReactionVector(coordinates.Get());
    const Reaction<s_vector> heldNumeric = system.GetNumericReactionVector(coordinates.Get());
    ASSERT_TRUE(held.valid);
    ASSERT_TRUE(heldNumeric.valid);
    EXPECT_NEAR(Number(held.value.GetX()), 0.0, 1e-6) << Text(held.value.GetX());
    EXPECT_NEAR(Number(held.value.GetY()), -kWeight - 3, 1e-6) << Text(held.value.GetY());
    EXPECT_NE(Text(held.value.GetY()).find(L"____DUMMY1"), std::wstring::npos) << Text(held.value.GetY());
    EXPECT_NEAR(heldNumeric.value.x.value, 0.0, 1e-4 * kWeight);
    EXPECT_NEAR(heldNumeric.value.y.value, -kWeight - 3, 1e-4 * kWeight);
}

TEST_F(ReactionsTest, ACancelLeavesTheFigureAsFound)
{
    auto* canceller = new CancellingForce(q.Get());
    system.RegisterForce(canceller);
    const Snapshot before = Take();
    struct Case
    {
        const char* name;
        int countdown;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"distance", 0, [&] { system.GetReaction(distance.Get()); }},
        {"incidence", 0, [&] { system.GetReaction(incidence.Get()); }},
        {"coordinates", 1, [&] { system.GetReactionVector(coordinates.Get()); }},
        {"pin", 1, [&] { system.GetPinReaction(p.Get(), nullptr); }},
        {"numeric distance", 1, [&] { system.GetNumericReaction(distance.Get()); }},
        {"numeric incidence", 1, [&] { system.GetNumericReaction(incidence.Get()); }},
        {"numeric coordinates", 2, [&] { system.GetNumericReactionVector(coordinates.Get()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        canceller->countdown = c.countdown;
        EXPECT_THROW(c.ask(), AlgebraCancel::Exception);
        canceller->countdown = -1;
        ExpectLeftAsFound(before);
        // The next reaction runs as if nothing had happened.
        EXPECT_NEAR(Number(system.GetReaction(distance.Get()).value), kWeight, 1e-6);
    }
}

// One refresh asks its reactions one after another: inside a round they share the figure's
// preparation, and each comes out as it does when asked alone, the pin reaction and a reaction
// that follows a cancelled one included.
TEST_F(ReactionsTest, ReactionsAskedInOneRoundAreThoseAskedAlone)
{
    auto* canceller = new CancellingForce(q.Get());
    system.RegisterForce(canceller);
    const Snapshot before = Take();
    const auto scalars = [&] {
        std::vector<double> numbers;
        for (const KRGObject* constraint : {&distance, &incidence, &slopeDistance, &slopeIncidence})
            numbers.push_back(system.GetNumericReaction(constraint->Get()).value.value);
        const s_vector held = system.GetNumericReactionVector(coordinates.Get()).value;
        const s_vector pin = system.GetNumericPinReaction(p.Get(), nullptr).value;
        for (const KRReal& each : {held.x, held.y, pin.x, pin.y})
            numbers.push_back(each.value);
        return numbers;
    };
    const std::vector<double> alone = scalars();
    ASSERT_EQ(alone.size(), 8u);
    EXPECT_NEAR(alone[0], kWeight, 1e-6 * kWeight);
    {
        MechanicsSystem::NumericReactionRound round(&system);
        const std::vector<double> shared = scalars();
        ASSERT_EQ(shared.size(), alone.size());
        for (std::size_t i = 0; i < alone.size(); ++i)
            EXPECT_DOUBLE_EQ(shared[i], alone[i]) << "reaction " << i;
        canceller->countdown = 1;
        EXPECT_THROW(system.GetNumericReaction(incidence.Get()), AlgebraCancel::Exception);
        canceller->countdown = -1;
        EXPECT_DOUBLE_EQ(system.GetNumericReaction(distance.Get()).value.value, alone[0]);
    }
    ExpectLeftAsFound(before);
}

// A reaction along a constraint's own value moves numbers only, so its steps run on the plan
// that stands; a change of the figure between rounds is planned again. Here a second mass 2
// hangs at W = (0, -8), 3 below P: the distance OP then holds both weights and PW one (the
// vertical line through O, P and W is the equilibrium), while the other supports carry what
// they carried.
TEST_F(ReactionsTest, AFigureChangedBetweenRoundsIsPlannedAgain)
{
    struct Case
    {
        const char* name;
        KRGObject* constraint;
        double weight;
    };
    const auto ask = [&](const std::vector<Case>& cases) {
        MechanicsSystem::NumericReactionRound round(&system);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const Reaction<KRReal> numeric = system.GetNumericReaction(c.constraint->Get());
            ASSERT_TRUE(numeric.valid);
            EXPECT_NEAR(numeric.value.value, c.weight, 1e-4 * kWeight);
        }
        const s_vector held = system.GetNumericReactionVector(coordinates.Get()).value;
        EXPECT_NEAR(held.x.value, 0.0, 1e-4 * kWeight);
        EXPECT_NEAR(held.y.value, -kWeight, 1e-4 * kWeight);
        EXPECT_EQ(engine.Solver().unsolved, 0);
    };
    ask({{"hanging distance", &distance, kWeight}, {"slope distance", &slopeDistance, kWeight / std::numbers::sqrt2}});

    const KRGObject w = engine.AddPoint(Real(0), Real(-8), true);
    KRGObject lower = Add(new SymDistance(p.Get(), w.Get(), Real(3), true));
    system.RegisterForce(new MassObject(w.Get(), Real(2), KRReal(2.0)));
    ask({{"upper distance, two masses", &distance, 2 * kWeight},
         {"lower distance", &lower, kWeight},
         {"slope distance", &slopeDistance, kWeight / std::numbers::sqrt2}});
    // Asked twice over, the reactions leave the figure where it stands.
    ask({{"upper distance again", &distance, 2 * kWeight}, {"lower distance again", &lower, kWeight}});
    EXPECT_NEAR(w->point().x.value, 0.0, 1e-9);
    EXPECT_NEAR(w->point().y.value, -8.0, 1e-9);
    EXPECT_NEAR(p->point().y.value, -5.0, 1e-9);
}

} // namespace

}  // namespace file_ReactionsTest
