#include "document/evaluation/ktBackgroundEvaluate.h"

#include "document/evaluation/ktEvaluationDefaults.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace
{
constexpr int kPasses = 5;

std::atomic<int> runningCount{0};
std::atomic<std::int32_t> threadCounter{0};
std::atomic<std::int32_t> cancelWatermark{0};
std::atomic<std::int64_t> stopTimeoutUs{ktBackgroundEvaluate::kDefaultStopTimeout.count()};

// Workers given up by Stop, kept until they end. Main thread only. Never destroyed: a worker
// may still run when the process exits, and must not see its thread object freed.
std::vector<std::shared_ptr<ktBackgroundEvaluateThread>>& Abandoned()
{
    static auto* threads = new std::vector<std::shared_ptr<ktBackgroundEvaluateThread>>();
    return *threads;
}
} // namespace

// One job's worker: its slots, flags and end, run by a thread of the refinement pool.
class ktBackgroundEvaluateThread
{
public:
    ktBackgroundEvaluateThread(const std::shared_ptr<ktBackgroundEvaluate::Handler>& handler,
                               const ktEvaluationParameters& parameters, bool angle, bool deriveDegrees)
        : input(ktResultStatus::None), output(ktResultStatus::Pending),
          serial(threadCounter.fetch_add(1)), handler_(handler), parameters_(parameters), angle_(angle),
          deriveDegrees_(deriveDegrees)
    {
    }

    // The worker of the calling thread, or null on any other thread.
    static const ktBackgroundEvaluateThread* Current() { return current_; }

    bool HasEnded()
    {
        std::lock_guard<std::mutex> hold(endLock_);
        return ended_;
    }

    bool WaitForEnd(std::chrono::microseconds timeout)
    {
        std::unique_lock<std::mutex> hold(endLock_);
        return endSignal_.wait_for(hold, timeout, [this] { return ended_; });
    }

    // A job taken back before any thread ran it ends without an answer.
    void EndUnrun()
    {
        {
            std::lock_guard<std::mutex> hold(endLock_);
            ended_ = true;
        }
        endSignal_.notify_all();
    }

    // The body, on a thread of the pool.
    void Run();

    // Whether this worker has been told to stop: by its own flag, or by a cancel of every
    // worker started before the watermark while it was not protected.
    bool IsCancelled() const
    {
        if (cancelRequested.load(std::memory_order_relaxed))
            return true;
        if (serial >= cancelWatermark.load(std::memory_order_relaxed))
            return false;
        return !isProtected.load(std::memory_order_relaxed);
    }

    // After this returns the handler is never called again by this worker.
    void DropAnswer()
    {
        std::lock_guard<std::mutex> hold(answerLock_);
        handler_.reset();
    }

    ktResultSlot input;
    ktResultSlot output;
    std::atomic<bool> cancelRequested{false};
    // While set, the watermark does not cancel this worker.
    std::atomic<bool> isProtected{true};
    // Set once the worker refines no further: what it answers next is its last answer.
    std::atomic<bool> finishing{false};
    const std::int32_t serial;

private:
    ktResult Refine(ktResult q);
    void Answer(const ktResult& result)
    {
        std::lock_guard<std::mutex> hold(answerLock_);
        output.Put(result, handler_.get());
    }

    static thread_local const ktBackgroundEvaluateThread* current_;

    std::mutex answerLock_;
    std::shared_ptr<ktBackgroundEvaluate::Handler> handler_;
    const ktEvaluationParameters parameters_;
    const bool angle_;
    const bool deriveDegrees_;
    std::mutex endLock_;
    std::condition_variable endSignal_;
    bool ended_ = false;
};

thread_local const ktBackgroundEvaluateThread* ktBackgroundEvaluateThread::current_ = nullptr;

// ---------------------------------------------------------------------------------------
// The worker

ktResult ktBackgroundEvaluateThread::Refine(ktResult q)
{
    // Every change to q is made between polls, so a cancellation leaves it as the last
    // finished pass left it.
    try
    {
        q = input.Get();
        SymExpression e = q.currentValue.GetExpression(0);
        if (e.IsEmpty())
            return q;
        auto settle = [&q, &e](int status) {
            q.currentValue.Assign(e, 0);
            if (!q.firstValue.HasExpression())
                q.firstValue = q.currentValue;
            q.status = status;
        };
        for (int pass = 0; pass < kPasses; ++pass)
        {
            settle(ktResultStatus::Partial);
            isProtected = false;
            e.Object()->MakeUnique();
            e = e.Refine(parameters_.complexity, parameters_.complexityLimit, parameters_.flags,
                         parameters_.approximationOrder, pass);
            isProtected = true;
        }
        settle(ktResultStatus::Complete);
    }
    catch (const AlgebraCancel::Exception&)
    {
        isProtected = true;
    }
    catch (const std::exception&)
    {
        // Out of memory or a value too large to handle: the best value so far.
        isProtected = true;
    }
    return q;
}

void ktBackgroundEvaluateThread::Run()
{
    current_ = this;
    runningCount.fetch_add(1);
    isProtected = true;
    ktResult q = Refine(ktResult());
    finishing = true;
    try
    {
        q.currentValue.SetMode(angle_);
        // Shown in degrees: derived here, so the main thread does not have to.
        if (deriveDegrees_)
            q.currentValue.GetExpression(1);
        Answer(q);
    }
    catch (const AlgebraCancel::Exception&)
    {
        Answer(ktResult());
    }
    current_ = nullptr;
    runningCount.fetch_sub(1);
    {
        std::lock_guard<std::mutex> hold(endLock_);
        ended_ = true;
    }
    endSignal_.notify_all();
}

// ---------------------------------------------------------------------------------------
// The pool

namespace
{
// The threads that run the jobs: a few of the lowest priority, started when work comes and
// kept waiting for more, instead of a thread started and joined per job (a figure opens with
// hundreds of measurements, and each edit restarts them). At most kLimit threads run jobs
// that were not told to stop; a thread whose job was told to stop but has not ended yet does
// not count, so that a job that ignores its cancel flag never holds up the others. Never
// destroyed: a thread may still run a job when the process exits.
class RefinementPool
{
public:
    static RefinementPool& Get()
    {
        static auto* pool = new RefinementPool;
        return *pool;
    }

    // False when no thread could be started to run it.
    bool Submit(std::shared_ptr<ktBackgroundEvaluateThread> job)
    {
        std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(std::move(job));
        if (!AddThreadIfNeeded() && threads_ == 0)
        {
            queue_.pop_back();
            return false;
        }
        wake_.notify_one();
        return true;
    }

    // Takes the job out of the queue when no thread has taken it yet.
    bool Withdraw(const ktBackgroundEvaluateThread* job)
    {
        std::lock_guard<std::mutex> hold(lock_);
        const auto found =
            std::find_if(queue_.begin(), queue_.end(), [job](const auto& queued) { return queued.get() == job; });
        if (found == queue_.end())
            return false;
        queue_.erase(found);
        return true;
    }

    // A running job was told to stop: its thread no longer counts against the limit.
    void Reconsider()
    {
        std::lock_guard<std::mutex> hold(lock_);
        AddThreadIfNeeded();
    }

private:
    static int Limit()
    {
        const unsigned cores = std::thread::hardware_concurrency();
        return static_cast<int>(std::clamp(cores / 2, 1u, 4u));
    }

    // Under the lock.
    int Working() const
    {
        const auto stopping = std::count_if(running_.begin(), running_.end(),
                                            [](const auto& job) { return job->IsCancelled(); });
        return threads_ - static_cast<int>(stopping);
    }

    // Under the lock: a thread more when a job waits, no thread is idle and fewer than the
    // limit work. False when one was needed and could not be started.
    bool AddThreadIfNeeded()
    {
        if (queue_.empty() || idle_ > 0 || Working() >= Limit())
            return true;
        try
        {
            std::thread([this] { Serve(); }).detach();
            ++threads_;
            return true;
        }
        catch (const std::system_error&)
        {
            return false;
        }
    }

    void Serve()
    {
#ifdef __linux__
        // The niceness of this thread alone: the refinements yield to everything else.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
        std::unique_lock<std::mutex> hold(lock_);
        for (;;)
        {
            ++idle_;
            wake_.wait(hold, [this] { return !queue_.empty(); });
            --idle_;
            std::shared_ptr<ktBackgroundEvaluateThread> job = std::move(queue_.front());
            queue_.pop_front();
            running_.push_back(job);
            hold.unlock();
            job->Run();
            hold.lock();
            running_.erase(std::find(running_.begin(), running_.end(), job));
            // Threads added while others finished stopped jobs end once the limit is met.
            if (Working() > Limit())
            {
                --threads_;
                return;
            }
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<ktBackgroundEvaluateThread>> queue_;
    std::vector<std::shared_ptr<ktBackgroundEvaluateThread>> running_;
    int threads_ = 0;
    int idle_ = 0;
};
} // namespace

// ---------------------------------------------------------------------------------------
// ktResultSlot

ktResultSlot::ktResultSlot(int status) : result_(status)
{
}

void ktResultSlot::Put(const ktResult& result, ktBackgroundEvaluate::Handler* handler)
{
    ktSerializedValue record = result.currentValue.Serialize();
    {
        wxCriticalSectionLocker hold(lock_);
        pending_ = std::move(record);
        result_.status = result.status;
        result_.index = result.index;
    }
    if (!handler)
        return;
    ktSerializedValue copy;
    {
        wxCriticalSectionLocker hold(lock_);
        copy = pending_;
        copy.DeepCopy();
    }
    handler->Notify(result.index, result.status, std::move(copy));
}

ktResult ktResultSlot::Get()
{
    ktResult result;
    wxCriticalSectionLocker hold(lock_);
    if (pending_.HasBuffer())
    {
        result_.currentValue = ktValue(pending_);
        if (!result_.firstValue.HasExpression())
            result_.firstValue = result_.currentValue;
    }
    pending_ = ktSerializedValue();
    result = result_;
    return result;
}

void ktResultSlot::SetIndex(std::int32_t index)
{
    wxCriticalSectionLocker hold(lock_);
    result_.index = index;
}

// ---------------------------------------------------------------------------------------
// ktBackgroundEvaluateCancel

bool ktBackgroundEvaluateCancel::ShouldCancel() const
{
    const ktBackgroundEvaluateThread* worker = ktBackgroundEvaluateThread::Current();
    return worker && worker->IsCancelled();
}

// ---------------------------------------------------------------------------------------
// ktBackgroundEvaluate

ktBackgroundEvaluate::~ktBackgroundEvaluate()
{
    Stop();
}

void ktBackgroundEvaluate::Start(const ktValue& value, const ktEvaluationParameters& parameters)
{
    Stop();
    stored_.reset();
    input_ = value;
    started_ = value.Serialize();
    startedParameters_ = parameters;
    SymExpression e = value.GetExpression(0);
    if (e.IsEmpty())
        return;
    if (SymScalar* scalar = ScalarIn(e); scalar && scalar->Node() && scalar->Node()->IsNumber())
    {
        SetResult(value);
        return;
    }
    auto thread =
        std::make_shared<ktBackgroundEvaluateThread>(handler_, parameters, angle_, DefaultShowsDegrees());
    try
    {
        ktResult r(value, ktResultStatus::None);
        r.AssignIndex();
        thread->input.Put(r, nullptr);
        thread->output.SetIndex(r.index);
    }
    catch (const AlgebraCancel::Exception&)
    {
        return;
    }
    if (!RefinementPool::Get().Submit(thread))
        return;
    thread_ = std::move(thread);
}

namespace
{
bool SameEvaluationBytes(const RefCountHandle<KRBufObject>& a, const RefCountHandle<KRBufObject>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->GetLength() == b->GetLength() && std::memcmp(a->GetData(), b->GetData(), a->GetLength()) == 0;
}

bool SameEvaluationRecord(const ktSerializedValue& a, const ktSerializedValue& b)
{
    return a.angle == b.angle && SameEvaluationBytes(a.radian, b.radian) && SameEvaluationBytes(a.degree, b.degree);
}

bool SameEvaluationParameters(const ktEvaluationParameters& a, const ktEvaluationParameters& b)
{
    return a.complexity == b.complexity && a.complexityLimit == b.complexityLimit && a.flags == b.flags &&
           a.approximationOrder == b.approximationOrder;
}
} // namespace

bool ktBackgroundEvaluate::IsStartedOn(const ktValue& value, const ktEvaluationParameters& parameters)
{
    if (!started_ || !SameEvaluationParameters(parameters, startedParameters_))
        return false;
    // Files a complete answer the worker has put.
    GetResult();
    // A cancelled or finishing worker is ending with what it has, even while its thread still
    // runs: the next evaluation starts afresh instead of waiting on an answer that never comes.
    const bool working = stored_ || (thread_ && !thread_->HasEnded() && !thread_->IsCancelled() &&
                                     !thread_->finishing.load());
    return working && SameEvaluationRecord(*started_, value.Serialize());
}

void ktBackgroundEvaluate::Stop()
{
    ReapAbandoned();
    if (!thread_)
        return;
    std::shared_ptr<ktBackgroundEvaluateThread> thread = std::move(thread_);
    thread_.reset();
    bool ended = thread->HasEnded();
    if (!ended && RefinementPool::Get().Withdraw(thread.get()))
    {
        thread->EndUnrun();
        ended = true;
    }
    if (!ended)
    {
        thread->cancelRequested = true;
        RefinementPool::Get().Reconsider();
        ended = thread->WaitForEnd(std::chrono::microseconds(stopTimeoutUs.load()));
        if (!ended)
            thread->DropAnswer();
    }
    // A worker that is finishing may have put its complete answer already.
    ktResult answer = thread->output.Get();
    if (answer.status == ktResultStatus::Complete)
        stored_ = std::make_shared<ktResult>(answer);
    if (!ended)
        Abandoned().push_back(std::move(thread));
}

ktResult ktBackgroundEvaluate::GetResult()
{
    ktResult result;
    if (thread_)
    {
        try
        {
            result = thread_->output.Get();
            if (result.status == ktResultStatus::Complete)
            {
                Stop();
                if (!stored_)
                    stored_ = std::make_shared<ktResult>(result);
            }
        }
        catch (const AlgebraCancel::Exception&)
        {
            Stop();
            result = ktResult();
        }
    }
    else if (stored_)
    {
        result = *stored_;
    }
    if (input_.HasExpression())
        result.firstValue = input_;
    return result;
}

void ktBackgroundEvaluate::SetResult(const ktValue& value)
{
    Stop();
    started_.reset();
    input_ = value;
    stored_ = std::make_shared<ktResult>(value, ktResultStatus::Complete);
}

void ktBackgroundEvaluate::CancelAll()
{
    cancelWatermark.store(threadCounter.load());
}

int ktBackgroundEvaluate::GetRunningCount()
{
    return runningCount.load();
}

int ktBackgroundEvaluate::ReapAbandoned()
{
    auto& threads = Abandoned();
    threads.erase(std::remove_if(threads.begin(), threads.end(), [](const auto& thread) { return thread->HasEnded(); }),
                  threads.end());
    return static_cast<int>(threads.size());
}

void ktBackgroundEvaluate::SetStopTimeout(std::chrono::microseconds timeout)
{
    stopTimeoutUs.store(timeout.count());
}
