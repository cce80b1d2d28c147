#pragma once

#include "ui/drawing/vnDC.h"

#include <wx/brush.h>
#include <wx/pen.h>

// Remembers the context's pen and brush and sets them back, through the null pen first, when
// it goes.
class PenAndBrushKeeper
{
public:
    explicit PenAndBrushKeeper(vnDC& dc) : dc_(dc), pen_(dc.GetDC()->GetPen()), brush_(dc.GetDC()->GetBrush()) {}
    ~PenAndBrushKeeper()
    {
        dc_.SetPen(wxNullPen);
        dc_.SetPen(pen_);
        dc_.SetBrush(brush_);
    }
    PenAndBrushKeeper(const PenAndBrushKeeper&) = delete;
    PenAndBrushKeeper& operator=(const PenAndBrushKeeper&) = delete;

private:
    vnDC& dc_;
    const wxPen pen_;
    const wxBrush brush_;
};
