#include "engine/facade/EquationAnalysis.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymLine.h"
#include "engine/simplify/Polynomial.h"

#include <string>

namespace
{
bool Holds(const SymScalar& expression, const SymScalar& variable)
{
    return expression.Contains(variable, true);
}

// Half a coefficient; a zero stays the plain zero.
SymScalar Half(const SymScalar& value)
{
    if (value.IsZero())
        return SymScalar(0);
    return (value * SymScalar(new RVRational(1, 2))).EvaluateIV();
}
} // namespace

EquationAnalysis::EquationAnalysis(SymGeometryAlgorithms* conicAlgorithms)
    : X(std::wstring(L"X"), KRReal(0), false), Y(std::wstring(L"Y"), KRReal(0), false), algorithms(conicAlgorithms)
{
}

SymScalar EquationSides(const EquationAnalysis& analysis, SymScalar expression)
{
    (void)analysis;
    RValue* node = expression.Node();
    if (node && node->TypeCode() == RVType::Equal)
        return node->GetOperand1() - node->GetOperand2();
    return expression;
}

bool LinearCoefficients(const EquationAnalysis& analysis, SymScalar expression, SymScalar& a, SymScalar& b,
                        SymScalar& c)
{
    if (!expression.Node())
        return false;
    try
    {
        const Polynomial inX(expression.Expand(), analysis.X);
        if (inX.Degree() > 1)
            return false;
        const SymScalar slope = inX.Coefficient(1);
        if (Holds(slope, analysis.Y) || Holds(slope, analysis.X))
            return false;
        const Polynomial inY(inX.Coefficient(0), analysis.Y);
        if (inY.Degree() > 1)
            return false;
        // A power of X the polynomial could not take (1/X, sin X) stays in a coefficient.
        const SymScalar yCoefficient = inY.Coefficient(1), constant = inY.Coefficient(0);
        for (const SymScalar* rest : {&yCoefficient, &constant})
            if (Holds(*rest, analysis.X) || Holds(*rest, analysis.Y))
                return false;
        a = slope;
        b = yCoefficient;
        c = constant;
        return true;
    }
    catch (const AlgebraException&)
    {
        return false;
    }
}

bool QuadraticCoefficients(const EquationAnalysis& analysis, SymScalar expression, SymScalar& A, SymScalar& B,
                           SymScalar& C, SymScalar& D, SymScalar& E, SymScalar& F)
{
    if (!expression.Node())
        return false;
    try
    {
        const Polynomial inX(expression.Expand(), analysis.X);
        if (inX.Degree() < 1 || inX.Degree() > 2)
            return false;
        const SymScalar a = inX.Coefficient(2);
        if (Holds(a, analysis.Y))
            return false;
        const Polynomial linear(inX.Coefficient(1), analysis.Y);
        if (linear.Degree() > 1)
            return false;
        const Polynomial constant(inX.Coefficient(0), analysis.Y);
        if (constant.Degree() > 2)
            return false;
        const SymScalar parts[6] = {a,
                                    linear.Coefficient(1),
                                    constant.Coefficient(2),
                                    linear.Coefficient(0),
                                    constant.Coefficient(1),
                                    constant.Coefficient(0)};
        // A power of X or Y the polynomials could not take (1/X, sin Y) stays in a coefficient.
        for (const SymScalar& part : parts)
            if (Holds(part, analysis.X) || Holds(part, analysis.Y))
                return false;
        A = parts[0];
        B = parts[1];
        C = parts[2];
        D = parts[3];
        E = parts[4];
        F = parts[5];
        return true;
    }
    catch (const AlgebraException&)
    {
        return false;
    }
}

bool LineFromEquation(const EquationAnalysis& analysis, SymScalar equation, SymLine& line)
{
    SymScalar a, b, c;
    if (!LinearCoefficients(analysis, EquationSides(analysis, equation), a, b, c))
        return false;
    if (a.IsZero() && b.IsZero())
        return false;
    line = SymLine(a, b, c);
    return true;
}

bool CircleFromEquation(const EquationAnalysis& analysis, SymScalar equation, SymCircle& circle)
{
    SymScalar A, B, C, D, E, F;
    if (!QuadraticCoefficients(analysis, EquationSides(analysis, equation), A, B, C, D, E, F))
        return false;
    // Without X^2 and Y^2 terms the equation is a line's, and dividing by A would divide by 0.
    if (!B.IsZero() || A.IsZero())
        return false;
    try
    {
        if (!(A - C).Expand().IsZero())
            return false;
    }
    catch (const AlgebraException&)
    {
        return false;
    }
    if (!A.IsOne())
    {
        D = (D / A).EvaluateIV();
        E = (E / A).EvaluateIV();
        F = (F / A).EvaluateIV();
    }
    circle.SetEquation(D, E, F);
    return true;
}

bool ConicFromEquation(const EquationAnalysis& analysis, SymScalar equation, SymEllipse& conic)
{
    SymScalar A, B, C, D, E, F;
    if (!QuadraticCoefficients(analysis, EquationSides(analysis, equation), A, B, C, D, E, F))
        return false;
    if (A.IsZero() && B.IsZero() && C.IsZero())
        return false;
    conic = SymEllipse(analysis.algorithms, A, C, Half(B), Half(D), Half(E), F);
    return true;
}
