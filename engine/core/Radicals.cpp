#include "engine/core/Radicals.h"

#include "engine/core/Registration.h"
#include "engine/core/Unfinished.h"

void RegisterRadicalMaker(RadicalMaker* maker)
{
    Registration<RadicalMaker>::Set(maker);
}

RadicalMaker& RequiredRadicalMaker()
{
    RadicalMaker* maker = Registration<RadicalMaker>::Get();
    if (!maker)
        Unfinished("exact roots of integers (no radical maker registered: the engine was not started)");
    return *maker;
}
