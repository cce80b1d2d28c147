// Points, straight lines, vectors, circles, conics and arcs: their writing and their reading.

#include "document/fileformat/ktDocXmlPointElements.h"

#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/GraphObject.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace file_ktDocXmlPointElements
{
// A coordinate as the stream writes it: a value that is not a finite number is left out.
double WrittenReal(const KRReal& value)
{
    return value.IsFinite() ? value.value : std::numeric_limits<double>::quiet_NaN();
}

std::int32_t AsInt(int value)
{
    return static_cast<std::int32_t>(value);
}

// What every element of the family does once its item is built (or not): register it under
// the element's id with its engine index, make it current, and give it its draw index.
class ItemHandler : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) final
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const wxString id = AttributeText(attributes, "id");
        const int index = ParseInt(AttributeText(attributes, "index"));
        const std::weak_ptr<ktItem> item = Build(*document, attributes);
        reader->RegisterItem(id, item, index);
        reader->SetDrawIndex(ParseInt(AttributeText(attributes, "draw_index")));
        AfterRegistering(*document, attributes, item);
    }

protected:
    virtual std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) = 0;
    virtual void AfterRegistering(ktDoc&, wxStringToStringHashMap&, const std::weak_ptr<ktItem>&) {}

    // The item registered earlier under the id the attribute names; empty for any other text.
    std::weak_ptr<ktItem> Reference(wxStringToStringHashMap& attributes, const char* name) const
    {
        const auto found = attributes.find(name);
        if (found == attributes.end() || found->second.empty())
            return {};
        return reader->FindItem(found->second);
    }
};

// A segment or a vector: two point references.
class EndsHandler : public ItemHandler
{
public:
    EndsHandler(ktDocXmlParser* owner, bool vector) : ItemHandler(owner), vector_(vector) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        const std::weak_ptr<ktItem> first = Reference(attributes, "pt1");
        const std::weak_ptr<ktItem> second = Reference(attributes, "pt2");
        // Both ends on one point give no direction to draw or to solve for.
        if (!first.owner_before(second) && !second.owner_before(first))
            return {};
        return vector_ ? document.AddVector(first, second) : document.AddLineSegment(first, second);
    }

private:
    bool vector_;
};
} // namespace file_ktDocXmlPointElements


// --- reading ---

class DXH_Point : public file_ktDocXmlPointElements::ItemHandler
{
public:
    using ItemHandler::ItemHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        // Both coordinates or neither: half a position would put the point anywhere.
        s_point place(0.0, 0.0);
        ParsePoint(AttributeText(attributes, "x"), AttributeText(attributes, "y"), place);
        // Tolerance 0 takes no earlier point again: two points written at one place, one of
        // them hidden, stay two points.
        return document.AddPoint(place, KRReal(0.0));
    }

    void AfterRegistering(ktDoc& document, wxStringToStringHashMap& attributes,
                          const std::weak_ptr<ktItem>& item) override
    {
        const wxString name = AttributeText(attributes, "name");
        const std::shared_ptr<ktItem> point = item.lock();
        if (!point || name.empty())
            return;
        // A name another object or a variable already bears is refused: the point keeps the
        // name it was made with, and the holder keeps its own.
        document.RenameObject(point->GetEngineObject(), name.ToStdWstring(), false);
    }
};

class DXH_LineSegment : public file_ktDocXmlPointElements::EndsHandler
{
public:
    explicit DXH_LineSegment(ktDocXmlParser* owner) : EndsHandler(owner, false) {}
};

class DXH_Vector : public file_ktDocXmlPointElements::EndsHandler
{
public:
    explicit DXH_Vector(ktDocXmlParser* owner) : EndsHandler(owner, true) {}
};

class DXH_LineInfinite : public file_ktDocXmlPointElements::ItemHandler
{
public:
    using ItemHandler::ItemHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        // Each coefficient on its own: one that does not read keeps its default.
        const double a = ReadReal(AttributeText(attributes, "a")).value_or(1.0);
        const double b = ReadReal(AttributeText(attributes, "b")).value_or(0.0);
        const double c = ReadReal(AttributeText(attributes, "c")).value_or(0.0);
        // A zero normal is no line; a normal whose length overflows has no direction.
        if ((a == 0.0 && b == 0.0) || !std::isfinite(std::hypot(a, b)))
            return {};
        return document.AddLineInfinite(s_line(KRReal(a), KRReal(b), KRReal(c)), {});
    }
};

class DXH_LineAxis : public file_ktDocXmlPointElements::ItemHandler
{
public:
    using ItemHandler::ItemHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        const wxString text = AttributeText(attributes, "type");
        const std::optional<int> type = text.empty() ? std::optional<int>(0) : ReadInt(text);
        if (type == 0)
            return document.AddXAxis();
        if (type == 1)
            return document.AddYAxis();
        return {};
    }
};

class DXH_Circle : public file_ktDocXmlPointElements::ItemHandler
{
public:
    using ItemHandler::ItemHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        return document.AddCircle(Reference(attributes, "center"), Reference(attributes, "radius"));
    }
};

class DXH_Conic : public file_ktDocXmlPointElements::ItemHandler
{
public:
    using ItemHandler::ItemHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        const int type = ParseInt(AttributeText(attributes, "type"));
        switch (type)
        {
        case ktConicType::Ellipse:
        case ktConicType::Hyperbola:
            return document.AddEllipseOrHyperbola(Reference(attributes, "focus0"), Reference(attributes, "focus1"),
                                                  Reference(attributes, "perimeter0"), type);
        case ktConicType::Parabola:
            return document.AddParabola(Reference(attributes, "parabola_focus"), Reference(attributes, "vertex"));
        default:
            // The shapes of the moment older texts wrote (a line pair, an unclassified or an
            // unsolved conic) say nothing of how the conic was made.
            return {};
        }
    }
};

class DXH_Arc : public file_ktDocXmlPointElements::ItemHandler
{
public:
    using ItemHandler::ItemHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        std::weak_ptr<ktItem> start = Reference(attributes, "pt1");
        std::weak_ptr<ktItem> end = Reference(attributes, "pt2");
        // The edit would make a missing end point afresh; a reference that fails builds
        // nothing instead, as everywhere else in the text.
        if (start.expired() || end.expired())
            return {};
        return document.AddArc(Reference(attributes, "curve"), KRReal(0.0), KRReal(0.0), false, start, end);
    }
};

void RegisterPointAndCurveElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("point", std::make_shared<DXH_Point>(&reader));
    reader.RegisterHandler("line_segment", std::make_shared<DXH_LineSegment>(&reader));
    reader.RegisterHandler("line_infinite", std::make_shared<DXH_LineInfinite>(&reader));
    reader.RegisterHandler("line_axis", std::make_shared<DXH_LineAxis>(&reader));
    reader.RegisterHandler("vector", std::make_shared<DXH_Vector>(&reader));
    reader.RegisterHandler("arc", std::make_shared<DXH_Arc>(&reader));
    reader.RegisterHandler("circle", std::make_shared<DXH_Circle>(&reader));
    reader.RegisterHandler("conic", std::make_shared<DXH_Conic>(&reader));
}

// --- writing ---

void ktDocXmlOutputVisitor::VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPointElements;
    if (!Gate(item, handle, WritePass::Points, WriteRule::Point) || !stream_)
        return;
    const KRGObject object = item.GetEngineObject();
    const KRReal unknown(std::numeric_limits<double>::quiet_NaN());
    s_point place(unknown, unknown);
    item.GetLocation(place);
    stream_->StartElement("point");
    stream_->WriteAttribute("name", object ? wxString(object->name.AsString()) : wxString());
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", AsInt(GetItemIndex(handle)));
    stream_->WriteAttribute("x", WrittenReal(place.x));
    stream_->WriteAttribute("y", WrittenReal(place.y));
    stream_->WriteAttribute("draw_index", AsInt(GetDrawIndex(handle)));
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPointElements;
    if (!Gate(item, handle, WritePass::Lines, WriteRule::Ends) || !stream_)
        return;
    stream_->StartElement("line_segment");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", AsInt(GetItemIndex(handle)));
    if (const gobject* first = item.GetFirstPointObject())
        stream_->WriteAttribute("pt1", GetOwnerId(first));
    if (const gobject* second = item.GetSecondPointObject())
        stream_->WriteAttribute("pt2", GetOwnerId(second));
    stream_->WriteAttribute("draw_index", AsInt(GetDrawIndex(handle)));
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPointElements;
    if (!Gate(item, handle, WritePass::Lines, WriteRule::Ends) || !stream_)
        return;
    stream_->StartElement("vector");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", AsInt(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", AsInt(GetItemIndex(handle)));
    if (const gobject* tail = item.GetFirstPointObject())
        stream_->WriteAttribute("pt1", GetOwnerId(tail));
    if (const gobject* head = item.GetSecondPointObject())
        stream_->WriteAttribute("pt2", GetOwnerId(head));
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitLineInfinite(ktLineInfinite& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPointElements;
    if (!Gate(item, handle, WritePass::Lines, WriteRule::Plain) || !stream_)
        return;
    const s_line line = item.GetLineValue();
    stream_->StartElement("line_infinite");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", AsInt(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", AsInt(GetItemIndex(handle)));
    stream_->WriteAttribute("a", WrittenReal(line.normal.x));
    stream_->WriteAttribute("b", WrittenReal(line.normal.y));
    stream_->WriteAttribute("c", WrittenReal(line.c));
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPointElements;
    if (!Gate(item, handle, WritePass::Lines, WriteRule::Plain) || !stream_)
        return;
    stream_->StartElement("line_axis");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", AsInt(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", AsInt(GetItemIndex(handle)));
    stream_->WriteAttribute("type", AsInt(item.axisIdentifier));
    WriteAxisPropertyGroup(*stream_, item.GetDisplayProperties(), item.GetDisplayKind());
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPointElements;
    if (!Gate(item, handle, WritePass::Lines, WriteRule::Circle) || !stream_)
        return;
    stream_->StartElement("circle");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", AsInt(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", AsInt(GetItemIndex(handle)));
    if (const gobject* centre = item.GetCenterPoint())
        stream_->WriteAttribute("center", GetOwnerId(centre));
    if (const gobject* rim = item.GetRadiusPoint())
        stream_->WriteAttribute("radius", GetOwnerId(rim));
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPointElements;
    if (!Gate(item, handle, WritePass::Lines, WriteRule::Conic) || !stream_)
        return;
    // The kind the conic was made as: its shape of the moment (a line pair while its points
    // are lined up, nothing while unsolved) would not rebuild it.
    const std::int32_t type = item.GetStoredConicType();
    stream_->StartElement("conic");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", AsInt(GetItemIndex(handle)));
    stream_->WriteAttribute("draw_index", AsInt(GetDrawIndex(handle)));
    stream_->WriteAttribute("type", type);
    const auto reference = [this](const char* name, const gobject* object) {
        if (object)
            stream_->WriteAttribute(name, GetOwnerId(object));
    };
    if (type == ktConicType::Parabola)
    {
        // The engine parabola holds its vertex first and its focus second.
        reference("parabola_focus", item.GetSecondVertex());
        reference("vertex", item.GetFirstVertex());
    }
    else
    {
        reference("focus0", item.GetFirstVertex());
        reference("focus1", item.GetSecondVertex());
        reference("perimeter0", item.GetThirdVertex());
    }
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitArc(ktArc& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPointElements;
    if (!Gate(item, handle, WritePass::Arcs, WriteRule::Plain) || !stream_)
        return;
    stream_->StartElement("arc");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", AsInt(GetItemIndex(handle)));
    stream_->WriteAttribute("curve", GetItemId(item.GetFirstPoint()));
    stream_->WriteAttribute("pt1", GetItemId(item.GetSecondPoint()));
    stream_->WriteAttribute("pt2", GetItemId(item.GetThirdPoint()));
    stream_->WriteAttribute("draw_index", AsInt(GetDrawIndex(handle)));
    EndItemElement(item);
}
