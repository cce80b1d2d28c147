#pragma once

// The XML parser's strings are UTF-16 (XMLCh); ours are wide strings of 32-bit units. Both
// directions convert explicitly, with surrogate pairs. A lone surrogate or a unit beyond
// U+10FFFF becomes U+FFFD.

#include <xercesc/util/XercesDefs.hpp>

#include <string>

class wxString;

std::wstring WideFromXMLCh(const XMLCh* text);
std::wstring WideFromUTF16(const char16_t* text, std::size_t length);
// The same decoding into the toolkit's string (which needs <wx/string.h> where it is used); a
// null text counts as empty.
wxString WxStringFromXMLCh(const XMLCh* text);
wxString WxStringFromUTF16(const char16_t* text, std::size_t length);
std::u16string UTF16FromWide(const std::wstring& text);
// The UTF-16LE bytes of the text, without a byte order mark.
std::string UTF16LEBytesFromWide(const std::wstring& text);
// The same bytes appended to `out`, for writers that reuse one buffer.
void AppendUTF16LEBytes(const wchar_t* text, std::size_t length, std::string& out);
