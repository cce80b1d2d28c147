// The elements of the document as a whole: their reading, and the writing of the default
// settings, the page setup, the two export settings and the page header and footer.

#include "document/fileformat/ktDocXmlDocumentElements.h"

#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/model/ktDoc.h"
#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/PageSetup.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace file_ktDocXmlDocumentElements
{
// The display kind whose default settings carry the axis group.
constexpr int kAxisKind = 11;

// The bounds a page setup read from a text must keep: no paper is larger than ten metres a
// side, and no margin wider than one metre. Anything outside, zero paper sizes and negative
// margins included, would give a page with no printable area or an unusable print job.
constexpr int kMaxPaperMillimetres = 10000;
constexpr int kMaxMarginMillimetres = 1000;
constexpr double kMaxMarginInches = kMaxMarginMillimetres / 25.4;
// The largest canvas side an app takes, in pixels.
constexpr int kMaxCanvasSide = 16384;

// The items of the two export settings, one list per element name, filled by the item
// elements and taken by the end of the enclosing settings element.
struct ExportItemLists
{
    std::vector<ktExportVariableSettings> appletInputs;
    std::vector<ktExportVariableSettings> appletOutputs;
    std::vector<ktExportVariableSettings> htmlOutputs;
};

ktExportSettings::VariableMap ToVariableMap(const std::vector<ktExportVariableSettings>& items)
{
    ktExportSettings::VariableMap map;
    // A later item of the same name replaces an earlier one.
    for (const ktExportVariableSettings& item : items)
        map[item.name] = item;
    return map;
}

// True unless the text is "0": an absent attribute counts as set.
bool FlagUnlessZero(wxStringToStringHashMap& attributes, const char* name)
{
    return AttributeText(attributes, name) != "0";
}

std::optional<int> ReadBoundedInt(wxStringToStringHashMap& attributes, const char* name, int low, int high)
{
    const std::optional<int> value = ktDocXmlParser::ktDocXmlHandler::ReadInt(AttributeText(attributes, name));
    if (value && *value >= low && *value <= high)
        return value;
    return std::nullopt;
}

// Both values of a pair or neither.
std::optional<wxPoint> ReadMarginPair(wxStringToStringHashMap& attributes, const char* first, const char* second)
{
    const auto x = ReadBoundedInt(attributes, first, 0, kMaxMarginMillimetres);
    const auto y = ReadBoundedInt(attributes, second, 0, kMaxMarginMillimetres);
    if (!x || !y)
        return std::nullopt;
    return wxPoint(*x, *y);
}

std::optional<std::pair<double, double>> ReadInchPair(wxStringToStringHashMap& attributes, const char* first,
                                                      const char* second)
{
    const auto x = ktDocXmlParser::ktDocXmlHandler::ReadReal(AttributeText(attributes, first));
    const auto y = ktDocXmlParser::ktDocXmlHandler::ReadReal(AttributeText(attributes, second));
    const auto inRange = [](double value) { return value >= 0 && value <= kMaxMarginInches; };
    if (!x || !y || !inRange(*x) || !inRange(*y))
        return std::nullopt;
    return std::make_pair(*x, *y);
}

bool IsKnownOutputForm(const wxString& name)
{
    return std::any_of(ktHtmlSettings::kOutputFormNames.begin(), ktHtmlSettings::kOutputFormNames.end(),
                       [&](const char* known) { return name == known; });
}

std::int32_t Flag(bool value)
{
    return value ? 1 : 0;
}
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
        reader->SetDefaultDisplayProperties(static_cast<ktDisplayKind>(kind_), reader->GetDisplayProperties());
    }

private:
    int kind_ = -1;
};

// The text between the tags, without the blanks and line ends around it, becomes the text.
class DXH_DocumentHeader : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void EndElement(const wxString&, wxString text) override
    {
        if (ktDoc* document = GetDocument())
            document->SetHeaderText(text.Trim(true).Trim(false));
    }
};

class DXH_DocumentFooter : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void EndElement(const wxString&, wxString text) override
    {
        if (ktDoc* document = GetDocument())
            document->SetFooterText(text.Trim(true).Trim(false));
    }
};

// Starts from the document's page setup and changes only what reads and stays within bounds.
class DXH_PageSettings : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlDocumentElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        wxPageSetupDialogDataEx data = document->GetPageSetupData();

        const std::optional<int> paperId = ReadBoundedInt(attributes, "paper_id", wxPAPER_NONE + 1, wxPAPER_A1);
        if (paperId)
            data.SetPaperId(static_cast<wxPaperSize>(*paperId));

        if (const auto topLeft = ReadMarginPair(attributes, "margin_left", "margin_top"))
            data.SetMarginTopLeft(*topLeft);
        if (const auto bottomRight = ReadMarginPair(attributes, "margin_right", "margin_bottom"))
            data.SetMarginBottomRight(*bottomRight);

        wxInchMargins inches = data.GetMarginInches();
        if (const auto topLeft = ReadInchPair(attributes, "margin_left_inches", "margin_top_inches"))
        {
            inches.left = topLeft->first;
            inches.top = topLeft->second;
        }
        if (const auto bottomRight = ReadInchPair(attributes, "margin_right_inches", "margin_bottom_inches"))
        {
            inches.right = bottomRight->first;
            inches.bottom = bottomRight->second;
        }
        data.SetMarginInches(inches);

        if (const auto orientation = ReadBoundedInt(attributes, "paper_orientation", wxPORTRAIT, wxLANDSCAPE))
        {
            wxPrintData print = data.GetPrintData();
            print.SetOrientation(static_cast<wxPrintOrientation>(*orientation));
            data.SetPrintData(print);
        }

        // "imperial" tells how the writer measured; the reader's own units stay.
        const auto width = ReadBoundedInt(attributes, "paper_width", 1, kMaxPaperMillimetres);
        const auto height = ReadBoundedInt(attributes, "paper_height", 1, kMaxPaperMillimetres);
        if (width && height)
        {
            // A size without a paper of its own is no standard paper.
            if (!paperId)
                data.SetPaperId(wxPAPER_NONE);
            const wxSize size(*width, *height);
            if (size != data.GetPaperSize())
            {
                // The toolkit would name the paper after the size; the id stays as decided.
                const wxPaperSize id = data.GetPaperId();
                data.GetPrintData().SetPaperSize(size);
                data.SetPaperSize(size);
                data.SetPaperId(id);
            }
        }

        document->Modify(true);
        document->SetPageSetupData(data);
    }
};

// The three item elements, each appending to its own list.
class DXH_ExportItems : public ktDocXmlParser::ktDocXmlHandler
{
public:
    DXH_ExportItems(ktDocXmlParser* owner, std::vector<ktExportVariableSettings>* items)
        : ktDocXmlHandler(owner), items_(items)
    {
    }

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlDocumentElements;
        if (!GetDocument())
            return;
        ktExportVariableSettings item(AttributeText(attributes, "name"), AttributeText(attributes, "label"),
                                      ReadInt(AttributeText(attributes, "ui_type")).value_or(0),
                                      FlagUnlessZero(attributes, "shown"), FlagUnlessZero(attributes, "split"));
        item.timerStyle =
            ReadInt(AttributeText(attributes, "timer_style")).value_or(ktExportTimerStyle::kWhenMissing);
        items_->push_back(std::move(item));
    }

private:
    std::vector<ktExportVariableSettings>* items_;
};

class DXH_AppletInputs : public DXH_ExportItems
{
public:
    using DXH_ExportItems::DXH_ExportItems;
};

class DXH_AppletOutputs : public DXH_ExportItems
{
public:
    using DXH_ExportItems::DXH_ExportItems;
};

class DXH_HtmlOutputs : public DXH_ExportItems
{
public:
    using DXH_ExportItems::DXH_ExportItems;
};

class DXH_AppletSettings : public ktDocXmlParser::ktDocXmlHandler
{
public:
    DXH_AppletSettings(ktDocXmlParser* owner, std::shared_ptr<file_ktDocXmlDocumentElements::ExportItemLists> lists)
        : ktDocXmlHandler(owner), lists_(std::move(lists))
    {
    }

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlDocumentElements;
        lists_->appletInputs.clear();
        lists_->appletOutputs.clear();
        if (!GetDocument())
            return;
        settings_ = ktAppletSettings();
        settings_.name = AttributeText(attributes, "applet_name");
        settings_.outputFile = wxFileName(AttributeText(attributes, "path"));
        settings_.autoScale = FlagUnlessZero(attributes, "auto_scale");
        // A canvas of no size or beyond any screen keeps the default.
        settings_.width = ReadBoundedInt(attributes, "width", 1, kMaxCanvasSide).value_or(settings_.width);
        settings_.height = ReadBoundedInt(attributes, "height", 1, kMaxCanvasSide).value_or(settings_.height);
        settings_.title = AttributeText(attributes, "title");
        settings_.simWanted = AttributeText(attributes, "simwanted") == "1";
        settings_.simStartStop = AttributeText(attributes, "simstartstop") == "1";
        settings_.simSpeed = AttributeText(attributes, "simspeed") == "1";
        settings_.cssFile = wxFileName(AttributeText(attributes, "css_file"));
        settings_.jsFile = wxFileName(AttributeText(attributes, "js_file"));
        settings_.header = AttributeText(attributes, "header");
        settings_.footer = AttributeText(attributes, "footer");
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlDocumentElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        settings_.inputs = ToVariableMap(lists_->appletInputs);
        settings_.outputs = ToVariableMap(lists_->appletOutputs);
        document->appletSettings = settings_;
    }

private:
    std::shared_ptr<file_ktDocXmlDocumentElements::ExportItemLists> lists_;
    ktAppletSettings settings_;
};

class DXH_HtmlSettings : public ktDocXmlParser::ktDocXmlHandler
{
public:
    DXH_HtmlSettings(ktDocXmlParser* owner, std::shared_ptr<file_ktDocXmlDocumentElements::ExportItemLists> lists)
        : ktDocXmlHandler(owner), lists_(std::move(lists))
    {
    }

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        lists_->htmlOutputs.clear();
        if (!GetDocument())
            return;
        const Base64Codec codec;
        settings_ = ktHtmlSettings();
        settings_.outputFile = wxFileName(AttributeText(attributes, "path"));
        // A text that does not decode to UTF-8 reads as empty.
        settings_.title = codec.DecodeToText(AttributeText(attributes, "title"));
        settings_.header = codec.DecodeToText(AttributeText(attributes, "header"));
        settings_.footer = codec.DecodeToText(AttributeText(attributes, "footer"));
        // Only the known forms are read: a page cannot show any other.
        for (const char* form : ktHtmlSettings::kOutputFormNames)
            settings_.outputForms[form] = AttributeText(attributes, form) == "1";
    }

    void EndElement(const wxString&, wxString) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        settings_.outputs = file_ktDocXmlDocumentElements::ToVariableMap(lists_->htmlOutputs);
        document->htmlSettings = settings_;
    }

private:
    std::shared_ptr<file_ktDocXmlDocumentElements::ExportItemLists> lists_;
    ktHtmlSettings settings_;
};

void RegisterDocumentElements(ktDocXmlParser& reader)
{
    auto lists = std::make_shared<file_ktDocXmlDocumentElements::ExportItemLists>();
    reader.RegisterHandler("document", std::make_shared<DXH_Document>(&reader));
    reader.RegisterHandler("document_header", std::make_shared<DXH_DocumentHeader>(&reader));
    reader.RegisterHandler("document_footer", std::make_shared<DXH_DocumentFooter>(&reader));
    reader.RegisterHandler("settings", std::make_shared<DXH_Settings>(&reader));
    reader.RegisterHandler("page_settings", std::make_shared<DXH_PageSettings>(&reader));
    reader.RegisterHandler("applet_settings", std::make_shared<DXH_AppletSettings>(&reader, lists));
    reader.RegisterHandler("applet_input", std::make_shared<DXH_AppletInputs>(&reader, &lists->appletInputs));
    reader.RegisterHandler("applet_output", std::make_shared<DXH_AppletOutputs>(&reader, &lists->appletOutputs));
    reader.RegisterHandler("html_settings", std::make_shared<DXH_HtmlSettings>(&reader, lists));
    reader.RegisterHandler("html_outputs", std::make_shared<DXH_HtmlOutputs>(&reader, &lists->htmlOutputs));
}

void ktDocIO::WriteDefaultSettings(ktDoc& document, wxXmlOutputStream& stream)
{
    (void)document;
    stream.WriteBannerComment(L"settings", L"*", 3);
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

void ktDocIO::WritePageSettings(ktDoc& document, wxXmlOutputStream& stream)
{
    const wxPageSetupDialogDataEx data = document.GetPageSetupData();
    const wxInchMargins& inches = data.GetMarginInches();
    stream.WriteBannerComment(L"page settings", L"*", 3);
    stream.StartElement("page_settings");
    stream.WriteAttribute("paper_id", static_cast<std::int32_t>(data.GetPaperId()));
    stream.WriteAttribute("paper_orientation", static_cast<std::int32_t>(data.GetPrintData().GetOrientation()));
    stream.WriteAttribute("margin_left", static_cast<std::int32_t>(data.GetMarginTopLeft().x));
    stream.WriteAttribute("margin_top", static_cast<std::int32_t>(data.GetMarginTopLeft().y));
    stream.WriteAttribute("margin_right", static_cast<std::int32_t>(data.GetMarginBottomRight().x));
    stream.WriteAttribute("margin_bottom", static_cast<std::int32_t>(data.GetMarginBottomRight().y));
    stream.WriteAttribute("margin_left_inches", inches.left);
    stream.WriteAttribute("margin_top_inches", inches.top);
    stream.WriteAttribute("margin_right_inches", inches.right);
    stream.WriteAttribute("margin_bottom_inches", inches.bottom);
    stream.WriteAttribute("paper_width", static_cast<std::int32_t>(data.GetPaperSize().x));
    stream.WriteAttribute("paper_height", static_cast<std::int32_t>(data.GetPaperSize().y));
    stream.WriteAttribute("imperial", file_ktDocXmlDocumentElements::Flag(IsImperialMeasure()));
    stream.EndElement();
}

void ktDocIO::WriteExportItem(wxXmlOutputStream& stream, const wxString& element,
                              const ktExportVariableSettings& item)
{
    using file_ktDocXmlDocumentElements::Flag;
    stream.StartElement(element);
    stream.WriteAttribute("name", item.name);
    stream.WriteAttribute("label", item.label);
    stream.WriteAttribute("ui_type", item.uiType);
    stream.WriteAttribute("timer_style", item.timerStyle);
    stream.WriteAttribute("shown", Flag(item.shown));
    stream.WriteAttribute("split", Flag(item.split));
    stream.EndElement();
}

void ktDocIO::WriteAppletSettings(ktDoc& document, wxXmlOutputStream& stream)
{
    using file_ktDocXmlDocumentElements::Flag;
    const ktAppletSettings settings = document.appletSettings;
    stream.WriteBannerComment(L"applet settings", L"*", 3);
    stream.StartElement("applet_settings");
    stream.WriteAttribute("applet_name", settings.name);
    stream.WriteAttribute("path", settings.outputFile.GetFullPath());
    stream.WriteAttribute("auto_scale", Flag(settings.autoScale));
    stream.WriteAttribute("width", settings.width);
    stream.WriteAttribute("height", settings.height);
    stream.WriteAttribute("title", settings.title);
    stream.WriteAttribute("simwanted", Flag(settings.simWanted));
    stream.WriteAttribute("simstartstop", Flag(settings.simStartStop));
    stream.WriteAttribute("simspeed", Flag(settings.simSpeed));
    stream.WriteAttribute("css_file", settings.cssFile.GetFullPath());
    stream.WriteAttribute("js_file", settings.jsFile.GetFullPath());
    stream.WriteAttribute("header", settings.header);
    stream.WriteAttribute("footer", settings.footer);
    for (const auto& [name, item] : settings.inputs)
        WriteExportItem(stream, "applet_input", item);
    for (const auto& [name, item] : settings.outputs)
        WriteExportItem(stream, "applet_output", item);
    stream.EndElement();
}

void ktDocIO::WriteHtmlSettings(ktDoc& document, wxXmlOutputStream& stream)
{
    const ktHtmlSettings settings = document.htmlSettings;
    const Base64Codec codec;
    stream.WriteBannerComment(L"html settings", L"*", 3);
    stream.StartElement("html_settings");
    stream.WriteAttribute("name", settings.name);
    stream.WriteAttribute("path", settings.outputFile.GetFullPath());
    stream.WriteAttribute("title", codec.EncodeText(settings.title));
    stream.WriteAttribute("header", codec.EncodeText(settings.header));
    stream.WriteAttribute("footer", codec.EncodeText(settings.footer));
    // A form name becomes an attribute name: only the known ones are written, so that no
    // name can make the text malformed.
    for (const auto& [form, included] : settings.outputForms)
        if (file_ktDocXmlDocumentElements::IsKnownOutputForm(form))
            stream.WriteAttribute(form, file_ktDocXmlDocumentElements::Flag(included));
    for (const auto& [name, item] : settings.outputs)
        WriteExportItem(stream, "html_outputs", item);
    stream.EndElement();
}

void ktDocIO::WriteDocumentTexts(ktDoc& document, wxXmlOutputStream& stream)
{
    if (!document.GetHeaderText().empty())
    {
        stream.StartElement("document_header");
        stream.WriteText(document.GetHeaderText());
        stream.EndElement();
    }
    if (!document.GetFooterText().empty())
    {
        stream.StartElement("document_footer");
        stream.WriteText(document.GetFooterText());
        stream.EndElement();
    }
}
