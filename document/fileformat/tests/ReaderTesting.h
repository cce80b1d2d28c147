#pragma once

// What the reader's tests share: documents made through the template, a snapshot writer that
// keeps nothing, and a small family of element handlers standing in for the real ones. The
// doubles follow the reader's two patterns: "point" builds its item at its start through the
// "Add Point" edit; "line_segment" builds its item at its end from two "parent" children
// through the "Add Line Segment" edit; "document" refuses a graph text as a paste would.

#include "document/fileformat/ktDocXmlExpressionElements.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocXmlCommand.h"
#include "document/testing/DocumentFramework.h"
#include "document/testing/RegisteredSnapshots.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericVector.h"

#include <gtest/gtest.h>

#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/txtstrm.h>

#include <memory>
#include <string>
#include <vector>

namespace reader_testing
{
// The writer's UTF-16LE text as ASCII, every other byte: the tests' texts are ASCII.
inline std::string Narrowed(const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(bytes[i]);
    return text;
}

// One stored expression as the writer makes it, narrowed: only the element itself, without the
// declaration and its holder; empty when none was written.
inline std::string StoredExpressionText(const wxString& name, const SymExpression& expression, bool evaluate)
{
    wxMemoryOutputStream memory;
    wxMBConvUTF16LE conv;
    {
        wxUnicodeOutputStream text(memory, conv, false);
        wxXmlOutputStream stream(&text);
        stream.StartElement("holder");
        WriteStoredExpression(stream, name, expression, evaluate);
        stream.EndElement();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    const std::string ascii = Narrowed(bytes);
    const std::size_t start = ascii.find("<symscalar");
    const std::size_t end = ascii.find("</symscalar>");
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    return ascii.substr(start, end + 12 - start);
}

class DiscardingSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc&, ktDocXmlCommand& command) override { return command.SetText("<kt/>"); }
    bool ParseSnapshot(ktDoc&, ktDocXmlCommand&) override { return false; }
};

class PointDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        s_point place(0.0, 0.0);
        ParsePoint(attributes["x"], attributes["y"], place);
        const std::weak_ptr<ktItem> item = document->AddPoint(place, KRReal(0.0));
        reader->RegisterItem(attributes["id"], item, ParseInt(attributes["index"]));
        reader->SetDrawIndex(ParseInt(attributes["draw_index"]));
    }
};

class ParentDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (GetDocument())
            reader->AddChildValue(ktDocXmlParser::kParentKey, attributes["id"]);
    }
};

class SegmentDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        id_ = attributes["id"];
        index_ = ParseInt(attributes["index"]);
        drawIndex = ParseInt(attributes["draw_index"]);
        state = ParseAttachMode(attributes);
        reader->ClearAllChildValues();
        reader->ClearExpressions();
        reader->RegisterItem(name, {}, -1);
    }
    void EndElement(const wxString&, wxString) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        ++ends;
        std::weak_ptr<ktItem> item;
        if (reader->CountChildValues(ktDocXmlParser::kParentKey) == 2)
            item = document->AddLineSegment(reader->FindItem(reader->GetParentId(0)),
                                            reader->FindItem(reader->GetParentId(1)));
        // The registration clears the record's flags and the result settings: what the
        // children read goes to the item first.
        ApplyDisplayProperties(item, reader->GetDisplayProperties());
        ApplyAttachMode(item);
        ApplyResultSettings(item);
        reader->RegisterItem(id_, item, index_);
        reader->SetDrawIndex(drawIndex);
    }

    int ends = 0;

private:
    wxString id_;
    int index_ = -1;
};

class DocumentDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (attributes["type"] == "graph")
        {
            reader->SetStatus(ktDocReadStatus::GraphIntoGeometry);
            reader->StopReading();
        }
    }
};

// A thrown exception inside a handler, as an edit running out of memory would.
class ThrowingDouble : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;
    void StartElement(const wxString&, wxStringToStringHashMap&) override { throw std::bad_alloc(); }
};

// The doubles' family, registered as a real family registers its own.
struct DoubleFamily
{
    explicit DoubleFamily(ktDocXmlParser& reader)
        : segment(std::make_shared<SegmentDouble>(&reader))
    {
        reader.RegisterHandler("point", std::make_shared<PointDouble>(&reader));
        reader.RegisterHandler("parent", std::make_shared<ParentDouble>(&reader));
        reader.RegisterHandler("line_segment", segment);
        reader.RegisterHandler("document", std::make_shared<DocumentDouble>(&reader));
    }
    std::shared_ptr<SegmentDouble> segment;
};

// The text of a document holding the given items, as the writer frames it.
inline std::string DocumentText(const std::string& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt app=\"Plimsy\" version=\"3.0.44\">\n"
           "<document name=\"\" id=\"0\" type=\"geometry\" title=\"\">\n" +
           items + "</document>\n</kt>\n";
}

inline std::string Point(const std::string& id, const std::string& extra, double x, double y)
{
    return "<point id=\"" + id + "\" " + extra + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/>\n";
}

inline std::string Segment(const std::string& id, const std::string& extra, const std::string& first,
                           const std::string& second)
{
    return "<line_segment id=\"" + id + "\" " + extra + "><parent id=\"" + first + "\"/><parent id=\"" + second +
           "\"/></line_segment>\n";
}

// Reads the text as the loader does, inside a read guard.
inline bool ReadText(ktDoc* document, ktDocXmlParser& reader, const std::string& text)
{
    ktDocReadGuard reading(document);
    return reader.ParseBuffer(text.data(), text.size());
}

class ReaderFramework : public DocumentFramework
{
protected:
    static void SetUpTestSuite() { InstallXMLDOMReader(); }
    ~ReaderFramework() override { CloseAll(); }

    // A fresh document whose history holds its first state.
    ktDoc* FreshDocument()
    {
        ktDoc* document = NewDocument();
        if (document)
        {
            ktDocEditGuard bracket(document, "Start");
            (void)bracket;
        }
        return document;
    }

    static std::vector<std::shared_ptr<ktItem>> Items(ktDoc* document) { return document->GetItemSet()->GetItems(); }

    DiscardingSnapshots snapshots;
};
} // namespace reader_testing
