#pragma once

// The same pseudo-random inputs on every run and machine, so that two runs of a benchmark
// measure the same work.

#include <cstdint>

class DeterministicNumbers
{
public:
    // A number in [lo, hi).
    double Next(double lo, double hi)
    {
        Step();
        return lo + (hi - lo) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

    // An index in [0, bound).
    int NextIndex(int bound)
    {
        Step();
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
    }

private:
    void Step() { state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL; }

    std::uint64_t state_ = 20261214;
};
