// The members of ktDoc that add points, the axes and engine-created items, name the edit
// status codes and answer the selection accessors.

#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocSelectionList.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericLine.h"
#include "engine/solver/GraphTypeCodes.h"

#include <wx/intl.h>

#include <numbers>

std::weak_ptr<ktItem> ktDoc::AddPoint(const s_point& position, KRReal tolerance)
{
    if (!itemSet_ || !ktEditInputIsFinite(position) || !ktEditInputIsFinite(tolerance) || tolerance.value < 0.0)
        return {};
    // No point lies nearer than a tolerance of 0 (the reader's), so the walk is spared there.
    std::weak_ptr<ktItem> found;
    if (tolerance.value > 0.0)
    {
        FindEquivalentHiddenPointVisitor finder(this, position, tolerance);
        WalkAll(finder);
        found = finder.GetResult();
    }
    SetItemsHidden(found, false);
    if (!found.expired())
        return found;

    ktDocEditGuard bracket(this, wxGetTranslation("Add Point"));
    // Called with no bracket around it (a script), the add is a step of its own; inside a
    // caller's bracket the caller decides.
    const bool outermost = GetEditDepth() == 1;
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine)
        return {};
    const KRGObject point = engine->AddPoint(SymScalar(position.x), SymScalar(position.y), true);
    if (!point)
        return {};
    const std::shared_ptr<ktItem> item = AddPointItem(point);
    if (item && outermost)
        bracket.unchanged = 0;
    return item;
}

std::shared_ptr<ktItem> ktDoc::AddPointItem(const KRGObject& object)
{
    if (!itemSet_ || !object || object->type_code() != graph_type::gpoint)
        return nullptr;
    ktDocEditGuard bracket(this, wxGetTranslation("Add Point"));
    ktDocResolveConstraints suspension(this);
    auto point = std::make_shared<ktPoint>(object);
    itemSet_->Add(point);
    auto label = std::make_shared<ktLabel>();
    itemSet_->Add(label);
    label->SetParent(point, 0);
    label->SetBehavior(std::make_shared<ktPointAttachment>());
    Modify(true);
    bracket.unchanged = 0;
    return point;
}

namespace file_ktDocAddPoints
{
// A straight object or a circle: what the draw-point mode checks for parallels.
bool IsLineOrCircle(const KRGObject& object)
{
    return object && (object.as_line() || object->type_code() == graph_type::gcircle);
}

// Two straight objects whose numeric lines run exactly parallel, in the same sense or not.
bool AreParallelLines(const KRGObject& first, const KRGObject& second)
{
    if (!first.as_line() || !second.as_line())
        return false;
    const KRReal angle = angle_between(first.GetLine(), second.GetLine());
    return angle == KRReal(0.0) || angle == KRReal(std::numbers::pi);
}

// The first point item other than the point that stands where it stands.
std::weak_ptr<ktItem> OtherPointAtSamePlace(ktDoc& document, const std::shared_ptr<ktItem>& point)
{
    if (!document.GetItemSet())
        return {};
    for (const std::shared_ptr<ktItem>& item : document.GetItemSet()->GetItems())
        if (dynamic_cast<const ktPoint*>(item.get()) && item->IsEquivalentTo(point))
            return item;
    return {};
}
} // namespace file_ktDocAddPoints

std::weak_ptr<ktItem> ktDoc::AddPointOnObjects(const s_point& position, const KRGObject& first,
                                               const KRGObject& second, KRReal tolerance)
{
    const std::weak_ptr<ktItem> result = AddPoint(position, tolerance);
    if (!file_ktDocAddPoints::IsLineOrCircle(first) || !file_ktDocAddPoints::IsLineOrCircle(second))
    {
        for (const KRGObject* object : {&first, &second})
            if (*object)
                AddIncidence(result, FindItemForObject(*object, true));
        return result;
    }

    std::weak_ptr<ktItem> firstItem = FindItemForObject(first, true);
    std::weak_ptr<ktItem> secondItem = FindItemForObject(second, true);
    // On two parallels the point cannot lie on both unless they coincide: it keeps the
    // infinite line when the other is only a segment or vector, else the first.
    if (file_ktDocAddPoints::AreParallelLines(first, second))
    {
        if (first.as_segment() && !second.as_segment())
            firstItem.reset();
        else
            secondItem.reset();
    }
    if (!firstItem.expired())
        AddIncidence(result, firstItem);
    if (!secondItem.expired())
        AddIncidence(result, secondItem);

    const std::shared_ptr<ktItem> point = result.lock();
    if (!point)
        return result;
    GetEquivalentPointCountVisitor counter(this, point->GetEngineObject());
    WalkAll(counter);
    if (counter.GetCount() <= 1)
        return result;
    // The new point landed on a point that was there already: it goes again, and the caller
    // gets the point that stays rather than a handle to a removed one.
    const std::weak_ptr<ktItem> existing = file_ktDocAddPoints::OtherPointAtSamePlace(*this, point);
    ClearSelection();
    point->SetSelected(true);
    RemoveSelectedItems();
    return existing;
}

namespace file_ktDocAddPoints
{
// An axis without its equation would drift with the figure: it is taken out of the figure
// and the item set again, and the caller gets nothing.
std::weak_ptr<ktItem> AddPointsFixedAxis(ktDoc& document, const s_line& line, int axisKind)
{
    std::weak_ptr<ktItem> axis;
    if (document.AddAxis(axis, line, axisKind))
        return axis;
    if (const std::shared_ptr<ktItem> unfixed = axis.lock())
    {
        const bool wasModified = document.IsModified();
        const KRGObject object = unfixed->GetEngineObject();
        if (document.GetItemSet())
            document.GetItemSet()->Remove(unfixed);
        if (Corvane* engine = object ? document.GetEngine() : nullptr)
            engine->RemoveObject(object, nullptr, false);
        document.Modify(wasModified);
    }
    return {};
}
} // namespace file_ktDocAddPoints

std::weak_ptr<ktItem> ktDoc::AddXAxis()
{
    return file_ktDocAddPoints::AddPointsFixedAxis(*this, s_line(s_vector(0, 1), s_point(0, 0)), 0);
}

std::weak_ptr<ktItem> ktDoc::AddYAxis()
{
    return file_ktDocAddPoints::AddPointsFixedAxis(*this, s_line(s_vector(-1, 0), s_point(0, 0)), 1);
}

void ktDoc::AddAxes()
{
    AddXAxis();
    AddYAxis();
}

wxString ktDoc::StatusText(std::int32_t statusCode)
{
    switch (statusCode)
    {
    case 0:
        return wxGetTranslation("No error");
    case 1:
        return wxGetTranslation("Object not found");
    case 2:
        return wxGetTranslation("Over constrained");
    case 3:
        return wxGetTranslation("Wrong object type");
    default:
        return wxString();
    }
}

ktSelectionType ktDoc::GetSelectionSet()
{
    ktSelectionType type;
    if (selectionList_)
        GetSelectionType(type);
    return type;
}

std::weak_ptr<ktItem> ktDoc::GetSingleSelectedItem()
{
    const std::vector<std::weak_ptr<ktItem>> selection = GetSelectionList();
    return selection.size() == 1 ? selection.front() : std::weak_ptr<ktItem>();
}

bool ktDoc::CopySelectionList(std::vector<std::shared_ptr<ktItem>>& list)
{
    if (!selectionList_)
        return false;
    list.clear();
    for (const std::weak_ptr<ktItem>& item : GetSelectionList())
        if (auto held = item.lock())
            list.push_back(std::move(held));
    return !list.empty();
}

void ktDoc::MoveItemInDrawOrder(const std::shared_ptr<ktItem>& item, int direction, unsigned count)
{
    if (!itemSet_ || !item)
        return;
    const std::vector<std::weak_ptr<ktItem>> items{item};
    for (unsigned step = 0; step < count; ++step)
        itemSet_->Arrange(items, direction);
}
