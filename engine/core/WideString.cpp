#include "engine/core/WideString.h"

#include "engine/core/CLocale.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

std::wstring WStringFromAscii(const char* text)
{
    std::wstring result;
    if (text == nullptr)
        return result;
    const std::size_t length = std::strlen(text);
    result.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        // Sign extension to a 16-bit unit, as the ASCII-only callers have always seen it.
        const wchar_t unit = byte < 0x80 ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(0xFF00u | byte);
        result.push_back(unit);
    }
    return result;
}

wchar_t WStringCharAt(const std::wstring& text, int index)
{
    if (text.empty())
        return 0;
    if (index < 0)
        return text.front();
    if (static_cast<std::size_t>(index) >= text.size())
        return text.back();
    return text[static_cast<std::size_t>(index)];
}

void WStringSetCharAt(std::wstring& text, int index, wchar_t unit)
{
    if (index >= 0 && static_cast<std::size_t>(index) < text.size())
        text[static_cast<std::size_t>(index)] = unit;
}

namespace {

// Formats in the "C" locale. Short results fit the stack buffer; longer ones (and formats
// the C library rejects, which vswprintf cannot tell apart from a short buffer) go through
// a memory stream that grows to the result.
bool FormatInCLocale(std::wstring& result, const wchar_t* format, va_list args)
{
    ScopedCLocale classic;

    wchar_t buffer[256];
    va_list attempt;
    va_copy(attempt, args);
    const int written = std::vswprintf(buffer, sizeof buffer / sizeof buffer[0], format, attempt);
    va_end(attempt);
    if (written >= 0) {
        result.assign(buffer, static_cast<std::size_t>(written));
        return true;
    }

    wchar_t* grown = nullptr;
    std::size_t grownLength = 0;
    FILE* stream = open_wmemstream(&grown, &grownLength);
    if (stream == nullptr)
        return false;
    va_list full;
    va_copy(full, args);
    const int status = std::vfwprintf(stream, format, full);
    va_end(full);
    const bool closed = std::fclose(stream) == 0;
    const bool ok = status >= 0 && closed;
    if (ok)
        result.assign(grown, grownLength);
    std::free(grown);
    return ok;
}

} // namespace

void FormatWString(std::wstring& target, const wchar_t* format, ...)
{
    std::wstring result;
    va_list args;
    va_start(args, format);
    const bool ok = FormatInCLocale(result, format, args);
    va_end(args);
    if (!ok)
        result.clear();
    target = std::move(result);
}

std::wstring WStringFrom(const std::wstring& text, int index)
{
    if (index <= 0)
        return text;
    if (static_cast<std::size_t>(index) >= text.size())
        return std::wstring();
    return text.substr(static_cast<std::size_t>(index));
}

std::wstring WStringLeft(const std::wstring& text, int n)
{
    if (n <= 0)
        return std::wstring();
    return text.substr(0, static_cast<std::size_t>(n));
}

void WStringReverse(std::wstring& text)
{
    std::reverse(text.begin(), text.end());
}

void WStringDropLast(std::wstring& text, int n)
{
    if (n <= 0)
        return;
    const std::size_t count = static_cast<std::size_t>(n);
    text.resize(count >= text.size() ? 0 : text.size() - count);
}

std::wstring WStringConcat(const std::wstring& a, const std::wstring& b)
{
    std::wstring result;
    result.reserve(a.size() + b.size());
    result += a;
    result += b;
    return result;
}

int WStringIndexOf(const std::wstring& text, wchar_t unit)
{
    const std::size_t at = text.find(unit);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

bool WStringSplitAt(const std::wstring& text, wchar_t unit, std::wstring& before, std::wstring& after)
{
    const int at = WStringIndexOf(text, unit);
    if (at < 0)
        return false;
    // Built before assigning, so that either output may be the input itself.
    std::wstring head = WStringLeft(text, at);
    std::wstring tail = WStringFrom(text, at + 1);
    before = std::move(head);
    after = std::move(tail);
    return true;
}

std::wstring WCharToEscapedString(wchar_t unit)
{
    if (unit == L'\'')
        return L"\\'";
    return std::wstring(1, unit);
}

std::wstring EscapeApostrophes(const std::wstring& text)
{
    std::wstring result;
    result.reserve(text.size());
    for (wchar_t unit : text) {
        if (unit == L'\'')
            result.push_back(L'\\');
        result.push_back(unit);
    }
    return result;
}

std::wstring XmlOpenTag(const std::wstring& tag)
{
    return L"<" + tag + L">";
}

std::wstring XmlCloseTag(const std::wstring& tag)
{
    return L"</" + tag + L">";
}

std::wstring XmlElement(const std::wstring& tag, const std::wstring& content)
{
    return XmlOpenTag(tag) + content + XmlCloseTag(tag);
}

std::wstring XmlEmptyElement(const std::wstring& text)
{
    return L"<" + text + L"/>";
}

std::wstring MathMLApply(const std::wstring& content)
{
    return XmlElement(L"apply", content);
}
