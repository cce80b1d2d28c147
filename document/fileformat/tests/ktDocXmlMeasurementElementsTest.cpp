// The measurement elements in the document text: the round trip of measurements made through
// the edits, in both value modes, with their names, attach modes, label positions, display
// records and result settings; the known value a read hands the new measurement (so that a
// complete result is not computed again); hand-made texts with the older forms, duplicates,
// wrong parent counts and numbers that do not read.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/items/ktAngle.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktFunctionEquationMeasureAttachment.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_ktDocXmlMeasurementElementsTest
{
using namespace reader_testing;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

ktResult ResultOf(const ktItem& item)
{
    const auto* symbolic = dynamic_cast<const ktItemSymbolicResult*>(&item);
    return symbolic ? symbolic->GetGenerator().GetEvaluation().GetResult() : ktResult();
}

// The numeric value of form 0 of a complete result; NaN for anything else.
double ResultNumber(const ktItem& item)
{
    const ktResult result = ResultOf(item);
    const SymExpression form = result.currentValue.GetExpression(0);
    const SymScalar* scalar = form.IsEmpty() ? nullptr : ScalarIn(form);
    if (result.status != ktResultStatus::Complete || !scalar || !scalar->Node())
        return std::nan("");
    return scalar->Node()->NumericValue().value;
}

s_point LabelOf(const ktItem& item)
{
    const auto* attached = dynamic_cast<const ktAttachedItem*>(&item);
    return attached ? attached->GetAttachmentPoint(1) : s_point(1e9, 1e9);
}

class MeasurementText : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    bool Read(const std::string& items, int mergeMode = 0)
    {
        reader = std::make_unique<ktDocXmlParser>(document, mergeMode);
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

// Two points 3 apart across and 4 down: their distance is 5.
const std::string kTwoPoints = "<point id=\"1\" x=\"0\" y=\"0\"/>\n<point id=\"2\" x=\"3\" y=\"4\"/>\n";
const std::string kSeven = "<symscalar name=\"value\"><![CDATA[<math><cn>7</cn></math>]]></symscalar>";

std::string DistanceElement(const std::string& id, const std::string& attributes, const std::string& children)
{
    return "<distance_measure id=\"" + id + "\" " + attributes + "><parent id=\"1\"/><parent id=\"2\"/>" + children +
           "</distance_measure>\n";
}

// --- the round trip ---

class MeasurementRoundTrip : public FigureRoundTrip
{
protected:
    RoundTrip Check()
    {
        // The adding edits take a value without its angle mode: only a read gives an angle or
        // a direction its mode, so the modes are compared from the first reading on.
        return RunComparing(ExpectSameMeasurements);
    }

    // What a measurement carries beyond the harness's checks: its name, value mode, label
    // position, result settings and, for a complete result, the same value, which the read
    // measurement holds at once and will not compute again.
    static void ExpectSameMeasurements(ktDoc& first, ktDoc& second, bool sameAngleModes)
    {
        const auto a = first.GetItemSet()->GetItems();
        const auto b = second.GetItemSet()->GetItems();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            SCOPED_TRACE(i);
            const auto* mine = dynamic_cast<ktItemSymbolicResult*>(a[i].get());
            if (!mine)
                continue;
            const auto* theirs = dynamic_cast<ktItemSymbolicResult*>(b[i].get());
            ASSERT_TRUE(theirs);
            EXPECT_EQ(mine->GetNameString(), theirs->GetNameString());
            EXPECT_EQ(a[i]->GetValueMode(), b[i]->GetValueMode());
            EXPECT_NEAR(LabelOf(*a[i]).x.value, LabelOf(*b[i]).x.value, 1e-9);
            EXPECT_NEAR(LabelOf(*a[i]).y.value, LabelOf(*b[i]).y.value, 1e-9);
            ktResultSettings s;
            ktResultSettings t;
            a[i]->GetResultSettings(s);
            b[i]->GetResultSettings(t);
            EXPECT_TRUE(s == t);
            const ktResult r = ResultOf(*a[i]);
            const ktResult q = ResultOf(*b[i]);
            if (a[i]->GetValueMode() == ktValueMode::Symbolic && r.status == ktResultStatus::Complete)
            {
                EXPECT_EQ(q.status, ktResultStatus::Complete);
                EXPECT_EQ(r.currentValue.GetExpression(0).AsString(15), q.currentValue.GetExpression(0).AsString(15));
                if (sameAngleModes)
                {
                    EXPECT_EQ(r.currentValue.GetMode(), q.currentValue.GetMode());
                }
                EXPECT_FALSE(theirs->IsPending());
            }
        }
    }
};

TEST_F(MeasurementRoundTrip, DistanceMeasuresInBothModesKeepWhatTheyCarry)
{
    const auto a = Point(0.0, 0.0);
    const auto b = Point(3.0, 4.0);
    const auto c = Point(-2.0, 1.0);
    const SymExpression five{SymScalar(5)};
    const auto complete = document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, &five, nullptr, false);
    const auto real = document->AddDistanceMeasure(b, c, ktValueMode::Real, nullptr, nullptr, false);
    ASSERT_FALSE(complete.expired() || real.expired());

    auto* measure = dynamic_cast<ktDistanceMeasure*>(complete.lock().get());
    ASSERT_TRUE(measure);
    ASSERT_TRUE(measure->SetName("span"));
    measure->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
    measure->DragAttachment(s_point(2.5, 0.75), 1);
    measure->GetDisplayProperties().SetTextColour(wxColour(0x40, 0x50, 0x60));
    ktResultSettings settings;
    settings.showName = false;
    settings.approximation = true;
    settings.approximationOrder = 4;
    measure->SetResultSettings(settings);

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    const std::string t1 = Narrowed(trip.t1);
    const std::size_t start = t1.find("<distance_measure");
    const std::size_t end = t1.rfind("</distance_measure>");
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << t1;
    const std::string measures = t1.substr(start, end - start);
    EXPECT_NE(measures.find("name=\"span\" attach_mode=\"constant_distance\" x=\"2.5"), std::string::npos)
        << measures;
    EXPECT_NE(measures.find("type=\"0\" value_is_valid=\"1\""), std::string::npos) << measures;
    EXPECT_NE(measures.find("<symscalar name=\"value\" evaluate=\"1\">"), std::string::npos) << measures;
    // Measurements register with no engine index of their own.
    EXPECT_EQ(measures.find(" index="), std::string::npos) << measures;

    const auto read = [&] {
        std::vector<std::shared_ptr<ktDistanceMeasure>> found;
        for (const auto& item : Items(trip.d2))
            if (auto typed = std::dynamic_pointer_cast<ktDistanceMeasure>(item))
                found.push_back(typed);
        return found;
    }();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->GetNameString(), "span");
    EXPECT_EQ(read[0]->GetPlacementMode(), ktPlacementMode::ConstantDistance);
    EXPECT_EQ(ResultNumber(*read[0]), 5.0);
    EXPECT_FALSE(read[0]->IsPending());
    EXPECT_EQ(read[1]->GetValueMode(), ktValueMode::Real);
    // (3, 4) to (-2, 1), worked by hand: sqrt(25 + 9).
    EXPECT_NEAR(read[1]->GetNumericValue().value, std::sqrt(34.0), 1e-12);
}

TEST_F(MeasurementRoundTrip, EveryKindComesBackWithItsCompleteValueAndComputesNothing)
{
    // A right angle at A between AB (along x) and AC (along y), the circle about A through B
    // (radius 4) with a quarter arc from (0, 4) to (-4, 0), and the vector from A to C.
    const auto a = Point(0.0, 0.0);
    const auto b = Point(4.0, 0.0);
    const auto c = Point(0.0, 3.0);
    std::weak_ptr<ktItem> arcStart = Point(0.0, 4.0);
    std::weak_ptr<ktItem> arcEnd = Point(-4.0, 0.0);
    // Made in the order the text stores them, so that storage positions match.
    const auto ab = document->AddLineSegment(a, b);
    const auto ac = document->AddLineSegment(a, c);
    const auto vector = document->AddVector(a, c);
    const auto circle = document->AddCircle(a, b);
    const auto arc = document->AddArc(circle, KRReal(0.0), KRReal(0.0), false, arcStart, arcEnd);
    ASSERT_FALSE(ab.expired() || ac.expired() || circle.expired() || arc.expired() || vector.expired());

    const auto S = ktValueMode::Symbolic;
    const SymExpression two{SymScalar(2)};
    const SymExpression four{SymScalar(4)};
    const SymExpression point{SymPoint(SymScalar(0), SymScalar(3))};
    const SymExpression components{SymVector(SymScalar(0), SymScalar(3))};
    vnAngleQuadrant sides;
    sides.firstForward = true;
    sides.secondForward = false;
    std::vector<std::weak_ptr<ktItem>> made = {
        document->AddAngleMeasure(sides, ab, ac, S, &two, nullptr, false),
        document->AddArcDistanceMeasure(arc, S, &two, nullptr, false),
        document->AddAreaMeasure(circle, S, &four, nullptr, false),
        document->AddCircleRadiusMeasure(circle, S, &four, nullptr, false),
        document->AddCoordinateMeasure(c, S, &point, nullptr, false),
        document->AddDirectionMeasure(ab, ktDirectionKind::Slope, S, &two, nullptr, false),
        document->AddDirectionMeasure(ac, ktDirectionKind::Direction, S, &two, nullptr, false),
        document->AddDistanceMeasure(a, b, S, &four, nullptr, false),
        document->AddEquationMeasure(ab, ktEquationForm::Implicit, S, &four, nullptr, 0, false),
        document->AddPerimeterMeasure(circle, S, &four, nullptr, false),
        document->AddCoefficientMeasure(vector, S, &components, nullptr, false),
    };
    int n = 0;
    for (const auto& item : made)
    {
        SCOPED_TRACE(n);
        auto* measure = dynamic_cast<ktAttachedItem*>(item.lock().get());
        ASSERT_TRUE(measure);
        ASSERT_TRUE(dynamic_cast<ktItemSymbolicResult*>(measure)->SetName("m" + std::to_string(n)));
        ASSERT_EQ(ResultOf(*measure).status, ktResultStatus::Complete);
        // Every other one placed at a constant distance, each at its own place.
        if (n % 2 == 0)
            measure->SetPlacementMode(ktPlacementMode::ConstantDistance, false);
        measure->DragAttachment(s_point(0.5 + n, -1.25 - n), 1);
        measure->GetDisplayProperties().SetTextColour(wxColour(0x10 * n, 0x20, 0x30));
        ktResultSettings settings;
        settings.approximation = n % 3 == 0;
        settings.approximationOrder = n;
        measure->SetResultSettings(settings);
        ++n;
    }
    auto* angle = dynamic_cast<ktAngleMeasure*>(made[0].lock().get());
    angle->displayRadius = KRReal(1.75);
    angle->displayRadiusSet = true;
    dynamic_cast<ktDirection*>(made[6].lock().get())->SetSlide(KRReal(0.625));

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    const std::string t1 = Narrowed(trip.t1);
    for (const char* element : {"angle_measure", "arc_distance_measure", "area_measure", "radius_measure",
                                "coordinate_measure", "direction_measure", "distance_measure", "equation_measure",
                                "perimeter_measure", "vector_measure"})
    {
        SCOPED_TRACE(element);
        EXPECT_NE(t1.find(std::string("<") + element + " id="), std::string::npos);
    }
    // No exact value was computed here: the sides of the last computation are none.
    EXPECT_NE(t1.find("radius=\"1.7500000000\" type=\"0\" quadrant=\"1\" line0_side=\"invalid\" "
                      "line1_side=\"invalid\""),
              std::string::npos)
        << t1;
    EXPECT_NE(t1.find("direction_type=\"slope\""), std::string::npos);
    // A line's equation has no curve parameter to write.
    const std::size_t equation = t1.find("<equation_measure ");
    ASSERT_NE(equation, std::string::npos);
    EXPECT_EQ(t1.substr(equation, t1.find('>', equation) - equation).find(" T="), std::string::npos);
    EXPECT_NE(t1.find("angle_slide=\"0.6250000000\" direction_type=\"angle\""), std::string::npos) << t1;
    EXPECT_NE(t1.find("<vector_measure id=\"" ), std::string::npos);
    EXPECT_NE(t1.find("name=\"m10\" attach_mode=\"constant_distance\""), std::string::npos) << t1;
    EXPECT_NE(t1.find("name=\"m9\" attach_mode=\"constant_clearance\""), std::string::npos) << t1;

    // The read document: the same kinds, in the same order, each complete at once.
    const auto items = Items(trip.d2);
    std::vector<std::shared_ptr<ktItem>> measures;
    for (const auto& item : items)
        if (dynamic_cast<ktItemSymbolicResult*>(item.get()))
            measures.push_back(item);
    ASSERT_EQ(measures.size(), made.size());
    for (std::size_t i = 0; i < measures.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(DynamicType(measures[i]).name(), DynamicType(made[i].lock()).name());
        EXPECT_EQ(ResultOf(*measures[i]).status, ktResultStatus::Complete);
        EXPECT_FALSE(dynamic_cast<ktItemSymbolicResult*>(measures[i].get())->IsPending());
    }
    auto* readAngle = dynamic_cast<ktAngleMeasure*>(measures[0].get());
    ASSERT_TRUE(readAngle);
    EXPECT_TRUE(readAngle->displayRadiusSet);
    EXPECT_EQ(readAngle->displayRadius.value, 1.75);
    EXPECT_EQ(readAngle->sideSign1, 0);
    EXPECT_EQ(readAngle->sideSign2, 0);
    bool first = false;
    bool second = true;
    readAngle->GetAngleSides(first, second);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    // The angle's value is an angle.
    EXPECT_EQ(ResultOf(*readAngle).currentValue.GetMode(), 1);
    auto* slope = dynamic_cast<ktDirectionMeasure*>(measures[5].get());
    auto* direction = dynamic_cast<ktDirectionMeasure*>(measures[6].get());
    ASSERT_TRUE(slope && direction);
    EXPECT_EQ(slope->kind, ktDirectionKind::Slope);
    EXPECT_EQ(ResultOf(*slope).currentValue.GetMode(), 0);
    EXPECT_EQ(direction->kind, ktDirectionKind::Direction);
    EXPECT_EQ(ResultOf(*direction).currentValue.GetMode(), 1);
    EXPECT_EQ(direction->GetSlide().value, 0.625);
    EXPECT_EQ(dynamic_cast<ktAttachedItem*>(measures[10].get())->GetPlacementMode(),
              ktPlacementMode::ConstantDistance);
    auto* arcLength = dynamic_cast<ktArcDistanceMeasure*>(measures[1].get());
    ASSERT_TRUE(arcLength);
    EXPECT_FALSE(arcLength->GetArc().expired());
}

TEST_F(MeasurementRoundTrip, RealMeasurementsCarryNoValueAndShowTheFigures)
{
    const auto a = Point(0.0, 0.0);
    const auto b = Point(4.0, 0.0);
    const auto c = Point(0.0, 3.0);
    const auto ab = document->AddLineSegment(a, b);
    const auto bc = document->AddLineSegment(b, c);
    const auto vector = document->AddVector(b, c);
    const auto circle = document->AddCircle(a, b);
    const auto R = ktValueMode::Real;
    const auto radius = document->AddCircleRadiusMeasure(circle, R, nullptr, nullptr, false);
    const auto perimeter = document->AddPerimeterMeasure(circle, R, nullptr, nullptr, false);
    const auto area = document->AddAreaMeasure(circle, R, nullptr, nullptr, false);
    const auto coordinate = document->AddCoordinateMeasure(c, R, nullptr, nullptr, false);
    const auto components = document->AddCoefficientMeasure(vector, R, nullptr, nullptr, false);
    vnAngleQuadrant sides;
    const auto angle = document->AddAngleMeasure(sides, ab, bc, R, nullptr, nullptr, false);
    const auto slope = document->AddDirectionMeasure(bc, ktDirectionKind::Slope, R, nullptr, nullptr, false);
    ASSERT_FALSE(radius.expired() || perimeter.expired() || area.expired() || coordinate.expired() ||
                 components.expired() || angle.expired() || slope.expired());

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    const std::string t1 = Narrowed(trip.t1);
    for (const char* element : {"<coordinate_measure ", "<vector_measure "})
    {
        SCOPED_TRACE(element);
        const std::size_t start = t1.find(element);
        ASSERT_NE(start, std::string::npos) << t1;
        const std::string text = t1.substr(start, t1.find('>', start) - start);
        EXPECT_NE(text.find("type=\"1\""), std::string::npos) << text;
        EXPECT_EQ(text.find("value_is_valid"), std::string::npos) << text;
        EXPECT_EQ(text.find("value_id"), std::string::npos) << text;
    }
    // Worked by hand: radius 4, perimeter 8 pi, area 16 pi; the slope of BC is -3/4.
    const double pi = std::acos(-1.0);
    const struct
    {
        const char* name;
        std::weak_ptr<ktItem> made;
        double value;
    } cases[] = {
        {"radius", radius, 4.0},
        {"perimeter", perimeter, 8.0 * pi},
        {"area", area, 16.0 * pi},
        {"slope", slope, -0.75},
    };
    const auto mine = document->GetItemSet()->GetItems();
    const auto theirs = Items(trip.d2);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::shared_ptr<ktItem> read;
        for (std::size_t k = 0; k < mine.size(); ++k)
            if (mine[k] == test.made.lock())
                read = theirs[k];
        auto* symbolic = dynamic_cast<ktItemSymbolicResult*>(read.get());
        ASSERT_TRUE(symbolic);
        EXPECT_EQ(read->GetValueMode(), ktValueMode::Real);
        EXPECT_NEAR(symbolic->GetNumericValue().value, test.value, 1e-9);
    }
}

TEST_F(MeasurementRoundTrip, AFunctionsEquationIsWrittenWithTheParameterAndOffsetOfItsLabel)
{
    const SymScalar x = algebra_building::Var(L"x");
    const auto function = document->AddFunction(x, x * x, SymScalar(), 0, KRReal(0.0), KRReal(0.0));
    const auto made = document->AddEquationMeasure(function, ktEquationForm::Implicit, ktValueMode::Real, nullptr,
                                                   nullptr, 0, false);
    auto* equation = dynamic_cast<ktFunctionEquationMeasure*>(made.lock().get());
    ASSERT_TRUE(equation);
    auto* placement = dynamic_cast<ktFunctionEquationMeasureAttachment*>(equation->GetBehavior().get());
    ASSERT_TRUE(placement);
    placement->SetParameter(KRReal(1.5));
    placement->SetOffset(s_vector(0.25, -0.5));
    // The function's own element is another family's: only the measurement is looked at.
    const std::string text = Narrowed(WriteDocumentBytes(*document));
    const std::size_t start = text.find("<equation_measure ");
    ASSERT_NE(start, std::string::npos) << text;
    const std::string element = text.substr(start, text.find('>', start) - start);
    EXPECT_NE(element.find("type=\"1\" part=\"1\""), std::string::npos) << element;
    EXPECT_NE(element.find("T=\"1.5000000000\" x_offset=\"0.2500000000\" y_offset=\"-0.5000000000\""),
              std::string::npos)
        << element;
    // The label hangs at the curve point (1.5, 2.25) moved by the offset, worked by hand.
    EXPECT_NE(element.find("X=\"1.7500000000\" Y=\"1.7500000000\""), std::string::npos) << element;
}

// --- the undo history ---

class MeasurementUndo : public ReaderFramework
{
protected:
    // The real snapshots in place of the framework's that keep nothing.
    void SetUp() override { RegisterSnapshotIO(&io); }
    void TearDown() override { RegisterSnapshotIO(&snapshots); }

    ktDocIO io;
};

TEST_F(MeasurementUndo, UndoAndRedoGiveAMeasurementBackCompleteWithoutComputingIt)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const auto a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0));
    const auto b = document->AddPoint(s_point(3.0, 4.0), KRReal(0.0));
    const SymExpression five{SymScalar(5)};
    ASSERT_FALSE(document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, &five, nullptr, false).expired());
    ASSERT_FALSE(document->AddPoint(s_point(9.0, 9.0), KRReal(0.0)).expired());
    wxCommandProcessor* processor = document->GetCommandProcessor();
    const auto check = [&] {
        std::vector<std::shared_ptr<ktDistanceMeasure>> measures;
        for (const auto& item : Items(document))
            if (auto typed = std::dynamic_pointer_cast<ktDistanceMeasure>(item))
                measures.push_back(typed);
        ASSERT_EQ(measures.size(), 1u);
        EXPECT_EQ(ResultNumber(*measures[0]), 5.0);
        EXPECT_FALSE(measures[0]->IsPending());
    };
    ASSERT_TRUE(processor->CanUndo());
    ASSERT_TRUE(processor->Undo());
    check();
    ASSERT_TRUE(processor->Redo());
    check();
}

// --- hand-made texts ---

TEST_F(MeasurementText, AStoredValueIsTheResultAndAPendingOneIsComputedAfresh)
{
    struct Case
    {
        const char* name;
        std::string attributes;
        std::string children;
        bool known;
    };
    const Case cases[] = {
        {"complete", "type=\"0\" value_is_valid=\"1\" value_id=\"12\"", kSeven, true},
        {"valid without a value", "type=\"0\" value_is_valid=\"1\" value_id=\"12\"", "", false},
        {"pending, another document's id", "type=\"0\" value_is_valid=\"0\" value_id=\"12\"", kSeven, false},
        {"flags that do not read", "type=\"0\" value_is_valid=\"yes\" value_id=\"-2\"", kSeven, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        document = FreshDocument();
        ASSERT_TRUE(Read(kTwoPoints + DistanceElement("3", test.attributes, test.children)));
        const auto measures = All<ktDistanceMeasure>();
        ASSERT_EQ(measures.size(), 1u);
        if (test.known)
        {
            EXPECT_EQ(ResultNumber(*measures[0]), 7.0);
            EXPECT_FALSE(measures[0]->IsPending());
        }
        else
        {
            EXPECT_NE(ResultOf(*measures[0]).status, ktResultStatus::Complete);
            EXPECT_TRUE(measures[0]->IsPending());
        }
    }
}

TEST_F(MeasurementText, APendingValueIdIsLookedUpOnlyInTheDocumentsOwnState)
{
    const std::string text = DocumentText(kTwoPoints + DistanceElement("3", "type=\"0\" value_is_valid=\"0\" "
                                                                            "value_id=\"91\"",
                                                                       ""));
    wxString wide = wxString::FromUTF8(text);
    wide.Replace("UTF-8", "UTF-16");
    for (const bool ownState : {true, false})
    {
        SCOPED_TRACE(ownState);
        document = FreshDocument();
        ktResultChangedEvent event(91, ktResultStatus::Complete, ktValue(SymExpression(SymScalar(5)), 0).Serialize());
        document->ProcessEvent(event);
        bool read = false;
        if (ownState)
        {
            ktDocXmlCommand state(document, true, "State");
            ASSERT_TRUE(state.SetText(wide));
            ktDocIO io;
            read = io.ParseSnapshot(*document, state);
        }
        else
        {
            reader = std::make_unique<ktDocXmlParser>(document, 0);
            read = ReadText(document, *reader, text);
        }
        ASSERT_TRUE(read);
        const auto measures = All<ktDistanceMeasure>();
        ASSERT_EQ(measures.size(), 1u);
        EXPECT_EQ(ResultOf(*measures[0]).status == ktResultStatus::Complete, ownState);
        EXPECT_EQ(measures[0]->IsPending(), !ownState);
        if (ownState)
        {
            EXPECT_EQ(ResultNumber(*measures[0]), 5.0);
        }
    }
}

TEST_F(MeasurementText, APasteComputesAKnownValueAgain)
{
    ASSERT_TRUE(Read(kTwoPoints + DistanceElement("3", "type=\"0\" value_is_valid=\"1\"", kSeven), 1));
    const auto measures = All<ktDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_TRUE(measures[0]->IsMarkedForRecompute());
    EXPECT_TRUE(measures[0]->IsPending());
}

TEST_F(MeasurementText, TwoElementsOfOneDistanceGiveOneMeasurementTheLastPlacingIt)
{
    ASSERT_TRUE(Read(kTwoPoints +
                     DistanceElement("3", "name=\"first\" x=\"1\" y=\"1\" type=\"1\"",
                                     "") +
                     DistanceElement("4", "name=\"second\" attach_mode=\"constant_distance\" x=\"2.5\" y=\"-1\" "
                                          "type=\"1\"",
                                     "") +
                     "<distance_measure id=\"5\"><parent id=\"3\"/><parent id=\"4\"/></distance_measure>\n"));
    const auto measures = All<ktDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(reader->FindItem("3").lock(), measures[0]);
    EXPECT_EQ(reader->FindItem("4").lock(), measures[0]);
    EXPECT_EQ(measures[0]->GetNameString(), "second");
    EXPECT_EQ(measures[0]->GetPlacementMode(), ktPlacementMode::ConstantDistance);
    EXPECT_NEAR(LabelOf(*measures[0]).x.value, 2.5, 1e-9);
    EXPECT_NEAR(LabelOf(*measures[0]).y.value, -1.0, 1e-9);
    // Measurements are no points: the element naming them is registered with no item.
    EXPECT_TRUE(reader->FindItem("5").expired());
}

TEST_F(MeasurementText, AWrongNumberOfParentsDropsTheElement)
{
    for (const std::string& parents :
         {std::string(""), std::string("<parent id=\"1\"/>"),
          std::string("<parent id=\"1\"/><parent id=\"2\"/><parent id=\"1\"/>")})
    {
        SCOPED_TRACE(parents);
        document = FreshDocument();
        ASSERT_TRUE(Read(kTwoPoints + "<distance_measure id=\"3\" type=\"1\" draw_index=\"4\">" + parents +
                         "</distance_measure>\n" + DistanceElement("9", "type=\"1\"", "")));
        // The later element stands on its own.
        ASSERT_EQ(All<ktDistanceMeasure>().size(), 1u);
        EXPECT_TRUE(reader->FindItem("3").expired());
        EXPECT_FALSE(reader->FindItem("9").expired());
    }
}

TEST_F(MeasurementText, APositionThatIsNotAFiniteNumberKeepsThePlaceTheEditGave)
{
    ASSERT_TRUE(Read(kTwoPoints + DistanceElement("3", "type=\"1\"", "")));
    const s_point given = LabelOf(*All<ktDistanceMeasure>().at(0));
    for (const std::string& place : {std::string("x=\"nan\" y=\"1\""), std::string("x=\"inf\" y=\"-inf\""),
                                    std::string("x=\"1e999\" y=\"2\""), std::string("x=\"4\"")})
    {
        SCOPED_TRACE(place);
        document = FreshDocument();
        ASSERT_TRUE(Read(kTwoPoints + DistanceElement("3", place + " type=\"1\"", "")));
        const auto measures = All<ktDistanceMeasure>();
        ASSERT_EQ(measures.size(), 1u);
        EXPECT_TRUE(std::isfinite(LabelOf(*measures[0]).x.value));
        EXPECT_NEAR(LabelOf(*measures[0]).x.value, given.x.value, 1e-9);
        EXPECT_NEAR(LabelOf(*measures[0]).y.value, given.y.value, 1e-9);
    }
}

TEST_F(MeasurementText, ParentsThatNameNothingBuildNothingButTheIdIsRegistered)
{
    ASSERT_TRUE(Read(kTwoPoints + "<distance_measure id=\"3\" type=\"1\"><parent id=\"1\"/><parent id=\"77\"/>"
                                  "</distance_measure>\n"));
    EXPECT_TRUE(All<ktDistanceMeasure>().empty());
    EXPECT_TRUE(reader->FindItem("3").expired());
}

// A right angle at 1: the segment 4 along x and the segment 3 along y; a vector along the
// second; the circle about 1 through 2.
const std::string kFigure = "<point id=\"1\" x=\"0\" y=\"0\"/>\n<point id=\"2\" x=\"4\" y=\"0\"/>\n"
                            "<point id=\"3\" x=\"0\" y=\"3\"/>\n<line_segment id=\"4\" pt1=\"1\" pt2=\"2\"/>\n"
                            "<line_segment id=\"5\" pt1=\"1\" pt2=\"3\"/>\n<vector id=\"6\" pt1=\"1\" pt2=\"3\"/>\n"
                            "<circle id=\"7\" center=\"1\" radius=\"2\"/>\n";

std::string Stored(const std::string& name, const std::string& content)
{
    return "<symscalar name=\"" + name + "\"><![CDATA[<math>" + content + "</math>]]></symscalar>";
}

std::string Text(const SymExpression& expression) { return Narrow(expression.AsString(15)); }

TEST_F(MeasurementText, TheQuadrantRadiusAndLineSidesOfAnAngleAreItsOwn)
{
    struct Case
    {
        std::string attributes;
        bool first;
        bool second;
        int side0;
        int side1;
        bool radius;
    };
    const Case cases[] = {
        {"quadrant=\"0\" line0_side=\"positive\" line1_side=\"negative\" radius=\"2.5\"", false, false, 1, -1, true},
        {"quadrant=\"1\" line0_side=\"negative\" line1_side=\"invalid\"", true, false, -1, 0, false},
        {"quadrant=\"2\" line0_side=\"sideways\" radius=\"\"", false, true, 0, 0, false},
        {"quadrant=\"3\" radius=\"nan\"", true, true, 0, 0, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + "<angle_measure id=\"8\" type=\"1\" " + test.attributes +
                         "><parent id=\"4\"/><parent id=\"5\"/></angle_measure>\n"));
        const auto angles = All<ktAngleMeasure>();
        ASSERT_EQ(angles.size(), 1u);
        bool first = !test.first;
        bool second = !test.second;
        angles[0]->GetAngleSides(first, second);
        EXPECT_EQ(first, test.first);
        EXPECT_EQ(second, test.second);
        EXPECT_EQ(angles[0]->sideSign1, test.side0);
        EXPECT_EQ(angles[0]->sideSign2, test.side1);
        EXPECT_EQ(angles[0]->displayRadiusSet, test.radius);
        if (test.radius)
        {
            EXPECT_EQ(angles[0]->displayRadius.value, 2.5);
        }
    }
}

TEST_F(MeasurementText, AnAngleKeepsBothFormsOfItsValueAndTheNextElementSeesNeither)
{
    ASSERT_TRUE(Read(kFigure + "<angle_measure id=\"8\" type=\"0\" quadrant=\"0\" value_is_valid=\"1\">"
                               "<parent id=\"4\"/><parent id=\"5\"/>" +
                     Stored("value", "<cn>2</cn>") + Stored("value_in_degrees", "<cn>90</cn>") +
                     "</angle_measure>\n" + "<distance_measure id=\"9\" type=\"0\" value_is_valid=\"1\">"
                                            "<parent id=\"2\"/><parent id=\"3\"/>" +
                     Stored("value", "<cn>7</cn>") + "</distance_measure>\n"));
    const auto angles = All<ktAngleMeasure>();
    ASSERT_EQ(angles.size(), 1u);
    const ktResult angle = ResultOf(*angles[0]);
    ASSERT_EQ(angle.status, ktResultStatus::Complete);
    EXPECT_EQ(angle.currentValue.GetMode(), 1);
    EXPECT_EQ(Text(angle.currentValue.GetExpression(0)), "2");
    // Given, not derived: 2 radians would be 360/pi degrees.
    EXPECT_EQ(Text(angle.currentValue.GetExpression(1)), "90");
    EXPECT_FALSE(angles[0]->IsPending());

    const auto distances = All<ktDistanceMeasure>();
    ASSERT_EQ(distances.size(), 1u);
    const ktResult distance = ResultOf(*distances[0]);
    ASSERT_EQ(distance.status, ktResultStatus::Complete);
    EXPECT_EQ(distance.currentValue.GetMode(), 0);
    EXPECT_EQ(Text(distance.currentValue.GetExpression(0)), "7");
    EXPECT_EQ(Text(distance.currentValue.GetExpression(1)), "7");
}

TEST_F(MeasurementText, ADirectionIsAnAngleUnlessItIsASlope)
{
    struct Case
    {
        const char* attributes;
        ktDirectionKind kind;
        int mode;
        double slide;
    };
    const Case cases[] = {
        {"", ktDirectionKind::Direction, 1, 0.0},
        {"direction_type=\"angle\" angle_slide=\"1.5\"", ktDirectionKind::Direction, 1, 1.5},
        {"direction_type=\"sideways\" angle_slide=\"x\"", ktDirectionKind::Direction, 1, 0.0},
        {"direction_type=\"slope\"", ktDirectionKind::Slope, 0, 0.0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + "<direction_measure id=\"8\" type=\"0\" value_is_valid=\"1\" " +
                         test.attributes + "><parent id=\"5\"/>" + Stored("value", "<cn>3</cn>") +
                         "</direction_measure>\n"));
        const auto directions = All<ktDirectionMeasure>();
        ASSERT_EQ(directions.size(), 1u);
        EXPECT_EQ(directions[0]->kind, test.kind);
        const ktResult result = ResultOf(*directions[0]);
        ASSERT_EQ(result.status, ktResultStatus::Complete);
        EXPECT_EQ(result.currentValue.GetMode(), test.mode);
        EXPECT_EQ(Text(result.currentValue.GetExpression(0)), "3");
        if (test.kind == ktDirectionKind::Direction)
        {
            EXPECT_EQ(directions[0]->GetSlide().value, test.slide);
        }
    }
}

TEST_F(MeasurementText, CoordinatesStoredApartStartFromThePointTheyMake)
{
    const std::string both = Stored("value_x", "<cn>2</cn>") + Stored("value_y", "<cn>3</cn>");
    struct Case
    {
        const char* name;
        std::string attributes;
        std::string children;
        bool known;
    };
    const Case cases[] = {
        {"both halves", "type=\"0\" value_x_is_valid=\"1\" value_y_is_valid=\"1\" value_x_id=\"4\"", both, true},
        {"one half only", "type=\"0\" value_x_is_valid=\"1\"", Stored("value_x", "<cn>2</cn>"), false},
        {"flags without values", "type=\"0\" value_x_is_valid=\"1\" value_y_is_valid=\"1\"", "", false},
        {"real mode reads nothing", "type=\"1\" value_is_valid=\"1\" value_x_is_valid=\"1\" value_y_is_valid=\"1\"",
         both + Stored("value", "<cn>9</cn>"), false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + "<coordinate_measure id=\"8\" " + test.attributes + "><parent id=\"3\"/>" +
                         test.children + "</coordinate_measure>\n"));
        const auto coordinates = All<ktCoordinateMeasure>();
        ASSERT_EQ(coordinates.size(), 1u);
        const ktResult result = coordinates[0]->GetGenerator().GetEvaluation().GetResult();
        EXPECT_EQ(result.status == ktResultStatus::Complete, test.known);
        if (test.known)
        {
            EXPECT_EQ(Text(result.currentValue.GetExpression(0)),
                      Text(SymExpression(SymPoint(SymScalar(2), SymScalar(3)))));
        }
    }
}

TEST_F(MeasurementText, AVectorMeasureWithoutAnAttachModeIsPlacedWithConstantClearance)
{
    for (const bool written : {true, false})
    {
        SCOPED_TRACE(written);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + "<vector_measure id=\"8\" type=\"1\" " +
                         (written ? "attach_mode=\"constant_distance\"" : "") +
                         "><parent id=\"6\"/></vector_measure>\n"));
        const auto vectors = All<ktVectorCoefficientMeasure>();
        ASSERT_EQ(vectors.size(), 1u);
        EXPECT_EQ(vectors[0]->GetPlacementMode(),
                  written ? ktPlacementMode::ConstantDistance : ktPlacementMode::ConstantClearance);
    }
}

TEST_F(MeasurementText, AnEquationIsPastedAsCurrentOnlyInTodaysForm)
{
    struct Case
    {
        const char* name;
        std::string attributes;
        std::string children;
        bool recompute;
        const char* resultName;
    };
    const Case cases[] = {
        {"today's form", "name=\"eq\" type=\"1\" part=\"0\" value_is_valid=\"1\"", Stored("value", "<cn>5</cn>"),
         false, "eq"},
        {"older split form", "name=\"\" name_x=\"eqx\" name_y=\"eqy\" type=\"1\" part=\"0\" value_x_is_valid=\"1\"",
         Stored("value_x", "<cn>5</cn>"), true, "eqx"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        document = FreshDocument();
        ASSERT_TRUE(Read(kFigure + "<equation_measure id=\"8\" " + test.attributes + "><parent id=\"4\"/>" +
                             test.children + "</equation_measure>\n",
                         1));
        const auto equations = All<ktEquationMeasure>();
        ASSERT_EQ(equations.size(), 1u);
        EXPECT_EQ(equations[0]->IsMarkedForRecompute(), test.recompute);
        EXPECT_EQ(equations[0]->GetNameString(), test.resultName);
        const ktResult result = ResultOf(*equations[0]);
        ASSERT_EQ(result.status, ktResultStatus::Complete);
        EXPECT_EQ(Text(result.currentValue.GetExpression(0)), "5");
    }
}

TEST_F(MeasurementText, AnArcLengthNamesItsArcByAttribute)
{
    ASSERT_TRUE(Read(kFigure + "<point id=\"10\" x=\"0\" y=\"4\"/><point id=\"11\" x=\"-4\" y=\"0\"/>" +
                     "<arc id=\"12\" curve=\"7\" pt1=\"10\" pt2=\"11\"/>\n"
                     "<arc_distance_measure id=\"13\" name=\"len\" type=\"1\" arc=\"12\"/>\n"
                     "<arc_distance_measure id=\"14\" type=\"1\" arc=\"99\"/>\n"));
    const auto lengths = All<ktArcDistanceMeasure>();
    ASSERT_FALSE(reader->FindItem("12").expired());
    ASSERT_EQ(lengths.size(), 1u);
    EXPECT_EQ(lengths[0]->GetNameString(), "len");
    EXPECT_EQ(reader->FindItem("13").lock(), lengths[0]);
    EXPECT_TRUE(reader->FindItem("14").expired());
}

TEST_F(MeasurementText, ValueIdsAtTheEdgesOfTheirRangeFindNothing)
{
    for (const char* id : {"2147483647", "-2", "2147483648", "-1"})
    {
        SCOPED_TRACE(id);
        document = FreshDocument();
        reader = std::make_unique<ktDocXmlParser>(document, 0);
        reader->SetReadingOwnState(true);
        ASSERT_TRUE(ReadText(document, *reader,
                             DocumentText(kFigure + "<radius_measure id=\"8\" type=\"0\" value_is_valid=\"0\" "
                                                    "value_id=\"" +
                                          id + "\"><parent id=\"7\"/></radius_measure>\n")));
        const auto radii = All<ktCircleRadiusMeasure>();
        ASSERT_EQ(radii.size(), 1u);
        EXPECT_TRUE(radii[0]->IsPending());
    }
}

TEST_F(MeasurementText, EachKindDropsAnElementWithTheWrongParents)
{
    const char* elements[] = {"angle_measure", "area_measure",   "radius_measure",    "coordinate_measure",
                              "direction_measure", "equation_measure", "perimeter_measure", "vector_measure"};
    for (const char* element : elements)
    {
        SCOPED_TRACE(element);
        document = FreshDocument();
        // Three parents suit none of them.
        ASSERT_TRUE(Read(kFigure + "<" + element + " id=\"8\" type=\"1\"><parent id=\"4\"/><parent id=\"5\"/>"
                                                   "<parent id=\"7\"/></" +
                         element + ">\n"));
        EXPECT_TRUE(reader->FindItem("8").expired());
        EXPECT_TRUE(All<ktItemSymbolicResult>().empty());
    }
}
} // namespace file_ktDocXmlMeasurementElementsTest
