#include "engine/solver/ConicVertices.h"

#include "engine/geometry/NumericConicConstructions.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/NumericTolerances.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/Transformations.h"

#include <algorithm>
#include <limits>

namespace {

const KRReal kZeroInConicVertices(geometry_tolerance::Zero);
const KRReal kDegenerateInConicVertices(geometry_tolerance::Degenerate);
constexpr double kTwoPiInConicVertices = 6.283185307179586;
// Two conic values are the same within this, coefficient by coefficient.
constexpr double kSameConic = 0.001;
// The value field of a central conic's on-curve edge; the layers that read on-curve edges
// give it its meaning.
constexpr double kCurveEdgeValue = 127;
// Code 3 belongs to no class, yet an object answering it is taken as a conic value.
constexpr int kUnassignedConicCode = 3;
// Just right of the hyperbola's vertex x = 1: a rectangle ending before it shows no branch.
constexpr double kAboveVertex = 1.000000000001;

bool StepInConicVertices(construction* made, construction*& step, bool create)
{
    if (create)
        step = made;
    return true;
}

// The first open edges in ascending category (up to three) and their number.
struct OpenEdgesInConicVertices
{
    edge* e[3] = {nullptr, nullptr, nullptr};
    int count = 0;

    explicit OpenEdgesInConicVertices(gobject& object)
    {
        for (edge* x = object.first_open_edge(); x; x = object.next_open_edge())
        {
            if (count < 3)
                e[count] = x;
            ++count;
        }
    }
    int category(int i) const { return e[i] ? e[i]->construction_type() : -1; }
};

// Walks the incidence list with its own iterator, so that the callback may walk others.
template <class F> void EachIncidentInConicVertices(const gobject& object, F visit)
{
    if (!object.incidence())
        return;
    gob_list_iterator walk(*object.incidence());
    while (gobject* o = walk.next())
        if (!visit(*static_cast<edge*>(o)))
            return;
}

s_point PointOfInConicVertices(const gobject* object)
{
    return object ? object->point() : s_point(0.0, 0.0);
}

// Sets or clears a plan flag and answers whether that changed it.
bool ChangePlanFlag(gobject* object, std::uint16_t bits, bool on)
{
    if (!object)
        return false;
    const std::uint16_t before = object->plan_flags;
    object->set_plan_flag(bits, on);
    return object->plan_flags != before;
}

// The conic's value at p reads (x, y, 1) M (x, y, 1); half its gradient is M's first two
// rows applied to (x, y, 1).
s_vector HalfGradient(const s_ellipse& conic, const s_point& p)
{
    const KRReal* c = conic.coefficients;
    return s_vector(c[0] * p.x + c[2] * p.y + c[3], c[2] * p.x + c[1] * p.y + c[4]);
}

// The conic value a circle or conic object holds; false for other objects.
bool ConicOfObject(const gobject& other, s_ellipse& conic)
{
    const int code = other.type_code();
    if (code == graph_type::gellipse || code == kUnassignedConicCode)
    {
        const auto* e = dynamic_cast<const gellipse*>(&other);
        if (!e)
            return false;
        conic = e->conic();
        return true;
    }
    if (code == graph_type::gbasic_circle || code == graph_type::gcircle)
    {
        conic = conic_from_circle(other.circle());
        return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------
// gcurve

s_point gcurve::project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    (void)parameter;
    projectionStatus = curve_status::Projected;
    return foot_point(p);
}

s_line gcurve::tangent_line(const s_point& p) const
{
    (void)p;
    return s_line();
}

s_line gcurve::tangent_at_parameter(const KRReal& t) const
{
    return tangent_line(point_at_parameter(t));
}

s_circle gcurve::curvature_circle(const s_point& p, int& status) const
{
    (void)p;
    status = curve_status::NoCircle;
    return s_circle();
}

s_point gcurve::project_point_from_zero(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    parameter = KRReal(0.0);
    return project_point(p, parameter, projectionStatus);
}

s_point gcurve::project_point_alt1(const s_point& p, KRReal& parameter) const
{
    int status = 0;
    return project_point(p, parameter, status);
}

s_point gcurve::project_point_alt2(const s_point& p, KRReal& parameter) const
{
    return project_point_alt1(p, parameter);
}

s_point gcurve::project_point_alt3(const s_point& p, KRReal& parameter) const
{
    return project_point_alt1(p, parameter);
}

s_point gcurve::project_point_alt4(const s_point& p, KRReal& parameter) const
{
    int status = 0;
    return project_point_from_zero(p, parameter, status);
}

KRReal gcurve::signed_distance(const s_point& p) const
{
    KRReal parameter(0.0);
    int status = 0;
    const s_point foot = project_point(p, parameter, status);
    const s_line tangent = tangent_line(p);
    const KRReal d = dot_product(p - foot, tangent.normal);
    return type_code() == graph_type::gcentral_conic ? -d : d;
}

// ---------------------------------------------------------------------------------------
// gellipse

gellipse::gellipse() = default;

gellipse::gellipse(const s_ellipse& value) : conic_(value) {}

void gellipse::set_conic(const s_ellipse& value)
{
    conic_ = value;
    set_view_flag(view_flag::Updated, true);
    set_plan_flag(plan_flag::Changed, true);
}

int gellipse::type_code() const { return graph_type::gellipse; }
int gellipse::ce_type() const { return engine_category::Conic; }

void gellipse::drag_to(const s_vector& displacement) { conic_.translate(displacement); }

void gellipse::save_state()
{
    saved_conic_ = conic_;
    save_flags();
}

int gellipse::restore_state()
{
    std::swap(conic_, saved_conic_);
    swap_saved_flags();
    return 0;
}

gobject* gellipse::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    auto* copy = new gellipse(conic_);
    return adopt_counterpart(copy, target);
}

bool gellipse::find_construction(construction*& step, bool create) { return find_conic_construction(step, create); }

bool gellipse::find_conic_construction(construction*& step, bool create)
{
    step = nullptr;
    const OpenEdgesInConicVertices open(*this);
    edge* first = open.e[0];
    const bool alone = open.count == 1;
    const bool pinned = (anchor_flags & (anchor_flag::Fixed | anchor_flag::Anchored)) != 0;
    switch (constraint_count)
    {
    case 0:
        return StepInConicVertices(create ? new null_construction(this) : nullptr, step, create);
    case 2:
        if (pinned)
            return StepInConicVertices(create ? new null_construction(this) : nullptr, step, create);
        if (!first || !alone)
            return false;
        if (open.category(0) == engine_category::Dependency && first->second_end == this)
            return StepInConicVertices(create ? new null_construction(this) : nullptr, step, create);
        if (open.category(0) == engine_category::Image)
        {
            auto* image = dynamic_cast<gimage*>(first);
            // An unpaired image edge has no source to build from.
            if (!image || !image->pair)
                return false;
            return StepInConicVertices(create ? the_construction_factory().make_transformation_image(
                                     image->first_end, image->pair->second_end, image->second_end, image->is_source)
                               : nullptr,
                        step, create);
        }
        return false;
    default:
        return false;
    }
}

void gellipse::transform_value(const transform& t) { conic_.transform_by(t); }

gobject* gellipse::make_image(constraint_engine* engine, gtransform* transformation, KRObjectCreationHandler* handler)
{
    if (!engine || !transformation)
        return nullptr;
    return engine->make_image(transformation, this, handler, true);
}

gobject* gellipse::new_image(gtransform* transformation)
{
    s_ellipse image = conic_;
    if (transformation)
        image.transform_by(transformation->get_transform());
    return new gellipse(image);
}

void gellipse::update_image(gobject* image, gtransform* transformation, bool inverse, int lineSelector)
{
    (void)lineSelector;
    auto* target = dynamic_cast<gellipse*>(image);
    if (!target || !transformation)
        return;
    const transform& t = transformation->get_transform();
    s_ellipse value = conic_;
    value.transform_by(inverse ? t.inverse() : t);
    target->set_conic(value);
}

bool gellipse::bounding_region(s_region& region) const
{
    if (conic_.kind != kind_ellipse)
        return false;
    quadratic_form form;
    conic_.get_quadratic_form(form);
    const KRReal* c = conic_.coefficients;
    // The extreme points in x lie where the y derivative vanishes, those in y where the x
    // derivative does.
    const KRReal lines[2][3] = {{c[2], c[1], c[4]}, {c[0], c[2], c[3]}};
    s_region found;
    for (const auto& line : lines)
    {
        s_point p;
        s_point q;
        int status = 0;
        const int count = form.intersect_line(line[0], line[1], line[2], p, q, status);
        if (count >= 1)
            found.extend(p);
        if (count == 2)
            found.extend(q);
    }
    if (!found.set)
        return false;
    region = found;
    return true;
}

bool gellipse::extend_region(const s_region& region) const { return region.meets_conic(conic_); }

bool gellipse::same_value(const gobject& other) const
{
    s_ellipse theirs;
    if (!ConicOfObject(other, theirs))
        return false;
    return conic_.is_equal(theirs, KRReal(kSameConic));
}

void gellipse::take_value(const gobject& other)
{
    s_ellipse theirs;
    if (ConicOfObject(other, theirs))
        conic_ = theirs;
}

bool gellipse::same_category_free(const gobject& other) const
{
    const int code = other.type_code();
    return code == graph_type::gellipse || code == kUnassignedConicCode || code == graph_type::gbasic_circle ||
           code == graph_type::gcircle;
}

s_point gellipse::point_at_parameter(const KRReal& t) const
{
    s_point p;
    int status = 0;
    conic_.point_at_parameter(p, t, status);
    return p;
}

s_point gellipse::foot_point(const s_point& p) const
{
    s_point foot;
    conic_.project_point(foot, p);
    return foot;
}

s_point gellipse::project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    projectionStatus = curve_status::Projected;
    const s_point foot = foot_point(p);
    s_vector first;
    s_vector second;
    conic_.axis_vectors(first, second);
    const s_point& centre = conic_.point1;
    const s_vector offset = foot - centre;
    switch (conic_.kind)
    {
    case kind_ellipse: {
        const s_vector u1 = first.normalized();
        const KRReal a = first.length();
        const KRReal b = second.length();
        const s_vector n = u1.left_normal();
        const KRReal x = dot_product(offset, u1);
        const KRReal y = dot_product(offset, n);
        // (x/a, y/b) points where (b x, a y) does, but stays near unit length, so a small
        // ellipse does not fall below the direction angle's length threshold.
        const bool axesUsable = !(a < kDegenerateInConicVertices) && !(b < kDegenerateInConicVertices);
        const s_vector direction = axesUsable ? s_vector(x * a.Reciprocal(), y * b.Reciprocal())
                                              : s_vector(b * x, a * y);
        KRReal angle = vector_angle(direction);
        if (angle < KRReal(0.0))
            angle = angle + KRReal(kTwoPiInConicVertices);
        else if (angle > KRReal(kTwoPiInConicVertices))
            angle = angle - KRReal(kTwoPiInConicVertices);
        parameter = angle;
        break;
    }
    case kind_hyperbola: {
        const s_vector u1 = first.normalized();
        s_vector u2 = second.normalized();
        if (cross_product(u1, u2) < KRReal(0.0))
            u2 = -u2;
        const KRReal a = first.length();
        const KRReal x = dot_product(offset, u1);
        const KRReal y = dot_product(offset, u2);
        const KRReal s = sqrt(x * x - a * a);
        if (x > KRReal(0.0))
            parameter = y > KRReal(0.0) ? atan2(s, a) : atan2(-s, a);
        else
            parameter = y > KRReal(0.0) ? atan2(-s, -a) : atan2(s, -a);
        break;
    }
    case kind_parabola: {
        const s_vector w = conic_.point2 - conic_.point1;
        const s_vector e = foot - conic_.point1;
        const KRReal ww = dot_product(w, w);
        if (fabs(ww) < kDegenerateInConicVertices)
            parameter = KRReal(0.0);
        else
            parameter = cross_product(e, w) * (KRReal(0.5) * ww.Reciprocal());
        break;
    }
    default:
        break;
    }
    return foot;
}

s_line gellipse::tangent_line(const s_point& p) const
{
    const s_point foot = foot_point(p);
    return s_line(HalfGradient(conic_, foot).normalized(), foot);
}

s_circle gellipse::curvature_circle(const s_point& p, int& status) const
{
    status = curve_status::NoCircle;
    const s_point foot = foot_point(p);
    const s_point& centre = conic_.point1;
    if (conic_.kind == kind_ellipse)
    {
        const KRReal a = distance(conic_.point2, centre);
        const KRReal b = distance(conic_.point3(), centre);
        if (fabs(a) < kDegenerateInConicVertices || fabs(b) < kDegenerateInConicVertices)
            return s_circle();
        const s_vector u = (conic_.point2 - centre).normalized();
        const s_vector v = u.left_normal();
        const s_vector d = foot - centre;
        const KRReal t = atan2(dot_product(d, v) * b.Reciprocal(), dot_product(d, u) * a.Reciprocal());
        const KRReal dx = -a * sin(t);
        const KRReal dy = b * cos(t);
        const KRReal ddx = -a * cos(t);
        const KRReal ddy = -b * sin(t);
        const KRReal speed2 = dx * dx + dy * dy;
        if (speed2 < kDegenerateInConicVertices)
            return s_circle();
        const KRReal speed3 = speed2 * sqrt(speed2);
        const KRReal curvature = (dx * ddy - dy * ddx) * speed3.Reciprocal();
        if (fabs(curvature) < kDegenerateInConicVertices)
            return s_circle();
        const KRReal radius = curvature.Reciprocal();
        // The gradient points outwards for conics built from points; a typed equation may
        // be negative outside, so the normal is turned away from the centre.
        s_vector n = HalfGradient(conic_, foot).normalized();
        if (dot_product(n, d) < KRReal(0.0))
            n = -n;
        status = 0;
        return s_circle(foot - radius * n, radius);
    }
    if (conic_.kind == kind_hyperbola || conic_.kind == kind_parabola)
    {
        // The curvature of the implicit curve F = 0, the same whatever F's sign or scale:
        // k = (Fy^2 Fxx - 2 Fx Fy Fxy + Fx^2 Fyy) / |grad F|^3, the centre at foot - n / k.
        const KRReal* c = conic_.coefficients;
        const s_vector g = HalfGradient(conic_, foot);
        const KRReal g2 = dot_product(g, g);
        if (g2 < kZeroInConicVertices)
            return s_circle();
        const KRReal g3 = g2 * sqrt(g2);
        const KRReal k = (g.y * g.y * c[0] - KRReal(2.0) * g.x * g.y * c[2] + g.x * g.x * c[1]) * g3.Reciprocal();
        if (fabs(k) < kDegenerateInConicVertices)
            return s_circle();
        const s_vector n = g.normalized();
        status = 0;
        return s_circle(foot - k.Reciprocal() * n, fabs(k.Reciprocal()));
    }
    return s_circle();
}

// ---------------------------------------------------------------------------------------
// gcentral_conic

gcentral_conic::gcentral_conic(gobject* firstFocus, gobject* secondFocus, gobject* point, std::int32_t kindValue)
    : first_(firstFocus), second_(secondFocus), third_(point), kind_(kindValue)
{
    set_conic(conic_from_foci_and_point(PointOfInConicVertices(firstFocus), PointOfInConicVertices(secondFocus), PointOfInConicVertices(point), kindValue));
}

gcentral_conic::gcentral_conic(gobject* focus, gobject* vertexObject)
    : first_(vertexObject), second_(focus), third_(focus), kind_(kind_parabola)
{
    set_conic(make_s_ellipse(PointOfInConicVertices(focus), PointOfInConicVertices(vertexObject)));
}

int gcentral_conic::type_code() const { return graph_type::gcentral_conic; }

edge* gcentral_conic::first_focus_edge() const { return static_cast<edge*>(first_focus_edge_.Get()); }
edge* gcentral_conic::second_focus_edge() const { return static_cast<edge*>(second_focus_edge_.Get()); }
edge* gcentral_conic::curve_edge() const { return static_cast<edge*>(curve_edge_.Get()); }

bool gcentral_conic::spread_deletion()
{
    if (is_marked())
        return false;
    for (gobject* part : {first_object(), second_object(), third_object()})
        if (part && part->is_marked())
        {
            set_plan_flag(plan_flag::Marked, true);
            return true;
        }
    return false;
}

bool gcentral_conic::mark_parts_pending()
{
    if (!is_marked())
        return false;
    bool changed = false;
    changed |= ChangePlanFlag(first_focus_edge_.Get(), plan_flag::Pending, true);
    changed |= ChangePlanFlag(second_focus_edge_.Get(), plan_flag::Pending, true);
    if (!is_parabola())
        changed |= ChangePlanFlag(curve_edge_.Get(), plan_flag::Pending, true);
    for (gobject* part : {first_object(), second_object(), third_object()})
        changed |= ChangePlanFlag(part, plan_flag::Pending, true);
    return changed;
}

void gcentral_conic::settle_pending()
{
    if (is_marked())
        return;
    for (gobject* part : {first_object(), second_object(), third_object()})
        ChangePlanFlag(part, plan_flag::Pending, false);
}

void gcentral_conic::detach()
{
    first_focus_edge_.Reset();
    second_focus_edge_.Reset();
    curve_edge_.Reset();
}

void gcentral_conic::clear_parts_pending()
{
    ChangePlanFlag(first_focus_edge_.Get(), plan_flag::Pending, false);
    ChangePlanFlag(second_focus_edge_.Get(), plan_flag::Pending, false);
    if (!is_parabola())
        ChangePlanFlag(curve_edge_.Get(), plan_flag::Pending, false);
}

gcentral_conic* gcentral_conic::make_conic(gobject* first, gobject* second, gobject* third) const
{
    if (is_parabola())
        return new gcentral_conic(second, first);
    return new gcentral_conic(first, second, third, kind_);
}

gobject* gcentral_conic::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    gobject* a = first_object() ? first_object()->counterpart(target) : nullptr;
    gobject* b = second_object() ? second_object()->counterpart(target) : nullptr;
    gobject* c = third_object() ? third_object()->counterpart(target) : nullptr;
    gcentral_conic* copy = make_conic(a, b, c);
    return adopt_counterpart(copy, target);
}

void gcentral_conic::attach(constraint_engine* engine)
{
    if (!engine)
        return;
    // A re-attached conic keeps the edges it made the first time.
    if (!first_focus_edge_ && first_object())
    {
        first_focus_edge_.Reset(new gconic_focus(this, first_object(), 0));
        engine->insert(first_focus_edge_.Get());
    }
    if (!second_focus_edge_ && second_object())
    {
        second_focus_edge_.Reset(new gconic_focus(this, second_object(), 1));
        engine->insert(second_focus_edge_.Get());
    }
    if (!is_parabola() && !curve_edge_ && third_object())
    {
        auto* onCurve = new gon_curve(third_object(), this);
        onCurve->edge_value = KRReal(kCurveEdgeValue);
        curve_edge_.Reset(onCurve);
        engine->insert(onCurve);
    }
}

gobject* gcentral_conic::make_image(constraint_engine* engine, gtransform* transformation,
                                    KRObjectCreationHandler* handler)
{
    if (!engine || !transformation || !first_object() || !second_object() || !third_object())
        return nullptr;
    gobject* a = first_object()->make_image(engine, transformation, handler);
    gobject* b = second_object()->make_image(engine, transformation, handler);
    gobject* c = third_object()->make_image(engine, transformation, handler);
    if (!a || !b || !c)
        return nullptr;
    return adopt_image(make_conic(a, b, c), engine, transformation, handler, true);
}

void gcentral_conic::drag_parts()
{
    drag_along({first_object(), second_object(), is_parabola() ? nullptr : third_object()});
}

bool gcentral_conic::has_part(const gobject* object) const
{
    return !is_parabola() && object && object == third_object();
}

void gcentral_conic::forget_counterpart()
{
    counterpart_ = nullptr;
    for (gobject* part : {first_object(), second_object(), third_object()})
        if (part)
            part->forget_counterpart();
}

void gcentral_conic::follow_parts()
{
    s_point p1 = PointOfInConicVertices(first_object());
    s_point p2 = PointOfInConicVertices(second_object());
    const s_point p3 = PointOfInConicVertices(third_object());
    s_point f1;
    s_point f2;
    conic_.get_foci(f1, f2);
    if (dot_product(p2 - p1, f2 - f1) < KRReal(0.0))
        std::swap(p1, p2);
    if (is_parabola())
    {
        s_ellipse parabola = make_s_ellipse(p2, p1);
        parabola.scale_coefficients(conic_.proportion_factor(parabola));
        set_conic(parabola);
        return;
    }
    set_conic(conic_from_foci_and_point(p1, p2, p3, kind_));
}

// ---------------------------------------------------------------------------------------
// gcurve_approximation

gcurve_approximation::gcurve_approximation(gobject* curveObject, std::int32_t pointCount,
                                           const KRReal& startParameter, const KRReal& endParameter,
                                           bool closedCurve, bool polygonSide)
    : curve_(curveObject), point_count_(pointCount), start_(startParameter), end_(endParameter),
      closed_(closedCurve ? 1 : 0), polygon_(polygonSide ? 1 : 0)
{
}

gcurve_approximation::gcurve_approximation(gobject* curveObject, std::int32_t pointCount, bool closedCurve,
                                           bool polygonSide)
    : gcurve_approximation(curveObject, pointCount, KRReal(0.0), KRReal(0.0), closedCurve, polygonSide)
{
}

int gcurve_approximation::type_code() const { return graph_type::gcurve_approximation; }

s_point gcurve_approximation::point_at_parameter(const KRReal& t) const
{
    return curve_ ? curve_->point_at_parameter(t) : s_point(0.0, 0.0);
}

s_point gcurve_approximation::project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const
{
    if (!curve_)
        return vertex::project_point(p, parameter, projectionStatus);
    return curve_->project_point(p, parameter, projectionStatus);
}
int gcurve_approximation::construction_type() const { return construction_category::CurveApproximation; }

bool gcurve_approximation::accepts_index(std::int32_t index) const
{
    (void)index;
    return true;
}

bool gcurve_approximation::accepts_index_pair(std::int32_t first, std::int32_t second) const
{
    (void)first, (void)second;
    return false;
}

bool gcurve_approximation::spread_deletion()
{
    if (is_marked())
        return false;
    bool mark = curve() && curve()->is_marked();
    if (!mark)
        EachIncidentInConicVertices(*this, [&](edge& e) {
            const auto* point = dynamic_cast<const gcurve_approximation_point*>(&e);
            mark = point && point->first_end && point->first_end->is_marked() && accepts_index(point->index());
            return !mark;
        });
    if (mark)
        set_plan_flag(plan_flag::Marked, true);
    return mark;
}

void gcurve_approximation::settle_pending()
{
    if (!is_marked())
        ChangePlanFlag(curve(), plan_flag::Pending, false);
}

gobject* gcurve_approximation::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    auto* copy = new gcurve_approximation(curve(), point_count_, start_, end_, closed_ != 0, false);
    return adopt_counterpart(copy, target);
}

bool gcurve_approximation::find_construction(construction*& step, bool create)
{
    step = nullptr;
    const OpenEdgesInConicVertices open(*this);
    if (open.category(0) != engine_category::Dependency)
        return false;
    auto factory = []() -> construction_factory& { return the_construction_factory(); };
    const int point = engine_category::CurveApproximationPoint;
    switch (constraint_count)
    {
    case 1:
        return StepInConicVertices(create ? factory().make_curve_approximation(this) : nullptr, step, create);
    case 2:
        if (open.category(1) != point)
            return false;
        return StepInConicVertices(create ? factory().make_curve_approximation_p(this, open.e[1]) : nullptr, step, create);
    case 3:
        if (open.category(1) != point || open.category(2) != point || closed())
            return false;
        return StepInConicVertices(create ? factory().make_curve_approximation_p_p(this, open.e[1], open.e[2]) : nullptr, step,
                    create);
    default:
        return false;
    }
}

bool gcurve_approximation::end_points(s_point& firstPoint, s_point& lastPoint, std::int32_t& lowest,
                                      std::int32_t& highest) const
{
    int count = 0;
    EachIncidentInConicVertices(*this, [&](edge& e) {
        const auto* point = dynamic_cast<const gcurve_approximation_point*>(&e);
        if (!point)
            return true;
        // A negative index counts from the end: -1 of an open approximation is its last
        // point, after every stored non-negative index.
        const std::int32_t index = normalize_index(point->index());
        if (count == 0 || index < lowest)
        {
            lowest = index;
            firstPoint = PointOfInConicVertices(point->first_end);
        }
        if (count == 0 || index > highest)
        {
            highest = index;
            lastPoint = PointOfInConicVertices(point->first_end);
        }
        ++count;
        return true;
    });
    return count >= 2;
}

gcurve_approximation_point* gcurve_approximation::point_edge_other_than(std::int32_t index) const
{
    gcurve_approximation_point* found = nullptr;
    EachIncidentInConicVertices(*this, [&](edge& e) {
        auto* point = dynamic_cast<gcurve_approximation_point*>(&e);
        if (point && point->index() != index)
            found = point;
        return found == nullptr;
    });
    return found;
}

std::int32_t gcurve_approximation::normalize_index(std::int32_t index) const
{
    if (index >= 0)
        return index;
    const std::int64_t counted = static_cast<std::int64_t>(point_count_) + index + (closed() ? 0 : 1);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(counted, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool gcurve_approximation::on_closed_conic() const
{
    if (!curve())
        return false;
    if (curve()->type_code() == graph_type::gcircle)
        return true;
    const auto* conic = dynamic_cast<const gcentral_conic*>(curve());
    return conic && (conic->kind() == kind_ellipse || conic->kind() == kind_hyperbola);
}

// ---------------------------------------------------------------------------------------
// Edges and the placeholder

gcurve_approximation_point::gcurve_approximation_point(gobject* point, gobject* approximation,
                                                       std::int32_t indexValue)
    : edge(point, approximation), index_(indexValue)
{
    set_dof(1);
}

int gcurve_approximation_point::type_code() const { return graph_type::gcurve_approximation_point; }
int gcurve_approximation_point::ce_type() const { return engine_category::CurveApproximationPoint; }

edge* gcurve_approximation_point::make_copy(gobject* first, gobject* second) const
{
    return new gcurve_approximation_point(first, second, index_);
}

gellipse_tangency::gellipse_tangency(gobject* object, gobject* conic) : edge(object, conic) { set_dof(1); }

int gellipse_tangency::type_code() const { return graph_type::gellipse_tangency; }
int gellipse_tangency::ce_type() const { return engine_category::EllipseTangency; }

edge* gellipse_tangency::make_copy(gobject* first, gobject* second) const { return new gtangency(first, second); }

int gnull_gobject::type_code() const { return graph_type::gnull_gobject; }
int gnull_gobject::construction_type() const { return construction_category::NullObject; }

bool gnull_gobject::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count != 0)
        return false;
    return StepInConicVertices(create ? new null_construction(this) : nullptr, step, create);
}

// ---------------------------------------------------------------------------------------
// Visible parameter ranges

namespace {

// The rectangle in the conic's canonical frame.
s_region CanonicalRegion(const s_region& rectangle, const transform& placement)
{
    return placement.inverse().apply_to_region(rectangle);
}

// acosh and asinh of the value; non-finite values pass through unchanged.
KRReal Acosh(const KRReal& x)
{
    return x.kind == KRReal::Finite ? acosh(x) : x;
}

KRReal Asinh(const KRReal& x)
{
    return x.kind == KRReal::Finite ? asinh(x) : x;
}

} // namespace

bool hyperbola_visible_range(const s_region& rectangle, const transform& placement, KRReal& first, KRReal& last)
{
    const s_region r = CanonicalRegion(rectangle, placement);
    const KRReal vertex(kAboveVertex);
    if (r.right < vertex)
        return false;
    first = r.left < vertex ? KRReal(0.0) : Acosh(r.left);
    last = Acosh(r.right);
    if (r.top < kZeroInConicVertices)
        return false;
    const KRReal low = r.bottom < kZeroInConicVertices ? KRReal(0.0) : Asinh(r.bottom);
    const KRReal high = Asinh(r.top);
    if (low < first)
        first = low;
    if (high > last)
        last = high;
    return true;
}

bool parabola_visible_range(const s_region& rectangle, const transform& placement, KRReal& first, KRReal& last)
{
    const s_region r = CanonicalRegion(rectangle, placement);
    if (r.right < kZeroInConicVertices)
        return false;
    first = r.left < kZeroInConicVertices ? KRReal(0.0) : r.left;
    last = r.right;
    if (r.top < kZeroInConicVertices)
        return false;
    const KRReal low = r.bottom < kZeroInConicVertices ? KRReal(0.0) : sqrt(r.bottom);
    const KRReal high = sqrt(r.top);
    if (low < first)
        first = low;
    if (high > last)
        last = high;
    return true;
}
