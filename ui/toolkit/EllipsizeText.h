#pragma once

// Shortens the titles of plot and table boxes to the width of their box.

#include <wx/string.h>

class wxDC;

// The text when its width on the device context is at most maxWidth; otherwise the longest
// prefix followed by "..." that fits, "..." alone when no prefix does, and the empty text
// when even "..." is too wide or there is no device context. The prefix length is found by
// bisection, about log2(length) measurements instead of one per prefix (titles are fitted at
// every repaint), which gives the same answer because a longer prefix is never narrower.
wxString EllipsizeText(const wxString& text, wxDC* dc, int maxWidth);
