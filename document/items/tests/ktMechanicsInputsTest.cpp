// The mechanics input items over real mechanics objects on a real facade: masses and moments
// read afresh from their objects, identity attachment tests, the spring-damper-actuator's
// value block and its round trip through the engine law, the prescribed velocity and
// acceleration of a motor and of an applied velocity, and the motion classification of the
// constraints.

#include "engine/testing/FacadeFigure.h"
#include "PlacementBuilding.h"
#include "ValuedItemTesting.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/items/ktAngle.h"
#include "document/testing/DisplayDoubles.h"
#include "engine/core/Builders.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktSpringDamperActuatorAttachment.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/Drivers.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace file_ktMechanicsInputsTest {

using namespace algebra_building;

template <class Item>
class Retargetable : public Item
{
public:
    using Item::Item;
    void SetObject(KRGObject object) { this->engineObject = std::move(object); }
};

std::wstring Name(const SymScalar& scalar)
{
    const RVVariable* variable = RVVariable::From(scalar.Node());
    return variable ? variable->Name().AsString() : std::wstring(L"(no variable)");
}

bool Excluded(const SymScalar& scalar)
{
    const RVVariable* variable = RVVariable::From(scalar.Node());
    return variable && variable->IsExcluded();
}

std::wstring ScalarText(const SymScalar& scalar)
{
    return SymExpression(scalar).AsString(15);
}

struct MechanicsInputs : ::testing::Test
{
    FacadeFigure figure;
    MechanicsSystem mechanics{figure.facade};
    KRGObject p = figure.Point(1.0, 2.0);
    KRGObject q = figure.Point(4.0, 6.0);
    std::shared_ptr<ktPoint> pItem = std::make_shared<ktPoint>(p);
    std::shared_ptr<ktPoint> qItem = std::make_shared<ktPoint>(q);

    MechanicsInputs() { figure.facade.ResolveConstraints(); }

    template <class Object>
    KRGObject Force(Object* object)
    {
        KRGObject held(object);
        mechanics.RegisterForce(object);
        return held;
    }
    KRGObject Mass(const SymScalar& m) { return Force(new MassObject(p.Get(), m, m.CachedValue())); }
    KRGObject Line() { return figure.facade.AddSegment(p, q, false); }
    KRGObject LinearLaw(const ktSpringDamperActuatorValues& values)
    {
        return Force(new SpringDamperActuatorForceObject(p.Get(), q.Get(), values.CreateEngineObject().Get()));
    }
    KRGObject RotationalLaw(const ktSpringDamperActuatorValues& values)
    {
        const KRGObject o = figure.Point(0.0, 0.0);
        const KRGObject first = figure.facade.AddSegment(o, p, false);
        const KRGObject second = figure.facade.AddSegment(o, q, false);
        return Force(new RotationalSpringDamperActuatorForceObject(first.Get(), second.Get(),
                                                                   values.CreateEngineObject().Get()));
    }
    // A block with every part enabled and named values.
    static ktSpringDamperActuatorValues Enabled()
    {
        ktSpringDamperActuatorValues values;
        values.SetSpring(Var(L"k", 2.0), Var(L"L", 3.0), true);
        values.SetDamper(Var(L"c", 0.5), true);
        values.SetActuator(Var(L"F", 1.0), Var(L"_d"), Var(L"_v"), true);
        return values;
    }
};

TEST_F(MechanicsInputs, AMassReportsItsObjectsCurrentValueAndKeepsTheLastWhenTheObjectChangesKind)
{
    const KRGObject object = Mass(Var(L"m"));
    Retargetable<ktMass> mass(object, pItem);
    EXPECT_EQ(mass.GetMassObject(), object.Get());
    EXPECT_EQ(Text(mass.GetValue()), L"m");
    EXPECT_EQ(std::wstring(mass.GetValueText().ToStdWstring()), L"m");

    static_cast<MassObject*>(object.Get())->SetMass(Var(L"M"));
    EXPECT_EQ(Text(mass.GetValue()), L"M");
    ktResult result;
    mass.GetValue(result);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(result.currentValue), L"M");

    // An object of another kind is not read: the value read last stays.
    mass.SetObject(Force(new MomentObject(Line().Get(), Var(L"I"), KRReal(0.0))));
    EXPECT_EQ(mass.GetMassObject(), nullptr);
    EXPECT_EQ(Text(mass.GetValue()), L"M");

    // Never read: the empty value and the empty text.
    const ktMass empty(KRGObject(), pItem);
    EXPECT_TRUE(empty.GetValue().IsEmpty());
    EXPECT_TRUE(empty.GetValueText().empty());
}

TEST_F(MechanicsInputs, AMomentReadsOnlyAMomentObject)
{
    const KRGObject line = Line();
    const KRGObject object = Force(new MomentObject(line.Get(), Var(L"I"), KRReal(0.0)));
    const auto lineItem = std::make_shared<ktLineSegment>(line);
    const ktMoment moment(object, lineItem);
    EXPECT_EQ(moment.GetMomentObject(), object.Get());
    EXPECT_EQ(Text(moment.GetValue()), L"I");
    EXPECT_TRUE(moment.IsAttachedTo(line));

    const ktMoment onMass(Mass(Real(2.0)), lineItem);
    EXPECT_EQ(onMass.GetMomentObject(), nullptr);
    EXPECT_TRUE(onMass.GetValue().IsEmpty());
}

TEST_F(MechanicsInputs, AttachmentIsIdentityNotEquality)
{
    // A point at the same place is another object.
    const KRGObject twin = figure.Point(1.0, 2.0);
    const ktMass mass(Mass(Real(1.0)), pItem);
    EXPECT_TRUE(mass.IsAttachedTo(p));
    EXPECT_FALSE(mass.IsAttachedTo(twin));
    EXPECT_FALSE(mass.IsAttachedTo(KRGObject()));

    const ktVelocityAcceleration motion(KRGObject(), pItem);
    EXPECT_TRUE(motion.IsAttachedTo(p));
    EXPECT_FALSE(motion.IsAttachedTo(twin));

    // A parent that went matches nothing.
    auto gone = std::make_shared<ktPoint>(twin);
    const ktMass orphan(Mass(Real(1.0)), gone);
    gone.reset();
    EXPECT_FALSE(orphan.IsAttachedTo(twin));
}

TEST_F(MechanicsInputs, ASpringDamperActuatorIsBetweenItsPointsInEitherOrder)
{
    auto second = std::make_shared<ktPoint>(q);
    const ktSpringDamperActuatorLinear element(LinearLaw(Enabled()), pItem, second, Enabled());
    EXPECT_TRUE(element.IsBetween(p, q));
    EXPECT_TRUE(element.IsBetween(q, p));
    EXPECT_FALSE(element.IsBetween(p, p));
    EXPECT_FALSE(element.IsBetween(p, figure.Point(4.0, 6.0)));
    second.reset();
    EXPECT_FALSE(element.IsBetween(p, q));
    EXPECT_FALSE(element.IsBetween(q, p));
}

TEST_F(MechanicsInputs, DefaultsAreDisabledFreshNamedVariablesWithTheActuatorsOwnTwoExcluded)
{
    ktSpringDamperActuatorValues values;
    values.SetDefaults(&figure.facade);
    EXPECT_FALSE(values.springEnabled);
    EXPECT_FALSE(values.damperEnabled);
    EXPECT_FALSE(values.actuatorEnabled);

    struct Case
    {
        const char* what;
        SymScalar scalar;
        double value;
        bool excluded;
    };
    const Case cases[] = {
        {"spring constant", values.springConstant, 1.0, false},
        {"spring length", values.springLength, 1.0, false},
        {"damper coefficient", values.damperCoefficient, 1.0, false},
        {"actuator force", values.actuatorForce, 1.0, false},
        {"actuator distance", values.actuatorDistance, 0.0, true},
        {"actuator velocity", values.actuatorVelocity, 0.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(RVVariable::From(c.scalar.Node()), nullptr);
        EXPECT_DOUBLE_EQ(RVVariable::From(c.scalar.Node())->Value().value, c.value);
        EXPECT_EQ(Excluded(c.scalar), c.excluded);
    }
    EXPECT_EQ(Name(values.actuatorDistance), L"_d");
    EXPECT_EQ(Name(values.actuatorVelocity), L"_v");
    // The constant is k and the length L; the four generated names differ.
    EXPECT_EQ(Name(values.springConstant), L"k");
    EXPECT_EQ(Name(values.springLength), L"L");
    EXPECT_NE(Name(values.damperCoefficient), Name(values.actuatorForce));

    // Without a facade nothing changes.
    ktSpringDamperActuatorValues untouched;
    untouched.SetDefaults(nullptr);
    EXPECT_EQ(ScalarText(untouched.springConstant), L"0");
    EXPECT_EQ(ScalarText(untouched.actuatorDistance), L"0");
}

TEST_F(MechanicsInputs, TheExclusionMarkTravelsWithTheVariablesSerialisation)
{
    ktSpringDamperActuatorValues values;
    values.SetDefaults(&figure.facade);
    const RefCountHandle<KRBufObject> buffer = SymExpression(values.actuatorDistance).WriteToBuffer();
    ASSERT_TRUE(buffer);
    SymExpression read;
    ASSERT_TRUE(read.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength())));
    ASSERT_FALSE(read.IsEmpty());
    const SymScalar scalar = read.Object()->AsScalar();
    EXPECT_EQ(Name(scalar), L"_d");
    EXPECT_TRUE(Excluded(scalar));
}

TEST_F(MechanicsInputs, AnAllDisabledBlockStillMakesAllThreePartsDisabled)
{
    const RefCountHandle<SpringDamperActuator> law = ktSpringDamperActuatorValues().CreateEngineObject();
    ASSERT_TRUE(law);
    EXPECT_NE(law->GetSpring(), nullptr);
    EXPECT_NE(law->GetDamper(), nullptr);
    EXPECT_NE(law->GetActuator(), nullptr);
    EXPECT_FALSE(law->HasSpring());
    EXPECT_FALSE(law->HasDamper());
    EXPECT_FALSE(law->HasActuator());
    // No part acts: the law gives no force.
    EXPECT_DOUBLE_EQ(law->GetNumericForce(KRReal(2.0), KRReal(1.0)).value, 0.0);
}

TEST_F(MechanicsInputs, ReadValuesGivesTheEnabledPartsAndLeavesTheOthers)
{
    ktSpringDamperActuatorValues given = Enabled();
    given.damperEnabled = false;
    const ktSpringDamperActuatorLinear element(LinearLaw(given), pItem, qItem, given);

    ktSpringDamperActuatorValues read;
    element.ReadValues(read);
    EXPECT_TRUE(read.springEnabled);
    EXPECT_EQ(Name(read.springConstant), L"k");
    EXPECT_EQ(Name(read.springLength), L"L");
    EXPECT_FALSE(read.damperEnabled);
    EXPECT_EQ(ScalarText(read.damperCoefficient), L"0");
    EXPECT_TRUE(read.actuatorEnabled);
    EXPECT_EQ(Name(read.actuatorForce), L"F");
    EXPECT_EQ(Name(read.actuatorDistance), L"_d");
    EXPECT_TRUE(Excluded(read.actuatorVelocity));

    // The spring of (k = 2, L = 3) stretched to 5 pulls with 2 (5 - 3) = 4, the actuator
    // adds its 1: the values reached the engine as what they are.
    SpringDamperActuatorForceObject* force = element.GetForceObject();
    ASSERT_NE(force, nullptr);
    EXPECT_DOUBLE_EQ(force->Law().GetNumericForce(KRReal(5.0), KRReal(0.0)).value, -4.0 + 1.0);

    // Nothing to read from an item without its force object.
    const ktSpringDamperActuatorLinear onMass(Mass(Real(1.0)), pItem, qItem, given);
    ktSpringDamperActuatorValues untouched;
    onMass.ReadValues(untouched);
    EXPECT_FALSE(untouched.springEnabled);
    EXPECT_EQ(ScalarText(untouched.springConstant), L"0");
}

TEST_F(MechanicsInputs, ApplyValuesSwapsTheLawOnlyOnTheItemsOwnKindOfForceObject)
{
    ktSpringDamperActuatorValues disabled;
    const KRGObject linearObject = LinearLaw(disabled);
    ktSpringDamperActuatorLinear linear(linearObject, pItem, qItem, disabled);
    const SpringDamperActuator* before = &linear.GetForceObject()->Law();
    ASSERT_TRUE(linear.ApplyValues(Enabled()));
    // The same force object with a new law.
    EXPECT_EQ(linear.GetEngineObject().Get(), linearObject.Get());
    EXPECT_NE(&linear.GetForceObject()->Law(), before);
    EXPECT_TRUE(linear.GetForceObject()->Law().HasSpring());

    ktSpringDamperActuatorLinear onMass(Mass(Real(1.0)), pItem, qItem, disabled);
    EXPECT_FALSE(onMass.ApplyValues(Enabled()));

    // The rotational kind takes only the rotational force object.
    const KRGObject rotationalObject = RotationalLaw(disabled);
    ktSpringDamperActuatorRotational rotational(rotationalObject, pItem, qItem, disabled, vnAngleQuadrant());
    EXPECT_EQ(rotational.GetForceObject(), nullptr);
    ASSERT_NE(rotational.GetRotationalForceObject(), nullptr);
    ASSERT_TRUE(rotational.ApplyValues(Enabled()));
    EXPECT_TRUE(rotational.GetRotationalForceObject()->Law().HasDamper());
    ktSpringDamperActuatorRotational rotationalOnLinear(linearObject, pItem, qItem, disabled, vnAngleQuadrant());
    EXPECT_FALSE(rotationalOnLinear.ApplyValues(Enabled()));
    EXPECT_EQ(linear.GetRotationalForceObject(), nullptr);
}

TEST_F(MechanicsInputs, PartPositionsGoToThePartsOwnSubPlacement)
{
    ktSpringDamperActuatorLinear element(LinearLaw(Enabled()), pItem, qItem, Enabled());
    element.SetPartPosition(s_point(7.0, 8.0), 2, 0);
    const auto* composite = dynamic_cast<ktSpringDamperActuatorAttachment*>(element.GetBehavior().get());
    ASSERT_NE(composite, nullptr);
    ExpectNear(composite->GetSubBehavior(2)->GetPosition(element, 0), 7.0, 8.0);
    ExpectNear(element.GetPartPosition(2, 0), 7.0, 8.0);
    // A part the placement has no sub-placement for sits at the origin.
    ExpectNear(element.GetPartPosition(9, 0), 0.0, 0.0);
    element.SetBehavior(nullptr);
    ExpectNear(element.GetPartPosition(2, 0), 0.0, 0.0);
}

TEST_F(MechanicsInputs, AMotorGivesScalarsAnAppliedVelocityVectors)
{
    const KRGObject distance = figure.facade.AddDistance(p, q, Real(5.0));
    ASSERT_TRUE(distance);
    KRGObject motorObject(new Motor(mechanics, distance, Var(L"w"), Var(L"a")));
    mechanics.RegisterDriver(static_cast<MechanicsObject*>(motorObject.Get()));
    auto constraintItem = std::make_shared<ktDistanceConstraint>();
    ktVelocityAcceleration motor(motorObject, constraintItem);

    SymExpression velocity, acceleration;
    ASSERT_TRUE(motor.GetValues(velocity, acceleration));
    EXPECT_EQ(velocity.Object()->Kind(), SymKind::Scalar);
    EXPECT_EQ(velocity.AsString(15), L"w");
    EXPECT_EQ(acceleration.AsString(15), L"a");

    // A value of the other shape is refused and the motor keeps its values.
    EXPECT_FALSE(motor.SetValues(SymExpression(SymVector(Real(1.0), Real(2.0))), SymExpression(Var(L"b"))));
    EXPECT_TRUE(motor.SetValues(SymExpression(Var(L"u")), SymExpression(Var(L"b"))));
    ASSERT_TRUE(motor.GetValues(velocity, acceleration));
    EXPECT_EQ(velocity.AsString(15), L"u");
    EXPECT_EQ(acceleration.AsString(15), L"b");

    const KRGObject coordinates = figure.facade.AddCoordinates(p, Real(1.0), Real(2.0));
    ASSERT_TRUE(coordinates);
    KRGObject appliedObject(new AppliedVelocity(mechanics, coordinates, SymVector(Real(1.0), Real(0.0)),
                                                SymVector(Real(0.0), Real(-1.0))));
    ktVelocityAcceleration applied(appliedObject, constraintItem);
    ASSERT_TRUE(applied.GetValues(velocity, acceleration));
    EXPECT_EQ(velocity.Object()->Kind(), SymKind::Vector);
    EXPECT_EQ(acceleration.Object()->Kind(), SymKind::Vector);
    EXPECT_FALSE(applied.SetValues(SymExpression(Var(L"u")), SymExpression(Var(L"b"))));
    EXPECT_TRUE(applied.SetValues(SymExpression(SymVector(Real(3.0), Real(4.0))),
                                  SymExpression(SymPoint(Real(0.0), Real(0.0)))));
    const s_vector numeric = static_cast<AppliedVelocity*>(appliedObject.Get())->NumericVelocity();
    EXPECT_DOUBLE_EQ(numeric.x.value, 3.0);
    EXPECT_DOUBLE_EQ(numeric.y.value, 4.0);

    // Any other object: false, the outputs untouched.
    ktVelocityAcceleration other(Mass(Real(1.0)), constraintItem);
    SymExpression untouched(Var(L"z"));
    EXPECT_FALSE(other.GetValues(untouched, untouched));
    EXPECT_EQ(untouched.AsString(15), L"z");
    EXPECT_FALSE(other.SetValues(SymExpression(Var(L"u")), SymExpression(Var(L"b"))));
}

TEST_F(MechanicsInputs, ReplacePointMovesTheMotionFromTheOldObjectOnly)
{
    const KRGObject first = figure.facade.AddDistance(p, q, Real(5.0));
    const KRGObject second = figure.facade.AddCoordinates(q, Real(4.0), Real(6.0));
    KRGObject motorObject(new Motor(mechanics, first, Real(1.0), Real(0.0)));
    ktVelocityAcceleration motor(motorObject, pItem);
    const auto* driver = static_cast<Motor*>(motorObject.Get());

    motor.ReplacePoint(second, p);
    EXPECT_EQ(driver->DrivenObject(), first.Get());
    motor.ReplacePoint(first, second);
    EXPECT_EQ(driver->DrivenObject(), second.Get());
    motor.ReplacePoint(second, KRGObject());
    EXPECT_EQ(driver->DrivenObject(), second.Get());
}

TEST_F(MechanicsInputs, ADrivenValueIsOfferedWhenItIsALoneVariable)
{
    const KRGObject o = figure.Point(0.0, 0.0);
    const KRGObject first = figure.facade.AddSegment(o, p, false);
    const KRGObject second = figure.facade.AddSegment(o, q, false);
    const SymScalar theta = Var(L"θ", 30.0);
    const KRGObject byVariable = figure.facade.AddDistance(p, q, Var(L"d", 5.0));
    const KRGObject byNumber = figure.facade.AddDistance(o, p, Real(3.0));
    // Typed in degrees: pi theta / 180.
    const KRGObject angle = figure.facade.AddAngle(first, second, Pi() * theta / Int(180), 1, 1, false);
    ASSERT_TRUE(byVariable && byNumber && angle);

    FixedDisplayDepth depth(24);
    InitDefaultDisplayProperties();
    struct Case
    {
        const char* what;
        KRGObject edge;
        int angleMode;
        bool offered;
        bool degrees;
    };
    const Case cases[] = {
        {"distance by a variable", byVariable, 1, true, false},
        {"distance by a number", byNumber, 0, false, false},
        {"angle in degrees", angle, 1, true, true},
        {"angle in radians", angle, 0, false, false},
        {"a point", p, 0, false, false},
        {"nothing", KRGObject(), 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDisplayProperties::SetDefaultAngleMode(c.angleMode, DisplayKind::Math);
        bool degrees = !c.degrees;
        EXPECT_EQ(IsDrivenValueVariable(c.edge, degrees), c.offered);
        EXPECT_EQ(degrees, c.degrees);
    }
    ktDisplayProperties::SetDefaultAngleMode(0, DisplayKind::Math);
    FreeDefaultDisplayProperties();
}

TEST(MechanicsMotionClassification, EachConstraintKindTakesItsMotion)
{
    const auto direction = [](int kind) {
        auto item = std::make_shared<ktDirectionConstraint>();
        item->kind = static_cast<ktDirectionKind>(kind);
        return std::shared_ptr<ktItem>(item);
    };
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        bool angular, linear, vector;
    };
    const Case cases[] = {
        {"angle", std::make_shared<ktAngleConstraint>(), true, false, false},
        {"direction of type 1", direction(1), true, false, false},
        {"direction of type 0", direction(0), false, true, false},
        {"direction of type 2", direction(2), false, false, false},
        {"distance", std::make_shared<ktDistanceConstraint>(), false, true, false},
        {"circle radius", std::make_shared<ktCircleRadiusConstraint>(), false, true, false},
        {"proportional point", std::make_shared<ktPointProportional>(), false, true, false},
        {"coordinates", std::make_shared<ktCoordinateConstraint>(), false, false, true},
        {"coefficients", std::make_shared<ktVectorCoefficientConstraint>(), false, false, true},
        {"distance measure", std::make_shared<ktDistanceMeasure>(), false, false, false},
        {"gone", nullptr, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsAngularMotionConstraint(c.item), c.angular);
        EXPECT_EQ(IsLinearMotionConstraint(c.item), c.linear);
        EXPECT_EQ(IsVectorMotionConstraint(c.item), c.vector);
    }
}

} // namespace file_ktMechanicsInputsTest
