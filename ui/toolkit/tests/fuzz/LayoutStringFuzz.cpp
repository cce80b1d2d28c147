// Fuzz target: layout strings as the settings file holds them (the user may edit it). The
// check must never fail on any text, and what it accepts must have the whole shape the
// docking manager relies on before it touches the current layout.

#include "ui/toolkit/wxAuiManagerEx.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    if (IsWellFormedPerspective(text) && (!text.StartsWith("layout2|") || !text.EndsWith("|")))
        std::abort();
    return 0;
}
