#include "output/codegen/LuaCodeGenerator.h"

#include "engine/core/RValue.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/Variables.h"

namespace
{
std::wstring LuaClosing(bool noParameters)
{
    return noParameters ? L")" : L"";
}
} // namespace

const std::vector<const wchar_t*>& LuaReservedWords()
{
    static const std::vector<const wchar_t*> words{L"and", L"break", L"do", L"else", L"elseif", L"end", L"false", L"for", L"function", L"goto",
                  L"if", L"in", L"local", L"nil", L"not", L"or", L"repeat", L"return", L"then", L"true",
                  L"until", L"while", L"math", L"string", L"table", L"print", L"type", L"select", L"pairs",
                  L"ipairs", L"error", L"require", L"setmetatable", L"getmetatable", L"_G", L"_ENV",
                  L"safePow", L"infinity", L"indeterminate", L"Point", L"lerp"};
    return words;
}

// Lua's keywords and the names the generated texts and the app runtime use.
LuaCodeGenerator::LuaCodeGenerator()
{
    for (const wchar_t* word : LuaReservedWords())
        ReserveWords({word});
}

void LuaCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& outputs, IndentWriter& w)
{
    std::wstring names;
    for (const SymScalar& output : outputs)
        names += (names.empty() ? L"" : L" , ") + OutputName(output);
    w.AddLine(IND + L"return " + names);
    w.AddLine(L"end");
}

void LuaCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    auto* node = dynamic_cast<RVIntermediateVariable*>(intermediate.Node());
    if (!node)
        return;
    // A value exported as a function writes its whole function text.
    if (dynamic_cast<RVIntermediateVariableForFunctionExport*>(node))
    {
        w.AddLineBy([&](std::wstring& line) {
            line += IND;
            node->AppendCodeDefinition(*this, line);
        });
        return;
    }
    SymScalar definition = node->Definition();
    if (RValue* root = definition.Node())
    {
        SymScalar evaluated = root->Evaluate();
        if (evaluated.Node())
            definition = evaluated;
    }
    w.AddLine(IND + CodeText(node->Variable()) + AssignmentOperator() + CodeText(definition));
}

void LuaCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool)
{
    w.AppendRaw(CodeText(parameter) + (isLast ? L" )" : L", "));
    if (isLast)
        parameterListOpen_ = false;
}

void LuaCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int)
{
    w.AppendRaw(L"function " + name + L"(" + LuaClosing(noParameters));
    parameterListOpen_ = !noParameters;
}

void LuaCodeGenerator::WriteFunctionOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int form)
{
    WriteProcedureOpening(name, w, noParameters, form);
}

void LuaCodeGenerator::CloseOpenParameterList(IndentWriter& w)
{
    if (parameterListOpen_)
        w.AppendRaw(L")");
    parameterListOpen_ = false;
}

void LuaCodeGenerator::WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                               IndentWriter& w)
{
    CloseOpenParameterList(w);
    w.AddNewLine();
    WriteDeclarations(outputs, w);
    WriteDeclarations(intermediates, w);
}

void LuaCodeGenerator::WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                              IndentWriter& w)
{
    WriteProcedureBodyStart(outputs, intermediates, w);
}

std::wstring LuaCodeGenerator::LambdaPrefix(const std::wstring& parameter)
{
    return L"function(" + parameter + L") return ";
}

std::wstring LuaCodeGenerator::SelectPrefix(const std::wstring& condition, const std::wstring& value)
{
    return L"(" + condition + L") and (" + value + L") or ";
}

std::wstring LuaCodeGenerator::UnaryFunctionName(UnaryRValue& node)
{
    return node.NameIn(appFlag ? Syntax::Lua : Syntax::C);
}

// In parentheses like every target's: bare, "a and b or c" inside a product would take the
// product's other factor into its condition.
std::wstring LuaCodeGenerator::ZeroTestSelect(const std::wstring& test, const std::wstring& zeroValue,
                                              const std::wstring& generalValue)
{
    return L"(" + AbsName() + L"(" + test + L")<1.0e-7 and " + zeroValue + L" or " + generalValue + L")";
}

std::wstring LuaCodeGenerator::SignText(const std::wstring& operand)
{
    return L"(" + operand + L"<0 and -1 or 1" + L")";
}

void LuaCodeGenerator::WriteStatement(const std::wstring& left, const std::wstring& right, IndentWriter& w)
{
    w.AddLine(IND + left + L" = " + right);
}

void LuaCodeGenerator::BeginForLoop(const std::wstring& variable, const std::wstring& first, const std::wstring& last,
                                    const std::wstring& step, IndentWriter& w)
{
    w.AddLine(L"for " + variable + L" = " + first + L" , " + last + L" , " + step + L" do");
    w.Indent();
}

void LuaCodeGenerator::EndForLoop(const std::wstring&, IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"end ");
}

void LuaCodeGenerator::BeginIf(const std::wstring& condition, IndentWriter& w)
{
    w.AddLine(L"if " + condition + L" then");
    w.Indent();
}

void LuaCodeGenerator::WriteElse(IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"else");
    w.Indent();
}

void LuaCodeGenerator::EndIf(IndentWriter& w)
{
    w.Outdent();
    w.AddLine(L"end");
}

void LuaCodeGenerator::DeclareLocalWithValue(const std::wstring& name, const std::wstring& value, IndentWriter& w)
{
    w.AddLine(IND + (globalDeclarations ? L"" : L"local ") + name + L" = " + value);
}

void LuaCodeGenerator::DeclareLocal(const std::wstring& name, IndentWriter& w)
{
    if (!globalDeclarations)
        w.AddLine(IND + L"local " + name);
}

void LuaCodeGenerator::WriteReturnAndClose(const std::wstring&, const std::wstring& expression, IndentWriter& w)
{
    w.AddLine(IND + L"return " + expression);
    w.AddLine(L"end");
}

void LuaCodeGenerator::WriteBlockClose(IndentWriter& w)
{
    w.AddLine(L"end");
}
