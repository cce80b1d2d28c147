#pragma once

// The generators of the app programs' recompute functions. An app keeps its measured values in
// variables of its own; the function the app writers generate ("recalcGeometry" of the HTML
// and Lua apps, "GeometryRecalc" of the Java applet) takes no parameters and assigns those
// variables from their definitions after the intermediate values. The auxiliary functions it
// needs keep their parameters (the parameter lists look at inAuxiliaryFunction).
//
// JavaScriptNoMathCodeGenerator writes JavaScript whose math functions carry no "Math."
// prefix: the editable text of a user function in the HTML app, evaluated where the app
// supplies those names.

#include "output/codegen/CFamilyGenerators.h"
#include "output/codegen/LuaCodeGenerator.h"

// The one rule by which every app names a document's variable, its recompute code and its
// controls alike: the words of all three app languages (C's and Java's, which the Java and
// JavaScript apps keep, and Lua's), the app runtimes' names, the names the app programs fix and
// the browser's globals are kept from being identifiers in every app, so a variable is spelled
// the same whichever app is written ("end" is end_2 in each, "wrld" wrld_2, "location"
// location_2).
void ExcludeAppWords(CodeIdentifiers& identifiers);
// The identifier the app generators give the spelling of a name (its code form, the printers'
// spelling) when nothing else has claimed it: the spelling when it is valid and no app word,
// else its characters made valid and "_2", "_3", ... appended as CodeIdentifiers does.
std::wstring AppIdentifier(const std::wstring& spelling);

class JavaAppletCodeGenerator : public JavaCodeGenerator
{
public:
    JavaAppletCodeGenerator();
    // "infinity", "(-infinity)" or "indeterminate", the words the app runtimes define.
    std::wstring NonFiniteText(const KRReal& value) override;
    // Values exported as functions are left out: Java has no nested methods.
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    virtual void WriteParameterListClose(IndentWriter& w);
};

class JavaScriptAppletCodeGenerator : public JavaScriptCodeGenerator
{
public:
    JavaScriptAppletCodeGenerator();
    std::wstring NonFiniteText(const KRReal& value) override;
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;
    virtual void WriteParameterListClose(IndentWriter& w);
};

class LuaAppletCodeGenerator : public LuaCodeGenerator
{
public:
    LuaAppletCodeGenerator();
    std::wstring NonFiniteText(const KRReal& value) override;
    // The app function's list is only ")"; an auxiliary function's has its parameters.
    void WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs, IndentWriter& w) override;
    // Only the intermediate values' declarations, the first one on the head's line.
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;
    // The outputs assigned from their definitions as they stand, then "end".
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;
    virtual void WriteParameterListClose(IndentWriter& w);
};

class JavaScriptNoMathCodeGenerator : public JavaScriptCodeGenerator
{
public:
    JavaScriptNoMathCodeGenerator();
    std::wstring Atan2Name() override { return L"atan2"; }
    std::wstring PowerName() override { return L"pow"; }
    std::wstring AbsName() override { return L"abs"; }
    std::wstring UnaryFunctionName(UnaryRValue& node) override;
    bool HasInverseHyperbolic() override { return true; }
    bool HasHyperbolic() override { return true; }
};
