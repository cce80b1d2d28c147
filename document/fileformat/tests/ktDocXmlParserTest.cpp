// The document reader on real documents with a family of doubles: ids and references, the
// engine order and the drawing order restored after a complete read and not after a failed
// one, a paste refused part way, hostile numbers; and the parse context's stores.

#include "ReaderTesting.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <limits>
#include <map>
#include <string>

namespace file_ktDocXmlParserTest
{
using namespace reader_testing;

class DocXmlParserRead : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    std::vector<std::shared_ptr<ktItem>> Points() const
    {
        std::vector<std::shared_ptr<ktItem>> points;
        for (const auto& item : Items(document))
            if (dynamic_cast<ktPoint*>(item.get()))
                points.push_back(item);
        return points;
    }
    std::vector<std::shared_ptr<ktLineSegment>> Segments() const
    {
        std::vector<std::shared_ptr<ktLineSegment>> segments;
        for (const auto& item : Items(document))
            if (auto segment = std::dynamic_pointer_cast<ktLineSegment>(item))
                segments.push_back(segment);
        return segments;
    }
    static double X(const std::shared_ptr<ktItem>& point)
    {
        s_point place;
        point->GetLocation(place);
        return place.x.value;
    }
    std::map<std::shared_ptr<ktItem>, int> DrawPositions() const
    {
        std::map<std::shared_ptr<ktItem>, int> positions;
        document->GetDrawOrderIndices(positions);
        return positions;
    }

    ktDoc* document = nullptr;
};

TEST_F(DocXmlParserRead, ReferencesResolveOnlyToEarlierItemsAndTheLatestUnderAnId)
{
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    // The first segment names a point written after it; the second names id 1 after two
    // points were filed under it.
    const std::string text = DocumentText(Segment("10", "", "1", "2") + Point("1", "", 1, 0) +
                                          Point("2", "", 0, 3) + Point("1", "", 5, 0) +
                                          Segment("11", "", "1", "2"));
    ASSERT_TRUE(ReadText(document, reader, text));
    EXPECT_EQ(reader.GetStatus(), ktDocReadStatus::Read);
    EXPECT_EQ(family.segment->ends, 2);
    EXPECT_TRUE(reader.FindItem("10").expired());
    ASSERT_EQ(Points().size(), 3u);
    const auto segments = Segments();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(reader.FindItem("11").lock(), segments[0]);
    const auto second = reader.FindItem("1").lock();
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(X(second), 5.0);
    EXPECT_EQ(segments[0]->GetFirstPointObject(), second->GetEngineObject().Get());
    // An id never written resolves to nothing.
    EXPECT_TRUE(reader.FindItem("99").expired());
    EXPECT_TRUE(reader.FindItem("").expired());
}

TEST_F(DocXmlParserRead, EngineOrderIsRestoredFromTheIndicesAndKeptWithoutThem)
{
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    // Built in the order a, b, c, d; the file puts them at 2, 0, 1, and d has no index.
    const std::string text = DocumentText(Point("a", "index=\"2\"", 1, 0) + Point("b", "index=\"0\"", 2, 0) +
                                          Point("c", "index=\"1\"", 3, 0) + Point("d", "", 4, 0));
    ASSERT_TRUE(ReadText(document, reader, text));
    EXPECT_EQ(document->GetEngineObjectIndex(reader.FindItem("a")), 2);
    EXPECT_EQ(document->GetEngineObjectIndex(reader.FindItem("b")), 0);
    EXPECT_EQ(document->GetEngineObjectIndex(reader.FindItem("c")), 1);
    EXPECT_EQ(reader.GetEngineIndex(reader.FindItem("d")), std::optional<int>(-1));
    EXPECT_EQ(document->GetEngineObjectIndex(reader.FindItem("d")), 3);
}

TEST_F(DocXmlParserRead, AnIndexPastTheEnginesObjectsIsIgnored)
{
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    const std::string text = DocumentText(Point("a", "index=\"2147483647\"", 1, 0) +
                                          Point("b", "index=\"3\"", 2, 0) + Point("c", "index=\"-5\"", 3, 0));
    ASSERT_TRUE(ReadText(document, reader, text));
    EXPECT_EQ(document->GetEngineObjectIndex(reader.FindItem("a")), 0);
    EXPECT_EQ(document->GetEngineObjectIndex(reader.FindItem("b")), 1);
    EXPECT_EQ(document->GetEngineObjectIndex(reader.FindItem("c")), 2);
}

TEST_F(DocXmlParserRead, DrawOrderIsRestoredAndAMissingDrawIndexIsMinusTheCategory)
{
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    const std::string text = DocumentText(Point("a", "draw_index=\"3\"", 1, 0) + Point("b", "draw_index=\"1\"", 2, 0) +
                                          Point("c", "draw_index=\"2\"", 3, 0) + Point("d", "", 4, 0) +
                                          Segment("s", "", "a", "b") +
                                          Point("e", "draw_index=\"-2147483648\"", 5, 0));
    ASSERT_TRUE(ReadText(document, reader, text));
    const auto positions = DrawPositions();
    const auto at = [&](const char* id) { return positions.at(reader.FindItem(id).lock()); };
    EXPECT_LT(at("b"), at("c"));
    EXPECT_LT(at("c"), at("a"));
    EXPECT_LT(at("e"), at("d"));
    EXPECT_LT(at("d"), at("b"));
    const auto d = reader.FindItem("d").lock();
    const auto s = reader.FindItem("s").lock();
    ASSERT_TRUE(d && s);
    EXPECT_EQ(reader.GetDrawIndex(d), std::optional<int>(-d->GetCategory()));
    EXPECT_EQ(reader.GetDrawIndex(s), std::optional<int>(-s->GetCategory()));
    EXPECT_EQ(reader.GetDrawIndex(reader.FindItem("e")), std::optional<int>(std::numeric_limits<int>::min()));
}

TEST_F(DocXmlParserRead, ACutTextKeepsWhatWasReadAndRestoresNeitherOrder)
{
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    const std::string whole = DocumentText(Point("a", "index=\"1\" draw_index=\"2\"", 1, 0) +
                                           Point("b", "index=\"0\" draw_index=\"1\"", 2, 0) +
                                           Point("c", "index=\"2\" draw_index=\"0\"", 3, 0));
    const std::string cut = whole.substr(0, whole.find("<point id=\"c\"") + 20);
    EXPECT_FALSE(ReadText(document, reader, cut));
    EXPECT_EQ(reader.GetStatus(), ktDocReadStatus::Malformed);
    EXPECT_FALSE(reader.ErrorMessage().empty());
    ASSERT_EQ(Points().size(), 2u);
    const auto a = reader.FindItem("a").lock();
    const auto b = reader.FindItem("b").lock();
    EXPECT_EQ(document->GetEngineObjectIndex(a), 0);
    EXPECT_EQ(document->GetEngineObjectIndex(b), 1);
    const auto positions = DrawPositions();
    EXPECT_LT(positions.at(a), positions.at(b));
}

TEST_F(DocXmlParserRead, AHandlerThatThrowsFailsTheReadWithoutRestoring)
{
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    reader.RegisterHandler("circle", std::make_shared<ThrowingDouble>(&reader));
    const std::string text = DocumentText(Point("a", "index=\"1\"", 1, 0) + Point("b", "index=\"0\"", 2, 0) +
                                          "<circle id=\"c\"/>\n" + Point("d", "", 3, 0));
    EXPECT_FALSE(ReadText(document, reader, text));
    EXPECT_EQ(reader.GetStatus(), ktDocReadStatus::Malformed);
    EXPECT_EQ(Points().size(), 2u);
    EXPECT_EQ(document->GetEngineObjectIndex(reader.FindItem("a")), 0);
}

TEST_F(DocXmlParserRead, ARefusedPasteStopsReadingWithItsStatus)
{
    ktDocXmlParser reader(document, 1);
    DoubleFamily family(reader);
    EXPECT_EQ(reader.GetMergeMode(), 1);
    const std::string text = "<kt><document id=\"0\" type=\"graph\"/>" + Point("a", "", 1, 0) + "</kt>";
    EXPECT_FALSE(ReadText(document, reader, text));
    EXPECT_EQ(reader.GetStatus(), ktDocReadStatus::GraphIntoGeometry);
    EXPECT_TRUE(Points().empty());
    EXPECT_FALSE(reader.HasHandler("point"));
}

// One read builds at most its bound of items: a few kilobytes of text could otherwise name
// millions. Past the bound the read stops, with its own status and a message for the user.
TEST_F(DocXmlParserRead, AReadBuildsNoMoreItemsThanItsBound)
{
    EXPECT_EQ(ktDocXmlParser::kMaxItems, 100000u);
    const std::string text = DocumentText(Point("a", "", 1, 0) + Point("b", "", 2, 0) + Point("c", "", 3, 0));
    {
        ktDocXmlParser reader(document, 0);
        DoubleFamily family(reader);
        reader.SetCostBounds(3, ktDocXmlParser::kMaxPicturePixels);
        EXPECT_TRUE(ReadText(document, reader, text));
        EXPECT_EQ(Points().size(), 3u);
    }
    ktDoc* other = FreshDocument();
    ASSERT_NE(other, nullptr);
    ktDocXmlParser reader(other, 0);
    DoubleFamily family(reader);
    reader.SetCostBounds(2, ktDocXmlParser::kMaxPicturePixels);
    EXPECT_FALSE(ReadText(other, reader, text));
    EXPECT_EQ(reader.GetStatus(), ktDocReadStatus::TooLarge);
    EXPECT_NE(reader.GetRefusal().Find("2 items"), wxNOT_FOUND);
    EXPECT_FALSE(reader.HasHandler("point"));
    EXPECT_TRUE(reader.FindItem("c").expired());
}

TEST_F(DocXmlParserRead, HostileTextsAreReadWithoutHarm)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool read;
        std::size_t points;
    };
    std::string parents;
    for (int i = 0; i < 100000; ++i)
        parents += "<parent id=\"1\"/>";
    const Case cases[] = {
        {"many parents", DocumentText(Point("1", "", 1, 0) + "<line_segment id=\"2\">" + parents + "</line_segment>"),
         true, 1},
        {"numbers out of range",
         DocumentText("<point id=\"1\" index=\"99999999999\" draw_index=\"12a\" x=\"nan\" y=\"inf\"/>"), true, 1},
        {"not xml", "<kt><document", false, 0},
        {"empty", "", false, 0},
        {"other root", "<html><point id=\"1\" x=\"1\" y=\"2\"/></html>", true, 1},
        {"external entity",
         "<!DOCTYPE kt [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><kt><point id=\"&x;\"/></kt>", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktDoc* fresh = FreshDocument();
        ASSERT_NE(fresh, nullptr);
        ktDocXmlParser reader(fresh, 0);
        DoubleFamily family(reader);
        EXPECT_EQ(ReadText(fresh, reader, c.text), c.read);
        std::size_t points = 0;
        for (const auto& item : Items(fresh))
            points += dynamic_cast<ktPoint*>(item.get()) != nullptr;
        EXPECT_EQ(points, c.points);
    }
}

TEST_F(DocXmlParserRead, AFileIsReadAsABufferIs)
{
    const wxString path = wxFileName::CreateTempFileName("reader");
    const std::string text = DocumentText(Point("a", "index=\"1\"", 1, 0) + Point("b", "index=\"0\"", 2, 0));
    {
        wxFile file(path, wxFile::write);
        ASSERT_TRUE(file.Write(text.data(), text.size()));
    }
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    bool read = false;
    {
        ktDocReadGuard reading(document);
        read = reader.ParseFile(path);
    }
    wxRemoveFile(path);
    EXPECT_TRUE(read);
    EXPECT_EQ(document->GetEngineObjectIndex(reader.FindItem("b")), 0);
    ktDocXmlParser missing(document, 0);
    EXPECT_FALSE(missing.ParseFile(path));
    EXPECT_EQ(missing.GetStatus(), ktDocReadStatus::Malformed);
}

TEST_F(DocXmlParserRead, TheLabelOfASingleParentIsFound)
{
    ktDocXmlParser reader(document, 0);
    DoubleFamily family(reader);
    ASSERT_TRUE(ReadText(document, reader, DocumentText(Point("p", "", 1, 1))));
    const auto point = reader.FindItem("p");
    EXPECT_TRUE(reader.FindLabelOfParent().expired());
    reader.AddChildValue(ktDocXmlParser::kParentKey, "p");
    EXPECT_EQ(reader.FindLabelOfParent().lock(), std::static_pointer_cast<ktItem>(document->FindLabelForPoint(point).lock()));
    EXPECT_FALSE(reader.FindLabelOfParent().expired());
    reader.AddChildValue(ktDocXmlParser::kParentKey, "p");
    EXPECT_TRUE(reader.FindLabelOfParent().expired());
}

// --- the parse context alone ---

class DocXmlParserContext : public ReaderFramework
{
};

TEST_F(DocXmlParserContext, ChildValuesByKeyAndPosition)
{
    ktDocXmlParser reader(nullptr, 0);
    EXPECT_EQ(reader.CountChildValues("parent"), 0);
    reader.AddChildValue("parent", "4");
    reader.AddChildValue("parent", "7");
    reader.AddChildValue("table_column", "m");
    EXPECT_EQ(reader.CountChildValues("parent"), 2);
    EXPECT_EQ(reader.GetParentId(1), "7");
    struct Case
    {
        const char* key;
        int position;
        const char* expected;
    };
    const Case cases[] = {{"parent", 0, "4"}, {"parent", 2, ""}, {"parent", -1, ""}, {"unused", 0, ""},
                          {"table_column", 0, "m"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.position));
        EXPECT_EQ(reader.GetChildValue(c.key, c.position), c.expected);
    }
    reader.ClearChildValues("parent");
    EXPECT_EQ(reader.CountChildValues("parent"), 0);
    EXPECT_EQ(reader.CountChildValues("table_column"), 1);
    reader.ClearAllChildValues();
    EXPECT_EQ(reader.CountChildValues("table_column"), 0);
}

TEST_F(DocXmlParserContext, DefaultRecordsOutsideTheKindsAreFresh)
{
    ktDocXmlParser reader(nullptr, 0);
    ktDisplayProperties record;
    record.SetLineWidth(5);
    reader.SetDefaultDisplayProperties(3, record);
    reader.SetDefaultDisplayProperties(37, record);
    reader.SetDefaultDisplayProperties(-1, record);
    EXPECT_TRUE(reader.GetDefaultDisplayProperties(3).IsSet(DisplayFlag::LineWidth));
    for (int kind : {0, 36, 37, -1, 1000})
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(reader.GetDefaultDisplayProperties(kind).GetMask(), 0u);
    }
}

TEST_F(DocXmlParserContext, ARegistrationClearsTheRecordsFlagsButKeepsItsValues)
{
    ktDocXmlParser reader(nullptr, 0);
    ktDisplayProperties record;
    record.SetLineWidth(5);
    reader.SetDisplayProperties(record);
    reader.SetResultSettings(ktResultSettings());
    reader.RegisterItem("line_segment", {}, -1);
    EXPECT_EQ(reader.GetDisplayProperties().GetMask(), 0u);
    EXPECT_FALSE(reader.HasResultSettings());
    EXPECT_TRUE(reader.GetCurrentItem().expired());
    // No current item: a draw index goes nowhere.
    reader.SetDrawIndex(4);
    EXPECT_TRUE(reader.FindItem("line_segment").expired());
}

TEST_F(DocXmlParserContext, StoredExpressionsValuesAndLayouts)
{
    ktDocXmlParser reader(nullptr, 0);
    const SymExpression unknown = reader.GetExpression("missing");
    ASSERT_FALSE(unknown.IsEmpty());
    ASSERT_EQ(unknown.Object()->Kind(), SymKind::Scalar);
    EXPECT_EQ(static_cast<SymScalar*>(unknown.Object())->Node(), nullptr);
    reader.StoreExpression("blank", SymExpression());
    EXPECT_FALSE(reader.GetExpression("blank").IsEmpty());

    reader.StoreExpression("value", SymExpression(SymScalar(3)));
    reader.StoreExpression("angle_in_degrees", SymExpression(SymScalar(90)));
    EXPECT_EQ(reader.GetExpression("value").AsString(15), L"3");
    const ktValue value = reader.GetValue("value");
    SymExpression radian;
    SymExpression degree;
    value.GetForms(radian, degree);
    EXPECT_EQ(radian.AsString(15), L"3");
    EXPECT_TRUE(degree.IsEmpty());
    reader.GetValue("angle").GetForms(radian, degree);
    EXPECT_TRUE(radian.IsEmpty());
    EXPECT_EQ(degree.AsString(15), L"90");
    EXPECT_TRUE(reader.GetValue("nothing").IsEmpty());
    reader.ClearExpressions();
    EXPECT_TRUE(reader.GetValue("value").IsEmpty());

    KRMUIObject layout;
    int mode = 7;
    EXPECT_FALSE(reader.GetAnnotation("a", layout, mode));
    reader.StoreAnnotation("a", KRMUIObject());
    EXPECT_TRUE(reader.GetAnnotation("a", layout, mode));
    EXPECT_EQ(mode, 7);
    reader.StoreAnnotationAngleMode("a", 1);
    EXPECT_TRUE(reader.GetAnnotation("a", layout, mode));
    EXPECT_EQ(mode, 1);
}

TEST_F(DocXmlParserContext, PolygonSegmentKindsByType)
{
    ktDocXmlParser reader(nullptr, 0);
    const struct
    {
        const char* type;
        int kind;
    } cases[] = {{"arc", ktPolygonSegmentKind::Curve},
                 {"curve", ktPolygonSegmentKind::Curve},
                 {"ngon", ktPolygonSegmentKind::NgonSide},
                 {"", ktPolygonSegmentKind::Straight},
                 {"line", ktPolygonSegmentKind::Straight},
                 {"ARC", ktPolygonSegmentKind::Straight}};
    for (const auto& c : cases)
        reader.AddPolygonSegment({}, {}, {}, c.type);
    ASSERT_EQ(reader.GetPolygonSegments().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].type);
        EXPECT_EQ(reader.GetPolygonSegments()[i].kind, cases[i].kind);
    }
}

TEST_F(DocXmlParserContext, ScratchContainersBelongToTheReader)
{
    {
        ktDocXmlParser first(nullptr, 0);
        first.GetTableColumnWidths()[1] = 120;
        first.GetFunctionParts()["EQX"] = SymExpression(SymScalar(1));
        first.GetFunctionVariableComponents()["a"] = 2.0;
        first.GetExportItems().emplace_back("x", "x", 1, true, false);
    }
    ktDocXmlParser second(nullptr, 0);
    EXPECT_TRUE(second.GetTableColumnWidths().empty());
    EXPECT_TRUE(second.GetTableRowHeights().empty());
    EXPECT_TRUE(second.GetFunctionParts().empty());
    EXPECT_TRUE(second.GetFunctionVariableComponents().empty());
    EXPECT_TRUE(second.GetExportItems().empty());
}

TEST_F(DocXmlParserContext, ABufferReadTakesTheNamesTheEngineHolds)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    document->GetEngine()->Variables().FindOrCreateVariableVertex(
        SymScalar(std::wstring(L"held"), KRReal(2.0), false));
    ktDocXmlParser reader(document, 1);
    EXPECT_FALSE(reader.IsExistingVariableName("held"));
    ASSERT_TRUE(ReadText(document, reader, DocumentText("")));
    EXPECT_TRUE(reader.IsExistingVariableName("held"));
    EXPECT_FALSE(reader.IsExistingVariableName("Held"));
    EXPECT_FALSE(reader.IsExistingFunctionName("held"));
}
} // namespace file_ktDocXmlParserTest
