#include "ui/testing/UITesting.h"
#include "ui/toolkit/awxButton.h"
#include "ui/toolkit/wxBitmapButtonEx.h"
#include "ui/toolkit/wxDialogEx.h"
#include "ui/toolkit/wxXmlResourceEx.h"
#include "ui/toolkit/wxXmlResourceHandlerEx.h"

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

namespace file_wxXmlResourceExTest {

namespace
{
const char* const layout = R"(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxPanel" name="TOOL_PANEL">
    <object class="wxBoxSizer">
      <orient>wxHORIZONTAL</orient>
      <object class="sizeritem"><object class="wxBitmapButton" name="DRAW_POINT_MODE"><bitmap>point.png</bitmap></object></object>
      <object class="sizeritem"><object class="wxBitmapButton" name="wxID_PVD_PLAY"><bitmap>point.png</bitmap><selected>red.png</selected></object></object>
      <object class="sizeritem"><object class="wxBitmapButton" name="ZOOM_IN"><bitmap>red.png</bitmap></object></object>
      <object class="sizeritem"><object class="wxBitmapButton" name="SIZED_BUTTON"><bitmap>red.png</bitmap><size>40,30</size></object></object>
      <object class="sizeritem"><object class="wxBitmapButton" name="BROKEN_BUTTON"><bitmap>broken.png</bitmap><disabled>missing.png</disabled></object></object>
      <object class="sizeritem"><object class="wxBitmapButton" name="BARE_BUTTON"/></object>
    </object>
  </object>
  <object class="wxToolBar" name="MAIN_TOOLBAR">
    <style>wxTB_FLAT|wxTB_HORIZONTAL</style>
    <bitmapsize>16,16</bitmapsize>
    <packing>3</packing>
    <object class="tool" name="TOOL_NEW"><bitmap>red.png</bitmap><tooltip>New</tooltip></object>
    <object class="separator"/>
    <object class="tool" name="TOOL_GRID"><bitmap>red.png</bitmap><toggle>1</toggle><radio>1</radio></object>
    <object class="tool" name="TOOL_DEGREES"><bitmap>red.png</bitmap><radio>1</radio><disabled>1</disabled></object>
    <object class="wxChoice" name="ZOOM_CHOICE"><content><item>100%</item></content></object>
  </object>
  <object class="wxToolBar" name="EMPTY_TOOLBAR"/>
  <object class="wxBitmapButton" name="TOP_BUTTON"><bitmap>red.png</bitmap><size>-5,abc</size></object>
  <object class="wxBitmapButton" name="wxID_PVD_STOP"><bitmap>no-such.png</bitmap><default>nothing.png</default></object>
  <object class="wxToolBar" name="ODD_TOOLBAR"><packing>x</packing><margins>1</margins><object class="unknown_class"/><object_ref ref="NOWHERE"/></object>
  <object class="tool" name="LONE_TOOL"><bitmap>red.png</bitmap></object>
  <object class="wxDialog" name="PLAIN_DIALOG"><title>Plain</title><size>220,120</size><pos>30,40</pos></object>
  <object class="wxDialog" name="SETTINGS_DIALOG">
    <title>Settings</title>
    <size>220,120</size>
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem">
        <object class="wxNotebook" name="SETTINGS_NOTEBOOK">
          <object class="notebookpage"><label>General</label><object class="wxPanel" name="GENERAL_PAGE"/></object>
        </object>
      </object>
    </object>
  </object>
</resource>
)";

wxString fixture;

void WritePicture(wxZipOutputStream& archive, const char* name, int size, const wxColour& colour)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
    wxMemoryOutputStream encoded;
    image.SaveFile(encoded, wxBITMAP_TYPE_PNG);
    std::vector<char> bytes(encoded.GetSize());
    encoded.CopyTo(bytes.data(), bytes.size());
    archive.PutNextEntry(name);
    archive.Write(bytes.data(), bytes.size());
}

// The resource archive of these tests: the layout and its pictures, one of them broken.
const wxString& Fixture()
{
    if (!fixture.empty())
        return fixture;
    if (!wxFileSystem::HasHandlerForPath("a.zip#zip:b"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    fixture = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/layouts") + ".zip";
    wxFileOutputStream file(fixture);
    wxZipOutputStream archive(file);
    archive.PutNextEntry("layout.xrc");
    archive.Write(layout, strlen(layout));
    WritePicture(archive, "point.png", 24, wxColour(0, 0, 200));
    WritePicture(archive, "red.png", 16, wxColour(255, 0, 0));
    archive.PutNextEntry("broken.png");
    archive.Write("\x89PNG\r\n\x1a\n broken", 16);
    archive.Close();
    return fixture;
}

class XmlResourceExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Layouts", wxPoint(0, 0), wxSize(500, 300));
        frame_->Show();
        resource_ = new wxXmlResourceEx;
        resource_->InitAllHandlers();
        ASSERT_TRUE(resource_->AddNamedHandler(new ktToolPanelButtonXmlHandler, "BITMAP_BUTTON_EX_HANDLER"));
        ASSERT_TRUE(resource_->AddNamedHandler(new wxAuiToolbarXmlHandler, "AUI_TOOLBAR_HANDLER"));
        EXPECT_EQ(resource_->DisableAllHandlers(), 2);
        ASSERT_TRUE(resource_->Load(Fixture() + "#zip:layout.xrc"));
    }
    void TearDown() override
    {
        frame_->Destroy();
        wxTheApp->Yield(true);
        delete resource_;
    }

    wxFrame* frame_ = nullptr;
    wxXmlResourceEx* resource_ = nullptr;
};

TEST_F(XmlResourceExTest, WithTheToolPanelHandlerEnabledButtonsBecomeTheSmallWidgets)
{
    ASSERT_TRUE(resource_->EnableHandler("BITMAP_BUTTON_EX_HANDLER"));
    CapturedLog log;
    wxPanel* panel = resource_->LoadPanel(frame_, "TOOL_PANEL");
    ASSERT_NE(panel, nullptr);

    auto* point = dynamic_cast<awxRadioButton*>(panel->FindWindow(XRCID("DRAW_POINT_MODE")));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetSize(), wxSize(28, 28));
    EXPECT_EQ(point->GetPictureOffset(), wxPoint(2, 2));

    auto* play = dynamic_cast<wxBitmapButtonEx*>(panel->FindWindow(XRCID("wxID_PVD_PLAY")));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetSelectedStateBitmap().GetSize(), wxSize(16, 16));
    EXPECT_EQ(play->GetDefaultStateBitmap().GetSize(), wxSize(24, 24));

    wxWindow* zoom = panel->FindWindow(XRCID("ZOOM_IN"));
    // The small widgets share one run-time class, so the kind is asked of the language.
    ASSERT_NE(dynamic_cast<awxButton*>(zoom), nullptr);
    EXPECT_EQ(dynamic_cast<awxCheckButton*>(zoom), nullptr);
    EXPECT_EQ(zoom->GetSize(), wxSize(20, 20));
    EXPECT_EQ(panel->FindWindow(XRCID("SIZED_BUTTON"))->GetSize(), wxSize(40, 30));

    // Broken and missing pictures give empty pictures and default sizes, and say so.
    auto* broken = dynamic_cast<awxButton*>(panel->FindWindow(XRCID("BROKEN_BUTTON")));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetSize(), wxSize(32, 32));
    auto* bare = dynamic_cast<awxButton*>(panel->FindWindow(XRCID("BARE_BUTTON")));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetSize(), wxSize(32, 32));
    EXPECT_FALSE(log.Messages().empty());
}

TEST_F(XmlResourceExTest, AButtonWithoutADisabledPictureShowsItsPictureInGrey)
{
    ASSERT_TRUE(resource_->EnableHandler("BITMAP_BUTTON_EX_HANDLER"));
    wxPanel* panel = resource_->LoadPanel(frame_, "TOOL_PANEL");
    ASSERT_NE(panel, nullptr);
    auto* zoom = dynamic_cast<awxButton*>(panel->FindWindow(XRCID("ZOOM_IN")));
    ASSERT_NE(zoom, nullptr);
    zoom->Disable();
    zoom->Refresh();
    const wxStopWatch watch;
    while (!zoom->IsRendered() && watch.Time() < 2000)
        wxTheApp->Yield(true);
    ASSERT_TRUE(zoom->IsRendered());
    const wxImage face = zoom->GetFace().ConvertToImage();
    EXPECT_EQ(wxColour(face.GetRed(10, 10), face.GetGreen(10, 10), face.GetBlue(10, 10)), wxColour(223, 223, 223));
}

TEST(MakeGreyTest, ColoursBecomeLightGreys)
{
    struct Case
    {
        const char* name;
        wxColour in;
        unsigned char out;
    };
    const Case cases[] = {
        {"red", wxColour(255, 0, 0), 223},
        {"black", wxColour(0, 0, 0), 96},
        {"white", wxColour(255, 255, 255), 223},
        {"dark grey", wxColour(50, 50, 50), 139},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxImage image(1, 1);
        image.SetRGB(0, 0, c.in.Red(), c.in.Green(), c.in.Blue());
        wxXmlResourceHandlerEx::MakeGrey(image);
        EXPECT_EQ(image.GetRed(0, 0), c.out);
        EXPECT_EQ(image.GetGreen(0, 0), c.out);
        EXPECT_EQ(image.GetBlue(0, 0), c.out);
    }
    wxImage empty;
    wxXmlResourceHandlerEx::MakeGrey(empty);
    EXPECT_FALSE(empty.IsOk());
}

TEST_F(XmlResourceExTest, WithAllNamedHandlersDisabledTheToolkitBuildsTheButtons)
{
    wxPanel* panel = resource_->LoadPanel(frame_, "TOOL_PANEL");
    ASSERT_NE(panel, nullptr);
    wxWindow* point = panel->FindWindow(XRCID("DRAW_POINT_MODE"));
    ASSERT_NE(dynamic_cast<wxBitmapButton*>(point), nullptr);
    EXPECT_EQ(dynamic_cast<wxBitmapButtonEx*>(point), nullptr);

    // With the plain bitmap-button handler installed, it takes them.
    resource_->InsertHandler(new wxBitmapButtonExXmlHandler);
    wxPanel* again = resource_->LoadPanel(frame_, "TOOL_PANEL");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapButtonEx*>(again->FindWindow(XRCID("DRAW_POINT_MODE"))), nullptr);
}

TEST_F(XmlResourceExTest, EnablingAnUnknownNameChangesNothing)
{
    EXPECT_FALSE(resource_->EnableHandler("nope"));
    EXPECT_EQ(resource_->FindNamedHandler("nope"), nullptr);
    EXPECT_FALSE(resource_->FindNamedHandler("BITMAP_BUTTON_EX_HANDLER")->IsEnabled());
    EXPECT_FALSE(resource_->FindNamedHandler("AUI_TOOLBAR_HANDLER")->IsEnabled());
    // A name is taken once.
    auto* second = new wxAuiToolbarXmlHandler;
    EXPECT_FALSE(resource_->AddNamedHandler(second, "AUI_TOOLBAR_HANDLER"));
    delete second;
    EXPECT_FALSE(resource_->AddNamedHandler(nullptr, "OTHER"));
}

TEST_F(XmlResourceExTest, AToolBarNodeBecomesAnAuiToolbar)
{
    ASSERT_TRUE(resource_->EnableHandler("AUI_TOOLBAR_HANDLER"));
    wxObject* made = resource_->LoadObject(frame_, "MAIN_TOOLBAR", "wxToolBar");
    auto* toolbar = dynamic_cast<wxAuiToolBar*>(made);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetWindowStyleFlag() & 0xffff, 32 | 4);
    EXPECT_EQ(toolbar->GetToolPacking(), 3);
    ASSERT_EQ(toolbar->GetToolCount(), 5);
    EXPECT_EQ(toolbar->FindToolByIndex(0)->GetShortHelp(), "New");
    EXPECT_EQ(toolbar->FindToolByIndex(1)->GetKind(), wxITEM_SEPARATOR);
    // "toggle" wins over "radio".
    EXPECT_EQ(toolbar->FindToolByIndex(2)->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(toolbar->FindToolByIndex(3)->GetKind(), wxITEM_RADIO);
    EXPECT_FALSE(toolbar->GetToolEnabled(XRCID("TOOL_DEGREES")));
    EXPECT_NE(toolbar->FindToolByIndex(4)->GetWindow(), nullptr);
    // Realised: its tools have their places and it has its minimum size.
    EXPECT_NE(toolbar->GetMinSize(), wxDefaultSize);
    EXPECT_FALSE(toolbar->GetToolRect(XRCID("TOOL_NEW")).IsEmpty());
}

TEST_F(XmlResourceExTest, AToolBarWithoutChildrenComesBackUnrealised)
{
    ASSERT_TRUE(resource_->EnableHandler("AUI_TOOLBAR_HANDLER"));
    auto* toolbar = dynamic_cast<wxAuiToolBar*>(resource_->LoadObject(frame_, "EMPTY_TOOLBAR", "wxToolBar"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetToolCount(), 0);
    EXPECT_EQ(toolbar->GetWindowStyleFlag() & 0xffff, 64);
    // Realising an empty toolbar gives it its minimum size; this one has not been.
    EXPECT_EQ(toolbar->GetMinSize(), wxDefaultSize);
}

TEST_F(XmlResourceExTest, AToolOutsideAToolbarCreatesNothing)
{
    ASSERT_TRUE(resource_->EnableHandler("AUI_TOOLBAR_HANDLER"));
    CapturedLog log;
    EXPECT_EQ(resource_->LoadObject(frame_, "LONE_TOOL", "tool"), nullptr);
    auto* handler = static_cast<wxAuiToolbarXmlHandler*>(resource_->FindNamedHandler("AUI_TOOLBAR_HANDLER"));
    EXPECT_TRUE(handler->IsEnabled());
}

TEST_F(XmlResourceExTest, OddNodesCreateNothingOrDefaultsAndNeverCrash)
{
    CapturedLog log;
    ASSERT_TRUE(resource_->EnableHandler("BITMAP_BUTTON_EX_HANDLER"));
    // Buttons need a parent window.
    EXPECT_EQ(resource_->LoadObject(nullptr, "TOP_BUTTON", "wxBitmapButton"), nullptr);
    EXPECT_EQ(resource_->LoadObject(nullptr, "wxID_PVD_STOP", "wxBitmapButton"), nullptr);
    EXPECT_TRUE(log.Contains("parent window"));
    auto* odd = dynamic_cast<awxButton*>(resource_->LoadObject(frame_, "TOP_BUTTON", "wxBitmapButton"));
    ASSERT_NE(odd, nullptr);
    auto* stop = dynamic_cast<wxBitmapButtonEx*>(resource_->LoadObject(frame_, "wxID_PVD_STOP", "wxBitmapButton"));
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->GetDefaultStateBitmap().IsOk());

    resource_->DisableAllHandlers();
    ASSERT_TRUE(resource_->EnableHandler("AUI_TOOLBAR_HANDLER"));
    EXPECT_EQ(resource_->LoadObject(nullptr, "EMPTY_TOOLBAR", "wxToolBar"), nullptr);
    auto* toolbar = dynamic_cast<wxAuiToolBar*>(resource_->LoadObject(frame_, "ODD_TOOLBAR", "wxToolBar"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->GetToolCount(), 0);
}

TEST_F(XmlResourceExTest, DialogNodesBecomeDialogExWithTheirNotebook)
{
    resource_->InsertHandler(new wxDialogExXmlHandler);
    wxDialog* dialog = resource_->LoadDialog(frame_, "SETTINGS_DIALOG");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<wxDialogEx*>(dialog), nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Settings");
    EXPECT_NE(dynamic_cast<wxNotebook*>(dialog->FindWindow(XRCID("SETTINGS_NOTEBOOK"))), nullptr);

    wxWindow* notebook = resource_->LoadNotebook(dialog, "SETTINGS_NOTEBOOK");
    ASSERT_NE(dynamic_cast<wxNotebook*>(notebook), nullptr);
    EXPECT_EQ(dynamic_cast<wxNotebook*>(notebook)->GetPageCount(), 1u);
    EXPECT_EQ(resource_->LoadNotebook(dialog, "NO_SUCH_NOTEBOOK"), nullptr);
    dialog->Destroy();

    wxDialog* plain = resource_->LoadDialog(frame_, "PLAIN_DIALOG");
    ASSERT_NE(dynamic_cast<wxDialogEx*>(plain), nullptr);
    EXPECT_EQ(plain->GetClientSize(), wxSize(220, 120));
    EXPECT_EQ(plain->GetPosition(), wxPoint(30, 40));
    plain->Destroy();
}

TEST(XmlResourceExGlobalTest, TheProgramsResourceIsMadeOnceAndCanBeReplaced)
{
    wxXmlResourceEx* made = wxXmlResourceEx::Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(wxXmlResourceEx::Get(), made);
    EXPECT_EQ(wxXmlResource::Get(), made);
    EXPECT_EQ(made->GetFlags(), wxXRC_USE_LOCALE);
    EXPECT_EQ(wxXmlResourceEx::Set(nullptr), made);
    delete made;
}
} // namespace

}  // namespace file_wxXmlResourceExTest
