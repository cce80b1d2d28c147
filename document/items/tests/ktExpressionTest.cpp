// Expression items: evaluation by the names of other results, circular references, the
// evaluation order; annotation expressions: equivalence and position.

#include "ValuedItemTesting.h"
#include "document/items/ktExpression.h"
#include "document/items/ktItemDocument.h"
#include "document/testing/ControllableRefinement.h"
#include "engine/facade/Corvane.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace file_ktExpressionTest {

namespace
{

// A document of expression items, with named results of measurements and variables given
// directly.
class ExpressionDocument : public ktItemDocument
{
public:
    void VisitItems(ktItemVisitor& visitor, bool) override
    {
        for (const auto& item : items)
            item->Accept(visitor, item);
    }
    bool GetResultByName(const wxString&, ktResult&) const override { return false; }
    bool GetVariableByName(const wxString& name, SymScalar& value) const override
    {
        const auto found = variables.find(name.ToStdWstring());
        if (found == variables.end())
            return false;
        value = SymScalar(found->second);
        return true;
    }
    Corvane* GetEngine() override { return withEngine ? &engine : nullptr; }
    MechanicsSystem* GetMechanicsSystem() override { return nullptr; }
    std::vector<std::weak_ptr<ktItem>> GetSelectedItems() const override { return {}; }
    void RemoveItem(const std::weak_ptr<ktItem>&) override {}
    void CollectResultsByName(ktResultMap& m, ktResultMap& e) override { Collect(m, e, false); }
    void CollectRealResultsByName(ktResultMap& m, ktResultMap& e) override { Collect(m, e, true); }

    std::vector<std::shared_ptr<ktItem>> items;
    ktResultMap measurements;
    std::map<std::wstring, double> variables;
    Corvane engine;
    bool withEngine = true;
    int collections = 0;

private:
    void Collect(ktResultMap& m, ktResultMap& e, bool real)
    {
        ++collections;
        m = measurements;
        e.clear();
        for (const auto& item : items)
            if (auto* expression = dynamic_cast<ktExpression*>(item.get()))
            {
                const ktValueMode mode = expression->GetValueMode();
                if (real)
                    expression->SwitchValueMode(ktValueMode::Real);
                ktResult result;
                expression->GetValue(result);
                expression->SwitchValueMode(mode);
                e[expression->GetNameString().ToStdWstring()] = result;
            }
    }
};

// Expression names are given as the user typed them.
struct KeepingNames : TestNameManager
{
    void MakeName(KRName& name, const KRName& requested, bool) override { TestNameManager::MakeName(name, requested, true); }
};

struct Expressions : ValuedItems
{
    Expressions() { names = std::make_shared<KeepingNames>(); }

    ControllableRefinement refine;
    ExpressionDocument document;

    std::shared_ptr<ktExpression> Add(const wchar_t* name, const wchar_t* formula,
                                      ktValueMode mode = ktValueMode::Symbolic)
    {
        auto item = std::make_shared<ktExpression>(10.0 * static_cast<double>(document.items.size()), 0.0,
                                                   KRMUIObject(std::wstring(formula)), Arguments(name), mode);
        document.items.push_back(item);
        return item;
    }
    bool Evaluate(ktExpression& item) { return item.Evaluate(&document, document.GetEngine()); }
    // What the last evaluation handed to the job.
    static std::wstring Handed(ktExpression& item) { return Text(item.GetGenerator().GetEvaluation().GetInput()); }
    std::vector<std::wstring> Order()
    {
        ktExpression::DependencyGraph graph;
        graph.Build(&document);
        std::vector<std::weak_ptr<ktItem>> order;
        graph.GetEvaluationOrder(order);
        std::vector<std::wstring> names;
        for (const auto& handle : order)
            if (auto* expression = dynamic_cast<ktExpression*>(handle.lock().get()))
                names.push_back(expression->GetNameString().ToStdWstring());
        return names;
    }
    // A measurement's result computed numerically.
    static ktResult NotExact(double value)
    {
        ktResult result(ktValue(SymExpression(SymScalar(value)), 0), ktResultStatus::Complete);
        result.settings.exact = false;
        return result;
    }
    static std::wstring Shown(const ktExpression& item)
    {
        ktResult result;
        item.GetValue(result);
        return result.text.ToStdWstring();
    }
};

TEST_F(Expressions, NamesTakeTheResultsTheyStandForInDependencyOrder)
{
    auto w = Add(L"w", L"u^2");
    auto u = Add(L"u", L"3");
    EXPECT_EQ(u->GetNameString(), "u");
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"u", L"w"}));
    ASSERT_TRUE(Evaluate(*u));
    ASSERT_TRUE(Evaluate(*w));
    EXPECT_EQ(Handed(*w), L"9");
    EXPECT_TRUE(w->IsEvaluated());
    EXPECT_EQ(w->GetReferencedNames(), (std::set<std::wstring>{L"u"}));
    EXPECT_TRUE(w->DependsOn(nullptr, L"u"));
    EXPECT_FALSE(u->DependsOn(nullptr, L"w"));
    // The last expression, which uses no names, is still in the order.
    Add(L"k", L"7");
    EXPECT_EQ(Order().back(), L"k");
}

TEST_F(Expressions, OwnNameFailsAtOnceAndKeepsThePreviousResult)
{
    auto u = Add(L"u", L"5");
    ASSERT_TRUE(Evaluate(*u));
    EXPECT_EQ(Text(ValueOf(*u).currentValue), L"5");
    u->SetExpression(SymExpression(SymScalar(std::wstring(L"u"), KRReal(0.0), false)));
    const int before = document.collections;
    EXPECT_FALSE(Evaluate(*u));
    EXPECT_EQ(document.collections, before + 1);
    EXPECT_FALSE(u->IsEvaluated());
    EXPECT_FALSE(u->DependsOn(&document, L"u"));
    EXPECT_EQ(Text(ValueOf(*u).currentValue), L"5");
}

TEST_F(Expressions, CyclesAreMarkedShownAndOrderedByName)
{
    auto w = Add(L"w", L"u");
    auto u = Add(L"u", L"v+1");
    auto v = Add(L"v", L"w");
    auto z = Add(L"z", L"u");
    auto free = Add(L"y", L"q+1");
    MarkCircularReferences(document);
    for (const auto& item : {u, v, w, z})
    {
        SCOPED_TRACE(item->GetNameString().ToStdString());
        EXPECT_TRUE(item->IsCircular());
        EXPECT_EQ(Shown(*item), L"Circular Reference");
    }
    EXPECT_FALSE(free->IsCircular());
    EXPECT_EQ(Order(), (std::vector<std::wstring>{L"u", L"v", L"w", L"y", L"z"}));
    // Mending the cycle clears the marks of an earlier run.
    w->SetExpression(SymExpression(SymScalar(2)));
    MarkCircularReferences(document);
    for (const auto& item : {u, v, w, z})
        EXPECT_FALSE(item->IsCircular());
}

TEST_F(Expressions, StaleValuesThatReferToEachOtherEndAsACircularReference)
{
    // Results left over from before a cycle was made: each stands for the other's name.
    ktResult a(ktValue(SymExpression(SymScalar(std::wstring(L"b"), KRReal(0.0), false)), 0), ktResultStatus::Complete);
    ktResult b(ktValue(SymExpression(SymScalar(std::wstring(L"a"), KRReal(0.0), false)), 0), ktResultStatus::Complete);
    document.measurements[L"a"] = a;
    document.measurements[L"b"] = b;
    auto c = Add(L"c", L"a+1");
    EXPECT_FALSE(Evaluate(*c));
    EXPECT_FALSE(c->IsEvaluated());
}

TEST_F(Expressions, DependsOnFollowsExpressionsAndEndsOnCycles)
{
    auto u = Add(L"u", L"3");
    auto v = Add(L"v", L"u+1");
    auto w = Add(L"w", L"v*2");
    ASSERT_TRUE(Evaluate(*u));
    ASSERT_TRUE(Evaluate(*v));
    ASSERT_TRUE(Evaluate(*w));
    EXPECT_FALSE(w->DependsOn(nullptr, L"u"));
    EXPECT_TRUE(w->DependsOn(&document, L"u"));
    EXPECT_FALSE(w->DependsOn(&document, L"nothing"));
}

TEST_F(Expressions, DependsOnEndsWhenReferencedNamesContainEachOther)
{
    // Each evaluated while the other was not yet in the document, as a document read from a
    // file may leave them.
    ExpressionDocument elsewhere;
    auto a = Add(L"a", L"b+1");
    auto b = Add(L"b", L"a+1");
    ASSERT_TRUE(a->Evaluate(&elsewhere, elsewhere.GetEngine()));
    ASSERT_TRUE(b->Evaluate(&elsewhere, elsewhere.GetEngine()));
    EXPECT_FALSE(a->DependsOn(&document, L"nothing"));
    EXPECT_TRUE(a->DependsOn(&document, L"a"));
    EXPECT_FALSE(b->DependsOn(nullptr, L"b"));
}

TEST_F(Expressions, AResultThatIsNotExactMakesTheUsersNumeric)
{
    document.measurements[L"a"] = NotExact(0.5);
    auto b = Add(L"b", L"a+1");
    auto c = Add(L"c", L"b*2");
    ASSERT_TRUE(Evaluate(*b));
    EXPECT_TRUE(b->IsNumericallySubstituted());
    ktResultSettings settings;
    b->GetResultSettings(settings);
    EXPECT_FALSE(settings.exact);
    EXPECT_DOUBLE_EQ(Number(b->GetGenerator().GetEvaluation().GetInput()), 1.5);
    ASSERT_TRUE(Evaluate(*c));
    EXPECT_TRUE(c->IsNumericallySubstituted());
    EXPECT_DOUBLE_EQ(Number(c->GetGenerator().GetEvaluation().GetInput()), 3.0);
    // With the flag set, the same names are substituted exactly.
    document.measurements[L"a"].settings.exact = true;
    b->MarkForRecompute();
    ASSERT_TRUE(Evaluate(*b));
    EXPECT_FALSE(b->IsNumericallySubstituted());
    b->GetResultSettings(settings);
    EXPECT_TRUE(settings.exact);
}

TEST_F(Expressions, NamesThatAreNoResultStayFreeOrTakeTheVariable)
{
    document.measurements[L"a"] = NotExact(2.0);
    document.variables[L"s"] = 4.0;
    auto free = Add(L"p", L"q+1");
    ASSERT_TRUE(Evaluate(*free));
    EXPECT_FALSE(free->IsNumericallySubstituted());
    EXPECT_EQ(free->GetReferencedNames(), (std::set<std::wstring>{L"q"}));
    EXPECT_NE(Handed(*free).find(L"q"), std::wstring::npos);
    auto mixed = Add(L"m", L"a+s+q");
    ASSERT_TRUE(Evaluate(*mixed));
    EXPECT_TRUE(mixed->IsNumericallySubstituted());
    const std::wstring handed = Handed(*mixed);
    EXPECT_NE(handed.find(L"q"), std::wstring::npos) << handed;
    EXPECT_EQ(handed.find(L"s"), std::wstring::npos) << handed;
}

TEST_F(Expressions, FormulaTextThatDoesNotParseGivesAnEmptyValue)
{
    for (const wchar_t* text : {L"3+*", L"((", L")"})
    {
        SCOPED_TRACE(std::wstring(text));
        auto item = Add(L"g", text);
        EXPECT_TRUE(item->GetEnteredExpression().IsEmpty());
        EXPECT_TRUE(item->GetEvaluatedExpression().IsEmpty());
        Evaluate(*item);
        EXPECT_TRUE(item->GetGenerator().GetEvaluation().GetInput().GetExpression(0).IsEmpty());
    }
}

TEST_F(Expressions, WithoutDocumentOrEngineNoNameIsResolved)
{
    auto u = Add(L"u", L"3");
    ASSERT_TRUE(Evaluate(*u));
    auto w = Add(L"w", L"u+1");
    ASSERT_TRUE(w->Evaluate(nullptr, nullptr));
    EXPECT_EQ(Handed(*w), Text(ktValue(w->GetEvaluatedExpression(), 0)));
    document.withEngine = false;
    EXPECT_TRUE(Order().empty());
}

TEST_F(Expressions, RealModeShowsTheEnteredValue)
{
    auto r = Add(L"r", L"2+3", ktValueMode::Real);
    ktResult result;
    r->GetValue(result);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    EXPECT_FALSE(result.currentValue.IsEmpty());
}

// ---------------------------------------------------------------------------------------
// Annotation expressions
// ---------------------------------------------------------------------------------------

TEST(ExpressionAnnotations, EquivalentAtTheSameViewPositionToAHundredth)
{
    struct Case
    {
        double first;
        double second;
        bool equivalent;
    } cases[] = {{10.004, 10.009, true}, {10.009, 10.011, false}, {5.0, 5.0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.first);
        auto a = std::make_shared<ktExpressionAnnotation>(c.first, 3.0, KRMUIObject(std::wstring(L"x")));
        auto b = std::make_shared<ktExpressionAnnotation>(c.second, 3.0, KRMUIObject(std::wstring(L"y")));
        EXPECT_EQ(a->IsEquivalentTo(b), c.equivalent);
        EXPECT_EQ(b->IsEquivalentTo(a), c.equivalent);
        EXPECT_FALSE(a->IsEquivalentTo(a));
    }
    auto annotation = std::make_shared<ktExpressionAnnotation>(1.0, 1.0, KRMUIObject(std::wstring(L"x")));
    EXPECT_FALSE(annotation->IsEquivalentTo(std::make_shared<ktExpressionAnnotation>(1.0, 2.0, KRMUIObject())));
    ktResult result;
    annotation->GetValue(result);
    EXPECT_TRUE(result.currentValue.IsEmpty());
}

TEST(ExpressionAnnotations, PinnedKeepsItsViewPositionUnpinnedItsWorldPosition)
{
    ScaleAndShiftTransform zoom;
    ktExpressionAnnotation pinned(100, 50, KRMUIObject(std::wstring(L"x")));
    pinned.GetDisplayProperties().SetPinned(true);
    ktExpressionAnnotation free(100, 50, KRMUIObject(std::wstring(L"x")));
    pinned.GetViewPosition(&zoom);
    free.GetViewPosition(&zoom);
    zoom.scale = 2.0;
    zoom.dx = 7.0;
    zoom.dy = -3.0;
    const s_point kept = pinned.GetViewPosition(&zoom);
    EXPECT_DOUBLE_EQ(kept.x.value, 100.0);
    EXPECT_DOUBLE_EQ(kept.y.value, 50.0);
    const s_point moved = free.GetViewPosition(&zoom);
    EXPECT_DOUBLE_EQ(moved.x.value, 207.0);
    EXPECT_DOUBLE_EQ(moved.y.value, 97.0);
    // Dragging moves the screen position and places the world position anew.
    free.ResizeBy(s_vector(3.0, 0.0), 0);
    const s_point dragged = free.GetViewPosition(&zoom);
    EXPECT_DOUBLE_EQ(dragged.x.value, 210.0);
    zoom.scale = 1.0;
    EXPECT_DOUBLE_EQ(free.GetViewPosition(&zoom).x.value, 108.5);
    // Without a transform nothing is recomputed.
    EXPECT_DOUBLE_EQ(free.GetViewPosition(nullptr).x.value, 108.5);
}

}  // namespace

}  // namespace file_ktExpressionTest
