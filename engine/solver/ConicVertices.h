#pragma once

// The curved objects of the constraint graph. gcurve is the interface through which points
// are placed on curves (foot point, tangent, curvature circle); the symbolic curves of the
// higher layers derive from it too. gellipse holds a numeric conic of any kind;
// gcentral_conic is a conic given by three defining objects (two foci and a point, or the
// vertex and focus of a parabola) and joined to them by implied edges; gcurve_approximation
// samples a curve at numbered points, joined to it by gcurve_approximation_point edges.
//
// On a plain graph a conic is planned only when nothing constrains it, when it is fixed or
// anchored, when a derived vertex computes it, or as the image of a transformation; the
// symbolic twins have finders of their own. A conic's value changes only through plan
// steps, transforms, take_value, drag_to, follow_parts and restore_state.
//
// Counts and indices of a curve approximation may come from documents: normalize_index and
// the other index operations never overflow and never index with them.

#include "engine/geometry/NumericConic.h"
#include "engine/solver/GraphObject.h"

#include <cstdint>

class constraint_engine;
class gob_list;
class gtransform;

// Codes of the projection status (gobject::project_point) and of the curvature circle.
namespace curve_status {
constexpr int Projected = 2;
constexpr int NoCircle = 1;
} // namespace curve_status

class gcurve : public vertex
{
public:
    // status Projected, the foot point; the parameter is left alone.
    s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const override;
    // The point of the curve nearest p.
    virtual s_point foot_point(const s_point& p) const = 0;
    // The tangent at the foot of p; the line x = 0 here.
    virtual s_line tangent_line(const s_point& p) const;
    // The numeric tangent at the curve point of parameter t: here the tangent at the foot of
    // point_at_parameter(t); curves given by expressions take a chord instead.
    virtual s_line tangent_at_parameter(const KRReal& t) const;
    // The osculating circle at the foot of p; status NoCircle and the default circle when
    // there is none. Here always none.
    virtual s_circle curvature_circle(const s_point& p, int& status) const;
    // project_point with the parameter preset to 0: how a point is first placed on a curve.
    s_point project_point_from_zero(const s_point& p, KRReal& parameter, int& projectionStatus) const;
    // The projections a point-on-curve constraint of kind 128 to 131 asks for (the parameter
    // in and out): the first three are the curve's own projection, the fourth starts from
    // parameter 0.
    s_point project_point_alt1(const s_point& p, KRReal& parameter) const;
    s_point project_point_alt2(const s_point& p, KRReal& parameter) const;
    s_point project_point_alt3(const s_point& p, KRReal& parameter) const;
    s_point project_point_alt4(const s_point& p, KRReal& parameter) const;

    // (p - foot) . the tangent's normal at p's foot; negated for a central conic, whose
    // tangent normals point the other way round.
    KRReal signed_distance(const s_point& p) const;
};

class gellipse : public gcurve
{
public:
    // The unit circle.
    gellipse();
    explicit gellipse(const s_ellipse& value);

    const s_ellipse& conic() const { return conic_; }
    const s_ellipse& saved_conic() const { return saved_conic_; }
    // What the plan steps and image updates call: the value, marked updated and changed.
    void set_conic(const s_ellipse& value);

    int type_code() const override;
    // Translates the conic.
    void drag_to(const s_vector& displacement) override;
    int ce_type() const override;
    void save_state() override;
    int restore_state() override;
    gobject* counterpart(gob_list& target) override;
    bool find_construction(construction*& step, bool create) override;
    void transform_value(const transform& t) override;
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    gobject* new_image(gtransform* transformation) override;
    // Recomputes an existing image (a gellipse) under the transformation, by its inverse
    // when asked.
    virtual void update_image(gobject* image, gtransform* transformation, bool inverse, int lineSelector);
    // An ellipse's extreme points in x and y; false for the unbounded kinds and for a conic
    // without extreme points.
    bool bounding_region(s_region& region) const override;
    bool extend_region(const s_region& region) const override;
    // With a conic (type 2 or 3) or a circle (4 or 5), equal equations within 0.001.
    bool same_value(const gobject& other) const override;
    // From a conic (2 or 3) or a circle (4 or 5); other objects, a central conic
    // included, change nothing.
    void take_value(const gobject& other) override;
    bool same_category_free(const gobject& other) const override;
    s_point point_at_parameter(const KRReal& t) const override;
    // The parameter is the one at which point_at_parameter gives the foot.
    s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const override;
    s_point foot_point(const s_point& p) const override;
    // Through the foot, normal along the equation's gradient there.
    s_line tangent_line(const s_point& p) const override;
    s_circle curvature_circle(const s_point& p, int& status) const override;

protected:
    // The conic finder, shared with gcentral_conic.
    bool find_conic_construction(construction*& step, bool create);

    s_ellipse conic_;
    s_ellipse saved_conic_;
};

class gcentral_conic : public gellipse
{
public:
    // Ellipse (kind 0) or hyperbola (kind 1) with these foci through the point's position.
    gcentral_conic(gobject* firstFocus, gobject* secondFocus, gobject* point, std::int32_t kindValue);
    // The parabola: first object the vertex, second and third the focus.
    gcentral_conic(gobject* focus, gobject* vertexObject);

    int type_code() const override;
    bool spread_deletion() override;
    bool mark_parts_pending() override;
    void settle_pending() override;
    void detach() override;
    void clear_parts_pending() override;
    gobject* counterpart(gob_list& target) override;
    // Adds the two focus edges and, except for a parabola, the on-curve edge of the point.
    void attach(constraint_engine* engine) override;
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    void drag_parts() override;
    bool has_part(const gobject* object) const override;
    void forget_counterpart() override;

    // A new central conic of this conic's kind on three objects.
    virtual gcentral_conic* make_conic(gobject* first, gobject* second, gobject* third) const;
    // Recomputes the conic after its defining objects moved, keeping the foci's order (and
    // a parabola's scale) continuous with the current conic.
    void follow_parts();

    std::int32_t kind() const { return kind_; }
    gobject* first_object() const { return first_.Get(); }
    gobject* second_object() const { return second_.Get(); }
    gobject* third_object() const { return third_.Get(); }
    edge* first_focus_edge() const;
    edge* second_focus_edge() const;
    // Null for a parabola.
    edge* curve_edge() const;

private:
    bool is_parabola() const { return kind_ == kind_parabola; }

    KRGObject first_;
    KRGObject second_;
    KRGObject third_;
    KRGObject first_focus_edge_;
    KRGObject second_focus_edge_;
    KRGObject curve_edge_;
    std::int32_t kind_;
};

class gcurve_approximation_point;

class gcurve_approximation : public vertex
{
public:
    gcurve_approximation(gobject* curveObject, std::int32_t pointCount, const KRReal& startParameter,
                         const KRReal& endParameter, bool closedCurve, bool polygonSide);
    gcurve_approximation(gobject* curveObject, std::int32_t pointCount, bool closedCurve, bool polygonSide);

    int type_code() const override;
    int construction_type() const override;
    bool spread_deletion() override;
    void settle_pending() override;
    // On the same curve object, not its counterpart; the polygon flag is clear.
    gobject* counterpart(gob_list& target) override;
    bool find_construction(construction*& step, bool create) override;

    // Whether a point of this index belongs to the approximation: every index here.
    virtual bool accepts_index(std::int32_t index) const;
    // Whether two indices are neighbours for the polygon adjacency test: none here.
    virtual bool accepts_index_pair(std::int32_t first, std::int32_t second) const;
    virtual KRReal value() const { return KRReal(0.0); }
    // An approximation (an arc too) is read by the parameter of the curve it follows: its
    // point there, and the foot of a point on that curve; the origin without a curve.
    s_point point_at_parameter(const KRReal& t) const override;
    s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const override;

    // Over the incident point edges: the points with the lowest and highest index and the
    // two indices, both normalised (normalize_index); true when there are at least two such
    // edges.
    bool end_points(s_point& firstPoint, s_point& lastPoint, std::int32_t& lowest, std::int32_t& highest) const;
    // The first incident point edge whose index differs; null when none.
    gcurve_approximation_point* point_edge_other_than(std::int32_t index) const;
    // A negative index counts from the end: count + i when closed, count + i + 1 when open;
    // non-negative indices stay. Computed without overflow and clamped to the int range, so
    // a count read from a document may still give a negative result: callers check.
    std::int32_t normalize_index(std::int32_t index) const;
    // The curve is a circle given by centre and point, or a central ellipse or hyperbola.
    bool on_closed_conic() const;

    gobject* curve() const { return curve_.Get(); }
    std::int32_t point_count() const { return point_count_; }
    const KRReal& start_parameter() const { return start_; }
    const KRReal& end_parameter() const { return end_; }
    // The plan steps' parametrisation: the first sample's and the end parameter.
    void set_parameters(const KRReal& startParameter, const KRReal& endParameter)
    {
        start_ = startParameter;
        end_ = endParameter;
    }
    bool closed() const { return closed_ != 0; }
    bool polygon_side() const { return polygon_ != 0; }

protected:
    void set_point_count(std::int32_t count) { point_count_ = count; }

private:
    KRGObject curve_;
    std::int32_t point_count_;
    KRReal start_;
    KRReal end_;
    std::uint8_t closed_;
    std::uint8_t polygon_;
};

// Joins a point (first end) to a curve approximation (second end) at an index.
class gcurve_approximation_point : public edge
{
public:
    gcurve_approximation_point(gobject* point, gobject* approximation, std::int32_t indexValue);

    int type_code() const override;
    int ce_type() const override;
    // Deleting an end does not delete the other.
    void mark_pending() override {}
    edge* make_copy(gobject* first, gobject* second) const override;
    std::int32_t index() const { return index_; }

private:
    std::int32_t index_;
};

// Tangency between an object (first end) and a conic (second end); copies as a plain
// tangency.
class gellipse_tangency : public edge
{
public:
    gellipse_tangency(gobject* object, gobject* conic);

    int type_code() const override;
    int ce_type() const override;
    edge* make_copy(gobject* first, gobject* second) const override;
};

// A placeholder vertex without value or parts: kept as it is while nothing constrains it.
class gnull_gobject : public vertex
{
public:
    int type_code() const override;
    int construction_type() const override;
    bool find_construction(construction*& step, bool create) override;
};

// The range [first, last] of the drawing parameter u >= 0 of the canonical hyperbola branch
// (cosh u, sinh u) or parabola (u, u^2) that the rectangle can show, the rectangle taken
// into the canonical frame by the inverse of the conic's placement transform. False when it
// shows none of that half of the curve.
bool hyperbola_visible_range(const s_region& rectangle, const transform& placement, KRReal& first, KRReal& last);
bool parabola_visible_range(const s_region& rectangle, const transform& placement, KRReal& first, KRReal& last);
