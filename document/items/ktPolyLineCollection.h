#pragma once

// The attached poly-line items: curve approximations and N-gons. The engine builds each as a
// chain of points and segments whose number of pieces a count edge fixes; the item shows
// that count as a label beside one segment of the chain.
//
// The label is the item itself: its placement (ktPolyLineCollection::AttachmentBehavior) is
// a two-point placement whose frame runs along the segment GetAttachmentSegment names, with
// the label on the right of it. The base takes that segment from its segment members; each
// kind names its own (the closing side of an N-gon, the last piece of an approximation).
//
// The member lists hold the point and segment items of the chain, weakly: the document owns
// them. While the collection is not selected its members are permanent, so that deleting one
// of them alone cannot break the chain; selecting the collection releases them.
//
// Counts are user expressions and come from documents: the numeric count is clamped before
// it becomes an index or a text, so that a huge or non-finite count gives a valid label.

#include "document/evaluation/ktResult.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktTwoPointAttachment.h"
#include "engine/core/SymScalar.h"

#include <memory>
#include <vector>

class ktItemDocument;

class ktPolyLineCollection : public ktOnEngineObject<ktAttachedItem>
{
public:
    // The placement of the count label: beside the collection's attachment segment, on its
    // right. Everything but the frame is the two-point placement's.
    class AttachmentBehavior : public ktTwoPointAttachment
    {
    public:
        explicit AttachmentBehavior(std::weak_ptr<ktItem> collection = {}) : collection(std::move(collection)) {}

        // Keeps the same collection.
        std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
        // False when the collection is gone or names no segment.
        bool BuildFrame(const ktAttachedItem& item, ktTwoPointFrame& frame) const override;

        std::weak_ptr<ktItem> collection;
    };

    // The count label sits beside segment member count / 2 (1 for a count below 2).
    explicit ktPolyLineCollection(KRGObject object = KRGObject(), KRGObject countEdge = KRGObject(),
                                  ktItemDocument* document = nullptr, const SymScalar& count = SymScalar());
    ktPolyLineCollection(const ktPolyLineCollection& other) = default;
    // Leaves the members deletable.
    ~ktPolyLineCollection() override;

    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
    bool SetEngineObject(const KRGObject& object) override;
    // The count edge or the engine object carries the selection mark, or the own flag is set.
    bool IsSelected() const override;
    // Releases the members while selected, marks the engine object and the count edge.
    void SetSelected(bool selected) override;
    // Only kind 1, and only while the count edge is selected, moves the label.
    void Drag(const s_point& from, const s_point& to, int flags) override;
    // Only kind 1, and only while the count edge is selected, reaches the placement.
    void Notify(int code) override;
    s_vector GetOffset() const override { return offset; }

    // A complete result of GetCount.
    virtual ktResult GetCountResult() const;
    // The expression's text when the count is symbolic, else the truncated number.
    virtual wxString GetCountText() const;
    // The two ends of the segment the label is placed against; false, with the outputs left
    // as they were, when there is none.
    virtual bool GetAttachmentSegment(s_point& first, s_point& second) const;
    virtual void SetCountEdgeSelected(bool selected);
    virtual bool IsCountEdgeSelected() const;
    virtual SymScalar GetCount() const = 0;
    virtual bool IsClosed() const = 0;
    // Detaches the selected points, then removes the document's selected items.
    virtual void RemoveSelectedItems(ktItemDocument& document);
    // Run before the selection is removed; nothing here.
    virtual void DetachSelectedPoints(ktItemDocument& document);

    // Installs the count label's placement when the item has none yet; false when it had one.
    bool CreateAttachment(const std::weak_ptr<ktItem>& self);
    // The count has a node and it is not an integer.
    bool IsCountSymbolic() const;
    KRReal GetCountValue() const;
    // For a symbolic count only: selects and shows, or deselects and hides, the segment the
    // label stands beside.
    void ShowCountSegment(bool shown);
    // Sets the permanent display property of every member still alive, points first.
    void SetMembersPermanent(bool permanent);

    KRGObject GetCountEdge() const { return countEdge; }
    // A new count constraint in place of the old one, with the count it holds.
    void SetCountEdge(const KRGObject& edge, const SymScalar& newCount)
    {
        countEdge = edge;
        count = newCount;
    }
    ktItemDocument* GetDocument() const { return document; }
    int GetCountSegmentIndex() const { return countSegmentIndex; }

    std::vector<std::weak_ptr<ktItem>> pointMembers;
    // In chain order.
    std::vector<std::weak_ptr<ktItem>> segmentMembers;
    // The polygon that runs along all of the chain's sides, as the document reader found it;
    // empty when there is none.
    std::weak_ptr<ktItem> polygon;
    // The extent of the label, which the clearance placement keeps clear of the segment.
    s_vector offset{0.0, 0.0};
    // While set, the label stands against these two points instead of a segment of the chain.
    bool hasStoredLabelPoints = false;
    s_point storedLabelPoints[2];

    // The grip, the third part the view selects on its own beside the figure (the engine
    // object's mark) and the count label (the count edge's mark).
    bool IsGripSelected() const { return selected; }
    void SetGripSelected(bool on) { selected = on; }
    // The world length of four average characters at the last paint, from which the grip
    // is placed.
    KRReal gripLength{0.0};
    // While set, the grip is being dragged from this point, which the picture marks.
    bool hasDragPoint = false;
    s_point dragPoint;

protected:
    // The segment member the label stands beside; empty when the list is shorter or it is gone.
    std::shared_ptr<ktItem> LockCountSegment() const;
    // Cuts the engine's links between this chain and each selected point, so that removing the
    // point leaves the chain standing.
    void CutLinksToSelectedPoints(ktItemDocument& target);

    int countSegmentIndex = 1;
    ktItemDocument* document = nullptr;
    SymScalar count;
    bool selected = false;
    KRGObject countEdge;
};

// A chain of samples the engine lays along a curve item, closed or ending in the point of
// index -1. Its value is the number of pieces n; its label stands beside the last piece,
// from the sample of the highest index in use to sample 0 (closed) or to the end point.
class ktCurveApproximation : public ktPolyLineCollection
{
public:
    ktCurveApproximation() = default;
    ktCurveApproximation(KRGObject object, KRGObject countEdge, ktItemDocument* document, const SymScalar& count,
                         std::weak_ptr<ktItem> curve = {}, KRReal rangeStart = KRReal(0.0),
                         KRReal rangeEnd = KRReal(1.0), std::weak_ptr<ktItem> further1 = {},
                         std::weak_ptr<ktItem> further2 = {});
    KT_ITEM_ROW_MEMBERS

    // Stored label points first, else the last piece of the engine approximation.
    bool GetAttachmentSegment(s_point& first, s_point& second) const override;
    // The engine approximation's n; a count without node for any other engine object.
    SymScalar GetCount() const override;
    bool IsClosed() const override;
    // Cuts the links between the approximation and each selected point, so that removing a
    // sample point leaves the approximation standing.
    void DetachSelectedPoints(ktItemDocument& document) override;

    KRReal rangeStart{0.0};
    KRReal rangeEnd{1.0};
    // The approximated curve, written to documents as the "curve".
    std::weak_ptr<ktItem> curve;
    // Kept for documents; nothing here reads them.
    std::weak_ptr<ktItem> further1;
    std::weak_ptr<ktItem> further2;
};

// A regular N-gon about the first defining point (its centre) through the second (its first
// vertex). Its count label stands beside the closing side, from the last vertex to vertex 0.
class ktNgon : public ktPolyLineCollection
{
public:
    ktNgon() = default;
    explicit ktNgon(KRGObject object, KRGObject countEdge = KRGObject(), ktItemDocument* document = nullptr,
                    const SymScalar& count = SymScalar(), std::weak_ptr<ktItem> firstPoint = {},
                    std::weak_ptr<ktItem> secondPoint = {});
    KT_ITEM_ROW_MEMBERS

    // Adds the fill properties: an N-gon is a closed figure.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    // Vertex 0 and the vertex of the highest index in use; false, the outputs untouched,
    // without an engine n-gon or either vertex.
    bool GetAttachmentSegment(s_point& first, s_point& second) const override;
    // The engine n-gon's corner count; the integer 0 without one.
    SymScalar GetCount() const override;
    bool IsClosed() const override { return true; }
    // Its centre: what follows the n-gon (its area's and perimeter's results) keeps its
    // place beside it. False without an engine n-gon or centre.
    bool GetLocation(s_point& location) const override;
    // Cuts the links between the n-gon and each selected point, so that removing a vertex
    // point leaves the n-gon standing.
    void DetachSelectedPoints(ktItemDocument& document) override;

    // The defining points' engine points; null when the item is gone, is no point or has
    // none.
    KRGObject GetFirstPoint() const;
    KRGObject GetSecondPoint() const;
    // Whether its centre is a and its vertex b, both engine points; the order matters.
    bool HasDefiningPoints(const KRGObject& a, const KRGObject& b) const;

    std::weak_ptr<ktItem> GetFirstPointItem() const { return firstPoint_; }
    std::weak_ptr<ktItem> GetSecondPointItem() const { return secondPoint_; }

private:
    std::weak_ptr<ktItem> secondPoint_;
    std::weak_ptr<ktItem> firstPoint_;
};
