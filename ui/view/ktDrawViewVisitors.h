#pragma once

// The walks through which the drawing view reaches its items: the image visitors, which pair
// each item with the view's renderer of its class.
//
// An image visitor finds the renderer in the view's renderer set by the item's exact class
// (ktRendererSet.h, whose tables say which classes share a picture and which have none) and
// hands item and renderer to VisitImage; an item whose class has no renderer is passed over.
// A reaction force is drawn by the mechanics measure's renderer as if its first parent were
// emphasised: the parent's flag is set for the call and set back however the call ends.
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
