#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AlgebraCancel.h"

namespace file_AlgebraCancelTest {

// Answers true once it has been asked `quietPolls` times; records its destruction.
class CountingCancel : public AlgebraCancel
{
public:
    CountingCancel(int quietPolls, bool* destroyed) : quietPolls_(quietPolls), destroyed_(destroyed) {}
    ~CountingCancel() override
    {
        if (destroyed_)
            *destroyed_ = true;
    }
    bool ShouldCancel() const override { return polls_.fetch_add(1, std::memory_order_relaxed) >= quietPolls_; }
    int Polls() const { return polls_.load(); }

private:
    int quietPolls_;
    bool* destroyed_;
    mutable std::atomic<int> polls_{0};
};

// Answers for the calling thread only, as the application's evaluation threads do.
thread_local bool cancelThisThread = false;

class PerThreadCancel : public AlgebraCancel
{
public:
    bool ShouldCancel() const override { return cancelThisThread; }
};

// A recursive walk that polls before each step, as the node operand recursion does.
int Walk(int steps)
{
    int done = 0;
    for (int i = 0; i < steps; ++i)
    {
        CheckAlgebraCancel();
        ++done;
    }
    return done;
}

class AlgebraCancelTest : public ::testing::Test
{
protected:
    void TearDown() override { ClearAlgebraCancel(); }
};

TEST_F(AlgebraCancelTest, WithoutAHookNothingIsCancelled)
{
    EXPECT_NO_THROW(EXPECT_EQ(Walk(100000), 100000));
    ClearAlgebraCancel();  // clearing an empty hook does nothing
    EXPECT_NO_THROW(Walk(10));
}

TEST_F(AlgebraCancelTest, HookStopsTheWalkAtTheNextPoll)
{
    struct Case
    {
        int quietPolls;
        int steps;
        bool throws;
    };
    for (const Case& c : {Case{0, 5, true}, Case{3, 10, true}, Case{10, 10, false}})
    {
        auto* hook = new CountingCancel(c.quietPolls, nullptr);
        SetAlgebraCancel(RefCountHandle<AlgebraCancel>(hook));
        int done = -1;
        bool thrown = false;
        try
        {
            done = Walk(c.steps);
        }
        catch (const AlgebraCancel::Exception&)
        {
            thrown = true;
        }
        EXPECT_EQ(thrown, c.throws) << c.quietPolls;
        // The poll that answered true is the last one made.
        EXPECT_EQ(hook->Polls(), c.throws ? c.quietPolls + 1 : c.steps);
        if (!c.throws)
        {
            EXPECT_EQ(done, c.steps);
        }
        ClearAlgebraCancel();
    }
}

TEST_F(AlgebraCancelTest, InstallingFollowsTheHandleRules)
{
    bool firstGone = false;
    bool secondGone = false;
    RefCountHandle<AlgebraCancel> first(new CountingCancel(1000, &firstGone));
    SetAlgebraCancel(first);
    EXPECT_EQ(first->GetRefCount(), 2);
    SetAlgebraCancel(first);
    EXPECT_EQ(first->GetRefCount(), 2);

    first.Reset();
    EXPECT_FALSE(firstGone);  // the installed hook keeps it alive

    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new CountingCancel(1000, &secondGone)));
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    ClearAlgebraCancel();
    EXPECT_TRUE(secondGone);
    EXPECT_NO_THROW(CheckAlgebraCancel());
}

// Several evaluation threads poll one hook at once; each gets its own answer.
TEST_F(AlgebraCancelTest, EachThreadGetsItsOwnAnswer)
{
    SetAlgebraCancel(RefCountHandle<AlgebraCancel>(new PerThreadCancel));
    constexpr int kThreads = 4;
    std::vector<int> cancelled(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([t, &cancelled] {
            cancelThisThread = (t % 2 == 1);
            try
            {
                Walk(20000);
                cancelled[t] = 0;
            }
            catch (const AlgebraCancel::Exception&)
            {
                cancelled[t] = 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(cancelled, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_NO_THROW(CheckAlgebraCancel());  // the main thread is never cancelled here
}

TEST(AlgebraException, CarriesItsMessage)
{
    try
    {
        throw AlgebraException("grew too large");
    }
    catch (const std::exception& e)
    {
        EXPECT_EQ(std::string(e.what()), "grew too large");
    }
}

}  // namespace file_AlgebraCancelTest
