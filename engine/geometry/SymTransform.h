#pragma once

// The exact value of a plane affine map (rotation, dilatation, translation, reflection and
// their compositions). The map carries its inverse, built in closed form by each builder, so
// that images of lines, which need the inverse, never ask for a symbolic matrix inversion.
// Nothing is validated: a dilatation by 0 or a reflection in a line with a zero normal holds
// divisions by zero (infinite cached values), which callers rule out.

#include "engine/core/SymGeometry.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericTransform.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"

class SymbolicContextBase;

class SymTransform : public SymGeometry
{
public:
    // The identity; determinant and scale 1.
    SymTransform();
    // Forward rows (R0.x, R0.y, T.x), (R1.x, R1.y, T.y), (0, 0, 1); the inverse likewise from
    // S0, S1 and U. The determinant and the scale are stored as given.
    SymTransform(const SymVector& R0, const SymVector& R1, const SymVector& T, const SymVector& S0,
                 const SymVector& S1, const SymVector& U, SymScalar determinant, SymScalar scale);
    // The same matrices; determinant and scale from ComputeScale.
    SymTransform(const SymVector& R0, const SymVector& R1, const SymVector& T, const SymVector& S0,
                 const SymVector& S1, const SymVector& U);

    // determinant := M00*M11 - M10*M01; scale := sqrt(fabs(determinant)), or 0 when the
    // cached value of fabs(determinant) is not above 1e-12.
    void ComputeScale();
    // Swaps the map and its inverse; determinant and scale become their reciprocals.
    void Invert();
    SymTransform Inverse() const;

    SymScalar GetDeterminant() const { return determinant_; }
    // The factor by which the map multiplies lengths: the factor itself for a dilatation.
    SymScalar GetScale() const { return scale_; }
    // Entry (row, column) of the map's and of the inverse's matrix; rows and columns 0 to 2.
    const SymScalar& Forward(int row, int column) const { return forward_[row][column]; }
    const SymScalar& InverseEntry(int row, int column) const { return inverse_[row][column]; }

    // The linear part applied; a unit vector stays a unit vector when the scale is the number 1.
    SymVector ApplyLinear(const SymVector& vector) const;
    // The image point, Cartesian.
    SymPoint Apply(const SymVector& point) const;
    // The image line: the normal times the transposed inverse; a unit normal stays a unit one
    // when the scale is the number 1.
    SymLine ApplyToLine(const SymLine& line) const;
    // The numeric twin of the cached entries; it computes its own determinant and scale.
    transform GetNumeric() const;

private:
    SymScalar forward_[3][3];
    SymScalar inverse_[3][3];
    SymScalar determinant_;
    SymScalar scale_;
};

// Rotation about the origin given by its cosine and sine.
SymTransform MakeOriginRotationTransformCS(const SymScalar& c, const SymScalar& s);
SymTransform MakeOriginRotationTransform(const SymScalar& angle);
// Rotation by the angle (radians) about the centre.
SymTransform MakeRotationTransform(const SymScalar& angle, const SymVector& centre);
// Dilatation by the factor about the centre; its scale is the factor itself, its determinant
// the factor squared.
SymTransform MakeDilatationTransform(const SymScalar& factor, const SymVector& centre);
SymTransform MakeTranslationTransform(const SymVector& vector);
// Reflection in the line, its own inverse. When the normal's length is not the number 1,
// the squared length Q divides every entry; a given context may name Q (null keeps it).
SymTransform MakeReflectionTransform(SymLine line, SymbolicContextBase* context);
