#pragma once

// The codes every item class answers besides its display kind (ktPropertyMask.h): its
// category, its constraint kind and its value mode.

#include "document/items/ktStoredKind.h"

#include <array>
#include <cstdint>

namespace ktItemCategory
{
enum : int {
    Point = 1,          // and the group constraints (congruence, parallel)
    PolyLines = 2,      // poly-line collections
    SegmentMidpoint = 3, // a pick on a segment's middle (the segment picture answers it)
    Label = 4,
    Arc = 5,
    LineOrCurve = 6,
    Constraint = 7,     // and transformations
    Annotation = 8,
    Measurement = 9,
    Figure = 10,        // circle, conic, polygon, N-gon, picture, text
    PictureSecond = 12, // a picture's second category
    AxisLine = 13,
    Other = 99,
};
}

namespace ktConstraintKind
{
enum : int { None = 0, Plain = 1, Valued = 2 };
}

// How an item's value is computed: as an exact expression refined in the background, or as
// the real number of the current figure. Stored in the document as its number.
enum class ktValueMode : std::int32_t { Symbolic = 0, Real = 1 };
constexpr std::array<ktValueMode, 2> KindValues(ktValueMode)
{
    return {ktValueMode::Symbolic, ktValueMode::Real};
}
