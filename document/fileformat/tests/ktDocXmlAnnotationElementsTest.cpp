// The annotation elements in the document text: the round trip of the seven formula
// annotations and the three relation marks made through the edits, with their formulas,
// attach modes, label positions and display records; hand-made texts with wrong parent
// counts, quadrants, direction types, duplicates, missing formulas and marks whose display
// must not take the record of the element before them.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktVectorCoefficient.h"
#include "engine/core/FormulaLayout.h"
#include "engine/geometry/NumericVector.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace file_ktDocXmlAnnotationElementsTest
{
using namespace reader_testing;

// The formula's linear text; "<none>" for an item without a formula.
std::wstring FormulaOf(const ktItem& item)
{
    const auto* annotation = dynamic_cast<const ktAnnotation*>(&item);
    if (!annotation)
        return L"<no annotation>";
    const KRMUIObject text = annotation->GetText();
    return text.Get() ? text.Get()->ToLinearText() : std::wstring(L"<none>");
}

s_point LabelOf(const ktItem& item)
{
    const auto* attached = dynamic_cast<const ktAttachedItem*>(&item);
    return attached ? attached->GetAttachmentPoint(1) : s_point(1e9, 1e9);
}

KRMUIObject Formula(const wchar_t* text) { return KRMUIObject(std::wstring(text)); }

// --- the round trip ---

class AnnotationRoundTrip : public FigureRoundTrip
{
protected:
    RoundTrip Check()
    {
        return RunComparing([](ktDoc& first, ktDoc& second, bool) { ExpectSameAnnotations(first, second); });
    }

    // What an annotation carries beyond the harness's checks: its formula, and for the
    // formula annotations their label position and direction kind.
    static void ExpectSameAnnotations(ktDoc& first, ktDoc& second)
    {
        const auto a = first.GetItemSet()->GetItems();
        const auto b = second.GetItemSet()->GetItems();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            SCOPED_TRACE(i);
            if (!dynamic_cast<ktAnnotation*>(a[i].get()))
                continue;
            EXPECT_EQ(FormulaOf(*a[i]), FormulaOf(*b[i]));
            if (!dynamic_cast<ktAttachedItem*>(a[i].get()))
                continue;
            EXPECT_NEAR(LabelOf(*a[i]).x.value, LabelOf(*b[i]).x.value, 1e-9);
            EXPECT_NEAR(LabelOf(*a[i]).y.value, LabelOf(*b[i]).y.value, 1e-9);
            if (const auto* direction = dynamic_cast<ktDirectionAnnotation*>(a[i].get()))
            {
                const auto* theirs = dynamic_cast<ktDirectionAnnotation*>(b[i].get());
                ASSERT_TRUE(theirs);
                EXPECT_EQ(direction->kind, theirs->kind);
                EXPECT_NEAR(direction->GetSlide().value, theirs->GetSlide().value, 1e-9);
            }
            if (const auto* angle = dynamic_cast<ktAngleAnnotation*>(a[i].get()))
            {
                bool first1 = true, second1 = true, first2 = true, second2 = true;
                angle->GetAngleSides(first1, second1);
                dynamic_cast<ktAngleAnnotation*>(b[i].get())->GetAngleSides(first2, second2);
                EXPECT_EQ(first1, first2);
                EXPECT_EQ(second1, second2);
            }
        }
    }
};

TEST_F(AnnotationRoundTrip, EveryKindComesBackWithItsFormulaPlaceAndDisplay)
{
    // A right angle at A between AB (along x) and AC (along y), the circle about A through B
    // with a quarter arc, and the vector from A to C.
    const auto a = Point(0.0, 0.0);
    const auto b = Point(4.0, 0.0);
    const auto c = Point(0.0, 3.0);
    std::weak_ptr<ktItem> arcStart = Point(0.0, 4.0);
    std::weak_ptr<ktItem> arcEnd = Point(-4.0, 0.0);
    const auto ab = document->AddLineSegment(a, b);
    const auto ac = document->AddLineSegment(a, c);
    const auto bc = document->AddLineSegment(b, c);
    const auto vector = document->AddVector(a, c);
    const auto circle = document->AddCircle(a, b);
    const auto arc = document->AddArc(circle, KRReal(0.0), KRReal(0.0), false, arcStart, arcEnd);
    ASSERT_FALSE(ab.expired() || ac.expired() || bc.expired() || circle.expired() || arc.expired() ||
                 vector.expired());

    vnAngleQuadrant sides;
    sides.firstForward = true;
    sides.secondForward = false;
    const std::vector<std::weak_ptr<ktItem>> made = {
        document->AddAngleAnnotation(sides, ab, ac, Formula(L"alpha")),
        document->AddArcDistanceAnnotation(arc, Formula(L"s")),
        document->AddCircleRadiusAnnotation(circle, Formula(L"r")),
        document->AddCoordinateAnnotation(c, Formula(L"P")),
        document->AddDirectionAnnotation(ab, ktDirectionKind::Slope, Formula(L"m")),
        document->AddDirectionAnnotation(ac, ktDirectionKind::Direction, Formula(L"theta")),
        document->AddDistanceAnnotation(a, b, Formula(L"d")),
        document->AddCoefficientAnnotation(vector, Formula(L"v")),
        document->AddCongruenceAnnotation(ab),
        document->AddParallelAnnotation(bc),
        document->AddPerpendicularAnnotation(ab, ac),
    };
    for (std::size_t i = 0; i < made.size(); ++i)
        ASSERT_FALSE(made[i].expired()) << i;

    // Every label where a user put it, every other one at a constant distance. (A label left
    // at the vertex of its placement moves by a rounding error at each reading.)
    for (std::size_t i = 0; i < 8; ++i)
    {
        auto* attached = dynamic_cast<ktAttachedItem*>(made[i].lock().get());
        ASSERT_TRUE(attached) << i;
        if (i % 2 == 1)
            attached->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
        attached->DragAttachment(s_point(0.5 + static_cast<double>(i), -1.25 - static_cast<double>(i)), 1);
    }
    dynamic_cast<ktDirection*>(made[5].lock().get())->SetSlide(KRReal(0.625));
    // Display records that differ, and the distance placed again.
    auto* distance = dynamic_cast<ktDistanceAnnotation*>(made[6].lock().get());
    ASSERT_TRUE(distance);
    distance->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
    distance->DragAttachment(s_point(2.5, 0.75), 1);
    distance->GetDisplayProperties().SetTextColour(wxColour(0x40, 0x50, 0x60));
    auto* coordinate = dynamic_cast<ktCoordinateAnnotation*>(made[3].lock().get());
    ASSERT_TRUE(coordinate);
    coordinate->DragAttachment(s_point(-1.25, 3.5), 1);
    made[9].lock()->GetDisplayProperties().SetLineColour(wxColour(0xff, 0x00, 0x00));

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    EXPECT_FALSE(trip.t1.empty());
    const std::string t1 = Narrowed(trip.t1);
    for (const char* element :
         {"<angle_annotation ", "<arc_distance_annotation ", "<radius_annotation ", "<coordinate_annotation ",
          "<direction_annotation ", "<distance_annotation ", "<vector_annotation ", "<congruence_annotation ",
          "<parallel_annotation ", "<perpendicular_annotation "})
        EXPECT_NE(t1.find(element), std::string::npos) << element;
    // The relation marks carry no position, attach mode, parents or formula.
    const std::size_t mark = t1.find("<congruence_annotation ");
    const std::size_t markEnd = t1.find("\n", mark);
    ASSERT_NE(mark, std::string::npos);
    const std::string markLine = t1.substr(mark, markEnd - mark);
    EXPECT_EQ(markLine.find(" x="), std::string::npos) << markLine;
    EXPECT_EQ(markLine.find("attach_mode"), std::string::npos) << markLine;

    // The distance annotation reads back where the user put it, with its own text colour.
    for (const auto& item : trip.d2->GetItemSet()->GetItems())
        if (auto* read = dynamic_cast<ktDistanceAnnotation*>(item.get()))
        {
            EXPECT_EQ(read->GetPlacementMode(), ktPlacementMode::ConstantDistance);
            EXPECT_NEAR(LabelOf(*read).x.value, 2.5, 1e-9);
            EXPECT_NEAR(LabelOf(*read).y.value, 0.75, 1e-9);
            EXPECT_EQ(read->GetDisplayProperties().GetTextColour(read->GetDisplayKind()), wxColour(0x40, 0x50, 0x60));
            EXPECT_EQ(FormulaOf(*read), L"d");
        }
}

TEST_F(AnnotationRoundTrip, TheWrittenTextIsCompleteAndKeepsEveryAttributeInTheStartTag)
{
    const auto a = Point(0.0, 0.0);
    const auto b = Point(4.0, 0.0);
    ASSERT_FALSE(document->AddDistanceAnnotation(a, b, Formula(L"d")).expired());
    bool written = false;
    const std::string text = Narrowed(WriteDocumentBytes(*document, &written));
    EXPECT_TRUE(written) << text;
    const std::size_t start = text.find("<distance_annotation ");
    ASSERT_NE(start, std::string::npos) << text;
    const std::string tag = text.substr(start, text.find('>', start) - start);
    // id, index, attach mode, position, draw index, in that order.
    const char* order[] = {" id=", " index=", " attach_mode=", " x=", " y=", " draw_index="};
    std::size_t last = 0;
    for (const char* attribute : order)
    {
        const std::size_t at = tag.find(attribute);
        ASSERT_NE(at, std::string::npos) << attribute << " in " << tag;
        EXPECT_GT(at, last) << attribute;
        EXPECT_EQ(tag.find(attribute, at + 1), std::string::npos) << attribute;
        last = at;
    }
    EXPECT_NE(text.find("<parent id=\"1\"/>", start), std::string::npos);
    EXPECT_NE(text.find("<annotation name=\"value\"", start), std::string::npos);
}

// --- hand-made texts ---

class AnnotationText : public ReaderFramework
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
        return ReadText(document, *reader, DocumentText(items));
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

// Points A (0, 0), B (4, 0), C (0, 3); segments AB (4) and AC (5), segment BC (8), the vector
// A to C (6), the circle about A (7).
const std::string kFigure = "<point id=\"1\" x=\"0\" y=\"0\"/>\n<point id=\"2\" x=\"4\" y=\"0\"/>\n"
                            "<point id=\"3\" x=\"0\" y=\"3\"/>\n<line_segment id=\"4\" pt1=\"1\" pt2=\"2\"/>\n"
                            "<line_segment id=\"5\" pt1=\"1\" pt2=\"3\"/>\n<vector id=\"6\" pt1=\"1\" pt2=\"3\"/>\n"
                            "<circle id=\"7\" center=\"1\" radius=\"2\"/>\n<line_segment id=\"8\" pt1=\"2\" pt2=\"3\"/>\n";

std::string FormulaChild(const std::string& number)
{
    return "<annotation name=\"value\"><![CDATA[<math><mn>" + number + "</mn></math>]]></annotation>";
}

std::string Parents(std::initializer_list<const char*> ids)
{
    std::string text;
    for (const char* id : ids)
        text += std::string("<parent id=\"") + id + "\"/>";
    return text;
}

TEST_F(AnnotationText, AWrongNumberOfParentsBuildsNothingAndRegistersNothing)
{
    struct Case
    {
        const char* element;
        std::string parents;
    };
    const Case cases[] = {
        {"angle_annotation", Parents({"4"})},
        {"angle_annotation", Parents({"4", "5", "8"})},
        {"distance_annotation", Parents({"1"})},
        {"radius_annotation", Parents({})},
        {"radius_annotation", Parents({"7", "7"})},
        {"coordinate_annotation", Parents({"1", "2"})},
        {"direction_annotation", Parents({})},
        {"vector_annotation", Parents({"6", "6"})},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.element) + " " + test.parents);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + "<" + test.element + " id=\"20\" x=\"1\" y=\"1\">" + test.parents +
                         FormulaChild("1") + "</" + test.element + ">\n"));
        EXPECT_TRUE(All<ktAnnotation>().empty());
        EXPECT_TRUE(reader->FindItem("20").expired());
    }
}

TEST_F(AnnotationText, TheQuadrantSetsTheSideFlagsAndHigherBitsAreIgnored)
{
    struct Case
    {
        std::string attributes;
        bool first;
        bool second;
    };
    const Case cases[] = {
        {"", false, false},           {"quadrant=\"1\"", true, false}, {"quadrant=\"2\"", false, true},
        {"quadrant=\"3\"", true, true}, {"quadrant=\"7\"", true, true},  {"quadrant=\"x\"", false, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + "<angle_annotation id=\"20\" " + test.attributes + ">" + Parents({"4", "5"}) +
                         FormulaChild("1") + "</angle_annotation>\n"));
        const auto angles = All<ktAngleAnnotation>();
        ASSERT_EQ(angles.size(), 1u);
        bool first = !test.first;
        bool second = !test.second;
        angles[0]->GetAngleSides(first, second);
        EXPECT_EQ(first, test.first);
        EXPECT_EQ(second, test.second);
    }
}

TEST_F(AnnotationText, ARadiusIsKeptForItsOwnElementOnly)
{
    ASSERT_TRUE(Read(kFigure + "<angle_annotation id=\"20\" quadrant=\"3\" radius=\"2.5\">" + Parents({"4", "5"}) +
                     "</angle_annotation>\n<angle_annotation id=\"21\" quadrant=\"0\">" + Parents({"4", "5"}) +
                     "</angle_annotation>\n<angle_annotation id=\"22\" quadrant=\"1\" radius=\"nan\">" +
                     Parents({"4", "5"}) + "</angle_annotation>\n"));
    const auto arcOf = [this](const char* id) {
        const auto angle = std::dynamic_pointer_cast<ktAngleAnnotation>(reader->FindItem(id).lock());
        EXPECT_TRUE(angle && angle->GetAngleAttachment());
        return angle && angle->GetAngleAttachment() ? angle->GetAngleAttachment()->arcRadius.value : -1.0;
    };
    EXPECT_EQ(All<ktAngleAnnotation>().size(), 3u);
    EXPECT_DOUBLE_EQ(arcOf("20"), 2.5);
    EXPECT_DOUBLE_EQ(arcOf("21"), 0.0);
    EXPECT_DOUBLE_EQ(arcOf("22"), 0.0);
}

TEST_F(AnnotationText, ADirectionIsAnAngleUnlessItSaysSlope)
{
    struct Case
    {
        std::string attributes;
        ktDirectionKind kind;
    };
    const Case cases[] = {
        {"", ktDirectionKind::Direction},
        {"direction_type=\"angle\"", ktDirectionKind::Direction},
        {"direction_type=\"slope\"", ktDirectionKind::Slope},
        {"direction_type=\"Slope\"", ktDirectionKind::Direction},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + "<direction_annotation id=\"20\" " + test.attributes + ">" + Parents({"4"}) +
                         FormulaChild("1") + "</direction_annotation>\n"));
        const auto directions = All<ktDirectionAnnotation>();
        ASSERT_EQ(directions.size(), 1u);
        EXPECT_EQ(directions[0]->kind, test.kind);
    }
}

TEST_F(AnnotationText, AnArcLengthNamesItsArcByAttributeAndIgnoresItsParents)
{
    const std::string arc = "<point id=\"10\" x=\"0\" y=\"4\"/><point id=\"11\" x=\"-4\" y=\"0\"/>"
                            "<arc id=\"12\" curve=\"7\" pt1=\"10\" pt2=\"11\"/>\n";
    for (const std::string& parents : {std::string(""), Parents({"10", "11"}), Parents({"1", "2", "3"})})
    {
        SCOPED_TRACE(parents);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + arc + "<arc_distance_annotation id=\"13\" arc=\"12\">" + parents +
                         FormulaChild("4") + "</arc_distance_annotation>\n<arc_distance_annotation id=\"14\" "
                                             "arc=\"99\">" +
                         FormulaChild("5") + "</arc_distance_annotation>\n"));
        const auto lengths = All<ktArcDistanceAnnotation>();
        ASSERT_EQ(lengths.size(), 1u);
        EXPECT_EQ(reader->FindItem("13").lock(), lengths[0]);
        EXPECT_EQ(lengths[0]->GetArc().lock(), reader->FindItem("12").lock());
        EXPECT_EQ(FormulaOf(*lengths[0]), L"4");
        EXPECT_TRUE(reader->FindItem("14").expired());
    }
}

TEST_F(AnnotationText, AnAnnotationWithoutItsFormulaGetsTheEmptyOneNotThePreviousElements)
{
    ASSERT_TRUE(Read(kFigure + "<radius_annotation id=\"20\">" + Parents({"7"}) + FormulaChild("7") +
                     "</radius_annotation>\n<coordinate_annotation id=\"21\">" + Parents({"3"}) +
                     "</coordinate_annotation>\n"));
    const auto radius = reader->FindItem("20").lock();
    const auto coordinate = reader->FindItem("21").lock();
    ASSERT_TRUE(radius && coordinate);
    EXPECT_EQ(FormulaOf(*radius), L"7");
    EXPECT_EQ(FormulaOf(*coordinate), L"");
}

TEST_F(AnnotationText, TwoElementsOfOneAnnotationGiveOneTheSecondPlacingAndColouringIt)
{
    ASSERT_TRUE(Read(kFigure +
                     "<distance_annotation id=\"20\" x=\"1\" y=\"1\">" + Parents({"1", "2"}) + FormulaChild("4") +
                     "</distance_annotation>\n<distance_annotation id=\"21\" attach_mode=\"constant_distance\" "
                     "x=\"2.5\" y=\"-1\">" +
                     Parents({"1", "2"}) + FormulaChild("4") +
                     "<text_properties color=\"112233\"/></distance_annotation>\n"));
    const auto distances = All<ktDistanceAnnotation>();
    ASSERT_EQ(distances.size(), 1u);
    EXPECT_EQ(reader->FindItem("20").lock(), distances[0]);
    EXPECT_EQ(reader->FindItem("21").lock(), distances[0]);
    EXPECT_EQ(distances[0]->GetPlacementMode(), ktPlacementMode::ConstantDistance);
    EXPECT_NEAR(LabelOf(*distances[0]).x.value, 2.5, 1e-9);
    EXPECT_NEAR(LabelOf(*distances[0]).y.value, -1.0, 1e-9);
    EXPECT_EQ(distances[0]->GetDisplayProperties().GetTextColour(distances[0]->GetDisplayKind()), wxColour(0x11, 0x22, 0x33));
}

TEST_F(AnnotationText, AnUnknownOrMissingAttachModeGivesConstantClearanceOrDistance)
{
    struct Case
    {
        std::string attributes;
        std::int32_t mode;
    };
    const Case cases[] = {
        {"", ktPlacementMode::ConstantClearance},
        {"attach_mode=\"constant_clearance\"", ktPlacementMode::ConstantClearance},
        {"attach_mode=\"constant_distance\"", ktPlacementMode::ConstantDistance},
        {"attach_mode=\"sideways\"", ktPlacementMode::ConstantDistance},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + "<coordinate_annotation id=\"20\" " + test.attributes + ">" + Parents({"3"}) +
                         FormulaChild("1") + "</coordinate_annotation>\n"));
        const auto coordinate = reader->FindItem("20").lock();
        ASSERT_TRUE(coordinate);
        EXPECT_EQ(dynamic_cast<ktAttachedItem*>(coordinate.get())->GetPlacementMode(), test.mode);
    }
}

TEST_F(AnnotationText, AMarkKeepsItsOwnDefaultColourAfterAColouredMark)
{
    ASSERT_TRUE(Read(kFigure +
                     "<parallel_annotation id=\"20\" draw_index=\"3\" index=\"-1\" parent=\"8\">"
                     "<line_properties color=\"ff0000\"/></parallel_annotation>\n"
                     "<congruence_annotation id=\"21\" draw_index=\"4\" index=\"-1\" parent=\"4\"/>\n"));
    const auto parallel = reader->FindItem("20").lock();
    const auto congruence = reader->FindItem("21").lock();
    ASSERT_TRUE(parallel && congruence);
    EXPECT_TRUE(dynamic_cast<ktParallelAnnotation*>(parallel.get()));
    EXPECT_TRUE(dynamic_cast<ktCongruenceAnnotation*>(congruence.get()));
    EXPECT_EQ(parallel->GetDisplayProperties().GetLineColour(parallel->GetDisplayKind()), wxColour(0xff, 0x00, 0x00));
    // The colour a fresh congruence mark has.
    ktCongruenceAnnotation fresh;
    EXPECT_EQ(congruence->GetDisplayProperties().GetLineColour(congruence->GetDisplayKind()), fresh.GetDisplayProperties().GetLineColour(fresh.GetDisplayKind()));
    EXPECT_NE(congruence->GetDisplayProperties().GetLineColour(congruence->GetDisplayKind()), wxColour(0xff, 0x00, 0x00));
}

TEST_F(AnnotationText, AMarkThatCannotBeBuiltLeavesTheItemBeforeItAlone)
{
    // A perpendicular mark on a segment and a circle is refused; its colour must not reach
    // the circle read before it.
    ASSERT_TRUE(Read(kFigure + "<perpendicular_annotation id=\"20\" line1=\"4\" line2=\"7\">"
                               "<line_properties color=\"00ff00\"/></perpendicular_annotation>\n"
                               "<perpendicular_annotation id=\"21\" line1=\"4\" line2=\"5\"/>\n"));
    EXPECT_TRUE(reader->FindItem("20").expired());
    const auto circle = reader->FindItem("7").lock();
    ASSERT_TRUE(circle);
    EXPECT_NE(circle->GetDisplayProperties().GetLineColour(circle->GetDisplayKind()), wxColour(0x00, 0xff, 0x00));
    const auto marks = All<ktPerpendicularAnnotation>();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(reader->FindItem("21").lock(), marks[0]);
    EXPECT_EQ(marks[0]->GetFirstItem().lock(), reader->FindItem("4").lock());
    EXPECT_EQ(marks[0]->GetSecondItem().lock(), reader->FindItem("5").lock());
}

TEST_F(AnnotationText, TheDrawIndexGoesToTheAnnotationNotToTheItemBeforeIt)
{
    ASSERT_TRUE(Read(kFigure + "<distance_annotation id=\"20\" draw_index=\"40\">" + Parents({"1", "2"}) +
                     FormulaChild("4") + "</distance_annotation>\n"
                     "<parallel_annotation id=\"21\" draw_index=\"41\" parent=\"8\"/>\n"));
    const auto distance = reader->FindItem("20").lock();
    const auto parallel = reader->FindItem("21").lock();
    ASSERT_TRUE(distance && parallel);
    EXPECT_EQ(reader->GetDrawIndex(distance), 40);
    EXPECT_EQ(reader->GetDrawIndex(parallel), 41);
    EXPECT_NE(reader->GetDrawIndex(reader->FindItem("8")), 40);
    EXPECT_NE(reader->GetDrawIndex(reader->FindItem("8")), 41);
}
} // namespace file_ktDocXmlAnnotationElementsTest
