// The construction, accessors and conversions of the symbolic conic and its quadratic form.
#include "engine/geometry/SymConic.h"

#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/geometry/SymbolicContextBase.h"

namespace
{
SymPoint OriginInSymConic()
{
    return SymPoint(SymScalar(0), SymScalar(0));
}

// The kernel's arithmetic only drops literal zeros and ones, so a product of numbers such as
// 0/sqrt(1) would stay as built; the engine's evaluation folds it. A transformed coefficient
// that is zero must be a literal zero: classification tests the mixed term structurally.
SymScalar Folded(const SymScalar& x)
{
    return x.Node() ? x.Node()->Evaluate() : x;
}

// Below this a cached coefficient does not fix the ratio between two scales.
constexpr double kScaleTolerance = 1e-8;
} // namespace

// --- SymQuadraticForm ---

SymQuadraticForm::SymQuadraticForm(SymGeometryAlgorithms* conicAlgorithms)
    : SymQuadraticForm(conicAlgorithms, SymScalar(1), SymScalar(1), SymScalar(0), SymScalar(0), SymScalar(0),
                       SymScalar(-1))
{
}

SymQuadraticForm::SymQuadraticForm(SymGeometryAlgorithms* conicAlgorithms, SymScalar a11, SymScalar a22,
                                   SymScalar a12, SymScalar a13, SymScalar a23, SymScalar a33)
{
    algorithms = conicAlgorithms;
    SetCoefficients(a11, a22, a12, a13, a23, a33);
}

void SymQuadraticForm::SetCoefficients(SymScalar a11, SymScalar a22, SymScalar a12, SymScalar a13, SymScalar a23,
                                       SymScalar a33)
{
    entries[0][0] = a11;
    entries[1][1] = a22;
    entries[2][2] = a33;
    entries[0][1] = entries[1][0] = a12;
    entries[0][2] = entries[2][0] = a13;
    entries[1][2] = entries[2][1] = a23;
}

void SymQuadraticForm::ApplyTransform(const SymTransform& T)
{
    Transformed(T, true);
}

void SymQuadraticForm::ApplyTransformToCoefficients(const SymTransform& T)
{
    Transformed(T, false);
}

void SymQuadraticForm::Transformed(const SymTransform& T, bool foldBelowDiagonal)
{
    SymScalar P[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            P[i][j] = SymScalar(0);
            for (int k = 0; k < 3; ++k)
                P[i][j] += entries[i][k] * T.InverseEntry(k, j);
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            entries[i][j] = P[i][j];
    for (int i = 0; i < 3; ++i)
        for (int j = foldBelowDiagonal ? 0 : i; j < 3; ++j)
        {
            P[i][j] = SymScalar(0);
            for (int k = 0; k < 3; ++k)
                P[i][j] += T.InverseEntry(k, i) * entries[k][j];
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (foldBelowDiagonal || j >= i)
                entries[i][j] = Folded(P[i][j]);
    if (!foldBelowDiagonal)
        for (int i = 1; i < 3; ++i)
            for (int j = 0; j < i; ++j)
                entries[i][j] = entries[j][i];
}

int SymQuadraticForm::SolveWithLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, SymVector& P1,
                                    SymVector& P2, int& fail) const
{
    if (!algorithms)
    {
        fail = 1;
        return 0;
    }
    return algorithms->IntersectQuadraticFormLine(*this, a, b, c, P1, P2, fail);
}

// --- SymEllipse: construction ---

SymEllipse::SymEllipse(SymGeometryAlgorithms* conicAlgorithms)
    : SymEllipse(conicAlgorithms, OriginInSymConic(), SymPoint(SymScalar(1), SymScalar(0)), SymScalar(1), SymConicKind::Ellipse)
{
}

SymEllipse::SymEllipse(SymGeometryAlgorithms* conicAlgorithms, SymScalar c1, SymScalar c2, SymScalar c3,
                       SymScalar c4, SymScalar c5, SymScalar c6)
    : center(OriginInSymConic()), axisPoint(OriginInSymConic()), secondParameter(0), focus1(OriginInSymConic()), focus2(OriginInSymConic()),
      definedByPoints(false)
{
    algorithms = conicAlgorithms;
    SetCoefficients(c1, c2, c3, c4, c5, c6);
    DefiningValuesFromCoefficients(c1, c2, c3, c4, c5, c6);
}

SymEllipse::SymEllipse(SymGeometryAlgorithms* conicAlgorithms, const SymPoint& centre, const SymPoint& firstAxisPoint,
                       SymScalar s, int conicKind)
    : center(centre), axisPoint(firstAxisPoint), secondParameter(s), focus1(OriginInSymConic()), focus2(OriginInSymConic()),
      kind(conicKind)
{
    algorithms = conicAlgorithms;
    UpdateCoefficients();
}

SymEllipse::SymEllipse(SymGeometryAlgorithms* conicAlgorithms, const SymPoint& focus, const SymPoint& vertex)
    : SymEllipse(conicAlgorithms, vertex, focus, SymScalar(0), SymConicKind::Parabola)
{
}

// --- SymEllipse: accessors ---

SymScalar SymEllipse::Signed(const SymScalar& c) const
{
    return negated ? -c : c;
}

void SymEllipse::GetCoefficients(SymScalar& c1, SymScalar& c2, SymScalar& c3, SymScalar& c4, SymScalar& c5,
                                 SymScalar& c6) const
{
    c1 = a11;
    c2 = a22;
    c3 = a12;
    c4 = a13;
    c5 = a23;
    c6 = a33;
}

void SymEllipse::SetCoefficients(SymScalar c1, SymScalar c2, SymScalar c3, SymScalar c4, SymScalar c5, SymScalar c6)
{
    hasFocalEquation = false;
    a11 = c1;
    a22 = c2;
    a12 = c3;
    a13 = c4;
    a23 = c5;
    a33 = c6;
}

SymPoint SymEllipse::GetSecondAxisPoint() const
{
    SymVector n = (axisPoint - center).UnitNormal();
    SymScalar t = secondParameter.CachedValue() >= KRReal(0) ? sqrt(secondParameter) : sqrt(-secondParameter);
    return SymPoint(center + n * t);
}

SymbolicContextBase* SymEllipse::GetSymbolicContext() const
{
    return algorithms ? algorithms->context : nullptr;
}

SymScalar SymEllipse::NameIntermediate(const SymScalar& value) const
{
    SymbolicContextBase* context = GetSymbolicContext();
    return context ? context->IntroduceAngleVariable(value, 0) : value;
}

void SymEllipse::GetQuadraticForm(SymQuadraticForm& form) const
{
    form = SymQuadraticForm(algorithms, a11, a22, a12, a13, a23, a33);
}

// --- SymEllipse: conversions ---

s_ellipse SymEllipse::GetNumeric() const
{
    if (definedByPoints)
        return s_ellipse(center.GetNumeric(), axisPoint.GetNumeric(), GetSecondAxisPoint().GetNumeric(), kind);
    s_ellipse numeric(GetCoefficient1().CachedValue(), GetCoefficient2().CachedValue(),
                      GetCoefficient3().CachedValue(), GetCoefficient4().CachedValue(),
                      GetCoefficient5().CachedValue(), GetCoefficient6().CachedValue());
    if (flipped)
        numeric.flip_orientation();
    return numeric;
}

void SymEllipse::SetNumericValues(const s_ellipse& numeric, bool rescale)
{
    KRReal a, b;
    numeric.get_semi_axes(a, b);
    center.Representation().SetValues(numeric.point1.x, numeric.point1.y);
    axisPoint.Representation().SetValues(numeric.point2.x, numeric.point2.y);
    KRReal squared = b * b;
    secondParameter.SetValue(kind == SymConicKind::Hyperbola ? -squared : squared);

    KRReal c[6];
    numeric.get_coefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    SymScalar* stored[6] = {&a11, &a22, &a12, &a13, &a23, &a33};
    if (rescale)
    {
        for (int i = 0; i < 6; ++i)
        {
            KRReal old = stored[i]->CachedValue();
            if (!(fabs(c[i]) < KRReal(kScaleTolerance)) && !(fabs(old) < KRReal(kScaleTolerance)))
            {
                KRReal factor = old * c[i].Reciprocal();
                for (KRReal& value : c)
                    value = value * factor;
                break;
            }
        }
    }
    for (int i = 0; i < 6; ++i)
        stored[i]->SetValue(c[i]);
}

SymScalar SymEllipse::GetEquation() const
{
    SymScalar X(std::wstring(L"X"), KRReal(1), false);
    SymScalar Y(std::wstring(L"Y"), KRReal(1), false);
    const SymScalar* k[6] = {&a11, &a22, &a12, &a13, &a23, &a33};
    if (hasFocalEquation)
        for (int i = 0; i < 6; ++i)
            k[i] = &focal[i];
    SymScalar p = (*k[0] * X) * X;
    p += (*k[1] * Y) * Y;
    p += ((SymScalar(2) * *k[2]) * X) * Y;
    p += (SymScalar(2) * *k[3]) * X;
    p += (SymScalar(2) * *k[4]) * Y;
    p += *k[5];
    return SymScalar(RequiredArithmeticNodeMaker().MakeEquation(p, SymScalar(0), true, true), KRReal(0));
}

void SymEllipse::Transform(const SymTransform& T)
{
    SymQuadraticForm form(algorithms);
    GetQuadraticForm(form);
    form.ApplyTransformToCoefficients(T);
    SymScalar c1 = form.GetA11(), c2 = form.GetA22(), c3 = form.GetA12();
    SymScalar c4 = form.GetA13(), c5 = form.GetA23(), c6 = form.GetA33();
    DefiningValuesFromCoefficients(c1, c2, c3, c4, c5, c6);
    SetCoefficients(c1, c2, c3, c4, c5, c6);
    fociValid = false;
    definedByPoints = false;
}

void SymEllipse::SetKind(int newKind)
{
    if (newKind == kind)
        return;
    hasFocalEquation = false;
    kind = newKind;
    RecomputeDefiningValues(newKind);
    fociValid = false;
}

void SymEllipse::FlipOrientation()
{
    if (definedByPoints)
        return;
    flipped = !flipped;
    hasFocalEquation = false;
    UpdateDefiningValues();
}

// With F1 = (x1, y1), F2 = (x2, y2) and r1, r2 the distances of (X, Y) from them, r1 + r2 = s
// (or r1 - r2 = +-s) squared twice is 4 s^2 r2^2 = (s^2 + r2^2 - r1^2)^2, and r2^2 - r1^2 is
// linear in X and Y: a quadratic whose coefficients hold s only as s^2.
void SymEllipse::SetFocalEquation(const SymPoint& F1, const SymPoint& F2, const SymScalar& s)
{
    const SymScalar x1 = F1.GetX(), y1 = F1.GetY(), x2 = F2.GetX(), y2 = F2.GetY();
    const SymScalar two(2), four(4);
    const SymScalar ss = s * s;
    const SymScalar dx = x1 - x2, dy = y1 - y2;
    const SymScalar r2 = x2 * x2 + y2 * y2;
    const SymScalar q = ss + r2 - (x1 * x1 + y1 * y1);
    SymScalar k[6] = {ss - dx * dx,
                      ss - dy * dy,
                      -(dx * dy),
                      -(ss * x2 + q * dx / two),
                      -(ss * y2 + q * dy / two),
                      ss * r2 - q * q / four};
    AdoptFocalCoefficients(k);
}

// As far from the focus F as from the directrix, the line through V - w at right angles to
// w = F - V: |P - F|^2 |w|^2 = ((P - V + w).w)^2.
void SymEllipse::SetParabolaEquation(const SymPoint& focus, const SymPoint& vertex)
{
    const SymScalar fx = focus.GetX(), fy = focus.GetY();
    const SymScalar wx = fx - vertex.GetX(), wy = fy - vertex.GetY();
    const SymScalar n = wx * wx + wy * wy;
    // (D.w) for the directrix's point D = 2V - F.
    const SymScalar dw = (SymScalar(2) * vertex.GetX() - fx) * wx + (SymScalar(2) * vertex.GetY() - fy) * wy;
    SymScalar k[6] = {wy * wy, wx * wx, -(wx * wy), dw * wx - fx * n, dw * wy - fy * n, n * (fx * fx + fy * fy) - dw * dw};
    AdoptFocalCoefficients(k);
}

void SymEllipse::AdoptFocalCoefficients(SymScalar (&k)[6])
{
    // Same sign as the stored coefficients, so that both equations are positive on one side
    // of the curve: compared on the largest stored one.
    const SymScalar* stored[6] = {&a11, &a22, &a12, &a13, &a23, &a33};
    int largest = 0;
    for (int i = 1; i < 6; ++i)
        if (fabs(stored[i]->CachedValue()) > fabs(stored[largest]->CachedValue()))
            largest = i;
    const bool flip = (k[largest].CachedValue() < KRReal(0)) != (stored[largest]->CachedValue() < KRReal(0));
    for (int i = 0; i < 6; ++i)
        focal[i] = flip ? -k[i] : k[i];
    hasFocalEquation = true;
}

void SymEllipse::Reevaluate()
{
    KRRealReevaluateFunctional refresh;
    for (SymScalar* c : {&a11, &a22, &a12, &a13, &a23, &a33})
        refresh.Apply(*c);
    if (hasFocalEquation)
        for (SymScalar& c : focal)
            refresh.Apply(c);
    if (!definedByPoints)
        UpdateDefiningValues();
}
