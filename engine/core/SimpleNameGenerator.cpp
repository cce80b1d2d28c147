#include "engine/core/SimpleNameGenerator.h"

#include <utility>

SimpleNameGenerator::SimpleNameGenerator(std::wstring baseText, NameSpace* space)
    : NameGenerator(space), baseText_(std::move(baseText))
{
}

KRName SimpleNameGenerator::CandidateAt(long long k) const
{
    return KRName(baseText_ + std::to_wstring(k));
}

void SimpleNameGenerator::Release(const KRName& name)
{
    NameGenerator::Release(name);
    // Compared with the last candidate as text: a released name is never parsed for its
    // number, so a name from a document cannot move the counter anywhere else.
    if (counter_ > 0 && name == CandidateAt(counter_ - 1))
        --counter_;
}

KRName SubscriptNameGenerator::CandidateAt(long long k) const
{
    return KRName(BaseText(), std::to_wstring(k));
}
