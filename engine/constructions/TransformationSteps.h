#pragma once

// The steps that give a transformation vertex its defining data from a known object (the
// centre of a rotation or dilatation, the mirror line of a reflection, the vector of a
// translation), the reflection that maps one known point onto another, and the step that
// places a point at a known central transformation's centre. Each copies the data into the
// vertex and lets it rebuild its matrices (gtransform::recompute), which also marks the
// vertex valid when the new map has a finite determinant; the steps set no flag of their own.
//
// None of them fails: non-finite data from a document passes into the matrices, whose
// determinant then leaves the vertex not valid, and every step that reads it invalidates in
// turn. The definition steps clear their target's value-valid flags on invalidate but keep
// solved and was_solved, so that such a step that stops being ready still reports its last
// outcome to the plan.
//
// The symbolic twins copy the symbolic data into the transformation's symbolic part, rebuild
// its map and, for rotations, dilatations and reflections, replace the map's matrix entries
// by named intermediates so that the images' expressions stay short. They make no validity
// test and do not mark the target recomputed.

#include "engine/solver/Construction.h"
#include "engine/solver/SymConstruction.h"

#include <utility>

class gcentral_transform;
class greflection;
class gtranslation;

// What the three definition steps share: ready when the given's second value-valid flag is
// set (its own flag test, gobject::is_updated), no mark, no branch.
class construct_transformation_definition : public construction
{
public:
    int ready() const override;
    // Clears the transformation's value-valid flags only.
    void invalidate() override;
    KRGObject target() const override { return transformation; }

    KRGObject transformation;

protected:
    construct_transformation_definition(gobject* given, gobject* transformationObject);

    KRGObject given_;
};

// A rotation or dilatation takes its centre from a known point.
class construct_central_transform_p : public construct_transformation_definition
{
public:
    construct_central_transform_p(gobject* centrePoint, gcentral_transform* transformationObject);

    void compute() override;

    KRGObject centre_point;
};

// A point placed at a known central transformation's centre.
class construct_p_central_transform : public construction
{
public:
    construct_p_central_transform(gobject* transformationObject, gobject* targetPoint);

    int ready() const override;
    // Clears the point's value-valid flags only.
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject transformation;

private:
    KRGObject target_;
};

// A reflection takes its mirror from a known line.
class construct_reflection_l : public construct_transformation_definition
{
public:
    construct_reflection_l(gobject* mirrorLine, greflection* reflection);

    void compute() override;

    KRGObject mirror;
};

// The reflection that maps A onto B: its mirror becomes their perpendicular bisector, with
// normal B - A; coincident points keep the previous mirror direction through A.
class construct_reflection_p_p : public construction
{
public:
    construct_reflection_p_p(gobject* a, gobject* b, greflection* reflection);

    // A and B are valid.
    int ready() const override;
    void invalidate() override;
    void compute() override;
    KRGObject target() const override { return transformation; }

    KRGObject point_a;
    KRGObject point_b;
    KRGObject transformation;
};

// A translation takes the vector of a known vector object.
class construct_translation_v : public construct_transformation_definition
{
public:
    construct_translation_v(gobject* vectorObject, gtranslation* translation);

    void compute() override;

    KRGObject vector_source;
};

// --- symbolic twins ---------------------------------------------------------------------

// The common form of the four twins: the numeric step, then the symbolic part; no validity
// test, no recomputed mark. A transformation without its symbolic part or a given without
// its symbolic value (a wiring fault) invalidates the step.
template <class NumericStep>
class SymTransformationTwin : public NumericStep, public SymConstruction
{
public:
    template <class... Arguments>
    explicit SymTransformationTwin(SymGeometryAlgorithms* symbolicAlgorithms, Arguments&&... arguments)
        : NumericStep(std::forward<Arguments>(arguments)...), SymConstruction(symbolicAlgorithms)
    {
    }

    void compute() override
    {
        NumericStep::compute();
        ComputeSymbolic();
    }

    void notify_context() override { NotifyChangedEdges(this->target()); }

protected:
    virtual void ComputeSymbolic() = 0;
};

class SymConstructCentralTransformP : public SymTransformationTwin<construct_central_transform_p>
{
public:
    using SymTransformationTwin::SymTransformationTwin;

protected:
    void ComputeSymbolic() override;
};

class SymConstructReflectionL : public SymTransformationTwin<construct_reflection_l>
{
public:
    using SymTransformationTwin::SymTransformationTwin;

protected:
    void ComputeSymbolic() override;
};

class SymConstructReflectionPP : public SymTransformationTwin<construct_reflection_p_p>
{
public:
    using SymTransformationTwin::SymTransformationTwin;

protected:
    void ComputeSymbolic() override;
};

// The translation's symbolic vector becomes the vector object's (end minus start), and the
// translation rebuilds its map from it; its entries are not named.
class SymConstructTranslationV : public SymTransformationTwin<construct_translation_v>
{
public:
    using SymTransformationTwin::SymTransformationTwin;

protected:
    void ComputeSymbolic() override;
};
