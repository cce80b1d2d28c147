#pragma once

// What the construction steps read and write of the symbolic value of a point, circle, line,
// segment or vector object. The symbolic objects implement it on the holder they carry; the
// steps stand below them and reach it through the symbolic step context's lookup
// (SymbolicStepContext::GetSymGeomObj). The holder keeps a kind and four scalars: x and y
// (a point's position, a circle's centre, a line's normal), a third (a circle's radius, 0 for
// a point, a line's constant) and a fourth, the curve parameter of a point on a curve.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"

class SymTransform;

class SymBasicGeomObjBase
{
public:
    // A point's position or a circle's centre, from x and y.
    virtual SymPoint GetPoint() const = 0;
    // The line with the held normal and constant.
    virtual SymLine GetLine() const = 0;
    virtual SymCircle GetCircle() const = 0;
    // The third scalar as a radius: 0 for a point.
    virtual SymScalar GetRadius() const = 0;

    // Makes the holder a point at p; the third scalar becomes 0.
    virtual void SetPoint(const SymVector& p) = 0;
    // Moves x and y only; the kind and the radius stay.
    virtual void SetCenter(const SymVector& p) = 0;
    // Makes the holder a line: the normal, then the constant.
    virtual void SetLine(const SymLine& l) = 0;
    // Makes the holder a circle with the circle's centre and radius.
    virtual void SetCircle(const SymCircle& c) = 0;
    // The fourth scalar: the parameter of a point placed on a curve.
    virtual void SetCurveParameter(const SymScalar& t) = 0;
    // The held object's point at parameter t (a circle's point at angle t ...).
    virtual SymPoint PointAtParameter(const SymScalar& t) const = 0;

    // --- the image writer of the transformation-image step ---
    // Writes into the target this value mapped by t (by t's inverse when `inverse` is set),
    // through the setter of this value's kind; with orientation -1 the target takes the
    // image's line with its three coefficients negated, whatever the kind. The symbolic
    // objects give it (SymBasicGeomObj); a holder without it stops as unfinished.
    virtual void StoreImage(SymBasicGeomObjBase& target, const SymTransform& t, bool inverse, int orientation) const;

protected:
    // Copyable, so that a class implementing it keeps its own copy rules.
    SymBasicGeomObjBase() = default;
    SymBasicGeomObjBase(const SymBasicGeomObjBase&) = default;
    SymBasicGeomObjBase& operator=(const SymBasicGeomObjBase&) = default;
    virtual ~SymBasicGeomObjBase() = default;
};
