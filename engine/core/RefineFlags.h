#pragma once

// The options of a result's background refinement (SymExpression::Refine), one byte each, as
// ktEvaluationParameters::flags carries them to the worker. Refine reads a whole byte, so
// each option is the value 1 in its byte; the numbers are what the workers have always been
// given: never change them.

namespace RefineFlag {

// Byte 0: every intermediate variable is substituted (the full stages), not only those below
// the two complexity limits (the partial stages).
inline constexpr int SubstituteAll = 1 << 0;
// Byte 1: simplified under the sign assumptions.
inline constexpr int UnderAssumptions = 1 << 8;
// Byte 2: approximated to the order given beside the flags.
inline constexpr int Approximate = 1 << 16;

} // namespace RefineFlag
