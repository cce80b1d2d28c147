#pragma once

// The relation symbols that stand between a result's name and its value: 1 a tilde (character
// 126), 2 an equals sign (61), 3 a colon (58), in the "Symbol" font at the point size of the
// drawing context's current font (12 points while it has none). Other codes draw nothing and
// measure (0, 0). One display serves the whole program; main thread only.

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <map>

class vnDC;

namespace ktRelationSymbol
{
inline constexpr int Tilde = 1;
inline constexpr int Equals = 2;
inline constexpr int Colon = 3;
} // namespace ktRelationSymbol

class ktSymbolDisplay
{
public:
    // Made on first use.
    static ktSymbolDisplay& Get();

    // Draws the symbol with its top-left corner at the point and answers its size. The
    // context's font is set back afterwards, so what follows measures in the caller's font.
    wxSize Draw(vnDC& dc, int code, const wxPoint& topLeft);
    wxSize Measure(vnDC& dc, int code);

private:
    ktSymbolDisplay();
    // The symbol font sized to the context's current font.
    const wxFont& FontFor(vnDC& dc);

    wxFont font_;
    // By point size: one per zoom of the label fonts in use, at most a few dozen.
    std::map<int, wxFont> sized_;
};
