#include "engine/mathlayout/MathMLHexForm.h"

#include "engine/core/KRSerialize.h"
#include "engine/core/SymExpression.h"

#include <zlib.h>

#include <vector>

namespace
{
int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t length)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as a 32-bit count; the limit keeps every length below it.
    crc = crc32(crc, bytes, static_cast<uInt>(length));
    return static_cast<std::uint32_t>(crc);
}
} // namespace

bool ReadExpressionFromHex(SymExpression& target, const std::wstring& text, std::uint64_t byteCount,
                           std::uint32_t expectedCrc)
{
    if (byteCount == 0 || byteCount > kMaxHexExpressionBytes)
        return false;
    std::size_t count = static_cast<std::size_t>(byteCount);

    // Counted first, so that a text with the wrong number of digits costs no allocation.
    std::size_t digits = 0;
    for (wchar_t c : text)
        if (DigitValue(c) >= 0)
            ++digits;
    if (digits != 2 * count)
        return false;

    // The reader expects the length word the writer puts in front.
    std::vector<std::uint8_t> buffer(count + 4);
    for (int i = 0; i < 4; ++i)
        buffer[i] = static_cast<std::uint8_t>((count >> (8 * i)) & 0xFF);
    std::size_t at = 4;
    int high = -1;
    for (wchar_t c : text)
    {
        int digit = DigitValue(c);
        if (digit < 0)
            continue;
        if (high < 0)
        {
            high = digit;
        }
        else
        {
            buffer[at++] = static_cast<std::uint8_t>(high * 16 + digit);
            high = -1;
        }
    }

    if (Crc32(buffer.data() + 4, count) != expectedCrc)
        return false;
    SymExpression read;
    if (!read.ReadWholeBuffer(buffer.data(), buffer.size()))
        return false;
    target = read;
    return true;
}

HexExpression WriteExpressionToHex(const SymExpression& expression)
{
    static const wchar_t kDigits[] = L"0123456789abcdef";
    RefCountHandle<KRBufObject> buffer = expression.WriteToBuffer();
    // The stored bytes leave out the length word in front; the count travels instead.
    const std::uint8_t* bytes = buffer->GetData() + 4;
    const std::size_t count = static_cast<std::size_t>(buffer->GetLength()) - 4;
    HexExpression stored;
    stored.text.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i)
    {
        stored.text.push_back(kDigits[bytes[i] >> 4]);
        stored.text.push_back(kDigits[bytes[i] & 0xF]);
    }
    stored.byteCount = count;
    stored.crc = Crc32(bytes, count);
    return stored;
}
