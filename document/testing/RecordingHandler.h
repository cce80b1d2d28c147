#pragma once

// A handler of worker answers that keeps them, for tests to wait on and read on the main
// thread.

#include "document/evaluation/ktBackgroundEvaluate.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

class RecordingHandler : public ktBackgroundEvaluate::Handler
{
public:
    struct Answer
    {
        int index;
        int status;
        ktSerializedValue value;
    };

    void Notify(int index, int status, ktSerializedValue value) override
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            answers_.push_back({index, status, std::move(value)});
        }
        arrived_.notify_all();
    }

    // False when fewer than `count` answers arrived before the deadline.
    bool WaitForAnswers(std::size_t count, std::chrono::seconds deadline = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> hold(lock_);
        return arrived_.wait_for(hold, deadline, [&] { return answers_.size() >= count; });
    }

    // Call only once the workers that answer here have ended.
    std::vector<Answer> Answers()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return answers_;
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Answer> answers_;
};
