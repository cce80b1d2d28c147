#pragma once

// Two searches over a bracket of abscissas, bisection and golden section, that know nothing
// of what they seek: after each evaluation an evaluator gives the verdict (0 continue,
// 1 failed, 2 found) and the side to keep (0 the lower part, any other value the upper
// part). The evaluators say what is sought: a root, a domain boundary, a pole, a one-sided
// blow-up, an optimum or a sign change. A step that ends with a verdict moves nothing, so
// the caller reads the state in which the evaluator decided.

#include "engine/core/KRReal.h"

class KRFunction;
class BisectionSearch;
class GoldenSectionSearch;

// A search ends through its evaluator's x tolerance; this cap ends it also when the function
// or the bracket is such that the tolerance is never reached (NaN abscissas, say).
inline constexpr int kMaxSearchSteps = 200;

class BisectionEvaluator
{
public:
    virtual ~BisectionEvaluator() = default;
    virtual int Decide(BisectionSearch& search, int& side) = 0;
};

class GoldenSectionEvaluator
{
public:
    virtual ~GoldenSectionEvaluator() = default;
    virtual int Decide(GoldenSectionSearch& search, int& side) = 0;
};

class BisectionSearch
{
public:
    BisectionSearch(const KRReal& xLo, const KRReal& xHi, const KRReal& fLo, const KRReal& fHi, KRFunction& function,
                    BisectionEvaluator& evaluator);
    // Evaluates the function at both ends.
    BisectionSearch(const KRReal& xLo, const KRReal& xHi, KRFunction& function, BisectionEvaluator& evaluator);

    int Step();
    // Steps until a verdict; failure (1) after kMaxSearchSteps steps without one.
    int Run();

    KRReal x_lo, x_mid, x_hi;
    KRReal f_lo, f_mid, f_hi;
    KRFunction& function;
    BisectionEvaluator& evaluator;
};

class GoldenSectionSearch
{
public:
    static constexpr double kSmallWeight = 0.38197;
    static constexpr double kLargeWeight = 0.61803;

    // x1 and x2 placed by the golden weights; all four values evaluated.
    GoldenSectionSearch(const KRReal& x0, const KRReal& x3, KRFunction& function, GoldenSectionEvaluator& evaluator);
    // x1 given; all four values evaluated.
    GoldenSectionSearch(const KRReal& x0, const KRReal& x1, const KRReal& x3, KRFunction& function,
                        GoldenSectionEvaluator& evaluator);
    // x1 and three values given; only f2 evaluated.
    GoldenSectionSearch(const KRReal& x0, const KRReal& x1, const KRReal& x3, const KRReal& f0, const KRReal& f1,
                        const KRReal& f3, KRFunction& function, GoldenSectionEvaluator& evaluator);

    int Step();
    // Steps until a verdict; failure (1) after kMaxSearchSteps steps without one.
    int Run();
    // f_k = f(x_k) for k in 0..3; other k are ignored.
    void EvaluateAt(int k);

    KRReal x0, x1, x2, x3;
    KRReal f0, f1, f2, f3;
    KRFunction& function;
    GoldenSectionEvaluator& evaluator;
};

// Every evaluator fails (1) at once when its x tolerance is not a positive finite number:
// such a tolerance would never end the search.

// A root of f: |f_mid| below the value tolerance, or a bracket narrower than the x tolerance.
class RootEvaluator : public BisectionEvaluator
{
public:
    RootEvaluator(const KRReal& xTolerance, const KRReal& valueTolerance)
        : x_tolerance(xTolerance), value_tolerance(valueTolerance)
    {
    }
    int Decide(BisectionSearch& search, int& side) override;

    KRReal x_tolerance;
    KRReal value_tolerance;
};

// The border between defined and indeterminate values; ends only through the x tolerance.
class DomainBoundaryEvaluator : public BisectionEvaluator
{
public:
    explicit DomainBoundaryEvaluator(const KRReal& xTolerance) : x_tolerance(xTolerance) {}
    int Decide(BisectionSearch& search, int& side) override;

    KRReal x_tolerance;
};

// A pole across which f jumps in the direction s (+1 or -1), the jump growing as the bracket
// narrows. Carries the last jump from step to step: one instance per search.
class TwoSidedAsymptoteEvaluator : public BisectionEvaluator
{
public:
    TwoSidedAsymptoteEvaluator(const KRReal& lastJump, const KRReal& xTolerance, int direction)
        : last_jump(lastJump), x_tolerance(xTolerance), direction(direction)
    {
    }
    int Decide(BisectionSearch& search, int& side) override;

    KRReal last_jump;
    KRReal x_tolerance;
    KRReal direction;
};

// The maximum of s*f: s = +1 a maximum, s = -1 a minimum. Equal inner values keep the upper
// part.
class OptimumEvaluator : public GoldenSectionEvaluator
{
public:
    OptimumEvaluator(const KRReal& xTolerance, int direction) : x_tolerance(xTolerance), direction(direction) {}
    int Decide(GoldenSectionSearch& search, int& side) override;

    KRReal x_tolerance;
    KRReal direction;
};

// Pushes s*f upwards until it passes -1e-8; a bracket narrower than the tolerance before
// that is a failure.
class SignChangeEvaluator : public GoldenSectionEvaluator
{
public:
    SignChangeEvaluator(const KRReal& xTolerance, int direction) : x_tolerance(xTolerance), direction(direction) {}
    int Decide(GoldenSectionSearch& search, int& side) override;

    KRReal x_tolerance;
    KRReal direction;
};

// A blow-up of s*f inside the bracket: fails when the bend of the function flattens (a
// finite optimum). Carries the curvature from step to step: one instance per search.
class OneSidedAsymptoteEvaluator : public GoldenSectionEvaluator
{
public:
    OneSidedAsymptoteEvaluator(const KRReal& curvature, const KRReal& xTolerance, int direction)
        : x_tolerance(xTolerance), curvature(curvature), direction(direction)
    {
    }
    int Decide(GoldenSectionSearch& search, int& side) override;

    KRReal x_tolerance;
    KRReal curvature;
    KRReal direction;
};
