#pragma once

// Loci and envelopes: parametric curves traced while one free variable of the figure, the
// locus parameter t, runs over a range. Their x(t) and y(t) are written in closed form from
// the traced object's symbolic value each time the plan runs the locus step (Recompute):
//
//   SymGLocus           (22) the traced point's coordinates;
//   SymGEnvelope        (23) the meeting point of the traced line a X + b Y + c = 0 and its
//                            derivative line a' X + b' Y + c' = 0 in t;
//   SymGCircleEnvelope  (24) the meeting point, on one branch, of the traced circle and the
//                            derivative in t of its equation (a line, as X² + Y² drops out).
//
// The curve presents t as its quantity (the QuantitativeSymEdge part), so that attaching the
// curve makes t a variable of the figure; t itself is never given a value through it. The
// traced object is held by a counted reference; marking it for deletion marks the curve. A
// traced line that does not depend on t gives zero derivative lines: the meeting point then
// carries the algebra's non-finite values, and nothing is reported.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/SymCurveDefinitionParts.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymParametricCurves.h"

class SymGeometryAlgorithms;

class SymGAbstractLocus : public SymGParametricCurve, public QuantitativeSymEdge, public SymGLocusBase
{
public:
    SymGAbstractLocus(const SymGAbstractLocus&) = delete;
    SymGAbstractLocus& operator=(const SymGAbstractLocus&) = delete;

    const KRGObject& TracedObject() const { return traced_; }

    // Marks this curve when its traced object is marked and it is not yet.
    bool spread_deletion() override;
    // Count 2: a lone dependency edge into this curve; count 4: the same followed by an image
    // edge. Either gives the locus step; anything else none.
    bool find_construction(construction*& step, bool create) override;
    void Accept(gobjectVisitor& visitor) override { visitor.VisitParametricCurve(*this); }

    // The quantity is the locus parameter, its numbers refreshed.
    SymScalar& GetValueRef() override;
    // The parameter's cached value.
    KRReal GetNumericValue() const override;
    // t is the figure's variable: nothing sets it through the curve.
    void SetValue(const SymScalar& value) override { (void)value; }
    void SetNumericValue(const KRReal& value) override { (void)value; }

    void RegisterFunctionDefinitions(VariableEngine& engine) override { RegisterValueFunctions(engine); }
    // The condition, then t made one of the engine's variables.
    void AttachSymbolic(VariableEngine& engine) override;
    void UpdateSymbolic(VariableEngine& engine) override;
    void RequeueSymbolic(VariableEngine& engine) override;
    bool HasExpressionVertex() const override { return HasValueVertex() || HasConditionVertex(); }

    // Rewrites x(t) and y(t) from the traced object; false when it has no symbolic value.
    bool Recompute() override = 0;

protected:
    SymGAbstractLocus(SymGeometryAlgorithms* algorithms, gobject* traced, const SymScalar& parameter,
                      const KRReal& rangeStart, const KRReal& rangeEnd);

    // The new curve (already made over the image of the traced object) joins the engine, then
    // a dependency edge from that image; the handler hears of it last. Null when refused.
    gobject* AdoptTracedImage(SymGAbstractLocus* image, gobject* tracedImage, constraint_engine* engine,
                              gtransform* transformation, KRObjectCreationHandler* handler, bool imageEdges);

private:
    KRGObject traced_;
    SymScalar parameter_;
};

class SymGLocus : public SymGAbstractLocus
{
public:
    SymGLocus(SymGeometryAlgorithms* algorithms, gobject* point, const SymScalar& parameter, const KRReal& rangeStart,
              const KRReal& rangeEnd);

    int type_code() const override;
    // Every object but the traced point.
    bool may_use(const gobject* object) const override;
    // A locus of the traced point's image, joined to this one by a pair of image edges.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    void Accept(gobjectVisitor& visitor) override { visitor.VisitLocus(*this); }
    bool Recompute() override;
};

class SymGEnvelope : public SymGAbstractLocus
{
public:
    // line: a line, segment or vector.
    SymGEnvelope(SymGeometryAlgorithms* algorithms, gobject* line, const SymScalar& parameter,
                 const KRReal& rangeStart, const KRReal& rangeEnd);

    int type_code() const override;
    // The envelope of the traced line's image; no image edges join the two envelopes.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    void Accept(gobjectVisitor& visitor) override { visitor.VisitEnvelope(*this); }
    bool Recompute() override;
};

class SymGCircleEnvelope : public SymGAbstractLocus
{
public:
    // branch: +1 or -1, which of the two meeting points of circle and derivative line.
    SymGCircleEnvelope(SymGeometryAlgorithms* algorithms, gobject* circle, int branch, const SymScalar& parameter,
                       const KRReal& rangeStart, const KRReal& rangeEnd);

    int type_code() const override;
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    // Symbolic-object visitors skip it.
    void Accept(gobjectVisitor& visitor) override { (void)visitor; }
    bool Recompute() override;
    int Branch() const { return branch_; }

private:
    int branch_;
};
