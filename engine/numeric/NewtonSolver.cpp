#include "engine/numeric/NewtonSolver.h"

#include "engine/core/LinearSystem.h"
#include "engine/numeric/MVEvaluator.h"

KRRealVector::KRRealVector(int n) : data_(new KRReal[n > 0 ? n : 0]), n_(n > 0 ? n : 0) {}

KRRealVector::KRRealVector(int n, const KRReal* source) : KRRealVector(n)
{
    for (int i = 0; i < n_; ++i)
        data_[i] = source[i];
}

void KRRealVector::SubtractInPlace(const KRRealVector& other)
{
    for (int i = 0; i < n_ && i < other.n_; ++i)
        data_[i] = data_[i] - other.data_[i];
}

void KRRealVector::NormL1(KRReal& sum) const
{
    sum = KRReal(0);
    for (int i = 0; i < n_; ++i)
        sum = sum + fabs(data_[i]);
}

void KRRealVector::CopyTo(KRReal* array) const
{
    for (int i = 0; i < n_; ++i)
        array[i] = data_[i];
}

int NewtonSolver::Solve(const KRReal* target, KRReal* x, int maxIterations, const KRReal& fTolerance,
                        const KRReal& xTolerance)
{
    const int n = system_.Dimension();
    if (n <= 0)
        return NotConverged;
    KRRealVector J(n * n);
    KRRealVector F(n);
    KRRealVector step(n);
    KRRealVector X(n, x);
    const KRRealVector T(n, target);
    for (int iteration = 0; iteration < maxIterations; ++iteration)
    {
        system_.Evaluate(X.data(), F.data(), J.data());
        F.SubtractInPlace(T);
        KRReal residual;
        F.NormL1(residual);
        if (residual < fTolerance)
        {
            X.CopyTo(x);
            return Converged;
        }
        int singular = 0;
        SolveLinearSystem(n, J.data(), F.data(), step.data(), singular, n);
        if (singular)
            return NotConverged;
        KRReal stepSize;
        step.NormL1(stepSize);
        X.SubtractInPlace(step);
        if (stepSize < xTolerance)
        {
            X.CopyTo(x);
            return Converged;
        }
    }
    return NotConverged;
}
