#pragma once

// Congruences: "these two segments have equal length". No edge joins two segments by
// length, so a congruence is a vertex that relays the length: implied edges join it to the
// segments' end points, and once all but one of them are settled its step measures one
// segment and places the congruence, so that the remaining end point is built from it at
// the measured distance. gcongruence4 joins segments with four distinct ends, gcongruence3
// two segments sharing one end (the isosceles case).
//
// The free ends and the common point are held by plain pointer: the segments hold them.

#include "engine/solver/BasicGeomObject.h"

class gsegment;

class gcongruence : public gbasic_geomobj
{
public:
    gcongruence(gsegment* firstSegment, gsegment* secondSegment);

    // Both segments and its own value updated.
    bool is_updated() const override;
    int ce_type() const override;
    int construction_type() const override;
    // A marked segment marks the congruence.
    bool spread_deletion() override;
    void spread_drag_mark() override;
    // The congruence and its implied edges.
    void mark_pending() override;
    gobject* counterpart(gob_list& target) override;
    // Constructible when all but one implied edge are consumed.
    bool find_construction(construction*& step, bool create) override;

    gsegment* first_segment() const;
    gsegment* second_segment() const;
    // The object this congruence ties to the given one (for the circ finder and rewriting);
    // null where it ties none.
    virtual gobject* corresponding_object(const gobject* object) const = 0;
    // A new congruence of the same class on the given segments (counterparts).
    virtual gcongruence* make(gsegment* firstSegment, gsegment* secondSegment) const = 0;
    // The step chosen by which implied edge is known.
    virtual construction* make_step() = 0;

    // The point whose position the value copies; null after a midpoint step.
    gobject* reference_point = nullptr;

protected:
    // The implied edges, from an end point or the common point to the congruence: a plain
    // incidence and a plain distance of value 0 here; the symbolic congruences make their
    // symbolic twins.
    virtual edge* new_implied_incidence(gobject* point);
    virtual edge* new_implied_distance(gobject* end);
    // The number of open implied edges at which the step exists.
    virtual int constructible_count() const = 0;
    // Every implied edge, for mark_pending.
    virtual void implied_edges(edge* out[4]) const = 0;

    KRGObject first_segment_;
    KRGObject second_segment_;
};

class gcongruence4 : public gcongruence
{
public:
    gcongruence4(gsegment* firstSegment, gsegment* secondSegment);

    int type_code() const override;
    void detach() override;
    // Takes the point at the other end of the edge's own segment.
    void congruence_update(gobject* e) override;
    // The four distance edges, ends first.
    void attach(constraint_engine* engine) override;
    // The other end of the same segment, for the four end points only.
    gobject* corresponding_object(const gobject* object) const override;
    gcongruence* make(gsegment* firstSegment, gsegment* secondSegment) const override;
    construction* make_step() override;

    // The two objects are the ends of one of the segments, in either order.
    bool is_segment_pair(const gobject* a, const gobject* b) const;
    edge* end_edge(int index) const;
    // The four ends in end-edge order: first segment's first and second, then the second's.
    gobject* end(int index) const;
    // The first of the first three end edges that the planner knows, else 3: the step places
    // that edge's partner end at the other segment's length.
    int known_end_edge() const;

protected:
    int constructible_count() const override { return 3; }
    void implied_edges(edge* out[4]) const override;

private:
    KRGObject end_edges[4];
};

class gcongruence3 : public gcongruence
{
public:
    gcongruence3(gsegment* firstSegment, gsegment* secondSegment, gobject* commonPoint);

    int type_code() const override;
    void detach() override;
    // Free edges: the common point; the common edge: the free ends' perpendicular bisector.
    void congruence_update(gobject* e) override;
    // The common edge, then the two free edges.
    void attach(constraint_engine* engine) override;
    // The common point gives the first free end, anything else the common point.
    gobject* corresponding_object(const gobject* object) const override;
    // The common point is the segments' common end.
    gcongruence* make(gsegment* firstSegment, gsegment* secondSegment) const override;
    construction* make_step() override;

    gobject* common_point = nullptr;
    gobject* first_free_end = nullptr;
    gobject* second_free_end = nullptr;
    edge* common_edge() const;
    edge* first_free_edge() const;
    edge* second_free_edge() const;

protected:
    int constructible_count() const override { return 2; }
    void implied_edges(edge* out[4]) const override;

private:
    KRGObject common_edge_;
    KRGObject first_free_edge_;
    KRGObject second_free_edge_;
};
