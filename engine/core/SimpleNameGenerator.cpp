#include "engine/core/SimpleNameGenerator.h"

#include "engine/core/NameSpace.h"

#include <utility>

SimpleNameGenerator::SimpleNameGenerator(std::wstring baseText, NameSpace* space)
    : baseText_(std::move(baseText)), space_(space)
{
}

KRName SimpleNameGenerator::NextCandidate()
{
    return KRName(baseText_ + std::to_wstring(counter_++));
}

KRName SimpleNameGenerator::Next()
{
    KRName name = NextCandidate();
    if (!space_)
        return name;
    // The space holds finitely many names, so a free candidate comes.
    while (space_->IsUsed(name))
        name = NextCandidate();
    space_->Reserve(name, this);
    return name;
}
