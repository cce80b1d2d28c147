// The elements of the document as a whole built so far: their reading, and the writing of the
// default settings.

#include "document/fileformat/ktDocXmlDocumentElements.h"

#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/model/ktDoc.h"

#include <memory>
#include <optional>

namespace file_ktDocXmlDocumentElements
{
// The display kind whose default settings carry the axis group.
constexpr int kAxisKind = 11;
} // namespace file_ktDocXmlDocumentElements

class DXH_Document : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const bool graph = AttributeText(attributes, "type") == "graph";
        if (reader->GetMergeMode() != 1)
        {
            document->documentKind = graph ? 1 : 0;
            return;
        }
        // A paste keeps the target's type: the other type's items have no place in it.
        if (graph != (document->documentKind == 1))
        {
            reader->SetStatus(graph ? ktDocReadStatus::GraphIntoGeometry : ktDocReadStatus::GeometryIntoGraph);
            reader->StopReading();
        }
    }
};

class DXH_Settings : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    // The kind stays from one element to the next: an index that does not read keeps the
    // kind before it, as the settings are written in rising order.
    void Reset() override {}

    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        if (const std::optional<int> index =
                ReadInt(AttributeText(attributes, "index")))
            kind_ = *index;
        // No item is current, and the groups that follow build a record of their own.
        reader->RegisterItem(name, {}, -1);
    }

    void EndElement(const wxString&, wxString) override
    {
        if (!GetDocument())
            return;
        // Kinds outside the table are ignored by the reader.
        reader->SetFileDefaultProperties(static_cast<ktDisplayKind>(kind_), reader->GetDisplayProperties());
    }

private:
    int kind_ = -1;
};

void RegisterDocumentElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("document", std::make_shared<DXH_Document>(&reader));
    reader.RegisterHandler("settings", std::make_shared<DXH_Settings>(&reader));
}

void ktDocIO::WriteDefaultSettings(ktDoc& document, wxXmlOutputStream& stream)
{
    (void)document;
    stream.WriteBannerComment("settings", "*", 3);
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
    {
        const auto displayKind = static_cast<ktDisplayKind>(kind);
        // The program's default of every property that applies to the kind, each marked set.
        const ktDisplayProperties defaults(ktDisplayProperties(), displayKind);
        stream.StartElement("settings");
        stream.WriteAttribute("index", static_cast<std::int32_t>(kind));
        WriteDisplayPropertyGroups(stream, defaults, displayKind);
        if (kind == file_ktDocXmlDocumentElements::kAxisKind)
            WriteAxisPropertyGroup(stream, defaults, displayKind);
        stream.EndElement();
    }
}
