#pragma once

// An angle as the symbolic geometry passes it around: an expression, read in degrees or in
// radians, and meant either as itself or as its supplement (pi minus it).

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"

#include <cstdint>

class SymAngleValue
{
public:
    static constexpr std::uint8_t kSupplementary = 1;
    static constexpr std::uint8_t kDegrees = 2;

    SymAngleValue() = default;
    SymAngleValue(const SymScalar& value, std::uint8_t flags) : value_(value), flags_(flags & 3) {}
    // The first flag means the supplement, the second degrees.
    SymAngleValue(const SymScalar& value, bool supplementary, bool degrees)
        : value_(value),
          flags_(static_cast<std::uint8_t>((supplementary ? kSupplementary : 0) | (degrees ? kDegrees : 0)))
    {
    }
    SymAngleValue(const SymAngleValue& other) = default;
    SymAngleValue& operator=(const SymAngleValue& other) = default;

    const SymScalar& Value() const { return value_; }
    // The stored expression itself, for the edges that hand it to the variable engine; the
    // flags stay.
    SymScalar& ValueRef() { return value_; }
    std::uint8_t Flags() const { return flags_; }
    bool IsSupplementary() const { return (flags_ & kSupplementary) != 0; }
    bool IsDegrees() const { return (flags_ & kDegrees) != 0; }

    // The value's cached number in radians, the supplement taken when meant.
    KRReal Radians() const;
    // The value in radians, (value * pi) / 180 for degrees, else the value's handle itself;
    // the supplement is not taken.
    SymScalar ValueInRadians() const;
    // ValueInRadians, then pi minus it when the supplement is meant: the symbolic
    // counterpart of Radians.
    SymScalar RadiansExpression() const;

private:
    SymScalar value_;
    std::uint8_t flags_ = 0;
};
