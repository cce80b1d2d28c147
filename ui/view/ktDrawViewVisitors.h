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
#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericLine.h"
#include "ui/view/ktDrawView.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <memory>
#include <vector>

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
    // Every point of the cached graph, sampled first when the cache is stale (not yet painted).
    void VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle) override;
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

// Paints the items with the view's renderers, one pass per visitor: the record pass files
// every painted item's hit shapes in the view's shape cache and draws nothing (the context's
// drawing is off), the draw pass draws each item over its highlight. While the hide/show tool
// runs, hidden items are painted faded (incidences stay invisible); with selected items only,
// unselected items are left out of both passes.
class ktDrawView::DrawVisitor : public ktDrawView::ImageVisitor
{
public:
    DrawVisitor(ktDrawView* view, vnDC* context, bool recordPass, bool hideShow);

    void VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image) override;
    // Paints one item; an item that has gone, or a missing renderer or transform, is skipped.
    void DrawItem(const std::weak_ptr<ktItem>& item, ktItemImage* image);

    // A distance or radius placed at its first paint (attachment mode 1) keeps that place
    // from then on (mode 0).
    void VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    // Never painted in a graph document.
    void VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerpendicularConstraint(ktPerpendicularConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    // In the hide/show tool an axis showing neither axis nor grid stays invisible.
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;
    // The envelope's trace: on a context with the canvas's trace images the stored image while
    // the view was only panned within the area it covers, else traced anew (ktDrawViewEnvelopes.cpp).
    void VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle) override;
    // Traces the envelope once over its parameter's values. With an image, the measuring call
    // only finds the trace's pixel bounds (into bounds), the drawing call draws it into a new
    // image of those bounds, lays that over the context and stores it in the context's buffer
    // set; without, it traces straight on the context.
    void DrawEnvelope(ktEnvelope& envelope, const std::weak_ptr<ktItem>& handle, wxRect& bounds, bool measure,
                      bool useImage);

    bool recordPass;
    // Not owned; without a context nothing is drawn or recorded.
    vnDC* context;
    ktZoom* zoom;
    std::shared_ptr<ktItem::ItemLookup> itemLookup;
    bool showHidden = false;
    bool hideShow;
    bool selectedItemsOnly = false;
    // Whether the pass brings the output window's entries up to date; the draw pass of a paint
    // whose record pass just did leaves it, as nothing the entries show changed since.
    bool refreshesOutput = true;
    // When set, a paint of that pixel area alone: an item whose shapes the last record pass
    // filed, widened by areaReach, wholly outside it is skipped. An item with no shapes filed
    // may draw without recording and is always drawn.
    const wxRect* area = nullptr;
    int areaReach = 0;

private:
    void FixAttachment(ktItem& item);
};

// Brackets the painting of one item: in the record pass it records the item's shapes and,
// when it closes the outermost recording, files them in the view's shape cache.
class ktDrawView::ItemDrawScope
{
public:
    ItemDrawScope(vnDC* context, ktDrawView* view, std::weak_ptr<ktItem> item, bool recordPass);
    ~ItemDrawScope();
    ItemDrawScope(const ItemDrawScope&) = delete;
    ItemDrawScope& operator=(const ItemDrawScope&) = delete;

private:
    vnDC* context_;
    ktDrawView* view_;
    std::weak_ptr<ktItem> item_;
    bool recordPass_;
};

// Finds the best target under a pick rectangle from the shapes of the last paint; run over
// the items top-most first. See PickTarget for the rules.
class ktDrawView::PickItemTargetVisitor : public ktDrawView::ImageVisitor
{
public:
    PickItemTargetVisitor(ktDrawView* view, const wxRect& pick, int flags);
    void VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image) override;

    // 1 prefers selected items, 2 considers hidden ones.
    int flags;
    wxRect pick;
    std::shared_ptr<ktItemTarget> bestTarget;
    std::weak_ptr<ktItem> bestItem;
    int bestTargetId = -1;
    int bestCategory = -1;
    bool bestSelected = false;
    bool bestNearMiss = true;
    std::shared_ptr<ktItem::ItemLookup> itemLookup;
};

// Collects, in drawing order, every target whose outline touches the pick square, keeping
// only categories no worse than the best met so far (flag 2: every hit, hidden items too).
class ktDrawView::PickClosestItemsTargetVisitor : public ktDrawView::ImageVisitor
{
public:
    PickClosestItemsTargetVisitor(ktDrawView* view, const wxRect& square, int flags);
    void VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image) override;

    std::vector<std::shared_ptr<ktItemTarget>> targets;
    int flags;
    wxRect square;
    int lowestCategory = -1;
    std::shared_ptr<ktItem::ItemLookup> itemLookup;
};

// Draws each traced item of an envelope as it would be with the trace parameter at one
// value, on the tracing context; a traced item that has gone or is hidden is passed over.
class ktDrawView::DrawEnvelopeVisitor : public ktDrawView::ImageVisitor
{
public:
    DrawEnvelopeVisitor(ktDrawView* view, vnDC* context, bool recordPass, const SymScalar& parameter,
                        const KRReal& value);

    void VisitImage(const std::weak_ptr<ktItem>& item, ktItemImage* image) override;
    // A graph is traced over its own domain, its cache brought up to date first.
    void VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void DrawTracedItem(const std::weak_ptr<ktItem>& item, ktItemImage* image, const KRReal& domainStart,
                        const KRReal& domainEnd);

    SymScalar parameter;
    KRReal value;
    bool recordPass;
    // Not owned.
    vnDC* context;
    ktZoom* zoom;
    std::shared_ptr<ktItem::ItemLookup> itemLookup;
};

// Draws the incidences that placing a point would make with the selected items it meets.
class ktDrawView::DrawIncidenceToSelectedVisitor : public ktItemVisitor
{
public:
    DrawIncidenceToSelectedVisitor(ktDrawView* view, vnDC* context, ktItemImage* incidenceImage,
                                   std::weak_ptr<ktItem> point, const s_line& line);
    DrawIncidenceToSelectedVisitor(const DrawIncidenceToSelectedVisitor&) = delete;
    DrawIncidenceToSelectedVisitor& operator=(const DrawIncidenceToSelectedVisitor&) = delete;

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;

    ktDrawView* view;
    // Not owned.
    vnDC* context;
    ktItemImage* incidenceImage;
    std::weak_ptr<ktItem> point;
    s_line line;
    // How many provisional incidences were drawn.
    int drawn = 0;
};

// What hangs on one point before its annotations are spread around it: the coordinate
// annotations, constraints and measurements, pin reactions and velocity or acceleration
// measurements whose first parent is the point, in visiting order, and the point's label
// with its position. Items of other classes, and items of other points, are passed over.
class PointDistributeScanVisitor : public ktItemVisitor
{
public:
    explicit PointDistributeScanVisitor(std::weak_ptr<ktItem> point) : point(std::move(point)) {}

    void VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;

    std::weak_ptr<ktItem> point;
    std::vector<std::weak_ptr<ktItem>> annotations;
    bool labelFound = false;
    s_point labelPosition;

private:
    bool HangsOnPoint(const ktItem& item) const;
    void Append(const ktItem& item, const std::weak_ptr<ktItem>& handle);
};

