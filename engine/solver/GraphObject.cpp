#include "engine/solver/GraphObject.h"

#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/Transformations.h"

#include <atomic>

// ---------------------------------------------------------------------------------------
// Anchoring count

namespace {

// Atomic because engines may live on other threads; order does not matter, only that an
// anchoring made before a hand-over is seen after it.
std::atomic<std::uint64_t> g_anchorings{0};

} // namespace

std::uint64_t anchoring_count()
{
    return g_anchorings.load(std::memory_order_relaxed);
}

void note_anchoring()
{
    g_anchorings.fetch_add(1, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------
// gobject

gobject::gobject() = default;

gobject::~gobject() = default;

int gobject::type_code() const
{
    return graph_type::gobject;
}

int gobject::ce_type() const
{
    return engine_category::Other;
}

void gobject::set_state(int newState)
{
    status = static_cast<std::uint16_t>((status & ~object_state::Mask) | (newState & object_state::Mask));
}

void gobject::set_dof(int count)
{
    plan_flags = static_cast<std::uint16_t>((plan_flags & ~plan_flag::DofMask) |
                                            ((count << plan_flag::DofShift) & plan_flag::DofMask));
}

void gobject::set_plan_flag(std::uint16_t bits, bool on)
{
    plan_flags = static_cast<std::uint16_t>(on ? plan_flags | bits : plan_flags & ~bits);
}

void gobject::set_view_flag(std::uint16_t bits, bool on)
{
    view_flags = static_cast<std::uint16_t>(on ? view_flags | bits : view_flags & ~bits);
}

void gobject::attach_edge(edge* e)
{
    if (!incidence_)
        incidence_ = std::make_unique<sorted_by_ce_type_gob_list>();
    incidence_->append(e);
}

void gobject::detach_edge(edge* e)
{
    if (incidence_)
        incidence_->remove(e);
}

edge* gobject::first_edge()
{
    return incidence_ ? static_cast<edge*>(incidence_->first()) : nullptr;
}

edge* gobject::next_edge()
{
    return incidence_ ? static_cast<edge*>(incidence_->next()) : nullptr;
}

edge* gobject::first_open_edge()
{
    return incidence_ ? static_cast<edge*>(incidence_->first_open()) : nullptr;
}

edge* gobject::next_open_edge()
{
    return incidence_ ? static_cast<edge*>(incidence_->next_open()) : nullptr;
}

namespace {

// Calls the test on every non-deleted incident edge, in list order, until it answers true;
// answers that edge. Its own iterator: the test may walk any incidence list, this one too.
template <class Test>
edge* FindIncident(const sorted_by_ce_type_gob_list* incidence, Test test)
{
    if (!incidence)
        return nullptr;
    gob_list_iterator walk(*incidence);
    while (gobject* object = walk.next())
    {
        edge* e = static_cast<edge*>(object);
        if (test(*e))
            return e;
    }
    return nullptr;
}

} // namespace

edge* gobject::edge_to(const gobject* object) const
{
    return FindIncident(incidence_.get(), [&](const edge& e) { return e.is_edge() && e.other_end(this) == object; });
}

edge* gobject::edge_of_type_to(const gobject* object, int typeCode) const
{
    return FindIncident(incidence_.get(),
                        [&](const edge& e) { return e.type_code() == typeCode && e.other_end(this) == object; });
}

bool gobject::is_adjacent(const gobject* object) const
{
    return FindIncident(incidence_.get(), [&](const edge& e) { return e.other_end(this) == object; }) != nullptr;
}

gobject* gobject::neighbour_of_type(int typeCode) const
{
    gobject* found = nullptr;
    FindIncident(incidence_.get(), [&](const edge& e) {
        gobject* other = e.other_end(this);
        if (other && other->type_code() == typeCode)
            found = other;
        return found != nullptr;
    });
    return found;
}

bool gobject::is_incident_to(const gobject* object) const
{
    return edge_of_type_to(object, graph_type::gincidence) != nullptr;
}

bool gobject::is_tangent_to(const gobject* object) const
{
    return edge_of_type_to(object, graph_type::gtangency) != nullptr;
}

bool gobject::has_image_edge() const
{
    return FindIncident(incidence_.get(), [](const edge& e) {
               return e.type_code() == graph_type::gimage && static_cast<const gimage&>(e).is_source == 0;
           }) != nullptr;
}

// The first incident edge to the object says the object lies on this one: an incidence, an
// on-curve or animation edge, or this parabola's edge to its vertex.
bool gobject::lies_on(const gobject* object) const
{
    const edge* e = edge_to(object);
    if (!e)
        return false;
    switch (e->type_code())
    {
    case graph_type::gincidence:
    case graph_type::gon_curve:
    case graph_type::ganimation:
    case graph_type::gproportionalpoint:
        return true;
    case graph_type::gconic_focus:
        // The first defining point of a parabola is its vertex, a point on the curve.
        return static_cast<const gconic_focus*>(e)->focus_index() == 0 &&
               type_code() == graph_type::gcentral_conic &&
               static_cast<const gcentral_conic*>(this)->conic().kind == kind_parabola;
    default:
        return false;
    }
}

namespace {

bool IsIncidenceLike(const edge& e)
{
    return e.type_code() == graph_type::gincidence || e.type_code() == graph_type::gon_curve;
}

} // namespace

gobject* gobject::common_recomputed_carrier(const gobject* object) const
{
    gobject* found = nullptr;
    FindIncident(incidence_.get(), [&](const edge& e) {
        if (!IsIncidenceLike(e))
            return false;
        gobject* carrier = e.other_end(this);
        if (!carrier || (carrier->plan_flags & plan_flag::Recomputed) == 0)
            return false;
        const edge* back = carrier->edge_to(object);
        if (back && IsIncidenceLike(*back))
            found = carrier;
        return found != nullptr;
    });
    return found;
}

bool gobject::lines_bound_together(const gobject* other) const
{
    if (!other || !is_line_like() || !other->is_line_like())
        return false;
    if (FindIncident(incidence_.get(), [&](const edge& e) {
            return e.type_code() == graph_type::gangle && e.other_end(this) == other && e.has_fixed_value();
        }))
        return true;
    int common = 0;
    FindIncident(incidence_.get(), [&](const edge& e) {
        if (e.type_code() == graph_type::gincidence)
        {
            const gobject* shared = e.other_end(this);
            if (shared && shared->is_incident_to(other))
                ++common;
        }
        return common > 1;
    });
    return common > 1;
}

void gobject::recount_constraints()
{
    int count = 0;
    FindIncident(incidence_.get(), [&](const edge& e) {
        count += e.dof();
        return false;
    });
    if (anchor_flags & (anchor_flag::Fixed | anchor_flag::Anchored))
        count += anchor_flag::PinnedDof;
    constraint_count = count;
}

void gobject::copy_view_attributes(const gobject& other)
{
    view_flags = static_cast<std::uint16_t>((view_flags & ~view_flag::ImageAttributes) |
                                            (other.view_flags & view_flag::ImageAttributes));
}

gobject* gobject::adopt_image(gobject* image, constraint_engine* engine, gtransform* transformation,
                              KRObjectCreationHandler* handler, bool imageEdges)
{
    KRGObject held(image);
    held->copy_view_attributes(*this);
    if (!engine->add(image, true))
        return nullptr;
    if (imageEdges)
        engine->add_image_edges(transformation, this, image, 2);
    if (handler)
        handler->created(held, KRGObject(this));
    return image;
}

void gobject::drag_along(std::initializer_list<gobject*> parts)
{
    if (!is_selected())
        return;
    for (gobject* part : parts)
        if (part)
            part->set_view_flag(view_flag::Dragged, true);
}

void gobject::copy_words_to(gobject& copy) const
{
    copy.plan_flags = plan_flags;
    copy.status = status;
    copy.view_flags = view_flags;
    copy.anchor_flags = anchor_flags;
}

gobject* gobject::adopt_counterpart(gobject* copy, gob_list& target)
{
    copy_words_to(*copy);
    target.append(copy);
    counterpart_ = copy;
    return copy;
}

void gobject::save_flags()
{
    saved_flags = static_cast<std::uint32_t>(view_flags) | (static_cast<std::uint32_t>(anchor_flags) << 16);
}

void gobject::swap_saved_flags()
{
    const std::uint32_t current =
        static_cast<std::uint32_t>(view_flags) | (static_cast<std::uint32_t>(anchor_flags) << 16);
    view_flags = static_cast<std::uint16_t>(saved_flags & 0xffff);
    anchor_flags = static_cast<std::uint16_t>(saved_flags >> 16);
    saved_flags = current;
}

s_point gobject::point_for(const gobject* object, KRReal& parameter) const
{
    if (const edge* e = edge_of_type_to(object, graph_type::ganimation))
    {
        parameter = static_cast<const ganimation*>(e)->parameter();
        return point_at_parameter(parameter);
    }
    int projectionStatus = 0;
    return project_point(object ? object->point() : s_point(0.0, 0.0), parameter, projectionStatus);
}

int gobject::freedom_status() const
{
    return constraint_count < graph_tolerance::OverConstrainedCount ? 1 : -1;
}

gobject* gobject::counterpart(gob_list& target)
{
    (void)target;
    return nullptr;
}

void gobject::reset_planning()
{
    plan_flags &= plan_flag::ResetKeepMask;
    recount_constraints();
}

s_point gobject::project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    (void)p, (void)parameter;
    projectionStatus = 2;
    return point();
}

bool gobject::same_category_free(const gobject& other) const
{
    return other.ce_type() == ce_type() && !is_fixed();
}

// ---------------------------------------------------------------------------------------
// vertex

bool vertex::is_linked_to(const gobject* object) const
{
    return FindIncident(incidence(), [&](const edge& e) { return !e.is_known() && e.other_end(this) == object; }) !=
           nullptr;
}

// ---------------------------------------------------------------------------------------
// edge

edge::edge()
{
    set_dof(1);
}

edge::edge(gobject* first, gobject* second) : first_end(first), second_end(second)
{
    set_dof(1);
}

void edge::attach_to_ends()
{
    if (first_end)
        first_end->attach_edge(this);
    if (second_end)
        second_end->attach_edge(this);
}

bool edge::spread_deletion()
{
    const bool endMarked = (first_end && first_end->is_marked()) || (second_end && second_end->is_marked());
    if (!endMarked || is_marked())
        return false;
    set_plan_flag(plan_flag::Marked, true);
    return true;
}

namespace {

bool SelectedOrDragged(const gobject& object)
{
    return object.is_selected() || (object.view_flags & view_flag::Dragged) != 0;
}

} // namespace

void edge::spread_drag_mark()
{
    if (first_end && SelectedOrDragged(*first_end) && (!second_end || SelectedOrDragged(*second_end)))
        set_view_flag(view_flag::Dragged, true);
}

void edge::settle_pending()
{
    if (is_marked())
        return;
    if (first_end)
        first_end->set_plan_flag(plan_flag::Pending, false);
    if (second_end)
        second_end->set_plan_flag(plan_flag::Pending, false);
}

void edge::mark_pending()
{
    set_plan_flag(plan_flag::Pending, true);
}

void edge::detach()
{
    // Leaving the first list may free this edge when the incidence lists hold its last
    // references; it stays alive until both ends are done. An edge nobody counts yet is
    // not taken here, or the release would free it.
    KRGObject keep(GetRefCount() > 0 ? this : nullptr);
    if (first_end)
        first_end->detach_edge(this);
    if (second_end)
        second_end->detach_edge(this);
}

void edge::attach(constraint_engine* engine)
{
    (void)engine;
    attach_to_ends();
}

void edge::reattach()
{
    attach_to_ends();
}

gobject* edge::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    gobject* first = first_end ? first_end->counterpart(target) : nullptr;
    gobject* second = second_end ? second_end->counterpart(target) : nullptr;
    edge* copy = make_copy(first, second);
    if (!copy)
        return nullptr;
    return adopt_counterpart(copy, target);
}

// ---------------------------------------------------------------------------------------
// KRGObject

namespace {

bool IsParametricCode(int code)
{
    return code == graph_type::SymGPolarFunction ||
           (code >= graph_type::SymGLocus && code <= graph_type::SymGDraggableParametricCurve);
}

template <class Codes>
gobject* ViewIf(gobject* object, Codes accepts)
{
    return object && accepts(object->type_code()) ? object : nullptr;
}

} // namespace

gobject* KRGObject::as_line() const
{
    return ViewIf(Get(), graph_type::IsLineHandleCode);
}

gobject* KRGObject::as_segment() const
{
    return ViewIf(Get(), [](int code) { return code == graph_type::gsegment || code == graph_type::gvector; });
}

gobject* KRGObject::as_circle() const
{
    return ViewIf(Get(), graph_type::IsCentreThroughCircleCode);
}

gobject* KRGObject::as_curve() const
{
    return ViewIf(Get(), graph_type::IsSymbolicCurveCode);
}

gobject* KRGObject::as_parametric() const
{
    return ViewIf(Get(), IsParametricCode);
}

gobject* KRGObject::as_locus() const
{
    return ViewIf(Get(), [](int code) { return code >= graph_type::SymGLocus && code <= graph_type::SymGCircleEnvelope; });
}

s_point KRGObject::GetPoint() const
{
    return Get() ? Get()->point() : s_point(0.0, 0.0);
}

s_line KRGObject::GetLine() const
{
    return Get() ? Get()->line() : s_line();
}

bool KRGObject::IsSelected() const
{
    return Get() && Get()->is_selected();
}

void KRGObject::SetSelected(bool selected)
{
    if (Get())
        Get()->set_view_flag(view_flag::Selected, selected);
}
