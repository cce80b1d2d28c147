#pragma once

// The identifiers of one app: every name a document gives a variable (or a user function)
// becomes, once, the identifier that every text of the app writes for it. One table per app
// model: the controls spell their variables through it (element ids, declarations, the
// controls' fragments), and every code generator a writer builds shares it
// (CodeGenerator::ShareIdentifiers, AlgebraCodeGenerator::ShareNames), so the declarations,
// the controls and the recompute function spell a variable alike, and two names are never
// spelled alike. The table keeps the words of the app languages, the app runtimes' names, the
// names the app programs fix and the browser's globals from ever being identifiers
// (ExcludeAppWords).
//
// Identifiers are decided on first use, so the table, not the order of the texts, keeps them
// consistent: a text written later reads the identifier decided earlier.

#include "engine/core/CodeGenerator.h"

#include <string>

class SymScalar;

class AppIdentifiers
{
public:
    AppIdentifiers();
    AppIdentifiers(const AppIdentifiers&) = delete;
    AppIdentifiers& operator=(const AppIdentifiers&) = delete;

    // The identifier of a value in the C-family and Lua texts: a variable's, or that of the
    // variable an intermediate value stands for; "v" for any other expression.
    std::wstring ValueName(const SymScalar& scalar);
    // The same in Mathematica texts (a subscript joined by "$$").
    std::wstring MathematicaValueName(const SymScalar& scalar);
    // A user function's name in the C-family and Lua texts.
    std::wstring FunctionName(const std::wstring& name) { return code.Identifier(name); }

    CodeIdentifiers code;
    AlgebraIdentifiers mathematica;
};

// Identifiers for a value that belongs to no app (a control made on its own): each name is
// decided in a fresh table, by the same rules.
std::wstring StandaloneValueName(const SymScalar& scalar);
std::wstring StandaloneMathematicaName(const SymScalar& scalar);
