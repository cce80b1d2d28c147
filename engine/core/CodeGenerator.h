#pragma once

// What the expression layer needs of the code generators. The generators (one per target
// language or computer-algebra system) belong to a higher layer, which implements this
// interface and registers a CodeGeneratorFactory at start-up; the engine only asks the
// registered factory for a generator and the generator for spellings and whole programs.

#include "engine/core/Registration.h"
#include "engine/core/Syntax.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FunctionApplication;
class IndentWriter;
class IntegralRValue;
class KRReal;
class ODEListRValue;
class PiecewiseRValue;
class PrintedTexts;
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
    // Keeps a word (a keyword of the target, a library name its texts call) from ever being
    // an identifier: a spelling equal to it is renamed like a taken one.
    void Exclude(const std::wstring& word);
    // The identifier of the spelling in this text, decided on first use: the spelling itself
    // when valid and free; else its characters made valid ("'" as "_prime", "-" as "m",
    // another character as "_u" and its hexadecimal code, a "v" before a first character that
    // is no letter) and, when that is taken, "_2", "_3", ... appended.
    std::wstring Identifier(const std::wstring& spelling);
    // Writes the spelling as the text given, verbatim, while aliases are active: a generator
    // stands a variable of its own for an element of an array it declares (ODEX[0] in C,
    // ODEX(1) in Matlab), which no identifier rule may rewrite. The text is taken, so no other
    // spelling becomes it. While aliases are inactive (a helper function, which receives the
    // element as a parameter) the spelling is an identifier like any other.
    void Alias(const std::wstring& spelling, const std::wstring& text);
    void SetAliasesActive(bool active) { aliasesActive_ = active; }
    bool AliasesActive() const { return aliasesActive_; }
    // Whether any spelling of the text was given an identifier other than itself.
    bool Renamed() const { return renamed_; }
    // For a target that does not tell upper from lower case (VB): two identifiers that differ
    // only in case are the same identifier, and a keyword is taken in every case. Set before
    // anything is reserved or excluded.
    void SetCaseInsensitive() { caseInsensitive_ = true; }

private:
    // The form an identifier is taken in: itself, or its lower case for a caseless target.
    std::wstring Taken(const std::wstring& identifier) const;
    std::map<std::wstring, std::wstring> identifiers_;
    std::set<std::wstring> taken_;
    bool renamed_ = false;
    bool caseInsensitive_ = false;
    std::map<std::wstring, std::wstring> aliases_;
    bool aliasesActive_ = true;
};

// The names of one computer-algebra procedure. A document's variable may be spelled like a
// protected symbol of the system (Mathematica's E or D, Maple's D or Pi, a Maxima option
// variable): bound as a parameter or assigned as a local it would fail or rebind the system's
// own. Such a spelling is written with the system's suffix, and every spelling keeps the name it
// got for the rest of the procedure, so a name is written alike in every text of the procedure
// and two names are never written alike (up to case, for a system that ignores case).
//
// A spelling the system would read as something else than a name (Mathematica reads "f_x" as a
// pattern) first passes through the system's form, which spells those characters its way.
class AlgebraIdentifiers
{
public:
    using Form = std::wstring (*)(const std::wstring& spelling);

    AlgebraIdentifiers(std::initializer_list<const wchar_t*> protectedWords, std::wstring suffix, bool ignoresCase,
                       Form form = nullptr);
    // Claims an acceptable spelling the procedure writes for itself, so that no renamed name is
    // written like it. The writer reserves every name before it prints any.
    void Reserve(const std::wstring& spelling);
    // The name of the spelling in this procedure, decided on first use: the spelling itself when
    // acceptable and free; else its form with the suffix appended until it is neither protected
    // nor taken.
    std::wstring Identifier(const std::wstring& spelling);

private:
    std::wstring Key(const std::wstring& spelling) const;
    bool IsProtected(const std::wstring& spelling) const;
    bool Acceptable(const std::wstring& spelling) const;

    std::set<std::wstring> protected_;
    std::wstring suffix_;
    bool ignoresCase_;
    Form form_;
    std::map<std::wstring, std::wstring> identifiers_;
    std::set<std::wstring> taken_;
};

// While one lives, the computer-algebra printers of its syntax on this thread spell every
// variable through its table, the texts a node prints inside its own (a derivative's variable)
// included. A generator opens one around each text it prints; scopes nest, the innermost of a
// syntax rules.
class AlgebraIdentifierScope
{
public:
    AlgebraIdentifierScope(Syntax syntax, AlgebraIdentifiers& identifiers);
    ~AlgebraIdentifierScope();
    AlgebraIdentifierScope(const AlgebraIdentifierScope&) = delete;
    AlgebraIdentifierScope& operator=(const AlgebraIdentifierScope&) = delete;

    // The table of the innermost scope of the syntax on this thread; null outside every one.
    static AlgebraIdentifiers* Current(Syntax syntax);

private:
    Syntax syntax_;
    AlgebraIdentifiers& identifiers_;
    AlgebraIdentifierScope* outer_;
};

// What the expression layer asks of a code generator. The generators themselves (one class
// per target language or computer-algebra system, with the drivers that fix the order in which
// a function's parts are written) live in the output layer and derive from this class.
class AbstractCodeGenerator
{
public:
    AbstractCodeGenerator() = default;
    AbstractCodeGenerator(const AbstractCodeGenerator&) = delete;
    AbstractCodeGenerator& operator=(const AbstractCodeGenerator&) = delete;
    virtual ~AbstractCodeGenerator() = default;

    // --- whole functions ---
    // The scalar as a function of that name into the writer; the variable analysis' status
    // (0: written).
    virtual int WriteScalarFunction(const std::wstring& name, const SymScalar& scalar, IndentWriter& writer) = 0;
    // The vector as a procedure of that name delivering name + "_x" and name + "_y"; the status.
    virtual int WriteVectorFunction(const std::wstring& name, const SymVector& vector, IndentWriter& writer) = 0;
    // A whole function when the scalar holds intermediate values, else its bare expression;
    // preceded by the prototypes and auxiliary functions it needs.
    virtual std::wstring ExportScalarFunction(const std::wstring& name, const SymScalar& scalar) = 0;
    // A procedure when a coordinate holds intermediate values, else the two assignments.
    virtual std::wstring ExportVectorFunction(const std::wstring& name, const SymVector& vector) = 0;
    // The "math." library prefix of the Lua target; targets without one ignore it.
    virtual void SetMathLibraryPrefix(bool) {}
    // The app flag of the Java-family targets (powers through the runtime's safePow, the app
    // procedures); the others ignore it.
    virtual void SetSafePower(bool) {}

    // --- spellings the nodes ask for while printing ---
    // The text of a value that is no finite number: an infinity, an undefined value, or a real of
    // the finite kind holding the C library's infinity or NaN. Empty: the syntax's own spelling.
    // The app generators answer the words their runtimes define.
    virtual std::wstring NonFiniteText(const KRReal&) { return {}; }
    virtual std::wstring UnaryFunctionName(UnaryRValue& node) = 0;
    virtual bool HasHyperbolic() = 0;
    virtual bool HasInverseHyperbolic() = 0;
    virtual bool HasArcSinArcCos() = 0;
    // False for a target without a ceiling function (VBA): the node writes -floor(-x).
    virtual bool HasCeiling() { return true; }
    virtual std::wstring SignText(const std::wstring& operand) = 0;
    virtual std::wstring Atan2Call(const std::wstring& y, const std::wstring& x) = 0;
    virtual std::wstring Atan2Name() = 0;
    virtual std::wstring AbsName() = 0;
    virtual std::wstring PowerCall(const std::wstring& base, const std::wstring& exponent) = 0;
    virtual std::wstring PiText() = 0;
    // Between a name and its definition in an assignment.
    virtual std::wstring AssignmentOperator() = 0;
    // Between the sides of an equality test ("==" in C, "=" in VB).
    virtual std::wstring EqualityOperator() = 0;
    virtual std::wstring OrOperator() = 0;
    virtual std::wstring AndOperator() = 0;
    virtual std::wstring NotOperator() = 0;
    // The condition and value of one conditional piece, which the next alternative follows.
    virtual std::wstring SelectPrefix(const std::wstring& condition, const std::wstring& value) = 0;
    virtual std::wstring PiecewiseText(PiecewiseRValue& node) = 0;
    // zeroValue when test is within 1.0e-7 of zero, else generalValue.
    virtual std::wstring ZeroTestSelect(const std::wstring& test, const std::wstring& zeroValue,
                                        const std::wstring& generalValue) = 0;
    virtual std::wstring FunctionApplicationText(FunctionApplication& node) = 0;
    virtual std::wstring IntegralText(IntegralRValue& node) = 0;
    virtual std::wstring SumText(UnevaluatedSumRValue& node) = 0;
    // A function of that name of the one variable, returning the expression, into the writer;
    // the status.
    virtual int WriteAuxiliaryFunction(const std::wstring& name, const SymScalar& expression,
                                       const SymScalar& variable, IndentWriter& writer) = 0;

    // --- equations of motion ---
    // The function filling the derivative array from the state array.
    virtual std::wstring WriteODEFunction(ODEListRValue& list, const std::wstring& functionName,
                                          const std::wstring& derivativeArrayName,
                                          const std::wstring& stateArrayName) = 0;

    // Significant digits of real literals. 17, so that every double reads back as itself.
    int realDigits = 17;

    // The identifiers of the text this generator writes. The code printer spells every
    // variable through it (the name's C spelling); a writer spells its parameters and
    // definitions through it too, and may first Reserve the C spellings of all the names it
    // will write (ReserveIdentifiers, Printer.h) so that no valid name is renamed. A generator
    // may be handed a table to share with others writing into the same program.
    CodeIdentifiers& Identifiers() { return *identifiers_; }
    void ShareIdentifiers(CodeIdentifiers& shared) { identifiers_ = &shared; }

    // The texts of the expression the code printers are printing for this generator, while
    // one is (PrintedTexts.h); the outermost printer owns them.
    PrintedTexts* printedTexts = nullptr;

private:
    CodeIdentifiers ownIdentifiers_;
    CodeIdentifiers* identifiers_ = &ownIdentifiers_;
};

// Makes a generator for a target syntax, as the target's constructor makes it; null for a
// syntax that has none (the engine's own).
class CodeGeneratorFactory
{
public:
    virtual ~CodeGeneratorFactory() = default;
    virtual std::unique_ptr<AbstractCodeGenerator> Make(Syntax target) = 0;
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
std::unique_ptr<AbstractCodeGenerator> MakeCodeGenerator(Syntax target);
