#include "engine/solver/VariableAssignment.h"

void KRVariableAssignment::resize(int n)
{
    count = n < 0 ? 0 : n;
    scalars.resize(static_cast<std::size_t>(count));
    values.resize(static_cast<std::size_t>(count));
    fixed.resize(static_cast<std::size_t>(count));
}
