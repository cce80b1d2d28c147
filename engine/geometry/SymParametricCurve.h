#pragma once

// The symbolic value of a plane curve (x(t), y(t)) given by two coordinate expressions of
// one parameter variable t. Curve objects and function graphs ask it for points and tangent
// lines at parameter values and for their images under transforms, and the implicitize
// request turns it into an implicit equation.

#include "engine/core/Registration.h"
#include "engine/core/SimpleNameGenerator.h"
#include "engine/core/SymGeometry.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymTransform.h"
#include "engine/geometry/SymVector.h"

class SymParametricCurve : public SymGeometry
{
public:
    SymParametricCurve(SymScalar x, SymScalar y, SymScalar parameter);
    // x and y 0.
    explicit SymParametricCurve(SymScalar parameter);
    // Shares the other's expressions; gets a name generator of its own.
    SymParametricCurve(const SymParametricCurve& other);
    // Takes the other's expressions; the name generator stays.
    SymParametricCurve& operator=(const SymParametricCurve& other);

    const SymScalar& GetX() const { return x_; }
    const SymScalar& GetY() const { return y_; }
    const SymScalar& GetParameter() const { return parameter_; }
    SimpleNameGenerator& Names() { return nameGenerator_; }

    // The point at t = value (y substituted first).
    SymPoint PointAtParameter(const SymScalar& value) const;
    // The line through the point at t = value with normal (-dy/dt, dx/dt) there; where the
    // derivative vanishes the normal is zero and the line degenerate (not tested).
    SymLine TangentLine(const SymScalar& value) const;
    // The image under the transform, in the same parameter.
    SymParametricCurve Transformed(const SymTransform& transform) const;
    // The implicit form of the curve through the registered implicitizer: true with a
    // polynomial F(X, Y) (meaning F = 0) or an equation in X and Y in `result`, false when no
    // route applies (`result` then unspecified).
    bool Implicitize(SymScalar& result) const;

private:
    SymScalar x_;
    SymScalar y_;
    SymScalar parameter_;
    SimpleNameGenerator nameGenerator_;
};

// Finds implicit forms of parametric curves. Elimination needs polynomials, resultants and
// the rewriting strategies, which stand above this folder (engine/simplify); the engine
// registers the implementation at start-up.
class CurveImplicitizer
{
public:
    virtual ~CurveImplicitizer() = default;
    virtual bool Implicitize(const SymParametricCurve& curve, SymScalar& result) = 0;
};

// Registers the process-wide implementation (null unregisters); the caller keeps it alive.
inline void RegisterCurveImplicitizer(CurveImplicitizer* implementation)
{
    Registration<CurveImplicitizer>::Set(implementation);
}
