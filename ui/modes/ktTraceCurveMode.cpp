#include "ui/modes/ktTraceCurveMode.h"

#include "document/display/ktDisplayProperties.h"
#include "document/display/ktPropertyMask.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/rendering/ktArcAndCircleImages.h"
#include "ui/rendering/ktConicImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktZoom.h"

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

namespace file_ktTraceCurveMode
{
// A pixel so far out that a square about it would overflow has nothing drawn near it.
bool CanPickAround(const wxPoint& pixel)
{
    constexpr int kFarOut = INT_MAX / 2;
    return pixel.x < kFarOut && pixel.x > -kFarOut && pixel.y < kFarOut && pixel.y > -kFarOut;
}

bool IsFinite(const s_point& point)
{
    return std::isfinite(point.x.value) && std::isfinite(point.y.value);
}

bool IsParametricCode(int code)
{
    return code == graph_type::SymGPolarFunction || (code >= graph_type::SymGLocus && code <= 26);
}

// Puts the item's display properties back however the drawing leaves.
class PropertiesKeeper
{
public:
    explicit PropertiesKeeper(ktItem& item) : item_(item), saved_(item.GetDisplayProperties()) {}
    ~PropertiesKeeper() { item_.GetDisplayProperties() = saved_; }
    PropertiesKeeper(const PropertiesKeeper&) = delete;
    PropertiesKeeper& operator=(const PropertiesKeeper&) = delete;

    const ktDisplayProperties& Saved() const { return saved_; }

private:
    ktItem& item_;
    ktDisplayProperties saved_;
};
} // namespace file_ktTraceCurveMode

ktDrawView::TraceCurveMode::TraceCurveMode(ktDrawView* view) : DrawPointMode(view) {}

bool ktDrawView::TraceCurveMode::IsTraceable(const std::shared_ptr<ktItem>& item)
{
    const KRGObject object = item ? item->GetEngineObject() : KRGObject();
    if (!object)
        return false;
    return object.as_circle() || object.as_curve() || object->type_code() == graph_type::gcentral_conic;
}

void ktDrawView::TraceCurveMode::SetCurve(const std::shared_ptr<ktItem>& item)
{
    curve = item;
    curveChosen_ = static_cast<bool>(item);
    const KRGObject object = item ? item->GetEngineObject() : KRGObject();
    if (!object)
        return;
    const int code = object->type_code();
    if (code == graph_type::gcircle)
        traceType = CircleTrace;
    else if (code == graph_type::SymGFunction)
        traceType = FunctionTrace;
    else if (file_ktTraceCurveMode::IsParametricCode(code))
        traceType = ParametricTrace;
    else if (const auto* conic = dynamic_cast<const gellipse*>(object.Get()))
    {
        // Another kind (a line pair) keeps the type it had.
        switch (conic->conic().kind)
        {
        case kind_ellipse:
            traceType = EllipseTrace;
            break;
        case kind_hyperbola:
            traceType = HyperbolaTrace;
            break;
        case kind_parabola:
            traceType = ParabolaTrace;
            break;
        default:
            break;
        }
    }
}

bool ktDrawView::TraceCurveMode::ProjectOntoCurve(s_point& point, KRReal& parameter) const
{
    const std::shared_ptr<ktItem> held = curve.lock();
    const KRGObject object = held ? held->GetEngineObject() : KRGObject();
    if (!object || !(object.as_circle() || object.as_curve() || object->type_code() == graph_type::gcentral_conic))
        return false;
    KRReal found = parameter;
    int status = 0;
    const s_point foot = object->project_point(point, found, status);
    if (!file_ktTraceCurveMode::IsFinite(foot) || !std::isfinite(found.value))
        return false;
    point = foot;
    parameter = found;
    return true;
}

void ktDrawView::TraceCurveMode::ChooseCurve(const wxPoint& pixel)
{
    if (!curveChosen_ && !candidates.empty())
    {
        SetCurve(candidates.front().lock());
        if (!ProjectOntoCurve(tracePoint, startParam))
            broken_ = true;
    }
    if (candidates.size() < 2 || !view_ || !file_ktTraceCurveMode::CanPickAround(pixel))
        return;
    const std::shared_ptr<ktItem> chosen = curve.lock();
    const std::vector<std::shared_ptr<ktItemTarget>> targets = view_->PickClosestTargets(pixel, PickSize, 0);
    for (const std::shared_ptr<ktItemTarget>& target : targets)
        if (target && chosen && target->item.lock() == chosen)
            return;
    for (const std::shared_ptr<ktItemTarget>& target : targets)
    {
        const std::shared_ptr<ktItem> item = target ? target->item.lock() : nullptr;
        if (!item || item == chosen)
            continue;
        const bool candidate = std::any_of(candidates.begin(), candidates.end(),
                                           [&](const std::weak_ptr<ktItem>& c) { return c.lock() == item; });
        if (!candidate)
            continue;
        // Starting where two curves meet: the one the pointer moves along is traced, from the
        // start's parameter on that curve.
        SetCurve(item);
        broken_ = !ProjectOntoCurve(tracePoint, startParam);
        endParam = startParam;
        reversed = 0;
        return;
    }
}

void ktDrawView::TraceCurveMode::DetectDirection(const KRReal& old)
{
    const double threshold = traceType == CircleTrace ? CircleSeamJump : EllipseSeamJump;
    const double before = old.value;
    const double now = endParam.value;
    const double start = startParam.value;
    const bool forwardWrap = before - now > threshold;
    const bool backwardWrap = now - before > threshold;
    if (before >= start && (start > now || backwardWrap) && !forwardWrap)
        reversed = 1;
    else if (before <= start && (start < now || forwardWrap) && !backwardWrap)
        reversed = 0;
}

void ktDrawView::TraceCurveMode::OnMouseEvent(wxMouseEvent& event)
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (!document || !zoom)
    {
        DrawPointMode::OnMouseEvent(event);
        return;
    }
    if (event.LeftIsDown())
    {
        if (startObject)
            dragging = 1;
        else
        {
            // Choosing the start: only a press near a traceable curve places anything.
            candidates.clear();
            curve.reset();
            curveChosen_ = false;
            const s_point pointer = zoom->ScreenToWorld(event.GetPosition());
            const s_point snapped = view_->TracePoint(pointer, zoom->PixelRegion(pointer, PickSize));
            const wxPoint snappedPixel = zoom->WorldToScreenPixel(snapped);
            if (file_ktTraceCurveMode::CanPickAround(snappedPixel))
                for (const std::shared_ptr<ktItemTarget>& target : view_->PickClosestTargets(snappedPixel, PickSize, 2))
                {
                    const std::shared_ptr<ktItem> item = target ? target->item.lock() : nullptr;
                    const bool listed = std::any_of(candidates.begin(), candidates.end(),
                                                    [&](const std::weak_ptr<ktItem>& c) { return c.lock() == item; });
                    if (IsTraceable(item) && !listed)
                        candidates.push_back(item);
                }
            if (candidates.empty())
                return;
            view_->CaptureMouse(false);
            DrawPointMode::OnMouseEvent(event);
            document->ClearSelection();
            if (!startObject)
            {
                // A held button moving in from elsewhere starts nothing.
                candidates.clear();
                view_->ReleaseMouse(false);
                return;
            }
            ChooseCurve(event.GetPosition());
            endParam = startParam;
            snapMask_ = PlacePoints;
            return;
        }
    }
    ChooseCurve(event.GetPosition());
    if (startObject && curveChosen_ && !finishing)
    {
        if (curve.expired())
            broken_ = true;
        if (!broken_)
        {
            const KRReal old = endParam;
            s_point traced = zoom->ScreenToWorld(event.GetPosition());
            if (!ProjectOntoCurve(traced, endParam))
                broken_ = true;
            else
            {
                if (traceType == CircleTrace || traceType == EllipseTrace)
                    DetectDirection(old);
                if (zoom->PixelRegion(traced, PickSize).contains(tracePoint))
                {
                    traced = tracePoint;
                    endParam = startParam;
                }
                // What follows sees the pointer on the curve.
                event.SetPosition(zoom->WorldToScreenPixel(traced));
            }
        }
    }
    if (!finishing)
        DrawPointMode::OnMouseEvent(event);
}

std::weak_ptr<ktItem> ktDrawView::TraceCurveMode::FirstPointItem(const wxPoint& pixel)
{
    if (!view_ || !file_ktTraceCurveMode::CanPickAround(pixel))
        return {};
    for (const std::shared_ptr<ktItemTarget>& target : view_->PickClosestTargets(pixel, PickSize, 0))
    {
        const std::shared_ptr<ktItem> item = target ? target->item.lock() : nullptr;
        if (dynamic_cast<const ktPoint*>(item.get()))
            return item;
    }
    return {};
}

void ktDrawView::TraceCurveMode::PlacePoint(wxMouseEvent& event)
{
    const std::weak_ptr<ktItem> pointItem = FirstPointItem(event.GetPosition());
    if (startObject)
    {
        endPointItem = pointItem;
        if (view_)
            view_->ReleaseMouse(false);
        FinishTrace();
        return;
    }
    startPointItem = pointItem;
    if (!candidate_)
        if (ktZoom* zoom = view_ ? view_->GetZoom() : nullptr)
            candidate_ = KRGObject(new gpoint(zoom->ScreenToWorld(event.GetPosition())));
    if (!candidate_ || candidate_->type_code() != graph_type::gpoint)
        return;
    // The start keeps the place it was snapped to; later placements move a fresh point.
    startObject = candidate_;
    candidate_ = KRGObject(new gpoint(s_point(0.0, 0.0)));
    SetTracePoint(startObject->point());
}

void ktDrawView::TraceCurveMode::Finish(wxMouseEvent& event)
{
    if (view_)
        view_->ReleaseMouse(false);
    if (startObject && dragging)
    {
        endPointItem = FirstPointItem(event.GetPosition());
        FinishTrace();
    }
    dragging = 0;
}

void ktDrawView::TraceCurveMode::FinishTrace()
{
    finishing = 1;
    const std::shared_ptr<ktItem> held = curve.lock();
    if (!held || broken_)
    {
        Reset();
        return;
    }
    constexpr double kFullTurn = 2.0 * std::numbers::pi;
    const bool closed = startParam.value == endParam.value;
    const bool roundCurve = traceType == CircleTrace || traceType == EllipseTrace;
    if (closed && !roundCurve)
    {
        Reset();
        return;
    }
    if (traceType == EllipseTrace && closed)
        endParam = KRReal(endParam.value + kFullTurn);
    else if (roundCurve)
    {
        if (reversed)
        {
            std::swap(startParam, endParam);
            std::swap(startPointItem, endPointItem);
        }
        if (startParam.value >= endParam.value)
            endParam = KRReal(endParam.value + kFullTurn);
    }
    else if (startParam.value >= endParam.value)
    {
        std::swap(startParam, endParam);
        std::swap(startPointItem, endPointItem);
    }
    CommitTrace(curve, startParam, endParam, closed, startPointItem, endPointItem);
    Reset();
}

void ktDrawView::TraceCurveMode::DrawTrace(vnDC* dc, ktZoom* zoom, const std::shared_ptr<ktItem>& item)
{
    const bool roundCurve = traceType == CircleTrace || traceType == EllipseTrace;
    if (!view_ || !dc || !zoom || !item || (startParam.value == endParam.value && !roundCurve))
        return;
    ktItemImage* image = view_->GetItemImage(item);
    if (!image)
        return;
    file_ktTraceCurveMode::PropertiesKeeper keeper(*item);
    const ktDisplayProperties& saved = keeper.Saved();
    ktDisplayProperties working = saved;
    working.SetLineStyle(100);
    working.SetLineWidth(saved.GetLineWidth(item->GetDisplayKind()) + TraceWidthIncrease);
    const wxColour colour = saved.GetLineColour(DisplayKind::Selection);
    const int alpha = TransparencyToAlpha(saved.GetTransparency(DisplayKind::Selection));
    working.SetLineColour(wxColour(colour.Red(), colour.Green(), colour.Blue(), static_cast<unsigned char>(alpha)));
    item->GetDisplayProperties() = working;

    double start = startParam.value;
    double end = endParam.value;
    switch (traceType)
    {
    case CircleTrace:
        if (auto* circleImage = dynamic_cast<ktCircleImage*>(image))
        {
            if (reversed)
                std::swap(start, end);
            start = start * 180.0 / std::numbers::pi;
            end = end * 180.0 / std::numbers::pi;
            if (start > end)
                end += 360.0;
            circleImage->DrawCircleArc(dc, zoom, item, start, end);
        }
        break;
    case EllipseTrace:
    case ParabolaTrace:
    case HyperbolaTrace:
        if (auto* conicImage = dynamic_cast<ktConicImage*>(image))
        {
            if (traceType == EllipseTrace)
            {
                if (reversed)
                    std::swap(start, end);
                if (start > end)
                    end += 2.0 * std::numbers::pi;
            }
            else if (start > end)
                std::swap(start, end);
            conicImage->DrawRange(dc, zoom, item, KRReal(start), KRReal(end));
        }
        break;
    default:
        if (auto* curveImage = dynamic_cast<ktLineCacheItemImage*>(image))
        {
            if (start > end)
                std::swap(start, end);
            curveImage->DrawCurve(dc, zoom, item, KRReal(start), KRReal(end));
        }
        break;
    }
}

void ktDrawView::TraceCurveMode::SetTracePoint(const s_point& point)
{
    tracePoint = point;
}

void ktDrawView::TraceCurveMode::OnUndo(wxCommandEvent& event)
{
    if (startObject)
        CancelConstruction();
    else
        event.Skip();
}

wxString ktDrawView::TraceCurveMode::GetStatusText()
{
    return wxGetTranslation("Tracing Curve");
}

void ktDrawView::TraceCurveMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    if (startObject && !broken_)
        if (const std::shared_ptr<ktItem> held = curve.lock())
        {
            DrawTrace(dc, zoom, held);
            DrawCandidate(dc, startObject, true);
        }
    DrawPointMode::DrawOverlay(dc, zoom);
}

void ktDrawView::TraceCurveMode::CancelConstruction()
{
    Reset();
}

void ktDrawView::TraceCurveMode::Reset()
{
    startObject = KRGObject();
    candidate_ = KRGObject();
    finishing = 0;
    curve.reset();
    curveChosen_ = false;
    candidates.clear();
    startParam = KRReal(0.0);
    endParam = KRReal(0.0);
    snapMask_ = DefaultSnapMask;
    dragging = 0;
    reversed = 0;
    startPointItem.reset();
    endPointItem.reset();
    broken_ = false;
    if (!view_)
        return;
    view_->OnUpdate(nullptr, nullptr);
    view_->ReleaseMouse(false);
    if (ktDoc* document = view_->GetDoc())
        document->ClearSelection();
}
