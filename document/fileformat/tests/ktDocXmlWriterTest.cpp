// The document writer's frame: the document layout with its banners, the marking of pass 0
// (the whole document, or in selection mode the selection with what it needs), the ids and
// common attributes, a failed stream; and the round trip of the empty document.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktViewSettingsIO.h"
#include "document/fileformat/xml/XMLStrings.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktItemCodes.h"
#include "document/items/ktLabel.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <set>
#include <string>
#include <vector>

namespace file_ktDocXmlWriterTest
{
using namespace reader_testing;

std::wstring Decode(wxMemoryOutputStream& memory)
{
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              static_cast<unsigned char>(bytes[i + 1]) << 8));
    return WideFromUTF16(units.data(), units.size());
}

// The document as the undo history writes it, as text and as its UTF-16LE bytes.
std::wstring WriteSnapshotText(ktDoc& document, std::string* bytes = nullptr, bool* written = nullptr)
{
    wxMemoryOutputStream memory;
    ktDocIO io;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        const bool ok = io.WriteDocument(document, stream, false, false, false, true);
        if (written)
            *written = ok;
    }
    if (bytes)
    {
        bytes->assign(memory.GetSize(), '\0');
        memory.CopyTo(bytes->data(), bytes->size());
    }
    return Decode(memory);
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

class WriterFramework : public ReaderFramework
{
protected:
    void SetUp() override
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
    }

    // Pass 0 alone over the document.
    std::unique_ptr<ktDocXmlOutputVisitor> Marked(bool selectionOnly)
    {
        auto visitor = std::make_unique<ktDocXmlOutputVisitor>(document, nullptr, false, selectionOnly);
        document->VisitItems(*visitor, ktDoc::VisitOrder::Storage);
        return visitor;
    }
    std::weak_ptr<ktItem> AddPoint(double x, double y) { return document->AddPoint(s_point(x, y), KRReal(0.0)); }
    std::weak_ptr<ktItem> LabelOf(const std::weak_ptr<ktItem>& point)
    {
        return std::static_pointer_cast<ktItem>(document->FindLabelForPoint(point).lock());
    }
    static void Select(const std::weak_ptr<ktItem>& item) { item.lock()->SetSelected(true); }

    ktDoc* document = nullptr;
};

TEST_F(WriterFramework, AnEmptyDocumentWritesItsFrameTheBannersAndEmptyVariables)
{
    bool written = false;
    const std::wstring text = WriteSnapshotText(*document, nullptr, &written);
    EXPECT_TRUE(written);
    const std::vector<std::wstring> lines = Lines(text);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
    EXPECT_EQ(lines[1], L"<kt app=\"Plimsy\" version=\"3.0.44\">");
    EXPECT_EQ(lines[2], L"\t<document name=\"" + wxFileName(document->GetFilename()).GetFullName().ToStdWstring() +
                            L"\" id=\"0\" type=\"geometry\" title=\"" + document->GetTitle().ToStdWstring() + L"\">");
    // Each banner: a border as long as its title line, the title line, the border again.
    std::vector<std::wstring> titles;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
    {
        const std::wstring& line = lines[i];
        const std::size_t open = line.find(L"<!--*** ");
        if (open == std::wstring::npos)
            continue;
        const std::wstring title = line.substr(open + 8, line.size() - open - 8 - 7);
        titles.push_back(title);
        const std::size_t width = 3 + 1 + title.size() + 1 + 3;
        EXPECT_EQ(lines[i - 1].substr(open), L"<!--" + std::wstring(width, L'*') + L"-->") << title;
        EXPECT_EQ(lines[i + 1].substr(open), L"<!--" + std::wstring(width, L'*') + L"-->") << title;
    }
    const std::vector<std::wstring> expected = {
        L"points",      L"lines",           L"functions",       L"loci",         L"arcs",
        L"polyline collections", L"polygons", L"envelope",      L"constraints",  L"mechanics inputs",
        L"annotation",  L"transformations", L"measurements",    L"mechanics outputs", L"expressions",
        L"labels",      L"plots and tables", L"variables"};
    EXPECT_EQ(titles, expected);
    EXPECT_NE(text.find(L"<!--**************-->\n\t\t<!--*** points ***-->"), std::wstring::npos); // 14 for "points"
    EXPECT_NE(text.find(L"\t\t<variables/>\n</document>\n</kt>\n"), std::wstring::npos);
}

TEST_F(WriterFramework, AGraphDocumentSaysSoAndKeepsItsNumber)
{
    document->documentKind = 1;
    document->documentId = 7;
    const std::wstring text = WriteSnapshotText(*document);
    EXPECT_NE(text.find(L" id=\"7\" type=\"graph\""), std::wstring::npos);
}

TEST_F(WriterFramework, ATitleWithMarkupIsEscapedOnce)
{
    document->SetTitle("Tom & Jerry's <plan>");
    const std::wstring text = WriteSnapshotText(*document);
    EXPECT_NE(text.find(L"title=\"Tom &amp; Jerry&apos;s &lt;plan&gt;\""), std::wstring::npos);
}

TEST_F(WriterFramework, OutsideSelectionModeEveryItemIsWrittenWithIdsInPassZerosOrder)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 4);
    const auto segment = document->AddLineSegment(a, b);
    Select(a);
    const auto visitor = Marked(false);
    std::set<std::uint32_t> ids;
    std::uint32_t expected = 1;
    for (const auto& item : Items(document))
    {
        EXPECT_TRUE(visitor->ShouldWrite(item));
        EXPECT_EQ(visitor->GetItemId(item), expected++);
    }
    EXPECT_EQ(visitor->GetItemId({}), 0u);
    // The numbers are the walk's, so the same document numbers its items the same way again.
    const auto again = Marked(false);
    for (const auto& item : Items(document))
        EXPECT_EQ(again->GetItemId(item), visitor->GetItemId(item));
    EXPECT_GE(visitor->GetItemIndex(segment), 0);
    EXPECT_EQ(visitor->GetItemIndex(LabelOf(a)), -1);
    EXPECT_EQ(visitor->GetDrawIndex({}), -1);
}

TEST_F(WriterFramework, SelectionModeCopiesTheSelectionWithWhatItNeeds)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(3, 4);
    const auto c = AddPoint(6, 1);
    const auto ab = document->AddLineSegment(a, b);
    const auto bc = document->AddLineSegment(b, c);
    const auto measure = document->AddDistanceMeasure(a, c, ktValueMode::Symbolic, nullptr, nullptr, false);
    ASSERT_FALSE(ab.expired() || bc.expired() || measure.expired());

    struct Case
    {
        const char* name;
        std::vector<std::weak_ptr<ktItem>> selected;
        std::vector<std::weak_ptr<ktItem>> written;
        std::vector<std::weak_ptr<ktItem>> notWritten;
    };
    const Case cases[] = {
        {"two points and their segment", {a, b, ab}, {a, b, ab, LabelOf(a), LabelOf(b)}, {c, bc, measure}},
        {"a segment alone brings its ends", {bc}, {bc, b, c, LabelOf(b), LabelOf(c)}, {a, ab, measure}},
        {"a measure whose second point is not selected", {a, measure}, {a}, {measure, c}},
        {"a measure with both points", {a, c, measure}, {a, c, measure}, {b, ab, bc}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        document->ClearSelection();
        for (const auto& item : test.selected)
            Select(item);
        const auto visitor = Marked(true);
        for (const auto& item : test.written)
            EXPECT_TRUE(visitor->ShouldWrite(item));
        for (const auto& item : test.notWritten)
            EXPECT_FALSE(visitor->ShouldWrite(item));
        // Every point's label goes along, its point copied or not.
        for (const auto& point : {a, b, c})
            EXPECT_TRUE(visitor->ShouldWrite(LabelOf(point)));
    }
}

TEST_F(WriterFramework, ASelectedMidpointConstraintNeedsAllItsPoints)
{
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(4, 0);
    const auto m = AddPoint(2, 1);
    const auto constraint = document->AddMidpointConstraint(a, b, m);
    ASSERT_FALSE(constraint.expired());
    Select(constraint);
    Select(a);
    Select(m);
    EXPECT_FALSE(Marked(true)->ShouldWrite(constraint));
    Select(b);
    EXPECT_TRUE(Marked(true)->ShouldWrite(constraint));
}

TEST_F(WriterFramework, PassesRunFromMarkingToDoneAndBannersOnlyForWritingPasses)
{
    ktDocXmlOutputVisitor visitor(document, nullptr, false, false);
    EXPECT_EQ(visitor.GetPass(), WritePass::Marking);
    int writing = 0;
    while (visitor.NextPass())
        ++writing;
    EXPECT_EQ(writing, 17);
    EXPECT_EQ(visitor.GetPass(), WritePass::Done);
    EXPECT_FALSE(visitor.NextPass());
    EXPECT_TRUE(ktDocXmlOutputVisitor::GetPassTitle(WritePass::Marking).empty());
    EXPECT_TRUE(ktDocXmlOutputVisitor::GetPassTitle(WritePass::Done).empty());
    EXPECT_EQ(ktDocXmlOutputVisitor::GetPassTitle(WritePass::Points), "points");
}

// A view that keeps settings of its own in the document text.
class SettingsView : public wxView, public ktViewSettingsIO
{
public:
    void OnDraw(wxDC*) override {}
    bool WriteViewSettings(wxXmlOutputStream& writer, bool withDisplay) override
    {
        writer.StartElement("draw_view");
        writer.WriteAttribute("embedded", static_cast<std::int32_t>(withDisplay ? 1 : 0));
        writer.EndElement();
        return succeed;
    }
    bool ReadViewSettings(const char*, std::size_t) override { return true; }
    bool ReadViewSettings(const wxString&) override { return true; }

    bool succeed = true;
};

TEST_F(WriterFramework, EachViewWritesItsSettingsAfterTheVariables)
{
    auto* view = new SettingsView;
    view->SetDocument(document);
    bool written = false;
    const std::wstring text = WriteSnapshotText(*document, nullptr, &written);
    EXPECT_TRUE(written);
    EXPECT_NE(text.find(L"\t\t<variables/>\n\t\t<draw_view embedded=\"0\"/>\n</document>"), std::wstring::npos);
    view->succeed = false;
    WriteSnapshotText(*document, nullptr, &written);
    EXPECT_FALSE(written);
    document->RemoveView(view);
    delete view;
}

// A target that takes nothing.
class RefusingStream : public wxOutputStream
{
protected:
    size_t OnSysWrite(const void*, size_t) override
    {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
};

TEST_F(WriterFramework, AFailedStreamIsReported)
{
    RefusingStream target;
    ktDocIO io;
    wxUnicodeOutputStream text(target, io.GetConverter(), false);
    wxXmlOutputStream stream(&text);
    EXPECT_FALSE(io.WriteDocument(*document, stream, false, false, false, true));
}

TEST_F(WriterFramework, TheEmptyDocumentRoundTrips)
{
    document->SetTitle("Figure");
    const RoundTrip trip = RunRoundTrip(*document, [this] { return FreshDocument(); });
    ASSERT_TRUE(trip.d2 && trip.d3);
    ExpectSameItems(*document, *trip.d2);
    EXPECT_FALSE(trip.t1.empty());
    EXPECT_EQ(trip.t1, trip.t2);
    EXPECT_EQ(trip.t2, trip.t3);
}
} // namespace file_ktDocXmlWriterTest
