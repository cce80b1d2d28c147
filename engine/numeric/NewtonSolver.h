#pragma once

// Newton iteration for n equations in n variables, each step a dense linear solve.

#include "engine/core/KRReal.h"

#include <memory>

class MVEvaluator;

// An owned array of n KRReals.
class KRRealVector
{
public:
    // n zeros.
    explicit KRRealVector(int n);
    // A copy of the first n values of the source.
    KRRealVector(int n, const KRReal* source);

    KRReal* data() { return data_.get(); }
    const KRReal* data() const { return data_.get(); }
    int size() const { return n_; }
    KRReal& operator[](int i) { return data_[i]; }
    const KRReal& operator[](int i) const { return data_[i]; }

    // data[i] -= other[i] for every i.
    void SubtractInPlace(const KRRealVector& other);
    // The sum of the magnitudes, written to `sum`.
    void NormL1(KRReal& sum) const;
    void CopyTo(KRReal* array) const;

private:
    std::unique_ptr<KRReal[]> data_;
    int n_;
};

class NewtonSolver
{
public:
    enum : int { NotConverged = 1, Converged = 2 };

    // The system is not owned.
    explicit NewtonSolver(MVEvaluator& system) : system_(system) {}

    // Iterates from x towards system(x) = target. Converged when the residual's L1 norm falls
    // below fTolerance or a step's L1 norm below xTolerance; the solution is then written to
    // x. NotConverged, x unchanged, when the iterations run out or the Jacobian is singular
    // (a singular step would otherwise pass for convergence). Throws nothing: the draggable
    // curves run at most ten iterations inside a drag.
    int Solve(const KRReal* target, KRReal* x, int maxIterations, const KRReal& fTolerance,
              const KRReal& xTolerance);

private:
    MVEvaluator& system_;
};
