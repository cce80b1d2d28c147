// The document's input and output operations: the layout of a written document.

#include "document/fileformat/ktDocIO.h"

#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktViewSettingsIO.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/model/ktDoc.h"

#include <wx/filename.h>

namespace file_ktDocIO
{
ktProductRecord& Product()
{
    static ktProductRecord record;
    return record;
}

} // namespace file_ktDocIO

const ktProductRecord& GetProductRecord()
{
    return file_ktDocIO::Product();
}

void SetProductRecord(const ktProductRecord& record)
{
    file_ktDocIO::Product() = record;
}

bool ktDocIO::WriteDocument(ktDoc& document, wxXmlOutputStream& stream, bool selectionOnly, bool withSettings,
                            bool embedData, bool withViews, bool resultValues)
{
    const ktProductRecord& product = GetProductRecord();
    stream.StartElement("kt");
    stream.WriteAttribute("app", product.name);
    stream.WriteAttribute("version", wxString::Format("%d%s%d%s%d", product.major, ".", product.minor, ".",
                                                      product.build));
    stream.StartElement("document");
    stream.WriteAttribute("name", wxFileName(document.GetFilename()).GetFullName());
    stream.WriteAttribute("id", static_cast<std::uint32_t>(document.documentId));
    stream.WriteAttribute("type", document.documentKind == 1 ? "graph" : "geometry");
    stream.WriteAttribute("title", document.GetTitle());

    ktDocXmlOutputVisitor visitor(&document, &stream, embedData, selectionOnly);
    visitor.SetWritingResultValues(resultValues);
    visitor.BeginPass();
    visitor.MarkItems(document);
    while (visitor.NextPass())
    {
        visitor.BeginPass();
        visitor.VisitPassItems();
    }

    bool whole = false;
    if (selectionOnly)
    {
        visitor.SetHeldSelection(true);
        whole = WriteUsedVariablesSection(document, stream);
        visitor.SetHeldSelection(false);
    }
    else
        whole = WriteVariablesSection(document, stream);

    if (withSettings)
    {
        WriteDefaultSettings(document, stream);
        WritePageSettings(document, stream);
        WriteAppletSettings(document, stream);
        WriteHtmlSettings(document, stream);
    }
    WriteDocumentTexts(document, stream);

    bool viewsWritten = true;
    if (withViews)
        for (wxView* view : document.GetViewsVector())
            if (auto* settings = dynamic_cast<ktViewSettingsIO*>(view))
                viewsWritten = settings->WriteViewSettings(stream, embedData) && viewsWritten;

    stream.EndElement();
    stream.EndElement();
    return whole && viewsWritten && stream.IsOk();
}

