#pragma once

// The text one writing operation puts into a fresh writer: how the tests of generated programs
// read a fragment.

#include "engine/core/IndentWriter.h"

#include <string>

namespace outputtesting
{
template <class Write>
std::wstring Written(Write&& write)
{
    IndentWriter w;
    write(w);
    return w.Text();
}
} // namespace outputtesting
