#pragma once

// What the expression layer needs of the code generators. The generators (one per target
// language or computer-algebra system) belong to a higher layer, which implements this
// interface and registers a CodeGeneratorFactory at start-up; the engine only asks the
// registered factory for a generator and the generator for spellings and whole programs.

#include "engine/core/Registration.h"
#include "engine/core/Syntax.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FunctionApplication;
class IndentWriter;
class IntegralRValue;
class ODEListRValue;
class PiecewiseRValue;
class SymScalar;
class SymVector;
class UnaryRValue;
class UnevaluatedSumRValue;

// The identifiers of one generated text. A name's flat spelling may hold what no program
// language accepts in an identifier (a prime, the minus of a negative index, a character
// outside ASCII); each such spelling gets a valid identifier of its own, and every spelling
// keeps the identifier it got for the rest of the text, so a name is written alike wherever
// it occurs and two names are never written alike.
//
// Valid means an ASCII letter followed by ASCII letters, digits and "_", which every target
// accepts (VBA admits no leading "_"). A valid spelling is its own identifier unless another
// spelling took that identifier first; then it is renamed like an invalid one. Reserve lets
// a writer claim the valid spellings of a text before anything is renamed.
class CodeIdentifiers
{
public:
    static bool IsValid(const std::wstring& spelling);
    // Claims a valid spelling as its own identifier when nothing has taken it yet; an invalid
    // spelling is left for Identifier.
    void Reserve(const std::wstring& spelling);
    // The identifier of the spelling in this text, decided on first use: the spelling itself
    // when valid and free; else its characters made valid ("'" as "_prime", "-" as "m",
    // another character as "_u" and its hexadecimal code, a "v" before a first character that
    // is no letter) and, when that is taken, "_2", "_3", ... appended.
    std::wstring Identifier(const std::wstring& spelling);
    // Whether any spelling of the text was given an identifier other than itself.
    bool Renamed() const { return renamed_; }

private:
    std::map<std::wstring, std::wstring> identifiers_;
    std::set<std::wstring> taken_;
    bool renamed_ = false;
};

class CodeGenerator
{
public:
    virtual ~CodeGenerator() = default;

    // --- whole programs ---
    // A program of that name defining the scalar, its intermediate definitions included.
    virtual void WriteProgram(const std::wstring& name, const SymScalar& scalar, IndentWriter& writer) = 0;
    // WriteProgram into a fresh writer; the writer's text.
    virtual std::wstring ProgramText(const std::wstring& name, const SymScalar& scalar) = 0;
    // Writes into `out` a complete function of that name returning the scalar.
    virtual void FunctionText(std::wstring& out, const std::wstring& name, const SymScalar& scalar) = 0;
    // The "math." library prefix of the Lua target; targets without one ignore it.
    virtual void SetMathLibraryPrefix(bool) {}
    // The safe-power flag of the Java-family targets; the others ignore it.
    virtual void SetSafePower(bool) {}
    // The vector-with-definitions program of that name into a fresh writer: the definitions of
    // the coordinates' intermediate variables, then both coordinates; the writer's text.
    virtual std::wstring VectorProgramText(const std::wstring& name, const SymVector& vector) = 0;
    // A function of that name delivering both coordinates (results name + "_x", name + "_y"),
    // with the intermediate definitions when either coordinate holds some; its text.
    virtual std::wstring ExportVector(const std::wstring& name, const SymVector& vector) = 0;

    // --- spellings the nodes ask for while printing ---
    virtual std::wstring UnaryFunctionName(UnaryRValue& node) = 0;
    virtual bool HasHyperbolic() = 0;
    virtual bool HasInverseHyperbolic() = 0;
    virtual bool HasArcSinArcCos() = 0;
    virtual std::wstring SignText(const std::wstring& operand) = 0;
    virtual std::wstring Atan2Text(const std::wstring& y, const std::wstring& x) = 0;
    virtual std::wstring Atan2Name() = 0;
    virtual std::wstring AbsName() = 0;
    virtual std::wstring PowerText(const std::wstring& base, const std::wstring& exponent) = 0;
    virtual std::wstring PiText() = 0;
    // Between a name and its definition in a definition line.
    virtual std::wstring AssignmentText() = 0;
    virtual std::wstring OrOperatorText() = 0;
    virtual std::wstring AndOperatorText() = 0;
    virtual std::wstring NotOperatorText() = 0;
    virtual std::wstring PieceText(const std::wstring& condition, const std::wstring& value) = 0;
    virtual void PiecewiseText(PiecewiseRValue& node, std::wstring& out) = 0;
    virtual std::wstring IfZeroText(const std::wstring& test, const std::wstring& zeroValue,
                                    const std::wstring& generalValue) = 0;
    virtual std::wstring FunctionApplicationText(FunctionApplication& node) = 0;
    virtual void WriteIntegral(std::wstring& text, IntegralRValue& node) = 0;
    virtual void WriteSum(std::wstring& text, UnevaluatedSumRValue& node) = 0;
    // The definition of an exported function's intermediate variable.
    virtual std::wstring FunctionExportText(const std::wstring& name, const SymScalar& definition,
                                            const SymScalar& extraOperand,
                                            std::vector<std::wstring>& strings) = 0;

    // --- equations of motion ---
    virtual std::wstring ODEFunctionText(ODEListRValue& list, const std::wstring& functionName,
                                         const std::wstring& stateName, const std::wstring& independentName) = 0;
    // A new list node of the equations whose left side applies a function to a variable.
    virtual SymScalar ODEEquations(ODEListRValue& list) = 0;

    // The number-format word the nodes print reals with.
    int NumberFormat() const { return numberFormat_; }
    void SetNumberFormat(int format) { numberFormat_ = format; }

    // The identifiers of the text this generator writes. The code printer spells every
    // variable through it (the name's C spelling); a writer spells its parameters and
    // definitions through it too, and may first Reserve the C spellings of all the names it
    // will write (ReserveIdentifiers, Printer.h) so that no valid name is renamed.
    CodeIdentifiers& Identifiers() { return identifiers_; }

private:
    // 17 significant digits: every double reads back as itself.
    int numberFormat_ = 17;
    CodeIdentifiers identifiers_;
};

// Makes a generator for a target syntax, as the target's constructor makes it; null for a
// syntax that has none (the engine's own).
class CodeGeneratorFactory
{
public:
    virtual ~CodeGeneratorFactory() = default;
    virtual std::unique_ptr<CodeGenerator> Make(Syntax target) = 0;
};

// Registers the process-wide factory (null unregisters); see Registration.
inline void RegisterCodeGeneratorFactory(CodeGeneratorFactory* factory)
{
    Registration<CodeGeneratorFactory>::Set(factory);
}

// The registered factory, or null while none is.
inline CodeGeneratorFactory* GetCodeGeneratorFactory()
{
    return Registration<CodeGeneratorFactory>::Get();
}

// A generator for the target from the registered factory. Without one (the code generators
// are not linked in) it stops the program rather than print a made-up program.
std::unique_ptr<CodeGenerator> MakeCodeGenerator(Syntax target);
