#pragma once

// The printers of expressions: one per syntax. A node describes itself once, in
// RValue::Print, with the calls of Printer below (a number, a word, a function applied to
// an operand, a variable, its operands joined); the printer decides every spelling. Each
// printer derives from the syntax it is nearest to and overrides only what it spells
// differently, so a syntax that knows nothing of a node prints it as its parent would:
//
//   EnginePrinter               the engine's own text, in a number-format word
//   |- JavaPrinter              the engine text in format 18; Math.* names
//   |- AlgebraPrinter           the engine text in format 15; names by subscript form
//   |  |- MathematicaPrinter    upper-first names, the operand in brackets
//   |  |- MaplePrinter
//   |  |- NSpirePrinter
//   |  |- MuPADPrinter          a node worth +-infinity prints as the infinity leaf
//   |  |- DerivePrinter         the same, in Derive's words
//   |     |- MaximaPrinter      Derive's words where Maxima has none
//   |- CPrinter                 the engine text in format 15; integers as reals
//      |- CSharpPrinter         Math.* names, upper first
//      |  |- VBPrinter
//      |     |- VBAPrinter      no Math class: C's words, upper-first names
//      |- LuaPrinter            math.* names
//      |- CodePrinter           asks a code generator for names, pi and the real format
//
// A printer appends to its own text and is used for one expression. The print argument of a
// syntax (the subscript form of the computer-algebra systems, Java's safe-pow flag, VB's
// vba flag, the engine's number format) lives in the printer and reaches every operand.
//
// The program-language printers (Java and the C family) write every variable name as an
// identifier the target accepts, through a CodeIdentifiers table (CodeGenerator.h): the
// printer's own for a text it prints alone, the generator's for a code printer, so that every
// expression of one generated text spells a name alike.

#include "engine/core/Syntax.h"

#include <memory>
#include <string>
#include <utility>

class AbstractCodeGenerator;
class CodeIdentifiers;
class KRName;
class KRReal;
class PrintedTexts;
class RValue;
class RVInteger;
class RVRational;
class RVReal;
class RVVariable;
class SymScalar;
class SymScalarList;
class UnaryRValue;

class Printer
{
public:
    virtual ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The syntax printed, and the argument it was asked with (0 where a syntax takes none).
    // A code printer reports C, the syntax it prints wherever its generator has no say.
    Syntax Target() const { return syntax_; }
    int Argument() const { return argument_; }
    // The number format of the engine text this syntax falls back on.
    int NumberFormat() const { return numberFormat_; }

    // Appends the node's text; for a handle, its node's (nothing for an empty handle).
    void Print(RValue& node);
    void Print(const SymScalar& operand);
    // Appends the text as it is: what a node places around and between its operands.
    void Append(const std::wstring& text) { *text_ += text; }
    // A node printed alone hands over its whole text, so the first piece is taken, not copied.
    void Append(std::wstring&& text)
    {
        if (text_->empty())
            text_->swap(text);
        else
            *text_ += text;
    }
    // From now on the printer appends to target instead of its own text, which stays empty: a
    // long expression goes straight into the text it ends up in.
    void AppendTo(std::wstring& target) { text_ = &target; }
    // The text being appended to, for a node that writes a long piece of it in place.
    std::wstring& Output() { return *text_; }
    // opening, the operands with separator between two, closing.
    void Join(const SymScalarList& operands, const std::wstring& opening, const std::wstring& separator,
              const std::wstring& closing);
    // "(" first ")" sign "(" second ")": a two-operand operator. Both pairs are always
    // written, whatever the operands are, so no precedence is ever consulted.
    void Infix(const SymScalar& first, const std::wstring& sign, const SymScalar& second);
    // sign "(" operand ")", the same in every syntax.
    void Prefix(const std::wstring& sign, const SymScalar& operand);

    const std::wstring& Text() const { return *text_; }
    // The text printed so far; the printer is empty afterwards.
    std::wstring TakeText() { return std::move(*text_); }

    // --- what the nodes describe themselves with ---
    // Numbers without an error (one with an error prints as the error leaf).
    virtual void Integer(RVInteger& node) = 0;
    virtual void Rational(RVRational& node) = 0;
    virtual void Real(RVReal& node) = 0;
    // A leaf that is one word in each syntax.
    virtual void Constant(const Spellings& words);
    // Pi's words; a code generator has its own.
    virtual void Pi(const Spellings& words);
    // The function's name in this syntax, then its operand in parentheses.
    virtual void Call(UnaryRValue& node);
    virtual void Variable(RVVariable& node) = 0;
    // The elements between the syntax's list brackets, separated by ",": "{" and "}" unless
    // the syntax says otherwise.
    virtual void List(const SymScalarList& elements);
    // A node the printers know nothing of gives its text in the engine syntax, printed in
    // NumberFormat(), and that text stands in every syntax (but see AlgebraPrinter).
    virtual void EngineText(RValue& node, const std::wstring& text);

    // --- spellings ---
    // The word of a leaf: the row's entry for this syntax, else the parent syntax's word.
    virtual std::wstring Word(const Spellings& words) const = 0;
    // A function's name: the row's entry for this syntax, else derived by the syntax's rule.
    virtual std::wstring FunctionName(const Spellings& words) const = 0;
    // The name Call prints: FunctionName of the node's row.
    virtual std::wstring CallName(UnaryRValue& node);

protected:
    Printer(Syntax syntax, int argument, int numberFormat);

    // The identifier a program-language printer writes for a name's flat spelling, from
    // Identifiers(). The first spelling that needs changing first claims every valid name of
    // the expression being printed for itself, so that a name the user wrote stays as it is
    // and only the invalid ones are renamed around it.
    std::wstring ProgramIdentifier(const std::wstring& spelling);
    // For a syntax that cannot read the engine's words for an infinite real ("infinity",
    // "-infinity"): an infinite value prints as the infinity leaf; true when it did.
    bool PrintedAsInfiniteLeaf(const KRReal& value);
    // The table of this text's identifiers; the printer's own unless a subclass has a wider one.
    virtual CodeIdentifiers& Identifiers();
    // Where the printers of one expression share the texts of the nodes they have printed
    // (PrintedTexts.h); null for a printer that shares none.
    virtual PrintedTexts** SharedTexts() { return nullptr; }

private:
    // Print below the outermost level: the node's text copied when it was printed before.
    void PrintNode(RValue& node);
    void ClaimRootNames();

    Syntax syntax_;
    int argument_;
    int numberFormat_;
    std::wstring ownText_;
    std::wstring* text_ = &ownText_;
    // The node printed at the outermost level, and whether its valid names are claimed yet.
    int depth_ = 0;
    RValue* root_ = nullptr;
    bool rootClaimed_ = false;
    // Whether this printer wrote an invalid spelling since the node being printed began.
    bool invalidSpelling_ = false;
    PrintedTexts* printedTexts_ = nullptr;
    std::unique_ptr<CodeIdentifiers> identifiers_;
};

class EnginePrinter : public Printer
{
public:
    explicit EnginePrinter(int numberFormat);

    // Signed numbers in parentheses.
    void Integer(RVInteger& node) override;
    void Rational(RVRational& node) override;
    void Real(RVReal& node) override;
    // An assigned variable prints its expression, only in this syntax.
    void Variable(RVVariable& node) override;
    std::wstring Word(const Spellings& words) const override;
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    EnginePrinter(Syntax syntax, int argument, int numberFormat);
};

class JavaPrinter : public EnginePrinter
{
public:
    explicit JavaPrinter(int safePow);

    // Integers exactly as int or long literals, beyond long as reals; numbers as reals with 17
    // significant digits.
    void Integer(RVInteger& node) override;
    void Rational(RVRational& node) override;
    // An infinite value as the infinity leaf.
    void Real(RVReal& node) override;
    // The name's Java spelling made a valid identifier.
    void Variable(RVVariable& node) override;
    std::wstring Word(const Spellings& words) const override;
    // "Math." + the engine name.
    std::wstring FunctionName(const Spellings& words) const override;
};

// The computer-algebra systems: the engine text in the default format, variable names
// spelled by the system with or without subscripts (the argument). Where a system spells
// infinite values, a number or a node's engine text worth +-infinity prints as the
// infinity leaf; a rational never does (a zero denominator is an error).
class AlgebraPrinter : public EnginePrinter
{
public:
    bool SubscriptForm() const { return Argument() != 0; }

    void Integer(RVInteger& node) override;
    void Real(RVReal& node) override;
    void Variable(RVVariable& node) override;
    void EngineText(RValue& node, const std::wstring& text) override;

protected:
    AlgebraPrinter(Syntax syntax, int subscriptForm);

    virtual std::wstring VariableName(const KRName& name) const = 0;
    virtual bool SpellsInfiniteValues() const { return false; }

private:
    bool PrintedAsInfinity(RValue& node);
};

class MathematicaPrinter : public AlgebraPrinter
{
public:
    explicit MathematicaPrinter(int subscriptForm);

    // An infinite value as the infinity leaf: "infinity" would be a symbol of its own.
    void Real(RVReal& node) override;
    // The operand in brackets.
    void Call(UnaryRValue& node) override;
    std::wstring Word(const Spellings& words) const override;
    // The engine name, upper first.
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    std::wstring VariableName(const KRName& name) const override;
};

class MaplePrinter : public AlgebraPrinter
{
public:
    explicit MaplePrinter(int subscriptForm);

    // In square brackets.
    void List(const SymScalarList& elements) override;

    std::wstring Word(const Spellings& words) const override;
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    std::wstring VariableName(const KRName& name) const override;
};

class NSpirePrinter : public AlgebraPrinter
{
public:
    explicit NSpirePrinter(int subscriptForm);

    std::wstring Word(const Spellings& words) const override;
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    std::wstring VariableName(const KRName& name) const override;
};

class MuPADPrinter : public AlgebraPrinter
{
public:
    explicit MuPADPrinter(int subscriptForm);

    std::wstring Word(const Spellings& words) const override;
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    std::wstring VariableName(const KRName& name) const override;
    bool SpellsInfiniteValues() const override { return true; }
};

class DerivePrinter : public AlgebraPrinter
{
public:
    explicit DerivePrinter(int subscriptForm);

    // In square brackets (Maxima's too).
    void List(const SymScalarList& elements) override;

    std::wstring Word(const Spellings& words) const override;
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    DerivePrinter(Syntax syntax, int subscriptForm);

    std::wstring VariableName(const KRName& name) const override;
    bool SpellsInfiniteValues() const override { return true; }
};

// Derive's words where a row gives none for Maxima; the engine's function names.
class MaximaPrinter : public DerivePrinter
{
public:
    explicit MaximaPrinter(int subscriptForm);

    std::wstring Word(const Spellings& words) const override;
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    std::wstring VariableName(const KRName& name) const override;
};

class CPrinter : public EnginePrinter
{
public:
    CPrinter();

    // Integers as real literals ("2.0") while a double holds them exactly, then as literals
    // of the language's 64-bit integer type, then as reals; rationals and reals with 17
    // significant digits.
    void Integer(RVInteger& node) override;
    void Rational(RVRational& node) override;
    // An infinite value as the infinity leaf.
    void Real(RVReal& node) override;
    // The name's C spelling made a valid identifier.
    void Variable(RVVariable& node) override;
    std::wstring Word(const Spellings& words) const override;
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    CPrinter(Syntax syntax, int argument);

    // The suffix of a literal of the language's 64-bit integer type; null when the language
    // has none the printer can count on.
    virtual const wchar_t* Int64Suffix() const { return L"LL"; }
};

class CSharpPrinter : public CPrinter
{
public:
    CSharpPrinter();

    std::wstring Word(const Spellings& words) const override;
    // "Math." + the C name, upper first.
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    CSharpPrinter(Syntax syntax, int argument);

    const wchar_t* Int64Suffix() const override { return L"L"; }
};

// The .NET Math class, as C#.
class VBPrinter : public CSharpPrinter
{
public:
    VBPrinter();

    std::wstring Word(const Spellings& words) const override;
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    VBPrinter(Syntax syntax, int vba);
};

// VB without the .NET Math class: C's words, the C name upper first.
class VBAPrinter : public VBPrinter
{
public:
    explicit VBAPrinter(int vba = 1);

    std::wstring Word(const Spellings& words) const override;
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    // Not every host has a 64-bit integer type.
    const wchar_t* Int64Suffix() const override { return nullptr; }
};

class LuaPrinter : public CPrinter
{
public:
    LuaPrinter();

    std::wstring Word(const Spellings& words) const override;
    // "math." + the engine name.
    std::wstring FunctionName(const Spellings& words) const override;

protected:
    // Its integers are 64-bit and need no suffix.
    const wchar_t* Int64Suffix() const override { return L""; }
};

// A program's expression for a code generator: C, with the generator's function names, its
// pi and its number format for reals. The generator outlives the printer.
class CodePrinter : public CPrinter
{
public:
    explicit CodePrinter(AbstractCodeGenerator& generator);

    // For the nodes whose whole form the generator spells (a power).
    AbstractCodeGenerator& Generator() const { return generator_; }

    void Real(RVReal& node) override;
    void Pi(const Spellings& words) override;
    // In parentheses: the generated text's lists are argument lists.
    void List(const SymScalarList& elements) override;
    std::wstring CallName(UnaryRValue& node) override;

protected:
    // The generator's: one table for the whole generated text.
    CodeIdentifiers& Identifiers() override;
    // The generator's: the printers of a power's operands share the texts of the expression.
    PrintedTexts** SharedTexts() override;
    // Some targets have no 64-bit integer type: beyond the exact doubles, integers are reals.
    const wchar_t* Int64Suffix() const override { return nullptr; }

private:
    AbstractCodeGenerator& generator_;
};

// The printer of a syntax with its argument. VB with a non-zero argument is VBA. JavaScript,
// ActionScript, Matlab and C++ have no printer (only their code generators print them): asking
// for one stops the program.
std::unique_ptr<Printer> MakePrinter(Syntax syntax, int argument);

// The node's text in a syntax with its argument. A handle without a node prints as the
// empty text.
std::wstring PrintIn(const SymScalar& scalar, Syntax syntax, int argument);

// Claims in the table, for themselves, the valid C spellings (which are also the Java ones)
// of every variable reachable from the node, intermediate definitions included. A writer of
// a text of several expressions calls it for each before printing any, so that a renamed
// name never pushes a valid one aside.
void ReserveIdentifiers(RValue& root, CodeIdentifiers& identifiers);
