#include "ui/modes/ktSelectHandles.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktFunction.h"
#include "document/items/ktItem.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktZoom.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace file_ktSelectHandles
{
bool IsDrag(const wxMouseEvent& event)
{
    return event.Dragging() && event.LeftIsDown();
}

double PixelDistance(const wxPoint& a, const wxPoint& b)
{
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// The foot of the point on the line, whatever the length of the line's normal.
s_point Foot(const s_point& p, s_line line)
{
    line.normalize();
    return foot_of_perpendicular(p, line);
}

bool IsFinite(const s_point& p)
{
    return std::isfinite(p.x.value) && std::isfinite(p.y.value);
}

int LineWidthOf(const ktItem& item)
{
    ktItem& held = const_cast<ktItem&>(item);
    return std::max(0, held.GetDisplayProperties().GetLineWidth(held.GetDisplayKind()));
}

// The filled arrow head whose tip is the end, 9 pixels long and 6 wide; nothing for a
// direction of no length.
void DrawArrowHead(vnDC* dc, const wxPoint& end, double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    if (!(length > 0))
        return;
    const double ux = dx / length;
    const double uy = dy / length;
    const double bx = end.x - 9 * ux;
    const double by = end.y - 9 * uy;
    const wxPoint corners[3] = {end, wxPoint(static_cast<int>(std::lround(bx - 3 * uy)), static_cast<int>(std::lround(by + 3 * ux))),
                                wxPoint(static_cast<int>(std::lround(bx + 3 * uy)), static_cast<int>(std::lround(by - 3 * ux)))};
    dc->DrawPolygon(3, corners, 0, 0, true);
}

// Saves the context's pen and brush and puts them back, through the null pen and brush.
class PenKeeper
{
public:
    explicit PenKeeper(wxDC* dc) : dc_(dc), pen_(dc->GetPen()), brush_(dc->GetBrush()) {}
    ~PenKeeper()
    {
        dc_->SetPen(wxNullPen);
        dc_->SetBrush(wxNullBrush);
        dc_->SetPen(pen_);
        dc_->SetBrush(brush_);
    }
    PenKeeper(const PenKeeper&) = delete;
    PenKeeper& operator=(const PenKeeper&) = delete;

private:
    wxDC* dc_;
    wxPen pen_;
    wxBrush brush_;
};
} // namespace file_ktSelectHandles

// ---------------------------------------------------------------------------------------
// Function caches

void ktDrawView::SelectMode::LineInfinite::InvalidateFunctionCaches::VisitCartesianFunction(
    ktCartesianFunction& item, const std::weak_ptr<ktItem>&)
{
    item.InvalidateCache();
}

void ktDrawView::SelectMode::LineInfinite::InvalidateFunctionCaches::VisitFunction(ktFunction& item,
                                                                                   const std::weak_ptr<ktItem>&)
{
    item.InvalidateCache();
}

void ktDrawView::SelectMode::LineInfinite::InvalidateFunctionCaches::VisitPolarFunction(
    ktPolarFunction& item, const std::weak_ptr<ktItem>&)
{
    item.InvalidateCache();
}

// ---------------------------------------------------------------------------------------
// The line handle

ktDrawView::SelectMode::LineInfinite::LineInfinite(ktDrawView* view, const std::weak_ptr<ktItem>& item,
                                                   const wxPoint& click)
    : item_(item)
{
    const std::shared_ptr<ktItem> held = item.lock();
    if (held && dynamic_cast<ktLineAxis*>(held.get()))
        isLine_ = 0;
    const auto* line = dynamic_cast<const ktLine*>(held.get());
    ktZoom* zoom = view ? view->GetZoom() : nullptr;
    if (!line || !zoom)
        return;
    pivot_ = file_ktSelectHandles::Foot(zoom->ScreenToWorld(click), line->GetLineValue());
    pivotStart_ = pivot_;
    state_ = Idle;
}

ktDrawView::SelectMode::LineInfinite::~LineInfinite() = default;

ktLine* ktDrawView::SelectMode::LineInfinite::Resolve(ktDrawView* view, std::shared_ptr<ktItem>& held) const
{
    held = item_.lock();
    auto* line = dynamic_cast<ktLine*>(held.get());
    if (!line || !view || !view->GetZoom() || !view->GetDoc())
        return nullptr;
    return line;
}

bool ktDrawView::SelectMode::LineInfinite::IsOnPivot(ktDrawView* view, const wxPoint& at) const
{
    std::shared_ptr<ktItem> held;
    if (!Resolve(view, held))
        return false;
    const wxPoint pivot = view->GetZoom()->WorldToScreenPixel(pivot_);
    return file_ktSelectHandles::PixelDistance(pivot, at) <=
           file_ktSelectHandles::LineWidthOf(*held) + PivotTolerance;
}

bool ktDrawView::SelectMode::LineInfinite::IsNearLine(ktDrawView* view, const wxPoint& at) const
{
    std::shared_ptr<ktItem> held;
    const ktLine* line = Resolve(view, held);
    if (!line)
        return false;
    ktZoom* zoom = view->GetZoom();
    // Measured on the screen: an axis rescale makes world lengths differ between x and y.
    const s_point foot = file_ktSelectHandles::Foot(zoom->ScreenToWorld(at), line->GetLineValue());
    if (!file_ktSelectHandles::IsFinite(foot))
        return false;
    return file_ktSelectHandles::PixelDistance(zoom->WorldToScreenPixel(foot), at) <= LineTolerance;
}

bool ktDrawView::SelectMode::LineInfinite::OnMouse(ktDrawView* view, const wxMouseEvent& event)
{
    std::shared_ptr<ktItem> held;
    const ktLine* line = Resolve(view, held);
    if (!line)
        return false;
    const wxPoint at = event.GetPosition();
    const bool onPivot = IsOnPivot(view, at);
    overLine_ = IsNearLine(view, at);

    if (file_ktSelectHandles::IsDrag(event))
    {
        if (state_ == DraggingPivot || state_ == Rotating)
        {
            current_ = at;
            // The move waits for the idle step; the toolkit sends none unless asked.
            wxWakeUpIdle();
            return true;
        }
        if (state_ != Idle)
            return false;
        if (onPivot)
        {
            state_ = DraggingPivot;
            rotating_ = false;
        }
        else if (isLine_ && overLine_)
        {
            state_ = Rotating;
            rotating_ = true;
        }
        else
        {
            // Not this handle's drag: no bracket opens, so nothing made meanwhile joins one.
            return false;
        }
        edit_ = std::make_shared<ktDocEditGuard>(view->GetDoc(), isLine_ ? wxGetTranslation("Drag Selection")
                                                                         : wxGetTranslation("Scale Axis"));
        edit_->unchanged = 0;
        current_ = at;
        baselineSet_ = false;
        return true;
    }

    // The end of a drag: the way since the last idle step belongs to it.
    if ((state_ == DraggingPivot || state_ == Rotating) && edit_)
        ApplyStep(view);
    state_ = Idle;
    edit_.reset();
    const bool wasRotating = rotating_;
    rotating_ = false;
    if (event.LeftIsDown() && !onPivot && overLine_)
    {
        if (isLine_)
        {
            rotating_ = true;
        }
        else
        {
            // A press on an axis brings its handle there.
            pivot_ = file_ktSelectHandles::Foot(view->GetZoom()->ScreenToWorld(at), line->GetLineValue());
            pivotStart_ = pivot_;
        }
    }
    if (rotating_ != wasRotating)
        view->GetDoc()->UpdateAllViews();
    return event.LeftIsDown() && onPivot;
}

void ktDrawView::SelectMode::LineInfinite::OnIdle(ktDrawView* view, wxIdleEvent* event)
{
    // Only a running drag moves: a step after its bracket closed would be a step of its own.
    if (!edit_)
        return;
    ApplyStep(view);
    if (event && current_ != applied_)
        event->RequestMore();
}

void ktDrawView::SelectMode::LineInfinite::ApplyStep(ktDrawView* view)
{
    std::shared_ptr<ktItem> held;
    const ktLine* line = Resolve(view, held);
    if (!line)
        return;
    if (baselineSet_ && current_ != applied_)
    {
        ktZoom* zoom = view->GetZoom();
        ktDoc* document = view->GetDoc();
        if (state_ == Rotating)
        {
            const s_point towards = zoom->ScreenToWorld(current_);
            const s_line turned = line_through_points(pivot_, towards, line->GetLineValue());
            document->DragSelection(item_, turned, pivot_);
        }
        else if (state_ == DraggingPivot)
        {
            const s_point fromWorld = zoom->ScreenToWorld(applied_);
            const s_point toWorld = zoom->ScreenToWorld(current_);
            const s_point fromView = zoom->ScreenToView(applied_);
            const s_point toView = zoom->ScreenToView(current_);
            bool apply = true;
            if (!isLine_)
                apply = RescaleAxis(view, *line, fromWorld, toWorld);
            if (apply)
            {
                // The selection is the axis alone, which a drag edit leaves where it is; its
                // solve would only cost a step and leave a graph without constraints
                // undetermined, and so undrawn, for the rest of the drag.
                if (isLine_)
                    document->DragSelection(fromWorld, toWorld, fromView, toView);
                // Under a new scale the pointer's world point is another one: the handle
                // stays under the pointer.
                const s_point under = isLine_ ? toWorld : zoom->ScreenToWorld(current_);
                pivot_ = file_ktSelectHandles::Foot(under, line->GetLineValue());
                view->OnUpdate(nullptr, nullptr);
            }
        }
    }
    applied_ = current_;
    baselineSet_ = true;
}

bool ktDrawView::SelectMode::LineInfinite::RescaleAxis(ktDrawView* view, const ktLine& axis, const s_point& from,
                                                       const s_point& to)
{
    const auto* identified = dynamic_cast<const ktLineAxis*>(&axis);
    const bool xAxis = !identified || identified->axisIdentifier == 0;
    const double a = xAxis ? from.x.value : from.y.value;
    const double b = xAxis ? to.x.value : to.y.value;
    const double s = xAxis ? pivotStart_.x.value : pivotStart_.y.value;
    const bool allPositive = a > 0 && b > 0 && s > 0;
    const bool allNegative = a < 0 && b < 0 && s < 0;
    if (!allPositive && !allNegative)
        return false;
    ktZoom* zoom = view->GetZoom();
    const double sx = xAxis ? zoom->GetModelScaleX() * (b / a) : zoom->GetModelScaleX();
    const double sy = xAxis ? zoom->GetModelScaleY() : zoom->GetModelScaleY() * (b / a);
    if (!std::isfinite(sx) || !std::isfinite(sy) || !ktZoom::IsValidScale(sx, sy))
        return false;
    {
        ktZoom::ChangeBatch batch(zoom, zoom_change::ModelScale);
        zoom->SetModelScale(sx, sy);
    }
    ktDoc* document = view->GetDoc();
    InvalidateFunctionCaches invalidate;
    document->VisitItems(invalidate, ktDoc::VisitOrder::Storage);
    // The graphs without a domain of their own are sampled over the new visible range.
    view->PublishXRanges();
    document->Modify(true);
    return true;
}

void ktDrawView::SelectMode::LineInfinite::Draw(ktDrawView* view, vnDC* dc, ktZoom* zoom)
{
    std::shared_ptr<ktItem> held;
    const ktLine* line = Resolve(view, held);
    if (!line || !zoom || !dc || !dc->GetDC())
        return;
    const s_line value = line->GetLineValue();
    pivot_ = file_ktSelectHandles::Foot(pivot_, value);
    if (!file_ktSelectHandles::IsFinite(pivot_))
        return;
    const wxPoint p = zoom->WorldToScreenPixel(pivot_);
    wxDC* target = dc->GetDC();
    file_ktSelectHandles::PenKeeper keeper(target);
    const ktDisplayProperties& record = held->GetDisplayProperties();
    const wxPen pen = record.CreatePen(3);
    target->SetPen(pen);
    const wxBrush solid(pen.GetColour(), wxBRUSHSTYLE_SOLID);
    const int r = IndicatorReach;
    if (rotating_)
    {
        target->SetBrush(*wxTRANSPARENT_BRUSH);
        // A quarter arc, counter-clockwise on the screen from above the pivot to its right.
        dc->DrawArc(p.x + r, p.y, p.x, p.y - r, p.x, p.y);
        target->SetBrush(solid);
        // The arc ends going down at its right end.
        file_ktSelectHandles::DrawArrowHead(dc, wxPoint(p.x + r, p.y), 0, 1);
    }
    else
    {
        // Along the normal for a line (the way it translates), along the axis for an axis
        // (the way it scales); on the screen, so y points down.
        const s_point origin = zoom->WorldToScreen(pivot_);
        s_vector way = isLine_ ? s_vector(value.normal.x, value.normal.y)
                               : s_vector(value.normal.y, -value.normal.x);
        const s_point ahead = zoom->WorldToScreen(s_point(pivot_ + way));
        double dx = ahead.x.value - origin.x.value;
        double dy = ahead.y.value - origin.y.value;
        const double length = std::hypot(dx, dy);
        if (length > 0 && std::isfinite(length))
        {
            dx /= length;
            dy /= length;
            target->SetBrush(solid);
            for (const int side : {1, -1})
            {
                const wxPoint tip(p.x + static_cast<int>(std::lround(side * r * dx)),
                                  p.y + static_cast<int>(std::lround(side * r * dy)));
                file_ktSelectHandles::DrawArrowHead(dc, tip, side * dx, side * dy);
            }
        }
    }
    target->SetPen(record.CreatePen(1));
    target->SetBrush(*wxWHITE_BRUSH);
    dc->DrawCircle(p, PivotRadius);
}

// ---------------------------------------------------------------------------------------
// The function handle

ktDrawView::SelectMode::Function::Function(ktDrawView* view, const std::weak_ptr<ktItem>& item, const wxPoint& click)
    : item_(item)
{
    std::shared_ptr<ktItem> held;
    if (gobject* curve = Resolve(view, held))
        anchor_ = ProjectOntoCurve(curve, view->GetZoom()->ScreenToWorld(click));
}

ktDrawView::SelectMode::Function::~Function() = default;

gobject* ktDrawView::SelectMode::Function::Resolve(ktDrawView* view, std::shared_ptr<ktItem>& held) const
{
    held = item_.lock();
    auto* function = dynamic_cast<ktFunction*>(held.get());
    if (!function || !view || !view->GetZoom() || !view->GetDoc())
        return nullptr;
    return function->GetEngineObject().as_curve();
}

s_point ktDrawView::SelectMode::Function::ProjectOntoCurve(gobject* curve, const s_point& world,
                                                          KRReal* parameter) const
{
    KRReal t(0.0);
    int status = 0;
    const s_point foot = curve->project_point(world, t, status);
    if (parameter)
        *parameter = t;
    return file_ktSelectHandles::IsFinite(foot) ? foot : world;
}

int ktDrawView::SelectMode::Function::Tolerance(const std::shared_ptr<ktItem>& held) const
{
    return file_ktSelectHandles::LineWidthOf(*held) + GrabTolerance;
}

bool ktDrawView::SelectMode::Function::GrabCurve(ktDrawView* view, const wxPoint& at)
{
    std::shared_ptr<ktItem> held;
    gobject* curve = Resolve(view, held);
    if (!curve)
        return false;
    ktZoom* zoom = view->GetZoom();
    const s_point nearest = ProjectOntoCurve(curve, zoom->ScreenToWorld(at));
    if (file_ktSelectHandles::PixelDistance(zoom->WorldToScreenPixel(nearest), at) > Tolerance(held))
        return false;
    anchor_ = nearest;
    return true;
}

int ktDrawView::SelectMode::Function::HitControlPoint(ktDrawView* view, const wxPoint& at) const
{
    std::shared_ptr<ktItem> held;
    if (!Resolve(view, held))
        return -1;
    ktZoom* zoom = view->GetZoom();
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (file_ktSelectHandles::PixelDistance(zoom->WorldToScreenPixel(points_[i].point), at) <= Tolerance(held))
            return static_cast<int>(i);
    return -1;
}

void ktDrawView::SelectMode::Function::SetControlPoint(ktDoc* document, const std::shared_ptr<ktItem>& held,
                                                       const s_point& mouse)
{
    if (activeIndex_ < 0 || activeIndex_ >= static_cast<int>(points_.size()))
        return;
    ControlPoint& point = points_[activeIndex_];
    if (Corvane* engine = document->GetEngine())
        engine->MoveDragHandle(KRGObject(held->GetEngineObject()), point.point.x, point.point.y, mouse.x, mouse.y,
                               point.parameter);
    point.point = mouse;
}

bool ktDrawView::SelectMode::Function::OnMouse(ktDrawView* view, const wxMouseEvent& event)
{
    std::shared_ptr<ktItem> held;
    gobject* curve = Resolve(view, held);
    if (!curve)
        return false;
    ktDoc* document = view->GetDoc();
    ktZoom* zoom = view->GetZoom();
    const wxPoint at = event.GetPosition();

    if (file_ktSelectHandles::IsDrag(event) && !event.ButtonDClick() && grabbed_)
    {
        // One bracket for the whole drag.
        if (!edit_)
        {
            edit_ = std::make_shared<ktDocEditGuard>(document, wxGetTranslation("Drag Selection"));
            edit_->unchanged = 0;
        }
        held->SetSelected(true);
        current_ = at;
        const s_point mouse = zoom->ScreenToWorld(at);
        if (addOnFirstMove_)
        {
            addOnFirstMove_ = false;
            AddControlPoint(view, curve, mouse);
        }
        else
        {
            SetControlPoint(document, held, mouse);
        }
        wxWakeUpIdle();
        return true;
    }

    // The end of a drag: the way since the last idle step belongs to it.
    if (edit_)
        ApplyStep(view);
    bool consumed = false;
    addOnFirstMove_ = true;
    onPoint_ = false;
    if (event.LeftIsDown())
    {
        grabbed_ = GrabCurve(view, at);
        const int hit = HitControlPoint(view, at);
        if (hit >= 0)
        {
            activeIndex_ = hit;
            parameter_ = points_[hit].parameter;
            addOnFirstMove_ = false;
            onPoint_ = true;
            grabbed_ = true;
        }
        if (grabbed_)
        {
            // Every drag starts where it was grabbed, never where the last one ended.
            applied_ = at;
            current_ = at;
            baselineSet_ = true;
        }
    }
    else if (event.LeftUp() && grabbed_ && !GrabCurve(view, at))
    {
        consumed = true;
        view->ReleaseMouse(false);
    }
    edit_.reset();
    return consumed;
}

void ktDrawView::SelectMode::Function::AddControlPoint(ktDrawView* view, gobject* curve, const s_point& mouse)
{
    activeIndex_ = -1;
    ktDoc* document = view->GetDoc();
    Corvane* engine = document->GetEngine();
    const std::shared_ptr<ktItem> held = item_.lock();
    if (!engine || !held)
        return;
    const KRGObject object(held->GetEngineObject());
    if (static_cast<int>(points_.size()) >= engine->GetDragHandleCount(object))
        return;
    if (!firstPoint_)
        earlierParameters_.Append(parameter_);
    firstPoint_ = false;
    KRReal raw(0.0);
    const int code = curve->type_code();
    if (code == graph_type::SymGFunction)
        raw = anchor_.x;
    else if (code == graph_type::SymGPolarFunction || code == graph_type::SymGParametricCurve ||
             code == graph_type::SymGDraggableParametricCurve)
        ProjectOntoCurve(curve, anchor_, &raw);
    parameter_ = engine->AddDragHandle(object, raw, anchor_.x, anchor_.y, mouse.x, mouse.y, earlierParameters_);
    if (parameter_.IsZero())
        return;
    points_.push_back(ControlPoint{mouse, parameter_});
    activeIndex_ = static_cast<int>(points_.size()) - 1;
}

void ktDrawView::SelectMode::Function::OnIdle(ktDrawView* view, wxIdleEvent* event)
{
    if (!edit_)
        return;
    ApplyStep(view);
    if (event && current_ != applied_)
        event->RequestMore();
}

void ktDrawView::SelectMode::Function::ApplyStep(ktDrawView* view)
{
    std::shared_ptr<ktItem> held;
    gobject* curve = Resolve(view, held);
    if (!curve)
        return;
    if (baselineSet_ && current_ != applied_)
    {
        ktZoom* zoom = view->GetZoom();
        const s_point to = zoom->ScreenToWorld(current_);
        view->GetDoc()->DragSelection(zoom->ScreenToWorld(applied_), to, zoom->ScreenToView(applied_),
                                      zoom->ScreenToView(current_));
        anchor_ = ProjectOntoCurve(curve, to);
        view->OnUpdate(nullptr, nullptr);
    }
    applied_ = current_;
    baselineSet_ = true;
}

wxString ktDrawView::SelectMode::Function::LabelOf(const SymScalar& parameter)
{
    SymScalar copy = parameter;
    return wxString(copy.AsString(LabelDigits));
}

void ktDrawView::SelectMode::Function::Draw(ktDrawView* view, vnDC* dc, ktZoom* zoom)
{
    std::shared_ptr<ktItem> held;
    gobject* curve = Resolve(view, held);
    if (!curve || !zoom || !dc || !dc->GetDC())
        return;
    wxDC* target = dc->GetDC();
    file_ktSelectHandles::PenKeeper keeper(target);
    const ktDisplayProperties& record = held->GetDisplayProperties();
    constexpr ktDisplayKind kTextKind = 8;
    wxFont font = record.GetTextFont(kTextKind);
    const int factor = std::max(1, static_cast<int>(zoom->GetZoomFactor().value));
    if (font.IsOk() && factor > 1)
        font.SetPointSize(font.GetPointSize() * factor);
    const wxFont savedFont = target->GetFont();
    const wxColour savedText = target->GetTextForeground();
    if (font.IsOk())
        target->SetFont(font);
    target->SetTextForeground(record.GetTextColour(kTextKind));
    for (ControlPoint& point : points_)
    {
        point.point = ProjectOntoCurve(curve, point.point);
        if (!file_ktSelectHandles::IsFinite(point.point))
            continue;
        const wxPoint p = zoom->WorldToScreenPixel(point.point);
        dc->DrawText(LabelOf(point.parameter), p.x + LabelOffset, p.y + LabelOffset);
        target->SetPen(record.CreatePen(1));
        target->SetBrush(*wxWHITE_BRUSH);
        dc->DrawCircle(p, PointRadius);
    }
    target->SetFont(savedFont);
    target->SetTextForeground(savedText);
}
