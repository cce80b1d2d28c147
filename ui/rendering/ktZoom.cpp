#include "ui/rendering/ktZoom.h"

#include <wx/dc.h>
#include <wx/window.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

const double ktZoom::kZoomStep = 1.0 / std::sqrt(2.0);
const double ktZoom::kModelScaleStep = 1.0 / std::sqrt(2.0);

namespace {

bool IsFinite(const s_vector& v)
{
    return v.x.IsFinite() && v.y.IsFinite();
}

// The int nearest a double that may lie outside the int range, after the caller's rounding:
// the ends of the range for values beyond them, 0 for a NaN.
int SaturatingTruncate(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (x <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(x);
}

// The double a pixel coordinate is computed from: infinities at the ends, indeterminate as
// NaN (the marker values of the non-finite kinds are not coordinates).
double PixelCoordinate(const KRReal& x)
{
    switch (x.kind) {
    case KRReal::PlusInfinity:
        return HUGE_VAL;
    case KRReal::MinusInfinity:
        return -HUGE_VAL;
    case KRReal::Indeterminate:
        return std::nan("");
    default:
        return x.value;
    }
}

KRReal CapToIntRange(const KRReal& x)
{
    const double value = PixelCoordinate(x);
    if (value > static_cast<double>(INT_MAX))
        return KRReal(static_cast<double>(INT_MAX));
    if (value < static_cast<double>(INT_MIN))
        return KRReal(static_cast<double>(INT_MIN));
    return KRReal(value);
}

wxPoint CappedPixel(const s_point& p)
{
    return wxPoint(RoundToInt(CapToIntRange(p.x)), RoundToInt(CapToIntRange(p.y)));
}

wxPoint RoundedPixels(const s_vector& v)
{
    return wxPoint(RoundToInt(v.x), RoundToInt(v.y));
}

// The rectangle spanning two corner pixels inclusively; a span wider than the int range is
// capped.
wxRect SpanningRect(const wxPoint& a, const wxPoint& b)
{
    const auto span = [](int u, int v) {
        const std::int64_t size = std::llabs(static_cast<std::int64_t>(u) - v) + 1;
        return static_cast<int>(std::min<std::int64_t>(size, INT_MAX));
    };
    return wxRect(std::min(a.x, b.x), std::min(a.y, b.y), span(a.x, b.x), span(a.y, b.y));
}

// The last pixel of a rectangle, in doubles so that no int sum can overflow.
s_point LastPixel(const wxRect& rect)
{
    return s_point(static_cast<double>(rect.x) + rect.width - 1.0, static_cast<double>(rect.y) + rect.height - 1.0);
}

s_point PixelPoint(const wxPoint& pixel)
{
    return s_point(pixel.x, pixel.y);
}

// 10^e by repeated squaring, inverted for a negative exponent.
double PowerOfTen(int e)
{
    unsigned n = static_cast<unsigned>(e < 0 ? -static_cast<long>(e) : e);
    double result = 1.0;
    double square = 10.0;
    while (n != 0) {
        if (n & 1u)
            result *= square;
        square *= square;
        n >>= 1u;
    }
    return e < 0 ? 1.0 / result : result;
}

// 1, 2, 5 or 10 times the power of ten below c, whichever is nearest (ties to the smaller).
double DecimalStep(double c)
{
    const double magnitude = std::floor(std::log10(std::fabs(c)));
    if (!std::isfinite(magnitude))
        return 0.0;
    const double g = PowerOfTen(static_cast<int>(magnitude));
    const double h = c / g;
    const double d10 = std::fabs(h - 10.0);
    const double d5 = std::fabs(h - 5.0);
    const double d2 = std::fabs(h - 2.0);
    const double d1 = std::fabs(h - 1.0);
    double b = 1.0;
    if (d10 < d5 && d10 < d2 && d10 < d1)
        b = 10.0;
    else if (d5 < d2 && d5 < d1)
        b = 5.0;
    else if (d2 < d1)
        b = 2.0;
    return b * g;
}

// Whole turns above the listed steps.
double Turns(double c, double turn)
{
    return std::trunc(c / turn) * turn;
}

double RadianStep(double c)
{
    constexpr double pi = std::numbers::pi;
    for (const double step : {pi / 32, pi / 16, pi / 8, pi / 4, pi / 2})
        if (c <= step)
            return step;
    return c < 2 * pi ? pi : Turns(c, 2 * pi);
}

double ThirdsStep(double c)
{
    constexpr double pi = std::numbers::pi;
    if (c <= pi / 6)
        return pi / 6;
    if (c < pi)
        return pi / 3;
    return c < 2 * pi ? pi : Turns(c, 2 * pi);
}

double DegreeStep(double c)
{
    constexpr double degree = 2 * std::numbers::pi / 360;
    for (const double step : {5 * degree, 15 * degree, 45 * degree, 90 * degree})
        if (c <= step)
            return step;
    return c < 360 * degree ? 180 * degree : Turns(c, 360 * degree);
}

} // namespace

int RoundToInt(KRReal x)
{
    const double value = PixelCoordinate(x);
    return SaturatingTruncate(value > 0 ? value + 0.5 : value - 0.5);
}

KRReal RoundHalfUp(KRReal x)
{
    const KRReal f = floor(x);
    return fabs(x - f) >= KRReal(0.5) ? ceil(x) : f;
}

ktZoom::ChangeBatch::ChangeBatch(ktZoom* zoom, int flags) : zoom_(zoom)
{
    if (!zoom_)
        return;
    if (zoom_->batchDepth_ == 0) {
        zoom_->changeFlags_ = flags;
        zoom_->batchDepth_ = 1;
    } else {
        zoom_->changeFlags_ |= flags;
        ++zoom_->batchDepth_;
    }
}

ktZoom::ChangeBatch::~ChangeBatch()
{
    if (zoom_ && --zoom_->batchDepth_ == 0)
        zoom_->NotifyHandlers(zoom_->changeFlags_);
}

ktZoom::ktZoom(wxWindow* window) : window_(window)
{
    Reset();
}

ktZoom::ktZoom(const ktZoom& other) : ktViewTransform(other)
{
    CopyState(other);
}

ktZoom& ktZoom::operator=(const ktZoom& other)
{
    if (this != &other) {
        ChangeBatch batch(this, zoom_change::All);
        CopyState(other);
    }
    return *this;
}

void ktZoom::CopyState(const ktZoom& other)
{
    window_ = other.window_;
    resolutionKnown_ = other.resolutionKnown_;
    modelStage_ = other.modelStage_;
    viewStage_ = other.viewStage_;
    viewStageInverse_ = other.viewStageInverse_;
    modelStageInverse_ = other.modelStageInverse_;
    worldToScreen_ = other.worldToScreen_;
    screenToWorld_ = other.screenToWorld_;
    visibleRegion_ = other.visibleRegion_;
    baseScale_ = other.baseScale_;
    panOffset_ = other.panOffset_;
}

void ktZoom::Reset()
{
    ChangeBatch batch(this, zoom_change::All);
    modelStage_ = scaling_transform(kInitialModelScale, -kInitialModelScale);
    baseScale_ = 1.0;
    viewStage_ = transform();
    panOffset_ = s_vector();
    UpdateInverses();
    Recompute();
    resolutionKnown_ = false;
}

void ktZoom::SetResolution(int /*dpiX*/, int dpiY)
{
    if (dpiY <= 0)
        return;
    ChangeBatch batch(this, zoom_change::All);
    baseScale_ = dpiY / kMillimetresPerInch;
    viewStage_ = uniform_scaling_transform(baseScale_);
    panOffset_ = s_vector();
    UpdateInverses();
    Recompute();
    resolutionKnown_ = true;
}

void ktZoom::SetResolutionFromDC(const wxDC& dc)
{
    const wxSize ppi = dc.GetPPI();
    if (ppi.y <= 0)
        return;
    ChangeBatch batch(this, zoom_change::All);
    SetResolution(ppi.x, ppi.y);
    ZoomBy(kReferenceResolution / ppi.y);
}

void ktZoom::Pan(const s_vector& v)
{
    if (!IsFinite(v))
        return;
    ChangeBatch batch(this, zoom_change::Pan);
    viewStage_ = viewStage_ * translation_transform(v);
    UpdateInverses();
    Recompute();
    panOffset_ += v;
}

void ktZoom::ResetPan()
{
    ChangeBatch batch(this, zoom_change::Pan);
    Pan(-panOffset_);
    panOffset_ = s_vector();
}

void ktZoom::SetPan(const s_vector& v)
{
    if (!IsFinite(v))
        return;
    ChangeBatch batch(this, zoom_change::Pan);
    ResetPan();
    Pan(v);
}

void ktZoom::SetPanX(double x)
{
    SetPan(s_vector(x, panOffset_.y));
}

void ktZoom::SetPanY(double y)
{
    SetPan(s_vector(panOffset_.x, y));
}

void ktZoom::ZoomBy(double factor)
{
    // A zero, negative or non-finite factor would make the view stage singular and every
    // coordinate NaN; the bounds keep the stage invertible in doubles. The small slack lets a
    // zoom that reaches a bound exactly, up to rounding, through.
    const double target = GetZoomFactor().value * factor;
    constexpr double slack = 1e-12;
    if (!std::isfinite(factor) || !(factor > 0) || !(target >= kMinZoom * (1 - slack)) ||
        !(target <= kMaxZoom * (1 + slack)))
        return;
    ChangeBatch batch(this, zoom_change::Zoom);
    const s_point before = GetViewCentre();
    viewStage_ = uniform_scaling_transform(factor) * viewStage_;
    viewStageInverse_ = viewStage_.inverse();
    const s_point after = GetViewCentre();
    viewStage_ = viewStage_ * translation_transform(after - before);
    UpdateInverses();
    Recompute();
}

void ktZoom::ZoomIn()
{
    ZoomBy(1.0 / kZoomStep);
}

void ktZoom::ZoomOut()
{
    ZoomBy(kZoomStep);
}

KRReal ktZoom::GetZoomFactor() const
{
    // Divided, not multiplied by the reciprocal: x * (1 / x) can miss 1 by a unit in the last
    // place, and every zoomed size truncates, so the base zoom would shrink a 10-point font
    // to 9 points.
    const KRReal scale = viewStage_.scale_factor();
    if (!scale.IsFinite())
        return scale * KRReal(1.0 / baseScale_);
    return KRReal(scale.value / baseScale_);
}

void ktZoom::SetZoomAndPan(KRReal zoom, const s_vector& pan)
{
    if (!zoom.IsFinite() || !(zoom.value >= kMinZoom) || !(zoom.value <= kMaxZoom) || !IsFinite(pan))
        return;
    ChangeBatch batch(this, zoom_change::Pan | zoom_change::Zoom);
    ZoomBy(zoom.value / GetZoomFactor().value);
    SetPan(pan);
}

void ktZoom::SetZoom(double factor, const s_point& viewCentre)
{
    if (!std::isfinite(factor) || !(factor >= kMinZoom) || !(factor <= kMaxZoom) || !IsFinite(viewCentre))
        return;
    ChangeBatch batch(this, zoom_change::Pan | zoom_change::Zoom);
    ZoomBy(factor / GetZoomFactor().value);
    // Panning by v shows at a pixel the view point v further on: the asked centre comes to
    // where the current one is.
    Pan(GetViewCentre() - viewCentre);
}

bool ktZoom::SetModelScale(double sx, double sy)
{
    if (!IsValidScale(sx, sy))
        return false;
    ChangeBatch batch(this, zoom_change::ModelScale);
    const s_point origin = GetOriginInView();
    modelStage_ = scaling_transform(sx, -sy);
    UpdateInverses();
    // Bringing the origin back is part of the scaling, not a pan of its own.
    MoveModel(origin - GetOriginInView());
    return true;
}

void ktZoom::SetUniformModelScale(double s)
{
    SetModelScale(s, s);
}

void ktZoom::ScaleModelBy(double factor)
{
    const double sx = GetModelScaleX() * factor;
    const double sy = GetModelScaleY() * factor;
    if (!IsValidScale(sx, sy))
        return;
    ChangeBatch batch(this, zoom_change::ModelScale);
    SetModelScale(sx, sy);
}

void ktZoom::ScaleModelUp()
{
    ScaleModelBy(1.0 / kModelScaleStep);
}

void ktZoom::ScaleModelDown()
{
    ScaleModelBy(kModelScaleStep);
}

bool ktZoom::CanScaleModelUp() const
{
    return IsValidScale(GetModelScaleX() / kModelScaleStep, GetModelScaleY() / kModelScaleStep);
}

bool ktZoom::CanScaleModelDown() const
{
    return IsValidScale(GetModelScaleX() * kModelScaleStep, GetModelScaleY() * kModelScaleStep);
}

double ktZoom::GetModelScaleX() const
{
    return modelStage_.forward[0][0].value;
}

double ktZoom::GetModelScaleY() const
{
    return -modelStage_.forward[1][1].value;
}

double ktZoom::GetModelScaleFactor() const
{
    return modelStage_.scale_factor().value;
}

s_point ktZoom::GetOriginInView() const
{
    return WorldToView(s_point(0.0, 0.0));
}

void ktZoom::KeepOriginAt(const s_point& viewPoint)
{
    ShiftModel(viewPoint - GetOriginInView());
}

void ktZoom::ShiftModel(const s_vector& v)
{
    if (!IsFinite(v))
        return;
    ChangeBatch batch(this, zoom_change::Pan);
    MoveModel(v);
}

void ktZoom::MoveModel(const s_vector& v)
{
    modelStageInverse_ = modelStageInverse_ * translation_transform(-v);
    UpdateForwards();
    Recompute();
}

void ktZoom::CentreOn(const s_point& world)
{
    if (!IsFinite(world))
        return;
    ChangeBatch batch(this, zoom_change::Pan);
    modelStageInverse_ = translation_transform(world - GetVisibleCentre()) * modelStageInverse_;
    UpdateForwards();
    Recompute();
}

bool ktZoom::IsValidScale(double sx, double sy)
{
    return sx >= kMinScale && sx <= kMaxScale && sy >= kMinScale && sy <= kMaxScale;
}

s_point ktZoom::WorldToScreen(const s_point& world) const
{
    const s_point p = worldToScreen_.apply_to_point(world);
    return s_point(RoundHalfUp(p.x), RoundHalfUp(p.y));
}

wxPoint ktZoom::WorldToScreenPixel(const s_point& world) const
{
    return CappedPixel(worldToScreen_.apply_to_point(world));
}

s_point ktZoom::ScreenToWorld(const wxPoint& pixel) const
{
    return screenToWorld_.apply_to_point(PixelPoint(pixel));
}

wxPoint ktZoom::ViewToScreenPixel(const s_point& view) const
{
    return CappedPixel(viewStage_.apply_to_point(view));
}

s_point ktZoom::ScreenToView(const wxPoint& pixel) const
{
    return viewStageInverse_.apply_to_point(PixelPoint(pixel));
}

s_point ktZoom::WorldToView(const s_point& world) const
{
    return modelStage_.apply_to_point(world);
}

s_point ktZoom::ViewToWorld(const s_point& view) const
{
    return modelStageInverse_.apply_to_point(view);
}

s_vector ktZoom::WorldVectorToScreen(const s_vector& v) const
{
    return worldToScreen_.apply_to_vector(v);
}

wxPoint ktZoom::WorldVectorToPixels(const s_vector& v) const
{
    return RoundedPixels(worldToScreen_.apply_to_vector(v));
}

s_vector ktZoom::PixelVectorToWorld(const wxPoint& pixels) const
{
    return screenToWorld_.apply_to_vector(PixelPoint(pixels));
}

s_vector ktZoom::ScreenVectorToWorld(const s_vector& pixels) const
{
    return screenToWorld_.apply_to_vector(pixels);
}

wxPoint ktZoom::ViewVectorToPixels(const s_vector& v) const
{
    return RoundedPixels(viewStage_.apply_to_vector(v));
}

s_vector ktZoom::PixelVectorToView(const wxPoint& pixels) const
{
    return viewStageInverse_.apply_to_vector(PixelPoint(pixels));
}

s_vector ktZoom::WorldVectorToView(const s_vector& v) const
{
    return modelStage_.apply_to_vector(v);
}

s_vector ktZoom::ViewVectorToWorld(const s_vector& v) const
{
    return modelStageInverse_.apply_to_vector(v);
}

wxRect ktZoom::WorldRegionToPixelRect(const s_region& region) const
{
    return SpanningRect(WorldToScreenPixel(region.GetTopLeft()), WorldToScreenPixel(region.GetBottomRight()));
}

s_region ktZoom::PixelRectToWorldRegion(const wxRect& rect) const
{
    return s_region(screenToWorld_.apply_to_point(PixelPoint(rect.GetTopLeft())),
                    screenToWorld_.apply_to_point(LastPixel(rect)));
}

wxRect ktZoom::ViewRectToPixelRect(const wxRect2DDouble& rect) const
{
    return SpanningRect(ViewToScreenPixel(s_point(rect.m_x, rect.m_y)),
                        ViewToScreenPixel(s_point(rect.m_x + rect.m_width, rect.m_y + rect.m_height)));
}

wxRect2DDouble ktZoom::PixelRectToViewRect(const wxRect& rect) const
{
    const s_point a = ScreenToView(rect.GetTopLeft());
    const s_point b = viewStageInverse_.apply_to_point(LastPixel(rect));
    return wxRect2DDouble(std::min(a.x.value, b.x.value), std::min(a.y.value, b.y.value),
                          std::fabs(b.x.value - a.x.value), std::fabs(b.y.value - a.y.value));
}

void ktZoom::UpdateVisibleRegion()
{
    if (!window_)
        return;
    const wxSize size = window_->GetClientSize();
    visibleRegion_ = s_region(screenToWorld_.apply_to_point(s_point(0.0, 0.0)),
                              screenToWorld_.apply_to_point(s_point(size.x, size.y)));
}

void ktZoom::SetVisibleRegion(const wxRect& rect)
{
    visibleRegion_ = PixelRectToWorldRegion(rect);
}

s_point ktZoom::GetVisibleCentre() const
{
    const KRReal half(0.5);
    return s_point((visibleRegion_.left + visibleRegion_.right) * half,
                   (visibleRegion_.top + visibleRegion_.bottom) * half);
}

wxPoint ktZoom::GetClientCentre() const
{
    if (!window_)
        return wxPoint(0, 0);
    const wxRect client = window_->GetClientRect();
    return wxPoint((2 * client.x + client.width - 1) / 2, (2 * client.y + client.height - 1) / 2);
}

s_point ktZoom::GetViewCentre() const
{
    return ScreenToView(GetClientCentre());
}

wxRect ktZoom::GetClientRect() const
{
    return window_ ? window_->GetClientRect() : WorldRegionToPixelRect(visibleRegion_);
}

s_vector ktZoom::GetPixelExtent() const
{
    const s_vector d = screenToWorld_.apply_to_vector(s_vector(1.0, 1.0));
    return s_vector(fabs(d.x), fabs(d.y));
}

double ktZoom::WorldUnitsPerPixel() const
{
    const s_vector e = GetPixelExtent();
    return std::max(e.x.value, e.y.value);
}

int ktZoom::WorldLengthToPixels(KRReal length) const
{
    const double u = WorldUnitsPerPixel();
    if (!(std::fabs(u) >= kUnitLengthTolerance))
        return 0;
    return SaturatingTruncate(PixelCoordinate(length * KRReal(1.0 / u)));
}

KRReal ktZoom::PixelsToWorldLength(int n) const
{
    return KRReal(WorldUnitsPerPixel()) * KRReal(n);
}

KRReal ktZoom::PixelsToWorldX(int n) const
{
    return GetPixelExtent().x * KRReal(n);
}

KRReal ktZoom::PixelsToWorldY(int n) const
{
    return GetPixelExtent().y * KRReal(n);
}

s_region ktZoom::PixelRegion(const s_point& world, int n) const
{
    const s_vector e = GetPixelExtent() * KRReal(n);
    return s_region(world - e, world + e);
}

KRReal ktZoom::GetTickSpacing(int lenX, int lenY, int unitKind, int axisChoice) const
{
    KRReal span;
    switch (axisChoice) {
    case 0:
        span = PixelsToWorldX(lenX);
        break;
    case 1:
        span = PixelsToWorldY(lenY);
        break;
    case 2:
        span = PixelsToWorldX(std::min(lenX, lenY));
        break;
    default:
        span = PixelsToWorldX(std::max(lenX, lenY));
        break;
    }
    if (!span.IsFinite())
        return KRReal(0.0);
    const double c = span.value / 10;
    switch (unitKind) {
    case 2:
        return DecimalStep(c);
    case 1:
        return RadianStep(c);
    case 3:
        return ThirdsStep(c);
    case 0:
        return DegreeStep(c);
    default:
        return KRReal(0.0);
    }
}

void ktZoom::AddHandler(std::weak_ptr<Handler> handler)
{
    PurgeHandlers();
    if (!handler.expired())
        handlers_.push_back(std::move(handler));
}

void ktZoom::NotifyHandlers(int flags)
{
    // A listener may add another while it is told; the copy keeps this walk valid.
    const std::vector<std::weak_ptr<Handler>> listeners = handlers_;
    bool metDead = false;
    for (const auto& weak : listeners) {
        if (const std::shared_ptr<Handler> handler = weak.lock())
            handler->OnZoomChanged(flags);
        else
            metDead = true;
    }
    if (metDead)
        PurgeHandlers();
}

void ktZoom::PurgeHandlers()
{
    std::erase_if(handlers_, [](const std::weak_ptr<Handler>& handler) { return handler.expired(); });
}

void ktZoom::UpdateInverses()
{
    viewStageInverse_ = viewStage_.inverse();
    modelStageInverse_ = modelStage_.inverse();
}

void ktZoom::UpdateForwards()
{
    viewStage_ = viewStageInverse_.inverse();
    modelStage_ = modelStageInverse_.inverse();
}

void ktZoom::UpdateComposites()
{
    worldToScreen_ = viewStage_ * modelStage_;
    screenToWorld_ = modelStageInverse_ * viewStageInverse_;
}

void ktZoom::Recompute()
{
    UpdateComposites();
    UpdateVisibleRegion();
}
