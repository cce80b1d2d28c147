#include "engine/solver/DerivedVertices.h"

#include "engine/geometry/NumericConstructions.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"

namespace {

bool SelectedOrDraggedInDerivedVertices(const gobject* object)
{
    return object && (object->is_selected() || (object->view_flags & view_flag::Dragged) != 0);
}

bool Marked(const gobject* object) { return object && object->is_marked(); }

gobject* Counterpart(gobject* object, gob_list& target) { return object ? object->counterpart(target) : nullptr; }

// The step when exactly one dependency edge is consumed: each edge removes 2 degrees.
constexpr int OnePartTaken = 4;

} // namespace

// ---------------------------------------------------------------------------------------
// gderived_vertex

gderived_vertex::gderived_vertex(gobject* firstPart, gobject* secondPart, gobject* derivedPart)
    : first_(firstPart), second_(secondPart), derived_(derivedPart)
{
}

int gderived_vertex::ce_type() const { return engine_category::Other; }
int gderived_vertex::construction_type() const { return construction_category::Derived; }

edge* gderived_vertex::first_dependency() const { return static_cast<edge*>(first_dependency_.Get()); }
edge* gderived_vertex::second_dependency() const { return static_cast<edge*>(second_dependency_.Get()); }
edge* gderived_vertex::derived_dependency() const { return static_cast<edge*>(derived_dependency_.Get()); }

bool gderived_vertex::spread_deletion()
{
    if (is_marked() || !(Marked(first_part()) || Marked(second_part()) || Marked(derived_part())))
        return false;
    set_plan_flag(plan_flag::Marked, true);
    return true;
}

void gderived_vertex::spread_drag_mark()
{
    if (SelectedOrDraggedInDerivedVertices(first_part()) && SelectedOrDraggedInDerivedVertices(second_part()) && SelectedOrDraggedInDerivedVertices(derived_part()))
        set_view_flag(view_flag::Dragged, true);
}

void gderived_vertex::detach()
{
    first_dependency_.Reset();
    second_dependency_.Reset();
    derived_dependency_.Reset();
}

void gderived_vertex::mark_pending() { set_plan_flag(plan_flag::Marked, true); }

gobject* gderived_vertex::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    gderived_vertex* copy = make_copy(Counterpart(first_part(), target), Counterpart(second_part(), target),
                                      Counterpart(derived_part(), target));
    return adopt_counterpart(copy, target);
}

void gderived_vertex::attach(constraint_engine* engine)
{
    if (!engine)
        return;
    prepare_parts(engine);
    const struct
    {
        KRGObject& slot;
        gobject* part;
    } dependencies[] = {{first_dependency_, first_part()},
                        {second_dependency_, second_part()},
                        {derived_dependency_, derived_part()}};
    for (const auto& d : dependencies)
    {
        if (d.slot || !d.part)
            continue;
        d.slot.Reset(new gdependency(this, d.part));
        engine->insert(d.slot.Get());
    }
}

bool gderived_vertex::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count != OnePartTaken)
        return false;
    if (create)
    {
        int part = 0;
        if (derived_dependency() && derived_dependency()->is_known())
            part = 2;
        else if (second_dependency() && second_dependency()->is_known())
            part = 1;
        step = make_step(part);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// gmidpoint and gproportionalpoint

gmidpoint::gmidpoint(gobject* a, gobject* b, gobject* m) : gderived_vertex(a, b, m) {}

int gmidpoint::type_code() const { return graph_type::gmidpoint; }

construction* gmidpoint::make_step(int part)
{
    construction_factory& f = the_construction_factory();
    gobject* a = first_part();
    gobject* b = second_part();
    gobject* m = derived_part();
    if (part == 2)
        return f.make_mid_point(a, b, m, 1);
    if (part == 1)
        return f.make_mid_point(m, a, b, 0);
    return f.make_mid_point(m, b, a, 0);
}

gderived_vertex* gmidpoint::make_copy(gobject* a, gobject* b, gobject* m) const { return new gmidpoint(a, b, m); }

bool gmidpoint::others_lie_on(const edge* incidenceEdge) const
{
    if (!incidenceEdge || !incidenceEdge->second_end)
        return false;
    const gobject* x = incidenceEdge->first_end;
    const gobject* carrier = incidenceEdge->second_end;
    int parts = 0;
    int lying = 0;
    for (const gobject* part : {first_part(), second_part(), derived_part()})
    {
        if (!part || part == x)
            continue;
        ++parts;
        if (part->is_incident_to(carrier))
            ++lying;
    }
    return parts == 2 && lying == 2;
}

gproportionalpoint::gproportionalpoint(gobject* a, gobject* b, gobject* p, const KRReal& ratioValue)
    : gmidpoint(a, b, p), ratio(ratioValue)
{
}

int gproportionalpoint::type_code() const { return graph_type::gproportionalpoint; }

construction* gproportionalpoint::make_step(int part)
{
    construction_factory& f = the_construction_factory();
    gobject* a = first_part();
    gobject* b = second_part();
    gobject* p = derived_part();
    if (part == 2)
        return f.make_proportional_point(a, b, p, this, 2);
    if (part == 1)
        return f.make_proportional_point(p, a, b, this, 1);
    return f.make_proportional_point(p, b, a, this, 0);
}

gderived_vertex* gproportionalpoint::make_copy(gobject* a, gobject* b, gobject* p) const
{
    return new gproportionalpoint(a, b, p, ratio);
}

// ---------------------------------------------------------------------------------------
// The bisectors

gperpendicular_bisector::gperpendicular_bisector(gobject* a, gobject* b, gobject* line) : gderived_vertex(a, b, line)
{
}

int gperpendicular_bisector::type_code() const { return graph_type::gperpendicular_bisector; }

void gperpendicular_bisector::prepare_parts(constraint_engine* engine)
{
    if (derived_part() || !first_part() || !second_part())
        return;
    derived_.Reset(new gline(perpendicular_bisector(first_part()->point(), second_part()->point(), s_line())));
    engine->add(derived_part());
}

construction* gperpendicular_bisector::make_step(int part)
{
    construction_factory& f = the_construction_factory();
    if (part == 2)
        return f.make_perpendicular_bisector(first_part(), second_part(), derived_part());
    if (part == 1)
        return f.make_reflection(first_part(), derived_part(), second_part());
    return f.make_reflection(second_part(), derived_part(), first_part());
}

gderived_vertex* gperpendicular_bisector::make_copy(gobject* a, gobject* b, gobject* line) const
{
    return new gperpendicular_bisector(a, b, line);
}

gangle_bisector::gangle_bisector(gobject* l1, gobject* l2, gobject* line, std::int32_t s1, std::int32_t s2)
    : gderived_vertex(l1, l2, line), selector1(s1), selector2(s2)
{
}

int gangle_bisector::type_code() const { return graph_type::gangle_bisector; }

void gangle_bisector::prepare_parts(constraint_engine* engine)
{
    if (derived_part() || !first_part() || !second_part())
        return;
    derived_.Reset(new gline(angle_bisector(first_part()->line(), selector1, second_part()->line(), selector2)));
    engine->add(derived_part());
}

construction* gangle_bisector::make_step(int part)
{
    construction_factory& f = the_construction_factory();
    if (part == 2)
        return f.make_angle_bisector_mid_line(first_part(), second_part(), selector1, selector2, derived_part());
    if (part == 1)
        return f.make_reflection(first_part(), derived_part(), second_part());
    return f.make_reflection(second_part(), derived_part(), first_part());
}

gderived_vertex* gangle_bisector::make_copy(gobject* l1, gobject* l2, gobject* line) const
{
    return new gangle_bisector(l1, l2, line, selector1, selector2);
}

// ---------------------------------------------------------------------------------------
// gcurve_tangent

gcurve_tangent::gcurve_tangent(gobject* curve, gobject* point, gobject* tangent) : gderived_vertex(curve, point, tangent)
{
}

int gcurve_tangent::type_code() const { return graph_type::gcurve_tangent; }

bool gcurve_tangent::spread_deletion()
{
    if (!gderived_vertex::spread_deletion())
        return false;
    for (gobject* o : {first_dependency_.Get(), second_dependency_.Get(), derived_dependency_.Get(), derived_.Get()})
        if (o)
            o->set_plan_flag(plan_flag::Marked, true);
    return true;
}

void gcurve_tangent::spread_drag_mark()
{
    if (!SelectedOrDraggedInDerivedVertices(first_part()) || !SelectedOrDraggedInDerivedVertices(derived_part()))
        return;
    set_view_flag(view_flag::Dragged, true);
    if (second_part())
        second_part()->set_view_flag(view_flag::Dragged, true);
}

construction* gcurve_tangent::make_tangent_step()
{
    return the_construction_factory().make_curve_tangent(first_part(), second_part(), derived_part());
}

construction* gcurve_tangent::make_step(int part)
{
    (void)part;
    return make_tangent_step();
}

gderived_vertex* gcurve_tangent::make_copy(gobject* c, gobject* p, gobject* t) const
{
    return new gcurve_tangent(c, p, t);
}

// ---------------------------------------------------------------------------------------
// gintersection

gintersection::gintersection(gobject* first, gobject* second, gobject* point)
    : first_(first), second_(second), point_(point)
{
}

int gintersection::type_code() const { return graph_type::gintersection; }
int gintersection::ce_type() const { return engine_category::Intersection; }

bool gintersection::spread_deletion()
{
    if (is_marked() || !(Marked(first_.Get()) || Marked(second_.Get()) || Marked(point_.Get())))
        return false;
    set_plan_flag(plan_flag::Marked, true);
    return true;
}

void gintersection::spread_drag_mark()
{
    if (SelectedOrDraggedInDerivedVertices(first_.Get()) && SelectedOrDraggedInDerivedVertices(second_.Get()) && SelectedOrDraggedInDerivedVertices(point_.Get()))
        set_view_flag(view_flag::Dragged, true);
}

void gintersection::mark_pending() { set_plan_flag(plan_flag::Marked, true); }

gobject* gintersection::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    auto* copy = new gintersection(Counterpart(first_.Get(), target), Counterpart(second_.Get(), target),
                                   Counterpart(point_.Get(), target));
    return adopt_counterpart(copy, target);
}

gobject* gintersection::point_of(const gobject* a, const gobject* b) const
{
    const bool same = (first_.Get() == a && second_.Get() == b) || (first_.Get() == b && second_.Get() == a);
    return same ? point_.Get() : nullptr;
}

void gintersection::replace_object(const gobject* oldObject, gobject* newObject)
{
    for (KRGObject* held : {&first_, &second_, &point_})
        if (held->Get() == oldObject)
            *held = KRGObject(newObject);
}

bool gintersection::involves(const gobject* object, KRGObject& handle) const
{
    const bool involved = object && (object == first_.Get() || object == second_.Get() || object == point_.Get());
    handle.Reset();
    return involved;
}
