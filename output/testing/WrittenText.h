#pragma once

// What the output tests read of generated program text: the text one operation writes into a
// fresh writer, and its lines.

#include "engine/core/IndentWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace outputtesting
{
// The lines of the text, each without its line end; a last line without one is left out.
inline std::vector<std::wstring> LinesOf(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

inline std::wstring Written(const std::function<void(IndentWriter&)>& write)
{
    IndentWriter w;
    write(w);
    return w.Text();
}
} // namespace outputtesting
