#pragma once

// The boxes of a figure: picture, plot, table and text.

#include "document/items/ktItemRow.h"

class ktResizeableBox : public ktSelectedFlag<ktItem>
{
public:
    using ktSelectedFlag<ktItem>::ktSelectedFlag;
};

class ktPicture : public ktResizeableBox
{
public:
    using ktResizeableBox::ktResizeableBox;
    KT_ITEM_ROW_MEMBERS
    int GetSecondCategory() const override { return ktItemCategory::PictureSecond; }
};

class ktPlotBox : public ktResizeableBox
{
public:
    using ktResizeableBox::ktResizeableBox;
    KT_ITEM_ROW_MEMBERS
};

class ktTableBox : public ktResizeableBox
{
public:
    using ktResizeableBox::ktResizeableBox;
    KT_ITEM_ROW_MEMBERS
};

class ktText : public ktResizeableBox
{
public:
    using ktResizeableBox::ktResizeableBox;
    KT_ITEM_ROW_MEMBERS
};
