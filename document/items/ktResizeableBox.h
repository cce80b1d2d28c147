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
#include "ui/toolkit/RealGeometry.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>

class ktPlotFrame;
class ktPlot;
class ktResult;
class ktTableFrame;
class ktTable;
class ktViewTransform;
class VariableArray;
class wxDC;
class wxColour;
class wxFont;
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

// A box follows a world point (its anchor) through pans and zooms: the anchor is taken from
// the box's top-left corner the first time the box is placed on a view, and after every move
// or resize, and from then on the corner follows it. A pinned box is the exception: it keeps
// its place on the screen, and its anchor follows it instead.
class ktResizeableBox : public ktItem
{
public:
    ktResizeableBox(double x, double y, double width, double height, KRGObject object);

    KRGObject GetEngineObject() const override { return engineObject; }
    bool IsSelected() const override { return edgeFlags != 0; }
    void SetSelected(bool on) override { edgeFlags = on ? ktBoxEdge::All : 0; }
    void SetAspectRatio(int mode, double ratio);
    // count: how many items the gesture drags. One item dragged by some of its edges is
    // resized, keeping its aspect ratio while Shift is held; several items, or a box dragged
    // by all four edges, are moved.
    void ResizeBy(const s_vector& displacement, int count) override;
    // Boxes of any kind whose rectangles fall on the same cells of a 0.0001 grid.
    bool IsEquivalentTo(const std::shared_ptr<ktItem>& other) const override;
    // The aspect rule on a dragged rectangle, by the ktBoxEdge bits dragged.
    void ApplyAspectRatio(wxRealRect& rectangle, int edges) const;

    void SetAnchor(const s_point& world);
    // The rectangle in view units, after bringing the rectangle and the anchor into step.
    wxRealRect GetRect(const ktViewTransform& transform);
    void UpdateRectFromAnchor(const ktViewTransform& transform);
    void UpdateAnchorFromRect(const ktViewTransform& transform);
    // The pixels of the rectangle's corners, as a rectangle.
    void GetScreenRect(const ktViewTransform& transform, wxRect& rectangle) const;

    // Whether Shift is held, asked of the toolkit; tests set a reader of their own (nullptr
    // gives the toolkit's back).
    using ShiftKeyReader = bool (*)();
    static void SetShiftKeyReader(ShiftKeyReader reader);
    static bool IsShiftDown();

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
    // Whether a selected box shows its frame, handles and pin; the view clears it while it
    // draws the selection for the clipboard. Not kept in the document.
    bool showHandles = true;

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
    // Pixels of the colour are transparent (the reader's form for transparent pictures). The
    // store's picture changes, and with it every picture item showing it.
    void SetMaskColour(const wxColour& colour);

private:
    wxString pictureKey_;
};

// A plot box shows a plot window (ktBoxWindows.h) that a hidden frame of its own parents.
// Without a registered plot window the box holds no frame and draws nothing, but it keeps
// its data and answers from it: the variable it follows, the results it holds, their new
// values and names. So a document without windows keeps its plots and tables whole.
class ktPlotBox : public ktResizeableBox
{
public:
    // windowId and data are what the plot window is made with.
    ktPlotBox(double x, double y, double width, double height, KRGObject object, int windowId,
              std::shared_ptr<ktPlotData> data);
    ~ktPlotBox() override;
    KT_ITEM_ROW_MEMBERS

    int GetWindowId() const { return windowId_; }
    // The plot's data: the window's when there is one.
    std::shared_ptr<ktPlotData> GetPlot() const;
    // The plot takes the new data and recomputes itself.
    void SetPlot(const std::shared_ptr<ktPlotData>& data);
    // The window; empty without one.
    std::shared_ptr<ktPlot> GetPlotWindow() const;

    bool DependsOnVariables(const VariableArray& variables) const;
    void UpdateForVariables(const VariableArray& variables);
    void UpdateResult(const ktResult& result);
    // The plot re-checks its plotted results; true when the box must be drawn again.
    bool RefreshResults();
    bool HasResults() const;
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);
    void RemoveOutput(const std::wstring& outputName);
    // Draws the plot at the box's scale.
    void Draw(wxDC& dc, const wxRect& area, unsigned char alpha);

    // The view's zoom factor, written before every draw.
    double scale = 1.0;
    // The pixels the plot was last drawn into, inside the box's frame and below its title;
    // the plot's modes map the pointer through it.
    void SetPlotArea(const wxRect& area) { plotArea_ = area; }
    const wxRect& GetPlotArea() const { return plotArea_; }

private:
    wxRect plotArea_;
    int windowId_;
    std::shared_ptr<ktPlotData> data_;
    std::unique_ptr<ktPlotFrame> frame_;
};

// A table box shows a table grid as a plot box shows its plot window, and keeps its data
// without one in the same way.
class ktTableBox : public ktResizeableBox
{
public:
    // windowId and data are what the table grid is made with.
    ktTableBox(double x, double y, double width, double height, KRGObject object, int windowId,
               std::shared_ptr<ktTableData> data);
    ~ktTableBox() override;
    KT_ITEM_ROW_MEMBERS

    int GetWindowId() const { return windowId_; }
    const std::shared_ptr<ktTableData>& GetVisualOutputData() const { return data_; }
    // The box keeps the new data and its grid, when there is one, rebuilds from it.
    void SetTableData(const std::shared_ptr<ktTableData>& data);
    // The grid; empty without one.
    std::shared_ptr<ktTable> GetTableWindow() const;

    bool DependsOnVariables(const VariableArray& variables) const;
    void UpdateForVariables(const VariableArray& variables);
    // The grid takes the new value of a result it shows.
    void UpdateResult(const ktResult& result);
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);
    // The cells with their labels as text, for the clipboard; empty without a grid.
    wxString GetText() const;
    // Draws the grid at the box's scale, its colours with the alpha; the grid's own sizes
    // and fonts are given back afterwards.
    void Draw(wxDC& dc, const wxRect& area, unsigned char alpha);

    // The view's zoom factor, written before every draw.
    double scale = 1.0;

private:
    int windowId_;
    std::shared_ptr<ktTableData> data_;
    std::unique_ptr<ktTableFrame> frame_;
};

// A box of formatted text, kept as the rich-text XML of the toolkit's rich-text buffer.
// HTML that arrives from the text tool, the clipboard or a document is converted once, on
// arrival (SetHTML, ktTextHTML.h).
class ktText : public ktResizeableBox
{
public:
    class HTMLParser;
    class TagHandler;
    class BTagHandler;
    class ITagHandler;
    class PTagHandler;
    class SpanTagHandler;
    class UTagHandler;

    ktText(double x, double y, double width, double height, KRGObject object);
    KT_ITEM_ROW_MEMBERS

    // A text that begins with "<html>" (after blanks) becomes the rich-text XML of its
    // paragraphs; any other text is stored as given.
    void SetHTML(const wxString& html);
    // Restyles the stored text with the item's text font and colour as they are afterwards.
    void SetDisplayProperties(const ktDisplayProperties& properties) override;
    // The buffer's basic style takes the font and the colour; the explicit styles of single
    // runs stay. An empty text stays empty.
    void RestyleText(const wxFont& font, const wxColour& colour);

    // Rich-text XML of the toolkit's rich-text buffer, or text not yet converted.
    wxString text;
};
