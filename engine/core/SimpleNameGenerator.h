#pragma once

// A name generator whose candidates are a base text followed by a counter in decimal: the
// base "ww" gives ww0, ww1, ww2, ... It checks its candidates against a name space when it
// has one; without one every candidate is free.

#include "engine/core/KRName.h"
#include "engine/core/NameGenerator.h"

#include <string>

class NameSpace;

class SimpleNameGenerator : public NameGenerator
{
public:
    // The space is not owned and may be null.
    explicit SimpleNameGenerator(std::wstring baseText, NameSpace* space = nullptr);

    // The next candidate that the name space does not use, reserved there for this generator.
    KRName Next() override;
    // The next candidate, used or not; the counter advances.
    KRName NextCandidate();
    // Back to the first candidate.
    void Reset() { counter_ = 0; }
    void SetBaseText(const std::wstring& baseText) { baseText_ = baseText; }
    const std::wstring& BaseText() const { return baseText_; }
    // The number the next candidate carries.
    long long Counter() const { return counter_; }

private:
    std::wstring baseText_;
    NameSpace* space_;
    long long counter_ = 0;
};
