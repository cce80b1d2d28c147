#include "engine/solver/CircVertices.h"

#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/Transformations.h"

namespace {

// view_flags bits a new point sets and clears (display attributes of the document layer).
constexpr std::uint16_t PointViewSet = 0x20 | 0x1000;
constexpr std::uint16_t PointViewClear = 0x2000 | 0x4000;
// The document layer reads a circle as a segment-like arc while this bit is set.
constexpr std::uint16_t ArcView = 0x2;
constexpr int ArcType = 11;

bool StepInCircVertices(construction* made, construction*& step, bool create)
{
    if (create)
        step = made;
    return true;
}

// Orthogonal columns of equal length: the transform maps circles onto circles. Non-finite
// coefficients fail both tests.
bool KeepsCircles(const transform& t)
{
    const KRReal a = t.forward[0][0], b = t.forward[0][1];
    const KRReal c = t.forward[1][0], d = t.forward[1][1];
    const KRReal scale = a * a + b * b + c * c + d * d;
    const KRReal tolerance = KRReal(graph_tolerance::Dimension) * scale;
    return fabs(a * b + c * d) <= tolerance && fabs(a * a + c * c - (b * b + d * d)) <= tolerance;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The circ finder

bool gcirc::find_construction(construction*& step, bool create)
{
    step = nullptr;
    // The first three open edges in ascending category, and how many there are. The
    // incidence list's cursor is not used past this point: the tests below walk other lists.
    edge* open[3] = {nullptr, nullptr, nullptr};
    int openCount = 0;
    for (edge* e = first_open_edge(); e; e = next_open_edge())
    {
        if (openCount < 3)
            open[openCount] = e;
        ++openCount;
    }
    edge* first = open[0];
    edge* second = open[1];
    edge* third = open[2];
    const int c1 = first ? first->construction_type() : -1;
    const int c2 = second ? second->construction_type() : -1;
    const int c3 = third ? third->construction_type() : -1;
    const bool alone = openCount == 1;
    const bool isPoint = type_code() == graph_type::gpoint;
    const bool pinned = (anchor_flags & (anchor_flag::Fixed | anchor_flag::Anchored)) != 0;
    const bool fixedRadius = (view_flags & view_flag::FixedRadius) != 0;
    auto factory = [] () -> construction_factory& { return the_construction_factory(); };
    using namespace engine_category;

    switch (constraint_count)
    {
    case 0:
        return StepInCircVertices(create ? new null_construction(this) : nullptr, step, create);
    case 1:
        if (!first)
            return false;
        if (c1 == Distance)
            return StepInCircVertices(create ? factory().make_c_d(this, first) : nullptr, step, create);
        if (c1 == Radius)
            return StepInCircVertices(create ? factory().make_c_radius(this, first) : nullptr, step, create);
        if (c1 == OnCurve)
            return StepInCircVertices(create ? factory().make_p_on_curve(this, first) : nullptr, step, create);
        if (c1 == Animation && isPoint)
            return StepInCircVertices(create ? factory().make_p_animation(this, first) : nullptr, step, create);
        if (c1 == CurveApproximationPoint)
            return StepInCircVertices(create ? factory().make_c_curve_approximation_point(this, first) : nullptr, step, create);
        return false;
    case 2:
        if (pinned)
            return StepInCircVertices(create ? new null_construction(this) : nullptr, step, create);
        if (!first)
            return false;
        if (c1 == Concentric && alone)
            return StepInCircVertices(create ? factory().make_c_concentric(this, first) : nullptr, step, create);
        if (c1 == Distance && c2 == Distance)
        {
            if (distance_pair_degenerate(first, second))
                return false;
            if (fixedRadius)
                return StepInCircVertices(create ? factory().make_c_d_d(this, first, second, third) : nullptr, step, create);
            return StepInCircVertices(create ? factory().make_c_d_d_free_radius(this, first, second) : nullptr, step, create);
        }
        if (c1 == Distance && c2 == Radius)
            return StepInCircVertices(create ? factory().make_c_d_radius(this, first, second) : nullptr, step, create);
        if (c1 == Dependency && alone && first->second_end == this)
            return StepInCircVertices(create ? new null_construction(this) : nullptr, step, create);
        if (c1 == Image && alone)
        {
            auto* image = dynamic_cast<gimage*>(first);
            // An unpaired image edge has no source to build from.
            if (!image || !image->pair)
                return false;
            return StepInCircVertices(create ? factory().make_transformation_image(image->first_end, image->pair->second_end,
                                                                     image->second_end, image->is_source)
                               : nullptr,
                        step, create);
        }
        if (c1 == TransformDefinition && alone)
            return StepInCircVertices(create ? factory().make_p_central_transform(first->first_end, first->second_end) : nullptr,
                        step, create);
        if (c1 == VectorDifference && alone)
            return StepInCircVertices(create ? factory().make_p_vector_difference(this, first) : nullptr, step, create);
        if (c1 == OnCurve && c2 == Animation && isPoint)
            return StepInCircVertices(create ? factory().make_p_animation(this, second) : nullptr, step, create);
        if (c1 == OnCurve && c2 == CurveApproximationPoint)
            return StepInCircVertices(create ? factory().make_c_curve_approximation_point(this, second) : nullptr, step, create);
        if (c1 == NgonCenter && alone)
            return StepInCircVertices(create ? new null_construction(this) : nullptr, step, create);
        if (c1 == NgonPoint && alone)
            return StepInCircVertices(create ? factory().make_c_ngon_special_point(this, first, nullptr) : nullptr, step, create);
        if (c1 == Coordinates && alone)
            return StepInCircVertices(create ? factory().make_c_coordinates(this, first) : nullptr, step, create);
        return false;
    case 3:
        if (pinned || fixedRadius || !first)
            return false;
        if (c1 == Concentric && c2 == Distance)
        {
            if (first->other_end(this) == second->other_end(this))
                return false;
            return StepInCircVertices(create ? factory().make_c_concentric_d(this, first, second) : nullptr, step, create);
        }
        if (c1 == Concentric && c2 == Radius)
            return StepInCircVertices(create ? factory().make_c_concentric_radius(this, first, second) : nullptr, step, create);
        if (c1 == Distance && c2 == Distance && (c3 == Distance || c3 == Radius))
            return StepInCircVertices(create ? factory().make_c_d_d_d(this, first, second, third) : nullptr, step, create);
        if (c1 == Equation && alone)
            return StepInCircVertices(create ? factory().make_c_equation(this, first) : nullptr, step, create);
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// gpoint

gpoint::gpoint() : gpoint(s_point(0.0, 0.0)) {}

gpoint::gpoint(const s_point& p)
{
    current_.set_point(p);
    anchor_flags = static_cast<std::uint16_t>((anchor_flags | anchor_flag::Anchored | anchor_flag::Draggable) &
                                              ~anchor_flag::Fixed);
    view_flags = static_cast<std::uint16_t>((view_flags | PointViewSet) & ~PointViewClear);
}

int gpoint::type_code() const { return graph_type::gpoint; }
int gpoint::ce_type() const { return engine_category::Point; }
int gpoint::construction_type() const { return construction_category::Circ; }

void gpoint::drag_to(const s_vector& displacement) { SetLocation(point() + displacement); }

void gpoint::SetLocation(const s_point& p) { current_.set_point(p); }

bool gpoint::PositionAt(const SymScalar& /*variable*/, const KRReal& /*value*/, s_point& /*position*/) const
{
    return false;
}

gpoint* ToGPoint(const KRGObject& object)
{
    if (!object || object->type_code() != graph_type::gpoint)
        return nullptr;
    return dynamic_cast<gpoint*>(object.Get());
}

gpoint* gpoint::transformed_copy(const transform& t) const { return new gpoint(t.apply_to_point(point())); }

gpoint* gpoint::clone() const { return new gpoint(point()); }

gobject* gpoint::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    gpoint* copy = clone();
    copy->set_name(name);
    return adopt_counterpart(copy, target);
}

gobject* gpoint::make_image(constraint_engine* engine, gtransform* transformation, KRObjectCreationHandler* handler)
{
    return engine->make_image(transformation, this, handler, true);
}

gobject* gpoint::new_image(gtransform* transformation)
{
    return transformation ? transformed_copy(transformation->get_transform()) : clone();
}

bool gpoint::bounding_region(s_region& region) const
{
    region = s_region(point(), point());
    return true;
}

bool gpoint::extend_region(const s_region& region) const
{
    return is_updated() && (view_flags & view_flag::Shown) != 0 && region.contains(point());
}

namespace {

// Walks the incidence list with its own iterator, so that the callback may walk others.
template <class F> void EachIncidentInCircVertices(const gobject& object, F visit)
{
    if (!object.incidence())
        return;
    gob_list_iterator walk(*object.incidence());
    while (gobject* o = walk.next())
        if (!visit(*static_cast<edge*>(o)))
            return;
}

} // namespace

gobject* gpoint::segment_to(const gobject* other) const
{
    gobject* found = nullptr;
    EachIncidentInCircVertices(*this, [&](edge& e) {
        if (e.type_code() != graph_type::gincidence || !e.second_end ||
            e.second_end->type_code() != graph_type::gsegment)
            return true;
        auto* segment = static_cast<gsegment*>(e.second_end);
        const bool joins = (segment->first_end() == this && segment->second_end() == other) ||
                           (segment->first_end() == other && segment->second_end() == this);
        if (joins)
            found = segment;
        return !joins;
    });
    return found;
}

bool gpoint::held_by_line_equations() const
{
    int firm = 0;
    EachIncidentInCircVertices(*this, [&](edge& e) {
        // Only a line object has an equation to be firm; other objects may share its code.
        // The figure fitting asks this of every point on every dimension added: the cheap
        // test goes first.
        if (e.type_code() != graph_type::gincidence)
            return true;
        const gline* line = dynamic_cast<const gline*>(e.other_end(this));
        if (line && line->has_firm_equation())
            ++firm;
        return firm < 2;
    });
    return firm >= 2;
}

bool gpoint::held_by_coordinates() const
{
    bool held = false;
    EachIncidentInCircVertices(*this, [&](edge& e) {
        held = e.type_code() == graph_type::gcoordinates && e.has_fixed_value();
        return !held;
    });
    return held;
}

// ---------------------------------------------------------------------------------------
// gbasic_circle

gbasic_circle::gbasic_circle() : gbasic_circle(s_circle()) {}

gbasic_circle::gbasic_circle(const s_circle& c) { current_.set_circle(c); }

int gbasic_circle::current_type() const { return (view_flags & ArcView) ? ArcType : graph_type::CircleValue; }
int gbasic_circle::type_code() const { return graph_type::gbasic_circle; }
int gbasic_circle::ce_type() const { return engine_category::Circle; }
int gbasic_circle::construction_type() const { return construction_category::Circ; }

bool gbasic_circle::same_kind(const gobject& other) const
{
    return graph_type::IsAnyCircleCode(other.type_code());
}

bool gbasic_circle::is_dimension() const { return (view_flags & view_flag::FixedRadius) != 0; }

gobject* gbasic_circle::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    auto* copy = new gbasic_circle(circle());
    return adopt_counterpart(copy, target);
}

gobject* gbasic_circle::make_image(constraint_engine* engine, gtransform* transformation,
                                   KRObjectCreationHandler* handler)
{
    return engine->make_image(transformation, this, handler, true);
}

gobject* gbasic_circle::new_image(gtransform* transformation)
{
    if (!transformation)
        return new gbasic_circle(circle());
    const transform& t = transformation->get_transform();
    if (!KeepsCircles(t))
        return new gellipse(t * conic_from_circle(circle()));
    return new gbasic_circle(t.apply_to_circle(circle()));
}

void gbasic_circle::update_image(gobject* image, gtransform* transformation, bool inverse, int lineSelector)
{
    (void)lineSelector;
    if (!transformation)
        return;
    const transform& t = transformation->get_transform();
    const transform map = inverse ? t.inverse() : t;
    if (auto* conic = dynamic_cast<gellipse*>(image))
    {
        conic->set_conic(map * conic_from_circle(circle()));
        return;
    }
    if (auto* target = dynamic_cast<gbasic_geomobj*>(image))
        target->set_circle(map.apply_to_circle(circle()));
}

bool gbasic_circle::bounding_region(s_region& region) const
{
    const s_circle c = circle();
    const s_vector corner(c.radius, c.radius);
    region = s_region(c.center - corner, c.center + corner);
    return true;
}

bool gbasic_circle::extend_region(const s_region& region) const { return region.intersects_circle(circle()); }

s_point gbasic_circle::point_at_parameter(const KRReal& t) const
{
    const s_circle c = circle();
    return c.center + c.radius * s_vector(cos(t), sin(t));
}

// ---------------------------------------------------------------------------------------
// gcircle

gcircle::gcircle(gobject* centreObject, gobject* throughObject) : centre_(centreObject), through_(throughObject)
{
    const s_point c = centreObject ? centreObject->point() : s_point(0.0, 0.0);
    const s_point p = throughObject ? throughObject->point() : c;
    set_circle(s_circle(c, distance(c, p)));
    set_view_flag(view_flag::FixedRadius, false);
}

int gcircle::type_code() const { return graph_type::gcircle; }

edge* gcircle::centre_edge() const { return static_cast<edge*>(centre_edge_.Get()); }
edge* gcircle::point_edge() const { return static_cast<edge*>(point_edge_.Get()); }

bool gcircle::spread_deletion()
{
    return mark_from_parts(centre(), through_point());
}

bool gcircle::mark_parts_pending()
{
    return mark_parts_pending_of(centre(), through_point());
}

void gcircle::settle_pending()
{
    settle_parts(centre(), through_point());
}

void gcircle::detach()
{
    centre_edge_.Reset();
    point_edge_.Reset();
}

void gcircle::clear_parts_pending()
{
    clear_pending(centre_edge_.Get(), point_edge_.Get());
}

void gcircle::attach(constraint_engine* engine)
{
    if (!engine)
        return;
    // A re-attached circle keeps the edges it made the first time.
    if (!centre_edge_ && centre())
    {
        centre_edge_.Reset(new gconcentric(centre(), this));
        engine->insert(centre_edge_.Get());
    }
    if (!point_edge_ && through_point())
    {
        point_edge_.Reset(make_point_edge(through_point()));
        engine->insert(point_edge_.Get());
    }
}

edge* gcircle::make_point_edge(gobject* point)
{
    return new gincidence(point, this);
}

gcircle* gcircle::make_circle(gobject* centreObject, gobject* throughObject) const
{
    return new gcircle(centreObject, throughObject);
}

gobject* gcircle::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    gobject* c = centre() ? centre()->counterpart(target) : nullptr;
    gobject* p = through_point() ? through_point()->counterpart(target) : nullptr;
    gcircle* copy = make_circle(c, p);
    return adopt_counterpart(copy, target);
}

void gcircle::forget_counterpart()
{
    counterpart_ = nullptr;
    if (centre())
        centre()->forget_counterpart();
    if (through_point())
        through_point()->forget_counterpart();
}

gobject* gcircle::make_image(constraint_engine* engine, gtransform* transformation, KRObjectCreationHandler* handler)
{
    if (!centre() || !through_point())
        return nullptr;
    gobject* c = centre()->make_image(engine, transformation, handler);
    gobject* p = through_point()->make_image(engine, transformation, handler);
    if (!c || !p)
        return nullptr;
    const transform& t = transformation->get_transform();
    const bool keepsCircles = KeepsCircles(t);
    // The ellipse has no parts to carry it: the plan recomputes it through the image edges.
    if (!keepsCircles)
        return adopt_image(new gellipse(t * conic_from_circle(circle())), engine, transformation, handler, true);
    return adopt_image(make_circle(c, p), engine, transformation, handler, false);
}

void gcircle::drag_parts()
{
    drag_along({centre(), through_point()});
}

bool gcircle::has_part(const gobject* object) const { return object && object == through_point(); }

s_point gcircle::project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    const s_point c = centre() ? centre()->point() : circle().center;
    s_vector u = p - c;
    u.normalize();
    parameter = vector_angle(u);
    projectionStatus = 2;
    return c + radius() * u;
}

void gcircle::update_from_parts()
{
    if (!centre() || !through_point())
        return;
    const s_point c = centre()->point();
    set_center(c);
    previous_ = current_;
    current_.f3 = distance(c, through_point()->point());
}
