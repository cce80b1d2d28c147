// The elements of the document as a whole: the document's type, read into a document and
// refusing a paste of the other type, the default settings of every display kind, the page
// header and footer, the page setup and the two export settings, written and read back.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktPoint.h"
#include "ui/toolkit/PageSetup.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

namespace file_ktDocXmlDocumentElementsTest
{
using namespace reader_testing;

class DocumentElements : public ReaderFramework
{
protected:
    std::size_t PointCount(ktDoc* document) const
    {
        std::size_t count = 0;
        for (const auto& item : Items(document))
            count += dynamic_cast<ktPoint*>(item.get()) ? 1 : 0;
        return count;
    }
};

std::string TypedText(const char* type)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document name=\"\" id=\"0\" ") + type +
           " title=\"\">\n<point id=\"1\" x=\"1\" y=\"2\"/>\n</document></kt>\n";
}

TEST_F(DocumentElements, ATextMakesTheDocumentItsTypeAndAPasteOfTheOtherTypeIsRefused)
{
    struct Case
    {
        const char* type;
        int documentKind; // of the target before the read
        int mergeMode;
        bool read;
        int status;
        int kindAfter;
    };
    const Case cases[] = {
        {"type=\"graph\"", 0, 0, true, ktDocReadStatus::Read, 1},
        {"type=\"geometry\"", 1, 0, true, ktDocReadStatus::Read, 0},
        {"type=\"Graph\"", 1, 0, true, ktDocReadStatus::Read, 0},
        {"", 1, 0, true, ktDocReadStatus::Read, 0},
        {"type=\"graph\"", 0, 1, false, ktDocReadStatus::GraphIntoGeometry, 0},
        {"type=\"geometry\"", 1, 1, false, ktDocReadStatus::GeometryIntoGraph, 1},
        {"type=\"graph\"", 1, 1, true, ktDocReadStatus::Read, 1},
        {"type=\"geometry\"", 0, 1, true, ktDocReadStatus::Read, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.type) + " into kind " + std::to_string(test.documentKind) + " merge " +
                     std::to_string(test.mergeMode));
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        document->documentKind = test.documentKind;
        ktDocXmlParser reader(document, test.mergeMode);
        EXPECT_EQ(ReadText(document, reader, TypedText(test.type)), test.read);
        EXPECT_EQ(reader.GetStatus(), test.status);
        EXPECT_EQ(document->documentKind, test.kindAfter);
        // A refused paste reads nothing past the document element.
        EXPECT_EQ(PointCount(document), test.read ? 1u : 0u);
    }
}

// The default settings as the writer writes them, inside a document text.
std::string DefaultSettingsText(ktDoc& document)
{
    wxMemoryOutputStream memory;
    ktDocIO io;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        stream.StartElement("kt");
        stream.StartElement("document");
        stream.WriteAttribute("type", "geometry");
        io.WriteDefaultSettings(document, stream);
        stream.EndElement();
        stream.EndElement();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

TEST_F(DocumentElements, TheDefaultSettingsOfEveryKindReadBackAsWritten)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const std::string text = DefaultSettingsText(*document);
    ktDocXmlParser reader(document, 0);
    ASSERT_TRUE(ReadText(document, reader, text));
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
    {
        SCOPED_TRACE(kind);
        const auto displayKind = static_cast<ktDisplayKind>(kind);
        const ktDisplayProperties expected(ktDisplayProperties(), displayKind);
        const ktDisplayProperties read = reader.GetDefaultDisplayProperties(displayKind);
        // A kind whose defaults write any group reads them back as set.
        EXPECT_EQ(read.GetMask() != 0, GroupsText(expected, displayKind) != GroupsText(ktDisplayProperties(), displayKind));
        EXPECT_EQ(GroupsText(read, displayKind), GroupsText(expected, displayKind));
    }
    // Nothing of it reaches the items or the program's defaults.
    EXPECT_TRUE(Items(document).empty());
}

TEST_F(DocumentElements, ASettingsIndexOutsideTheKindsIsIgnoredAndOneThatDoesNotReadKeepsTheKindBefore)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    ktDocXmlParser reader(document, 0);
    ASSERT_TRUE(ReadText(document, reader,
                         DocumentText("<settings index=\"40\"><line_properties color=\"00ff00\"/></settings>\n"
                                      "<settings index=\"-1\"><line_properties color=\"00ff00\"/></settings>\n"
                                      "<settings index=\"3\"><line_properties color=\"112233\"/></settings>\n"
                                      "<settings index=\"x\"><line_properties width=\"4\"/></settings>\n")));
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        if (kind != 3)
        {
            EXPECT_EQ(reader.GetDefaultDisplayProperties(static_cast<ktDisplayKind>(kind)).GetMask(), 0u) << kind;
        }
    // The element whose index does not read replaced kind 3's record with its own.
    const ktDisplayProperties three = reader.GetDefaultDisplayProperties(static_cast<ktDisplayKind>(3));
    EXPECT_EQ(three.GetLineWidth(static_cast<ktDisplayKind>(3)), 4);
    EXPECT_FALSE(three.IsSet(DisplayFlag::LineColour));
}

// The document's page setup with A4 paper in portrait, margins 10 mm and 1/2 inch all round.
wxPageSetupDialogDataEx KnownPageSetup()
{
    wxPageSetupDialogDataEx data;
    data.SetPaperSize(wxPAPER_A4);
    data.GetPrintData().SetOrientation(wxPORTRAIT);
    data.SetMarginTopLeft(wxPoint(10, 10));
    data.SetMarginBottomRight(wxPoint(10, 10));
    data.SetMarginInches({0.5, 0.5, 0.5, 0.5});
    return data;
}

TEST_F(DocumentElements, PageSettingsChangeOnlyWhatReadsWithinBoundsAndKeepTheRest)
{
    struct Case
    {
        const char* name;
        const char* attributes;
        int paperId;
        wxSize paper;
        int orientation;
        wxPoint topLeft;
        wxPoint bottomRight;
        double leftInches;
        double bottomInches;
    };
    const wxSize a4(210, 297);
    const Case cases[] = {
        {"everything", "paper_id=\"1\" paper_orientation=\"2\" margin_left=\"5\" margin_top=\"6\" margin_right=\"7\" "
                       "margin_bottom=\"8\" margin_left_inches=\"0.25\" margin_top_inches=\"0.5\" "
                       "margin_right_inches=\"0.5\" margin_bottom_inches=\"1.125\" paper_width=\"216\" "
                       "paper_height=\"279\" imperial=\"1\"",
         wxPAPER_LETTER, wxSize(216, 279), wxLANDSCAPE, wxPoint(5, 6), wxPoint(7, 8), 0.25, 1.125},
        {"a margin without its partner", "margin_left=\"3\" margin_bottom=\"4\" margin_left_inches=\"2\"",
         wxPAPER_A4, a4, wxPORTRAIT, wxPoint(10, 10), wxPoint(10, 10), 0.5, 0.5},
        {"a size without a paper id", "paper_width=\"100\" paper_height=\"150\"", wxPAPER_NONE, wxSize(100, 150),
         wxPORTRAIT, wxPoint(10, 10), wxPoint(10, 10), 0.5, 0.5},
        {"the same size without a paper id", "paper_width=\"210\" paper_height=\"297\"", wxPAPER_NONE, a4,
         wxPORTRAIT, wxPoint(10, 10), wxPoint(10, 10), 0.5, 0.5},
        {"paper id 0 and a size", "paper_id=\"0\" paper_width=\"210\" paper_height=\"297\"", wxPAPER_NONE, a4,
         wxPORTRAIT, wxPoint(10, 10), wxPoint(10, 10), 0.5, 0.5},
        {"nothing", "", wxPAPER_A4, a4, wxPORTRAIT, wxPoint(10, 10), wxPoint(10, 10), 0.5, 0.5},
        // What is out of bounds is refused, not applied.
        {"hostile values",
         "paper_id=\"99999\" paper_orientation=\"7\" margin_left=\"-5\" margin_top=\"6\" margin_right=\"2000\" "
         "margin_bottom=\"1\" margin_left_inches=\"-1\" margin_top_inches=\"0.1\" margin_right_inches=\"nan\" "
         "margin_bottom_inches=\"0.1\" paper_width=\"0\" paper_height=\"297\"",
         wxPAPER_A4, a4, wxPORTRAIT, wxPoint(10, 10), wxPoint(10, 10), 0.5, 0.5},
        {"a size beyond any paper", "paper_width=\"210\" paper_height=\"2000000\"", wxPAPER_A4, a4, wxPORTRAIT,
         wxPoint(10, 10), wxPoint(10, 10), 0.5, 0.5},
        {"a negative size", "paper_width=\"-210\" paper_height=\"-297\"", wxPAPER_A4, a4, wxPORTRAIT,
         wxPoint(10, 10), wxPoint(10, 10), 0.5, 0.5},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        document->SetPageSetupData(KnownPageSetup());
        ktDocXmlParser reader(document, 0);
        ASSERT_TRUE(ReadText(document, reader, DocumentText(std::string("<page_settings ") + test.attributes + "/>\n")));
        const wxPageSetupDialogDataEx& data = document->GetPageSetupData();
        EXPECT_EQ(data.GetPaperId(), test.paperId);
        EXPECT_EQ(data.GetPaperSize(), test.paper);
        EXPECT_EQ(data.GetPrintData().GetOrientation(), test.orientation);
        EXPECT_EQ(data.GetMarginTopLeft(), test.topLeft);
        EXPECT_EQ(data.GetMarginBottomRight(), test.bottomRight);
        EXPECT_DOUBLE_EQ(data.GetMarginInches().left, test.leftInches);
        EXPECT_DOUBLE_EQ(data.GetMarginInches().bottom, test.bottomInches);
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(DocumentElements, AppSettingsTakeTheirDefaultsAndKeepInputsAndOutputsApart)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    document->appletSettings.title = "before";
    document->appletSettings.inputs["old"] = ktExportVariableSettings("old", "", 0, true, true);
    ktDocXmlParser reader(document, 0);
    ASSERT_TRUE(ReadText(document, reader, DocumentText("<applet_settings/>\n")));
    const ktAppletSettings& bare = document->appletSettings;
    EXPECT_TRUE(bare.autoScale);
    EXPECT_EQ(bare.width, 350u);
    EXPECT_EQ(bare.height, 350u);
    EXPECT_FALSE(bare.simWanted);
    EXPECT_FALSE(bare.simStartStop);
    EXPECT_FALSE(bare.simSpeed);
    // Replaced whole: nothing of the settings before stays.
    EXPECT_TRUE(bare.title.empty());
    EXPECT_TRUE(bare.inputs.empty());

    ktDocXmlParser second(document, 0);
    ASSERT_TRUE(ReadText(
        document, second,
        DocumentText("<applet_settings applet_name=\"Swing\" auto_scale=\"no\" width=\"0\" height=\"480\" "
                     "simwanted=\"true\" simstartstop=\"1\" title=\"T\" header=\"H\" footer=\"F\">\n"
                     "<applet_input name=\"a\" label=\"Angle\" ui_type=\"2\" timer_style=\"x\" shown=\"no\" split=\"0\"/>\n"
                     "<applet_input name=\"b\" ui_type=\"3\" timer_style=\"4\" shown=\"0\"/>\n"
                     "<applet_output name=\"r\" label=\"Radius\"/>\n"
                     "<applet_input name=\"a\" label=\"Again\"/>\n"
                     "</applet_settings>\n")));
    const ktAppletSettings& read = document->appletSettings;
    EXPECT_EQ(read.name, "Swing");
    EXPECT_TRUE(read.autoScale);
    EXPECT_EQ(read.width, 350u);
    EXPECT_EQ(read.height, 480u);
    EXPECT_FALSE(read.simWanted);
    EXPECT_TRUE(read.simStartStop);
    EXPECT_EQ(read.title, "T");
    EXPECT_EQ(read.header, "H");
    EXPECT_EQ(read.footer, "F");
    ASSERT_EQ(read.inputs.size(), 2u);
    ASSERT_EQ(read.outputs.size(), 1u);
    // A later item of a name replaces the earlier one.
    EXPECT_EQ(read.inputs.at("a").label, "Again");
    EXPECT_EQ(read.inputs.at("a").timerStyle, 8);
    EXPECT_TRUE(read.inputs.at("a").shown);
    EXPECT_TRUE(read.inputs.at("a").split);
    EXPECT_EQ(read.inputs.at("b").uiType, 3);
    EXPECT_EQ(read.inputs.at("b").timerStyle, 4);
    EXPECT_FALSE(read.inputs.at("b").shown);
    EXPECT_EQ(read.outputs.at("r").label, "Radius");
    EXPECT_EQ(read.outputs.count("a"), 0u);
}

TEST_F(DocumentElements, HtmlSettingsDecodeTheirTextsAndReadOnlyTheKnownForms)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    ktDocXmlParser reader(document, 0);
    // "Kreis" and "Fu\u00df" in UTF-8, and a byte that is no UTF-8.
    ASSERT_TRUE(ReadText(document, reader,
                         DocumentText("<html_settings name=\"n\" title=\"S3JlaXM=\" header=\"RnXDnw==\" "
                                      "footer=\"/w==\" MathML=\"1\" Maple=\"0\" Maxima=\"true\" Bogus=\"1\">\n"
                                      "<html_outputs name=\"d\" label=\"Distance\"/>\n"
                                      "<applet_input name=\"x\"/>\n"
                                      "</html_settings>\n")));
    const ktHtmlSettings& read = document->htmlSettings;
    EXPECT_EQ(read.title, "Kreis");
    EXPECT_EQ(read.header, wxString::FromUTF8("Fu\xc3\x9f"));
    EXPECT_TRUE(read.footer.empty());
    EXPECT_TRUE(read.name.empty());
    EXPECT_EQ(read.outputForms.size(), 8u);
    EXPECT_TRUE(read.outputForms.at("MathML"));
    EXPECT_FALSE(read.outputForms.at("Maple"));
    EXPECT_FALSE(read.outputForms.at("Maxima"));
    EXPECT_FALSE(read.outputForms.at("text"));
    EXPECT_EQ(read.outputForms.count("Bogus"), 0u);
    ASSERT_EQ(read.outputs.size(), 1u);
    EXPECT_EQ(read.outputs.at("d").label, "Distance");
    EXPECT_TRUE(read.inputs.empty());
}

TEST_F(DocumentElements, HeaderAndFooterLoseTheBlanksAroundThemAndAnAbsentOneKeepsTheText)
{
    struct Case
    {
        const char* name;
        const char* header;
        const char* footer;
        const char* headerAfter;
        const char* footerAfter;
        bool headerWritten;
    };
    const Case cases[] = {
        {"plain", "Page one", "by me", "Page one", "by me", true},
        {"blanks around", "   leading and trailing \t", "\n  x", "leading and trailing", "x", true},
        {"markup characters", "a < b & \"c\" > d", "]]>", "a < b & \"c\" > d", "]]>", true},
        {"blanks only", "   ", "", "", "", true},
        {"nothing", "", "", "", "", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        document->SetHeaderText(test.header);
        document->SetFooterText(test.footer);
        const std::string text = WriteDocumentBytes(*document);
        const wxString written(text.data(), wxMBConvUTF16LE(), text.size());
        EXPECT_EQ(written.Contains("<document_header"), test.headerWritten);

        ktDoc* fresh = FreshDocument();
        ASSERT_NE(fresh, nullptr);
        fresh->SetHeaderText("kept");
        fresh->SetFooterText("kept too");
        ktDocXmlParser reader(fresh, 0);
        ASSERT_TRUE(ReadText(fresh, reader, text));
        EXPECT_EQ(fresh->GetHeaderText(), test.headerWritten ? wxString(test.headerAfter) : wxString("kept"));
        EXPECT_EQ(fresh->GetFooterText(), *test.footer ? wxString(test.footerAfter) : wxString("kept too"));
    }
}

// A document with every setting away from its default.
void GiveSettings(ktDoc& document)
{
    document.SetHeaderText("Chapter 3");
    document.SetFooterText("Page & more");
    wxPageSetupDialogDataEx page = KnownPageSetup();
    page.SetPaperSize(wxPAPER_LETTER);
    page.GetPrintData().SetOrientation(wxLANDSCAPE);
    page.SetMarginTopLeft(wxPoint(12, 14));
    page.SetMarginBottomRight(wxPoint(16, 18));
    page.SetMarginInches({0.75, 1.0, 1.25, 1.5});
    document.SetPageSetupData(page);

    ktAppletSettings& applet = document.appletSettings;
    applet.name = "Pendulum";
    applet.outputFile = wxFileName("/tmp/exports", "pendulum.html");
    applet.autoScale = false;
    applet.width = 640;
    applet.height = 400;
    applet.title = "A \"swinging\" pendulum";
    applet.header = "<top>";
    applet.footer = "bottom";
    applet.simWanted = true;
    applet.simSpeed = true;
    applet.cssFile = wxFileName("/tmp/exports", "style.css");
    applet.jsFile = wxFileName("/tmp/exports", "app.js");
    applet.inputs["theta"] = ktExportVariableSettings("theta", "Angle", 2, true, false);
    applet.inputs["length"] = ktExportVariableSettings("length", "Length", 1, false, true);
    applet.outputs["period"] = ktExportVariableSettings("period", "Period", 0, true, true);
    applet.outputs["period"].timerStyle = 3;
    // Names beyond U+FFFF sort by their lead surrogate: before U+FF21, though their code
    // point is larger.
    applet.SetInputSettings(ktExportVariableSettings(L"\U0001D44E", "Italic a", 1, true, false));
    applet.SetInputSettings(ktExportVariableSettings(L"\uFF21", "Wide A", 1, true, false));
    // What the file does not keep: set here, back at the reader's defaults afterwards.
    ktExportVariableSettings& theta = applet.inputs["theta"];
    theta.variableIndex = 5;
    theta.secondVariableIndex = 6;
    theta.handleSize = KRReal(2.5);
    theta.point = reinterpret_cast<gobject*>(&applet);

    ktHtmlSettings& html = document.htmlSettings;
    html.outputFile = wxFileName("/tmp/exports", "page.html");
    html.title = wxString::FromUTF8("Gr\xc3\xb6\xc3\x9f" "en");
    html.header = "Header\nwith two lines";
    html.footer = "";
    for (const char* form : ktHtmlSettings::kOutputFormNames)
        html.outputForms[form] = false;
    html.outputForms["MathML"] = true;
    html.outputForms["TI-Nspire"] = true;
    html.outputs["area"] = ktExportVariableSettings("area", "Area", 0, true, false);
}

void ExpectSameVariables(const ktExportSettings::VariableMap& first, const ktExportSettings::VariableMap& second)
{
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, item] : first)
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(second.count(name), 1u);
        const ktExportVariableSettings& other = second.at(name);
        EXPECT_EQ(item.name, other.name);
        EXPECT_EQ(item.label, other.label);
        EXPECT_EQ(item.uiType, other.uiType);
        EXPECT_EQ(item.shown, other.shown);
        EXPECT_EQ(item.timerStyle, other.timerStyle);
        EXPECT_EQ(item.split, other.split);
    }
}

TEST_F(DocumentElements, ADocumentWrittenWithItsSettingsReadsBackEqual)
{
    ktDoc* d1 = FreshDocument();
    ASSERT_NE(d1, nullptr);
    ASSERT_FALSE(d1->AddPoint(s_point(1.0, 2.0), KRReal(0.0)).expired());
    GiveSettings(*d1);
    bool written = false;
    const std::string t1 = WriteDocumentBytes(*d1, &written, true);
    EXPECT_TRUE(written);

    // The sections in the order a file holds them, after the items.
    const wxString text(t1.data(), wxMBConvUTF16LE(), t1.size());
    const std::vector<const char*> order = {"<point ", "<variables", "<settings index=\"0\"", "<settings index=\"36\"",
                                            "<page_settings", "<applet_settings", "<applet_input name=\"length\"",
                                            "<applet_input name=\"theta\"", "<applet_input name=\"\U0001D44E\"",
                                            "<applet_input name=\"\uFF21\"", "<applet_output name=\"period\"",
                                            "<html_settings", "<html_outputs name=\"area\"", "<document_header",
                                            "<document_footer"};
    std::size_t at = 0;
    for (const char* part : order)
    {
        SCOPED_TRACE(part);
        const std::size_t found = text.find(wxString::FromUTF8(part), at);
        ASSERT_NE(found, wxString::npos);
        at = found;
    }
    EXPECT_FALSE(text.Contains("<settings index=\"37\""));
    // The HTML texts travel as base64 of their UTF-8 bytes: "Größen".
    EXPECT_TRUE(text.Contains("title=\"R3LDtsOfZW4=\""));

    const RoundTrip trip = RunRoundTrip(*d1, [this] { return FreshDocument(); }, true);
    ASSERT_NE(trip.d2, nullptr);
    ASSERT_NE(trip.d3, nullptr);
    EXPECT_EQ(trip.t2, trip.t3);
    ExpectSameItems(*d1, *trip.d2);

    ktDoc& d2 = *trip.d2;
    EXPECT_EQ(d2.GetHeaderText(), "Chapter 3");
    EXPECT_EQ(d2.GetFooterText(), "Page & more");
    const wxPageSetupDialogDataEx& page = d2.GetPageSetupData();
    EXPECT_EQ(page.GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(page.GetPaperSize(), d1->GetPageSetupData().GetPaperSize());
    EXPECT_EQ(page.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(page.GetMarginTopLeft(), wxPoint(12, 14));
    EXPECT_EQ(page.GetMarginBottomRight(), wxPoint(16, 18));
    EXPECT_DOUBLE_EQ(page.GetMarginInches().left, 0.75);
    EXPECT_DOUBLE_EQ(page.GetMarginInches().top, 1.0);
    EXPECT_DOUBLE_EQ(page.GetMarginInches().right, 1.25);
    EXPECT_DOUBLE_EQ(page.GetMarginInches().bottom, 1.5);

    const ktAppletSettings& applet = d2.appletSettings;
    const ktAppletSettings& original = d1->appletSettings;
    EXPECT_EQ(applet.name, original.name);
    EXPECT_EQ(applet.outputFile.GetFullPath(), original.outputFile.GetFullPath());
    EXPECT_EQ(applet.autoScale, original.autoScale);
    EXPECT_EQ(applet.width, original.width);
    EXPECT_EQ(applet.height, original.height);
    EXPECT_EQ(applet.title, original.title);
    EXPECT_EQ(applet.header, original.header);
    EXPECT_EQ(applet.footer, original.footer);
    EXPECT_EQ(applet.simWanted, original.simWanted);
    EXPECT_EQ(applet.simStartStop, original.simStartStop);
    EXPECT_EQ(applet.simSpeed, original.simSpeed);
    EXPECT_EQ(applet.cssFile.GetFullPath(), original.cssFile.GetFullPath());
    EXPECT_EQ(applet.jsFile.GetFullPath(), original.jsFile.GetFullPath());
    ExpectSameVariables(applet.inputs, original.inputs);
    ExpectSameVariables(applet.outputs, original.outputs);
    const ktExportVariableSettings& theta = applet.inputs.at("theta");
    EXPECT_EQ(theta.variableIndex, -1);
    EXPECT_EQ(theta.secondVariableIndex, -1);
    EXPECT_EQ(theta.handleSize.value, 0.0);
    EXPECT_EQ(theta.point, nullptr);
    EXPECT_EQ(theta.path, nullptr);
    EXPECT_EQ(theta.secondPoint, nullptr);
    EXPECT_EQ(applet.view, nullptr);

    const ktHtmlSettings& html = d2.htmlSettings;
    EXPECT_EQ(html.outputFile.GetFullPath(), d1->htmlSettings.outputFile.GetFullPath());
    EXPECT_EQ(html.title, d1->htmlSettings.title);
    EXPECT_EQ(html.header, d1->htmlSettings.header);
    EXPECT_EQ(html.footer, d1->htmlSettings.footer);
    EXPECT_EQ(html.outputForms, d1->htmlSettings.outputForms);
    ExpectSameVariables(html.outputs, d1->htmlSettings.outputs);
}

TEST_F(DocumentElements, AnOutputFormNameThatIsNoXmlNameIsNotWritten)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    document->htmlSettings.outputForms["MathML"] = true;
    document->htmlSettings.outputForms["a b=\"1\" c"] = true;
    document->htmlSettings.outputForms["<x>"] = true;
    bool written = false;
    const std::string text = WriteDocumentBytes(*document, &written, true);
    EXPECT_TRUE(written);
    ktDoc* fresh = FreshDocument();
    ASSERT_NE(fresh, nullptr);
    ktDocXmlParser reader(fresh, 0);
    ASSERT_TRUE(ReadText(fresh, reader, text));
    EXPECT_TRUE(fresh->htmlSettings.outputForms.at("MathML"));
    EXPECT_EQ(fresh->htmlSettings.outputForms.size(), 8u);
}
} // namespace file_ktDocXmlDocumentElementsTest
