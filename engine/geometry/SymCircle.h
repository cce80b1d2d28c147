#pragma once

// The exact value of a circle: centre and radius as expressions, kept in step with the three
// coefficients of its equation x^2 + y^2 + D*x + E*y + F = 0, so that a circle given by an
// equation and one given by centre and radius are the same value.
// Invariant: D = -2*cx, E = -2*cy, F = cx^2 + cy^2 - r^2; every constructor and setter
// establishes it from the side it receives. Nothing is validated: an equation without real
// points gives the square root of a negative expression (its cached value is indeterminate),
// never a failure.

#include "engine/core/SymGeometry.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymVector3D.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymVector.h"

class SymEllipse;

class SymCircle : public SymGeometry
{
public:
    // The unit circle at the origin.
    SymCircle();
    SymCircle(const SymPoint& centre, SymScalar r);
    SymCircle(SymScalar x, SymScalar y, SymScalar r);
    // Centre (x, y), radius z: the closed-form constructions compute all three together.
    explicit SymCircle(const SymVector3D& xyr);
    SymCircle(const SymCircle& other) = default;
    SymCircle& operator=(const SymCircle& other) = default;

    SymPoint GetCenter() const { return center; }
    SymScalar GetRadius() const { return radius; }
    // D, E, F from the centre and the radius.
    void UpdateEquation();
    // Stores D, E, F, then the centre and radius from them.
    void SetEquation(SymScalar D, SymScalar E, SymScalar F);
    void UpdateFromEquation();
    // The left side (((X*X + Y*Y) + D*X) + E*Y) + F in fresh variables X and Y; no equation
    // node (compare SymEllipse::GetEquation).
    SymScalar GetEquation() const;
    // (cx + r cos t, cy + r sin t), t in radians.
    void PointAtAngle(const SymScalar& t, SymScalar& x, SymScalar& y) const;
    // The numeric twin of the cached values; nothing is re-evaluated.
    s_circle GetNumeric() const;
    // New cached values (not expressions) from the numeric circle, D, E, F included.
    void SetNumericValues(const s_circle& numeric);
    // The coefficient-defined conic (1, 1, 0, D/2, E/2, F).
    SymEllipse ToEllipse(SymGeometryAlgorithms* conicAlgorithms) const;

    SymPoint center;
    SymScalar radius;
    SymScalar equationD;
    SymScalar equationE;
    SymScalar equationF;
};
