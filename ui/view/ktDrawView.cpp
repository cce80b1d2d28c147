// The members of ktDrawView for its life and the document framework's calls.

#include "ui/view/ktDrawView.h"

#include "document/items/ktItemVisitor.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocEvents.h"
#include "ui/toolkit/wxImageEx.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDisplayPropertiesMenuManager.h"
#include "ui/view/ktModeFactory.h"
#include "ui/view/ktOutputWindowFactory.h"
#include "ui/view/ktViewFrame.h"

#include <wx/cmdproc.h>
#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(ktDrawView, ktView);

class ktDrawView::GridZoomHandler : public ktZoom::Handler
{
public:
    explicit GridZoomHandler(ktDrawView* view) : view_(view) {}
    void OnZoomChanged(int flags) override
    {
        view_->gridBitmapStale_ = true;
        // Only a change of the zoom factor is news to the frame's zoom display.
        if ((flags & 2) != 0)
            if (ktViewFrame* frame = GetMainFrame())
                frame->NotifyZoomChanged(view_->GetZoomFactor());
    }

private:
    ktDrawView* view_;
};

class ktDrawView::HasAlphaVisitor : public ktItemVisitor
{
public:
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override
    {
        if (item.GetDisplayProperties().GetTransparency(item.GetDisplayKind()) > 0)
            hasAlpha = true;
    }
    void VisitPicture(ktPicture& item, const std::weak_ptr<ktItem>& handle) override
    {
        VisitItem(item, handle);
        const std::shared_ptr<wxImageEx> image = item.GetImage();
        if (image && image->IsOk() && (image->HasAlpha() || image->HasMask()))
            hasAlpha = true;
    }

    bool hasAlpha = false;
};

ktDrawView::ktDrawView()
{
    InitCommandTests();
    ktRendererSetup setup;
    setup.tickPainter = this;
    renderers_ = std::make_unique<ktRendererSet>(setup);
    ktDisplayPropertiesMenuManager::Create();
    outputWindowHandler_ = std::make_shared<OutputWindowHandler>(this);
    ClearModifiers();
    SetMode(GetModeFactory().CreateSelectMode(*this));
    gridBitmapStale_ = true;
    ownZoom_ = std::make_unique<ktZoom>();
    useOwnZoom_ = false;
    for (const wxEventType type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(wxEventTypeTag<wxScrollWinEvent>(type), &ktDrawView::OnScrollWin, this);
    BindInputEvents();
    BindCommandTable();
    Bind(ktEVT_VARIABLES_CHANGED, &ktDrawView::OnVariablesChanged, this);
    Bind(ktEVT_GEOMETRY_TRANSFORMED, &ktDrawView::OnModelTransformed, this);
}

ktDrawView::~ktDrawView()
{
    if (canvas_ && canvas_->HasCapture())
        canvas_->ReleaseMouse();
    if (framePage_)
    {
        // A view destroyed without a close still has its page in the notebook.
        if (ktViewFrame* frame = GetMainFrame())
            frame->RemovePage(framePage_);
        framePage_->ForgetView();
        if (canvas_)
            canvas_->ForgetView();
        // Its children, the canvas and the output window, go with it.
        framePage_->Destroy();
    }
    ownZoom_.reset();
    // Only when the page did not take it along.
    if (outputWindow_)
        outputWindow_->Destroy();
    outputWindowHandler_->ForgetView();
    // A frame must not be left holding the manager in its chain: it would call a handler
    // that is not its own when destroyed.
    ktDisplayPropertiesMenuManager* manager = ktDisplayPropertiesMenuManager::Get();
    if (manager && manager->IsPushed())
    {
        if (ktViewFrame* frame = GetMainFrame(); frame && frame->GetFrameWindow())
            frame->GetFrameWindow()->RemoveEventHandler(manager);
        manager->SetPushed(false);
    }
    if (manager && manager->GetView() == this)
        manager->SetView(nullptr);
    // The modes' destructors must not reach a half-destroyed view through the stack.
    std::list<std::shared_ptr<Mode>> modes;
    modes.swap(modes_);
}

bool ktDrawView::OnCreate(wxDocument*, long)
{
    // The template has given the view its document already.
    ktViewFrame* frame = GetMainFrame();
    if (!frame || !frame->GetNotebook())
        return false;
    const wxSize size = frame->GetNotebookSize();
    framePage_ = new ktFramePage(frame->GetNotebook(), this);
    canvas_ = new ktCanvas(this, framePage_, wxPoint(0, 0), size, ktCanvas::kStyle);
    // A size given at creation becomes the toolkit's minimum size too, which would keep the
    // splitter from giving the output pane any of the canvas's height.
    canvas_->SetMinSize(wxDefaultSize);
    canvas_->SetCursor(wxCursor(wxCURSOR_ARROW));
    if (ktDoc* figure = GetDoc())
    {
        wxWindow* output = GetOutputWindowFactory().CreateOutputWindow(
            framePage_, wxXmlResource::GetXRCID("VIEW_OUTPUT_NOTEBOOK"), figure->CreateItemLookup(), outputWindowHandler_);
        outputWindow_ = output;
        // The output pane starts closed.
        if (output)
            output->Hide();
        framePage_->SetMinimumPaneSize(20);
    }
    framePage_->Initialize(canvas_);
    SetFrame(frame->GetFrameWindow());
    AddPageToFrame();
    Activate(true);
    if (ktZoom* zoom = GetZoom())
    {
        gridZoomHandler_ = std::make_shared<GridZoomHandler>(this);
        zoom->AddHandler(gridZoomHandler_);
    }
    return true;
}

void ktDrawView::OnActivateView(bool activate, wxView*, wxView*)
{
    if (!activate)
        return;
    ReturnToSelectMode();
    gridBitmapStale_ = true;
    SyncAxesHiddenFlag();
}

void ktDrawView::OnUpdate(wxView*, wxObject*)
{
    if (canvas_)
        canvas_->Refresh(false);
}

void ktDrawView::OnChangeFilename()
{
    UpdatePageTitle();
}

bool ktDrawView::OnClose(bool)
{
    wxDocument* document = GetDocument();
    // What was typed into an open editor is applied first, so that the document's question
    // whether to save sees it.
    FinishInPlaceEdit();
    // The modes stay until the document agrees: a refused close keeps a working view.
    if (document && !document->Close())
        return false;

    // Popping a mode may leave the document marked modified (a drawing mode taking back its
    // half-built items); that alone never marks it. A mode that made an undo step did change
    // it, and keeps the mark.
    const bool wasModified = document && document->IsModified();
    wxCommandProcessor* history = document ? document->GetCommandProcessor() : nullptr;
    const std::size_t steps = history ? history->GetCommands().GetCount() : 0;
    PopAllModes();
    if (document && document->IsModified() && !wasModified &&
        (!history || history->GetCommands().GetCount() == steps))
        document->Modify(false);

    ktViewFrame* frame = GetMainFrame();
    if (framePage_)
    {
        if (frame)
            frame->RemovePage(framePage_);
        framePage_->ForgetView();
    }
    if (canvas_)
    {
        canvas_->ClearBackground();
        canvas_->ForgetView();
    }
    canvas_ = nullptr;
    SetFrame(nullptr);
    Activate(false);
    if (frame)
    {
        ktToolPanelUpdate closing;
        closing.kind = ktToolPanelUpdate::ViewClosing;
        frame->UpdateToolPanel("wxID_PANEL_VARIABLES_AUI", closing);
        frame->UpdateToolPanel("wxID_PANEL_ANNOTATIONS_AUI", closing);
    }
    return true;
}

ktZoom* ktDrawView::GetZoom() const
{
    if (useOwnZoom_)
        return ownZoom_.get();
    return canvas_ ? canvas_->GetZoom() : nullptr;
}

double ktDrawView::GetZoomFactor() const
{
    const ktZoom* zoom = GetZoom();
    return zoom ? zoom->GetZoomFactor().value : 1.0;
}

bool ktDrawView::CaptureMouse(bool force)
{
    if (FrameHasCapture() || !canvas_)
        return false;
    if (canvas_->HasCapture())
    {
        if (!force)
            return false;
        // The toolkit keeps a stack of captures: taking it again would need two releases.
        return true;
    }
    canvas_->CaptureMouse();
    return true;
}

void ktDrawView::ReleaseMouse(bool)
{
    // Releasing a capture the canvas does not hold is a toolkit error, forced or not.
    if (canvas_ && canvas_->HasCapture())
        canvas_->ReleaseMouse();
}

bool ktDrawView::HasMouseCapture() const
{
    return canvas_ && canvas_->HasCapture();
}

void ktDrawView::FocusCanvas()
{
    if (canvas_)
        canvas_->SetFocus();
}

void ktDrawView::RefreshCanvas()
{
    OnUpdate(nullptr, nullptr);
}

void ktDrawView::RefreshOverlay()
{
    if (canvas_)
        canvas_->RefreshOverlay();
}

int ktDrawView::HasSemiTransparentItems()
{
    ktDoc* document = GetDoc();
    if (!document)
        return 2;
    HasAlphaVisitor visitor;
    document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
    return visitor.hasAlpha ? 1 : 2;
}

bool ktDrawView::FinishInPlaceEdit()
{
    switch (GetModeKind())
    {
    case ExpressionEditKind:
    case LabelEditKind:
    case SymbolicEditKind:
    case AnnotationEditKind:
    case OutputNameEditKind:
    {
        PopMode();
        // A constraint the edit added may conflict: shown now, before anything else edits.
        ktDoc* document = GetDoc();
        if (document && document->GetConflictReport())
            ShowConstraintConflict(document->TakeConflictReport());
        return false;
    }
    default:
        return true;
    }
}

void ktDrawView::Mode::OnUndo(wxCommandEvent& event)
{
    event.Skip();
}

void ktDrawView::Mode::OnIdle(wxIdleEvent&) {}

void ktDrawView::Mode::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

void ktDrawView::Mode::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
}

void ktDrawView::Mode::OnChar(wxKeyEvent& event)
{
    // A key held with Ctrl or Alt is a shortcut of the menus (Ctrl+Z, Alt+E...): a mode that
    // types nothing must let it through, or the tool would swallow Undo.
    if (event.GetModifiers() & (wxMOD_CONTROL | wxMOD_ALT))
        event.Skip();
}

void ktDrawView::Mode::OnMouseEvent(wxMouseEvent&) {}

void ktDrawView::Mode::LockToAxis(wxMouseEvent& event, int x0, int y0)
{
    // In 64 bits: pixels at the ends of the int range must not overflow the distances.
    const long long across = std::llabs(static_cast<long long>(event.m_x) - x0);
    const long long down = std::llabs(static_cast<long long>(event.m_y) - y0);
    if (across < down)
        event.m_x = x0;
    else
        event.m_y = y0;
}

void ktDrawView::Mode::OnOperation(wxCommandEvent&) {}

bool ktDrawView::Mode::OnDelete(wxCommandEvent&)
{
    return false;
}

bool ktDrawView::Mode::OnCopy(wxCommandEvent&)
{
    return false;
}

bool ktDrawView::Mode::OnCut(wxCommandEvent&)
{
    return false;
}

bool ktDrawView::Mode::OnPaste(wxCommandEvent&)
{
    return false;
}

void ktDrawView::Mode::DrawOverlay(vnDC*, ktZoom*) {}

const wxCursor* ktDrawView::Mode::GetCursor()
{
    return wxSTANDARD_CURSOR;
}
