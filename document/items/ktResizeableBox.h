#pragma once

// The boxes of a figure: picture, plot, table and text. A box is a rectangle placed in the
// view rather than a geometric object; its rectangle is in view units, and its engine object
// is the anchor the document made for it (a null object of the graph), so that the box has
// a place among the engine's objects like every other item.
//
// A box is selected while any of its edges is marked for dragging; selecting it marks all
// four.
//
// A picture keeps only the key of its picture in the application's image store
// (ktImageManager); the store holds the picture, its file and its data.

#include "document/items/ktImageManager.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktVisualOutputData.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>

class ktResult;
class wxImage;

// The edges a drag moves; all four move the whole box.
namespace ktBoxEdge {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Top = 4;
constexpr int Bottom = 8;
constexpr int All = Left | Right | Top | Bottom;
} // namespace ktBoxEdge

// How a resize keeps the box's width-to-height ratio.
namespace ktBoxAspect {
constexpr int None = 0;
constexpr int HeightFollowsWidth = 1;
constexpr int WidthFollowsHeight = 2;
constexpr int FollowDraggedEdge = 3;
} // namespace ktBoxAspect

class ktResizeableBox : public ktItem
{
public:
    ktResizeableBox(double x, double y, double width, double height, KRGObject object);

    KRGObject GetEngineObject() const override { return engineObject; }
    bool IsSelected() const override { return edgeFlags != 0; }
    void SetSelected(bool on) override { edgeFlags = on ? ktBoxEdge::All : 0; }
    void SetAspectRatio(int mode, double ratio);

    // The rectangle in view units.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // ktBoxEdge bits of the edges being dragged.
    int edgeFlags = 0;
    // A ktBoxAspect mode, and width / height (0 for a box without height).
    int aspectMode = ktBoxAspect::FollowDraggedEdge;
    double aspectRatio = 0;
    // The world point the box's top-left corner follows once anchored.
    s_point anchor{0, 0};
    bool anchored = false;
    bool resizable = true;

protected:
    KRGObject engineObject;
};

class ktPicture : public ktResizeableBox
{
public:
    ktPicture(double x, double y, double width, double height, KRGObject object);
    KT_ITEM_ROW_MEMBERS
    int GetSecondCategory() const override { return ktItemCategory::PictureSecond; }

    // Each stores the picture and takes its key, then takes the picture's aspect ratio.
    // False, the key left as it was, when the store does not take the picture.
    bool SetImageFromFile(const wxString& fileName);
    bool SetImage(const wxImage& image);
    // The document reader's form, for a picture element that carries its data.
    bool SetImageFromData(const wxString& data, const wxString& fileName);
    // Takes a key the store holds (the document reader's form for a key without data).
    bool SetKey(const wxString& key);
    const wxString& GetKey() const { return pictureKey_; }

    // Empty when the store has no picture under the key.
    std::shared_ptr<wxImageEx> GetImage() const;
    // The picture as drawn for the variant, a rotation in degrees.
    std::shared_ptr<wxImageEx> GetImageVariant(int variant) const;
    wxString GetFileName() const;
    // The store's own text; valid until the store changes.
    const wxString& GetImageData() const;
    bool HasImage() const;

    // Aspect mode 3 with the picture's width / height, for a picture with both positive.
    void UpdateAspectFromImage();
    // Shrinks the box to the picture's width-to-height ratio; the box never grows.
    void FitToImage();

private:
    wxString pictureKey_;
};

class ktPlotBox : public ktResizeableBox
{
public:
    // windowId and data are what the plot window is made with.
    ktPlotBox(double x, double y, double width, double height, KRGObject object, int windowId,
              std::shared_ptr<ktPlotData> data);
    KT_ITEM_ROW_MEMBERS

    int GetWindowId() const { return windowId_; }
    const std::shared_ptr<ktPlotData>& GetPlot() const { return data_; }

    // The plot re-checks its plotted results; true when the box must be drawn again.
    bool RefreshResults();
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);

    // The view's zoom factor, written before every draw.
    double scale = 1.0;

private:
    int windowId_;
    std::shared_ptr<ktPlotData> data_;
};

class ktTableBox : public ktResizeableBox
{
public:
    // windowId and data are what the table grid is made with.
    ktTableBox(double x, double y, double width, double height, KRGObject object, int windowId,
               std::shared_ptr<ktTableData> data);
    KT_ITEM_ROW_MEMBERS

    int GetWindowId() const { return windowId_; }
    const std::shared_ptr<ktTableData>& GetVisualOutputData() const { return data_; }

    // The grid takes the new value of a result it shows.
    void UpdateResult(const ktResult& result);
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);

    // The view's zoom factor, written before every draw.
    double scale = 1.0;

private:
    int windowId_;
    std::shared_ptr<ktTableData> data_;
};

class ktText : public ktResizeableBox
{
public:
    ktText(double x, double y, double width, double height, KRGObject object);
    KT_ITEM_ROW_MEMBERS

    // Rich-text XML of the toolkit's rich-text buffer, or text not yet converted.
    wxString text;
};
