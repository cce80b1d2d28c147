#include "engine/geometry/SymGeometryAlgorithms.h"

#include "engine/core/Builders.h"
#include "engine/core/Unfinished.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymbolicContextBase.h"

#include <utility>

namespace {

// Elimination pivots and diagonal entries below this (strictly, by cached magnitude) fail.
constexpr double kPivotTolerance = 1e-12;

using Matrix = std::vector<std::vector<SymScalar>>;

KRReal Magnitude(const SymScalar& x)
{
    return fabs(x.CachedValue());
}

bool IsPivotZero(const SymScalar& x)
{
    return Magnitude(x) < KRReal(kPivotTolerance);
}

// Exchanges two variables: the columns of A, and the rows and columns of M, so that
// (X, 1)^T M (X, 1) keeps its value.
void ExchangeVariables(Matrix& A, Matrix& M, int p, int q)
{
    if (p == q)
        return;
    for (auto& row : A)
        std::swap(row[p], row[q]);
    std::swap(M[p], M[q]);
    for (auto& row : M)
        std::swap(row[p], row[q]);
}

} // namespace

SymPoint SymGeometryAlgorithms::IntersectLines(const SymLine& L1, const SymLine& L2)
{
    const SymScalar a1 = L1.GetA(), b1 = L1.GetB(), c1 = L1.GetC();
    const SymScalar a2 = L2.GetA(), b2 = L2.GetB(), c2 = L2.GetC();
    // Both coordinates divide by the determinant: one name keeps it from being spelled twice.
    SymScalar D = SymCrossProduct(L1.GetNormal(), L2.GetNormal());
    if (context)
        D = context->IntroduceAngleVariable(D, 0);
    return SymPoint(((-b2) * c1 + b1 * c2) / D, (a2 * c1 - a1 * c2) / D);
}

SymPoint SymGeometryAlgorithms::FootOfPerpendicular(const SymVector& P, const SymLine& L)
{
    const SymScalar a = L.GetA(), b = L.GetB(), c = L.GetC();
    const SymScalar px = P.GetX(), py = P.GetY();
    // A unit normal's squared length is the number 1, which keeps the quotient away.
    const SymScalar q = L.GetNormal().Representation().SquaredLength();
    return SymPoint((b * b * px - a * b * py - a * c) / q, (a * a * py - a * b * px - b * c) / q);
}

SymbolicContextBase& SymGeometryAlgorithms::FreeVariableContext() const
{
    if (!context)
        Unfinished("a new free variable (the symbolic algorithms have no context)");
    return *context;
}

SymScalar SymGeometryAlgorithms::NameValue(const SymScalar& value) const
{
    return context ? context->IntroduceAngleVariable(value, 0) : value;
}

int SymGeometryAlgorithms::IntersectQuadraticFormLine(const SymQuadraticForm& form, const SymScalar& a,
                                                      const SymScalar& b, const SymScalar& c, SymVector& P1,
                                                      SymVector& P2, int& fail)
{
    Matrix M(3, std::vector<SymScalar>(3));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            M[i][j] = form.Entry(i, j);
    std::vector<SymScalar> X1, X2;
    fail = 0;
    const int count = SolveLinearWithQuadric(2, Matrix{{a, b}}, {-c}, X1, X2, fail, std::move(M));
    if (fail)
        return count;
    if (count == 2)
        P2 = SymVector(X2[0], X2[1]);
    P1 = SymVector(X1[0], X1[1]);
    return count;
}

int SymGeometryAlgorithms::SolveLinearWithQuadric(int n, Matrix A, std::vector<SymScalar> r, std::vector<SymScalar>& X1,
                                                  std::vector<SymScalar>& X2, int& fail, Matrix M)
{
    fail = 0;
    bool shaped = n >= 2 && static_cast<int>(A.size()) == n - 1 && static_cast<int>(r.size()) == n - 1 &&
                  static_cast<int>(M.size()) == n + 1;
    for (const auto& row : A)
        shaped = shaped && static_cast<int>(row.size()) == n;
    for (const auto& row : M)
        shaped = shaped && static_cast<int>(row.size()) == n + 1;
    if (!shaped)
    {
        fail = 1;
        return 0;
    }
    const int last = n - 2; // the last equation
    std::vector<std::pair<int, int>> exchanges;
    auto exchange = [&](int p, int q) {
        if (p == q)
            return;
        ExchangeVariables(A, M, p, q);
        exchanges.emplace_back(p, q);
    };

    // Every equation but the last: complete pivoting on the cached values.
    for (int k = 0; k < last; ++k)
    {
        int pivotRow = k, pivotColumn = k;
        for (int i = k; i <= last; ++i)
            for (int j = k; j < n; ++j)
                if (Magnitude(A[i][j]) > Magnitude(A[pivotRow][pivotColumn]))
                    pivotRow = i, pivotColumn = j;
        if (IsPivotZero(A[pivotRow][pivotColumn]))
        {
            fail = 1;
            return 0;
        }
        exchange(k, pivotColumn);
        std::swap(A[k], A[pivotRow]);
        std::swap(r[k], r[pivotRow]);
        for (int i = k + 1; i <= last; ++i)
        {
            const SymScalar factor = NameValue(A[i][k] / A[k][k]);
            A[i][k] = SymScalar(0);
            for (int j = k + 1; j < n; ++j)
                A[i][j] = A[i][j] - factor * A[k][j];
            r[i] = r[i] - factor * r[k];
        }
    }

    // The last equation's variables by falling magnitude (a stable exchange sort): the
    // smallest coefficient's variable is left free, at the last position.
    for (int pass = last; pass < n - 1; ++pass)
        for (int j = last; j < n - 1 - (pass - last); ++j)
            if (Magnitude(A[last][j + 1]) > Magnitude(A[last][j]))
                exchange(j, j + 1);

    // The solution line X = u*t + v in homogeneous coordinates (the last entry is the 1).
    std::vector<SymScalar> u(n + 1, SymScalar(0)), v(n + 1, SymScalar(0));
    u[n - 1] = SymScalar(1);
    v[n] = SymScalar(1);
    for (int i = last; i >= 0; --i)
    {
        if (IsPivotZero(A[i][i]))
        {
            fail = 1;
            return 0;
        }
        SymScalar ui(0);
        SymScalar vi = r[i] / A[i][i];
        for (int j = i + 1; j < n; ++j)
        {
            ui = ui - (A[i][j] * u[j]) / A[i][i];
            vi = vi - (A[i][j] * v[j]) / A[i][i];
        }
        u[i] = NameValue(ui);
        v[i] = NameValue(vi);
    }

    // Along the line the quadric is q*t^2 + p*t + s.
    SymScalar q(0), p(0), s(0);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
        {
            q += M[i][j] * u[i] * u[j];
            p += M[i][j] * (u[i] * v[j] + u[j] * v[i]);
            s += M[i][j] * v[i] * v[j];
        }
    SymScalar t1(0), t2(0);
    const int count = SolveQuadratic(q, p, s, t1, t2, false);

    auto solution = [&](const SymScalar& t) {
        std::vector<SymScalar> X(n, SymScalar(0));
        X[n - 1] = t;
        for (int i = last; i >= 0; --i)
        {
            SymScalar sum(0);
            for (int j = i + 1; j < n; ++j)
                sum += A[i][j] * X[j];
            X[i] = (r[i] - NameValue(sum)) / A[i][i];
        }
        for (auto e = exchanges.rbegin(); e != exchanges.rend(); ++e)
            std::swap(X[e->first], X[e->second]);
        return X;
    };
    X1 = solution(t1);
    X2 = solution(t2);
    return count;
}
