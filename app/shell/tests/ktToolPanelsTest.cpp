// The tool panels in the shown main frame: the drawing and annotation panels follow the view's
// mode, and the variables panel shows, edits and animates the current document's variables,
// each typed change one undo step.
#include "app/shell/tests/FrameFixture.h"

#include "app/shell/ktToolPanelVariables.h"
#include "app/shell/ktToolPanels.h"
#include "document/model/ktDocGuards.h"
#include "document/testing/RegisteredSnapshots.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"
#include "engine/solver/GraphFlags.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/UserFunctionBuilding.h"
#include "ui/toolkit/awxButton.h"

#include <wx/cmdproc.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <cmath>

namespace file_ktToolPanelsTest {

using namespace frame_fixture;
using namespace algebra_building;

const char* const kDrawing = "wxID_PANEL_DRAWING_PZ_AUI";
const char* const kAnnotation = "wxID_PANEL_ANNOTATIONS_AUI";
const char* const kVariables = "wxID_PANEL_VARIABLES_AUI";

ktToolPanelUpdate ModeUpdate(int kind, int mode = 0)
{
    ktToolPanelUpdate update;
    update.kind = kind;
    if (kind == ktToolPanelUpdate::ModeActive)
        update.argument = mode;
    return update;
}

class ToolPanelsTest : public FrameTest
{
protected:
    ktModeButtonPanel* ModePanel(const char* layout)
    {
        return dynamic_cast<ktModeButtonPanel*>(frame->GetToolPanel(layout));
    }
    // The identifier of the pressed button as its layout name; "" when none is pressed.
    wxString Pressed(const char* layout)
    {
        const int id = ModePanel(layout)->GetPressedId();
        return id == wxID_NONE ? wxString() : wxXmlResource::FindXRCIDById(id);
    }
};

TEST_F(ToolPanelsTest, TheModeButtonsShowTheActiveMode)
{
    Build();
    ASSERT_NE(ModePanel(kDrawing), nullptr);
    ASSERT_NE(ModePanel(kAnnotation), nullptr);
    EXPECT_EQ(ModePanel(kDrawing)->GetGroup()->GetButtons().size(), 20u);
    EXPECT_EQ(Pressed(kDrawing), "EDIT_SELECT_MODE");
    EXPECT_EQ(Pressed(kAnnotation), "");

    struct Case
    {
        ktToolPanelUpdate update;
        const char* drawing;
        const char* annotation;
    };
    const Case cases[] = {
        {ModeUpdate(1, 12), "DRAW_PARABOLA_MODE", ""},
        {ModeUpdate(1, 10), "DRAW_ELLIPSE_MODE", ""},
        {ModeUpdate(1, 25), "", "DRAW_EXPRESSION_ANNOTATION_MODE"},
        {ModeUpdate(1, 39), "DRAW_NGON_MODE", ""},
        {ModeUpdate(1, 1), "", ""},
        {ModeUpdate(1, 37), "DRAW_ARC", ""},
        {ModeUpdate(1, 2), "", ""},
        {ModeUpdate(1, 4), "DRAW_POINT_MODE", ""},
        {ModeUpdate(0), "", ""},
        {ModeUpdate(1, 0), "EDIT_SELECT_MODE", ""},
        // Records of other kinds change nothing.
        {ModeUpdate(2), "EDIT_SELECT_MODE", ""},
        {ModeUpdate(3), "EDIT_SELECT_MODE", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.update.kind << " " << test.update.ModeKind());
        frame->UpdateToolPanel(kDrawing, test.update);
        frame->UpdateToolPanel(kAnnotation, test.update);
        EXPECT_EQ(Pressed(kDrawing), test.drawing);
        EXPECT_EQ(Pressed(kAnnotation), test.annotation);
    }
}

TEST_F(ToolPanelsTest, AModeWhoseButtonALayoutLeftOutChangesNothing)
{
    Build();
    frame->UpdateToolPanel(kDrawing, ModeUpdate(1, 9));
    ASSERT_EQ(Pressed(kDrawing), "DRAW_CIRCLE_MODE");
    delete frame->FindWindow(XRCID("DRAW_PARABOLA_MODE"));
    frame->UpdateToolPanel(kDrawing, ModeUpdate(1, 12));
    EXPECT_EQ(Pressed(kDrawing), "DRAW_CIRCLE_MODE");
    EXPECT_EQ(ModePanel(kDrawing)->GetGroup()->GetButtons().size(), 19u);
}

// A new document whose figure has the variable a: a point at distance a from a fixed origin.
class VariablesPanelTest : public ToolPanelsTest
{
protected:
    void SetUp() override
    {
        Build();
        ChooseNew();
        document = dynamic_cast<ktDoc*>(manager->GetCurrentDocument());
        ASSERT_NE(document, nullptr);
        Corvane* engine = document->GetEngine();
        origin = engine->AddPoint(Real(0), Real(0), true);
        origin->anchor_flags = anchor_flag::Fixed;
        moved = engine->AddPoint(Real(3), Real(4), true);
        engine->AddDistance(origin, moved, Var(L"a", 2.0));
        engine->ResolveConstraints();
        ASSERT_EQ(document->GetVariableContainer().GetEntries().count(L"a"), 1u);
        SetRange(-5, 5, 2);
        panel = dynamic_cast<ktToolPanelVariables*>(frame->GetToolPanel(kVariables));
        ASSERT_NE(panel, nullptr);
        panel->SetClock([this] { return now; });
        Tell();
        ASSERT_TRUE(panel->SelectVariable("a"));
        // The first step of a document also records the state before it: one step of its
        // own, so that the steps below count one each.
        ktDocEditGuard start(document, "Start");
        start.unchanged = 0;
    }
    void TearDown() override { document->Modify(false); }

    void SetRange(double minimum, double maximum, double value)
    {
        ktVariable& a = document->GetVariableContainer().FindVariable(L"a");
        a.minimum = KRReal(minimum);
        a.maximum = KRReal(maximum);
        a.value = SymScalar(KRReal(value));
        document->GetVariableContainer().Apply(L"a");
    }
    // The frame tells the panel that the document's variables changed.
    void Tell()
    {
        ktToolPanelUpdate update;
        update.kind = ktToolPanelUpdate::VariablesChanged;
        update.argument = static_cast<const ktDoc*>(document);
        frame->UpdateToolPanel(kVariables, update);
    }

    const ktVariable& A() { return document->GetVariableContainer().FindVariable(L"a"); }
    double Value() { return A().value.CachedValue().value; }
    template <class Control>
    Control* Find(const char* name)
    {
        return dynamic_cast<Control*>(panel->FindWindow(XRCID(name)));
    }
    void Type(const char* field, const char* text)
    {
        auto* control = Find<wxTextCtrl>(field);
        ASSERT_NE(control, nullptr) << field;
        control->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, control->GetId());
        enter.SetEventObject(control);
        control->ProcessWindowEvent(enter);
    }
    size_t Steps() { return document->GetCommandProcessor()->GetCommands().GetCount(); }
    wxString LastStep()
    {
        wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
        return current ? current->GetName() : wxString();
    }
    void Press(const char* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, XRCID(button));
        click.SetEventObject(panel);
        panel->ProcessWindowEvent(click);
    }
    // The distance the figure shows, which the engine solved with a's value.
    double Distance()
    {
        const s_point p = moved->point();
        return std::hypot(p.x.value, p.y.value);
    }

    CountingSnapshots snapshots;
    ktDoc* document = nullptr;
    KRGObject origin, moved;
    ktToolPanelVariables* panel = nullptr;
    long long now = 1000;
};

TEST_F(VariablesPanelTest, TheListShowsTheVariablesAndTheDetailsTheSelectedOne)
{
    auto* list = Find<wxListCtrl>("wxID_PV_LIST");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), "a");
    EXPECT_EQ(list->GetItemText(0, 1), A().GetValueText());
    EXPECT_EQ(list->GetItemText(0, 2), "-");
    EXPECT_EQ(panel->GetSelectedVariable(), "a");
    EXPECT_EQ(document->GetVariableContainer().text, L"a");
    EXPECT_EQ(Find<wxTextCtrl>("wxID_PVD_VALUE")->GetValue(), A().GetValueText());
    EXPECT_EQ(Find<wxTextCtrl>("wxID_PVD_VALUE_MIN")->GetValue(), A().GetMinimumText());
    EXPECT_EQ(Find<wxTextCtrl>("wxID_PVD_VALUE_MAX")->GetValue(), A().GetMaximumText());
    EXPECT_TRUE(Find<wxTextCtrl>("wxID_PVD_VALUE")->IsEnabled());
    // (2 - (-5)) / 10 of the way.
    EXPECT_EQ(Find<wxSlider>("wxID_PVD_SLIDER")->GetValue(), 700);
}

TEST_F(VariablesPanelTest, TypedValuesAndLimitsKeepTheValueInsideItsRangeOneStepEach)
{
    struct Case
    {
        const char* field;
        const char* typed;
        const char* step;
        double value, minimum, maximum;
    };
    const Case cases[] = {
        // A value above the maximum raises the maximum.
        {"wxID_PVD_VALUE", "8", "Set Variable Value", 8, -5, 8},
        // A maximum below the value lowers the value.
        {"wxID_PVD_VALUE_MAX", "1", "Set Variable Maximum Value", 1, -5, 1},
        // A minimum above the maximum: the limits change places, then the value is clamped.
        {"wxID_PVD_VALUE_MIN", "9", "Set Variable Minimum Value", 1, 1, 9},
        {"wxID_PVD_VALUE", "0", "Set Variable Value", 0, 0, 9},
        {"wxID_PVD_VALUE", "-2.5", "Set Variable Value", -2.5, -2.5, 9},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.field << " " << test.typed);
        const size_t before = Steps();
        Type(test.field, test.typed);
        EXPECT_EQ(Steps(), before + 1);
        EXPECT_EQ(LastStep(), test.step);
        EXPECT_DOUBLE_EQ(Value(), test.value);
        EXPECT_DOUBLE_EQ(A().minimum.value, test.minimum);
        EXPECT_DOUBLE_EQ(A().maximum.value, test.maximum);
        // The figure follows: the point lies at distance a from the origin.
        if (test.value >= 0)
        {
            EXPECT_NEAR(Distance(), test.value, 1e-9);
        }
    }
}

TEST_F(VariablesPanelTest, TextThatIsNoNumberOnTheFiguresScaleIsRefusedAndTheFieldReset)
{
    for (const char* typed : {"nan", "inf", "3e8", "1e-7", "2,5", "", "a+1", "2"})
    {
        SCOPED_TRACE(typed);
        const size_t before = Steps();
        Type("wxID_PVD_VALUE", typed);
        EXPECT_EQ(Steps(), before);
        EXPECT_DOUBLE_EQ(Value(), 2);
        EXPECT_EQ(Find<wxTextCtrl>("wxID_PVD_VALUE")->GetValue(), A().GetValueText());
    }
}

TEST_F(VariablesPanelTest, TheSliderMovesTheValueAndOnlyItsStepsAreRecorded)
{
    auto* slider = Find<wxSlider>("wxID_PVD_SLIDER");
    ASSERT_NE(slider, nullptr);
    struct Case
    {
        wxEventType type;
        int position;
        bool recorded;
    };
    const Case cases[] = {
        {wxEVT_SCROLL_THUMBTRACK, 250, false},
        {wxEVT_SCROLL_CHANGED, 250, false},
        {wxEVT_SCROLL_PAGEUP, 900, true},
        {wxEVT_SCROLL_LINEDOWN, 1000, true},
    };
    for (const Case& test : cases)
    {
        const size_t before = Steps();
        wxScrollEvent scroll(test.type, slider->GetId(), test.position);
        scroll.SetEventObject(slider);
        slider->ProcessWindowEvent(scroll);
        EXPECT_DOUBLE_EQ(Value(), -5 + 10.0 * test.position / 1000);
        EXPECT_EQ(Steps(), before + (test.recorded ? 1 : 0));
    }
    SetRange(0, 20, 3);
    Tell();
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), 250);
    scroll.SetEventObject(slider);
    slider->ProcessWindowEvent(scroll);
    EXPECT_DOUBLE_EQ(Value(), 5);
}

TEST_F(VariablesPanelTest, AnEmptyRangeShowsTheSliderAtZeroAndPlayingLeavesTheValue)
{
    SetRange(3, 3, 3);
    Tell();
    EXPECT_EQ(Find<wxSlider>("wxID_PVD_SLIDER")->GetValue(), 0);
    Press("wxID_PVD_PLAY");
    now += 500;
    panel->AnimationStep();
    EXPECT_DOUBLE_EQ(Value(), 3);
}

TEST_F(VariablesPanelTest, TheAnimationFollowsItsModeAtTheEndsAndRecordsNoStep)
{
    struct Case
    {
        int mode;
        // The value and state after 1.5 s, and after 2.5 s, of a 2-second sweep over [0, 20].
        double midway;
        double after;
        ktToolPanelVariables::AnimationState state;
    };
    const Case cases[] = {
        {0, 15, 7, ktToolPanelVariables::Stopped},   // back to the value before Play
        {1, 15, 5, ktToolPanelVariables::Playing},   // from the minimum again
        {2, 15, 15, ktToolPanelVariables::Playing},  // turned at the maximum
        {3, 15, 15, ktToolPanelVariables::Playing},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.mode);
        Press("wxID_PVD_STOP");
        SetRange(0, 20, 7);
        ktVariable& a = document->GetVariableContainer().FindVariable(L"a");
        a.animationDuration = 2;
        a.animationMode = test.mode;
        Tell();
        const size_t before = Steps();
        Press("wxID_PVD_PLAY");
        EXPECT_EQ(panel->GetAnimationState(), ktToolPanelVariables::Playing);
        EXPECT_DOUBLE_EQ(Value(), 0);
        now += 1500;
        panel->AnimationStep();
        EXPECT_NEAR(Value(), test.midway, 1e-9);
        // The end is passed in this step: the end rule applies, the rest of the step is lost.
        now += 1000;
        panel->AnimationStep();
        if (test.mode == 1)
            EXPECT_NEAR(Value(), 0, 1e-9);
        else if (test.mode >= 2)
            EXPECT_NEAR(Value(), 20, 1e-9);
        else
            EXPECT_NEAR(Value(), 7, 1e-9);
        now += 500;
        panel->AnimationStep();
        EXPECT_NEAR(Value(), test.after, 1e-9);
        EXPECT_EQ(panel->GetAnimationState(), test.state);
        EXPECT_EQ(Steps(), before);
    }
}

TEST_F(VariablesPanelTest, OnceBackAndForthStopsAtTheMinimumAndStopRestoresTheValue)
{
    SetRange(0, 20, 7);
    ktVariable& a = document->GetVariableContainer().FindVariable(L"a");
    a.animationDuration = 2;
    a.animationMode = ktAnimationMode::OncePingPong;
    Tell();
    Press("wxID_PVD_PLAY");
    now += 2000;
    panel->AnimationStep();  // at the maximum, turning
    now += 2000;
    panel->AnimationStep();  // at the minimum: stops
    EXPECT_EQ(panel->GetAnimationState(), ktToolPanelVariables::Stopped);
    EXPECT_DOUBLE_EQ(Value(), 7);

    Press("wxID_PVD_PLAY");
    now += 500;
    panel->AnimationStep();
    Press("wxID_PVD_PAUSE");
    EXPECT_EQ(panel->GetAnimationState(), ktToolPanelVariables::Paused);
    const double paused = Value();
    now += 500;
    panel->AnimationStep();
    EXPECT_DOUBLE_EQ(Value(), paused);
    Press("wxID_PVD_STOP");
    EXPECT_EQ(panel->GetAnimationState(), ktToolPanelVariables::Stopped);
    EXPECT_DOUBLE_EQ(Value(), 7);
}

TEST_F(VariablesPanelTest, LockingTheEndsAndTheModeAreEditsOfTheirOwn)
{
    Press("wxID_PVD_LOCKED");
    EXPECT_TRUE(A().locked);
    EXPECT_EQ(LastStep(), "Lock Variable");
    EXPECT_EQ(Find<wxListCtrl>("wxID_PV_LIST")->GetItemText(0, 2), "-") << "until the frame tells the panel";
    Tell();
    EXPECT_EQ(Find<wxListCtrl>("wxID_PV_LIST")->GetItemText(0, 2), "+");
    Press("wxID_PVD_LOCKED");
    EXPECT_FALSE(A().locked);
    EXPECT_EQ(LastStep(), "Unlock Variable");

    const size_t before = Steps();
    Press("wxID_PVD_END");
    EXPECT_DOUBLE_EQ(Value(), 5);
    Press("wxID_PVD_BEGINNING");
    EXPECT_DOUBLE_EQ(Value(), -5);
    EXPECT_EQ(Steps(), before);
}

TEST_F(VariablesPanelTest, TheDurationAndTheAnimationModeAreStepsOfTheirOwn)
{
    auto* duration = Find<wxSpinCtrl>("wxID_PVD_DURATION");
    ASSERT_NE(duration, nullptr);
    wxSpinEvent spin(wxEVT_SPINCTRL, duration->GetId());
    spin.SetPosition(9);
    spin.SetEventObject(duration);
    duration->ProcessWindowEvent(spin);
    EXPECT_EQ(A().animationDuration, 9);
    EXPECT_EQ(LastStep(), "Set Animation Duration");
    // Typed past the control's range: clamped; the same duration again records nothing.
    duration->SetValue("600");
    panel->SetDurationFromField();
    EXPECT_EQ(A().animationDuration, duration->GetMax());
    const size_t before = Steps();
    panel->SetDurationFromField();
    EXPECT_EQ(Steps(), before);

    // The mode spinner first takes a limit typed but not yet entered.
    auto* spinner = Find<wxSpinButton>("wxID_PVD_MODE_SPINNER");
    ASSERT_NE(spinner, nullptr);
    Find<wxTextCtrl>("wxID_PVD_VALUE_MAX")->ChangeValue("7");
    wxSpinEvent turn(wxEVT_SPIN, spinner->GetId());
    turn.SetPosition(3);
    turn.SetEventObject(spinner);
    spinner->ProcessWindowEvent(turn);
    EXPECT_EQ(A().animationMode, 3);
    EXPECT_DOUBLE_EQ(A().maximum.value, 7);
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(LastStep(), "Set Animation Mode");
}

TEST_F(VariablesPanelTest, ATypedFunctionBodyReachesTheEngine)
{
    const SymScalar X = FunctionParameter();
    FunctionArray functions;
    functions.Resize(1);
    functions.SetFunction(0, UserFunction(L"f", Pow(X, Int(2)), X));
    document->GetEngine()->SetFunctions(functions);
    document->GetFunctionContainer().Refresh();
    Tell();
    ASSERT_TRUE(panel->SelectFunction("f"));
    auto at2 = [&] {
        FunctionArray engine;
        document->GetEngineFunctions(engine);
        return engine.Count() == 1 ? engine.GetFunction(0)->ApplyNumeric(KRReal(2.0)).value : -1.0;
    };
    ASSERT_EQ(at2(), 4.0);
    const size_t before = Steps();
    Type("wxID_FUNCTION_VALUE", "x^3");
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(LastStep(), "Set Function Value");
    EXPECT_EQ(at2(), 8.0);
    Type("wxID_FUNCTION_VALUE", "x^");
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(at2(), 8.0);
    EXPECT_EQ(Find<wxTextCtrl>("wxID_FUNCTION_VALUE")->GetValue(),
              document->GetFunctionContainer().FindFunction(L"f").GetValueText());
}

TEST_F(VariablesPanelTest, AVariableGoneFromTheDocumentLeavesTheListAndTheViewClosingEmptiesIt)
{
    // The rebuilt list drops rows of names the document no longer has.
    auto* list = Find<wxListCtrl>("wxID_PV_LIST");
    list->InsertItem(1, "gone");
    Tell();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), "a");

    ktToolPanelUpdate closing;
    closing.kind = ktToolPanelUpdate::ViewClosing;
    frame->UpdateToolPanel(kVariables, closing);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetColumnCount(), 3);
    EXPECT_TRUE(Find<wxTextCtrl>("wxID_PVD_VALUE")->GetValue().empty());
}

TEST_F(VariablesPanelTest, TheDurationPicturesGrowBySixtiethsOfATurn)
{
    const std::vector<wxBitmap>& pictures = panel->GetDurationPictures();
    ASSERT_GE(pictures.size(), 30u);
    ASSERT_EQ(panel->GetDurationPictureBase(), 1);
    // Drawn: the pen's black or the brush's grey (what the mask leaves out has another colour).
    auto ink = [](const wxImage& image, int x, int y) {
        const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
        return r == g && g == b && (r == 0 || r == 128);
    };
    auto inked = [&](const wxBitmap& picture) {
        const wxImage image = picture.ConvertToImage();
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                count += ink(image, x, y) ? 1 : 0;
        return count;
    };
    // One second: the line from the centre straight up.
    EXPECT_TRUE(ink(pictures[0].ConvertToImage(), 11, 9));
    EXPECT_LT(inked(pictures[0]), inked(pictures[14]));
    EXPECT_LT(inked(pictures[14]), inked(pictures[29]));
    // A quarter turn covers the upper right quadrant, not the lower left.
    const wxImage quarter = pictures[14].ConvertToImage();
    EXPECT_TRUE(ink(quarter, 14, 10));
    EXPECT_FALSE(ink(quarter, 8, 16));
    EXPECT_EQ(panel->GetModePictures().size(), 4u);
    for (const wxBitmap& mode : panel->GetModePictures())
        EXPECT_TRUE(mode.IsOk());
}

} // namespace file_ktToolPanelsTest
