// The members of Corvane that edit a built figure: new constraint values, curve parameters
// and domains, and the drags of the selection, of a line and of a curve's handles.
//
// A drag never plans by itself. It moves the dragged objects' numbers, lets them and what
// hangs on them push their values into the variable engine, and opens a trial of the solver
// in which they count as known; the document's next ResolveConstraints solves the rest of the
// figure around them and closes the trial. Drag vectors, target lines and domain ends come
// from the mouse and from documents: values that are not finite numbers are taken in the
// extended-real kinds (plus or minus infinity, indeterminate), never as raw doubles.

#include "engine/facade/Corvane.h"

#include "engine/core/KRList.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/CurveDomainUpdatedNotificationHandler.h"
#include "engine/facade/HeldObjects.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/geometry/SymParametricCurve.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymDraggableCurves.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "engine/symgeom/SymLoci.h"
#include "engine/symgeom/SymParametricCurves.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace
{
int Code(const gobject* object)
{
    return object ? object->type_code() : -1;
}

// A double the C library made infinite or NaN, in the extended-real kind that says so.
KRReal Extended(KRReal x)
{
    if (x.kind != KRReal::Finite || std::isfinite(x.value))
        return x;
    if (std::isnan(x.value))
        return KRReal().SetKind(KRReal::Indeterminate);
    return KRReal().SetKind(x.value > 0 ? KRReal::PlusInfinity : KRReal::MinusInfinity);
}

using held_objects::Present;

// The incident edges of the object, held.
std::vector<KRGObject> EdgesOf(const gobject& object)
{
    const gob_list* incidence = object.incidence();
    return incidence ? Present(*incidence) : std::vector<KRGObject>();
}


bool IsNumber(const SymScalar& value)
{
    return value.Node() && value.Node()->IsNumber();
}

bool SelectedOrDraggedInCorvaneEditing(const gobject* object)
{
    return object && (object->is_selected() || (object->view_flags & view_flag::Dragged) != 0);
}

bool BothEndsPoints(const edge& e)
{
    return Code(e.first_end) == graph_type::gpoint && Code(e.second_end) == graph_type::gpoint;
}

// A coordinates constraint pins the point where it stands.
bool PinnedByCoordinates(const gobject& point)
{
    for (const KRGObject& e : EdgesOf(point))
        if (e->type_code() == graph_type::gcoordinates && static_cast<const gcoordinates&>(*e).IsFixed())
            return true;
    return false;
}

bool IsDomainCurve(int code)
{
    return code == graph_type::SymGFunction || code == graph_type::SymGPolarFunction ||
           code == graph_type::SymGParametricCurve || code == graph_type::SymGDraggableParametricCurve;
}

// The object's defining points moved with the drag: it follows them (a circle its centre and
// point, a segment or vector its ends, a central conic its three points). False when it has
// none of them among the dragged.
bool FollowDraggedParts(gobject& object)
{
    switch (object.type_code())
    {
    case graph_type::gcircle:
    {
        auto& circle = static_cast<gcircle&>(object);
        if (!SelectedOrDraggedInCorvaneEditing(circle.centre()) && !SelectedOrDraggedInCorvaneEditing(circle.through_point()))
            return false;
        circle.update_from_parts();
        return true;
    }
    case graph_type::gsegment:
    case graph_type::gvector:
    {
        auto& segment = static_cast<gsegment&>(object);
        if (!SelectedOrDraggedInCorvaneEditing(segment.first_end()) && !SelectedOrDraggedInCorvaneEditing(segment.second_end()))
            return false;
        segment.update_line();
        return true;
    }
    case graph_type::gcentral_conic:
    {
        auto& conic = static_cast<gcentral_conic&>(object);
        if (!SelectedOrDraggedInCorvaneEditing(conic.first_object()) && !SelectedOrDraggedInCorvaneEditing(conic.second_object()) &&
            !SelectedOrDraggedInCorvaneEditing(conic.third_object()))
            return false;
        conic.follow_parts();
        if (auto* part = dynamic_cast<SymGBasicEllipse*>(&object))
            part->SetFromNumeric();
        return true;
    }
    default:
        return false;
    }
}

// The range (lower, upper) mapped as a graph's range is: its ends on the x axis carried by the
// transform, their abscissae in increasing order.
void MapRange(const transform& t, KRReal& lower, KRReal& upper)
{
    const KRReal a = t.apply_to_point(s_point(lower, KRReal(0.0))).x;
    const KRReal b = t.apply_to_point(s_point(upper, KRReal(0.0))).x;
    lower = b < a ? b : a;
    upper = b < a ? a : b;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Constraint values

void Corvane::SetConstraintValue(const KRGObject& constraint, const SymScalar& value)
{
    if (!constraint)
        return;
    solver_.end_trial();
    const int code = constraint->type_code();
    auto* quantity = dynamic_cast<QuantitativeSymEdge*>(constraint.Get());
    const bool quantitative = code == graph_type::gdistance || code == graph_type::gangle ||
                              code == graph_type::gdirection || code == graph_type::gradius ||
                              code == graph_type::ganimation || code == graph_type::gproportionalpoint;
    if (quantity && quantitative && value.Node())
    {
        // What the algebra may assume of the value: a distance between points is never
        // negative, an angle's sine never is.
        KnownSign sign = KnownSign::Unknown;
        if (code == graph_type::gdistance && BothEndsPoints(static_cast<const edge&>(*constraint)))
            sign = KnownSign::NonNegative;
        else if (code == graph_type::gangle)
            sign = KnownSign::UnsignedAngle;
        if (sign != KnownSign::Unknown)
            value.Node()->SetSignHint(sign);
        quantity->SetValue(value);
        if (IsNumber(value))
        {
            quantity->SetNumericValue(value.CachedValue());
            if (sign != KnownSign::Unknown && quantity->GetValueRef().Node())
                quantity->GetValueRef().Node()->SetSignHint(sign);
        }
        quantity->UntieValue();
        constraint->AttachSymbolic(variables_);
    }
    constraint->ApplySymbolicValue();
    InvalidateVariables();
}

void Corvane::SetVectorConstraintValue(const KRGObject& constraint, const SymVector& value)
{
    if (!constraint)
        return;
    solver_.end_trial();
    const int code = constraint->type_code();
    auto* vector = dynamic_cast<VectorSymEdge*>(constraint.Get());
    if (vector && (code == graph_type::gcoordinates || code == graph_type::gvector_difference))
    {
        const SymScalar x = value.GetX(), y = value.GetY();
        vector->SetComponent(0, x);
        vector->SetComponent(1, y);
        s_vector numeric = constraint->direction();
        if (IsNumber(x))
            numeric.x = x.CachedValue();
        if (IsNumber(y))
            numeric.y = y.CachedValue();
        if (code == graph_type::gcoordinates)
            static_cast<gcoordinates&>(*constraint).SetNumericCoordinates(numeric.x, numeric.y);
        else
            static_cast<gvector_difference&>(*constraint).set_direction(numeric);
        vector->ClearVertices();
    }
    constraint->ApplySymbolicValue();
    InvalidateVariables();
}

bool Corvane::RemoveConflictingIncidences(const KRGObject& point, KRGObjectNotificationHandler* handler)
{
    if (!point)
        return false;
    ClearMarks();
    bool marked = false;
    for (const KRGObject& incidence : EdgesOf(*point))
    {
        const auto& e = static_cast<const edge&>(*incidence);
        if (e.type_code() != graph_type::gincidence || e.first_end != point.Get() || !e.second_end)
            continue;
        for (const KRGObject& other : EdgesOf(*e.second_end))
        {
            const auto* equation = dynamic_cast<const SymLineEquation*>(other.Get());
            if (equation && equation->GetEquationFlag())
            {
                incidence->set_plan_flag(plan_flag::Marked, true);
                marked = true;
                break;
            }
        }
    }
    if (marked)
        RemoveMarkedObjects(handler, false);
    return marked;
}

// ---------------------------------------------------------------------------------------
// Curve parameters and domains

void Corvane::SetCurveParameter(const KRGObject& curve, const SymScalar& parameter, const KRReal& lower,
                                const KRReal& upper)
{
    auto* parametric = dynamic_cast<SymGAbstractParametricCurve*>(curve.Get());
    if (!parametric)
        return;
    solver_.end_trial();
    if (parameter.Node())
    {
        if (auto* locus = dynamic_cast<SymGAbstractLocus*>(curve.Get()))
            locus->GetValueRef() = parameter;
        if (auto* draggable = dynamic_cast<SymGDraggableParametricCurve*>(curve.Get()))
            draggable->SetCurve(draggable->GetXExpression(), draggable->GetYExpression(), parameter);
        else if (auto* plain = dynamic_cast<SymGParametricCurve*>(curve.Get()))
            plain->SetParametricCurve(SymParametricCurve(plain->GetXExpression(), plain->GetYExpression(), parameter));
    }
    parametric->SetRange(Extended(lower), Extended(upper));
    curve->AttachSymbolic(variables_);
    solver_.changed = true;
}

void Corvane::PropagateCurveDomain(const KRGObject& curve, CurveDomainUpdatedNotificationHandler* handler,
                                   const KRGObject& from)
{
    // Depth first, as a recursion from image to image would go, with the frames kept here:
    // a long chain of images costs no stack, and each curve is visited once.
    struct Frame
    {
        KRGObject curve;
        KRGObject from;
        std::vector<KRGObject> edges;
        std::size_t next = 0;
    };
    if (!curve)
        return;
    std::unordered_set<const gobject*> visited{curve.Get()};
    std::vector<Frame> frames;
    frames.push_back(Frame{curve, from, EdgesOf(*curve)});
    while (!frames.empty())
    {
        Frame& frame = frames.back();
        if (frame.next == frame.edges.size())
        {
            frames.pop_back();
            continue;
        }
        const KRGObject e = frame.edges[frame.next++];
        if (e->type_code() != graph_type::gimage)
            continue;
        const auto& link = static_cast<const gimage&>(*e);
        auto* transformation = dynamic_cast<gtransform*>(link.other_end(frame.curve.Get()));
        gobject* image = link.pair && transformation ? link.pair->other_end(transformation) : nullptr;
        if (!image || image == frame.from.Get() || !IsDomainCurve(image->type_code()) ||
            !visited.insert(image).second)
            continue;
        const auto* source = dynamic_cast<const SymGAbstractParametricCurve*>(frame.curve.Get());
        auto* target = dynamic_cast<SymGAbstractParametricCurve*>(image);
        if (!source || !target)
            continue;
        const transform t =
            link.is_source == 0 ? transformation->get_transform().inverse() : transformation->get_transform();
        KRReal lower = source->RangeStart(), upper = source->RangeEnd();
        const int imageCode = image->type_code();
        const bool parametric =
            imageCode == graph_type::SymGParametricCurve || imageCode == graph_type::SymGDraggableParametricCurve;
        if (lower == upper && lower.kind == upper.kind && parametric)
            target->SetRange(KRReal(-10.0), KRReal(10.0));
        else
        {
            target->SetRange(lower, upper);
            const int kind = transformation->type_code();
            if (imageCode == graph_type::SymGFunction &&
                (kind == graph_type::gtranslation || kind == graph_type::gdilatation))
            {
                MapRange(t, lower, upper);
                target->SetRange(lower, upper);
            }
        }
        const KRGObject held(image);
        if (handler)
            handler->domainUpdated(held);
        frames.push_back(Frame{held, frame.curve, EdgesOf(*image)});
    }
}

// ---------------------------------------------------------------------------------------
// Dragging

bool Corvane::DragSelection(const KRReal& dx, const KRReal& dy)
{
    const s_vector displacement(Extended(dx), Extended(dy));
    const transform t = translation_transform(displacement);
    const std::vector<KRGObject> objects = Present(solver_.objects);
    for (const KRGObject& object : objects)
        object->set_view_flag(view_flag::Dragged, false);
    for (const KRGObject& object : objects)
        object->drag_parts();

    symbolicResultsStale_ = false;
    std::vector<KRGObject> collected;
    for (const KRGObject& object : objects)
        if (SelectedOrDraggedInCorvaneEditing(object.Get()))
            collected.push_back(object);
    if (!collected.empty())
        symbolicResultsStale_ = true;

    bool moved = false;
    for (const KRGObject& object : collected)
    {
        if (!object->is_fixed())
        {
            bool passedOver = false;
            switch (object->type_code())
            {
            case graph_type::gbasic_circle:
            case graph_type::gcircle:
            case graph_type::gline:
                object->apply_transform(t);
                moved = true;
                break;
            case graph_type::gpoint:
                if (!PinnedByCoordinates(*object))
                {
                    object->drag_to(displacement);
                    moved = true;
                }
                else
                    passedOver = !moved;
                break;
            case graph_type::SymGFunction:
                // A graph is its expression: the drag moves its handles, not the graph.
                moved = true;
                break;
            default:
                object->apply_transform(t);
                if (!object->is_edge())
                    moved = true;
                else
                    passedOver = !moved;
                break;
            }
            if (passedOver)
                continue;
            object->RequeueSymbolic(variables_);
            object->PushSymbolic(variables_);
        }
        if (moved)
            RefreshObjectVariables(object);
    }

    if (moved)
        for (const KRGObject& object : objects)
            if (FollowDraggedParts(*object))
                RefreshObjectVariables(object);

    solver_.begin_trial();
    for (const KRGObject& object : collected)
    {
        RefreshObjectVariables(object);
        solver_.MoveToEnd(object.Get());
    }
    return moved;
}

bool Corvane::DragLine(const KRGObject& line, const s_line& target, const s_point& grab)
{
    if (Code(line.Get()) != graph_type::gline)
        return false;
    auto& moving = static_cast<gline&>(*line);
    moving.reference_point = s_point(Extended(grab.x), Extended(grab.y));
    s_line next(Extended(target.normal.x), Extended(target.normal.y), Extended(target.c));
    // The line keeps its orientation: a target facing the other way is turned round.
    const s_line current = moving.line();
    if (next.normal.x * current.normal.x + next.normal.y * current.normal.y < KRReal(0.0))
        next = s_line(-next.normal.x, -next.normal.y, -next.c);
    solver_.begin_trial();
    solver_.MoveToEnd(line.Get());
    moving.SetLine(next);
    solver_.MoveToEnd(line.Get());
    RefreshObjectVariables(line);
    return true;
}

void Corvane::RefreshObjectVariables(const KRGObject& object)
{
    if (!object)
        return;
    object->RequeueSymbolic(variables_);
    object->PushSymbolic(variables_);
    for (const KRGObject& e : EdgesOf(*object))
    {
        const int code = e->type_code();
        if (code == graph_type::gimage || code == graph_type::gdependency)
            if (gobject* other = static_cast<edge&>(*e).other_end(object.Get()))
            {
                other->RequeueSymbolic(variables_);
                other->PushSymbolic(variables_);
            }
        e->RequeueSymbolic(variables_);
        e->PushSymbolic(variables_);
    }
    variablesDirty_ = true;
}

// ---------------------------------------------------------------------------------------
// Drag handles of draggable curves

int Corvane::GetDragHandleCount(const KRGObject& curve)
{
    const SymDraggableCurve* draggable = ToSymDraggableCurve(curve.Get());
    return draggable ? draggable->GetParameterCount() : 0;
}

SymScalar Corvane::AddDragHandle(const KRGObject& curve, const KRReal& number, const KRReal& startX,
                                 const KRReal& startY, const KRReal& endX, const KRReal& endY,
                                 const SymScalarList& dragged)
{
    SymDraggableCurve* draggable = ToSymDraggableCurve(curve.Get());
    // An image follows its source: only the source's handles move it.
    if (!draggable || curve->has_image_edge())
        return SymScalar(0);
    if (dragged.Count() >= draggable->GetParameterCount())
        return SymScalar(0);
    const int i = draggable->ChooseParameter(s_point(Extended(number), Extended(endY)), dragged);
    int status = 0;
    const KRReal v = draggable->Drag(i, draggable->GetParameterValue(i), s_point(Extended(startX), Extended(startY)),
                                     s_point(Extended(endX), Extended(endY)), status);
    draggable->SetParameterValue(i, v);
    RefreshObjectVariables(curve);
    return draggable->GetParameterAt(i);
}

void Corvane::MoveDragHandle(const KRGObject& curve, const KRReal& startX, const KRReal& startY, const KRReal& endX,
                             const KRReal& endY, const SymScalar& parameter)
{
    SymDraggableCurve* draggable = ToSymDraggableCurve(curve.Get());
    if (!draggable)
        return;
    const int i = draggable->IndexOfParameter(parameter);
    if (i < 0)
        return;
    int status = 0;
    const KRReal v = draggable->Drag(i, draggable->GetParameterValue(i), s_point(Extended(startX), Extended(startY)),
                                     s_point(Extended(endX), Extended(endY)), status);
    draggable->SetParameterValue(i, v);
    RefreshObjectVariables(curve);
}
