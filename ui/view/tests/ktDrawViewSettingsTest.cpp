// The view's "draw_view" element: what the writer puts into the document's XML, what the
// reader applies back through the view's setters, and undo steps bringing the view back with
// the document. The written text is read back with the program's own SAX reader.

#include "ViewDocumentFixture.h"

#include "document/display/ktPropertyMask.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/fileformat/xml/ktXMLParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocXmlCommand.h"
#include "ui/view/ktDrawViewXmlParser.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <clocale>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace file_ktDrawViewSettingsTest
{
using view_document_testing::ViewDocumentTest;

// The view's element as the writer writes it: UTF-16LE bytes.
std::string WrittenBytes(ktDrawView& view, bool withDisplay)
{
    wxMemoryOutputStream memory;
    wxMBConvUTF16LE conv;
    {
        wxUnicodeOutputStream text(memory, conv, false);
        wxXmlOutputStream stream(&text);
        stream.StartElement("document");
        EXPECT_TRUE(view.WriteViewSettings(stream, withDisplay));
        stream.EndElement();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxString AsText(const std::string& bytes)
{
    return wxString(bytes.data(), wxMBConvUTF16LE(), bytes.size());
}

// Each element of the names met, in order, with its attributes.
struct Element
{
    wxString name;
    std::map<wxString, wxString> attributes;
    bool Has(const wxString& attribute) const { return attributes.count(attribute) != 0; }
    wxString operator[](const wxString& attribute) const
    {
        const auto found = attributes.find(attribute);
        return found == attributes.end() ? wxString() : found->second;
    }
};

std::vector<Element> ReadBack(const std::string& bytes)
{
    struct Recorder : ktXMLHandler
    {
        explicit Recorder(std::vector<Element>& out) : out(out) {}
        void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
        {
            Element element{name, {}};
            for (const auto& [key, value] : attributes)
                element.attributes[key] = value;
            out.push_back(element);
        }
        std::vector<Element>& out;
    };
    std::vector<Element> elements;
    ktXMLParser parser;
    for (const char* name : {"draw_view", "geometry", "style", "grid", "display"})
        parser.AddHandler(name, std::make_shared<Recorder>(elements));
    EXPECT_TRUE(parser.ParseBuffer(bytes.data(), bytes.size())) << parser.ErrorMessage();
    return elements;
}

// A document's text holding the given elements inside its own root.
std::string Document(const wxString& inside)
{
    const wxString text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><document>" + inside + "</document>";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

class SettingsTest : public ViewDocumentTest
{
protected:
    ktZoom& Zoom() const { return *view->GetZoom(); }
    bool Read(ktDrawView& target, const wxString& inside)
    {
        const std::string bytes = Document(inside);
        return target.ReadViewSettings(bytes.data(), bytes.size());
    }
};

TEST_F(SettingsTest, TheElementCarriesTheViewsLookInItsOwnForms)
{
    ASSERT_NE(NewView(), nullptr);
    struct Case
    {
        const char* name;
        double scaleX, scaleY;
        bool withDisplay;
    };
    const Case cases[] = {
        {"equal scales, no display", 12.7, 12.7, false},
        {"unequal scales, display", 10.0, 20.0, true},
    };
    view->GetBackgroundRecord().SetFillColour(wxColour(255, 0, 0));
    view->GetBackgroundRecord().SetTransparency(25);
    view->SetGridStyle(true, wxColour(0x12, 0x34, 0xAB), wxPENSTYLE_DOT, 2, 5);
    view->SetGridStyle(false, wxColour(0xC0, 0xC0, 0xC0), wxPENSTYLE_SOLID, 1, 999);
    view->SetAxesVisible(false);
    view->GetMajorGridRecord().SetVisible(true);
    view->SetGeometryOrigin(s_point(3.25, -7.5), false);
    Zoom().SetZoomAndPan(KRReal(2.0), s_vector(1.5, -4.0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->SetGeometryScale(c.scaleX, c.scaleY, false);
        const std::string bytes = WrittenBytes(*view, c.withDisplay);
        const wxString text = AsText(bytes);
        EXPECT_TRUE(text.Contains("draw view")) << "the banner comes first";
        const std::vector<Element> elements = ReadBack(bytes);
        const std::vector<wxString> expectedNames =
            c.withDisplay ? std::vector<wxString>{"draw_view", "geometry", "style", "grid", "grid", "display"}
                          : std::vector<wxString>{"draw_view", "geometry", "style", "grid", "grid"};
        ASSERT_EQ(elements.size(), expectedNames.size());
        for (std::size_t i = 0; i < elements.size(); ++i)
            EXPECT_EQ(elements[i].name, expectedNames[i]);

        const Element& geometry = elements[1];
        EXPECT_EQ(geometry["originx"], "3.2500000000");
        EXPECT_EQ(geometry["originy"], "-7.5000000000");
        if (c.scaleX == c.scaleY)
        {
            EXPECT_EQ(geometry["scale"], "12.7000000000");
            EXPECT_FALSE(geometry.Has("scalex"));
            EXPECT_FALSE(geometry.Has("scaley"));
        }
        else
        {
            EXPECT_FALSE(geometry.Has("scale"));
            EXPECT_EQ(geometry["scalex"], "10.0000000000");
            EXPECT_EQ(geometry["scaley"], "20.0000000000");
        }
        EXPECT_EQ(geometry["axes_visible"], "0");
        EXPECT_EQ(geometry["grid_visible"], "1");

        const Element& style = elements[2];
        EXPECT_EQ(style["background_color"], "FF0000");
        EXPECT_EQ(style["background_transparency"], "25");
        const Element& major = elements[3];
        EXPECT_EQ(major["major"], "1");
        EXPECT_EQ(major["color"], "#1234AB");
        EXPECT_EQ(major["width"], "2");
        EXPECT_EQ(major["style"], wxString::Format("%d", static_cast<int>(wxPENSTYLE_DOT)));
        EXPECT_FALSE(major.Has("subdivisions"));
        const Element& minor = elements[4];
        EXPECT_EQ(minor["major"], "0");
        EXPECT_EQ(minor["color"], "#C0C0C0");
        EXPECT_EQ(minor["subdivisions"], "999");
        if (c.withDisplay)
        {
            const Element& display = elements[5];
            EXPECT_EQ(display["panx"], "1.5000000000");
            EXPECT_EQ(display["pany"], "-4.0000000000");
            EXPECT_EQ(display["zoom"], "2.0000000000");
        }
    }

    // The full stop whatever the process's number locale.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    {
        const wxString text = AsText(WrittenBytes(*view, false));
        std::setlocale(LC_NUMERIC, saved.c_str());
        EXPECT_TRUE(text.Contains("scalex=\"10.0000000000\"")) << text;
    }
}

TEST_F(SettingsTest, AViewWithoutTransformWritesAnEmptyElement)
{
    ktDrawView bare;
    ASSERT_EQ(bare.GetZoom(), nullptr);
    const std::string bytes = WrittenBytes(bare, true);
    const std::vector<Element> elements = ReadBack(bytes);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].name, "draw_view");
    EXPECT_TRUE(AsText(bytes).Contains("<draw_view/>"));
    // ... which reads back as no change.
    ASSERT_NE(NewView(), nullptr);
    const s_point origin = Zoom().GetOriginInView();
    EXPECT_TRUE(view->ReadViewSettings(bytes.data(), bytes.size()));
    EXPECT_EQ(Zoom().GetOriginInView().x.value, origin.x.value);
}

TEST_F(SettingsTest, WrittenSettingsReadBackIntoAnotherViewWithoutAnUndoStep)
{
    ASSERT_NE(NewView(), nullptr);
    ktDrawView* source = view;
    source->SetGeometryScale(8.0, 16.0, false);
    source->SetGeometryOrigin(s_point(-12.5, 40.125), false);
    source->SetAxesVisible(false);
    source->GetMajorGridRecord().SetVisible(true);
    source->GetBackgroundRecord().SetFillColour(wxColour(0x20, 0x40, 0x60));
    source->GetBackgroundRecord().SetTransparency(40);
    source->SetGridStyle(true, wxColour(0x11, 0x22, 0x33), wxPENSTYLE_SHORT_DASH, 3, 0);
    source->SetGridStyle(false, wxColour(0x44, 0x55, 0x66), wxPENSTYLE_DOT, 2, 4);
    Zoom().SetZoomAndPan(KRReal(1.75), s_vector(6.0, -2.5));
    const std::string bytes = WrittenBytes(*source, true);

    ASSERT_NE(NewView(), nullptr);
    ktDrawView* target = view;
    ASSERT_NE(target, source);
    const std::size_t steps = History();
    document->Modify(false);
    // From the bytes, and from a file holding them.
    const wxString path = wxFileName::CreateTempFileName("plimsy-view");
    {
        wxFFile file(path, "wb");
        file.Write(bytes.data(), bytes.size());
    }
    for (const bool fromFile : {false, true})
    {
        SCOPED_TRACE(fromFile ? "file" : "buffer");
        target->SetGeometryScaleUniform(12.7);
        EXPECT_TRUE(fromFile ? target->ReadViewSettings(path) : target->ReadViewSettings(bytes.data(), bytes.size()));
        ktZoom& zoom = *target->GetZoom();
        EXPECT_EQ(zoom.GetModelScaleX(), 8.0);
        EXPECT_EQ(zoom.GetModelScaleY(), 16.0);
        EXPECT_NEAR(zoom.GetOriginInView().x.value, -12.5, 1e-9);
        EXPECT_NEAR(zoom.GetOriginInView().y.value, 40.125, 1e-9);
        EXPECT_NEAR(zoom.GetZoomFactor().value, 1.75, 1e-12);
        EXPECT_NEAR(zoom.GetPan().x.value, 6.0, 1e-9);
        EXPECT_NEAR(zoom.GetPan().y.value, -2.5, 1e-9);
        EXPECT_FALSE(target->GetAxesVisible());
        EXPECT_TRUE(target->GetGridVisible());
        EXPECT_EQ(target->GetBackgroundRecord().GetFillColour(DisplayKind::Background), wxColour(0x20, 0x40, 0x60));
        EXPECT_EQ(target->GetBackgroundRecord().GetTransparency(DisplayKind::Background), 40);
        const ktDisplayProperties& major = target->GetMajorGridRecord();
        EXPECT_EQ(major.GetLineColour(DisplayKind::MajorGrid), wxColour(0x11, 0x22, 0x33));
        EXPECT_EQ(major.GetLineStyle(DisplayKind::MajorGrid), wxPENSTYLE_SHORT_DASH);
        EXPECT_EQ(major.GetLineWidth(DisplayKind::MajorGrid), 3);
        const ktDisplayProperties& minor = target->GetMinorGridRecord();
        EXPECT_EQ(minor.GetLineColour(DisplayKind::MinorGrid), wxColour(0x44, 0x55, 0x66));
        EXPECT_EQ(minor.GetLineStyle(DisplayKind::MinorGrid), wxPENSTYLE_DOT);
        EXPECT_EQ(minor.GetLineWidth(DisplayKind::MinorGrid), 2);
        EXPECT_EQ(minor.GetAxisSubdivisions(DisplayKind::MinorGrid), 4);
        EXPECT_EQ(History(), steps) << "reading settings is no edit";
    }
    wxRemoveFile(path);
    EXPECT_FALSE(target->ReadViewSettings(wxString("/nonexistent/plimsy-view.pz")));
}

TEST_F(SettingsTest, TheSettersApplyAsTheReaderCallsThemAndRefuseWhatTheTransformCannotTake)
{
    ASSERT_NE(NewView(), nullptr);
    const std::size_t steps = History();
    view->SetGeometryScaleUniform(25.4);
    EXPECT_EQ(Zoom().GetModelScaleX(), 25.4);
    EXPECT_EQ(Zoom().GetModelScaleY(), 25.4);
    for (const double refused : {0.0, -3.0, 1e7, 5e-5})
    {
        SCOPED_TRACE(refused);
        view->SetGeometryScaleUniform(refused);
        EXPECT_EQ(Zoom().GetModelScaleX(), 25.4);
    }
    // The subdivisions only on the minor grid.
    const int majorSubdivisions = view->GetMajorGridRecord().GetAxisSubdivisions(DisplayKind::MajorGrid);
    view->SetGridStyle(true, wxColour(1, 2, 3), wxPENSTYLE_SOLID, 4, 7);
    EXPECT_EQ(view->GetMajorGridRecord().GetAxisSubdivisions(DisplayKind::MajorGrid), majorSubdivisions);
    EXPECT_EQ(view->GetMajorGridRecord().GetLineWidth(DisplayKind::MajorGrid), 4);
    view->SetGridStyle(false, wxColour(1, 2, 3), wxPENSTYLE_SOLID, 4, 7);
    EXPECT_EQ(view->GetMinorGridRecord().GetAxisSubdivisions(DisplayKind::MinorGrid), 7);
    // A pan and zoom out of bounds change nothing.
    Zoom().SetZoomAndPan(KRReal(1.0), s_vector(0.0, 0.0));
    view->SetZoomAndPan(0.0, s_vector(1.0, 1.0), true);
    view->SetZoomAndPan(2.0, s_vector(1e300, 1.0), true);
    EXPECT_EQ(Zoom().GetZoomFactor().value, 1.0);
    EXPECT_EQ(Zoom().GetPan().x.value, 0.0);
    EXPECT_EQ(History(), steps);
}

TEST_F(SettingsTest, TheReaderTakesOnlyItsOwnElementsAndSurvivesBadValues)
{
    ASSERT_NE(NewView(), nullptr);
    view->SetGeometryScaleUniform(12.7);
    view->GetBackgroundRecord().SetFillColour(wxColour(0, 0, 255));
    view->GetBackgroundRecord().SetTransparency(10);
    view->SetAxesVisible(true);
    const wxColour majorColour = view->GetMajorGridRecord().GetLineColour(DisplayKind::MajorGrid);
    struct Case
    {
        const char* name;
        const char* inside;
    };
    const Case cases[] = {
        {"geometry outside draw_view", "<geometry originx=\"1\" originy=\"1\" scale=\"30\" axes_visible=\"0\"/>"},
        {"grid outside style", "<draw_view><grid major=\"1\" color=\"#010203\" width=\"5\" style=\"100\"/></draw_view>"},
        {"a zero scale", "<draw_view><geometry originx=\"0\" originy=\"0\" scale=\"0\"/></draw_view>"},
        {"a malformed scale", "<draw_view><geometry originx=\"0\" originy=\"0\" scale=\"twelve\"/></draw_view>"},
        {"scalex without scaley", "<draw_view><geometry originx=\"0\" originy=\"0\" scalex=\"30\"/></draw_view>"},
        {"a colour that does not parse, a transparency out of range",
         "<draw_view><style background_color=\"nonsense\" background_transparency=\"150\">"
         "<grid major=\"1\" color=\"#zz\" width=\"1\" style=\"100\"/></style></draw_view>"},
        {"an axes switch that is no truth", "<draw_view><geometry originx=\"0\" originy=\"0\" axes_visible=\"\"/>"
                                            "</draw_view>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Read(*view, c.inside));
        EXPECT_EQ(Zoom().GetModelScaleX(), 12.7);
        EXPECT_EQ(Zoom().GetModelScaleY(), 12.7);
        EXPECT_TRUE(view->GetAxesVisible());
        EXPECT_EQ(view->GetBackgroundRecord().GetFillColour(DisplayKind::Background), wxColour(0, 0, 255));
        EXPECT_EQ(view->GetBackgroundRecord().GetTransparency(DisplayKind::Background), 10);
        EXPECT_EQ(view->GetMajorGridRecord().GetLineColour(DisplayKind::MajorGrid), majorColour);
    }
    // Truths: exactly "1", "true" and "t".
    for (const auto& [text, visible] : {std::pair{"t", true}, std::pair{"yes", false}, std::pair{"true", true}})
    {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Read(*view, wxString("<draw_view><geometry originx=\"0\" originy=\"0\" axes_visible=\"") + text +
                                    "\"/></draw_view>"));
        EXPECT_EQ(view->GetAxesVisible(), visible);
    }
    // Several elements: the last one wins. A text that does not parse answers false.
    EXPECT_TRUE(Read(*view, "<draw_view><geometry originx=\"0\" originy=\"0\" scale=\"20\"/></draw_view>"
                            "<draw_view><geometry originx=\"0\" originy=\"0\" scale=\"30\"/></draw_view>"));
    EXPECT_EQ(Zoom().GetModelScaleX(), 30.0);
    EXPECT_FALSE(Read(*view, "<draw_view><geometry scale=\"40\"/>"));
    ktDrawViewXmlParser detached(nullptr);
    const std::string bytes = Document("<draw_view/>");
    EXPECT_FALSE(detached.ParseBuffer(bytes.data(), bytes.size()));
}

TEST_F(SettingsTest, TheDocumentWriterCarriesTheElementToAViewOfTheReopenedText)
{
    ASSERT_NE(NewView(), nullptr);
    ASSERT_TRUE(document->AddPoint(s_point(1.0, 2.0), KRReal(0.0)).lock());
    view->SetGeometryScale(5.0, 7.5, false);
    view->SetGeometryOrigin(s_point(20.0, 30.0), false);
    view->GetBackgroundRecord().SetFillColour(wxColour(0xFF, 0x00, 0x00));
    view->GetBackgroundRecord().SetTransparency(25);
    Zoom().SetZoomAndPan(KRReal(1.5), s_vector(-3.0, 4.0));
    // The whole document as a file holds it, its views' elements after its own sections.
    ktDocIO io;
    wxMemoryOutputStream memory;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        ASSERT_TRUE(io.WriteDocument(*document, stream, false, true, true, true));
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    const std::vector<Element> elements = ReadBack(bytes);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0].name, "draw_view");

    ASSERT_NE(NewView(), nullptr);
    EXPECT_TRUE(view->ReadViewSettings(bytes.data(), bytes.size()));
    EXPECT_EQ(Zoom().GetModelScaleX(), 5.0);
    EXPECT_EQ(Zoom().GetModelScaleY(), 7.5);
    EXPECT_NEAR(Zoom().GetOriginInView().x.value, 20.0, 1e-9);
    EXPECT_NEAR(Zoom().GetOriginInView().y.value, 30.0, 1e-9);
    EXPECT_EQ(view->GetBackgroundRecord().GetFillColour(DisplayKind::Background), wxColour(0xFF, 0x00, 0x00));
    EXPECT_EQ(view->GetBackgroundRecord().GetTransparency(DisplayKind::Background), 25);
    EXPECT_NEAR(Zoom().GetZoomFactor().value, 1.5, 1e-12);
}

// The document file format as start-up registers it for undo steps, in place of the
// fixture's stand-in, for one test.
class RealSnapshots
{
public:
    RealSnapshots() : previous_(GetSnapshotIO()) { RegisterSnapshotIO(&io_); }
    ~RealSnapshots() { RegisterSnapshotIO(previous_); }

private:
    ktDocIO io_;
    ktDocSnapshotIO* previous_;
};

TEST_F(SettingsTest, UndoingAScaleOrAToggleBringsTheViewBack)
{
    RealSnapshots snapshotsForUndo;
    ASSERT_NE(NewView(), nullptr);
    ASSERT_TRUE(document->AddPoint(s_point(1.0, 2.0), KRReal(0.0)).lock());
    {
        ktDocEditGuard opening(document, "opening");
    }
    const double scale = Zoom().GetModelScaleX();
    const s_point origin = Zoom().GetOriginInView();
    view->ScaleGeometry(true);
    ASSERT_NE(Zoom().GetModelScaleX(), scale);
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_NEAR(Zoom().GetModelScaleX(), scale, 1e-9);
    EXPECT_NEAR(Zoom().GetOriginInView().x.value, origin.x.value, 1e-9);
    EXPECT_NEAR(Zoom().GetOriginInView().y.value, origin.y.value, 1e-9);
    ASSERT_TRUE(document->GetCommandProcessor()->Redo());
    EXPECT_NEAR(Zoom().GetModelScaleX(), scale * std::sqrt(2.0), 1e-9);

    const bool grid = view->GetGridVisible();
    view->ToggleGrid();
    ASSERT_NE(view->GetGridVisible(), grid);
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_EQ(view->GetGridVisible(), grid);
}
} // namespace file_ktDrawViewSettingsTest

namespace file_ktDrawViewSettingsTest
{
TEST_F(SettingsTest, TheIssuesRoundTripKeepsBackgroundDashesAndMinorSubdivisions)
{
    ASSERT_NE(NewView(), nullptr);
    ktDrawView* source = view;
    source->GetBackgroundRecord().SetFillColour(wxColour(0, 128, 255));
    source->GetBackgroundRecord().SetTransparency(40);
    source->SetGridStyle(true, wxColour(0x10, 0x20, 0x30), wxPENSTYLE_LONG_DASH, 1, 0);
    source->SetGridStyle(false, wxColour(0xA0, 0xB0, 0xC0), wxPENSTYLE_SOLID, 1, 4);
    const std::string bytes = WrittenBytes(*source, false);
    // Background 0, 128, 255 is 00 80 FF in hexadecimal.
    EXPECT_TRUE(AsText(bytes).Contains("background_color=\"0080FF\"")) << AsText(bytes);

    ASSERT_NE(NewView(), nullptr);
    ASSERT_TRUE(view->ReadViewSettings(bytes.data(), bytes.size()));
    EXPECT_EQ(view->GetBackgroundRecord().GetFillColour(DisplayKind::Background), wxColour(0, 128, 255));
    EXPECT_EQ(view->GetBackgroundRecord().GetTransparency(DisplayKind::Background), 40);
    EXPECT_EQ(view->GetMajorGridRecord().GetLineStyle(DisplayKind::MajorGrid), wxPENSTYLE_LONG_DASH);
    EXPECT_EQ(view->GetMinorGridRecord().GetAxisSubdivisions(DisplayKind::MinorGrid), 4);

    // A major grid carrying subdivisions of its own (a hand-edited file) leaves the major
    // record's alone.
    const int majorSubdivisions = view->GetMajorGridRecord().GetAxisSubdivisions(DisplayKind::MajorGrid);
    ASSERT_TRUE(Read(*view, "<draw_view><style><grid major=\"1\" color=\"#010203\" width=\"2\" style=\"100\" "
                            "subdivisions=\"9\"/></style></draw_view>"));
    EXPECT_EQ(view->GetMajorGridRecord().GetAxisSubdivisions(DisplayKind::MajorGrid), majorSubdivisions);
    EXPECT_EQ(view->GetMajorGridRecord().GetLineColour(DisplayKind::MajorGrid), wxColour(1, 2, 3));
}

TEST_F(SettingsTest, APanZoomOrOriginTheTransformCannotTakeIsPassedOver)
{
    ASSERT_NE(NewView(), nullptr);
    view->SetGeometryOrigin(s_point(5.0, 6.0), false);
    Zoom().SetZoomAndPan(KRReal(2.0), s_vector(3.0, 4.0));
    struct Case
    {
        const char* name;
        const char* inside;
    };
    const Case cases[] = {
        {"zoom absent", "<draw_view><display panx=\"1\" pany=\"1\"/></draw_view>"},
        {"zoom 0", "<draw_view><display panx=\"1\" pany=\"1\" zoom=\"0\"/></draw_view>"},
        {"zoom negative", "<draw_view><display panx=\"1\" pany=\"1\" zoom=\"-2\"/></draw_view>"},
        {"zoom nan", "<draw_view><display panx=\"1\" pany=\"1\" zoom=\"nan\"/></draw_view>"},
        {"zoom inf", "<draw_view><display panx=\"1\" pany=\"1\" zoom=\"inf\"/></draw_view>"},
        {"zoom below 1e-4", "<draw_view><display panx=\"1\" pany=\"1\" zoom=\"0.00009\"/></draw_view>"},
        {"zoom above 1e4", "<draw_view><display panx=\"1\" pany=\"1\" zoom=\"10001\"/></draw_view>"},
        {"panx nan", "<draw_view><display panx=\"nan\" pany=\"1\" zoom=\"1.5\"/></draw_view>"},
        {"pany overflowing", "<draw_view><display panx=\"1\" pany=\"1e999\" zoom=\"1.5\"/></draw_view>"},
        {"panx malformed", "<draw_view><display panx=\"left\" pany=\"1\" zoom=\"1.5\"/></draw_view>"},
        {"originx nan", "<draw_view><geometry originx=\"nan\" originy=\"1\"/></draw_view>"},
        {"originy infinite", "<draw_view><geometry originx=\"1\" originy=\"-inf\"/></draw_view>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Read(*view, c.inside));
        EXPECT_EQ(Zoom().GetZoomFactor().value, 2.0);
        EXPECT_EQ(Zoom().GetPan().x.value, 3.0);
        EXPECT_EQ(Zoom().GetPan().y.value, 4.0);
        EXPECT_NEAR(Zoom().GetOriginInView().x.value, 5.0, 1e-9);
        EXPECT_NEAR(Zoom().GetOriginInView().y.value, 6.0, 1e-9);
        const s_point pixel = Zoom().WorldToScreen(s_point(1.0, 1.0));
        EXPECT_TRUE(pixel.x.IsFinite() && pixel.y.IsFinite());
    }
    // The bounds themselves are taken.
    for (const double zoom : {1e-4, 1e4})
    {
        SCOPED_TRACE(zoom);
        EXPECT_TRUE(Read(*view, wxString::Format("<draw_view><display panx=\"1\" pany=\"2\" zoom=\"%s\"/></draw_view>",
                                                 wxString::FromCDouble(zoom))));
        EXPECT_EQ(Zoom().GetZoomFactor().value, zoom);
    }
}

TEST_F(SettingsTest, TextWithoutDisplayKeepsThePanAndZoom)
{
    ASSERT_NE(NewView(), nullptr);
    view->SetGeometryScaleUniform(20.0);
    const std::string snapshot = WrittenBytes(*view, false);
    ASSERT_FALSE(AsText(snapshot).Contains("display"));
    Zoom().SetZoomAndPan(KRReal(2.5), s_vector(-7.0, 8.0));
    view->SetGeometryScaleUniform(12.7);
    ASSERT_TRUE(view->ReadViewSettings(snapshot.data(), snapshot.size()));
    EXPECT_EQ(Zoom().GetModelScaleX(), 20.0);
    EXPECT_EQ(Zoom().GetZoomFactor().value, 2.5);
    EXPECT_EQ(Zoom().GetPan().x.value, -7.0);
    EXPECT_EQ(Zoom().GetPan().y.value, 8.0);
}

TEST_F(SettingsTest, ReadingPanAndZoomShowsThemWithoutMarkingTheDocument)
{
    ASSERT_NE(NewView(), nullptr);
    document->Modify(false);
    ASSERT_TRUE(Read(*view, "<draw_view><display panx=\"12\" pany=\"-3\" zoom=\"3\"/></draw_view>"));
    EXPECT_EQ(Zoom().GetZoomFactor().value, 3.0);
    EXPECT_EQ(Zoom().GetPan().x.value, 12.0);
    EXPECT_FALSE(document->IsModified());
    // The user's own zoom command still marks it.
    view->SetZoomAndPan(2.0, s_vector(0.0, 0.0), true);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(SettingsTest, TheDocumentElementsIdAndTitleAreTakenOnlyWhileOpening)
{
    ASSERT_NE(NewView(), nullptr);
    document->documentId = 5;
    document->SetTitle("Mine");
    const char* text = "<document id=\"77\" title=\"Theirs\"/>";
    // A paste or an undo step reads another text's element: the document keeps its own.
    ASSERT_TRUE(Read(*view, text));
    EXPECT_EQ(document->documentId, 5);
    EXPECT_EQ(document->GetTitle(), "Mine");
    document->opening = true;
    ASSERT_TRUE(Read(*view, text));
    EXPECT_EQ(document->documentId, 77);
    EXPECT_EQ(document->GetTitle(), "Theirs");
    // An id that is no number and an empty title change nothing.
    ASSERT_TRUE(Read(*view, "<document id=\"seventy\" title=\"\"/>"));
    document->opening = false;
    EXPECT_EQ(document->documentId, 77);
    EXPECT_EQ(document->GetTitle(), "Theirs");
}

// As a user does it: a figure saved with its view's look, opened again in a fresh window,
// looks the same and does not ask to be saved. Opening reads the file's variables section too
// (always written), which hands the variables to the engine.
TEST_F(SettingsTest, ASavedFigureOpensLookingTheSameAndUnmodified)
{
    InstallXMLDOMReader();
    ktDocIO io;
    RegisterFileReader(&io);
    RegisterFileWriter(&io);
    ASSERT_NE(NewView(), nullptr);
    ASSERT_TRUE(document->AddPoint(s_point(1.0, 2.0), KRReal(0.0)).lock());
    document->documentId = 314;
    view->SetGeometryScaleUniform(20.0);
    view->SetGeometryOrigin(s_point(10.0, -5.0), false);
    view->SetAxesVisible(false);
    view->GetMajorGridRecord().SetVisible(true);
    view->GetBackgroundRecord().SetFillColour(wxColour(0, 128, 255));
    view->GetBackgroundRecord().SetTransparency(40);
    view->SetGridStyle(true, wxColour(0x11, 0x22, 0x33), wxPENSTYLE_LONG_DASH, 2, 0);
    view->SetGridStyle(false, wxColour(0x44, 0x55, 0x66), wxPENSTYLE_SOLID, 1, 4);
    Zoom().SetZoomAndPan(KRReal(1.5), s_vector(3.0, -2.0));
    const wxString path = wxFileName::CreateTempFileName("plimsy-look") + ".xml";
    wxString message;
    ASSERT_TRUE(io.SaveFile(*document, path, message)) << message;

    ASSERT_NE(NewView(), nullptr);
    ASSERT_TRUE(document->OnOpenDocument(path));
    EXPECT_FALSE(document->IsModified()) << "opening alone asks for no save";
    EXPECT_EQ(document->documentId, 314);
    EXPECT_EQ(Zoom().GetModelScaleX(), 20.0);
    EXPECT_NEAR(Zoom().GetOriginInView().x.value, 10.0, 1e-9);
    EXPECT_NEAR(Zoom().GetOriginInView().y.value, -5.0, 1e-9);
    EXPECT_FALSE(view->GetAxesVisible());
    EXPECT_TRUE(view->GetGridVisible());
    EXPECT_EQ(view->GetBackgroundRecord().GetFillColour(DisplayKind::Background), wxColour(0, 128, 255));
    EXPECT_EQ(view->GetBackgroundRecord().GetTransparency(DisplayKind::Background), 40);
    EXPECT_EQ(view->GetMajorGridRecord().GetLineStyle(DisplayKind::MajorGrid), wxPENSTYLE_LONG_DASH);
    EXPECT_EQ(view->GetMinorGridRecord().GetAxisSubdivisions(DisplayKind::MinorGrid), 4);
    EXPECT_NEAR(Zoom().GetZoomFactor().value, 1.5, 1e-12);
    EXPECT_NEAR(Zoom().GetPan().x.value, 3.0, 1e-9);
    EXPECT_NEAR(Zoom().GetPan().y.value, -2.0, 1e-9);
    // The point at world (1, 2) is where the saved look puts it: origin (10, -5) mm on the
    // page, 20 mm a unit, y up, so (30, -45) mm in view units.
    const s_point onPage = Zoom().WorldToView(s_point(1.0, 2.0));
    EXPECT_NEAR(onPage.x.value, 30.0, 1e-9);
    EXPECT_NEAR(onPage.y.value, -45.0, 1e-9);
    RegisterFileWriter(nullptr);
    RegisterFileReader(nullptr);
    wxRemoveFile(path);
}
} // namespace file_ktDrawViewSettingsTest
