#pragma once

// The line-like vertices: lines, segments and vectors. Their value is a line (kept
// normalised) and they share one construction finder. A segment carries its two end points
// as parts and ties them to its line with two implied incidence edges, so that the planner
// sees "the line passes through both ends" as a plain pair of constraints; with nothing
// else on it, a segment is built from its ends.

#include "engine/solver/BasicGeomObject.h"

class constraint_engine;
class gob_list;
class s_region;

class gline : public gbasic_geomobj
{
public:
    // The x axis.
    gline();
    // Normalised unless its normal is shorter than 1e-8.
    explicit gline(const s_line& l);

    int type_code() const override;
    bool same_kind(const gobject& other) const override;
    int ce_type() const override;
    gobject* counterpart(gob_list& target) override;
    bool find_construction(construction*& step, bool create) override;
    bool is_line_like() const override { return true; }
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    gobject* new_image(gtransform* transformation) override;
    bool extend_region(const s_region& region) const override;
    // Marks the points lying on the line as dragged along.
    void drag_parts() override;
    s_point point_at_parameter(const KRReal& t) const override;
    s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const override;
    // The line itself and what lies on it through an incidence edge.
    bool coincides_with(const gobject* object) const override;

    // The foot of the reference point on the line.
    virtual s_point representative_point() const;
    virtual s_line carrier_line() const;
    // The unit direction (b, -a).
    virtual s_vector direction_vector() const;
    virtual gline* clone() const;

    // The first point on this object (through an incidence edge) that also lies on the other.
    gobject* common_point(const gobject* other) const;
    // A line equation edge with a fixed value rests on the line.
    bool has_firm_equation() const;

    // Set by the document layer from a line's display properties.
    s_point reference_point;

protected:
    bool shown_and_updated() const;
};

// The way a straight object runs, as the side rules of angles read it: a line's direction
// (b, -a), not the normal its value holds first (which direction() answers for a line), a
// segment's from its first end to its second, any other object's direction(). Two lines or
// two segments turn the same way either way; a line and a segment only by this.
s_vector way_of(const gobject& object);

class gsegment : public gline
{
public:
    gsegment(gobject* firstEnd, gobject* secondEnd);

    int type_code() const override;
    // Its own updated mark and the second end's: the line follows the second end.
    bool is_updated() const override;
    bool spread_deletion() override;
    bool mark_parts_pending() override;
    void settle_pending() override;
    void detach() override;
    void clear_parts_pending() override;
    gobject* counterpart(gob_list& target) override;
    // Adds the implied incidence edges of both ends to the engine.
    void attach(constraint_engine* engine) override;
    // Not its own ends.
    bool may_use(const gobject* object) const override;
    // Second end minus first end, not normalised.
    s_vector direction() const override;
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    bool bounding_region(s_region& region) const override;
    bool extend_region(const s_region& region) const override;
    void drag_parts() override;
    bool has_part(const gobject* object) const override;
    void forget_counterpart() override;
    // 0 at the first end, 1 at the second.
    s_point point_at_parameter(const KRReal& t) const override;
    // The foot on the carrier line, not clamped; ends closer than 1e-8 give parameter 0.
    s_point project_point(const s_point& p, KRReal& parameter, int& projectionStatus) const override;
    // The midpoint of the ends.
    s_point representative_point() const override;
    s_line carrier_line() const override;
    s_vector direction_vector() const override;
    // A new object of the same class on the two ends.
    virtual gsegment* make(gobject* firstEnd, gobject* secondEnd) const;

    // The line through the ends; x = 0 when they coincide.
    void update_line();
    void swap_ends();
    // This segment's end that is an end of the other; the first end is tried first.
    gobject* common_end(const gsegment* other) const;
    // The object is one of the end points, for a plain segment (type code 11) only: vectors
    // and polygon sides answer false.
    bool has_end_point(const gobject* object) const;

    gobject* first_end() const { return first_.Get(); }
    gobject* second_end() const { return second_.Get(); }
    edge* first_end_edge() const;
    edge* second_end_edge() const;

    // The congruence group (renumbered by the engine); 0 in none.
    std::int32_t congruence_group = 0;

protected:
    // The implied edge that ties an end to the segment's line; the symbolic segments make
    // theirs symbolic.
    virtual edge* make_end_edge(gobject* end);

private:
    KRGObject first_;
    KRGObject second_;
    KRGObject first_edge_;
    KRGObject second_edge_;
};

class gvector : public gsegment
{
public:
    gvector(gobject* firstEnd, gobject* secondEnd);

    int type_code() const override;
    // As a segment's, also named after the source vector.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    gsegment* make(gobject* firstEnd, gobject* secondEnd) const override;
};
