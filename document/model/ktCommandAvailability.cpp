// The bit access of the command availability set.

#include "document/model/ktCommandAvailability.h"

#include <cstdio>
#include <cstdlib>

namespace file_ktCommandAvailability {
void CheckTest(int test)
{
    if (test < 0 || test >= ktCommandTest::Count)
    {
        std::fprintf(stderr, "plimsy: internal error: command test %d is not one of 0 to %d\n", test,
                     ktCommandTest::Count - 1);
        std::abort();
    }
}
} // namespace file_ktCommandAvailability

bool ktCommandTest::IsAvailable(const std::array<std::uint32_t, 4>& words, int test)
{
    file_ktCommandAvailability::CheckTest(test);
    return (words[static_cast<std::size_t>(test / 32)] >> (test % 32) & 1u) != 0;
}

void ktCommandTest::SetAvailable(std::array<std::uint32_t, 4>& words, int test)
{
    file_ktCommandAvailability::CheckTest(test);
    words[static_cast<std::size_t>(test / 32)] |= std::uint32_t{1} << (test % 32);
}
