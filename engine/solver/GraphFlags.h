#pragma once

// The flag words and the lifecycle state of a constraint graph object (gobject). The bit
// values are kept in saved documents and trial copies: never renumber.

#include <cstdint>

// plan_flags: planning and deletion.
namespace plan_flag {

// Set at construction and whenever a value is given; cleared by a plan step's commit.
constexpr std::uint16_t Changed = 0x1;
// A vertex has its plan step, an edge has been consumed (or is disabled while relaxing).
constexpr std::uint16_t Known = 0x2;
// Bits 2 to 5: the degrees of freedom an edge removes.
constexpr std::uint16_t DofMask = 0x3c;
constexpr int DofShift = 2;
constexpr std::uint16_t Queued = 0x100;
constexpr std::uint16_t Marked = 0x400;
constexpr std::uint16_t Pending = 0x800;
// Set by the symbolic context on the objects it evaluates; the solver never reads it.
constexpr std::uint16_t Evaluated = 0x1000;
constexpr std::uint16_t Recomputed = 0x2000;
constexpr std::uint16_t Relaxable = 0x4000;
constexpr std::uint16_t Relaxed = 0x8000;
// What a planning reset keeps: it clears Known, Queued, Evaluated and Relaxed.
constexpr std::uint16_t ResetKeepMask = 0x6efd;
// A new object: changed, two degrees of freedom.
constexpr std::uint16_t Initial = Changed | (2 << DofShift);

} // namespace plan_flag

// view_flags: display, selection and drag. Most bits are display attributes owned by the
// document layer; the solver fixes only their defaults and the copy rule.
namespace view_flag {

// The numeric value changed since the last commit.
constexpr std::uint16_t Updated = 0x4;
// Reported as moved even when not selected.
constexpr std::uint16_t AlwaysReport = 0x8;
// A circle's fixed-radius mark; set at construction.
constexpr std::uint16_t FixedRadius = 0x40;
constexpr std::uint16_t Selected = 0x400;
// Dragged along with the selection.
constexpr std::uint16_t Dragged = 0x800;
constexpr std::uint16_t Shown = 0x8000;
// The display attributes an image object takes from its source.
constexpr std::uint16_t ImageAttributes = 0x20 | 0x7000 | 0x8000;
constexpr std::uint16_t Initial = Updated | FixedRadius | Shown;

} // namespace view_flag

// anchor_flags.
namespace anchor_flag {

// Pinned for good: two extra degrees of freedom, never released.
constexpr std::uint16_t Fixed = 0x1;
// Pinned at its current position for now; the planner may release it.
constexpr std::uint16_t Anchored = 0x2;
// At the start of planning the engine anchors or frees it by its anchoring setting.
constexpr std::uint16_t Draggable = 0x4;
// The extra degrees of freedom a fixed or anchored object counts.
constexpr int PinnedDof = 2;

} // namespace anchor_flag

// How many times a write has left some object's anchored bit set, in any engine and on any
// thread. An engine that saw the count unchanged knows that no object became anchored.
std::uint64_t anchoring_count();
void note_anchoring();

// The anchor_flags word. It reads as its bits; every write (copies included) that leaves the
// anchored bit set counts as an anchoring.
class AnchorFlags
{
public:
    AnchorFlags() = default;
    AnchorFlags(unsigned bits) : bits_(static_cast<std::uint16_t>(bits)) { note(); }  // NOLINT: reads as a number
    AnchorFlags(const AnchorFlags& other) : bits_(other.bits_) { note(); }
    AnchorFlags& operator=(const AnchorFlags& other)
    {
        bits_ = other.bits_;
        note();
        return *this;
    }
    AnchorFlags& operator=(unsigned bits)
    {
        bits_ = static_cast<std::uint16_t>(bits);
        note();
        return *this;
    }
    AnchorFlags& operator|=(unsigned bits) { return *this = bits_ | bits; }
    AnchorFlags& operator&=(unsigned bits) { return *this = bits_ & bits; }
    operator std::uint16_t() const { return bits_; }  // NOLINT: reads as a number

private:
    void note() const
    {
        if (bits_ & anchor_flag::Anchored)
            note_anchoring();
    }
    std::uint16_t bits_ = 0;
};

// The low three bits of status. Settled and Present are treated alike everywhere.
namespace object_state {

constexpr std::uint16_t Mask = 0x7;
constexpr std::uint16_t Settled = 0;
// Stays in every list until a purge, but every traversal skips it.
constexpr std::uint16_t Deleted = 1;
constexpr std::uint16_t Present = 2;

} // namespace object_state
