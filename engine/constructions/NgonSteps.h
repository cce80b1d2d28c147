#pragma once

// The steps of a regular polygon (gngon): they fix the polygon by writing the positions of
// its own centre and vertex-0 objects, from known vertex points, its centre, or its centre
// and a side line; one more places a circ at a vertex of a known polygon. Vertex k is vertex
// 0 turned about the centre by -2*pi*k/n, and a negative index counts from the end.
//
// A polygon written by a step is marked valid together with its centre and vertex 0, so that
// after a pass with an invalid given the polygon and the circs at its vertices recover on the
// next pass. The vertex count and the indices come from documents: angles are extended-real
// quotients (a count of 0 gives non-finite positions, and the step fails instead of writing
// them), and the symbolic twins guard every symbolic index with the polygon's own range test.
//
// The twins run the numeric step, then write the symbolic centre and vertex 0 through their
// holders; they leave the context alone after compute.

#include "engine/constructions/SymTwin.h"
#include "engine/solver/Construction.h"

#include <cstdint>

class gngon;

// The polygon from two of its vertex points Pi and Pj.
class construct_ngon_p_p : public construction
{
public:
    construct_ngon_p_p(gobject* ngon, edge* firstPointEdge, edge* secondPointEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject point_edge_i;
    KRGObject point_edge_j;
    KRGObject point_i;
    KRGObject point_j;
    std::int32_t i = 0;
    std::int32_t j = 0;

protected:
    KRGObject target_;
};

// The polygon from one vertex point P of index k: P is its own vertex 0 (turned into place
// about the current centre) or else stands for its centre.
class construct_ngon_p : public construction
{
public:
    construct_ngon_p(gobject* ngon, edge* pointEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject point_edge;
    KRGObject point;
    std::int32_t k = 0;

protected:
    KRGObject target_;
};

// The polygon from its centre C and a vertex point P of index k.
class construct_ngon_center_p : public construction
{
public:
    construct_ngon_center_p(gobject* ngon, edge* centreEdge, edge* pointEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject centre_edge;
    KRGObject point_edge;
    KRGObject centre;
    KRGObject point;
    std::int32_t k = 0;

protected:
    KRGObject target_;
};

// The polygon from its centre C and the line S of its side between vertices i and j.
class construct_ngon_center_side : public construction
{
public:
    construct_ngon_center_side(gobject* ngon, edge* centreEdge, edge* sideEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject centre_edge;
    KRGObject side_edge;
    KRGObject centre;
    KRGObject side;
    std::int32_t i = 0;
    std::int32_t j = 0;

protected:
    KRGObject target_;
};

// The polygon's centre from its known centre C; vertex 0 stays where it is.
class construct_ngon_center : public construction
{
public:
    construct_ngon_center(gobject* ngon, edge* centreEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject centre_edge;
    KRGObject centre;

protected:
    KRGObject target_;
};

// A circ at the vertex of a known polygon that a vertex-point constraint names (or the first
// index of a side constraint).
class construct_c_ngon_special_point : public construction
{
public:
    construct_c_ngon_special_point(gobject* targetCirc, edge* pointOrSideEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    // Binds the polygon and tells it which constraint binds it.
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    // Never set by the creators: a set skip leaves the target alone.
    bool skip = false;
    KRGObject point_edge;
    KRGObject ngon;

protected:
    // The vertex index the constraint names.
    std::int32_t Index() const;

    KRGObject target_;
};

// ---------------------------------------------------------------------------------------
// The symbolic twins

template <class NumericStep>
class SymNgonTwin : public SymTwin<NumericStep>
{
public:
    using SymTwin<NumericStep>::SymTwin;
    // The polygon steps tell the context nothing.
    void notify_context() override {}
};

class SymConstructNgonCenter : public SymNgonTwin<construct_ngon_center>
{
public:
    using SymNgonTwin<construct_ngon_center>::SymNgonTwin;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructNgonP : public SymNgonTwin<construct_ngon_p>
{
public:
    using SymNgonTwin<construct_ngon_p>::SymNgonTwin;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructNgonCenterP : public SymNgonTwin<construct_ngon_center_p>
{
public:
    using SymNgonTwin<construct_ngon_center_p>::SymNgonTwin;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructNgonCenterSide : public SymNgonTwin<construct_ngon_center_side>
{
public:
    using SymNgonTwin<construct_ngon_center_side>::SymNgonTwin;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructNgonPP : public SymNgonTwin<construct_ngon_p_p>
{
public:
    using SymNgonTwin<construct_ngon_p_p>::SymNgonTwin;

protected:
    bool ComputeSymbolic() override;
};

// An index outside the polygon's range invalidates the target before any computation.
class SymConstructCNgonSpecialPoint : public SymNgonTwin<construct_c_ngon_special_point>
{
public:
    using SymNgonTwin<construct_c_ngon_special_point>::SymNgonTwin;

    void compute() override;

protected:
    bool ComputeSymbolic() override;
};
