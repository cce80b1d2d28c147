// Fuzz target: base64 text as documents and the figure gallery hand it in. The input is read
// both as UTF-8 text and byte for byte; every decoding must stay within its bound, and the
// codec's wide road must give the same bytes as the narrow core over the raw bytes, since
// characters beyond ASCII are foreign to the alphabet either way.

#include "ui/toolkit/Base64Codec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Base64Codec codec;
    const char* bytes = reinterpret_cast<const char*>(data);
    // Byte for byte, NULs included.
    wxString latin1;
    for (std::size_t i = 0; i < size; ++i)
        latin1 += static_cast<wchar_t>(data[i]);
    const wxString utf8 = wxString::FromUTF8(bytes, size);

    std::vector<unsigned char> narrow(Base64Codec::DecodedLength(size));
    const std::size_t narrowSize = Base64Decode(narrow.data(), narrow.size(), bytes, size);
    if (narrowSize > narrow.size())
        std::abort();

    for (const wxString* text : {static_cast<const wxString*>(&latin1), &utf8})
    {
        std::size_t bufferSize = Base64Codec::DecodedLength(text->length());
        std::vector<unsigned char> buffer(bufferSize);
        unsigned char spare = 0;  // a buffer even for a bound of 0
        if (!codec.DecodeToBuffer(*text, buffer.empty() ? &spare : buffer.data(), bufferSize) ||
            bufferSize > buffer.size())
            std::abort();
        if (text == &latin1 &&
            (bufferSize != narrowSize || (narrowSize > 0 && std::memcmp(buffer.data(), narrow.data(), narrowSize) != 0)))
            std::abort();
        // One byte short of the bound is refused without a write.
        if (!buffer.empty())
        {
            std::size_t small = buffer.size() - 1;
            if (codec.DecodeToBuffer(*text, buffer.data(), small) || small != buffer.size() - 1)
                std::abort();
        }
        codec.DecodeToText(*text);
    }
    return 0;
}
