// The printer tree: how a row of spellings falls back per syntax, which printer each syntax
// gets, and that a printer deriving from another changes only what it overrides.

#include "engine/core/Printer.h"

#include "engine/core/NumericLeaves.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/TestCodeGenerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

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
    EXPECT_EQ(java->NumberFormat(), 18);
    EXPECT_EQ(MakePrinter(Syntax::Engine, 0x20 | 4)->NumberFormat(), 0x20 | 4);
    EXPECT_NE(dynamic_cast<CPrinter*>(MakePrinter(Syntax::Lua, 0).get()), nullptr);
}

TEST(PrinterDeathTest, ASyntaxOnlyItsCodeGeneratorPrintsHasNoPrinter)
{
    for (Syntax syntax : {Syntax::JavaScript, Syntax::ActionScript, Syntax::Matlab})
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
