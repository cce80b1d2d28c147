// The measurement elements: their writing and their reading.

#include "document/fileformat/ktDocXmlMeasurementElements.h"

#include "document/display/ktDisplayProperties.h"
#include "document/display/ktPropertyMask.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktAngle.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktFunctionEquationMeasureAttachment.h"
#include "document/items/ktItemLock.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymVector.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace file_ktDocXmlMeasurementElements
{
using Handler = ktDocXmlParser::ktDocXmlHandler;

// An expression holder with something in it: not empty, and not a scalar without a node.
bool HoldsSomething(const SymExpression& expression)
{
    if (expression.IsEmpty())
        return false;
    const SymScalar* scalar = ScalarIn(expression);
    return !scalar || scalar->Node() != nullptr;
}

// The scalar form 0 of a value holds, when it holds one with a node.
std::optional<SymScalar> ScalarForm(const ktValue& value)
{
    const SymExpression form = value.GetExpression(0);
    const SymScalar* scalar = form.IsEmpty() ? nullptr : ScalarIn(form);
    if (!scalar || !scalar->Node())
        return std::nullopt;
    return *scalar;
}

// --- writing ---

// The attributes every measurement starts with: id, name, attach mode, label position (under
// the element's own spelling) and draw index. The stream is there.
void WriteHead(ktDocXmlOutputVisitor& visitor, const char* element, ktAttachedItem& item,
               const ktItemSymbolicResult& result, const std::weak_ptr<ktItem>& handle, const char* x = "x",
               const char* y = "y")
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    stream.StartElement(element);
    stream.WriteAttribute("id", visitor.GetItemId(handle));
    stream.WriteAttribute("name", result.GetNameString());
    const s_point place = visitor.WriteAttachment(item);
    stream.WriteAttribute(x, place.x.value);
    stream.WriteAttribute(y, place.y.value);
    stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
}

void WriteResultState(wxXmlOutputStream& stream, const ktResult& result)
{
    stream.WriteAttribute("value_is_valid",
                          static_cast<std::int32_t>(result.status == ktResultStatus::Complete ? 1 : 0));
    stream.WriteAttribute("value_id", static_cast<std::int32_t>(result.index));
}

// The children, in their order, and the end of the element: the parents, the complete value
// (when it is to be written), the display-property groups and the result settings.
void WriteTail(ktDocXmlOutputVisitor& visitor, ktAttachedItem& item, const ktResult& result, bool withValue)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    for (int i = 0; i < item.GetParentCount(); ++i)
    {
        stream.StartElement("parent");
        stream.WriteAttribute("id", visitor.GetItemId(item.GetParent(i)));
        stream.EndElement();
    }
    if (withValue && result.status == ktResultStatus::Complete && visitor.WritesResultValues())
        visitor.WriteValueExpressions("value", result.currentValue);
    visitor.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    visitor.WriteItemResultSettings(item);
    stream.EndElement();
}

// The measurement's current result, as the writer reads it.
ktResult CurrentResult(const ktItemSymbolicResult& item)
{
    return item.GetGenerator().GetEvaluation().GetResult();
}

// The common shape of the measurements without attributes of their own.
template <class Item>
void WritePlainMeasurement(ktDocXmlOutputVisitor& visitor, const char* element, Item& item,
                           const std::weak_ptr<ktItem>& handle)
{
    const ktResult result = CurrentResult(item);
    WriteHead(visitor, element, item, item, handle);
    visitor.GetStream()->WriteAttribute("type", static_cast<std::int32_t>(item.GetValueMode()));
    WriteResultState(*visitor.GetStream(), result);
    WriteTail(visitor, item, result, true);
}

// Coordinates and vector coefficients: the result state and value only in symbolic mode.
template <class Item>
void WriteModalMeasurement(ktDocXmlOutputVisitor& visitor, const char* element, Item& item,
                           const std::weak_ptr<ktItem>& handle)
{
    const ktResult result = CurrentResult(item);
    const bool symbolic = item.GetValueMode() == ktValueMode::Symbolic;
    WriteHead(visitor, element, item, item, handle);
    visitor.GetStream()->WriteAttribute("type", static_cast<std::int32_t>(item.GetValueMode()));
    if (symbolic)
        WriteResultState(*visitor.GetStream(), result);
    WriteTail(visitor, item, result, symbolic);
}

const wchar_t* LineSideText(std::int32_t side)
{
    return side == 1 ? L"positive" : side == -1 ? L"negative" : L"invalid";
}

int LineSideOf(const wxString& text)
{
    return text == "positive" ? 1 : text == "negative" ? -1 : 0;
}

// --- reading ---

// What every measurement element carries and how its end goes: the parents are counted, the
// family's edit builds (or finds) the item, and what the element says is applied to it before
// its id is registered. A family reads its own attributes, builds, and applies its own values
// through the hooks.
class MeasurementHandler : public Handler
{
public:
    MeasurementHandler(ktDocXmlParser* owner, int parents) : Handler(owner), parents_(parents) {}

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) final
    {
        if (!GetDocument())
            return;
        id_ = AttributeText(attributes, "id");
        name_ = AttributeText(attributes, "name");
        // A position that does not read whole, or is not finite, leaves the place the edit
        // gives.
        position_ = s_point(0.0, 0.0);
        positionRead_ = ParsePoint(AttributeText(attributes, PositionX()), AttributeText(attributes, PositionY()),
                                   position_);
        state = ParseAttachMode(attributes);
        // Written always; a measurement without one is symbolic, as a new one is.
        valueMode_ = ReadInt(AttributeText(attributes, "type")).value_or(0);
        valid_ = 0;
        valueId_ = -1;
        if (ReadsResultState())
            ReadResultState(attributes);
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
        if (parents_ >= 0 && reader->CountChildValues(ktDocXmlParser::kParentKey) != parents_)
            return;
        const ktDoc::ItemSet* items = document->GetItemSet();
        const std::uint64_t additions = items ? items->GetAdditionCount() : 0;
        ktValue known;
        const bool isKnown = KnownValue(known);
        const std::weak_ptr<ktItem> item = Build(*document, isKnown ? &known : nullptr);
        const bool added = items && items->GetAdditionCount() != additions;
        if (!item.expired())
        {
            if (added && isKnown)
                SeatKnownValue(item, known);
            ApplyAttachMode(item);
            ApplyOwn(item);
            reader->NoteResultName(name_, item);
            if (positionRead_)
                SetAttachedPosition(item, position_);
            ApplyDisplayProperties(item, reader->GetDisplayProperties());
            ApplyResultSettings(item);
            ApplyLast(item);
        }
        reader->RegisterItem(id_, item, -1);
        reader->SetDrawIndex(drawIndex);
    }

protected:
    virtual const char* PositionX() const { return "x"; }
    virtual const char* PositionY() const { return "y"; }
    // Whether the start reads value_is_valid and value_id (always, unless a family says).
    virtual bool ReadsResultState() const { return true; }
    virtual void ReadOwn(wxStringToStringHashMap&) {}
    // The value the result starts from, by the rule every result element follows; false for
    // none.
    virtual bool KnownValue(ktValue& value) { return reader->GetKnownValue(valid_, valueId_, value); }
    // The edit of the family with the element's arguments; the known value, when there is
    // one, holds an expression.
    virtual std::weak_ptr<ktItem> Build(ktDoc& document, const ktValue* known) = 0;
    // The edits take one form of the value only, without its angle mode: a family whose value
    // has a mode (an angle) gives the item the whole value it read. Nothing here.
    virtual void SeatKnownValue(const std::weak_ptr<ktItem>&, const ktValue&) {}
    // Before the label is placed: the name and the values the placement depends on. The
    // name goes to a result of the element's class; one the name space refuses leaves the
    // name the edit gave.
    virtual void ApplyOwn(const std::weak_ptr<ktItem>& item) = 0;
    // After the display and the settings.
    virtual void ApplyLast(const std::weak_ptr<ktItem>&) {}

    void ReadResultState(wxStringToStringHashMap& attributes)
    {
        valid_ = ReadInt(AttributeText(attributes, "value_is_valid")).value_or(0);
        valueId_ = ReadInt(AttributeText(attributes, "value_id")).value_or(-1);
    }

    // The first form of the value, as the edits take it.
    static const SymExpression* FirstForm(const ktValue* known, SymExpression& holder)
    {
        if (!known)
            return nullptr;
        holder = known->GetExpression(0);
        return HoldsSomething(holder) ? &holder : nullptr;
    }

    std::weak_ptr<ktItem> Parent(int position) const { return reader->FindItem(reader->GetParentId(position)); }
    bool IsPaste() const { return reader->GetMergeMode() == 1; }
    ktValueMode Mode() const { return static_cast<ktValueMode>(valueMode_); }

    // The name of a result of the class, when the element carries one.
    template <class Item>
    void Rename(const std::weak_ptr<ktItem>& item, const wxString& name) const
    {
        ktItemLock<Item> typed(item);
        if (typed && !name.empty())
            typed->SetName(name);
    }

    // The whole value, with its angle mode, for a new item that took the edit's copy of it.
    template <class Item>
    static void ReplaceStartValue(const std::weak_ptr<ktItem>& item, const ktValue& value)
    {
        ktItemLock<Item> typed(item);
        if (typed && CurrentResult(*typed.Get()).status == ktResultStatus::Complete)
            typed->GetGenerator().SetResult(value);
    }

    wxString id_;
    wxString name_;
    s_point position_{0.0, 0.0};
    bool positionRead_ = false;
    int valueMode_ = 0;
    int valid_ = 0;
    int valueId_ = -1;

private:
    // -1: the element names its items otherwise.
    int parents_;
};

// The measurements of one item through an edit of the form (parent, mode, value, settings,
// paste), renamed as their class.
template <class Item, std::weak_ptr<ktItem> (ktDoc::*Edit)(const std::weak_ptr<ktItem>&, ktValueMode,
                                                           const SymExpression*, const ktResultSettings*, bool)>
class OneParentMeasurement : public MeasurementHandler
{
public:
    explicit OneParentMeasurement(ktDocXmlParser* owner) : MeasurementHandler(owner, 1) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, const ktValue* known) override
    {
        SymExpression holder;
        return (document.*Edit)(Parent(0), Mode(), FirstForm(known, holder), nullptr, IsPaste());
    }
    void ApplyOwn(const std::weak_ptr<ktItem>& item) override { Rename<Item>(item, name_); }
};
} // namespace file_ktDocXmlMeasurementElements

using file_ktDocXmlMeasurementElements::MeasurementHandler;
using file_ktDocXmlMeasurementElements::OneParentMeasurement;

class DXH_DistanceMeasure : public MeasurementHandler
{
public:
    explicit DXH_DistanceMeasure(ktDocXmlParser* owner) : MeasurementHandler(owner, 2) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document, const ktValue* known) override
    {
        SymExpression holder;
        return document.AddDistanceMeasure(Parent(0), Parent(1), Mode(), FirstForm(known, holder), nullptr,
                                           IsPaste());
    }
    void ApplyOwn(const std::weak_ptr<ktItem>& item) override { Rename<ktDistanceMeasure>(item, name_); }
};

class DXH_AngleMeasure : public MeasurementHandler
{
public:
    explicit DXH_AngleMeasure(ktDocXmlParser* owner) : MeasurementHandler(owner, 2) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlMeasurementElements;
        // Written always; without one the angle is the one both flags clear name.
        quadrant_ = ReadInt(AttributeText(attributes, "quadrant")).value_or(0);
        // A radius that is not a finite number is none.
        const std::optional<double> radius = ReadReal(AttributeText(attributes, "radius"));
        radiusSet_ = radius.has_value();
        radius_ = radius.value_or(0.0);
        side0_ = LineSideOf(AttributeText(attributes, "line0_side"));
        side1_ = LineSideOf(AttributeText(attributes, "line1_side"));
    }
    std::weak_ptr<ktItem> Build(ktDoc& document, const ktValue* known) override
    {
        vnAngleQuadrant sides;
        sides.firstForward = (quadrant_ & 1) != 0;
        sides.secondForward = (quadrant_ & 2) != 0;
        SymExpression holder;
        return document.AddAngleMeasure(sides, Parent(0), Parent(1), Mode(), FirstForm(known, holder), nullptr,
                                        IsPaste());
    }
    bool KnownValue(ktValue& value) override
    {
        if (!MeasurementHandler::KnownValue(value))
            return false;
        // Form 0 in radians, form 1 in degrees.
        value.SetMode(true);
        return true;
    }
    void SeatKnownValue(const std::weak_ptr<ktItem>& item, const ktValue& value) override
    {
        ReplaceStartValue<ktAngleMeasure>(item, value);
    }
    void ApplyOwn(const std::weak_ptr<ktItem>& item) override
    {
        ktItemLock<ktAngleMeasure> angle(item);
        if (!angle)
            return;
        if (!name_.empty())
            angle->SetName(name_);
        if (radiusSet_)
        {
            angle->displayRadius = KRReal(radius_);
            angle->displayRadiusSet = true;
        }
    }
    void ApplyLast(const std::weak_ptr<ktItem>& item) override
    {
        ktItemLock<ktAngleMeasure> angle(item);
        if (!angle)
            return;
        angle->sideSign1 = side0_;
        angle->sideSign2 = side1_;
    }

private:
    int quadrant_ = 0;
    double radius_ = 0.0;
    bool radiusSet_ = false;
    int side0_ = 0;
    int side1_ = 0;
};

class DXH_ArcDistanceMeasure : public MeasurementHandler
{
public:
    explicit DXH_ArcDistanceMeasure(ktDocXmlParser* owner) : MeasurementHandler(owner, -1) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override { arc_ = AttributeText(attributes, "arc"); }
    std::weak_ptr<ktItem> Build(ktDoc& document, const ktValue* known) override
    {
        SymExpression holder;
        const std::weak_ptr<ktItem> arc = arc_.empty() ? std::weak_ptr<ktItem>() : reader->FindItem(arc_);
        return document.AddArcDistanceMeasure(arc, Mode(), FirstForm(known, holder), nullptr, IsPaste());
    }
    void ApplyOwn(const std::weak_ptr<ktItem>& item) override { Rename<ktArcDistanceMeasure>(item, name_); }

private:
    wxString arc_;
};

class DXH_AreaMeasure : public OneParentMeasurement<ktAreaMeasure, &ktDoc::AddAreaMeasure>
{
public:
    using OneParentMeasurement::OneParentMeasurement;
};

class DXH_PerimeterMeasure : public OneParentMeasurement<ktPerimeterMeasure, &ktDoc::AddPerimeterMeasure>
{
public:
    using OneParentMeasurement::OneParentMeasurement;
};

class DXH_CircleRadiusMeasure : public OneParentMeasurement<ktCircleRadiusMeasure, &ktDoc::AddCircleRadiusMeasure>
{
public:
    using OneParentMeasurement::OneParentMeasurement;
};

// In real mode the value is the figure's own and nothing of a result is read.
class DXH_VectorCoefficientMeasure
    : public OneParentMeasurement<ktVectorCoefficientMeasure, &ktDoc::AddCoefficientMeasure>
{
public:
    using OneParentMeasurement::OneParentMeasurement;

protected:
    bool ReadsResultState() const override { return valueMode_ == 0; }
    bool KnownValue(ktValue& value) override { return valueMode_ == 0 && MeasurementHandler::KnownValue(value); }
};

class DXH_CoordinateMeasure : public OneParentMeasurement<ktCoordinateMeasure, &ktDoc::AddCoordinateMeasure>
{
public:
    using OneParentMeasurement::OneParentMeasurement;

protected:
    bool ReadsResultState() const override { return valueMode_ == 0; }
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        validX_ = 0;
        validY_ = 0;
        if (valueMode_ != 0)
            return;
        validX_ = ReadInt(AttributeText(attributes, "value_x_is_valid")).value_or(0);
        validY_ = ReadInt(AttributeText(attributes, "value_y_is_valid")).value_or(0);
    }
    bool KnownValue(ktValue& value) override
    {
        using namespace file_ktDocXmlMeasurementElements;
        if (valueMode_ != 0)
            return false;
        // Older texts stored the two coordinates apart; the store is not asked for them.
        if (valid_ == 0 && validX_ != 0 && validY_ != 0)
        {
            const std::optional<SymScalar> x = ScalarForm(reader->GetValue("value_x"));
            const std::optional<SymScalar> y = ScalarForm(reader->GetValue("value_y"));
            if (!x || !y)
                return false;
            value = ktValue(SymExpression(SymPoint(*x, *y)), 0);
            return true;
        }
        return MeasurementHandler::KnownValue(value);
    }

private:
    int validX_ = 0;
    int validY_ = 0;
};

class DXH_DirectionMeasure : public MeasurementHandler
{
public:
    explicit DXH_DirectionMeasure(ktDocXmlParser* owner) : MeasurementHandler(owner, 1) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        slide_ = ReadReal(AttributeText(attributes, "angle_slide")).value_or(0.0);
        slope_ = AttributeText(attributes, "direction_type") == "slope";
    }
    bool KnownValue(ktValue& value) override
    {
        if (!MeasurementHandler::KnownValue(value))
            return false;
        // A direction is an angle, a slope a plain number.
        value.SetMode(!slope_);
        return true;
    }
    std::weak_ptr<ktItem> Build(ktDoc& document, const ktValue* known) override
    {
        SymExpression holder;
        return document.AddDirectionMeasure(Parent(0), slope_ ? ktDirectionKind::Slope : ktDirectionKind::Direction,
                                            Mode(), FirstForm(known, holder), nullptr, IsPaste());
    }
    void SeatKnownValue(const std::weak_ptr<ktItem>& item, const ktValue& value) override
    {
        ReplaceStartValue<ktDirectionMeasure>(item, value);
    }
    void ApplyOwn(const std::weak_ptr<ktItem>& item) override
    {
        ktItemLock<ktDirectionMeasure> direction(item);
        if (!direction)
            return;
        if (!name_.empty())
            direction->SetName(name_);
        // The placement of a slope keeps no slide and ignores it.
        direction->SetSlide(KRReal(slide_));
    }

private:
    double slide_ = 0.0;
    bool slope_ = false;
};

class DXH_EquationMeasure : public MeasurementHandler
{
public:
    explicit DXH_EquationMeasure(ktDocXmlParser* owner) : MeasurementHandler(owner, 1) {}

protected:
    const char* PositionX() const override { return "X"; }
    const char* PositionY() const override { return "Y"; }
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        // "type" is the equation's form here, "part" the value mode.
        form_ = ReadInt(AttributeText(attributes, "type")).value_or(static_cast<int>(ktEquationForm::Implicit));
        valueMode_ = ReadInt(AttributeText(attributes, "part")).value_or(0);
        // The parameter and the offset go to a function's placement only when all three read.
        const std::optional<double> t = ReadReal(AttributeText(attributes, "T"));
        const std::optional<double> x = ReadReal(AttributeText(attributes, "x_offset"));
        const std::optional<double> y = ReadReal(AttributeText(attributes, "y_offset"));
        placementRead_ = t && x && y;
        parameter_ = t.value_or(0.0);
        offset_ = s_vector(x.value_or(0.0), y.value_or(0.0));
        split_ = false;
        nameX_.clear();
        validX_ = 0;
        validY_ = 0;
        if (!name_.empty() || valid_ != 0)
            return;
        nameX_ = AttributeText(attributes, "name_x");
        const wxString nameY = AttributeText(attributes, "name_y");
        validX_ = ReadInt(AttributeText(attributes, "value_x_is_valid")).value_or(0);
        validY_ = ReadInt(AttributeText(attributes, "value_y_is_valid")).value_or(0);
        split_ = !nameX_.empty() || !nameY.empty() || validX_ != 0 || validY_ != 0;
    }
    bool KnownValue(ktValue& value) override
    {
        using namespace file_ktDocXmlMeasurementElements;
        if (!split_)
            return MeasurementHandler::KnownValue(value);
        if (validX_ == 0)
            return false;
        value = reader->GetValue("value_x");
        if (form_ == static_cast<int>(ktEquationForm::Parametric) && validY_ != 0)
        {
            const std::optional<SymScalar> x = ScalarForm(value);
            const std::optional<SymScalar> y = ScalarForm(reader->GetValue("value_y"));
            if (x && y)
                value = ktValue(SymExpression(SymVector(*x, *y)), 0);
        }
        return value.HasExpression();
    }
    std::weak_ptr<ktItem> Build(ktDoc& document, const ktValue* known) override
    {
        // The line-equation style the element's own display record gives a measurement.
        const int style = reader->GetDisplayProperties().GetLineEquationStyle(DisplayKind::Calculation);
        SymExpression holder;
        // A text in today's form is taken as the document's own: pasted, its equation would
        // otherwise be computed again. The older split form is pasted as any measurement.
        return document.AddEquationMeasure(Parent(0), static_cast<ktEquationForm>(form_), Mode(),
                                           FirstForm(known, holder), nullptr, style, split_ && IsPaste());
    }
    void ApplyOwn(const std::weak_ptr<ktItem>& item) override
    {
        ktItemLock<ktEquationMeasure> equation(item);
        if (!equation)
            return;
        const wxString& name = split_ ? nameX_ : name_;
        if (!name.empty())
            equation->SetName(name);
        if (split_ || !placementRead_)
            return;
        if (auto* placement = dynamic_cast<ktFunctionEquationMeasureAttachment*>(equation->GetBehavior().get()))
        {
            placement->SetParameter(KRReal(parameter_));
            placement->SetOffset(offset_);
        }
    }

private:
    int form_ = 1;
    double parameter_ = 0.0;
    s_vector offset_{0.0, 0.0};
    bool placementRead_ = false;
    bool split_ = false;
    wxString nameX_;
    int validX_ = 0;
    int validY_ = 0;
};

void RegisterMeasurementElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("angle_measure", std::make_shared<DXH_AngleMeasure>(&reader));
    reader.RegisterHandler("arc_distance_measure", std::make_shared<DXH_ArcDistanceMeasure>(&reader));
    reader.RegisterHandler("area_measure", std::make_shared<DXH_AreaMeasure>(&reader));
    reader.RegisterHandler("radius_measure", std::make_shared<DXH_CircleRadiusMeasure>(&reader));
    reader.RegisterHandler("coordinate_measure", std::make_shared<DXH_CoordinateMeasure>(&reader));
    reader.RegisterHandler("direction_measure", std::make_shared<DXH_DirectionMeasure>(&reader));
    reader.RegisterHandler("distance_measure", std::make_shared<DXH_DistanceMeasure>(&reader));
    reader.RegisterHandler("equation_measure", std::make_shared<DXH_EquationMeasure>(&reader));
    reader.RegisterHandler("perimeter_measure", std::make_shared<DXH_PerimeterMeasure>(&reader));
    reader.RegisterHandler("vector_measure", std::make_shared<DXH_VectorCoefficientMeasure>(&reader));
}

// --- writing ---

void ktDocXmlOutputVisitor::VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Measurements, WriteRule::Attached) || !stream_)
        return;
    file_ktDocXmlMeasurementElements::WritePlainMeasurement(*this, "distance_measure", item, handle);
}

void ktDocXmlOutputVisitor::VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlMeasurementElements;
    if (!Gate(item, handle, WritePass::Measurements, WriteRule::Attached) || !stream_)
        return;
    const ktResult result = CurrentResult(item);
    WriteHead(*this, "angle_measure", item, item, handle);
    if (item.displayRadiusSet)
        stream_->WriteAttribute("radius", item.displayRadius.value);
    stream_->WriteAttribute("type", static_cast<std::int32_t>(item.GetValueMode()));
    bool first = true;
    bool second = true;
    item.GetAngleSides(first, second);
    stream_->WriteAttribute("quadrant", static_cast<std::int32_t>((first ? 1 : 0) + (second ? 2 : 0)));
    stream_->WriteAttribute("line0_side", LineSideText(item.sideSign1));
    stream_->WriteAttribute("line1_side", LineSideText(item.sideSign2));
    WriteResultState(*stream_, result);
    WriteTail(*this, item, result, true);
}

void ktDocXmlOutputVisitor::VisitArcDistanceMeasure(ktArcDistanceMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlMeasurementElements;
    if (!Gate(item, handle, WritePass::Measurements, WriteRule::Attached) || !stream_)
        return;
    const ktResult result = CurrentResult(item);
    WriteHead(*this, "arc_distance_measure", item, item, handle);
    stream_->WriteAttribute("type", static_cast<std::int32_t>(item.GetValueMode()));
    WriteResultState(*stream_, result);
    stream_->WriteAttribute("arc", GetItemId(item.GetArc()));
    WriteTail(*this, item, result, true);
}

void ktDocXmlOutputVisitor::VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Measurements, WriteRule::Attached) && stream_)
        file_ktDocXmlMeasurementElements::WritePlainMeasurement(*this, "area_measure", item, handle);
}

void ktDocXmlOutputVisitor::VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Measurements, WriteRule::Attached) && stream_)
        file_ktDocXmlMeasurementElements::WritePlainMeasurement(*this, "perimeter_measure", item, handle);
}

void ktDocXmlOutputVisitor::VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Measurements, WriteRule::Attached) && stream_)
        file_ktDocXmlMeasurementElements::WritePlainMeasurement(*this, "radius_measure", item, handle);
}

void ktDocXmlOutputVisitor::VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Measurements, WriteRule::Attached) && stream_)
        file_ktDocXmlMeasurementElements::WriteModalMeasurement(*this, "coordinate_measure", item, handle);
}

// The attach mode is written here too: without it every vector measure came back placed with
// constant clearance.
void ktDocXmlOutputVisitor::VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item,
                                                          const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Measurements, WriteRule::Attached) && stream_)
        file_ktDocXmlMeasurementElements::WriteModalMeasurement(*this, "vector_measure", item, handle);
}

void ktDocXmlOutputVisitor::VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlMeasurementElements;
    if (!Gate(item, handle, WritePass::Measurements, WriteRule::Attached) || !stream_)
        return;
    const ktResult result = CurrentResult(item);
    WriteHead(*this, "direction_measure", item, item, handle);
    stream_->WriteAttribute("angle_slide", item.GetSlide().value);
    if (item.kind == ktDirectionKind::Slope)
        stream_->WriteAttribute("direction_type", "slope");
    else if (item.kind == ktDirectionKind::Direction)
        stream_->WriteAttribute("direction_type", "angle");
    stream_->WriteAttribute("type", static_cast<std::int32_t>(item.GetValueMode()));
    WriteResultState(*stream_, result);
    WriteTail(*this, item, result, true);
}

// The function equation measure is written as its base, told apart by its placement.
void ktDocXmlOutputVisitor::VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlMeasurementElements;
    if (!Gate(item, handle, WritePass::Measurements, WriteRule::Attached) || !stream_)
        return;
    const ktResult result = CurrentResult(item);
    WriteHead(*this, "equation_measure", item, item, handle, "X", "Y");
    stream_->WriteAttribute("type", static_cast<std::int32_t>(item.form));
    stream_->WriteAttribute("part", static_cast<std::int32_t>(item.GetValueMode()));
    WriteResultState(*stream_, result);
    if (const auto* placement = dynamic_cast<const ktFunctionEquationMeasureAttachment*>(item.GetBehavior().get()))
    {
        stream_->WriteAttribute("T", placement->parameter.value);
        stream_->WriteAttribute("x_offset", placement->offset.x.value);
        stream_->WriteAttribute("y_offset", placement->offset.y.value);
    }
    WriteTail(*this, item, result, true);
}
