#pragma once

// The order of texts by their UTF-16 code units, whatever the width of wchar_t: a character
// beyond the BMP sorts as its lead surrogate would, before U+E000..U+FFFF. Names order by it
// (KRName), and so do the lists the document keeps by name text, which its file writes in
// that order.

#include <string>

// <0, 0 or >0.
int CompareUtf16(const std::wstring& a, const std::wstring& b);

struct Utf16Less
{
    bool operator()(const std::wstring& a, const std::wstring& b) const { return CompareUtf16(a, b) < 0; }
};
