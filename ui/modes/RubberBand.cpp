#include "ui/modes/RubberBand.h"

#include "document/display/ktDisplayProperties.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/PenAndBrushKeeper.h"

#include <wx/brush.h>
#include <wx/pen.h>

void DrawRubberBand(vnDC& dc, const wxRect& band)
{
    const PenAndBrushKeeper keeper(dc);
    wxPen pen(*wxBLACK_PEN);
    ApplyPenStyle(pen, wxPENSTYLE_SHORT_DASH);
    dc.GetDC()->SetPen(pen);
    dc.GetDC()->SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(band, false);
}
