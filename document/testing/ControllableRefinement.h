#pragma once

// A stand-in for the engine's staged simplification that background refinement tests steer:
// every stage adds 1 to its input (so the answer tells how many passes ran), a chosen pass
// can block until released, polling the cancel hook as a long engine computation does (or
// not at all, to play a worker that ignores its cancel flag), and a chosen pass can grow
// too large. Registered for the object's lifetime; the destructor releases every blocked
// pass and waits, with a deadline, until no worker runs, so that none calls into a freed
// object.

#include "document/evaluation/ktBackgroundEvaluate.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/Simplification.h"
#include "engine/core/SymScalar.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class ControllableRefinement : public FullSimplification
{
public:
    static constexpr std::chrono::seconds kDeadline{20};

    ControllableRefinement() : previous_(Registration<FullSimplification>::Get())
    {
        RegisterFullSimplification(this);
    }
    ControllableRefinement(const ControllableRefinement&) = delete;
    ControllableRefinement& operator=(const ControllableRefinement&) = delete;
    ~ControllableRefinement() override
    {
        Release();
        auto end = std::chrono::steady_clock::now() + kDeadline;
        while (ktBackgroundEvaluate::GetRunningCount() > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        RegisterFullSimplification(previous_);
    }

    // Blocks the stage call of this pass (-1: none) until Release.
    void BlockAt(int pass, bool pollCancel = true)
    {
        std::lock_guard<std::mutex> hold(lock_);
        blockPass_ = pass;
        pollCancel_ = pollCancel;
        released_ = false;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            released_ = true;
        }
        changed_.notify_all();
    }
    // The stage call of this pass (-1: none) throws AlgebraException.
    void TooLargeAt(int pass) { tooLargePass_ = pass; }

    // Waits until `count` calls have entered the blocked pass; false after the deadline.
    bool WaitUntilBlocked(int count = 1)
    {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, kDeadline, [&] { return blocked_ >= count; });
    }

    // The stages asked for, in order, across all workers.
    std::vector<int> Stages()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return stages_;
    }

    SymScalar Simplified(const SymScalar& expression) override { return Stage(expression, 1); }
    SymScalar FullStage(const SymScalar& expression, int stage, bool) override { return Stage(expression, stage); }
    SymScalar PartialStage(const SymScalar& expression, int stage, int smallSize, int maxCost, bool) override
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            limits_ = {smallSize, maxCost};
        }
        return Stage(expression, stage);
    }
    // The two complexity limits of the last partial stage.
    std::pair<int, int> Limits()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return limits_;
    }

private:
    SymScalar Stage(const SymScalar& expression, int stage)
    {
        {
            std::unique_lock<std::mutex> hold(lock_);
            stages_.push_back(stage);
            if (stage == blockPass_ && !released_)
            {
                ++blocked_;
                changed_.notify_all();
                // Polling as engine work does, about every millisecond; or not at all.
                while (!released_)
                {
                    if (!pollCancel_)
                    {
                        changed_.wait(hold, [&] { return released_; });
                        break;
                    }
                    hold.unlock();
                    CheckAlgebraCancel();
                    hold.lock();
                    changed_.wait_for(hold, std::chrono::milliseconds(1), [&] { return released_; });
                }
            }
        }
        if (stage == tooLargePass_)
            throw AlgebraException("too large");
        return expression + SymScalar(1);
    }

    FullSimplification* previous_;
    std::mutex lock_;
    std::condition_variable changed_;
    int blockPass_ = -1;
    bool pollCancel_ = true;
    bool released_ = false;
    int blocked_ = 0;
    std::atomic<int> tooLargePass_{-1};
    std::vector<int> stages_;
    std::pair<int, int> limits_{-1, -1};
};
