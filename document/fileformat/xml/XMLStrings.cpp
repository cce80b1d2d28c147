#include "document/fileformat/xml/XMLStrings.h"

#include <wx/string.h>
#include <xercesc/util/XMLString.hpp>

namespace
{
constexpr char32_t kReplacementInXMLStrings = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

template <class Out>
void EncodeUTF16(const wchar_t* text, std::size_t length, Out&& put)
{
    for (std::size_t i = 0; i < length; ++i)
    {
        char32_t c = static_cast<char32_t>(text[i]);
        if (c >= 0xD800 && c <= 0xDFFF)
            c = kReplacementInXMLStrings;
        if (c > 0x10FFFF)
            c = kReplacementInXMLStrings;
        if (c >= 0x10000)
        {
            c -= 0x10000;
            put(static_cast<char16_t>(0xD800 + (c >> 10)));
            put(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
        else
        {
            put(static_cast<char16_t>(c));
        }
    }
}

// Writes the characters to `out`, which has room for `length` of them (never more are
// needed); answers how many were written.
std::size_t DecodeUTF16(const char16_t* text, std::size_t length, wchar_t* out)
{
    std::size_t written = 0;
    for (std::size_t i = 0; i < length; ++i)
    {
        char32_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < length && IsLowSurrogate(text[i + 1]))
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        }
        else if (IsHighSurrogate(c) || IsLowSurrogate(c))
        {
            c = kReplacementInXMLStrings;
        }
        out[written++] = static_cast<wchar_t>(c);
    }
    return written;
}
} // namespace

std::wstring WideFromUTF16(const char16_t* text, std::size_t length)
{
    std::wstring out(length, L'\0');
    out.resize(DecodeUTF16(text, length, out.data()));
    return out;
}

wxString WxStringFromUTF16(const char16_t* text, std::size_t length)
{
    // Decoded into a buffer kept per thread and copied once into the string: the SAX layer
    // converts every name, attribute and element text it hands to a handler, and the
    // toolkit's own buffer classes would allocate and copy twice.
    thread_local std::wstring decoded;
    if (decoded.size() < length)
        decoded.resize(length);
    const std::size_t written = DecodeUTF16(text, length, decoded.data());
    wxString out(decoded.data(), written);
    // A long text does not keep its memory for the life of the thread.
    if (decoded.size() > 4096)
        std::wstring().swap(decoded);
    return out;
}

wxString WxStringFromXMLCh(const XMLCh* text)
{
    if (!text)
        return wxString();
    return WxStringFromUTF16(text, xercesc::XMLString::stringLen(text));
}

std::wstring WideFromXMLCh(const XMLCh* text)
{
    if (!text)
        return std::wstring();
    return WideFromUTF16(text, xercesc::XMLString::stringLen(text));
}

std::u16string UTF16FromWide(const std::wstring& text)
{
    std::u16string out;
    out.reserve(text.size());
    EncodeUTF16(text.data(), text.size(), [&](char16_t unit) { out.push_back(unit); });
    return out;
}

std::string UTF16LEBytesFromWide(const std::wstring& text)
{
    std::string out;
    AppendUTF16LEBytes(text.data(), text.size(), out);
    return out;
}

void AppendUTF16LEBytes(const wchar_t* text, std::size_t length, std::string& out)
{
    // Sized once up front: most characters take one unit, and this runs for every write of
    // a document.
    std::size_t at = out.size();
    out.resize(at + 2 * length);
    EncodeUTF16(text, length, [&](char16_t unit) {
        if (at + 2 > out.size())
            out.resize(out.size() + 2 * length);
        out[at++] = static_cast<char>(unit & 0xFF);
        out[at++] = static_cast<char>(unit >> 8);
    });
    out.resize(at);
}
