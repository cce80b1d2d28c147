#pragma once

// Numeric functions of one real variable, and those built over other functions or over
// sample points: the chord slope through a fixed point, the approximate derivative of any
// order, and the interpolations through samples (piecewise linear, and Neville's polynomial).
// A function never owns the functions it refers to; those must outlive it.

#include "engine/core/KRReal.h"
#include "engine/core/KRRealRange.h"

#include <memory>
#include <vector>

class KRFunction
{
public:
    virtual ~KRFunction() = default;

    // The argument a search should use between x and y; x in every class here.
    virtual KRReal FirstArgument(const KRReal& x, const KRReal& y);
    // The value at x; the base is the identity.
    virtual KRReal Evaluate(const KRReal& x);
    virtual std::unique_ptr<KRFunction> Clone() const = 0;

    // The smallest and largest finite sample from a to b by the step h; (0, 0) when no
    // sample is finite. A step below 1e-8 in size, one that never reaches b, or one that
    // would need more than kMaxSamples samples gives way to 41 samples.
    KRRealRange SampledRange(const KRReal& a, const KRReal& b, const KRReal& h);
    // The first of n evenly spaced inner points of [a, b] at which the function is defined
    // (status 2); otherwise the last point tried, with status 1.
    KRReal FirstDefinedPoint(const KRReal& a, const KRReal& b, int n, int& status);
    // The defined part of [a, b], each returned end a defined sample within the tolerance of
    // the boundary. With both ends undefined, the piece holding the first of 50 probes that
    // is defined; [a, b] itself when none is.
    KRRealRange DefinedRange(const KRReal& a, const KRReal& b, const KRReal& tolerance);

    static constexpr int kMaxSamples = 100000;

private:
    KRRealRange DefinedRangeFrom(const KRReal& a, const KRReal& b, const KRReal& fa, const KRReal& fb,
                                 const KRReal& tolerance);
};

// (f(x) - f(x0)) / (x - x0); f(x0) is taken once, at construction.
class KRChordGradient : public KRFunction
{
public:
    KRChordGradient(KRFunction& function, const KRReal& x0);

    KRReal Evaluate(const KRReal& x) override;
    std::unique_ptr<KRFunction> Clone() const override;

private:
    KRFunction& function_;
    KRReal x0_;
    KRReal f0_;
};

// The derivative of the given order (at least 1) at a point, as the limit of chord slopes:
// extrapolated to a zero step from both sides, or indeterminate when no estimate settles.
class KRApproximateDerivative : public KRFunction
{
public:
    KRApproximateDerivative(KRFunction& function, int order);

    int Order() const { return order_; }

    KRReal Evaluate(const KRReal& x) override;
    // Keeps the order: a copy that silently became a first derivative would answer the wrong
    // question.
    std::unique_ptr<KRFunction> Clone() const override;

private:
    KRFunction& function_;
    int order_;
};

// A function through samples, which it copies.
class KRInterpolatingFunction : public KRFunction
{
public:
    // With `sorted` the copy is put in order of abscissa and samples whose abscissa is not a
    // finite number are dropped; otherwise the samples stay as given.
    KRInterpolatingFunction(const KRReal* xs, const KRReal* ys, int count, bool sorted);

    int Count() const { return static_cast<int>(xs_.size()); }
    const std::vector<KRReal>& Xs() const { return xs_; }
    const std::vector<KRReal>& Ys() const { return ys_; }

    // A new function of the same kind through the estimated slopes at the same abscissas.
    virtual std::unique_ptr<KRInterpolatingFunction> Derivative() const = 0;
    // The slopes: the chord slope at both ends, the slope of the circle through three
    // neighbouring samples inside. One sample gives slope 0, none gives none.
    void DerivativeSamples(std::vector<KRReal>& xs, std::vector<KRReal>& ys) const;

protected:
    std::vector<KRReal> xs_;
    std::vector<KRReal> ys_;
};

// Linear between neighbouring samples, defined strictly inside the sample range (1e-8 away
// from both end samples); indeterminate outside it and at arguments that are not finite.
class KRLinearInterpolation : public KRInterpolatingFunction
{
public:
    // The samples in any order; they are sorted, and those without a finite abscissa dropped.
    KRLinearInterpolation(const KRReal* xs, const KRReal* ys, int count)
        : KRInterpolatingFunction(xs, ys, count, true)
    {
    }

    KRReal Evaluate(const KRReal& x) override;
    std::unique_ptr<KRFunction> Clone() const override;
    std::unique_ptr<KRInterpolatingFunction> Derivative() const override;
    // The index j of the interval [xs[j], xs[j+1]] holding x, always a valid interval index
    // (with at least two samples).
    int FindInterval(const KRReal& x) const;
};

// The polynomial through all samples, by Neville's scheme; not restricted to the sample
// range. Each evaluation leaves its last correction in Error(), so an object is not to be
// evaluated from two threads at once.
class KRLagrange : public KRInterpolatingFunction
{
public:
    // The samples in the order given: the order decides which correction comes last.
    KRLagrange(const KRReal* xs, const KRReal* ys, int count) : KRInterpolatingFunction(xs, ys, count, false) {}

    KRReal Error() const { return error_; }

    KRReal Evaluate(const KRReal& x) override;
    std::unique_ptr<KRFunction> Clone() const override;
    std::unique_ptr<KRInterpolatingFunction> Derivative() const override;
    // Both columns of Neville's tableau start as the sample values.
    virtual void InitTableau(KRReal* c, KRReal* d, int count) const;
    // One step of Neville's scheme: the corrections c[i] and d[i] of order m at x.
    virtual void NevilleUpdate(KRReal* c, KRReal* d, const KRReal& x, int i, int m) const;
    int NearestSample(const KRReal& x) const;

private:
    KRReal error_ = KRReal(0.0);
};
