#pragma once

// Small helpers that build, cut and join the engine's wide strings. One wchar_t is one
// text unit; indexes and lengths count units. None of these functions keeps state.

#include <string>

// One unit per byte, in order; a null pointer gives the empty string. Meant for ASCII
// literals: a byte 0x80..0xFF is sign-extended as a 16-bit unit (0xFF80..0xFFFF).
std::wstring WStringFromAscii(const char* text);

// The unit at the index clamped to 0 .. length - 1; 0 for an empty string.
wchar_t WStringCharAt(const std::wstring& text, int index);

// Stores the unit when 0 <= index < length; otherwise leaves the string alone.
void WStringSetCharAt(std::wstring& text, int index, wchar_t unit);

// target := the printf-style formatted text, of whatever length it comes to. Numbers are
// always formatted in the "C" locale, whatever the process locale is. A format that the
// C library rejects leaves the target empty.
void FormatWString(std::wstring& target, const wchar_t* format, ...);

// The units from the index (clamped to 0 .. length) to the end.
std::wstring WStringFrom(const std::wstring& text, int index);

// The first n units; the whole string when n exceeds the length, empty when n <= 0.
std::wstring WStringLeft(const std::wstring& text, int n);

// Reverses the units in place.
void WStringReverse(std::wstring& text);

// Removes the last n units in place (all of them when n exceeds the length).
void WStringDropLast(std::wstring& text, int n);

std::wstring WStringConcat(const std::wstring& a, const std::wstring& b);

// The index of the first occurrence of the unit, or -1.
int WStringIndexOf(const std::wstring& text, wchar_t unit);

// Splits at the first occurrence of the unit: before := the units before it, after := the
// units after it, and true. False, with both outputs untouched, when the unit is absent.
bool WStringSplitAt(const std::wstring& text, wchar_t unit, std::wstring& before,
                    std::wstring& after);

// A one-unit string of the unit; an apostrophe becomes backslash + apostrophe.
std::wstring WCharToEscapedString(wchar_t unit);

// Every apostrophe preceded by a backslash, for single-quoted literals of generated programs.
std::wstring EscapeApostrophes(const std::wstring& text);

// XML text for the MathML and TeX outputs; nothing is escaped and no attribute is written.
std::wstring XmlOpenTag(const std::wstring& tag);
std::wstring XmlCloseTag(const std::wstring& tag);
std::wstring XmlElement(const std::wstring& tag, const std::wstring& content);
std::wstring XmlEmptyElement(const std::wstring& text);
std::wstring MathMLApply(const std::wstring& content);
