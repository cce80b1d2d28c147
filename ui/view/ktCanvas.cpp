#include "ui/view/ktCanvas.h"

#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktEnvelopeBufferSet.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktDrawView.h"

#include <wx/dcbuffer.h>

ktCanvas::ktCanvas(wxView* view, wxWindow* parent, const wxPoint& position, const wxSize& size, long style)
    : view_(view), drawView_(dynamic_cast<ktDrawView*>(view))
{
    // The background style must be chosen before the window exists.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, style, "panel");
    zoom_ = std::make_unique<ktZoom>(this);
    valueBuffers_ = std::make_shared<ktValueBufferSet>();
    auto listener = std::make_shared<ktValueBufferSet::ZoomHandler>(valueBuffers_);
    zoom_->AddHandler(listener);
    valueBuffersListener_ = listener;
    envelopeBuffers_ = ktEnvelopeBufferSet::Create(zoom_.get());
    SetBackgroundColour(*wxWHITE);

    Bind(wxEVT_SIZE, &ktCanvas::OnSize, this);
    Bind(wxEVT_PAINT, &ktCanvas::OnPaint, this);
    for (const wxEventType type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK,
          wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK,
          wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,
          wxEVT_MOUSEWHEEL})
        Bind(type, &ktCanvas::ForwardToView, this);
    for (const wxEventType type : {wxEVT_CHAR, wxEVT_KEY_DOWN, wxEVT_KEY_UP})
        Bind(type, &ktCanvas::ForwardToView, this);
    for (const wxEventType type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &ktCanvas::ForwardToView, this);
    Bind(wxEVT_IDLE, &ktCanvas::ForwardToView, this);
    // The toolkit insists that a window that held the capture hears of its loss.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ktCanvas::ForwardToView, this);
}

ktCanvas::~ktCanvas()
{
    // The transform first: the buffer sets' listeners are held weakly by it.
    zoom_.reset();
    envelopeBuffers_.reset();
    valueBuffersListener_.reset();
    valueBuffers_.reset();
}

void ktCanvas::ForgetView()
{
    view_ = nullptr;
    drawView_ = nullptr;
}

void ktCanvas::ForwardToView(wxEvent& event)
{
    if (!view_)
    {
        event.Skip();
        return;
    }
    // The view's table decides; what it leaves skipped goes on to the toolkit.
    if (!view_->ProcessEventLocally(event))
        event.Skip();
}

void ktCanvas::OnSize(wxSizeEvent& event)
{
    zoom_->UpdateVisibleRegion();
    if (drawView_)
        drawView_->UpdateScrollRange();
    Refresh(true);
    event.Skip();
}

void ktCanvas::ForgetEnvelopeTrace(const std::weak_ptr<ktItem>& envelope)
{
    envelopeBuffers_->Drop(envelope);
}

void ktCanvas::ForgetAllEnvelopeTraces()
{
    envelopeBuffers_->Clear();
}

bool ktCanvas::ForgetTracesOfItem(const std::weak_ptr<ktItem>& item)
{
    return envelopeBuffers_->DropDependents(item);
}

std::shared_ptr<vnDC> ktCanvas::CreateDrawingContext(wxDC* dc, bool useValueBuffers, bool useEnvelopeBuffers) const
{
    auto context = std::make_shared<vnDC>();
    if (!dc)
        return context;
    if (useValueBuffers)
        context->SetValueBuffers(valueBuffers_);
    if (useEnvelopeBuffers)
        context->SetEnvelopeBuffers(envelopeBuffers_);
    context->SetDC(dc);
    return context;
}

void ktCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC buffered(this);
    buffered.SetBackground(*wxWHITE_BRUSH);
    buffered.Clear();
    wxGCDCEx context(buffered);
    context.SetUnderlyingDC(&buffered);
    Render(&context, true, true);
}

void ktCanvas::Render(wxDC* dc, bool useValueBuffers, bool useEnvelopeBuffers)
{
    if (!dc)
        return;
    if (!drawView_)
    {
        if (view_)
            view_->OnDraw(dc);
        return;
    }
    const std::shared_ptr<vnDC> context = CreateDrawingContext(dc, useValueBuffers, useEnvelopeBuffers);
    // The view's transform: its own while it prints or exports.
    if (const ktZoom* zoom = drawView_->GetZoom())
        context->clipRect = zoom->WorldRegionToPixelRect(zoom->GetVisibleRegion());
    drawView_->Draw(context.get());
}

void ktCanvas::DoGetClientSize(int* width, int* height) const
{
    if (!HasVirtualClientSize())
    {
        wxPanel::DoGetClientSize(width, height);
        return;
    }
    if (width)
        *width = virtualClientSize_.x;
    if (height)
        *height = virtualClientSize_.y;
}
