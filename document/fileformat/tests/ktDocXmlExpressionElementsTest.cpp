// Stored expressions, stored formulas, result settings, and the expression, annotation
// expression and differential-equation items in the document text: reading written and
// hand-made texts (both stored forms, evaluation, names, hostile markup and digits), the
// known value of a result, and the round trip of documents made through the edits, with
// complete and pending results in both value modes.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktDocXmlExpressionElements.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/items/ktExpression.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/mathlayout/MathMLHexForm.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace file_ktDocXmlExpressionElementsTest
{
using namespace reader_testing;

SymScalar Variable(const wchar_t* name, double value) { return SymScalar(std::wstring(name), KRReal(value), false); }

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static const char* kDigits = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes)
    {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

class ExpressionElements : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    bool Read(const std::string& items, bool ownState = false)
    {
        reader = std::make_unique<ktDocXmlParser>(document, 0);
        reader->SetReadingOwnState(ownState);
        return ReadText(document, *reader, DocumentText(items));
    }

    // The text of what the reader filed under the name; "<empty>" for none.
    std::string Stored(const char* name) const
    {
        const SymExpression expression = reader->GetExpression(name);
        const SymScalar* scalar = ScalarIn(expression);
        if (expression.IsEmpty() || (scalar && !scalar->Node()))
            return "<empty>";
        return Narrow(expression.AsString(15));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> All() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : Items(document))
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                if (!std::is_same_v<T, ktExpressionAnnotation> || !std::dynamic_pointer_cast<ktExpression>(item))
                    found.push_back(typed);
        return found;
    }

    ktDoc* document = nullptr;
    std::unique_ptr<ktDocXmlParser> reader;
};

const std::string kOnePlusTwo = "<math><apply><plus/><cn>1</cn><cn>2</cn></apply></math>";

TEST_F(ExpressionElements, AStoredExpressionIsEvaluatedUnlessItsFlagSaysOtherwise)
{
    struct Case
    {
        const char* attributes;
        bool evaluated;
    };
    const Case cases[] = {
        {"", true},
        {"evaluate=\"1\"", true},
        {"evaluate=\"true\"", true},
        {"evaluate=\"t\"", true},
        {"evaluate=\"0\"", false},
        {"evaluate=\"yes\"", false},
        {"evaluate=\"TRUE\"", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        ASSERT_TRUE(Read(std::string("<symscalar name=\"v\" ") + test.attributes + "><![CDATA[" + kOnePlusTwo +
                         "]]></symscalar>\n"));
        EXPECT_EQ(Stored("v") == "3", test.evaluated) << Stored("v");
        EXPECT_NE(Stored("v"), "<empty>");
    }
}

TEST_F(ExpressionElements, AStoredExpressionWrittenTodayReadsBackTheSame)
{
    // x/3 + 1/6 with x = 2: the exact rational survives, and so does the variable.
    const SymScalar x = Variable(L"x", 2.0);
    const SymExpression written(x / SymScalar(3) + SymScalar(1) / SymScalar(6));
    const std::string element = StoredExpressionText("value", written, true);
    ASSERT_NE(element.find("evaluate=\"1\""), std::string::npos) << element;
    ASSERT_NE(element.find("<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math>"), std::string::npos) << element;
    ASSERT_TRUE(Read(element));
    const SymExpression read = reader->GetExpression("value");
    ASSERT_FALSE(read.IsEmpty());
    EXPECT_EQ(read.AsString(15), written.Object()->EvaluateAsExpression().AsString(15));
    // Its value at x = 2, worked by hand: 2/3 + 1/6 = 5/6.
    ASSERT_TRUE(ScalarIn(read));
    ASSERT_TRUE(ScalarIn(read)->Node());
    EXPECT_NEAR(ScalarIn(read)->Node()->NumericValue().value, 5.0 / 6.0, 1e-15);
    // Without the declaration the text reads alike.
    ASSERT_TRUE(Read("<symscalar name=\"a\"><![CDATA[" + kOnePlusTwo + "]]></symscalar>\n"
                     "<symscalar name=\"b\"><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + kOnePlusTwo +
                     "]]></symscalar>\n"));
    EXPECT_EQ(Stored("a"), "3");
    EXPECT_EQ(Stored("b"), "3");
}

TEST_F(ExpressionElements, AStoredValueTravelsAsTheFormsItHolds)
{
    wxMemoryOutputStream memory;
    wxMBConvUTF16LE conv;
    {
        wxUnicodeOutputStream text(memory, conv, false);
        wxXmlOutputStream stream(&text);
        ktDocXmlOutputVisitor writer(nullptr, &stream, false, false);
        stream.StartElement("kt");
        stream.StartElement("document");
        ktValue both;
        both.SetForms(SymExpression(SymScalar(2)), SymExpression(SymScalar(360)));
        writer.WriteValueExpressions("angle", both);
        writer.WriteValueExpressions("plain", ktValue(SymExpression(SymScalar(5)), 0));
        writer.WriteValueExpressions("none", ktValue());
        stream.EndElement();
        stream.EndElement();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    std::string ascii;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        ascii.push_back(bytes[i]);
    EXPECT_NE(ascii.find("<symscalar name=\"angle_in_degrees\" evaluate=\"1\">"), std::string::npos) << ascii;
    EXPECT_EQ(ascii.find("plain_in_degrees"), std::string::npos) << ascii;
    EXPECT_EQ(ascii.find("\"none"), std::string::npos) << ascii;

    reader = std::make_unique<ktDocXmlParser>(document, 0);
    ASSERT_TRUE(ReadText(document, *reader, bytes));
    SymExpression radian;
    SymExpression degree;
    reader->GetValue("angle").GetForms(radian, degree);
    EXPECT_EQ(Narrow(radian.AsString(15)), "2");
    EXPECT_EQ(Narrow(degree.AsString(15)), "360");
    reader->GetValue("plain").GetForms(radian, degree);
    EXPECT_EQ(Narrow(radian.AsString(15)), "5");
    EXPECT_TRUE(degree.IsEmpty());
    EXPECT_FALSE(reader->GetValue("none").HasExpression());
}

TEST_F(ExpressionElements, OfTwoStoredExpressionsOfOneNameTheLaterWins)
{
    ASSERT_TRUE(Read("<symscalar name=\"v\"><![CDATA[<math><cn>4</cn></math>]]></symscalar>\n"
                     "<symscalar name=\"v\"><![CDATA[<math><cn>9</cn></math>]]></symscalar>\n"
                     "<symscalar name=\"w\"><![CDATA[<math><cn>4</cn></math>]]></symscalar>\n"
                     "<symscalar name=\"w\"><![CDATA[<math><apply><plus/></math>]]></symscalar>\n"));
    EXPECT_EQ(Stored("v"), "9");
    // A later one that does not decode replaces the earlier all the same.
    EXPECT_EQ(Stored("w"), "<empty>");
}

TEST_F(ExpressionElements, HostileStoredExpressionsAreEmptyAndTheReadGoesOn)
{
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<apply><minus/>";
    deep += "<cn>1</cn>";
    for (int i = 0; i < 10000; ++i)
        deep += "</apply>";
    const std::vector<std::string> texts = {
        "<math><apply><plus/>",
        "<math><cn>1</cn></math><math/>",
        "<!DOCTYPE math [<!ENTITY e \"1\">]><math><cn>&e;</cn></math>",
        "<!DOCTYPE math SYSTEM \"file:///etc/passwd\"><math><cn>1</cn></math>",
        "<math>" + deep + "</math>",
        // More digits than the engine's integers hold.
        "<math><cn>" + std::string(400000, '9') + "</cn></math>",
        "not markup at all",
        "",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text.substr(0, 60));
        ASSERT_TRUE(Read("<symscalar name=\"v\"><![CDATA[" + text + "]]></symscalar>\n"
                         "<symscalar name=\"after\"><![CDATA[<math><cn>5</cn></math>]]></symscalar>\n"));
        EXPECT_EQ(Stored("v"), "<empty>");
        EXPECT_EQ(Stored("after"), "5");
    }
}

TEST_F(ExpressionElements, TheOlderHexadecimalFormIsCheckedBeforeItIsDecoded)
{
    const SymExpression seven{SymScalar(7) + Variable(L"k", 1.0)};
    const HexExpression hex = WriteExpressionToHex(seven);
    const std::string digits = Narrow(hex.text);
    const std::string count = std::to_string(hex.byteCount);
    const std::string crc = std::to_string(hex.crc);
    std::string upper = digits;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string spaced;
    for (std::size_t i = 0; i < digits.size(); ++i)
        spaced += (i % 7 == 0 ? "\n  " : "") + std::string(1, digits[i]);
    // Bytes that match their checksum but are no object graph.
    const std::vector<std::uint8_t> garbage = {0xde, 0xad, 0xbe, 0xef, 0x01, 0x02, 0x03, 0x04, 0xff, 0xff};
    std::uint32_t garbageCrc = 0;
    {
        // zlib's CRC-32 of the bytes, by the bitwise definition.
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::uint8_t b : garbage)
        {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        garbageCrc = ~c;
    }
    struct Case
    {
        std::string attributes;
        std::string text;
        bool decoded;
    };
    const std::string wrapped = std::to_string((1ull << 32) + hex.byteCount);
    const Case cases[] = {
        {"length=\"" + count + "\" crc=\"" + crc + "\"", digits, true},
        {"length=\"" + count + "\" crc=\"" + crc + "\" evaluate=\"0\"", spaced, true},
        {"length=\"" + count + "\" crc=\"" + crc + "\"", upper, false},
        {"length=\"" + count + "\" crc=\"" + std::to_string(hex.crc ^ 1u) + "\"", digits, false},
        {"length=\"" + count + "\"", digits, false},
        {"length=\"" + count + "\" crc=\"" + crc + "0000000000000\"", digits, false},
        {"length=\"" + std::to_string(hex.byteCount + 1) + "\" crc=\"" + crc + "\"", digits, false},
        {"length=\"" + wrapped + "\" crc=\"" + crc + "\"", digits, false},
        {"length=\"99999999999999999999999\" crc=\"" + crc + "\"", digits, false},
        {"length=\"" + std::to_string(garbage.size()) + "\" crc=\"" + std::to_string(garbageCrc) + "\"", Hex(garbage),
         false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        ASSERT_TRUE(Read("<symscalar name=\"v\" " + test.attributes + ">" + test.text + "</symscalar>\n"));
        if (test.decoded)
            EXPECT_EQ(reader->GetExpression("v").AsString(15), seven.AsString(15));
        else
            EXPECT_EQ(Stored("v"), "<empty>");
    }
}

TEST_F(ExpressionElements, AMarkupTextHoldingTheCDataEndIsGivenBackWhole)
{
    // An attribute of the formula's own markup may hold the characters that end a CDATA
    // section: the writer splits its section there, and the reader joins the halves again.
    const wxString formula =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><mi title=\"]]>\">q</mi><mo>+</mo><mn>1</mn></math>";
    wxMemoryOutputStream memory;
    wxMBConvUTF16LE conv;
    {
        wxUnicodeOutputStream text(memory, conv, false);
        wxXmlOutputStream stream(&text);
        stream.StartElement("kt");
        stream.StartElement("document");
        stream.StartElement("expression_annotation");
        stream.WriteAttribute("x", 3.0);
        stream.WriteAttribute("y", 4.0);
        stream.StartElement("annotation");
        stream.WriteAttribute("name", "expression");
        stream.WriteCData(formula);
        stream.EndElement();
        stream.EndElement();
        stream.EndElement();
        stream.EndElement();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    std::string ascii;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        ascii.push_back(bytes[i]);
    ASSERT_NE(ascii.find("]]]]><![CDATA[>"), std::string::npos) << ascii;

    reader = std::make_unique<ktDocXmlParser>(document, 0);
    ASSERT_TRUE(ReadText(document, *reader, bytes));
    const auto annotations = All<ktExpressionAnnotation>();
    ASSERT_EQ(annotations.size(), 1u);
    EXPECT_EQ(annotations[0]->GetLinearText(), L"q+1");
}

TEST_F(ExpressionElements, ResultSettingsKeepTheDefaultsOfWhatTheyDoNotSay)
{
    const ktResultSettings defaults;
    struct Case
    {
        const char* attributes;
        bool diagram;
        bool output;
        bool showName;
        std::int32_t order;
    };
    const Case cases[] = {
        {"diagram=\"0\"", false, defaults.output, defaults.showName, defaults.approximationOrder},
        {"approximation_order=\"x\"", defaults.diagram, defaults.output, defaults.showName, -1},
        {"approximation_order=\"\"", defaults.diagram, defaults.output, defaults.showName, defaults.approximationOrder},
        {"approximation_order=\"4\" output=\"t\" name=\"no\"", defaults.diagram, true, false, 4},
        {"approximation_order=\"99999999999\"", defaults.diagram, defaults.output, defaults.showName, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        document = FreshDocument();
        ASSERT_TRUE(Read(std::string("<expression x=\"1\" y=\"2\" type=\"1\"><annotation name=\"unevaluated\">"
                                     "<![CDATA[<math><mn>2</mn></math>]]></annotation><result_settings ") +
                         test.attributes + "/></expression>\n"));
        const auto expressions = All<ktExpression>();
        ASSERT_EQ(expressions.size(), 1u);
        ktResultSettings read;
        ASSERT_TRUE(expressions[0]->GetResultSettings(read));
        EXPECT_EQ(read.diagram, test.diagram);
        EXPECT_EQ(read.output, test.output);
        EXPECT_EQ(read.showName, test.showName);
        EXPECT_EQ(read.approximationOrder, test.order);
        EXPECT_EQ(read.intermediate, defaults.intermediate);
        EXPECT_EQ(read.substitute, defaults.substitute);
        EXPECT_EQ(read.assumptions, defaults.assumptions);
    }
    // Settings outside an item element reach no item.
    document = FreshDocument();
    ASSERT_TRUE(Read("<result_settings diagram=\"0\"/>\n<expression x=\"1\" y=\"2\"/>\n"));
    const auto expressions = All<ktExpression>();
    ASSERT_EQ(expressions.size(), 1u);
    ktResultSettings read;
    ASSERT_TRUE(expressions[0]->GetResultSettings(read));
    EXPECT_EQ(read.diagram, defaults.diagram);
}

TEST_F(ExpressionElements, AnExpressionStartsFromItsKnownValueOrIsComputedAfresh)
{
    // A result the document's store holds under 77: 11.
    ktResultChangedEvent event(77, ktResultStatus::Complete, ktValue(SymExpression(SymScalar(11)), 0).Serialize());
    document->ProcessEvent(event);
    const std::string formula = "<annotation name=\"unevaluated\"><![CDATA[<math><mn>5</mn></math>]]></annotation>";
    const std::string value = "<symscalar name=\"value\"><![CDATA[<math><cn>42</cn></math>]]></symscalar>";
    struct Case
    {
        const char* name;
        std::string attributes;
        std::string children;
        bool ownState;
        const char* known; // null: none
    };
    const Case cases[] = {
        {"valid with a value", "value_is_valid=\"1\" value_id=\"77\"", formula + value, false, "42"},
        {"valid, no value, the store is not asked", "value_is_valid=\"1\" value_id=\"77\"", formula, true, nullptr},
        {"not valid, an id of a pasted text", "value_is_valid=\"0\" value_id=\"77\"", formula + value, false, nullptr},
        {"not valid, an id of its own state", "value_is_valid=\"0\" value_id=\"77\"", formula, true, "11"},
        {"not valid, an id the store lacks", "value_is_valid=\"0\" value_id=\"78\"", formula, true, nullptr},
        {"nothing known", "value_is_valid=\"0\" value_id=\"-1\"", formula + value, true, nullptr},
        {"malformed flags", "value_is_valid=\"yes\" value_id=\"x\"", formula + value, true, nullptr},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(Read("<expression name=\"\" x=\"1\" y=\"2\" type=\"0\" " + test.attributes + ">" + test.children +
                             "</expression>\n",
                         test.ownState));
        const auto expressions = All<ktExpression>();
        ASSERT_FALSE(expressions.empty());
        const auto& last = expressions.back();
        const ktResult result = last->GetGenerator().GetEvaluation().GetResult();
        if (test.known)
        {
            EXPECT_EQ(result.status, ktResultStatus::Complete);
            EXPECT_EQ(Narrow(result.currentValue.GetExpression(0).AsString(15)), test.known);
            EXPECT_FALSE(last->IsPending());
        }
        else
        {
            EXPECT_NE(result.status, ktResultStatus::Complete);
            EXPECT_TRUE(last->IsPending());
        }
    }
}

TEST_F(ExpressionElements, OnlyTheUndoHistoryAsksTheResultStoreForAValueId)
{
    // The same text, once as the document's own undo state and once as a file or a paste,
    // whose ids are another document's.
    const std::string text = DocumentText(
        "<expression x=\"1\" y=\"2\" value_is_valid=\"0\" value_id=\"77\"><annotation name=\"unevaluated\">"
        "<![CDATA[<math><mn>5</mn></math>]]></annotation></expression>\n");
    wxString wide = wxString::FromUTF8(text);
    wide.Replace("UTF-8", "UTF-16");
    struct Case
    {
        const char* name;
        bool ownState;
    };
    for (const Case test : {Case{"undo state", true}, Case{"file", false}})
    {
        SCOPED_TRACE(test.name);
        document = FreshDocument();
        ktResultChangedEvent event(77, ktResultStatus::Complete, ktValue(SymExpression(SymScalar(11)), 0).Serialize());
        document->ProcessEvent(event);
        bool read = false;
        if (test.ownState)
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
        const auto expressions = All<ktExpression>();
        ASSERT_EQ(expressions.size(), 1u);
        const ktResult result = expressions[0]->GetGenerator().GetEvaluation().GetResult();
        EXPECT_EQ(result.status == ktResultStatus::Complete, test.ownState);
        if (test.ownState)
        {
            EXPECT_EQ(Narrow(result.currentValue.GetExpression(0).AsString(15)), "11");
        }
    }
}

TEST_F(ExpressionElements, AnItemNeverSeesTheStoredValuesOfTheElementBeforeIt)
{
    ASSERT_TRUE(Read("<expression x=\"1\" y=\"1\" value_is_valid=\"1\">"
                     "<annotation name=\"unevaluated\"><![CDATA[<math><mn>1</mn></math>]]></annotation>"
                     "<symscalar name=\"value\"><![CDATA[<math><cn>1</cn></math>]]></symscalar></expression>\n"
                     "<expression x=\"2\" y=\"2\" value_is_valid=\"1\">"
                     "<annotation name=\"unevaluated\"><![CDATA[<math><mn>2</mn></math>]]></annotation>"
                     "</expression>\n"
                     "<differential_equation id=\"5\" x=\"3\" y=\"3\" value_is_valid=\"1\"/>\n"));
    const auto expressions = All<ktExpression>();
    ASSERT_EQ(expressions.size(), 2u);
    EXPECT_EQ(expressions[0]->GetGenerator().GetEvaluation().GetResult().status, ktResultStatus::Complete);
    EXPECT_NE(expressions[1]->GetGenerator().GetEvaluation().GetResult().status, ktResultStatus::Complete);
    const auto equations = All<ktDifferentialEquation>();
    ASSERT_EQ(equations.size(), 1u);
    EXPECT_NE(equations[0]->GetGenerator().GetEvaluation().GetResult().status, ktResultStatus::Complete);
}

TEST_F(ExpressionElements, ItemsTakeTheirPlacesModesNamesAndOrders)
{
    ASSERT_TRUE(Read("<expression name=\"area\" x=\"12.5\" y=\"-3\" type=\"1\">"
                     "<annotation name=\"unevaluated\" angle_mode=\"1\"><![CDATA[<math><mi>sin</mi><mo>(</mo><mn>30</mn>"
                     "<mo>)</mo></math>]]></annotation></expression>\n"
                     "<expression x=\"oops\" y=\"1\" type=\"7\"/>\n"
                     "<expression x=\"1\" y=\"1\" type=\"1\"><symscalar name=\"expression\" evaluate=\"0\">"
                     "<![CDATA[<math><apply><times/><cn>2</cn><cn>4</cn></apply></math>]]></symscalar></expression>\n"
                     "<expression_annotation x=\"4\" y=\"5\"><annotation name=\"expression\">"
                     "<![CDATA[<math><mi>q</mi></math>]]></annotation></expression_annotation>\n"
                     "<expression_annotation x=\"6\" y=\"7\"/>\n"
                     "<differential_equation id=\"9\" name=\"motion\" order=\"3\" x=\"8\" y=\"9\"/>\n"
                     "<differential_equation id=\"10\" order=\"x\" x=\"8\" y=\"9\"/>\n"));
    const auto expressions = All<ktExpression>();
    ASSERT_EQ(expressions.size(), 3u);
    EXPECT_EQ(expressions[0]->GetNameString(), "area");
    EXPECT_EQ(expressions[0]->GetValueMode(), ktValueMode::Real);
    // Written in degrees: sin of 30 degrees.
    EXPECT_NEAR(expressions[0]->GetNumericValue().value, 0.5, 1e-12);
    const s_point first = expressions[0]->GetViewPosition(nullptr);
    EXPECT_EQ(first.x.value, 12.5);
    EXPECT_EQ(first.y.value, -3.0);
    // A mode no branch knows is symbolic; a position that does not read is the origin.
    EXPECT_EQ(expressions[1]->GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(expressions[1]->GetViewPosition(nullptr).x.value, 0.0);
    // An older text's definition gives the formula.
    EXPECT_NEAR(expressions[2]->GetNumericValue().value, 8.0, 1e-12);

    const auto annotations = All<ktExpressionAnnotation>();
    ASSERT_EQ(annotations.size(), 2u);
    EXPECT_EQ(annotations[0]->GetLinearText(), L"q");
    EXPECT_EQ(annotations[1]->GetLinearText(), L"");

    const auto equations = All<ktDifferentialEquation>();
    ASSERT_EQ(equations.size(), 2u);
    EXPECT_EQ(equations[0]->GetOrder(), 3);
    EXPECT_EQ(equations[0]->GetNameString(), "motion");
    EXPECT_EQ(reader->FindItem("9").lock(), equations[0]);
    EXPECT_EQ(equations[1]->GetOrder(), 0);
    EXPECT_EQ(equations[0]->GetViewPosition(nullptr).x.value, 8.0);
}

TEST_F(ExpressionElements, ATextCutShortInsideAStoredExpressionIsAFailedRead)
{
    reader = std::make_unique<ktDocXmlParser>(document, 0);
    const std::string text = DocumentText("<expression x=\"1\" y=\"1\"><symscalar name=\"value\"><![CDATA[<math><cn>1");
    EXPECT_FALSE(ReadText(document, *reader, text.substr(0, text.find("<cn>1") + 5)));
    EXPECT_EQ(reader->GetStatus(), ktDocReadStatus::Malformed);
}

// --- round trips of documents made through the edits ---

class ExpressionRoundTrip : public FigureRoundTrip
{
protected:
    RoundTrip Check()
    {
        return RunComparing([](ktDoc& first, ktDoc& second, bool) { ExpectSameResults(first, second); });
    }

    // Positions, formulas, modes, names, orders and result settings. Results are computed in
    // the background and may change while they are compared, so they are checked apart.
    static void ExpectSameResults(ktDoc& first, ktDoc& second)
    {
        const auto a = first.GetItemSet()->GetItems();
        const auto b = second.GetItemSet()->GetItems();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            SCOPED_TRACE(i);
            if (auto* annotation = dynamic_cast<ktExpressionAnnotation*>(a[i].get()))
            {
                auto* other = dynamic_cast<ktExpressionAnnotation*>(b[i].get());
                ASSERT_TRUE(other);
                EXPECT_EQ(annotation->GetLinearText(), other->GetLinearText());
                EXPECT_EQ(annotation->GetViewPosition(nullptr).x.value, other->GetViewPosition(nullptr).x.value);
                EXPECT_EQ(annotation->GetViewPosition(nullptr).y.value, other->GetViewPosition(nullptr).y.value);
            }
            const auto* symbolic = dynamic_cast<ktItemSymbolicResult*>(a[i].get());
            if (!symbolic)
                continue;
            const auto* other = dynamic_cast<ktItemSymbolicResult*>(b[i].get());
            ASSERT_TRUE(other);
            EXPECT_EQ(symbolic->GetNameString(), other->GetNameString());
            ktResultSettings s;
            ktResultSettings t;
            a[i]->GetResultSettings(s);
            b[i]->GetResultSettings(t);
            EXPECT_TRUE(s == t);
            if (auto* expression = dynamic_cast<ktExpression*>(a[i].get()))
            {
                EXPECT_EQ(expression->GetValueMode(), dynamic_cast<ktExpression*>(b[i].get())->GetValueMode());
            }
            if (auto* equation = dynamic_cast<ktDifferentialEquation*>(a[i].get()))
            {
                EXPECT_EQ(equation->GetOrder(), dynamic_cast<ktDifferentialEquation*>(b[i].get())->GetOrder());
                EXPECT_EQ(equation->GetViewPosition(nullptr).x.value,
                          dynamic_cast<ktDifferentialEquation*>(b[i].get())->GetViewPosition(nullptr).x.value);
            }
        }
    }
};

TEST_F(ExpressionRoundTrip, ExpressionsInBothModesWithCompleteAndPendingResults)
{
    const SymExpression known{SymScalar(1) / SymScalar(3)};
    // Pass order: annotation expressions, then the equations, then the expressions.
    const auto note = document->AddAnnotationExpression(s_point(5.0, 6.0), KRMUIObject(std::wstring(L"a+b")));
    const auto equations =
        document->AddDifferentialEquation(s_point(50.0, 60.0), static_cast<ktValueMode>(2), &known, nullptr, false);
    const auto complete =
        document->AddExpression(s_point(10.0, 20.0), KRMUIObject(std::wstring(L"1/3")), ktValueMode::Symbolic, &known,
                                nullptr, 0);
    const auto pending = document->AddExpression(s_point(30.5, 40.25), KRMUIObject(std::wstring(L"2*7")),
                                                 ktValueMode::Symbolic, nullptr, nullptr, 0);
    const auto real = document->AddExpression(s_point(-1.0, 2.0), KRMUIObject(std::wstring(L"cos(0)+1/4")),
                                              ktValueMode::Real, nullptr, nullptr, 0);
    ASSERT_FALSE(note.expired() || equations.expired() || complete.expired() || pending.expired() || real.expired());
    ktResultSettings settings;
    settings.diagram = false;
    settings.approximation = true;
    settings.approximationOrder = 5;
    complete.lock()->SetResultSettings(settings);
    note.lock()->GetDisplayProperties().SetTextColour(wxColour(0x10, 0x20, 0x30));
    dynamic_cast<ktItemSymbolicResult*>(complete.lock().get())->SetName("third");

    const RoundTrip trip = Check();
    ASSERT_TRUE(trip.d2);
    const std::string t1 = Narrowed(trip.t1);
    // The complete result travels as its exact value; the pending one as nothing.
    EXPECT_NE(t1.find("<expression name=\"third\" x=\"10.0000000000\" y=\"20.0000000000\" draw_index=\"2\" "
                      "type=\"0\" value_is_valid=\"1\""),
              std::string::npos)
        << t1;
    EXPECT_NE(t1.find("<symscalar name=\"value\" evaluate=\"1\">"), std::string::npos) << t1;
    // The pending one and the real one after it carry no value.
    EXPECT_EQ(t1.find("<symscalar", t1.find("x=\"30.5000000000\"")), std::string::npos) << t1;
    EXPECT_NE(t1.find("approximation=\"1\" approximation_order=\"5\""), std::string::npos) << t1;
    EXPECT_NE(t1.find("<differential_equation id=\"2\" name=\""), std::string::npos) << t1;
    EXPECT_NE(t1.find("order=\"2\""), std::string::npos) << t1;

    const auto items = Items(trip.d2);
    ASSERT_EQ(items.size(), 5u);
    auto* readComplete = dynamic_cast<ktExpression*>(items[2].get());
    ASSERT_TRUE(readComplete);
    EXPECT_EQ(readComplete->GetLinearText(), L"1/3");
    auto* readReal = dynamic_cast<ktExpression*>(items[4].get());
    ASSERT_TRUE(readReal);
    // cos(0) + 1/4, worked by hand.
    EXPECT_NEAR(readReal->GetNumericValue().value, 1.25, 1e-12);
    auto* readEquations = dynamic_cast<ktDifferentialEquation*>(items[1].get());
    ASSERT_TRUE(readEquations);
    EXPECT_EQ(readEquations->GetOrder(), 2);
}

TEST_F(ExpressionRoundTrip, AKnownValueReadIsTheResultUntilTheFigureChanges)
{
    const SymExpression known{SymScalar(2) / SymScalar(7)};
    const auto complete = document->AddExpression(s_point(1.0, 2.0), KRMUIObject(std::wstring(L"2/7")),
                                                  ktValueMode::Symbolic, &known, nullptr, 0);
    ASSERT_FALSE(complete.expired());
    const std::string text = WriteDocumentBytes(*document);
    ktDoc* fresh = FreshDocument();
    ASSERT_NE(fresh, nullptr);
    ktDocXmlParser reader(fresh, 0);
    ASSERT_TRUE(ReadText(fresh, reader, text));
    const auto items = Items(fresh);
    ASSERT_EQ(items.size(), 1u);
    auto* read = dynamic_cast<ktExpression*>(items[0].get());
    ASSERT_TRUE(read);
    const ktResult result = read->GetGenerator().GetEvaluation().GetResult();
    ASSERT_EQ(result.status, ktResultStatus::Complete);
    const SymExpression value = result.currentValue.GetExpression(0);
    ASSERT_TRUE(ScalarIn(value) && ScalarIn(value)->Node());
    EXPECT_NEAR(ScalarIn(value)->Node()->NumericValue().value, 2.0 / 7.0, 1e-15);
}
} // namespace file_ktDocXmlExpressionElementsTest
