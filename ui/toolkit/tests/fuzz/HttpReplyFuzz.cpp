// Fuzz target: a whole HTTP reply as a peer sends it, status line, head and framed body (a
// length, chunks or the close), read as an exchange reads it, without the network. The reply
// is read twice, once as one piece and once in small pieces whose size the first byte picks:
// how the bytes arrive may not change what is read. No read may deliver more than its cap; a
// small cap here lets the fuzzer reach it quickly.

#include "ui/toolkit/wxHTTPEx.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kCap = 1 << 20;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    std::string whole;
    const bool wholeRead = ReadReply(reply, whole, reply.size() + 1, kCap);
    std::string pieces;
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
    const bool piecesRead = ReadReply(reply, pieces, piece, kCap);
    if (wholeRead != piecesRead || (wholeRead && whole != pieces))
        std::abort();
    if (whole.size() > kCap || whole.size() > size)
        std::abort();
    return 0;
}
