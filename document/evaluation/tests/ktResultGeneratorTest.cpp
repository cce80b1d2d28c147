// Result generators: names from the document's manager, the weight limit, the display
// result and the parameters made from the settings.

#include "document/evaluation/ktEvaluationDefaults.h"
#include "document/evaluation/ktResultGenerator.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/RecordingHandler.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace file_ktResultGeneratorTest {

using namespace algebra_building;

namespace
{
class NameManager : public ktResultGenerator::Manager
{
public:
    void MakeName(KRName& name, const KRName& requested, bool keep) override
    {
        made.push_back(requested.AsString() + (keep ? L" kept" : L""));
        name = keep ? requested : KRName(std::wstring(L"r1"));
        taken.insert(name.AsString());
    }
    bool IsNameFree(const KRName& name) override { return !taken.count(name.AsString()); }
    void ReleaseName(const KRName& name) override
    {
        released.push_back(name.AsString());
        taken.erase(name.AsString());
    }
    int MaxWeight() override { return maxWeight; }

    std::vector<std::wstring> made;
    std::vector<std::wstring> released;
    std::set<std::wstring> taken{L"busy"};
    int maxWeight = 4;
};

class Complexity : public ktEvaluationDefaults
{
public:
    int GetIntermediateComplexity() const override { return 4; }
    bool ShowsDegrees() const override { return false; }
};

KRName Name(const wchar_t* text)
{
    return KRName(std::wstring(text));
}
} // namespace

TEST(ktResultGeneratorTest, WithoutManagerTheNameStaysEmptyAndNothingIsTooBig)
{
    ktResultSettings settings;
    settings.name = Name(L"wanted");
    ktResultGenerator generator(nullptr, nullptr, settings);
    EXPECT_TRUE(generator.GetName().AsString().empty());
    EXPECT_EQ(generator.GetMaxWeight(), 2147483647);
    EXPECT_FALSE(generator.SetName(Name(L"r")));
    generator.SetResult(ktValue(std::wstring(L"sin(x)+sin(y)+sin(z)"), 0));
    ktResultSettings out;
    generator.GetSettings(out, true);
    EXPECT_FALSE(out.tooBig);
}

TEST(ktResultGeneratorTest, TheManagerGivesTakesBackAndRefusesNames)
{
    auto manager = std::make_shared<NameManager>();
    {
        ktResultSettings settings;
        settings.name = Name(L"d");
        settings.keepName = true;
        ktResultGenerator generator(manager, nullptr, settings);
        EXPECT_EQ(manager->made, (std::vector<std::wstring>{L"d kept"}));
        EXPECT_EQ(generator.GetName().AsString(), L"d");

        EXPECT_FALSE(generator.SetName(KRName()));
        EXPECT_FALSE(generator.SetName(Name(L"busy")));
        EXPECT_EQ(generator.GetName().AsString(), L"d");
        EXPECT_TRUE(manager->released.empty());

        EXPECT_TRUE(generator.SetName(Name(L"e")));
        EXPECT_EQ(generator.GetName().AsString(), L"e");
        EXPECT_EQ(manager->released, (std::vector<std::wstring>{L"d"}));
    }
    EXPECT_EQ(manager->released, (std::vector<std::wstring>{L"d", L"e"})) << "released at the end";
}

TEST(ktResultGeneratorTest, TooBigIsJudgedByTheCurrentValueAgainstTheLimit)
{
    auto manager = std::make_shared<NameManager>();
    ktResultGenerator generator(manager, nullptr, ktResultSettings());
    struct Case
    {
        const char* name;
        const wchar_t* text;
        bool checkSize, tooBig;
    };
    const Case cases[] = {
        {"weight 4 at limit 4", L"sin(x)", true, false},
        {"weight 8 over it", L"sin(x)+sin(y)", true, true},
        {"not checked", L"sin(x)+sin(y)", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        generator.SetResult(ktValue(std::wstring(c.text), 0));
        ktResultSettings out;
        generator.GetSettings(out, c.checkSize);
        EXPECT_EQ(out.tooBig, c.tooBig);
    }
}

TEST(ktResultGeneratorTest, TheDisplayResultCarriesNameSettingsAndAngleMode)
{
    auto manager = std::make_shared<NameManager>();
    ktResultSettings settings;
    settings.diagram = false;
    ktResultGenerator generator(manager, nullptr, settings);
    generator.GetEvaluation().SetAngleMode(true);
    generator.SetResult(ktValue(std::wstring(L"sin(x)+sin(y)"), 0));
    ktResult result;
    generator.GetDisplayResult(result, true);
    EXPECT_EQ(result.name.AsString(), L"r1");
    EXPECT_FALSE(result.settings.diagram);
    EXPECT_TRUE(result.settings.tooBig);
    EXPECT_TRUE(result.currentValue.Serialize().angle);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
}

TEST(ktResultGeneratorTest, TheSettingsMakeTheParameters)
{
    struct Case
    {
        const char* name;
        bool substitute, assumptions, approximation;
        int order;
        bool approximate;
        ktEvaluationParameters expected;
    };
    const Case cases[] = {
        {"substitute", true, false, false, 1, false, {75, 525, 0x1, 1}},
        {"by cost", false, false, false, 1, false, {15, 45, 0x0, 1}},
        {"with assumptions", true, true, false, 1, false, {75, 525, 0x101, 1}},
        {"approximating", false, false, true, 2, true, {15, 45, 0x10000, 2}},
        {"approximation not asked for", true, false, true, 2, false, {75, 525, 0x1, 1}},
        {"asked for, not chosen", true, false, false, 2, true, {75, 525, 0x1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktResultSettings s;
        s.substitute = c.substitute;
        s.assumptions = c.assumptions;
        s.approximation = c.approximation;
        s.approximationOrder = c.order;
        ktEvaluationParameters p = ktResultGenerator::MakeParameters(s, c.approximate, 15);
        EXPECT_EQ(p.complexity, c.expected.complexity);
        EXPECT_EQ(p.complexityLimit, c.expected.complexityLimit);
        EXPECT_EQ(p.flags, c.expected.flags);
        EXPECT_EQ(p.approximationOrder, c.expected.approximationOrder);
    }
    ktEvaluationParameters huge = ktResultGenerator::MakeParameters(ktResultSettings(), false, 2147483647);
    EXPECT_GT(huge.complexityLimit, 0) << "no overflow";
}

TEST(ktResultGeneratorTest, StartTakesTheComplexityFromTheDisplayDefaults)
{
    ControllableRefinement refine;
    ktResultSettings settings;
    settings.substitute = false;
    auto handler = std::make_shared<RecordingHandler>();
    ktResultGenerator generator(nullptr, handler, settings);

    generator.Start(ktValue(SymExpression(Var(L"x")), 0), false);
    ASSERT_TRUE(handler->WaitForAnswers(1));
    generator.GetEvaluation().Stop();
    EXPECT_EQ(refine.Limits(), std::make_pair(15, 45)) << "15 while no display defaults are registered";

    Complexity complexity;
    RegisterEvaluationDefaults(&complexity);
    generator.Start(ktValue(SymExpression(Var(L"x")), 0), false);
    ASSERT_TRUE(handler->WaitForAnswers(2));
    generator.GetEvaluation().Stop();
    RegisterEvaluationDefaults(nullptr);
    EXPECT_EQ(refine.Limits(), std::make_pair(4, 12));
    ktResult result;
    generator.GetDisplayResult(result, false);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
}

}  // namespace file_ktResultGeneratorTest
