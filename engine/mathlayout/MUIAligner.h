#pragma once

// The rules that put two layout boxes next to each other. Each writes the offsets of the
// boxes it places and some fields of a combined box (named per rule below); the combined box's
// other fields keep their values, so callers chain the rules on one combined box. Halvings
// truncate toward zero. The combined box may be one of the two boxes (a row grows its
// combined box child by child that way).

#include "engine/core/FormulaLayout.h"

// Places a second box relative to a first one; k is the spacing.
class MUIAligner
{
public:
    explicit MUIAligner(int k) : k_(k) {}
    virtual ~MUIAligner() = default;
    virtual void Align(MUIBox& first, MUIBox& second, MUIBox& combined) const = 0;

protected:
    int k_;
};

// Second to the right of first, k apart. Writes second.dx; combined dx and width.
class RowAligner : public MUIAligner
{
public:
    using MUIAligner::MUIAligner;
    void Align(MUIBox& first, MUIBox& second, MUIBox& combined) const override;
};

// Second below first, k apart, the axis in the middle of the gap. Writes second.dy;
// combined dy, height and axis.
class ColumnAligner : public MUIAligner
{
public:
    using MUIAligner::MUIAligner;
    void Align(MUIBox& first, MUIBox& second, MUIBox& combined) const override;
};

// A script raised over a base (first) so that its bottom overlaps the base's top by k.
// Writes both dy; combined dy, axis and height.
class SuperscriptAligner : public MUIAligner
{
public:
    using MUIAligner::MUIAligner;
    void Align(MUIBox& base, MUIBox& script, MUIBox& combined) const override;
};

// A script lowered under a base (first) so that its top overlaps the base's bottom by k.
// Writes both dy; combined dy, axis and height.
class SubscriptAligner : public MUIAligner
{
public:
    using MUIAligner::MUIAligner;
    void Align(MUIBox& base, MUIBox& script, MUIBox& combined) const override;
};

// b moved so that its axis is on a's; combined keeps a's top and axis and takes the height
// that covers both below a's top. Writes b.dy; combined dy, axis and height.
void AlignAxes(MUIBox& a, MUIBox& b, MUIBox& combined);
// The lower of the two centred on the taller one. Writes the lower one's dy; combined dy,
// height and axis.
void CentreVertically(MUIBox& a, MUIBox& b, MUIBox& combined);
// The narrower of the two centred under or over the wider one. Writes the narrower one's dx;
// combined dx and width.
void CentreHorizontally(MUIBox& a, MUIBox& b, MUIBox& combined);
