// Fuzz target: the round trip of every stored form. The bytes are read as UTF-8 algebra
// text; whatever the parser accepts is written as an object graph, as the hexadecimal form
// and as content MathML, and each is read back and compared (RoundTrip.h). A form that does
// not read back whole stops the run.

#include "FuzzInput.h"
#include "RoundTrip.h"
#include "engine/parser/AlgebraParser.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartForFuzzing();
    // The named functions of MathML go through the engine's own table, not the test double
    // the other targets use.
    static const bool engineTable = (StartEngine(), true);
    (void)engineTable;
    // Long texts only slow the search down; nesting is what the trips test.
    if (size > 4096)
        return 0;
    AlgebraParser parser(true);
    SymExpression expression;
    try
    {
        expression = parser.Parse(WideFromUTF8(data, size), false);
    }
    catch (const AlgebraException&)
    {
        return 0;
    }
    if (parser.ErrorCode() != 0)
        return 0;
    const std::string failure = roundtrip::Check(expression);
    if (!failure.empty())
    {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
