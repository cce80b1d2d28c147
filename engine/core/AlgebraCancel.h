#pragma once

#include <atomic>
#include <exception>
#include <string>

#include "engine/core/RefCount.h"

// The hook through which a long symbolic computation is stopped. The engine knows nothing
// of threads or documents: it polls CheckAlgebraCancel at fixed points of its recursive
// work, and the application installs an object that answers for the calling thread.
class AlgebraCancel : public RefCountObject
{
public:
    // Thrown by CheckAlgebraCancel; unwinds the computation back to the job that started
    // it. Carries nothing: the catcher knows from context that it was cancelled.
    class Exception
    {
    };

    // True when the computation running on the calling thread must stop. Called from
    // several threads at once and at every operand visit, so it must be cheap and safe to
    // call concurrently.
    virtual bool ShouldCancel() const = 0;
};

// Installs the process-wide hook (a handle to the same object already installed changes
// nothing). Main thread only, before any evaluation thread exists.
void SetAlgebraCancel(const RefCountHandle<AlgebraCancel>& hook);
// Removes and releases the installed hook. Main thread only, after the evaluation threads
// have ended: the object may be deleted here.
void ClearAlgebraCancel();

namespace algebra_cancel_detail
{
// The installed object, published for the polling threads. The owning handle lives in
// AlgebraCancel.cpp and is touched by the main thread only.
extern std::atomic<const AlgebraCancel*> installed;
}

// Throws AlgebraCancel::Exception when a hook is installed and answers true; otherwise
// returns at once. One load and, with a hook, one virtual call.
inline void CheckAlgebraCancel()
{
    const AlgebraCancel* hook = algebra_cancel_detail::installed.load(std::memory_order_acquire);
    if (hook && hook->ShouldCancel())
        throw AlgebraCancel::Exception();
}

// A computation that grew beyond what the engine allows (e.g. an expansion of more than
// 20000 terms). Unlike a cancellation it carries a message for the user.
class AlgebraException : public std::exception
{
public:
    explicit AlgebraException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};
