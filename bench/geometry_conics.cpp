// Speed of the kernel's closed-form point problems: classifying conic coefficients (every
// equation constraint, transformed conic and symbolic conic's numeric twin), meeting a line
// with a conic, meeting two circles, and the circle touching three circles (the plan steps
// run them on every drag). Inputs sit in fixed static arrays filled once; neither filling
// nor the timed loops allocate.

#include "engine/geometry/CircleIntersections.h"
#include "engine/geometry/CirclesAtDistances.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/QuadraticRoots.h"

#include "DeterministicNumbers.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

constexpr int kInputs = 100000;

struct Coefficients
{
    KRReal c[6];
};

// Every fifth set of each family: ellipses and hyperbolas from random points, parabolas,
// line pairs and sets that do not classify (parallel lines).
const std::array<Coefficients, kInputs>& ConicCoefficients()
{
    static std::array<Coefficients, kInputs> sets;
    static bool filled = false;
    if (!filled) {
        DeterministicNumbers random;
        for (int i = 0; i < kInputs; ++i) {
            const s_point centre(random.Next(-5, 5), random.Next(-5, 5));
            const s_point axis(random.Next(-5, 5), random.Next(-5, 5));
            const s_point other(random.Next(-5, 5), random.Next(-5, 5));
            s_ellipse e;
            switch (i % 5) {
            case 0:
                e = s_ellipse(centre, axis, other, kind_ellipse);
                break;
            case 1:
                e = s_ellipse(centre, axis, other, kind_hyperbola);
                break;
            case 2:
                e = s_ellipse(axis, centre);
                break;
            case 3:
                e.kind = kind_line_pair;
                e.line1 = s_line(random.Next(-1, 1), random.Next(-1, 1), random.Next(-3, 3));
                e.line2 = s_line(random.Next(-1, 1), random.Next(-1, 1), random.Next(-3, 3));
                e.update_coefficients();
                break;
            default:
                e = s_ellipse(1, 0, 0, 0, 0, -random.Next(0.5, 4));
                break;
            }
            for (int k = 0; k < 6; ++k)
                sets[i].c[k] = e.coefficients[k];
        }
        filled = true;
    }
    return sets;
}

void BM_ClassifyConicCoefficients(benchmark::State& state)
{
    const auto& sets = ConicCoefficients();
    for (auto _ : state) {
        int classified = 0;
        for (const Coefficients& s : sets) {
            const s_ellipse e(s.c[0], s.c[1], s.c[2], s.c[3], s.c[4], s.c[5]);
            classified += e.kind != kind_unclassified;
            benchmark::DoNotOptimize(e);
        }
        benchmark::DoNotOptimize(classified);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_ClassifyConicCoefficients)->Unit(benchmark::kMillisecond);

struct LineAndConic
{
    KRReal a, b, r;
    Coefficients conic;
};

void BM_SolveLinearQuadraticSystem(benchmark::State& state)
{
    static std::array<LineAndConic, kInputs> problems;
    const auto& sets = ConicCoefficients();
    DeterministicNumbers random;
    for (int i = 0; i < kInputs; ++i)
        problems[i] = {random.Next(-1, 1), random.Next(-1, 1), random.Next(-2, 2), sets[i]};
    for (auto _ : state) {
        int solutions = 0;
        for (const LineAndConic& p : problems) {
            lq_rows L;
            lq_vector r;
            lq_quadric Q;
            lq_vector W;
            lq_vector first;
            lq_vector second;
            int status = 0;
            L[1][1] = p.a;
            L[1][2] = p.b;
            r[1] = p.r;
            const KRReal* c = p.conic.c;
            Q[1][1] = c[0];
            Q[2][2] = c[1];
            Q[1][2] = Q[2][1] = c[2];
            Q[1][3] = Q[3][1] = c[3];
            Q[2][3] = Q[3][2] = c[4];
            Q[3][3] = c[5];
            solutions += solve_linear_quadratic_system(2, L, r, first, second, status, Q, 0, W);
            benchmark::DoNotOptimize(first);
            benchmark::DoNotOptimize(second);
        }
        benchmark::DoNotOptimize(solutions);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_SolveLinearQuadraticSystem)->Unit(benchmark::kMillisecond);

struct CirclePair
{
    s_point p1;
    KRReal r1;
    s_point p2;
    KRReal r2;
};

void BM_IntersectCircles(benchmark::State& state)
{
    static std::array<CirclePair, kInputs> pairs;
    DeterministicNumbers random;
    for (CirclePair& p : pairs)
        p = {s_point(random.Next(-3, 3), random.Next(-3, 3)), random.Next(0.5, 3),
             s_point(random.Next(-3, 3), random.Next(-3, 3)), random.Next(0.5, 3)};
    const s_point reference(0, 0);
    for (auto _ : state) {
        int found = 0;
        int branch = 1;
        for (const CirclePair& p : pairs) {
            int flag = 0;
            const s_point x = intersect_circles(p.p1, p.r1, p.p2, p.r2, branch, flag, reference);
            found += flag == circle_flag::Found;
            branch = -branch;
            benchmark::DoNotOptimize(x);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_IntersectCircles)->Unit(benchmark::kMillisecond);

struct CircleTriple
{
    s_point c[3];
    KRReal r[3];
};

void BM_CircleTouchingThreeCircles(benchmark::State& state)
{
    static std::array<CircleTriple, kInputs> triples;
    DeterministicNumbers random;
    for (CircleTriple& t : triples)
        for (int k = 0; k < 3; ++k) {
            t.c[k] = s_point(random.Next(-5, 5), random.Next(-5, 5));
            t.r[k] = random.Next(0.1, 1.5);
        }
    for (auto _ : state) {
        int found = 0;
        int branch = 1;
        for (const CircleTriple& t : triples) {
            int flag = 0;
            const s_circle result = circle_touching_three_circles(t.c[0], t.r[0], -1, t.c[1], t.r[1], -1, t.c[2],
                                                                  t.r[2], -1, branch, flag);
            found += flag == 0;
            branch = -branch;
            benchmark::DoNotOptimize(result);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_CircleTouchingThreeCircles)->Unit(benchmark::kMillisecond);

} // namespace
