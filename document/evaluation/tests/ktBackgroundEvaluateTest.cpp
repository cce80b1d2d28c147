// Background refinement on real worker threads, steered by a refinement stand-in that
// blocks a chosen pass. Every wait is for an event or a condition, with a deadline.

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "document/evaluation/ktEvaluationDefaults.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/RecordingHandler.h"
#include "engine/core/Builders.h"
#include "engine/core/RefineFlags.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace file_ktBackgroundEvaluateTest {

using namespace algebra_building;

std::wstring Text(const SymExpression& expression)
{
    return expression.IsEmpty() ? L"(empty)" : expression.AsString(15);
}

std::wstring Text(const ktValue& value)
{
    return Text(value.GetExpression(0));
}

std::wstring Text(const ktSerializedValue& record)
{
    return Text(ktValue(record));
}

// What the stand-in makes of x after the given number of passes: x + 1 + ... + 1.
std::wstring AfterPasses(const SymScalar& x, int passes)
{
    SymScalar e = x;
    for (int i = 0; i < passes; ++i)
        e = e + SymScalar(1);
    return Text(SymExpression(e));
}

// Polls the condition until it holds or the deadline passes.
bool Eventually(const std::function<bool()>& condition)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

ktEvaluationParameters Substituting()
{
    ktEvaluationParameters parameters;
    parameters.complexity = 75;
    parameters.complexityLimit = 525;
    parameters.flags = RefineFlag::SubstituteAll;
    return parameters;
}

class DegreeDefaults : public ktEvaluationDefaults
{
public:
    int GetIntermediateComplexity() const override { return 15; }
    bool ShowsDegrees() const override { return true; }
};

class ktBackgroundEvaluateTest : public testing::Test
{
protected:
    // A worker answers its cancel flag within microseconds when it runs, but a loaded
    // machine may not run it for a while: the tests wait for it, so that they show what the
    // worker answers rather than how fast it is scheduled.
    ktBackgroundEvaluateTest()
    {
        job.SetHandler(handler);
        ktBackgroundEvaluate::SetStopTimeout(std::chrono::seconds(20));
    }
    ~ktBackgroundEvaluateTest() override
    {
        job.Stop();
        ktBackgroundEvaluate::SetStopTimeout(ktBackgroundEvaluate::kDefaultStopTimeout);
        EXPECT_EQ(ktBackgroundEvaluate::GetRunningCount(), 0) << "every worker has ended";
    }

    ktValue X() const { return ktValue(SymExpression(x), 0); }

    SymScalar x = Var(L"x", 0.5);
    ControllableRefinement refine;
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    ktBackgroundEvaluate job;
};

TEST_F(ktBackgroundEvaluateTest, ANumberIsStoredAtOnceWithoutAThread)
{
    const wchar_t* numbers[] = {L"3", L"1/2", L"2.5", L"-7"};
    for (const wchar_t* number : numbers)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(number)));
        ktValue value(std::wstring(number), 0);
        job.Start(value, Substituting());
        EXPECT_EQ(ktBackgroundEvaluate::GetRunningCount(), 0);
        ktResult result = job.GetResult();
        EXPECT_EQ(result.status, ktResultStatus::Complete);
        EXPECT_EQ(Text(result.firstValue), Text(value));
        EXPECT_EQ(Text(result.currentValue), Text(value));
    }
    EXPECT_TRUE(refine.Stages().empty());
    EXPECT_TRUE(handler->Answers().empty());
}

TEST_F(ktBackgroundEvaluateTest, AValueWithoutExpressionStartsNothing)
{
    job.SetResult(X());
    const ktValue values[] = {ktValue(), ktValue(std::wstring(L"2+"), 0), ktValue(SymExpression(), 0)};
    for (const ktValue& value : values)
    {
        job.Start(value, Substituting());
        ktResult result = job.GetResult();
        EXPECT_EQ(result.index, -1);
        EXPECT_EQ(result.status, ktResultStatus::None);
        EXPECT_FALSE(result.currentValue.HasExpression()) << "the stored result was dropped";
    }
    EXPECT_TRUE(refine.Stages().empty());
}

TEST_F(ktBackgroundEvaluateTest, FivePassesGiveOneCompleteAnswer)
{
    refine.BlockAt(0);
    job.Start(X(), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    ktResult pending = job.GetResult();
    EXPECT_EQ(pending.status, ktResultStatus::Pending);
    EXPECT_GE(pending.index, 0);
    EXPECT_EQ(Text(pending.firstValue), L"x");

    refine.Release();
    ASSERT_TRUE(handler->WaitForAnswers(1));
    ASSERT_TRUE(Eventually([] { return ktBackgroundEvaluate::GetRunningCount() == 0; }));
    std::vector<RecordingHandler::Answer> answers = handler->Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].index, pending.index);
    EXPECT_EQ(answers[0].status, ktResultStatus::Complete);
    EXPECT_EQ(Text(answers[0].value), AfterPasses(x, 5));
    EXPECT_EQ(refine.Stages(), (std::vector<int>{0, 1, 2, 3, 4}));

    ktResult result = job.GetResult();
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    EXPECT_EQ(result.index, pending.index);
    EXPECT_EQ(Text(result.firstValue), L"x");
    EXPECT_EQ(Text(result.currentValue), AfterPasses(x, 5));
    // Collected: the stored copy answers now.
    EXPECT_EQ(Text(job.GetResult().currentValue), AfterPasses(x, 5));
    EXPECT_EQ(handler->Answers().size(), 1u);
}

TEST_F(ktBackgroundEvaluateTest, StopDuringTheFirstPassGivesOnePartialAnswerWithTheUnrefinedValue)
{
    refine.BlockAt(0);
    job.Start(X(), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    job.Stop();
    EXPECT_EQ(ktBackgroundEvaluate::GetRunningCount(), 0);
    std::vector<RecordingHandler::Answer> answers = handler->Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, ktResultStatus::Partial);
    EXPECT_EQ(Text(answers[0].value), L"x");

    ktResult result = job.GetResult();
    EXPECT_EQ(result.status, ktResultStatus::None) << "a partial answer is not stored";
    EXPECT_EQ(Text(result.firstValue), L"x");
}

TEST_F(ktBackgroundEvaluateTest, CancelAllDuringTheThirdPassKeepsTheSecondPassValue)
{
    refine.BlockAt(2);
    job.Start(X(), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    ktBackgroundEvaluate::CancelAll();
    ASSERT_TRUE(handler->WaitForAnswers(1));
    ASSERT_TRUE(Eventually([] { return ktBackgroundEvaluate::GetRunningCount() == 0; }));
    std::vector<RecordingHandler::Answer> answers = handler->Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, ktResultStatus::Partial);
    EXPECT_EQ(Text(answers[0].value), AfterPasses(x, 2));
    EXPECT_EQ(job.GetResult().status, ktResultStatus::Partial);
}

TEST_F(ktBackgroundEvaluateTest, CancelAllWhileTheWorkerReadsItsInputDoesNotCancelTheRead)
{
    // The worker is protected from its construction until its first pass begins: the read
    // goes through and the watermark cancels only the pass, which keeps the read value.
    // Cancelled while reading, the answer would carry no value and index -1.
    refine.BlockAt(0);
    for (int run = 0; run < 10; ++run)
    {
        SCOPED_TRACE(run);
        job.Start(X(), Substituting());
        const int index = job.GetResult().index;
        ktBackgroundEvaluate::CancelAll();
        ASSERT_TRUE(handler->WaitForAnswers(run + 1));
        job.Stop();
        RecordingHandler::Answer answer = handler->Answers().back();
        EXPECT_EQ(answer.index, index);
        EXPECT_EQ(answer.status, ktResultStatus::Partial);
        EXPECT_EQ(Text(answer.value), L"x");
    }
}

TEST_F(ktBackgroundEvaluateTest, CancelAllLeavesWorkersStartedAfterItAlone)
{
    ktBackgroundEvaluate::CancelAll();
    refine.BlockAt(1);
    job.Start(X(), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    refine.Release();
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(handler->Answers()[0].status, ktResultStatus::Complete);
}

TEST_F(ktBackgroundEvaluateTest, ASecondStartNeverSeesTheFirstAnswer)
{
    refine.BlockAt(0);
    job.Start(X(), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    const int first = job.GetResult().index;
    job.Start(ktValue(SymExpression(Var(L"y")), 0), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked(2));
    const int second = job.GetResult().index;
    EXPECT_NE(first, second);
    EXPECT_EQ(Text(job.GetResult().firstValue), L"y");
    refine.Release();
    ASSERT_TRUE(handler->WaitForAnswers(2));
    ASSERT_TRUE(Eventually([] { return ktBackgroundEvaluate::GetRunningCount() == 0; }));

    ktResult result = job.GetResult();
    EXPECT_EQ(result.index, second);
    EXPECT_EQ(Text(result.currentValue), AfterPasses(Var(L"y"), 5));
    std::vector<RecordingHandler::Answer> answers = handler->Answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].index, first);
    EXPECT_EQ(answers[0].status, ktResultStatus::Partial);
    EXPECT_EQ(answers[1].index, second);
    EXPECT_EQ(answers[1].status, ktResultStatus::Complete);
}

TEST_F(ktBackgroundEvaluateTest, OnlyTheSameValueAndParametersWithWorkDoneOrUnderWayCountAsStarted)
{
    EXPECT_FALSE(job.IsStartedOn(X(), Substituting())) << "nothing started yet";
    refine.BlockAt(0);
    job.Start(X(), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    // A value built again from the same expression is the same value.
    EXPECT_TRUE(job.IsStartedOn(ktValue(SymExpression(Var(L"x", 0.5)), 0), Substituting())) << "under way";
    EXPECT_FALSE(job.IsStartedOn(ktValue(SymExpression(Var(L"y", 0.5)), 0), Substituting()));
    EXPECT_FALSE(job.IsStartedOn(X(), ktEvaluationParameters())) << "other parameters";
    refine.Release();
    ASSERT_TRUE(handler->WaitForAnswers(1));
    ASSERT_TRUE(Eventually([] { return ktBackgroundEvaluate::GetRunningCount() == 0; }));
    EXPECT_TRUE(job.IsStartedOn(X(), Substituting())) << "complete";

    // A worker stopped before it finished leaves the work to do again.
    refine.BlockAt(0);
    job.Start(ktValue(SymExpression(Var(L"y", 0.5)), 0), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked(2));
    job.Stop();
    EXPECT_FALSE(job.IsStartedOn(ktValue(SymExpression(Var(L"y", 0.5)), 0), Substituting()));
    // A result set from outside was refined by no one.
    job.SetResult(X());
    EXPECT_FALSE(job.IsStartedOn(X(), Substituting()));
}

TEST_F(ktBackgroundEvaluateTest, APassThatGrowsTooLargeKeepsItsInput)
{
    refine.TooLargeAt(2);
    job.Start(X(), Substituting());
    ASSERT_TRUE(handler->WaitForAnswers(1));
    EXPECT_EQ(Text(handler->Answers()[0].value), AfterPasses(x, 4));
    EXPECT_EQ(handler->Answers()[0].status, ktResultStatus::Complete);
}

TEST_F(ktBackgroundEvaluateTest, AWorkerThatIgnoresItsCancelFlagIsAbandonedNotKilled)
{
    ktBackgroundEvaluate::SetStopTimeout(std::chrono::milliseconds(50));
    refine.BlockAt(0, false);
    job.Start(X(), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    job.Stop();
    ktBackgroundEvaluate::SetStopTimeout(std::chrono::seconds(20));

    EXPECT_EQ(job.GetResult().status, ktResultStatus::None) << "an abandoned worker leaves no result";
    EXPECT_EQ(ktBackgroundEvaluate::GetRunningCount(), 1) << "the count stays exact";
    EXPECT_EQ(ktBackgroundEvaluate::ReapAbandoned(), 1);

    refine.Release();
    ASSERT_TRUE(Eventually([] { return ktBackgroundEvaluate::ReapAbandoned() == 0; }));
    EXPECT_EQ(ktBackgroundEvaluate::GetRunningCount(), 0);
    EXPECT_TRUE(handler->Answers().empty()) << "its answer is dropped";
}

TEST_F(ktBackgroundEvaluateTest, TheAnswerCarriesTheAngleModeAndTheDegreeFormWhenDegreesAreShown)
{
    struct Case
    {
        const char* name;
        bool angle, degrees;
    };
    const Case cases[] = {
        {"radians", false, false},
        {"an angle shown in radians", true, false},
        {"shown in degrees: derived on the worker", false, true},
    };
    DegreeDefaults degreeDefaults;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RegisterEvaluationDefaults(c.degrees ? &degreeDefaults : nullptr);
        auto own = std::make_shared<RecordingHandler>();
        job.SetHandler(own);
        job.SetAngleMode(c.angle);
        job.Start(ktValue(SymExpression(sin(x)), 0), Substituting());
        ASSERT_TRUE(own->WaitForAnswers(1));
        job.Stop();
        ktSerializedValue record = own->Answers()[0].value;
        EXPECT_EQ(record.angle, c.angle);
        EXPECT_EQ(static_cast<bool>(record.degree), c.degrees);
        EXPECT_TRUE(record.radian);
    }
    RegisterEvaluationDefaults(nullptr);
}

TEST_F(ktBackgroundEvaluateTest, APointIsRefinedInBothCoordinates)
{
    job.Start(ktValue(SymExpression(SymPoint(x, Var(L"y"))), 0), Substituting());
    ASSERT_TRUE(handler->WaitForAnswers(1));
    job.Stop();
    ktValue answer(handler->Answers()[0].value);
    SymVector point = answer.GetExpression(0).Object()->AsVector();
    EXPECT_EQ(Text(SymExpression(point.GetX())), AfterPasses(x, 5));
    EXPECT_EQ(Text(SymExpression(point.GetY())), AfterPasses(Var(L"y"), 5));
}

TEST_F(ktBackgroundEvaluateTest, SetResultStopsTheWorkerAndStoresTheValue)
{
    refine.BlockAt(0);
    job.Start(X(), Substituting());
    ASSERT_TRUE(refine.WaitUntilBlocked());
    job.SetResult(ktValue(SymExpression(Var(L"z")), 0));
    EXPECT_EQ(ktBackgroundEvaluate::GetRunningCount(), 0);
    ktResult result = job.GetResult();
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    EXPECT_EQ(Text(result.currentValue), L"z");
    EXPECT_EQ(Text(result.firstValue), L"z");
}

TEST_F(ktBackgroundEvaluateTest, DestroyingAJobStopsItsWorker)
{
    refine.BlockAt(0);
    {
        ktBackgroundEvaluate local;
        local.SetHandler(handler);
        local.Start(X(), Substituting());
        ASSERT_TRUE(refine.WaitUntilBlocked());
    }
    EXPECT_EQ(ktBackgroundEvaluate::GetRunningCount(), 0);
    ASSERT_EQ(handler->Answers().size(), 1u);
    EXPECT_EQ(handler->Answers()[0].status, ktResultStatus::Partial);
}

// A figure starts a job per measurement at once: far more jobs than threads. Each job still
// gets exactly its own complete answer, the refinement running on at most a few threads at a
// time; a job stopped before any thread took it ends at once, without an answer.
TEST_F(ktBackgroundEvaluateTest, ManyJobsAtOnceEachGetTheirOwnAnswerFromAFewThreads)
{
    constexpr int kJobs = 25;
    refine.BlockAt(0);
    std::vector<std::unique_ptr<ktBackgroundEvaluate>> jobs;
    std::vector<SymScalar> variables;
    std::vector<int> indices;
    for (int k = 0; k < kJobs; ++k)
    {
        variables.push_back(Var((L"v" + std::to_wstring(k)).c_str(), 0.5 + k));
        jobs.push_back(std::make_unique<ktBackgroundEvaluate>());
        jobs.back()->SetHandler(handler);
        jobs.back()->Start(ktValue(SymExpression(variables.back()), 0), Substituting());
        indices.push_back(jobs.back()->GetResult().index);
    }
    ASSERT_TRUE(refine.WaitUntilBlocked());
    EXPECT_LE(ktBackgroundEvaluate::GetRunningCount(), 4) << "a few threads, not one per job";

    // The last job started waits behind the others: stopping it takes it back unrun.
    jobs.back()->Stop();
    EXPECT_EQ(jobs.back()->GetResult().status, ktResultStatus::None);

    refine.Release();
    ASSERT_TRUE(handler->WaitForAnswers(kJobs - 1));
    ASSERT_TRUE(Eventually([] { return ktBackgroundEvaluate::GetRunningCount() == 0; }));
    const std::vector<RecordingHandler::Answer> answers = handler->Answers();
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(kJobs - 1));
    for (int k = 0; k + 1 < kJobs; ++k)
    {
        SCOPED_TRACE(k);
        const auto answer = std::find_if(answers.begin(), answers.end(),
                                         [&](const auto& a) { return a.index == indices[k]; });
        ASSERT_NE(answer, answers.end());
        EXPECT_EQ(answer->status, ktResultStatus::Complete);
        EXPECT_EQ(Text(answer->value), AfterPasses(variables[k], 5));
        const ktResult result = jobs[k]->GetResult();
        EXPECT_EQ(result.status, ktResultStatus::Complete);
        EXPECT_EQ(Text(result.currentValue), AfterPasses(variables[k], 5));
    }
    EXPECT_EQ(jobs.back()->GetResult().status, ktResultStatus::None);
}

TEST(ktResultSlotTest, PutKeepsTheRecordAndTellsTheHandlerWithPrivateCopies)
{
    ktResultSlot slot(ktResultStatus::Pending);
    EXPECT_EQ(slot.Get().status, ktResultStatus::Pending);
    slot.SetIndex(12);
    EXPECT_EQ(slot.Get().index, 12);

    RecordingHandler handler;
    ktResult result(ktValue(SymExpression(Var(L"x")), 0), ktResultStatus::Partial);
    result.index = 12;
    slot.Put(result, &handler);
    ASSERT_EQ(handler.Answers().size(), 1u);
    EXPECT_EQ(handler.Answers()[0].index, 12);
    EXPECT_EQ(handler.Answers()[0].status, ktResultStatus::Partial);
    EXPECT_EQ(Text(handler.Answers()[0].value), L"x");

    ktResult got = slot.Get();
    EXPECT_EQ(got.status, ktResultStatus::Partial);
    EXPECT_EQ(Text(got.currentValue), L"x");
    EXPECT_EQ(Text(got.firstValue), L"x");
    // The record is read once; the values stay with the slot's result.
    ktResult again = slot.Get();
    EXPECT_EQ(again.currentValue.GetSerial(), got.currentValue.GetSerial());

    slot.Put(ktResult(ktValue(SymExpression(Var(L"y")), 0), ktResultStatus::Complete), nullptr);
    ktResult later = slot.Get();
    EXPECT_EQ(Text(later.currentValue), L"y");
    EXPECT_EQ(Text(later.firstValue), L"x") << "the first value stays once set";
}

TEST(ktBackgroundEvaluateCancelTest, TheMainThreadIsNeverCancelled)
{
    ktBackgroundEvaluate::CancelAll();
    EXPECT_FALSE(ktBackgroundEvaluateCancel().ShouldCancel());
}

}  // namespace file_ktBackgroundEvaluateTest
