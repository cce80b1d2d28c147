// The members of ktDoc that add segments, vectors and infinite lines, and find a point in a
// region.

#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphTypeCodes.h"

#include <wx/intl.h>

namespace
{
// A vector request is answered only by a vector with the same tail and head: a segment or the
// reversed vector would give quantities measured on it the wrong sign. (The document's segment
// finder takes either, on purpose, for segment requests.)
class AddLinesDirectedVectorFinder : public ktItemVisitor
{
public:
    AddLinesDirectedVectorFinder(const KRGObject& tail, const KRGObject& head) : tail_(tail), head_(head) {}

    void VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle) override
    {
        if (found.expired() && item.GetFirstPointObject() == tail_.Get() && item.GetSecondPointObject() == head_.Get())
            found = handle;
    }

    std::weak_ptr<ktItem> found;

private:
    KRGObject tail_;
    KRGObject head_;
};
} // namespace

std::weak_ptr<ktItem> ktDoc::AddLineSegment(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second)
{
    const std::shared_ptr<ktItem> a = first.lock();
    const std::shared_ptr<ktItem> b = second.lock();
    const KRGObject pointA = ktEditInputPointObject(a);
    const KRGObject pointB = ktEditInputPointObject(b);
    if (!pointA || !pointB)
        return {};
    std::weak_ptr<ktItem> found;
    FindLineSegment(found, pointA, pointB);
    SetItemsHidden(found, false);
    if (!found.expired())
        return found;

    ktDocEditGuard bracket(this, wxGetTranslation("Add Line Segment"));
    const bool outermost = GetEditDepth() == 1;
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    const KRGObject segment = engine ? engine->AddSegment(pointA, pointB, false) : KRGObject();
    if (!segment)
        return {};
    const std::shared_ptr<ktItem> item = AddLineSegmentItem(segment, {a, b});
    if (item && outermost)
        bracket.unchanged = 0;
    return item;
}

std::shared_ptr<ktItem> ktDoc::AddLineSegmentItem(const KRGObject& segment,
                                                  const std::vector<std::weak_ptr<ktItem>>& references)
{
    if (!itemSet_ || !segment || segment->type_code() != graph_type::gsegment)
        return nullptr;
    ktDocEditGuard bracket(this, wxGetTranslation("Add Line Segment"));
    ktDocResolveConstraints suspension(this);
    auto item = std::make_shared<ktLineSegment>(segment);
    itemSet_->Add(item, references);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddVector(const std::weak_ptr<ktItem>& tail, const std::weak_ptr<ktItem>& head)
{
    const std::shared_ptr<ktItem> a = tail.lock();
    const std::shared_ptr<ktItem> b = head.lock();
    const KRGObject pointA = ktEditInputPointObject(a);
    const KRGObject pointB = ktEditInputPointObject(b);
    if (!pointA || !pointB)
        return {};
    AddLinesDirectedVectorFinder finder(pointA, pointB);
    // Only a vector on these two ends can pass.
    if (itemSet_)
        itemSet_->VisitSegmentsBetween(finder, pointA, pointB);
    SetItemsHidden(finder.found, false);
    if (!finder.found.expired())
        return finder.found;

    ktDocEditGuard bracket(this, wxGetTranslation("Add Vector"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    const KRGObject vector = engine ? engine->AddVector(pointA, pointB, false) : KRGObject();
    if (!vector || vector->type_code() != graph_type::gvector || !itemSet_)
        return {};
    auto item = std::make_shared<ktVector>(vector);
    itemSet_->Add(item, std::vector<std::weak_ptr<ktItem>>{a, b});
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddLineInfinite(const s_line& line, const std::vector<std::shared_ptr<ktItem>>& references)
{
    if (!ktEditInputIsUsableLine(line))
        return {};
    ktDocEditGuard bracket(this, wxGetTranslation("Add Line Infinite"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    const KRGObject object = engine ? engine->AddLine(SymScalar(line.normal.x), SymScalar(line.normal.y),
                                                      SymScalar(line.c), false)
                                    : KRGObject();
    if (!object || !itemSet_)
        return {};
    auto item = std::make_shared<ktLineInfinite>(object);
    if (references.empty())
        itemSet_->Add(item);
    else
        itemSet_->Add(item, std::vector<std::weak_ptr<ktItem>>(references.begin(), references.end()));
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::FindPointInRegion(const s_region& region)
{
    FindPointVisitor finder(region);
    WalkAll(finder);
    return finder.GetResult();
}
