#pragma once

// The symbolic twins of the derived vertices: the midpoint, the proportional point and the
// perpendicular and angle bisectors. Each ties three objects so that any one of them is built
// from the other two; the twin differs from its graph vertex only in making the symbolic step
// (the graph vertex's finder picks the part; the twin makes the step for it) and, for the
// bisectors, in making the missing line a symbolic line. The proportional point also carries
// its ratio as a quantity of the variable engine, like a constraint's value.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/symgeom/GObjectVisitor.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymGeomObj.h"

#include <cstdint>

class SymGeometryAlgorithms;

class SymGMidpoint : public gmidpoint, public SymGeomObj, public gobjectVisitable
{
public:
    SymGMidpoint(SymGeometryAlgorithms* algorithms, gobject* first, gobject* second, gobject* middle);
    void Accept(gobjectVisitor& visitor) override { visitor.VisitMidpoint(*this); }

protected:
    construction* make_step(int part) override;
};

// The point at the ratio between the two end points (0 at the first, 1 at the second). The
// ratio is the quantity: with free variables it gets an expression vertex, and dragging the
// point pushes the ratio its position has.
class SymGProportionalpoint : public gproportionalpoint,
                              public SymGeomObj,
                              public QuantitativeSymEdge,
                              public gobjectVisitable
{
public:
    // The numeric ratio goes to the graph vertex; the stored ratio is the symbolic one.
    SymGProportionalpoint(SymGeometryAlgorithms* algorithms, gobject* first, gobject* second, gobject* point,
                          const KRReal& numericRatio, const SymScalar& ratio);

    // The stored ratio's cached number and the graph vertex's ratio.
    void SetNumericRatio(const KRReal& value);
    // The parameter of the point's projection onto the line through the end points, from
    // their current positions; 0 when the end points coincide.
    KRReal GetNumericRatio() const;

    SymScalar& GetValueRef() override { return ratio_; }
    void SetValue(const SymScalar& value) override { ratio_ = value; }
    void SetNumericValue(const KRReal& value) override { SetNumericRatio(value); }
    KRReal GetNumericValue() const override { return GetNumericRatio(); }

    bool is_quantity() const override { return true; }
    void RegisterFunctionDefinitions(VariableEngine& engine) override { RegisterValueFunctions(engine); }
    void AttachSymbolic(VariableEngine& engine) override { AttachValue(engine); }
    void UpdateSymbolic(VariableEngine& engine) override { UpdateValue(engine); }
    void PushSymbolic(VariableEngine& engine) override { PushValue(engine); }
    void RequeueSymbolic(VariableEngine& engine) override { RequeueValue(engine); }
    bool HasExpressionVertex() const override { return HasValueVertex(); }
    void Accept(gobjectVisitor& visitor) override { visitor.VisitProportionalpoint(*this); }

protected:
    construction* make_step(int part) override;

private:
    SymScalar ratio_;
};

// Without a line, attaching makes one: the numeric bisector of the two points' current
// positions as a symbolic line of number coefficients, until the plan computes it.
class SymGPerpendicularBisector : public gperpendicular_bisector, public SymGeomObj, public gobjectVisitable
{
public:
    SymGPerpendicularBisector(SymGeometryAlgorithms* algorithms, gobject* first, gobject* second, gobject* line);
    void Accept(gobjectVisitor& visitor) override { visitor.VisitPerpendicularBisector(*this); }

protected:
    construction* make_step(int part) override;
    void prepare_parts(constraint_engine* engine) override;
};

// The orientation words (-1 reverses a line's normal) choose which of the two bisectors.
class SymGAngleBisector : public gangle_bisector, public SymGeomObj, public gobjectVisitable
{
public:
    SymGAngleBisector(SymGeometryAlgorithms* algorithms, gobject* firstLine, gobject* secondLine,
                      gobject* bisector, std::int32_t firstOrientation, std::int32_t secondOrientation);
    void Accept(gobjectVisitor& visitor) override { visitor.VisitAngleBisector(*this); }

protected:
    construction* make_step(int part) override;
    void prepare_parts(constraint_engine* engine) override;
};
