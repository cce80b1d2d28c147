#pragma once

// An item's visibility condition as the engine takes it: the piecewise expression that is 1
// where the user's condition holds and 0 otherwise. The condition text comes from users and
// document files, so it is read alone and the piecewise node is built around what it parsed
// to; a text spliced into a larger one could close the piece early and change the meaning.

#include <string>

class SymScalar;

// The condition read alone, unevaluated, in the parser's mode with unknown names allowed.
// False, the expression untouched, for a text that does not parse or is no condition (a
// relation or a logical combination of relations).
bool MakeVisibilityExpression(const std::wstring& condition, SymScalar& expression);
