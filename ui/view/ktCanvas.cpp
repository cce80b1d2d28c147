#include "ui/view/ktCanvas.h"

#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnGlyphExtents.h"
#include "document/display/ktDisplayProperties.h"
#include "document/display/ktPropertyMask.h"
#include "ui/rendering/ktEnvelopeBufferSet.h"
#include "ui/rendering/ktValueBufferSet.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "ui/view/ktDrawView.h"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace file_ktCanvas
{
// Pixels beyond twice a highlight's width (a filled shape's highlight grows its rectangle by
// the width and strokes it with a pen widened by as much again) that a part painted again
// reaches: the anti-aliased edge and the rounding of the recorded shapes.
constexpr int kPatchSlack = 4;
// Parts laid over the converted picture at each copy before the whole is converted again.
constexpr std::size_t kMostPatchesOverCopy = 16;
} // namespace file_ktCanvas

// The figure's picture and what it was painted from. The refreshes and the transform's
// listener mark it stale; the rest of what the figure shows is compared at each paint.
class ktCanvas::FigurePicture
{
public:
    struct Key
    {
        wxSize size;
        const void* mode = nullptr;
        bool selectedItemsOnly = false;
        std::size_t items = 0;
        std::uint64_t additions = 0;
        // Each item drawn with a mark: selected, a selection-order highlight, or emphasised.
        using Mark = std::tuple<const ktItem*, bool, int, bool>;
        std::vector<Mark> marked;

        bool operator==(const Key&) const = default;
    };

    class Staler : public ktZoom::Handler
    {
    public:
        explicit Staler(FigurePicture& picture) : picture_(picture) {}
        void OnZoomChanged(int) override { picture_.fresh = false; }

    private:
        FigurePicture& picture_;
    };

    static Key MakeKey(ktDrawView& view, const wxSize& size)
    {
        Key key;
        key.size = size;
        key.mode = view.GetMode().get();
        key.selectedItemsOnly = view.GetSelectedItemsOnly();
        ktDoc* document = view.GetDoc();
        ktDoc::ItemSet* set = document ? document->GetItemSet() : nullptr;
        if (!set)
            return key;
        key.items = set->GetCount();
        key.additions = set->GetAdditionCount();
        for (const std::shared_ptr<ktItem>& item : set->GetItems())
        {
            const bool selected = item->IsSelected();
            if (selected || item->selectionIndex != -1 || item->emphasised)
                key.marked.emplace_back(item.get(), selected, item->selectionIndex, item->emphasised);
        }
        return key;
    }

    // Copies the picture onto the target; through the target's own graphics context where it
    // has one, from a bitmap of that context's kind made once per picture, which spares the
    // conversion of the picture at every copy. The parts painted again since are laid over it,
    // each converted once, until they are many enough that a new whole one pays.
    void CopyTo(wxDC& target)
    {
        wxGraphicsContext* context = target.GetGraphicsContext();
        if (!context)
        {
            target.DrawBitmap(bitmap, 0, 0);
            return;
        }
        if (drawableRenderer != context->GetRenderer() || drawable.IsNull())
        {
            drawable = context->CreateBitmap(bitmap);
            drawableRenderer = context->GetRenderer();
            patches.clear();
            pendingPatches.clear();
        }
        for (const wxRect& area : pendingPatches)
            patches.emplace_back(area, context->CreateBitmap(bitmap.GetSubBitmap(area)));
        pendingPatches.clear();
        context->DrawBitmap(drawable, 0, 0, bitmap.GetWidth(), bitmap.GetHeight());
        for (const auto& [area, patch] : patches)
            context->DrawBitmap(patch, area.x, area.y, area.width, area.height);
    }

    void Painted()
    {
        drawable = wxGraphicsBitmap();
        drawableRenderer = nullptr;
        patches.clear();
        pendingPatches.clear();
        fresh = true;
    }

    // The bitmap was painted again in the area alone.
    void Patched(const wxRect& area)
    {
        fresh = true;
        if (area.IsEmpty())
            return;
        if (patches.size() + pendingPatches.size() >= file_ktCanvas::kMostPatchesOverCopy)
        {
            Painted();
            return;
        }
        pendingPatches.push_back(area);
    }

    wxBitmap bitmap;
    // Where the parts painted again are drawn before they go into the bitmap; kept between
    // parts, as it is as large.
    wxBitmap scratch;
    Key key;
    bool fresh = false;

private:
    wxGraphicsBitmap drawable;
    const wxGraphicsRenderer* drawableRenderer = nullptr;
    // The parts painted again since the drawable was made, oldest first: converted, and not yet.
    std::vector<std::pair<wxRect, wxGraphicsBitmap>> patches;
    std::vector<wxRect> pendingPatches;
};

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
    glyphExtents_ = std::make_shared<vnGlyphExtents>();
    picture_ = std::make_unique<FigurePicture>();
    auto staler = std::make_shared<FigurePicture::Staler>(*picture_);
    zoom_->AddHandler(staler);
    pictureListener_ = staler;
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
    // The view decides about the canvas's menu; what it leaves goes up to the frame.
    Bind(wxEVT_CONTEXT_MENU, &ktCanvas::ForwardToView, this);
    // The toolkit insists that a window that held the capture hears of its loss.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ktCanvas::ForwardToView, this);
}

ktCanvas::~ktCanvas()
{
    // A canvas that goes while it holds the mouse (its frame closed during a drag) gives the
    // capture back first: the toolkit would otherwise assert over a window that is gone.
    if (HasCapture())
        ReleaseMouse();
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
    {
        context->SetValueBuffers(valueBuffers_);
        context->SetGlyphExtents(glyphExtents_);
    }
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
    // Only the screen's paint, in the canvas's own transform once the first paint has fixed
    // its resolution, keeps a picture; prints and exports paint their own. So does a screen
    // that scales the window's pixels, where a picture of the canvas's logical size would be
    // shown enlarged and blurred.
    if (useValueBuffers && useEnvelopeBuffers && !HasVirtualClientSize() && drawView_->GetZoom() == zoom_.get() &&
        zoom_->IsResolutionKnown() && GetContentScaleFactor() == 1.0 && drawView_->HasPointerOverlay())
    {
        RenderOverPicture(dc, *context);
        return;
    }
    picture_->fresh = false;
    drawView_->Draw(context.get());
}

void ktCanvas::RenderOverPicture(wxDC* dc, vnDC& context)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    if (!HasFreshFigurePicture() && !PatchFigurePicture(context, size))
    {
        wxBitmap& bitmap = picture_->bitmap;
        if (!bitmap.IsOk() || bitmap.GetSize() != size)
            bitmap.Create(size, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx smooth(memory);
            smooth.SetUnderlyingDC(&memory);
            const std::shared_ptr<vnDC> figure = CreateDrawingContext(&smooth, true, true);
            figure->clipRect = context.clipRect;
            drawView_->DrawFigure(figure.get());
        }
        // Taken after the paint: the picture shows the figure as the paint left it.
        picture_->key = FigurePicture::MakeKey(*drawView_, size);
        picture_->Painted();
        ++figurePaints_;
    }
    else
        ++pictureCopies_;
    picture_->CopyTo(*dc);
    drawView_->DrawModeOverlay(&context);
}

bool ktCanvas::PatchFigurePicture(const vnDC& context, const wxSize& size)
{
    using Key = FigurePicture::Key;
    if (!picture_->fresh || !picture_->bitmap.IsOk() || picture_->bitmap.GetSize() != size)
        return false;
    const Key now = FigurePicture::MakeKey(*drawView_, size);
    Key unmarked = now;
    unmarked.marked = picture_->key.marked;
    if (!(unmarked == picture_->key))
        return false;
    // The items whose marks differ, and the widest highlight they had or have.
    using Mark = Key::Mark;
    const std::set<Mark> before(picture_->key.marked.begin(), picture_->key.marked.end());
    const std::set<Mark> after(now.marked.begin(), now.marked.end());
    std::vector<Mark> differing;
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(differing));
    std::set<const ktItem*> changedItems;
    const ktDisplayProperties defaults;
    int widest = 0;
    for (const auto& [item, selected, highlight, emphasised] : differing)
    {
        changedItems.insert(item);
        // The highlight pen of the kind, as the renderers choose it from a fresh record.
        const int kind = selected ? static_cast<int>(DisplayKind::Selection) : highlight;
        if (kind != -1)
            widest = std::max(widest, defaults.GetLineWidth(kind));
    }
    std::vector<std::shared_ptr<ktItem>> changed;
    if (ktDoc::ItemSet* set = drawView_->GetDoc() ? drawView_->GetDoc()->GetItemSet() : nullptr)
        for (const std::shared_ptr<ktItem>& item : set->GetItems())
            if (changedItems.count(item.get()))
                changed.push_back(item);
    if (changed.size() != changedItems.size())
        return false;
    wxRect area;
    wxMemoryDC memory(picture_->bitmap);
    {
        wxGCDCEx smooth(memory);
        smooth.SetUnderlyingDC(&memory);
        const std::shared_ptr<vnDC> recording = CreateDrawingContext(&smooth, true, true);
        recording->clipRect = context.clipRect;
        if (!drawView_->RecordFigurePart(recording.get(), changed, 2 * widest + file_ktCanvas::kPatchSlack, area))
            return false;
    }
    if (!area.IsEmpty())
    {
        // The part is painted on a surface of the whole canvas's size, without a clip, and the
        // area alone goes into the picture: the graphics library strokes a path cut by a clip
        // or by a smaller surface differently (a curve wholly outside becomes its chord, whose
        // joins differ), so only the whole paint's own bounds give its pixels.
        wxBitmap& scratch = picture_->scratch;
        if (!scratch.IsOk() || scratch.GetSize() != size)
            scratch.Create(size, 24);
        wxMemoryDC partMemory(scratch);
        partMemory.SetBackground(*wxWHITE_BRUSH);
        partMemory.Clear();
        {
            wxGCDCEx smooth(partMemory);
            smooth.SetUnderlyingDC(&partMemory);
            const std::shared_ptr<vnDC> figure = CreateDrawingContext(&smooth, true, true);
            figure->clipRect = context.clipRect;
            drawView_->DrawFigurePart(figure.get(), area);
        }
        memory.Blit(area.GetPosition(), area.GetSize(), &partMemory, area.GetPosition());
    }
    picture_->key = FigurePicture::MakeKey(*drawView_, size);
    picture_->Patched(area);
    ++figurePaints_;
    ++picturePatches_;
    return true;
}

bool ktCanvas::HasFreshFigurePicture() const
{
    if (!picture_ || !picture_->fresh || !drawView_ || !picture_->bitmap.IsOk())
        return false;
    return picture_->key == FigurePicture::MakeKey(*drawView_, GetClientSize());
}

void ktCanvas::Refresh(bool eraseBackground, const wxRect* rect)
{
    if (picture_ && !refreshingOverlay_)
        picture_->fresh = false;
    wxPanel::Refresh(eraseBackground, rect);
}

ktCanvas::SelectionChange::SelectionChange(ktCanvas* canvas) : canvas_(canvas)
{
    if (!canvas_)
        return;
    was_ = canvas_->refreshingOverlay_;
    canvas_->refreshingOverlay_ = true;
}

ktCanvas::SelectionChange::~SelectionChange()
{
    if (canvas_)
        canvas_->refreshingOverlay_ = was_;
}

void ktCanvas::RefreshOverlay()
{
    refreshingOverlay_ = true;
    Refresh(false);
    refreshingOverlay_ = false;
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
