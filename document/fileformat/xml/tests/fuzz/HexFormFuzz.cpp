// Fuzz target: the stored hexadecimal expression form. The first byte chooses how the count
// and CRC are given: bit 0 set computes both from the digits, so that random bytes reach the
// object-graph reader; otherwise they are the next eight bytes (little-endian) as stored.

#include "FuzzInput.h"
#include "engine/mathlayout/MathMLHexForm.h"

#include <zlib.h>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartForFuzzing();
    if (size < 1)
        return 0;
    std::uint64_t count = 0;
    std::uint32_t crc = 0;
    std::size_t start = 1;
    if (!(data[0] & 1))
    {
        if (size < 9)
            return 0;
        for (int i = 0; i < 4; ++i)
        {
            count |= static_cast<std::uint64_t>(data[1 + i]) << (8 * i);
            crc |= static_cast<std::uint32_t>(data[5 + i]) << (8 * i);
        }
        start = 9;
    }
    std::wstring text = WideFromUTF8(data + start, size - start);
    if (data[0] & 1)
    {
        std::vector<std::uint8_t> bytes;
        int high = -1;
        for (wchar_t c : text)
        {
            int digit = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
            if (digit < 0)
                continue;
            if (high < 0)
                high = digit;
            else
                bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit)), high = -1;
        }
        count = bytes.size();
        crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
    }
    SymExpression target;
    if (ReadExpressionFromHex(target, text, count, crc) && !target.IsEmpty())
        target.AsString(15);
    return 0;
}
