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
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/core/RValue.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace file_ktDocXmlMeasurementElementsTest
{
using namespace reader_testing;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The UTF-16LE text as ASCII: every other byte.
std::string Narrowed(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        text.push_back(bytes[i]);
    return text;
}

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

class MeasurementRoundTrip : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    std::weak_ptr<ktItem> Point(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)); }

    RoundTrip Check()
    {
        RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
        if (!trip.d2 || !trip.d3)
        {
            ADD_FAILURE() << "no document read";
            return trip;
        }
        ExpectSameItems(*document, *trip.d2);
        ExpectSameItems(*trip.d2, *trip.d3);
        ExpectSameMeasurements(*document, *trip.d2);
        ExpectSameMeasurements(*trip.d2, *trip.d3);
        EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
        return trip;
    }

    // What a measurement carries beyond the harness's checks: its name, value mode, label
    // position, result settings and, for a complete result, the same value, which the read
    // measurement holds at once and will not compute again.
    static void ExpectSameMeasurements(ktDoc& first, ktDoc& second)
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
                EXPECT_EQ(r.currentValue.GetMode(), q.currentValue.GetMode());
                EXPECT_FALSE(theirs->IsPending());
            }
        }
    }

    ktDoc* document = nullptr;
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
    for (const std::string parents :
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
    for (const std::string place : {std::string("x=\"nan\" y=\"1\""), std::string("x=\"inf\" y=\"-inf\""),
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
} // namespace file_ktDocXmlMeasurementElementsTest
