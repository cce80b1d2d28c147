// Polynomials with expression coefficients, and the polynomial operations on expressions.

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/PolynomialOperations.h"
#include "engine/simplify/Polynomial.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <string>

using namespace algebra_building;

namespace
{
SymScalar X()
{
    return Var(L"x", 3.0);
}
SymScalar Y()
{
    return Var(L"y", 5.0);
}
}

TEST(PolynomialProbe, Print)
{
    SymScalar x = X();
    SymScalar y = Y();
    SymScalar x2m1 = Evaluated(Sum({Pow(x, Int(2)), Int(-1)}));
    SymScalar xm1 = Evaluated(Sum({x, Int(-1)}));
    SymScalar sq = Evaluated(Sum({Pow(x, Int(2)), Product({Int(2), x}), Int(1)}));
    std::wcout << Text(PolynomialQuotient(x2m1, xm1)) << std::endl;
    std::wcout << Text(PolynomialGCD(x2m1, sq)) << std::endl;
    std::wcout << Text(PolynomialGCD(x, y)) << std::endl;
    SymScalar cubic = Evaluated(Sum({Pow(x, Int(3)), Product({Int(-1), Pow(x, Int(2))})}));
    std::wcout << Text(cubic.SquareFreeFactor(x)) << std::endl;
    SymScalar lin = Evaluated(Sum({Product({Int(2), x}), Product({Int(2), y})}));
    std::wcout << Text(lin.FactorOutCommonFactor()) << std::endl;
    SymScalar xp1 = Evaluated(Sum({x, Int(1)}));
    SymScalar other = xp1;
    SymScalar common;
    SymScalar r = x2m1.Node()->CancelCommonFactor(other, common, 0);
    std::wcout << Text(r) << L" " << Text(other) << L" " << Text(common) << std::endl;
    std::wcout << Text(Evaluated(Sum({Product({Int(2), x}), Int(2)})).FactorLite(true, false)) << std::endl;
    std::wcout << Text(Evaluated(Sum({Pow(x, Int(-1)), Pow(y, Int(-1))})).FactorLite(false, false)) << std::endl;
    SymScalar a = Evaluated(Sum({Product({Pow(x, Int(2)), y}), y}));
    SymScalar b = Evaluated(Product({x, Pow(y, Int(3))}));
    std::wcout << Text(BestCommonVariable(a, b)) << std::endl;
    SymScalar mv1 = Evaluated(Sum({Product({x, y}), Product({Int(-1), y}), x, Int(-1)}));
    SymScalar s1 = Evaluated(Sum({Pow(x, Int(2)), Product({Int(-1), Pow(y, Int(2))})}));
    SymScalar s2 = Evaluated(Sum({Pow(x, Int(2)), Product({Int(2), x, y}), Pow(y, Int(2))}));
    std::wcout << Text(PolynomialGCD(s1, s2)) << L" " << Text(PolynomialQuotient(s1, Evaluated(Sum({x,y})))) << std::endl;
    SymScalar half = Evaluated(Sum({Product({Rational(1,2), x}), Rational(1,3)}));
    Polynomial ph(half, x);
    std::wcout << Text(ph.List().Coefficient(1)) << L" " << Text(ph.List().Coefficient(0)) << L" " << Text(ph.Factor()) << L" " << Text(ph.Coefficient(1)) << L" " << Text(ph.ToSymScalar()) << std::endl;
    SymScalarList roots;
    Polynomial quartic(Evaluated(Sum({Pow(x, Int(4)), Product({Int(-5), Pow(x, Int(2))}), Int(4)})), x);
    std::wcout << quartic.List().PowerGcd() << quartic.Solve(roots) << roots.AsString(0) << std::endl;
    std::wcout << Text(PolynomialGCD(mv1, Evaluated(Sum({Product({x, y}), Int(-1), Product({Int(-1),x}), y})))) << std::endl;
}
