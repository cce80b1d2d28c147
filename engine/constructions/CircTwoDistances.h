#pragma once

// A circ (point or circle) fixed by two distance-like constraints (distance, tangency,
// incidence) to known circs or lines. Its centre is a meeting point of two loci: a circle
// about a known centre at the implied centre distance, or a parallel of a known line at the
// implied signed distance. Two loci meet twice in general; the step records at pick_branch
// on which side of the known centres (or along the known line) the figure is, and computes
// on that branch, so that a drag keeps the figure's shape. A measurement that cannot decide
// (the known centres coincide, the target's foot is the known centre's) keeps the recorded
// branch. A known line may be built again before the step computes (a perpendicular or
// angle bisector, say) and then face the other way: the branch is read against the normal
// the line had when it was measured.
//
// construct_c_d_d_radius takes the target's radius from a radius constraint first;
// construct_c_d_d_free_radius keeps the radius it found at pick_branch when the loci meet
// and otherwise changes it just enough for them to touch.
//
// Failure (a non-finite implied distance, loci that do not meet, distinct parallel lines, a
// result that is not finite) invalidates the target, which keeps its last value.

#include "engine/solver/Construction.h"

class gbasic_geomobj;

class construct_c_d_d : public construction
{
public:
    // The binding part of pick_branch runs once; aux_edge may be null.
    construct_c_d_d(gobject* targetObject, edge* first, edge* second, edge* aux);

    // Both edges and both known ends have valid values.
    int ready() const override;
    void invalidate() override;
    void compute() override;
    // compute would succeed now; nothing is written.
    bool solvable() override;
    // Freedom 0.
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }
    // Measures the branch of the target reference's current centre and stores it, unless the
    // measurement cannot decide.
    virtual void current_branch();

    // +1: the centre lies right of the direction from the first known centre to the second
    // (for a known line: behind the known centre's foot along the line's direction).
    int branch = 1;
    int side1 = -1;
    int side2 = -1;
    KRGObject edge1;
    KRGObject edge2;
    KRGObject aux_edge;
    KRGObject known1;
    KRGObject known2;

protected:
    // known1, known2, their edge-bound notification, the branch and the sides.
    void bind();
    // The branch measure of T: +1, -1, or 0 when it cannot decide.
    int measure_branch(const s_point& t) const;
    // The branch as the known line faces now: turned over when it faces against the normal
    // it had when the branch was measured.
    int facing_branch() const;
    // The implied centre distances with `radius` standing for the target's radius; false
    // when one is not finite.
    bool centre_distances(const KRReal& radius, KRReal& d1, KRReal& d2) const;
    // The centre at the distances on the recorded branch; false when the loci do not meet.
    bool place(const KRReal& d1, const KRReal& d2, s_point& centre) const;
    // centre_distances then place.
    bool locate(const KRReal& radius, s_point& centre) const;
    const edge* first_edge() const { return static_cast<const edge*>(edge1.Get()); }
    const edge* second_edge() const { return static_cast<const edge*>(edge2.Get()); }

    KRGObject target_;
    // The known line's unit normal when the branch was measured; zero without a known line.
    s_vector measured_normal_{0.0, 0.0};
};

class construct_c_d_d_radius : public construct_c_d_d
{
public:
    construct_c_d_d_radius(gobject* targetObject, edge* first, edge* second, edge* radius);

    // The radius edge and the parent's givens are valid.
    int ready() const override;
    // The radius first, then the centre; a non-finite radius invalidates, centre untouched.
    void compute() override;
    // Tried with the radius edge's value; the target, its previous value included, stays.
    bool solvable() override;

    KRGObject radius_edge;

private:
    KRReal radius_value() const;
};

class construct_c_d_d_free_radius : public construct_c_d_d
{
public:
    construct_c_d_d_free_radius(gobject* targetObject, edge* first, edge* second);

    void compute() override;
    bool solvable() override;
    // Freedom 1.
    void mark_target() override;
    int remaining_freedom() const override { return 1; }
    // The parent's, then the target's radius is recorded.
    void pick_branch() override;

    KRReal recorded_radius;

private:
    // From recorded_radius: the centre and the radius that let the loci meet.
    bool solve_free_radius(s_point& centre, KRReal& radius) const;
    // The slope of the edge's implied distance, signed for a known line.
    int radius_slope(const edge& e, int side, const KRReal& radius) const;
};

// How the centre distance that the edge implies changes with the target's radius, from the
// object at its other end: a circle the edge measures from the circumference gives +1 when
// the two lie outside each other (side below 1) and -1 inside, where it also reports whether
// the target's radius is at least the other's; a circle measured from its centre gives 0; a
// point or line gives 1 when the edge measures from the target's circumference, else 0.
int edge_radius_coefficient(const edge& e, const gobject& target, int side, const KRReal& targetRadius,
                            bool& targetAtLeastOther);
