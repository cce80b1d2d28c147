#include "engine/core/NestingDepth.h"

#include <string>

void nesting_depth_detail::ThrowTooDeep()
{
    throw AlgebraException("The expression nests more than " + std::to_string(NestingGuard::kMaxNestingDepth) +
                           " levels deep.");
}
