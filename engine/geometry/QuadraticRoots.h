#pragma once

// The kernel's closed-form answers to its non-linear point problems: the real roots of a
// quadratic, and the points satisfying linear equations together with one quadric (a line
// against a conic is the case in use). Both work on KRReal values in locals and fixed arrays;
// nothing allocates or throws, and non-finite input flows through KRReal arithmetic.

#include "engine/core/KRReal.h"

// The real roots of a t^2 + b t + c = 0, answering how many were written (0, 1 or 2).
// - |a| > 1e-12 (by value): with D = b^2 - 4ac, none when D < -1e-12 |b| (nothing written);
//   a double root when |D| < 1e-12 |b| (root1 only; root2 is left as it was); otherwise
//   root1 = (-b + sqrt D) / 2a and root2 = (-b - sqrt D) / 2a, so for a > 0 root1 is the
//   larger. The tolerance is relative to |b| alone: with b = 0 an exact zero discriminant
//   still reports two equal roots.
// - Otherwise, with |b| > 1e-12: the single root -c / b, written to both outputs.
// - Otherwise the equation is constant: 0 roots when |c| > 1e-12 (it holds nowhere), else
//   the single root 0 in both outputs (it holds everywhere, e.g. a line lying on a
//   degenerate conic).
int solve_quadratic(KRReal a, KRReal b, KRReal c, KRReal& root1, KRReal& root2);

// The fixed arrays of a linear-quadric problem, all indexed from 1 (position 0 is unused):
// at most four unknowns, so at most three linear rows of four columns, a quadric over
// indices 1 .. 5 (the last being the homogeneous coordinate) and vectors of positions 1 .. 4.
namespace linear_quadric {
constexpr int MaxUnknowns = 4;
} // namespace linear_quadric
using lq_rows = KRReal[linear_quadric::MaxUnknowns][linear_quadric::MaxUnknowns + 1];
using lq_quadric = KRReal[linear_quadric::MaxUnknowns + 2][linear_quadric::MaxUnknowns + 2];
using lq_vector = KRReal[linear_quadric::MaxUnknowns + 1];

// Solves n unknowns x1 .. xn from m - 1 linear rows sum_j L[i][j] x_j = r[i] (m = n - k),
// with the last k unknowns given in W, and the quadric (x1, .., xn, 1) Q (x1, .., xn, 1)^T = 0.
// The rows are reduced by elimination with full pivoting, the unknown with the smallest
// coefficient in the last row becomes the parameter t of the solution line V + t U, and the
// quadric along that line is a quadratic in t finished by solve_quadratic. Answers the number
// of solutions: with 1 only `first` holds one; with 2 `first` belongs to solve_quadratic's
// root1 and `second` to root2; with 0 neither means anything.
//
// status is 0, or 1 when a pivot is below 1e-12 in magnitude (the linear rows are
// dependent or empty), and then the answer is 0. A problem outside the arrays' room (n not in
// 2 .. 4, or k not in 0 .. n - 2, which leaves no linear row to parametrise) is refused the
// same way. L, r, Q and W are worked on in place: the caller's copies come back eliminated
// and permuted.
int solve_linear_quadratic_system(int n, lq_rows& L, lq_vector& r, lq_vector& first, lq_vector& second, int& status,
                                  lq_quadric& Q, int k, lq_vector& W);

// The named steps of solve_linear_quadratic_system, exposed so each can be tested alone.
namespace linear_quadric {

// The exchanges of unknown positions made so far, undone in reverse order at the end.
struct swap_record
{
    static constexpr int Capacity = 2 * MaxUnknowns;
    int first[Capacity] = {};
    int second[Capacity] = {};
    int count = 0;
};

void swap_reals(KRReal& a, KRReal& b);
// The entry of largest magnitude in the block of rows v .. m-1 and columns v .. n, scanned
// row by row; a later entry wins only when strictly larger. Sets status 1 when the largest is below 1e-12.
void find_full_pivot(int v, int m, int n, const lq_rows& L, int& row, int& column, int& status);
void swap_pivot_rows(int v, int p, int n, lq_rows& L, lq_vector& r);
// Exchanges columns i and j of rows 1 .. rows of L and records the exchange (when i != j).
void swap_columns_recorded(int i, int j, int rows, lq_rows& L, swap_record& record);
// Exchanges rows and then columns i and j of Q over indices 1 .. n + 1.
void swap_form_indices(int i, int j, int n, lq_quadric& Q);
void eliminate_below_pivot(int v, int m, int n, lq_rows& L, lq_vector& r);
// The column of row R whose magnitude sorts to position n - j + 1 after j bubble passes that
// move small magnitudes towards the end: for j = 1 the smallest, the later one on a tie.
int choose_free_column(int R, int j, int n, const lq_rows& L);
// The solution line V + t U of the linear rows, t at position m, the homogeneous coordinate
// at n + 1 fixed to 1. Sets status 1 on a diagonal entry below 1e-12.
void parametrize_solutions(int n, int m, int k, const lq_rows& L, const lq_vector& r, const lq_vector& W,
                           KRReal (&U)[MaxUnknowns + 2], KRReal (&V)[MaxUnknowns + 2], int& status);
// The quadric along the line: A t^2 + B t + C.
void restrict_quadratic_to_line(int n, const lq_quadric& Q, const KRReal (&U)[MaxUnknowns + 2],
                                const KRReal (&V)[MaxUnknowns + 2], KRReal& A, KRReal& B, KRReal& C);
void back_substitute(int m, int n, const lq_rows& L, const lq_vector& r, lq_vector& x);
void undo_column_swaps(const swap_record& record, lq_vector& x);

} // namespace linear_quadric
