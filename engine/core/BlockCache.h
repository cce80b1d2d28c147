#pragma once

// A per-thread cache of freed memory blocks of one size, for the two objects every list
// operand costs (its link and its heap handle): an evaluation makes and frees millions of
// them, and taking a block back from a short list of this thread's own is several times
// cheaper than a round trip through the allocator.
//
// Each block is an ordinary allocation of its own; the cache only keeps some that were freed,
// so a block freed on another thread than the one that made it is simply kept there. At most
// kBlockCacheBytes are kept per size and thread; a thread's blocks are handed back to
// the allocator when it ends, and a block freed after that (by a thread-local destructor that
// runs later) goes straight back too. Builds under the address sanitizer (either compiler's,
// AddressSanitizer.h) bypass the cache, so that a use after free is still caught.

#include "engine/core/AddressSanitizer.h"

#include <cstddef>
#include <new>
#include <utility>

inline constexpr std::size_t kBlockCacheBytes = std::size_t{1} << 17;

template <std::size_t Size>
class BlockCache
{
    static_assert(Size >= sizeof(void*), "a free block holds the link to the next one");
    static constexpr int kLimit = static_cast<int>(kBlockCacheBytes / Size);

public:
    static void* Take()
    {
#if PLIMSY_ADDRESS_SANITIZER
        return ::operator new(Size);
#else
        State& state = kept_;
        if (void* block = state.head)
        {
            state.head = *static_cast<void**>(block);
            --state.count;
            return block;
        }
        return ::operator new(Size);
#endif
    }

    static void Give(void* block) noexcept
    {
#if PLIMSY_ADDRESS_SANITIZER
        ::operator delete(block, Size);
#else
        State& state = kept_;
        if (state.count >= kLimit || state.closed)
        {
            ::operator delete(block, Size);
            return;
        }
        if (!state.watched)
        {
            // The first block kept makes sure the thread hands its blocks back as it ends.
            static thread_local Release release;
            state.watched = true;
        }
        *static_cast<void**>(block) = state.head;
        state.head = block;
        ++state.count;
#endif
    }

private:
    // Trivially destructible, so it can be read at any time during the thread's end.
    struct State
    {
        void* head = nullptr;
        int count = 0;
        bool watched = false;
        bool closed = false;
    };

    struct Release
    {
        ~Release()
        {
            State& state = kept_;
            state.closed = true;
            while (void* block = state.head)
            {
                state.head = *static_cast<void**>(block);
                ::operator delete(block, Size);
            }
            state.count = 0;
        }
    };

    static thread_local State kept_;
};

template <std::size_t Size>
thread_local typename BlockCache<Size>::State BlockCache<Size>::kept_;

// Blocks of any size up to kSizedBlockLimit, each size rounded up to a multiple of 16 and
// kept with the others of its rounded size; larger ones go to the allocator. A block must
// be given back with the size it was taken with (as a sized delete does).
inline constexpr std::size_t kSizedBlockLimit = 256;

template <std::size_t... Steps>
struct SizedBlocks
{
    static void* Take(std::size_t size)
    {
        void* block = nullptr;
        const std::size_t step = (size + 15) / 16;
        // The fold stops at the size that matches; its own value is not needed.
        static_cast<void>(((step == Steps + 1 ? (block = BlockCache<16 * (Steps + 1)>::Take(), true) : false) || ...));
        return block ? block : ::operator new(size);
    }
    static void Give(void* block, std::size_t size) noexcept
    {
        const std::size_t step = (size + 15) / 16;
        if (!((step == Steps + 1 ? (BlockCache<16 * (Steps + 1)>::Give(block), true) : false) || ...))
            ::operator delete(block, size);
    }
};

template <std::size_t... Steps>
SizedBlocks<Steps...> MakeSizedBlocks(std::index_sequence<Steps...>);
using SizedBlockCache = decltype(MakeSizedBlocks(std::make_index_sequence<kSizedBlockLimit / 16>()));
