#pragma once

// Background refinement of a result. A job (ktBackgroundEvaluate) hands a value to a worker, run
// by one of a few pooled threads of the lowest priority (started when work comes and kept for the
// next, the jobs beyond them queued in the order they started), which refines it in five passes
// through the engine (SymExpression::Refine) and hands back exactly one answer: complete after the
// fifth pass, partial (the value of the last finished pass) when cancelled during the passes, or
// none when cancelled while reading its input or finishing its answer. The main thread never waits
// for a worker, except when it stops a job or collects a finished one.
//
// Threads. The main thread runs every operation of the job and of the generator; a worker (on a
// pooled thread) runs only its body, its output slot's Put and the handler's Notify. Values cross
// only as ktSerializedValue records through the two locked slots of the worker: the input goes in
// serialised, the worker makes its expression unique before each pass, and the handler receives
// deep-copied buffers. The flags and counters read across threads are atomic.
//
// Stopping. A job whose worker no thread has taken yet is taken out of the queue and ends without
// an answer. Otherwise Stop sets its worker's cancel flag, which the engine's cancel hook
// (ktBackgroundEvaluateCancel, installed once at start-up) turns into AlgebraCancel at the
// worker's next poll, and waits a moment for the worker's end (a completion event, not a sleep),
// so that a worker that answers at once is collected and its answer delivered. A worker still running
// after that moment is never killed (killing a thread inside the engine could leave a lock held or
// the heap half-changed) and never waited for longer: closing a document stops all its jobs one
// after another, and each worker, at the lowest priority among many, may take long to be
// scheduled. It is abandoned instead: it holds only private copies, its answer is dropped (the
// handler never hears from it again once Stop returns), and ReapAbandoned frees it once it ends;
// its thread does not count against the pool's bound meanwhile, so other jobs still run; the
// running count counts it until then. CancelAll raises a watermark that cancels every older worker
// while it is inside a refinement pass, but not while it reads its input or finishes its answer.

#include "document/evaluation/ktResult.h"
#include "engine/core/AlgebraCancel.h"

#include <wx/thread.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class ktBackgroundEvaluateThread;

// The four numbers every refinement pass is given.
struct ktEvaluationParameters
{
    std::int32_t complexity = 0;       // the first complexity limit for intermediate variables
    std::int32_t complexityLimit = 0;  // the second
    // The refinement options (RefineFlag, engine/core/RefineFlags.h).
    std::int32_t flags = 0;
    std::int32_t approximationOrder = 1;
};

class ktBackgroundEvaluate
{
public:
    // Receives a worker's answer, on the worker's thread: it may only queue it.
    class Handler
    {
    public:
        virtual ~Handler() = default;
        // The record's buffers are private copies the receiver owns.
        virtual void Notify(int index, int status, ktSerializedValue value) = 0;
    };

    ktBackgroundEvaluate() = default;
    ktBackgroundEvaluate(const ktBackgroundEvaluate&) = delete;
    ktBackgroundEvaluate& operator=(const ktBackgroundEvaluate&) = delete;
    virtual ~ktBackgroundEvaluate();

    void SetHandler(const std::shared_ptr<Handler>& handler) { handler_ = handler; }
    // The answer is an angle (angle measures).
    void SetAngleMode(bool angle) { angle_ = angle; }
    bool GetAngleMode() const { return angle_; }

    // Stops what ran, then refines the value on a new worker. A value without expression
    // starts nothing; a number is stored at once as a complete result.
    void Start(const ktValue& value, const ktEvaluationParameters& parameters);
    // Whether a start with the value and parameters would only redo work: they are those of
    // the last start, and its answer is complete or its worker still refines.
    bool IsStartedOn(const ktValue& value, const ktEvaluationParameters& parameters);
    // Ends the worker, keeping its answer when it is complete.
    void Stop();
    // Pending with the job index before the worker answers, then its answer, then the
    // stored copy; the first value is the input value.
    ktResult GetResult();
    // Stops what ran and stores the value as a complete result.
    void SetResult(const ktValue& value);
    // The value last started, stored or set as input.
    const ktValue& GetInput() const { return input_; }
    // Keeps the value as the input without starting a worker: a running worker, its answer
    // and a stored result stay as they are.
    void SetInput(const ktValue& value) { input_ = value; }

    // Cancels every worker started so far, while it refines.
    static void CancelAll();
    // The workers inside their body, abandoned ones included.
    static int GetRunningCount();
    // Joins and frees the abandoned workers that have ended; answers how many still run.
    static int ReapAbandoned();
    // How long Stop waits for a cancelled worker to end before abandoning it: short enough
    // that stopping 200 jobs whose workers do not answer takes 50 ms.
    static constexpr std::chrono::microseconds kDefaultStopTimeout{250};
    static void SetStopTimeout(std::chrono::microseconds timeout);

private:
    bool angle_ = false;
    ktValue input_;
    // What the last start refined, in its transport form; none after a result was set.
    std::optional<ktSerializedValue> started_;
    ktEvaluationParameters startedParameters_;
    std::shared_ptr<Handler> handler_;
    std::shared_ptr<ktResult> stored_;
    std::shared_ptr<ktBackgroundEvaluateThread> thread_;
};

// A locked hand-over place for one result between two threads: the value waits in its
// serialised form.
class ktResultSlot
{
public:
    // Values empty, index -1.
    explicit ktResultSlot(int status);
    ktResultSlot(const ktResultSlot&) = delete;
    ktResultSlot& operator=(const ktResultSlot&) = delete;

    // The result's value becomes the pending record; its status and index are taken. With a
    // handler, it is then told, outside the lock, with deep copies of the buffers.
    void Put(const ktResult& result, ktBackgroundEvaluate::Handler* handler);
    // The slot's result, with its current value (and first, when it has none) rebuilt from a
    // pending record, which is then cleared.
    ktResult Get();
    void SetIndex(std::int32_t index);

private:
    wxCriticalSection lock_;
    ktSerializedValue pending_;
    ktResult result_;
};

// The engine's cancel hook for evaluation threads. On any other thread it never cancels.
class ktBackgroundEvaluateCancel : public AlgebraCancel
{
public:
    bool ShouldCancel() const override;
};
