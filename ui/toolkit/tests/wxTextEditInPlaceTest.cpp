#include "ui/testing/UITesting.h"
#include "ui/toolkit/wxTextEditInPlace.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace file_wxTextEditInPlaceTest {

namespace
{
// Runs the event loop until the condition holds, at most two seconds: simulated input goes
// through the X server and comes back as events.
bool YieldUntil(const std::function<bool()>& done)
{
    const wxStopWatch watch;
    while (!done() && watch.Time() < 2000)
        wxTheApp->Yield(true);
    return done();
}

class RecordingCallback : public wxTextEditInPlace::Callback
{
public:
    void OnEditEnd(wxTextEditInPlace& editor, int keyCode) override
    {
        codes.push_back(keyCode);
        texts.push_back(editor.GetText());
    }
    std::vector<int> codes;
    std::vector<wxString> texts;
};

class TextEditInPlaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Editing", wxPoint(0, 0), wxSize(640, 480));
        frame_->Show();
        callback_ = std::make_shared<RecordingCallback>();
    }

    void TearDown() override
    {
        if (editor_)
            editor_->Destroy();
        frame_->Destroy();
        wxTheApp->Yield(true);
    }

    wxTextEditInPlace& Open(const wxString& text, int width = 80, int maxWidth = 200)
    {
        editor_ = new wxTextEditInPlace(frame_, place_, wxSize(width, 24), maxWidth,
                                        wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), callback_);
        editor_->SetText(text);
        editor_->Show();
        for (int i = 0; i < 3; ++i)
            wxTheApp->Yield(true);
        return *editor_;
    }

    void PressKey(int keyCode)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = keyCode;
        key.SetEventObject(editor_->GetTextCtrl());
        editor_->GetTextCtrl()->GetEventHandler()->ProcessEvent(key);
    }

    void LoseFocus()
    {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, editor_->GetTextCtrl()->GetId());
        lost.SetEventObject(editor_->GetTextCtrl());
        editor_->GetTextCtrl()->GetEventHandler()->ProcessEvent(lost);
    }

    const wxPoint place_{150, 120};
    wxFrame* frame_ = nullptr;
    wxTextEditInPlace* editor_ = nullptr;
    std::shared_ptr<RecordingCallback> callback_;
};

TEST_F(TextEditInPlaceTest, OpensBorderlessWithTheTextAreaAtThePlaceAndTheTextSelected)
{
    wxTextEditInPlace& editor = Open("Label");
    EXPECT_EQ(editor.GetWindowStyleFlag() & (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU), 0);
    EXPECT_EQ(editor.GetText(), "Label");
    long from = -1;
    long to = -1;
    editor.GetTextCtrl()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 5);
    // The control's client area begins at the requested point, whatever borders surround it.
    const wxTextCtrl* text = editor.GetTextCtrl();
    const wxPoint clientOrigin = text->ClientToScreen(wxPoint(0, 0));
    EXPECT_EQ(clientOrigin, place_);
    EXPECT_TRUE(callback_->codes.empty());
    EXPECT_TRUE(SaveScreenshot(*frame_, "TextEditInPlaceOpen.png"));
}

TEST_F(TextEditInPlaceTest, EnterReportsThirteenOnceAndTheFollowingFocusLossNothing)
{
    wxTextEditInPlace& editor = Open("12");
    PressKey(WXK_RETURN);
    LoseFocus();
    wxTheApp->Yield(true);
    EXPECT_EQ(callback_->codes, std::vector<int>{13});
    EXPECT_EQ(callback_->texts.front(), "12");
    EXPECT_FALSE(editor.IsShown());
    EXPECT_EQ(editor.GetReturnCode(), wxID_OK);
    EXPECT_FALSE(editor.HasCallback());
}

TEST_F(TextEditInPlaceTest, EscapeReportsTwentySevenAndHidesTheBox)
{
    wxTextEditInPlace& editor = Open("12");
    PressKey(WXK_ESCAPE);
    PressKey(WXK_RETURN);
    EXPECT_EQ(callback_->codes, std::vector<int>{27});
    EXPECT_FALSE(editor.IsShown());
    EXPECT_EQ(editor.GetReturnCode(), wxID_CANCEL);
}

TEST_F(TextEditInPlaceTest, LosingTheFocusCommits)
{
    wxTextEditInPlace& editor = Open("12");
    LoseFocus();
    EXPECT_EQ(callback_->codes, std::vector<int>{13});
    EXPECT_FALSE(editor.IsShown());
}

TEST_F(TextEditInPlaceTest, AClickElsewhereCommits)
{
    wxTextEditInPlace& editor = Open("12");
    editor.GetTextCtrl()->SetFocus();
    wxTheApp->Yield(true);
    wxUIActionSimulator simulator;
    simulator.MouseMove(frame_->ClientToScreen(wxPoint(500, 400)));
    simulator.MouseClick();
    YieldUntil([&] { return !callback_->codes.empty(); });
    EXPECT_EQ(callback_->codes, std::vector<int>{13});
    EXPECT_FALSE(editor.IsShown());
}

TEST_F(TextEditInPlaceTest, TypedKeysEditAndTheRealEnterKeyCommits)
{
    wxTextEditInPlace& editor = Open("");
    editor.GetTextCtrl()->SetFocus();
    wxTheApp->Yield(true);
    wxUIActionSimulator simulator;
    simulator.MouseMove(editor.GetTextCtrl()->GetScreenPosition() + wxPoint(5, 5));
    simulator.Text("ab");
    YieldUntil([&] { return editor.GetText() == "ab"; });
    EXPECT_EQ(editor.GetText(), "ab");
    EXPECT_TRUE(callback_->codes.empty());
    simulator.Char(WXK_RETURN);
    YieldUntil([&] { return !callback_->codes.empty(); });
    EXPECT_EQ(callback_->codes, std::vector<int>{13});
    EXPECT_EQ(callback_->texts, std::vector<wxString>{"ab"});
}

TEST_F(TextEditInPlaceTest, TheRealEscapeKeyCancels)
{
    wxTextEditInPlace& editor = Open("keep");
    editor.GetTextCtrl()->SetFocus();
    wxTheApp->Yield(true);
    wxUIActionSimulator simulator;
    simulator.MouseMove(editor.GetTextCtrl()->GetScreenPosition() + wxPoint(5, 5));
    simulator.Char(WXK_ESCAPE);
    YieldUntil([&] { return !callback_->codes.empty(); });
    EXPECT_EQ(callback_->codes, std::vector<int>{27});
    EXPECT_FALSE(editor.IsShown());
}

TEST_F(TextEditInPlaceTest, OtherKeysEditTheTextAndNeverEndTheEditor)
{
    wxTextEditInPlace& editor = Open("");
    const int startWidth = editor.GetTextCtrl()->GetClientSize().x;
    for (int key : {int('A'), int('b'), int(WXK_LEFT), int(WXK_BACK), int(WXK_TAB)})
    {
        SCOPED_TRACE(key);
        PressKey(key);
    }
    // Typing goes through the control's own handling; the text changes and the box follows.
    editor.GetTextCtrl()->WriteText("a much longer label");
    EXPECT_TRUE(callback_->codes.empty());
    EXPECT_TRUE(editor.IsShown());
    EXPECT_EQ(editor.GetText(), "a much longer label");
    EXPECT_GT(editor.GetTextCtrl()->GetClientSize().x, startWidth);
}

TEST_F(TextEditInPlaceTest, TheFocusChangeDuringSetUpDoesNotEndIt)
{
    // The constructor gives the control the focus; whatever events that raised have run.
    wxTextEditInPlace& editor = Open("x");
    wxTheApp->Yield(true);
    EXPECT_TRUE(callback_->codes.empty());
    EXPECT_TRUE(editor.IsShown());
    EXPECT_TRUE(editor.HasCallback());
}

TEST_F(TextEditInPlaceTest, TheWidthStaysBetweenTheMinimumAndTheMaximum)
{
    struct Case
    {
        const char* name;
        wxString text;
        int expected; // 0: the minimum, 1: the maximum, 2: between them
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"short", "i", 0},
        {"middle", "medium text!", 2},
        {"wide", wxString('W', 200), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxTextEditInPlace& editor = Open(c.text, 40, 160);
        const int width = editor.GetTextCtrl()->GetClientSize().x;
        const int slack = editor.GetTextCtrl()->GetTextExtent("X").x;
        const int fitted = editor.GetTextCtrl()->GetTextExtent(c.text).x + slack;
        if (c.expected == 0)
            EXPECT_EQ(width, 40);
        else if (c.expected == 1)
            EXPECT_EQ(width, 160);
        else
            EXPECT_EQ(width, fitted);
        // The box fits the control.
        EXPECT_EQ(editor.GetClientSize(), editor.GetTextCtrl()->GetSize());
        editor.Destroy();
        editor_ = nullptr;
    }
}

TEST_F(TextEditInPlaceTest, AMaximumBelowTheMinimumIsRaisedToIt)
{
    wxTextEditInPlace& editor = Open(wxString('W', 100), 90, 10);
    EXPECT_EQ(editor.GetTextCtrl()->GetClientSize().x, 90);
}
} // namespace

}  // namespace file_wxTextEditInPlaceTest
