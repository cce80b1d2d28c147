// The constraint elements without a value: their writing and their reading.

#include "document/fileformat/ktDocXmlConstraintElements.h"

#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktItemLock.h"
#include "document/items/ktPerpendicular.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <memory>
#include <vector>

namespace file_ktDocXmlConstraintElements
{
// A relation between items the element names in attributes, built at its start: the item
// (or none) is registered under the element's id with its engine index and becomes current,
// so the display-property groups nested in the element act on it.
class RelationHandler : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) final
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        // An item element sees no stored value of the element before it.
        reader->ClearExpressions();
        const std::weak_ptr<ktItem> item = Build(*document, attributes);
        reader->RegisterItem(AttributeText(attributes, "id"), item, ParseInt(AttributeText(attributes, "index")));
        // Older texts wrote none for the midpoint and bisector constraints: -1, as for any
        // other element without one.
        reader->SetDrawIndex(ParseInt(AttributeText(attributes, "draw_index")));
    }

protected:
    virtual std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) = 0;

    // The item registered earlier under the id the attribute names; empty for any other text.
    std::weak_ptr<ktItem> Reference(wxStringToStringHashMap& attributes, const char* name) const
    {
        const wxString id = AttributeText(attributes, name);
        return id.empty() ? std::weak_ptr<ktItem>() : reader->FindItem(id);
    }
};

// A group of members listed in "child" (or "parent") children, built at its end one pair of
// consecutive members after the other, so that the document's group manager chains them.
class GroupHandler : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) final
    {
        if (!GetDocument())
            return;
        id_ = AttributeText(attributes, "id");
        mark_ = ParseInt(AttributeText(attributes, "index"));
        reader->RegisterItem(element, {}, -1);
        drawIndex = ParseInt(AttributeText(attributes, "draw_index"));
        reader->ClearAllChildValues();
        reader->ClearExpressions();
    }

    void EndElement(const wxString&, wxString) final
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const int count = reader->CountChildValues(ktDocXmlParser::kParentKey);
        if (count < 2)
            return;
        std::weak_ptr<ktItem> previous = reader->FindItem(reader->GetParentId(0));
        std::weak_ptr<ktItem> last;
        for (int i = 1; i < count; ++i)
        {
            const std::weak_ptr<ktItem> current = reader->FindItem(reader->GetParentId(i));
            last = Join(*document, previous, current);
            previous = current;
        }
        if (ktMultiConstraintBase* group = AsGroup(last))
        {
            group->index = mark_;
            ApplyDisplayProperties(last, reader->GetDisplayProperties());
        }
        reader->RegisterItem(id_, last, -1);
        reader->SetDrawIndex(drawIndex);
    }

protected:
    virtual std::weak_ptr<ktItem> Join(ktDoc& document, const std::weak_ptr<ktItem>& first,
                                       const std::weak_ptr<ktItem>& second) = 0;
    // The group, when the item is one of the element's class.
    virtual ktMultiConstraintBase* AsGroup(const std::weak_ptr<ktItem>& item) const = 0;

private:
    wxString id_;
    int mark_ = -1;
};
} // namespace file_ktDocXmlConstraintElements

class DXH_Incidence : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        reader->ClearExpressions();
        const wxString pointId = AttributeText(attributes, "point");
        const wxString curveId = AttributeText(attributes, "curve");
        const std::weak_ptr<ktItem> point = pointId.empty() ? std::weak_ptr<ktItem>() : reader->FindItem(pointId);
        const std::weak_ptr<ktItem> curve = curveId.empty() ? std::weak_ptr<ktItem>() : reader->FindItem(curveId);
        std::weak_ptr<ktItem> item = document->AddIncidence(point, curve);
        if (item.expired())
            item = FindPointOnCurve(*document, point, curve);
        reader->RegisterItem(AttributeText(attributes, "id"), item, ParseInt(AttributeText(attributes, "index")));
        reader->SetDrawIndex(ParseInt(AttributeText(attributes, "draw_index")));
    }

private:
    // The edit finds an earlier incidence only when it is a plain incidence edge; the one an
    // arc puts on each end point for a conic is a point-on-curve edge, which the engine will
    // not make twice. That one is the element's item.
    static std::weak_ptr<ktItem> FindPointOnCurve(ktDoc& document, const std::weak_ptr<ktItem>& point,
                                                  const std::weak_ptr<ktItem>& curve)
    {
        const std::shared_ptr<ktItem> p = point.lock();
        const std::shared_ptr<ktItem> c = curve.lock();
        if (!p || !c || !document.GetItemSet())
            return {};
        const KRGObject pointObject = p->GetEngineObject();
        const KRGObject curveObject = c->GetEngineObject();
        if (!pointObject || !curveObject)
            return {};
        for (const auto& item : document.GetItemSet()->GetItems())
            if (const auto* incidence = dynamic_cast<ktIncidence*>(item.get()))
                if (incidence->GetPointObject().Get() == pointObject.Get() &&
                    incidence->GetCurveObject().Get() == curveObject.Get())
                    return item;
        return {};
    }
};

// Appends the id text, as it is, to the enclosing element's list of parents.
class DXH_Parent : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (GetDocument())
            reader->AddChildValue(ktDocXmlParser::kParentKey,
                                  AttributeText(attributes, "id"));
    }
};

// The same for the members of a group.
class DXH_Child : public DXH_Parent
{
public:
    using DXH_Parent::DXH_Parent;
};

class DXH_Tangency : public file_ktDocXmlConstraintElements::RelationHandler
{
public:
    using RelationHandler::RelationHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        // A contact point that does not resolve (0 names none) leaves the tangency without one.
        return document.AddTangency(Reference(attributes, "object1"), Reference(attributes, "object2"),
                                    Reference(attributes, "point"));
    }
};

class DXH_Perpendicular : public file_ktDocXmlConstraintElements::RelationHandler
{
public:
    using RelationHandler::RelationHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        return document.AddPerpendicularConstraint(Reference(attributes, "line1"), Reference(attributes, "line2"));
    }
};

class DXH_MidpointConstraint : public file_ktDocXmlConstraintElements::RelationHandler
{
public:
    using RelationHandler::RelationHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        return document.AddMidpointConstraint(Reference(attributes, "pt1"), Reference(attributes, "pt2"),
                                              Reference(attributes, "midpoint"));
    }
};

class DXH_PerpendicularBisectorConstraint : public file_ktDocXmlConstraintElements::RelationHandler
{
public:
    using RelationHandler::RelationHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        return document.AddPerpendicularBisectorConstraint(Reference(attributes, "pt1"), Reference(attributes, "pt2"),
                                                           Reference(attributes, "bisector"));
    }
};

class DXH_AngleBisectorConstraint : public file_ktDocXmlConstraintElements::RelationHandler
{
public:
    using RelationHandler::RelationHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        // Bit 0 tells the side of the first line, bit 1 that of the second; a quadrant that
        // does not read keeps both sides forward, as a bisector made without a choice has them.
        const int bits = ReadInt(AttributeText(attributes, "quadrant")).value_or(3);
        vnAngleQuadrant quadrant;
        quadrant.firstForward = (bits & 1) != 0;
        quadrant.secondForward = (bits & 2) != 0;
        return document.AddAngleBisectorConstraint(Reference(attributes, "line1"), Reference(attributes, "line2"),
                                                   Reference(attributes, "bisector"), quadrant);
    }
};

class DXH_CongruenceConstraint : public file_ktDocXmlConstraintElements::GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    std::weak_ptr<ktItem> Join(ktDoc& document, const std::weak_ptr<ktItem>& first,
                               const std::weak_ptr<ktItem>& second) override
    {
        return document.AddCongruenceConstraint(first, second, false);
    }
    ktMultiConstraintBase* AsGroup(const std::weak_ptr<ktItem>& item) const override
    {
        return ktItemLock<ktCongruenceConstraint>(item).Get();
    }
};

class DXH_ParallelConstraint : public file_ktDocXmlConstraintElements::GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    std::weak_ptr<ktItem> Join(ktDoc& document, const std::weak_ptr<ktItem>& first,
                               const std::weak_ptr<ktItem>& second) override
    {
        return document.AddParallelConstraint(first, second, false);
    }
    ktMultiConstraintBase* AsGroup(const std::weak_ptr<ktItem>& item) const override
    {
        return ktItemLock<ktParallelConstraint>(item).Get();
    }
};

void RegisterConstraintElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("incidence", std::make_shared<DXH_Incidence>(&reader));
    reader.RegisterHandler("tangency", std::make_shared<DXH_Tangency>(&reader));
    reader.RegisterHandler("perpendicular", std::make_shared<DXH_Perpendicular>(&reader));
    reader.RegisterHandler("midpoint_constraint", std::make_shared<DXH_MidpointConstraint>(&reader));
    reader.RegisterHandler("angle_bisector_constraint", std::make_shared<DXH_AngleBisectorConstraint>(&reader));
    reader.RegisterHandler("perpendicular_bisector_constraint",
                           std::make_shared<DXH_PerpendicularBisectorConstraint>(&reader));
    reader.RegisterHandler("congruence_constraint", std::make_shared<DXH_CongruenceConstraint>(&reader));
    reader.RegisterHandler("parallel_constraint", std::make_shared<DXH_ParallelConstraint>(&reader));
    reader.RegisterHandler("parent", std::make_shared<DXH_Parent>(&reader));
    reader.RegisterHandler("child", std::make_shared<DXH_Child>(&reader));
}

void ktDocXmlOutputVisitor::VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Pair) || !stream_ || !document_)
        return;
    stream_->StartElement("incidence");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("point", GetOwnerId(item.GetPointObject().Get()));
    stream_->WriteAttribute("curve", GetOwnerId(item.GetCurveObject().Get()));
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitTangency(ktTangency& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Pair) || !stream_ || !document_)
        return;
    stream_->StartElement("tangency");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("object1", GetOwnerId(item.GetFirstCurve().Get()));
    stream_->WriteAttribute("object2", GetOwnerId(item.GetSecondCurve().Get()));
    // 0 for the tangency edges, which have no point of their own.
    stream_->WriteAttribute("point", GetOwnerId(item.GetTangentPoint().Get()));
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitPerpendicularConstraint(ktPerpendicularConstraint& item,
                                                         const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Lines) || !stream_ || !document_)
        return;
    stream_->StartElement("perpendicular");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("line1", GetItemId(item.GetFirstItem()));
    stream_->WriteAttribute("line2", GetItemId(item.GetSecondItem()));
    EndItemElement(item);
}

// The draw index is written for these three too, after the engine index: without it their
// place in the drawing order was lost at every undo.
void ktDocXmlOutputVisitor::VisitMidpointConstraint(ktMidpointConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Derived) || !stream_ || !document_)
        return;
    stream_->StartElement("midpoint_constraint");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("pt1", GetOwnerId(item.GetFirstPoint().Get()));
    stream_->WriteAttribute("pt2", GetOwnerId(item.GetSecondPoint().Get()));
    stream_->WriteAttribute("midpoint", GetOwnerId(item.GetConstructedObject().Get()));
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitPerpendicularBisectorConstraint(ktPerpendicularBisectorConstraint& item,
                                                                 const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Derived) || !stream_ || !document_)
        return;
    stream_->StartElement("perpendicular_bisector_constraint");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("pt1", GetOwnerId(item.GetFirstPoint().Get()));
    stream_->WriteAttribute("pt2", GetOwnerId(item.GetSecondPoint().Get()));
    stream_->WriteAttribute("bisector", GetOwnerId(item.GetConstructedObject().Get()));
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitAngleBisectorConstraint(ktAngleBisectorConstraint& item,
                                                         const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Derived) || !stream_ || !document_)
        return;
    const KRGObject object = item.GetEngineObject();
    const auto* bisector = object && object->type_code() == graph_type::gangle_bisector
                               ? dynamic_cast<const gangle_bisector*>(object.Get())
                               : nullptr;
    // The sides as the adding edit turned them into the engine's selectors, from the first
    // line and the second in that order: read back, the same edit makes the same selectors.
    // (The item's own quadrant reads the lines the other way round and so gives the opposite
    // flags for most pairs of lines.) Both sides forward without the engine object.
    vnAngleQuadrant quadrant;
    if (bisector && bisector->first_part() && bisector->second_part())
        quadrant.SetFromLineSides(bisector->first_part()->line(), bisector->second_part()->line(),
                                  bisector->selector1, bisector->selector2);
    stream_->StartElement("angle_bisector_constraint");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("line1", GetOwnerId(bisector ? bisector->first_part() : nullptr));
    stream_->WriteAttribute("line2", GetOwnerId(bisector ? bisector->second_part() : nullptr));
    stream_->WriteAttribute("bisector", GetOwnerId(bisector ? bisector->derived_part() : nullptr));
    stream_->WriteAttribute("quadrant",
                            static_cast<std::int32_t>((quadrant.firstForward ? 1 : 0) + (quadrant.secondForward ? 2 : 0)));
    EndItemElement(item);
}

namespace file_ktDocXmlConstraintElements
{
// One "child" per member of the group, in the group's order: each the item that owns it.
template <class Owner>
void WriteMembers(wxXmlOutputStream& stream, const ktMultiConstraintBase& group, Owner ownerId)
{
    std::vector<KRGObject> members;
    group.CollectObjects(members, false);
    for (const KRGObject& member : members)
    {
        stream.StartElement("child");
        stream.WriteAttribute("id", ownerId(member.Get()));
        stream.EndElement();
    }
}
} // namespace file_ktDocXmlConstraintElements

void ktDocXmlOutputVisitor::VisitCongruenceConstraint(ktCongruenceConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Plain) || !stream_ || !document_)
        return;
    stream_->StartElement("congruence_constraint");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(item.index));
    file_ktDocXmlConstraintElements::WriteMembers(*stream_, item, [this](const gobject* object) { return GetOwnerId(object); });
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitParallelConstraint(ktParallelConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Plain) || !stream_ || !document_)
        return;
    stream_->StartElement("parallel_constraint");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(item.index));
    file_ktDocXmlConstraintElements::WriteMembers(*stream_, item, [this](const gobject* object) { return GetOwnerId(object); });
    EndItemElement(item);
}
