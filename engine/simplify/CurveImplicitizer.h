#pragma once

// The implicit equation of a parametric curve (x(t), y(t)). Coordinates that are rational
// functions of one "atom" of the parameter (t itself, a power or root of t, or a sine or
// cosine of t after the tangent-half-angle rewriting) give a polynomial F(X, Y), F = 0 on
// the curve, by eliminating the atom with a resultant; otherwise a coordinate linear in t
// gives an equation for the other plane variable.
//
// Untrusted curves arrive here from the user's implicitize requests: every expansion is
// bounded by the algebra's operand limit (AlgebraException) and the resultant polls the
// cancel hook.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymParametricCurve.h"

class OrderedSymScalarList;

class ParametricImplicitizer : public CurveImplicitizer
{
public:
    bool Implicitize(const SymParametricCurve& curve, SymScalar& result) override;

    // Rewrites the relation p = V as p(u, V) = 0 with p polynomial in one atom u of the
    // parameter; false when a coordinate needs two atoms or the algebra gives up. u starts as
    // the parameter and is left as it is when p holds no atom.
    static bool CoordinatePolynomial(SymScalar& p, SymScalar V, SymScalar& u);
    // Sines and cosines of the angle written with the tangent of half their argument, over
    // one denominator.
    static SymScalar TanHalfAngleForm(const SymScalar& expression, const SymScalar& angle);
    // An atom that is an even root (a power with a rational exponent of even denominator) or
    // an absolute value.
    static bool HasRootOrAbsAtom(const OrderedSymScalarList& atoms);
    // The resultant of the two polynomials in u, each first divided by the lowest power of u
    // in it (the spurious root u = 0), expanded.
    static SymScalar EliminateParameter(const SymScalar& P1, const SymScalar& P2, const SymScalar& u);
    // When A is linear in t with t-free coefficients a1*t + a0: the equation
    // VB = B(t := (VA - a0)/a1).
    static bool SolveLinearParameter(const SymScalar& t, SymScalar A, const SymScalar& VA, SymScalar B,
                                     const SymScalar& VB, SymScalar& result);
    // F without its constant content, square-free, without constant factors and multiplicities.
    static SymScalar CleanImplicitPolynomial(const SymScalar& F, const SymScalar& X, const SymScalar& Y);
};

// Registers the implicitizer with the curve value type and, through it, with the simplifier's
// implicitize requests.
void RegisterCurveImplicitizers();
