#pragma once

// The placeholder window of a generic function: which shape it has (kind 2 periodic, any
// other kind a bump), the argument bounds (first) and the value bounds (second).

#include "engine/core/KRRealRange.h"

struct ValueQuad
{
    int kind = 0;
    KRRealRange first;
    KRRealRange second;
};
