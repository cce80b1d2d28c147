#include "engine/algebra/ArithmeticNodes.h"

#include "engine/algebra/Power.h"
#include "engine/algebra/Product.h"
#include "engine/algebra/Sum.h"
#include "engine/core/Builders.h"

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
};
}

void RegisterArithmeticNodes()
{
    // Stateless, so one instance serves every thread.
    static AlgebraNodeMaker maker;
    RegisterArithmeticNodeMaker(&maker);
}
