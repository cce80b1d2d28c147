#pragma once

// What constraint_engine::MoveToEnd keeps between calls. A drag requeues object after object
// on a graph that does not change in between; while neither the object list nor any anchor
// changed since the last requeue, only the object that requeue moved (the list's last one)
// can still be held, and each object's place in the list is known without a search.
// Engine-internal: included by the engine's own sources only.

#include <cstdint>
#include <unordered_map>

class gobject;
struct KRListNode;

struct RequeueMemo
{
    // Set when, at the end of the last requeue, no non-point object but the list's last one
    // was anchored (a deleted one left anchored clears it).
    bool valid = false;
    // The object list's revision and the anchoring count at that moment.
    std::uint64_t revision = 0;
    std::uint64_t anchorings = 0;
    // While indexed: each object's predecessor node in the object list. Never built for a list
    // that holds an object twice.
    bool indexed = false;
    std::unordered_map<const gobject*, KRListNode*> predecessors;
};
