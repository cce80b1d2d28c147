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
    if (withValue && result.status == ktResultStatus::Complete)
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

void RegisterMeasurementElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("distance_measure", std::make_shared<DXH_DistanceMeasure>(&reader));
}

// --- writing ---

void ktDocXmlOutputVisitor::VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Measurements, WriteRule::Attached) || !stream_)
        return;
    file_ktDocXmlMeasurementElements::WritePlainMeasurement(*this, "distance_measure", item, handle);
}
