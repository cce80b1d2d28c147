// The drawing's right-click menu, the wheel, the show/hide toggle, the page-boundary switch and
// saving with an editor open, as a user reaches them: events injected into the canvas of a real
// view in the test frame, menus loaded from the program's own layouts (or a small layout that
// shows one rule), shown through the view's popper, which records them instead of popping up.

#include "ViewDocumentFixture.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktPoint.h"
#include "engine/core/SymExpression.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"
#include "ui/testing/view/RecordingConflictDialogRunner.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/wxXmlResourceEx.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

namespace file_ktDrawViewContextMenuTest
{
using view_document_testing::ViewDocumentTest;

bool NoKeys(wxKeyCode)
{
    return false;
}

bool AltHeld(wxKeyCode key)
{
    return key == WXK_ALT;
}

bool ControlHeld(wxKeyCode key)
{
    return key == WXK_CONTROL;
}

// A menu as a list of its entries' layout names, "-" for a separator.
std::vector<std::string> Describe(const wxMenu& menu)
{
    std::vector<std::string> entries;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            entries.push_back("-");
        else
        {
            const wxString name = wxXmlResource::FindXRCIDById(item->GetId());
            entries.push_back(name.empty() ? std::to_string(item->GetId()) : name.ToStdString());
        }
    }
    return entries;
}

bool Has(const std::vector<std::string>& entries, const std::string& name)
{
    return std::find(entries.begin(), entries.end(), name) != entries.end();
}

// No separator first, last or after another.
bool TidySeparators(const std::vector<std::string>& entries)
{
    if (entries.empty())
        return true;
    if (entries.front() == "-" || entries.back() == "-")
        return false;
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i] == "-" && entries[i - 1] == "-")
            return false;
    return true;
}

// A selection menu that shows one rule each: an entry the view always drops, a curve-domain
// entry, and the constructions last, after a separator, so that dropping them leaves one at the
// end.
const char* const kRuleLayout =
    "<?xml version=\"1.0\"?>\n<resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.5.3.0\">"
    "<object class=\"wxMenu\" name=\"CONTEXT_MENU_SELECTION_DRAW\">"
    "<object class=\"wxMenuItem\" name=\"wxID_COPY\"><label>Copy</label></object>"
    "<object class=\"separator\"/>"
    "<object class=\"wxMenuItem\" name=\"SEND_TO_MATHEMATICA\"><label>Send elsewhere</label></object>"
    "<object class=\"wxMenuItem\" name=\"EDIT_CURVE_DOMAIN\"><label>Domain</label></object>"
    "<object class=\"separator\"/>"
    "<object class=\"wxMenuItem\" name=\"EDIT_PROPERTIES\"><label>Properties</label></object>"
    "<object class=\"separator\"/>"
    "<object class=\"wxMenu\" name=\"CONSTRUCT_MENU\"><label>Construct</label>"
    "<object class=\"wxMenuItem\" name=\"CONSTRUCT_MIDPOINT\"><label>Midpoint</label></object>"
    "<object class=\"wxMenuItem\" name=\"CONSTRUCT_INTERSECTION\"><label>Intersection</label></object>"
    "</object>"
    "</object></resource>";

class ContextMenuTest : public ViewDocumentTest
{
protected:
    ContextMenuTest() : previousResources_(wxXmlResourceEx::Set(new wxXmlResourceEx()))
    {
        wxXmlResourceEx::Get()->InitAllHandlers();
        ktDrawView::SetContextMenuPopper([this](wxWindow* window, wxMenu& menu, const wxPoint& at) {
            shown.push_back(Shown{window, at, menu.GetTitle(), Describe(menu), {}});
            for (const wxMenuItem* item : menu.GetMenuItems())
                if (item->IsCheckable() && item->IsChecked())
                    shown.back().checked.push_back(wxXmlResource::FindXRCIDById(item->GetId()).ToStdString());
        });
        ktDrawView::SetKeyStateReader(&NoKeys);
    }

    ~ContextMenuTest() override
    {
        ktDrawView::SetContextMenuPopper(nullptr);
        ktDrawView::SetKeyStateReader(nullptr);
        delete wxXmlResourceEx::Set(previousResources_);
    }

    bool LoadProgramMenus()
    {
        return wxXmlResourceEx::Get()->Load(PLIMSY_RESOURCE_DIR "/kt_context_menu_draw.xrc") &&
               wxXmlResourceEx::Get()->Load(PLIMSY_RESOURCE_DIR "/kt_context_menu_convert.xrc");
    }

    bool LoadRuleMenu()
    {
        wxMemoryInputStream stream(kRuleLayout, std::strlen(kRuleLayout));
        return wxXmlResourceEx::Get()->LoadDocument(new wxXmlDocument(stream), "rule-menu");
    }

    // Handled by the canvas's chain (the view's table or the toolkit past it): true when
    // something took it.
    bool Send(wxEvent& event)
    {
        event.SetEventObject(view->GetCanvas());
        return view->GetCanvas()->GetEventHandler()->ProcessEvent(event);
    }

    bool Mouse(wxEventType type, wxPoint at, bool rightHeld = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_rightDown = rightHeld;
        return Send(event);
    }

    // A notch with the keys held as it was made.
    void Wheel(int rotation, wxMouseWheelAxis axis = wxMOUSE_WHEEL_VERTICAL, bool control = false, bool alt = false)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetPosition(wxPoint(200, 150));
        event.SetControlDown(control);
        event.SetAltDown(alt);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_wheelAxis = axis;
        Send(event);
    }

    bool Command(const char* command, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        event.SetInt(checked ? 1 : 0);
        return view->ProcessEvent(event);
    }

    // The check mark and enabled state the view's rule gives the entry.
    bool Checked(const char* command, bool* enabled = nullptr)
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
        if (enabled)
            *enabled = event.GetSetEnabled() && event.GetEnabled();
        return event.GetSetChecked() && event.GetChecked();
    }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    struct Shown
    {
        wxWindow* window;
        wxPoint at;
        wxString title;
        std::vector<std::string> entries;
        // The check items shown checked.
        std::vector<std::string> checked;
    };
    std::vector<Shown> shown;

private:
    wxXmlResourceEx* previousResources_;
};

// --- which menu a right click shows, and when none ---

TEST_F(ContextMenuTest, ARightClickShowsTheMenuOfTheSelectionOnlyInTheSelectionModeAndNeverAfterADrag)
{
    ASSERT_TRUE(LoadProgramMenus());
    ASSERT_NE(NewView(), nullptr);
    const wxPoint at(120, 80);

    // Nothing selected: the no-selection menu, titled with the document's title, at the pointer.
    Mouse(wxEVT_RIGHT_DOWN, at, true);
    Mouse(wxEVT_RIGHT_UP, at);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].window, view->GetCanvas());
    EXPECT_EQ(shown[0].at, at);
    EXPECT_EQ(shown[0].title, document->GetUserReadableName());
    EXPECT_TRUE(Has(shown[0].entries, "VIEW_PAGE_BOUNDARIES"));
    EXPECT_TRUE(TidySeparators(shown[0].entries));

    // A press, a motion with the button held and the release: a drag, no menu.
    Mouse(wxEVT_RIGHT_DOWN, at, true);
    Mouse(wxEVT_MOTION, at + wxPoint(30, 20), true);
    Mouse(wxEVT_RIGHT_UP, at + wxPoint(30, 20));
    EXPECT_TRUE(view->HasRightDragged());
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(view->GetModeKind(), 0);

    // A drawing tool is current: no menu at all.
    view->SetMode(modes.Make(9));
    Mouse(wxEVT_RIGHT_DOWN, at, true);
    Mouse(wxEVT_RIGHT_UP, at);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(view->GetModeKind(), 9);
}

TEST_F(ContextMenuTest, TheToolkitsEarlyMenuEventIsConsumedAndTheKeyboardsOpensTheMenu)
{
    ASSERT_TRUE(LoadProgramMenus());
    ASSERT_NE(NewView(), nullptr);
    ktCanvas* canvas = view->GetCanvas();

    // The press's event carries the pointer's screen position: kept from the frame, no menu.
    wxContextMenuEvent early(wxEVT_CONTEXT_MENU, canvas->GetId(), canvas->ClientToScreen(wxPoint(50, 50)));
    EXPECT_TRUE(Send(early));
    EXPECT_TRUE(shown.empty());

    // The keyboard's event has none: the menu opens, inside the canvas.
    wxContextMenuEvent key(wxEVT_CONTEXT_MENU, canvas->GetId(), wxDefaultPosition);
    EXPECT_TRUE(Send(key));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(wxRect(canvas->GetClientSize()).Contains(shown[0].at) ||
                canvas->GetScreenRect().Contains(wxGetMousePosition()));

    // Another window's event, which the frame hands the view first, is left to the frame.
    for (const wxPoint& where : {wxDefaultPosition, frame->ClientToScreen(wxPoint(5, 5))})
    {
        wxContextMenuEvent onFrame(wxEVT_CONTEXT_MENU, frame->GetId(), where);
        onFrame.SetEventObject(frame);
        view->ProcessEvent(onFrame);
        EXPECT_TRUE(onFrame.GetSkipped());
    }
    EXPECT_EQ(shown.size(), 1u);

    // Another mode consumes it too, showing nothing.
    view->SetMode(modes.Make(5));
    wxContextMenuEvent inTool(wxEVT_CONTEXT_MENU, canvas->GetId(), wxDefaultPosition);
    EXPECT_TRUE(Send(inTool));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ContextMenuTest, AMissingLayoutShowsNoMenuAndTheEventGoesOn)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(0, 0);
    ASSERT_TRUE(a);
    for (const bool selected : {false, true})
    {
        SCOPED_TRACE(selected ? "selection" : "nothing selected");
        document->SetSelection({a}, selected, true);
        EXPECT_EQ(view->BuildContextMenu(), nullptr);
        EXPECT_FALSE(view->ShowContextMenu(view->GetCanvas(), view->GetCanvas()->GetId(), 0, 0));
        wxContextMenuEvent key(wxEVT_CONTEXT_MENU, view->GetCanvas()->GetId(), wxDefaultPosition);
        key.SetEventObject(view->GetCanvas());
        view->ProcessEvent(key);
        EXPECT_TRUE(key.GetSkipped());
    }
    // Another window than the canvas has no menu of the view's.
    ASSERT_TRUE(LoadProgramMenus());
    EXPECT_FALSE(view->ShowContextMenu(frame, frame->GetId(), 0, 0));
    EXPECT_TRUE(shown.empty());
}

// The no-selection menu's check items show the view's state as it opens.
TEST_F(ContextMenuTest, TheMenusCheckItemsShowThePageBoundaryAsThePaintDrawsIt)
{
    ASSERT_TRUE(LoadProgramMenus());
    ASSERT_NE(NewView(), nullptr);
    for (const bool show : {true, false})
    {
        SCOPED_TRACE(show ? "shown" : "hidden");
        Command("VIEW_PAGE_BOUNDARIES", show);
        shown.clear();
        ASSERT_TRUE(view->ShowContextMenu(view->GetCanvas(), view->GetCanvas()->GetId(), 0, 0));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(Has(shown[0].checked, "VIEW_PAGE_BOUNDARIES"), show);
        EXPECT_FALSE(Has(shown[0].checked, "VIEW_TOGGLE_SHOW"));
    }
}

// --- how the selection menu is pruned ---

TEST_F(ContextMenuTest, TheSelectionMenuDropsWhatWouldDoNothingAndTidiesItsSeparators)
{
    ASSERT_TRUE(LoadRuleMenu());
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-1, 0);
    const auto b = AddPoint(2, 1);
    ASSERT_TRUE(a && b);

    struct Case
    {
        const char* name;
        std::vector<std::weak_ptr<ktItem>> selected;
        // A midpoint wants two points; one point has no construction of the two.
        bool construct;
    };
    for (const Case& c : {Case{"two points", {a, b}, true}, Case{"one point", {a}, false}})
    {
        SCOPED_TRACE(c.name);
        document->SetSelection(c.selected, true, true);
        const std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
        ASSERT_TRUE(menu);
        const std::vector<std::string> entries = Describe(*menu);
        EXPECT_FALSE(Has(entries, "SEND_TO_MATHEMATICA"));
        // Points have no domain to edit.
        EXPECT_FALSE(Has(entries, "EDIT_CURVE_DOMAIN"));
        EXPECT_EQ(Has(entries, "CONSTRUCT_MENU"), c.construct);
        EXPECT_TRUE(Has(entries, "EDIT_PROPERTIES"));
        EXPECT_TRUE(TidySeparators(entries)) << ::testing::PrintToString(entries);
    }
}

// What a user sees: the program's own selection menu over two points.
TEST_F(ContextMenuTest, RightClickingTwoPointsShowsTheProgramsSelectionMenuWithWhatTheyAllow)
{
    ASSERT_TRUE(LoadProgramMenus());
    ASSERT_NE(NewView(), nullptr);
    const auto a = AddPoint(-1, 0);
    const auto b = AddPoint(2, 1);
    ASSERT_TRUE(a && b);
    document->SetSelection({a, b}, true, true);
    Mouse(wxEVT_RIGHT_DOWN, wxPoint(100, 100), true);
    Mouse(wxEVT_RIGHT_UP, wxPoint(100, 100));
    ASSERT_EQ(shown.size(), 1u);
    const std::vector<std::string>& entries = shown[0].entries;
    // Two points: a distance to constrain, a midpoint to construct, a distance to measure.
    for (const char* submenu : {"CONSTRAIN_MENU", "CONSTRUCT_MENU", "CALCULATE_MENU", "EDIT_PROPERTIES", "VIEW_HIDE"})
        EXPECT_TRUE(Has(entries, submenu)) << submenu;
    EXPECT_FALSE(Has(entries, "EDIT_CURVE_DOMAIN"));
    EXPECT_TRUE(TidySeparators(entries)) << ::testing::PrintToString(entries);
}

// What a new user sees: the figure in the shown window, two points selected, the right button
// clicked on one of them. Asked for (PLIMSY_SCREENSHOT_DIR), the menu is also popped up for real
// and the screen kept while it is open.
TEST_F(ContextMenuTest, TheSelectionMenuOpensOverTheFigureInTheShownWindow)
{
    ASSERT_TRUE(LoadProgramMenus());
    frame->SetSize(wxSize(700, 520));
    frame->Show();
    document = dynamic_cast<view_document_testing::FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ktDrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    document->AddAxes();
    const auto a = AddPoint(-4, -2);
    const auto b = AddPoint(0, 3);
    const auto c = AddPoint(4, -1);
    ASSERT_TRUE(a && b && c);
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto bc = document->AddLineSegment(b, c).lock();
    ASSERT_TRUE(ab && bc);
    ASSERT_TRUE(document->AddLineInfinite(s_line(s_vector(-6.0, 4.0), s_point(6.0, 1.0)), {}).lock());
    view->SetAxesVisible(true);
    document->HideAxes(false);
    view->GetMajorGridRecord().SetVisible(true);
    view->GetMinorGridRecord().SetVisible(true);
    document->SetSelection({a, c}, true, true);
    ktCanvas* canvas = view->GetCanvas();
    canvas->Refresh();
    canvas->Update();
    wxTheApp->Yield(true);

    const wxPoint onC = view->GetZoom()->WorldToScreenPixel(s_point(4.0, -1.0));
    const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR");
    wxBitmap screen;
    if (folder)
    {
        // The popup's own loop runs until the menu closes: a timer inside it keeps the screen
        // and then presses Esc, as a user leaving the menu would.
        ktDrawView::SetContextMenuPopper([this, &screen](wxWindow* window, wxMenu& menu, const wxPoint& at) {
            shown.push_back(Shown{window, at, menu.GetTitle(), Describe(menu), {}});
            wxTimer timer;
            timer.Bind(wxEVT_TIMER, [&screen](wxTimerEvent&) {
                wxScreenDC display;
                const wxSize size = wxGetDisplaySize();
                screen.Create(size.x, size.y, 24);
                wxMemoryDC memory(screen);
                memory.Blit(0, 0, size.x, size.y, &display, 0, 0);
                memory.SelectObject(wxNullBitmap);
                wxUIActionSimulator().Char(WXK_ESCAPE);
            });
            timer.StartOnce(400);
            window->PopupMenu(&menu, at);
        });
    }
    Mouse(wxEVT_RIGHT_DOWN, onC, true);
    Mouse(wxEVT_RIGHT_UP, onC);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].at, onC);
    for (const char* entry : {"CONSTRAIN_MENU", "CONSTRUCT_MENU", "CALCULATE_MENU", "EDIT_PROPERTIES"})
        EXPECT_TRUE(Has(shown[0].entries, entry)) << entry;
    EXPECT_TRUE(TidySeparators(shown[0].entries));
    if (folder)
    {
        ASSERT_TRUE(screen.IsOk());
        const wxRect window = frame->GetScreenRect();
        const wxRect kept = wxRect(window.GetPosition(), window.GetSize() + wxSize(260, 200))
                                .Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
        EXPECT_TRUE(screen.GetSubBitmap(kept).SaveFile(wxFileName(folder, "j25b-context-menu.png").GetFullPath(),
                                                       wxBITMAP_TYPE_PNG));
    }
    frame->Hide();
}

// --- the wheel ---

TEST_F(ContextMenuTest, EveryWholeWheelDeltaOnTheVerticalAxisMakesOneZoomStep)
{
    struct Case
    {
        const char* name;
        std::vector<int> rotations;
        wxMouseWheelAxis axis;
        // Zoom steps of sqrt(2), in (+) or out (-).
        int steps;
    };
    const Case cases[] = {
        {"one notch away", {120}, wxMOUSE_WHEEL_VERTICAL, 1},
        {"one notch towards", {-120}, wxMOUSE_WHEEL_VERTICAL, -1},
        {"two halves of a notch", {60, 60}, wxMOUSE_WHEEL_VERTICAL, 1},
        {"half a notch", {60}, wxMOUSE_WHEEL_VERTICAL, 0},
        {"no rotation", {0}, wxMOUSE_WHEEL_VERTICAL, 0},
        {"two notches in one event", {240}, wxMOUSE_WHEEL_VERTICAL, 2},
        {"half each way", {60, -60, 60}, wxMOUSE_WHEEL_VERTICAL, 0},
        {"sideways", {120, 240}, wxMOUSE_WHEEL_HORIZONTAL, 0},
    };
    // Control held: the wheel zooms the view, whatever the program's default.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        const double before = view->GetZoomFactor();
        for (const int rotation : c.rotations)
            Wheel(rotation, c.axis, true);
        EXPECT_NEAR(view->GetZoomFactor() / before, std::pow(std::sqrt(2.0), c.steps), 1e-9);
    }
}

TEST_F(ContextMenuTest, WithAltHeldTheWheelScalesTheGeometryAsOneUndoStep)
{
    ASSERT_NE(NewView(), nullptr);
    ASSERT_TRUE(AddPoint(1, 1));
    const double zoom = view->GetZoomFactor();
    const std::size_t steps = History();
    Wheel(120, wxMOUSE_WHEEL_VERTICAL, false, true);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(document->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Scale Geometry Up");
    EXPECT_DOUBLE_EQ(view->GetZoomFactor(), zoom);
}

// On a busy machine a notch is handled after the hand has let go of its key, or before it
// presses one: the notch follows the keys it was made with, never the keyboard's state now.
TEST_F(ContextMenuTest, TheWheelFollowsTheKeysOfItsNotchNotTheKeyboardNow)
{
    struct Case
    {
        const char* name;
        bool control, alt;
        ktDrawView::KeyStateReader now;
        bool scales;
    };
    const Case cases[] = {
        {"ctrl let go since", true, false, &NoKeys, false},
        {"ctrl pressed since", false, false, &ControlHeld, true},
        {"alt let go, ctrl pressed since", false, true, &ControlHeld, true},
    };
    const bool byDefault = GeometryMoveDefault;
    GeometryMoveDefault = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        ASSERT_TRUE(AddPoint(1, 1));
        const double zoom = view->GetZoomFactor();
        const std::size_t steps = History();
        ktDrawView::SetKeyStateReader(c.now);
        Wheel(120, wxMOUSE_WHEEL_VERTICAL, c.control, c.alt);
        EXPECT_EQ(History(), c.scales ? steps + 1 : steps);
        EXPECT_NEAR(view->GetZoomFactor() / zoom, c.scales ? 1.0 : std::sqrt(2.0), 1e-9);
    }
    GeometryMoveDefault = byDefault;
}

// --- a drag entering from a panel ---

TEST_F(ContextMenuTest, APointerEnteringWithTheLeftButtonHeldIsTakenOverOnce)
{
    ASSERT_NE(NewView(), nullptr);
    struct Case
    {
        const char* name;
        bool leftHeld;
        int expected;
    };
    // A button dragged in from a tool panel waits in its own mode (kind 2) over the current one.
    for (const Case c : {Case{"button up", false, 0}, Case{"left held", true, 2}})
    {
        SCOPED_TRACE(c.name);
        view->ReturnToSelectMode();
        wxMouseEvent enter(wxEVT_ENTER_WINDOW);
        enter.SetPosition(wxPoint(1, 150));
        enter.m_leftDown = c.leftHeld;
        Send(enter);
        EXPECT_EQ(view->GetModeKind(), c.expected);
    }
    // Out and in again with the button still held: the one mode stays, with selection below.
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    leave.m_leftDown = true;
    Send(leave);
    wxMouseEvent again(wxEVT_ENTER_WINDOW);
    again.m_leftDown = true;
    Send(again);
    EXPECT_EQ(view->GetModeKind(), 2);
    view->PopMode();
    EXPECT_EQ(view->GetModeKind(), 0);
}

// --- the show/hide tool ---

class HideShowFactory : public RecordingModeFactory
{
public:
    using RecordingModeFactory::RecordingModeFactory;
    std::shared_ptr<ktDrawView::Mode> CreateToolMode(ktDrawView& view, int kind) override
    {
        return kind == 22 ? Make(22) : RecordingModeFactory::CreateToolMode(view, kind);
    }
};

TEST_F(ContextMenuTest, TheHideShowCommandTogglesItsToolOverTheCurrentMode)
{
    ASSERT_NE(NewView(), nullptr);
    {
        std::vector<std::string> log;
        HideShowFactory hideShow(log);
        struct Case
        {
            const char* name;
            int under;
        };
        for (const Case c : {Case{"over selection", 0}, Case{"over a tool", 9}})
        {
            SCOPED_TRACE(c.name);
            view->SetMode(hideShow.Make(c.under));
            ASSERT_EQ(view->GetModeKind(), c.under);
            Command("VIEW_TOGGLE_SHOW");
            EXPECT_EQ(view->GetModeKind(), 22);
            EXPECT_TRUE(Checked("VIEW_TOGGLE_SHOW"));
            Command("VIEW_TOGGLE_SHOW");
            EXPECT_EQ(view->GetModeKind(), c.under);
            EXPECT_FALSE(Checked("VIEW_TOGGLE_SHOW"));
        }
        // The tool alone on the stack gives the selection mode back, not an empty stack.
        view->SetMode(hideShow.Make(22));
        Command("VIEW_TOGGLE_SHOW");
        EXPECT_EQ(view->GetModeKind(), 0);
        // The modes made here write to this scope's log: they go before it does.
        RegisterModeFactory(&modes);
        view->ReturnToSelectMode();
    }
    // Leaving the scope unregistered its factory. One without the tool: the command does nothing.
    RegisterModeFactory(&modes);
    Command("VIEW_TOGGLE_SHOW");
    EXPECT_EQ(view->GetModeKind(), 0);
}

// --- the page boundary (mended: the command used to change a default the paint did not read) ---

TEST_F(ContextMenuTest, ThePageBoundaryCommandChangesTheDrawingAndItsCheckMarkInEveryView)
{
    ASSERT_NE(NewView(), nullptr);
    ktDrawView* first = view;
    ASSERT_NE(NewView(), nullptr);
    ktDrawView* second = view;
    // The first view's record holds a value of its own, as its properties dialog leaves it.
    first->GetBackgroundRecord().SetVisible(false);
    for (const bool show : {true, false, true})
    {
        SCOPED_TRACE(show ? "shown" : "hidden");
        view = first;
        Command("VIEW_PAGE_BOUNDARIES", show);
        for (ktDrawView* each : {first, second})
        {
            view = each;
            bool enabled = false;
            EXPECT_EQ(Checked("VIEW_PAGE_BOUNDARIES", &enabled), show);
            EXPECT_TRUE(enabled);
            // What the paint draws: at least the paper's four edges, or nothing.
            LoggingDC dc;
            each->DrawPageBoundary(&dc, each->GetBackgroundRecord());
            const std::size_t lines = dc.CallsStartingWith("DrawLine").size();
            if (show)
                EXPECT_GE(lines, 4u);
            else
                EXPECT_EQ(lines, 0u);
        }
    }
    // No undo step: the setting is the program's, not the document's.
    EXPECT_EQ(History(), 0u);
}

TEST_F(ContextMenuTest, TheAxesAndGridEntriesAreCheckedWhileShown)
{
    ASSERT_NE(NewView(), nullptr);
    for (const bool visible : {true, false})
    {
        view->SetAxesVisible(visible);
        view->GetMajorGridRecord().SetVisible(visible);
        bool enabled = false;
        EXPECT_EQ(Checked("VIEW_AXES", &enabled), visible);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(Checked("VIEW_GRID", &enabled), visible);
        EXPECT_TRUE(enabled);
    }
}

// --- saving with an editor open ---

TEST_F(ContextMenuTest, ASaveThatWillWriteFinishesTheOpenEditorAndEverySaveGoesOnToTheManager)
{
    ASSERT_NE(NewView(), nullptr);
    struct Case
    {
        const char* name;
        int command;
        bool named;
        bool modified;
        bool finished;
    };
    const Case cases[] = {
        {"save, new document", wxID_SAVE, false, false, true},
        {"save, modified", wxID_SAVE, true, true, true},
        {"save, nothing to write", wxID_SAVE, true, false, false},
        {"save as", wxID_SAVEAS, true, false, true},
        {"close all", wxID_CLOSE_ALL, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view->ReturnToSelectMode();
        document->SetFilename(c.named ? wxFileName(wxFileName::GetTempDir(), "context-menu.pz").GetFullPath()
                                      : wxString());
        document->Modify(c.modified);
        view->PushMode(modes.CreateEditMode(*view, ktDrawView::LabelEditKind, nullptr, false));
        ASSERT_EQ(view->GetModeKind(), ktDrawView::LabelEditKind);
        wxCommandEvent event(wxEVT_MENU, c.command);
        view->ProcessEvent(event);
        EXPECT_TRUE(event.GetSkipped());
        EXPECT_EQ(view->GetModeKind(), c.finished ? 0 : ktDrawView::LabelEditKind);
    }
    document->Modify(false);
}
// The editor's value makes the figure over-constrained: finishing it for the save shows the
// conflict at once, before the document is written.
TEST_F(ContextMenuTest, AConflictTheFinishedEditRaisesIsShownBeforeTheSave)
{
    ASSERT_NE(NewView(), nullptr);
    RecordingConflictDialogRunner conflicts;
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(4, 0);
    const auto c = AddPoint(0, 3);
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto ac = document->AddLineSegment(a, c).lock();
    ASSERT_TRUE(a && b && c && ab && ac);
    const auto distance = [](double value) { return ktValue(SymExpression(algebra_building::Real(value)), 0); };
    document->AddDistanceConstraint(a, b, distance(4));
    document->AddDistanceConstraint(a, c, distance(3));
    document->AddDistanceConstraint(b, c, distance(5));
    ASSERT_EQ(document->GetConflictReport(), nullptr);

    auto editor = modes.Make(ktDrawView::SymbolicEditKind);
    // What was typed, applied as the editor goes: an angle the rigid triangle cannot take.
    editor->onLeave = [&] {
        vnAngleQuadrant quadrant;
        quadrant.firstForward = true;
        quadrant.secondForward = true;
        document->AddAngleConstraint(quadrant, ab, ac, distance(1.0));
    };
    view->PushMode(editor);
    wxCommandEvent save(wxEVT_MENU, wxID_SAVEAS);
    view->ProcessEvent(save);
    EXPECT_TRUE(save.GetSkipped());
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(conflicts.shown, 1);
    EXPECT_NE(conflicts.lastConflict, nullptr);
    EXPECT_EQ(document->GetConflictReport(), nullptr);
    conflicts.lastConflict.reset();
}
} // namespace file_ktDrawViewContextMenuTest
