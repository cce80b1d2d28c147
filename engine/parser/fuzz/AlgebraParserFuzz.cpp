// Fuzz entry of the algebra parser: the bytes are read once as UTF-16LE text (surrogate pairs
// joined, unpaired halves kept, as a document or the clipboard would hand them over) and once
// as UTF-32LE text (code points unchecked, values past Unicode included), and each text is
// parsed with and without unknown names and checked by the recognizer. Any crash, sanitizer
// report or broken promise of the parser stops the run.
//
// Built with libFuzzer where the compiler has it; otherwise the replay driver
// (cmake/FuzzReplayMain.cpp) gives the entry a main that runs the files it is given, as CTest
// does with the seed corpus.

#include "engine/Engine.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/parser/AlgebraSyntax.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
std::wstring FromUtf16(const std::uint8_t* data, std::size_t size)
{
    std::wstring text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
    {
        std::uint32_t unit = data[i] | (data[i + 1] << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < size)
        {
            const std::uint32_t low = data[i + 2] | (data[i + 3] << 8);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        text += static_cast<wchar_t>(unit);
    }
    return text;
}

std::wstring FromUtf32(const std::uint8_t* data, std::size_t size)
{
    std::wstring text;
    for (std::size_t i = 0; i + 3 < size; i += 4)
        text += static_cast<wchar_t>(static_cast<std::uint32_t>(data[i]) | (static_cast<std::uint32_t>(data[i + 1]) << 8) |
                                     (static_cast<std::uint32_t>(data[i + 2]) << 16) |
                                     (static_cast<std::uint32_t>(data[i + 3]) << 24));
    return text;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void Check(const std::wstring& text)
{
    const AlgebraSyntaxResult syntax = CheckAlgebraSyntax(text);
    for (bool unknownNames : {true, false})
    {
        AlgebraParser parser(unknownNames);
        const SymExpression value = parser.Parse(text, false);
        Require(!value.IsEmpty());
        const int code = parser.ErrorCode();
        Require(code == 0 || code == 5 || code == 13 || code == 16);
        Require(parser.ErrorOffset() <= text.size());
        Require((code == 0) == parser.ErrorMessage().empty());
        if (code != 0)
        {
            SymScalar* scalar = ScalarIn(value);
            Require(scalar && RVError::From(scalar->Node()) && RVError::From(scalar->Node())->Code() == code);
        }
        // The parser stops at the first rejected construct, where the recognizer reads on;
        // otherwise both see the same failure at the same place.
        if (code != kAlgebraRejected)
            Require(syntax.code == code && syntax.offset == parser.ErrorOffset());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (StartEngine(), true);
    (void)started;
    Check(FromUtf16(data, size));
    Check(FromUtf32(data, size));
    return 0;
}
