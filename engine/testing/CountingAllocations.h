#pragma once

// Counts the heap allocations of the program that includes it, so that a test or a
// benchmark can show that a path allocates nothing. It defines the replaceable global
// operator new and delete (memory from malloc, given back to free): include it in exactly
// one source file of a test or benchmark program, never in a header.

#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_allocations {

// While counting is on, every operator new adds one.
inline std::atomic<bool> counting{true};
inline std::atomic<long long> allocations{0};

} // namespace counting_allocations

// The compiler, seeing the pair inlined into one caller, takes malloc's memory handed to free
// through operator delete for a mismatched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace counting_allocations {

inline void* Allocate(std::size_t size) noexcept
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

inline void* AllocateOrThrow(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

} // namespace counting_allocations

// Every plain, array and nothrow form, so that no block from the runtime's own operator new
// (a sanitizer's, for instance) ever reaches free here. The aligned forms stay the runtime's,
// in pairs.
void* operator new(std::size_t size) { return counting_allocations::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return counting_allocations::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counting_allocations::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return counting_allocations::Allocate(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

#pragma GCC diagnostic pop
