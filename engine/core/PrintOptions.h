#pragma once

#include <cstdint>

// The record that content-MathML printing hands, by pointer, to every node of one
// expression. The real leaf prints with `numberFormat`; variables print their current
// value as an attribute when `variableValues` is set.
struct MathMLOptions
{
    std::int32_t numberFormat = 15;
    std::uint8_t variableValues = 0;
    std::uint8_t reserved = 0;
};

// Options of a formula layout and of the MathML and TeX documents made from it.
struct ExpressionOutputOptions
{
    std::uint8_t withDefinitions = 0;  // lay out the intermediate definitions too
    std::uint8_t degrees = 0;          // angles in degrees
    std::int32_t numberFormat = 15;
    std::uint8_t variableValues = 0;   // content MathML carries each variable's value
};

// The number-format word: bits 0-4 are the digit count, this bit asks for fixed notation.
inline constexpr int kNumberFormatFixed = 0x20;
inline constexpr int kNumberFormatDefault = 15;
