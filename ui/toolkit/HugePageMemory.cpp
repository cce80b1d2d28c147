#include "ui/toolkit/HugePageMemory.h"

#include <sys/mman.h>
#if __has_include(<linux/mman.h>)
#include <linux/mman.h>
#endif
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace
{
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// The C library keeps a block this large in a mapping of its own: two words of header in
// front of the storage and one word after it, rounded up to whole pages.
constexpr std::size_t kAllocatorHeaderBytes = 2 * sizeof(std::size_t);
constexpr std::size_t kAllocatorOverheadBytes = 3 * sizeof(std::size_t);

std::size_t WholeHugePages(std::size_t bytes)
{
    return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

// Marks the whole pages of a range for huge pages.
void Advise(const void* data, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page * page;
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

// The capacity that makes the allocator's mapping whole huge pages: a mapping of that size is
// placed on a huge-page boundary by the system.
std::size_t Capacity(std::size_t count, std::size_t width)
{
    const std::size_t bytes = (count + 1) * width + kAllocatorOverheadBytes;
    if (bytes < kHugePageBlockBytes)
        return count;
    return (WholeHugePages(bytes) - kAllocatorOverheadBytes) / width - 1;
}

// After a string reserved Capacity: marks its mapping for huge pages. The allocator wrote its
// header before the mark, so the first huge page's range already holds one small page, and
// every later write there would fault small pages in; that range is gathered into a huge page
// at once.
void AdviseReserved(const void* storage, std::size_t capacity, std::size_t width)
{
    const auto* mapping = static_cast<const char*>(storage) - kAllocatorHeaderBytes;
    Advise(mapping, (capacity + 1) * width + kAllocatorOverheadBytes);
#ifdef MADV_COLLAPSE
    if (reinterpret_cast<std::uintptr_t>(mapping) % kHugePageBytes == 0)
        madvise(const_cast<char*>(mapping), kHugePageBytes, MADV_COLLAPSE);
#endif
}
} // namespace

HugePageBuffer::HugePageBuffer(std::size_t size) : size_(size)
{
    if (size >= kHugePageBlockBytes)
    {
        const std::size_t whole = WholeHugePages(size);
        data_.reset(static_cast<unsigned char*>(std::aligned_alloc(kHugePageBytes, whole)));
        if (data_)
            Advise(data_.get(), whole);
    }
    else
    {
        data_.reset(static_cast<unsigned char*>(std::malloc(size == 0 ? 1 : size)));
    }
}

void HugePageBuffer::Free::operator()(unsigned char* data) const
{
    std::free(data);
}

void ReserveInHugePages(wxString& text, std::size_t count)
{
    if (count <= text.capacity())
        return;
    const std::size_t capacity = Capacity(count, sizeof(wchar_t));
    text.reserve(capacity);
    if (capacity != count)
        AdviseReserved(text.wc_str(), text.capacity(), sizeof(wchar_t));
}

void ReserveInHugePages(std::string& bytes, std::size_t count)
{
    if (count <= bytes.capacity())
        return;
    const std::size_t capacity = Capacity(count, 1);
    bytes.reserve(capacity);
    if (capacity != count)
        AdviseReserved(bytes.data(), bytes.capacity(), 1);
}
