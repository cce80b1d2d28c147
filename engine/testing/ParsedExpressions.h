#pragma once

// Expressions as a user types them: the tests of the engine's consumers of typed input read
// their cases through the algebra parser, as the document does.

#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/parser/AlgebraParser.h"

#include <string>

namespace parsed_expressions
{
// The scalar the text stands for, evaluated; a handle without a node when the text is no
// scalar or does not parse.
inline SymScalar Parsed(const std::wstring& text)
{
    AlgebraParser parser(true);
    SymExpression value = parser.Parse(text, true);
    if (parser.ErrorCode() != 0)
        return SymScalar(static_cast<RValue*>(nullptr));
    auto* scalar = dynamic_cast<SymScalar*>(value.Object());
    return scalar ? *scalar : SymScalar(static_cast<RValue*>(nullptr));
}
} // namespace parsed_expressions
