// The document's expressions: results collected by name, the refresh in dependency order and
// the circular references marked before every refresh of symbolic results.

#include "document/items/ktItems.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace file_ktDocExpressionsTest {

using namespace algebra_building;


struct DocumentExpressions : ::testing::Test
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();

    // The result names come from the engine's name space.
    DocumentExpressions() { EXPECT_NE(document->GetEngine(), nullptr); }
    ~DocumentExpressions() override { document.reset(); }

    ktMeasurementArguments Arguments(const wchar_t* name)
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(name));
        return {document->GetResultManager(), document->GetBackgroundHandler(), settings};
    }
    // Two points and the distance "d" between them, holding the exact value 4 it was stored with.
    struct MeasuredPoints
    {
        std::shared_ptr<ktPoint> a, b;
        std::shared_ptr<ktDistanceMeasure> measure;
    };
    MeasuredPoints AddMeasuredPoints()
    {
        MeasuredPoints made{std::make_shared<ktPoint>(), std::make_shared<ktPoint>(), nullptr};
        document->GetItemSet()->Add(made.a);
        document->GetItemSet()->Add(made.b);
        made.measure = std::make_shared<ktDistanceMeasure>(
            Arguments(L"d"), std::initializer_list<std::weak_ptr<ktItem>>{made.a, made.b}, ktValueMode::Symbolic,
            std::optional<ktValue>(ktValue(SymExpression(Int(4)), 0)));
        document->GetItemSet()->Add(made.measure);
        return made;
    }
    std::shared_ptr<ktExpression> AddExpression(const wchar_t* name, const wchar_t* formula)
    {
        auto item = std::make_shared<ktExpression>(0.0, 0.0, KRMUIObject(std::wstring(formula)), Arguments(name),
                                                   ktValueMode::Symbolic);
        document->GetItemSet()->Add(item);
        return item;
    }
    static std::wstring Handed(const ktExpression& item)
    {
        const SymExpression e = item.GetGenerator().GetEvaluation().GetInput().GetExpression(0);
        return e.IsEmpty() ? L"(empty)" : e.AsString(15);
    }
};


TEST_F(DocumentExpressions, ResultsAreCollectedByNameInTheirOwnAndInRealMode)
{
    const auto [a, b, measure] = AddMeasuredPoints();
    auto u = AddExpression(L"u", L"3");
    ktResultMap measurements{{L"stale", ktResult()}};
    ktResultMap expressions;
    document->CollectResultsByName(measurements, expressions);
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements.begin()->first, measure->GetNameString().ToStdWstring());
    EXPECT_EQ(measurements.begin()->second.currentValue.GetExpression(0).AsString(15), L"4");
    ASSERT_EQ(expressions.count(L"u"), 1u);
    document->CollectRealResultsByName(measurements, expressions);
    EXPECT_EQ(measurements.size(), 1u);
    EXPECT_EQ(expressions.count(L"u"), 1u);
    // The value modes are given back.
    EXPECT_EQ(measure->GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(u->GetValueMode(), ktValueMode::Symbolic);
}

TEST_F(DocumentExpressions, ScalarResultsAreCollectedInTheirOwnAndInRealMode)
{
    const auto [a, b, measure] = AddMeasuredPoints();
    auto coordinate = std::make_shared<ktCoordinateMeasure>(Arguments(L"c"), std::initializer_list<std::weak_ptr<ktItem>>{a},
                                                            ktValueMode::Symbolic,
                                                            std::nullopt);
    document->GetItemSet()->Add(coordinate);
    auto u = AddExpression(L"u", L"3");
    const std::wstring d = measure->GetNameString().ToStdWstring();

    ktResultMap measurements{{L"stale", ktResult()}};
    ktResultMap expressions;
    document->GetScalarResults(measurements, expressions);
    // The coordinate is compound, so neither collection takes it.
    ASSERT_EQ(measurements.size(), 1u);
    ASSERT_EQ(measurements.count(d), 1u);
    EXPECT_EQ(measurements[d].currentValue.GetExpression(0).AsString(15), L"4");
    EXPECT_EQ(expressions.count(L"u"), 1u);

    measurements[L"stale"] = ktResult();
    document->GetRealScalarResults(measurements, expressions);
    ASSERT_EQ(measurements.size(), 1u);
    ASSERT_EQ(measurements.count(d), 1u);
    // Read in real mode: the number of the two points' distance, not the stored exact value.
    const SymExpression real = measurements[d].currentValue.GetExpression(0);
    ASSERT_TRUE(real.IsScalar());
    EXPECT_DOUBLE_EQ(real.Object()->AsScalar().CachedValue().value, 0.0);
    EXPECT_EQ(expressions.count(L"u"), 1u);
    // The value modes are given back.
    EXPECT_EQ(measure->GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(coordinate->GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(u->GetValueMode(), ktValueMode::Symbolic);
}

TEST_F(DocumentExpressions, AResultIsFoundByItsName)
{
    const auto [a, b, measure] = AddMeasuredPoints();
    AddExpression(L"u", L"3");
    document->UpdateExpressions(false);
    struct Case
    {
        const char* name;
        wxString lookedUp;
        const wchar_t* value;  // null: not found
    };
    const Case cases[] = {
        {"a measurement", measure->GetNameString(), L"4"},
        {"an expression", "u", L"3"},
        {"no such name", "nowhere", nullptr},
        {"an empty name", "", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ktResult found;
        found.text = "untouched";
        ASSERT_EQ(document->GetResultByName(c.lookedUp, found), c.value != nullptr);
        if (!c.value)
        {
            EXPECT_EQ(found.text, "untouched");
            continue;
        }
        EXPECT_EQ(found.currentValue.GetExpression(0).AsString(15), c.value);
    }
}

TEST_F(DocumentExpressions, ExpressionsAreRefreshedInDependencyOrder)
{
    auto w = AddExpression(L"w", L"u^2");
    auto u = AddExpression(L"u", L"3");
    ASSERT_FALSE(w->GetEnteredExpression().IsEmpty());
    EXPECT_EQ(u->GetNameString(), "u");
    EXPECT_TRUE(document->UpdateExpressions(false));
    EXPECT_EQ(Handed(*u), L"3");
    EXPECT_EQ(Handed(*w), L"9");
}

TEST_F(DocumentExpressions, CyclesAreMarkedBeforeTheSymbolicResultsAreRefreshed)
{
    auto u = AddExpression(L"u", L"v+1");
    auto v = AddExpression(L"v", L"w");
    auto w = AddExpression(L"w", L"u");
    auto z = AddExpression(L"z", L"u");
    document->UpdateSymbolicResults(false);
    for (const auto& item : {u, v, w, z})
        EXPECT_TRUE(item->IsCircular());
    // Every expression is refreshed once, in name order, and none hangs.
    document->UpdateExpressions(true);
    for (const auto& item : {u, v, w, z})
        EXPECT_TRUE(item->IsCircular());
}

TEST_F(DocumentExpressions, OutputNamesAreFoundInScalarsAndPairs)
{
    auto a = std::make_shared<ktPoint>();
    auto b = std::make_shared<ktPoint>();
    document->GetItemSet()->Add(a);
    document->GetItemSet()->Add(b);
    const auto Typed = [](const std::wstring& text) {
        AlgebraParser parser(true);
        return parser.Parse(text, true);
    };
    // No measurement or expression yet: nothing is an output name.
    EXPECT_FALSE(document->ContainsOutputNames(Typed(L"2*d+u")));
    document->GetItemSet()->Add(std::make_shared<ktDistanceMeasure>(
        Arguments(L"d"), std::initializer_list<std::weak_ptr<ktItem>>{a, b}, ktValueMode::Symbolic,
        std::optional<ktValue>(ktValue(SymExpression(Int(4)), 0))));
    AddExpression(L"u", L"3");
    struct Case
    {
        const char* name;
        const wchar_t* text;
        bool found;
    };
    for (const Case& c : std::vector<Case>{
             {"a measurement's name", L"2*d", true},
             {"an expression's name", L"sin(u)+1", true},
             {"in a pair's y", L"(1,d)", true},
             {"other names", L"k+dd+uu", false},
             {"a number", L"4", false},
             {"empty", L"", false},
         })
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(document->ContainsOutputNames(Typed(c.text)), c.found);
    }
    EXPECT_FALSE(document->ContainsOutputNames(SymExpression()));
}

}  // namespace file_ktDocExpressionsTest
