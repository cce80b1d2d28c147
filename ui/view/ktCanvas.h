#pragma once

// The window in which a drawing view shows its figure. It owns the view transform (ktZoom)
// and the two caches of pictures the drawing layer may use (value images and envelope
// traces), both bound to the transform, and hands every mouse, key, scroll and idle event to
// its view. Once the view has closed (ForgetView), events are skipped, left to the toolkit.
//
// While the view's mode draws an overlay that follows the pointer (the point tool's candidate),
// the canvas keeps a picture of the figure under it: a paint that only the overlay asked for
// (RefreshOverlay) copies the picture and draws the overlay on top. Any other refresh, a change
// of the transform or the size, and any change of which items are in the figure make the next
// paint a full one, which paints the picture again. A change of which items are selected,
// highlighted or emphasised alone (the pointer's highlight) paints the picture again only
// around those items and what depends on them.
//
// The frame page owns the canvas; it lives from the view's OnCreate until the page goes.
// The background is never erased by the system: the paint handler paints all of it.

#include <wx/panel.h>

class wxPaintEvent;
class wxSizeEvent;

#include <memory>

class ktDrawView;
class ktEnvelopeBufferSet;
class ktItem;
class ktValueBufferSet;
class ktZoom;
class vnDC;
class vnGlyphExtents;
class wxDC;
class wxView;

class ktCanvas : public wxPanel
{
public:
    // Scroll bars both ways, and every key reaches the canvas.
    static constexpr long kStyle = wxHSCROLL | wxVSCROLL | wxWANTS_CHARS;

    ktCanvas(wxView* view, wxWindow* parent, const wxPoint& position, const wxSize& size, long style);
    ~ktCanvas() override;

    wxView* GetView() const { return view_; }
    // The view when it is a drawing view, else null.
    ktDrawView* GetDrawView() const { return drawView_; }
    // The view has closed: events from now on are left to the toolkit.
    void ForgetView();

    ktZoom* GetZoom() const { return zoom_.get(); }
    const std::shared_ptr<ktValueBufferSet>& GetValueBuffers() const { return valueBuffers_; }
    const std::shared_ptr<ktEnvelopeBufferSet>& GetEnvelopeBuffers() const { return envelopeBuffers_; }

    // A drawing context over the device context, with the value images and the envelope
    // traces of the canvas when asked; without device context, an empty one. A context with
    // the value images measures glyphs into the canvas's cache of them, which outlives the
    // paint: the screen's paints measure the same labels in the same fonts again and again.
    std::shared_ptr<vnDC> CreateDrawingContext(wxDC* dc, bool useValueBuffers, bool useEnvelopeBuffers) const;

    // Paints the view on the context: the figure view through its main paint, clipped to the
    // transform's visible region, any other view through its OnDraw.
    virtual void Render(wxDC* dc, bool useValueBuffers, bool useEnvelopeBuffers);

    // Every refresh but the overlay's own makes the kept picture stale.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // A paint for a change of the mode's overlay alone.
    void RefreshOverlay();
    // While it lives, the refreshes asked are for a change of the selection alone, which the
    // next paint compares by itself: they leave the kept picture as it is. A null canvas
    // makes it do nothing.
    class SelectionChange
    {
    public:
        explicit SelectionChange(ktCanvas* canvas);
        ~SelectionChange();
        SelectionChange(const SelectionChange&) = delete;
        SelectionChange& operator=(const SelectionChange&) = delete;

    private:
        ktCanvas* canvas_;
        bool was_ = false;
    };
    // Whether the next paint may copy the kept picture instead of painting the figure.
    bool HasFreshFigurePicture() const;
    // How many paints drew the figure itself, how many copied its picture, and how many of
    // the first painted only where the marks of items changed (the selection under the pointer).
    int GetFigurePaintCount() const { return figurePaints_; }
    int GetPictureCopyCount() const { return pictureCopies_; }
    int GetPicturePatchCount() const { return picturePatches_; }

    // While an export paints, the client size that the painting code and the transform read,
    // so that a picture larger than the screen is painted whole without resizing the real
    // window (which the window system caps). wxDefaultSize ends it.
    void SetVirtualClientSize(const wxSize& size) { virtualClientSize_ = size; }
    bool HasVirtualClientSize() const { return virtualClientSize_ != wxDefaultSize; }

    // Drops the cached trace of the envelope.
    void ForgetEnvelopeTrace(const std::weak_ptr<ktItem>& envelope);
    void ForgetAllEnvelopeTraces();
    // Drops the traces of every envelope that traces the item; true when one went.
    bool ForgetTracesOfItem(const std::weak_ptr<ktItem>& item);

protected:
    void DoGetClientSize(int* width, int* height) const override;

private:
    void OnSize(wxSizeEvent& event);
    // Double-buffered, over a white background, through the anti-aliasing graphics context.
    void OnPaint(wxPaintEvent& event);
    // Mouse, key, scroll and idle events, handed to the view's own event handling.
    void ForwardToView(wxEvent& event);
    // The paint through the kept picture of the figure.
    void RenderOverPicture(wxDC* dc, vnDC& context);
    // Paints the kept picture again where the marks of its items changed alone, when nothing
    // else did; false when the whole figure must be painted.
    bool PatchFigurePicture(const vnDC& context, const wxSize& size);

    wxView* view_;
    ktDrawView* drawView_;
    std::unique_ptr<ktZoom> zoom_;
    std::shared_ptr<ktValueBufferSet> valueBuffers_;
    // The transform's listener that clears the value images at every change; held only to
    // keep it alive (the transform holds it weakly).
    std::shared_ptr<void> valueBuffersListener_;
    std::shared_ptr<ktEnvelopeBufferSet> envelopeBuffers_;
    std::shared_ptr<vnGlyphExtents> glyphExtents_;
    wxSize virtualClientSize_ = wxDefaultSize;
    class FigurePicture;
    std::unique_ptr<FigurePicture> picture_;
    // The transform's listener that makes the picture stale; held only to keep it alive.
    std::shared_ptr<void> pictureListener_;
    bool refreshingOverlay_ = false;
    int figurePaints_ = 0;
    int pictureCopies_ = 0;
    int picturePatches_ = 0;
};
