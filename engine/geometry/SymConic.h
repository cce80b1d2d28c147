#pragma once

// Exact conics. A conic is held twice over: by its defining values (a centre or vertex, one
// more point, one scalar and the kind) and by the six coefficients of its equation
//   a11*x^2 + 2*a12*x*y + a22*y^2 + 2*a13*x + 2*a23*y + a33 = 0,
// always listed in the order a11, a22, a12, a13, a23, a33 (the symmetric matrix
// [[a11, a12, a13], [a12, a22, a23], [a13, a23, a33]]). One description is primary
// (definedByPoints); every change to it recomputes the other. Coefficients are homogeneous
// and never normalised in scale or sign.
// Classification and every choice between algebraically different forms are taken on the
// cached numeric values; large shared sub-expressions are handed to the symbolic context to
// be named, so that the results stay short.
// Kinds: 0 ellipse, 1 hyperbola, 2 parabola. The defining values of a central conic: the
// centre, the end of the first semi-axis and s = a^2 - c^2 (b^2 for an ellipse, -b^2 for a
// hyperbola); of a parabola: the vertex and the focus.

#include "engine/core/SymGeometry.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/geometry/SymVector.h"

class SymbolicContextBase;

namespace SymConicKind {
enum : int { Ellipse = 0, Hyperbola = 1, Parabola = 2 };
}

// The matrix of a conic in homogeneous coordinates.
class SymQuadraticForm : public SymGeometry
{
public:
    // The unit circle (1, 1, 0, 0, 0, -1).
    explicit SymQuadraticForm(SymGeometryAlgorithms* conicAlgorithms);
    SymQuadraticForm(SymGeometryAlgorithms* conicAlgorithms, SymScalar a11, SymScalar a22, SymScalar a12,
                     SymScalar a13, SymScalar a23, SymScalar a33);
    SymQuadraticForm(const SymQuadraticForm& other) = default;
    SymQuadraticForm& operator=(const SymQuadraticForm& other) = default;

    void SetCoefficients(SymScalar a11, SymScalar a22, SymScalar a12, SymScalar a13, SymScalar a23, SymScalar a33);
    // The upper triangle: after a transform the entries (i, j) and (j, i) are equal values
    // built from differently ordered terms.
    SymScalar GetA11() const { return entries[0][0]; }
    SymScalar GetA22() const { return entries[1][1]; }
    SymScalar GetA12() const { return entries[0][1]; }
    SymScalar GetA13() const { return entries[0][2]; }
    SymScalar GetA23() const { return entries[1][2]; }
    SymScalar GetA33() const { return entries[2][2]; }
    // Entry (row, column), 0 to 2.
    const SymScalar& Entry(int row, int column) const { return entries[row][column]; }

    // The image conic: Q := N^T Q N, N the transform's inverse, so a point lies on the new
    // conic exactly when its preimage lay on the old one.
    void ApplyTransform(const SymTransform& T);
    // ApplyTransform for a caller that reads only the six coefficients: the entries below the
    // diagonal become copies of those above it instead of being folded themselves, which
    // spares a third of the evaluations of a transform with long entries.
    void ApplyTransformToCoefficients(const SymTransform& T);
    // The points where the line a*x + b*y + c = 0 meets the conic, through the algorithms
    // object: its count and failure flag unchanged. Without an algorithms object nothing can
    // be solved: fail 1, count 0, outputs untouched.
    int SolveWithLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, SymVector& P1, SymVector& P2,
                      int& fail) const;

    SymScalar entries[3][3];

private:
    void Transformed(const SymTransform& T, bool foldBelowDiagonal);
};

class SymEllipse : public SymGeometry
{
public:
    // The unit circle, defined by points.
    explicit SymEllipse(SymGeometryAlgorithms* conicAlgorithms);
    // Coefficient-defined: classifies the six coefficients (list order) and derives the
    // defining values from them.
    SymEllipse(SymGeometryAlgorithms* conicAlgorithms, SymScalar a11, SymScalar a22, SymScalar a12, SymScalar a13,
               SymScalar a23, SymScalar a33);
    // Defined by points: centre (vertex), axis point (focus), s and the kind.
    SymEllipse(SymGeometryAlgorithms* conicAlgorithms, const SymPoint& centre, const SymPoint& firstAxisPoint,
               SymScalar s, int conicKind);
    // A parabola defined by points: the focus first, the vertex second.
    SymEllipse(SymGeometryAlgorithms* conicAlgorithms, const SymPoint& focus, const SymPoint& vertex);
    SymEllipse(const SymEllipse& other) = default;
    SymEllipse& operator=(const SymEllipse& other) = default;

    // --- Coefficients and accessors ---
    // a11, a22, a12, a13, a23, a33, each negated while `negated` is set.
    SymScalar GetCoefficient1() const { return Signed(a11); }
    SymScalar GetCoefficient2() const { return Signed(a22); }
    SymScalar GetCoefficient3() const { return Signed(a12); }
    SymScalar GetCoefficient4() const { return Signed(a13); }
    SymScalar GetCoefficient5() const { return Signed(a23); }
    SymScalar GetCoefficient6() const { return Signed(a33); }
    // As stored; the sign flag is not applied.
    void GetCoefficients(SymScalar& c1, SymScalar& c2, SymScalar& c3, SymScalar& c4, SymScalar& c5,
                         SymScalar& c6) const;
    // Stored as given; nothing else changes.
    void SetCoefficients(SymScalar c1, SymScalar c2, SymScalar c3, SymScalar c4, SymScalar c5, SymScalar c6);
    SymPoint GetAxisPoint() const { return axisPoint; }
    // The end of the second semi-axis: the centre plus the unit normal of the first axis
    // times sqrt(|s|).
    SymPoint GetSecondAxisPoint() const;
    // The algorithms object's context; null without one.
    SymbolicContextBase* GetSymbolicContext() const;
    // The value, or a named intermediate standing for it when there is a context.
    SymScalar NameIntermediate(const SymScalar& value) const;
    // The stored coefficients as a form (sign flag not applied).
    void GetQuadraticForm(SymQuadraticForm& form) const;

    // --- Conversions and changes ---
    // The numeric twin of the cached values, nothing re-evaluated.
    s_ellipse GetNumeric() const;
    // The numeric conic's values become this conic's cached values; with rescale the numeric
    // coefficients are first brought to the scale of the stored ones.
    void SetNumericValues(const s_ellipse& numeric, bool rescale);
    // The equation in fresh variables X and Y, = 0: of the focal coefficients when they are
    // set, else of the stored coefficients.
    SymScalar GetEquation() const;
    // The equation of a central conic from its foci and the sum (ellipse) or difference
    // (hyperbola) s of a point's focal distances, or of a parabola from its focus and vertex:
    // polynomial in the givens, with no root or unit vector. The axes' coefficients keep the
    // conic's other uses; any change of the conic's definition drops these.
    void SetFocalEquation(const SymPoint& F1, const SymPoint& F2, const SymScalar& s);
    void SetParabolaEquation(const SymPoint& focus, const SymPoint& vertex);
    bool HasFocalEquation() const { return hasFocalEquation; }
    // The image conic; it becomes coefficient-defined and is classified anew.
    void Transform(const SymTransform& T);
    // Recomputes the defining values for another kind from the stored coefficients.
    void SetKind(int newKind);
    // Coefficient-defined conics only: the first axis point goes to the other side.
    void FlipOrientation();
    // Refreshes the coefficients' cached values and, when coefficient-defined, the
    // defining values.
    void Reevaluate();

    // --- Classification and placement (SymConicPlacement.cpp) ---
    // Sets the kind and the defining values; false only for a parabola without a real form.
    bool DefiningValuesFromCoefficients(const SymScalar& A, const SymScalar& C, const SymScalar& B,
                                        const SymScalar& D, const SymScalar& E, const SymScalar& F);
    bool CentralDefiningValues(int conicKind, const SymScalar& A, const SymScalar& C, const SymScalar& B,
                               const SymScalar& D, const SymScalar& E, const SymScalar& F);
    // Vertex and focus. False, with the defining values kept, when the quadratic part is not
    // a real square or there is no algorithms object to intersect the axis with.
    bool ParabolaDefiningValues(SymScalar A, SymScalar C, SymScalar B, SymScalar D, SymScalar E, SymScalar F);
    bool RecomputeDefiningValues(int conicKind);
    void UpdateDefiningValues();
    // The map carrying the kind's canonical conic (x^2 + y^2 = 1, x^2 - y^2 = 1, y = x^2)
    // onto this one.
    void GetPlacement(SymTransform& placement) const;
    void GetDefiningQuadraticForm(SymQuadraticForm& form) const;
    // The coefficients of the defining form, on the canonical equation's scale.
    void UpdateCoefficients();

    // --- Foci, axes and points (SymConicFoci.cpp) ---
    // Invariants of the signed coefficients (GetCoefficient1..6).
    SymScalar NegatedDeterminant() const;
    SymScalar EigenvalueGap() const;
    SymScalar Cofactor11() const;
    SymScalar Cofactor22() const;
    SymScalar Cofactor12() const;
    SymScalar Cofactor13() const;
    SymScalar Cofactor23() const;
    SymScalar Cofactor33() const;
    // The two foci (a parabola: vertex, then focus). A coefficient-defined conic orders them
    // by the numeric hints: the first lies on the side of H1.
    void GetFoci(SymVector& P1, SymVector& P2, const s_point& H1, const s_point& H2);
    // The coefficient route. It flips `negated` for its own computation and always restores
    // it, also when a cancel unwinds through it. A general parabola without an algorithms
    // object leaves the outputs unchanged.
    void FociFromCoefficients(SymVector& P1, SymVector& P2, const s_point& H1, const s_point& H2);
    // focus1 and focus2, in the numeric twin's order.
    void UpdateFociCache();
    // Parabolas: focus, then vertex.
    void GetFocusAndVertex(SymVector& F, SymVector& V);
    // a and the signed b (negative for a hyperbola).
    void GetSemiAxes(SymScalar& a, SymScalar& b) const;
    void GetAxes(SymScalar& a, SymScalar& b, SymScalar& cosine, SymScalar& sine) const;
    // pi a b; negative for a hyperbola.
    SymScalar GetArea() const;
    // The placed canonical point for t: (cos t, sin t), (1/cos t, tan t) or (t/2, t^2/4).
    void PointAtParameter(const SymScalar& t, SymScalar& x, SymScalar& y) const;

    SymPoint center;
    SymPoint axisPoint;
    SymScalar secondParameter;
    SymPoint focus1;
    SymPoint focus2;
    SymScalar a11;
    SymScalar a22;
    SymScalar a12;
    SymScalar a13;
    SymScalar a23;
    SymScalar a33;
    bool definedByPoints = true;
    int kind = SymConicKind::Ellipse;
    bool fociValid = false;
    bool negated = false;
    bool flipped = false;

private:
    SymScalar Signed(const SymScalar& c) const;
    // Takes the six as the focal equation's, signed as the stored coefficients are.
    void AdoptFocalCoefficients(SymScalar (&k)[6]);

    SymScalar focal[6];
    bool hasFocalEquation = false;
};

// Rotation about the origin turning the unit vector source into the unit vector target.
SymTransform MakeRotationBetween(const SymVector& target, const SymVector& source);
SymTransform MakeScaleTransform(const SymScalar& sx, const SymScalar& sy);
SymTransform MakeUniformScaleTransform(const SymScalar& k);
// P after Q.
SymTransform ComposeTransforms(const SymTransform& P, const SymTransform& Q);
