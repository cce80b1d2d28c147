#pragma once

// What the operators over a range share, the definite integral and the sum over an index:
// the same four operands (body, variable, lower and upper limit) written the same way, each
// syntax with its own word.

#include "engine/core/PrintOptions.h"
#include "engine/core/Syntax.h"

#include <string>

class Printer;
class RValue;
class SymScalar;

// A node of the same canonical form.
bool SameNode(const SymScalar& a, const SymScalar& b);
// The operand's content MathML (empty for a handle without a node).
std::wstring MarkupOf(const SymScalar& operand, const MathMLOptions* options);
// Whether the syntax is one of the computer-algebra systems.
bool IsComputerAlgebra(Syntax syntax);
// The operand's text in a computer-algebra syntax, as its handle writes it: a generated
// program when it holds intermediate variables.
std::wstring ComputerAlgebraText(SymScalar operand, Syntax syntax);

struct RangeOperatorWords
{
    const wchar_t* engine;       // "integrate": engine(body,variable,lower,upper)
    const wchar_t* engineBound;  // between the variable and the lower limit in the engine text
    const wchar_t* mathematica;  // "Integrate": Name[body,{variable,lower,upper}]
    const wchar_t* other;        // "int": Maple name(body,variable=lower..upper), else name(body,variable,lower,upper)
};

// The operator in the engine syntax and the computer-algebra syntaxes; in every other syntax
// (code printers excepted: the caller writes those) the engine text.
void PrintOverRange(Printer& printer, RValue& node, const RangeOperatorWords& words, const SymScalar& body,
                    const SymScalar& variable, const SymScalar& lower, const SymScalar& upper);
// <apply><element/><bvar>variable</bvar><lowlimit>…</lowlimit><uplimit>…</uplimit>body</apply>
std::wstring MarkupOverRange(const wchar_t* element, const SymScalar& body, const SymScalar& variable,
                             const SymScalar& lower, const SymScalar& upper, const MathMLOptions* options);
