#pragma once

// The walks through which the drawing view reaches its items: the image visitors, which pair
// each item with the view's renderer of its class, and the extent visitor, which measures the
// figure in pixels.
//
// An image visitor finds the renderer in the view's renderer set by the item's exact class
// (ktRendererSet.h, whose tables say which classes share a picture and which have none) and
// hands item and renderer to VisitImage; an item whose class has no renderer is passed over.
// A reaction force is drawn by the mechanics measure's renderer as if its first parent were
// emphasised: the parent's flag is set for the call and set back however the call ends.
//
// The extent visitor measures points, segments, circles and ellipses from their geometry and
// every other item from the hit shapes of the view's last paint (ktItemShapeCache); infinite
// lines and axes never count. Its sums go through the saturated rectangles of
// RealGeometry.h, so huge coordinates clamp at the int range and never wrap.
//
// All of them are built on the stack for one walk over the document. Main thread only.

#include "document/items/ktItemVisitor.h"
#include "ui/view/ktDrawView.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <memory>

class ktItemImage;
class vnDC;

class ktDrawView::ImageVisitor : public ktItemVisitor
{
public:
    explicit ImageVisitor(ktDrawView* view) : view_(view) {}
    ImageVisitor(const ImageVisitor&) = delete;
    ImageVisitor& operator=(const ImageVisitor&) = delete;

    // Every class reaches the renderer lookup here: no visit operation of ktItemVisitor but
    // the reaction force's is overridden, so a class's own operation ends in this one.
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>& handle) override;

    // The item with the renderer of its class, never null.
    virtual void VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image) = 0;

    ktDrawView* GetView() const { return view_; }

protected:
    ~ImageVisitor() = default;

private:
    ktDrawView* view_;
};

// Finds the renderer of one item: the item accepts it and VisitImage keeps the renderer when
// the item visited is the one sought.
class ktDrawView::GetItemImageVisitor : public ktDrawView::ImageVisitor
{
public:
    GetItemImageVisitor(ktDrawView* view, std::weak_ptr<ktItem> sought) : ImageVisitor(view), item(std::move(sought))
    {
    }
    void VisitImage(const std::weak_ptr<ktItem>& visited, ktItemImage* image) override;

    std::weak_ptr<ktItem> item;
    // Not owned; null until found.
    ktItemImage* image = nullptr;
};

// Redraws the highlighted targets of the items it visits from their recorded shapes, each
// in the colour and width the item's renderer answers (ktItemImage::GetHighlight): the width
// widens the recorded pen on both sides (vnShapeRecorder::DrawTarget).
class ktDrawView::HighlightVisitor : public ktDrawView::ImageVisitor
{
public:
    // Which items a visitor looks at.
    enum Filter
    {
        AllItems = 0,
        SelectedItems = 1,
        UnselectedItems = 2,
    };
    // The one mode that draws; any other makes every visit do nothing.
    static constexpr int kDrawMode = 1;

    HighlightVisitor(ktDrawView* view, int mode, vnDC* context, int filter)
        : ImageVisitor(view), mode(mode), context(context), filter(filter)
    {
    }
    void VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image) override;

    int mode;
    // Not owned.
    vnDC* context;
    int filter;
    // Set once some target was redrawn.
    bool drew = false;
};

// Accumulates the pixel rectangle that the visited items cover. A query runs it over the
// items twice, pass 0 then pass 1 (the functions' graphs are the second pass's).
class ktDrawView::ExtentVisitor : public ktItemVisitor
{
public:
    ExtentVisitor(ktDrawView* view, bool clipToWindow, bool selectedOnly);
    ExtentVisitor(const ExtentVisitor&) = delete;
    ExtentVisitor& operator=(const ExtentVisitor&) = delete;

    // Every class without a visit of its own: the bounds of its recorded shapes, cut to ten
    // window widths around the window.
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle) override;
    // Never: they run to infinity.
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineInfinite(ktLineInfinite& item, const std::weak_ptr<ktItem>& handle) override;

    // Cut to the window first when clipping; an empty rectangle adds nothing.
    void AddRect(const wxRect& rect);
    // The pixel of the world point; outside the window nothing when clipping. An
    // indeterminate point has no pixel and adds nothing.
    void AddWorldPoint(const s_point& world);
    // The rectangle from the smaller to the larger rounded device coordinates of the two
    // world points, inclusive.
    void AddSpannedRect(const s_point& a, const s_point& b);

    // Pass, effective visibility, selection and transform: what the visits from geometry
    // ask before they add anything.
    bool CountsByGeometry(ktItem& item, int wantedPass) const;

    int pass = 0;
    ktDrawView* view;
    ktDoc* document;
    // All zero while empty.
    wxRect extent;
    std::shared_ptr<ktItem::ItemLookup> itemLookup;
    bool clipToWindow;
    bool selectedOnly;
    // (0, 0) and the canvas's client size when the visitor was made.
    wxRect window;
};
