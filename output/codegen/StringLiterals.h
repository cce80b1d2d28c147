#pragma once

// Text from outside a generated program (a point's label, a title read from a document) placed
// in it as a string literal of the target. The text is data, never program: each function
// returns the whole literal, quotes included, with every character that could end the literal,
// start an escape or end the enclosing page written as the target's escape, so that the
// program reads back exactly the text given.
//
// Common to all targets: the backslash, the double quote and the line ends are escaped, and so
// is every other control character. Per target:
// - JavaScript: every "<" is written "\u003c", so that a literal inside a page's script
//   element can neither close it ("</script") nor switch the page's parser into its escaped
//   states ("<!--", "<script"); U+2028 and U+2029 (line ends to older interpreters) as \u
//   escapes.
// - Lua (5.1 to 5.4): control characters as three-digit decimal escapes; other text as UTF-8.
// - Java: the source stays ASCII: control characters as octal escapes (a \u escape of a line
//   end would be turned into a real line end before the literal is read), everything outside
//   ASCII as \u escapes, characters beyond the basic plane as their surrogate pair.
// - Mathematica: line ends and tabs as \n, \r and \t, other control characters as \:hhhh.
//
// HTML: text placed in a page's element or in a quoted attribute value, written so that the
// page shows exactly the text given: "&", "<" and ">" (and in an attribute both quotes) as
// character references.

#include <string>

std::wstring JavaScriptStringLiteral(const std::wstring& text);
std::wstring LuaStringLiteral(const std::wstring& text);
// The same between single quotes, a single quote inside written "\'" (a double quote keeps its
// escape, which both languages read back in either kind of quotes).
std::wstring JavaScriptSingleQuotedLiteral(const std::wstring& text);
std::wstring LuaSingleQuotedLiteral(const std::wstring& text);
std::wstring JavaStringLiteral(const std::wstring& text);
std::wstring MathematicaStringLiteral(const std::wstring& text);
// Text inside an element of a page.
std::wstring HtmlText(const std::wstring& text);
// The value of an attribute, between double or single quotes (the quotes not included).
std::wstring HtmlAttributeValue(const std::wstring& text);
