#pragma once

#include <wx/gdicmn.h>

class vnDC;

// The dashed black rectangle that follows a drag while a region is being chosen (the
// selection's and the zoom region's alike); the context's pen and brush are given back.
void DrawRubberBand(vnDC& dc, const wxRect& band);
