#include "engine/Engine.h"

#include "engine/algebra/ArithmeticNodes.h"
#include "engine/algebra/RValueFactory.h"
#include "engine/geometry/SymVector.h"
#include "engine/mathlayout/MathLayoutFactory.h"
#include "engine/numeric/ExpressionRoots.h"
#include "engine/numeric/InterpolateFunction.h"
#include "engine/numeric/SymScalarFunction.h"
#include "engine/simplify/AlgebraicRewriting.h"
#include "engine/simplify/CurveImplicitizer.h"
#include "engine/simplify/FactorList.h"
#include "engine/simplify/Polynomial.h"
#include "engine/simplify/StagedSimplification.h"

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
    RegisterCurveImplicitizers();
}
