#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KRName.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/FormulaLayout.h"
#include "engine/testing/RecordingLayout.h"

namespace file_KRNameTest {

namespace
{

const std::wstring kAlpha = L"\u03B1";
const std::wstring kPhi = L"\u03C6";

KRName Plain(const std::wstring& text)
{
    return KRName(new StringName(text));
}

KRName Derivative(const KRName& function, const KRName& variable)
{
    return KRName(new DerivativeName(function, variable));
}

KRName SecondDerivative(const KRName& function, const KRName& first, const KRName& second)
{
    return KRName(new SecondDerivativeName(function, first, second));
}

KRName Indexed(const KRName& base, int index)
{
    return KRName(new IndexedName(base, index));
}

// ---- construction from text ----

TEST(KRName, ParsesSubscriptFromText)
{
    struct Case
    {
        const wchar_t* text;
        std::int32_t kind;
        const wchar_t* base;       // subscripted names only
        const wchar_t* subscript;
        const wchar_t* asString;
    };
    const Case cases[] = {
        {L"x", NameKind::String, nullptr, nullptr, L"x"},
        {L"x[1]", NameKind::Subscript, L"x", L"1", L"x[1]"},
        {L"x[1]y", NameKind::Subscript, L"x", L"1", L"x[1]"},
        {L"a[b[c]]", NameKind::Subscript, L"a", L"b[c", L"a[b[c]"},
        {L"[1]", NameKind::String, nullptr, nullptr, L"[1]"},
        {L"x[]", NameKind::String, nullptr, nullptr, L"x[]"},
        {L"x]1[", NameKind::String, nullptr, nullptr, L"x]1["},
        {L"x[1", NameKind::String, nullptr, nullptr, L"x[1"},
        {L"x]", NameKind::String, nullptr, nullptr, L"x]"},
        {L"", NameKind::String, nullptr, nullptr, L""},
    };
    for (const Case& c : cases)
    {
        const KRName name(c.text);
        EXPECT_EQ(name.GetKind(), c.kind) << c.text;
        EXPECT_EQ(name.AsString(), c.asString) << c.text;
        std::wstring base = L"keep", subscript = L"keep";
        const bool split = name->SplitSubscript(base, subscript);
        EXPECT_EQ(split, c.base != nullptr) << c.text;
        EXPECT_EQ(base, split ? c.base : L"keep") << c.text;
        EXPECT_EQ(subscript, split ? c.subscript : L"keep") << c.text;
    }
    EXPECT_EQ(KRName().AsString(), L"");
    EXPECT_EQ(KRName().GetKind(), NameKind::String);
    EXPECT_EQ(KRName(L"x", L"").AsString(), L"x[]");  // an empty subscript keeps its brackets
}

TEST(KRName, AdoptingNullGivesEmptyPlainName)
{
    const KRName name(static_cast<AbstractName*>(nullptr));
    EXPECT_EQ(name.GetKind(), NameKind::String);
    EXPECT_EQ(name.AsString(), L"");
}

// ---- spellings per syntax ----

struct Spellings
{
    const char* label;
    KRName name;
    std::wstring asString;
    std::wstring maple[2];  // subscript form false, true
    std::wstring mathematica[2];
    std::wstring mupad[2];
    std::wstring derive[2];
    std::wstring maxima[2];
    std::wstring nspire[2];
    std::wstring identifier;  // AsJava, AsC, AsMatlab, AsCodeIdentifier
    std::wstring inner;       // AsIdentifier
    std::wstring mathML;
};

TEST(KRName, SpellingsPerSyntax)
{
    const KRName alpha1(kAlpha, L"1");
    const Spellings cases[] = {
        {"plain Greek", Plain(kAlpha + L"2"), kAlpha + L"2",
         {L"alpha2", L"alpha2"}, {kAlpha + L"2", kAlpha + L"2"}, {L"`&alpha;`2", L"`&alpha;`2"},
         {L"alpha2", L"alpha2"}, {L"%alpha2", L"%alpha2"}, {kAlpha + L"2", kAlpha + L"2"},
         L"alpha2", kAlpha + L"2", kAlpha + L"2"},
        {"subscripted alpha", alpha1, kAlpha + L"[1]",
         {L"alpha_1", L"alpha[1]"}, {L"alpha$$1", L"Subscript[" + kAlpha + L",1]"},
         {L"alpha_1", L"`&alpha;`[1]"}, {L"alpha_1", L"alpha SUB 1"}, {L"%alpha_1", L"%alpha[1]"},
         {L"alpha__1", kAlpha + L"[1]"},
         L"alpha_1", kAlpha + L"_1", L"<msub><mi>" + kAlpha + L"</mi><mi>1</mi></msub>"},
        // Subscripts are never converted.
        {"Greek subscript", KRName(L"x", kAlpha), L"x[" + kAlpha + L"]",
         {L"x_" + kAlpha, L"x[" + kAlpha + L"]"}, {L"x$$" + kAlpha, L"Subscript[x," + kAlpha + L"]"},
         {L"x_" + kAlpha, L"x[" + kAlpha + L"]"}, {L"x_" + kAlpha, L"x SUB " + kAlpha},
         {L"x_" + kAlpha, L"x[" + kAlpha + L"]"}, {L"x__" + kAlpha, L"x[" + kAlpha + L"]"},
         L"x_" + kAlpha, L"x_" + kAlpha, L"<msub><mi>x</mi><mi>" + kAlpha + L"</mi></msub>"},
        {"derivative", Derivative(Plain(kPhi), KRName(L"x[1]")), L"D_" + kPhi + L"_x_1",
         {L"D_phi_x_1", L"D_phi_x_1"}, {L"D_" + kPhi + L"_x_1", L"D_" + kPhi + L"_x_1"},
         {L"D_`&phi;`_x_1", L"D_`&phi;`_x_1"}, {L"D_phi_x_1", L"D_phi_x_1"},
         {L"D_%phi_x_1", L"D_%phi_x_1"}, {L"D_" + kPhi + L"_x_1", L"D_" + kPhi + L"_x_1"},
         L"D_phi_x_1", L"D_" + kPhi + L"_x_1", L"D_" + kPhi + L"_x_1"},
        {"second derivative", SecondDerivative(Plain(L"f"), Plain(L"x"), KRName(L"t", L"0")), L"D2_f_x_t_0",
         {L"D2_f_x_t_0", L"D2_f_x_t_0"}, {L"D2_f_x_t_0", L"D2_f_x_t_0"}, {L"D2_f_x_t_0", L"D2_f_x_t_0"},
         {L"D2_f_x_t_0", L"D2_f_x_t_0"}, {L"D2_f_x_t_0", L"D2_f_x_t_0"}, {L"D2_f_x_t_0", L"D2_f_x_t_0"},
         L"D2_f_x_t_0", L"D2_f_x_t_0", L"D2_f_x_t_0"},
        {"indexed", Indexed(Plain(L"x"), -3), L"x_-3",
         {L"x_-3", L"x_-3"}, {L"x_-3", L"x_-3"}, {L"x_-3", L"x_-3"},
         {L"x_-3", L"x_-3"}, {L"x_-3", L"x_-3"}, {L"x_-3", L"x_-3"},
         L"x_-3", L"x_-3", L"x_-3"},
    };
    for (const Spellings& c : cases)
    {
        SCOPED_TRACE(c.label);
        const AbstractName& n = c.name.Name();
        EXPECT_EQ(c.name.AsString(), c.asString);
        for (int form = 0; form < 2; ++form)
        {
            const bool subscriptForm = form == 1;
            EXPECT_EQ(n.AsMaple(subscriptForm), c.maple[form]);
            EXPECT_EQ(n.AsMathematica(subscriptForm), c.mathematica[form]);
            EXPECT_EQ(n.AsMuPAD(subscriptForm), c.mupad[form]);
            EXPECT_EQ(n.AsDerive(subscriptForm), c.derive[form]);
            EXPECT_EQ(n.AsMaxima(subscriptForm), c.maxima[form]);
            EXPECT_EQ(n.AsNSpire(subscriptForm), c.nspire[form]);
        }
        EXPECT_EQ(n.AsJava(), c.identifier);
        EXPECT_EQ(n.AsC(), c.identifier);
        EXPECT_EQ(n.AsMatlab(), c.identifier);
        EXPECT_EQ(n.AsCodeIdentifier(), c.identifier);
        EXPECT_EQ(n.AsIdentifier(), c.inner);
        EXPECT_EQ(c.name.AsMathML(), c.mathML);
    }
}

TEST(KRName, MuPADFlatFormKeepsOnlyQuotedEntityName)
{
    // Capital alpha has a plain spelling there, capital gamma a quoted entity.
    EXPECT_EQ(KRName(L"\u0393", L"k")->AsMuPAD(false), L"Gamma_k");
    EXPECT_EQ(KRName(L"\u0391", L"k")->AsMuPAD(false), L"Alpha_k");
    // Only a spelling that is one quoted entity as a whole loses its quotes.
    EXPECT_EQ(KRName(L"x\u03B1", L"k")->AsMuPAD(false), L"x`&alpha;`_k");
}

TEST(KRName, MathMLEscapesNameText)
{
    const std::wstring hostile = L"a<b&\"c'>";
    EXPECT_EQ(Plain(hostile).AsMathML(), L"a&lt;b&amp;&quot;c&apos;&gt;");
    EXPECT_EQ(KRName(L"</mi>", L"&\"").AsMathML(),
              L"<msub><mi>&lt;/mi&gt;</mi><mi>&amp;&quot;</mi></msub>");
    EXPECT_EQ(Indexed(Plain(L"p&q"), 2).AsMathML(), L"p&amp;q_2");
    EXPECT_EQ(Derivative(Plain(L"<f>"), Plain(L"x")).AsMathML(), L"D_&lt;f&gt;_x");
}

// ---- ordering ----

TEST(KRName, TotalOrder)
{
    struct Case
    {
        const char* label;
        KRName a;
        KRName b;
        Order expected;  // Compare(a, b)
    };
    const Case cases[] = {
        {"code units", Plain(L"B"), Plain(L"a"), Order::Before},
        {"equal", Plain(L"a"), Plain(L"a"), Order::Equal},
        {"prefix first", Plain(L"a"), Plain(L"ab"), Order::Before},
        // UTF-16 order: a character beyond the BMP (lead surrogate D83D) before U+FFFD.
        {"utf-16 order", Plain(std::wstring(1, static_cast<wchar_t>(0x1F600))), Plain(L"\uFFFD"), Order::Before},
        {"utf-16 trail", Plain(std::wstring(1, static_cast<wchar_t>(0x1F601))),
         Plain(std::wstring(1, static_cast<wchar_t>(0x1F600))), Order::After},
        {"plain before subscript", Plain(L"zzz"), KRName(L"a", L"1"), Order::Before},
        {"subscript before derivative", KRName(L"z", L"9"), Derivative(Plain(L"a"), Plain(L"b")), Order::Before},
        {"derivative before second", Derivative(Plain(L"z"), Plain(L"z")),
         SecondDerivative(Plain(L"a"), Plain(L"a"), Plain(L"a")), Order::Before},
        {"second before indexed", SecondDerivative(Plain(L"z"), Plain(L"z"), Plain(L"z")),
         Indexed(Plain(L"a"), 0), Order::Before},
        {"subscript base first", KRName(L"x", L"9"), KRName(L"y", L"0"), Order::Before},
        {"subscript then subscript", KRName(L"x", L"2"), KRName(L"x", L"1"), Order::After},
        {"subscript equal", KRName(L"x", L"1"), KRName(L"x[1]"), Order::Equal},
        {"derivative function first", Derivative(Plain(L"g"), Plain(L"a")), Derivative(Plain(L"f"), Plain(L"z")),
         Order::After},
        {"derivative variable", Derivative(Plain(L"f"), Plain(L"x")), Derivative(Plain(L"f"), Plain(L"y")),
         Order::Before},
        {"second variables", SecondDerivative(Plain(L"f"), Plain(L"x"), Plain(L"y")),
         SecondDerivative(Plain(L"f"), Plain(L"x"), Plain(L"x")), Order::After},
        {"indexed base first", Indexed(Plain(L"y"), -5), Indexed(Plain(L"x"), 7), Order::After},
        {"indexed index as integer", Indexed(Plain(L"x"), -3), Indexed(Plain(L"x"), 2), Order::Before},
        {"indexed equal", Indexed(KRName(L"x", L"1"), 4), Indexed(KRName(L"x", L"1"), 4), Order::Equal},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.a.Compare(c.b), c.expected);
        EXPECT_EQ(c.b.Compare(c.a), Reversed(c.expected));
        EXPECT_EQ(c.a == c.b, c.expected == Order::Equal);
        EXPECT_EQ(c.a < c.b, c.expected == Order::Before);
    }
}

// ---- priming, differentiation, renaming ----

TEST(KRName, Primed)
{
    struct Case
    {
        KRName name;
        std::int32_t kind;
        const wchar_t* spelled;
    };
    const Case cases[] = {
        {Plain(L"x"), NameKind::String, L"x'"},
        {KRName(L"x[1]"), NameKind::Subscript, L"x'[1]"},
        {Derivative(Plain(L"f"), KRName(L"x", L"1")), NameKind::String, L"D_f_x_1'"},
        {SecondDerivative(Plain(L"f"), Plain(L"x"), Plain(L"y")), NameKind::String, L"D2_f_x_y'"},
        {Indexed(Plain(L"x"), -3), NameKind::String, L"x_-3'"},
    };
    for (const Case& c : cases)
    {
        const KRName primed = c.name.Primed();
        EXPECT_EQ(primed.GetKind(), c.kind) << c.spelled;
        EXPECT_EQ(primed.AsString(), c.spelled);
    }
}

TEST(KRName, DifferentiateBuildsDerivativeNames)
{
    const KRName f(L"f");
    const KRName first(f->Differentiate(KRName(L"x")));
    ASSERT_EQ(first.GetKind(), NameKind::Derivative);
    EXPECT_EQ(first.AsString(), L"D_f_x");

    const KRName second(first->Differentiate(KRName(L"y")));
    ASSERT_EQ(second.GetKind(), NameKind::SecondDerivative);
    EXPECT_EQ(second.AsString(), L"D2_f_x_y");

    const KRName third(second->Differentiate(KRName(L"z")));
    ASSERT_EQ(third.GetKind(), NameKind::Derivative);
    const auto& nested = static_cast<const DerivativeName&>(third.Name());
    EXPECT_EQ(nested.GetFunction(), second);
    EXPECT_EQ(third.AsString(), L"D_D2_f_x_y_z");

    EXPECT_EQ(KRName(KRName(L"x[1]")->Differentiate(KRName(L"t"))).AsString(), L"D_x_1_t");
    EXPECT_EQ(KRName(Indexed(Plain(L"p"), 2)->Differentiate(KRName(L"t"))).AsString(), L"D_p_2_t");
}

TEST(KRName, RenameReplacesMatchingParts)
{
    struct Case
    {
        const char* label;
        KRName name;
        KRName from;
        KRName to;
        bool replaced;
        const wchar_t* after;
    };
    const Case cases[] = {
        {"variable", Derivative(Plain(L"f"), Plain(L"x")), Plain(L"x"), Plain(L"u"), true, L"D_f_u"},
        {"function", Derivative(Plain(L"f"), Plain(L"x")), Plain(L"f"), Plain(L"g"), true, L"D_g_x"},
        {"both", Derivative(Plain(L"x"), Plain(L"x")), Plain(L"x"), Plain(L"u"), true, L"D_u_u"},
        {"no match", Derivative(Plain(L"f"), Plain(L"x")), Plain(L"y"), Plain(L"u"), false, L"D_f_x"},
        {"subscripted variable", Derivative(Plain(L"f"), KRName(L"x[1]")), KRName(L"x[1]"), KRName(L"x[2]"), true,
         L"D_f_x_2"},
        {"second both variables", SecondDerivative(Plain(L"f"), Plain(L"x"), Plain(L"x")), Plain(L"x"),
         Plain(L"y"), true, L"D2_f_y_y"},
        {"second one variable", SecondDerivative(Plain(L"f"), Plain(L"x"), Plain(L"t")), Plain(L"t"),
         Plain(L"s"), true, L"D2_f_x_s"},
        {"plain", Plain(L"x"), Plain(L"x"), Plain(L"u"), false, L"x"},
        {"subscript", KRName(L"x[1]"), KRName(L"x[1]"), Plain(L"u"), false, L"x[1]"},
        {"indexed", Indexed(Plain(L"x"), 1), Plain(L"x"), Plain(L"u"), false, L"x_1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        KRName name = c.name;
        EXPECT_EQ(name->Rename(c.from, c.to), c.replaced);
        EXPECT_EQ(name.AsString(), c.after);
        EXPECT_EQ(c.name.AsString() == name.AsString(), !c.replaced);  // the copy was deep
    }
}

TEST(KRName, RenameByOwnPart)
{
    KRName name = Derivative(Plain(L"x"), Plain(L"x"));
    const auto& derivative = static_cast<const DerivativeName&>(name.Name());
    EXPECT_TRUE(name->Rename(derivative.GetVariable(), Plain(L"u")));
    EXPECT_EQ(name.AsString(), L"D_u_u");
}

TEST(KRName, CopiesAreDeepAndSelfAssignmentIsHarmless)
{
    KRName original = Derivative(Plain(L"f"), Plain(L"x"));
    KRName copy = original;
    copy->Rename(Plain(L"x"), Plain(L"y"));
    EXPECT_EQ(original.AsString(), L"D_f_x");
    EXPECT_EQ(copy.AsString(), L"D_f_y");

    KRName& alias = original;
    original = alias;
    EXPECT_EQ(original.AsString(), L"D_f_x");
    copy = original;
    EXPECT_EQ(copy, original);
}

// ---- object-graph form ----

// Writes the names as the object-graph writer does: a counting pass, then a writing pass.
std::vector<std::uint8_t> WriteNames(const std::vector<KRName>& names)
{
    KRMemWriteFile file;
    for (const KRName& name : names)
        name.Write(file);
    file.BeginWritePass();
    for (const KRName& name : names)
        name.Write(file);
    const RefCountHandle<KRBufObject> buffer = file.GetBuffer();
    return std::vector<std::uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetLength());
}

// A block of raw int32 words behind a valid header.
std::vector<std::uint8_t> WordsBlock(const std::vector<std::int32_t>& words)
{
    KRMemWriteFile file;
    for (std::int32_t word : words)
        file.WriteInt32(word);
    file.BeginWritePass();
    for (std::int32_t word : words)
        file.WriteInt32(word);
    const RefCountHandle<KRBufObject> buffer = file.GetBuffer();
    return std::vector<std::uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetLength());
}

TEST(KRName, WriteReadRoundTripsEveryKind)
{
    const std::vector<KRName> names = {
        KRName(),
        Plain(L"x" + kAlpha + std::wstring(1, static_cast<wchar_t>(0x1D6FC))),
        KRName(L"x", L"1"),
        KRName(L"", L""),
        Derivative(KRName(L"f", L"a"), Plain(L"x")),
        SecondDerivative(Plain(L"g"), KRName(L"x", L"1"), Derivative(Plain(L"h"), Plain(L"t"))),
        Indexed(Plain(L"p"), -3),
        Indexed(SecondDerivative(Plain(L"f"), Plain(L"x"), Plain(L"y")), 2147483647),
    };
    const std::vector<std::uint8_t> block = WriteNames(names);
    KRMemReadFile file(block.data(), block.size(), nullptr);
    for (const KRName& expected : names)
    {
        KRName read(L"previous");
        read.Read(file);
        ASSERT_FALSE(file.Failed()) << std::string(file.ErrorText().begin(), file.ErrorText().end());
        EXPECT_EQ(read, expected) << expected.GetKind();
        EXPECT_EQ(read.GetKind(), expected.GetKind());
        EXPECT_EQ(read.AsString(), expected.AsString());
    }
    EXPECT_EQ(file.RemainingBytes(), 0u);
}

TEST(KRName, RecordLayout)
{
    // After the 8-byte header: int32 kind 4, then the base (int32 kind 1, two strings of
    // int32 count and UTF-16LE units), then the int32 index.
    const std::vector<std::uint8_t> block = WriteNames({Indexed(KRName(L"x", L"1"), -2)});
    const std::vector<std::uint8_t> expected = {
        4, 0, 0, 0,                          // indexed
        1, 0, 0, 0,                          // subscripted base
        1, 0, 0, 0, 'x', 0,                  // base text
        1, 0, 0, 0, '1', 0,                  // subscript
        0xFE, 0xFF, 0xFF, 0xFF,              // index -2
    };
    ASSERT_EQ(block.size(), 8 + expected.size());
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 8, block.end()), expected);
}

TEST(KRName, ReadRefusesUntrustedRecords)
{
    struct Case
    {
        const char* label;
        std::vector<std::int32_t> words;
    };
    // Made of int32 words only: a string's count is a word, and a count of 0 is an empty
    // string.
    const Case cases[] = {
        {"unknown kind, then no string", {5}},
        {"negative kind, then no string", {-1}},
        {"unknown kind, string longer than the data", {5, 1000}},
        {"unknown kind, negative string length", {0x7FFFFFFF, -1}},
        {"truncated kind", {}},
        {"truncated derivative", {2, 2}},
        {"string longer than the data", {0, 1000}},
        {"negative string length", {1, -1}},
        {"unknown inner kind, then no string", {3, 0, 0, 7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::vector<std::uint8_t> block = WordsBlock(c.words);
        KRMemReadFile file(block.data(), block.size(), nullptr);
        KRName name(L"previous");
        name.Read(file);
        EXPECT_TRUE(file.Failed());
        EXPECT_FALSE(file.ErrorText().empty());
        EXPECT_EQ(name.GetKind(), NameKind::String);
        EXPECT_EQ(name.AsString(), L"");
    }
}

TEST(KRName, ReadTakesAnUnknownKindAsAPlainName)
{
    // A string of two UTF-16 units fills one int32 word, first unit low.
    const std::int32_t xy = 'x' | ('y' << 16);
    const std::int32_t f1 = 'f' | ('1' << 16);
    struct Case
    {
        const char* label;
        std::vector<std::int32_t> words;
        KRName expected;
    };
    const Case cases[] = {
        {"unknown kind", {5, 2, xy}, Plain(L"xy")},
        {"negative kind", {-1, 2, xy}, Plain(L"xy")},
        {"largest kind, empty string", {0x7FFFFFFF, 0}, Plain(L"")},
        {"unknown inner kinds", {2, 9, 2, f1, -4, 2, xy}, Derivative(Plain(L"f1"), Plain(L"xy"))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::vector<std::uint8_t> block = WordsBlock(c.words);
        KRMemReadFile file(block.data(), block.size(), nullptr);
        KRName name(L"previous");
        name.Read(file);
        ASSERT_FALSE(file.Failed()) << std::string(file.ErrorText().begin(), file.ErrorText().end());
        EXPECT_EQ(name, c.expected);
        EXPECT_EQ(name.GetKind(), c.expected.GetKind());
        EXPECT_EQ(file.RemainingBytes(), 0u);
    }
}

TEST(KRName, ReadCapsNesting)
{
    // A chain of derivative names whose function parts nest `levels` deep.
    auto chain = [](int levels) {
        KRName name(L"f");
        for (int i = 0; i < levels; ++i)
            name = Derivative(name, Plain(L"x"));
        return name;
    };
    for (int levels : {KRName::kMaxReadDepth, KRName::kMaxReadDepth + 1})
    {
        const KRName written = chain(levels);
        const std::vector<std::uint8_t> block = WriteNames({written});
        KRMemReadFile file(block.data(), block.size(), nullptr);
        KRName read;
        read.Read(file);
        EXPECT_EQ(file.Failed(), levels > KRName::kMaxReadDepth) << levels;
        EXPECT_EQ(read == written, levels <= KRName::kMaxReadDepth) << levels;
    }

    // A hostile block of nothing but "derivative" kind words stops at the cap, without a deep
    // recursion.
    const std::vector<std::uint8_t> block = WordsBlock(std::vector<std::int32_t>(100000, NameKind::Derivative));
    KRMemReadFile file(block.data(), block.size(), nullptr);
    KRName read;
    read.Read(file);
    EXPECT_TRUE(file.Failed());
    EXPECT_EQ(read.AsString(), L"");
}

// ---- formula layout ----

TEST(KRName, ToMUIBuildsTextAndSubscriptLayouts)
{
    const recording_layout::ScopedRecordingFactory registered;
    struct Case
    {
        KRName name;
        std::wstring layout;
    };
    const Case cases[] = {
        {Plain(kAlpha), L"str(" + kAlpha + L")"},
        {KRName(L"x[1]"), L"sub(str(x),str(1))"},
        {Derivative(Plain(L"f"), KRName(L"x[1]")), L"str(D_f_x_1)"},
        {Indexed(Plain(L"x"), -3), L"str(x_-3)"},
    };
    for (const Case& c : cases)
    {
        KRMUIObject out;
        c.name.ToMUI(out);
        ASSERT_TRUE(out);
        EXPECT_EQ(recording_layout::Describe(out), c.layout);
        EXPECT_EQ(out->GetRefCount(), 1);
    }
}

TEST(KRNameDeathTest, ToMUIWithoutLayoutFailsLoudly)
{
    const recording_layout::ScopedLayoutFactory none(nullptr);
    const KRName name(L"x");
    KRMUIObject out;
    EXPECT_DEATH(name.ToMUI(out), "formula layout");
}

} // namespace

}  // namespace file_KRNameTest
