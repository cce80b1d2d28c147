#include "engine/numeric/ExpressionRoots.h"

#include "engine/algebra/SolveRequests.h"
#include "engine/numeric/RootFinders.h"
#include "engine/numeric/SymScalarFunction.h"

namespace
{
class BisectionExpressionRootSearch : public NumericRootSearch
{
public:
    int FindRoot(const SymScalar& expression, const SymScalar& variable, const KRRealRange& range,
                 const KRReal& xTolerance, const KRReal& valueTolerance, int attempts, const KRReal& growth, int domain,
                 KRReal& root) override
    {
        SymScalarFunction function(expression, variable);
        UnknownDomainBisectionRootFinder finder(function, range.lower, range.upper, xTolerance, valueTolerance,
                                                attempts, growth, domain);
        return finder.FindRoot(root);
    }
};
} // namespace

void RegisterExpressionRootSearch()
{
    // Stateless, so one instance serves every thread.
    static BisectionExpressionRootSearch search;
    RegisterNumericRootSearch(&search);
}
