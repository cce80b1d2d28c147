// The annotation elements: their writing and their reading.

#include "document/fileformat/ktDocXmlAnnotationElements.h"

#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktAngle.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItemLock.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "engine/core/FormulaLayout.h"
#include "engine/geometry/NumericVector.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace file_ktDocXmlAnnotationElements
{
// --- writing ---

// The element of a formula annotation up to its own attributes: id, engine index, attach
// mode, label position and draw index. The stream is there.
void WriteAnnotationHead(ktDocXmlOutputVisitor& visitor, const char* element, ktAttachedItem& item,
                         const std::weak_ptr<ktItem>& handle)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    stream.StartElement(element);
    stream.WriteAttribute("id", visitor.GetItemId(handle));
    stream.WriteAttribute("index", static_cast<std::int32_t>(visitor.GetItemIndex(handle)));
    const s_point place = visitor.WriteAttachment(item);
    stream.WriteAttribute("x", place.x.value);
    stream.WriteAttribute("y", place.y.value);
    stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
}

// The children and the end: the parents, the formula and the display-property groups.
template <class Item>
void WriteAnnotationTail(ktDocXmlOutputVisitor& visitor, Item& item)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    for (int i = 0; i < item.GetParentCount(); ++i)
    {
        stream.StartElement("parent");
        stream.WriteAttribute("id", visitor.GetItemId(item.GetParent(i)));
        stream.EndElement();
    }
    visitor.WriteFormula("value", item.GetText());
    visitor.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    stream.EndElement();
}

template <class Item>
void WritePlainAnnotation(ktDocXmlOutputVisitor& visitor, const char* element, Item& item,
                          const std::weak_ptr<ktItem>& handle)
{
    WriteAnnotationHead(visitor, element, item, handle);
    WriteAnnotationTail(visitor, item);
}

// A relation mark: id, draw index, engine index; the caller adds its references.
void WriteMarkHead(ktDocXmlOutputVisitor& visitor, const char* element, const std::weak_ptr<ktItem>& handle)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    stream.StartElement(element);
    stream.WriteAttribute("id", visitor.GetItemId(handle));
    stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
    stream.WriteAttribute("index", static_cast<std::int32_t>(visitor.GetItemIndex(handle)));
}

void WriteMarkTail(ktDocXmlOutputVisitor& visitor, ktItem& item)
{
    visitor.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    visitor.GetStream()->EndElement();
}

// --- reading ---

// A formula annotation, built at its element's end. The start reads what every one carries
// and empties what earlier elements left in the parse context (child values, stored values,
// formulas); the end counts the parents, builds through the family's edit and finishes the
// annotation it got: its own values, the attach mode, the values placed against the
// attachment, the label position, the display record; then its id names it.
class AnnotationHandler : public ktDocXmlParser::ktDocXmlHandler
{
public:
    // parents -1: the element names its item otherwise and its parents are not read.
    AnnotationHandler(ktDocXmlParser* owner, int parents) : ktDocXmlHandler(owner), parents_(parents) {}

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) final
    {
        if (!GetDocument())
            return;
        id_ = AttributeText(attributes, "id");
        index_ = ParseInt(AttributeText(attributes, "index"));
        // A position that does not read whole leaves the place the edit gives.
        position_ = s_point(0.0, 0.0);
        positionRead_ = ParsePoint(AttributeText(attributes, "x"), AttributeText(attributes, "y"), position_);
        state = ParseAttachMode(attributes);
        drawIndex = ParseInt(AttributeText(attributes, "draw_index"));
        ReadOwn(attributes);
        reader->ClearAllChildValues();
        reader->ClearExpressions();
        reader->ClearAnnotations();
        reader->RegisterItem(element, {}, -1);
    }

    void EndElement(const wxString&, wxString) final
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        if (parents_ >= 0 && reader->CountChildValues(ktDocXmlParser::kParentKey) != parents_)
            return;
        KRMUIObject formula;
        int angleMode = 0;
        if (!reader->GetAnnotation("value", formula, angleMode))
            formula = KRMUIObject(std::wstring());
        const std::weak_ptr<ktItem> item = Build(*document, formula);
        if (item.expired())
        {
            reader->RegisterItem(id_, {}, -1);
            return;
        }
        ApplyBeforeMode(item);
        ApplyAttachMode(item);
        ApplyAfterMode(item);
        if (positionRead_)
            SetAttachedPosition(item, position_);
        ApplyDisplayProperties(item, reader->GetDisplayProperties());
        reader->RegisterItem(id_, item, index_);
        reader->SetDrawIndex(drawIndex);
    }

protected:
    virtual void ReadOwn(wxStringToStringHashMap&) {}
    virtual std::weak_ptr<ktItem> Build(ktDoc& document, const KRMUIObject& formula) = 0;
    virtual void ApplyBeforeMode(const std::weak_ptr<ktItem>&) {}
    virtual void ApplyAfterMode(const std::weak_ptr<ktItem>&) {}

    std::weak_ptr<ktItem> Parent(int position) const { return reader->FindItem(reader->GetParentId(position)); }

private:
    int parents_;
    wxString id_;
    int index_ = -1;
    s_point position_{0.0, 0.0};
    bool positionRead_ = false;
};

// The annotations of one item through an edit of the form (item, formula).
template <std::weak_ptr<ktItem> (ktDoc::*Edit)(const std::weak_ptr<ktItem>&, const KRMUIObject&)>
class OneParentAnnotation : public AnnotationHandler
{
public:
    explicit OneParentAnnotation(ktDocXmlParser* owner) : AnnotationHandler(owner, 1) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, const KRMUIObject& formula) override
    {
        return (document.*Edit)(Parent(0), formula);
    }
};

// A relation mark, built at its element's start and made current at once, so that the
// display-property groups nested in it act on it. An element whose mark cannot be built
// leaves no item current: its groups must not reach the item read before it.
class MarkHandler : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) final
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        reader->ClearExpressions();
        reader->ClearAnnotations();
        const std::weak_ptr<ktItem> mark = Build(*document, attributes);
        reader->RegisterItem(AttributeText(attributes, "id"), mark, ParseInt(AttributeText(attributes, "index")));
        if (!mark.expired())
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
} // namespace file_ktDocXmlAnnotationElements

using file_ktDocXmlAnnotationElements::AnnotationHandler;
using file_ktDocXmlAnnotationElements::MarkHandler;
using file_ktDocXmlAnnotationElements::OneParentAnnotation;

class DXH_AngleAnnotation : public AnnotationHandler
{
public:
    explicit DXH_AngleAnnotation(ktDocXmlParser* owner) : AnnotationHandler(owner, 2) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        // Absent or not a number: both flags clear.
        quadrant_ = ReadInt(AttributeText(attributes, "quadrant")).value_or(0);
        // A radius that is not a finite number is none.
        radius_ = ReadReal(AttributeText(attributes, "radius"));
    }
    std::weak_ptr<ktItem> Build(ktDoc& document, const KRMUIObject& formula) override
    {
        vnAngleQuadrant sides;
        sides.firstForward = (quadrant_ & 1) != 0;
        sides.secondForward = (quadrant_ & 2) != 0;
        return document.AddAngleAnnotation(sides, Parent(0), Parent(1), formula);
    }
    void ApplyBeforeMode(const std::weak_ptr<ktItem>& item) override
    {
        // The placement's arc until the angle is next drawn, which measures its own.
        ktItemLock<ktAngleAnnotation> angle(item);
        if (angle && radius_)
            angle->SetArcRadius(KRReal(*radius_));
    }

private:
    int quadrant_ = 0;
    std::optional<double> radius_;
};

class DXH_ArcDistanceAnnotation : public AnnotationHandler
{
public:
    // The "parent" children name the arc's ends; the arc alone says everything.
    explicit DXH_ArcDistanceAnnotation(ktDocXmlParser* owner) : AnnotationHandler(owner, -1) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override { arc_ = AttributeText(attributes, "arc"); }
    std::weak_ptr<ktItem> Build(ktDoc& document, const KRMUIObject& formula) override
    {
        const std::weak_ptr<ktItem> arc = arc_.empty() ? std::weak_ptr<ktItem>() : reader->FindItem(arc_);
        return document.AddArcDistanceAnnotation(arc, formula);
    }

private:
    wxString arc_;
};

class DXH_CircleRadiusAnnotation : public OneParentAnnotation<&ktDoc::AddCircleRadiusAnnotation>
{
public:
    using OneParentAnnotation::OneParentAnnotation;
};

class DXH_CoordinateAnnotation : public OneParentAnnotation<&ktDoc::AddCoordinateAnnotation>
{
public:
    using OneParentAnnotation::OneParentAnnotation;
};

class DXH_VectorCoefficientAnnotation : public OneParentAnnotation<&ktDoc::AddCoefficientAnnotation>
{
public:
    using OneParentAnnotation::OneParentAnnotation;
};

class DXH_DirectionAnnotation : public AnnotationHandler
{
public:
    explicit DXH_DirectionAnnotation(ktDocXmlParser* owner) : AnnotationHandler(owner, 1) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        // Anything but "slope", nothing included, is a direction.
        slope_ = AttributeText(attributes, "direction_type") == "slope";
        slide_ = ReadReal(AttributeText(attributes, "angle_slide")).value_or(0.0);
    }
    std::weak_ptr<ktItem> Build(ktDoc& document, const KRMUIObject& formula) override
    {
        return document.AddDirectionAnnotation(Parent(0), slope_ ? ktDirectionKind::Slope : ktDirectionKind::Direction,
                                               formula);
    }
    // The slide belongs to the placement the attach mode leaves; a slope's ignores it.
    void ApplyAfterMode(const std::weak_ptr<ktItem>& item) override
    {
        ktItemLock<ktDirectionAnnotation> direction(item);
        if (direction)
            direction->SetSlide(KRReal(slide_));
    }

private:
    bool slope_ = false;
    double slide_ = 0.0;
};

class DXH_DistanceAnnotation : public AnnotationHandler
{
public:
    explicit DXH_DistanceAnnotation(ktDocXmlParser* owner) : AnnotationHandler(owner, 2) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, const KRMUIObject& formula) override
    {
        return document.AddDistanceAnnotation(Parent(0), Parent(1), formula);
    }
};

class DXH_CongruenceAnnotation : public MarkHandler
{
public:
    using MarkHandler::MarkHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        return document.AddCongruenceAnnotation(Reference(attributes, "parent"));
    }
};

class DXH_ParallelAnnotation : public MarkHandler
{
public:
    using MarkHandler::MarkHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        return document.AddParallelAnnotation(Reference(attributes, "parent"));
    }
};

class DXH_PerpendicularAnnotation : public MarkHandler
{
public:
    using MarkHandler::MarkHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, wxStringToStringHashMap& attributes) override
    {
        return document.AddPerpendicularAnnotation(Reference(attributes, "line1"), Reference(attributes, "line2"));
    }
};

void RegisterAnnotationElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("angle_annotation", std::make_shared<DXH_AngleAnnotation>(&reader));
    reader.RegisterHandler("arc_distance_annotation", std::make_shared<DXH_ArcDistanceAnnotation>(&reader));
    reader.RegisterHandler("radius_annotation", std::make_shared<DXH_CircleRadiusAnnotation>(&reader));
    reader.RegisterHandler("congruence_annotation", std::make_shared<DXH_CongruenceAnnotation>(&reader));
    reader.RegisterHandler("coordinate_annotation", std::make_shared<DXH_CoordinateAnnotation>(&reader));
    reader.RegisterHandler("direction_annotation", std::make_shared<DXH_DirectionAnnotation>(&reader));
    reader.RegisterHandler("distance_annotation", std::make_shared<DXH_DistanceAnnotation>(&reader));
    reader.RegisterHandler("parallel_annotation", std::make_shared<DXH_ParallelAnnotation>(&reader));
    reader.RegisterHandler("perpendicular_annotation", std::make_shared<DXH_PerpendicularAnnotation>(&reader));
    reader.RegisterHandler("vector_annotation", std::make_shared<DXH_VectorCoefficientAnnotation>(&reader));
}

// --- writing ---

void ktDocXmlOutputVisitor::VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlAnnotationElements;
    if (!Gate(item, handle, WritePass::Annotations, WriteRule::Attached) || !stream_ || !document_)
        return;
    // No "radius": an annotation keeps no arc radius of its own, its drawing measures one.
    WriteAnnotationHead(*this, "angle_annotation", item, handle);
    // Both flags stand when the placement is of another kind.
    bool first = true;
    bool second = true;
    item.GetAngleSides(first, second);
    stream_->WriteAttribute("quadrant", static_cast<std::int32_t>((first ? 1 : 0) + (second ? 2 : 0)));
    WriteAnnotationTail(*this, item);
}

void ktDocXmlOutputVisitor::VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item,
                                                       const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlAnnotationElements;
    if (!Gate(item, handle, WritePass::Annotations, WriteRule::Attached) || !stream_ || !document_)
        return;
    WriteAnnotationHead(*this, "arc_distance_annotation", item, handle);
    stream_->WriteAttribute("arc", GetItemId(item.GetArc()));
    WriteAnnotationTail(*this, item);
}

void ktDocXmlOutputVisitor::VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item,
                                                        const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Annotations, WriteRule::Attached) && stream_ && document_)
        file_ktDocXmlAnnotationElements::WritePlainAnnotation(*this, "radius_annotation", item, handle);
}

void ktDocXmlOutputVisitor::VisitCoordinateAnnotation(ktCoordinateAnnotation& item,
                                                      const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Annotations, WriteRule::Attached) && stream_ && document_)
        file_ktDocXmlAnnotationElements::WritePlainAnnotation(*this, "coordinate_annotation", item, handle);
}

void ktDocXmlOutputVisitor::VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Annotations, WriteRule::Attached) && stream_ && document_)
        file_ktDocXmlAnnotationElements::WritePlainAnnotation(*this, "distance_annotation", item, handle);
}

void ktDocXmlOutputVisitor::VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Annotations, WriteRule::Attached) && stream_ && document_)
        file_ktDocXmlAnnotationElements::WritePlainAnnotation(*this, "vector_annotation", item, handle);
}

void ktDocXmlOutputVisitor::VisitDirectionAnnotation(ktDirectionAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlAnnotationElements;
    if (!Gate(item, handle, WritePass::Annotations, WriteRule::Attached) || !stream_ || !document_)
        return;
    WriteAnnotationHead(*this, "direction_annotation", item, handle);
    stream_->WriteAttribute("angle_slide", item.GetSlide().value);
    if (item.kind == ktDirectionKind::Slope)
        stream_->WriteAttribute("direction_type", "slope");
    else if (item.kind == ktDirectionKind::Direction)
        stream_->WriteAttribute("direction_type", "angle");
    WriteAnnotationTail(*this, item);
}

void ktDocXmlOutputVisitor::VisitCongruenceAnnotation(ktCongruenceAnnotation& item,
                                                      const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlAnnotationElements;
    if (!Gate(item, handle, WritePass::Annotations, WriteRule::Plain) || !stream_ || !document_)
        return;
    WriteMarkHead(*this, "congruence_annotation", handle);
    stream_->WriteAttribute("parent", GetItemId(item.GetMarkedItem()));
    WriteMarkTail(*this, item);
}

void ktDocXmlOutputVisitor::VisitParallelAnnotation(ktParallelAnnotation& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlAnnotationElements;
    if (!Gate(item, handle, WritePass::Annotations, WriteRule::Plain) || !stream_ || !document_)
        return;
    WriteMarkHead(*this, "parallel_annotation", handle);
    stream_->WriteAttribute("parent", GetItemId(item.GetMarkedItem()));
    WriteMarkTail(*this, item);
}

void ktDocXmlOutputVisitor::VisitPerpendicularAnnotation(ktPerpendicularAnnotation& item,
                                                         const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlAnnotationElements;
    if (!Gate(item, handle, WritePass::Annotations, WriteRule::Lines) || !stream_ || !document_)
        return;
    WriteMarkHead(*this, "perpendicular_annotation", handle);
    stream_->WriteAttribute("line1", GetItemId(item.GetFirstItem()));
    stream_->WriteAttribute("line2", GetItemId(item.GetSecondItem()));
    WriteMarkTail(*this, item);
}
