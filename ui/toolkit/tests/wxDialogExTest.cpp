#include "ui/testing/UITesting.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/wxDialogEx.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <vector>

namespace file_wxDialogExTest {

namespace
{
constexpr int NestedId = 1201;
constexpr int TopId = 1202;
constexpr int BoxedId = 1203;

class DialogExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dialog_ = new wxDialogEx(nullptr, wxID_ANY, "Properties", wxPoint(40, 50), wxSize(300, 200));
        top_ = new wxBoxSizer(wxVERTICAL);
        top_->Add(new wxButton(dialog_, TopId, "Top"));
        nested_ = new wxBoxSizer(wxHORIZONTAL);
        nested_->AddSpacer(5);
        nested_->Add(new wxStaticText(dialog_, wxID_ANY, "Name"));
        nested_->Add(new wxTextCtrl(dialog_, NestedId, "x"));
        top_->Add(nested_);
        boxed_ = new wxStaticBoxSizer(wxVERTICAL, dialog_, "Options");
        boxed_->Add(new wxCheckBox(boxed_->GetStaticBox(), BoxedId, "Grid"));
        top_->Add(boxed_);
        dialog_->SetSizer(top_);
    }

    void TearDown() override
    {
        dialog_->Destroy();
        wxTheApp->Yield(true);
    }

    wxDialogEx* dialog_ = nullptr;
    wxBoxSizer* top_ = nullptr;
    wxBoxSizer* nested_ = nullptr;
    wxStaticBoxSizer* boxed_ = nullptr;
};

TEST_F(DialogExTest, FindSizerParentAnswersTheSizerThatDirectlyHoldsTheControl)
{
    struct Case
    {
        const char* name;
        int id;
        wxSizer* expected;
    };
    const Case cases[] = {
        {"nested in a box sizer", NestedId, nested_},
        {"in the top sizer", TopId, top_},
        {"in a static box sizer", BoxedId, boxed_},
        {"unknown id", 9999, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindSizerParent(dialog_, c.id), c.expected);
    }
    wxDialog bare(nullptr, wxID_ANY, "No sizer");
    new wxButton(&bare, TopId, "Loose");
    EXPECT_EQ(FindSizerParent(&bare, TopId), nullptr);
    EXPECT_EQ(FindSizerParent(nullptr, TopId), nullptr);
}

class RecordingVisitor : public wxDialogExVisitor
{
public:
    void Begin(wxWindow*) override { calls.push_back("begin"); }
    void End(wxWindow*) override { calls.push_back("end"); }
    void VisitBoxSizer(wxBoxSizer*) override { calls.push_back("box@" + std::to_string(depth_)); }
    void VisitStaticBoxSizer(wxStaticBoxSizer*) override { calls.push_back("static box"); }
    void VisitButton(wxButton*) override { calls.push_back("button@" + std::to_string(depth_)); }
    void VisitTextCtrl(wxTextCtrl*) override { calls.push_back("text@" + std::to_string(depth_)); }
    void VisitStaticText(wxStaticText*) override { calls.push_back("label@" + std::to_string(depth_)); }
    void VisitCheckBox(wxCheckBox*) override { calls.push_back("check@" + std::to_string(depth_)); }
    std::vector<std::string> calls;
};

TEST_F(DialogExTest, TheWalkVisitsSizersAndControlsInOrderWithTheFirstMatchingHook)
{
    RecordingVisitor visitor;
    visitor.Walk(dialog_);
    // A static box sizer is a box sizer, so it takes the box-sizer hook.
    const std::vector<std::string> expected = {"begin",   "box@0",  "button@1", "box@1", "label@2",
                                               "text@2", "box@1", "check@2",  "end"};
    EXPECT_EQ(visitor.calls, expected);
}

TEST_F(DialogExTest, StateIsSavedAndRestoredUnderThePath)
{
    dialog_->Move(120, 90);
    dialog_->Show();
    wxTheApp->Yield(true);
    const wxPoint saved = dialog_->GetPosition();
    dialog_->SaveState("/Dialogs/Properties");
    wxConfigBase* config = GetConfig(false);
    EXPECT_EQ(config->GetPath(), "/Dialogs/Properties");
    EXPECT_EQ(config->ReadLong("/Dialogs/Properties/X", -1), saved.x);
    EXPECT_EQ(config->ReadLong("/Dialogs/Properties/Y", -1), saved.y);
    EXPECT_TRUE(config->ReadBool("/Dialogs/Properties/Show", false));

    dialog_->Hide();
    dialog_->Move(300, 300);
    const wxSize size = dialog_->GetSize();
    ASSERT_TRUE(dialog_->RestoreState("/Dialogs/Properties"));
    wxTheApp->Yield(true);
    EXPECT_EQ(dialog_->GetPosition(), saved);
    EXPECT_EQ(dialog_->GetSize(), size);
    EXPECT_TRUE(dialog_->IsShown());
}

TEST_F(DialogExTest, RestoringWithAMissingCoordinateAnswersFalseAndChangesNothing)
{
    for (const char* missing : {"X", "Y"})
    {
        SCOPED_TRACE(missing);
        wxConfigBase* config = GetConfig(false);
        config->DeleteGroup("/Dialogs/Half");
        config->Write("/Dialogs/Half/X", 10L);
        config->Write("/Dialogs/Half/Y", 10L);
        config->Write("/Dialogs/Half/Show", true);
        config->DeleteEntry(wxString("/Dialogs/Half/") + missing);
        const wxPoint before = dialog_->GetPosition();
        EXPECT_FALSE(dialog_->RestoreState("/Dialogs/Half"));
        EXPECT_EQ(dialog_->GetPosition(), before);
        EXPECT_FALSE(dialog_->IsShown());
    }
}

TEST_F(DialogExTest, APlaceWhollyOffScreenLeavesTheDialogButAppliesShow)
{
    const wxSize screen = wxScreenDC().GetSize();
    struct Case
    {
        const char* name;
        long x, y;
    };
    const Case cases[] = {
        {"right of the screen", screen.x + 5, 10},
        {"below the screen", 10, screen.y + 5},
        {"far left and above", -5000, -5000},
        {"beyond any integer a screen has", 2147483000L, 2147483000L},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialog_->Hide();
        wxConfigBase* config = GetConfig(false);
        config->Write("/Dialogs/Lost/X", c.x);
        config->Write("/Dialogs/Lost/Y", c.y);
        config->Write("/Dialogs/Lost/Show", true);
        const wxPoint before = dialog_->GetPosition();
        EXPECT_TRUE(dialog_->RestoreState("/Dialogs/Lost"));
        wxTheApp->Yield(true);
        EXPECT_EQ(dialog_->GetPosition(), before);
        EXPECT_TRUE(dialog_->IsShown());
    }
}

TEST(CheckboxBoolPropertyTest, BooleanRowsShowCheckBoxes)
{
    wxFrame frame(nullptr, wxID_ANY, "Grid");
    auto* grid = new wxPropertyGrid(&frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    wxBoolProperty* property = NewCheckboxBoolProperty("Show grid", "ShowGrid", true);
    EXPECT_TRUE(property->GetAttribute(wxPG_BOOL_USE_CHECKBOX).GetBool());
    grid->Append(property);
    EXPECT_EQ(grid->GetPropertyByName("ShowGrid"), property);
    EXPECT_TRUE(grid->GetPropertyValueAsBool("ShowGrid"));
    EXPECT_EQ(property->GetLabel(), "Show grid");
}
} // namespace

}  // namespace file_wxDialogExTest
