#pragma once

// Steps that fix an object from a single given of its own kind: a point from a known point
// and a vector difference, an object from the value its definition constraint stores, a
// point on a known curve (one free parameter, kept in the point's fourth number), a point
// driven along a curve by an animation parameter, and the tangent of a known curve at a
// known point of it.
//
// The animation step reads the constraint's parameter at every compute, so a changed
// parameter takes effect without a new plan. Values from documents may be non-finite: a
// non-finite vector, or a parameter that maps to a non-finite point, invalidates the target,
// which keeps its last value. A point-on-curve constraint of an unknown kind leaves the
// point where it is.
//
// The twins: the curve point gets a new free parameter valued where the point is; the
// animated point follows the animation's symbolic parameter; the tangent keeps the
// orientation the numeric line has, and tangents of envelopes (and of loci, when the
// context says so) are left alone, only flagged recomputed.

#include "engine/constructions/SymTwin.h"
#include "engine/solver/Construction.h"

class construct_p_vector_difference : public construction
{
public:
    construct_p_vector_difference(gobject* targetPoint, edge* vectorDifference);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject vector_edge;
    KRGObject known_point;
    // 1 unless the target is the constraint's second end.
    int target_is_first_end;

protected:
    KRGObject target_;
};

class construct_ob_definition : public construction
{
public:
    construct_ob_definition(edge* definition, gobject* targetObject);

    void invalidate() override;
    // The target's value becomes the one the definition constraint stores (saved first);
    // its flags stay as they are.
    void compute() override;
    KRGObject target() const override { return target_; }

    KRGObject definition_edge;

protected:
    KRGObject target_;
};

class construct_p_on_curve : public construction
{
public:
    construct_p_on_curve(gobject* targetPoint, edge* onCurve);

    int ready() const override;
    void invalidate() override;
    // Projects the point onto the curve as the constraint's kind says and keeps the curve
    // parameter in the point's fourth number.
    void compute() override;
    void mark_target() override;
    int remaining_freedom() const override { return 1; }
    // Binds the curve: the constraint's other end.
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject incidence_edge;
    KRGObject curve;

protected:
    KRGObject target_;
};

class construct_p_animation : public construction
{
public:
    construct_p_animation(gobject* targetPoint, edge* animation);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    int remaining_freedom() const override { return 1; }
    // Binds the curve: the constraint's other end.
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject animation_edge;
    KRGObject curve;

protected:
    KRGObject target_;
};

class construct_curve_tangent : public construction
{
public:
    construct_curve_tangent(gobject* curveObject, gobject* pointObject, gobject* tangentLine);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject curve;
    KRGObject point;

protected:
    KRGObject target_;
};

class SymConstructPVectorDifference : public SymTwin<construct_p_vector_difference>
{
public:
    using SymTwin<construct_p_vector_difference>::SymTwin;

    // Numeric, then symbolic whatever the numeric outcome.
    void compute() override;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructPOnCurve : public SymTwin<construct_p_on_curve>
{
public:
    using SymTwin<construct_p_on_curve>::SymTwin;

    void compute() override;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructPAnimation : public SymTwin<construct_p_animation>
{
public:
    using SymTwin<construct_p_animation>::SymTwin;

    void compute() override;

protected:
    bool ComputeSymbolic() override;
};

class SymConstructCurveTangent : public SymTwin<construct_curve_tangent>
{
public:
    using SymTwin<construct_curve_tangent>::SymTwin;

    void compute() override;

protected:
    bool ComputeSymbolic() override;
};
