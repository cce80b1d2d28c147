#pragma once

// The boxes of a figure: picture, plot, table and text.

#include "document/items/ktItemRow.h"

#include <string>

class ktResult;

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

    // The plot re-checks its plotted results; true when the box must be drawn again.
    bool RefreshResults();
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);
};

class ktTableBox : public ktResizeableBox
{
public:
    using ktResizeableBox::ktResizeableBox;
    KT_ITEM_ROW_MEMBERS

    // The grid takes the new value of a result it shows.
    void UpdateResult(const ktResult& result);
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);
};

class ktText : public ktResizeableBox
{
public:
    using ktResizeableBox::ktResizeableBox;
    KT_ITEM_ROW_MEMBERS
};
