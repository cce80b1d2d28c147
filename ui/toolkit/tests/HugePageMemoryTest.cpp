#include "ui/toolkit/HugePageMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace file_HugePageMemoryTest {

namespace
{
const std::size_t kSizes[] = {0, 1, 4095, kHugePageBlockBytes - 1, kHugePageBlockBytes, 2 * kHugePageBlockBytes + 12345};

// Every byte of the buffer can be written and read back; a large one starts on a huge page.
TEST(HugePageMemoryTest, BufferHoldsItsWholeSize)
{
    for (std::size_t size : kSizes)
    {
        SCOPED_TRACE(size);
        HugePageBuffer buffer(size);
        ASSERT_TRUE(buffer.IsOk());
        EXPECT_EQ(buffer.Size(), size);
        std::memset(buffer.Data(), 0x5A, size);
        if (size > 0)
        {
            EXPECT_EQ(buffer.Data()[0] + buffer.Data()[size - 1], 2 * 0x5A);
        }
        if (size >= kHugePageBlockBytes)
        {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.Data()) % (std::size_t{2} << 20), 0u);
        }
    }
}

// Reserving keeps what a text already holds and leaves room for the count asked for.
TEST(HugePageMemoryTest, ReservingKeepsTheContent)
{
    for (std::size_t count : kSizes)
    {
        SCOPED_TRACE(count);
        wxString text = L"kept \u20ac";
        ReserveInHugePages(text, count);
        EXPECT_GE(text.capacity(), count);
        EXPECT_EQ(text, L"kept \u20ac");
        std::string bytes = "kept";
        ReserveInHugePages(bytes, count);
        EXPECT_GE(bytes.capacity(), count);
        EXPECT_EQ(bytes, "kept");
        bytes.append(count, 'x');
        EXPECT_EQ(bytes.size(), count + 4);
    }
}
} // namespace

}  // namespace file_HugePageMemoryTest
