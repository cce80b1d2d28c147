#include "document/display/ktDisplayDefaults.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocGuards.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItem.h"
#include "document/items/ktResizeableBox.h"
#include "engine/solver/GraphObject.h"
#include "document/display/ktPropertyMask.h"
#include "document/testing/RegisteredSnapshots.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDisplayPropertiesMenuManager.h"
#include "ui/view/ktDrawView.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <string>
#include <vector>

namespace file_ktDrawViewTest {

// A figure document whose save question the test answers, and which writes the question
// into the frame's log with the document's modified mark at that moment ("prompt 1").
class PromptedDoc : public ktDoc
{
public:
    PromptedDoc() { documentKind = nextKind; }
    bool OnSaveModified() override
    {
        if (log)
            log->push_back(std::string("prompt ") + (IsModified() ? "1" : "0"));
        return IsModified() ? answer : true;
    }

    static inline int nextKind = 0;
    static inline bool answer = true;
    static inline std::vector<std::string>* log = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PromptedDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(PromptedDoc, ktDoc);

// A document of another program: no figure.
class PlainDoc : public wxDocument
{
    wxDECLARE_DYNAMIC_CLASS(PlainDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainDoc, wxDocument);

// The display-properties entries: one entry "Display" where the view asks.
class RecordingMenuManager : public ktDisplayPropertiesMenuManager
{
public:
    void InsertEntries(wxMenu& menu, int position, const std::vector<std::weak_ptr<ktItem>>&) override
    {
        menu.Insert(position, wxID_ANY, "Display");
        insertions.push_back(position);
    }

    static inline std::vector<int> insertions;
};

const std::string kDrawingPanel = "wxID_PANEL_DRAWING_PZ_AUI";
const std::string kAnnotationsPanel = "wxID_PANEL_ANNOTATIONS_AUI";
const std::string kVariablesPanel = "wxID_PANEL_VARIABLES_AUI";

std::string Panel(const std::string& pane, int kind, int modeKind)
{
    return "panel " + pane + " " + std::to_string(kind) + " " + std::to_string(modeKind);
}

std::size_t History(wxDocument* document)
{
    return document->GetCommandProcessor() ? document->GetCommandProcessor()->GetCommands().GetCount() : 0;
}

class DrawViewTest : public testing::Test
{
protected:
    DrawViewTest() : frame(new TestViewFrame), modes(frame->log)
    {
        ktDoc::ForgetDefaults();
        manager.SetMaxDocsOpen(100);
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(PromptedDoc),
                          CLASSINFO(ktDrawView));
        PromptedDoc::nextKind = 0;
        PromptedDoc::answer = true;
        PromptedDoc::log = &frame->log;
    }

    ~DrawViewTest() override
    {
        for (wxDocument* document : manager.GetDocumentsVector())
            document->Modify(false);
        PromptedDoc::answer = true;
        manager.CloseDocuments(true);
        PromptedDoc::log = nullptr;
        delete frame;
        ktDoc::ForgetDefaults();
    }

    // A new figure document made as the program makes it, with its view.
    PromptedDoc* NewFigure(int kind = 0)
    {
        PromptedDoc::nextKind = kind;
        auto* document = dynamic_cast<PromptedDoc*>(manager.CreateDocument("", wxDOC_NEW));
        PromptedDoc::nextKind = 0;
        return document;
    }

    static ktDrawView* ViewOf(wxDocument* document)
    {
        return document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
    }

    int PageCount() const { return static_cast<int>(frame->GetBook()->GetPageCount()); }

    TemporaryConfig config;
    CountingSnapshots snapshots;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
};

TEST_F(DrawViewTest, ANewViewHoldsTheSelectionModeAndNoTransformUntilItIsCreated)
{
    ktDrawView view;
    ASSERT_NE(view.GetMode(), nullptr);
    EXPECT_EQ(view.GetModeKind(), 0);
    EXPECT_EQ(view.GetZoom(), nullptr);
    EXPECT_EQ(view.GetZoomFactor(), 1.0);
    EXPECT_EQ(view.GetCanvas(), nullptr);
    EXPECT_EQ(view.GetDoc(), nullptr);
    EXPECT_FALSE(view.CaptureMouse(true)) << "no canvas";
    EXPECT_FALSE(view.SelectPage());
    // A view without a page keeps its hands off the notebook.
    EXPECT_FALSE(view.AddPageToFrame());
    EXPECT_EQ(PageCount(), 0);
}

TEST_F(DrawViewTest, OpeningADocumentGivesItsOwnPageWithTheCanvasTitledAfterIt)
{
    struct Case
    {
        const char* name;
        int documentKind;
        int image;
    };
    const Case cases[] = {{"geometry", 0, 0}, {"graph", 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PromptedDoc* document = NewFigure(c.documentKind);
        ASSERT_NE(document, nullptr);
        ktDrawView* view = ViewOf(document);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDoc(), document);
        EXPECT_EQ(document->IsGraphDocument(), c.documentKind == 1);
        EXPECT_EQ(view->IsGraphDocument(), c.documentKind == 1);

        ASSERT_NE(view->GetFramePage(), nullptr);
        const int page = frame->FindPage(view->GetFramePage());
        ASSERT_GE(page, 0);
        EXPECT_EQ(frame->GetBook()->GetSelection(), page);
        EXPECT_EQ(frame->GetBook()->GetPageText(page), document->GetUserReadableName());
        EXPECT_EQ(frame->pageImages.at(page), c.image);

        ktCanvas* canvas = view->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->GetParent(), view->GetFramePage());
        EXPECT_EQ(view->GetFramePage()->GetWindow1(), canvas);
        EXPECT_FALSE(view->GetFramePage()->IsSplit()) << "the output pane starts closed";
        EXPECT_EQ(canvas->GetDrawView(), view);
        ASSERT_NE(view->GetZoom(), nullptr);
        EXPECT_EQ(view->GetZoom(), canvas->GetZoom());
        EXPECT_DOUBLE_EQ(view->GetZoomFactor(), canvas->GetZoom()->GetZoomFactor().value);

        ASSERT_NE(view->GetOutputWindow(), nullptr);
        EXPECT_EQ(view->GetOutputWindow()->GetParent(), view->GetFramePage());
        EXPECT_FALSE(view->GetOutputWindow()->IsShown());
        ASSERT_NE(outputs.handler, nullptr);
        EXPECT_EQ(outputs.handler->GetView(), view);

        // Activation installed the selection mode.
        EXPECT_EQ(view->GetModeKind(), 0);
        EXPECT_EQ(frame->modeStatus, "mode 0");
    }
    EXPECT_EQ(PageCount(), 2);
    EXPECT_EQ(outputs.made, 2);
}

TEST_F(DrawViewTest, AClientDrawingContextCarriesTheCanvasCachesAsAsked)
{
    ktDrawView* view = ViewOf(NewFigure());
    ASSERT_NE(view, nullptr);
    ktCanvas* canvas = view->GetCanvas();
    struct Case
    {
        bool values;
        bool envelopes;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}})
    {
        SCOPED_TRACE(std::to_string(c.values) + std::to_string(c.envelopes));
        std::shared_ptr<vnDC> context = view->CreateClientDC(c.values, c.envelopes);
        ASSERT_NE(context, nullptr);
        EXPECT_NE(context->GetDC(), nullptr);
        EXPECT_EQ(context->GetValueBuffers() == canvas->GetValueBuffers(), c.values);
        EXPECT_EQ(context->GetEnvelopeBuffers() == canvas->GetEnvelopeBuffers(), c.envelopes);
    }
    EXPECT_EQ(canvas->CreateDrawingContext(nullptr, true, true)->GetValueBuffers(), nullptr);
    ktDrawView bare;
    EXPECT_EQ(bare.CreateClientDC(true, true), nullptr);
}

// The screen's contexts share one glyph cache across paints; a print's or an export's (without
// the value images) measures into its own.
TEST_F(DrawViewTest, TheCanvasContextsWithTheValueImagesShareOneGlyphCache)
{
    ktDrawView* view = ViewOf(NewFigure());
    ASSERT_NE(view, nullptr);
    ktCanvas* canvas = view->GetCanvas();
    wxBitmap bitmap(40, 30, 24);
    wxMemoryDC memory(bitmap);
    const std::shared_ptr<vnDC> first = canvas->CreateDrawingContext(&memory, true, true);
    const std::shared_ptr<vnDC> second = canvas->CreateDrawingContext(&memory, true, false);
    const std::shared_ptr<vnDC> own = canvas->CreateDrawingContext(&memory, false, true);
    EXPECT_EQ(&first->GlyphExtents(), &second->GlyphExtents());
    EXPECT_NE(&own->GlyphExtents(), &first->GlyphExtents());
}

// A paint brings each result's output entry up to date once: its record pass meets every item
// the draw pass meets.
TEST_F(DrawViewTest, APaintRefreshesTheOutputEntryOfEachResultOnce)
{
    ktDrawView* view = ViewOf(NewFigure());
    ASSERT_NE(view, nullptr);
    auto* document = dynamic_cast<ktDoc*>(view->GetDocument());
    ASSERT_NE(document, nullptr);
    ktCanvas* canvas = view->GetCanvas();
    canvas->SetSize(wxSize(400, 300));
    canvas->GetZoom()->UpdateVisibleRegion();
    const auto a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(2.0, 1.0), KRReal(0.0)).lock();
    const auto c = document->AddPoint(s_point(-1.0, 2.0), KRReal(0.0)).lock();
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(document->AddDistanceMeasure(a, b, ktValueMode::Real, nullptr, nullptr, false).lock());
    ASSERT_TRUE(document->AddDistanceMeasure(b, c, ktValueMode::Symbolic, nullptr, nullptr, false).lock());
    const auto paint = [&] {
        const wxSize client = canvas->GetClientSize();
        wxBitmap bitmap(client.x, client.y, 24);
        wxMemoryDC memory(bitmap);
        wxGCDCEx smooth(memory);
        smooth.SetUnderlyingDC(&memory);
        canvas->Render(&smooth, true, true);
    };
    // The first paint fixes the transform and centres the figure.
    paint();
    int results = 0;
    for (const std::shared_ptr<ktItem>& item : document->GetItemSet()->GetItems())
        results += item->GetResultCount();
    ASSERT_GE(results, 2);
    // Every item was drawn on the canvas, not only recorded.
    for (const auto& item : {a, b, c})
    {
        wxRect bounds;
        ASSERT_TRUE(view->GetShapeCache().GetItemBounds(item, bounds));
        EXPECT_TRUE(wxRect(canvas->GetClientSize()).Contains(bounds));
    }
    outputs.refreshes = 0;
    paint();
    EXPECT_EQ(outputs.refreshes, results);
}

TEST_F(DrawViewTest, ActivationReturnsToTheSelectionMode)
{
    ktDrawView* view = ViewOf(NewFigure());
    ASSERT_NE(view, nullptr);
    view->SetMode(modes.Make(9));
    ASSERT_EQ(view->GetModeKind(), 9);
    view->Activate(true);
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(DrawViewTest, ChoosingTheActiveToolAgainReturnsToSelection)
{
    ktDrawView* view = ViewOf(NewFigure());
    ASSERT_NE(view, nullptr);
    struct Step
    {
        int chosen;
        int current;
    };
    const Step steps[] = {{9, 9}, {9, 0}, {9, 9}, {5, 5}, {0, 0}, {0, 0}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.chosen);
        view->SetMode(modes.Make(step.chosen));
        EXPECT_EQ(view->GetModeKind(), step.current);
        EXPECT_EQ(view->GetCanvas()->GetCursor().IsSameAs(*wxCROSS_CURSOR), step.current != 0);
    }
}

// Going back to selection builds one selection mode, from a tool and from selection alike.
TEST_F(DrawViewTest, ReturningToSelectionBuildsOneSelectionMode)
{
    ktDrawView* view = ViewOf(NewFigure());
    ASSERT_NE(view, nullptr);
    for (const int from : {9, 0})
    {
        SCOPED_TRACE(from);
        if (from != 0)
            view->SetMode(modes.Make(from));
        const int before = modes.selectModesMade;
        view->ReturnToSelectMode();
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
        EXPECT_EQ(modes.selectModesMade, before + 1);
    }
}

// A canvas that goes while it holds the mouse (its window closed in the middle of a drag)
// gives the capture back: the toolkit's assertion would stop the program otherwise.
TEST_F(DrawViewTest, ACanvasDestroyedDuringMouseCaptureReleasesIt)
{
    ktDrawView* view = ViewOf(NewFigure());
    ASSERT_NE(view, nullptr);
    ktCanvas* canvas = view->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    view->CaptureMouse(true);
    ASSERT_TRUE(canvas->HasCapture());
    delete canvas;
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(view->GetCanvas(), nullptr);
}

TEST_F(DrawViewTest, EverySwitchIsAnnouncedInOrder)
{
    ktDrawView* view = ViewOf(NewFigure());
    ASSERT_NE(view, nullptr);
    frame->log.clear();

    view->SetMode(modes.Make(9));
    const std::vector<std::string> toCircle = {
        "leave 0", Panel(kDrawingPanel, 0, 0), Panel(kAnnotationsPanel, 0, 0), "status 9", "cursor 9", "enter 9",
        Panel(kDrawingPanel, 1, 9), Panel(kAnnotationsPanel, 1, 9)};
    EXPECT_EQ(frame->log, toCircle);
    EXPECT_EQ(frame->modeStatus, "mode 9");

    frame->log.clear();
    view->PushMode(modes.Make(20));
    view->PopMode();
    const std::vector<std::string> overAndBack = {
        "leave 9", "status 20", "cursor 20", "enter 20", Panel(kDrawingPanel, 1, 20), Panel(kAnnotationsPanel, 1, 20),
        "leave 20", "status 9", "cursor 9", "enter 9", Panel(kDrawingPanel, 1, 9), Panel(kAnnotationsPanel, 1, 9)};
    EXPECT_EQ(frame->log, overAndBack);

    frame->log.clear();
    view->PopAllModes();
    EXPECT_EQ(view->GetModeKind(), -1);
    EXPECT_EQ(view->GetMode(), nullptr);
    const std::vector<std::string> allGone = {"leave 9", Panel(kDrawingPanel, 0, 0), Panel(kAnnotationsPanel, 0, 0)};
    EXPECT_EQ(frame->log, allGone);

    // With no mode, the stack's users find none and nothing breaks.
    view->ClearSelectionAndResetMode();
    view->UpdateCursor();
    view->PopMode();
    view->ReturnToSelectMode();
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(DrawViewTest, ResettingClearsTheSelectionAndTellsTheMode)
{
    ktDrawView* view = ViewOf(NewFigure());
    ASSERT_NE(view, nullptr);
    frame->log.clear();
    view->ClearSelectionAndResetMode();
    EXPECT_EQ(frame->log, std::vector<std::string>{"reset 0"});
}

TEST_F(DrawViewTest, ARefusedCloseKeepsAWorkingView)
{
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    document->Modify(true);
    PromptedDoc::answer = false;

    EXPECT_FALSE(view->Close(true));
    EXPECT_EQ(view->GetModeKind(), 0) << "the selection mode is still there to take the next event";
    EXPECT_GE(frame->FindPage(view->GetFramePage()), 0);
    ASSERT_NE(view->GetCanvas(), nullptr);
    EXPECT_EQ(view->GetCanvas()->GetDrawView(), view);
    EXPECT_TRUE(document->IsModified());
    // And it still switches tools.
    view->SetMode(modes.Make(4));
    EXPECT_EQ(view->GetModeKind(), 4);
}

TEST_F(DrawViewTest, AValueTypedBeforeClosingIsAppliedAndAskedAbout)
{
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(document->IsModified());
    // An open editor applies its text when it is left, as one undo step.
    std::shared_ptr<RecordingMode> editor = modes.Make(18);
    editor->onLeave = [document] {
        ktDocEditGuard bracket(document, "Edit Value");
        document->Modify(true);
        bracket.unchanged = 0;
    };
    view->PushMode(editor);
    const std::size_t steps = History(document);
    frame->log.clear();
    PromptedDoc::answer = false;

    EXPECT_FALSE(view->Close(true));
    const auto leave = std::find(frame->log.begin(), frame->log.end(), "leave 18");
    const auto prompt = std::find(frame->log.begin(), frame->log.end(), "prompt 1");
    ASSERT_NE(leave, frame->log.end());
    ASSERT_NE(prompt, frame->log.end()) << "the save question saw the edit";
    EXPECT_LT(leave, prompt);
    EXPECT_TRUE(document->IsModified());
    EXPECT_GT(History(document), steps);
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(DrawViewTest, PoppingADrawingModeAloneLeavesTheDocumentUnmodified)
{
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    // A drawing mode taking back its half-built construction marks the document, with no
    // step of its own.
    std::shared_ptr<RecordingMode> drawing = modes.Make(9);
    drawing->onLeave = [document] { document->Modify(true); };
    view->SetMode(drawing);
    frame->log.clear();

    ASSERT_TRUE(view->Close(true));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(std::count(frame->log.begin(), frame->log.end(), "prompt 1"), 0) << "nobody was asked to save";
    EXPECT_EQ(view->GetModeKind(), -1);
}

TEST_F(DrawViewTest, ACloseLeavesNothingBehind)
{
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    ktCanvas* canvas = view->GetCanvas();
    int reached = 0;
    view->Bind(wxEVT_KEY_DOWN, [&reached](wxKeyEvent& event) {
        ++reached;
        event.Skip(false);
    });
    wxKeyEvent before(wxEVT_KEY_DOWN);
    canvas->GetEventHandler()->ProcessEvent(before);
    EXPECT_EQ(reached, 1) << "the canvas hands its keys to the view";
    frame->log.clear();

    ASSERT_TRUE(view->Close(true));
    EXPECT_EQ(PageCount(), 0);
    EXPECT_EQ(view->GetCanvas(), nullptr);
    EXPECT_EQ(view->GetZoom(), nullptr);
    EXPECT_EQ(view->GetModeKind(), -1);
    EXPECT_FALSE(view->SelectPage()) << "its page is no longer in the notebook";
    EXPECT_NE(std::find(frame->log.begin(), frame->log.end(), Panel(kVariablesPanel, 3, 0)), frame->log.end());
    EXPECT_NE(std::find(frame->log.begin(), frame->log.end(), Panel(kAnnotationsPanel, 3, 0)), frame->log.end());
    // Events after the close are left to the toolkit.
    wxKeyEvent after(wxEVT_KEY_DOWN);
    canvas->GetEventHandler()->ProcessEvent(after);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(after.GetSkipped());

    // The document goes with its view, which takes its page, the canvas and the output
    // window along: the output window is destroyed once.
    ASSERT_TRUE(manager.CloseDocument(document));
    EXPECT_EQ(outputs.made, 1);
    EXPECT_EQ(outputs.destroyed, 1);
    EXPECT_EQ(outputs.handler->GetView(), nullptr);
    EXPECT_TRUE(frame->GetBook()->GetChildren().empty());
}

TEST_F(DrawViewTest, AViewDestroyedWithoutACloseTakesItsPageAlong)
{
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(PageCount(), 1);
    // The document goes with its last view.
    delete view;
    EXPECT_EQ(PageCount(), 0);
    EXPECT_TRUE(frame->GetBook()->GetChildren().empty());
    EXPECT_EQ(outputs.made, 1);
    EXPECT_EQ(outputs.destroyed, 1);
    EXPECT_EQ(outputs.handler->GetView(), nullptr);
}

TEST_F(DrawViewTest, ADocumentOfAnotherKindGetsAViewWithoutOutputWindow)
{
    auto* plain = new wxDocTemplate(&manager, "Plain", "*.txt", "", "txt", "Plain", "Plain view", CLASSINFO(PlainDoc),
                                    CLASSINFO(ktDrawView), wxTEMPLATE_INVISIBLE);
    wxDocument* document = plain->CreateDocument("", wxDOC_NEW);
    ASSERT_NE(document, nullptr);
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDoc(), nullptr);
    EXPECT_EQ(view->GetOutputWindow(), nullptr);
    EXPECT_EQ(outputs.made, 0);
    ASSERT_NE(view->GetCanvas(), nullptr);
    EXPECT_GE(frame->FindPage(view->GetFramePage()), 0);
    EXPECT_EQ(frame->pageImages.at(frame->FindPage(view->GetFramePage())), 0);
    // Its axes have no document to follow.
    view->SyncAxesHiddenFlag();
    view->ClearSelectionAndResetMode();
    EXPECT_EQ(view->GetModeKind(), 0);
}

TEST_F(DrawViewTest, SelectingAPageBringsItForwardWithItsImage)
{
    PromptedDoc* first = NewFigure();
    PromptedDoc* second = NewFigure(1);
    ASSERT_NE(ViewOf(first), nullptr);
    ASSERT_NE(ViewOf(second), nullptr);
    EXPECT_EQ(frame->GetBook()->GetSelection(), 1);
    frame->pageImages.assign(2, -1);

    EXPECT_TRUE(ViewOf(first)->SelectPage());
    EXPECT_EQ(frame->GetBook()->GetSelection(), 0);
    EXPECT_TRUE(ViewOf(second)->SelectPage());
    EXPECT_EQ(frame->GetBook()->GetSelection(), 1);
    EXPECT_EQ(frame->pageImages, (std::vector<int>{0, 1}));

    // A page taken out of the notebook is not selected, and nothing changes.
    frame->RemovePage(ViewOf(first)->GetFramePage());
    EXPECT_FALSE(ViewOf(first)->SelectPage());
    EXPECT_EQ(frame->GetBook()->GetSelection(), 0);
    EXPECT_EQ(frame->pageImages, (std::vector<int>{1}));
}

TEST_F(DrawViewTest, TheTitleNamesThePageAndTheBaseNameIsTheBareFileName)
{
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    struct Case
    {
        const char* title;
        const char* base;
    };
    const Case cases[] = {
        {"/home/user/figures/triangle.pz", "triangle"},
        {"C:\\Figures\\Kite.pz", "Kite"},
        {"../up/two.dots.pz", "two.dots"},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        document->SetTitle(c.title);
        view->OnChangeFilename();
        EXPECT_EQ(view->GetDocumentTitle(), document->GetUserReadableName());
        EXPECT_EQ(view->GetDocumentBaseName(), c.base);
        EXPECT_EQ(frame->GetBook()->GetPageText(frame->FindPage(view->GetFramePage())),
                  document->GetUserReadableName());
    }
}

TEST_F(DrawViewTest, TheHelpControllerIsTheMainFramesAndNoneWithoutAMainFrame)
{
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetHelpController(), nullptr);

    wxHtmlHelpController controller(wxHF_DEFAULT_STYLE, nullptr);
    frame->helpController = &controller;
    EXPECT_EQ(view->GetHelpController(), &controller);

    // A top window that is no frame of views: the view has no main frame to ask.
    wxFrame* other = new wxFrame(nullptr, wxID_ANY, "other");
    wxTheApp->SetTopWindow(other);
    EXPECT_EQ(view->GetHelpController(), nullptr);
    wxTheApp->SetTopWindow(frame);
    other->Destroy();
    frame->helpController = nullptr;
}

TEST_F(DrawViewTest, TheCommandTestsAreFilledWhenTheViewIsMade)
{
    ktDrawView view;
    // Every row of the command test table, one identifier each.
    EXPECT_EQ(view.m_commandTests.size(), 68u);
    struct Case
    {
        const char* command;
        int test;
    };
    const Case cases[] = {
        {"CONSTRAIN_SLOPE", 17},
        {"CONSTRAIN_DIRECTION", 17},
        {"CREATE_DIRECTION_ANNOTATION", 16},
        {"CREATE_SLOPE_ANNOTATION", 16},
        {"CREATE_ANGLE_ANNOTATION", 0},
        {"CALC_SLOPE_REAL", 18},
        {"CALC_DISTANCE_REAL", 21},
        {"DRAW_EXPRESSION_ANNOTATION_MODE", 26},
        {"MECHANICS_VELOCITY_ACCELERATION", 39},
        {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", 66},
        {"DRAW_POINT_MODE", -1},
        {"AN_UNKNOWN_IDENTIFIER", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(view.GetCommandTest(c.command), c.test);
    }
}

TEST_F(DrawViewTest, OpeningAViewWritesNoUndoStep)
{
    // The program's defaults: a new figure's axes switch hides them.
    InitDefaultDisplayProperties();
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    // Activation synchronises the axes; with nothing to change there is no bracket, so not
    // even the document's first snapshot is written.
    view->SyncAxesHiddenFlag();
    view->Activate(true);
    EXPECT_EQ(snapshots.written, 0);
    EXPECT_EQ(History(document), 0u);
    EXPECT_FALSE(document->IsModified());
    FreeDefaultDisplayProperties();
}

TEST_F(DrawViewTest, TheDocumentsAxesFollowTheViewsSwitchOnlyWhenTheyDiffer)
{
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    document->AddAxes();
    std::weak_ptr<ktItem> x, y;
    document->GetAxes(x, y);
    ASSERT_FALSE(x.expired());
    ASSERT_FALSE(y.expired());
    const auto shown = [](const std::weak_ptr<ktItem>& axis) {
        auto held = axis.lock();
        return held->GetDisplayProperties().GetVisible(held->GetDisplayKind());
    };
    document->Modify(false);

    view->SetAxesVisible(true);
    view->SyncAxesHiddenFlag();
    EXPECT_TRUE(shown(x));
    EXPECT_TRUE(shown(y));

    view->SetAxesVisible(false);
    view->SyncAxesHiddenFlag();
    EXPECT_FALSE(shown(x));
    EXPECT_FALSE(shown(y));
    EXPECT_FALSE(document->IsModified()) << "hiding the axes is presentation";
    // Asked again with nothing to change, nothing is written.
    const std::size_t steps = History(document);
    const int written = snapshots.written;
    view->SyncAxesHiddenFlag();
    EXPECT_EQ(History(document), steps);
    EXPECT_EQ(snapshots.written, written);

    view->SetAxesVisible(true);
    view->SyncAxesHiddenFlag();
    EXPECT_TRUE(shown(x));
    EXPECT_TRUE(shown(y));
}

TEST_F(DrawViewTest, TheDisplayPropertiesEntriesGoBeforePropertiesAndTheManagerJoinsTheFrameOnce)
{
    RegisterDisplayPropertiesMenuManagerMaker([] { return std::make_unique<RecordingMenuManager>(); });
    ktDrawView* view = ViewOf(NewFigure());
    RegisterDisplayPropertiesMenuManagerMaker(nullptr);
    ASSERT_NE(view, nullptr);
    // One manager for the run, made by the first view while a maker is registered.
    ktDisplayPropertiesMenuManager* menus = ktDisplayPropertiesMenuManager::Get();
    ASSERT_NE(menus, nullptr);
    RecordingMenuManager::insertions.clear();

    wxMenu menu;
    menu.Append(wxXmlResource::GetXRCID("EDIT_CUT"), "Cut");
    menu.Append(wxXmlResource::GetXRCID("EDIT_PROPERTIES"), "Properties");
    view->InsertDisplayPropertiesMenu(menu, {});
    EXPECT_EQ(menu.FindItemByPosition(1)->GetItemLabelText(), "Display");
    EXPECT_EQ(menus->GetView(), view);
    EXPECT_TRUE(menus->IsPushed());
    EXPECT_EQ(frame->GetEventHandler(), menus);

    wxMenu other;
    other.Append(wxID_ANY, "One");
    other.Append(wxID_ANY, "Two");
    view->InsertDisplayPropertiesMenu(other, {});
    EXPECT_EQ(RecordingMenuManager::insertions, (std::vector<int>{1, 2})) << "at the end without Properties";
    // Not pushed a second time.
    EXPECT_EQ(frame->GetEventHandler(), menus);
    EXPECT_EQ(menus->GetNextHandler(), frame);

    // The view takes it off the frame when it goes.
    ASSERT_TRUE(manager.CloseDocument(view->GetDocument()));
    EXPECT_FALSE(menus->IsPushed());
    EXPECT_EQ(frame->GetEventHandler(), frame);
}

TEST_F(DrawViewTest, ASemiTransparentItemIsFound)
{
    PromptedDoc* document = NewFigure();
    ktDrawView* view = ViewOf(document);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->HasSemiTransparentItems(), 2) << "an empty figure";
    auto text = std::make_shared<ktText>(0, 0, 10, 10, KRGObject());
    std::weak_ptr<ktItem> added;
    document->AddItem(added, text);
    ASSERT_FALSE(added.expired());
    ktDisplayProperties opaque = text->GetDisplayProperties();
    opaque.SetTransparency(0);
    text->SetDisplayProperties(opaque);
    EXPECT_EQ(view->HasSemiTransparentItems(), 2);
    ktDisplayProperties faded = text->GetDisplayProperties();
    faded.SetTransparency(40);
    text->SetDisplayProperties(faded);
    EXPECT_EQ(view->HasSemiTransparentItems(), 1);

    auto picture = std::make_shared<ktPicture>(0, 0, 10, 10, KRGObject());
    // The picture store keeps its pictures as PNG.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage withHoles(4, 4);
    withHoles.InitAlpha();
    withHoles.SetAlpha(0, 0, 0);
    ASSERT_TRUE(picture->SetImage(withHoles));
    text->SetDisplayProperties(opaque);
    document->AddItem(added, picture);
    EXPECT_EQ(view->HasSemiTransparentItems(), 1) << "a picture with transparent pixels";
}

} // namespace file_ktDrawViewTest
