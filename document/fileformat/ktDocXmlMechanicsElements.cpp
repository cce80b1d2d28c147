// The mechanics elements: their writing and their reading.

#include "document/fileformat/ktDocXmlMechanicsElements.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktItemLock.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDoc.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace file_ktDocXmlMechanicsElements
{
using Handler = ktDocXmlParser::ktDocXmlHandler;

// The part codes of a spring-damper-actuator, in the order the text carries the parts.
constexpr int kActuatorPart = 1;
constexpr int kDamperPart = 2;
constexpr int kSpringPart = 3;

struct PartNames
{
    int part;
    const char* x;
    const char* y;
};

constexpr std::array<PartNames, 3> kParts = {{
    {kActuatorPart, "actuator_x", "actuator_y"},
    {kDamperPart, "damper_x", "damper_y"},
    {kSpringPart, "spring_x", "spring_y"},
}};

// An expression holder with something in it: not empty, and not a scalar without a node.
bool HoldsSomething(const SymExpression& expression)
{
    if (expression.IsEmpty())
        return false;
    const SymScalar* scalar = ScalarIn(expression);
    return !scalar || scalar->Node() != nullptr;
}

// The scalar of form 0 of a value, when it holds one with a node.
std::optional<SymScalar> ScalarForm(const ktValue& value)
{
    const SymExpression form = value.GetExpression(0);
    const SymScalar* scalar = form.IsEmpty() ? nullptr : ScalarIn(form);
    if (!scalar || !scalar->Node())
        return std::nullopt;
    return *scalar;
}

// --- writing ---

void WriteParentList(ktDocXmlOutputVisitor& visitor, ktAttachedItem& item)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    for (int i = 0; i < item.GetParentCount(); ++i)
    {
        stream.StartElement("parent");
        stream.WriteAttribute("id", visitor.GetItemId(item.GetParent(i)));
        stream.EndElement();
    }
}

void WriteScalar(ktDocXmlOutputVisitor& visitor, const char* name, const SymScalar& scalar)
{
    visitor.WriteValueExpressions(name, ktValue(SymExpression(scalar), 0));
}

// An input's head: id, index and draw index (the mass puts its draw index last), the attach
// mode and the label place.
void WriteInputHead(ktDocXmlOutputVisitor& visitor, const char* element, ktAttachedItem& item,
                    const std::weak_ptr<ktItem>& handle, bool drawIndexLast)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    stream.StartElement(element);
    stream.WriteAttribute("id", visitor.GetItemId(handle));
    stream.WriteAttribute("index", static_cast<std::int32_t>(visitor.GetItemIndex(handle)));
    if (!drawIndexLast)
        stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
    const s_point place = visitor.WriteAttachment(item);
    stream.WriteAttribute("x", place.x.value);
    stream.WriteAttribute("y", place.y.value);
    if (drawIndexLast)
        stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
}

// An input with one defining value; an item whose object is of no kind it reads writes no
// value.
void WriteLoad(ktDocXmlOutputVisitor& visitor, const char* element, ktAppliedLoad& item,
               const std::weak_ptr<ktItem>& handle, bool readable, bool drawIndexLast = false)
{
    WriteInputHead(visitor, element, item, handle, drawIndexLast);
    WriteParentList(visitor, item);
    if (readable)
    {
        item.GetValueExpression();
        ktResult read;
        item.GetValue(read);
        visitor.WriteValueExpressions("value", read.currentValue);
    }
    visitor.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    visitor.GetStream()->EndElement();
}

ktResult CurrentResult(ktResultGenerator& generator)
{
    return generator.GetEvaluation().GetResult();
}

void WriteResultState(wxXmlOutputStream& stream, const ktResult& result, const char* valid, const char* id)
{
    stream.WriteAttribute(valid, static_cast<std::int32_t>(result.status == ktResultStatus::Complete ? 1 : 0));
    stream.WriteAttribute(id, static_cast<std::int32_t>(result.index));
}

// An output's head up to its value mode: id, the result names, attach mode, label place, draw
// index and type.
void WriteOutputHead(ktDocXmlOutputVisitor& visitor, const char* element, ktAttachedItem& item,
                     const std::weak_ptr<ktItem>& handle, const wxString& name0, const wxString* name1)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    stream.StartElement(element);
    stream.WriteAttribute("id", visitor.GetItemId(handle));
    if (name1)
    {
        stream.WriteAttribute("name0", name0);
        stream.WriteAttribute("name1", *name1);
    }
    else
        stream.WriteAttribute("name", name0);
    const s_point place = visitor.WriteAttachment(item);
    stream.WriteAttribute("x", place.x.value);
    stream.WriteAttribute("y", place.y.value);
    stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
    stream.WriteAttribute("type", static_cast<std::int32_t>(item.GetValueMode()));
}

void WriteValueWhenComplete(ktDocXmlOutputVisitor& visitor, const char* name, const ktResult& result)
{
    if (result.status == ktResultStatus::Complete)
        visitor.WriteValueExpressions(name, result.currentValue);
}

// The children of an output after its parents' values, and its end.
void WriteOutputTail(ktDocXmlOutputVisitor& visitor, ktAttachedItem& item)
{
    visitor.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    visitor.WriteItemResultSettings(item);
    visitor.GetStream()->EndElement();
}

// The reaction measures: one result, written the same way.
template <class Item>
void WriteReaction(ktDocXmlOutputVisitor& visitor, const char* element, Item& item,
                   const std::weak_ptr<ktItem>& handle)
{
    const ktResult result = CurrentResult(item.GetGenerator());
    WriteOutputHead(visitor, element, item, handle, item.GetNameString(), nullptr);
    WriteResultState(*visitor.GetStream(), result, "value_is_valid", "value_id");
    WriteParentList(visitor, item);
    WriteValueWhenComplete(visitor, "value", result);
    WriteOutputTail(visitor, item);
}

// --- reading ---

// What every mechanics element shares: the id, the draw index, the attach mode and the
// parents counted at the end. A family reads its own attributes, builds the item through its
// edit and applies what the element says to the item before the id is registered.
class MechanicsHandler : public Handler
{
public:
    MechanicsHandler(ktDocXmlParser* owner, int parents) : Handler(owner), parents_(parents) {}

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) final
    {
        if (!GetDocument())
            return;
        id_ = AttributeText(attributes, "id");
        ReadOwn(attributes);
        state = ParseAttachMode(attributes);
        ReadAfterAttachMode(attributes);
        reader->RegisterItem(element, {}, -1);
        drawIndex = ParseInt(AttributeText(attributes, "draw_index"));
        reader->ClearAllChildValues();
        reader->ClearExpressions();
    }

    void EndElement(const wxString&, wxString) final
    {
        if (!GetDocument() || reader->CountChildValues(ktDocXmlParser::kParentKey) != parents_)
            return;
        const std::weak_ptr<ktItem> item = Build(*GetDocument());
        if (!item.expired())
        {
            ApplyAttachMode(item);
            ApplyOwn(item);
            ApplyDisplayProperties(item, reader->GetDisplayProperties());
            ApplyResultSettings(item);
        }
        reader->RegisterItem(id_, item, RegisteredIndex());
        reader->SetDrawIndex(drawIndex);
    }

protected:
    // The attributes before the attach mode, and those after it.
    virtual void ReadOwn(wxStringToStringHashMap& attributes) = 0;
    virtual void ReadAfterAttachMode(wxStringToStringHashMap&) {}
    // The family's edit with what the element and its children carried.
    virtual std::weak_ptr<ktItem> Build(ktDoc& document) = 0;
    // Names and places, on an item the edit made or found.
    virtual void ApplyOwn(const std::weak_ptr<ktItem>& item) = 0;
    virtual int RegisteredIndex() const { return -1; }

    std::weak_ptr<ktItem> Parent(int position) const { return reader->FindItem(reader->GetParentId(position)); }

    // A place is taken only when both coordinates read as finite numbers: one that does not
    // leaves the place the edit gave.
    static bool ReadPlace(wxStringToStringHashMap& attributes, const char* x, const char* y, s_point& place)
    {
        place = s_point(0.0, 0.0);
        return ParsePoint(AttributeText(attributes, x), AttributeText(attributes, y), place);
    }

    wxString id_;

private:
    int parents_;
};

// The inputs: an index, and a label place taken when the element carries one.
class InputHandler : public MechanicsHandler
{
public:
    InputHandler(ktDocXmlParser* owner, int parents, bool alwaysPlaced)
        : MechanicsHandler(owner, parents), alwaysPlaced_(alwaysPlaced)
    {
    }

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        index_ = ParseInt(AttributeText(attributes, "index"));
        placed_ = (alwaysPlaced_ || attributes.find("x") != attributes.end()) &&
                  ReadPlace(attributes, "x", "y", place_);
    }
    void ApplyOwn(const std::weak_ptr<ktItem>& item) override
    {
        if (placed_)
            SetAttachedPosition(item, place_);
    }
    int RegisteredIndex() const override { return index_; }

    int index_ = -1;
    s_point place_{0.0, 0.0};
    bool placed_ = false;

private:
    bool alwaysPlaced_;
};

// The inputs with one value, through an edit of the form (parent, value).
template <std::weak_ptr<ktItem> (ktDoc::*Edit)(const std::weak_ptr<ktItem>&, const ktValue&)>
class LoadHandler : public InputHandler
{
public:
    explicit LoadHandler(ktDocXmlParser* owner) : InputHandler(owner, 1, false) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        return (document.*Edit)(Parent(0), reader->GetValue("value"));
    }
};

// The outputs: result names, value mode, result states and a label place always used.
class OutputHandler : public MechanicsHandler
{
public:
    using MechanicsHandler::MechanicsHandler;

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        ReadNames(attributes);
        placed_ = ReadPlace(attributes, "x", "y", place_);
    }
    void ReadAfterAttachMode(wxStringToStringHashMap& attributes) override
    {
        // Written always; an output without one is symbolic, as a new one is.
        valueMode_ = ReadInt(AttributeText(attributes, "type")).value_or(0);
        ReadStates(attributes);
    }
    virtual void ReadNames(wxStringToStringHashMap& attributes) { name_ = AttributeText(attributes, "name"); }
    virtual void ReadStates(wxStringToStringHashMap& attributes)
    {
        valid_ = ReadInt(AttributeText(attributes, "value_is_valid")).value_or(0);
        valueId_ = ReadInt(AttributeText(attributes, "value_id")).value_or(-1);
    }
    void ApplyOwn(const std::weak_ptr<ktItem>& item) override
    {
        Rename(item);
        if (placed_)
            SetAttachedPosition(item, place_);
    }
    // The names go to an item of the element's class only.
    virtual void Rename(const std::weak_ptr<ktItem>& item) = 0;

    // The value a result starts from, by the rule every result element follows: the stored
    // value behind a valid flag, else the document's own stored result under the id, else
    // none. Only form 0 is handed to the edits.
    bool KnownValue(const wxString& name, int valid, int valueId, SymExpression& form) const
    {
        ktValue value;
        if (valid != 0)
            value = reader->GetValue(name);
        else if (valueId != -1 && reader->IsReadingOwnState())
        {
            ktResult result;
            GetDocument()->GetStoredResult(valueId, result);
            if (result.status == ktResultStatus::Complete)
                value = result.currentValue;
        }
        if (!value.HasExpression())
            return false;
        form = value.GetExpression(0);
        return HoldsSomething(form);
    }

    bool IsPaste() const { return reader->GetMergeMode() == 1; }
    ktValueMode Mode() const { return static_cast<ktValueMode>(valueMode_); }

    template <class Item>
    void RenameOne(const std::weak_ptr<ktItem>& item) const
    {
        ktItemLock<Item> typed(item);
        if (typed && !name_.empty())
            typed->SetName(name_);
    }

    wxString name_;
    s_point place_{0.0, 0.0};
    bool placed_ = false;
    int valueMode_ = 0;
    int valid_ = 0;
    int valueId_ = -1;
};
} // namespace file_ktDocXmlMechanicsElements

using file_ktDocXmlMechanicsElements::InputHandler;
using file_ktDocXmlMechanicsElements::LoadHandler;
using file_ktDocXmlMechanicsElements::OutputHandler;

// A friction law is written as a scalar on its point, which the force edit refuses: it is
// read back as the friction force it was.
class DXH_AppliedForce : public LoadHandler<&ktDoc::AddAppliedForce>
{
public:
    using LoadHandler::LoadHandler;

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        const ktValue value = reader->GetValue("value");
        const std::weak_ptr<ktItem> parent = Parent(0);
        const std::weak_ptr<ktItem> force = document.AddAppliedForce(parent, value);
        if (!force.expired() || !file_ktDocXmlMechanicsElements::ScalarForm(value))
            return force;
        return document.AddFrictionForce(parent, value);
    }
};

class DXH_AppliedTorque : public LoadHandler<&ktDoc::AddAppliedTorque>
{
public:
    using LoadHandler::LoadHandler;
};

class DXH_Mass : public LoadHandler<&ktDoc::AddMass>
{
public:
    using LoadHandler::LoadHandler;
};

class DXH_Moment : public LoadHandler<&ktDoc::AddMoment>
{
public:
    using LoadHandler::LoadHandler;
};

class DXH_VelocityAcceleration : public InputHandler
{
public:
    explicit DXH_VelocityAcceleration(ktDocXmlParser* owner) : InputHandler(owner, 1, true) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        return document.AddVelocityAcceleration(Parent(0), ktValue(reader->GetValue("velocity").GetExpression(0), 0),
                                                ktValue(reader->GetValue("acceleration").GetExpression(0), 0));
    }
};

class DXH_SpringDamperActuator : public InputHandler
{
public:
    explicit DXH_SpringDamperActuator(ktDocXmlParser* owner) : InputHandler(owner, 2, false) {}

protected:
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        using file_ktDocXmlMechanicsElements::kParts;
        index_ = ParseInt(AttributeText(attributes, "index"));
        placed_ = false;
        for (std::size_t i = 0; i < kParts.size(); ++i)
            partPlaced_[i] = attributes.find(kParts[i].x) != attributes.end() &&
                             ReadPlace(attributes, kParts[i].x, kParts[i].y, partPlaces_[i]);
    }

    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        using file_ktDocXmlMechanicsElements::ScalarForm;
        ktSpringDamperActuatorValues values;
        const auto force = ScalarForm(reader->GetValue("actuator_force"));
        const auto distance = ScalarForm(reader->GetValue("actuator_distance"));
        const auto velocity = ScalarForm(reader->GetValue("actuator_velocity"));
        if (force && distance && velocity)
            values.SetActuator(*force, *distance, *velocity, true);
        if (const auto coefficient = ScalarForm(reader->GetValue("damper_coefficient")))
            values.SetDamper(*coefficient, true);
        const auto constant = ScalarForm(reader->GetValue("spring_constant"));
        const auto length = ScalarForm(reader->GetValue("spring_length"));
        // The block names its spring values: the constant is not taken for the length.
        if (constant && length)
            values.SetSpring(*constant, *length, true);
        return document.AddSpringDamperActuator(Parent(0), Parent(1), values);
    }

    void ApplyOwn(const std::weak_ptr<ktItem>& item) override
    {
        using file_ktDocXmlMechanicsElements::kParts;
        ktItemLock<ktSpringDamperActuator> element(item);
        if (!element)
            return;
        for (std::size_t i = 0; i < kParts.size(); ++i)
            if (partPlaced_[i])
                element->SetPartPosition(partPlaces_[i], kParts[i].part, 1);
    }

private:
    std::array<s_point, 3> partPlaces_{s_point(0.0, 0.0), s_point(0.0, 0.0), s_point(0.0, 0.0)};
    std::array<bool, 3> partPlaced_{false, false, false};
};

class DXH_ReactionForceMeasure : public OutputHandler
{
public:
    explicit DXH_ReactionForceMeasure(ktDocXmlParser* owner) : OutputHandler(owner, 1) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        SymExpression known;
        const bool isKnown = KnownValue("value", valid_, valueId_, known);
        return document.AddReactionForceMeasure(Parent(0), Mode(), isKnown ? &known : nullptr, nullptr, IsPaste());
    }
    void Rename(const std::weak_ptr<ktItem>& item) override { RenameOne<ktReactionForceMeasure>(item); }
};

class DXH_PinReactionMeasure : public OutputHandler
{
public:
    explicit DXH_PinReactionMeasure(ktDocXmlParser* owner) : OutputHandler(owner, 2) {}

protected:
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        SymExpression known;
        const bool isKnown = KnownValue("value", valid_, valueId_, known);
        return document.AddPinReactionMeasure(Parent(0), Parent(1), Mode(), isKnown ? &known : nullptr, nullptr,
                                              IsPaste());
    }
    void Rename(const std::weak_ptr<ktItem>& item) override { RenameOne<ktPinReactionMeasure>(item); }
};

class DXH_ResultantAcceleration : public OutputHandler
{
public:
    explicit DXH_ResultantAcceleration(ktDocXmlParser* owner) : OutputHandler(owner, 1) {}

protected:
    void ReadStates(wxStringToStringHashMap& attributes) override
    {
        // A text without one was written before the flag existed: the result was shown.
        visibility_ = ReadInt(AttributeText(attributes, "visibility")).value_or(1);
        OutputHandler::ReadStates(attributes);
    }
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        SymExpression known;
        const bool isKnown = KnownValue("value", valid_, valueId_, known);
        return document.AddResultantAcceleration(Parent(0), Mode(), isKnown ? &known : nullptr, nullptr, IsPaste(),
                                                 visibility_ != 0);
    }
    void Rename(const std::weak_ptr<ktItem>& item) override { RenameOne<ktResultantAcceleration>(item); }

private:
    int visibility_ = 1;
};

class DXH_VelocityAccelerationMeasure : public OutputHandler
{
public:
    explicit DXH_VelocityAccelerationMeasure(ktDocXmlParser* owner) : OutputHandler(owner, 1) {}

protected:
    void ReadNames(wxStringToStringHashMap& attributes) override
    {
        name_ = AttributeText(attributes, "name0");
        secondName_ = AttributeText(attributes, "name1");
    }
    void ReadStates(wxStringToStringHashMap& attributes) override
    {
        valid_ = ReadInt(AttributeText(attributes, "value0_is_valid")).value_or(0);
        valueId_ = ReadInt(AttributeText(attributes, "value0_id")).value_or(-1);
        secondValid_ = ReadInt(AttributeText(attributes, "value1_is_valid")).value_or(0);
        secondValueId_ = ReadInt(AttributeText(attributes, "value1_id")).value_or(-1);
    }
    std::weak_ptr<ktItem> Build(ktDoc& document) override
    {
        SymExpression velocity;
        SymExpression acceleration;
        const bool velocityKnown = KnownValue("value0", valid_, valueId_, velocity);
        const bool accelerationKnown = KnownValue("value1", secondValid_, secondValueId_, acceleration);
        return document.AddVelocityAccelerationMeasure(Parent(0), Mode(), velocityKnown ? &velocity : nullptr,
                                                       accelerationKnown ? &acceleration : nullptr, nullptr, nullptr,
                                                       IsPaste());
    }
    void Rename(const std::weak_ptr<ktItem>& item) override
    {
        ktItemLock<ktVelocityAccelerationMeasure> measure(item);
        if (!measure)
            return;
        if (!name_.empty())
            measure->SetName(false, name_);
        if (!secondName_.empty())
            measure->SetName(true, secondName_);
    }

private:
    wxString secondName_;
    int secondValid_ = 0;
    int secondValueId_ = -1;
};

void RegisterMechanicsElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("applied_force", std::make_shared<DXH_AppliedForce>(&reader));
    reader.RegisterHandler("applied_torque", std::make_shared<DXH_AppliedTorque>(&reader));
    reader.RegisterHandler("mass", std::make_shared<DXH_Mass>(&reader));
    reader.RegisterHandler("moment", std::make_shared<DXH_Moment>(&reader));
    reader.RegisterHandler("spring_damper_actuator", std::make_shared<DXH_SpringDamperActuator>(&reader));
    reader.RegisterHandler("velocity_acceleration", std::make_shared<DXH_VelocityAcceleration>(&reader));
    reader.RegisterHandler("resultant_acceleration", std::make_shared<DXH_ResultantAcceleration>(&reader));
    reader.RegisterHandler("reaction_force_measure", std::make_shared<DXH_ReactionForceMeasure>(&reader));
    reader.RegisterHandler("pin_reaction_measure", std::make_shared<DXH_PinReactionMeasure>(&reader));
    reader.RegisterHandler("velocity_acceleration_measure",
                           std::make_shared<DXH_VelocityAccelerationMeasure>(&reader));
}

// --- writing ---

void ktDocXmlOutputVisitor::VisitAppliedForce(ktAppliedForce& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::MechanicsInputs, WriteRule::Attached) || !stream_)
        return;
    const bool readable = item.GetForceObject() || item.GetForceAlongVectorObject() || item.GetFrictionObject();
    file_ktDocXmlMechanicsElements::WriteLoad(*this, "applied_force", item, handle, readable);
}

void ktDocXmlOutputVisitor::VisitAppliedTorque(ktAppliedTorque& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::MechanicsInputs, WriteRule::Attached) && stream_)
        file_ktDocXmlMechanicsElements::WriteLoad(*this, "applied_torque", item, handle,
                                                  item.GetTorqueObject() != nullptr);
}

void ktDocXmlOutputVisitor::VisitMass(ktMass& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::MechanicsInputs, WriteRule::Attached) && stream_)
        file_ktDocXmlMechanicsElements::WriteLoad(*this, "mass", item, handle, item.GetMassObject() != nullptr,
                                                  true);
}

void ktDocXmlOutputVisitor::VisitMoment(ktMoment& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::MechanicsInputs, WriteRule::Attached) && stream_)
        file_ktDocXmlMechanicsElements::WriteLoad(*this, "moment", item, handle, item.GetMomentObject() != nullptr);
}

void ktDocXmlOutputVisitor::VisitVelocityAcceleration(ktVelocityAcceleration& item,
                                                      const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlMechanicsElements;
    if (!Gate(item, handle, WritePass::MechanicsInputs, WriteRule::Attached) || !stream_)
        return;
    WriteInputHead(*this, "velocity_acceleration", item, handle, false);
    WriteParentList(*this, item);
    // Scalars for a motor, vectors for a prescribed velocity; nothing for another object.
    SymExpression velocity;
    SymExpression acceleration;
    if (item.GetValues(velocity, acceleration))
    {
        WriteValueExpressions("velocity", ktValue(velocity, 0));
        WriteValueExpressions("acceleration", ktValue(acceleration, 0));
    }
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item,
                                                            const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::MechanicsInputs, WriteRule::Attached))
        WriteSpringDamperActuator(item, handle);
}

void ktDocXmlOutputVisitor::VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item,
                                                                const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::MechanicsInputs, WriteRule::Attached))
        WriteSpringDamperActuator(item, handle);
}

void ktDocXmlOutputVisitor::WriteSpringDamperActuator(ktSpringDamperActuator& item,
                                                      const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlMechanicsElements;
    if (!stream_)
        return;
    stream_->StartElement("spring_damper_actuator");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    ktSpringDamperActuatorValues values;
    item.ReadValues(values);
    (void)WriteAttachment(item);
    const std::array<bool, 3> enabled = {values.actuatorEnabled, values.damperEnabled, values.springEnabled};
    // Each part keeps its own label place; the part the item shows stays the one it showed.
    const int shown = item.typeCode;
    for (std::size_t i = 0; i < kParts.size(); ++i)
    {
        if (!enabled[i])
            continue;
        item.typeCode = kParts[i].part;
        const s_point place = item.GetAttachmentPoint(1);
        stream_->WriteAttribute(kParts[i].x, place.x.value);
        stream_->WriteAttribute(kParts[i].y, place.y.value);
    }
    item.typeCode = shown;
    WriteParentList(*this, item);
    if (values.actuatorEnabled)
    {
        WriteScalar(*this, "actuator_force", values.actuatorForce);
        WriteScalar(*this, "actuator_distance", values.actuatorDistance);
        WriteScalar(*this, "actuator_velocity", values.actuatorVelocity);
    }
    if (values.damperEnabled)
        WriteScalar(*this, "damper_coefficient", values.damperCoefficient);
    if (values.springEnabled)
    {
        WriteScalar(*this, "spring_constant", values.springConstant);
        WriteScalar(*this, "spring_length", values.springLength);
    }
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitReactionForceMeasure(ktReactionForceMeasure& item,
                                                      const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::MechanicsOutputs, WriteRule::Attached) && stream_)
        file_ktDocXmlMechanicsElements::WriteReaction(*this, "reaction_force_measure", item, handle);
}

void ktDocXmlOutputVisitor::VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::MechanicsOutputs, WriteRule::Attached) && stream_)
        file_ktDocXmlMechanicsElements::WriteReaction(*this, "pin_reaction_measure", item, handle);
}

// Among the measurements: the constraint it releases is written before it, and the outputs
// that read the released motion after it.
void ktDocXmlOutputVisitor::VisitResultantAcceleration(ktResultantAcceleration& item,
                                                       const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlMechanicsElements;
    if (!Gate(item, handle, WritePass::Measurements, WriteRule::Attached) || !stream_)
        return;
    const ktResult result = CurrentResult(item.GetGenerator());
    WriteOutputHead(*this, "resultant_acceleration", item, handle, item.GetNameString(), nullptr);
    stream_->WriteAttribute("visibility", static_cast<std::int32_t>(item.resultFlag ? 1 : 0));
    WriteResultState(*stream_, result, "value_is_valid", "value_id");
    WriteParentList(*this, item);
    WriteValueWhenComplete(*this, "value", result);
    WriteOutputTail(*this, item);
}

void ktDocXmlOutputVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlMechanicsElements;
    if (!Gate(item, handle, WritePass::MechanicsOutputs, WriteRule::Attached) || !stream_)
        return;
    const ktResult velocity = CurrentResult(item.GetGenerator(false));
    const ktResult acceleration = CurrentResult(item.GetGenerator(true));
    wxString firstName;
    wxString secondName;
    item.GetNameStrings(firstName, secondName);
    WriteOutputHead(*this, "velocity_acceleration_measure", item, handle, firstName, &secondName);
    WriteResultState(*stream_, velocity, "value0_is_valid", "value0_id");
    WriteResultState(*stream_, acceleration, "value1_is_valid", "value1_id");
    WriteParentList(*this, item);
    WriteValueWhenComplete(*this, "value0", velocity);
    WriteValueWhenComplete(*this, "value1", acceleration);
    WriteOutputTail(*this, item);
}
