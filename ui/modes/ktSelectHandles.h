#pragma once

// The direct-manipulation handles the selection mode offers beside a single selected item:
// LineInfinite for an infinite line (or, in a graph document, an axis) and Function for a
// function graph whose engine curve has draggable parameters.
//
// The selection mode offers each handle every mouse event before its own logic; OnMouse
// answers whether the handle took it. A drag event only records where the pointer is; the
// idle step applies the whole way since the last step in one document drag edit, so a burst
// of motions costs one solve. The undo bracket ("Drag Selection", or "Scale Axis" for an
// axis) opens when the handle takes a drag and closes at the next event that is not a drag,
// after the way not yet applied has been applied: one drag is one undo step, and nothing
// made between drags can fall into it.
//
// The line handle: a press on the pivot (within the line width + 6 pixels) and a drag
// translate the line; a press near an ordinary line (20 pixels) away from the pivot and a
// drag turn it about the pivot. On an axis the pivot drag rescales the view along that axis
// by the ratio of the new to the old world coordinate (both of one sign, else nothing
// happens in that step), and a press away from the pivot moves the pivot there.
//
// The function handle: a press on the graph (within the line width + 6 pixels) or on a
// control point grabs it; the first drag event after a grab on the graph adds a control
// point there (while the curve takes more), and every drag event moves the grabbed control
// point to the pointer through the engine. Each drag starts from where it was grabbed.
//
// Both reach the document only through the view; an item that has gone, no transform or no
// document makes every operation do nothing. Main thread only.

#include "engine/core/SymScalar.h"
#include "engine/core/KRList.h"
#include "engine/core/KRReal.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"
#include "document/items/ktItemVisitor.h"
#include "ui/modes/ktSelectMode.h"

#include <wx/gdicmn.h>

#include <memory>
#include <vector>

class gobject;
class ktDoc;
class ktDocEditGuard;
class ktItem;
class ktLine;
class vnDC;
class wxIdleEvent;
class wxMouseEvent;

class ktDrawView::SelectMode::LineInfinite
{
public:
    // Beyond the line width, the pixels within which the pointer is on the pivot.
    static constexpr int PivotTolerance = 6;
    // The pixels within which the pointer is near the line.
    static constexpr int LineTolerance = 20;
    // The indicators' size in pixels: the arrows' and the rotation arc's reach, the pivot
    // circle's radius.
    static constexpr int IndicatorReach = 20;
    static constexpr int PivotRadius = 6;

    enum State
    {
        Inert = 0,
        Idle = 1,
        DraggingPivot = 2,
        Rotating = 3,
    };

    // Re-samples the function graphs after the view's scale changed.
    class InvalidateFunctionCaches : public ktItemVisitor
    {
    public:
        void VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle) override;
        void VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle) override;
        void VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle) override;
    };

    // The pivot is the click's foot on the line; without a transform the handle stays inert.
    LineInfinite(ktDrawView* view, const std::weak_ptr<ktItem>& item, const wxPoint& click);
    // Closes a running drag's bracket: one step.
    ~LineInfinite();
    LineInfinite(const LineInfinite&) = delete;
    LineInfinite& operator=(const LineInfinite&) = delete;

    bool OnMouse(ktDrawView* view, const wxMouseEvent& event);
    // Applies the way recorded since the last step; asks the toolkit for more idle time when
    // a move is still pending.
    void OnIdle(ktDrawView* view, wxIdleEvent* event);
    void Draw(ktDrawView* view, vnDC* dc, ktZoom* zoom);

    bool IsOnPivot(ktDrawView* view, const wxPoint& at) const;
    bool IsNearLine(ktDrawView* view, const wxPoint& at) const;

    int GetState() const { return state_; }
    bool IsAxis() const { return isLine_ == 0; }
    const s_point& GetPivot() const { return pivot_; }
    bool IsRotating() const { return rotating_; }
    bool IsOverLine() const { return overLine_; }
    bool IsDragOpen() const { return edit_ != nullptr; }
    std::shared_ptr<ktItem> GetItem() const { return item_.lock(); }

private:
    // The item as a line, with the view's transform and document; null when any is missing.
    ktLine* Resolve(ktDrawView* view, std::shared_ptr<ktItem>& held) const;
    // The move from `applied_` to `current_`, then the new baseline.
    void ApplyStep(ktDrawView* view);
    // The axis rescale of one step; false when the step must change nothing.
    bool RescaleAxis(ktDrawView* view, const ktLine& axis, const s_point& from, const s_point& to);

    int state_ = Inert;
    int isLine_ = 1;
    std::weak_ptr<ktItem> item_;
    s_point pivot_{0.0, 0.0};
    s_point pivotStart_{0.0, 0.0};
    wxPoint current_;
    wxPoint applied_;
    bool baselineSet_ = false;
    bool rotating_ = false;
    bool overLine_ = false;
    std::shared_ptr<ktDocEditGuard> edit_;
};

class ktDrawView::SelectMode::Function
{
public:
    // Beyond the line width, the pixels within which the pointer grabs the graph or a point.
    static constexpr int GrabTolerance = 6;
    static constexpr int PointRadius = 6;
    // Where a control point's parameter is written, from its pixel.
    static constexpr int LabelOffset = 4;
    // The significant digits of the parameter labels.
    static constexpr int LabelDigits = 15;

    struct ControlPoint
    {
        s_point point;
        SymScalar parameter;
    };

    Function(ktDrawView* view, const std::weak_ptr<ktItem>& item, const wxPoint& click);
    // Closes a running drag's bracket: one step.
    ~Function();
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;

    bool OnMouse(ktDrawView* view, const wxMouseEvent& event);
    void OnIdle(ktDrawView* view, wxIdleEvent* event);
    void Draw(ktDrawView* view, vnDC* dc, ktZoom* zoom);

    // Whether the graph point nearest the pointer is within the tolerance; it becomes the
    // anchor then.
    bool GrabCurve(ktDrawView* view, const wxPoint& at);
    // The first control point within the tolerance, in list order; -1 when none.
    int HitControlPoint(ktDrawView* view, const wxPoint& at) const;

    bool IsGrabbed() const { return grabbed_; }
    bool IsOnPoint() const { return onPoint_; }
    bool IsDragOpen() const { return edit_ != nullptr; }
    int GetActiveIndex() const { return activeIndex_; }
    const s_point& GetAnchor() const { return anchor_; }
    // Where the next idle step moves from.
    const wxPoint& GetApplied() const { return applied_; }
    const std::vector<ControlPoint>& GetPoints() const { return points_; }
    std::shared_ptr<ktItem> GetItem() const { return item_.lock(); }
    // The parameter as its label shows it.
    static wxString LabelOf(const SymScalar& parameter);

private:
    // The item's draggable engine curve, with the view's transform and document; null when
    // any is missing.
    gobject* Resolve(ktDrawView* view, std::shared_ptr<ktItem>& held) const;
    // The graph point nearest the world point; the point itself when the curve gives none.
    s_point ProjectOntoCurve(gobject* curve, const s_point& world, KRReal* parameter = nullptr) const;
    int Tolerance(const std::shared_ptr<ktItem>& held) const;
    void AddControlPoint(ktDrawView* view, gobject* curve, const s_point& mouse);
    // The active control point (nothing without one) moves to the world point, in the
    // engine's curve and in the record.
    void SetControlPoint(ktDoc* document, const std::shared_ptr<ktItem>& held, const s_point& mouse);
    void ApplyStep(ktDrawView* view);

    std::weak_ptr<ktItem> item_;
    wxPoint current_;
    wxPoint applied_;
    s_point anchor_{0.0, 0.0};
    bool baselineSet_ = false;
    bool addOnFirstMove_ = false;
    bool onPoint_ = false;
    bool firstPoint_ = true;
    SymScalarList earlierParameters_;
    bool grabbed_ = false;
    int activeIndex_ = -1;
    SymScalar parameter_;
    std::shared_ptr<ktDocEditGuard> edit_;
    std::vector<ControlPoint> points_;
};
