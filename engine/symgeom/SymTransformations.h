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
#include "engine/symgeom/SymGTransform.h"

class SymGeometryAlgorithms;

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
// the factor). Its value is also the quantity the variable engine ties to the user's
// variables.
class SymGCentralTransform : public SymGTransform, public SymGCentralTransformBase
{
public:
    // Both centre coordinates the integer 0; the value as given.
    SymGCentralTransform(SymGeometryAlgorithms* algorithms, const SymScalar& value);

    void SetCenter(const SymPoint& centre) { centre_ = centre; }
    SymPoint GetCenter() const { return centre_; }
    void SetValue(const SymScalar& value) { value_ = value; }
    // A copy of the value.
    SymScalar GetValue() const override { return value_; }
    // The stored value itself, for in-place rewrites.
    SymScalar& GetValueRef() { return value_; }

    // What the steps call.
    void SetCentre(const SymVector& centre) override { SetCenter(SymPoint(centre)); }
    SymPoint GetCentre() const override { return GetCenter(); }

protected:
    // The finder the rotation and the dilatation share: count 0 free, count 2 the centre
    // from the point at the far end of the first open edge, a definition edge.
    bool FindCentralConstruction(gcentral_transform& self, construction*& step, bool create);

private:
    SymPoint centre_;
    SymScalar value_;
};

class SymGRotation : public grotation, public SymGCentralTransform
{
public:
    // The numeric centre and angle are the cached values; then the map is rebuilt.
    SymGRotation(SymGeometryAlgorithms* algorithms, const SymPoint& centre, const SymScalar& angle);

    // About the origin when both centre coordinates are the number zero (a variable valued
    // 0 is not), otherwise about the centre; then the numeric angle and map follow.
    void RebuildTransform() override;
    bool find_construction(construction*& step, bool create) override;

    SymScalar GetAngle() const { return GetValue(); }
    // The angle the image pairs show; the stored one without pairs.
    KRReal GetNumericValue() const { return estimate_parameter(); }
    // The value's cached number and the numeric angle become v.
    void SetNumericValue(const KRReal& v);
};

class SymGDilatation : public gdilatation, public SymGCentralTransform
{
public:
    SymGDilatation(SymGeometryAlgorithms* algorithms, const SymPoint& centre, const SymScalar& factor);

    // About the centre by the factor; then the numeric factor and map follow.
    void RebuildTransform() override;
    bool IsDilatation() const override { return true; }
    bool find_construction(construction*& step, bool create) override;

    // The factor the image pairs show; below 1e-8 in magnitude (no usable pair scales by
    // nothing) the value's cached number.
    KRReal GetNumericValue() const;
    void SetNumericValue(const KRReal& v);
};
