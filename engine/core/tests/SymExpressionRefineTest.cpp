// The refinement pass of a background evaluation: which stage of the registered
// simplification each combination of parameters reaches.

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/Simplification.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"

#include <gtest/gtest.h>

#include <string>

namespace file_SymExpressionRefineTest {

namespace
{
SymScalar X()
{
    return SymScalar(std::wstring(L"x"), KRReal(0.5), false);
}

// Records the call it receives and marks its answer, so the test sees which road was taken.
class RecordingSimplification : public FullSimplification
{
public:
    SymScalar Simplified(const SymScalar& expression) override
    {
        call = L"all";
        received = expression;
        return Answer(expression);
    }
    SymScalar FullStage(const SymScalar& expression, int stage, bool assumptions) override
    {
        call = L"full " + std::to_wstring(stage) + (assumptions ? L" assumptions" : L"");
        received = expression;
        return Answer(expression);
    }
    SymScalar PartialStage(const SymScalar& expression, int stage, int smallSize, int maxCost,
                           bool assumptions) override
    {
        call = L"partial " + std::to_wstring(stage) + L" " + std::to_wstring(smallSize) + L" " +
               std::to_wstring(maxCost) + (assumptions ? L" assumptions" : L"");
        received = expression;
        return Answer(expression);
    }

    std::wstring call;
    SymScalar received;
    bool tooLarge = false;

private:
    SymScalar Answer(const SymScalar& expression)
    {
        if (tooLarge)
            throw AlgebraException("too large");
        return expression + SymScalar(100);
    }
};

struct ScopedSimplification
{
    ScopedSimplification() { RegisterFullSimplification(&simplification); }
    ~ScopedSimplification() { RegisterFullSimplification(previous); }
    FullSimplification* previous = Registration<FullSimplification>::Get();
    RecordingSimplification simplification;
};

std::wstring Text(const SymExpression& expression)
{
    return expression.AsString(15);
}
} // namespace

TEST(SymExpressionRefineTest, TheParametersChooseTheStage)
{
    struct Case
    {
        const char* name;
        int complexity, limit, flags, order, pass;
        const wchar_t* call;  // empty: the expression comes back unchanged, no stage runs
    };
    const Case cases[] = {
        {"substitute: the full stage of the pass", 75, 525, 0x1, 1, 2, L"full 2"},
        {"substitute with assumptions", 75, 525, 0x101, 1, 4, L"full 4 assumptions"},
        {"by cost: the partial stage with both limits", 15, 45, 0x0, 1, 3, L"partial 3 15 45"},
        {"by cost with assumptions", 15, 45, 0x100, 1, 0, L"partial 0 15 45 assumptions"},
        {"approximating: pass 1 approximates, then simplifies", 75, 525, 0x10001, 1, 1, L"all"},
        {"approximating: every other pass keeps the expression", 75, 525, 0x10001, 1, 0, L""},
        {"approximating: the last pass too", 75, 525, 0x10001, 2, 4, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedSimplification scoped;
        SymExpression input(X() * X());
        SymExpression refined = input.Refine(c.complexity, c.limit, c.flags, c.order, c.pass);
        EXPECT_EQ(scoped.simplification.call, c.call);
        if (std::wstring(c.call).empty())
            EXPECT_EQ(Text(refined), Text(input));
        else
            EXPECT_NE(Text(refined), Text(input));
    }
}

TEST(SymExpressionRefineTest, ApproximationHandsTheApproximationOfTheOrderOn)
{
    ScopedSimplification scoped;
    SymExpression input(X() * X());
    input.Refine(75, 525, 0x10001, 0, 1);
    // Order 0 is the expression's numeric value.
    EXPECT_EQ(scoped.simplification.received.AsString(15), L"0.25");
}

TEST(SymExpressionRefineTest, GrownTooLargeGivesTheExpressionUnchanged)
{
    ScopedSimplification scoped;
    scoped.simplification.tooLarge = true;
    SymExpression input(X() + SymScalar(2));
    SymExpression refined = input.Refine(75, 525, 0x1, 1, 1);
    EXPECT_EQ(Text(refined), Text(input));
}

TEST(SymExpressionRefineTest, AnEmptyHolderStaysEmpty)
{
    ScopedSimplification scoped;
    EXPECT_TRUE(SymExpression().Refine(75, 525, 0x1, 1, 0).IsEmpty());
    EXPECT_TRUE(scoped.simplification.call.empty());
}

}  // namespace file_SymExpressionRefineTest
