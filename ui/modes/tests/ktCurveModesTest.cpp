// The curve tools and the curve, function and expression records driven as a user drives them:
// a drag or two clicks make a circle or an n-gon, three clicks an ellipse or hyperbola, two a
// parabola, each as one named step that one undo takes back; a pointer still on a defining
// point makes nothing; undo while a construction is open drops only that; an arc or curve
// approximation traced along a circle is made between its end items; a function, locus or
// envelope is made from what its dialog was answered, and a refused or cancelled dialog
// makes nothing.
//
// The world is 48 pixels to a unit, y up, the origin in the canvas's middle (ModesFixture.h):
// a pixel offset of n is n/48 of a unit.

#include "ModesFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/testing/DisplayDoubles.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/numeric/Graph.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/modes/ktCurveModes.h"
#include "ui/rendering/ktDomainDialog.h"
#include "ui/modes/ktEditMode.h"
#include "ui/modes/ktNewCurveDialogs.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <cmath>
#include <map>
#include <numbers>
#include <typeinfo>

namespace file_ktCurveModesTest
{
using modes_testing::ModesTest;

constexpr double kPi = std::numbers::pi;

// Fills a dialog's controls as a user types into them and answers a button, without a modal
// loop; counts the dialogs it was shown.
class TypingRunner : public ktModalRunner
{
public:
    TypingRunner(std::map<std::string, wxString> texts, int answer) : texts_(std::move(texts)), answer_(answer)
    {
        previous_ = SetModalRunner(this);
    }
    ~TypingRunner() override { SetModalRunner(previous_); }

    int Run(wxDialog& dialog) override
    {
        ++shown;
        for (const auto& [identifier, text] : texts_)
        {
            wxWindow* control = dialog.FindWindow(wxXmlResource::GetXRCID(identifier));
            if (auto* field = dynamic_cast<wxTextCtrl*>(control))
                field->SetValue(text);
            else if (auto* choice = dynamic_cast<wxChoice*>(control))
            {
                long index = 0;
                text.ToLong(&index);
                choice->SetSelection(static_cast<int>(index));
            }
            else
                ADD_FAILURE() << "no control " << identifier;
        }
        return answer_;
    }

    int shown = 0;

private:
    std::map<std::string, wxString> texts_;
    int answer_;
    ktModalRunner* previous_ = nullptr;
};

class CurveModesTest : public ModesTest
{
protected:
    void SetUp() override { ASSERT_NE(NewView(), nullptr); }

    void Tool(const char* command, int kind)
    {
        ASSERT_TRUE(Menu(command));
        ASSERT_EQ(view->GetModeKind(), kind);
    }

    template <class Mode>
    Mode* Current() const
    {
        return dynamic_cast<Mode*>(view->GetMode().get());
    }

    void Click(wxPoint at, bool shift = false)
    {
        Mouse(wxEVT_MOTION, at, false, false, false, shift);
        Mouse(wxEVT_LEFT_DOWN, at, true, false, false, shift);
        Mouse(wxEVT_LEFT_UP, at, false, false, false, shift);
        Record();
    }

    void Drag(wxPoint from, wxPoint to)
    {
        Mouse(wxEVT_MOTION, from);
        const wxPoint half((from.x + to.x) / 2, (from.y + to.y) / 2);
        LeftDrag(from, {half, to});
        Record();
    }

    template <class Item>
    std::vector<std::shared_ptr<Item>> All() const
    {
        std::vector<std::shared_ptr<Item>> found;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (auto typed = std::dynamic_pointer_cast<Item>(item))
                found.push_back(typed);
        return found;
    }

    void Select(const std::vector<std::shared_ptr<ktItem>>& items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
    }

    static void ExpectAt(const s_point& place, double x, double y, double tolerance = 1e-9)
    {
        EXPECT_NEAR(place.x.value, x, tolerance);
        EXPECT_NEAR(place.y.value, y, tolerance);
    }

    std::shared_ptr<ktItem> Circle(double radius)
    {
        return document->AddCircle(AddPoint(0, 0), AddPoint(radius, 0)).lock();
    }

    // A press on the first place, held motions through the others, the release at the last.
    void Trace(const std::vector<s_point>& places)
    {
        Mouse(wxEVT_MOTION, Pixel(places.front().x.value, places.front().y.value));
        Mouse(wxEVT_LEFT_DOWN, Pixel(places.front().x.value, places.front().y.value), true);
        for (std::size_t i = 1; i < places.size(); ++i)
            Mouse(wxEVT_MOTION, Pixel(places[i].x.value, places[i].y.value), true);
        Mouse(wxEVT_LEFT_UP, Pixel(places.back().x.value, places.back().y.value));
    }

    // Points of the circle about the origin of radius 2 from one angle to the other.
    static std::vector<s_point> Along(double from, double to)
    {
        std::vector<s_point> places;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 0.2)));
        for (int i = 0; i <= steps; ++i)
        {
            const double angle = from + (to - from) * i / steps;
            places.push_back(s_point(2 * std::cos(angle), 2 * std::sin(angle)));
        }
        return places;
    }
};

TEST_F(CurveModesTest, EachToolIsItsOwnModeWithItsStatusText)
{
    struct Case
    {
        const char* command;
        int kind;
        const char* status;
    };
    const Case cases[] = {
        {"DRAW_CIRCLE_MODE", 9, "Drawing Circles"},
        {"DRAW_NGON_MODE", 39, "Drawing N-gons"},
        {"DRAW_ELLIPSE_MODE", 10, "Drawing Ellipses: click the first focus"},
        {"DRAW_HYPERBOLA_MODE", 11, "Drawing Hyperbolas: click the first focus"},
        {"DRAW_PARABOLA_MODE", 12, "Drawing Parabolas"},
        {"DRAW_ARC", 37, "Drawing Arcs"},
        {"DRAW_CURVE_APPROXIMATION", 13, "Drawing Curve Approximation"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        Tool(c.command, c.kind);
        EXPECT_EQ(view->GetMode()->GetStatusText(), c.status);
        ASSERT_TRUE(Menu(c.command));
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    }
}

TEST_F(CurveModesTest, ADragOrTwoClicksMakeOneCircleAsOneStepThatOneUndoTakesBack)
{
    struct Case
    {
        const char* what;
        bool drag;
    };
    for (const Case c : {Case{"press, drag 40 pixels, release", true}, Case{"a click, a click elsewhere", false}})
    {
        SCOPED_TRACE(c.what);
        // A fresh document: a step recorded after an undo takes the undone one's place.
        ASSERT_NE(NewView(), nullptr);
        Tool("DRAW_CIRCLE_MODE", 9);
        const std::size_t steps = Steps();
        const wxPoint from = Pixel(-1, 0);
        if (c.drag)
            Drag(from, from + wxPoint(40, 0));
        else
        {
            Click(from);
            EXPECT_TRUE(Current<ktDrawView::DrawCircleMode>()->GetCentre()) << "a click leaves the circle open";
            Click(from + wxPoint(40, 0));
        }
        const auto circles = All<ktCircle>();
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ(Points().size(), 2u);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStepName(), "Add Circle");
        // Centre at the press, rim 40 pixels to the right: radius 40/48.
        ExpectAt(circles[0]->GetCenterLocation(), -1, 0);
        ExpectAt(circles[0]->GetRadiusPointLocation(), -1 + 40 / 48.0, 0);
        EXPECT_FALSE(Current<ktDrawView::DrawCircleMode>()->GetCentre());

        Undo();
        EXPECT_TRUE(All<ktCircle>().empty());
        EXPECT_TRUE(Points().empty());
    }
}

TEST_F(CurveModesTest, ASecondClickOnTheCentreMakesNothingAndEndsTheCircle)
{
    Tool("DRAW_CIRCLE_MODE", 9);
    const std::size_t steps = Steps();
    const wxPoint at = Pixel(1, 1);
    Click(at);
    Click(at + wxPoint(2, 1));
    EXPECT_TRUE(All<ktCircle>().empty());
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(Current<ktDrawView::DrawCircleMode>()->GetCentre());
}

TEST_F(CurveModesTest, WithShiftTheRimKeepsToTheCentresRowOrColumn)
{
    Tool("DRAW_CIRCLE_MODE", 9);
    struct Case
    {
        const char* what;
        wxPoint offset;
        double dx, dy;
    };
    const Case cases[] = {
        {"mostly across: the row", wxPoint(30, -7), 30 / 48.0, 0},
        {"mostly down: the column", wxPoint(6, 40), 0, -40 / 48.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxPoint from = Pixel(-2, 1);
        Mouse(wxEVT_MOTION, from);
        Mouse(wxEVT_LEFT_DOWN, from, true, false, false, true);
        Mouse(wxEVT_MOTION, from + c.offset, true, false, false, true);
        HandlePosted();
        ExpectAt(Current<ktDrawView::DrawCircleMode>()->GetCandidate()->point(), -2 + c.dx, 1 + c.dy);
        Mouse(wxEVT_LEFT_UP, from + c.offset, false, false, false, true);
        Record();
        const auto circles = All<ktCircle>();
        ASSERT_FALSE(circles.empty());
        ExpectAt(circles.back()->GetRadiusPointLocation(), -2 + c.dx, 1 + c.dy);
    }
}

TEST_F(CurveModesTest, UndoWithAPendingPointCancelsItAndUndoesNothingInTheDocument)
{
    const auto kept = AddPoint(3, 2);
    ASSERT_TRUE(kept);
    Record();
    struct Case
    {
        const char* command;
        int kind;
        int clicks;
    };
    const Case cases[] = {
        {"DRAW_CIRCLE_MODE", 9, 1}, {"DRAW_NGON_MODE", 39, 1}, {"DRAW_ELLIPSE_MODE", 10, 1},
        {"DRAW_ELLIPSE_MODE", 10, 2}, {"DRAW_PARABOLA_MODE", 12, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.command) + " after " + std::to_string(c.clicks) + " click(s)");
        Tool(c.command, c.kind);
        const std::size_t steps = Steps();
        for (int i = 0; i < c.clicks; ++i)
            Click(Pixel(-2 + i, -1));
        Undo();
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(Points().size(), 1u) << "the document's point stays";
        // The next click starts afresh: nothing is made from the cancelled point.
        Click(Pixel(1, -2));
        EXPECT_EQ(Steps(), steps);
        Undo();
        ASSERT_TRUE(Menu("EDIT_SELECT_MODE"));
    }
}

TEST_F(CurveModesTest, TwoClicksMakeAnNgonWithAFreshCountOfFiveAsOneStep)
{
    Tool("DRAW_NGON_MODE", 39);
    const std::size_t steps = Steps();
    Click(Pixel(0, 0));
    Click(Pixel(1, 0));
    const auto ngons = All<ktNgon>();
    ASSERT_EQ(ngons.size(), 1u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add N-gon");
    EXPECT_TRUE(ngons[0]->IsCountSymbolic());
    EXPECT_DOUBLE_EQ(ngons[0]->GetCountValue().value, 5.0);
    // The count's editor opens after the step, on the new n-gon.
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);

    Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
    Undo();
    EXPECT_TRUE(All<ktNgon>().empty());
}

// The n-gon as a user makes a hexagon: centre and vertex clicked 2.5 units apart, 6 typed in
// the count's editor and Return: six corners 2.5 units from the same centre, the vertex where
// it was clicked.
TEST_F(CurveModesTest, ACountTypedForANewNgonKeepsItsCentreAndSize)
{
    Paint();
    Tool("DRAW_NGON_MODE", 39);
    Click(Pixel(0, 0));
    Click(Pixel(2.5, 0));
    ASSERT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);
    Paint();
    Char('6', '6');
    Paint();
    Char(WXK_RETURN, WXK_RETURN);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    const auto ngons = All<ktNgon>();
    ASSERT_EQ(ngons.size(), 1u);
    EXPECT_DOUBLE_EQ(ngons[0]->GetCountValue().value, 6.0);
    const auto points = Points();
    ASSERT_EQ(points.size(), 7u) << "the centre and six corners";
    int atCentre = 0;
    int onCircle = 0;
    bool vertexStays = false;
    for (const auto& point : points)
    {
        const s_point at = Place(point);
        const double radius = std::hypot(at.x.value, at.y.value);
        atCentre += radius < 1e-6 ? 1 : 0;
        onCircle += std::abs(radius - 2.5) < 1.0 / 48 ? 1 : 0;
        vertexStays = vertexStays || (std::abs(at.x.value - 2.5) < 1.0 / 48 && std::abs(at.y.value) < 1.0 / 48);
    }
    EXPECT_EQ(atCentre, 1);
    EXPECT_EQ(onCircle, 6);
    EXPECT_TRUE(vertexStays);
}

TEST_F(CurveModesTest, EscapeAfterTheFirstNgonClickLeavesNothing)
{
    Tool("DRAW_NGON_MODE", 39);
    const std::size_t steps = Steps();
    Click(Pixel(0, 0));
    ASSERT_TRUE(Current<ktDrawView::DrawNgonMode>()->GetCentre());
    // Esc drops the construction and gives way to selection.
    Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    Click(Pixel(1, 0));
    EXPECT_TRUE(All<ktNgon>().empty());
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(Steps(), steps);
}

TEST_F(CurveModesTest, ThreeClicksMakeACentralConicOnItsFociAndAPoint)
{
    struct Case
    {
        const char* command;
        int kind;
        const char* step;
        std::int32_t type;
        double px, py;
    };
    // Foci (-1, 0) and (1, 0). Through (0, 1): distances sqrt 2 and sqrt 2, an ellipse; through
    // (0.5, 0.25) as a hyperbola: |sqrt(2.3125) - sqrt(0.3125)| = 0.96 < 2, its branch exists.
    const Case cases[] = {
        {"DRAW_ELLIPSE_MODE", 10, "Add Conic", ktConicType::Ellipse, 0, 1},
        {"DRAW_HYPERBOLA_MODE", 11, "Add Hyperbola", ktConicType::Hyperbola, 0.5, 0.25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        ASSERT_NE(NewView(), nullptr);
        Tool(c.command, c.kind);
        const std::size_t steps = Steps();
        // The status line says what each click places.
        const std::string tool = c.kind == 10 ? "Drawing Ellipses: " : "Drawing Hyperbolas: ";
        const std::string last = c.kind == 10 ? "click a point on the ellipse" : "click a point on the hyperbola";
        EXPECT_EQ(view->GetMode()->GetStatusText(), tool + "click the first focus");
        Click(Pixel(-1, 0));
        EXPECT_EQ(view->GetMode()->GetStatusText(), tool + "click the second focus");
        EXPECT_EQ(frame->modeStatus.ToStdString(), tool + "click the second focus");
        Click(Pixel(1, 0));
        EXPECT_EQ(view->GetMode()->GetStatusText(), tool + last);
        EXPECT_EQ(frame->modeStatus.ToStdString(), tool + last);
        Click(Pixel(c.px, c.py));
        EXPECT_EQ(view->GetMode()->GetStatusText(), tool + "click the first focus");
        const auto conics = All<ktConic>();
        ASSERT_EQ(conics.size(), 1u);
        EXPECT_EQ(conics[0]->GetConicType(), c.type);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStepName(), c.step);
        ExpectAt(conics[0]->GetFirstVertexLocation(), -1, 0);
        ExpectAt(conics[0]->GetThirdVertexLocation(), c.px, c.py, 1.0 / 48);
        Undo();
        EXPECT_TRUE(All<ktConic>().empty());
    }
}

TEST_F(CurveModesTest, AThirdClickOnTheSecondPointMakesNoConic)
{
    Tool("DRAW_ELLIPSE_MODE", 10);
    const std::size_t steps = Steps();
    Click(Pixel(-1, 0));
    Click(Pixel(1, 0));
    Click(Pixel(1, 0) + wxPoint(1, 2));
    EXPECT_TRUE(All<ktConic>().empty());
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(Current<ktDrawView::DrawCentralConicMode>()->GetFirstPoint());
}

TEST_F(CurveModesTest, TwoClicksMakeAParabolaWithTheFirstAsVertex)
{
    Tool("DRAW_PARABOLA_MODE", 12);
    const std::size_t steps = Steps();
    Click(Pixel(0, -1));
    Click(Pixel(0, 0));
    const auto conics = All<ktConic>();
    ASSERT_EQ(conics.size(), 1u);
    EXPECT_EQ(conics[0]->GetConicType(), ktConicType::Parabola);
    EXPECT_EQ(LastStepName(), "Add Parabola");
    EXPECT_EQ(Steps(), steps + 1);
    // The vertex (0, -1) and the focus (0, 0): the parabola y = x^2/4 - 1 passes through
    // (2, 0), where the distance to the focus, 2, equals that to the directrix y = -2.
    ExpectAt(conics[0]->GetFirstVertexLocation(), 0, -1);
}

TEST_F(CurveModesTest, TracedPiecesOfACircleBecomeAnArcOrAnApproximationBetweenTheirEndItems)
{
    const auto circle = Circle(2);
    ASSERT_TRUE(circle);
    const auto startPoint = AddPoint(2 * std::cos(2.0), 2 * std::sin(2.0));
    const auto endPoint = AddPoint(2 * std::cos(1.0), 2 * std::sin(1.0));
    Record();
    const std::size_t points = Points().size();

    Tool("DRAW_ARC", 37);
    std::size_t steps = Steps();
    Trace(Along(2.0, 1.0));
    const auto arcs = All<ktArc>();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Arc");
    EXPECT_EQ(Points().size(), points) << "the arc runs between the points that were there";
    // Against the parameter: the arc runs from the point at angle 1 to the one at angle 2.
    EXPECT_EQ(arcs[0]->GetFirstPoint().lock(), circle);
    EXPECT_EQ(arcs[0]->GetSecondPoint().lock(), endPoint);
    EXPECT_EQ(arcs[0]->GetThirdPoint().lock(), startPoint);
    Key(wxEVT_KEY_DOWN, WXK_ESCAPE);

    Tool("DRAW_CURVE_APPROXIMATION", 13);
    steps = Steps();
    Trace(Along(1.0, 2.0));
    const auto approximations = All<ktCurveApproximation>();
    ASSERT_EQ(approximations.size(), 1u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Curve Approximation");
    EXPECT_TRUE(approximations[0]->IsCountSymbolic());
    EXPECT_DOUBLE_EQ(approximations[0]->GetCountValue().value, 5.0);
}

// --- the dialogs ---

TEST_F(CurveModesTest, TheDialogsAcceptOnlyValidTexts)
{
    struct Case
    {
        const char* what;
        const char* variable;
        const char* start;
        const char* end;
        const char* steps;
        bool accepted;
    };
    const Case cases[] = {
        {"plain", "t", "0", "1", "20", true},
        {"constants", "t", "-pi", "pi", "1", true},
        {"the most steps", "t", "0", "1", "200", true},
        {"no steps", "t", "0", "1", "0", false},
        {"too many steps", "t", "0", "1", "201", false},
        {"a fraction of a step", "t", "0", "1", "2.5", false},
        {"reversed", "t", "1", "0", "20", false},
        {"empty range", "t", "1", "1", "20", false},
        {"start not a number", "t", "a", "1", "20", false},
        {"end not finite", "t", "0", "1/0", "20", false},
        {"no variable", "2", "0", "1", "20", false},
        {"an expression for a variable", "t+1", "0", "1", "20", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktEnvelopeDomain envelope;
        wxString message;
        EXPECT_EQ(ReadEnvelopeDomain(c.variable, c.start, c.end, c.steps, envelope, message), c.accepted);
        EXPECT_EQ(message.empty(), c.accepted);
        // The locus asks the same but the step count.
        const bool stepsFine = std::string(c.steps) != "0" && std::string(c.steps) != "201" &&
                               std::string(c.steps) != "2.5";
        ktLocusDomain locus;
        EXPECT_EQ(ReadLocusDomain(c.variable, c.start, c.end, locus, message), c.accepted || !stepsFine);
    }
    ktEnvelopeDomain read;
    wxString message;
    ASSERT_TRUE(ReadEnvelopeDomain("t", "-pi", "pi", "200", read, message));
    EXPECT_NEAR(read.start.value, -kPi, 1e-12);
    EXPECT_NEAR(read.end.value, kPi, 1e-12);
    EXPECT_EQ(read.steps, 200);
}

TEST_F(CurveModesTest, AFunctionNeedsItsExpressionsAndARangeThatFitsItsType)
{
    struct Case
    {
        const char* what;
        int type;
        const char* first;
        const char* second;
        const char* start;
        const char* end;
        bool accepted;
    };
    const Case cases[] = {
        {"cartesian over the whole view", 0, "X^2", "", "0", "0", true},
        {"polar with equal ends", 1, "2+cos(T)", "", "1", "1", false},
        {"polar", 1, "2+cos(T)", "", "0", "2*pi", true},
        {"parametric without its second", 2, "cos(T)", "", "0", "1", false},
        {"parametric", 2, "cos(T)", "sin(T)", "0", "1", true},
        {"an empty expression", 0, "", "", "0", "1", false},
        {"unreadable", 0, "2+*", "", "0", "1", false},
        {"no such type", 3, "X", "X", "0", "1", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktFunctionDefinition definition;
        wxString message;
        EXPECT_EQ(ReadFunctionDefinition(c.type, c.first, c.second, c.start, c.end, definition, message), c.accepted);
    }
}

TEST_F(CurveModesTest, DrawFunctionMakesAPolarFunctionAndItsEquationAsOneStep)
{
    TypingRunner runner({{"EDIT_FUNCTION_TYPE", "1"},
                         {"EDIT_FUNCTION_FIRST_EXPRESSION", "2+cos(T)"},
                         {"EDIT_FUNCTION_START_VALUE", "0"},
                         {"EDIT_FUNCTION_END_VALUE", "6.28"}},
                        wxID_OK);
    const std::size_t steps = Steps();
    ASSERT_TRUE(Menu("DRAW_FUNCTION"));
    EXPECT_EQ(runner.shown, 1);
    const auto functions = All<ktPolarFunction>();
    ASSERT_EQ(functions.size(), 1u);
    EXPECT_EQ(All<ktFunctionEquationConstraint>().size(), 1u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Function");
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    // r = 2 + cos T at T = 0 is 3: the curve passes through (3, 0).
    const std::unique_ptr<Graph> graph = functions[0]->CreateGraph();
    ASSERT_TRUE(graph);
    EXPECT_NEAR(graph->XAt(KRReal(0.0)).value, 3.0, 1e-9);
    EXPECT_NEAR(graph->YAt(KRReal(0.0)).value, 0.0, 1e-9);

    Undo();
    EXPECT_TRUE(All<ktFunction>().empty());
    EXPECT_TRUE(All<ktFunctionEquationConstraint>().empty());
}

TEST_F(CurveModesTest, ACancelledFunctionDialogRecordsNothingAndReturnsToSelection)
{
    Tool("DRAW_CIRCLE_MODE", 9);
    TypingRunner runner({{"EDIT_FUNCTION_FIRST_EXPRESSION", "X^2"}}, wxID_CANCEL);
    const std::size_t steps = Steps();
    ASSERT_TRUE(Menu("DRAW_FUNCTION"));
    EXPECT_EQ(runner.shown, 1);
    EXPECT_TRUE(All<ktFunction>().empty());
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
}

// A function's domain edited in its dialog (as a double click opens it): the new ends as one
// undoable step; Cancel and unchanged texts record nothing.
TEST_F(CurveModesTest, AFunctionsDomainIsEditedInItsDialogAsOneStep)
{
    // Undo reads the figure back whole.
    const modes_testing::RealSnapshots snapshots;
    const SymScalar x = algebra_building::Var(L"X", 0.0);
    const auto graph = std::dynamic_pointer_cast<ktFunction>(
        document->AddFunction(x, x * x, SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock());
    ASSERT_TRUE(graph);
    const std::size_t steps = Steps();
    {
        TypingRunner cancel({{"EDIT_FUNCTION_START_VALUE", "-5"}}, wxID_CANCEL);
        bool changed = true;
        EXPECT_FALSE(ktFunctionDialog(document).EditItem(graph, changed));
        EXPECT_EQ(cancel.shown, 1);
        EXPECT_FALSE(changed);
        EXPECT_EQ(Steps(), steps);
    }
    {
        TypingRunner same({}, wxID_OK);
        bool changed = true;
        EXPECT_TRUE(ktFunctionDialog(document).EditItem(graph, changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(Steps(), steps);
    }
    TypingRunner runner({{"EDIT_FUNCTION_START_VALUE", "-2"}, {"EDIT_FUNCTION_END_VALUE", "3"}}, wxID_OK);
    bool changed = false;
    EXPECT_TRUE(ktFunctionDialog(document).EditItem(graph, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(graph->domainStart.value, -2.0);
    EXPECT_EQ(graph->domainEnd.value, 3.0);
    EXPECT_EQ(Steps(), steps + 1);
    Undo();
    const auto back = All<ktFunction>();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->domainStart.value, 0.0);
    EXPECT_EQ(back[0]->domainEnd.value, 0.0);
}

TEST_F(CurveModesTest, ANewLocusHasItsCurveAtOnce)
{
    // A point held at (t, t^2): its locus is the parabola y = x^2.
    const SymScalar t = algebra_building::Var(L"t", 0.5);
    const auto point = AddPoint(0.5, 0.5);
    ASSERT_FALSE(document->AddCoordinateConstraint(point, ktValue(SymExpression(SymPoint(t, t * t)), 0)).expired());
    Select({point});
    TypingRunner runner({{"EDIT_LOCUS_PARAMETRIC_VARIABLE", "t"},
                         {"EDIT_LOCUS_START_VALUE", "-1"},
                         {"EDIT_LOCUS_END_VALUE", "1"}},
                        wxID_OK);
    const std::size_t steps = Steps();
    ASSERT_TRUE(Menu("DRAW_LOCUS"));
    const auto loci = All<ktLocus>();
    ASSERT_EQ(loci.size(), 1u);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Locus");
    ASSERT_TRUE(loci[0]->HasParametricForm());
    const std::unique_ptr<Graph> graph = loci[0]->CreateGraph();
    ASSERT_TRUE(graph);
    EXPECT_NEAR(graph->XAt(KRReal(-0.5)).value, -0.5, 1e-9);
    EXPECT_NEAR(graph->YAt(KRReal(-0.5)).value, 0.25, 1e-9);
}

// P on the segment AB at the distance d from A, the locus of P over d asked from the menu. With
// A and B held, d moves P along AB (x = d). With A and B free, the solver lets d place A and
// keeps P where it is: the locus is made but shows nothing, and the user is told why.
TEST_F(CurveModesTest, ALocusOverATypedDistanceFollowsItOrSaysWhyItShowsNothing)
{
    struct Case
    {
        const char* name;
        bool held;
    };
    for (const Case c : {Case{"ends held", true}, Case{"ends free", false}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewView(), nullptr);
        const SymScalar d = algebra_building::Var(L"d", 1.0);
        const auto a = AddPoint(0, 0);
        const auto b = AddPoint(4, 0);
        if (c.held)
        {
            ASSERT_FALSE(document->AddCoordinateConstraint(a, ktValue(SymExpression(SymPoint(0, 0)), 0)).expired());
            ASSERT_FALSE(document->AddCoordinateConstraint(b, ktValue(SymExpression(SymPoint(4, 0)), 0)).expired());
        }
        const auto ab = document->AddLineSegment(a, b).lock();
        ASSERT_TRUE(ab);
        const auto p =
            document->AddPointOnObjects(s_point(1.2, 0), ab->GetEngineObject(), KRGObject(), KRReal(0.1)).lock();
        ASSERT_TRUE(p);
        ASSERT_FALSE(document->AddDistanceConstraint(a, p, ktValue(SymExpression(d), 0)).expired());
        document->ResolveConstraints();
        Select({p});
        TypingRunner runner({{"EDIT_LOCUS_PARAMETRIC_VARIABLE", "d"},
                             {"EDIT_LOCUS_START_VALUE", "0.5"},
                             {"EDIT_LOCUS_END_VALUE", "3"}},
                            wxID_OK);
        const RecordingNotifier notifier;
        const std::size_t steps = Steps();
        ASSERT_TRUE(Menu("DRAW_LOCUS"));
        const auto loci = All<ktLocus>();
        ASSERT_EQ(loci.size(), 1u);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStepName(), "Add Locus");
        ASSERT_TRUE(loci[0]->HasParametricForm());
        EXPECT_EQ(loci[0]->IsDegenerate(), !c.held);
        if (c.held)
        {
            EXPECT_TRUE(notifier.messages.empty());
            const std::unique_ptr<Graph> graph = loci[0]->CreateGraph();
            ASSERT_TRUE(graph);
            for (const double at : {0.5, 1.75, 3.0})
            {
                EXPECT_NEAR(graph->XAt(KRReal(at)).value, at, 1e-9);
                EXPECT_NEAR(graph->YAt(KRReal(at)).value, 0.0, 1e-9);
            }
            continue;
        }
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].caption, "Add Locus");
        EXPECT_NE(notifier.messages[0].message.Find("d does not move the traced object"), wxNOT_FOUND);
    }
}

TEST_F(CurveModesTest, AnEnvelopeTakesAStepCountFromOneTo200)
{
    const SymScalar t = algebra_building::Var(L"t", 0.5);
    const auto point = AddPoint(0.5, 0.5);
    ASSERT_FALSE(document->AddCoordinateConstraint(point, ktValue(SymExpression(SymPoint(t, t * t)), 0)).expired());
    struct Case
    {
        const char* steps;
        bool made;
    };
    for (const Case c : {Case{"0", false}, Case{"201", false}, Case{"200", true}})
    {
        SCOPED_TRACE(c.steps);
        Select({point});
        TypingRunner runner({{"EDIT_ENVELOPE_PARAMETRIC_VARIABLE", "t"},
                             {"EDIT_ENVELOPE_START_VALUE", "0"},
                             {"EDIT_ENVELOPE_END_VALUE", "1"},
                             {"EDIT_ENVELOPE_STEP_COUNT", c.steps}},
                            wxID_OK);
        const std::size_t steps = Steps();
        ASSERT_TRUE(Menu("DRAW_ENVELOPE"));
        EXPECT_EQ(runner.shown, 1);
        EXPECT_EQ(All<ktEnvelope>().size(), c.made ? 1u : 0u);
        EXPECT_EQ(Steps(), steps + (c.made ? 1 : 0));
        if (c.made)
        {
            EXPECT_EQ(LastStepName(), "Add Trace");
        }
    }
}
} // namespace file_ktCurveModesTest
