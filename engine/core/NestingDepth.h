#pragma once

// How deep the engine's recursive work on one expression graph may go: the tree walks, the
// refresh of cached values and the operand steps of the node families (substitution,
// copying, comparison, dependency marks, evaluation of operands). Each recursion level
// holds a NestingGuard; the level past the bound throws AlgebraException instead of
// running the thread out of stack. The graph stays whole: nothing is freed or half linked,
// and a walk that rewrites handles in place keeps only the rewrites it had finished.
//
// The bound, 4000 levels, sits between two limits:
// - above the object-graph reader's 2000 nested records (KRReadFile::kMaxObjectDepth): every
//   graph that can be read, one record per node, can also be walked, refreshed and copied;
// - far below a thread's stack (8 MB on our platforms). Measured on chains of unary nodes,
//   by the smallest stack on which the work up to the bound still runs: the heaviest steps,
//   printing and the node count, take about 0.65 KB per level under the address sanitizer
//   (2.5 MB for 4000 levels) and about 0.16 KB per level in an optimised build (under 1 MB).
//   The count is shared by all the recursive work of a thread, so work nested inside other
//   work (a search run from a walk's visit) counts against the same bound.
//
// The object-graph writer keeps its own, lower bound (KRWriteFile::WriteObjectRef): it
// refuses what the reader would refuse, rather than writing a buffer that cannot be read.
//
// The count is per thread (graphs are worked on by one thread at a time) and is only raised
// and lowered by guards, so an exception that unwinds through any number of levels leaves it
// where it started.

#include "engine/core/AlgebraCancel.h"

namespace nesting_depth_detail
{
inline constinit thread_local int depth = 0;
[[noreturn]] void ThrowTooDeep();
}

class NestingGuard
{
public:
    static constexpr int kMaxNestingDepth = 4000;

    NestingGuard()
    {
        if (++nesting_depth_detail::depth > kMaxNestingDepth)
        {
            --nesting_depth_detail::depth;
            nesting_depth_detail::ThrowTooDeep();
        }
    }
    ~NestingGuard() { --nesting_depth_detail::depth; }

    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};
