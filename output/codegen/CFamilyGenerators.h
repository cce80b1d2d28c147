#pragma once

// The generators of the targets with C-like statements: C, C++, C#, Java, JavaScript and
// ActionScript. CCodeGenerator adds the statement, loop, conditional, declaration and block
// operations that the auxiliary functions and the differential-equation function are built
// from; each class below overrides only the texts its target spells differently.
//
//   CCodeGenerator
//   |- CppCodeGenerator          out-parameters by reference
//   |- CSharpCodeGenerator       out parameters, Math.* names, locals initialised
//   |- JavaCodeGenerator         Math.* names, vectors returned in an array, the app flag
//      |- JavaScriptCodeGenerator    untyped parameters, var locals
//      |- ActionScriptCodeGenerator  :Number annotations

#include "output/codegen/CodeGenerator.h"

#include <vector>

class KRReal;
class SymFunction;

// The words each family's generators keep from being identifiers (ReserveWords): C's, with the
// library names its texts call, then the words the Java family adds.
const std::vector<const wchar_t*>& CReservedWords();
const std::vector<const wchar_t*>& JavaReservedWords();

class CCodeGenerator : public CodeGenerator
{
public:
    CCodeGenerator();

    // True while an auxiliary function is written; its writers save, set and restore it.
    bool inAuxiliaryFunction = false;

    // --- the operations the C family adds ---
    virtual std::wstring OutParameterName(const std::wstring& output);
    virtual void WriteStatement(const std::wstring& left, const std::wstring& right, IndentWriter& w);
    virtual std::wstring CallText(const std::wstring& functionName, const SymScalarList& arguments);
    virtual void BeginForLoop(const std::wstring& variable, const std::wstring& first, const std::wstring& last,
                              const std::wstring& step, IndentWriter& w);
    virtual void EndForLoop(const std::wstring& variable, IndentWriter& w);
    virtual void BeginIf(const std::wstring& condition, IndentWriter& w);
    virtual void WriteElse(IndentWriter& w);
    virtual void EndIf(IndentWriter& w);
    virtual void DeclareLocalWithValue(const std::wstring& name, const std::wstring& value, IndentWriter& w);
    virtual void DeclareLocal(const std::wstring& name, IndentWriter& w);
    virtual void DeclarePrototype(const std::wstring& functionName, const std::wstring& parameterText);
    virtual void WriteReturnAndClose(const std::wstring& functionName, const std::wstring& expression, IndentWriter& w);
    virtual void WriteODEFunctionHead(const std::wstring& derivativeArrayName, const std::wstring& functionName,
                                      const std::wstring& stateArrayName, const std::wstring& timeText,
                                      IndentWriter& w);
    // --- the differential-equation function (ODEFunction.cpp) ---
    // The function filling the derivative array from the state array and the time: the free
    // variables as locals, the outputs and intermediate values declared and assigned, then
    // each output copied into the derivative array.
    std::wstring WriteODEFunction(ODEListRValue& list, const std::wstring& functionName,
                                  const std::wstring& derivativeArrayName,
                                  const std::wstring& stateArrayName) override;
    // One state (X[i], defined as y_i(t)) and one output (Y + i, defined as the right side)
    // per equation y_i'(t) = r_i, i the equation's position in the list from IndexBase; the
    // time is the variable the left sides apply to. Other elements give nothing.
    void BuildODEVariables(ODEListRValue& list, const std::wstring& derivativeArrayName,
                           const std::wstring& stateArrayName, SymScalarList& outputs, SymScalarList& states,
                           SymScalar& time);
    // Each output replaced by a private copy whose right side reads the state array where it
    // applied a state function to the time; the caller's equations are not changed.
    void ReplaceStateFunctions(SymScalarList& outputs, const SymScalarList& states);
    // One copy per output into the derivative array at the output's list position, then the
    // block's closing. The text argument is not used.
    virtual void WriteODEOutputs(const std::wstring& derivativeArrayName, const SymScalarList& outputs,
                                 const std::wstring& text, IndentWriter& w);
    virtual std::wstring ArrayTypeText() { return L"double* "; }
    virtual std::wstring ScalarTypeText() { return L"double "; }
    virtual void WriteBlockOpen(IndentWriter& w);
    virtual void WriteBlockClose(IndentWriter& w);

    // --- the auxiliary functions (AuxiliaryFunctions.cpp) ---
    // The summation function of F over the index, its call text. P holds F's parameters; the
    // bounds' own variables, which the summand need not use, are parameters of the sum too.
    std::wstring WriteSumFunction(const std::wstring& function, const SymScalarList& parameters, const SymScalar& index,
                                  const std::wstring& lower, const std::wstring& upper, IndentWriter& w,
                                  const SymScalarList& boundVariables = SymScalarList());
    // The Simpson-rule integration function of F over the variable, its call text.
    std::wstring WriteIntegralFunction(const std::wstring& function, const SymScalarList& parameters,
                                       const SymScalar& variable, const SymScalar& lower, const SymScalar& upper,
                                       IndentWriter& w);
    // Writes the user function (form 0: self-contained; 1: the app's, free variables left to
    // the program) in front of the auxiliary text once; whether it wrote it now.
    bool WriteUserFunction(const SymFunction& function, int form);
    int WriteOneParameterFunction(const std::wstring& name, const SymScalar& definition, const SymScalar& parameter,
                                  IndentWriter& w, int form, int headForm);
    bool WriteDerivativeOfFunction(const SymFunction& derivative, IndentWriter& w);
    // The central difference of f at x with the step 0.00001.
    void WriteDerivativeFunction(const std::wstring& name, const std::wstring& function, const std::wstring& parameter,
                                 IndentWriter& w);
    void AddPrototypeLine(const std::wstring& line);
    void WriteTermFunction(const std::wstring& function, const SymScalar& term, const SymScalar& running,
                           SymScalarList& parameters, IndentWriter& w);
    // The identifier a user function is written and called as.
    std::wstring UserFunctionName(const SymFunction& function);

    // The target's literal of a number a valued declaration writes: up to 8 significant
    // digits, "0.0" below 1e-12, and the target's own infinities and not-a-number.
    virtual std::wstring NumberLiteral(const KRReal& value);

    // --- CodeGenerator ---
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;
    void WriteAssignment(const SymScalar& intermediate, IndentWriter& w) override;
    std::wstring ExpressionText(const SymScalar& scalar) override;
    void DeclareMeasuredVariable(const SymScalar& variable, IndentWriter& w) override;
    void DeclareValuedVariable(const SymScalar& variable, IndentWriter& w) override;
    void DeclareIntermediateVariable(const SymScalar& intermediate, IndentWriter& w) override;
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast) override;
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;
    void WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                IndentWriter& w) override;
    void WriteReturn(const std::wstring& name, const SymScalar& scalar, IndentWriter& w) override;
    std::wstring AbsName() override { return L"fabs"; }
    std::wstring UnaryFunctionName(UnaryRValue& node) override;
    std::wstring SumText(UnevaluatedSumRValue& node) override;
    std::wstring IntegralText(IntegralRValue& node) override;
    std::wstring FunctionApplicationText(FunctionApplication& node) override;
    int WriteAuxiliaryFunction(const std::wstring& name, const SymScalar& expression, const SymScalar& variable,
                               IndentWriter& w) override;

protected:
    class AuxiliaryScope;
    // The flag's value outside each helper function being written, innermost last.
    std::vector<bool> callerAuxiliary_;
    // The call of a helper function as the code that calls it writes it: the arguments in
    // the caller's identifiers.
    std::wstring CallerText(const std::wstring& functionName, const SymScalarList& arguments);
    // The list positions of the outputs BuildODEVariables made, in the outputs' order.
    std::vector<int> odePositions_;
    // The outputs and intermediate values of the function and its free variables without the
    // time; false when the list holds no equation of the expected form.
    bool CollectODEFunction(ODEListRValue& list, const std::wstring& derivativeArrayName,
                            const std::wstring& stateArrayName, SymScalarList& outputs, SymScalarList& parameters,
                            SymScalarList& intermediates, SymScalar& time);
    std::wstring DefaultFunctionName() override { return L"f"; }
    // The parameter line's end: " )" after the last parameter when no output follows.
    static std::wstring ParameterEnd(bool isLast, bool hasOutputs) { return isLast && !hasOutputs ? L" )" : L" ,"; }
    // The output name of an output handle (the intermediate value's name).
    std::wstring OutputName(const SymScalar& output) { return CodeText(output); }
    // The type word in front of a value parameter or local.
    virtual std::wstring OutParameterType() { return L"double "; }
    // C's infinities and not-a-number (math.h).
    virtual std::wstring PlusInfinity() { return L"INFINITY"; }
    virtual std::wstring MinusInfinity() { return L"-INFINITY"; }
    virtual std::wstring NotANumber() { return L"NAN"; }
};

class CppCodeGenerator : public CCodeGenerator
{
public:
    CppCodeGenerator();
    std::wstring OutParameterName(const std::wstring& output) override;

protected:
    std::wstring OutParameterType() override { return L"double &"; }
};

class CSharpCodeGenerator : public CCodeGenerator
{
public:
    CSharpCodeGenerator();
    std::wstring OutParameterName(const std::wstring& output) override;
    void DeclareLocal(const std::wstring& name, IndentWriter& w) override;
    void DeclarePrototype(const std::wstring&, const std::wstring&) override {}
    std::wstring ArrayTypeText() override { return L"double[] "; }
    std::wstring PiText() override { return L"Math.PI"; }
    std::wstring Atan2Name() override { return L"Math.Atan2"; }
    std::wstring PowerName() override { return L"Math.Pow"; }
    std::wstring AbsName() override { return L"Math.Abs"; }
    std::wstring UnaryFunctionName(UnaryRValue& node) override;

protected:
    std::wstring OutParameterType() override { return L"out double "; }
    std::wstring PlusInfinity() override { return L"double.PositiveInfinity"; }
    std::wstring MinusInfinity() override { return L"double.NegativeInfinity"; }
    std::wstring NotANumber() override { return L"double.NaN"; }
};

class JavaCodeGenerator : public CCodeGenerator
{
public:
    JavaCodeGenerator();

    // The app flag: powers through the runtime's safePow, and the app procedures without
    // parameters and output copies.
    bool appFlag = false;
    void SetSafePower(bool app) override { appFlag = app; }

    int WriteVectorFunction(const std::wstring& name, const SymVector& vector, IndentWriter& w) override;
    // Stores the two outputs into the array and closes the procedure.
    virtual void WriteArrayReturn(const std::wstring& arrayName, const SymScalar& x, const SymScalar& y,
                                  IndentWriter& w);

    void WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs, IndentWriter& w) override;
    void WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w) override;
    void WriteArrayParameter(const std::wstring& arrayName, IndentWriter& w) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;
    void WriteArrayProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters) override;
    void DeclareLocal(const std::wstring& name, IndentWriter& w) override;
    void DeclarePrototype(const std::wstring&, const std::wstring&) override {}
    std::wstring ArrayTypeText() override { return L"double[] "; }
    std::wstring PiText() override { return L"Math.PI"; }
    std::wstring Atan2Name() override { return L"Math.atan2"; }
    std::wstring PowerName() override { return appFlag ? L"safePow" : L"Math.pow"; }
    std::wstring AbsName() override { return L"Math.abs"; }
    std::wstring UnaryFunctionName(UnaryRValue& node) override;
    bool HasHyperbolic() override { return false; }

protected:
    // Whether the parameter list is the app procedure's: no parameters, only the ")".
    bool AppParameterList() const { return appFlag && !inAuxiliaryFunction; }
    std::wstring PlusInfinity() override { return L"Double.POSITIVE_INFINITY"; }
    std::wstring MinusInfinity() override { return L"Double.NEGATIVE_INFINITY"; }
    std::wstring NotANumber() override { return L"Double.NaN"; }
};

class JavaScriptCodeGenerator : public JavaCodeGenerator
{
public:
    JavaScriptCodeGenerator();
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast) override;
    void WriteArrayParameter(const std::wstring& arrayName, IndentWriter& w) override;
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteArrayProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters) override;
    std::wstring LambdaPrefix(const std::wstring& parameter) override;
    std::wstring LambdaSuffix() override { return L"}"; }
    void DeclareLocalWithValue(const std::wstring& name, const std::wstring& value, IndentWriter& w) override;
    void DeclareLocal(const std::wstring& name, IndentWriter& w) override;
    std::wstring ArrayTypeText() override { return L" "; }
    std::wstring ScalarTypeText() override { return L" "; }
    // "function ODEFunction(t,ODEX,ODEY)": no types and no "void".
    void WriteODEFunctionHead(const std::wstring& derivativeArrayName, const std::wstring& functionName,
                              const std::wstring& stateArrayName, const std::wstring& timeText,
                              IndentWriter& w) override;

protected:
    std::wstring PlusInfinity() override { return L"Infinity"; }
    std::wstring MinusInfinity() override { return L"-Infinity"; }
    std::wstring NotANumber() override { return L"NaN"; }
};

class ActionScriptCodeGenerator : public JavaCodeGenerator
{
public:
    ActionScriptCodeGenerator();
    void WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs) override;
    void WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast) override;
    void WriteArrayParameter(const std::wstring& arrayName, IndentWriter& w) override;
    void WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form) override;
    void WriteArrayProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters) override;
    void WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                 IndentWriter& w) override;
    void WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                IndentWriter& w) override;
    void WriteArrayProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                      IndentWriter& w) override;
    void DeclareLocalWithValue(const std::wstring& name, const std::wstring& value, IndentWriter& w) override;
    void DeclareLocal(const std::wstring& name, IndentWriter& w) override;
    std::wstring ArrayTypeText() override { return L" "; }
    std::wstring ScalarTypeText() override { return L" "; }
    // "function ODEFunction(t,ODEX,ODEY)": no types and no "void".
    void WriteODEFunctionHead(const std::wstring& derivativeArrayName, const std::wstring& functionName,
                              const std::wstring& stateArrayName, const std::wstring& timeText,
                              IndentWriter& w) override;

protected:
    std::wstring PlusInfinity() override { return L"Infinity"; }
    std::wstring MinusInfinity() override { return L"-Infinity"; }
    std::wstring NotANumber() override { return L"NaN"; }
};
