#include "engine/geometry/QuadraticRoots.h"

#include "engine/geometry/NumericTolerances.h"

namespace {

const KRReal kZeroInQuadraticRoots(geometry_tolerance::Zero);

} // namespace

int solve_quadratic(KRReal a, KRReal b, KRReal c, KRReal& root1, KRReal& root2)
{
    if (fabs(a) > kZeroInQuadraticRoots) {
        const KRReal D = b * b - (KRReal(4.0) * a) * c;
        const KRReal h = KRReal(0.5) * a.Reciprocal();
        const KRReal slack = kZeroInQuadraticRoots * fabs(b);
        if (D < -slack)
            return 0;
        if (fabs(D) < slack) {
            root1 = (-b) * h;
            return 1;
        }
        const KRReal s = sqrt(D);
        root1 = ((-b) + s) * h;
        root2 = ((-b) - s) * h;
        return 2;
    }
    if (fabs(b) > kZeroInQuadraticRoots) {
        root1 = (-c) * b.Reciprocal();
        root2 = root1;
        return 1;
    }
    // A constant equation: true everywhere or nowhere. Answering a root for a non-zero
    // constant would make a line that misses a degenerate conic seem to meet it.
    if (fabs(c) > kZeroInQuadraticRoots)
        return 0;
    root1 = KRReal(0.0);
    root2 = KRReal(0.0);
    return 1;
}

namespace linear_quadric {

void swap_reals(KRReal& a, KRReal& b)
{
    const KRReal t = a;
    a = b;
    b = t;
}

void find_full_pivot(int v, int m, int n, const lq_rows& L, int& row, int& column, int& status)
{
    KRReal largest(0.0);
    row = v;
    column = v;
    // Every row and column of the block still to reduce: a pivot found only to the right
    // of the diagonal would depend on the order of the rows.
    for (int i = v; i <= m - 1; ++i) {
        for (int j = v; j <= n; ++j) {
            const KRReal magnitude = fabs(L[i][j]);
            if (largest < magnitude) {
                largest = magnitude;
                row = i;
                column = j;
            }
        }
    }
    if (largest < kZeroInQuadraticRoots)
        status = 1;
}

void swap_pivot_rows(int v, int p, int n, lq_rows& L, lq_vector& r)
{
    for (int j = v; j <= n; ++j)
        swap_reals(L[v][j], L[p][j]);
    swap_reals(r[v], r[p]);
}

void swap_columns_recorded(int i, int j, int rows, lq_rows& L, swap_record& record)
{
    if (i == j)
        return;
    if (record.count < swap_record::Capacity) {
        record.first[record.count] = i;
        record.second[record.count] = j;
        ++record.count;
    }
    for (int row = 1; row <= rows; ++row)
        swap_reals(L[row][i], L[row][j]);
}

void swap_form_indices(int i, int j, int n, lq_quadric& Q)
{
    for (int column = 1; column <= n + 1; ++column)
        swap_reals(Q[i][column], Q[j][column]);
    for (int row = 1; row <= n + 1; ++row)
        swap_reals(Q[row][i], Q[row][j]);
}

void eliminate_below_pivot(int v, int m, int n, lq_rows& L, lq_vector& r)
{
    const KRReal inverse = L[v][v].Reciprocal();
    for (int i = v + 1; i <= m - 1; ++i)
        r[i] -= L[i][v] * r[v] * inverse;
    for (int j = v + 1; j <= n; ++j)
        for (int i = v + 1; i <= m - 1; ++i)
            L[i][j] -= L[i][v] * (L[v][j] * inverse);
}

int choose_free_column(int R, int j, int n, const lq_rows& L)
{
    KRReal magnitude[MaxUnknowns + 1];
    int column[MaxUnknowns + 1] = {};
    for (int i = 1; i <= n; ++i) {
        magnitude[i] = fabs(L[R][i]);
        column[i] = i;
    }
    for (int pass = 1; pass <= j; ++pass) {
        for (int i = R; i <= n - pass; ++i) {
            if (magnitude[i] < magnitude[i + 1]) {
                swap_reals(magnitude[i], magnitude[i + 1]);
                const int t = column[i];
                column[i] = column[i + 1];
                column[i + 1] = t;
            }
        }
    }
    return column[n - j + 1];
}

void parametrize_solutions(int n, int m, int k, const lq_rows& L, const lq_vector& r, const lq_vector& W,
                           KRReal (&U)[MaxUnknowns + 2], KRReal (&V)[MaxUnknowns + 2], int& status)
{
    U[n + 1] = KRReal(0.0);
    V[n + 1] = KRReal(1.0);
    if (k > 0) {
        for (int i = m; i <= n; ++i) {
            U[i] = KRReal(0.0);
            V[i] = W[i];
        }
    }
    U[m] = KRReal(1.0);
    V[m] = KRReal(0.0);
    for (int i = m - 1; i >= 1; --i) {
        if (fabs(L[i][i]) < kZeroInQuadraticRoots) {
            status = 1;
            return;
        }
        const KRReal inverse = L[i][i].Reciprocal();
        U[i] = KRReal(0.0);
        V[i] = r[i] * inverse;
        for (int j = i + 1; j <= n; ++j) {
            U[i] -= (U[j] * L[i][j]) * inverse;
            V[i] -= (V[j] * L[i][j]) * inverse;
        }
    }
}

void restrict_quadratic_to_line(int n, const lq_quadric& Q, const KRReal (&U)[MaxUnknowns + 2],
                                const KRReal (&V)[MaxUnknowns + 2], KRReal& A, KRReal& B, KRReal& C)
{
    A = KRReal(0.0);
    B = KRReal(0.0);
    C = KRReal(0.0);
    for (int i = 1; i <= n + 1; ++i) {
        for (int j = 1; j <= n + 1; ++j) {
            A += U[i] * U[j] * Q[i][j];
            B += (V[i] * U[j] + V[j] * U[i]) * Q[i][j];
            C += V[i] * V[j] * Q[i][j];
        }
    }
}

void back_substitute(int m, int n, const lq_rows& L, const lq_vector& r, lq_vector& x)
{
    for (int i = m - 1; i >= 1; --i) {
        KRReal known(0.0);
        for (int j = i + 1; j <= n; ++j)
            known += L[i][j] * x[j];
        x[i] = (r[i] - known) * L[i][i].Reciprocal();
    }
}

void undo_column_swaps(const swap_record& record, lq_vector& x)
{
    for (int s = record.count - 1; s >= 0; --s)
        swap_reals(x[record.first[s]], x[record.second[s]]);
}

} // namespace linear_quadric

int solve_linear_quadratic_system(int n, lq_rows& L, lq_vector& r, lq_vector& first, lq_vector& second, int& status,
                                  lq_quadric& Q, int k, lq_vector& W)
{
    using namespace linear_quadric;
    status = 0;
    // The arrays have room for four unknowns, and at least one linear row must remain to
    // carry the parameter.
    if (n < 2 || n > MaxUnknowns || k < 0 || k > n - 2) {
        status = 1;
        return 0;
    }
    const int m = n - k;
    swap_record record;
    KRReal U[MaxUnknowns + 2];
    KRReal V[MaxUnknowns + 2];

    if (k < n - 2) {
        for (int v = 1; v <= m - 2 && status == 0; ++v) {
            int p = v;
            int q = v;
            find_full_pivot(v, m, n, L, p, q, status);
            if (status != 0)
                break;
            swap_columns_recorded(q, v, m - 1, L, record);
            swap_reals(W[q], W[v]);
            swap_form_indices(q, v, n, Q);
            swap_pivot_rows(v, p, n, L, r);
            eliminate_below_pivot(v, m, n, L, r);
        }
    }
    if (status == 0) {
        for (int j = 1; j <= k + 1; ++j) {
            const int t = n - j + 1;
            const int c = choose_free_column(m - 1, j, n, L);
            swap_columns_recorded(c, t, m - 1, L, record);
            swap_reals(W[c], W[t]);
            swap_form_indices(c, t, n, Q);
            first[t] = KRReal(1.0);
            second[t] = KRReal(1.0);
        }
    }
    if (status != 0)
        return 0;
    parametrize_solutions(n, m, k, L, r, W, U, V, status);
    if (status != 0)
        return 0;
    KRReal A;
    KRReal B;
    KRReal C;
    restrict_quadratic_to_line(n, Q, U, V, A, B, C);
    const int count = solve_quadratic(A, B, C, first[m], second[m]);
    for (int i = m + 1; i <= n; ++i) {
        second[i] = W[i];
        first[i] = W[i];
    }
    back_substitute(m, n, L, r, first);
    back_substitute(m, n, L, r, second);
    undo_column_swaps(record, first);
    undo_column_swaps(record, second);
    return count;
}
