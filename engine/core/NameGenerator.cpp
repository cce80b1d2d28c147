#include "engine/core/NameGenerator.h"

#include "engine/core/NameSpace.h"

namespace
{
// Per thread, so that a generator is only ever reached from the thread that installed it.
thread_local AbstractNameGenerator* currentGenerator = nullptr;
}

AbstractNameGenerator::~AbstractNameGenerator()
{
    if (currentGenerator == this)
        currentGenerator = nullptr;
}

AbstractNameGenerator* CurrentNameGenerator()
{
    return currentGenerator;
}

void SetCurrentNameGenerator(AbstractNameGenerator* generator)
{
    currentGenerator = generator;
}

bool NameGenerator::IsUsed(const KRName& name) const
{
    return space_ && space_->IsUsed(name);
}

KRName NameGenerator::UniqueName()
{
    KRName name = NextCandidate();
    if (!space_)
        return name;
    // Candidates are distinct and a space holds finitely many names, so a free one comes.
    while (space_->IsUsed(name))
        name = NextCandidate();
    space_->Reserve(name, this);
    return name;
}

void NameGenerator::Reserve(const KRName& name)
{
    if (space_)
        space_->Reserve(name, this);
}

bool NameGenerator::AddReference(const KRName& name)
{
    return space_ && space_->AddReference(name, this);
}

void NameGenerator::Release(const KRName& name)
{
    if (space_)
        space_->Release(name, this);
}

KRName NameGenerator::MakeUnique(const KRName& requested)
{
    if (!space_)
        return requested;
    if (!space_->IsUsed(requested))
    {
        space_->Reserve(requested, this);
        return requested;
    }
    return UniqueName();
}
