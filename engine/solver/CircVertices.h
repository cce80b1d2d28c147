#pragma once

// Points and circles: the circs. A point is a circle of radius zero to the planner, so the
// family shares one construction finder and one set of plan steps (a point at a distance
// from a circle and a circle through a point are the same incidence). The finder turns the
// open incident edges of a circ into one plan step through the registered
// construction_factory.
//
// A gcircle is given by its centre and a point on it; attach adds the implied concentric
// (centre, circle) and incidence (through point, circle) edges, through which the planner
// sees both parts like any other constraint.

#include "engine/solver/BasicGeomObject.h"

class SymScalar;
class constraint_engine;
class gob_list;
class s_region;
class transform;

class gcirc : public gbasic_geomobj
{
public:
    bool find_construction(construction*& step, bool create) override;
};

class gpoint : public gcirc
{
public:
    // A new point is anchored and draggable: it stays where it is until the planner
    // releases the anchor because its constraints determine it.
    gpoint();
    explicit gpoint(const s_point& p);

    int type_code() const override;
    // Through SetLocation: the previous value and the flags stay.
    void drag_to(const s_vector& displacement) override;
    int ce_type() const override;
    int construction_type() const override;
    // The clone with this point's words and name, added to the target.
    gobject* counterpart(gob_list& target) override;
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    gobject* new_image(gtransform* transformation) override;
    bool bounding_region(s_region& region) const override;
    // Only a shown point whose value is up to date is found in a region.
    bool extend_region(const s_region& region) const override;
    s_point point_at_parameter(const KRReal& t) const override { (void)t; return point(); }

    // Sets the value only: the previous value and the flag words are left alone.
    void SetLocation(const s_point& p);
    // The position the point takes when one variable of the figure is set to the value and
    // everything else stays, as traces of the figure need it; false when none is obtained.
    // A plain point has no coordinates that could depend on a variable and answers false,
    // writing nothing; the symbolic point evaluates its coordinates.
    virtual bool PositionAt(const SymScalar& variable, const KRReal& value, s_point& position) const;
    gpoint* transformed_copy(const transform& t) const;
    gpoint* clone() const;

    // The segment (through its incidence edges) whose ends are this point and the other.
    gobject* segment_to(const gobject* other) const;
    // Two lines with firm equations pass through the point: it is as good as fixed.
    bool held_by_line_equations() const;
    // A coordinates edge with a fixed value rests on the point.
    bool held_by_coordinates() const;

    // What two points share, used to order the corners of a polygon (PointAdjacency.cpp):
    // the first carrier among a common line, a common curve approximation and a common n-gon.
    gobject* adjacent_to(const gpoint* other) const;
    gobject* common_line(const gpoint* other) const;
    gobject* common_curve_approximation(const gpoint* other) const;
    gobject* common_ngon(const gpoint* other) const;
};

// The point view of a handle: its object when that is a point (type code 6), else null.
gpoint* ToGPoint(const KRGObject& object);

class gbasic_circle : public gcirc
{
public:
    // The unit circle about the origin.
    gbasic_circle();
    explicit gbasic_circle(const s_circle& c);

    // 11 while view_flags bit 1 is set, else 5.
    int current_type() const override;
    int type_code() const override;
    bool same_kind(const gobject& other) const override;
    int ce_type() const override;
    int construction_type() const override;
    // The fixed-radius mark.
    bool is_dimension() const override;
    gobject* counterpart(gob_list& target) override;
    // A transformation that does not keep circles makes a gellipse of the mapped conic.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    gobject* new_image(gtransform* transformation) override;
    void update_image(gobject* image, gtransform* transformation, bool inverse, int lineSelector) override;
    bool bounding_region(s_region& region) const override;
    bool extend_region(const s_region& region) const override;
    // centre + radius (cos t, sin t).
    s_point point_at_parameter(const KRReal& t) const override;
};

class gcircle : public gbasic_circle
{
public:
    // Radius from the two parts' current points; no fixed-radius mark.
    gcircle(gobject* centreObject, gobject* throughObject);

    int type_code() const override;
    bool spread_deletion() override;
    bool mark_parts_pending() override;
    void settle_pending() override;
    void detach() override;
    void clear_parts_pending() override;
    gobject* counterpart(gob_list& target) override;
    // Adds the implied concentric and incidence edges to the engine.
    void attach(constraint_engine* engine) override;
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    void drag_parts() override;
    // Only the through point is a part in this sense.
    bool has_part(const gobject* object) const override;
    void forget_counterpart() override;
    // The nearest point of the circle; the parameter is its direction angle from the
    // centre, status 2. The centre itself projects to centre + (radius, 0).
    s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const override;

    // Commits a moved selection: centre and radius from the parts.
    void update_from_parts();
    // A new circle of the same class from two parts.
    virtual gcircle* make_circle(gobject* centreObject, gobject* throughObject) const;

    gobject* centre() const { return centre_.Get(); }
    gobject* through_point() const { return through_.Get(); }
    edge* centre_edge() const;
    edge* point_edge() const;

protected:
    // The implied edge that puts the through point on the circle; the symbolic circles make
    // theirs symbolic.
    virtual edge* make_point_edge(gobject* point);

private:
    KRGObject centre_;
    KRGObject through_;
    KRGObject centre_edge_;
    KRGObject point_edge_;
};
