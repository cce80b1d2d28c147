#include "ui/toolkit/Base64Codec.h"

#include <wx/base64.h>
#include <wx/file.h>
#include <wx/log.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

static_assert(wxUSE_UNICODE_WCHAR, "EncodeBytes writes the text's wide characters in place");

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kForeign = -1;
constexpr int kPad = -2;

// The symbol of every ASCII byte: its value in the alphabet, kPad for "=", kForeign otherwise.
constexpr std::array<signed char, 128> SymbolTable()
{
    std::array<signed char, 128> table{};
    for (auto& entry : table)
        entry = kForeign;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    table['='] = kPad;
    return table;
}
constexpr std::array<signed char, 128> kSymbols = SymbolTable();

template <class Char>
std::size_t DecodeCharacters(unsigned char* output, std::size_t capacity, const Char* source, std::size_t count)
{
    const std::size_t bound = Base64Codec::DecodedLength(count);
    if (!output)
        return bound;
    if (capacity < bound)
        return 0;
    unsigned char* write = output;
    std::uint32_t bits = 0;
    int symbols = 0;
    int padding = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto c = static_cast<std::make_unsigned_t<Char>>(source[i]);
        if (c >= 128)
            continue;
        int symbol = kSymbols[c];
        if (symbol == kForeign)
            continue;
        if (symbol == kPad)
        {
            symbol = 0;
            ++padding;
        }
        else
        {
            padding = 0;
        }
        bits = bits << 6 | static_cast<std::uint32_t>(symbol);
        if (++symbols < 4)
            continue;
        // A group of four symbols holds three bytes; each "=" at its end drops one, and a
        // group of more "=" than two holds no whole byte at all.
        const unsigned char bytes[3] = {static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 8),
                                        static_cast<unsigned char>(bits)};
        const int kept = padding >= 3 ? 0 : 3 - padding;
        for (int k = 0; k < kept; ++k)
            *write++ = bytes[k];
        if (padding != 0)
            break;
        bits = 0;
        symbols = 0;
    }
    return static_cast<std::size_t>(write - output);
}

std::vector<unsigned char> DecodeAll(const wxString& text)
{
    const wchar_t* characters = text.wc_str();
    std::vector<unsigned char> bytes(Base64Codec::DecodedLength(text.length()));
    bytes.resize(Base64Decode(bytes.data(), bytes.size(), characters, text.length()));
    return bytes;
}
} // namespace

std::size_t Base64Encode(const unsigned char* source, std::size_t count, char* output, std::size_t capacity)
{
    const std::size_t needed = Base64Codec::EncodedLength(count);
    if (!output)
        return needed;
    if (capacity < needed)
        return 0;
    if (count == 0)
        return 0;
    const std::size_t written = wxBase64Encode(output, capacity, source, count);
    return written == wxCONV_FAILED ? 0 : written;
}

std::size_t Base64Decode(unsigned char* output, std::size_t capacity, const char* source, std::size_t count)
{
    return DecodeCharacters(output, capacity, source, count);
}

std::size_t Base64Decode(unsigned char* output, std::size_t capacity, const wchar_t* source, std::size_t count)
{
    return DecodeCharacters(output, capacity, source, count);
}

wxString Base64Codec::EncodeBytes(const void* data, std::ptrdiff_t size) const
{
    if (!data || size <= 0)
        return wxString();
    // Encoded a chunk at a time and widened straight into the text, so that a large picture
    // costs one text and no second copy of its characters.
    constexpr std::size_t groups = 16384;
    const auto* source = static_cast<const unsigned char*>(data);
    const auto count = static_cast<std::size_t>(size);
    const std::size_t length = EncodedLength(count);
    // The toolkit's text is one contiguous, unshared wide string here (a std::wstring), so
    // the characters are written in place: a buffer object would copy them once more.
    wxString text(length, wxT('='));
    auto* write = const_cast<wchar_t*>(text.wc_str());
    char chunk[4 * groups];
    for (std::size_t at = 0; at < count; at += 3 * groups)
    {
        const std::size_t written = Base64Encode(source + at, std::min(3 * groups, count - at), chunk, sizeof chunk);
        for (std::size_t i = 0; i < written; ++i)
            write[i] = static_cast<unsigned char>(chunk[i]);
        write += written;
    }
    return text;
}

wxString Base64Codec::EncodeFile(const wxString& path) const
{
    // The caller reports a failure; the toolkit's own message would be a second one.
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return wxString();
    const wxFileOffset length = file.Length();
    if (length <= 0)
        return wxString();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return wxString();
    return EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
}

wxString Base64Codec::EncodeText(const wxString& text) const
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.length()));
}

bool Base64Codec::DecodeToBuffer(const wxString& text, unsigned char* buffer, std::size_t& size) const
{
    if (!buffer || size < DecodedLength(text.length()))
        return false;
    size = Base64Decode(buffer, size, text.wc_str(), text.length());
    return true;
}

wxString Base64Codec::DecodeToText(const wxString& text) const
{
    const std::vector<unsigned char> bytes = DecodeAll(text);
    if (bytes.empty())
        return wxString();
    const void* nul = std::memchr(bytes.data(), 0, bytes.size());
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes.data())
                                   : bytes.size();
    return wxString::FromUTF8(reinterpret_cast<const char*>(bytes.data()), length);
}
