#pragma once

// Shared by the fuzz targets: the engine and the XML layer are started once, and the input
// bytes are read as UTF-8 text (a byte that does not fit becomes U+FFFD), so that the seeds
// can be written by hand.

#include "NamedFunctionDouble.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/Engine.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline void StartForFuzzing()
{
    static const bool started = [] {
        StartEngine();
        InstallXMLDOMReader();
        InstallNamedFunctionDouble();
        return true;
    }();
    (void)started;
}

inline std::wstring WideFromUTF8(const std::uint8_t* data, std::size_t size)
{
    std::wstring out;
    out.reserve(size);
    for (std::size_t i = 0; i < size;)
    {
        std::uint8_t lead = data[i];
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < size;
        char32_t c = valid ? (extra == 0 ? lead : lead & (0x3F >> extra)) : 0;
        for (int k = 1; valid && k <= extra; ++k)
        {
            std::uint8_t next = data[i + k];
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(c));
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}
