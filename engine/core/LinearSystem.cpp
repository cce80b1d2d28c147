#include "engine/core/LinearSystem.h"

#include <utility>

namespace
{
// Kind-aware: an indeterminate magnitude is no usable pivot either.
bool IsUsablePivot(const KRReal& magnitude)
{
    return KRReal(SolveLinearSystem::kPivotTolerance) <= magnitude;
}
}

SolveLinearSystem::SolveLinearSystem(int n, KRReal* A, KRReal* b, KRReal* x, int& singular, int stride)
{
    singular = 0;
    if (n <= 0)
        return;
    for (int k = 0; k < n - 1; ++k)
    {
        KRReal largest;
        const int p = SelectPivot(n, A, stride, k, largest);
        if (!IsUsablePivot(largest))
        {
            singular = 1;
            return;
        }
        if (p != k)
            SwapRows(n, A, b, stride, k, p);
        EliminateColumn(n, A, b, stride, k);
    }
    // The last pivot is tested as well: a matrix whose singularity shows only there would
    // otherwise be "solved" with infinite values.
    if (!IsUsablePivot(fabs(A[(n - 1) * stride + (n - 1)])))
    {
        singular = 1;
        return;
    }
    BackSubstitute(n, A, b, x, stride);
}

int SolveLinearSystem::SelectPivot(int n, const KRReal* A, int stride, int k, KRReal& largest)
{
    int p = k;
    largest = fabs(A[k * stride + k]);
    for (int i = k + 1; i < n; ++i)
    {
        const KRReal magnitude = fabs(A[i * stride + k]);
        if (largest < magnitude || (largest.IsIndeterminate() && !magnitude.IsIndeterminate()))
        {
            largest = magnitude;
            p = i;
        }
    }
    return p;
}

void SolveLinearSystem::SwapRows(int n, KRReal* A, KRReal* b, int stride, int k, int p)
{
    for (int j = k; j < n; ++j)
        std::swap(A[k * stride + j], A[p * stride + j]);
    std::swap(b[k], b[p]);
}

void SolveLinearSystem::EliminateColumn(int n, KRReal* A, KRReal* b, int stride, int k)
{
    const KRReal r = KRReal(-1) * A[k * stride + k].Reciprocal();
    for (int i = k + 1; i < n; ++i)
    {
        const KRReal f = A[i * stride + k] * r;
        b[i] = b[i] + f * b[k];
        for (int j = k + 1; j < n; ++j)
            A[i * stride + j] = A[i * stride + j] + f * A[k * stride + j];
    }
}

void SolveLinearSystem::BackSubstitute(int n, const KRReal* A, const KRReal* b, KRReal* x, int stride)
{
    for (int i = n - 1; i >= 0; --i)
    {
        KRReal known;
        for (int j = i + 1; j < n; ++j)
            known = known + A[i * stride + j] * x[j];
        x[i] = (b[i] - known) * A[i * stride + i].Reciprocal();
    }
}
