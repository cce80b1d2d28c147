// The constraints that hold a value: their writing and their reading.

#include "document/fileformat/ktDocXmlValuedConstraintElements.h"

#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktTextParsing.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktItemLock.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace file_ktDocXmlValuedConstraintElements
{
using Handler = ktDocXmlParser::ktDocXmlHandler;

// The engine's angle edge under the item, when its object is one.
gangle* AngleEdgeOf(const KRGObject& object)
{
    if (!object || object->type_code() != graph_type::gangle)
        return nullptr;
    return dynamic_cast<gangle*>(object.Get());
}

// --- reading ---

// What every valued constraint carries and how its end goes: the parents are counted, the
// family's edit builds (or finds) the item, and the element's placement and display go to it
// before its id is registered. A family reads its own attributes and builds through the hooks.
class ValuedConstraintHandler : public Handler
{
public:
    ValuedConstraintHandler(ktDocXmlParser* owner, int parents) : Handler(owner), parents_(parents) {}

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) final
    {
        if (!GetDocument())
            return;
        id_ = AttributeText(attributes, "id");
        index_ = ParseInt(AttributeText(attributes, "index"));
        // An absent coordinate is 0 (a text spelling the names in the other case places the
        // label at the origin); one that does not read whole, or is not finite, leaves the
        // place the edit gives.
        const std::optional<double> x = Coordinate(AttributeText(attributes, PositionX()));
        const std::optional<double> y = Coordinate(AttributeText(attributes, PositionY()));
        positionRead_ = x && y;
        position_ = s_point(x.value_or(0.0), y.value_or(0.0));
        state = ParseAttachMode(attributes);
        ReadOwn(attributes);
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
        if (reader->CountChildValues(ktDocXmlParser::kParentKey) != parents_)
            return;
        const std::weak_ptr<ktItem> item = Build(*document);
        if (!item.expired())
        {
            ApplyAttachMode(item);
            ApplyAfterMode(item);
            if (positionRead_)
                SetAttachedPosition(item, position_);
            ApplyDisplayProperties(item, reader->GetDisplayProperties());
        }
        reader->RegisterItem(id_, item, index_);
        reader->SetDrawIndex(drawIndex);
    }

protected:
    virtual const char* PositionX() const { return "x"; }
    virtual const char* PositionY() const { return "y"; }
    virtual void ReadOwn(wxStringToStringHashMap&) {}
    // The family's edit with the element's arguments, and what the family sets on the item
    // before the common completion.
    virtual std::weak_ptr<ktItem> Build(ktDoc& document) = 0;
    // Between the attach mode and the label position.
    virtual void ApplyAfterMode(const std::weak_ptr<ktItem>&) {}

    static std::optional<double> Coordinate(const wxString& text)
    {
        return text.empty() ? std::optional<double>(0.0) : ReadReal(text);
    }
    std::weak_ptr<ktItem> Parent(int position) const { return reader->FindItem(reader->GetParentId(position)); }
    // The item registered under the id the text holds; none for an empty text.
    std::weak_ptr<ktItem> Reference(const wxString& id) const
    {
        return id.empty() ? std::weak_ptr<ktItem>() : reader->FindItem(id);
    }
    // The stored value "value", in both its forms.
    ktValue StoredValue() const { return reader->GetValue("value"); }

private:
    wxString id_;
    int index_ = -1;
    s_point position_{0.0, 0.0};
    bool positionRead_ = false;
    int parents_;
};

// The constraints of one item whose edit takes (item, value).
template <std::weak_ptr<ktItem> (ktDoc::*Edit)(const std::weak_ptr<ktItem>&, const ktValue&)>
class OneItemConstraint : public ValuedConstraintHandler
{
public:
    explicit OneItemConstraint(ktDocXmlParser* owner) : ValuedConstraintHandler(owner, 1) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document) override { return (document.*Edit)(Parent(0), StoredValue()); }
};

// --- writing ---

// The attach mode (when the item has one of the two) and the label position under the
// element's own spelling.
void WritePlace(ktDocXmlOutputVisitor& visitor, ktAttachedItem& item, const char* x = "x", const char* y = "y")
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    const s_point place = visitor.WriteAttachment(item);
    stream.WriteAttribute(x, place.x.value);
    stream.WriteAttribute(y, place.y.value);
}

// The common start of most of them: id, index, attach mode, label position, draw index.
void WriteHead(ktDocXmlOutputVisitor& visitor, const char* element, ktAttachedItem& item,
               const std::weak_ptr<ktItem>& handle, const char* x = "x", const char* y = "y")
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    stream.StartElement(element);
    stream.WriteAttribute("id", visitor.GetItemId(handle));
    stream.WriteAttribute("index", static_cast<std::int32_t>(visitor.GetItemIndex(handle)));
    WritePlace(visitor, item, x, y);
    stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
}

// The start of the two that put the draw index before the engine index.
void WriteHeadDrawFirst(ktDocXmlOutputVisitor& visitor, const char* element, ktAttachedItem& item,
                        const std::weak_ptr<ktItem>& handle, const char* x, const char* y)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    stream.StartElement(element);
    stream.WriteAttribute("id", visitor.GetItemId(handle));
    stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
    stream.WriteAttribute("index", static_cast<std::int32_t>(visitor.GetItemIndex(handle)));
    WritePlace(visitor, item, x, y);
}
} // namespace file_ktDocXmlValuedConstraintElements

using file_ktDocXmlValuedConstraintElements::OneItemConstraint;
using file_ktDocXmlValuedConstraintElements::ValuedConstraintHandler;

class DXH_AngleConstraint : public ValuedConstraintHandler
{
public:
    explicit DXH_AngleConstraint(ktDocXmlParser* owner) : ValuedConstraintHandler(owner, 2) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        // A radius that is absent or not a finite number is none, whatever the element before
        // this one carried.
        radius_ = ReadReal(AttributeText(attributes, "radius"));
        // Only the two lowest bits name a side each; the rest is ignored.
        quadrant_ = ReadInt(AttributeText(attributes, "quadrant")).value_or(0);
        counterClockwise_ = ParseInt(AttributeText(attributes, "counter_clockwise"));
        addPi_ = ParseInt(AttributeText(attributes, "add_pi"));
    }

    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        using namespace file_ktDocXmlValuedConstraintElements;
        vnAngleQuadrant sides;
        sides.firstForward = (quadrant_ & 1) != 0;
        sides.secondForward = (quadrant_ & 2) != 0;
        ktValue value = StoredValue();
        value.SetMode(true);
        const std::weak_ptr<ktItem> item = document.AddAngleConstraint(sides, Parent(0), Parent(1), value);
        const std::shared_ptr<ktItem> held = item.lock();
        if (!held)
            return item;
        // The edit derives the edge's side bits from the lines as they stand now; the text
        // keeps those the figure was solved with. A negative or unreadable flag leaves the
        // edit's bit.
        if (gangle* edge = AngleEdgeOf(held->GetEngineObject()))
        {
            std::uint8_t bits = edge->sides();
            if (counterClockwise_ >= 0)
                bits = counterClockwise_ != 0 ? (bits | gangle::CounterClockwise) : (bits & ~gangle::CounterClockwise);
            if (addPi_ >= 0)
                bits = addPi_ != 0 ? (bits | gangle::Supplement) : (bits & ~gangle::Supplement);
            edge->set_side_bits(bits);
        }
        if (auto* angle = dynamic_cast<ktAngleConstraint*>(held.get()))
        {
            if (radius_)
            {
                angle->displayRadius = KRReal(*radius_);
                angle->displayRadiusSet = true;
            }
            // The marker goes round the reflex side exactly when the edge's bits stand for the
            // other orientation than the item's quadrant, as its image draws it.
            angle->SetInnerAngle(!angle->QuadrantAgrees());
        }
        return item;
    }

private:
    std::optional<double> radius_;
    int quadrant_ = 0;
    int counterClockwise_ = -1;
    int addPi_ = -1;
};

class DXH_DistanceConstraint : public ValuedConstraintHandler
{
public:
    explicit DXH_DistanceConstraint(ktDocXmlParser* owner) : ValuedConstraintHandler(owner, 2) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        return document.AddDistanceConstraint(Parent(0), Parent(1), StoredValue());
    }
};

class DXH_CircleRadiusConstraint : public OneItemConstraint<&ktDoc::AddCircleRadiusConstraint>
{
public:
    using OneItemConstraint::OneItemConstraint;
};

class DXH_VectorCoefficientConstraint : public OneItemConstraint<&ktDoc::AddCoefficientConstraint>
{
public:
    using OneItemConstraint::OneItemConstraint;
};

class DXH_CoordinateConstraint : public ValuedConstraintHandler
{
public:
    explicit DXH_CoordinateConstraint(ktDocXmlParser* owner) : ValuedConstraintHandler(owner, 1) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        ktValue value = StoredValue();
        // Older texts stored the two coordinates apart; one of them alone is no value.
        if (!value.HasExpression())
        {
            const ktValue x = reader->GetValue("value_x");
            const ktValue y = reader->GetValue("value_y");
            value = ktValue();
            if (x.HasExpression() && y.HasExpression())
                value = ktValue(MakePointExpression(x.GetExpression(0), y.GetExpression(0)), 0);
        }
        return document.AddCoordinateConstraint(Parent(0), value);
    }
};

class DXH_DirectionConstraint : public ValuedConstraintHandler
{
public:
    explicit DXH_DirectionConstraint(ktDocXmlParser* owner) : ValuedConstraintHandler(owner, 1) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        slope_ = AttributeText(attributes, "direction_type") == "slope";
        // Absent, the slide is 0; a text that is no finite number is not applied.
        const wxString slide = AttributeText(attributes, "angle_slide");
        slide_ = slide.empty() ? std::optional<double>(0.0) : ReadReal(slide);
    }
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        ktValue value = StoredValue();
        value.SetMode(!slope_);
        return document.AddDirectionConstraint(Parent(0), slope_ ? ktDirectionKind::Slope : ktDirectionKind::Direction,
                                               value);
    }
    void ApplyAfterMode(const std::weak_ptr<ktItem>& item) override
    {
        // The placement of a slope keeps no slide and ignores it.
        ktItemLock<ktDirection> direction(item);
        if (direction && slide_)
            direction->SetSlide(KRReal(*slide_));
    }

private:
    bool slope_ = false;
    std::optional<double> slide_;
};

class DXH_EquationConstraint : public ValuedConstraintHandler
{
public:
    explicit DXH_EquationConstraint(ktDocXmlParser* owner) : ValuedConstraintHandler(owner, 1) {}

protected:
    const char* PositionX() const override { return "X"; }
    const char* PositionY() const override { return "Y"; }
    void ReadOwn(wxStringToStringHashMap& attributes) override { form_ = ReadInt(AttributeText(attributes, "type")); }
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        // The writer always writes the form: without a readable one there is nothing to make.
        if (!form_)
            return {};
        ktValue value = StoredValue();
        if (!value.HasExpression())
            value = reader->GetValue("value_x");
        return document.AddEquationConstraint(Parent(0), static_cast<ktEquationForm>(*form_), value);
    }

private:
    std::optional<int> form_;
};

class DXH_FunctionEquationConstraint : public ValuedConstraintHandler
{
public:
    explicit DXH_FunctionEquationConstraint(ktDocXmlParser* owner) : ValuedConstraintHandler(owner, 1) {}

protected:
    const char* PositionX() const override { return "X"; }
    const char* PositionY() const override { return "Y"; }
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        functionType_ = AttributeText(attributes, "function_type");
    }
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        ktValue value = StoredValue();
        return document.AddFunctionEquationConstraint(Parent(0), value, ReadInt(functionType_).value_or(0));
    }

private:
    wxString functionType_;
};

class DXH_PointProportionalConstraint : public ValuedConstraintHandler
{
public:
    explicit DXH_PointProportionalConstraint(ktDocXmlParser* owner) : ValuedConstraintHandler(owner, 1) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        point_ = AttributeText(attributes, "pt");
        curve_ = AttributeText(attributes, "curve");
        // The value mode is read back too: without it every proportion came back symbolic.
        mode_ = ReadInt(AttributeText(attributes, "type"));
    }
    // The one parent is the point, which "pt" names too.
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        const std::weak_ptr<ktItem> item =
            document.AddPointProportionality(Reference(curve_), Reference(point_), StoredValue());
        ktItemLock<ktPointProportional> proportion(item);
        if (proportion && mode_ && (*mode_ == 0 || *mode_ == 1))
            proportion->valueMode = static_cast<ktValueMode>(*mode_);
        return item;
    }

private:
    wxString point_;
    wxString curve_;
    std::optional<int> mode_;
};

void RegisterValuedConstraintElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("angle_constraint", std::make_shared<DXH_AngleConstraint>(&reader));
    reader.RegisterHandler("distance_constraint", std::make_shared<DXH_DistanceConstraint>(&reader));
    reader.RegisterHandler("radius_constraint", std::make_shared<DXH_CircleRadiusConstraint>(&reader));
    reader.RegisterHandler("coordinate_constraint", std::make_shared<DXH_CoordinateConstraint>(&reader));
    reader.RegisterHandler("direction_constraint", std::make_shared<DXH_DirectionConstraint>(&reader));
    reader.RegisterHandler("vector_constraint", std::make_shared<DXH_VectorCoefficientConstraint>(&reader));
    reader.RegisterHandler("equation_constraint", std::make_shared<DXH_EquationConstraint>(&reader));
    reader.RegisterHandler("function_equation_constraint", std::make_shared<DXH_FunctionEquationConstraint>(&reader));
    reader.RegisterHandler("point_proportional_constraint", std::make_shared<DXH_PointProportionalConstraint>(&reader));
}

// --- writing ---

void ktDocXmlOutputVisitor::VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlValuedConstraintElements;
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Attached) || !stream_)
        return;
    stream_->StartElement("angle_constraint");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    if (item.displayRadiusSet)
        stream_->WriteAttribute("radius", item.displayRadius.value);
    WritePlace(*this, item);
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    bool first = true;
    bool second = true;
    item.GetAngleSides(first, second);
    stream_->WriteAttribute("quadrant", static_cast<std::int32_t>((first ? 1 : 0) + (second ? 2 : 0)));
    if (const gangle* edge = AngleEdgeOf(item.GetEngineObject()))
    {
        stream_->WriteAttribute("counter_clockwise",
                                static_cast<std::int32_t>((edge->sides() & gangle::CounterClockwise) != 0 ? 1 : 0));
        stream_->WriteAttribute("add_pi", static_cast<std::int32_t>((edge->sides() & gangle::Supplement) != 0 ? 1 : 0));
    }
    WriteParents(item);
    WriteValueExpressions("value", item.value);
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Attached) || !stream_)
        return;
    file_ktDocXmlValuedConstraintElements::WriteHead(*this, "distance_constraint", item, handle);
    WriteParents(item);
    WriteValueExpressions("value", item.value);
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item,
                                                        const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Attached) || !stream_)
        return;
    file_ktDocXmlValuedConstraintElements::WriteHead(*this, "radius_constraint", item, handle);
    WriteParents(item);
    WriteValueExpressions("value", item.value);
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitCoordinateConstraint(ktCoordinateConstraint& item,
                                                      const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Attached) || !stream_)
        return;
    file_ktDocXmlValuedConstraintElements::WriteHeadDrawFirst(*this, "coordinate_constraint", item, handle, "x", "y");
    WriteParents(item);
    WriteValueExpressions("value", item.value);
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Attached) || !stream_)
        return;
    file_ktDocXmlValuedConstraintElements::WriteHead(*this, "direction_constraint", item, handle);
    stream_->WriteAttribute("angle_slide", item.GetSlide().value);
    if (item.kind == ktDirectionKind::Slope)
        stream_->WriteAttribute("direction_type", "slope");
    else if (item.kind == ktDirectionKind::Direction)
        stream_->WriteAttribute("direction_type", "angle");
    WriteParents(item);
    WriteValueExpressions("value", item.value);
    EndItemElement(item);
}

// The attach mode is written here too: without it every vector constraint came back placed
// with constant clearance. A text without one still reads as constant clearance.
void ktDocXmlOutputVisitor::VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Attached) || !stream_)
        return;
    file_ktDocXmlValuedConstraintElements::WriteHead(*this, "vector_constraint", item, handle);
    WriteParents(item);
    WriteValueExpressions("value", item.value);
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Attached) || !stream_)
        return;
    file_ktDocXmlValuedConstraintElements::WriteHead(*this, "equation_constraint", item, handle, "X", "Y");
    stream_->WriteAttribute("type", static_cast<std::int32_t>(item.form));
    WriteParents(item);
    WriteValueExpressions("value", item.value);
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item,
                                                            const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::FunctionEquation) || !stream_)
        return;
    file_ktDocXmlValuedConstraintElements::WriteHeadDrawFirst(*this, "function_equation_constraint", item, handle, "X",
                                                              "Y");
    stream_->WriteAttribute("function_type", static_cast<std::int32_t>(item.GetFunctionKind()));
    WriteParents(item);
    WriteValueExpressions("value", item.value);
    EndItemElement(item);
}

// The value is written whatever the result state: written only for a complete symbolic
// result, a real-mode proportion came back empty at the next undo.
void ktDocXmlOutputVisitor::VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Attached) || !stream_ || !document_)
        return;
    file_ktDocXmlValuedConstraintElements::WriteHead(*this, "point_proportional_constraint", item, handle);
    stream_->WriteAttribute("pt", GetOwnerId(item.GetPointObject().Get()));
    stream_->WriteAttribute("curve", GetOwnerId(item.GetCarrierObject().Get()));
    stream_->WriteAttribute("type", static_cast<std::int32_t>(item.GetValueMode()));
    if (item.GetValueMode() == ktValueMode::Symbolic)
    {
        ktResult result;
        item.GetValue(result);
        stream_->WriteAttribute("value_is_valid",
                                static_cast<std::int32_t>(result.status == ktResultStatus::Complete ? 1 : 0));
        stream_->WriteAttribute("value_id", static_cast<std::int32_t>(result.index));
    }
    WriteParents(item);
    WriteValueExpressions("value", item.value);
    EndItemElement(item);
}
