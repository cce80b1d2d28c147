#pragma once

// Symbolic 2-D vectors and points. A vector does not store its coordinates itself: it owns
// one representation object (Cartesian, unit or polar), which decides how the vector's
// quantities are expressed, so that a vector known by length and angle keeps giving short
// expressions.

#include "engine/core/SymScalar.h"
#include "engine/core/SymGeometry.h"

#include <string>

#include "engine/geometry/NumericVector.h"

class KRReadFile;
class SymVector;
class SymVector3D;
class KRWriteFile;
class OrderedSymScalarList;

// Representation kinds; also the code that leads a vector's or point's record in the
// object-graph form.
namespace SymVectorKind {
enum : int { Cartesian = 0, Unit = 1, Polar = 2 };
}

// A vector's representation: two stored scalars and what they mean.
class SymBaseVector
{
public:
    virtual ~SymBaseVector() = default;

    // SymScalar::ShareWith on both stored scalars.
    virtual void ShareVariablesWith(const SymScalar& other) = 0;
    // SymScalar::MakeUnique on both stored scalars.
    virtual void MakeUnique() = 0;
    virtual SymScalar GetX() const = 0;
    virtual SymScalar GetY() const = 0;
    // A heap copy of the same representation class; the scalars share their nodes.
    virtual SymBaseVector* Clone() const = 0;
    // Copies the two stored scalars (x, y or r, theta) into the pair, stores the
    // representation kind into `kind` and returns it.
    virtual int GetComponents(SymScalar& first, SymScalar& second, int& kind) const = 0;
    virtual int Kind() const = 0;
    virtual SymScalar Length() const = 0;
    virtual SymScalar SquaredLength() const = 0;
    // The direction angle.
    virtual SymScalar Angle() const = 0;
    // Makes the length 1, in place. A zero vector divides by zero: its cached values become
    // infinite or indeterminate, which callers test for.
    virtual void Normalize() = 0;
    // The vector turned by +90 degrees.
    virtual SymVector Perpendicular() const = 0;
    virtual SymVector Negated() const = 0;
    // Turns the vector by the angle (radians), in place.
    virtual void Rotate(const SymScalar& angle) = 0;

    // Each stored scalar becomes its node's evaluation. Nothing in the base.
    virtual void Evaluate() {}
    // Adds the variables of both stored scalars. Nothing in the base.
    virtual void VarList(OrderedSymScalarList&) {}
    // Each stored scalar becomes its substituted form (SymScalar::Substitute). Nothing in the base.
    virtual void Substitute(const SymScalar&, const SymScalar&, IntermediateVariables) {}
    // The first, then the second stored scalar. Nothing in the base. A failed read may leave
    // the first one changed: SymVector reads into a fresh representation for that reason.
    virtual void Read(KRReadFile&) {}
    virtual void Write(KRWriteFile&) {}
    // Resets the sequence numbers of both stored scalars' graphs. Nothing in the base.
    virtual void ZeroIndexes() {}
    // New cached numeric values from the numeric coordinates (x, y). Nothing in the base.
    virtual void SetValues(const KRReal& x, const KRReal& y) { (void)x, (void)y; }
};

// Stores x and y.
class SymCartesianVector : public SymBaseVector
{
public:
    // (0, 0).
    SymCartesianVector() = default;
    SymCartesianVector(SymScalar x, SymScalar y);

    void ShareVariablesWith(const SymScalar& other) override;
    void MakeUnique() override;
    SymScalar GetX() const override { return x_; }
    SymScalar GetY() const override { return y_; }
    SymBaseVector* Clone() const override;
    int GetComponents(SymScalar& first, SymScalar& second, int& kind) const override;
    int Kind() const override { return SymVectorKind::Cartesian; }
    // sqrt(x*x + y*y).
    SymScalar Length() const override;
    SymScalar SquaredLength() const override;
    // atan2(y, x).
    SymScalar Angle() const override;
    // Both coordinates divided by Length (computed once).
    void Normalize() override;
    // Cartesian (-y, x).
    SymVector Perpendicular() const override;
    // Cartesian (-x, -y).
    SymVector Negated() const override;
    void Rotate(const SymScalar& angle) override;
    void Evaluate() override;
    // x, then y.
    void VarList(OrderedSymScalarList& list) override;
    void Substitute(const SymScalar& variable, const SymScalar& replacement,
                    IntermediateVariables intermediates) override;
    void Read(KRReadFile& file) override;
    void Write(KRWriteFile& file) override;
    void ZeroIndexes() override;
    // x and y take the values (SymScalar::SetValue, so variable leaves take them too).
    void SetValues(const KRReal& x, const KRReal& y) override;

protected:
    SymScalar x_;
    SymScalar y_;
};

// A Cartesian vector known to have length 1 (nothing checks it).
class SymUnitVector : public SymCartesianVector
{
public:
    // (0, 0).
    SymUnitVector() = default;
    SymUnitVector(SymScalar x, SymScalar y) : SymCartesianVector(x, y) {}

    SymBaseVector* Clone() const override;
    int Kind() const override { return SymVectorKind::Unit; }
    // The integer 1: a unit vector never grows a square root.
    SymScalar Length() const override { return SymScalar(1); }
    SymScalar SquaredLength() const override { return SymScalar(1); }
    // Nothing to do.
    void Normalize() override {}
};

// Stores the length r and the direction angle theta.
class SymPolarVector : public SymBaseVector
{
public:
    // (0, 0).
    SymPolarVector() = default;
    SymPolarVector(SymScalar r, SymScalar theta);

    void ShareVariablesWith(const SymScalar& other) override;
    void MakeUnique() override;
    // r*cos(theta) and r*sin(theta).
    SymScalar GetX() const override;
    SymScalar GetY() const override;
    SymBaseVector* Clone() const override;
    int GetComponents(SymScalar& first, SymScalar& second, int& kind) const override;
    int Kind() const override { return SymVectorKind::Polar; }
    // r.
    SymScalar Length() const override { return r_; }
    // pow(r, 2).
    SymScalar SquaredLength() const override;
    // theta.
    SymScalar Angle() const override { return theta_; }
    // r := 1.
    void Normalize() override;
    // Polar (r, theta + pi/2).
    SymVector Perpendicular() const override;
    // Polar (r, theta - pi) when theta's cached value is above pi, else (r, theta + pi), so
    // that an angle in [0, 2 pi) stays there.
    SymVector Negated() const override;
    // theta := theta + angle.
    void Rotate(const SymScalar& angle) override;
    void Evaluate() override;
    // theta, then r.
    void VarList(OrderedSymScalarList& list) override;
    void Substitute(const SymScalar& variable, const SymScalar& replacement,
                    IntermediateVariables intermediates) override;
    void Read(KRReadFile& file) override;
    void Write(KRWriteFile& file) override;
    void ZeroIndexes() override;
    // r takes the numeric length of (x, y), theta its direction angle in [0, 2 pi).
    void SetValues(const KRReal& x, const KRReal& y) override;

private:
    SymScalar r_;
    SymScalar theta_;
};

// A symbolic 2-D vector. Copies clone the representation, never share it; the scalars inside
// share their nodes with the values they were copied from.
class SymVector : public SymGeometry, public SymExpressionObject
{
public:
    // A unit representation when `unit` is set, else a Cartesian one.
    SymVector(SymScalar x, SymScalar y, bool unit = false);
    // Adopts a heap representation (not null).
    explicit SymVector(SymBaseVector* representation);
    SymVector(const SymVector& other);
    SymVector& operator=(const SymVector& other);
    ~SymVector() override;

    // New heap objects of this one's dynamic class (a point for a point), adopting the
    // given representation (not null) or holding a Cartesian one of the two scalars.
    virtual SymExpressionObject* MakeFromRepresentation(SymBaseVector* representation) const;
    virtual SymExpressionObject* MakeFromCoordinates(SymScalar x, SymScalar y) const;

    const SymBaseVector& Representation() const { return *representation_; }
    // For the in-place operations of the representation (normalise, rotate, set values).
    SymBaseVector& Representation() { return *representation_; }
    // Replaces the representation by a Cartesian one.
    void SetCartesian(SymScalar x, SymScalar y);

    SymScalar GetX() const { return representation_->GetX(); }
    SymScalar GetY() const { return representation_->GetY(); }
    // 0: x, 1: y; any other index gives the integer 0.
    SymScalar GetCoordinate(int index) const;

    // Forwarded to the representation; the vector stays as it is.
    SymScalar Length() const { return representation_->Length(); }
    SymScalar Angle() const { return representation_->Angle(); }
    SymVector Perpendicular() const;
    SymVector Negated() const;
    // The perpendicular, normalised.
    SymVector UnitNormal() const;
    // Turns the vector in place by the angle (radians, counter-clockwise). The representation
    // gets its own copy of the angle: a Cartesian or unit vector is rewritten from its old
    // coordinates, a polar one only adds the angle to its direction, so its coordinates are
    // never expanded.
    void Rotate(SymScalar phi);
    // fabs(x), or fabs(y) when its cached value is greater (ties keep fabs(x)).
    SymScalar MaxAbsCoordinate() const;
    // The numeric twins of the cached coordinate values; nothing is re-evaluated.
    s_point GetNumeric() const;
    s_vector ToNumeric() const;
    // Coordinate-wise; the result is Cartesian whatever the representation was.
    SymVector& operator+=(const SymVector& other);
    SymVector& operator-=(const SymVector& other);

    // The coordinates as a computer-algebra list, each in the node's own syntax with the
    // given subscript form: {x,y} for Mathematica, [x,y] for the others.
    std::wstring ToMathematicaList(int format) const;
    std::wstring ToMapleList(int format) const;
    std::wstring ToMuPADList(int format) const;
    std::wstring ToDeriveList(int format) const;
    std::wstring ToMaximaList(int format) const;
    std::wstring ToNSpireList(int format) const;

    // --- SymExpressionObject ---
    int Kind() const override { return SymKind::Vector; }
    // "(x,y)".
    std::wstring AsString(int numberFormat) override;
    // A "vector" element of the two coordinates.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    // The text unchanged when neither coordinate holds an intermediate variable. Otherwise the
    // definitions come from a list node of both coordinates, which is not built yet: the call
    // fails loudly.
    std::wstring AsMathMLContentList(const std::wstring& text, const MathMLOptions* options) override;
    // The list text with subscript form 1, or, when a coordinate holds an intermediate
    // variable, the generator's vector program with an empty name.
    std::wstring AsMathematica() override;
    std::wstring AsMaple() override;
    std::wstring AsMuPAD() override;
    std::wstring AsDerive() override;
    std::wstring AsMaxima() override;
    std::wstring AsNSpire() override;
    // Functions of the given name delivering both coordinates, from a generator made for the
    // call (AbstractCodeGenerator::ExportVectorFunction).
    std::wstring AsC(const std::wstring& functionName) override;
    std::wstring AsC() override;
    std::wstring AsJava(const std::wstring& functionName) override;
    std::wstring AsJava() override;
    std::wstring AsCSharp(const std::wstring& functionName) override;
    std::wstring AsLua(const std::wstring& functionName) override;
    // The VBA generator when vba is 1, else the VB one.
    std::wstring AsVB(const std::wstring& functionName, int vba) override;
    std::wstring AsJavaScript(const std::wstring& functionName) override;
    std::wstring AsActionScript(const std::wstring& functionName) override;
    std::wstring AsMatlab(const std::wstring& functionName) override;
    std::wstring AsCpp(const std::wstring& functionName) override;
    // A value of the same class with the stored scalars evaluated; the representation kind
    // stays.
    SymExpression EvaluateAsExpression() override;
    // The variables of the stored scalars.
    void VarList(OrderedSymScalarList& list) override;
    // A value of the same class with the stored scalars substituted (not evaluated); the
    // representation kind stays.
    SymExpression SubstituteAsExpression(const SymScalar& variable, const SymScalar& replacement,
                                         IntermediateVariables intermediates) override;
    // A Cartesian vector (for a point too) of real leaves holding the coordinates' values.
    SymExpression NumericValueAsExpression() override;
    // The layout of the two coordinates in parentheses (see ArrangeCoordinates); they never
    // show definitions themselves. With the with-definitions byte set, a one-column array of
    // that layout above the definitions of the intermediate variables of both coordinates,
    // each once, when there are any.
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;
    // The layout above the definitions of the intermediate variables of both coordinates,
    // each once, as a one-column array; the layout itself when there are none.
    KRMUIObject AppendDefinitions(const KRMUIObject& layout, const ExpressionOutputOptions& options);
    // New heap values of the same class, Cartesian, of the coordinates with their radian trig
    // functions rewritten to take degrees (ToDegreesCopy) and the reverse.
    SymExpressionObject* ToDegreesCopy() override;
    SymExpressionObject* ToRadiansCopy() override;
    // A new heap value of the same class, Cartesian, of the coordinates each simplified as a
    // scalar is (SymScalar::Simplify).
    SymExpressionObject* Simplify(const SimplifyOptions& options) override;
    // SymScalar::ShareWith on the stored scalars.
    void ShareWith(const SymScalar& other) override;
    SymExpressionObject* Clone() const override;
    void MakeUnique() override;
    // The int32 representation kind, then the representation's fields. Kinds 0, 1 and 2 get
    // a new representation of that kind, any other keeps the current class. The vector
    // changes only when the whole record was read.
    void Read(KRReadFile& file) override;
    void Write(KRWriteFile& file) override;
    void ZeroIndexes() override;

protected:
    // The coordinates' layouts arranged for display, without the parentheses: a vector is a
    // column of x above y.
    virtual KRMUIObject ArrangeCoordinates(const KRMUIObject& x, const KRMUIObject& y) const;

private:
    // Whether a coordinate holds an intermediate variable (y is searched only when x has none).
    bool HasIntermediateVariables() const;

    SymBaseVector* representation_;
};

// A point: a vector with the identity of a point. It prints, exports and clones as a point.
class SymPoint : public SymVector
{
public:
    // Always Cartesian.
    SymPoint(SymScalar x, SymScalar y);
    // Adopts a heap representation (not null).
    explicit SymPoint(SymBaseVector* representation);
    // A point with a copy of the vector's representation.
    explicit SymPoint(const SymVector& other);
    SymPoint(const SymPoint& other) = default;
    SymPoint& operator=(const SymPoint& other) = default;

    SymExpressionObject* MakeFromRepresentation(SymBaseVector* representation) const override;
    SymExpressionObject* MakeFromCoordinates(SymScalar x, SymScalar y) const override;

    int Kind() const override { return SymKind::Point; }
    // A "matrix" element with one "matrixrow" of the two coordinates.
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    SymExpressionObject* Clone() const override;

protected:
    // x, a text ",", then y.
    KRMUIObject ArrangeCoordinates(const KRMUIObject& x, const KRMUIObject& y) const override;
};

// Vector arithmetic; every result is a Cartesian vector.
SymVector operator+(const SymVector& u, const SymVector& v);
SymVector operator-(const SymVector& u, const SymVector& v);
SymVector operator*(const SymVector& v, const SymScalar& s);
SymVector operator*(const SymScalar& s, const SymVector& v);
SymVector operator/(const SymVector& v, const SymScalar& s);
// Two polar vectors give r1*r2*cos(theta2 - theta1) (and sin for the cross product), which
// stays short; otherwise x1*x2 + y1*y2 and x1*y2 - y1*x2.
SymScalar SymDotProduct(const SymVector& u1, const SymVector& u2);
SymScalar SymCrossProduct(const SymVector& u1, const SymVector& u2);
// The direction angle in [0, 2 pi): pi*2 added when the angle's cached value is negative.
SymScalar SymDirectionAngle(const SymVector& u);
// The directed angle from u1 to u2: for two polar vectors theta2 - theta1 brought once
// into [0, 2 pi) (for thetas in that range); otherwise atan2(cross, dot), in (-pi, pi].
SymScalar SymAngleBetween(const SymVector& u1, const SymVector& u2);

// Three components, for the constructions that solve 3x3 linear systems.
SymScalar SymDotProduct3D(const SymVector3D& a, const SymVector3D& b);
SymVector3D operator+(const SymVector3D& a, const SymVector3D& b);
SymVector3D SymCrossProduct3D(const SymVector3D& a, const SymVector3D& b);
SymVector3D operator*(const SymScalar& s, const SymVector3D& v);

// Holder arithmetic with which the parser builds its results: two scalars give a holder of a
// new vector with coordinates x and y; anything else a copy of x.
SymExpression MakeVectorExpression(const SymExpression& x, const SymExpression& y);

// Lets the kernel's holder read vectors and points (SymExpression::Read); called once at
// start-up.
void RegisterVectorMakers();
