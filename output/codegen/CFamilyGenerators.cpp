#include "output/codegen/CFamilyGenerators.h"

#include "engine/core/KRReal.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"

#include <cmath>

namespace
{
// The no-parameters closing of an opening line.
std::wstring Closing(bool noParameters)
{
    return noParameters ? L")" : L"";
}
} // namespace

// ---------------------------------------------------------------------------------------
// CCodeGenerator

// The keywords of C and of C++ (a C text is often compiled as C++), and the library names the
// generated texts call.
const std::vector<const wchar_t*>& CReservedWords()
{
    static const std::vector<const wchar_t*> words{L"auto", L"break", L"case", L"char", L"const", L"continue", L"default", L"do", L"double",
                  L"else", L"enum", L"extern", L"float", L"for", L"goto", L"if", L"inline", L"int", L"long",
                  L"register", L"restrict", L"return", L"short", L"signed", L"sizeof", L"static", L"struct",
                  L"switch", L"typedef", L"union", L"unsigned", L"void", L"volatile", L"while", L"bool",
                  L"true", L"false", L"class", L"namespace", L"new", L"delete", L"this", L"template",
                  L"typename", L"operator", L"private", L"protected", L"public", L"virtual", L"friend",
                  L"using", L"try", L"catch", L"throw", L"explicit", L"mutable", L"and", L"or", L"not",
                  L"xor", L"main", L"pow", L"atan2", L"fabs", L"abs", L"sin", L"cos", L"tan", L"asin", L"acos",
                  L"atan", L"sinh", L"cosh", L"tanh", L"asinh", L"acosh", L"atanh", L"exp", L"log", L"log10",
                  L"sqrt", L"floor", L"ceil", L"INFINITY", L"NAN", L"M_PI", L"std", L"out", L"Math",
                  L"Double", L"double_t"};
    return words;
}

const std::vector<const wchar_t*>& JavaReservedWords()
{
    static const std::vector<const wchar_t*> words{L"abstract", L"assert", L"boolean", L"byte", L"extends", L"final", L"finally", L"implements",
                  L"import", L"instanceof", L"interface", L"native", L"null", L"package", L"strictfp", L"super",
                  L"synchronized", L"throws", L"transient", L"var", L"String", L"Object", L"System",
                  L"safePow", L"function", L"in", L"let", L"typeof", L"undefined", L"NaN", L"Infinity", L"with",
                  L"yield", L"await", L"arguments", L"eval", L"Number", L"Array", L"is", L"as", L"dynamic",
                  L"get", L"set", L"each"};
    return words;
}

CCodeGenerator::CCodeGenerator()
{
    for (const wchar_t* word : CReservedWords())
        ReserveWords({word});
}

std::wstring CCodeGenerator::OutParameterName(const std::wstring& output)
{
    return L"*" + output + L"_";
}

void CCodeGenerator::WriteStatement(const std::wstring& left, const std::wstring& right, IndentWriter& w)
{
    w.AddLine(IND + left + L" = " + right + L";");
}

std::wstring CCodeGenerator::CallText(const std::wstring& functionName, const SymScalarList& arguments)
{
    std::wstring text = functionName + L"(";
    bool first = true;
    for (const SymScalar& argument : arguments)
    {
        if (!first)
            text += L",";
        first = false;
        text += CodeText(argument);
    }
    return text + L")";
}

void CCodeGenerator::BeginForLoop(const std::wstring& variable, const std::wstring& first, const std::wstring& last,
                                  const std::wstring& step, IndentWriter& w)
{
    w.AddLine(L"for(" + variable + L" = " + first + L";" + variable + L"<=" + last + L";" + variable + L"+= " +
              step + L")");
    w.AddLine(L"{");
    w.Indent();
}

void CCodeGenerator::EndForLoop(const std::wstring&, IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"}");
}

void CCodeGenerator::BeginIf(const std::wstring& condition, IndentWriter& w)
{
    w.AddLine(L"if (" + condition + L")");
    w.AddLine(L"{");
    w.Indent();
}

void CCodeGenerator::WriteElse(IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"}");
    w.AddLine(L"else");
    w.AddLine(L"{");
    w.Indent();
}

void CCodeGenerator::EndIf(IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"}");
}

void CCodeGenerator::DeclareLocalWithValue(const std::wstring& name, const std::wstring& value, IndentWriter& w)
{
    w.AddLine(IND + L"double " + name + L" = " + value + L";");
}

void CCodeGenerator::DeclareLocal(const std::wstring& name, IndentWriter& w)
{
    w.AddLine(IND + L"double " + name + L";");
}

void CCodeGenerator::DeclarePrototype(const std::wstring& functionName, const std::wstring& parameterText)
{
    AddPrototypeLine(L"double " + functionName + L"(" + parameterText + L");");
}

void CCodeGenerator::WriteReturnAndClose(const std::wstring&, const std::wstring& expression, IndentWriter& w)
{
    w.AddLine(IND + L"return " + expression + L";");
    w.AddLine(L"}");
}

void CCodeGenerator::WriteODEFunctionHead(const std::wstring& derivativeArrayName, const std::wstring& functionName,
                                          const std::wstring& stateArrayName, const std::wstring& timeText,
                                          IndentWriter& w)
{
    w.AddLine(L"void " + functionName + L" (" + ScalarTypeText() + timeText + L"," + ArrayTypeText() + stateArrayName +
              L"," + ArrayTypeText() + derivativeArrayName + L")");
    WriteBlockOpen(w);
}

void CCodeGenerator::WriteBlockOpen(IndentWriter& w)
{
    w.AddLine(L"{");
}

void CCodeGenerator::WriteBlockClose(IndentWriter& w)
{
    w.AddLine(L"}");
}

std::wstring CCodeGenerator::NumberLiteral(const KRReal& value)
{
    switch (value.kind)
    {
    case KRReal::PlusInfinity:
        return PlusInfinity();
    case KRReal::MinusInfinity:
        return MinusInfinity();
    case KRReal::Indeterminate:
        return NotANumber();
    default:
        // A finite kind may still carry a double infinity or NaN from the C library.
        if (std::isnan(value.value))
            return NotANumber();
        if (std::isinf(value.value))
            return value.value > 0 ? PlusInfinity() : MinusInfinity();
        return value.AsString(8);
    }
}

void CCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& outputs, IndentWriter& w)
{
    for (const SymScalar& output : outputs)
    {
        const std::wstring name = OutputName(output);
        w.AddLine(IND + OutParameterName(name) + L" = " + name + L";");
    }
    w.AddLine(L"}");
}

void CCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    auto* node = dynamic_cast<RVIntermediateVariable*>(intermediate.Node());
    if (!node)
        return;
    w.AddLineBy([&](std::wstring& line) {
        line += IND;
        node->AppendCodeDefinition(*this, line);
        line += L';';
    });
}

std::wstring CCodeGenerator::ExpressionText(const SymScalar& scalar)
{
    return CodeText(scalar);
}

void CCodeGenerator::DeclareMeasuredVariable(const SymScalar& variable, IndentWriter& w)
{
    auto* node = dynamic_cast<RVStringDimensionVariable*>(variable.Node());
    if (!node)
        return;
    DeclareLocalWithValue(CodeText(variable), node->Text(), w);
}

void CCodeGenerator::DeclareValuedVariable(const SymScalar& variable, IndentWriter& w)
{
    RValue* node = variable.Node();
    if (!node)
        return;
    DeclareLocalWithValue(CodeText(variable), NumberLiteral(node->NumericValue()), w);
}

void CCodeGenerator::DeclareIntermediateVariable(const SymScalar& intermediate, IndentWriter& w)
{
    DeclareLocal(CodeText(intermediate), w);
}

void CCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs)
{
    w.AddLine(parameterIndent + L"double " + CodeText(parameter) + ParameterEnd(isLast, hasOutputs));
}

void CCodeGenerator::WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast)
{
    w.AddLine(parameterIndent + OutParameterType() + OutParameterName(OutputName(output)) + (isLast ? L" )" : L" ,"));
}

void CCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int)
{
    w.AddLine(L"void " + name + L"(" + Closing(noParameters));
}

void CCodeGenerator::WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                             IndentWriter& w)
{
    w.AddLine(L"{");
    WriteDeclarations(outputs, w);
    WriteDeclarations(intermediates, w);
}

void CCodeGenerator::WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int)
{
    w.AddLine(L"double " + name + L"(" + Closing(noParameters));
}

void CCodeGenerator::WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                            IndentWriter& w)
{
    w.AddLine(L"{");
    WriteDeclarations(outputs, w);
    WriteDeclarations(intermediates, w);
}

void CCodeGenerator::WriteReturn(const std::wstring& name, const SymScalar& scalar, IndentWriter& w)
{
    WriteReturnAndClose(name, CodeText(scalar), w);
}

std::wstring CCodeGenerator::UnaryFunctionName(UnaryRValue& node)
{
    return node.NameIn(Syntax::C);
}

// ---------------------------------------------------------------------------------------
// CppCodeGenerator

CppCodeGenerator::CppCodeGenerator() = default;

std::wstring CppCodeGenerator::OutParameterName(const std::wstring& output)
{
    return output + L"_";
}

// ---------------------------------------------------------------------------------------
// CSharpCodeGenerator

CSharpCodeGenerator::CSharpCodeGenerator()
{
    ReserveWords({L"abstract", L"as", L"base", L"byte", L"checked", L"decimal", L"delegate", L"event", L"fixed",
                  L"foreach", L"implicit", L"in", L"interface", L"internal", L"is", L"lock", L"null", L"object",
                  L"override", L"params", L"readonly", L"ref", L"sbyte", L"sealed", L"stackalloc", L"string",
                  L"typeof", L"uint", L"ulong", L"unchecked", L"unsafe", L"ushort", L"var", L"System", L"Console"});
}

std::wstring CSharpCodeGenerator::OutParameterName(const std::wstring& output)
{
    return output + L"_";
}

void CSharpCodeGenerator::DeclareLocal(const std::wstring& name, IndentWriter& w)
{
    w.AddLine(IND + L"double " + name + L" = 0;");
}

std::wstring CSharpCodeGenerator::UnaryFunctionName(UnaryRValue& node)
{
    return node.NameIn(Syntax::CSharp);
}

// ---------------------------------------------------------------------------------------
// JavaCodeGenerator

JavaCodeGenerator::JavaCodeGenerator()
{
    for (const wchar_t* word : JavaReservedWords())
        ReserveWords({word});
}

int JavaCodeGenerator::WriteVectorFunction(const std::wstring& name, const SymVector& vector, IndentWriter& w)
{
    VectorProcedure procedure;
    const int status = CollectVectorProcedure(name, vector, procedure);
    if (status != 0)
        return status;
    const std::wstring arrayName = procedure.name + L"_v";
    WriteArrayProcedureHead(procedure.name, arrayName, procedure.outputs, procedure.parameters,
                            procedure.intermediates, w);
    WriteAssignments(procedure.intermediates, w);
    WriteAssignments(procedure.outputs, w);
    WriteArrayReturn(arrayName, procedure.x, procedure.y, w);
    return status;
}

void JavaCodeGenerator::WriteArrayReturn(const std::wstring& arrayName, const SymScalar& x, const SymScalar& y,
                                         IndentWriter& w)
{
    w.AddLine(IND + arrayName + L"[0] = " + CodeText(x) + L";");
    w.AddLine(IND + arrayName + L"[1] = " + CodeText(y) + L";");
    w.AddLine(L"}");
}

void JavaCodeGenerator::WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs,
                                           IndentWriter& w)
{
    if (AppParameterList())
    {
        w.AppendRaw(L")");
        return;
    }
    CCodeGenerator::WriteParameterList(parameters, outputs, w);
}

void JavaCodeGenerator::WriteProcedureEnd(const std::wstring& name, const SymScalarList& outputs, IndentWriter& w)
{
    if (appFlag)
    {
        w.AddLine(L"}");
        return;
    }
    CCodeGenerator::WriteProcedureEnd(name, outputs, w);
}

void JavaCodeGenerator::WriteArrayParameter(const std::wstring& arrayName, IndentWriter& w)
{
    w.AddLine(parameterIndent + L"double[] " + arrayName + L" )");
}

void JavaCodeGenerator::WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                                IndentWriter& w)
{
    if (!appFlag)
    {
        CCodeGenerator::WriteProcedureBodyStart(outputs, intermediates, w);
        return;
    }
    // The outputs are the app program's own variables: neither declared nor copied.
    w.AddLine(L"{");
    WriteDeclarations(intermediates, w);
}

void JavaCodeGenerator::WriteArrayProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters)
{
    w.AddLine(L"void " + name + L"(" + Closing(noParameters));
}

void JavaCodeGenerator::DeclareLocal(const std::wstring& name, IndentWriter& w)
{
    w.AddLine(IND + L"double " + name + L" = 0;");
}

std::wstring JavaCodeGenerator::UnaryFunctionName(UnaryRValue& node)
{
    return node.NameIn(Syntax::Java);
}

// ---------------------------------------------------------------------------------------
// JavaScriptCodeGenerator

JavaScriptCodeGenerator::JavaScriptCodeGenerator() = default;

void JavaScriptCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast,
                                                  bool hasOutputs)
{
    w.AddLine(parameterIndent + CodeText(parameter) + ParameterEnd(isLast, hasOutputs));
}

void JavaScriptCodeGenerator::WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast)
{
    WriteValueParameter(output, w, isLast, false);
}

void JavaScriptCodeGenerator::WriteArrayParameter(const std::wstring& arrayName, IndentWriter& w)
{
    w.AddLine(parameterIndent + arrayName + L" )");
}

// The plain opening leaves its list open for the parameter lines; with none to come it closes
// at once, unless the app procedure's parameter list supplies the ")".
void JavaScriptCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters,
                                                    int form)
{
    if (form == 1)
    {
        w.AddLine(name + L"=function (" + Closing(noParameters));
        return;
    }
    w.AddLine(L"function " + name + L"(" + Closing(noParameters && !AppParameterList()));
}

void JavaScriptCodeGenerator::WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters,
                                                   int form)
{
    WriteProcedureOpening(name, w, noParameters, form);
}

void JavaScriptCodeGenerator::WriteArrayProcedureOpening(const std::wstring& name, IndentWriter& w,
                                                         bool noParameters)
{
    w.AddLine(L"function " + name + L"(" + Closing(noParameters));
}

std::wstring JavaScriptCodeGenerator::LambdaPrefix(const std::wstring& parameter)
{
    return L"function(" + parameter + L") {return ";
}

void JavaScriptCodeGenerator::DeclareLocalWithValue(const std::wstring& name, const std::wstring& value,
                                                    IndentWriter& w)
{
    w.AddLine(IND + L"var " + name + L" = " + value + L";");
}

void JavaScriptCodeGenerator::DeclareLocal(const std::wstring& name, IndentWriter& w)
{
    w.AddLine(IND + L"var " + name + L" = 0;");
}

// ---------------------------------------------------------------------------------------
// ActionScriptCodeGenerator

ActionScriptCodeGenerator::ActionScriptCodeGenerator()
{
    ReserveWords({L"const", L"internal", L"override", L"include", L"namespace", L"use", L"void", L"int",
                  L"uint", L"Boolean", L"Function", L"Class", L"XML", L"trace"});
}

void ActionScriptCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast,
                                                    bool hasOutputs)
{
    w.AddLine(parameterIndent + CodeText(parameter) + L":Number" + ParameterEnd(isLast, hasOutputs));
}

void ActionScriptCodeGenerator::WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast)
{
    WriteValueParameter(output, w, isLast, false);
}

void ActionScriptCodeGenerator::WriteArrayParameter(const std::wstring& arrayName, IndentWriter& w)
{
    w.AddLine(parameterIndent + arrayName + L":Array)");
}

void ActionScriptCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters,
                                                      int)
{
    w.AddLine(L"public function " + name + L"(" + Closing(noParameters && !AppParameterList()));
}

void ActionScriptCodeGenerator::WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters,
                                                     int form)
{
    WriteProcedureOpening(name, w, noParameters, form);
}

void ActionScriptCodeGenerator::WriteArrayProcedureOpening(const std::wstring& name, IndentWriter& w,
                                                           bool noParameters)
{
    w.AddLine(L"public function " + name + L"(" + Closing(noParameters));
}

void ActionScriptCodeGenerator::WriteProcedureBodyStart(const SymScalarList& outputs,
                                                        const SymScalarList& intermediates, IndentWriter& w)
{
    w.AddLine(L":void");
    JavaCodeGenerator::WriteProcedureBodyStart(outputs, intermediates, w);
}

void ActionScriptCodeGenerator::WriteFunctionBodyStart(const SymScalarList& outputs,
                                                       const SymScalarList& intermediates, IndentWriter& w)
{
    w.AddLine(IND + L":Number");
    CCodeGenerator::WriteFunctionBodyStart(outputs, intermediates, w);
}

void ActionScriptCodeGenerator::WriteArrayProcedureBodyStart(const SymScalarList& outputs,
                                                             const SymScalarList& intermediates, IndentWriter& w)
{
    WriteProcedureBodyStart(outputs, intermediates, w);
}

void ActionScriptCodeGenerator::DeclareLocalWithValue(const std::wstring& name, const std::wstring& value,
                                                      IndentWriter& w)
{
    w.AddLine(IND + L"var " + name + L":Number = " + value + L";");
}

void ActionScriptCodeGenerator::DeclareLocal(const std::wstring& name, IndentWriter& w)
{
    w.AddLine(IND + L"var " + name + L":Number;");
}
