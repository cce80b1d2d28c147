#include "engine/solver/LineVertices.h"

#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/Transformations.h"

namespace {

constexpr std::uint16_t VectorView = 0x20;

bool StepInLineVertices(construction* made, construction*& step, bool create)
{
    if (create)
        step = made;
    return true;
}

// Walks the incidence list with its own iterator, so that the callback may walk others.
template <class F> gobject* FirstIncident(const gobject& object, F accept)
{
    if (!object.incidence())
        return nullptr;
    gob_list_iterator walk(*object.incidence());
    while (gobject* o = walk.next())
    {
        auto* e = static_cast<edge*>(o);
        if (accept(*e))
            return e;
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------
// gline

gline::gline() : gline(s_line(0.0, 1.0, 0.0)) {}

gline::gline(const s_line& l)
{
    s_line normal = l;
    normal.normalize();
    current_.set_line(normal);
}

int gline::type_code() const { return graph_type::gline; }
int gline::ce_type() const { return engine_category::LineLike; }
bool gline::same_kind(const gobject& other) const { return other.ce_type() == engine_category::LineLike; }

gline* gline::clone() const { return new gline(line()); }

gobject* gline::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    gline* copy = clone();
    return adopt_counterpart(copy, target);
}

bool gline::find_construction(construction*& step, bool create)
{
    step = nullptr;
    edge* open[2] = {nullptr, nullptr};
    int openCount = 0;
    for (edge* e = first_open_edge(); e; e = next_open_edge())
    {
        if (openCount < 2)
            open[openCount] = e;
        ++openCount;
    }
    edge* first = open[0];
    edge* second = open[1];
    const int c1 = first ? first->construction_type() : -1;
    const int c2 = second ? second->construction_type() : -1;
    const bool alone = openCount == 1;
    auto factory = []() -> construction_factory& { return the_construction_factory(); };
    using namespace engine_category;

    switch (constraint_count)
    {
    case 0:
        return StepInLineVertices(create ? new null_construction(this) : nullptr, step, create);
    case 1:
        if (c1 == Distance)
            return StepInLineVertices(create ? factory().make_l_d(this, first) : nullptr, step, create);
        if (c1 == Angle)
            return StepInLineVertices(create ? factory().make_l_a(this, first) : nullptr, step, create);
        if (c1 == Direction)
            return StepInLineVertices(create ? factory().make_l_dir(this, first) : nullptr, step, create);
        return false;
    case 2:
        if (anchor_flags & (anchor_flag::Fixed | anchor_flag::Anchored))
            return StepInLineVertices(create ? new null_construction(this) : nullptr, step, create);
        if (!first)
            return false;
        if (c1 == Distance && first->dof() == 2)
            return StepInLineVertices(create ? factory().make_l_parallel_d(this, first) : nullptr, step, create);
        if (c1 == Distance && c2 == Distance)
            return StepInLineVertices(create ? factory().make_l_d_d(this, first, second) : nullptr, step, create);
        if (c1 == Distance && c2 == Angle)
            return StepInLineVertices(create ? factory().make_l_a_d(this, second, first) : nullptr, step, create);
        if (c1 == Distance && c2 == Direction)
            return StepInLineVertices(create ? factory().make_l_dir_d(this, second, first) : nullptr, step, create);
        if (c1 == Dependency && alone && first->second_end == this)
            return StepInLineVertices(create ? new null_construction(this) : nullptr, step, create);
        if (c1 == Image && alone)
        {
            auto* image = dynamic_cast<gimage*>(first);
            if (!image || !image->pair)
                return false;
            return StepInLineVertices(create ? factory().make_transformation_image(image->first_end, image->pair->second_end,
                                                                     image->second_end, image->is_source)
                               : nullptr,
                        step, create);
        }
        if (c1 == Equation && alone)
            return StepInLineVertices(create ? factory().make_l_equation(this, first) : nullptr, step, create);
        return false;
    default:
        return false;
    }
}

gobject* gline::new_image(gtransform* transformation)
{
    if (!transformation)
        return clone();
    return new gline(transformation->get_transform().apply_to_line(line()));
}

gobject* gline::make_image(constraint_engine* engine, gtransform* transformation, KRObjectCreationHandler* handler)
{
    return engine->make_image(transformation, this, handler, true);
}

bool gline::shown_and_updated() const { return is_updated() && (view_flags & view_flag::Shown) != 0; }

bool gline::extend_region(const s_region& region) const
{
    return shown_and_updated() && region.intersects_line(line());
}

void gline::drag_parts()
{
    if (!is_selected())
        return;
    FirstIncident(*this, [&](edge& e) {
        if (e.type_code() == graph_type::gincidence && e.first_end && e.first_end != this)
            e.first_end->set_view_flag(view_flag::Dragged, true);
        return false;
    });
}

s_vector way_of(const gobject& object)
{
    if (const auto* line = dynamic_cast<const gline*>(&object))
        return line->direction_vector();
    return object.direction();
}

s_vector gline::direction_vector() const
{
    const s_line l = line();
    return s_vector(l.normal.y, -l.normal.x).normalized();
}

s_point gline::point_at_parameter(const KRReal& t) const
{
    const s_line l = line();
    const s_point foot = -l.c * l.normal;
    return foot + t * s_vector(l.normal.y, -l.normal.x);
}

s_point gline::project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    const s_line l = line();
    const s_vector d(l.normal.y, -l.normal.x);
    parameter = d.x * p.x + d.y * p.y;
    projectionStatus = 2;
    return point_at_parameter(parameter);
}

bool gline::coincides_with(const gobject* object) const { return object == this || is_incident_to(object); }

s_point gline::representative_point() const { return foot_of_perpendicular(reference_point, line()); }

s_line gline::carrier_line() const { return line(); }

gobject* gline::common_point(const gobject* other) const
{
    gobject* found = nullptr;
    FirstIncident(*this, [&](edge& e) {
        if (e.type_code() != graph_type::gincidence || !e.first_end || e.first_end == this ||
            e.first_end->type_code() != graph_type::gpoint)
            return false;
        gobject* point = e.first_end;
        if (!FirstIncident(*point, [&](edge& f) {
                return f.type_code() == graph_type::gincidence && f.second_end == other;
            }))
            return false;
        found = point;
        return true;
    });
    return found;
}

bool gline::has_firm_equation() const
{
    return FirstIncident(*this, [](edge& e) {
               return e.type_code() == graph_type::gline_equation && e.has_fixed_value();
           }) != nullptr;
}

// ---------------------------------------------------------------------------------------
// gsegment

gsegment::gsegment(gobject* firstEnd, gobject* secondEnd) : first_(firstEnd), second_(secondEnd) { update_line(); }

int gsegment::type_code() const { return graph_type::gsegment; }

edge* gsegment::first_end_edge() const { return static_cast<edge*>(first_edge_.Get()); }
edge* gsegment::second_end_edge() const { return static_cast<edge*>(second_edge_.Get()); }

void gsegment::update_line()
{
    const s_point a = first_end() ? first_end()->point() : s_point(0.0, 0.0);
    const s_point b = second_end() ? second_end()->point() : a;
    SetLine(line_through_points(a, b, s_line(1.0, 0.0, 0.0)));
}

bool gsegment::is_updated() const
{
    return (view_flags & view_flag::Updated) != 0 && second_end() && second_end()->is_updated();
}

bool gsegment::spread_deletion()
{
    return mark_from_parts(first_end(), second_end());
}

bool gsegment::mark_parts_pending()
{
    return mark_parts_pending_of(first_end(), second_end());
}

void gsegment::settle_pending()
{
    settle_parts(first_end(), second_end());
}

void gsegment::detach()
{
    first_edge_.Reset();
    second_edge_.Reset();
}

void gsegment::clear_parts_pending()
{
    clear_pending(first_edge_.Get(), second_edge_.Get());
}

void gsegment::attach(constraint_engine* engine)
{
    if (!engine)
        return;
    if (!first_edge_ && first_end())
    {
        first_edge_.Reset(make_end_edge(first_end()));
        engine->insert(first_edge_.Get());
    }
    if (!second_edge_ && second_end())
    {
        second_edge_.Reset(make_end_edge(second_end()));
        engine->insert(second_edge_.Get());
    }
}

gsegment* gsegment::make(gobject* firstEnd, gobject* secondEnd) const { return new gsegment(firstEnd, secondEnd); }

edge* gsegment::make_end_edge(gobject* end) { return new gincidence(end, this); }

gobject* gsegment::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    gobject* a = first_end() ? first_end()->counterpart(target) : nullptr;
    gobject* b = second_end() ? second_end()->counterpart(target) : nullptr;
    gsegment* copy = make(a, b);
    return adopt_counterpart(copy, target);
}

void gsegment::forget_counterpart()
{
    counterpart_ = nullptr;
    if (first_end())
        first_end()->forget_counterpart();
    if (second_end())
        second_end()->forget_counterpart();
}

bool gsegment::may_use(const gobject* object) const { return object != first_end() && object != second_end(); }

s_vector gsegment::direction() const
{
    if (!first_end() || !second_end())
        return s_vector(0.0, 0.0);
    return second_end()->point() - first_end()->point();
}

s_vector gsegment::direction_vector() const { return direction(); }

gobject* gsegment::make_image(constraint_engine* engine, gtransform* transformation,
                              KRObjectCreationHandler* handler)
{
    if (!first_end() || !second_end())
        return nullptr;
    gobject* a = first_end()->make_image(engine, transformation, handler);
    gobject* b = second_end()->make_image(engine, transformation, handler);
    if (!a || !b)
        return nullptr;
    return adopt_image(make(a, b), engine, transformation, handler, false);
}

bool gsegment::bounding_region(s_region& region) const
{
    if (!first_end() || !second_end())
        return false;
    const s_point a = first_end()->point();
    const s_point b = second_end()->point();
    region = s_region(a, b);
    return true;
}

bool gsegment::extend_region(const s_region& region) const
{
    if (!shown_and_updated() || !first_end() || !second_end())
        return false;
    return region.intersects_segment(first_end()->point(), second_end()->point());
}

void gsegment::drag_parts()
{
    drag_along({first_end(), second_end()});
}

bool gsegment::has_part(const gobject* object) const
{
    return object && (object == first_end() || object == second_end());
}

s_point gsegment::point_at_parameter(const KRReal& t) const
{
    if (!first_end() || !second_end())
        return gline::point_at_parameter(t);
    return (KRReal(1.0) - t) * first_end()->point() + t * second_end()->point();
}

s_point gsegment::project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    projectionStatus = 2;
    const s_point foot = foot_of_perpendicular(p, line());
    if (!first_end() || !second_end())
    {
        parameter = KRReal(0.0);
        return foot;
    }
    const s_point a = first_end()->point();
    const s_vector ab = second_end()->point() - a;
    const KRReal squared = ab.x * ab.x + ab.y * ab.y;
    if (fabs(squared) < KRReal(graph_tolerance::Dimension))
        parameter = KRReal(0.0);
    else
        parameter = ((foot.x - a.x) * ab.x + (foot.y - a.y) * ab.y) * squared.Reciprocal();
    return foot;
}

s_point gsegment::representative_point() const
{
    if (!first_end() || !second_end())
        return gline::representative_point();
    return KRReal(0.5) * (first_end()->point() + second_end()->point());
}

s_line gsegment::carrier_line() const
{
    if (!first_end() || !second_end())
        return line();
    return line_through_points(first_end()->point(), second_end()->point(), line());
}

void gsegment::swap_ends()
{
    std::swap(first_, second_);
    std::swap(first_edge_, second_edge_);
}

gobject* gsegment::common_end(const gsegment* other) const
{
    if (!other)
        return nullptr;
    for (gobject* end : {first_end(), second_end()})
        if (end && (end == other->first_end() || end == other->second_end()))
            return end;
    return nullptr;
}

bool gsegment::has_end_point(const gobject* object) const
{
    if (type_code() != graph_type::gsegment || !object)
        return false;
    return first_end() == object || second_end() == object;
}

// ---------------------------------------------------------------------------------------
// gvector

gvector::gvector(gobject* firstEnd, gobject* secondEnd) : gsegment(firstEnd, secondEnd)
{
    set_view_flag(VectorView, true);
}

int gvector::type_code() const { return graph_type::gvector; }

gsegment* gvector::make(gobject* firstEnd, gobject* secondEnd) const { return new gvector(firstEnd, secondEnd); }

gobject* gvector::make_image(constraint_engine* engine, gtransform* transformation, KRObjectCreationHandler* handler)
{
    gobject* image = gsegment::make_image(engine, transformation, handler);
    if (image)
        image->set_name(name.Primed());
    return image;
}
