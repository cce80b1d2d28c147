#pragma once

// The symbolic twins of the figure's transformations. Each is its graph class (same type
// code, same numeric map, same saved trial state) plus the SymGTransform mixin, which keeps
// the defining values as expressions and the symbolic map built from them:
//
//   class             graph base     defining values            map
//   SymGTranslation   gtranslation   the vector                 translation by the vector
//   SymGReflection    greflection    the mirror line            reflection in the line
//   SymGRotation      grotation      centre, angle (radians)    rotation about the centre
//   SymGDilatation    gdilatation    centre, factor             dilatation about the centre
//
// Rotation and dilatation share SymGCentralTransform. Their construction finders choose the
// symbolic steps directly, by the transformation's constraint count and its open incident
// edges in incidence order; a transformation whose edges match no rule gets no step, and the
// solver tries other means.
//
// The map is rebuilt whenever a defining value is set (the constructors, the steps, the
// facade's value edits), never when only the cached numbers of a defining value change: the
// plan's steps name its entries, and a drag refreshes them through the names.
//
// Untrusted values: the angle and the factor are user expressions. A factor of 0 gives the
// algebra's non-finite reciprocal in the inverse map; the numeric map then has no finite
// determinant and the solver leaves the transformation unchanged. Nothing throws.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/SymGTranslationBase.h"
#include "engine/solver/SymTransformParts.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymGTransform.h"

class SymGeometryAlgorithms;
class VariableEngine;

class SymGTranslation : public gtranslation, public SymGTransform, public SymGTranslationBase
{
public:
    // The numeric vector is v's cached value; the map is the translation by v.
    SymGTranslation(SymGeometryAlgorithms* algorithms, const SymVector& v);

    // The numeric map from the numeric vector, then the symbolic map from the symbolic one.
    void recompute() override;
    bool IsTranslation() const override { return true; }

    // count 0: a free translation; count 3 (three definition edges of one degree of freedom
    // each): the translation by the vector object among their far ends. Without a vector
    // object there is no step.
    bool find_construction(construction*& step, bool create) override;

    // The symbolic vector only; the map follows at the next recompute.
    void SetVector(const SymVector& v) override { vector_ = v; }
    SymVector GetVector() const override { return vector_; }

private:
    SymVector vector_;
};

class SymGReflection : public greflection, public SymGTransform, public SymGReflectionBase
{
public:
    // The numeric mirror is the line's cached value; then the map is rebuilt.
    SymGReflection(SymGeometryAlgorithms* algorithms, const SymLine& mirror);

    // The reflection in the mirror line.
    void RebuildTransform() override;
    bool IsReflection() const override { return true; }

    // count 0: free; count 2: the mirror is the definition edge's line; count 4: the
    // reflection that maps the point of the source image edge onto the other edge's point.
    bool find_construction(construction*& step, bool create) override;

    void SetMirrorLine(const SymLine& mirror) override { mirror_ = mirror; }
    SymLine GetMirrorLine() const override { return mirror_; }

private:
    SymLine mirror_;
};

// The mixin of rotations and dilatations: a centre and a value (the angle in radians or
// the factor). The value is also a quantity the variable engine may tie to the user's
// variables (QuantitativeSymEdge): a value with free variables gets an expression vertex
// there, which is pushed the transformation's measured angle or factor and read back on
// update. A value edit unties it first (UntieQuantity): the vertex of the old value then
// no longer counts, whatever the new value holds.
class SymGCentralTransform : public SymGTransform, public SymGCentralTransformBase, public QuantitativeSymEdge
{
public:
    // Both centre coordinates the integer 0; the value as given.
    SymGCentralTransform(SymGeometryAlgorithms* algorithms, const SymScalar& value);

    void SetCenter(const SymPoint& centre) { centre_ = centre; }
    SymPoint GetCenter() const { return centre_; }
    // Replaces the value; the map follows at the next rebuild.
    void SetValue(const SymScalar& value) override { value_ = value; }
    // A copy of the value, for the steps and for the symbolic engine alike.
    SymScalar GetValue() const override { return value_; }
    SymScalar& GetValueRef() override { return value_; }

    // What the steps call.
    void SetCentre(const SymVector& centre) override { SetCenter(SymPoint(centre)); }
    SymPoint GetCentre() const override { return GetCenter(); }

    // The quantity's side of the graph object's symbolic protocol.
    // Ties the value when it has free variables; a constant value stays untied.
    void AttachQuantity(VariableEngine& engine);
    // The vertex's value while tied, else the value re-evaluated.
    void UpdateQuantity(VariableEngine& engine);
    void PushQuantity(VariableEngine& engine);
    void RequeueQuantity(VariableEngine& engine);
    bool IsTied() const { return tied_; }
    void UntieQuantity() { tied_ = false; }

protected:
    // The finder the rotation and the dilatation share: count 0 free, count 2 the centre
    // from the point at the far end of the first open edge, a definition edge.
    bool FindCentralConstruction(gcentral_transform& self, construction*& step, bool create);

private:
    SymPoint centre_;
    SymScalar value_;
    bool tied_ = false;
};

// The graph class of a rotation or dilatation with the mixin: the numeric centre and value
// are the cached values of the symbolic ones; the symbolic protocol runs through the
// quantity (visiting and applying the symbolic value keep the graph defaults).
template <class Graph>
class SymCentralTransformVertex : public Graph, public SymGCentralTransform
{
public:
    SymCentralTransformVertex(SymGeometryAlgorithms* algorithms, const SymPoint& centre, const SymScalar& value)
        : Graph(centre.GetNumeric(), value.CachedValue()), SymGCentralTransform(algorithms, value)
    {
        SetCenter(centre);
    }

    bool find_construction(construction*& step, bool create) override
    {
        return FindCentralConstruction(*this, step, create);
    }
    void RegisterFunctionDefinitions(VariableEngine& engine) override { RegisterValueFunctions(engine); }
    void AttachSymbolic(VariableEngine& engine) override { AttachQuantity(engine); }
    void UpdateSymbolic(VariableEngine& engine) override { UpdateQuantity(engine); }
    void PushSymbolic(VariableEngine& engine) override { PushQuantity(engine); }
    void RequeueSymbolic(VariableEngine& engine) override { RequeueQuantity(engine); }
    bool HasExpressionVertex() const override { return IsTied(); }
};

class SymGRotation : public SymCentralTransformVertex<grotation>
{
public:
    // The numeric centre and angle are the cached values; then the map is rebuilt.
    SymGRotation(SymGeometryAlgorithms* algorithms, const SymPoint& centre, const SymScalar& angle);

    // About the origin when both centre coordinates are the number zero (a variable valued
    // 0 is not), otherwise about the centre; then the numeric angle and map follow.
    void RebuildTransform() override;

    SymScalar GetAngle() const { return GetValue(); }
    // The angle the image pairs show; the stored one without pairs.
    KRReal GetNumericValue() const override { return estimate_parameter(); }
    // The value's cached number and the numeric angle become v.
    void SetNumericValue(const KRReal& v) override;
};

class SymGDilatation : public SymCentralTransformVertex<gdilatation>
{
public:
    SymGDilatation(SymGeometryAlgorithms* algorithms, const SymPoint& centre, const SymScalar& factor);

    // About the centre by the factor; then the numeric factor and map follow.
    void RebuildTransform() override;
    bool IsDilatation() const override { return true; }

    // The factor the image pairs show; below 1e-8 in magnitude (no usable pair scales by
    // nothing) the value's cached number.
    KRReal GetNumericValue() const override;
    void SetNumericValue(const KRReal& v) override;
};
