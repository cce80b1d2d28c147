#pragma once

// The transform of one drawing view, from the figure's world coordinates to the pixels of the
// view's window and back, in two stages:
//
//   world --modelStage--> view (millimetres of the page) --viewStage--> pixels
//
// The model stage scales by the model scale with y flipped (world y grows upwards) and places
// the world origin; a new transform maps one world unit to 12.7 view units. The view stage
// scales by the screen's pixels per millimetre times the zoom factor and carries the pan, so
// that at zoom factor 1 a view millimetre is a millimetre on the screen. Zoom and pan change
// the view stage only; scaling the figure changes the model stage.
//
// Painting and hit testing call the queries many times per item, so every query is one
// application of a cached transform: each change brings both stages' inverses, the two
// composites and the visible region up to date before anyone can look, and no query ever
// composes or inverts. Inverting a transform exchanges its two matrices; nothing is inverted
// numerically.
//
// Listeners (Handler) are held weakly and told once per outermost ChangeBatch, with the
// zoom_change bits of everything done inside it, after all caches are consistent. A copy (the
// zoom-1 copy, the printing and export copies) takes the state and none of the listeners, so
// it never disturbs the caches of the view it came from.
//
// Trust: zoom, pan and scale values come from document files, the window and mouse drags. A
// change that would make a stage singular or non-finite (a non-finite or non-positive
// factor, a zoom outside [1e-4, 1e4], a model scale outside [0.0001, 6658458], a
// non-finite pan, shift or centre, a resolution that is not positive) is ignored and nothing
// is notified. Pixel results are capped to the int range before conversion; an indeterminate
// coordinate gives pixel 0.
//
// Main thread only. A listener may query the transform but must not change it.

#include "document/items/ktViewTransform.h"
#include "engine/core/KRReal.h"
#include "engine/geometry/NumericTransform.h"
#include "ui/rendering/ktZoomChange.h"

#include <wx/gdicmn.h>
#include <wx/geometry.h>

#include <cstddef>
#include <memory>
#include <vector>

class wxDC;
class wxWindow;

class ktZoom : public ktViewTransform
{
public:
    class Handler
    {
    public:
        virtual ~Handler() = default;
        // zoom_change bits.
        virtual void OnZoomChanged(int flags) = 0;
    };

    // Merges every change made while it lives into one notification, sent when the outermost
    // batch ends. A null zoom makes it do nothing.
    class ChangeBatch
    {
    public:
        ChangeBatch(ktZoom* zoom, int flags);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        ktZoom* zoom_;
    };

    static constexpr double kInitialModelScale = 12.7;
    static constexpr double kMillimetresPerInch = 25.4;
    // The resolution at which zoom factor 1 keeps a picture's pixel size.
    static constexpr double kReferenceResolution = 96.0;
    static constexpr double kMinScale = 0.0001;
    static constexpr double kMaxScale = 6658458.0;
    static constexpr double kMinZoom = 1e-4;
    static constexpr double kMaxZoom = 1e4;
    // A pixel smaller than this in world units is a degenerate scale.
    static constexpr double kUnitLengthTolerance = 1e-8;
    // 1/sqrt(2): one zoom step and one model scale step.
    static const double kZoomStep;
    static const double kModelScaleStep;

    // The window is not owned and may be null (printing, export); it must outlive the
    // transform and its copies.
    explicit ktZoom(wxWindow* window = nullptr);
    ktZoom(const ktZoom& other);
    // Takes the other's state and keeps this one's listeners, which are told everything
    // changed.
    ktZoom& operator=(const ktZoom& other);
    ~ktZoom() override = default;

    // Back to the initial model scale and an identity view stage, resolution unknown.
    void Reset();
    // The view stage becomes the base scale dpiY / 25.4 alone: pan and zoom are discarded.
    // dpiX is not used. A resolution that is not positive is ignored.
    void SetResolution(int dpiX, int dpiY);
    // SetResolution from the context's pixels per inch, then zooms by 96 / dpi so that a
    // picture keeps the pixel size it has at zoom factor 1 on a 96 dpi screen.
    void SetResolutionFromDC(const wxDC& dc);
    bool IsResolutionKnown() const { return resolutionKnown_; }

    // View stage. Pan vectors are in view units.
    void Pan(const s_vector& v);
    void ResetPan();
    void SetPan(const s_vector& v);
    void SetPanX(double x);
    void SetPanY(double y);
    s_vector GetPan() const { return panOffset_; }
    // About the window centre: the view point under the centre pixel stays there.
    void ZoomBy(double factor);
    void ZoomIn();
    void ZoomOut();
    // 1 at the base scale.
    KRReal GetZoomFactor() const;
    void SetZoomAndPan(KRReal zoom, const s_vector& pan);
    // The zoom factor, then the view point brought under the window centre; a factor outside
    // [1e-4, 1e4] or a non-finite centre changes nothing.
    void SetZoom(double factor, const s_point& viewCentre);

    // Model stage. Setting a scale keeps the view position of the world origin.
    bool SetModelScale(double sx, double sy);
    void SetUniformModelScale(double s);
    void ScaleModelBy(double factor);
    void ScaleModelUp();
    void ScaleModelDown();
    bool CanScaleModelUp() const;
    bool CanScaleModelDown() const;
    double GetModelScaleX() const;
    double GetModelScaleY() const;
    double GetModelScaleFactor() const;
    s_point GetOriginInView() const;
    void KeepOriginAt(const s_point& viewPoint);
    // Moves every world point by v in view space.
    void ShiftModel(const s_vector& v);
    // Shows the world point at the centre of the visible region.
    void CentreOn(const s_point& world);
    // Both within [0.0001, 6658458]; a NaN fails.
    static bool IsValidScale(double sx, double sy);

    // Points and vectors.
    s_point WorldToScreen(const s_point& world) const;
    wxPoint WorldToScreenPixel(const s_point& world) const;
    s_point ScreenToWorld(const wxPoint& pixel) const;
    wxPoint ViewToScreenPixel(const s_point& view) const override;
    s_point ScreenToView(const wxPoint& pixel) const;
    s_point WorldToView(const s_point& world) const override;
    s_point ViewToWorld(const s_point& view) const override;
    s_vector WorldVectorToScreen(const s_vector& v) const;
    wxPoint WorldVectorToPixels(const s_vector& v) const;
    s_vector PixelVectorToWorld(const wxPoint& pixels) const;
    s_vector ScreenVectorToWorld(const s_vector& pixels) const;
    wxPoint ViewVectorToPixels(const s_vector& v) const;
    s_vector PixelVectorToView(const wxPoint& pixels) const;
    s_vector WorldVectorToView(const s_vector& v) const;
    s_vector ViewVectorToWorld(const s_vector& v) const;
    // The whole world-to-pixel map, for samplers that place many points through it at once.
    const transform& GetWorldToScreen() const { return worldToScreen_; }

    // Rectangles. Pixel rectangles span both corner pixels.
    wxRect WorldRegionToPixelRect(const s_region& region) const;
    s_region PixelRectToWorldRegion(const wxRect& rect) const;
    wxRect ViewRectToPixelRect(const wxRect2DDouble& rect) const;
    wxRect2DDouble PixelRectToViewRect(const wxRect& rect) const;
    const s_region& GetVisibleRegion() const { return visibleRegion_; }
    // The world rectangle under the window's client area; without a window it stays.
    void UpdateVisibleRegion();
    // The window was resized.
    void OnSize() { UpdateVisibleRegion(); }
    // While printing or exporting a chosen rectangle of pixels.
    void SetVisibleRegion(const wxRect& rect);
    // Puts back a region read with GetVisibleRegion, exactly (no pixel rounding).
    void RestoreVisibleRegion(const s_region& region) { visibleRegion_ = region; }
    s_point GetVisibleCentre() const;
    // (0, 0) without a window.
    wxPoint GetClientCentre() const;
    s_point GetViewCentre() const;
    // Without a window: the pixels of the visible region.
    wxRect GetClientRect() const;

    // Lengths: the world size of one pixel, per axis and overall.
    s_vector GetPixelExtent() const;
    double WorldUnitsPerPixel() const;
    // 0 for a degenerate scale; truncated toward zero, capped to the int range.
    int WorldLengthToPixels(KRReal length) const;
    KRReal PixelsToWorldLength(int n) const;
    KRReal PixelsToWorldX(int n) const;
    KRReal PixelsToWorldY(int n) const;
    // A square of +-n pixels around the world point, for picking and snapping.
    s_region PixelRegion(const s_point& world, int n) const;
    // A grid or axis tick step for about ten intervals over a span of pixels. unitKind: 2
    // decimal (1, 2 or 5 times a power of ten), 1 radians halving down from pi, 3 radians in
    // thirds of pi, 0 degrees (answered in radians); any other kind gives 0. axisChoice: 0
    // the x span, 1 the y span, 2 the shorter, any other the longer (both measured along x).
    KRReal GetTickSpacing(int lenX, int lenY, int unitKind, int axisChoice) const;

    // Listeners. Expired ones are dropped before adding and after a notification met one.
    void AddHandler(std::weak_ptr<Handler> handler);
    void NotifyHandlers(int flags);
    void PurgeHandlers();
    std::size_t GetHandlerCount() const { return handlers_.size(); }

private:
    void UpdateInverses();
    void UpdateForwards();
    void UpdateComposites();
    // Composites, then the region.
    void Recompute();
    void CopyState(const ktZoom& other);
    // ShiftModel's work, without its notice.
    void MoveModel(const s_vector& v);

    wxWindow* window_ = nullptr;
    bool resolutionKnown_ = false;
    transform modelStage_;
    transform viewStage_;
    transform viewStageInverse_;
    transform modelStageInverse_;
    transform worldToScreen_;
    transform screenToWorld_;
    s_region visibleRegion_;
    double baseScale_ = 1.0;
    s_vector panOffset_;
    int changeFlags_ = 0;
    int batchDepth_ = 0;
    std::vector<std::weak_ptr<Handler>> handlers_;
};

// Halves away from zero (2.5 gives 3, -2.5 gives -3). Capped to the int range; an
// indeterminate or NaN value gives 0.
int RoundToInt(KRReal x);
// Halves toward plus infinity (2.5 gives 3, -2.5 gives -2).
KRReal RoundHalfUp(KRReal x);
