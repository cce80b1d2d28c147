#include "engine/core/Unfinished.h"

#include <cstdio>
#include <cstdlib>

void Unfinished(const char* what)
{
    std::fprintf(stderr, "plimsy: internal error: %s is not available in this build\n", what);
    std::abort();
}
