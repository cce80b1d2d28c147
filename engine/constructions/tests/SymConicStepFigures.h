#pragma once

// The symbolic conic step tests' figure: a target conic with its symbolic conic part and
// point holders for the knowns, and the comparison of a symbolic conic with a numeric one.

#include "ConicStepFigures.h"
#include "SymStepDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace sym_conic_figures {

using namespace circ_figures;
using namespace conic_figures;
using namespace sym_step_doubles;

inline bool IsRecomputed(const KRGObject& object)
{
    return (object->plan_flags & plan_flag::Recomputed) != 0;
}

// The symbolic conic's cached coefficients are the numeric conic's up to one factor, and
// the kinds agree.
inline void ExpectSameCurve(const SymEllipse& S, const s_ellipse& N)
{
    const double s[6] = {S.GetCoefficient1().CachedValue().value, S.GetCoefficient2().CachedValue().value,
                         S.GetCoefficient3().CachedValue().value, S.GetCoefficient4().CachedValue().value,
                         S.GetCoefficient5().CachedValue().value, S.GetCoefficient6().CachedValue().value};
    int largest = 0;
    double scale = 0;
    for (int i = 0; i < 6; ++i)
    {
        scale = std::max(scale, std::fabs(s[i]));
        if (std::fabs(N.coefficients[i].value) > std::fabs(N.coefficients[largest].value))
            largest = i;
    }
    ASSERT_GT(scale, 0.0);
    ASSERT_NE(N.coefficients[largest].value, 0.0);
    const double k = s[largest] / N.coefficients[largest].value;
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(s[i] / scale, k * N.coefficients[i].value / scale, 1e-9) << "coefficient " << i;
    EXPECT_EQ(S.kind, N.kind);
}

// A target conic with its symbolic part, and point holders for the knowns.
struct ConicFigure : SymFigure
{
    explicit ConicFigure(const s_ellipse& value) : conic(Conic(value)), part(&algorithms)
    {
        context.ellipses[conic.Get()] = &part;
    }
    // A point at (x, y) held as the variables name + "x" and name + "y".
    KRGObject Known(double x, double y, const std::wstring& name)
    {
        KRGObject p = Point(x, y);
        HoldPoint(p, name + L"x", name + L"y");
        return p;
    }
    const s_ellipse& Value() const { return AsConic(conic).conic(); }

    KRGObject conic;
    EllipseDouble part;
};

} // namespace sym_conic_figures
