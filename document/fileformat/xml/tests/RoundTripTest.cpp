// What the engine writes, it reads back: every expression the parser accepts, from the
// parser's fuzz corpus, the engine's test examples and a seeded generator of nested
// expressions, goes through the object graph, the hexadecimal form and content MathML
// (RoundTrip.h).

#include <gtest/gtest.h>

#include "RoundTrip.h"
#include "engine/Engine.h"
#include "engine/parser/AlgebraParser.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace file_RoundTripTest {

namespace {

const std::filesystem::path kRoot = std::filesystem::path(PLIMSY_TEST_DATA) / ".." / ".." / ".." / "..";

class RoundTrip : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The engine's own named-function table, not a test double: the reader applies
        // names through it.
        StartEngine();
        InstallXMLDOMReader();
    }

    // Parses each text as typed (skipping those the parser refuses) and checks the three
    // trips; returns how many expressions were checked. Unevaluated, because evaluating is
    // not what is tested and some texts take long to evaluate (an expansion to the 40th power).
    static int CheckAll(const std::vector<std::wstring>& texts)
    {
        int checked = 0;
        for (const std::wstring& text : texts)
        {
            AlgebraParser parser(true);
            const SymExpression expression = parser.Parse(text, false);
            if (parser.ErrorCode() != 0)
                continue;
            EXPECT_EQ(roundtrip::Check(expression), "") << "typed: " << roundtrip::Narrow(text);
            ++checked;
        }
        return checked;
    }
};

// The bytes of a corpus file as the parser's fuzz entry reads them.
std::wstring Decoded(const std::vector<unsigned char>& bytes, bool utf32)
{
    std::wstring text;
    const std::size_t unit = utf32 ? 4 : 2;
    for (std::size_t i = 0; i + unit - 1 < bytes.size(); i += unit)
    {
        std::uint32_t c = bytes[i] | (bytes[i + 1] << 8);
        if (utf32)
            c |= (static_cast<std::uint32_t>(bytes[i + 2]) << 16) | (static_cast<std::uint32_t>(bytes[i + 3]) << 24);
        text.push_back(static_cast<wchar_t>(c));
    }
    return text;
}

TEST_F(RoundTrip, TheParsersFuzzCorpus)
{
    std::vector<std::wstring> texts;
    for (const auto& entry : std::filesystem::directory_iterator(kRoot / "engine" / "parser" / "fuzz" / "corpus"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        texts.push_back(Decoded(bytes, entry.path().extension() == ".utf32"));
    }
    ASSERT_GT(texts.size(), 40u);
    EXPECT_GT(CheckAll(texts), 25);
}

// Every wide string literal of the engine's tests that the parser accepts is an example.
TEST_F(RoundTrip, TheEngineTestsExamples)
{
    std::set<std::wstring> texts;
    const std::regex literal(R"(L"((?:[^"\\]|\\.)*)\")");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot / "engine"))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp" ||
            entry.path().parent_path().filename() != "tests")
            continue;
        std::ifstream in(entry.path());
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
        {
            const std::string body = (*it)[1];
            // Only plain text: escapes other than a quote or a backslash are left out.
            std::wstring text;
            bool plain = true;
            for (std::size_t i = 0; i < body.size() && plain; ++i)
            {
                char c = body[i];
                if (c == '\\')
                {
                    c = ++i < body.size() ? body[i] : 0;
                    plain = c == '"' || c == '\\';
                }
                plain = plain && static_cast<unsigned char>(c) < 0x80;
                text.push_back(static_cast<wchar_t>(c));
            }
            if (plain && !text.empty() && text.size() < 200)
                texts.insert(text);
        }
    }
    ASSERT_GT(texts.size(), 1000u);
    EXPECT_GT(CheckAll(std::vector<std::wstring>(texts.begin(), texts.end())), 500);
}

// Nested expressions with functions, requests, derivatives, integrals, sums, lists, user
// functions and definitions, from a fixed seed. No expression draws twice: the operands of one
// expression are evaluated in an order each compiler chooses, and the texts would differ.
class ExpressionGenerator
{
public:
    explicit ExpressionGenerator(unsigned seed) : random_(seed) {}

    std::wstring Next()
    {
        // One in eight defines a user function.
        if (Pick(8) == 0)
        {
            const std::wstring body = Expression(3);
            return Name(L"fgh") + L"(x) = " + body;
        }
        return Expression(4);
    }

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    std::wstring Name(const wchar_t* letters) { return std::wstring(1, letters[Pick(static_cast<int>(std::wcslen(letters)))]); }

    std::wstring Leaf()
    {
        switch (Pick(5))
        {
        case 0: return std::to_wstring(Pick(13));
        case 1: return Pick(2) ? L"2.5" : L"0.125";
        case 2: return L"pi";
        default: return Name(L"xyzab");
        }
    }

    // `heavy` allows the operators whose value is a numeric search or a quadrature (solve,
    // integrals, derivatives, sums); their operands are light, as nesting one inside another
    // multiplies the cost of every sampled value.
    std::wstring Expression(int depth, bool heavy = true)
    {
        if (depth == 0 || Pick(4) == 0)
            return Leaf();
        const std::wstring a = Expression(depth - 1, heavy);
        static const wchar_t* const functions[] = {L"sin", L"cos", L"tan", L"exp", L"log", L"sqrt", L"abs",
                                                   L"floor", L"ceil", L"arcsin", L"arctan", L"sinh", L"cosh",
                                                   L"tanh", L"arcsinh", L"signum"};
        const int choice = Pick(16);
        if (!heavy && ((choice >= 10 && choice <= 12) || choice == 15))
            return Leaf();
        switch (choice)
        {
        case 0: return L"(" + a + L"+" + Expression(depth - 1, heavy) + L")";
        case 1: return L"(" + a + L"-" + Expression(depth - 1, heavy) + L")";
        case 2: return L"(" + a + L"*" + Expression(depth - 1, heavy) + L")";
        case 3: return L"(" + a + L"/" + Expression(depth - 1, heavy) + L")";
        case 4: return L"(" + a + L")^" + std::to_wstring(Pick(4) + 1);
        case 5: return L"-(" + a + L")";
        case 6: return std::wstring(functions[Pick(16)]) + L"(" + a + L")";
        case 7: return L"arctan(" + a + L", " + Expression(depth - 1, heavy) + L")";
        case 8:
        {
            static const wchar_t* const requests[] = {L"expand", L"simplify"};
            return std::wstring(requests[Pick(2)]) + L"(" + a + L")";
        }
        case 9: return L"gcd(" + a + L", " + Expression(depth - 1, heavy) + L")";
        case 10:
        {
            const std::wstring variable = Name(L"xyz");
            return L"diff(" + Expression(2, false) + L", " + variable + L")";
        }
        case 11:
        {
            if (Pick(2))
                return L"integrate(" + Expression(2, false) + L", x)";
            const std::wstring upper = Leaf();
            const std::wstring lower = Leaf();
            return L"integrate(" + Expression(2, false) + L", x, " + lower + L", " + upper + L")";
        }
        case 12:
        {
            const int last = Pick(6) + 1;
            return L"sum(" + Expression(2, false) + L", k = 1, " + std::to_wstring(last) + L")";
        }
        case 13:
        {
            std::wstring list = L"{" + a;
            for (int i = Pick(3); i > 0; --i)
                list += L", " + Expression(depth - 1, heavy);
            return list + L"}";
        }
        case 14: return Pick(3) ? Name(L"fgh") + L"(" + a + L")" : Name(L"fgh") + L"({" + a + L", 2})";
        default:
        {
            const std::wstring right = Expression(1, false);
            return L"solve(" + Expression(2, false) + L" = " + right + L", x)";
        }
        }
    }

    std::mt19937 random_;
};

TEST_F(RoundTrip, ASeededGeneratorOfNestedExpressions)
{
    ExpressionGenerator generator(20261215u);
    std::vector<std::wstring> texts;
    for (int i = 0; i < 2500; ++i)
        texts.push_back(generator.Next());
    EXPECT_GT(CheckAll(texts), 2000);
}

// The faults seen when the engine was first tried as a new user would: each a failing case
// once.
TEST_F(RoundTrip, TheFaultsSeenOnceReadBack)
{
    const wchar_t* const texts[] = {
        L"expand((a+b)^2)", L"gcd(x^2 - 1, x + 1)", L"simplify(x/x)", L"arctan(y, x)", L"diff(x^3, x) + y",
        L"solve(x^2 = 4, x)", L"g(x) = x + 1", L"g({1, 2})",
    };
    for (const wchar_t* text : texts)
    {
        SCOPED_TRACE(roundtrip::Narrow(text));
        AlgebraParser parser(true);
        const SymExpression expression = parser.Parse(text, false);
        ASSERT_EQ(parser.ErrorCode(), 0);
        EXPECT_EQ(roundtrip::Check(expression), "");
        const std::wstring markup = expression.Object()->AsMathMLContent(nullptr);
        EXPECT_EQ(markup.find(L"</>"), std::wstring::npos) << roundtrip::Narrow(markup);
    }
}

TEST_F(RoundTrip, ADefinitionShowsItsBody)
{
    AlgebraParser parser(true);
    const SymExpression definition = parser.Parse(L"g(x) = x + 1", false);
    EXPECT_EQ(definition.AsString(15), L"g(x) = (x+1)");
    EXPECT_EQ(definition.Object()->AsLinearText(ExpressionOutputOptions()), L"g(x)=x+1");
}

// The expression's text without its parentheses: two texts that differ only in how their
// products are grouped (a product of a product reads back as one product, no part lost) are
// the same here, while a part dropped, carried out or moved is not.
std::string Ungrouped(const SymExpression& expression)
{
    std::string text = roundtrip::Narrow(expression.AsString(15));
    std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
    return text;
}

// Formulas whose content MathML once lost a part while the check in value let it pass: a
// request that does not change the value (a simplification), a product reordered inside one,
// or a numerator folded to 0 over a zero or undefined denominator. Each reads back with every
// part it had, in its order, and the same value.
TEST_F(RoundTrip, NestedFormulasKeepEveryPart)
{
    const wchar_t* const texts[] = {
        L"(7/((simplify(y))^4/sum(a, k = 1, 3)))",
        L"simplify(((integrate(a, x)/(3*pi))*solve(gcd(x, b) = gcd(0, z), x)))",
        L"(simplify(arctan(sum(simplify(3), k = 1, 2), arctan(11, 6)))/(integrate(arctan(pi, h(pi)), x, a, 4)/diff(pi, x)))",
        L"(diff(simplify((5)^3), z)/(integrate((b*f({pi, 2})), x, 0.125, x)*-((y/0))))",
        L"(-(diff(arcsin(arctan(a, 0.125)), x))/sum((h(pi)+gcd(y, a)), k = 1, 4))",
    };
    for (const wchar_t* text : texts)
    {
        SCOPED_TRACE(roundtrip::Narrow(text));
        AlgebraParser parser(true);
        const SymExpression expression = parser.Parse(text, false);
        ASSERT_EQ(parser.ErrorCode(), 0);
        EXPECT_EQ(roundtrip::Check(expression), "");
        const std::wstring markup = L"<math>" + expression.Object()->AsMathMLContent(nullptr) + L"</math>";
        SymExpression fromMarkup;
        ASSERT_TRUE(ParseMathMLExpression(fromMarkup, markup, false)) << roundtrip::Narrow(markup);
        const bool same = roundtrip::CanonicallyEqual(expression, fromMarkup) ||
                          (roundtrip::EqualInValue(expression, fromMarkup) && Ungrouped(expression) == Ungrouped(fromMarkup));
        EXPECT_TRUE(same) << roundtrip::Narrow(expression.AsString(15)) << "\nread back as "
                          << roundtrip::Narrow(fromMarkup.AsString(15)) << "\n" << roundtrip::Narrow(markup);
    }
}

// What the reader cannot read whole it refuses, and the target keeps what it had.
TEST_F(RoundTrip, TheReaderRefusesWhatItWouldDrop)
{
    const wchar_t* const markups[] = {
        L"<math><apply><quotient/><ci>a</ci><ci>b</ci></apply></math>",
        L"<math><apply><sin/><ci>a</ci><ci>b</ci></apply></math>",
        L"<math><apply><divide/><ci>a</ci><ci>b</ci><ci>c</ci></apply></math>",
        L"<math><apply><diff/><apply><power/><ci>x</ci><cn>3</cn></apply></apply></math>",
    };
    for (const wchar_t* markup : markups)
    {
        SCOPED_TRACE(roundtrip::Narrow(markup));
        SymExpression target{SymScalar(7)};
        EXPECT_FALSE(ParseMathMLExpression(target, markup, false));
        EXPECT_EQ(target.AsString(15), L"7");
    }
}

} // namespace

}  // namespace file_RoundTripTest
