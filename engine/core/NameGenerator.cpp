#include "engine/core/NameGenerator.h"

namespace
{
// Per thread, so that a generator is only ever reached from the thread that installed it.
thread_local NameGenerator* currentGenerator = nullptr;
}

NameGenerator::~NameGenerator()
{
    if (currentGenerator == this)
        currentGenerator = nullptr;
}

NameGenerator* CurrentNameGenerator()
{
    return currentGenerator;
}

void SetCurrentNameGenerator(NameGenerator* generator)
{
    currentGenerator = generator;
}
