// Reading typical item texts: 10^5 expressions of 50 to 200 characters (sums of products,
// quotients, powers and function calls over a few variables, integers and decimals), each
// read by a newly made parser, as a dialog or an item does, once as read and once evaluated to
// the canonical form (the reference library's parser always evaluates). The reference
// library's parser reads the same strings in the same run. And one text that expands a power
// of degree 2000, "expand((a+b)^2000)", against the reference's expand of the same power.
#include "Comparison.h"
#include "engine/core/RValue.h"
#include "engine/core/SymExpression.h"
#include "engine/parser/AlgebraParser.h"

#include <ginac/ginac.h>
#include <ginac/parser.h>

#include <cstdint>
#include <exception>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kTexts = 100000;

class TextMaker
{
public:
    explicit TextMaker(std::uint32_t seed) : random_(seed) {}

    std::string Expression(int depth)
    {
        std::string text = Term(depth);
        const int terms = Pick(1, 3);
        for (int i = 0; i < terms; ++i)
            text += (Pick(0, 1) ? " + " : " - ") + Term(depth);
        return text;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string Term(int depth)
    {
        std::string text = Factor(depth);
        const int factors = Pick(0, 2);
        for (int i = 0; i < factors; ++i)
            text += (Pick(0, 3) ? "*" : "/") + Factor(depth);
        return text;
    }

    std::string Factor(int depth)
    {
        static const char* const variables[] = {"x", "y", "a", "b", "r", "t", "x1", "len"};
        static const char* const functions[] = {"sin", "cos", "tan", "exp", "log", "sqrt"};
        const int kind = depth > 0 ? Pick(0, 6) : Pick(0, 3);
        switch (kind)
        {
        case 0:
        case 1: return variables[Pick(0, 7)];
        case 2: return std::to_string(Pick(1, 999));
        case 3: return std::to_string(Pick(0, 99)) + "." + std::to_string(Pick(1, 99));
        case 4: return std::string(variables[Pick(0, 7)]) + "^" + std::to_string(Pick(2, 5));
        case 5: return std::string(functions[Pick(0, 5)]) + "(" + Expression(depth - 1) + ")";
        default: return "(" + Expression(depth - 1) + ")";
        }
    }

    std::mt19937 random_;
};

struct Texts
{
    std::vector<std::string> narrow;
    std::vector<std::wstring> wide;
};

const Texts& TypicalTexts()
{
    static const Texts texts = [] {
        Texts made;
        TextMaker maker(20261214);
        while (static_cast<int>(made.narrow.size()) < kTexts)
        {
            std::string text = maker.Expression(2);
            if (text.size() < 50 || text.size() > 200)
                continue;
            made.wide.emplace_back(text.begin(), text.end());
            made.narrow.push_back(std::move(text));
        }
        return made;
    }();
    return texts;
}

void Parse(benchmark::State& state, bool evaluate)
{
    const Texts& texts = TypicalTexts();
    for (auto _ : state)
    {
        for (const std::wstring& text : texts.wide)
        {
            AlgebraParser parser(true);
            SymExpression value = parser.Parse(text, evaluate);
            if (parser.ErrorCode() != 0)
                state.SkipWithError("a typical text failed");
            benchmark::DoNotOptimize(value.Object());
        }
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}

void ParseLargePower(benchmark::State& state)
{
    for (auto _ : state)
    {
        AlgebraParser parser(true);
        SymExpression value = parser.Parse(L"expand((a+b)^2000)", true);
        if (parser.ErrorCode() != 0 || value.Object()->AsScalar().Node()->OperandCount() != 2001)
            state.SkipWithError("the power was not expanded");
        benchmark::DoNotOptimize(value.Object());
    }
}

void ParseLargePowerReference(benchmark::State& state)
{
    for (auto _ : state)
    {
        GiNaC::parser reader;
        GiNaC::ex value = GiNaC::expand(reader("(a+b)^2000"));
        if (value.nops() != 2001)
            state.SkipWithError("the power was not expanded");
        benchmark::DoNotOptimize(value);
    }
}

void ParseReference(benchmark::State& state)
{
    const Texts& texts = TypicalTexts();
    for (auto _ : state)
    {
        for (const std::string& text : texts.narrow)
        {
            // The reference evaluates as it reads, so a text that divides by zero throws.
            try
            {
                GiNaC::parser reader;
                GiNaC::ex value = reader(text);
                benchmark::DoNotOptimize(value);
            }
            catch (const std::exception&)
            {
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
} // namespace

BENCHMARK_CAPTURE(Parse, as_read, false)->Name("typical_texts/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ParseReference)->Name("typical_texts/reference")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Parse, evaluated, true)->Name("evaluated_texts/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ParseReference)->Name("evaluated_texts/reference")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ParseLargePower)->Name("expand_power_2000/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ParseLargePowerReference)->Name("expand_power_2000/reference")->Unit(benchmark::kMillisecond)->Iterations(3);

COMPARISON_MAIN();
