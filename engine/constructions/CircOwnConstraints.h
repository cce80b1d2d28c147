#pragma once

// The short ways of fixing a circ (point or circle) from its own constraints:
// - concentric with a known circ, the radius kept (construct_c_concentric) or taken from a
//   radius constraint (construct_c_concentric_radius);
// - concentric with one known circ at a distance-like constraint from a second known object,
//   the radius chosen so that the constraint holds (construct_c_concentric_d);
// - a radius constraint alone, the centre left free (construct_c_radius);
// - a coordinates constraint (construct_c_coordinates), a circle equation
//   (construct_c_equation).
// A concentric known that is neither a point nor a circle, or a non-finite radius, distance
// or coordinate, invalidates the target, which keeps its last value.

#include "engine/solver/Construction.h"

class construct_c_concentric : public construction
{
public:
    construct_c_concentric(gobject* targetObject, edge* concentricity);

    // The known circ is valid.
    int ready() const override;
    void invalidate() override;
    // The known's centre; the radius stays.
    void compute() override;
    // Freedom 0.
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject edge1;
    KRGObject known1;

protected:
    KRGObject target_;
};

class construct_c_concentric_radius : public construct_c_concentric
{
public:
    construct_c_concentric_radius(gobject* targetObject, edge* concentricity, edge* radius);

    // The radius edge alone decides.
    int ready() const override;
    void compute() override;

    KRGObject radius_edge;
};

class construct_c_concentric_d : public construction
{
public:
    construct_c_concentric_d(gobject* targetObject, edge* concentricity, edge* distance);

    // Both knowns and the distance edge are valid.
    int ready() const override;
    void invalidate() override;
    void compute() override;
    // Freedom 0.
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    int side1 = -1;
    KRGObject edge1;
    KRGObject edge2;
    // The centre's source.
    KRGObject known1;
    // The object the distance is measured to.
    KRGObject known2;

protected:
    KRGObject target_;
};

class construct_c_radius : public construction
{
public:
    construct_c_radius(gobject* targetObject, edge* radius);

    // The radius edge is valid.
    int ready() const override;
    void invalidate() override;
    // The radius; the centre stays where it is.
    void compute() override;
    // Freedom 2.
    void mark_target() override;
    int remaining_freedom() const override { return 2; }
    KRGObject target() const override { return target_; }

    KRGObject radius_edge;

protected:
    KRGObject target_;
};

class construct_c_coordinates : public construction
{
public:
    construct_c_coordinates(gobject* targetObject, edge* coordinates);

    void invalidate() override;
    // The target becomes a point at the coordinates.
    void compute() override;
    // Freedom 0.
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject edge1;

protected:
    KRGObject target_;
};

class construct_c_equation : public construction
{
public:
    construct_c_equation(gobject* targetObject, edge* equation);

    void invalidate() override;
    // The equation's circle; it has no failure path.
    void compute() override;
    // Freedom 0.
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject edge1;

protected:
    KRGObject target_;
};
