#include "output/codegen/AlgebraGenerators.h"

#include "engine/core/KRReal.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace
{
// The forms of names. A document's name reaches a procedure in the system's spelling of its
// characters; what the system would not read as part of a name (an operator, a bracket, a
// quote, a line break: text that would end the name and run as code) is spelled by its code
// instead, "u" and four hexadecimal digits after the system's joining character, and a name
// that would begin with a digit or such a code gets a "v" in front.
bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Letters of the Latin, Greek and Cyrillic scripts, by table rather than by the process locale.
bool IsLetterOfAnyScript(wchar_t c)
{
    return IsAsciiLetter(c) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x370 && c <= 0x4FF && c != 0x37E && c != 0x387);
}

// "u" and four hexadecimal digits, "U" and eight beyond the basic plane.
std::wstring CodeOf(wchar_t c)
{
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    const auto unit = static_cast<std::uint32_t>(c);
    const bool wide = unit > 0xFFFF;
    std::wstring code = wide ? L"U" : L"u";
    for (int shift = wide ? 28 : 12; shift >= 0; shift -= 4)
        code += kHex[(unit >> shift) & 0xF];
    return code;
}

template <class Allowed>
std::wstring SafeForm(const std::wstring& spelling, Allowed allowed, const wchar_t* joiner)
{
    std::wstring form;
    for (wchar_t c : spelling)
        form += allowed(c) ? std::wstring(1, c) : joiner + CodeOf(c);
    if (spelling.empty() || IsDigit(spelling[0]) || !allowed(spelling[0]))
        form.insert(0, 1, L'v');
    return form;
}

// ASCII letters, digits and "_": Maple and Derive (their spellings of Greek letters are words).
std::wstring PlainForm(const std::wstring& spelling)
{
    return SafeForm(spelling, [](wchar_t c) { return IsAsciiLetter(c) || IsDigit(c) || c == L'_'; }, L"_");
}

// MuPAD spells a Greek letter as a quoted entity name, "`&alpha;`", which stays whole.
std::wstring MupadForm(const std::wstring& spelling)
{
    const bool quotedEntity = spelling.size() >= 4 && spelling.compare(0, 2, L"`&") == 0 &&
                              spelling.compare(spelling.size() - 2, 2, L";`") == 0 &&
                              std::all_of(spelling.begin() + 2, spelling.end() - 2, IsAsciiLetter);
    return quotedEntity ? spelling : PlainForm(spelling);
}

// Maxima's names hold "%" too (its Greek letters are "%alpha").
std::wstring MaximaForm(const std::wstring& spelling)
{
    return SafeForm(
        spelling, [](wchar_t c) { return IsAsciiLetter(c) || IsDigit(c) || c == L'_' || c == L'%'; }, L"_");
}

// The TI-Nspire reads letters of any script; "_" only inside a name (a leading one makes a unit).
std::wstring NSpireForm(const std::wstring& spelling)
{
    std::wstring form =
        SafeForm(spelling, [](wchar_t c) { return IsLetterOfAnyScript(c) || IsDigit(c) || c == L'_'; }, L"_");
    if (!form.empty() && form[0] == L'_')
        form.insert(0, 1, L'v');
    return form;
}

// Mathematica reads letters of any script, digits and "$"; "_" in a name makes a pattern, so it
// is spelled "$", as Mathematica's own localised names are.
std::wstring MathematicaForm(const std::wstring& spelling)
{
    std::wstring underscores = spelling;
    for (wchar_t& c : underscores)
        if (c == L'_')
            c = L'$';
    return SafeForm(underscores, [](wchar_t c) { return IsLetterOfAnyScript(c) || IsDigit(c) || c == L'$'; }, L"$");
}

// The protected names of each system: its keywords and constants, and the names of the
// functions its printer writes (a parameter named "sin" would hide the function). Maxima
// keeps functions and values apart, but a Maxima procedure assigns its locals globally, so
// its option variables are protected too.
AlgebraIdentifiers MapleNames()
{
    return AlgebraIdentifiers(
        {L"D", L"I", L"Pi", L"gamma", L"Catalan", L"O", L"true", L"false", L"FAIL", L"infinity", L"undefined",
         L"Digits", L"and", L"assuming", L"break", L"by", L"catch", L"description", L"do", L"done", L"elif",
         L"else", L"end", L"error", L"export", L"fi", L"finally", L"for", L"from", L"global", L"if", L"implies",
         L"in", L"intersect", L"local", L"minus", L"mod", L"module", L"next", L"not", L"od", L"option",
         L"options", L"or", L"proc", L"quit", L"read", L"return", L"save", L"stop", L"subset", L"then", L"to",
         L"try", L"union", L"use", L"uses", L"while", L"xor", L"sin", L"cos", L"tan", L"arcsin", L"arccos",
         L"arctan", L"sinh", L"cosh", L"tanh", L"arcsinh", L"arccosh", L"arctanh", L"exp", L"ln", L"log",
         L"sqrt", L"abs", L"signum", L"floor", L"ceil", L"piecewise", L"sum", L"int", L"diff", L"min", L"max"},
        L"_", false, &PlainForm);
}

AlgebraIdentifiers MupadNames()
{
    return AlgebraIdentifiers(
        {L"D", L"E", L"I", L"PI", L"EULER", L"CATALAN", L"O", L"TRUE", L"FALSE", L"UNKNOWN", L"FAIL", L"NIL",
         L"infinity", L"undefined", L"DIGITS", L"and", L"begin", L"break", L"case", L"div", L"do", L"domain",
         L"elif", L"else", L"end", L"end_case", L"end_for", L"end_if", L"end_proc", L"end_repeat", L"end_while",
         L"for", L"from", L"if", L"in", L"intersect", L"local", L"minus", L"mod", L"name", L"next", L"not",
         L"of", L"option", L"or", L"proc", L"repeat", L"return", L"save", L"step", L"then", L"to", L"union",
         L"until", L"while", L"sin", L"cos", L"tan", L"arcsin", L"arccos", L"arctan", L"sinh", L"cosh", L"tanh",
         L"arcsinh", L"arccosh", L"arctanh", L"exp", L"ln", L"log", L"sqrt", L"abs", L"sign", L"floor", L"ceil",
         L"piecewise", L"sum", L"int", L"diff", L"min", L"max"},
        L"_", false, &MupadForm);
}

// Derive reads names without regard to case.
AlgebraIdentifiers DeriveNames()
{
    return AlgebraIdentifiers({L"pi", L"e", L"i", L"inf", L"true", L"false", L"and", L"or", L"not", L"xor",
                               L"Prog", L"RETURN", L"If", L"Loop", L"Exit", L"Func", L"SUB", L"sin", L"cos", L"tan",
                               L"asin", L"acos", L"atan", L"sinh", L"cosh", L"tanh", L"asinh", L"acosh", L"atanh",
                               L"exp", L"ln", L"log", L"sqrt", L"abs", L"sign", L"floor", L"ceiling", L"dw",
                               L"sum", L"int", L"dif", L"min", L"max"},
                              L"_", true, &PlainForm);
}

AlgebraIdentifiers MaximaNames()
{
    return AlgebraIdentifiers(
        {L"and", L"or", L"not", L"if", L"then", L"else", L"elseif", L"do", L"for", L"while", L"unless", L"thru",
         L"step", L"from", L"in", L"next", L"return", L"go", L"block", L"lambda", L"true", L"false", L"inf",
         L"minf", L"infinity", L"und", L"ind", L"zeroa", L"zerob", L"done", L"all", L"none", L"numer", L"float",
         L"fpprec", L"fpprintprec", L"ratprint", L"simp", L"domain", L"keepfloat", L"listarith", L"algebraic",
         L"exponentialize", L"logexpand", L"radexpand", L"display2d", L"linel", L"ratfac", L"float2bf",
         L"bftorat", L"derivsubst", L"sin", L"cos", L"tan", L"asin", L"acos", L"atan", L"atan2", L"sinh",
         L"cosh", L"tanh", L"asinh", L"acosh", L"atanh", L"exp", L"log", L"sqrt", L"abs", L"signum", L"floor",
         L"ceiling", L"sum", L"integrate", L"diff", L"min", L"max", L"proc", L"%pi", L"%e", L"%i", L"%gamma",
         L"%phi"},
        L"_", false, &MaximaForm);
}

// The TI-Nspire reads names without regard to case; a name beginning with "_" is a unit.
AlgebraIdentifiers NSpireNames()
{
    return AlgebraIdentifiers(
        {L"pi", L"e", L"i", L"ans", L"true", L"false", L"and", L"or", L"not", L"xor", L"define", L"func",
         L"endfunc", L"prgm", L"endprgm", L"local", L"return", L"if", L"then", L"else", L"elseif", L"endif",
         L"for", L"endfor", L"while", L"endwhile", L"loop", L"endloop", L"try", L"endtry", L"exit", L"cycle",
         L"sin", L"cos", L"tan", L"sinh", L"cosh", L"tanh", L"exp", L"ln", L"log", L"sqrt", L"abs", L"sign",
         L"floor", L"ceiling", L"sum", L"integral", L"min", L"max", L"function"},
        L"_", true, &NSpireForm);
}

AlgebraIdentifiers MathematicaNames()
{
    return AlgebraIdentifiers(
        {L"C", L"D", L"E", L"I", L"K", L"N", L"O", L"Pi", L"Infinity", L"ComplexInfinity", L"Indeterminate",
         L"Degree", L"GoldenRatio", L"EulerGamma", L"Catalan", L"True", L"False", L"Null", L"All", L"None",
         L"Automatic", L"Sin", L"Cos", L"Tan", L"ArcSin", L"ArcCos", L"ArcTan", L"Sinh", L"Cosh", L"Tanh",
         L"ArcSinh", L"ArcCosh", L"ArcTanh", L"Exp", L"Log", L"Sqrt", L"Abs", L"Sign", L"Floor", L"Ceiling",
         L"Sum", L"Integrate", L"Piecewise", L"If", L"And", L"Or", L"Not", L"Module", L"DynamicModule",
         L"Dynamic", L"Panel", L"Column", L"Graphics", L"Show", L"List", L"Plus", L"Times", L"Power", L"Set",
         L"Print", L"Return", L"Block", L"With", L"Table", L"Do", L"For", L"While", L"Function", L"Min", L"Max",
         L"Re", L"Im", L"Arg", L"Mod", L"Round", L"Gamma", L"Beta", L"Zeta", L"Erf", L"Subscript",
         L"Derivative"},
        L"$", false, &MathematicaForm);
}

// The separator of a procedure's list at one entry: the last closes it.
std::wstring ModuleSeparator(bool isLast)
{
    return isLast ? L"}," : L", ";
}
} // namespace

// ---------------------------------------------------------------------------------------
// AlgebraCodeGenerator

AlgebraCodeGenerator::AlgebraCodeGenerator(Syntax syntax, NodeText nodeText, DefinitionText definitionText,
                                           AlgebraIdentifiers names)
    : syntax_(syntax), nodeText_(nodeText), definitionText_(definitionText), ownNames_(std::move(names))
{
}

std::wstring AlgebraCodeGenerator::Text(const SymScalar& scalar, int flag)
{
    RValue* node = scalar.Node();
    if (!node)
        return std::wstring();
    AlgebraIdentifierScope scope(syntax_, *names_);
    return (node->*nodeText_)(flag);
}

std::wstring AlgebraCodeGenerator::VectorText(const SymVector& vector)
{
    return std::wstring(1, ListOpenChar()) + Text(vector.GetX()) + L"," + Text(vector.GetY()) + ListCloseChar();
}

std::wstring AlgebraCodeGenerator::DefinitionLine(const SymScalar& intermediate)
{
    auto* node = dynamic_cast<RVIntermediateVariable*>(intermediate.Node());
    if (!node)
        return Text(intermediate);
    AlgebraIdentifierScope scope(syntax_, *names_);
    return (node->*definitionText_)();
}

// The names are printed alone, outside the procedure's scope, to learn how the system spells
// them; the table then keeps each acceptable one for itself.
void AlgebraCodeGenerator::VariablesCollected(const SymScalarList& results, const SymScalarList& parameters,
                                              const SymScalarList& intermediates)
{
    for (const SymScalarList* list : {&parameters, &intermediates, &results})
        for (const SymScalar& element : *list)
            if (RValue* node = element.Node(); node && node->IsAnyVariable())
                names_->Reserve((node->*nodeText_)(0));
}

std::wstring AlgebraCodeGenerator::ListText(const SymScalarList& list)
{
    std::wstring text(1, ListOpenChar());
    bool first = true;
    for (const SymScalar& element : list)
    {
        if (!first)
            text += L", ";
        first = false;
        text += Text(element);
    }
    text += ListCloseChar();
    return text;
}

void AlgebraCodeGenerator::WriteParameterList(const SymScalarList& parameters, const SymScalarList&,
                                              IndentWriter& w)
{
    int index = 0;
    const int count = parameters.Count();
    for (const SymScalar& parameter : parameters)
        WriteValueParameter(parameter, w, ++index == count, false);
}

std::wstring AlgebraCodeGenerator::ExpressionText(const SymScalar& scalar)
{
    return Text(scalar, 1);
}

void AlgebraCodeGenerator::WriteFunctionBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                                  IndentWriter& w)
{
    WriteProcedureBodyStart(outputs, intermediates, w);
}

void AlgebraCodeGenerator::WriteReturn(const std::wstring&, const SymScalar& scalar, IndentWriter& w)
{
    WriteReturnText(Text(scalar), w);
}

void AlgebraCodeGenerator::WriteVectorReturn(const std::wstring&, const SymVector& vector, IndentWriter& w)
{
    WriteReturnText(VectorText(vector), w);
}

void AlgebraCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& outputs, IndentWriter& w)
{
    WriteReturnText(ListText(outputs), w);
}

std::wstring AlgebraCodeGenerator::ProcedureName(const std::wstring& name)
{
    return names_->Identifier(name);
}

void AlgebraCodeGenerator::ParameterWritten(bool isLast)
{
    ++parametersWritten_;
    if (isLast)
        parameterListOpen_ = false;
}

void AlgebraCodeGenerator::CloseParameterList(IndentWriter& w)
{
    if (parameterListOpen_)
        w.AppendRaw(EmptyParameterListEnd());
    parameterListOpen_ = false;
}

// ---------------------------------------------------------------------------------------
// Maple and MuPAD

MapleCodeGenerator::MapleCodeGenerator()
    : MapleCodeGenerator(Syntax::Maple, &RValue::AsMaple, &RVIntermediateVariable::MapleDefinition, MapleNames())
{
}

MapleCodeGenerator::MapleCodeGenerator(Syntax syntax, NodeText nodeText, DefinitionText definitionText,
                                       AlgebraIdentifiers names)
    : AlgebraCodeGenerator(syntax, nodeText, definitionText, std::move(names))
{
}

// The separator after a later local begins the next line, ";" included, so the first
// assignment follows the ";" on its line.
void MapleCodeGenerator::WriteDeclarations(const SymScalarList& list, IndentWriter& w)
{
    const int count = list.Count();
    int index = 0;
    for (const SymScalar& local : list)
    {
        ++index;
        if (index == 1)
        {
            w.AddLine(IND + L"local " + Text(local) + (count > 1 ? L"," : L";"));
            continue;
        }
        w.AddLine(IND + Text(local));
        w.AppendRaw(index < count ? L"," : L";");
    }
}

void MapleCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    w.AddLine(IND + DefinitionLine(intermediate) + L";");
}

void MapleCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool)
{
    w.AppendRaw(Text(parameter) + (isLast ? L" )" : L", "));
    ParameterWritten(isLast);
}

void MapleCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int)
{
    ProcedureOpened();
    const std::wstring opening = name.empty() ? std::wstring(L"proc(") : ProcedureName(name) + L" := proc(";
    w.AddLine(opening + (noParameters ? L")" : L""));
    MarkParameterListOpen(!noParameters);
}

void MapleCodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                 IndentWriter& w)
{
    CloseParameterList(w);
    WriteDeclarations(intermediates, w);
}

void MapleCodeGenerator::WriteReturnText(const std::wstring& returned, IndentWriter& w)
{
    w.AddLine(IND + returned + L";");
    w.AddLine(EndLine());
}

MupadCodeGenerator::MupadCodeGenerator()
    : MapleCodeGenerator(Syntax::MuPAD, &RValue::AsMuPAD, &RVIntermediateVariable::MuPADDefinition, MupadNames())
{
}

void MupadCodeGenerator::WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                                 IndentWriter& w)
{
    MapleCodeGenerator::WriteProcedureBodyStart(outputs, intermediates, w);
    w.AddLine(L"begin ");
}

// ---------------------------------------------------------------------------------------
// Derive

DeriveCodeGenerator::DeriveCodeGenerator()
    : AlgebraCodeGenerator(Syntax::Derive, &RValue::AsDerive, &RVIntermediateVariable::DeriveDefinition,
                           DeriveNames())
{
}

// The locals are extra arguments with the default 0. Only a parameter before them needs the
// separator in front of the first.
void DeriveCodeGenerator::WriteDeclarations(const SymScalarList& list, IndentWriter& w)
{
    const int count = list.Count();
    int index = 0;
    for (const SymScalar& local : list)
    {
        ++index;
        if (index == 1)
        {
            const std::wstring separator = ParametersWritten() > 0 ? L", " : L"";
            w.AddLine(IND + separator + Text(local) + L" := 0" + (count > 1 ? L"," : L""));
            continue;
        }
        w.AddLine(L" " + Text(local) + L" := 0");
        if (index < count)
            w.AppendRaw(L",");
    }
}

void DeriveCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    w.AddLine(IND + DefinitionLine(intermediate) + L", ");
}

void DeriveCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool)
{
    w.AppendRaw(Text(parameter) + (isLast ? L"" : L", "));
    ParameterWritten(isLast);
}

// ") := Prog(" closes the list whatever came before it, so the flag is not needed.
void DeriveCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool, int)
{
    ProcedureOpened();
    w.AddLine(name.empty() ? std::wstring(L"Func(") : ProcedureName(name) + L"(");
}

void DeriveCodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                  IndentWriter& w)
{
    WriteDeclarations(intermediates, w);
    w.AppendRaw(L") := Prog(" + IND);
}

void DeriveCodeGenerator::WriteReturnText(const std::wstring& returned, IndentWriter& w)
{
    w.AddLine(IND + L"RETURN " + returned + L")");
}

// ---------------------------------------------------------------------------------------
// Maxima

MaximaCodeGenerator::MaximaCodeGenerator()
    : AlgebraCodeGenerator(Syntax::Maxima, &RValue::AsMaxima, &RVIntermediateVariable::MaximaDefinition,
                           MaximaNames())
{
}

void MaximaCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    w.AddLine(IND + DefinitionLine(intermediate) + L",");
}

void MaximaCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool)
{
    w.AppendRaw(Text(parameter) + (isLast ? L" ) := ( " : L", "));
    ParameterWritten(isLast);
}

void MaximaCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters, int)
{
    ProcedureOpened();
    const std::wstring opening = name.empty() ? std::wstring(L"proc(") : ProcedureName(name) + L"(";
    w.AddLine(opening + (noParameters ? L") := (" : L""));
    MarkParameterListOpen(!noParameters);
}

void MaximaCodeGenerator::WriteProcedureBodyStart(const SymScalarList& outputs, const SymScalarList& intermediates,
                                                  IndentWriter& w)
{
    CloseParameterList(w);
    AlgebraCodeGenerator::WriteProcedureBodyStart(outputs, intermediates, w);
}

void MaximaCodeGenerator::WriteReturnText(const std::wstring& returned, IndentWriter& w)
{
    w.AddLine(IND + returned);
    w.AddLine(L")");
}

// ---------------------------------------------------------------------------------------
// TI-Nspire

NSpireCodeGenerator::NSpireCodeGenerator()
    : AlgebraCodeGenerator(Syntax::NSpire, &RValue::AsNSpire, &RVIntermediateVariable::NSpireDefinition,
                           NSpireNames())
{
}

// One line of the locals, then one line that sets each to 0, its entries parted by a carriage
// return and a line feed.
void NSpireCodeGenerator::WriteDeclarations(const SymScalarList& list, IndentWriter& w)
{
    if (list.IsEmpty())
        return;
    std::wstring locals;
    std::wstring zeros;
    for (const SymScalar& local : list)
    {
        const std::wstring name = Text(local);
        locals += (locals.empty() ? L":Local " : L",") + name;
        zeros += (zeros.empty() ? L":" : L"\r\n:") + name + L" := 0";
    }
    w.AddLine(locals);
    w.AddLine(zeros);
}

void NSpireCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    w.AddLine(L":" + DefinitionLine(intermediate) + L" ");
}

void NSpireCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool)
{
    w.AppendRaw(Text(parameter) + (isLast ? L"" : L", "));
    ParameterWritten(isLast);
}

// ") = Func" or ") = Prgm" closes the list whatever came before it, so the flag is not needed.
void NSpireCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool, int)
{
    ProcedureOpened();
    w.AppendRaw(name.empty() ? std::wstring(L"define function(") : L"define " + ProcedureName(name) + L"(");
}

void NSpireCodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                  IndentWriter& w)
{
    w.AppendRaw(L") = Prgm");
    w.AddNewLine();
    WriteDeclarations(intermediates, w);
}

void NSpireCodeGenerator::WriteFunctionBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                 IndentWriter& w)
{
    w.AppendRaw(L") = Func");
    w.AddNewLine();
    WriteDeclarations(intermediates, w);
}

void NSpireCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& outputs, IndentWriter& w)
{
    w.AddLine(L":" + ListText(outputs) + L";");
    w.AppendRaw(L":EndPrgm");
}

void NSpireCodeGenerator::WriteReturnText(const std::wstring& returned, IndentWriter& w)
{
    w.AddLine(L":RETURN " + returned);
    w.AppendRaw(L":EndFunc");
}

// ---------------------------------------------------------------------------------------
// Mathematica

MathematicaCodeGenerator::MathematicaCodeGenerator()
    : AlgebraCodeGenerator(Syntax::Mathematica, &RValue::AsMathematica,
                           &RVIntermediateVariable::MathematicaDefinition, MathematicaNames())
{
}

AlgebraIdentifiers MathematicaIdentifiers()
{
    return MathematicaNames();
}

// The anonymous Module has no parameter list; a named definition binds one pattern per
// parameter, which its opening left open for them.
void MathematicaCodeGenerator::WriteParameterList(const SymScalarList& parameters, const SymScalarList& outputs,
                                                  IndentWriter& w)
{
    if (!openingNamed_)
        return;
    AlgebraCodeGenerator::WriteParameterList(parameters, outputs, w);
}

void MathematicaCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    w.AddLine(IND + DefinitionLine(intermediate) + L";");
}

void MathematicaCodeGenerator::WriteValueParameter(const SymScalar& parameter, IndentWriter& w, bool isLast, bool)
{
    w.AppendRaw(Text(parameter) + L"_" + (isLast ? L"]:=" : L", "));
    ParameterWritten(isLast);
}

void MathematicaCodeGenerator::WriteProcedureOpening(const std::wstring& name, IndentWriter& w, bool noParameters,
                                                     int)
{
    ProcedureOpened();
    openingNamed_ = !name.empty();
    if (name.empty())
        return;
    w.AddLine(ProcedureName(name) + L"[" + (noParameters ? L"]:=" : L""));
    MarkParameterListOpen(!noParameters);
}

// The Module's list is closed by its last local; without locals it is closed empty.
void MathematicaCodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                       IndentWriter& w)
{
    CloseParameterList(w);
    w.AddLine(IND + L"Module[ {");
    if (intermediates.IsEmpty())
        w.AppendRaw(ListEndText());
    int index = 0;
    const int count = intermediates.Count();
    for (const SymScalar& local : intermediates)
        WriteModuleVariable(local, w, ++index == count);
}

void MathematicaCodeGenerator::WriteModuleVariable(const SymScalar& variable, IndentWriter& w, bool isLast)
{
    w.AppendRaw(Text(variable) + ModuleSeparator(isLast));
}

void MathematicaCodeGenerator::WriteReturnText(const std::wstring& returned, IndentWriter& w)
{
    w.AddLine(IND + returned);
    w.AddLine(closingIndent + L"]");
}

// ---------------------------------------------------------------------------------------
// The Mathematica app's DynamicModule

void MathematicaDynamicModuleCodeGenerator::WriteParameterList(const SymScalarList& parameters,
                                                               const SymScalarList& outputs, IndentWriter& w)
{
    int index = 0;
    const int count = parameters.Count();
    for (const SymScalar& parameter : parameters)
    {
        if (outputs.IsEmpty() && ++index == count)
        {
            pendingVariable_ = parameter;
            break;
        }
        WriteModuleVariable(parameter, w, false);
    }
}

// Intermediate values, then the outputs; the last entry closes the list. Without outputs the
// last intermediate value closes it, or the free variable held back, or a bare "}," when this
// generator has nothing to list.
void MathematicaDynamicModuleCodeGenerator::WriteProcedureBodyStart(const SymScalarList& outputs,
                                                                    const SymScalarList& intermediates,
                                                                    IndentWriter& w)
{
    const bool closedByIntermediates = outputs.IsEmpty();
    if (pendingVariable_.Node())
    {
        const SymScalar pending = pendingVariable_;
        pendingVariable_ = SymScalar(static_cast<RValue*>(nullptr));
        WriteModuleVariable(pending, w, intermediates.IsEmpty());
    }
    else if (closedByIntermediates && intermediates.IsEmpty())
    {
        w.AppendRaw(ListEndText());
    }
    int index = 0;
    const int intermediateCount = intermediates.Count();
    for (const SymScalar& intermediate : intermediates)
        WriteOutputParameter(intermediate, w, closedByIntermediates && ++index == intermediateCount);
    index = 0;
    const int outputCount = outputs.Count();
    for (const SymScalar& output : outputs)
        WriteOutputParameter(output, w, ++index == outputCount);
}

void MathematicaDynamicModuleCodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList& outputs,
                                                              IndentWriter& w)
{
    for (const SymScalar& output : outputs)
        if (output.Node() && output.Node()->TypeCode() == RVType::IntermediateVariable)
            WriteAssignment(output, w);
}

// "name =Dynamic@ definition;": "Dynamic@" goes right after the first "=" of the definition line.
void MathematicaDynamicModuleCodeGenerator::WriteAssignment(const SymScalar& intermediate, IndentWriter& w)
{
    const std::wstring line = DefinitionLine(intermediate);
    const std::size_t equals = line.find(L'=');
    if (equals == std::wstring::npos)
    {
        w.AddLine(IND + line + L";");
        return;
    }
    w.AddLine(IND + line.substr(0, equals + 1) + L"Dynamic@" + line.substr(equals + 1) + L";");
}

void MathematicaDynamicModuleCodeGenerator::WriteOutputParameter(const SymScalar& output, IndentWriter& w,
                                                                 bool isLast)
{
    w.AppendRaw(Text(output) + ModuleSeparator(isLast));
}

void MathematicaDynamicModuleCodeGenerator::WriteModuleVariable(const SymScalar& variable, IndentWriter& w,
                                                                bool isLast)
{
    RValue* node = variable.Node();
    const std::wstring value = node ? NumberText(node->NumericValue()) : std::wstring(L"Indeterminate");
    w.AppendRaw(Text(variable) + L"=" + value + ModuleSeparator(isLast));
}

std::wstring MathematicaDynamicModuleCodeGenerator::NumberText(const KRReal& value)
{
    switch (value.kind)
    {
    case KRReal::PlusInfinity:
        return L"Infinity";
    case KRReal::MinusInfinity:
        return L"-Infinity";
    case KRReal::Finite:
        break;
    default:
        return L"Indeterminate";
    }
    if (std::isnan(value.value))
        return L"Indeterminate";
    if (std::isinf(value.value))
        return value.value > 0 ? L"Infinity" : L"-Infinity";
    const std::wstring text = value.AsString(15);
    const std::size_t e = text.find_first_of(L"eE");
    if (e == std::wstring::npos)
        return text;
    // The exponent as an integer: "1e-05" is 1*^-5.
    std::string exponent(text.begin() + static_cast<std::ptrdiff_t>(e) + 1, text.end());
    if (!exponent.empty() && exponent[0] == '+')
        exponent.erase(0, 1);
    int power = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
    return text.substr(0, e) + L"*^" + std::to_wstring(power);
}
