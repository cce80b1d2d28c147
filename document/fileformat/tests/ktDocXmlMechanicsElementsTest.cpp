// The mechanics elements in the document text: the round trip of a mechanism holding every
// kind of mechanics input and output, made through the edits, with values, names, value
// modes, label and part places, parents and display records; the spring values kept apart;
// the parts a spring-damper-actuator writes; hand-made texts with missing values, wrong parent
// counts, missing or odd flags and places that are not numbers.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlExpressionElements.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace file_ktDocXmlMechanicsElementsTest
{
using namespace reader_testing;
using algebra_building::Real;

ktValue ScalarValue(double value) { return ktValue(SymExpression(Real(value)), 0); }
ktValue VectorValue(double x, double y) { return ktValue(SymExpression(SymVector(Real(x), Real(y))), 0); }

double NumberOf(const SymScalar& scalar)
{
    SymScalar copy = scalar;
    copy.ReevaluateReals();
    return copy.CachedValue().value;
}

// The numbers of an expression: one for a scalar, two for a vector or point, none when empty.
std::vector<double> Numbers(const SymExpression& expression)
{
    if (expression.IsEmpty())
        return {};
    if (expression.Object()->Kind() == SymKind::Scalar)
        return {NumberOf(expression.Object()->AsScalar())};
    const SymVector vector = expression.Object()->AsVector();
    return {NumberOf(vector.GetX()), NumberOf(vector.GetY())};
}

std::string Text(const SymExpression& expression)
{
    return expression.IsEmpty() ? std::string() : std::string(wxString(expression.AsString(15)).ToStdString());
}

template <class T>
std::vector<std::shared_ptr<T>> All(ktDoc& document)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& item : document.GetItemSet()->GetItems())
        if (auto typed = std::dynamic_pointer_cast<T>(item))
            found.push_back(typed);
    return found;
}

// The storage position of an item; -1 for none.
int PositionOf(ktDoc& document, const std::shared_ptr<ktItem>& item)
{
    const auto items = document.GetItemSet()->GetItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == item)
            return static_cast<int>(i);
    return -1;
}

ktResult ResultOf(const ktItem& item, bool second = false)
{
    if (const auto* one = dynamic_cast<const ktItemSymbolicResult*>(&item))
        return one->GetGenerator().GetEvaluation().GetResult();
    if (const auto* two = dynamic_cast<const ktItemTwoSymbolicResults*>(&item))
        return two->GetGenerator(second).GetEvaluation().GetResult();
    return ktResult();
}

void ExpectSamePoint(const s_point& a, const s_point& b)
{
    EXPECT_NEAR(a.x.value, b.x.value, 1e-9);
    EXPECT_NEAR(a.y.value, b.y.value, 1e-9);
}

// Everything a spring-damper-actuator's block says, as text.
std::string BlockText(const ktSpringDamperActuator& element)
{
    ktSpringDamperActuatorValues values;
    element.ReadValues(values);
    std::string text;
    if (values.actuatorEnabled)
        text += "actuator " + Text(SymExpression(values.actuatorForce)) + " " +
                Text(SymExpression(values.actuatorDistance)) + " " + Text(SymExpression(values.actuatorVelocity)) +
                ";";
    if (values.damperEnabled)
        text += "damper " + Text(SymExpression(values.damperCoefficient)) + ";";
    if (values.springEnabled)
        text += "spring " + Text(SymExpression(values.springConstant)) + " " +
                Text(SymExpression(values.springLength)) + ";";
    return text;
}

// The part of the text from the element's start to its end; empty without one.
std::string ElementOf(const std::string& text, const std::string& element, std::size_t from = 0)
{
    const std::size_t start = text.find("<" + element + " ", from);
    if (start == std::string::npos)
        return std::string();
    const std::size_t end = text.find("</" + element + ">", start);
    return end == std::string::npos ? std::string() : text.substr(start, end - start);
}

// What a mechanics item carries beyond the harness's checks, item by item in storage order.
void ExpectSameMechanics(ktDoc& first, ktDoc& second)
{
    const auto a = first.GetItemSet()->GetItems();
    const auto b = second.GetItemSet()->GetItems();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto* mine = dynamic_cast<ktAttachedItem*>(a[i].get());
        const auto* theirs = dynamic_cast<ktAttachedItem*>(b[i].get());
        if (!mine || !theirs)
            continue;
        for (int p = 0; p < mine->GetParentCount(); ++p)
            EXPECT_EQ(PositionOf(first, mine->GetParent(p).lock()), PositionOf(second, theirs->GetParent(p).lock()));
        if (const auto* load = dynamic_cast<const ktAppliedLoad*>(mine))
        {
            EXPECT_EQ(std::string(load->GetValueText().ToStdString()),
                      std::string(dynamic_cast<const ktAppliedLoad*>(theirs)->GetValueText().ToStdString()));
            EXPECT_EQ(mine->GetEngineObject()->type_code(), theirs->GetEngineObject()->type_code());
        }
        if (const auto* element = dynamic_cast<const ktSpringDamperActuator*>(mine))
        {
            const auto* other = dynamic_cast<const ktSpringDamperActuator*>(theirs);
            EXPECT_EQ(BlockText(*element), BlockText(*other));
            for (int part = 1; part <= 3; ++part)
                ExpectSamePoint(element->GetPartPosition(part, 1), other->GetPartPosition(part, 1));
            continue;
        }
        ExpectSamePoint(mine->GetAttachmentPoint(1), theirs->GetAttachmentPoint(1));
        if (const auto* result = dynamic_cast<const ktItemSymbolicResult*>(mine))
            EXPECT_EQ(result->GetNameString(), dynamic_cast<const ktItemSymbolicResult*>(theirs)->GetNameString());
        if (const auto* two = dynamic_cast<const ktVelocityAccelerationMeasure*>(mine))
        {
            const auto* other = dynamic_cast<const ktVelocityAccelerationMeasure*>(theirs);
            EXPECT_EQ(two->GetName(false).AsString(), other->GetName(false).AsString());
            EXPECT_EQ(two->GetName(true).AsString(), other->GetName(true).AsString());
        }
        if (dynamic_cast<const ktItemSymbolicResult*>(mine) || dynamic_cast<const ktItemTwoSymbolicResults*>(mine))
        {
            EXPECT_EQ(a[i]->GetValueMode(), b[i]->GetValueMode());
            for (const bool secondResult : {false, true})
            {
                const ktResult r = ResultOf(*a[i], secondResult);
                const ktResult q = ResultOf(*b[i], secondResult);
                if (a[i]->GetValueMode() == ktValueMode::Symbolic && r.status == ktResultStatus::Complete)
                {
                    EXPECT_EQ(q.status, ktResultStatus::Complete);
                    EXPECT_EQ(Numbers(r.currentValue.GetExpression(0)), Numbers(q.currentValue.GetExpression(0)));
                }
            }
        }
        if (const auto* released = dynamic_cast<const ktResultantAcceleration*>(mine))
            EXPECT_EQ(released->resultFlag, dynamic_cast<const ktResultantAcceleration*>(theirs)->resultFlag);
    }
}

// O (0, 0) and A (0, -10) with the segment OA and the vector from O to A, B (6, 0) with the
// segment OB, and P (0.2, -5) kept on OA by an incidence.
struct Mechanism
{
    ktDoc* document;
    std::shared_ptr<ktItem> o, a, b, p, oa, ob, oaVector, incidence;

    explicit Mechanism(ktDoc* on) : document(on)
    {
        o = Point(0, 0);
        a = Point(0, -10);
        b = Point(6, 0);
        p = Point(0.2, -5);
        oa = document->AddLineSegment(o, a).lock();
        ob = document->AddLineSegment(o, b).lock();
        oaVector = document->AddVector(o, a).lock();
        incidence = document->AddIncidence(p, oa).lock();
    }
    std::shared_ptr<ktItem> Point(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }
};

ktSpringDamperActuatorValues SpringAndDamper(double constant, double length, double coefficient)
{
    ktSpringDamperActuatorValues values;
    values.SetSpring(Real(constant), Real(length), true);
    values.SetDamper(Real(coefficient), true);
    return values;
}

ktSpringDamperActuatorValues DamperOnly(double coefficient)
{
    ktSpringDamperActuatorValues values;
    values.SetDamper(Real(coefficient), true);
    return values;
}

// --- the round trip ---

class MechanicsRoundTrip : public FigureRoundTrip
{
protected:
    RoundTrip Check()
    {
        return RunComparing([](ktDoc& first, ktDoc& second, bool) { ExpectSameMechanics(first, second); });
    }
};

TEST_F(MechanicsRoundTrip, EveryInputAndOutputKindKeepsWhatItCarries)
{
    Mechanism m(document);
    const auto force = document->AddAppliedForce(m.p, VectorValue(0, -9.5)).lock();
    const auto along = document->AddAppliedForce(m.oaVector, ScalarValue(3)).lock();
    const auto friction = document->AddFrictionForce(m.a, ScalarValue(0.25)).lock();
    const auto torque = document->AddAppliedTorque(m.oa, ScalarValue(1.5)).lock();
    const auto mass = document->AddMass(m.p, ScalarValue(2)).lock();
    const auto moment = document->AddMoment(m.oa, ScalarValue(4)).lock();
    const auto linear = document->AddSpringDamperActuator(m.o, m.p, SpringAndDamper(7, 2, 0.5)).lock();
    const auto rotational = document->AddSpringDamperActuator(m.oa, m.ob, DamperOnly(3)).lock();
    // Made first among the outputs, as the text puts it first: the harness matches items in
    // storage order.
    const auto released =
        document->AddResultantAcceleration(m.incidence, ktValueMode::Real, nullptr, nullptr, false, true).lock();
    const SymExpression reactionValue{Real(0)};
    const SymExpression pinValue{SymVector(Real(0), Real(-19.6))};
    const auto reaction =
        document->AddReactionForceMeasure(m.incidence, ktValueMode::Symbolic, &reactionValue, nullptr, false).lock();
    const auto pin = document->AddPinReactionMeasure(m.p, m.oa, ktValueMode::Real, nullptr, nullptr, false).lock();
    const SymExpression velocity{SymVector(Real(1), Real(0))};
    const SymExpression acceleration{SymVector(Real(0), Real(2))};
    const auto rates = document->AddVelocityAccelerationMeasure(m.p, ktValueMode::Symbolic, &velocity, &acceleration,
                                                                nullptr, nullptr, false)
                           .lock();
    for (const auto& item : {force, along, friction, torque, mass, moment, linear, rotational, reaction, pin, released,
                             rates})
        ASSERT_TRUE(item);
    ASSERT_TRUE(dynamic_cast<ktSpringDamperActuatorLinear*>(linear.get()));
    ASSERT_TRUE(dynamic_cast<ktSpringDamperActuatorRotational*>(rotational.get()));

    // Places, modes, names and a display record of their own.
    auto* forceItem = dynamic_cast<ktAttachedItem*>(force.get());
    forceItem->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
    forceItem->DragAttachment(s_point(1.25, -4.5), 1);
    force->GetDisplayProperties().SetTextColour(wxColour(0x40, 0x50, 0x60));
    auto* spring = dynamic_cast<ktSpringDamperActuator*>(linear.get());
    spring->SetPartPosition(s_point(0.75, -2.25), 2, 1);
    spring->SetPartPosition(s_point(-0.5, -3.0), 3, 1);
    ASSERT_TRUE(dynamic_cast<ktReactionForceMeasure*>(reaction.get())->SetName("Rn"));
    dynamic_cast<ktAttachedItem*>(pin.get())->DragAttachment(s_point(2.0, -6.0), 1);
    auto* ratesItem = dynamic_cast<ktVelocityAccelerationMeasure*>(rates.get());
    ASSERT_TRUE(ratesItem->SetName(false, "vP"));
    ASSERT_TRUE(ratesItem->SetName(true, "aP"));

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    const std::string t1 = Narrowed(trip.t1);

    // Values worked out apart from the reader: the spring's constant 7 and length 2 stay
    // apart, the damper's 0.5 is there, the rotational element holds its damper only.
    const auto springs = All<ktSpringDamperActuator>(*trip.d2);
    ASSERT_EQ(springs.size(), 2u);
    EXPECT_TRUE(dynamic_cast<ktSpringDamperActuatorLinear*>(springs[0].get()));
    EXPECT_TRUE(dynamic_cast<ktSpringDamperActuatorRotational*>(springs[1].get()));
    ktSpringDamperActuatorValues read;
    springs[0]->ReadValues(read);
    ASSERT_TRUE(read.springEnabled && read.damperEnabled);
    EXPECT_FALSE(read.actuatorEnabled);
    EXPECT_DOUBLE_EQ(NumberOf(read.springConstant), 7.0);
    EXPECT_DOUBLE_EQ(NumberOf(read.springLength), 2.0);
    EXPECT_DOUBLE_EQ(NumberOf(read.damperCoefficient), 0.5);
    ExpectSamePoint(springs[0]->GetPartPosition(2, 1), s_point(0.75, -2.25));
    ExpectSamePoint(springs[0]->GetPartPosition(3, 1), s_point(-0.5, -3.0));
    EXPECT_EQ(BlockText(*springs[1]), "damper 3;");

    const auto loads = All<ktAppliedForce>(*trip.d2);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(Numbers(loads[0]->GetValueExpression()), (std::vector<double>{0.0, -9.5}));
    EXPECT_TRUE(loads[1]->GetForceAlongVectorObject());
    EXPECT_EQ(Numbers(loads[1]->GetValueExpression()), std::vector<double>{3.0});
    // The friction law comes back as friction, not as nothing.
    EXPECT_TRUE(loads[2]->GetFrictionObject());
    EXPECT_EQ(Numbers(loads[2]->GetValueExpression()), std::vector<double>{0.25});
    ExpectSamePoint(loads[0]->GetAttachmentPoint(1), s_point(1.25, -4.5));
    EXPECT_EQ(loads[0]->GetPlacementMode(), ktPlacementMode::ConstantDistance);
    ASSERT_EQ(All<ktMass>(*trip.d2).size(), 1u);
    EXPECT_EQ(Numbers(All<ktMass>(*trip.d2)[0]->GetValueExpression()), std::vector<double>{2.0});
    EXPECT_EQ(Numbers(All<ktMoment>(*trip.d2)[0]->GetValueExpression()), std::vector<double>{4.0});
    EXPECT_EQ(Numbers(All<ktAppliedTorque>(*trip.d2)[0]->GetValueExpression()), std::vector<double>{1.5});

    const auto readRates = All<ktVelocityAccelerationMeasure>(*trip.d2);
    ASSERT_EQ(readRates.size(), 1u);
    EXPECT_EQ(readRates[0]->GetName(false).AsString(), L"vP");
    EXPECT_EQ(readRates[0]->GetName(true).AsString(), L"aP");
    EXPECT_EQ(Numbers(ResultOf(*readRates[0], true).currentValue.GetExpression(0)),
              (std::vector<double>{0.0, 2.0}));
    EXPECT_EQ(All<ktReactionForceMeasure>(*trip.d2)[0]->GetNameString(), "Rn");
    EXPECT_EQ(All<ktPinReactionMeasure>(*trip.d2)[0]->GetValueMode(), ktValueMode::Real);
    EXPECT_TRUE(All<ktResultantAcceleration>(*trip.d2)[0]->resultFlag);

    // What the text says of them: both kinds of element are one, with the enabled parts only.
    const std::string rotationalText = ElementOf(t1, "spring_damper_actuator", t1.find("<spring_damper_actuator") + 1);
    EXPECT_NE(rotationalText.find("damper_x=\""), std::string::npos) << rotationalText;
    EXPECT_NE(rotationalText.find("name=\"damper_coefficient\""), std::string::npos);
    for (const char* absent : {"spring_x", "actuator_x", "spring_constant", "spring_length", "actuator_force"})
        EXPECT_EQ(rotationalText.find(absent), std::string::npos) << absent;
    EXPECT_NE(t1.find("<applied_force id=\""), std::string::npos);
    EXPECT_NE(ElementOf(t1, "velocity_acceleration_measure").find("name0=\"vP\" name1=\"aP\""), std::string::npos);
    EXPECT_NE(ElementOf(t1, "resultant_acceleration").find("visibility=\"1\""), std::string::npos);
}

// The order of the sections: inputs, then the resultant acceleration among the measurements,
// then the other outputs, which read the motion it releases.
TEST_F(MechanicsRoundTrip, TheResultantAccelerationComesBeforeTheOtherOutputs)
{
    Mechanism m(document);
    ASSERT_FALSE(document->AddMass(m.p, ScalarValue(2)).expired());
    ASSERT_FALSE(
        document->AddReactionForceMeasure(m.incidence, ktValueMode::Real, nullptr, nullptr, false).expired());
    ASSERT_FALSE(document->AddPinReactionMeasure(m.p, m.oa, ktValueMode::Real, nullptr, nullptr, false).expired());
    ASSERT_FALSE(document->AddVelocityAccelerationMeasure(m.p, ktValueMode::Real, nullptr, nullptr, nullptr, nullptr,
                                                          false)
                     .expired());
    ASSERT_FALSE(document->AddResultantAcceleration(m.incidence, ktValueMode::Real, nullptr, nullptr, false, false)
                     .expired());
    bool written = false;
    const std::string text = Narrowed(WriteDocumentBytes(*document, &written));
    EXPECT_TRUE(written);
    const std::size_t mass = text.find("<mass ");
    const std::size_t measurements = text.find("measurements");
    const std::size_t released = text.find("<resultant_acceleration ");
    const std::size_t outputs = text.find("mechanics outputs");
    ASSERT_NE(released, std::string::npos);
    EXPECT_LT(mass, measurements);
    EXPECT_LT(measurements, released);
    EXPECT_LT(released, outputs);
    for (const char* later : {"<reaction_force_measure ", "<pin_reaction_measure ", "<velocity_acceleration_measure "})
    {
        EXPECT_NE(text.find(later), std::string::npos) << later;
        EXPECT_LT(released, text.find(later)) << later;
    }
    // Kept only to hold its constraint released, it is written hidden and read back so.
    EXPECT_NE(ElementOf(text, "resultant_acceleration").find("visibility=\"0\""), std::string::npos);
    // Made last, it is read before the other outputs: the storage order is the text's.
    const RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
    ASSERT_TRUE(trip.d2);
    const auto readBack = All<ktResultantAcceleration>(*trip.d2);
    ASSERT_EQ(readBack.size(), 1u);
    EXPECT_FALSE(readBack[0]->resultFlag);
    EXPECT_LT(PositionOf(*trip.d2, readBack[0]), PositionOf(*trip.d2, All<ktReactionForceMeasure>(*trip.d2).at(0)));
    EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
}

// --- hand-made texts against a figure made through the edits ---

// The figure's items filed under ids the texts name, as a read of their own elements would.
class MechanicsText : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        figure = std::make_unique<Mechanism>(document);
        distance = document->AddDistanceConstraint(figure->o, figure->p, ScalarValue(5)).lock();
        ASSERT_TRUE(distance);
    }

    bool Read(const std::string& items, int mergeMode = 0)
    {
        reader = std::make_unique<ktDocXmlParser>(document, mergeMode);
        reader->RegisterItem("o", figure->o, -1);
        reader->RegisterItem("a", figure->a, -1);
        reader->RegisterItem("p", figure->p, -1);
        reader->RegisterItem("oa", figure->oa, -1);
        reader->RegisterItem("ob", figure->ob, -1);
        reader->RegisterItem("inc", figure->incidence, -1);
        reader->RegisterItem("dist", distance, -1);
        return ReadText(document, *reader, DocumentText(items));
    }

    static std::string Stored(const std::string& name, double value)
    {
        return StoredExpressionText(name, SymExpression(Real(value)), true);
    }
    static std::string StoredVector(const std::string& name, double x, double y)
    {
        return StoredExpressionText(name, SymExpression(SymVector(Real(x), Real(y))), true);
    }

    ktDoc* document = nullptr;
    std::unique_ptr<Mechanism> figure;
    std::shared_ptr<ktItem> distance;
    std::unique_ptr<ktDocXmlParser> reader;
};

TEST_F(MechanicsText, AForceWithoutPlaceKeepsTheEditsPlace)
{
    // Where the edit itself puts a new force on P, in a document of its own.
    ktDoc* other = FreshDocument();
    ASSERT_NE(other, nullptr);
    Mechanism elsewhere(other);
    const auto made = other->AddAppliedForce(elsewhere.p, VectorValue(0, -1)).lock();
    ASSERT_TRUE(made);
    const s_point editPlace = dynamic_cast<ktAttachedItem*>(made.get())->GetAttachmentPoint(1);

    struct Case
    {
        const char* what;
        std::string place;
    };
    const Case cases[] = {
        {"no x", ""},
        {"x not a number", "x=\"left\" y=\"2\""},
        {"x not finite", "x=\"inf\" y=\"2\""},
        {"y not finite", "x=\"3\" y=\"nan\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Read("<applied_force id=\"9\" index=\"-1\" draw_index=\"1\" " + c.place +
                         "><parent id=\"p\"/>" + StoredVector("value", 0, -1) + "</applied_force>\n"));
        const auto forces = All<ktAppliedForce>(*document);
        ASSERT_FALSE(forces.empty());
        ExpectSamePoint(forces.back()->GetAttachmentPoint(1), editPlace);
        EXPECT_EQ(reader->FindItem("9").lock(), forces.back());
    }
    // With a place that reads, the place is taken.
    ASSERT_TRUE(Read("<applied_force id=\"9\" x=\"3\" y=\"2\"><parent id=\"p\"/>" + StoredVector("value", 0, -1) +
                     "</applied_force>\n"));
    ExpectSamePoint(All<ktAppliedForce>(*document).back()->GetAttachmentPoint(1), s_point(3, 2));
}

TEST_F(MechanicsText, WrongParentCountsAndMissingValuesBuildNothing)
{
    struct Case
    {
        const char* what;
        std::string element;
    };
    const std::string two = "<parent id=\"p\"/><parent id=\"a\"/>";
    const std::string three = two + "<parent id=\"o\"/>";
    const Case cases[] = {
        {"force on two parents", "<applied_force id=\"9\">" + two + StoredVector("value", 0, -1) + "</applied_force>"},
        {"force without value", "<applied_force id=\"9\"><parent id=\"p\"/></applied_force>"},
        {"mass on an unknown id", "<mass id=\"9\"><parent id=\"nobody\"/>" + Stored("value", 2) + "</mass>"},
        {"mass of a vector", "<mass id=\"9\"><parent id=\"p\"/>" + StoredVector("value", 1, 2) + "</mass>"},
        {"torque on a point", "<applied_torque id=\"9\"><parent id=\"p\"/>" + Stored("value", 2) + "</applied_torque>"},
        {"spring on three parents",
         "<spring_damper_actuator id=\"9\">" + three + Stored("damper_coefficient", 1) + "</spring_damper_actuator>"},
        {"spring on one parent",
         "<spring_damper_actuator id=\"9\"><parent id=\"o\"/>" + Stored("damper_coefficient", 1) +
             "</spring_damper_actuator>"},
        {"reaction on two parents", "<reaction_force_measure id=\"9\" type=\"1\">" + two + "</reaction_force_measure>"},
        {"pin on one parent", "<pin_reaction_measure id=\"9\" type=\"1\"><parent id=\"p\"/></pin_reaction_measure>"},
        {"rates without parent", "<velocity_acceleration_measure id=\"9\" type=\"1\"></velocity_acceleration_measure>"},
        {"motor without values", "<velocity_acceleration id=\"9\" x=\"1\" y=\"1\"><parent id=\"dist\"/>"
                                 "</velocity_acceleration>"},
    };
    const std::size_t before = Items(document).size();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A later mass names the dropped element's id: it resolves to no item.
        ASSERT_TRUE(Read(c.element + "\n<mass id=\"10\"><parent id=\"9\"/>" + Stored("value", 1) + "</mass>\n"));
        EXPECT_EQ(Items(document).size(), before);
        EXPECT_TRUE(reader->FindItem("9").expired());
    }
}

TEST_F(MechanicsText, SpringPartsAreEnabledOnlyWithAllTheirValues)
{
    struct Case
    {
        const char* what;
        std::string values;
        std::string block;
    };
    const Case cases[] = {
        {"spring with length 2 and constant 7", Stored("spring_constant", 7) + Stored("spring_length", 2),
         "spring 7 2;"},
        {"constant without length", Stored("spring_constant", 7), ""},
        {"damper only", Stored("damper_coefficient", 0.5), "damper 0.5;"},
        {"actuator without velocity", Stored("actuator_force", 1) + Stored("actuator_distance", 2), ""},
        {"all three", Stored("actuator_force", 1) + Stored("actuator_distance", 2) + Stored("actuator_velocity", 3) +
                          Stored("damper_coefficient", 4) + Stored("spring_constant", 5) + Stored("spring_length", 6),
         "actuator 1 2 3;damper 4;spring 5 6;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Read("<spring_damper_actuator id=\"9\" index=\"-1\" draw_index=\"2\"><parent id=\"o\"/>"
                         "<parent id=\"p\"/>" +
                         c.values + "</spring_damper_actuator>\n"));
        const auto element = std::dynamic_pointer_cast<ktSpringDamperActuator>(reader->FindItem("9").lock());
        ASSERT_TRUE(element);
        EXPECT_TRUE(dynamic_cast<ktSpringDamperActuatorLinear*>(element.get()));
        EXPECT_EQ(BlockText(*element), c.block);
    }
    // Between two lines the element is rotational.
    ASSERT_TRUE(Read("<spring_damper_actuator id=\"9\"><parent id=\"oa\"/><parent id=\"ob\"/>" +
                     Stored("damper_coefficient", 1) + "</spring_damper_actuator>\n"));
    EXPECT_TRUE(std::dynamic_pointer_cast<ktSpringDamperActuatorRotational>(reader->FindItem("9").lock()));
}

TEST_F(MechanicsText, PartPlacesAreTakenWhenTheyReadAndKeptOtherwise)
{
    ASSERT_TRUE(Read("<spring_damper_actuator id=\"8\"><parent id=\"o\"/><parent id=\"p\"/>" +
                     Stored("damper_coefficient", 1) + "</spring_damper_actuator>\n"));
    const auto plain = std::dynamic_pointer_cast<ktSpringDamperActuator>(reader->FindItem("8").lock());
    ASSERT_TRUE(plain);
    ASSERT_TRUE(Read("<spring_damper_actuator id=\"9\" actuator_x=\"1.5\" actuator_y=\"-1\" damper_x=\"inf\" "
                     "damper_y=\"3\" spring_x=\"2\" spring_y=\"x\"><parent id=\"o\"/><parent id=\"p\"/>" +
                     Stored("damper_coefficient", 1) + "</spring_damper_actuator>\n"));
    const auto placed = std::dynamic_pointer_cast<ktSpringDamperActuator>(reader->FindItem("9").lock());
    ASSERT_TRUE(placed);
    // The actuator is placed though disabled; the damper and the spring keep the edit's places.
    ExpectSamePoint(placed->GetPartPosition(1, 1), s_point(1.5, -1));
    ExpectSamePoint(placed->GetPartPosition(2, 1), plain->GetPartPosition(2, 1));
    ExpectSamePoint(placed->GetPartPosition(3, 1), plain->GetPartPosition(3, 1));
    EXPECT_EQ(BlockText(*placed), "damper 1;");
}

TEST_F(MechanicsText, AMotorReadsItsVelocityAndAccelerationAndItsPlace)
{
    ASSERT_TRUE(Read("<velocity_acceleration id=\"9\" index=\"-1\" draw_index=\"4\" attach_mode=\"constant_distance\" "
                     "x=\"4.5\" y=\"-1.25\"><parent id=\"dist\"/>" +
                     Stored("velocity", 1.5) + Stored("acceleration", -0.5) + "</velocity_acceleration>\n"));
    const auto motor = std::dynamic_pointer_cast<ktVelocityAcceleration>(reader->FindItem("9").lock());
    ASSERT_TRUE(motor);
    SymExpression velocity;
    SymExpression acceleration;
    ASSERT_TRUE(motor->GetValues(velocity, acceleration));
    EXPECT_EQ(Numbers(velocity), std::vector<double>{1.5});
    EXPECT_EQ(Numbers(acceleration), std::vector<double>{-0.5});
    ExpectSamePoint(motor->GetAttachmentPoint(1), s_point(4.5, -1.25));
    EXPECT_EQ(motor->GetPlacementMode(), ktPlacementMode::ConstantDistance);

    // Written back with both values, one form each.
    const std::string text = Narrowed(WriteDocumentBytes(*document));
    const std::string element = ElementOf(text, "velocity_acceleration");
    const std::size_t velocityAt = element.find("<symscalar name=\"velocity\" evaluate=\"1\">");
    const std::size_t accelerationAt = element.find("<symscalar name=\"acceleration\" evaluate=\"1\">");
    ASSERT_TRUE(velocityAt != std::string::npos && accelerationAt != std::string::npos) << element;
    EXPECT_NE(element.find("<cn type = 'real'>1.5</cn>", velocityAt), std::string::npos) << element;
    EXPECT_NE(element.find("<cn type = 'real'>-0.5</cn>", accelerationAt), std::string::npos) << element;
    EXPECT_EQ(element.find("_in_degrees"), std::string::npos);
}

TEST_F(MechanicsText, OutputFlagsNamesAndKnownValues)
{
    // No visibility: shown; 0: kept hidden; "2": any other number shows it.
    struct Visibility
    {
        const char* attribute;
        bool shown;
    };
    for (const Visibility& v : {Visibility{"", true}, Visibility{"visibility=\"0\"", false},
                                Visibility{"visibility=\"2\"", true}, Visibility{"visibility=\"no\"", true}})
    {
        SCOPED_TRACE(v.attribute);
        ktDoc* fresh = FreshDocument();
        ASSERT_NE(fresh, nullptr);
        document = fresh;
        figure = std::make_unique<Mechanism>(document);
        ASSERT_TRUE(Read(std::string("<resultant_acceleration id=\"9\" name=\"\" x=\"1\" y=\"1\" type=\"1\" ") +
                         v.attribute + "><parent id=\"inc\"/></resultant_acceleration>\n"));
        const auto released = std::dynamic_pointer_cast<ktResultantAcceleration>(reader->FindItem("9").lock());
        ASSERT_TRUE(released);
        EXPECT_EQ(released->resultFlag, v.shown);
        EXPECT_EQ(released->GetValueMode(), ktValueMode::Real);
    }
}

TEST_F(MechanicsText, TheRatesKeepTheSecondNameWhenTheTextHasNone)
{
    ASSERT_TRUE(Read("<velocity_acceleration_measure id=\"9\" name0=\"speed\" name1=\"\" x=\"2\" y=\"3\" type=\"1\">"
                     "<parent id=\"p\"/></velocity_acceleration_measure>\n"));
    const auto rates = std::dynamic_pointer_cast<ktVelocityAccelerationMeasure>(reader->FindItem("9").lock());
    ASSERT_TRUE(rates);
    EXPECT_EQ(rates->GetName(false).AsString(), L"speed");
    // The name the edit gave it: not empty, and not the first's.
    const std::wstring second = rates->GetName(true).AsString();
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, L"speed");
    ExpectSamePoint(rates->GetAttachmentPoint(1), s_point(2, 3));
}

TEST_F(MechanicsText, AReactionStartsFromAValidStoredValueOnly)
{
    struct Case
    {
        const char* what;
        std::string attributes;
        std::string children;
        bool complete;
    };
    const Case cases[] = {
        {"valid and stored", "value_is_valid=\"1\" value_id=\"3\"", Stored("value", 4.5), true},
        {"valid without a stored value", "value_is_valid=\"1\" value_id=\"3\"", "", false},
        {"not valid, no id", "value_is_valid=\"0\" value_id=\"-1\"", Stored("value", 4.5), false},
        // Another document's id names nothing here: a file's ids are not looked up.
        {"an id of another document", "value_is_valid=\"0\" value_id=\"0\"", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktDoc* fresh = FreshDocument();
        ASSERT_NE(fresh, nullptr);
        document = fresh;
        figure = std::make_unique<Mechanism>(document);
        ASSERT_TRUE(Read("<reaction_force_measure id=\"9\" name=\"Rq\" x=\"1\" y=\"1\" draw_index=\"3\" type=\"0\" " +
                         c.attributes + "><parent id=\"inc\"/>" + c.children + "</reaction_force_measure>\n"));
        const auto reaction = std::dynamic_pointer_cast<ktReactionForceMeasure>(reader->FindItem("9").lock());
        ASSERT_TRUE(reaction);
        EXPECT_EQ(reaction->GetNameString(), "Rq");
        const ktResult result = ResultOf(*reaction);
        EXPECT_EQ(result.status == ktResultStatus::Complete, c.complete);
        if (c.complete)
        {
            EXPECT_EQ(Numbers(result.currentValue.GetExpression(0)), std::vector<double>{4.5});
        }
    }
}
// A pasted output is computed again even with its value; an opened one starts from it.
TEST_F(MechanicsText, APastedOutputIsComputedAgain)
{
    for (const int mergeMode : {0, 1})
    {
        SCOPED_TRACE(mergeMode);
        ktDoc* fresh = FreshDocument();
        ASSERT_NE(fresh, nullptr);
        document = fresh;
        figure = std::make_unique<Mechanism>(document);
        ASSERT_TRUE(Read("<pin_reaction_measure id=\"9\" name=\"\" x=\"1\" y=\"1\" type=\"0\" value_is_valid=\"1\">"
                         "<parent id=\"p\"/><parent id=\"oa\"/>" +
                             StoredVector("value", 0, 5) + "</pin_reaction_measure>\n",
                         mergeMode));
        const auto pin = std::dynamic_pointer_cast<ktPinReactionMeasure>(reader->FindItem("9").lock());
        ASSERT_TRUE(pin);
        EXPECT_EQ(pin->IsMarkedForRecompute(), mergeMode == 1);
        EXPECT_EQ(Numbers(ResultOf(*pin).currentValue.GetExpression(0)), (std::vector<double>{0.0, 5.0}));
    }
}
} // namespace file_ktDocXmlMechanicsElementsTest
