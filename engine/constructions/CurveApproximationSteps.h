#pragma once

// The steps that keep a curve approximation's parametrisation and its samples consistent:
// sample i lies on the base curve at the parameter t0 + i*d. The approximation stores t0 and
// the end parameter t0 + n*d, so d is (end - t0)/n. The parametrisation follows from two
// samples (d from their parameters and absolute indices), or, on a closed approximation, from
// one sample and d = 2*pi/n; a sample point follows from a known parametrisation.
//
// Counts and indices come from documents. The arithmetic is over the extended reals, and a
// parametrisation that is not finite (two samples with one absolute index, a count of 0)
// fails the step with the approximation's value-valid flags cleared instead of being marked
// valid. A missing second sample fails the step without touching those flags.
//
// On a periodic base curve (a circle or an ellipse-kind conic) two samples are unwrapped so
// that the parameter grows with the index.
//
// The symbolic twins hold the parametrisation as expressions: sample parameters become free
// parameters of the context (or the ones it knows), the closed step is 2*pi/N over the
// symbolic count, and the unwrap adds the exact 2*pi. They tell the context nothing.

#include "engine/solver/Construction.h"
#include "engine/solver/SymConstruction.h"

#include <cstdint>

class gcurve_approximation;
class gcurve_approximation_point;

// The parametrisation from two sample points where they stand, when no sample is known.
class construct_curve_approximation : public construction
{
public:
    explicit construct_curve_approximation(gobject* approximation);

    void invalidate() override;
    void compute() override;
    // Two free parameters.
    void mark_target() override;
    KRGObject target() const override { return target_; }

    // The approximation valid, then solved := 1.
    void mark_solved();

protected:
    KRGObject target_;
};

// The parametrisation through one known sample point.
class construct_curve_approximation_p : public construction
{
public:
    construct_curve_approximation_p(gobject* approximation, edge* sampleEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    // Binds the sample point and its index.
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    void mark_solved();

    KRGObject sample_edge;
    KRGObject sample_point;
    std::int32_t sample_index = 0;

protected:
    KRGObject target_;
};

// The parametrisation through two known sample points of an open approximation.
class construct_curve_approximation_p_p : public construction
{
public:
    construct_curve_approximation_p_p(gobject* approximation, edge* firstSampleEdge, edge* secondSampleEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    void mark_solved();

    KRGObject sample_edge1;
    KRGObject sample_edge2;
    KRGObject sample_point1;
    KRGObject sample_point2;
    std::int32_t sample_index1 = 0;
    std::int32_t sample_index2 = 0;

protected:
    KRGObject target_;
};

// A sample point (or a circle centred there) from a known parametrisation. It leaves the
// step's solved record alone.
class construct_c_curve_approximation_point : public construction
{
public:
    construct_c_curve_approximation_point(gobject* samplePoint, edge* sampleEdge);

    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    // Binds the approximation and tells it which constraint binds it.
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject sample_edge;
    KRGObject approximation;

protected:
    KRGObject target_;
};

// The parts of the curve approximation the steps share (CurveApproximationSteps.cpp).
namespace curve_approximation_steps {

// The sample constraint's raw index; 0 for another edge.
std::int32_t RawIndex(const edge* sampleEdge);
// The base parameter of the point, from 0.
KRReal BaseParameter(const gcurve_approximation& approximation, const gobject& point);
// The base parameter of a sample constraint's point.
KRReal SampleParameter(const gcurve_approximation& approximation, const gcurve_approximation_point& sample);

} // namespace curve_approximation_steps

// ---------------------------------------------------------------------------------------
// The symbolic twins

class SymConstructCurveApproximation : public construct_curve_approximation, public SymConstruction
{
public:
    SymConstructCurveApproximation(SymGeometryAlgorithms* algorithms, gobject* approximation);

    void compute() override;
    void pick_branch() override;
};

class SymConstructCurveApproximationP : public construct_curve_approximation_p, public SymConstruction
{
public:
    SymConstructCurveApproximationP(SymGeometryAlgorithms* algorithms, gobject* approximation, edge* sampleEdge);

    void compute() override;
    void pick_branch() override;
};

// Indices 0 and 1 switch the approximation to its end-parameter form; a second index of 0
// exchanges the two samples for this pass (the next binding restores the order).
class SymConstructCurveApproximationPP : public construct_curve_approximation_p_p, public SymConstruction
{
public:
    SymConstructCurveApproximationPP(SymGeometryAlgorithms* algorithms, gobject* approximation,
                                     edge* firstSampleEdge, edge* secondSampleEdge);

    void compute() override;
    void pick_branch() override;
};

// A raw index the symbolic approximation does not accept invalidates the sample.
class SymConstructCCurveApproximationPoint : public construct_c_curve_approximation_point, public SymConstruction
{
public:
    SymConstructCCurveApproximationPoint(SymGeometryAlgorithms* algorithms, gobject* samplePoint, edge* sampleEdge);

    void compute() override;
    void pick_branch() override;
};
