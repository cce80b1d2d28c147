#pragma once

// What a point placed at the pointer would attach to, as the view's placement scan classifies
// the objects under the pointer, and so how ktDoc::GetSnappedPoint moves the position. There is
// no value 2: the numbers are those the scan has always answered.

#include <cstdint>

enum class ktSnapMode : std::int32_t
{
    // Nothing usable under the pointer: a free point.
    Free = 0,
    // An existing point.
    Point = 1,
    // One straight object (line, segment, vector or circle).
    Object = 3,
    // Two straight objects: their crossing.
    Intersection = 4,
    // A conic or another curve is involved (with a line, segment or vector as the second
    // object when one was met together with a conic).
    Curve = 5,
    // A transformation (the transformation modes only).
    Transformation = 6,
};
