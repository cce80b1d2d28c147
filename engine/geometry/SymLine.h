#pragma once

// The exact value of a straight line a*x + b*y + c = 0. The normal (a, b) is a SymVector, so
// a line whose normal is known to be a unit vector keeps that knowledge and the formulas that
// depend on the normal's length stay short. Nothing is validated: a zero normal gives
// divisions by zero (infinite cached values), which callers rule out.

#include "engine/core/SymGeometry.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymVector.h"

class SymLine : public SymGeometry
{
public:
    // Normal (1, 0), c 0: the line x = 0.
    SymLine();
    // Normal SymVector (a, b, unit).
    SymLine(SymScalar a, SymScalar b, SymScalar c, bool unit = false);
    SymLine(const SymVector& normal, SymScalar c);
    // The line through the point with that normal: c = (-a)*px + (-b)*py.
    SymLine(const SymVector& normal, const SymVector& point);

    SymScalar GetA() const { return normal_.GetX(); }
    SymScalar GetB() const { return normal_.GetY(); }
    SymScalar GetC() const { return c_; }
    // A copy, same representation.
    SymVector GetNormal() const { return normal_; }

    // (-a, -b, -c) with a Cartesian normal.
    SymLine Negated() const;
    // ExplicitEquation when `explicitForm` is set, else ImplicitEquation.
    SymScalar Equation(bool explicitForm) const;
    // a*X + b*Y + c = 0 in fresh variables X and Y, as built (not evaluated).
    SymScalar ImplicitEquation() const;
    // Solved for Y, or for X when b is the number 0; a b that is an expression with a
    // numerically tiny value (below 1e-8) gives an if-zero choice between the two. Evaluated.
    SymScalar ExplicitEquation() const;
    // The point for parameter t: the foot of the perpendicular from the origin plus t*(b, -a).
    void PointAtParameter(const SymScalar& t, SymScalar& x, SymScalar& y) const;

    // The numeric twin of the cached values, unscaled.
    s_line GetNumericValue() const;
    // The numeric twin scaled to a unit normal; a zero normal gives infinite coefficients.
    s_line GetUnitNumeric() const;
    // Scales the line to a unit normal in place (the normal becomes Cartesian), unless the
    // normal's length is already the number 1.
    void Normalize();
    // New cached values: the normal's from the numeric normal, c's from the numeric c.
    void SetValues(const s_line& numeric);

private:
    SymVector normal_;
    SymScalar c_;
};
