#include "engine/mathlayout/MUIAligner.h"

#include <algorithm>

// Each rule writes its fields in the order below; where the combined box is one of the two
// boxes, that order decides the result.

void RowAligner::Align(MUIBox& first, MUIBox& second, MUIBox& combined) const
{
    second.dx = first.dx + k_ + first.width;
    combined.dx = 0;
    combined.width = second.width + k_ + first.width;
}

void ColumnAligner::Align(MUIBox& first, MUIBox& second, MUIBox& combined) const
{
    second.dy = first.dy + k_ + first.height;
    combined.dy = 0;
    combined.height = second.height + k_ + first.height;
    combined.axis = k_ / 2 + first.height;
}

void SuperscriptAligner::Align(MUIBox& base, MUIBox& script, MUIBox& combined) const
{
    const int r = script.height - k_;
    script.dy = 0;
    base.dy = r;
    combined.dy = 0;
    combined.axis = r + base.axis;
    combined.height = r + base.height;
}

void SubscriptAligner::Align(MUIBox& base, MUIBox& script, MUIBox& combined) const
{
    script.dy = base.height - k_;
    base.dy = 0;
    combined.dy = 0;
    combined.axis = base.axis;
    combined.height = script.height + base.height - k_;
}

void AlignAxes(MUIBox& a, MUIBox& b, MUIBox& combined)
{
    combined.dy = a.dy;
    combined.axis = a.axis;
    b.dy = a.axis - b.axis;
    combined.height = std::max(b.dy + b.height, a.height + a.dy);
}

void CentreVertically(MUIBox& a, MUIBox& b, MUIBox& combined)
{
    combined.dy = 0;
    if (a.height < b.height)
    {
        combined.height = b.height;
        a.dy = (b.height - a.height) / 2;
        combined.axis = a.dy + a.axis;
    }
    else
    {
        combined.height = a.height;
        b.dy = (a.height - b.height) / 2;
        combined.axis = a.axis;
    }
}

void CentreHorizontally(MUIBox& a, MUIBox& b, MUIBox& combined)
{
    combined.dx = 0;
    if (b.width < a.width)
    {
        combined.width = a.width;
        b.dx = (a.width - b.width) / 2;
    }
    else
    {
        combined.width = b.width;
        a.dx = (b.width - a.width) / 2;
    }
}
