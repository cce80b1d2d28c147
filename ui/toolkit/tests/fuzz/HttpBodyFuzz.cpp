// Fuzz target: a reply body as the gallery and the update check receive it. The bytes go through
// the body collector (from a memory stream, no network) and then through both decoders: as
// plain text and as base64 text of compressed data. Neither may crash, and neither may deliver
// more than its cap; a small cap here lets the fuzzer reach the limit quickly.

#include "ui/toolkit/wxHTTPEx.h"

#include <wx/mstream.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kCap = 1 << 20;
    wxMemoryInputStream stream(data, size);
    std::string body;
    if (!CollectReplyBody(stream, body, nullptr, kCap))
    {
        if (size <= kCap)
            std::abort();
        return 0;
    }
    if (body.size() != size || body.compare(0, size, reinterpret_cast<const char*>(data), size) != 0)
        std::abort();

    wxString text;
    if (DecodeReplyText(body, text) && text.empty() && !body.empty())
        std::abort();
    wxString inflated;
    if (DecodeCompressedReply(body, inflated, kCap) && inflated.length() > kCap)
        std::abort();
    return 0;
}
