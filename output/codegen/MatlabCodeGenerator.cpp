#include "output/codegen/MatlabCodeGenerator.h"

#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Lists.h"
#include "engine/core/PrintedTexts.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"

namespace
{
// The value a helper function returns.
const wchar_t* const kHelperResult = L"r";

// Whether the text is one name or number, which needs no parentheses as a factor.
bool IsAtom(const std::wstring& text)
{
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
              c == L'.'))
            return false;
    return true;
}
} // namespace

// Matlab's keywords, the library names the generated texts call and the helpers' result.
MatlabCodeGenerator::MatlabCodeGenerator()
{
    ReserveWords({L"break", L"case", L"catch", L"classdef", L"continue", L"else", L"elseif", L"end", L"for",
                  L"function", L"global", L"if", L"otherwise", L"parfor", L"persistent", L"return", L"spmd",
                  L"switch", L"try", L"while", L"abs", L"sign", L"power", L"atan2", L"pi", L"Inf", L"NaN", L"inf",
                  L"nan", L"eps", L"ans", L"true", L"false", L"nargin", L"nargout", L"varargin", L"varargout",
                  L"disp", L"sum", L"max", L"min", L"mod", L"rem", L"cot", L"sec", L"csc", L"r"});
}

// ---------------------------------------------------------------------------------------
// Drivers

int MatlabCodeGenerator::WriteScalarFunction(const std::wstring& name, const SymScalar& scalar, IndentWriter& w)
{
    const SymScalar output = NamedOutput(FunctionIdentifier(name), L"_out", scalar);
    return CodeGenerator::WriteScalarFunction(name, output, w);
}

int MatlabCodeGenerator::WriteVectorFunction(const std::wstring& name, const SymVector& vector, IndentWriter& w)
{
    VectorProcedure procedure;
    const int status = CollectVectorProcedure(name, vector, procedure);
    if (status != 0)
        return status;
    WriteFunctionHead(procedure.name, procedure.outputs, procedure.parameters, procedure.intermediates, w, 1);
    WriteAssignments(procedure.intermediates, w);
    WriteVectorReturn(procedure.name, SymVector(procedure.x, procedure.y), w);
    return status;
}

// A helper function returns one value in "r" and assigns its free variables itself (a
// function file shares no variables); the main function lists its results.
void MatlabCodeGenerator::WriteFunctionHead(const std::wstring& name, const SymScalarList& outputs,
                                            const SymScalarList& parameters, const SymScalarList& intermediates,
                                            IndentWriter& w, int)
{
    if (inAuxiliaryFunction)
    {
        w.AppendRaw(L"function " + std::wstring(kHelperResult) + L" = " + name + L"(");
        WriteHeadParameters(parameters, w);
        w.AddLine(std::wstring());
        WriteDeclarations(outputs, w);
        WriteDeclarations(intermediates, w);
        return;
    }
    w.AppendRaw(L"function [");
    WriteHeadOutputs(outputs, w);
    w.AppendRaw(L" = " + name + L"(");
    WriteHeadParameters(parameters, w);
    w.AddLine(std::wstring());
}

std::wstring MatlabCodeGenerator::WithAuxiliaryText(IndentWriter& w)
{
    std::wstring text = w.TakeText();
    if (!auxiliaryWriter.Text().empty())
    {
        if (!text.empty() && text.back() != L'\n')
            text += L"\n";
        text += L"\n" + auxiliaryWriter.Text();
    }
    return text;
}

std::wstring MatlabCodeGenerator::WriteODEFunction(ODEListRValue& list, const std::wstring& functionName,
                                                   const std::wstring& derivativeArrayName,
                                                   const std::wstring& stateArrayName)
{
    SymScalarList outputs;
    SymScalarList parameters;
    SymScalarList intermediates;
    SymScalar time;
    if (!CollectODEFunction(list, derivativeArrayName, stateArrayName, outputs, parameters, intermediates, time))
        return std::wstring();
    IndentWriter w;
    WriteODEFunctionHead(derivativeArrayName, functionName, stateArrayName, CodeText(time), w);
    for (const SymScalar& parameter : parameters)
        if (parameter.Node() && parameter.Node()->TypeCode() == RVType::Variable)
            DeclareValuedConstant(parameter, w);
    {
        // As in the C family's function: the right sides copy each other's subexpressions.
        SharedPrintedTexts shared(*this, w.Text());
        WriteAssignments(intermediates, w);
        WriteAssignments(outputs, w);
    }
    WriteResultRow(derivativeArrayName, outputs, L";", w);
    return WithAuxiliaryText(w);
}

// ---------------------------------------------------------------------------------------
// The writers of the drivers

void MatlabCodeGenerator::WriteHeadOutputs(const SymScalarList& outputs, IndentWriter& w)
{
    int index = 0;
    const int count = outputs.Count();
    for (const SymScalar& output : outputs)
        WriteOutputParameter(output, w, ++index == count);
}

void MatlabCodeGenerator::WriteHeadParameters(const SymScalarList& parameters, IndentWriter& w)
{
    // Without parameters nothing would close the list.
    if (parameters.IsEmpty())
    {
        w.AppendRaw(L")");
        return;
    }
    int index = 0;
    const int count = parameters.Count();
    for (const SymScalar& parameter : parameters)
        WriteHeadParameter(parameter, w, ++index == count);
}

void MatlabCodeGenerator::WriteHeadParameter(const SymScalar& parameter, IndentWriter& w, bool isLast)
{
    w.AppendRaw(CodeText(parameter) + (isLast ? L" )" : L" ,"));
}

void MatlabCodeGenerator::WriteConstant(const std::wstring& name, const std::wstring& value, IndentWriter& w)
{
    w.AddLine(IND + name + L" = " + value + L";");
}

void MatlabCodeGenerator::DeclareValuedConstant(const SymScalar& variable, IndentWriter& w)
{
    RValue* node = variable.Node();
    if (!node)
        return;
    WriteConstant(CodeText(variable), NumberLiteral(node->NumericValue()), w);
}

void MatlabCodeGenerator::WriteResultRow(const std::wstring& arrayName, const SymScalarList& list,
                                         const std::wstring& separator, IndentWriter& w)
{
    std::wstring row;
    bool first = true;
    for (const SymScalar& element : list)
    {
        if (!first)
            row += separator;
        first = false;
        if (element.Node() && element.Node()->TypeCode() == RVType::IntermediateVariable)
            row += CodeText(element);
    }
    w.Indent();
    w.AddLine(arrayName + L"=[" + row + L"];");
    w.Outdent();
}

// ---------------------------------------------------------------------------------------
// Overrides

void MatlabCodeGenerator::WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast)
{
    w.AppendRaw(OutputName(output) + (isLast ? L"]" : L" ,"));
}

void MatlabCodeGenerator::WriteVectorReturn(const std::wstring&, const SymVector& vector, IndentWriter& w)
{
    for (const SymScalar& coordinate : {vector.GetX(), vector.GetY()})
        if (coordinate.Node() && coordinate.Node()->TypeCode() == RVType::IntermediateVariable)
            WriteAssignment(coordinate, w);
}

// The scalar driver has assigned the result already; a helper function returns its value.
void MatlabCodeGenerator::WriteReturn(const std::wstring& name, const SymScalar& scalar, IndentWriter& w)
{
    if (inAuxiliaryFunction)
        CCodeGenerator::WriteReturn(name, scalar, w);
}

std::wstring MatlabCodeGenerator::SelectPrefix(const std::wstring& condition, const std::wstring& value)
{
    return L"(" + condition + L")*(" + value + L")+(1-(" + condition + L"))*";
}

// Each conditional piece's alternative is the rest of the chain, in parentheses of its own, so
// the otherwise value is weighted by every condition failing, not by the last one only.
std::wstring MatlabCodeGenerator::PiecewiseText(PiecewiseRValue& node)
{
    std::wstring text = L"(";
    bool endsWithPiece = false;
    int opened = 0;
    bool afterPiece = false;
    for (const SymScalar& piece : node.Operands())
    {
        const bool conditional = piece.Node() && piece.Node()->TypeCode() == RVType::Piece;
        std::wstring pieceText = CodeText(piece);
        if (afterPiece && conditional)
        {
            text += L"(";
            ++opened;
        }
        else if (afterPiece && !IsAtom(pieceText))
            pieceText = L"(" + pieceText + L")";
        text += pieceText;
        afterPiece = conditional;
        endsWithPiece = conditional;
    }
    if (endsWithPiece)
        text += L"0";
    text.append(opened, L')');
    return text + L")";
}

std::wstring MatlabCodeGenerator::UnaryFunctionName(UnaryRValue& node)
{
    if (node.TypeCode() == RVType::Fabs)
        return AbsName();
    std::wstring name = node.NameIn(Syntax::C);
    // The inverse hyperbolic functions' names are asinh, acosh and atanh.
    if (name == L"arcsinh" || name == L"arccosh" || name == L"arctanh")
        name = L"a" + name.substr(3);
    return name;
}

std::wstring MatlabCodeGenerator::ZeroTestSelect(const std::wstring& test, const std::wstring& zeroValue,
                                                 const std::wstring& generalValue)
{
    const std::wstring magnitude = AbsName() + L"(" + test + L")";
    return L"((" + magnitude + L"<1e-7)*(" + zeroValue + L")+(" + magnitude + L">=1e-7)*(" + generalValue + L"))";
}

std::wstring MatlabCodeGenerator::SignText(const std::wstring& operand)
{
    return L"sign(" + operand + L")";
}

void MatlabCodeGenerator::DeclareLocalWithValue(const std::wstring& name, const std::wstring& value, IndentWriter& w)
{
    WriteConstant(name, value, w);
}

void MatlabCodeGenerator::BeginForLoop(const std::wstring& variable, const std::wstring& first,
                                       const std::wstring& last, const std::wstring& step, IndentWriter& w)
{
    w.AddLine(L"for " + variable + L" = " + first + L":" + step + L":" + last);
    w.Indent();
}

void MatlabCodeGenerator::EndForLoop(const std::wstring&, IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"end");
}

void MatlabCodeGenerator::BeginIf(const std::wstring& condition, IndentWriter& w)
{
    w.AddLine(L"if " + condition);
    w.Indent();
}

void MatlabCodeGenerator::WriteElse(IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"else");
    w.Indent();
}

void MatlabCodeGenerator::EndIf(IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"end");
}

void MatlabCodeGenerator::WriteReturnAndClose(const std::wstring&, const std::wstring& expression, IndentWriter& w)
{
    w.AddLine(IND + kHelperResult + L" = " + expression + L";");
}

void MatlabCodeGenerator::WriteODEFunctionHead(const std::wstring& derivativeArrayName,
                                               const std::wstring& functionName, const std::wstring& stateArrayName,
                                               const std::wstring& timeText, IndentWriter& w)
{
    w.AddLine(L"function " + derivativeArrayName + L" = " + functionName + L"(" + timeText + L"," + stateArrayName +
              L")");
}
