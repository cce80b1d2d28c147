// The printer tree: how a row of spellings falls back per syntax, which printer each syntax
// gets, and that a printer deriving from another changes only what it overrides.

#include "engine/core/Printer.h"

#include "engine/core/BigInteger.h"
#include "engine/core/CodeGenerator.h"
#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/testing/TestCodeGenerator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cwchar>
#include <functional>
#include <iterator>
#include <string>

namespace file_PrinterTest {

namespace
{
// A function whose row names only the engine, C and Maxima spellings.
class Sparse : public UnaryRValue
{
public:
    explicit Sparse(const SymScalar& operand) : UnaryRValue(operand) {}
    RValue* Rebuild(const SymScalar& operand) override { return new Sparse(operand); }
    KRReal ApplyNumeric(const KRReal& x) override { return x; }
    const Spellings& Words() const override
    {
        static const Spellings words{.engine = L"sq", .c = L"sqc", .maxima = L"msq"};
        return words;
    }
};

// A leaf that is one word, with the row it is given.
class WordLeaf : public RValue
{
public:
    explicit WordLeaf(const Spellings& words) : words_(words) {}
    void Print(Printer& printer) override { printer.Constant(words_); }

private:
    const Spellings& words_;
};

const std::function<std::wstring(RValue&)> kPrint[] = {
    [](RValue& n) { return n.AsString(15); },   [](RValue& n) { return n.AsMathematica(1); },
    [](RValue& n) { return n.AsJava(0); },      [](RValue& n) { return n.AsC(); },
    [](RValue& n) { return n.AsCSharp(); },     [](RValue& n) { return n.AsVB(0); },
    [](RValue& n) { return n.AsVB(1); },        [](RValue& n) { return n.AsMaple(1); },
    [](RValue& n) { return n.AsMuPAD(1); },     [](RValue& n) { return n.AsDerive(1); },
    [](RValue& n) { return n.AsMaxima(1); },    [](RValue& n) { return n.AsNSpire(1); },
};
const char* const kPrintNames[] = {"engine", "Mathematica", "Java",  "C",      "C#",     "VB",
                                   "VBA",    "Maple",       "MuPAD", "Derive", "Maxima", "NSpire"};
} // namespace

TEST(PrinterTest, AFunctionRowFallsBackPerSyntaxOnTheEngineOrTheCName)
{
    Sparse node{SymScalar(2)};
    const struct
    {
        Syntax syntax;
        const wchar_t* name;
    } cases[] = {
        {Syntax::Engine, L"sq"},    {Syntax::Mathematica, L"Sq"}, {Syntax::Java, L"Math.sq"},
        {Syntax::C, L"sqc"},        {Syntax::CSharp, L"Math.Sqc"}, {Syntax::VB, L"Math.Sqc"},
        {Syntax::VBA, L"Sqc"},      {Syntax::Lua, L"math.sq"},    {Syntax::Maple, L"sq"},
        {Syntax::MuPAD, L"sq"},     {Syntax::Derive, L"sq"},      {Syntax::Maxima, L"msq"},
        {Syntax::NSpire, L"sq"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testcodegen::TargetName(c.syntax));
        EXPECT_EQ(node.NameIn(c.syntax), c.name);
    }
    EXPECT_EQ(node.AsMaxima(1), L"msq(2)");
    EXPECT_EQ(node.AsVB(1), L"Sqc(2.0)");
}

TEST(PrinterTest, AWordFallsBackAlongThePrinterTree)
{
    // C# gives VB its word; VBA, without the .NET Math class, takes C's. Maxima follows Derive.
    static const Spellings words{.engine = L"w", .c = L"cw", .csharp = L"sw", .derive = L"dw"};
    WordLeaf leaf(words);
    const wchar_t* const expected[] = {L"w", L"w", L"w", L"cw", L"sw", L"sw", L"cw", L"w", L"w", L"dw", L"dw", L"w"};
    for (std::size_t i = 0; i < std::size(kPrint); ++i)
    {
        SCOPED_TRACE(kPrintNames[i]);
        EXPECT_EQ(kPrint[i](leaf), expected[i]);
    }
    testcodegen::TestGenerator generator(Syntax::C);
    EXPECT_EQ(leaf.AsCode(generator), L"cw");
    EXPECT_EQ(PrintIn(SymScalar(new WordLeaf(words)), Syntax::Lua, 0), L"cw");
}

TEST(PrinterTest, EachSyntaxGetsThePrinterItDerivesFrom)
{
    auto maxima = MakePrinter(Syntax::Maxima, 2);
    EXPECT_NE(dynamic_cast<DerivePrinter*>(maxima.get()), nullptr);
    EXPECT_EQ(maxima->Target(), Syntax::Maxima);
    EXPECT_EQ(maxima->Argument(), 2);
    EXPECT_EQ(maxima->NumberFormat(), 15);

    auto vbWithFlag = MakePrinter(Syntax::VB, 1);
    EXPECT_NE(dynamic_cast<VBAPrinter*>(vbWithFlag.get()), nullptr) << "VB with the vba flag is VBA";
    EXPECT_EQ(vbWithFlag->Target(), Syntax::VBA);
    auto vba = MakePrinter(Syntax::VBA, 0);
    EXPECT_NE(dynamic_cast<CSharpPrinter*>(vba.get()), nullptr);
    EXPECT_EQ(dynamic_cast<VBAPrinter*>(MakePrinter(Syntax::VB, 0).get()), nullptr);

    auto java = MakePrinter(Syntax::Java, 1);
    EXPECT_EQ(dynamic_cast<AlgebraPrinter*>(java.get()), nullptr);
    EXPECT_EQ(java->NumberFormat(), 17);
    EXPECT_EQ(MakePrinter(Syntax::Engine, 0x20 | 4)->NumberFormat(), 0x20 | 4);
    EXPECT_NE(dynamic_cast<CPrinter*>(MakePrinter(Syntax::Lua, 0).get()), nullptr);
}

TEST(PrinterDeathTest, ASyntaxOnlyItsCodeGeneratorPrintsHasNoPrinter)
{
    for (Syntax syntax : {Syntax::JavaScript, Syntax::ActionScript, Syntax::Matlab, Syntax::Cpp})
    {
        SCOPED_TRACE(testcodegen::TargetName(syntax));
        EXPECT_DEATH(MakePrinter(syntax, 0), "only its code generator");
    }
}

namespace
{
// C with typed integer literals: overrides integers only.
class TypedIntegerPrinter : public CPrinter
{
public:
    void Integer(RVInteger& node) override { Append(L"int(" + node.Value().ToString() + L")"); }
};
} // namespace

TEST(PrinterTest, ADerivedPrinterChangesOnlyWhatItOverridesAndReachesEveryOperand)
{
    SymScalar expression(new Sparse(SymScalar(new Sparse(SymScalar(3)))));
    TypedIntegerPrinter typed;
    typed.Print(expression);
    EXPECT_EQ(typed.TakeText(), L"sqc(sqc(int(3)))");
    EXPECT_EQ(expression.Node()->AsC(), L"sqc(sqc(3.0))");

    for (const SymScalar& leaf : {MakePi(), SymScalar(new RVReal(KRReal(-0.5))), SymScalar(new RVRational(1, 4)),
                                  SymScalar(new RVInfiniteNumber(-1))})
    {
        TypedIntegerPrinter printer;
        printer.Print(leaf);
        EXPECT_EQ(printer.Text(), leaf.Node()->AsC());
    }
}

// ---------------------------------------------------------------------------------------
// Operator shapes and lists

namespace
{
// A two-operand node written with the printer's infix shape, and a one-operand node with its
// prefix shape, as the difference and negation nodes are.
class InfixNode : public BinaryRValue
{
public:
    InfixNode(const SymScalar& a, const SymScalar& b) : BinaryRValue(a, b) {}
    RValue* Rebuild(const SymScalar& a, const SymScalar& b) override { return new InfixNode(a, b); }
    KRReal ApplyNumeric(const KRReal& a, const KRReal&) override { return a; }
    void Print(Printer& printer) override { printer.Infix(First(), L"#", Second()); }
};

class PrefixNode : public UnaryRValue
{
public:
    explicit PrefixNode(const SymScalar& a) : UnaryRValue(a) {}
    RValue* Rebuild(const SymScalar& a) override { return new PrefixNode(a); }
    KRReal ApplyNumeric(const KRReal& x) override { return x; }
    void Print(Printer& printer) override { printer.Prefix(L"~", operand_); }
};

// A list, as the list node of the algebra describes itself: its elements in the syntax's
// list brackets, and "list" in content markup.
class ListDouble : public NaryRValue
{
public:
    explicit ListDouble(const SymScalarList& elements) : NaryRValue(elements) {}
    RValue* Rebuild(const SymScalarList& elements) override { return new ListDouble(elements); }
    SymScalar NeutralElement() override { return SymScalar(0); }
    void Print(Printer& printer) override { printer.List(operands_); }
    const Spellings& Words() const override
    {
        static const Spellings words{.mathml = L"list"};
        return words;
    }
};

SymScalar ListOf(std::initializer_list<SymScalar> elements)
{
    SymScalarList list;
    for (const SymScalar& element : elements)
        list.Append(element);
    return SymScalar(new ListDouble(list));
}

std::wstring ThroughGenerator(RValue& node)
{
    testcodegen::TestGenerator generator(Syntax::C);
    return node.AsCode(generator);
}
} // namespace

TEST(PrinterTest, OperatorShapesParenthesiseEveryOperandInEverySyntax)
{
    // Even a single number, and an operand that brings its own parentheses, gets a pair.
    SymScalar infix(new InfixNode(SymScalar(new RVInfiniteNumber(1)), SymScalar(new PrefixNode(MakePi()))));
    const wchar_t* const expected[] = {
        L"(\u221E)#(~(\u03C0))", L"(\u221E)#(~(Pi))",      L"(Double.POSITIVE_INFINITY)#(~(Math.PI))",
        L"(1e99)#(~(3.1415926535897932))", L"(1e99)#(~(Math.PI))", L"(1e99)#(~(Math.PI))",
        L"(1e99)#(~(3.1415926535897932))", L"(\u221E)#(~(Pi))",   L"(infinity)#(~(PI))",
        L"(inf)#(~(PI))",                  L"(inf)#(~(%pi))",     L"(infinity)#(~(pi))"};
    for (std::size_t i = 0; i < std::size(kPrint); ++i)
    {
        SCOPED_TRACE(kPrintNames[i]);
        EXPECT_EQ(kPrint[i](*infix.Node()), expected[i]);
    }
}

TEST(PrinterTest, AListTakesTheBracketsOfItsSyntax)
{
    SymScalar list = ListOf({SymScalar(1), SymScalar(2)});
    // The integers of the C family are reals.
    const wchar_t* const expected[] = {L"{1,2}",     L"{1,2}",     L"{1,2}", L"{1.0,2.0}", L"{1.0,2.0}", L"{1.0,2.0}",
                                       L"{1.0,2.0}", L"[1,2]",     L"{1,2}", L"[1,2]",     L"[1,2]",     L"{1,2}"};
    for (std::size_t i = 0; i < std::size(kPrint); ++i)
    {
        SCOPED_TRACE(kPrintNames[i]);
        EXPECT_EQ(kPrint[i](*list.Node()), expected[i]);
    }
    EXPECT_EQ(ThroughGenerator(*list.Node()), L"(1.0,2.0)") << "a generated text's lists are argument lists";
    EXPECT_EQ(PrintIn(list, Syntax::Lua, 0), L"{1.0,2.0}");
    MathMLOptions options;
    EXPECT_EQ(list.AsMathMLContent(&options),
              L"<apply><list/><cn type = 'integer'>1</cn><cn type = 'integer'>2</cn></apply>");

    SymScalar empty = ListOf({});
    EXPECT_EQ(empty.Node()->AsString(15), L"{}");
    EXPECT_EQ(empty.Node()->AsMaple(1), L"[]");
    EXPECT_EQ(ThroughGenerator(*empty.Node()), L"()");
}

// ---------------------------------------------------------------------------------------
// Minus infinity

TEST(PrinterTest, MinusInfinityKeepsItsSignInEverySyntax)
{
    // Each system's own spelling where it has one; the engine's elsewhere. Java has no sign for
    // infinity: its constants.
    RVInfiniteNumber minus(-1);
    const wchar_t* const expected[] = {L"(-\u221E)", L"-Infinity", L"Double.NEGATIVE_INFINITY", L"-1e99",
                                       L"-1e99",     L"-1e99",     L"-1e99",                    L"-infinity",
                                       L"-infinity", L"-inf",      L"-inf",                     L"-infinity"};
    for (std::size_t i = 0; i < std::size(kPrint); ++i)
    {
        SCOPED_TRACE(kPrintNames[i]);
        EXPECT_EQ(kPrint[i](minus), expected[i]);
    }
    EXPECT_EQ(ThroughGenerator(minus), L"-1e99");
    EXPECT_EQ(minus.AsMathMLContent(nullptr), L"<apply><minus/><cn type = 'constant'>&#x221E;</cn></apply>");
    // Plus infinity keeps its words.
    RVInfiniteNumber plus(1);
    EXPECT_EQ(plus.AsMathematica(1), L"\u221E");
    EXPECT_EQ(plus.AsMaple(1), L"\u221E");
    EXPECT_EQ(plus.AsMuPAD(1), L"infinity");
    EXPECT_EQ(plus.AsJava(0), L"Double.POSITIVE_INFINITY");
}

TEST(PrinterTest, AnInfiniteRealIsWrittenAsTheTargetReadsInfinity)
{
    // The engine's words for an infinite real are what the algebra systems read; Mathematica
    // and the program languages take the infinity leaf's.
    RVReal plus(KRReal().SetKind(KRReal::PlusInfinity));
    RVReal minus(KRReal().SetKind(KRReal::MinusInfinity));
    const wchar_t* const plusTexts[] = {L"infinity", L"\u221E",    L"Double.POSITIVE_INFINITY", L"1e99",
                                        L"1e99",     L"1e99",       L"1e99",                     L"infinity",
                                        L"infinity", L"inf",        L"inf",                      L"infinity"};
    const wchar_t* const minusTexts[] = {L"(-infinity)", L"-Infinity", L"Double.NEGATIVE_INFINITY", L"-1e99",
                                         L"-1e99",       L"-1e99",     L"-1e99",                    L"(-infinity)",
                                         L"-infinity",   L"-inf",      L"-inf",                     L"(-infinity)"};
    for (std::size_t i = 0; i < std::size(kPrint); ++i)
    {
        SCOPED_TRACE(kPrintNames[i]);
        EXPECT_EQ(kPrint[i](plus), plusTexts[i]);
        EXPECT_EQ(kPrint[i](minus), minusTexts[i]);
    }
    EXPECT_EQ(ThroughGenerator(minus), L"-1e99");
    RVReal finite(KRReal(-2.5));
    EXPECT_EQ(ThroughGenerator(finite), L"(-2.5)");
}

// ---------------------------------------------------------------------------------------
// Numbers in the program languages

namespace
{
SymScalar BigInt(const wchar_t* digits)
{
    return SymScalar(new RVInteger(BigInteger(std::wstring(digits))));
}

// The double a program reads from a printed real: parentheses and the sign stripped.
double ReadBack(std::wstring text)
{
    std::string narrow;
    for (wchar_t c : text)
        if (c != L'(' && c != L')')
            narrow += static_cast<char>(c);
    double value = 0.0;
    std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return value;
}
} // namespace

TEST(PrinterTest, ProgramLanguagesWriteIntegersWithoutLosingDigits)
{
    // Exact while a double holds the integer (a real literal, so no division turns integral),
    // then a literal of the language's 64-bit integer type, then the nearest double.
    struct Case
    {
        const wchar_t* value;
        const wchar_t* java;
        const wchar_t* c;
        const wchar_t* csharp; // VB's too
        const wchar_t* vba;
        const wchar_t* lua;
        const wchar_t* generator;
    };
    const Case cases[] = {
        {L"5", L"5", L"5.0", L"5.0", L"5.0", L"5.0", L"5.0"},
        {L"-7", L"-7", L"(-7.0)", L"(-7.0)", L"(-7.0)", L"(-7.0)", L"(-7.0)"},
        {L"2147483647", L"2147483647", L"2147483647.0", L"2147483647.0", L"2147483647.0", L"2147483647.0",
         L"2147483647.0"},
        {L"2147483648", L"2147483648L", L"2147483648.0", L"2147483648.0", L"2147483648.0", L"2147483648.0",
         L"2147483648.0"},
        {L"9007199254740992", L"9007199254740992L", L"9007199254740992.0", L"9007199254740992.0",
         L"9007199254740992.0", L"9007199254740992.0", L"9007199254740992.0"},
        {L"123456789012345678", L"123456789012345678L", L"123456789012345678LL", L"123456789012345678L",
         L"1.2345678901234568e+17", L"123456789012345678", L"1.2345678901234568e+17"},
        {L"-123456789012345678", L"-123456789012345678L", L"(-123456789012345678LL)", L"(-123456789012345678L)",
         L"(-1.2345678901234568e+17)", L"(-123456789012345678)", L"(-1.2345678901234568e+17)"},
        {L"9223372036854775807", L"9223372036854775807L", L"9223372036854775807LL", L"9223372036854775807L",
         L"9.2233720368547758e+18", L"9223372036854775807", L"9.2233720368547758e+18"},
        {L"9223372036854775808", L"9.2233720368547758e+18", L"9.2233720368547758e+18", L"9.2233720368547758e+18",
         L"9.2233720368547758e+18", L"9.2233720368547758e+18", L"9.2233720368547758e+18"},
        {L"123456789012345678901234567890", L"1.2345678901234568e+29", L"1.2345678901234568e+29",
         L"1.2345678901234568e+29", L"1.2345678901234568e+29", L"1.2345678901234568e+29", L"1.2345678901234568e+29"},
    };
    for (const Case& c : cases)
    {
        SymScalar n = BigInt(c.value);
        SCOPED_TRACE(std::string(c.value, c.value + std::wcslen(c.value)));
        EXPECT_EQ(n.Node()->AsJava(0), c.java);
        EXPECT_EQ(n.Node()->AsC(), c.c);
        EXPECT_EQ(n.Node()->AsCSharp(), c.csharp);
        EXPECT_EQ(n.Node()->AsVB(0), c.csharp);
        EXPECT_EQ(n.Node()->AsVB(1), c.vba);
        EXPECT_EQ(PrintIn(n, Syntax::Lua, 0), c.lua);
        EXPECT_EQ(ThroughGenerator(*n.Node()), c.generator);
    }
    // Past the doubles, the infinity each language reads.
    std::wstring huge(L"1");
    huge.append(400, L'0');
    SymScalar beyond = BigInt(huge.c_str());
    EXPECT_EQ(beyond.Node()->AsJava(0), L"Double.POSITIVE_INFINITY");
    EXPECT_EQ(beyond.Node()->AsC(), RVInfiniteNumber(1).AsC());
}

TEST(PrinterTest, ProgramLanguagesWriteRealsThatReadBackAsTheSameDouble)
{
    const double values[] = {0.1, 1.0 / 3.0, -2.0 / 3.0, 1e-7, 123456.789012345678, 6.02214076e23, -1.7976931348623157e308};
    const std::function<std::wstring(RValue&)> programs[] = {
        [](RValue& n) { return n.AsJava(0); }, [](RValue& n) { return n.AsC(); },
        [](RValue& n) { return n.AsCSharp(); }, [](RValue& n) { return n.AsVB(0); },
        [](RValue& n) { return n.AsVB(1); },    [](RValue& n) { return ThroughGenerator(n); },
        [](RValue& n) { return PrintIn(n.Self(), Syntax::Lua, 0); },
    };
    for (double value : values)
    {
        SymScalar real(new RVReal(KRReal(value)));
        for (const auto& print : programs)
        {
            std::wstring text = print(*real.Node());
            SCOPED_TRACE(std::string(text.begin(), text.end()));
            EXPECT_EQ(ReadBack(text), value);
        }
    }
    // A rational prints its value the same way.
    SymScalar third(new RVRational(1, 3));
    for (const auto& print : programs)
        EXPECT_EQ(ReadBack(print(*third.Node())), 1.0 / 3.0);
}

// ---------------------------------------------------------------------------------------
// Identifiers in the program languages

TEST(PrinterTest, IdentifiersAreValidAndUniqueWithinOneText)
{
    const struct
    {
        const char* name;
        std::vector<std::wstring> spellings;  // in the order they are met
        std::vector<std::wstring> identifiers;
    } cases[] = {
        {"valid names stay", {L"x", L"x_1", L"Alpha2"}, {L"x", L"x_1", L"Alpha2"}},
        {"prime", {L"x'", L"x''"}, {L"x_prime", L"x_prime_prime"}},
        {"negative index", {L"a_-1", L"a_1"}, {L"a_m1", L"a_1"}},
        {"no letter first", {L"_t", L"2x", L""}, {L"v_t", L"v2x", L"v"}},
        {"outside ASCII", {L"a\u00FCb"}, {L"a_u00FCb"}},
        {"a renamed name does not take a later valid one", {L"x'", L"x_prime"}, {L"x_prime", L"x_prime_2"}},
        {"nor the reverse", {L"x_prime", L"x'"}, {L"x_prime", L"x_prime_2"}},
        {"two invalid names alike once made valid", {L"a-1", L"am1", L"a-1"}, {L"am1", L"am1_2", L"am1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CodeIdentifiers identifiers;
        for (std::size_t i = 0; i < c.spellings.size(); ++i)
        {
            EXPECT_EQ(identifiers.Identifier(c.spellings[i]), c.identifiers[i]) << i;
            EXPECT_TRUE(CodeIdentifiers::IsValid(c.identifiers[i])) << i;
        }
    }

    CodeIdentifiers reserved;
    reserved.Reserve(L"x_prime");
    reserved.Reserve(L"x'");  // not valid: nothing to claim
    EXPECT_FALSE(reserved.Renamed());
    EXPECT_EQ(reserved.Identifier(L"x'"), L"x_prime_2");
    EXPECT_EQ(reserved.Identifier(L"x_prime"), L"x_prime");
    EXPECT_TRUE(reserved.Renamed());

    // An excluded word (a keyword of the target) is never anyone's identifier, and a later
    // Reserve cannot claim it back.
    CodeIdentifiers excluded;
    excluded.Exclude(L"double");
    excluded.Reserve(L"double");
    EXPECT_EQ(excluded.Identifier(L"double"), L"double_2");
    EXPECT_EQ(excluded.Identifier(L"double"), L"double_2");
    EXPECT_EQ(excluded.Identifier(L"x"), L"x");
    EXPECT_TRUE(excluded.Renamed());
}

namespace
{
SymScalar Variable(const KRName& name)
{
    return SymScalar(name, KRReal(1.0), false);
}

SymScalar PrimedX()
{
    return Variable(KRName(L"x").Primed());
}

SymScalar IndexedX(int index)
{
    return Variable(KRName(new IndexedName(KRName(L"x"), index)));
}
} // namespace

TEST(PrinterTest, ProgramLanguagesRenameOnlyTheNamesTheyCannotRead)
{
    // x' and x_prime, x_-1 and x_m1 in one expression: the valid names keep their spelling.
    SymScalar expression(new InfixNode(SymScalar(new InfixNode(PrimedX(), Variable(KRName(L"x_prime")))),
                                       SymScalar(new InfixNode(IndexedX(-1), Variable(KRName(L"x_m1"))))));
    const std::wstring program = L"((x_prime_2)#(x_prime))#((x_m1_2)#(x_m1))";
    EXPECT_EQ(expression.Node()->AsC(), program);
    EXPECT_EQ(expression.Node()->AsJava(0), program);
    EXPECT_EQ(expression.Node()->AsCSharp(), program);
    EXPECT_EQ(expression.Node()->AsVB(0), program);
    EXPECT_EQ(expression.Node()->AsVB(1), program);
    EXPECT_EQ(PrintIn(expression, Syntax::Lua, 0), program);
    EXPECT_EQ(ThroughGenerator(*expression.Node()), program);
    // The algebra syntaxes read such names as they are.
    EXPECT_EQ(expression.Node()->AsString(15), L"((x')#(x_prime))#((x_-1)#(x_m1))");
    // With no name to rename, nothing is claimed or renamed.
    SymScalar plain(new InfixNode(Variable(KRName(L"a")), IndexedX(2)));
    EXPECT_EQ(plain.Node()->AsC(), L"(a)#(x_2)");
}

TEST(PrinterTest, OneGeneratorSpellsANameAlikeInEveryExpressionItPrints)
{
    testcodegen::TestGenerator generator(Syntax::Java);
    SymScalar first(new PrefixNode(PrimedX()));
    EXPECT_EQ(first.Node()->AsCode(generator), L"~(x_prime)");
    // A later expression's valid x_prime is renamed instead: x' already holds the name.
    SymScalar second(new InfixNode(Variable(KRName(L"x_prime")), PrimedX()));
    EXPECT_EQ(second.Node()->AsCode(generator), L"(x_prime_2)#(x_prime)");
    EXPECT_EQ(first.Node()->AsCode(generator), L"~(x_prime)");

    // A writer that reserves every expression's names first keeps the valid ones.
    testcodegen::TestGenerator reserving(Syntax::Java);
    ReserveIdentifiers(*first.Node(), reserving.Identifiers());
    ReserveIdentifiers(*second.Node(), reserving.Identifiers());
    EXPECT_EQ(first.Node()->AsCode(reserving), L"~(x_prime_2)");
    EXPECT_EQ(second.Node()->AsCode(reserving), L"(x_prime)#(x_prime_2)");
}

TEST(PrinterTest, TheNamesOfIntermediateDefinitionsAreClaimedToo)
{
    // An intermediate variable prints its own name, never its definition, but the definition's
    // names belong to the same generated text.
    SymScalar definition = Variable(KRName(L"t_prime"));
    SymScalar intermediate(new RVIntermediateVariable(Variable(KRName(L"t")), definition, 0));
    SymScalar expression(new InfixNode(intermediate, Variable(KRName(L"t").Primed())));
    EXPECT_EQ(expression.Node()->AsC(), L"(t)#(t_prime_2)");
}

TEST(PrinterTest, AnAlgebraScopeNamesVariablesOnlyInItsOwnSyntax)
{
    SymScalar expression(new InfixNode(Variable(KRName(L"D")), Variable(KRName(L"d"))));
    AlgebraIdentifiers maple({L"D"}, L"_", false);
    // Outside every scope the names are the system's spellings.
    EXPECT_EQ(expression.Node()->AsMaple(0), L"(D)#(d)");
    {
        AlgebraIdentifierScope scope(Syntax::Maple, maple);
        EXPECT_EQ(expression.Node()->AsMaple(0), L"(D_)#(d)");
        // Another syntax's printer is not touched.
        EXPECT_EQ(expression.Node()->AsMaxima(0), L"(D)#(d)");
        // The innermost scope of a syntax rules, and the outer one is back after it.
        AlgebraIdentifiers other({L"d"}, L"1", false);
        {
            AlgebraIdentifierScope inner(Syntax::Maple, other);
            EXPECT_EQ(expression.Node()->AsMaple(0), L"(D)#(d1)");
        }
        EXPECT_EQ(expression.Node()->AsMaple(0), L"(D_)#(d)");
    }
    EXPECT_EQ(expression.Node()->AsMaple(0), L"(D)#(d)");
    EXPECT_EQ(AlgebraIdentifierScope::Current(Syntax::Maple), nullptr);
}

TEST(PrinterTest, AlgebraIdentifiersKeepTheDocumentsNamesAndIgnoreCaseWhereTheSystemDoes)
{
    AlgebraIdentifiers exact({L"E"}, L"$", false);
    exact.Reserve(L"E$");
    exact.Reserve(L"E"); // protected: nothing to claim
    EXPECT_EQ(exact.Identifier(L"E"), L"E$$");
    EXPECT_EQ(exact.Identifier(L"E$"), L"E$");
    EXPECT_EQ(exact.Identifier(L"e"), L"e");
    EXPECT_EQ(exact.Identifier(L"E"), L"E$$");

    AlgebraIdentifiers folded({L"pi"}, L"_", true);
    folded.Reserve(L"a");
    EXPECT_EQ(folded.Identifier(L"PI"), L"PI_");
    EXPECT_EQ(folded.Identifier(L"a"), L"a");
    EXPECT_EQ(folded.Identifier(L"A"), L"A_");
    EXPECT_EQ(folded.Identifier(L"a_"), L"a__");
}

}  // namespace file_PrinterTest
