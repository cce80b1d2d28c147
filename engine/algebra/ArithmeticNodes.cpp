#include "engine/algebra/ArithmeticNodes.h"

#include "engine/algebra/ATan2.h"
#include "engine/algebra/Functions.h"
#include "engine/algebra/InverseFunctions.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/SignFunctions.h"
#include "engine/algebra/Sum.h"
#include "engine/core/Builders.h"

#include <cstdlib>

namespace
{
class AlgebraNodeMaker : public ArithmeticNodeMaker
{
public:
    NaryRValue* MakeSum(const SymScalar& a, const SymScalar& b) override { return new SumRValue(a, b); }
    NaryRValue* MakeSum(const SymScalarList& terms) override { return new SumRValue(terms); }
    NaryRValue* MakeProduct(const SymScalar& a, const SymScalar& b) override { return new ProductRValue(a, b); }
    NaryRValue* MakeProduct(const SymScalarList& factors) override { return new ProductRValue(factors); }
    RValue* MakePower(const SymScalar& base, const SymScalar& exponent) override
    {
        return new PowerRValue(base, exponent);
    }
    RValue* MakeFunction(ElementaryFunction function, const SymScalar& a, bool degrees) override
    {
        switch (function)
        {
        case ElementaryFunction::Log: return new LogRValue(a);
        case ElementaryFunction::Exp: return new ExpRValue(a);
        case ElementaryFunction::Sin: return new SinRValue(a, degrees);
        case ElementaryFunction::Cos: return new CosRValue(a, degrees);
        case ElementaryFunction::Tan: return new TanRValue(a, degrees);
        case ElementaryFunction::Sinh: return new SinhRValue(a);
        case ElementaryFunction::Cosh: return new CoshRValue(a);
        case ElementaryFunction::Tanh: return new TanhRValue(a);
        case ElementaryFunction::ASin: return new ASinRValue(a);
        case ElementaryFunction::ACos: return new ACosRValue(a);
        case ElementaryFunction::ATan: return new ATanRValue(a);
        case ElementaryFunction::ASinh: return new ASinhRValue(a);
        case ElementaryFunction::ACosh: return new ACoshRValue(a);
        case ElementaryFunction::ATanh: return new ATanhRValue(a);
        case ElementaryFunction::Fabs: return new FabsRValue(a);
        case ElementaryFunction::Signum: return new SignumRValue(a);
        case ElementaryFunction::Floor: return new FloorRValue(a);
        case ElementaryFunction::Ceil: return new CeilRValue(a);
        }
        // Every enumerator is handled above; a value outside them is a programming error.
        std::abort();
    }
    RValue* MakeATan2(const SymScalar& y, const SymScalar& x) override { return new ATan2RValue(y, x); }
    RValue* MakePiecewiseIf(const SymScalar& left, const SymScalar& right, const SymScalar& value,
                            const SymScalar& otherwise, int relation) override
    {
        SymScalar condition(new InequalityRValue(left, right, relation));
        SymScalar piece(new PieceRValue(value, condition));
        return new PiecewiseRValue(piece, SymScalar(new OtherwiseRValue(otherwise)));
    }
    RValue* MakeEquation(const SymScalar& left, const SymScalar& right, bool marked, bool normalizable) override
    {
        return new EqualRValue(left, right, marked, normalizable);
    }
    RValue* MakeIfZero(const SymScalar& test, const SymScalar& zeroValue, const SymScalar& generalValue) override
    {
        return new IfZeroRValue(test, zeroValue, generalValue);
    }
};
}

void RegisterArithmeticNodes()
{
    // Stateless, so one instance serves every thread.
    static AlgebraNodeMaker maker;
    RegisterArithmeticNodeMaker(&maker);
}
