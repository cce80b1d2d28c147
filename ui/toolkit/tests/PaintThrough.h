#pragma once

// The anti-aliased DC is checked pixel for pixel against the toolkit's own graphics-context DC:
// the same drawing goes through one or the other onto a memory DC.

#include "ui/toolkit/wxGCDCEx.h"

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include <functional>

namespace toolkit_testing
{
inline void PaintThrough(bool extended, wxMemoryDC& memory, const std::function<void(wxDC&)>& draw)
{
    if (extended)
    {
        wxGCDCEx dc(memory);
        draw(dc);
    }
    else
    {
        wxGCDC dc(memory);
        draw(dc);
    }
}
} // namespace toolkit_testing
