#include "engine/Engine.h"

#include "engine/algebra/ArithmeticNodes.h"
#include "engine/algebra/RValueFactory.h"
#include "engine/constructions/ConstructionStepFactory.h"
#include "engine/geometry/SymVector.h"
#include "engine/mathlayout/MathLayoutFactory.h"
#include "engine/mathlayout/MathMLContentReader.h"
#include "engine/numeric/ExpressionRoots.h"
#include "engine/numeric/InterpolateFunction.h"
#include "engine/numeric/SymScalarFunction.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/simplify/AlgebraicRewriting.h"
#include "engine/simplify/CurveImplicitizer.h"
#include "engine/simplify/FactorList.h"
#include "engine/simplify/Polynomial.h"
#include "engine/simplify/StagedSimplification.h"

namespace
{
// Content MathML names functions the way typed text does, and a name no table knows is the
// user's own function, as in a document that defines it.
SymExpression ApplyParserNamedFunction(const std::wstring& name, const SymExpression& argument)
{
    AlgebraParser parser(true);
    return parser.ApplyNamedFunction(name, argument);
}
} // namespace

void StartEngine()
{
    RegisterNodeClasses();
    RegisterArithmeticNodes();
    RegisterVectorMakers();
    RegisterFactorLists();
    RegisterMathLayout();
    RegisterInertMarks();
    RegisterPolynomials();
    RegisterNumericDerivatives();
    RegisterExpressionRootSearch();
    RegisterInterpolateFunctions();
    RegisterStagedSimplification();
    RegisterNamedFunctionApplier(&ApplyParserNamedFunction);
    RegisterCurveImplicitizers();
    RegisterConstructionSteps();
}
