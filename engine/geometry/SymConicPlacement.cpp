// The members of SymEllipse that convert between coefficients and defining values:
// classification, the defining values of central conics and parabolas, and the placement of
// the canonical conics; with the transform builders the placement composes.
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymDistances.h"

#include <algorithm>

namespace
{
// |A*C - B*B| below this times the square of the largest of |A|, |B|, |C| is a parabola:
// relative, so that a figure and every multiple of its equation classify alike at any scale.
constexpr double kParabolaDiscriminant = 1e-6;
// A squared semi-axis below this is negative.
constexpr double kNegativeSquare = -1e-12;

SymScalar Two()
{
    return SymScalar(2);
}

SymVector Unit(SymVector v)
{
    v.Representation().Normalize();
    return v;
}

SymVector Axis(const SymScalar& x, const SymScalar& y)
{
    return SymVector(x, y);
}

// The form of the kind's canonical conic (x^2 + y^2 = 1, x^2 - y^2 = 1, y = x^2).
SymQuadraticForm CanonicalFormOf(SymGeometryAlgorithms* algorithms, int kind)
{
    switch (kind)
    {
    case SymConicKind::Hyperbola:
        return SymQuadraticForm(algorithms, SymScalar(1), SymScalar(-1), SymScalar(0), SymScalar(0), SymScalar(0),
                                SymScalar(-1));
    case SymConicKind::Parabola:
        return SymQuadraticForm(algorithms, SymScalar(1), SymScalar(0), SymScalar(0), SymScalar(0),
                                SymScalar(-1) / Two(), SymScalar(0));
    default: return SymQuadraticForm(algorithms);
    }
}
} // namespace

bool SymEllipse::DefiningValuesFromCoefficients(const SymScalar& A, const SymScalar& C, const SymScalar& B,
                                                const SymScalar& D, const SymScalar& E, const SymScalar& F)
{
    // Tested on the cached numbers: for tiny coefficients the cached value of the symbolic
    // A*C - B*B reads as zero, which would make every small figure a parabola.
    const KRReal a = A.CachedValue();
    const KRReal b = B.CachedValue();
    const KRReal c = C.CachedValue();
    const KRReal size = std::max(fabs(a), std::max(fabs(b), fabs(c)));
    const KRReal delta = a * c - b * b;
    if (fabs(delta) < KRReal(kParabolaDiscriminant) * size * size)
    {
        kind = SymConicKind::Parabola;
        return ParabolaDefiningValues(A, C, B, D, E, F);
    }
    kind = delta < KRReal(0) ? SymConicKind::Hyperbola : SymConicKind::Ellipse;
    CentralDefiningValues(kind, A, C, B, D, E, F);
    return true;
}

bool SymEllipse::CentralDefiningValues(int conicKind, const SymScalar& A, const SymScalar& C, const SymScalar& B,
                                       const SymScalar& D, const SymScalar& E, const SymScalar& F)
{
    if (conicKind == SymConicKind::Parabola)
        return ParabolaDefiningValues(A, C, B, D, E, F);
    SymScalar delta = NameIntermediate(A * C - B * B);
    SymScalar x0 = NameIntermediate((B * E - C * D) / delta);
    SymScalar y0 = NameIntermediate((B * D - A * E) / delta);
    center = SymPoint(x0, y0);
    SymScalar R = NameIntermediate(sqrt(((A * A + C * C) + (SymScalar(4) * B) * B) - (Two() * A) * C));

    SymVector u = Axis(SymScalar(1), SymScalar(0));
    SymScalar lambda1 = A;
    SymScalar lambda2 = C;
    if (!B.IsZero())
    {
        SymScalar t = NameIntermediate(((A - C) + R) / (B * Two()));
        u = Unit(Axis(t, SymScalar(1)));
        lambda1 = ((A + C) + R) / Two();
        lambda2 = ((A + C) - R) / Two();
    }
    SymScalar valueAtCentre = NameIntermediate(F + (D * x0 + E * y0));
    lambda1 = (-valueAtCentre) / lambda1;
    lambda2 = (-valueAtCentre) / lambda2;
    SymVector v = Axis(-u.GetY(), u.GetX());

    if (lambda1.CachedValue() < KRReal(kNegativeSquare))
    {
        lambda1 = -lambda1;
        if (lambda2.CachedValue() < KRReal(kNegativeSquare))
            lambda2 = -lambda2;
        else
        {
            std::swap(lambda1, lambda2);
            u = v;
        }
    }
    else if (lambda2.CachedValue() > lambda1.CachedValue())
    {
        std::swap(lambda1, lambda2);
        u = v;
    }

    SymScalar a = sqrt(lambda1);
    axisPoint = SymPoint(flipped ? center - u * a : center + u * a);
    secondParameter = lambda2;
    if (conicKind == SymConicKind::Hyperbola && secondParameter.CachedValue() > KRReal(0))
        secondParameter = -secondParameter;
    return true;
}

bool SymEllipse::ParabolaDefiningValues(SymScalar A, SymScalar C, SymScalar B, SymScalar D, SymScalar E, SymScalar F)
{
    if (A.CachedValue() < KRReal(0))
    {
        A = -A;
        C = -C;
        B = -B;
        D = -D;
        E = -E;
        F = -F;
    }
    if (C.CachedValue() < KRReal(0))
        return false;
    // The axis is found by intersecting two lines, which only the algorithms object can do;
    // without one the previous defining values stay.
    if (!algorithms)
        return false;
    SymScalar p = sqrt(A);
    SymScalar q = sqrt(C);
    if (B.CachedValue() < KRReal(0))
        q = -q;
    SymScalar sum = A + C;
    SymScalar k = NameIntermediate((p * D + q * E) / sum);
    SymLine axis(p, q, k, false);
    SymScalar g = ((C * D - B * E) * Two()) / sum;
    SymScalar h = ((A * E - B * D) * Two()) / sum;
    SymLine vertexTangent(g, h, F - pow(k, Two()), false);
    SymPoint vertex = algorithms->IntersectLines(axis, vertexTangent);
    center = vertex;
    SymScalar f = NameIntermediate(((E * p - D * q) * Two()) / pow(sum, Two()));
    SymVector w = Axis(-q, p);
    axisPoint = SymPoint(vertex - (f / SymScalar(4)) * w);
    return true;
}

bool SymEllipse::RecomputeDefiningValues(int conicKind)
{
    return CentralDefiningValues(conicKind, a11, a22, a12, a13, a23, a33);
}

void SymEllipse::UpdateDefiningValues()
{
    DefiningValuesFromCoefficients(a11, a22, a12, a13, a23, a33);
}

void SymEllipse::GetPlacement(SymTransform& placement) const
{
    if (kind != SymConicKind::Parabola)
    {
        SymScalar a = SymPointDistance(axisPoint, center);
        const SymScalar& s = secondParameter;
        SymScalar b = s.CachedValue() >= KRReal(0) ? sqrt(s) : sqrt(-s);
        SymVector u = Unit(axisPoint - center);
        placement = ComposeTransforms(
            MakeTranslationTransform(center),
            ComposeTransforms(MakeRotationBetween(u, Axis(SymScalar(1), SymScalar(0))), MakeScaleTransform(a, b)));
        return;
    }
    SymScalar d = SymPointDistance(axisPoint, center);
    SymVector u = Unit(axisPoint - center);
    SymTransform S = MakeUniformScaleTransform(d * SymScalar(4));
    CanonicalComparison comparison;
    bool upright = axisPoint.GetX().Compare(center.GetX(), comparison) == Order::Equal &&
                   !(u.GetY().CachedValue() < KRReal(0));
    if (!upright)
        S = ComposeTransforms(MakeRotationBetween(u, Axis(SymScalar(0), SymScalar(1))), S);
    placement = ComposeTransforms(MakeTranslationTransform(center), S);
}

void SymEllipse::GetDefiningQuadraticForm(SymQuadraticForm& form) const
{
    form = CanonicalFormOf(algorithms, kind);
    SymTransform placement;
    GetPlacement(placement);
    form.ApplyTransform(placement);
}

void SymEllipse::UpdateCoefficients()
{
    SymQuadraticForm form = CanonicalFormOf(algorithms, kind);
    SymTransform placement;
    GetPlacement(placement);
    form.ApplyTransformToCoefficients(placement);
    SetCoefficients(form.GetA11(), form.GetA22(), form.GetA12(), form.GetA13(), form.GetA23(), form.GetA33());
}

SymTransform MakeRotationBetween(const SymVector& target, const SymVector& source)
{
    SymScalar c = target.GetX() * source.GetX() + target.GetY() * source.GetY();
    SymScalar s = target.GetY() * source.GetX() - target.GetX() * source.GetY();
    SymVector zero(SymScalar(0), SymScalar(0));
    return SymTransform(Axis(c, -s), Axis(s, c), zero, Axis(c, s), Axis(-s, c), zero, SymScalar(1), SymScalar(1));
}

SymTransform MakeScaleTransform(const SymScalar& sx, const SymScalar& sy)
{
    SymVector zero(SymScalar(0), SymScalar(0));
    SymScalar one(1);
    return SymTransform(Axis(sx, SymScalar(0)), Axis(SymScalar(0), sy), zero, Axis(one / sx, SymScalar(0)),
                        Axis(SymScalar(0), one / sy), zero);
}

SymTransform MakeUniformScaleTransform(const SymScalar& k)
{
    SymVector zero(SymScalar(0), SymScalar(0));
    SymScalar inverse = SymScalar(1) / k;
    return SymTransform(Axis(k, SymScalar(0)), Axis(SymScalar(0), k), zero, Axis(inverse, SymScalar(0)),
                        Axis(SymScalar(0), inverse), zero, k * k, k);
}

SymTransform ComposeTransforms(const SymTransform& P, const SymTransform& Q)
{
    SymScalar forward[3][3];
    SymScalar inverse[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            forward[i][j] = SymScalar(0);
            inverse[i][j] = SymScalar(0);
            for (int k = 0; k < 3; ++k)
            {
                forward[i][j] += P.Forward(i, k) * Q.Forward(k, j);
                inverse[i][j] += Q.InverseEntry(i, k) * P.InverseEntry(k, j);
            }
        }
    return SymTransform(Axis(forward[0][0], forward[0][1]), Axis(forward[1][0], forward[1][1]),
                        Axis(forward[0][2], forward[1][2]), Axis(inverse[0][0], inverse[0][1]),
                        Axis(inverse[1][0], inverse[1][1]), Axis(inverse[0][2], inverse[1][2]),
                        P.GetDeterminant() * Q.GetDeterminant(), P.GetScale() * Q.GetScale());
}
