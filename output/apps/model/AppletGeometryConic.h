#pragma once

// The figure's conics (ellipses, hyperbolas, parabolas) in an exported app: the six
// coefficients of A x^2 + B y^2 + 2 C x y + 2 D x + 2 E y + F = 0 as the variables name + "A"
// to "F", handed to the runtime's drawConic, which finds the curve's kind and draws what can be
// drawn of it (also a line pair, nothing for an empty conic). Only the HTML and Lua apps draw
// conics; no target's bounds grow for one.
//
// A conic that a draggable point rides on, or that a parametric curve of the figure is built
// on, is marked by the generation driver (declareParametricForm). Its declaration then writes
// two functions of one parameter, name + "X" and name + "Y" of name + "T", its points in the
// engine's own parametrisation, through the target's code generator. The generator keeps its
// auxiliary text for the whole declaration section and the declaration appends all of it, so
// an earlier conic's functions may stand in the app again: they define the same functions.

#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>

class AppletGeometryConic : public AppletGeometryObject
{
};

class SymScalarAppletGeometryConic : public AppletGeometryConic
{
public:
    SymScalarAppletGeometryConic(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d,
                                 const SymScalar& e, const SymScalar& f)
        : coefficientA(a), coefficientB(b), coefficientC(c), coefficientD(d), coefficientE(e), coefficientF(f)
    {
    }

    std::wstring GetAName() const { return name + L"A"; }
    std::wstring GetBName() const { return name + L"B"; }
    std::wstring GetCName() const { return name + L"C"; }
    std::wstring GetDName() const { return name + L"D"; }
    std::wstring GetEName() const { return name + L"E"; }
    std::wstring GetFName() const { return name + L"F"; }
    std::wstring GetParameterName() const { return name + L"T"; }
    std::wstring GetXFunctionName() const { return name + L"X"; }
    std::wstring GetYFunctionName() const { return name + L"Y"; }

    // A to F, then the condition.
    void CollectDefinitions(SymScalarList& definitions) override;
    // Both run WriteParametricFunctions; the generator decides the language.
    void WriteJavaScriptDeclaration(IndentWriter& w, CodeGenerator& generator) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaDeclaration(IndentWriter& w, CodeGenerator& generator) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    bool HasVisibilityCondition() const override { return hasVisibilityCondition; }

    // When marked and standing for a central conic of the engine: the X and Y functions
    // through the generator's user-function writer (which writes each name once), then the
    // generator's whole auxiliary text appended as it stands. Nothing otherwise, nor for a
    // generator outside the C family.
    virtual void WriteParametricFunctions(IndentWriter& w, CodeGenerator& generator);

    SymScalar coefficientA;
    SymScalar coefficientB;
    SymScalar coefficientC;
    SymScalar coefficientD;
    SymScalar coefficientE;
    SymScalar coefficientF;
    bool declareParametricForm = false;
    SymScalar visibilityCondition;
    bool hasVisibilityCondition = false;

private:
    // The six variable names joined by ", ".
    std::wstring CoefficientNames() const;
};
