// The constraints that hold a value, in the document text: the round trip of every kind made
// through the edits with its value in both forms, attach mode, label position, quadrant,
// edge flags, arc radius and angle slide; hand-made texts with wrong parent counts, older
// value forms, flags and numbers that do not read; and figures read from a text that the
// reader's resolution shapes to the values the text holds.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktTextParsing.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_ktDocXmlValuedConstraintElementsTest
{
using namespace reader_testing;
using namespace algebra_building;

// The value a valued constraint holds; empty for any other item.
ktValue ValueOf(const ktItem& item)
{
    if (const auto* angle = dynamic_cast<const ktAngleConstraint*>(&item))
        return angle->value;
    if (const auto* distance = dynamic_cast<const ktDistanceConstraint*>(&item))
        return distance->value;
    if (const auto* radius = dynamic_cast<const ktCircleRadiusConstraint*>(&item))
        return radius->value;
    if (const auto* coordinate = dynamic_cast<const ktCoordinateConstraint*>(&item))
        return coordinate->value;
    if (const auto* direction = dynamic_cast<const ktDirectionConstraint*>(&item))
        return direction->value;
    if (const auto* vector = dynamic_cast<const ktVectorCoefficientConstraint*>(&item))
        return vector->value;
    if (const auto* equation = dynamic_cast<const ktEquationConstraint*>(&item))
        return equation->value;
    if (const auto* function = dynamic_cast<const ktFunctionEquationConstraint*>(&item))
        return function->value;
    if (const auto* proportion = dynamic_cast<const ktPointProportional*>(&item))
        return proportion->value;
    return ktValue();
}

bool IsValuedConstraint(const ktItem& item)
{
    return dynamic_cast<const ktAngleConstraint*>(&item) || dynamic_cast<const ktDistanceConstraint*>(&item) ||
           dynamic_cast<const ktCircleRadiusConstraint*>(&item) || dynamic_cast<const ktCoordinateConstraint*>(&item) ||
           dynamic_cast<const ktDirectionConstraint*>(&item) ||
           dynamic_cast<const ktVectorCoefficientConstraint*>(&item) ||
           dynamic_cast<const ktEquationConstraint*>(&item) ||
           dynamic_cast<const ktFunctionEquationConstraint*>(&item) || dynamic_cast<const ktPointProportional*>(&item);
}

// The number form 0 or 1 of the value stands for; NaN without one.
double FormNumber(const ktValue& value, int form)
{
    const SymExpression expression = value.GetExpression(form);
    const SymScalar* scalar = expression.IsEmpty() ? nullptr : ScalarIn(expression);
    return scalar && scalar->Node() ? scalar->Node()->NumericValue().value : std::nan("");
}

std::string FormText(const ktValue& value, int form)
{
    const SymExpression expression = value.GetExpression(form);
    return expression.IsEmpty() ? std::string() : std::string(wxString(expression.AsString(15)).utf8_str());
}

s_point LabelOf(const ktItem& item)
{
    const auto* attached = dynamic_cast<const ktAttachedItem*>(&item);
    return attached ? attached->GetAttachmentPoint(1) : s_point(1e9, 1e9);
}

s_point Where(const std::weak_ptr<ktItem>& item)
{
    s_point location(1e9, 1e9);
    if (const auto held = item.lock())
        held->GetLocation(location);
    return location;
}

// The side bits of the angle edge under the item; -1 without one.
int EdgeBits(const ktItem& item)
{
    const KRGObject object = item.GetEngineObject();
    const auto* edge = object && object->type_code() == graph_type::gangle ? dynamic_cast<const gangle*>(object.Get())
                                                                            : nullptr;
    return edge ? edge->sides() : -1;
}

ktValue Value(const SymExpression& expression) { return ktValue(expression, 0); }
ktValue Value(const SymScalar& scalar) { return ktValue(SymExpression(scalar), 0); }

// The element in the text whose start has the prefix, up to its end tag.
std::string ElementOf(const std::string& text, const std::string& start, const std::string& name)
{
    const std::size_t from = text.find(start);
    if (from == std::string::npos)
        return std::string();
    const std::size_t to = text.find("</" + name + ">", from);
    return to == std::string::npos ? std::string() : text.substr(from, to - from);
}

// --- the round trip ---

class ValuedConstraintRoundTrip : public FigureRoundTrip
{
protected:
    RoundTrip Check()
    {
        return RunComparing([](ktDoc& first, ktDoc& second, bool) { ExpectSameConstraints(first, second); });
    }

    // What a valued constraint carries beyond the harness's checks: the value in both forms
    // and its angle mode, the label position and, for angles, the arc radius and edge bits.
    static void ExpectSameConstraints(ktDoc& first, ktDoc& second)
    {
        const auto a = first.GetItemSet()->GetItems();
        const auto b = second.GetItemSet()->GetItems();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            if (!IsValuedConstraint(*a[i]))
                continue;
            SCOPED_TRACE(std::string(DynamicType(a[i]).name()) + " at " + std::to_string(i));
            const ktValue mine = ValueOf(*a[i]);
            const ktValue theirs = ValueOf(*b[i]);
            EXPECT_EQ(FormText(mine, 0), FormText(theirs, 0));
            EXPECT_EQ(FormText(mine, 1), FormText(theirs, 1));
            EXPECT_EQ(mine.GetMode(), theirs.GetMode());
            EXPECT_EQ(a[i]->GetValueMode(), b[i]->GetValueMode());
            EXPECT_NEAR(LabelOf(*a[i]).x.value, LabelOf(*b[i]).x.value, 1e-9);
            EXPECT_NEAR(LabelOf(*a[i]).y.value, LabelOf(*b[i]).y.value, 1e-9);
            EXPECT_EQ(EdgeBits(*a[i]), EdgeBits(*b[i]));
            if (const auto* angle = dynamic_cast<const ktAngleConstraint*>(a[i].get()))
            {
                const auto* other = dynamic_cast<const ktAngleConstraint*>(b[i].get());
                ASSERT_TRUE(other);
                EXPECT_EQ(angle->displayRadiusSet, other->displayRadiusSet);
                EXPECT_EQ(angle->displayRadius.value, other->displayRadius.value);
                bool f1 = false, s1 = false, f2 = true, s2 = true;
                angle->GetAngleSides(f1, s1);
                other->GetAngleSides(f2, s2);
                EXPECT_EQ(f1, f2);
                EXPECT_EQ(s1, s2);
            }
            if (const auto* direction = dynamic_cast<const ktDirectionConstraint*>(a[i].get()))
            {
                const auto* other = dynamic_cast<const ktDirectionConstraint*>(b[i].get());
                ASSERT_TRUE(other);
                EXPECT_EQ(direction->kind, other->kind);
                EXPECT_NEAR(direction->GetSlide().value, other->GetSlide().value, 1e-9);
            }
        }
    }
};

// Each kind on items of its own, every value one the figure already meets, so that no
// constraint moves anything and none is redundant with another.
TEST_F(ValuedConstraintRoundTrip, EveryKindComesBackWithItsValuePlacementAndFlags)
{
    const SymScalar x = Var(L"x"), y = Var(L"y"), X = Var(L"X");
    // Points, then lines and vectors, then circles, then functions: the writer's passes.
    const auto p1 = Point(0.0, 0.0), p2 = Point(4.0, 0.0), p3 = Point(0.0, 3.0);
    const auto p4 = Point(10.0, 0.0), p5 = Point(13.0, 4.0);
    const auto p6 = Point(20.0, 0.0), p7 = Point(22.0, 0.0);
    const auto p8 = Point(30.0, 1.0);
    const auto p9 = Point(40.0, 0.0), p10 = Point(41.0, 0.0);
    const auto p11 = Point(50.0, 0.0), p12 = Point(51.0, 1.0);
    const auto p13 = Point(60.0, 0.0), p14 = Point(61.0, 2.0);
    const auto p15 = Point(70.0, -2.0), p16 = Point(71.0, -2.0);
    const auto p17 = Point(80.0, 0.0), p18 = Point(84.0, 0.0), p19 = Point(81.0, 0.0);
    const auto l1 = document->AddLineSegment(p1, p2), l2 = document->AddLineSegment(p1, p3);
    const auto slopeLine = document->AddLineSegment(p9, p10);
    const auto angleLine = document->AddLineSegment(p11, p12);
    const auto vector = document->AddVector(p13, p14);
    const auto level = document->AddLineSegment(p15, p16);
    const auto carrier = document->AddLineSegment(p17, p18);
    const auto circle = document->AddCircle(p6, p7);
    const auto function = document->AddFunction(X, X * X, SymScalar(), 0, KRReal(0.0), KRReal(0.0));
    ASSERT_FALSE(l1.expired() || l2.expired() || slopeLine.expired() || angleLine.expired() || vector.expired() ||
                 level.expired() || carrier.expired() || circle.expired() || function.expired());

    vnAngleQuadrant sides;
    sides.firstForward = true;
    sides.secondForward = true;
    ktValue square = Value(Pow(x, Int(2)));
    // The angle carries both forms, as one typed in degrees does.
    ktValue right(L"pi/2", 0);
    right.SetForms(right.GetExpression(0), SymExpression(Int(90)));
    right.SetMode(true);
    std::vector<std::weak_ptr<ktItem>> made = {
        document->AddAngleConstraint(sides, l1, l2, right),
        document->AddDistanceConstraint(p4, p5, Value(Int(5))),
        document->AddCoordinateConstraint(p8, Value(SymExpression(SymPoint(Int(30), Int(1))))),
        document->AddDirectionConstraint(slopeLine, ktDirectionKind::Slope, Value(Int(0))),
        document->AddDirectionConstraint(angleLine, ktDirectionKind::Direction, ktValue(L"pi/4", 0)),
        document->AddCoefficientConstraint(vector, Value(SymExpression(SymVector(Int(1), Int(2))))),
        document->AddEquationConstraint(level, ktEquationForm::Implicit, Value(y + Int(2))),
        document->AddFunctionEquationConstraint(function, square, 0),
        document->AddPointProportionality(carrier, p19, Value(Real(0.25))),
    };
    for (std::size_t i = 0; i < made.size(); ++i)
    {
        SCOPED_TRACE(i);
        auto* item = dynamic_cast<ktAttachedItem*>(made[i].lock().get());
        ASSERT_TRUE(item);
        // Every other one at a constant distance, each label at a place of its own.
        if (i % 2 == 0)
            item->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
        item->DragAttachment(s_point(0.5 + i, 7.25 + i), 1);
        item->GetDisplayProperties().SetTextColour(wxColour(0x10 * i, 0x20, 0x30));
    }
    auto* angle = dynamic_cast<ktAngleConstraint*>(made[0].lock().get());
    angle->displayRadius = KRReal(1.75);
    angle->displayRadiusSet = true;
    dynamic_cast<ktDirection*>(made[4].lock().get())->SetSlide(KRReal(0.625));
    // A real-mode proportion: its value was lost at every undo.
    dynamic_cast<ktPointProportional*>(made[8].lock().get())->valueMode = ktValueMode::Real;
    const int bits = EdgeBits(*angle);
    ASSERT_GE(bits, 0);

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    const std::string t1 = Narrowed(trip.t1);

    const std::string angleText = ElementOf(t1, "<angle_constraint ", "angle_constraint");
    EXPECT_NE(angleText.find("radius=\"1.7500000000\" attach_mode=\"constant_distance\" x=\"0.5"), std::string::npos)
        << angleText;
    EXPECT_NE(angleText.find("quadrant=\"3\" counter_clockwise=\"" + std::to_string((bits >> 1) & 1) +
                             "\" add_pi=\"" + std::to_string(bits & 1) + "\""),
              std::string::npos)
        << angleText;
    EXPECT_NE(angleText.find("<symscalar name=\"value\" evaluate=\"1\">"), std::string::npos) << angleText;
    EXPECT_NE(angleText.find("<symscalar name=\"value_in_degrees\" evaluate=\"1\">"), std::string::npos)
        << angleText;
    EXPECT_NE(t1.find("angle_slide=\"0.6250000000\" direction_type=\"angle\""), std::string::npos) << t1;
    EXPECT_NE(t1.find("angle_slide=\"0.0000000000\" direction_type=\"slope\""), std::string::npos) << t1;
    // The vector constraint keeps its attach mode now.
    EXPECT_NE(t1.find("<vector_constraint id=\""), std::string::npos);
    EXPECT_NE(ElementOf(t1, "<vector_constraint ", "vector_constraint").find("attach_mode=\"constant_clearance\""),
              std::string::npos);
    EXPECT_NE(ElementOf(t1, "<equation_constraint ", "equation_constraint").find("\" X=\""), std::string::npos);
    EXPECT_NE(ElementOf(t1, "<function_equation_constraint ", "function_equation_constraint")
                  .find("function_type=\"0\""),
              std::string::npos);
    // The real-mode proportion writes no result state but its value.
    const std::string proportion =
        ElementOf(t1, "<point_proportional_constraint ", "point_proportional_constraint");
    EXPECT_NE(proportion.find("type=\"1\">"), std::string::npos) << proportion;
    EXPECT_EQ(proportion.find("value_is_valid"), std::string::npos) << proportion;
    EXPECT_NE(proportion.find("<symscalar name=\"value\""), std::string::npos) << proportion;

    // Every kind came back, in the order made.
    std::vector<std::shared_ptr<ktItem>> read;
    for (const auto& item : Items(trip.d2))
        if (IsValuedConstraint(*item))
            read.push_back(item);
    ASSERT_EQ(read.size(), made.size());
    for (std::size_t i = 0; i < read.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(DynamicType(read[i]).name(), DynamicType(made[i].lock()).name());
        EXPECT_TRUE(ValueOf(*read[i]).HasExpression());
        EXPECT_EQ(dynamic_cast<ktAttachedItem*>(read[i].get())->GetPlacementMode(),
                  i % 2 == 0 ? ktPlacementMode::ConstantDistance : ktPlacementMode::ConstantClearance);
    }
    const auto* readAngle = dynamic_cast<ktAngleConstraint*>(read[0].get());
    EXPECT_TRUE(readAngle->displayRadiusSet);
    EXPECT_EQ(readAngle->displayRadius.value, 1.75);
    EXPECT_EQ(readAngle->value.GetMode(), 1);
    EXPECT_EQ(EdgeBits(*readAngle), bits);
    // pi/2 and pi/4, worked by hand in degrees.
    EXPECT_NEAR(FormNumber(ValueOf(*read[0]), 1), 90.0, 1e-9);
    EXPECT_NEAR(FormNumber(ValueOf(*read[4]), 1), 45.0, 1e-9);
    EXPECT_EQ(dynamic_cast<ktDirectionConstraint*>(read[3].get())->kind, ktDirectionKind::Slope);
    EXPECT_EQ(dynamic_cast<ktDirectionConstraint*>(read[4].get())->kind, ktDirectionKind::Direction);
    EXPECT_NEAR(dynamic_cast<ktDirection*>(read[4].get())->GetSlide().value, 0.625, 1e-12);
    const auto* readProportion = dynamic_cast<ktPointProportional*>(read[8].get());
    EXPECT_EQ(readProportion->valueMode, ktValueMode::Real);
    EXPECT_NEAR(FormNumber(ValueOf(*readProportion), 0), 0.25, 1e-12);
}

// The radius constraint on a circle given by its centre and a point on it.
TEST_F(ValuedConstraintRoundTrip, ACircleRadiusConstraintComesBackWithItsValue)
{
    const auto centre = Point(0.0, 0.0);
    const auto rim = Point(2.0, 0.0);
    const auto circle = document->AddCircle(centre, rim);
    const auto made = document->AddCircleRadiusConstraint(circle, Value(Int(2)));
    ASSERT_FALSE(made.expired());
    dynamic_cast<ktAttachedItem*>(made.lock().get())->DragAttachment(s_point(3.0, 3.0), 1);
    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    EXPECT_NE(Narrowed(trip.t1).find("<radius_constraint id=\""), std::string::npos);
}

// --- hand-made texts ---

// Two lines through the origin, along x and at 60 degrees, a circle, a vector, a function and
// a point on nothing.
const std::string kFigure = "<point id=\"1\" x=\"0\" y=\"0\"/>\n<point id=\"2\" x=\"4\" y=\"0\"/>\n"
                            "<point id=\"3\" x=\"1\" y=\"1.7320508075688772\"/>\n"
                            "<point id=\"4\" x=\"7\" y=\"1\"/>\n<point id=\"5\" x=\"2\" y=\"0\"/>\n"
                            "<line_segment id=\"10\" pt1=\"1\" pt2=\"2\"/>\n"
                            "<line_segment id=\"11\" pt1=\"1\" pt2=\"3\"/>\n"
                            "<vector id=\"12\" pt1=\"1\" pt2=\"4\"/>\n";

std::string Stored(const std::string& name, const std::string& mathml)
{
    return "<symscalar name=\"" + name + "\"><![CDATA[<math>" + mathml + "</math>]]></symscalar>";
}

const std::string kThird = "<apply><divide/><pi/><cn>3</cn></apply>";

class ValuedConstraintText : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    bool Read(const std::string& items)
    {
        reader = std::make_unique<ktDocXmlParser>(document, 0);
        return ReadText(document, *reader, DocumentText(kFigure + items));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> All() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : Items(document))
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        return found;
    }

    ktDoc* document = nullptr;
    std::unique_ptr<ktDocXmlParser> reader;
};

std::string Angle(const std::string& id, const std::string& attributes, const std::string& parents)
{
    return "<angle_constraint id=\"" + id + "\" " + attributes + ">" + parents + Stored("value", kThird) +
           "</angle_constraint>\n";
}

TEST_F(ValuedConstraintText, AnAngleNeedsExactlyTwoParentsAndLeavesItsIdUnregisteredOtherwise)
{
    const struct
    {
        const char* name;
        std::string parents;
        bool built;
    } cases[] = {
        {"one", "<parent id=\"10\"/>", false},
        {"three", "<parent id=\"10\"/><parent id=\"11\"/><parent id=\"10\"/>", false},
        {"two", "<parent id=\"10\"/><parent id=\"11\"/>", true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        SetUp();
        ASSERT_TRUE(Read(Angle("20", "quadrant=\"3\"", test.parents)));
        EXPECT_EQ(All<ktAngleConstraint>().size(), test.built ? 1u : 0u);
        EXPECT_EQ(reader->FindItem("20").expired(), !test.built);
    }
}

TEST_F(ValuedConstraintText, AnAngleWithoutRadiusHasNoFixedArcWhateverTheOneBeforeCarried)
{
    // The second angle stands on other lines of its own.
    const std::string more = "<point id=\"6\" x=\"20\" y=\"0\"/><point id=\"7\" x=\"24\" y=\"0\"/>"
                             "<point id=\"8\" x=\"21\" y=\"1.7320508075688772\"/>"
                             "<line_segment id=\"13\" pt1=\"6\" pt2=\"7\"/><line_segment id=\"14\" pt1=\"6\" pt2=\"8\"/>";
    ASSERT_TRUE(Read(more + Angle("20", "radius=\"2.5\" quadrant=\"3\"", "<parent id=\"10\"/><parent id=\"11\"/>") +
                     Angle("21", "quadrant=\"3\"", "<parent id=\"13\"/><parent id=\"14\"/>") +
                     Angle("22", "radius=\"1e999\" quadrant=\"3\"", "<parent id=\"13\"/><parent id=\"14\"/>")));
    const auto angles = All<ktAngleConstraint>();
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_TRUE(angles[0]->displayRadiusSet);
    EXPECT_EQ(angles[0]->displayRadius.value, 2.5);
    // The third element found the second angle again: a radius beyond the reals is none.
    EXPECT_FALSE(angles[1]->displayRadiusSet);
    EXPECT_EQ(reader->FindItem("22").lock(), angles[1]);
}

TEST_F(ValuedConstraintText, TheEdgeFlagsSetOrClearTheirBitAndANegativeOneLeavesTheEditsBit)
{
    // What the edit itself gives, read first without flags.
    ASSERT_TRUE(Read(Angle("20", "quadrant=\"3\"", "<parent id=\"10\"/><parent id=\"11\"/>")));
    ASSERT_EQ(All<ktAngleConstraint>().size(), 1u);
    const int edit = EdgeBits(*All<ktAngleConstraint>()[0]);
    ASSERT_GE(edit, 0);

    const struct
    {
        const char* flags;
        int expected;
    } cases[] = {
        {"counter_clockwise=\"1\" add_pi=\"0\"", 2},
        {"counter_clockwise=\"0\" add_pi=\"1\"", 1},
        {"counter_clockwise=\"2\" add_pi=\"7\"", 3},
        {"counter_clockwise=\"-1\" add_pi=\"0\"", edit & 2},
        {"counter_clockwise=\"-5\" add_pi=\"1\"", (edit & 2) | 1},
        {"counter_clockwise=\"yes\" add_pi=\"\"", edit},
        {"", edit},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.flags);
        SetUp();
        ASSERT_TRUE(Read(Angle("20", std::string("quadrant=\"3\" ") + test.flags,
                               "<parent id=\"10\"/><parent id=\"11\"/>")));
        const auto angles = All<ktAngleConstraint>();
        ASSERT_EQ(angles.size(), 1u);
        EXPECT_EQ(EdgeBits(*angles[0]), test.expected);
    }
}

TEST_F(ValuedConstraintText, TheQuadrantsTwoLowBitsNameTheSides)
{
    const struct
    {
        const char* quadrant;
        bool first;
        bool second;
    } cases[] = {{"0", false, false}, {"1", true, false}, {"2", false, true}, {"3", true, true},
                 {"9", true, false}, {"", false, false}, {"x", false, false}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.quadrant);
        SetUp();
        ASSERT_TRUE(Read(Angle("20", std::string("quadrant=\"") + test.quadrant + "\"",
                               "<parent id=\"10\"/><parent id=\"11\"/>")));
        const auto angles = All<ktAngleConstraint>();
        ASSERT_EQ(angles.size(), 1u);
        bool first = !test.first;
        bool second = !test.second;
        angles[0]->GetAngleSides(first, second);
        EXPECT_EQ(first, test.first);
        EXPECT_EQ(second, test.second);
    }
}

TEST_F(ValuedConstraintText, ADirectionTypeOtherThanSlopeInThatCaseIsAnAngle)
{
    const struct
    {
        const char* type;
        ktDirectionKind kind;
    } cases[] = {{"direction_type=\"slope\"", ktDirectionKind::Slope},
                 {"direction_type=\"Slope\"", ktDirectionKind::Direction},
                 {"direction_type=\"SLOPE\"", ktDirectionKind::Direction},
                 {"direction_type=\"angle\"", ktDirectionKind::Direction},
                 {"", ktDirectionKind::Direction}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.type);
        SetUp();
        ASSERT_TRUE(Read(std::string("<direction_constraint id=\"20\" angle_slide=\"0.5\" ") + test.type +
                         "><parent id=\"11\"/>" + Stored("value", kThird) + "</direction_constraint>\n"));
        const auto directions = All<ktDirectionConstraint>();
        ASSERT_EQ(directions.size(), 1u);
        EXPECT_EQ(directions[0]->kind, test.kind);
        EXPECT_EQ(directions[0]->value.GetMode(), test.kind == ktDirectionKind::Direction ? 1 : 0);
    }
}

TEST_F(ValuedConstraintText, CoordinatesStoredApartMakeThePointAndOneAloneMakesNothing)
{
    const struct
    {
        const char* name;
        std::string stored;
        bool built;
    } cases[] = {
        {"both", Stored("value_x", "<cn>7</cn>") + Stored("value_y", "<cn>1</cn>"), true},
        {"x only", Stored("value_x", "<cn>7</cn>"), false},
        {"whole", Stored("value", "<vector><cn>7</cn><cn>1</cn></vector>"), true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        SetUp();
        ASSERT_TRUE(Read("<coordinate_constraint id=\"20\" draw_index=\"3\" index=\"-1\" x=\"1\" y=\"2\">"
                         "<parent id=\"4\"/>" +
                         test.stored + "</coordinate_constraint>\n"));
        const auto coordinates = All<ktCoordinateConstraint>();
        ASSERT_EQ(coordinates.size(), test.built ? 1u : 0u);
        // The id is registered either way: the parent count was right.
        if (!test.built)
            continue;
        SymScalar x, y;
        ASSERT_TRUE(SplitPointExpression(coordinates[0]->value.GetExpression(0), x, y));
        EXPECT_EQ(x.CachedValue().value, 7.0);
        EXPECT_EQ(y.CachedValue().value, 1.0);
    }
}

TEST_F(ValuedConstraintText, AnEquationWithoutValueTakesValueXAndOneWithoutFormIsNotMade)
{
    // The line along x through the origin: y = 0.
    const struct
    {
        const char* name;
        std::string type;
        std::string stored;
        bool built;
    } cases[] = {
        {"value", "type=\"1\"", Stored("value", "<ci>y</ci>"), true},
        {"value_x", "type=\"1\"", Stored("value_x", "<ci>y</ci>"), true},
        {"no type", "", Stored("value", "<ci>y</ci>"), false},
        {"type not a number", "type=\"implicit\"", Stored("value", "<ci>y</ci>"), false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        SetUp();
        ASSERT_TRUE(Read("<equation_constraint id=\"20\" index=\"-1\" X=\"2\" Y=\"3\" " + test.type +
                         "><parent id=\"10\"/>" + test.stored + "</equation_constraint>\n"));
        EXPECT_EQ(All<ktEquationConstraint>().size(), test.built ? 1u : 0u);
        // Registered with no item when nothing was made.
        EXPECT_EQ(reader->FindItem("20").expired(), !test.built);
    }
}

TEST_F(ValuedConstraintText, LowerCaseCoordinatesOfAnEquationPlaceItsLabelAtTheOrigin)
{
    ASSERT_TRUE(Read("<equation_constraint id=\"20\" index=\"-1\" attach_mode=\"constant_distance\" x=\"2\" "
                     "y=\"3\" type=\"1\"><parent id=\"10\"/>" +
                     Stored("value", "<ci>y</ci>") + "</equation_constraint>\n"));
    const auto equations = All<ktEquationConstraint>();
    ASSERT_EQ(equations.size(), 1u);
    EXPECT_NEAR(LabelOf(*equations[0]).x.value, 0.0, 1e-9);
    EXPECT_NEAR(LabelOf(*equations[0]).y.value, 0.0, 1e-9);
}

TEST_F(ValuedConstraintText, AFunctionEquationRegistersWithItsIndexAndLowerCaseCoordinatesPlaceItAtTheOrigin)
{
    // The function element's own form is written by the writer; made here through the edit.
    const SymScalar X = Var(L"X");
    ASSERT_FALSE(document->AddFunction(X, X * X, SymScalar(), 0, KRReal(0.0), KRReal(0.0)).expired());
    const std::string written = WriteDocumentBytes(*document);
    const std::string text = Narrowed(written);
    const std::size_t start = text.find("<function ");
    const std::size_t end = text.find("</function>");
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << text;
    std::string function = text.substr(start, end + 11 - start);
    const std::size_t id = function.find("id=\"");
    ASSERT_NE(id, std::string::npos);
    const std::string functionId = function.substr(id + 4, function.find('"', id + 4) - id - 4);

    document = FreshDocument();
    ASSERT_TRUE(Read(function + "<function_equation_constraint id=\"20\" draw_index=\"1\" index=\"5\" x=\"3\" "
                                "y=\"4\" function_type=\"0\"><parent id=\"" +
                     functionId + "\"/>" + Stored("value", "<apply><power/><ci>x</ci><cn>2</cn></apply>") +
                     "</function_equation_constraint>\n"));
    const auto constraints = All<ktFunctionEquationConstraint>();
    ASSERT_EQ(constraints.size(), 1u);
    EXPECT_EQ(reader->FindItem("20").lock(), constraints[0]);
    EXPECT_EQ(reader->GetEngineIndex(constraints[0]), std::optional<int>(5));
    EXPECT_NEAR(LabelOf(*constraints[0]).x.value, 0.0, 1e-9);
    EXPECT_NEAR(LabelOf(*constraints[0]).y.value, 0.0, 1e-9);
}

TEST_F(ValuedConstraintText, NumbersThatAreNotFiniteAreNotApplied)
{
    // Where the edit alone puts the label, on the same figure.
    ASSERT_TRUE(Read(""));
    ktValue third(L"pi/3", 0);
    third.SetMode(true);
    const auto plain = document->AddDirectionConstraint(reader->FindItem("11"), ktDirectionKind::Direction, third).lock();
    ASSERT_TRUE(plain);
    const s_point editPlace = LabelOf(*plain);
    const KRReal editSlide = dynamic_cast<ktDirection*>(plain.get())->GetSlide();

    const char* cases[] = {"x=\"nan\" y=\"1\" angle_slide=\"inf\"", "x=\"1e999\" y=\"-1e999\" angle_slide=\"1e999\"",
                           "x=\"1\" y=\"2abc\" angle_slide=\"nan\""};
    for (const char* numbers : cases)
    {
        SCOPED_TRACE(numbers);
        SetUp();
        ASSERT_TRUE(Read(std::string("<direction_constraint id=\"20\" ") + numbers +
                         " direction_type=\"angle\"><parent id=\"11\"/>" + Stored("value", kThird) +
                         "</direction_constraint>\n"));
        const auto directions = All<ktDirectionConstraint>();
        ASSERT_EQ(directions.size(), 1u);
        const s_point place = LabelOf(*directions[0]);
        EXPECT_TRUE(std::isfinite(place.x.value) && std::isfinite(place.y.value));
        EXPECT_NEAR(place.x.value, editPlace.x.value, 1e-9);
        EXPECT_NEAR(place.y.value, editPlace.y.value, 1e-9);
        EXPECT_EQ(directions[0]->GetSlide().value, editSlide.value);
    }
}

TEST_F(ValuedConstraintText, AProportionNeedsAPointAndACurveAndAScalar)
{
    const struct
    {
        const char* name;
        const char* attributes;
        std::string value;
        bool built;
    } cases[] = {
        {"point on segment", "pt=\"5\" curve=\"10\"", "<cn>0.5</cn>", true},
        {"swapped", "pt=\"10\" curve=\"5\"", "<cn>0.5</cn>", false},
        {"two points", "pt=\"5\" curve=\"4\"", "<cn>0.5</cn>", false},
        {"unknown curve", "pt=\"5\" curve=\"404\"", "<cn>0.5</cn>", false},
        {"no curve", "pt=\"5\"", "<cn>0.5</cn>", false},
        {"a vector value", "pt=\"5\" curve=\"10\"", "<vector><cn>1</cn><cn>2</cn></vector>", false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        SetUp();
        ASSERT_TRUE(Read(std::string("<point_proportional_constraint id=\"20\" ") + test.attributes +
                         " type=\"0\"><parent id=\"5\"/>" + Stored("value", test.value) +
                         "</point_proportional_constraint>\n"));
        EXPECT_EQ(All<ktPointProportional>().size(), test.built ? 1u : 0u);
        EXPECT_EQ(reader->FindItem("20").expired(), !test.built);
    }
}

TEST_F(ValuedConstraintText, AWrongValueShapeBuildsNothingAndRecordsNothing)
{
    // A vector for a distance, a scalar for a coordinate or a vector's components.
    const std::string vector = Stored("value", "<vector><cn>1</cn><cn>2</cn></vector>");
    const std::string scalar = Stored("value", "<cn>2</cn>");
    ASSERT_TRUE(Read("<distance_constraint id=\"20\"><parent id=\"1\"/><parent id=\"2\"/>" + vector +
                     "</distance_constraint>\n<coordinate_constraint id=\"21\"><parent id=\"4\"/>" + scalar +
                     "</coordinate_constraint>\n<vector_constraint id=\"22\"><parent id=\"12\"/>" + scalar +
                     "</vector_constraint>\n<radius_constraint id=\"23\"><parent id=\"10\"/>" + scalar +
                     "</radius_constraint>\n"));
    EXPECT_TRUE(All<ktDistanceConstraint>().empty());
    EXPECT_TRUE(All<ktCoordinateConstraint>().empty());
    EXPECT_TRUE(All<ktVectorCoefficientConstraint>().empty());
    EXPECT_TRUE(All<ktCircleRadiusConstraint>().empty());
    for (const char* id : {"20", "21", "22", "23"})
        EXPECT_TRUE(reader->FindItem(id).expired()) << id;
}

TEST_F(ValuedConstraintText, AVectorConstraintWithoutAttachModeIsPlacedWithConstantClearance)
{
    ASSERT_TRUE(Read("<vector_constraint id=\"20\" index=\"-1\" x=\"1\" y=\"2\" draw_index=\"2\"><parent id=\"12\"/>" +
                     Stored("value", "<vector><cn>7</cn><cn>1</cn></vector>") +
                     "</vector_constraint>\n<vector_constraint id=\"21\" attach_mode=\"constant_distance\">"
                     "<parent id=\"12\"/></vector_constraint>\n"));
    const auto vectors = All<ktVectorCoefficientConstraint>();
    ASSERT_EQ(vectors.size(), 1u);
    // The second element names the same constraint with another mode and no value.
    EXPECT_TRUE(reader->FindItem("21").expired());
    EXPECT_EQ(vectors[0]->GetPlacementMode(), ktPlacementMode::ConstantClearance);
}

// --- what a user sees: a figure read from a text follows its constraints ---

TEST_F(ValuedConstraintText, AFigureReadFromATextIsShapedByItsValues)
{
    // The points are drawn off their values: (0, 0)-(4, 0) held 5 apart, (7, 1) held at
    // (2, 5), the lines at 60 degrees held at 90 degrees, the circle about (0, 0) through
    // (2, 0) held at radius 3, the first line held level.
    ASSERT_TRUE(Read("<distance_constraint id=\"20\"><parent id=\"1\"/><parent id=\"2\"/>" +
                     Stored("value", "<cn>5</cn>") +
                     "</distance_constraint>\n<coordinate_constraint id=\"21\"><parent id=\"4\"/>" +
                     Stored("value", "<vector><cn>2</cn><cn>5</cn></vector>") +
                     "</coordinate_constraint>\n<angle_constraint id=\"22\" quadrant=\"3\"><parent id=\"10\"/>"
                     "<parent id=\"11\"/>" +
                     Stored("value", "<apply><divide/><pi/><cn>2</cn></apply>") +
                     "</angle_constraint>\n<circle id=\"30\" center=\"1\" radius=\"5\"/>\n"
                     "<radius_constraint id=\"31\"><parent id=\"30\"/>" +
                     Stored("value", "<cn>3</cn>") +
                     "</radius_constraint>\n<direction_constraint id=\"32\" direction_type=\"slope\">"
                     "<parent id=\"10\"/>" +
                     Stored("value", "<cn>0</cn>") + "</direction_constraint>\n"));
    ASSERT_EQ(All<ktDistanceConstraint>().size(), 1u);
    ASSERT_EQ(All<ktCoordinateConstraint>().size(), 1u);
    ASSERT_EQ(All<ktAngleConstraint>().size(), 1u);
    document->ResolveConstraints();
    const s_point a = Where(reader->FindItem("1"));
    const s_point b = Where(reader->FindItem("2"));
    const s_point c = Where(reader->FindItem("3"));
    const s_point d = Where(reader->FindItem("4"));
    EXPECT_NEAR(std::hypot(b.x.value - a.x.value, b.y.value - a.y.value), 5.0, 1e-9);
    EXPECT_NEAR(d.x.value, 2.0, 1e-9);
    EXPECT_NEAR(d.y.value, 5.0, 1e-9);
    // The angle between the two lines, from their end points: a right angle.
    const double first = std::atan2(b.y.value - a.y.value, b.x.value - a.x.value);
    const double second = std::atan2(c.y.value - a.y.value, c.x.value - a.x.value);
    double between = std::fabs(second - first);
    if (between > std::numbers::pi)
        between = 2 * std::numbers::pi - between;
    EXPECT_NEAR(between, std::numbers::pi / 2, 1e-9);
    const s_point rim = Where(reader->FindItem("5"));
    EXPECT_NEAR(std::hypot(rim.x.value - a.x.value, rim.y.value - a.y.value), 3.0, 1e-9);
    EXPECT_NEAR(b.y.value, a.y.value, 1e-9);
}
} // namespace file_ktDocXmlValuedConstraintElementsTest

namespace file_ktDocXmlValuedConstraintElementsTest
{
// --- undo and redo read the document's own text back ---

class ValuedConstraintUndo : public ReaderFramework
{
protected:
    // The real snapshots in place of the framework's that keep nothing.
    void SetUp() override { RegisterSnapshotIO(&io); }
    void TearDown() override { RegisterSnapshotIO(&snapshots); }

    ktDocIO io;
};

TEST_F(ValuedConstraintUndo, AProportionInEitherModeAndAVectorsPlacementSurviveUndoAndRedo)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
    const auto b = document->AddPoint(s_point(4.0, 0.0), KRReal(0.0));
    const auto p = document->AddPoint(s_point(1.0, 0.0), KRReal(0.0));
    const auto q = document->AddPoint(s_point(0.0, 2.0), KRReal(0.0));
    const auto segment = document->AddLineSegment(a, b);
    const auto vector = document->AddVector(a, q);
    const auto proportion = document->AddPointProportionality(segment, p, Value(Real(0.25))).lock();
    const auto components =
        document->AddCoefficientConstraint(vector, Value(SymExpression(SymVector(Int(0), Int(2))))).lock();
    ASSERT_TRUE(proportion && components);
    // Set as the item's own dialogs would, outside any step: the next step's state holds them.
    dynamic_cast<ktPointProportional*>(proportion.get())->valueMode = ktValueMode::Real;
    auto* placed = dynamic_cast<ktAttachedItem*>(components.get());
    placed->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
    placed->DragAttachment(s_point(-1.5, 2.5), 1);
    ASSERT_FALSE(document->AddPoint(s_point(9.0, 9.0), KRReal(0.0)).expired());
    ASSERT_FALSE(document->AddPoint(s_point(8.0, 8.0), KRReal(0.0)).expired());

    wxCommandProcessor* processor = document->GetCommandProcessor();
    const auto check = [&] {
        std::shared_ptr<ktPointProportional> proportions;
        std::shared_ptr<ktVectorCoefficientConstraint> vectors;
        for (const auto& item : Items(document))
        {
            if (auto typed = std::dynamic_pointer_cast<ktPointProportional>(item))
                proportions = typed;
            if (auto typed = std::dynamic_pointer_cast<ktVectorCoefficientConstraint>(item))
                vectors = typed;
        }
        ASSERT_TRUE(proportions && vectors);
        EXPECT_EQ(proportions->valueMode, ktValueMode::Real);
        EXPECT_NEAR(FormNumber(proportions->value, 0), 0.25, 1e-12);
        EXPECT_EQ(vectors->GetPlacementMode(), ktPlacementMode::ConstantDistance);
        EXPECT_NEAR(LabelOf(*vectors).x.value, -1.5, 1e-9);
        EXPECT_NEAR(LabelOf(*vectors).y.value, 2.5, 1e-9);
    };
    ASSERT_TRUE(processor->Undo());
    check();
    ASSERT_TRUE(processor->Redo());
    check();
}
} // namespace file_ktDocXmlValuedConstraintElementsTest

namespace file_ktDocXmlValuedConstraintElementsTest
{
// --- the selection's text, as a copy writes it ---

std::string SelectionText(ktDoc& document)
{
    wxMemoryOutputStream memory;
    ktDocIO io;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        EXPECT_TRUE(io.WriteDocument(document, stream, true, false, false, false));
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return Narrowed(bytes);
}

TEST_F(ValuedConstraintText, ACopyTakesAConstraintWithAllItsItemsAndAGraphsEquationWithTheGraph)
{
    const SymScalar x = Var(L"x"), X = Var(L"X");
    const auto a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
    const auto b = document->AddPoint(s_point(3.0, 4.0), KRReal(0.0));
    const auto function = document->AddFunction(X, X * X, SymScalar(), 0, KRReal(0.0), KRReal(0.0));
    ktValue square = ktValue(SymExpression(Pow(x, Int(2))), 0);
    const auto distance = document->AddDistanceConstraint(a, b, ktValue(SymExpression(Int(5)), 0));
    ASSERT_FALSE(distance.expired());
    ASSERT_FALSE(document->AddFunctionEquationConstraint(function, square, 0).expired());

    const struct
    {
        const char* name;
        std::vector<std::weak_ptr<ktItem>> selected;
        bool distance;
        bool equation;
    } cases[] = {
        {"the distance and one end", {distance, a}, false, false},
        {"the distance and both ends", {distance, a, b}, true, false},
        {"the graph", {function}, false, true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        for (const auto& item : Items(document))
            item->SetSelected(false);
        for (const auto& item : test.selected)
            item.lock()->SetSelected(true);
        const std::string text = SelectionText(*document);
        EXPECT_EQ(text.find("<distance_constraint ") != std::string::npos, test.distance) << text;
        EXPECT_EQ(text.find("<function_equation_constraint ") != std::string::npos, test.equation) << text;
        // Read into an empty document, the copy brings the constraint along.
        ktDoc* target = FreshDocument();
        ASSERT_NE(target, nullptr);
        ktDocXmlParser pasting(target, 0);
        std::string wide;
        for (char c : text)
        {
            wide.push_back(c);
            wide.push_back('\0');
        }
        ASSERT_TRUE(ReadText(target, pasting, wide));
        std::size_t equations = 0;
        std::size_t distances = 0;
        for (const auto& item : Items(target))
        {
            equations += dynamic_cast<ktFunctionEquationConstraint*>(item.get()) ? 1 : 0;
            distances += dynamic_cast<ktDistanceConstraint*>(item.get()) ? 1 : 0;
        }
        EXPECT_EQ(equations, test.equation ? 1u : 0u);
        EXPECT_EQ(distances, test.distance ? 1u : 0u);
        // The graph is unselected again once the copy is written.
        EXPECT_EQ(function.lock()->IsSelected(), test.equation);
    }
}
} // namespace file_ktDocXmlValuedConstraintElementsTest
