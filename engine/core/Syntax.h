#pragma once

// The one list of the syntaxes the engine prints expressions in, shared by the printers
// (Printer.h) and the code generators (CodeGenerator.h), and the row of words a node that
// differs between syntaxes only by a word spells itself with. The values are never written
// anywhere, so their order is free.

enum class Syntax
{
    Engine,  // the engine's own text (AsString), in a number-format word
    Mathematica,
    Java,
    C,
    CSharp,
    VB,
    VBA,
    Lua,
    JavaScript,
    ActionScript,
    Matlab,
    Maple,
    MuPAD,
    Derive,
    Maxima,
    NSpire,
    Cpp,
};

// One word per syntax, for a leaf (pi, an infinity) or the name of a function. A row names
// only what differs: a null entry leaves the syntax to its printer, which falls back on the
// syntax it derives from or derives a function's name by its rule (Printer.h). Rows are
// static, so the words are literals. JavaScript, ActionScript, Matlab and C++ have no entry:
// only their code generators print them.
struct Spellings
{
    const wchar_t* engine = nullptr;
    const wchar_t* mathematica = nullptr;
    const wchar_t* java = nullptr;
    const wchar_t* c = nullptr;
    const wchar_t* csharp = nullptr;
    const wchar_t* vb = nullptr;
    const wchar_t* vba = nullptr;
    const wchar_t* lua = nullptr;
    const wchar_t* maple = nullptr;
    const wchar_t* mupad = nullptr;
    const wchar_t* derive = nullptr;
    const wchar_t* maxima = nullptr;
    const wchar_t* nspire = nullptr;
    // The content-MathML element of a function; null writes an empty element name.
    const wchar_t* mathml = nullptr;
};
