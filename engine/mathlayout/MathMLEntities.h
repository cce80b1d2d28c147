#pragma once

// The HTML character entities that MathML from other programs uses (the XML parser knows only
// its own five), and the clean-up that every MathML text gets before it is parsed.
//
// The table holds every character entity of HTML 4.01 except "&amp;", "&lt;" and "&gt;",
// which the XML parser resolves itself; "&quot;" is in it, "&apos;" is not (not HTML 4.01).
// Every code point lies below U+10000, so one UTF-16 code unit holds it. The table is filled
// once, on first use, behind a function-local static: any thread may ask.

#include <cstdint>
#include <map>
#include <string>

struct HTMLEntityTable
{
    // Name with its "&" and ";" (for example "&nbsp;") to the character's UTF-16 code unit.
    std::map<std::wstring, std::uint16_t> entries;
    bool filled = false;
};

// The process-wide table, filled on the first call.
const HTMLEntityTable& BuildHTMLEntityTable();

// The code unit of the entity name ("&int;" gives 0x222B); 0 for a name not in the table.
std::uint16_t HTMLEntityCodePoint(const std::wstring& name);

// Replaces every entity reference of the table by its character, in one pass over the text.
// The characters put in are never "&" or ";", so no new reference can form.
void ReplaceHTMLEntities(std::wstring& text);

// Prepares a MathML text for the XML parser, in one pass:
// - outside markup, tab, line feed, carriage return and form feed are removed (a line break
//   inside a token does not split its text);
// - inside a tag they become blanks, because markup may be broken into lines between its
//   attributes and deleting the break would join an attribute to the tag name;
// - every entity reference of the table becomes a numeric character reference, so that it
//   means its character also inside an attribute value ("&quot;" there would otherwise end
//   the value); inside a CDATA section, where the parser reads no references, it becomes the
//   character itself.
std::wstring CleanMathMLText(const std::wstring& text);
