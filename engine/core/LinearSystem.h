#pragma once

// Dense linear systems on KRReal: Gaussian elimination with partial pivoting. The callers'
// systems are small (two or three unknowns in the geometry kernel and the curve solver, the
// mechanics system for reaction forces), so the elimination works in place and allocates
// nothing.

#include "engine/core/KRReal.h"

// Solves A·x = b for n unknowns. A is row-major with the given row stride (element (i, j)
// at i·stride + j, stride ≥ n); A and b are overwritten by the elimination. `singular` is set
// to 0, or to 1 when any pivot, the last one included, is below 1e-30 in magnitude (or not a
// number); x is then left as it was. Constructing one performs the solve, so a call reads
// `SolveLinearSystem(n, A, b, x, singular, n);` while the steps stay named and testable.
class SolveLinearSystem
{
public:
    SolveLinearSystem(int n, KRReal* A, KRReal* b, KRReal* x, int& singular, int stride);

    // The row p ≥ k whose entry in column k is largest in magnitude; of equal maxima the
    // upper wins. Stores that magnitude in `largest`.
    static int SelectPivot(int n, const KRReal* A, int stride, int k, KRReal& largest);
    // Swaps rows k and p of A from column k on, and b[k] with b[p].
    static void SwapRows(int n, KRReal* A, KRReal* b, int stride, int k, int p);
    // Subtracts multiples of row k from the rows below it. Column k of those rows is not
    // cleared: nothing later reads it.
    static void EliminateColumn(int n, KRReal* A, KRReal* b, int stride, int k);
    // x from the upper triangle of A, bottom row first.
    static void BackSubstitute(int n, const KRReal* A, const KRReal* b, KRReal* x, int stride);

    // Pivots smaller than this make the system singular.
    static constexpr double kPivotTolerance = 1e-30;
};
