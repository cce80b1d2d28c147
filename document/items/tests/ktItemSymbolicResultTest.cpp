// The result mix-ins on real worker threads: a distance measure whose exact expression the
// test chooses, refined by the steerable refinement, with a test name manager and a
// recording handler; and the annotation mix-in.

#include "ValuedItemTesting.h"
#include "document/items/ktItems.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/RecordingHandler.h"
#include "document/testing/TestNameManager.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace file_ktItemSymbolicResultTest {

using namespace algebra_building;

// The exact expression of the measures below, as text.
std::wstring ExactText()
{
    return Text(ktValue(SymExpression(Var(L"a") + Var(L"b")), 0));
}

// A distance measure whose exact expression is a + b, or none while `computes` is false,
// and whose number is 2.5.
class ChosenMeasure : public ktDistanceMeasure
{
public:
    using ktDistanceMeasure::ktDistanceMeasure;

    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override
    {
        (void)engine;
        ++computed;
        success = computes;
        value = computes ? ktValue(SymExpression(other ? Var(L"a") - Var(L"b") : Var(L"a") + Var(L"b")), 0)
                         : ktValue();
    }
    KRReal GetNumericValue() const override { return KRReal(2.5); }

    int computed = 0;
    bool computes = true;
    // a - b in place of a + b.
    bool other = false;
};

struct SymbolicResults : ::testing::Test
{
    ControllableRefinement refine;
    std::shared_ptr<TestNameManager> names = std::make_shared<TestNameManager>();
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();

    ktMeasurementArguments Arguments(const wchar_t* baseName = L"d")
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(baseName));
        return {names, handler, settings};
    }
    static ktResult ValueOf(const ktItemSymbolicResult& measure)
    {
        ktResult result;
        measure.GetValue(result);
        return result;
    }
    static int JobStatus(const ktItemSymbolicResult& measure)
    {
        return measure.GetGenerator().GetEvaluation().GetResult().status;
    }
};

TEST_F(SymbolicResults, ANewMeasurementIsPendingUntilItsFirstJobCompletes)
{
    refine.BlockAt(0);
    auto a = std::make_shared<ktPoint>();
    auto b = std::make_shared<ktPoint>();
    ChosenMeasure measure(Arguments(), {a, b}, ktValueMode::Symbolic);
    EXPECT_EQ(measure.GetParentCount(), 2);
    EXPECT_EQ(measure.GetParent(1).lock(), b);
    EXPECT_TRUE(measure.IsPending());
    EXPECT_TRUE(measure.NeedsEvaluation());
    EXPECT_EQ(ValueOf(measure).status, ktResultStatus::None);

    ASSERT_TRUE(measure.Evaluate(nullptr));
    EXPECT_FALSE(measure.IsMarkedForRecompute());
    EXPECT_FALSE(measure.IsPending());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    ktResult pending = ValueOf(measure);
    EXPECT_EQ(pending.status, ktResultStatus::Pending);
    EXPECT_EQ(Text(pending.firstValue), ExactText());
    EXPECT_EQ(pending.name.AsString(), measure.GetName().AsString());

    refine.Release();
    ASSERT_TRUE(handler->WaitForAnswers(1));
    const ktResult complete = ValueOf(measure);
    EXPECT_EQ(complete.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(complete.firstValue), ExactText());
    EXPECT_NE(Text(complete.currentValue), ExactText());
    EXPECT_EQ(handler->Answers()[0].status, ktResultStatus::Complete);
    EXPECT_FALSE(measure.IsPending());
    EXPECT_FALSE(measure.NeedsEvaluation());
    EXPECT_FALSE(measure.Evaluate(nullptr));
    EXPECT_EQ(measure.computed, 1);

    // The table answers of a measurement.
    ktResult second;
    measure.GetResult(second, 1);
    EXPECT_EQ(second.status, ktResultStatus::None);
    EXPECT_EQ(measure.GetSymbolicResult(0).AsString(15), Text(complete.currentValue));
    EXPECT_TRUE(measure.GetSymbolicResult(1).IsEmpty());
    EXPECT_TRUE(measure.GetSymbolicResult(-1).IsEmpty());
}

TEST_F(SymbolicResults, AMeasurementMadeWithAValueIsCompleteAtOnceAndStartsNoJob)
{
    ChosenMeasure measure(Arguments(), {}, ktValueMode::Symbolic, ktValue(SymExpression(Var(L"c")), 0));
    const ktResult result = ValueOf(measure);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(result.currentValue), L"c");
    EXPECT_FALSE(measure.IsPending());
    EXPECT_FALSE(measure.NeedsEvaluation());
    EXPECT_FALSE(measure.Evaluate(nullptr));
    EXPECT_EQ(measure.computed, 0);

    // Once the figure changes the measurement is computed again.
    refine.BlockAt(-1);
    measure.MarkForRecompute();
    ASSERT_TRUE(measure.Evaluate(nullptr));
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(Text(ValueOf(measure).firstValue), ExactText());
}

TEST_F(SymbolicResults, APartialResultIsEvaluatedAgainByTheNextEvaluate)
{
    refine.BlockAt(2);
    ChosenMeasure measure(Arguments(), {}, ktValueMode::Symbolic);
    ASSERT_TRUE(measure.Evaluate(nullptr));
    ASSERT_TRUE(refine.WaitUntilBlocked());
    ktBackgroundEvaluate::CancelAll();
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(ValueOf(measure).status, ktResultStatus::Partial);
    EXPECT_FALSE(measure.IsMarkedForRecompute());
    EXPECT_TRUE(measure.IsPending());

    refine.Release();
    ASSERT_TRUE(measure.Evaluate(nullptr));
    EXPECT_EQ(measure.computed, 2);
    ASSERT_TRUE(handler->WaitForAnswers(2));
    EXPECT_EQ(ValueOf(measure).status, ktResultStatus::Complete);
}

// A job told to stop may still be running when the next evaluation comes (here it ignores its
// cancel flag until released): that evaluation starts a new job instead of keeping one whose
// answer can only be partial.
TEST_F(SymbolicResults, ACancelledJobStillRunningIsReplacedByTheNextEvaluate)
{
    refine.BlockAt(2, false);
    ChosenMeasure measure(Arguments(), {}, ktValueMode::Symbolic);
    ASSERT_TRUE(measure.Evaluate(nullptr));
    ASSERT_TRUE(refine.WaitUntilBlocked());
    const int first = ValueOf(measure).index;
    ktBackgroundEvaluate::CancelAll();
    measure.MarkForRecompute();
    ASSERT_TRUE(measure.Evaluate(nullptr));
    EXPECT_EQ(measure.computed, 2);
    EXPECT_NE(ValueOf(measure).index, first);
    refine.Release();
    ASSERT_TRUE(handler->WaitForAnswers(1));
    const auto end = std::chrono::steady_clock::now() + ControllableRefinement::kDeadline;
    while (ValueOf(measure).status != ktResultStatus::Complete && std::chrono::steady_clock::now() < end)
        std::this_thread::yield();
    EXPECT_EQ(ValueOf(measure).status, ktResultStatus::Complete);
}

// A figure change marks every measurement; one whose expression comes out as it was keeps
// its result, or the job still refining it, instead of starting over.
TEST_F(SymbolicResults, AFigureChangeThatLeavesTheExpressionAsItWasLeavesItsJobAlone)
{
    refine.BlockAt(0);
    ChosenMeasure measure(Arguments(), {}, ktValueMode::Symbolic);
    ASSERT_TRUE(measure.Evaluate(nullptr));
    ASSERT_TRUE(refine.WaitUntilBlocked());
    const int job = ValueOf(measure).index;
    measure.MarkForRecompute();
    ASSERT_TRUE(measure.Evaluate(nullptr));
    EXPECT_EQ(measure.computed, 2);
    EXPECT_FALSE(measure.IsMarkedForRecompute());
    EXPECT_EQ(ValueOf(measure).index, job) << "the running job goes on";

    refine.Release();
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(ValueOf(measure).status, ktResultStatus::Complete);
    measure.MarkForRecompute();
    ASSERT_TRUE(measure.Evaluate(nullptr));
    EXPECT_EQ(ValueOf(measure).status, ktResultStatus::Complete) << "the complete result stays";
    EXPECT_EQ(ValueOf(measure).index, job);
    EXPECT_EQ(refine.Stages(), (std::vector<int>{0, 1, 2, 3, 4})) << "refined once";

    // Another expression starts a job on it.
    measure.other = true;
    measure.MarkForRecompute();
    ASSERT_TRUE(measure.Evaluate(nullptr));
    ASSERT_TRUE(handler->WaitForAnswers(2));
    EXPECT_NE(ValueOf(measure).index, job);
    EXPECT_EQ(Text(ValueOf(measure).firstValue), Text(ktValue(SymExpression(Var(L"a") - Var(L"b")), 0)));
}

TEST_F(SymbolicResults, InRealModeTheNumberIsShownAndTheExactExpressionKeptWithoutAJob)
{
    ChosenMeasure measure(Arguments(), {}, ktValueMode::Real);
    EXPECT_FALSE(measure.IsPending());
    EXPECT_TRUE(measure.NeedsEvaluation());
    ASSERT_TRUE(measure.Evaluate(nullptr));
    EXPECT_EQ(JobStatus(measure), ktResultStatus::None);
    EXPECT_EQ(Text(measure.GetGenerator().GetEvaluation().GetInput()), ExactText());
    EXPECT_FALSE(measure.NeedsEvaluation());
    EXPECT_FALSE(measure.Evaluate(nullptr));

    const ktResult value = ValueOf(measure);
    EXPECT_EQ(value.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(value.currentValue), L"2.5");
    EXPECT_EQ(value.name.AsString(), measure.GetName().AsString());
    EXPECT_FALSE(value.name.AsString().empty());

    ktResult exact;
    measure.GetExactResult(exact, nullptr, nullptr, true);
    EXPECT_EQ(exact.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(exact.currentValue), ExactText());
    EXPECT_EQ(exact.name.AsString(), measure.GetName().AsString());
    measure.GetExactResult(exact, nullptr, nullptr, false);
    EXPECT_EQ(Text(exact.currentValue), L"2.5");

    // An exact expression that cannot be computed is not passed off as a complete result.
    measure.computes = false;
    measure.GetExactResult(exact, nullptr, nullptr, true);
    EXPECT_EQ(exact.status, ktResultStatus::None);
    EXPECT_EQ(exact.name.AsString(), measure.GetName().AsString());
    EXPECT_EQ(handler->Answers().size(), 0u);
}

TEST_F(SymbolicResults, AnExpressionThatCannotBeComputedKeepsThePreviousResultAndStartsNothing)
{
    ChosenMeasure measure(Arguments(), {}, ktValueMode::Symbolic, ktValue(SymExpression(Var(L"c")), 0));
    measure.computes = false;
    measure.MarkForRecompute();
    EXPECT_FALSE(measure.Evaluate(nullptr));
    EXPECT_EQ(measure.computed, 1);
    EXPECT_TRUE(measure.IsMarkedForRecompute());
    EXPECT_EQ(JobStatus(measure), ktResultStatus::Complete);
    EXPECT_EQ(Text(ValueOf(measure).currentValue), L"c");
}

TEST_F(SymbolicResults, ApproximationAskedInTheSettingsEvaluatesAgain)
{
    ChosenMeasure measure(Arguments(), {}, ktValueMode::Symbolic, ktValue(SymExpression(Var(L"c")), 0));
    measure.RefreshIfApproximating(nullptr);
    EXPECT_EQ(measure.computed, 0);

    ktResultSettings settings;
    ASSERT_TRUE(measure.GetResultSettings(settings));
    settings.approximation = true;
    ASSERT_TRUE(measure.SetResultSettings(settings));
    ktResultSettings stored;
    measure.GetResultSettings(stored);
    EXPECT_TRUE(stored.approximation);
    measure.RefreshIfApproximating(nullptr);
    EXPECT_EQ(measure.computed, 1);
    EXPECT_FALSE(measure.IsMarkedForRecompute());
    ASSERT_TRUE(handler->WaitForAnswers(1));
}

TEST_F(SymbolicResults, ResultSettingsAreCheckedForSizeAgainstTheManagersLimit)
{
    ChosenMeasure measure(Arguments(), {}, ktValueMode::Symbolic, ktValue(SymExpression(Var(L"a") + Var(L"b")), 0));
    const struct
    {
        const char* name;
        int limit;
        bool tooBig;
    } cases[] = {{"within", 1000, false}, {"beyond", 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        names->maxWeight = c.limit;
        ktResultSettings settings;
        ASSERT_TRUE(measure.GetResultSettings(settings));
        EXPECT_EQ(settings.tooBig, c.tooBig);
        EXPECT_EQ(ValueOf(measure).settings.tooBig, c.tooBig);
    }
}

TEST_F(SymbolicResults, ResultNamesComeFromTheManagerAndAreGivenBack)
{
    {
        ChosenMeasure first(Arguments(), {}, ktValueMode::Symbolic);
        ChosenMeasure second(Arguments(), {}, ktValueMode::Symbolic);
        EXPECT_FALSE(first.GetNameString().empty());
        EXPECT_NE(first.GetNameString(), second.GetNameString());

        const wxString old = first.GetNameString();
        const struct
        {
            const char* name;
            wxString text;
            bool accepted;
        } cases[] = {{"empty", wxString(), false}, {"taken", second.GetNameString(), false}, {"free", "e", true}};
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            const wxString before = first.GetNameString();
            EXPECT_EQ(first.SetName(c.text), c.accepted);
            EXPECT_EQ(first.GetNameString(), c.accepted ? c.text : before);
        }
        EXPECT_EQ(names->taken.count(old.ToStdWstring()), 0u);
    }
    EXPECT_TRUE(names->taken.empty());
}

TEST(TwoSymbolicResults, EachResultHasItsOwnName)
{
    struct Both : ktItemTwoSymbolicResults
    {
        using ktItemTwoSymbolicResults::ktItemTwoSymbolicResults;
        void GetDisplayResults(ktResult& first, ktResult& second) const override
        {
            GetGenerator(false).GetDisplayResult(first, true);
            GetGenerator(true).GetDisplayResult(second, true);
        }
    };
    auto names = std::make_shared<TestNameManager>();
    ktResultSettings velocity;
    velocity.name = KRName(std::wstring(L"v"));
    ktResultSettings acceleration;
    acceleration.name = KRName(std::wstring(L"a"));
    Both both(names, nullptr, velocity, acceleration);
    EXPECT_TRUE(both.IsMarkedForRecompute());
    EXPECT_TRUE(both.AllowsApproximation());
    EXPECT_FALSE(both.IsMarkedMeasure());
    EXPECT_NE(both.GetName(false).AsString(), both.GetName(true).AsString());

    EXPECT_TRUE(both.SetName(true, "w"));
    EXPECT_EQ(both.GetName(true).AsString(), L"w");
    EXPECT_FALSE(both.SetName(false, "w"));
    EXPECT_FALSE(both.SetName(false, wxString()));
    EXPECT_NE(both.GetName(false).AsString(), L"w");
}

TEST(Annotations, AnswerNoResultWhateverTheirText)
{
    ktDistanceAnnotation annotation;
    EXPECT_TRUE(annotation.GetText().IsEmpty());
    const KRMUIObject text(std::wstring(L"d=3"));
    annotation.SetText(text);
    EXPECT_EQ(annotation.GetText().Get(), text.Get());

    const ktItem& item = annotation;
    EXPECT_EQ(item.GetResultCount(), 0);
    ktResult result;
    item.GetResult(result, 0);
    EXPECT_EQ(result.status, ktResultStatus::None);
    EXPECT_FALSE(result.currentValue.HasExpression());
    ktResultSettings settings;
    EXPECT_FALSE(item.GetResultSettings(settings));
    EXPECT_EQ(item.GetValueMode(), ktValueMode::Symbolic);
    EXPECT_EQ(item.GetSymbolicResultCount(), 0);

    // The mix-in alone keeps no text.
    struct Bare : ktAnnotation
    {
    } bare;
    bare.SetText(text);
    EXPECT_TRUE(bare.GetText().IsEmpty());
}

}  // namespace file_ktItemSymbolicResultTest
