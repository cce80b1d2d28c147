#pragma once

// A numeric function from a lambda that counts its evaluations, for the numeric tests.

#include "engine/numeric/KRFunction.h"

#include <functional>
#include <memory>
#include <utility>

class CountingFunction : public KRFunction
{
public:
    explicit CountingFunction(std::function<KRReal(const KRReal&)> f) : f_(std::move(f)) {}
    KRReal Evaluate(const KRReal& x) override
    {
        ++calls;
        return f_(x);
    }
    std::unique_ptr<KRFunction> Clone() const override { return std::make_unique<CountingFunction>(f_); }

    int calls = 0;

private:
    std::function<KRReal(const KRReal&)> f_;
};

inline KRReal SpecialReal(int kind)
{
    KRReal value;
    value.SetKind(kind);
    return value;
}
