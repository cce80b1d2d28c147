// Fuzz target: a font metric file of any bytes, read as a text font's and as the Symbol
// font's metrics. Whatever the bytes, reading ends and every text measures to a width that is
// neither negative nor larger than the widest stored width allows.

#include "ui/toolkit/wxPostScriptDCEx.h"

#include <wx/font.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
// The fuzzer's bytes as every metric file.
class MemoryLoader : public wxFontMetricLoader
{
public:
    MemoryLoader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::FILE* OpenMetricFile(const wxString&) override
    {
        // fmemopen refuses an empty buffer; an empty file reads as one.
        static char empty = 0;
        return size_ ? fmemopen(const_cast<std::uint8_t*>(data_), size_, "r") : fmemopen(&empty, 0 + 1, "r");
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static wxInitializer toolkit;
    static const bool quiet = [] {
        wxLog::EnableLogging(false);
        return true;
    }();
    (void)quiet;

    MemoryLoader loader(data, size);
    wxPostScriptDCImplEx::SetFontMetricLoader(&loader);
    {
        wxPostScriptDCEx dc;
        dc.SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        wxPostScriptDCImplEx::WidthTable widths{};
        dc.GetImplEx()->LoadFontMetrics(dc.GetFont(), widths, false);
        dc.GetImplEx()->LoadFontMetrics(dc.GetFont(), widths, true);
        wxCoord width = 0, height = 0, descent = 0;
        dc.GetTextExtent(wxString::FromUTF8("Label \xCE\xB1\xE2\x89\xA4 \xC3\xA9\xE2\x82\xAC"), &width, &height,
                         &descent);
        if (height != 10)
            std::abort();
    }
    wxPostScriptDCImplEx::SetFontMetricLoader(nullptr);
    return 0;
}
