#include "engine/simplify/CurveImplicitizer.h"

#include "engine/algebra/Product.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRList.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/simplify/Polynomial.h"
#include "engine/simplify/StagedSimplification.h"
#include "engine/simplify/Strategies.h"

namespace
{
SymScalar EvaluatedInCurveImplicitizer(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

SymScalar PlaneVariableInCurveImplicitizer(const wchar_t* name)
{
    return SymScalar(std::wstring(name), KRReal(1), false);
}

SymScalar UniqueCopyInCurveImplicitizer(const SymScalar& expression)
{
    SymScalar copy = expression;
    copy.MakeUnique();
    return copy;
}

int TypeOfInCurveImplicitizer(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->TypeCode() : -1;
}

// The atoms of N and of D that contain u, in canonical order without repeats.
void CollectAtoms(OrderedSymScalarList& atoms, const SymScalar& numerator, const SymScalar& denominator,
                  const SymScalar& u)
{
    atoms.DeleteAll();
    numerator.PolyVarListContaining(atoms, u);
    denominator.PolyVarListContaining(atoms, u);
}

bool HasTrigonometricAtom(const OrderedSymScalarList& atoms)
{
    for (int type : {RVType::Sin, RVType::Cos, RVType::Cosh, RVType::Sinh})
        for (const SymScalar& atom : atoms)
            if (TypeOfInCurveImplicitizer(atom) == type)
                return true;
    return false;
}

bool HoldsXOrY(const SymScalar& factor, const SymScalar& X, const SymScalar& Y)
{
    return factor.Contains(X, false) || factor.Contains(Y, false);
}

// The base of a power, anything else itself.
SymScalar WithoutExponent(const SymScalar& factor)
{
    if (TypeOfInCurveImplicitizer(factor) == RVType::Power)
        return factor.Node()->GetOperand1();
    return factor;
}

// The simplifier's implicitize requests reach the implicitizer through a curve value.
class ImplicitizationThroughCurves : public CurveImplicitization
{
public:
    bool Implicitize(const SymScalar& x, const SymScalar& y, const SymScalar& parameter, SymScalar& equation) override
    {
        return SymParametricCurve(x, y, parameter).Implicitize(equation);
    }
};
} // namespace

bool ParametricImplicitizer::Implicitize(const SymParametricCurve& curve, SymScalar& result)
{
    const SymScalar& t = curve.GetParameter();
    SymScalar X = PlaneVariableInCurveImplicitizer(L"X");
    SymScalar Y = PlaneVariableInCurveImplicitizer(L"Y");
    SymScalar px = UniqueCopyInCurveImplicitizer(curve.GetX());
    SymScalar py = UniqueCopyInCurveImplicitizer(curve.GetY());
    // Every dependence on t made visible.
    px = px.SubstituteIVContaining(t);
    py = py.SubstituteIVContaining(t);
    ExpandAndSinSquaredRemovalMorpher expander(RVType::Sin, RVType::Cosh);
    expander.TryMorphEverywhere(px);
    expander.TryMorphEverywhere(py);
    SymScalar ux = t;
    SymScalar uy = t;
    SymScalar qx = UniqueCopyInCurveImplicitizer(px);
    SymScalar qy = UniqueCopyInCurveImplicitizer(py);

    CanonicalComparison canonical;
    if (CoordinatePolynomial(px, X, ux) && CoordinatePolynomial(py, Y, uy) &&
        ux.Compare(uy, canonical) == Order::Equal)
    {
        SymScalar F = EliminateParameter(px, py, ux);
        result = CleanImplicitPolynomial(F, X, Y);
        return true;
    }
    // y is tried first: when it is linear in t the equation is solved for X.
    if (SolveLinearParameter(t, qy, Y, qx, X, result))
        return true;
    return SolveLinearParameter(t, qx, X, qy, Y, result);
}

bool ParametricImplicitizer::CoordinatePolynomial(SymScalar& p, SymScalar V, SymScalar& u)
{
    try
    {
        p = p.Normalize();
        SymScalar N;
        SymScalar D;
        p.SplitFraction(N, D);
        OrderedSymScalarSet atoms;
        CollectAtoms(atoms, N, D, u);
        if (HasTrigonometricAtom(atoms))
        {
            N = TanHalfAngleForm(N, u);
            D = TanHalfAngleForm(D, u);
            p = EvaluatedInCurveImplicitizer(N / D).Normalize();
            p.SplitFraction(N, D);
            CollectAtoms(atoms, N, D, u);
        }
        if (HasRootOrAbsAtom(atoms))
        {
            // Squared on both sides, so that N/D = V still holds.
            SymScalar two(2);
            N = pow(N, two);
            D = pow(D, two);
            V = pow(V, two);
            p = EvaluatedInCurveImplicitizer(N / D).Expand().Normalize();
            p.SplitFraction(N, D);
            CollectAtoms(atoms, N, D, u);
        }
        if (atoms.Count() > 1)
            return false;
        SymScalar atom;
        if (atoms.PopFront(atom))
            u = atom;
        p = EvaluatedInCurveImplicitizer(N - D * V);
        return true;
    }
    catch (const AlgebraException&)
    {
        return false;
    }
}

SymScalar ParametricImplicitizer::TanHalfAngleForm(const SymScalar& expression, const SymScalar& angle)
{
    SymScalar e = expression.TrigExpand();
    e = e.TanHalfAngleSubstitution(angle);
    e = EvaluatedInCurveImplicitizer(e);
    e = e.Expand();
    return e.Normalize();
}

bool ParametricImplicitizer::HasRootOrAbsAtom(const OrderedSymScalarList& atoms)
{
    for (const SymScalar& atom : atoms)
    {
        int type = TypeOfInCurveImplicitizer(atom);
        if ((type == RVType::Power && atom.IsEvenRoot()) || type == RVType::Fabs)
            return true;
    }
    return false;
}

SymScalar ParametricImplicitizer::EliminateParameter(const SymScalar& P1, const SymScalar& P2, const SymScalar& u)
{
    Polynomial Q1 = Polynomial(P1, u).DivideOutLowestPower();
    Polynomial Q2 = Polynomial(P2, u).DivideOutLowestPower();
    SymScalar F = EvaluatedInCurveImplicitizer(Polynomial::Resultant(Q1, Q2));
    return F.Expand();
}

bool ParametricImplicitizer::SolveLinearParameter(const SymScalar& t, SymScalar A, const SymScalar& VA, SymScalar B,
                                                  const SymScalar& VB, SymScalar& result)
{
    A.MakeUnique();
    B.MakeUnique();
    Polynomial Q(A, t);
    if (Q.IsEmpty() || Q.Degree() != 1)
        return false;
    SymScalar a1 = Q.Coefficient(1);
    SymScalar a0 = Q.Coefficient(0);
    if (a1.Contains(t, false) || a0.Contains(t, false))
        return false;
    SymScalar s = (VA - a0) / a1;
    SymScalar R = EvaluatedInCurveImplicitizer(B.Substitute(t, s, IntermediateVariables::Rewrite));
    result = MakeEquation(VB, R);
    return true;
}

SymScalar ParametricImplicitizer::CleanImplicitPolynomial(const SymScalar& F, const SymScalar& X, const SymScalar& Y)
{
    Polynomial Q(F, X);
    // The factor that cleared rational coefficients is constant content too.
    Q.TakeFactor();
    SymScalar content = Q.Content();
    SymScalar G = content.Contains(Y, false) ? F : Q.ToExpression();
    const SymScalar& v = G.Contains(X, false) ? X : Y;
    G = G.SquareFreeFactor(v);
    switch (TypeOfInCurveImplicitizer(G))
    {
    case RVType::Power:
        return WithoutExponent(G);
    case RVType::Product:
    {
        SymScalar product(1);
        for (const SymScalar& factor : ProductRValue::From(G.Node())->Operands())
            if (HoldsXOrY(factor, X, Y))
                product = product * WithoutExponent(factor);
        return product;
    }
    default:
        return G;
    }
}

void RegisterCurveImplicitizers()
{
    // Stateless, so one instance serves every thread.
    static ParametricImplicitizer implicitizer;
    static ImplicitizationThroughCurves throughCurves;
    RegisterCurveImplicitizer(&implicitizer);
    RegisterCurveImplicitization(&throughCurves);
}
