// Fuzz target: command scripts as outside bytes, through the interpreter's byte entry, with one
// interpreter kept from input to input as the program keeps its own (named values persist).
// Besides not crashing: no run leaves an engine open, and a failed run says why.

#include "app/shell/ktCommandParser.h"
#include "engine/Engine.h"

#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ktCommandParser* parser = [] {
        static wxInitializer toolkit;
        StartEngine();
        return new ktCommandParser();
    }();
    const bool read = parser->ParseBuffer(data, size);
    if (parser->EngineCount() != 0)
        std::abort();
    if (!read && parser->ErrorMessage().empty())
        std::abort();
    return 0;
}
