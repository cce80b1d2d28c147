#pragma once

// What the construction steps read and write of the symbolic part of a transformation vertex
// (translation, reflection, rotation, dilatation) and of the symbolic curves whose images a
// transformation makes. The symbolic transformation and curve objects are their own parts
// (each is its graph class plus the part), so a step reaches a part by a checked cast of the
// vertex: SymTransformPartOf and its siblings below answer null for a vertex that is not one.
//
// The map of a transformation part is a SymTransform holding both matrices; RebuildTransform
// recomputes it from the part's symbolic defining values (the centre with the angle or factor,
// the mirror line), after which a step may replace it by a copy whose entries are named
// intermediates (SymbolicStepContext::IntroduceTransformVariables). The translation's vector
// is written through SymGTranslationBase.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymTransform.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/SymGTranslationBase.h"

class gobject;

class SymGTransformBase
{
public:
    // Recomputes the map from the symbolic defining values.
    virtual void RebuildTransform() = 0;
    virtual const SymTransform& GetTransform() const = 0;
    virtual void SetTransform(const SymTransform& map) = 0;
    virtual bool IsTranslation() const = 0;
    // A central transformation scaling by its factor; a rotation answers false.
    virtual bool IsDilatation() const = 0;

protected:
    SymGTransformBase() = default;
    SymGTransformBase(const SymGTransformBase&) = default;
    SymGTransformBase& operator=(const SymGTransformBase&) = default;
    virtual ~SymGTransformBase() = default;
};

// Rotations and dilatations: a centre and a value (the angle in radians, or the factor).
class SymGCentralTransformBase
{
public:
    virtual void SetCentre(const SymVector& centre) = 0;
    virtual SymPoint GetCentre() const = 0;
    // The angle or the factor.
    virtual SymScalar GetValue() const = 0;

protected:
    SymGCentralTransformBase() = default;
    SymGCentralTransformBase(const SymGCentralTransformBase&) = default;
    SymGCentralTransformBase& operator=(const SymGCentralTransformBase&) = default;
    virtual ~SymGCentralTransformBase() = default;
};

class SymGReflectionBase
{
public:
    virtual void SetMirrorLine(const SymLine& mirror) = 0;
    virtual SymLine GetMirrorLine() const = 0;

protected:
    SymGReflectionBase() = default;
    SymGReflectionBase(const SymGReflectionBase&) = default;
    SymGReflectionBase& operator=(const SymGReflectionBase&) = default;
    virtual ~SymGReflectionBase() = default;
};

// The curves that are images of other curves: parametric curves, polar graphs, loci and
// envelopes (type codes 19 and 22 to 26), and parametric images of function graphs.
class SymGParametricCurveBase
{
public:
    // The target curve becomes this curve mapped by t (by t's inverse when `inverse` is set);
    // its parameter range becomes this curve's.
    virtual void Transform(SymGParametricCurveBase& target, const SymTransform& t, bool inverse) const = 0;

protected:
    SymGParametricCurveBase() = default;
    SymGParametricCurveBase(const SymGParametricCurveBase&) = default;
    SymGParametricCurveBase& operator=(const SymGParametricCurveBase&) = default;
    virtual ~SymGParametricCurveBase() = default;
};

// A function graph y = f(x) (type code 18). A translation or a dilatation keeps a graph a
// graph; any other map makes it a parametric curve.
class SymGFunctionBase
{
public:
    // The target graph becomes this graph translated by d (by -d when `inverse` is set).
    virtual void Translate(SymGFunctionBase& target, const SymVector& d, bool inverse) const = 0;
    // The target graph becomes this graph dilated about the centre by k (by 1/k when
    // `inverse` is set).
    virtual void Dilate(SymGFunctionBase& target, const SymVector& centre, const SymScalar& k, bool inverse) const = 0;
    // The target curve becomes the parametric curve (x, f(x)) mapped by t (by t's inverse when
    // `inverse` is set).
    virtual void Transform(SymGParametricCurveBase& target, const SymTransform& t, bool inverse) const = 0;

protected:
    SymGFunctionBase() = default;
    SymGFunctionBase(const SymGFunctionBase&) = default;
    SymGFunctionBase& operator=(const SymGFunctionBase&) = default;
    virtual ~SymGFunctionBase() = default;
};

// The parts of a vertex, or null when the vertex does not carry one.
SymGTransformBase* SymTransformPartOf(gobject* object);
SymGCentralTransformBase* SymCentralTransformPartOf(gobject* object);
SymGReflectionBase* SymReflectionPartOf(gobject* object);
SymGTranslationBase* SymTranslationPartOf(gobject* object);
SymGParametricCurveBase* SymParametricCurvePartOf(gobject* object);
SymGFunctionBase* SymFunctionPartOf(gobject* object);
