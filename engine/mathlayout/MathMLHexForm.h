#pragma once

// The compact stored form of an expression: the bytes of its object-graph form
// (SymExpression::WriteToBuffer without the leading 32-bit length) as two lower-case
// hexadecimal digits per byte, high digit first. Any other character, line breaks included,
// is ignored, so an upper-case digit is not a digit here. The byte count and the CRC-32
// (zlib's) of the bytes travel beside the text, in the document's element.
//
// The text comes from documents and is untrusted: the count is checked against the digits
// and against kMaxHexExpressionBytes before anything is allocated, and the bytes are read
// by the bounded object-graph reader.

#include <cstdint>
#include <string>

class SymExpression;

// The largest byte count accepted (64 MiB): far above any stored expression, and small
// enough that the count and the buffer length fit the reader's 32-bit lengths.
inline constexpr std::uint64_t kMaxHexExpressionBytes = 64u * 1024u * 1024u;

// Replaces the target by the expression the text holds and answers true. The target is left
// untouched, and the answer is false, when the count is 0, above the limit or not half the
// number of digits, when the CRC-32 of the bytes is not `expectedCrc`, or when the bytes are
// not exactly one whole object-graph form (SymExpression::ReadWholeBuffer).
bool ReadExpressionFromHex(SymExpression& target, const std::wstring& text, std::uint64_t byteCount,
                           std::uint32_t expectedCrc);

// The stored form of an expression and what travels beside it.
struct HexExpression
{
    std::wstring text;  // lower-case digits, no line breaks: the document breaks them as it likes
    std::uint64_t byteCount = 0;
    std::uint32_t crc = 0;
};

// The expression's object-graph form, encoded as ReadExpressionFromHex reads it. A graph the
// writer refuses (SymExpression::WriteToBuffer) throws its AlgebraException.
HexExpression WriteExpressionToHex(const SymExpression& expression);
