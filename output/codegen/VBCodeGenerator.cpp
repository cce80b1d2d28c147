#include "output/codegen/VBCodeGenerator.h"

#include "engine/algebra/Conditionals.h"
#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"

namespace
{
std::wstring VBClosing(bool noParameters)
{
    return noParameters ? L")" : L"";
}

// The helper VBA's two-argument arctangent calls: the angle of (x, y) in (-pi, pi], 0 at the
// origin, as atan2 gives it.
const wchar_t* const kVBAAtan2Name = L"Atan2";
const wchar_t* const kVBAAtan2[] = {
    L"Function Atan2(ByVal y As Double , ByVal x As Double  ) As Double",
    L"    If x > 0 Then",
    L"        Atan2 = Atn(y / x)",
    L"    ElseIf x < 0 Then",
    L"        If y >= 0 Then",
    L"            Atan2 = Atn(y / x) + 3.1415926535897932",
    L"        Else",
    L"            Atan2 = Atn(y / x) - 3.1415926535897932",
    L"        End If",
    L"    ElseIf y > 0 Then",
    L"        Atan2 = 1.5707963267948966",
    L"    ElseIf y < 0 Then",
    L"        Atan2 = -1.5707963267948966",
    L"    Else",
    L"        Atan2 = 0",
    L"    End If",
    L"End Function",
};
} // namespace

// ---------------------------------------------------------------------------------------
// VBCodeGenerator

// VB's keywords in every case (VB does not tell "Next" from "next"), the names of its
// conversion functions, and the library and helper names the generated texts call.
VBCodeGenerator::VBCodeGenerator()
{
    Identifiers().SetCaseInsensitive();
    ReserveWords({L"AddHandler", L"AddressOf", L"Alias", L"And", L"AndAlso", L"As", L"Boolean", L"ByRef", L"Byte",
                  L"ByVal", L"Call", L"Case", L"Catch", L"CBool", L"CByte", L"CChar", L"CDate", L"CDbl", L"CDec",
                  L"Char", L"CInt", L"Class", L"CLng", L"CObj", L"Const", L"Continue", L"CSByte", L"CShort",
                  L"CSng", L"CStr", L"CType", L"CUInt", L"CULng", L"CUShort", L"Date", L"Decimal", L"Declare",
                  L"Default", L"Delegate", L"Dim", L"DirectCast", L"Do", L"Double", L"Each", L"Else", L"ElseIf",
                  L"End", L"EndIf", L"Enum", L"Erase", L"Error", L"Event", L"Exit", L"False", L"Finally", L"For",
                  L"Friend", L"Function", L"Get", L"GetType", L"GetXMLNamespace", L"Global", L"GoSub", L"GoTo",
                  L"Handles", L"If", L"Implements", L"Imports", L"In", L"Inherits", L"Integer", L"Interface",
                  L"Is", L"IsNot", L"Let", L"Lib", L"Like", L"Long", L"Loop", L"Me", L"Mod", L"Module",
                  L"MustInherit", L"MustOverride", L"MyBase", L"MyClass", L"NameOf", L"Namespace", L"Narrowing",
                  L"New", L"Next", L"Not", L"Nothing", L"NotInheritable", L"NotOverridable", L"Object", L"Of",
                  L"On", L"Operator", L"Option", L"Optional", L"Or", L"OrElse", L"Out", L"Overloads",
                  L"Overridable", L"Overrides", L"ParamArray", L"Partial", L"Private", L"Property", L"Protected",
                  L"Public", L"RaiseEvent", L"ReadOnly", L"ReDim", L"Rem", L"RemoveHandler", L"Resume", L"Return",
                  L"SByte", L"Select", L"Set", L"Shadows", L"Shared", L"Short", L"Single", L"Static", L"Step",
                  L"Stop", L"String", L"Structure", L"Sub", L"SyncLock", L"Then", L"Throw", L"To", L"True",
                  L"Try", L"TryCast", L"TypeOf", L"UInteger", L"ULong", L"UShort", L"Using", L"Variant", L"Wend",
                  L"When", L"While", L"Widening", L"With", L"WithEvents", L"WriteOnly", L"Xor", L"Iif", L"Math",
                  L"System", L"Console", L"Debug", L"Print", L"Empty", L"Null", L"Abs", L"Atn", L"Sgn", L"Sqr",
                  L"Int", L"Fix", L"Exp", L"Log", L"Sin", L"Cos", L"Tan", L"Rnd", L"Atan2", L"Type", L"Attribute",
                  L"Base", L"Compare", L"Explicit", L"Module", L"Currency", L"LongLong", L"LongPtr", L"PtrSafe",
                  L"Open", L"Close", L"Input", L"Output", L"Binary", L"Random", L"Lock", L"Unlock", L"Width",
                  L"Write", L"Get", L"Put", L"Seek", L"Spc", L"Tab", L"Until", L"Friend", L"Event"});
}

void VBCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& outputs, IndentWriter& w)
{
    for (const SymScalar& output : outputs)
    {
        const std::wstring name = OutputName(output);
        w.AddLine(IND + OutParameterName(name) + L" = " + name);
    }
    w.AddLine(L"End Sub");
}

void VBCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    auto* node = dynamic_cast<RVIntermediateVariable*>(intermediate.Node());
    if (!node)
        return;
    w.AddLineBy([&](std::wstring& line) {
        line += IND;
        node->AppendCodeDefinition(*this, line);
    });
}

void VBCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool hasOutputs)
{
    w.AppendRaw(L"ByVal " + CodeText(parameter) + L" As Double " + (isLast && !hasOutputs ? L" )" : L", "));
}

void VBCodeGenerator::WriteOutputParameter(const SymScalar& output, IndentWriter& w, bool isLast)
{
    w.AppendRaw(L"ByRef " + OutParameterName(OutputName(output)) + L" As Double " + (isLast ? L" )" : L" ,"));
}

void VBCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int)
{
    w.AppendRaw(L"Sub " + name + L"(" + VBClosing(noParameters));
}

void VBCodeGenerator::WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                              IndentWriter& w)
{
    w.AddNewLine();
    WriteDeclarations(outputs, w);
    WriteDeclarations(intermediates, w);
}

void VBCodeGenerator::WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int)
{
    w.AppendRaw(L"Function " + name + L"(" + VBClosing(noParameters));
}

void VBCodeGenerator::WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                             IndentWriter& w)
{
    w.AppendRaw(L" As Double");
    w.AddNewLine();
    WriteDeclarations(outputs, w);
    WriteDeclarations(intermediates, w);
}

std::wstring VBCodeGenerator::SelectPrefix(const std::wstring& condition, const std::wstring& value)
{
    return L"Iif(" + condition + L"," + value + L",";
}

std::wstring VBCodeGenerator::UnaryFunctionName(UnaryRValue& node)
{
    return node.VBName(IsVBA());
}

std::wstring VBCodeGenerator::ZeroTestSelect(const std::wstring& test, const std::wstring& zeroValue,
                                             const std::wstring& generalValue)
{
    return L"Iif(" + AbsName() + L"(" + test + L")<1.0e-7 , " + zeroValue + L" , " + generalValue + L")";
}

std::wstring VBCodeGenerator::SignText(const std::wstring& operand)
{
    return L"Math.Sign(" + operand + L")";
}

// Each conditional piece opens an "Iif(" that the piecewise text closes after the last
// alternative ("0" when every piece has a condition).
std::wstring VBCodeGenerator::PiecewiseText(PiecewiseRValue& node)
{
    std::wstring text = L"(";
    bool endsWithPiece = false;
    int conditional = 0;
    for (const SymScalar& piece : node.Operands())
    {
        text += CodeText(piece);
        endsWithPiece = piece.Node() && piece.Node()->TypeCode() == RVType::Piece;
        conditional += endsWithPiece ? 1 : 0;
    }
    if (endsWithPiece)
        text += L"0";
    text.append(conditional, L')');
    return text + L")";
}

void VBCodeGenerator::WriteStatement(const std::wstring& left, const std::wstring& right, IndentWriter& w)
{
    w.AddLine(IND + left + L" = " + right);
}

void VBCodeGenerator::BeginForLoop(const std::wstring& variable, const std::wstring& first, const std::wstring& last,
                                   const std::wstring& step, IndentWriter& w)
{
    w.AddLine(L"For " + variable + L" = " + first + L" To " + last + L" Step " + step);
    w.Indent();
}

void VBCodeGenerator::EndForLoop(const std::wstring& variable, IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"Next " + variable);
}

// "If " + c + "Then" would glue the condition's last name to "Then".
void VBCodeGenerator::BeginIf(const std::wstring& condition, IndentWriter& w)
{
    w.AddLine(L"If " + condition + L" Then");
    w.Indent();
}

void VBCodeGenerator::WriteElse(IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"Else");
    w.Indent();
}

void VBCodeGenerator::EndIf(IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"End If");
}

void VBCodeGenerator::DeclareLocalWithValue(const std::wstring& name, const std::wstring& value, IndentWriter& w)
{
    w.AddLine(IND + L"Dim " + name + L" As Double");
    w.AddLine(IND + name + L" = " + value);
}

void VBCodeGenerator::DeclareLocal(const std::wstring& name, IndentWriter& w)
{
    w.AddLine(IND + L"Dim " + name + L" As Double");
}

void VBCodeGenerator::WriteReturnAndClose(const std::wstring& functionName, const std::wstring& expression,
                                          IndentWriter& w)
{
    w.AddLine(IND + functionName + L" = " + expression);
    w.AddLine(L"End Function");
}

void VBCodeGenerator::WriteODEFunctionHead(const std::wstring& derivativeArrayName, const std::wstring& functionName,
                                           const std::wstring& stateArrayName, const std::wstring& timeText,
                                           IndentWriter& w)
{
    w.AddLine(L"Sub " + functionName + L" (ByVal " + timeText + L" As Double, ByRef " + stateArrayName +
              L"() As Double, ByRef " + derivativeArrayName + L"() As Double)");
    WriteBlockOpen(w);
}

void VBCodeGenerator::WriteBlockClose(IndentWriter& w)
{
    w.AddLine(L"End Sub");
}

// ---------------------------------------------------------------------------------------
// VBACodeGenerator

VBACodeGenerator::VBACodeGenerator() = default;

std::wstring VBACodeGenerator::SignText(const std::wstring& operand)
{
    return L"Sgn(" + operand + L")";
}

std::wstring VBACodeGenerator::Atan2Call(const std::wstring& y, const std::wstring& x)
{
    if (!atan2Written_)
    {
        atan2Written_ = true;
        IndentWriter helper;
        for (const wchar_t* line : kVBAAtan2)
            helper.AddLine(line);
        helper.AddNewLine();
        auxiliaryWriter.Prepend(helper);
    }
    return std::wstring(kVBAAtan2Name) + L"(" + y + L"," + x + L")";
}

std::wstring VBACodeGenerator::PowerCall(const std::wstring& base, const std::wstring& exponent)
{
    return L"(" + base + L")" + L"^" + L"(" + exponent + L")";
}
