// Typed texts read and evaluated give the same canonical forms, text for text, as they gave
// before the evaluation stopped copying lists it leaves unchanged and before nodes, handles
// and links came from the per-thread block cache. The pinned digest was taken from the
// engine as it was before those changes, on the same seeded texts.

#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"
#include "engine/parser/AlgebraParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace file_EvaluatedTextsTest {

namespace
{
// Sums of products, quotients, powers and calls over a few variables, integers and decimals,
// as an item's text is typed; a fixed congruential generator, so the texts are the same on
// every platform. Each draw is its own statement: the operands of one expression are evaluated
// in an order each compiler chooses, and the pinned digest holds the order drawn here.
class TypedTexts
{
public:
    std::wstring Expression(int depth) { return Chain(&TypedTexts::Term, depth, 1, 3, 1, L" + ", L" - "); }

private:
    int Pick(int low, int high)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return low + static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(high - low + 1));
    }

    // One piece, then from low to high more, each after an operator: usual when a draw from 0
    // to odds is not zero, other when it is.
    std::wstring Chain(std::wstring (TypedTexts::*piece)(int), int depth, int low, int high, int odds,
                       const wchar_t* usual, const wchar_t* other)
    {
        std::wstring text = (this->*piece)(depth);
        const int more = Pick(low, high);
        for (int i = 0; i < more; ++i)
        {
            const std::wstring next = (this->*piece)(depth);
            text += (Pick(0, odds) ? usual : other) + next;
        }
        return text;
    }

    std::wstring Term(int depth) { return Chain(&TypedTexts::Factor, depth, 0, 2, 3, L"*", L"/"); }

    std::wstring Factor(int depth)
    {
        static const wchar_t* const variables[] = {L"x", L"y", L"a", L"b", L"r", L"t", L"x1", L"len"};
        static const wchar_t* const functions[] = {L"sin", L"cos", L"tan", L"exp", L"log", L"sqrt"};
        const int kind = depth > 0 ? Pick(0, 6) : Pick(0, 3);
        switch (kind)
        {
        case 0:
        case 1: return variables[Pick(0, 7)];
        case 2: return std::to_wstring(Pick(1, 999));
        case 3:
        {
            const int fraction = Pick(1, 99);
            return std::to_wstring(Pick(0, 99)) + L"." + std::to_wstring(fraction);
        }
        case 4:
        {
            const int exponent = Pick(2, 5);
            return std::wstring(variables[Pick(0, 7)]) + L"^" + std::to_wstring(exponent);
        }
        case 5:
        {
            const std::wstring argument = Expression(depth - 1);
            return std::wstring(functions[Pick(0, 5)]) + L"(" + argument + L")";
        }
        default: return L"(" + Expression(depth - 1) + L")";
        }
    }

    std::uint64_t state_ = 20261217;
};

void Digest(std::uint64_t& hash, const std::wstring& text)
{
    for (wchar_t c : text)
    {
        hash ^= static_cast<std::uint32_t>(c);
        hash *= 1099511628211ull;
    }
    hash ^= 0x0A;
    hash *= 1099511628211ull;
}
} // namespace

TEST(EvaluatedTexts, SeededTypedTextsKeepTheirCanonicalForms)
{
    TypedTexts texts;
    std::uint64_t hash = 14695981039346656037ull;
    int like = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const std::wstring text = texts.Expression(2);
        AlgebraParser parser(true);
        SymExpression value = parser.Parse(text, true);
        ASSERT_EQ(parser.ErrorCode(), 0) << std::string(text.begin(), text.end());
        const std::wstring result = value.Object()->AsString(kNumberFormatDefault);
        // Texts whose evaluation merged like terms or factors, and so took the collecting road.
        like += result.size() < text.size() / 2 ? 1 : 0;
        Digest(hash, result);
    }
    EXPECT_GT(like, 0);
    EXPECT_EQ(hash, 14979422729619780179ull);
}

} // namespace file_EvaluatedTextsTest
