#pragma once

// The generators of a base text and a growing number: SimpleNameGenerator writes the number
// after the base ("ww" gives ww0, ww1, ww2, ...), SubscriptNameGenerator as the base's
// subscript (m with subscripts 0, 1, 2, ...). Releasing the most recent name steps the
// counter back, so that a name given back at once is handed out again; an older name stays
// free but is offered only after a reset.

#include "engine/core/NameGenerator.h"

#include <string>

class SimpleNameGenerator : public NameGenerator
{
public:
    // The space is not owned and may be null.
    explicit SimpleNameGenerator(std::wstring baseText, NameSpace* space = nullptr);

    // Frees the name; when it is the last candidate given out, the counter steps back.
    void Release(const KRName& name) override;
    void SetBaseText(const std::wstring& baseText) override { baseText_ = baseText; }
    const std::wstring& BaseText() const { return baseText_; }
    KRName CandidateAt(long long k) const override;

private:
    std::wstring baseText_;
};

class SubscriptNameGenerator : public SimpleNameGenerator
{
public:
    using SimpleNameGenerator::SimpleNameGenerator;

    KRName CandidateAt(long long k) const override;
};
