// The polygon, n-gon, curve-approximation and label elements: their writing and their reading.

#include "document/fileformat/ktDocXmlShapeElements.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlBoxElements.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktItemLock.h"
#include "document/items/ktLabel.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDoc.h"
#include "engine/core/RValue.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Variables.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymVertices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace file_ktDocXmlShapeElements
{
using Handler = ktDocXmlParser::ktDocXmlHandler;

double ShapeReal(const KRReal& value)
{
    return value.IsFinite() ? value.value : std::numeric_limits<double>::quiet_NaN();
}

// The engine's own n-gon, approximation and polygon classes, by their type codes.
SymGNgon* EngineNgon(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gngon ? dynamic_cast<SymGNgon*>(object.Get()) : nullptr;
}

SymGCurveApproximation* EngineApproximation(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gcurve_approximation
               ? dynamic_cast<SymGCurveApproximation*>(object.Get())
               : nullptr;
}

gcurvilinear_polygon* EnginePolygon(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gcurvilinear_polygon
               ? dynamic_cast<gcurvilinear_polygon*>(object.Get())
               : nullptr;
}

// The stored value's first form, when it is a scalar with a node.
std::optional<SymScalar> StoredCount(const ktDocXmlParser& reader, const wxString& name)
{
    const SymExpression form = reader.GetValue(name).GetExpression(0);
    const SymScalar* scalar = form.IsEmpty() ? nullptr : ScalarIn(form);
    if (!scalar || !scalar->Node())
        return std::nullopt;
    return *scalar;
}

// The ids collected under the key, each resolved; an unknown id stays as an empty handle, so
// that the positions keep their vertex numbers.
std::vector<std::weak_ptr<ktItem>> CollectedItems(const ktDocXmlParser& reader, const wxString& key)
{
    std::vector<std::weak_ptr<ktItem>> items;
    const int count = reader.CountChildValues(key);
    items.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        items.push_back(reader.FindItem(reader.GetChildValue(key, i)));
    return items;
}

// The vertex points of an n-gon's or approximation's engine object, in vertex order.
std::vector<gobject*> ChainVertices(const KRGObject& object)
{
    if (const SymGNgon* ngon = EngineNgon(object))
        return ngon->CollectVertices();
    if (const SymGCurveApproximation* approximation = EngineApproximation(object))
        return approximation->CollectPoints();
    return {};
}

void WriteVertexList(ktDocXmlOutputVisitor& visitor, const char* element, const std::vector<gobject*>& vertices)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    for (gobject* vertex : vertices)
    {
        stream.StartElement(element);
        stream.WriteAttribute("id", visitor.GetOwnerId(vertex));
        stream.WriteAttribute("type", "point");
        stream.EndElement();
    }
}

// What an n-gon and a curve approximation share in their reading: the element's id, index,
// label place and stored state at the start, the vertices and the count as children, and the
// item built at the end, placed, dressed and registered.
//
// The stored indices come from outside: the vertex list read must be the one the writer
// writes for them (max_vertex + 1 points, and one more for an open approximation's end), or
// nothing is built. So a huge max_vertex, or a list that does not match it, never reaches
// the engine.
class ChainHandler : public Handler
{
public:
    using Handler::Handler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        id_ = AttributeText(attributes, "id");
        index_ = ParseInt(AttributeText(attributes, "index"));
        place_ = s_point(0.0, 0.0);
        hasPlace_ = ParsePoint(AttributeText(attributes, "x"), AttributeText(attributes, "y"), place_);
        maxIndex_ = ReadInt(AttributeText(attributes, "max_index"));
        maxVertex_ = ReadInt(AttributeText(attributes, "max_vertex"));
        ReadOwn(attributes);
        reader->RegisterItem(element, {}, -1);
        drawIndex = ParseInt(AttributeText(attributes, "draw_index"));
        reader->ClearAllChildValues();
        reader->ClearExpressions();
    }

    void EndElement(const wxString&, wxString) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const std::optional<SymScalar> count = StoredCount(*reader, CountName());
        if (!count)
            return;
        const std::vector<std::weak_ptr<ktItem>> vertices = CollectedItems(*reader, L"point");
        const std::weak_ptr<ktItem> item = Build(*document, *count, vertices);
        if (item.expired())
            return;
        if (hasPlace_)
            SetAttachedPosition(item, place_);
        ApplyDisplayProperties(item, reader->GetDisplayProperties());
        reader->RegisterItem(id_, item, index_);
        reader->SetDrawIndex(drawIndex);
    }

protected:
    virtual const wchar_t* CountName() const = 0;
    virtual void ReadOwn(wxStringToStringHashMap&) {}
    virtual std::weak_ptr<ktItem> Build(ktDoc& document, const SymScalar& count,
                                        const std::vector<std::weak_ptr<ktItem>>& vertices) = 0;

    // Whether the stored indices fit a vertex list of that many entries, the one more the
    // writer adds taken as extra.
    bool IndicesFit(std::size_t listed, int extra) const
    {
        if (!maxIndex_ || !maxVertex_ || *maxIndex_ < 0 || *maxVertex_ < *maxIndex_)
            return false;
        return static_cast<std::int64_t>(listed) == static_cast<std::int64_t>(*maxVertex_) + 1 + extra;
    }

    wxString id_;
    int index_ = -1;
    s_point place_{0.0, 0.0};
    bool hasPlace_ = false;
    std::optional<int> maxIndex_;
    std::optional<int> maxVertex_;
};
} // namespace file_ktDocXmlShapeElements

using file_ktDocXmlShapeElements::ChainHandler;

class DXH_Ngon : public ChainHandler
{
public:
    using ChainHandler::ChainHandler;

protected:
    const wchar_t* CountName() const override { return L"sides"; }
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        centre_ = AttributeText(attributes, "center_pt");
        radius_ = AttributeText(attributes, "radius_pt");
        lastSide_ = ParseBool(AttributeText(attributes, "last_seg_exists")) ? 1 : 0;
    }
    std::weak_ptr<ktItem> Build(ktDoc& document, const SymScalar& count,
                                const std::vector<std::weak_ptr<ktItem>>& vertices) override
    {
        // The edit takes a whole number of sides; a number outside its range builds nothing.
        // A count that is an expression (a variable, say) is made with the number it has now,
        // or with the vertices listed when it has none yet, and then given back its expression,
        // which the edit alone would lose.
        const bool expression =
            !RVInteger::From(count.Node()) && !RVReal::From(count.Node()) && !RVRational::From(count.Node());
        double sides = count.Node()->NumericValue().value;
        const bool usable =
            std::isfinite(sides) && sides >= 1.0 && sides <= static_cast<double>(ktDoc::MaximumNgonCount);
        if (!usable && !expression)
            return {};
        if (!usable)
            sides = static_cast<double>(std::clamp<std::size_t>(vertices.size(), 3, ktDoc::MaximumNgonCount));
        const int whole = static_cast<int>(std::lround(sides));
        const std::weak_ptr<ktItem> centre = reader->FindItem(centre_);
        const std::weak_ptr<ktItem> radius = reader->FindItem(radius_);
        std::weak_ptr<ktItem> ngon;
        // Without stored vertices the stored state is not used: the edit makes the n-gon anew.
        if (vertices.empty() && !maxVertex_)
            ngon = document.AddNgon(centre, radius, whole);
        else if (IndicesFit(vertices.size(), 0))
            ngon = document.AddNgon(centre, radius, whole, vertices, *maxIndex_, *maxVertex_, lastSide_);
        if (expression && !ngon.expired())
        {
            SymScalar given = count;
            // A variable without a usable value yet starts at the count made, as a symbol
            // typed for the count does.
            if (!usable && RVVariable::From(given.Node()))
                given.SetValue(KRReal(sides));
            document.SetNgonValue(ngon, SymExpression(given), false);
        }
        return ngon;
    }

private:
    wxString centre_;
    wxString radius_;
    int lastSide_ = 0;
};

class DXH_CurveApproximation : public ChainHandler
{
public:
    using ChainHandler::ChainHandler;

protected:
    const wchar_t* CountName() const override { return L"n"; }
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        curve_ = AttributeText(attributes, "curve");
        closed_ = ParseBool(AttributeText(attributes, "closed"));
        indeterminate_ = ParseBool(AttributeText(attributes, "indeterminate_seg")) ? 1 : 0;
    }
    std::weak_ptr<ktItem> Build(ktDoc& document, const SymScalar& count,
                                const std::vector<std::weak_ptr<ktItem>>& vertices) override
    {
        // An open chain lists its end point after the samples.
        if (!IndicesFit(vertices.size(), closed_ ? 0 : 1))
            return {};
        return document.AddCurveApproximation(reader->FindItem(curve_), count, vertices, closed_, *maxVertex_,
                                              *maxIndex_, indeterminate_);
    }

private:
    wxString curve_;
    bool closed_ = false;
    int indeterminate_ = 0;
};

// The vertices of an n-gon and of an approximation: each adds its id under its type word.
class DXH_NgonItem : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (GetDocument())
            reader->AddChildValue(AttributeText(attributes, "type"), AttributeText(attributes, "id"));
    }
};

class DXH_CurveApproximationItem : public DXH_NgonItem
{
public:
    using DXH_NgonItem::DXH_NgonItem;
};

class DXH_PolygonSegment : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        reader->AddPolygonSegment(reader->FindItem(AttributeText(attributes, "pt1")),
                                  reader->FindItem(AttributeText(attributes, "pt2")),
                                  reader->FindItem(AttributeText(attributes, "segment_object")),
                                  AttributeText(attributes, "type"));
    }
};

class DXH_Polygon : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        id_ = AttributeText(attributes, "id");
        drawIndex = ParseInt(AttributeText(attributes, "draw_index"));
        reader->RegisterItem(element, {}, -1);
        reader->GetPolygonSegments().clear();
        reader->ClearAllChildValues();
    }

    void EndElement(const wxString&, wxString) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const std::vector<ktDocXmlParser::PolygonSegment> records = reader->GetPolygonSegments();
        reader->GetPolygonSegments().clear();
        document->ClearSelection();
        std::weak_ptr<ktItem> polygon;
        if (!records.empty())
            polygon = document->AddPolygon(Edges(records), References(records));
        else
            polygon = FromVertices(*document);
        document->ClearSelection();
        if (polygon.expired())
            return;
        const ktDisplayProperties record = reader->GetDisplayProperties();
        reader->RegisterItem(id_, polygon, -1);
        reader->SetDrawIndex(drawIndex);
        ApplyDisplayProperties(polygon, record);
        LinkChains(polygon, records);
    }

private:
    static std::vector<ktDoc::PolygonEdge> Edges(const std::vector<ktDocXmlParser::PolygonSegment>& records)
    {
        std::vector<ktDoc::PolygonEdge> edges;
        edges.reserve(records.size());
        for (const auto& record : records)
            edges.push_back({record.first, record.second, record.segment, record.kind});
        return edges;
    }

    static std::vector<std::weak_ptr<ktItem>> References(const std::vector<ktDocXmlParser::PolygonSegment>& records)
    {
        std::vector<std::weak_ptr<ktItem>> references;
        for (const auto& record : records)
        {
            references.push_back(record.first);
            references.push_back(record.second);
        }
        return references;
    }

    // The older form: the vertices are the parents, those that name an item, in order.
    std::weak_ptr<ktItem> FromVertices(ktDoc& document) const
    {
        std::vector<KRGObject> objects;
        std::vector<std::weak_ptr<ktItem>> vertices;
        const int count = reader->CountChildValues(ktDocXmlParser::kParentKey);
        for (int i = 0; i < count; ++i)
        {
            const std::weak_ptr<ktItem> vertex = reader->FindItem(reader->GetParentId(i));
            const std::shared_ptr<ktItem> held = vertex.lock();
            if (!held)
                continue;
            objects.push_back(held->GetEngineObject());
            vertices.push_back(vertex);
        }
        if (objects.empty())
            return {};
        return document.AddPolygon(objects, vertices);
    }

    // A polygon that runs along every side of an n-gon or approximation becomes that
    // chain's polygon: as many pieces as the chain has vertices, each starting at one of them.
    static void LinkChains(const std::weak_ptr<ktItem>& polygon,
                           const std::vector<ktDocXmlParser::PolygonSegment>& records)
    {
        using namespace file_ktDocXmlShapeElements;
        for (const auto& record : records)
        {
            if (record.kind != ktPolygonSegmentKind::Curve && record.kind != ktPolygonSegmentKind::NgonSide)
                continue;
            ktItemLock<ktPolyLineCollection> chain(record.segment);
            if (!chain)
                continue;
            std::vector<gobject*> vertices = ChainVertices(chain->GetEngineObject());
            vertices.erase(std::remove(vertices.begin(), vertices.end(), nullptr), vertices.end());
            if (vertices.size() != records.size())
                continue;
            const bool along = std::all_of(records.begin(), records.end(), [&vertices](const auto& piece) {
                const std::shared_ptr<ktItem> start = piece.first.lock();
                const KRGObject object = start ? start->GetEngineObject() : KRGObject();
                return object && std::find(vertices.begin(), vertices.end(), object.Get()) != vertices.end();
            });
            if (along)
                chain->polygon = polygon;
        }
    }

    wxString id_;
};

class DXH_Label : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        hasPlace_ = ParsePoint(AttributeText(attributes, "x"), AttributeText(attributes, "y"), place_);
        state = ParseAttachMode(attributes);
        drawIndex = ParseInt(AttributeText(attributes, "draw_index"));
        // No item is current while the groups and the parents are read.
        reader->RegisterItem(name, {}, -1);
        reader->ClearAllChildValues();
    }

    void EndElement(const wxString& name, wxString) override
    {
        if (!GetDocument())
            return;
        const std::weak_ptr<ktItem> label = reader->FindLabelOfParent();
        if (label.expired())
            return;
        // The record the groups built goes first: making the label current clears it.
        const ktDisplayProperties record = reader->GetDisplayProperties();
        reader->RegisterItem(name, label, -1);
        reader->SetDrawIndex(drawIndex);
        ApplyAttachMode(label);
        // A place that does not read leaves the label where its point put it.
        if (hasPlace_)
            SetAttachedPosition(label, place_);
        ApplyDisplayProperties(label, record);
    }

private:
    s_point place_;
    bool hasPlace_ = false;
};

void RegisterShapeElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("polygon", std::make_shared<DXH_Polygon>(&reader));
    reader.RegisterHandler("polygon_segment", std::make_shared<DXH_PolygonSegment>(&reader));
    reader.RegisterHandler("ngon", std::make_shared<DXH_Ngon>(&reader));
    reader.RegisterHandler("ngon_item", std::make_shared<DXH_NgonItem>(&reader));
    reader.RegisterHandler("curve_approximation", std::make_shared<DXH_CurveApproximation>(&reader));
    reader.RegisterHandler("curve_approximation_item", std::make_shared<DXH_CurveApproximationItem>(&reader));
    reader.RegisterHandler("label", std::make_shared<DXH_Label>(&reader));
    RegisterBoxElements(reader);
}

// --- writing ---

void ktDocXmlOutputVisitor::VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlShapeElements;
    if (!Gate(item, handle, WritePass::PolyLines, WriteRule::Attached) || !stream_)
        return;
    const SymGNgon* ngon = EngineNgon(item.GetEngineObject());
    stream_->StartElement("ngon");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("center_pt", GetItemId(item.GetFirstPointItem()));
    stream_->WriteAttribute("radius_pt", GetItemId(item.GetSecondPointItem()));
    // The items carry no symbol of their own; the attribute is kept for readers that expect it.
    stream_->WriteAttribute("symbol_index", std::uint32_t{0});
    if (ngon)
    {
        stream_->WriteAttribute("max_index", static_cast<std::int32_t>(ngon->HighestRealisedIndex()));
        stream_->WriteAttribute("max_vertex", static_cast<std::int32_t>(ngon->HighestCreatedIndex()));
        stream_->WriteAttribute("last_seg_exists", static_cast<std::int32_t>(ngon->HasClosingSide() ? 1 : 0));
    }
    const s_point place = WriteAttachment(item);
    stream_->WriteAttribute("x", ShapeReal(place.x));
    stream_->WriteAttribute("y", ShapeReal(place.y));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    const SymScalar sides = item.GetCount();
    if (sides.Node())
        WriteValueExpressions("sides", ktValue(SymExpression(sides), 0));
    if (ngon)
        WriteVertexList(*this, "ngon_item", ngon->CollectVertices());
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitCurveApproximation(ktCurveApproximation& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlShapeElements;
    if (!Gate(item, handle, WritePass::PolyLines, WriteRule::Attached) || !stream_)
        return;
    const SymGCurveApproximation* approximation = EngineApproximation(item.GetEngineObject());
    stream_->StartElement("curve_approximation");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("curve", GetItemId(item.curve));
    if (approximation)
    {
        stream_->WriteAttribute("closed", static_cast<std::int32_t>(approximation->closed() ? 1 : 0));
        stream_->WriteAttribute("max_index", static_cast<std::int32_t>(approximation->HighestRealisedIndex()));
        stream_->WriteAttribute("max_vertex", static_cast<std::int32_t>(approximation->HighestCreatedIndex()));
        stream_->WriteAttribute("indeterminate_seg",
                                static_cast<std::int32_t>(approximation->ClosingPieceAbsent() ? 1 : 0));
    }
    const s_point place = WriteAttachment(item);
    stream_->WriteAttribute("x", ShapeReal(place.x));
    stream_->WriteAttribute("y", ShapeReal(place.y));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    if (approximation)
    {
        const SymScalar count = item.GetCount();
        if (count.Node())
            WriteValueExpressions("n", ktValue(SymExpression(count), 0));
        WriteVertexList(*this, "curve_approximation_item", approximation->CollectPoints());
    }
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlShapeElements;
    if (!Gate(item, handle, WritePass::Polygons, WriteRule::Polygon) || !stream_)
        return;
    stream_->StartElement("polygon");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    if (gcurvilinear_polygon* polygon = EnginePolygon(item.GetEngineObject()))
    {
        gob_list_iterator walk(polygon->sides);
        while (gobject* object = walk.next())
        {
            const auto* side = dynamic_cast<const gpolygon_segment*>(object);
            if (!side)
                continue;
            std::uint32_t carrier = 0;
            const char* type = "segment";
            if (const auto* along = dynamic_cast<const SymGCurveApproximationPolygonSegment*>(side))
            {
                const SymGCurveApproximation* curve = along->Approximation();
                carrier = GetOwnerId(along->Carrier());
                type = curve && curve->IsArc() ? "arc" : "curve";
            }
            else if (const auto* ngonSide = dynamic_cast<const SymGNgonPolygonSegment*>(side))
            {
                carrier = GetOwnerId(ngonSide->Carrier());
                if (carrier != 0)
                    type = "ngon";
            }
            stream_->StartElement("polygon_segment");
            stream_->WriteAttribute("pt1", GetOwnerId(side->first_object()));
            stream_->WriteAttribute("pt2", GetOwnerId(side->second_object()));
            stream_->WriteAttribute("segment_object", carrier);
            stream_->WriteAttribute("type", type);
            stream_->EndElement();
        }
    }
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlShapeElements;
    if (!Gate(item, handle, WritePass::Labels, WriteRule::Attached) || !stream_)
        return;
    stream_->StartElement("label");
    const s_point place = WriteAttachment(item);
    stream_->WriteAttribute("x", ShapeReal(place.x));
    stream_->WriteAttribute("y", ShapeReal(place.y));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    WriteParents(item);
    EndItemElement(item);
}
