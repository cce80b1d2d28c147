#include "ui/testing/UITesting.h"
#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/PageSetup.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/paper.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace file_PageSetupTest {

// The system toolkit's C entry points that answer its page-setup dialog (its headers are not
// installed here; the windowing toolkit links the library).
extern "C" {
struct GList
{
    void* data;
    GList* next;
    GList* prev;
};
GList* gtk_window_list_toplevels();
void g_list_free(GList* list);
unsigned long gtk_dialog_get_type();
int g_type_check_instance_is_a(void* instance, unsigned long type);
int gtk_widget_get_visible(void* widget);
int gtk_window_get_modal(void* window);
void gtk_dialog_response(void* dialog, int response);
}

namespace
{
constexpr int kGtkResponseOK = -5;
constexpr int kGtkResponseCancel = -6;

// Runs each test under a measurement locale of its choice and puts the environment back.
class PageSetupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LC_MEASUREMENT", "LANG"})
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
    }
    void TearDown() override
    {
        for (const char* name : {"LC_ALL", "LC_MEASUREMENT", "LANG"})
            unsetenv(name);
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }

    // The locale must exist, or the test would silently measure the fall-back.
    void UseMeasurementLocale(const char* locale)
    {
        unsetenv("LC_ALL");
        unsetenv("LANG");
        setenv("LC_MEASUREMENT", locale, 1);
        locale_t probe = newlocale(LC_MEASUREMENT_MASK, locale, static_cast<locale_t>(nullptr));
        ASSERT_NE(probe, static_cast<locale_t>(nullptr))
            << "the locale " << locale << " is not installed; scripts/install-deps generates it";
        freelocale(probe);
    }

    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(PageSetupTest, TheLocaleDecidesUnlessTheSettingSaysMetric)
{
    struct Case
    {
        const char* name;
        const char* locale;
        const char* imperialSetting;  // null: absent
        bool imperial;
    };
    const Case cases[] = {
        {"U.S. locale", "en_US.UTF-8", nullptr, true},
        {"German locale", "de_DE.UTF-8", nullptr, false},
        {"setting 0 makes a U.S. locale metric", "en_US.UTF-8", "0", false},
        {"setting 1 changes nothing", "en_US.UTF-8", "1", true},
        {"setting 1 does not force inches", "de_DE.UTF-8", "1", false},
        {"a hand-edited setting leaves the locale to decide", "en_US.UTF-8", "no", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseMeasurementLocale(c.locale);
        wxConfigBase* config = GetConfig(true);
        config->DeleteEntry("/Settings/Imperial");
        if (c.imperialSetting)
            config->Write("/Settings/Imperial", wxString(c.imperialSetting));
        EXPECT_EQ(IsImperialMeasure(), c.imperial);
    }
}

TEST_F(PageSetupTest, NewPageDataAreLetterInUSUnitsAndA4Otherwise)
{
    UseMeasurementLocale("en_US.UTF-8");
    wxPageSetupDialogDataEx letter;
    EXPECT_EQ(letter.GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(letter.GetPaperSize(), wxSize(215, 279));
    EXPECT_EQ(letter.GetMarginInches().left, 0.0);
    EXPECT_EQ(letter.GetMinMarginInches().bottom, 0.0);

    UseMeasurementLocale("de_DE.UTF-8");
    wxPageSetupDialogDataEx a4;
    EXPECT_EQ(a4.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(a4.GetPaperSize(), wxSize(210, 297));
}

TEST_F(PageSetupTest, CopiesKeepTheInchMarginsAndPlainDataClearThem)
{
    UseMeasurementLocale("de_DE.UTF-8");
    wxPageSetupDialogDataEx data;
    data.SetMarginInches({1.0, 0.5, 0.25, 0.125});
    data.SetMinMarginInches({0.1, 0.2, 0.3, 0.4});
    const wxPageSetupDialogDataEx copy(data);
    EXPECT_EQ(copy.GetMarginInches().bottom, 0.125);
    EXPECT_EQ(copy.GetMinMarginInches().right, 0.3);
    wxPageSetupDialogDataEx assigned;
    assigned = data;
    EXPECT_EQ(assigned.GetMarginInches().top, 0.5);

    const wxPageSetupDialogDataEx fromPlain(static_cast<const wxPageSetupDialogData&>(data));
    EXPECT_EQ(fromPlain.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(fromPlain.GetMarginInches().left, 0.0);
    EXPECT_EQ(fromPlain.GetMinMarginInches().bottom, 0.0);
}

TEST_F(PageSetupTest, ALandscapePageIsOrientedAndItsPrintableRectLiesInsideTheMargins)
{
    UseMeasurementLocale("de_DE.UTF-8");
    wxPageSetupDialogDataEx data;
    data.SetMarginTopLeft(wxPoint(10, 20));
    data.SetMarginBottomRight(wxPoint(30, 40));
    EXPECT_EQ(data.GetOrientedPaperSize(), wxSize(210, 297));
    EXPECT_EQ(data.GetPrintableRect(), wxRect(10, 20, 210 - 30 - 10, 297 - 40 - 20));

    data.GetPrintData().SetOrientation(wxLANDSCAPE);
    EXPECT_EQ(data.GetOrientedPaperSize(), wxSize(297, 210));
    EXPECT_EQ(data.GetPrintableRect(), wxRect(10, 20, 297 - 30 - 10, 210 - 40 - 20));
}

template <class Control>
Control* Find(wxDialog& dialog, const char* name)
{
    auto* control = dynamic_cast<Control*>(wxWindow::FindWindowByName(name, &dialog));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

void Press(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(click);
}

void TypeMargins(wxDialog& dialog, const char* left, const char* right, const char* top, const char* bottom)
{
    Find<wxTextCtrl>(dialog, "marginLeft")->SetValue(left);
    Find<wxTextCtrl>(dialog, "marginRight")->SetValue(right);
    Find<wxTextCtrl>(dialog, "marginTop")->SetValue(top);
    Find<wxTextCtrl>(dialog, "marginBottom")->SetValue(bottom);
}

TEST_F(PageSetupTest, TheInchDialogKeepsExactInchesAndTruncatesMillimetres)
{
    UseMeasurementLocale("en_US.UTF-8");
    wxFrame frame(nullptr, wxID_ANY, "Plimsy");
    wxPageSetupDialogDataEx start;
    start.SetMarginInches({0.7509, 0.5, 0.5, 0.5});
    wxPageSetupDialogEx pageSetup(&frame, &start);

    wxString shownLeft;
    WhenModalDialogShows([&](wxDialog& dialog) {
        shownLeft = Find<wxTextCtrl>(dialog, "marginLeft")->GetValue();
        EXPECT_EQ(Find<wxChoice>(dialog, "paper")->GetStringSelection(),
                  wxThePrintPaperDatabase->ConvertIdToName(wxPAPER_LETTER));
        EXPECT_EQ(Find<wxRadioBox>(dialog, "orientation")->GetSelection(), 0);
        TypeMargins(dialog, "1", "1", "1", "1");
        EXPECT_TRUE(SaveScreenshot(dialog, "PageSetupInches.png"));
        Press(dialog, wxID_OK);
    });
    ASSERT_EQ(pageSetup.ShowModal(), wxID_OK);
    // The field shows the value in whole thousandths of an inch.
    EXPECT_EQ(shownLeft, "0.75");

    const wxPageSetupDialogDataEx& data = pageSetup.GetPageSetupDialogData();
    EXPECT_EQ(data.GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(data.GetMarginInches().left, 1.0);
    EXPECT_EQ(data.GetMarginInches().bottom, 1.0);
    EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(25, 25));
    EXPECT_EQ(data.GetMarginBottomRight(), wxPoint(25, 25));
    EXPECT_TRUE(data.GetDefaultMinMargins());
    EXPECT_TRUE(data.GetEnableMargins());
}

TEST_F(PageSetupTest, PaperAndOrientationChosenInInchesKeepTheDatabaseSize)
{
    UseMeasurementLocale("en_US.UTF-8");
    wxPageSetupDialogEx pageSetup(nullptr, nullptr);
    WhenModalDialogShows([&](wxDialog& dialog) {
        Find<wxChoice>(dialog, "paper")->SetStringSelection(wxThePrintPaperDatabase->ConvertIdToName(wxPAPER_A4));
        Find<wxRadioBox>(dialog, "orientation")->SetSelection(1);
        TypeMargins(dialog, "0.5", "0.5", " 2.25 ", "0.75");
        Press(dialog, wxID_OK);
    });
    ASSERT_EQ(pageSetup.ShowModal(), wxID_OK);
    const wxPageSetupDialogDataEx& data = pageSetup.GetPageSetupDialogData();
    EXPECT_EQ(data.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(data.GetPaperSize(), wxSize(210, 297));
    EXPECT_EQ(data.GetOrientedPaperSize(), wxSize(297, 210));
    EXPECT_EQ(data.GetMarginInches().top, 2.25);
    EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(12, 57));
    EXPECT_EQ(data.GetMarginBottomRight(), wxPoint(12, 19));
}

TEST_F(PageSetupTest, BadMarginsAreNamedAndCancelLeavesTheDataAsTheyWere)
{
    UseMeasurementLocale("en_US.UTF-8");
    wxPageSetupDialogDataEx start;
    start.SetMarginInches({0.5, 0.5, 0.5, 0.5});
    start.SetMarginTopLeft(wxPoint(12, 12));
    wxPageSetupDialogEx pageSetup(nullptr, &start);

    std::vector<wxString> problems;
    WhenModalDialogShows([&](wxDialog& dialog) {
        auto* problem = Find<wxStaticText>(dialog, "problem");
        const char* const attempts[][4] = {
            {"one", "1", "1", "1"}, {"1", "-0.5", "1", "1"}, {"1", "1", "1e999", "1"}, {"1", "1", "1", "1,5"},
            {"4.25", "4.25", "1", "1"},
        };
        for (const auto& attempt : attempts)
        {
            TypeMargins(dialog, attempt[0], attempt[1], attempt[2], attempt[3]);
            Press(dialog, wxID_OK);
            problems.push_back(problem->GetLabel());
            EXPECT_TRUE(dialog.IsModal()) << "a bad margin closed the dialog";
        }
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(pageSetup.ShowModal(), wxID_CANCEL);
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_TRUE(problems[0].Contains("left")) << problems[0];
    EXPECT_TRUE(problems[1].Contains("right")) << problems[1];
    EXPECT_TRUE(problems[2].Contains("top")) << problems[2];
    EXPECT_TRUE(problems[3].Contains("bottom")) << problems[3];
    EXPECT_TRUE(problems[4].Contains("no room")) << problems[4];

    const wxPageSetupDialogDataEx& data = pageSetup.GetPageSetupDialogData();
    EXPECT_EQ(data.GetMarginInches().left, 0.5);
    EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(12, 12));
}

// The toolkit's own page-setup dialog is the system's: it is answered through the system's
// toolkit once it shows.
void AnswerSystemDialog(int response, bool& answered)
{
    RepeatUntil([response, &answered] {
        GList* windows = gtk_window_list_toplevels();
        for (GList* at = windows; at && !answered; at = at->next)
        {
            void* widget = at->data;
            if (g_type_check_instance_is_a(widget, gtk_dialog_get_type()) && gtk_widget_get_visible(widget) &&
                gtk_window_get_modal(widget))
            {
                answered = true;
                gtk_dialog_response(widget, response);
            }
        }
        g_list_free(windows);
        return answered;
    });
}

TEST_F(PageSetupTest, TheMetricCaseRunsTheToolkitsDialogAndDerivesTheInches)
{
    UseMeasurementLocale("de_DE.UTF-8");
    wxPageSetupDialogDataEx start;
    start.SetMarginTopLeft(wxPoint(20, 30));
    start.SetMarginBottomRight(wxPoint(25, 35));
    start.SetMarginInches({9, 9, 9, 9});

    {
        wxPageSetupDialogEx cancelled(nullptr, &start);
        bool answered = false;
        AnswerSystemDialog(kGtkResponseCancel, answered);
        EXPECT_EQ(cancelled.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(answered);
        EXPECT_EQ(cancelled.GetPageSetupDialogData().GetMarginInches().left, 9.0);
    }
    wxPageSetupDialogEx accepted(nullptr, &start);
    bool answered = false;
    AnswerSystemDialog(kGtkResponseOK, answered);
    ASSERT_EQ(accepted.ShowModal(), wxID_OK);
    EXPECT_TRUE(answered);
    const wxPageSetupDialogDataEx& data = accepted.GetPageSetupDialogData();
    EXPECT_EQ(data.GetPaperId(), wxPAPER_A4);
    EXPECT_DOUBLE_EQ(data.GetMarginInches().left, data.GetMarginTopLeft().x / 25.4);
    EXPECT_DOUBLE_EQ(data.GetMarginInches().top, data.GetMarginTopLeft().y / 25.4);
    EXPECT_DOUBLE_EQ(data.GetMarginInches().right, data.GetMarginBottomRight().x / 25.4);
    EXPECT_DOUBLE_EQ(data.GetMarginInches().bottom, data.GetMarginBottomRight().y / 25.4);
    EXPECT_DOUBLE_EQ(data.GetMinMarginInches().left, data.GetMinMarginTopLeft().x / 25.4);
}
} // namespace

}  // namespace file_PageSetupTest
