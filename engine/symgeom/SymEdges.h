#pragma once

// The symbolic twins of the constraint edges. Each is the solver's edge (same type code, same
// planning) that also keeps its value as the user gave it: an expression that may hold the
// figure's free variables, user variables and user functions. Three mixins carry it:
//
// SymEdge                the root; answers the edge's symbolic value (the integer 0 unless a
//                        class says otherwise).
// QuantitativeSymEdge    one scalar quantity (distance, angle, radius, direction, count,
//                        animation parameter, a proportional point's ratio).
// VectorSymEdge          several scalar components (coordinates, vectors, equation
//                        coefficients), each with its own expression vertex.
//
// A value with free variables is tied to the facade's variable engine by an expression vertex
// (a gexpression there): attaching makes it, pushing writes the figure's current value into
// it (so the engine can solve the user's variables from a dragged figure), updating reads the
// engine's value back into the numeric constraint. A constant value never gets a vertex and
// costs the variable engine nothing; updating simply re-evaluates it. Values are shared by
// handle, never deep-copied.
//
// The graph object's operations and the names they have here:
//   RegisterFunctionDefinitions, AttachSymbolic, UpdateSymbolic, PushSymbolic,
//   RequeueSymbolic, HasExpressionVertex, VisitSymbolic, ApplySymbolicValue: as named;
//   HasFixedValue: edge::has_fixed_value; ScaleValueByTransform: gobject::apply_transform
//   (the figure's rescaling hook); MakeCounterpart: edge::make_copy; Accept:
//   gobjectVisitable::Accept.
//
// Values come from users and documents: an infinite angle or slope, a negative or fractional
// count, a zero-length normal are all taken; no operation loops on them or divides by a zero
// length.

#include "engine/core/KRReal.h"
#include "engine/core/SymAngleValue.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/SymLineEquationBase.h"
#include "engine/symgeom/GObjectVisitor.h"

#include <cstdint>
#include <string>
#include <vector>

class SymScalarFunctional;
class VariableEngine;
class transform;

class SymEdge
{
public:
    virtual ~SymEdge() = default;

    // The edge's symbolic value; the integer 0 here.
    virtual SymScalar GetValue() const;

protected:
    SymEdge() = default;
    SymEdge(const SymEdge&) = default;
    SymEdge& operator=(const SymEdge&) = default;
};

class QuantitativeSymEdge : public SymEdge
{
public:
    QuantitativeSymEdge(const QuantitativeSymEdge&) = delete;
    QuantitativeSymEdge& operator=(const QuantitativeSymEdge&) = delete;

    // The value as the symbolic engine uses it (angles in radians, the supplement taken).
    SymScalar GetValue() const override;
    // The stored expression itself (an angle's raw scalar): what the variable engine ties to
    // its vertex and what functionals rewrite.
    virtual SymScalar& GetValueRef() = 0;
    // Replaces the stored expression (an angle's flag bits stay). Nothing here.
    virtual void SetValue(const SymScalar& value);
    // The number into the expression's cached value (a single variable takes it too) and into
    // the numeric constraint.
    virtual void SetNumericValue(const KRReal& value) = 0;
    // The value the constraint has in the current figure.
    virtual KRReal GetNumericValue() const = 0;

    // Recomputes the stored expression's numbers and hands the result to SetNumericValue.
    void ReevaluateValue();
    // Hands the number to the expression vertex, when there is one.
    void SetVertexValue(const KRReal& value);
    void VisitValue(SymScalarFunctional& functional);
    // Null until a value with free variables is attached.
    const KRGObject& ExpressionVertex() const { return vertex_; }

    // The mixin's side of the graph object's symbolic operations; the graph class forwards
    // to them (SymQuantityEdge).
    // A function definition f(x) := ... as the value enters f into the engine's table.
    void RegisterValueFunctions(VariableEngine& engine);
    // Makes the value use the engine's variables and, when it has free variables, gives it an
    // expression vertex (replacing an earlier one), which is then pushed.
    void AttachValue(VariableEngine& engine);
    // The numeric constraint takes the vertex's value, or the re-evaluated value without one.
    void UpdateValue(VariableEngine& engine);
    // The vertex takes the figure's current value.
    void PushValue(VariableEngine& engine);
    // Moves the vertex to the end of the engine's list; the reference stays.
    void RequeueValue(VariableEngine& engine);
    bool HasValueVertex() const { return static_cast<bool>(vertex_); }
    // Lets go of the expression vertex: after a value edit the old value's vertex no longer
    // counts, whatever the new value holds (a constant gets none when attached again).
    void UntieValue() { vertex_.Reset(); }

protected:
    QuantitativeSymEdge() = default;

private:
    KRGObject vertex_;
};

// A graph class whose symbolic operations reach its QuantitativeSymEdge part (an edge, or the
// proportional point's vertex, whose ratio is its quantity).
template <class Graph>
class SymQuantityEdge : public Graph, public QuantitativeSymEdge
{
public:
    using Graph::Graph;

    void RegisterFunctionDefinitions(VariableEngine& engine) override { RegisterValueFunctions(engine); }
    void AttachSymbolic(VariableEngine& engine) override { AttachValue(engine); }
    void UpdateSymbolic(VariableEngine& engine) override { UpdateValue(engine); }
    void PushSymbolic(VariableEngine& engine) override { PushValue(engine); }
    void RequeueSymbolic(VariableEngine& engine) override { RequeueValue(engine); }
    bool HasExpressionVertex() const override { return HasValueVertex(); }
    void VisitSymbolic(SymScalarFunctional& functional) override { VisitValue(functional); }
    // The cached number, unconverted, into the graph edge's value.
    void ApplySymbolicValue() override { Graph::set_value(GetValueRef().CachedValue()); }
};

class VectorSymEdge : public SymEdge
{
public:
    VectorSymEdge(const VectorSymEdge&) = delete;
    VectorSymEdge& operator=(const VectorSymEdge&) = delete;

    // Component i := the value; an index outside the components is ignored.
    virtual void SetComponent(int i, const SymScalar& value) = 0;
    // Component i; a class's default component for an index outside them.
    virtual SymScalar GetComponent(int i) const = 0;
    // One number per component into the cached values and the numeric constraint.
    virtual void SetNumericValues(const KRReal* values) = 0;
    // Component i of the constraint's current numeric value.
    virtual KRReal GetNumericComponent(int i) const = 0;
    // Whether the components are defined only up to a common non-zero factor.
    virtual bool IsHomogeneous() const { return false; }

    int ComponentCount() const { return static_cast<int>(vertices_.size()); }
    // N null vertex references (a negative N gives none); the old ones are released.
    void Resize(int n);
    void ClearVertices();
    // Null for an index outside the components.
    KRGObject ComponentVertex(int i) const;
    // The factor from the solver's normalisation of a homogeneous value to the user's, found
    // on a component without a vertex when one serves, else on any; false (k = 1) when none
    // does. Never divides by a numeric component below 1e-8 and never takes an infinite or
    // indeterminate component.
    bool ScaleFactor(KRReal& k) const;

    // The mixin's side of the graph object's symbolic operations (SymVectorQuantityEdge).
    void AttachComponents(VariableEngine& engine);
    void UpdateComponents(VariableEngine& engine);
    void PushComponents(VariableEngine& engine);
    void RequeueComponents(VariableEngine& engine);
    bool HasComponentVertex() const;
    // Every component in index order.
    void VisitComponents(SymScalarFunctional& functional);

protected:
    explicit VectorSymEdge(int n) { Resize(n); }

private:
    std::vector<KRGObject> vertices_;
};

// A graph class whose symbolic operations reach its VectorSymEdge part. The visit walks the
// components; equation edges that keep defining expressions override it.
template <class Graph>
class SymVectorQuantityEdge : public Graph, public VectorSymEdge
{
public:
    template <class... Arguments>
    explicit SymVectorQuantityEdge(int components, Arguments&&... arguments)
        : Graph(std::forward<Arguments>(arguments)...), VectorSymEdge(components)
    {
    }

    void AttachSymbolic(VariableEngine& engine) override { AttachComponents(engine); }
    void UpdateSymbolic(VariableEngine& engine) override { UpdateComponents(engine); }
    void PushSymbolic(VariableEngine& engine) override { PushComponents(engine); }
    void RequeueSymbolic(VariableEngine& engine) override { RequeueComponents(engine); }
    bool HasExpressionVertex() const override { return HasComponentVertex(); }
    void VisitSymbolic(SymScalarFunctional& functional) override { VisitComponents(functional); }
};

// ---------------------------------------------------------------------------------------
// Edges without a value

class SymIncidence : public gincidence, public SymEdge, public gobjectVisitable
{
public:
    SymIncidence(gobject* first, gobject* second) : gincidence(first, second) {}
    void Accept(gobjectVisitor& visitor) override { visitor.VisitIncidence(*this); }
    edge* make_copy(gobject* first, gobject* second) const override { return new SymIncidence(first, second); }
};

class SymTangency : public gtangency, public SymEdge, public gobjectVisitable
{
public:
    SymTangency(gobject* first, gobject* second) : gtangency(first, second) {}
    void Accept(gobjectVisitor& visitor) override { visitor.VisitTangency(*this); }
    edge* make_copy(gobject* first, gobject* second) const override { return new SymTangency(first, second); }
};

// The direction angle from one object (a point) to another. Not a constraint of the figure:
// the symbolic context records with it which angle variable stands for a direction.
class SymDirectionBetweenPoints : public edge, public SymEdge, public gobjectVisitable
{
public:
    SymDirectionBetweenPoints(gobject* first, gobject* second, const SymScalar& angle);
    int type_code() const override;
    int ce_type() const override;
    KRReal value() const override { return angle_.CachedValue(); }
    SymScalar GetValue() const override { return angle_; }
    void Accept(gobjectVisitor& visitor) override { visitor.VisitDirectionBetweenPoints(*this); }

private:
    SymScalar angle_;
};

// ---------------------------------------------------------------------------------------
// Quantitative edges

// A distance between two objects. While the symbolic flag is clear (a distance a congruence
// made) the value takes no part in the variable engine: it is never attached, pushed or
// updated, and has no vertex.
class SymDistance : public SymQuantityEdge<gdistance>, public gobjectVisitable
{
public:
    // The numeric distance is the value's cached number.
    SymDistance(gobject* first, gobject* second, const SymScalar& value, bool symbolic);
    // The integer 0.
    SymDistance(gobject* first, gobject* second, bool symbolic);

    bool IsSymbolic() const { return symbolic_; }

    SymScalar& GetValueRef() override { return value_; }
    void SetValue(const SymScalar& value) override { value_ = value; }
    void SetNumericValue(const KRReal& value) override;
    // The value replaced, then re-evaluated so that the numeric distance follows it: how a
    // step that derives a length writes it.
    void SetSymbolicValue(const SymScalar& value);
    // The measured distance between the ends.
    KRReal GetNumericValue() const override;

    void RegisterFunctionDefinitions(VariableEngine& engine) override;
    void AttachSymbolic(VariableEngine& engine) override;
    void UpdateSymbolic(VariableEngine& engine) override;
    void PushSymbolic(VariableEngine& engine) override;
    void RequeueSymbolic(VariableEngine& engine) override;
    bool HasExpressionVertex() const override;

    // A numeric distance of 1e-8 or more whose expression is constant.
    bool has_fixed_value() const override;
    // Carried through the transform: the measured distance times its scale factor.
    void apply_transform(const transform& t) override;
    void Accept(gobjectVisitor& visitor) override { visitor.VisitDistance(*this); }
    // The same value and symbolic flag between the new ends.
    edge* make_copy(gobject* first, gobject* second) const override;

private:
    SymScalar value_;
    bool symbolic_;
};

// A circle's radius; the circle is its only end.
class SymRadius : public SymQuantityEdge<gradius>
{
public:
    SymRadius(gobject* circle, const SymScalar& value);

    SymScalar& GetValueRef() override { return value_; }
    void SetValue(const SymScalar& value) override { value_ = value; }
    void SetNumericValue(const KRReal& value) override;
    // A circle's distance from its centre point to its point on the circle; any other end's
    // own numeric radius.
    KRReal GetNumericValue() const override;

    bool has_fixed_value() const override;
    void apply_transform(const transform& t) override;

private:
    SymScalar value_;
};

// An angle between two lines, held with its supplementary and degrees bits. The graph edge's
// side bits (gangle::Supplement, gangle::CounterClockwise) are separate: they say from which
// sides of the lines the angle is measured.
class SymAngle : public SymQuantityEdge<gangle>, public gobjectVisitable
{
public:
    // Sides from the figure.
    SymAngle(gobject* first, gobject* second, const SymAngleValue& value);
    // Sides given (+1 or -1 each).
    SymAngle(gobject* first, gobject* second, const SymAngleValue& value, int side1, int side2);
    // No ends, the integer 0 and clear side bits: the caller sets ends, value and sides.
    SymAngle();

    const SymAngleValue& GetAngleValue() const { return value_; }
    // Replaces the whole record; the numeric angle follows it in radians.
    void SetAngleValue(const SymAngleValue& value);

    // In radians, the supplement taken.
    SymScalar GetValue() const override { return value_.RadiansExpression(); }
    // The raw scalar.
    SymScalar& GetValueRef() override { return value_.ValueRef(); }
    void SetValue(const SymScalar& value) override;
    // The number is the raw scalar's (in degrees when the record is); the numeric angle takes
    // it in radians, the supplement applied.
    void SetNumericValue(const KRReal& value) override;
    // The measured angle between the lines with the edge's side bits, in the raw scalar's
    // terms (so that it can be pushed into the raw scalar's vertex).
    KRReal GetNumericValue() const override;

    // The angle turning from the end `from` to the other end, brought into [0, 2pi] by its
    // cached value in one step (a huge typed angle would take a loop forever); a value that is
    // not a finite number is answered unreduced.
    SymScalar DirectedValue(const gobject* from) const;

    bool IsZeroAngle() const override;
    void Accept(gobjectVisitor& visitor) override { visitor.VisitAngle(*this); }
    // The same record between the new ends, sides from the figure.
    edge* make_copy(gobject* first, gobject* second) const override;

private:
    SymAngleValue value_;
};

// The symbolic value of any edge: a symbolic edge's SymEdge::GetValue, else its numeric value
// as a number.
SymScalar SymbolicValueOf(const edge& e);

// The angle of an angle edge turning from one of its lines to the other, as
// SymAngle::DirectedValue; a numeric angle edge turns its value, taken as a number.
SymScalar AngleFromTo(const gangle& angle, const gobject* from, const gobject* to);

// A line's direction, as an angle or, in slope mode, as a slope. The numeric edge holds the
// unit direction vector both give.
class SymDirection : public SymQuantityEdge<gdirection>, public gobjectVisitable
{
public:
    // Angle mode: the direction (cos a, sin a) of the angle in radians.
    SymDirection(gobject* line, const SymAngleValue& angle);
    // Slope mode: the slope with its numeric direction.
    SymDirection(gobject* line, const SymScalar& slope, const s_vector& direction);

    bool IsSlopeDirection() const override { return slope_mode_; }
    const SymAngleValue& GetAngleValue() const { return angle_; }
    const SymScalar& GetSlope() const { return slope_; }
    // The direction as a symbolic vector: the unit vector at the angle (polar, so that its
    // angle is the angle itself), or (1, slope).
    SymVector GetDirectionVector() const;

    // The slope, or the angle in radians.
    SymScalar GetValue() const override;
    SymScalar& GetValueRef() override { return slope_mode_ ? slope_ : angle_.ValueRef(); }
    void SetValue(const SymScalar& value) override { GetValueRef() = value; }
    // Slope mode: (0, 1) for an infinite slope, else (1, v) normalised; angle mode: the unit
    // vector at the angle the raw number means (degrees and supplement applied).
    void SetNumericValue(const KRReal& value) override;
    // The line's measured slope (+infinity when vertical) or direction angle, the angle in the
    // raw scalar's terms.
    KRReal GetNumericValue() const override;

    void Accept(gobjectVisitor& visitor) override { visitor.VisitDirection(*this); }

private:
    SymAngleValue angle_;
    SymScalar slope_;
    bool slope_mode_;
};

// The number of sides of a regular polygon. The numeric count is the value's floor, at most
// count_limit::Maximum; a count that is not a finite number gives count_limit::Least. Set
// numerically, a count below the least is raised to it; the constructor takes it as given.
class SymCount : public SymQuantityEdge<gcount>
{
public:
    SymCount(gobject* polygon, const SymScalar& value);

    SymScalar& GetValueRef() override { return value_; }
    void SetValue(const SymScalar& value) override { value_ = value; }
    void SetNumericValue(const KRReal& value) override;
    KRReal GetNumericValue() const override { return value_.CachedValue(); }
    // The cached number through the same clamp, not the graph edge's int range.
    void ApplySymbolicValue() override;

    // The count a number gives, raised to the least when asked.
    static std::int32_t NumericCount(const KRReal& value, bool raiseToLeast = true);

private:
    SymScalar value_;
};

// A point animated along a curve by a parameter; the bounds are the integers 0 and 1.
class SymAnimation : public SymQuantityEdge<ganimation>, public gobjectVisitable
{
public:
    SymAnimation(gobject* point, gobject* curve, const SymScalar& parameter);

    SymScalar GetParameter() const { return parameter_; }
    const SymScalar& LowerBound() const { return lower_; }
    const SymScalar& UpperBound() const { return upper_; }
    // A constant bound's number with the given digits; otherwise the empty text.
    std::wstring LowerBoundText(int digits) const;
    std::wstring UpperBoundText(int digits) const;

    SymScalar& GetValueRef() override { return parameter_; }
    void SetValue(const SymScalar& value) override { parameter_ = value; }
    void SetNumericValue(const KRReal& value) override;
    // The parameter at which the curve passes the point: the cached one when it does there,
    // else the curve's nearest point from it (the cached one when that search fails); on an
    // infinite line divided by the length of its symbolic normal.
    KRReal GetNumericValue() const override;

    void Accept(gobjectVisitor& visitor) override { visitor.VisitAnimation(*this); }

private:
    SymScalar parameter_;
    SymScalar lower_;
    SymScalar upper_;
};

// ---------------------------------------------------------------------------------------
// Vector edges

// The coordinates of a point as two components. The symbolic context records with it which
// free variables stand for a point's coordinates.
class SymCoordinates : public SymVectorQuantityEdge<gcoordinates>
{
public:
    SymCoordinates(gobject* point, const SymVector& value);

    const SymVector& GetVector() const { return value_; }

    // 0 x, 1 y; the integer 0 for any other index.
    void SetComponent(int i, const SymScalar& value) override;
    SymScalar GetComponent(int i) const override;
    void SetNumericValues(const KRReal* values) override;
    // The point end's current position.
    KRReal GetNumericComponent(int i) const override;
    // The numeric vector takes the coordinates' cached numbers.
    void ApplySymbolicValue() override;

    // x or y (x tested first) a constant expression.
    bool HasFixedComponent() const override;
    // Both constant expressions.
    bool IsFixed() const override;
    // The numeric vector and the coordinates' cached numbers.
    void SetNumericCoordinates(const KRReal& x, const KRReal& y) override;

private:
    SymVector value_;
};

// The vector from the first end to the second as two components.
class SymVectorDifference : public SymVectorQuantityEdge<gvector_difference>, public gobjectVisitable
{
public:
    SymVectorDifference(gobject* first, gobject* second, const SymVector& value);

    const SymVector& GetVector() const { return value_; }

    // 0 x, 1 y; x for any other index.
    void SetComponent(int i, const SymScalar& value) override;
    SymScalar GetComponent(int i) const override;
    void SetNumericValues(const KRReal* values) override;
    // The measured vector: the second end's position minus the first's.
    KRReal GetNumericComponent(int i) const override;
    // The numeric vector takes the vector's cached numbers.
    void ApplySymbolicValue() override;
    // x or y a constant expression.
    bool HasFixedComponent() const;

    void Accept(gobjectVisitor& visitor) override { visitor.VisitVectorDifference(*this); }

private:
    SymVector value_;
};

// A line given by its coefficients a*x + b*y + c = 0, kept with the equation as the user
// wrote it. Homogeneous: the solver holds the line normalised, so pushed numbers are scaled
// back into the user's coefficients.
class SymLineEquation : public SymVectorQuantityEdge<gline_equation>, public SymLineEquationBase
{
public:
    SymLineEquation(gobject* line, const SymLine& coefficients, const SymScalar& equation, bool equationFlag);

    const SymLine& GetCoefficients() const { return value_; }
    // The line the coefficients stand for, as the construction steps read it.
    SymLine GetLine() const override { return value_; }
    const SymScalar& GetEquation() const { return equation_; }

    // 0 a, 1 b, 2 c; a for any other index.
    void SetComponent(int i, const SymScalar& value) override;
    SymScalar GetComponent(int i) const override;
    // The coefficients' cached numbers; the numeric line normalised.
    void SetNumericValues(const KRReal* values) override;
    // The line end's current line: normal x, normal y, constant.
    KRReal GetNumericComponent(int i) const override;
    bool IsHomogeneous() const override { return true; }
    // The equation only.
    void VisitSymbolic(SymScalarFunctional& functional) override;

    // False for a line the user gave by an equation; else a, b or c a constant expression.
    bool HasFixedCoefficient() const override;

private:
    SymLine value_;
    SymScalar equation_;
};

// A circle given by x^2 + y^2 + D*x + E*y + F = 0; the components are D, E and F.
class SymCircleEquation : public SymVectorQuantityEdge<gcircle_equation>
{
public:
    SymCircleEquation(gobject* circle, const SymCircle& value, const SymScalar& equation);

    const SymCircle& GetCircle() const { return value_; }
    const SymScalar& GetEquation() const { return equation_; }

    // 0 D, 1 E, 2 F; the radius for any other index.
    void SetComponent(int i, const SymScalar& value) override;
    SymScalar GetComponent(int i) const override;
    // Centre (-D/2, -E/2), radius the root of cx^2 + cy^2 - F: 0 when that is 0, and
    // indeterminate when it is negative (no real circle, so the solver leaves it unsolved).
    void SetNumericValues(const KRReal* values) override;
    // From the circle end's current circle: D, E, F, and the radius for any other index.
    KRReal GetNumericComponent(int i) const override;
    // The equation only.
    void VisitSymbolic(SymScalarFunctional& functional) override;

    // The centre's x, its y or the radius a constant expression.
    bool HasFixedCoefficient() const override;

private:
    SymCircle value_;
    SymScalar equation_;
};

// A conic given by the six coefficients of its implicit equation, in the conic's order and
// with its sign applied. Homogeneous, like the line equation.
class SymEllipseEquation : public SymVectorQuantityEdge<gellipse_equation>
{
public:
    SymEllipseEquation(gobject* conic, const SymEllipse& value, const SymScalar& equation);

    const SymEllipse& GetEllipse() const { return value_; }
    const SymScalar& GetEquation() const { return equation_; }

    // Coefficient i, its cached number re-evaluated; the first for any other index.
    SymScalar GetComponent(int i) const override;
    void SetComponent(int i, const SymScalar& value) override;
    // The numeric conic of the six numbers, and the conic value's cached numbers from it.
    void SetNumericValues(const KRReal* values) override;
    // Coefficient i of the conic end's current conic; 0 for any other index.
    KRReal GetNumericComponent(int i) const override;
    bool IsHomogeneous() const override { return true; }
    // Then the conic value re-evaluates its coefficients and derived values.
    void UpdateSymbolic(VariableEngine& engine) override;
    // The equation only.
    void VisitSymbolic(SymScalarFunctional& functional) override;

    bool HasFixedCoefficient() const override;

private:
    SymEllipse value_;
    SymScalar equation_;
};
