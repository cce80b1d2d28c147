#pragma once

// What the generated scanner (AlgebraScanner.l) and AlgebraLexer share.

#include "engine/parser/AlgebraTokens.h"

#include <cstddef>
#include <cstdlib>

struct AlgebraScanState
{
    // The bytes of the last match: [start, end).
    std::size_t start = 0;
    std::size_t end = 0;
    // The line of the scan position, counted from 1.
    long line = 1;
};
