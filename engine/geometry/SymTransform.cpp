#include "engine/geometry/SymTransform.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymbolicContextBase.h"

#include <utility>

namespace
{
// Below it the map squashes the plane: no length scale.
constexpr double kSingularDeterminant = 1e-12;

void SetRows(SymScalar (&matrix)[3][3], const SymVector& row0, const SymVector& row1, const SymVector& translation)
{
    for (int j = 0; j < 2; ++j)
    {
        matrix[0][j] = row0.GetCoordinate(j);
        matrix[1][j] = row1.GetCoordinate(j);
    }
    matrix[0][2] = translation.GetCoordinate(0);
    matrix[1][2] = translation.GetCoordinate(1);
    matrix[2][0] = SymScalar(0);
    matrix[2][1] = SymScalar(0);
    matrix[2][2] = SymScalar(1);
}

void SetIdentity(SymScalar (&matrix)[3][3])
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix[i][j] = SymScalar(i == j ? 1 : 0);
}

bool KeepsUnit(const SymVector& vector, const SymScalar& scale)
{
    return vector.Representation().Kind() == SymVectorKind::Unit && scale.IsOne();
}
} // namespace

SymTransform::SymTransform() : determinant_(1), scale_(1)
{
    SetIdentity(forward_);
    SetIdentity(inverse_);
}

SymTransform::SymTransform(const SymVector& R0, const SymVector& R1, const SymVector& T, const SymVector& S0,
                           const SymVector& S1, const SymVector& U, SymScalar determinant, SymScalar scale)
    : determinant_(determinant), scale_(scale)
{
    SetRows(forward_, R0, R1, T);
    SetRows(inverse_, S0, S1, U);
}

SymTransform::SymTransform(const SymVector& R0, const SymVector& R1, const SymVector& T, const SymVector& S0,
                           const SymVector& S1, const SymVector& U)
{
    SetRows(forward_, R0, R1, T);
    SetRows(inverse_, S0, S1, U);
    ComputeScale();
}

void SymTransform::ComputeScale()
{
    determinant_ = forward_[0][0] * forward_[1][1] - forward_[1][0] * forward_[0][1];
    SymScalar size = fabs(determinant_);
    if (size.CachedValue() > KRReal(kSingularDeterminant))
        scale_ = sqrt(size);
    else
        scale_ = SymScalar(0);
}

void SymTransform::Invert()
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            std::swap(forward_[i][j], inverse_[i][j]);
    determinant_ = SymScalar(1) / determinant_;
    scale_ = SymScalar(1) / scale_;
}

SymTransform SymTransform::Inverse() const
{
    SymTransform inverted(*this);
    inverted.Invert();
    return inverted;
}

SymVector SymTransform::ApplyLinear(const SymVector& vector) const
{
    SymScalar x = vector.GetX();
    SymScalar y = vector.GetY();
    return SymVector(forward_[0][0] * x + forward_[0][1] * y, forward_[1][0] * x + forward_[1][1] * y,
                     KeepsUnit(vector, scale_));
}

SymPoint SymTransform::Apply(const SymVector& point) const
{
    SymPoint image(ApplyLinear(point));
    image += SymVector(forward_[0][2], forward_[1][2]);
    return image;
}

SymLine SymTransform::ApplyToLine(const SymLine& line) const
{
    SymVector normal = line.GetNormal();
    SymScalar a = normal.GetX();
    SymScalar b = normal.GetY();
    SymVector image(inverse_[0][0] * a + inverse_[1][0] * b, inverse_[0][1] * a + inverse_[1][1] * b,
                    KeepsUnit(normal, scale_));
    SymScalar c = (inverse_[0][2] * a + inverse_[1][2] * b) + line.GetC();
    return SymLine(image, c);
}

transform SymTransform::GetNumeric() const
{
    auto row = [](const SymScalar& first, const SymScalar& second) {
        return s_vector(first.CachedValue(), second.CachedValue());
    };
    return transform(row(forward_[0][0], forward_[0][1]), row(forward_[1][0], forward_[1][1]),
                     row(forward_[0][2], forward_[1][2]), row(inverse_[0][0], inverse_[0][1]),
                     row(inverse_[1][0], inverse_[1][1]), row(inverse_[0][2], inverse_[1][2]));
}

// ---------------------------------------------------------------------------------------
// Builders

SymTransform MakeOriginRotationTransformCS(const SymScalar& c, const SymScalar& s)
{
    SymVector zero(SymScalar(0), SymScalar(0));
    return SymTransform(SymVector(c, -s), SymVector(s, c), zero, SymVector(c, s), SymVector(-s, c), zero,
                        SymScalar(1), SymScalar(1));
}

SymTransform MakeOriginRotationTransform(const SymScalar& angle)
{
    return MakeOriginRotationTransformCS(cos(angle, false), sin(angle, false));
}

SymTransform MakeRotationTransform(const SymScalar& angle, const SymVector& centre)
{
    SymScalar c = cos(angle, false);
    SymScalar s = sin(angle, false);
    SymScalar px = centre.GetX();
    SymScalar py = centre.GetY();
    SymScalar oneMinusC = SymScalar(1) - c;
    SymVector T(px * oneMinusC + py * s, py * oneMinusC - px * s);
    SymVector U(px * oneMinusC - py * s, py * oneMinusC + px * s);
    return SymTransform(SymVector(c, -s), SymVector(s, c), T, SymVector(c, s), SymVector(-s, c), U, SymScalar(1),
                        SymScalar(1));
}

SymTransform MakeDilatationTransform(const SymScalar& factor, const SymVector& centre)
{
    SymScalar zero(0);
    SymScalar reciprocal = SymScalar(1) / factor;
    SymVector T = (SymScalar(1) - factor) * centre;
    SymVector U = (SymScalar(1) - reciprocal) * centre;
    return SymTransform(SymVector(factor, zero), SymVector(zero, factor), T, SymVector(reciprocal, zero),
                        SymVector(zero, reciprocal), U, factor * factor, factor);
}

SymTransform MakeTranslationTransform(const SymVector& vector)
{
    SymVector row0(SymScalar(1), SymScalar(0));
    SymVector row1(SymScalar(0), SymScalar(1));
    return SymTransform(row0, row1, vector, row0, row1, vector.Negated(), SymScalar(1), SymScalar(1));
}

SymTransform MakeReflectionTransform(SymLine line, SymbolicContextBase* context)
{
    SymVector n = line.GetNormal();
    SymScalar a = n.GetX();
    SymScalar b = n.GetY();
    SymScalar c = line.GetC();
    SymScalar minusTwo(-2);
    SymScalar two(2);
    SymVector T((minusTwo * a) * c, (minusTwo * b) * c);
    if (n.Length().IsOne())
    {
        SymVector R0(SymScalar(1) - (two * a) * a, (minusTwo * a) * b);
        SymVector R1((minusTwo * a) * b, SymScalar(1) - (two * b) * b);
        return SymTransform(R0, R1, T, R0, R1, T, SymScalar(-1), SymScalar(1));
    }
    SymScalar Q = SymDotProduct(n, n);
    if (context)
        Q = context->IntroduceAngleVariable(Q, 0);
    SymScalar k = SymScalar(1) / Q;
    SymVector R0 = k * SymVector(Q - (two * a) * a, (minusTwo * a) * b);
    SymVector R1 = k * SymVector((minusTwo * a) * b, Q - (two * b) * b);
    T = k * T;
    return SymTransform(R0, R1, T, R0, R1, T, SymScalar(-1), SymScalar(1));
}
