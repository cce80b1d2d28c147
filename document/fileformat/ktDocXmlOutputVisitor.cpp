// The document writer's item visitor: passes, marking, ids and the common attributes.

#include "document/fileformat/ktDocXmlOutputVisitor.h"

#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktItems.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/Unfinished.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/GraphObject.h"

#include <array>

namespace file_ktDocXmlOutputVisitor
{
bool IsSelectedItem(const std::weak_ptr<ktItem>& item)
{
    const auto held = item.lock();
    return held && held->IsSelected();
}

bool IsSelectedObject(const KRGObject& object)
{
    return object && object.IsSelected();
}
} // namespace file_ktDocXmlOutputVisitor

ktDocXmlOutputVisitor::ktDocXmlOutputVisitor(ktDoc* document, wxXmlOutputStream* stream, bool embedData,
                                             bool selectionOnly)
    : document_(document), stream_(stream), embedData_(embedData), selectionOnly_(selectionOnly)
{
    if (document_)
    {
        std::map<std::shared_ptr<ktItem>, int> positions;
        document_->GetDrawOrderIndices(positions);
        for (const auto& [item, position] : positions)
            drawOrder_.emplace(item, position);
    }
}

bool ktDocXmlOutputVisitor::NextPass()
{
    if (pass_ < WritePass::Done)
        ++pass_;
    return pass_ < WritePass::Done;
}

const wxString& ktDocXmlOutputVisitor::GetPassTitle(int pass)
{
    static const std::array<const char*, WritePass::Done> kTitles = {
        "",          "points",      "lines",           "functions",        "loci",         "arcs",
        "polyline collections",     "polygons",        "envelope",         "constraints",  "mechanics inputs",
        "annotation", "transformations", "measurements", "mechanics outputs", "expressions", "labels",
        "plots and tables"};
    // Made once: a title opens each section of every snapshot, and a text of bytes is converted
    // through the locale each time it becomes a string.
    static const std::array<wxString, WritePass::Done> kTitleStrings = [] {
        std::array<wxString, WritePass::Done> titles;
        for (std::size_t i = 0; i < titles.size(); ++i)
            titles[i] = kTitles[i];
        return titles;
    }();
    static const wxString kNone;
    if (pass < 0 || pass >= WritePass::Done)
        return kNone;
    return kTitleStrings[static_cast<std::size_t>(pass)];
}

void ktDocXmlOutputVisitor::BeginPass()
{
    const wxString& title = GetPassTitle(pass_);
    if (stream_ && !title.empty())
        stream_->WriteBannerComment(title, L"*", 3);
}

ktDocXmlOutputVisitor::Entry& ktDocXmlOutputVisitor::EntryOf(const std::weak_ptr<ktItem>& item)
{
    return entries_[item];
}

bool ktDocXmlOutputVisitor::ShouldWrite(const std::weak_ptr<ktItem>& item)
{
    if (item.expired())
        return false;
    return EntryOf(item).write;
}

void ktDocXmlOutputVisitor::SetWriteFlag(const std::weak_ptr<ktItem>& item, bool value, bool overwrite)
{
    if (item.expired())
        return;
    Entry& entry = EntryOf(item);
    if (entry.decided && !overwrite)
        return;
    entry.write = value;
    entry.decided = true;
}

bool ktDocXmlOutputVisitor::HasSelection()
{
    if (hasSelection_ < 0)
        hasSelection_ = document_ && document_->GetSelectionCount() != 0 ? 1 : 0;
    return hasSelection_ == 1;
}

bool ktDocXmlOutputVisitor::MarkItem(const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktDocXmlOutputVisitor;
    const bool write = !(selectionOnly_ && !IsSelectedItem(item) && HasSelection());
    SetWriteFlag(item, write, false);
    return write;
}

bool ktDocXmlOutputVisitor::MarkAttachedItem(const std::weak_ptr<ktItem>& item)
{
    using namespace file_ktDocXmlOutputVisitor;
    if (!MarkItem(item))
        return false;
    if (!selectionOnly_)
        return true;
    bool write = true;
    if (const auto attached = std::dynamic_pointer_cast<ktAttachedItem>(item.lock()))
        for (int i = 0; i < attached->GetParentCount() && write; ++i)
            write = IsSelectedItem(attached->GetParent(i));
    SetWriteFlag(item, write, true);
    return write;
}

void ktDocXmlOutputVisitor::MarkOwnerOf(const void* object)
{
    if (!document_ || !object)
        return;
    const KRGObject handle(static_cast<gobject*>(const_cast<void*>(object)));
    const std::weak_ptr<ktItem> owner = document_->FindItemForObject(handle, false);
    SetWriteFlag(owner, true, true);
    MarkLabelOf(owner);
}

void ktDocXmlOutputVisitor::MarkLabelOf(const std::weak_ptr<ktItem>& point)
{
    if (!document_ || point.expired())
        return;
    // The document's finder walks every item; pass 0 asks for every point, so the labels are
    // collected once: the first label, in storage order, of each point.
    if (!labelsCollected_)
    {
        labelsCollected_ = true;
        if (ktDoc::ItemSet* items = document_->GetItemSet())
            for (const auto& item : items->GetItems())
                if (const auto* label = dynamic_cast<ktLabel*>(item.get()))
                    if (const auto parent = label->LockParent(0))
                        labels_.emplace(parent, item);
    }
    const auto found = labels_.find(point);
    if (found != labels_.end())
        SetWriteFlag(found->second, true, true);
}

void ktDocXmlOutputVisitor::Mark(ktItem& item, const std::weak_ptr<ktItem>& handle, WriteRule rule)
{
    using namespace file_ktDocXmlOutputVisitor;
    switch (rule)
    {
    case WriteRule::Plain:
        MarkItem(handle);
        return;
    case WriteRule::Attached:
        MarkAttachedItem(handle);
        return;
    case WriteRule::Ends:
        if (MarkItem(handle) && selectionOnly_)
            if (const auto* line = dynamic_cast<ktLine*>(&item))
            {
                MarkOwnerOf(line->GetFirstPointObject());
                MarkOwnerOf(line->GetSecondPointObject());
            }
        return;
    case WriteRule::Circle:
        if (MarkItem(handle) && selectionOnly_)
            if (const auto* circle = dynamic_cast<ktCircle*>(&item);
                circle && circle->GetCenterPoint() && circle->GetRadiusPoint())
            {
                MarkOwnerOf(circle->GetCenterPoint());
                MarkOwnerOf(circle->GetRadiusPoint());
            }
        return;
    case WriteRule::Conic:
        if (MarkItem(handle) && selectionOnly_)
            if (const auto* conic = dynamic_cast<ktConic*>(&item))
            {
                MarkOwnerOf(conic->GetFirstVertex());
                MarkOwnerOf(conic->GetSecondVertex());
                // A parabola's third vertex is its focus again.
                if (conic->GetStoredConicType() != ktConicType::Parabola)
                    MarkOwnerOf(conic->GetThirdVertex());
            }
        return;
    case WriteRule::Polygon:
        if (MarkItem(handle) && selectionOnly_ && document_)
        {
            std::vector<std::weak_ptr<ktItem>> sides;
            item.GetReferencedItems(sides, *document_->CreateItemLookup());
            for (const auto& side : sides)
            {
                SetWriteFlag(side, true, true);
                MarkLabelOf(side);
            }
        }
        return;
    case WriteRule::Point:
        MarkItem(handle);
        MarkLabelOf(handle);
        return;
    case WriteRule::Locus:
        if (MarkItem(handle) && selectionOnly_)
            if (const auto* locus = dynamic_cast<ktLocus*>(&item))
            {
                const KRGObject traced = locus->GetTracedObject();
                if (IsSelectedObject(traced) && document_)
                    SetWriteFlag(document_->FindItemForObject(traced, false), true, true);
            }
        return;
    case WriteRule::Derived:
    {
        if (!selectionOnly_)
        {
            MarkItem(handle);
            return;
        }
        bool all = false;
        if (const auto* parts = dynamic_cast<ktMidpointConstraint*>(&item))
            all = IsSelectedObject(parts->GetFirstPoint()) && IsSelectedObject(parts->GetSecondPoint()) &&
                  IsSelectedObject(parts->GetConstructedObject());
        else if (const auto* bisector = dynamic_cast<ktPerpendicularBisectorConstraint*>(&item))
            all = IsSelectedObject(bisector->GetFirstPoint()) && IsSelectedObject(bisector->GetSecondPoint()) &&
                  IsSelectedObject(bisector->GetConstructedObject());
        else if (document_)
        {
            std::vector<std::weak_ptr<ktItem>> lines;
            item.GetReferencedItems(lines, *document_->CreateItemLookup());
            all = lines.size() == 3;
            for (const auto& line : lines)
                all = all && IsSelectedItem(line);
        }
        if (all)
        {
            item.SetSelected(true);
            MarkItem(handle);
        }
        else
            SetWriteFlag(handle, false, true);
        return;
    }
    case WriteRule::Pair:
        if (MarkItem(handle) && selectionOnly_)
        {
            bool both = false;
            if (const auto* incidence = dynamic_cast<ktIncidence*>(&item))
                both = IsSelectedObject(incidence->GetPointObject()) && IsSelectedObject(incidence->GetCurveObject());
            else if (const auto* tangency = dynamic_cast<ktTangency*>(&item))
                both = IsSelectedObject(tangency->GetFirstCurve()) && IsSelectedObject(tangency->GetSecondCurve());
            SetWriteFlag(handle, both, true);
        }
        return;
    case WriteRule::Lines:
        if (MarkItem(handle) && selectionOnly_)
            if (const auto* perpendicular = dynamic_cast<ktPerpendicular*>(&item))
            {
                const auto first = perpendicular->GetFirstItem().lock();
                const auto second = perpendicular->GetSecondItem().lock();
                if (first && second)
                    SetWriteFlag(handle, first->IsSelected() && second->IsSelected(), true);
            }
        return;
    case WriteRule::FunctionEquation:
    {
        if (!selectionOnly_)
        {
            MarkAttachedItem(handle);
            return;
        }
        bool write = item.IsSelected();
        const auto* attached = dynamic_cast<ktAttachedItem*>(&item);
        if (!write && attached && attached->GetParentCount() == 1 && IsSelectedItem(attached->GetParent(0)))
        {
            write = true;
            heldSelection_.push_back(handle);
        }
        SetWriteFlag(handle, write, true);
        return;
    }
    }
}

void ktDocXmlOutputVisitor::MarkItems(ktDoc& document)
{
    // Sees every item first, whatever its kind, and hands it on to the writer.
    class Noting : public ktItemVisitor
    {
    public:
        explicit Noting(ktDocXmlOutputVisitor& writer) : writer_(writer) {}
        void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override
        {
            writer_.visiting_ = handle;
            item.Accept(writer_, handle);
            writer_.visiting_.reset();
        }

    private:
        ktDocXmlOutputVisitor& writer_;
    };
    pass_ = WritePass::Marking;
    Noting noting(*this);
    document.VisitItems(noting, ktDoc::VisitOrder::Storage);
}

void ktDocXmlOutputVisitor::VisitPassItems()
{
    if (pass_ <= WritePass::Marking || pass_ >= WritePass::Done)
        return;
    for (const std::weak_ptr<ktItem>& handle : passItems_[static_cast<std::size_t>(pass_)])
    {
        // Held for the call, and left out as the item set's walk leaves it out.
        const std::shared_ptr<ktItem> held = handle.lock();
        if (held && !held->HasMissingParent())
            held->Accept(*this, handle);
    }
}

bool ktDocXmlOutputVisitor::Gate(ktItem& item, const std::weak_ptr<ktItem>& handle, int pass, WriteRule rule)
{
    if (pass_ == WritePass::Marking)
    {
        if (pass > WritePass::Marking && pass < WritePass::Done && !visiting_.expired())
        {
            std::vector<std::weak_ptr<ktItem>>& noted = passItems_[static_cast<std::size_t>(pass)];
            const bool same = !noted.empty() && !noted.back().owner_before(visiting_) &&
                              !visiting_.owner_before(noted.back());
            if (!same)
                noted.push_back(visiting_);
        }
        Entry& entry = EntryOf(handle);
        if (entry.id == 0)
            entry.id = nextId_++;
        Mark(item, handle, rule);
        return false;
    }
    return pass_ == pass && ShouldWrite(handle);
}

std::uint32_t ktDocXmlOutputVisitor::GetOwnerId(const void* object)
{
    if (!document_ || !object)
        return 0;
    const KRGObject handle(static_cast<gobject*>(const_cast<void*>(object)));
    return GetItemId(document_->FindItemForObject(handle, false));
}

void ktDocXmlOutputVisitor::WriteParents(ktAttachedItem& item)
{
    if (!stream_)
        return;
    for (int i = 0; i < item.GetParentCount(); ++i)
    {
        stream_->StartElement("parent");
        stream_->WriteAttribute("id", GetItemId(item.GetParent(i)));
        stream_->EndElement();
    }
}

void ktDocXmlOutputVisitor::EndItemElement(ktItem& item)
{
    if (!stream_)
        return;
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    stream_->EndElement();
}

std::uint32_t ktDocXmlOutputVisitor::GetItemId(const std::weak_ptr<ktItem>& item)
{
    if (item.expired())
        return 0;
    Entry& entry = EntryOf(item);
    if (entry.id == 0)
        entry.id = nextId_++;
    return entry.id;
}

int ktDocXmlOutputVisitor::GetItemIndex(const std::weak_ptr<ktItem>& item) const
{
    if (!document_)
        return -1;
    if (!engineIndex_)
        engineIndex_ = document_->EngineObjectIndexer();
    return engineIndex_(item);
}

int ktDocXmlOutputVisitor::GetDrawIndex(const std::weak_ptr<ktItem>& item) const
{
    if (item.expired())
        return -1;
    const auto found = drawOrder_.find(item);
    return found == drawOrder_.end() ? 0 : found->second;
}

void ktDocXmlOutputVisitor::WriteColourAttribute(const wxColour& colour, const wxString& name)
{
    if (stream_)
        ::WriteColourAttribute(*stream_, name, colour);
}

s_point ktDocXmlOutputVisitor::WriteAttachment(ktAttachedItem& item)
{
    if (stream_)
        WriteAttachMode(*stream_, item.GetPlacementMode());
    return item.GetAttachmentPoint(1);
}

bool ktDocXmlOutputVisitor::IsGroupWritten(const ktDisplayProperties& properties, ktDisplayKind kind,
                                           ktPropertyMask flags)
{
    return ::IsGroupWritten(properties, kind, flags);
}

void ktDocXmlOutputVisitor::WriteDisplayProperties(const ktDisplayProperties& properties, ktDisplayKind kind)
{
    if (stream_)
        WriteDisplayPropertyGroups(*stream_, properties, kind);
}

void ktDocXmlOutputVisitor::SetHeldSelection(bool on)
{
    for (const auto& item : heldSelection_)
        if (const auto held = item.lock())
            held->SetSelected(on);
}

void ktDocXmlOutputVisitor::VisitItem(ktItem&, const std::weak_ptr<ktItem>&) {}

// --- one operation per item class: its pass and its marking rule ---

void ktDocXmlOutputVisitor::VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Functions, WriteRule::Plain))
        WriteFunction(item, handle);
}

void ktDocXmlOutputVisitor::VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Functions, WriteRule::Plain))
        WriteFunction(item, handle);
}

void ktDocXmlOutputVisitor::VisitLine(ktLine& item, const std::weak_ptr<ktItem>& handle)
{
    // A plain line is no element of its own.
    VisitItem(item, handle);
}

void ktDocXmlOutputVisitor::VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Functions, WriteRule::Plain))
        WriteFunction(item, handle);
}

void ktDocXmlOutputVisitor::VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Functions, WriteRule::Plain))
        WriteFunction(item, handle);
}

