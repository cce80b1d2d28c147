// The transformation elements: their writing and their reading.

#include "document/fileformat/ktDocXmlTransformElements.h"

#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericVector.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace file_ktDocXmlTransformElements
{
constexpr const char* kChildElement = "transformed_child";
constexpr const char* kSourceType = "source";
constexpr const char* kImageType = "transformed";

// The keys under which a child of the type hands its id and its explicit text to the
// enclosing transformation: the element name, the type and the attribute, run together.
wxString IdKey(const wxString& type)
{
    return wxString(kChildElement) + type + "id";
}

wxString ExplicitKey(const wxString& type)
{
    return wxString(kChildElement) + type + "explicit_transform";
}

// --- writing ---

// The element up to the defining item: id, engine index and the defining item's id.
void WriteTransformHead(ktDocXmlOutputVisitor& visitor, const char* element, const char* defining, ktTransform& item,
                        const std::weak_ptr<ktItem>& handle)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    stream.StartElement(element);
    stream.WriteAttribute("id", visitor.GetItemId(handle));
    stream.WriteAttribute("index", static_cast<std::int32_t>(visitor.GetItemIndex(handle)));
    stream.WriteAttribute(defining, visitor.GetItemId(item.GetParent(0)));
}

// The attach mode, the label position and the draw index.
void WritePlacement(ktDocXmlOutputVisitor& visitor, ktTransform& item, const std::weak_ptr<ktItem>& handle)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    const s_point place = visitor.WriteAttachment(item);
    stream.WriteAttribute("x", place.x.value);
    stream.WriteAttribute("y", place.y.value);
    stream.WriteAttribute("draw_index", static_cast<std::int32_t>(visitor.GetDrawIndex(handle)));
}

// One child per entry of each list, the sources first; an entry whose item is gone is written
// too, with the id of no item.
void WriteTransformedChildren(ktDocXmlOutputVisitor& visitor, const ktTransform& item)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    const auto write = [&](const ktTransformEntries& entries, const char* type) {
        for (const ktTransformEntry& entry : entries)
        {
            stream.StartElement(kChildElement);
            stream.WriteAttribute("id", visitor.GetItemId(entry.item));
            stream.WriteAttribute("type", type);
            stream.WriteAttribute("explicit_transform", static_cast<std::int32_t>(entry.explicitTransform ? 1 : 0));
            stream.EndElement();
        }
    };
    write(item.GetSources(), kSourceType);
    write(item.GetCopies(), kImageType);
}

void WriteTransformParents(ktDocXmlOutputVisitor& visitor, ktTransform& item)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    for (int i = 0; i < item.GetParentCount(); ++i)
    {
        stream.StartElement("parent");
        stream.WriteAttribute("id", visitor.GetItemId(item.GetParent(i)));
        stream.EndElement();
    }
}

void WriteTransformTail(ktDocXmlOutputVisitor& visitor, ktTransform& item)
{
    visitor.WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    visitor.GetStream()->EndElement();
}

// A dilation or rotation, with its factor or angle as the result gives it. The result's
// state is written in symbolic mode only; the value in both modes, since in real mode it is
// the engine's number of the moment, which the reader cannot find anywhere else.
void WriteCentralTransform(ktDocXmlOutputVisitor& visitor, const char* element, ktCentralTransform& item,
                           const ktResult& result, const std::weak_ptr<ktItem>& handle)
{
    wxXmlOutputStream& stream = *visitor.GetStream();
    WriteTransformHead(visitor, element, "point", item, handle);
    WritePlacement(visitor, item, handle);
    const bool symbolic = item.GetValueMode() != ktValueMode::Real;
    stream.WriteAttribute("type", static_cast<std::int32_t>(symbolic ? 0 : 1));
    const bool complete = result.status == ktResultStatus::Complete;
    if (symbolic)
    {
        stream.WriteAttribute("value_is_valid", static_cast<std::int32_t>(complete ? 1 : 0));
        stream.WriteAttribute("value_id", static_cast<std::int32_t>(result.index));
    }
    WriteTransformedChildren(visitor, item);
    WriteTransformParents(visitor, item);
    if (complete)
        visitor.WriteValueExpressions("value", result.currentValue);
    WriteTransformTail(visitor, item);
}

// The end of a line-like item's reach: the defining item of a reflection or translation.
void WriteLinearTransform(ktDocXmlOutputVisitor& visitor, const char* element, const char* defining,
                          ktTransform& item, const std::weak_ptr<ktItem>& handle)
{
    WriteTransformHead(visitor, element, defining, item, handle);
    WritePlacement(visitor, item, handle);
    WriteTransformedChildren(visitor, item);
    WriteTransformParents(visitor, item);
    WriteTransformTail(visitor, item);
}

// Whether some position of the two lists holds two living items both flagged explicit: only
// such a pair can be linked, so without one nothing is made in the engine.
bool HasLinkablePair(const ktTransformEntries& sources, const ktTransformEntries& images)
{
    const std::size_t count = std::min(sources.size(), images.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        if (sources[i].explicitTransform && images[i].explicitTransform && !sources[i].item.expired() &&
            !images[i].item.expired())
            return true;
    }
    return false;
}
} // namespace file_ktDocXmlTransformElements

// The element of one source or image: it hands its id and explicit text to the enclosing
// transformation under the keys of its type. A type other than the two is kept under keys
// nothing reads.
class DXH_TransformChild : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlTransformElements;
        if (!GetDocument())
            return;
        const wxString type = AttributeText(attributes, "type");
        reader->AddChildValue(IdKey(type), AttributeText(attributes, "id"));
        reader->AddChildValue(ExplicitKey(type), AttributeText(attributes, "explicit_transform"));
    }
};

// What the four transformations share. The start reads the element's own attributes and
// empties what earlier elements left in the parse context; the end builds the engine
// transformation on the defining item, makes the item on it with the stored lists and hands
// it to the document, which links the explicit pairs. Whatever stops the build, nothing stays
// in the engine and the id names nothing.
class DXH_Transform : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) final
    {
        if (!GetDocument())
            return;
        id_ = AttributeText(attributes, "id");
        defining_ = AttributeText(attributes, DefiningAttribute());
        position_ = s_point(0.0, 0.0);
        positionRead_ = ParsePoint(AttributeText(attributes, "x"), AttributeText(attributes, "y"), position_);
        state = ParseAttachMode(attributes);
        // Older texts carry none for a reflection or translation: then none is recorded.
        drawIndexRead_ = ReadInt(AttributeText(attributes, "draw_index"));
        ReadOwn(attributes);
        reader->RegisterItem(element, {}, -1);
        reader->ClearAllChildValues();
        reader->ClearExpressions();
        reader->ClearAnnotations();
    }

    void EndElement(const wxString&, wxString) final
    {
        using namespace file_ktDocXmlTransformElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        ktTransformEntries sources;
        ktTransformEntries images;
        if (!ReadTransformedChildren(sources, images) || !HasLinkablePair(sources, images))
            return;
        Corvane* engine = document->GetEngine();
        const std::shared_ptr<ktItem> defining = reader->FindItem(defining_).lock();
        const KRGObject definingObject = defining ? defining->GetEngineObject() : KRGObject();
        if (!engine || !definingObject)
            return;
        document->ClearSelection();
        // The facade refuses a defining object of the wrong kind with a null handle.
        const KRGObject transformation = MakeTransformation(*engine, definingObject);
        if (!transformation)
            return;
        const std::shared_ptr<ktTransform> item = MakeItem(transformation, defining);
        if (item)
        {
            item->SetSources(sources);
            item->SetCopies(images);
        }
        if (!item || !document->AddTransformItem(item, transformation, sources, images))
        {
            // Not one pair linked: the transformation would stay in the engine with no item.
            if (engine->GetObjectIndex(transformation) >= 0)
                engine->RemoveObject(transformation, nullptr, false);
            return;
        }
        document->ClearSelection();
        ApplyDisplayProperties(item, reader->GetDisplayProperties());
        reader->RegisterItem(id_, item, -1);
        if (positionRead_)
            SetAttachedPosition(item, position_);
        ApplyAttachMode(item);
        if (drawIndexRead_)
            reader->SetDrawIndex(*drawIndexRead_);
    }

    // Fills the two empty lists from the children collected since the start, each entry the
    // item registered under its id (none for an id that names none) with its explicit flag,
    // set only for the text "1". False, with both lists empty, unless there is at least one
    // source and one image.
    bool ReadTransformedChildren(ktTransformEntries& sources, ktTransformEntries& images) const
    {
        using namespace file_ktDocXmlTransformElements;
        const int sourceCount = reader->CountChildValues(IdKey(kSourceType));
        const int imageCount = reader->CountChildValues(IdKey(kImageType));
        if (sourceCount < 1 || imageCount < 1)
            return false;
        const auto fill = [this](const wxString& type, int count, ktTransformEntries& entries) {
            entries.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
            {
                ktTransformEntry entry;
                entry.item = reader->FindItem(reader->GetChildValue(IdKey(type), i));
                entry.explicitTransform = reader->GetChildValue(ExplicitKey(type), i) == "1";
                entries.push_back(entry);
            }
        };
        fill(kSourceType, sourceCount, sources);
        fill(kImageType, imageCount, images);
        return true;
    }

protected:
    virtual const char* DefiningAttribute() const = 0;
    virtual void ReadOwn(wxStringToStringHashMap&) {}
    // A null handle when the facade refuses the defining object.
    virtual KRGObject MakeTransformation(Corvane& engine, const KRGObject& definingObject) = 0;
    virtual std::shared_ptr<ktTransform> MakeItem(const KRGObject& transformation,
                                                  const std::shared_ptr<ktItem>& defining) = 0;

private:
    wxString id_;
    wxString defining_;
    s_point position_{0.0, 0.0};
    bool positionRead_ = false;
    std::optional<int> drawIndexRead_;
};

namespace file_ktDocXmlTransformElements
{
// A dilation or rotation: its centre and its stored factor or angle.
class CentralTransformHandler : public DXH_Transform
{
public:
    using DXH_Transform::DXH_Transform;

protected:
    const char* DefiningAttribute() const override { return "point"; }
    void ReadOwn(wxStringToStringHashMap& attributes) override
    {
        // Symbolic unless the text says real.
        real_ = ReadInt(AttributeText(attributes, "type")).value_or(0) == 1;
    }
    KRGObject MakeTransformation(Corvane& engine, const KRGObject& centre) override
    {
        value_ = reader->GetValue("value");
        // An empty scalar when the text holds none: the engine then takes a variable of its
        // own.
        SymScalar scalar(static_cast<RValue*>(nullptr));
        const SymExpression form = value_.GetExpression(0);
        if (const SymScalar* held = form.IsEmpty() ? nullptr : ScalarIn(form); held && held->Node())
            scalar = *held;
        return Make(engine, centre, scalar);
    }
    std::shared_ptr<ktTransform> MakeItem(const KRGObject& transformation,
                                          const std::shared_ptr<ktItem>& centre) override
    {
        std::shared_ptr<ktCentralTransform> item = MakeCentral(transformation, centre, value_);
        if (item && real_)
            item->valueMode = ktValueMode::Real;
        return item;
    }

    virtual KRGObject Make(Corvane& engine, const KRGObject& centre, const SymScalar& value) = 0;
    virtual std::shared_ptr<ktCentralTransform> MakeCentral(const KRGObject& transformation,
                                                            const std::shared_ptr<ktItem>& centre,
                                                            const ktValue& value) = 0;

private:
    bool real_ = false;
    ktValue value_;
};
} // namespace file_ktDocXmlTransformElements

using file_ktDocXmlTransformElements::CentralTransformHandler;

class DXH_Dilation : public CentralTransformHandler
{
public:
    using CentralTransformHandler::CentralTransformHandler;

protected:
    KRGObject Make(Corvane& engine, const KRGObject& centre, const SymScalar& factor) override
    {
        return engine.AddDilation(centre, factor);
    }
    std::shared_ptr<ktCentralTransform> MakeCentral(const KRGObject& transformation,
                                                    const std::shared_ptr<ktItem>& centre,
                                                    const ktValue& factor) override
    {
        return std::make_shared<ktDilation>(transformation, centre, factor);
    }
};

class DXH_Rotation : public CentralTransformHandler
{
public:
    using CentralTransformHandler::CentralTransformHandler;

protected:
    KRGObject Make(Corvane& engine, const KRGObject& centre, const SymScalar& angle) override
    {
        return engine.AddRotation(centre, angle);
    }
    std::shared_ptr<ktCentralTransform> MakeCentral(const KRGObject& transformation,
                                                    const std::shared_ptr<ktItem>& centre,
                                                    const ktValue& angle) override
    {
        return std::make_shared<ktRotation>(transformation, centre, angle);
    }
};

class DXH_Reflection : public DXH_Transform
{
public:
    using DXH_Transform::DXH_Transform;

protected:
    const char* DefiningAttribute() const override { return "line"; }
    KRGObject MakeTransformation(Corvane& engine, const KRGObject& mirror) override
    {
        return engine.AddReflection(mirror);
    }
    std::shared_ptr<ktTransform> MakeItem(const KRGObject& transformation,
                                          const std::shared_ptr<ktItem>& mirror) override
    {
        return std::make_shared<ktReflection>(transformation, mirror);
    }
};

class DXH_Translation : public DXH_Transform
{
public:
    using DXH_Transform::DXH_Transform;

protected:
    const char* DefiningAttribute() const override { return "vector"; }
    KRGObject MakeTransformation(Corvane& engine, const KRGObject& vector) override
    {
        return engine.AddTranslation(vector);
    }
    std::shared_ptr<ktTransform> MakeItem(const KRGObject& transformation,
                                          const std::shared_ptr<ktItem>& vector) override
    {
        return std::make_shared<ktTranslation>(transformation, vector);
    }
};

void RegisterTransformElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("dilation", std::make_shared<DXH_Dilation>(&reader));
    reader.RegisterHandler("reflection", std::make_shared<DXH_Reflection>(&reader));
    reader.RegisterHandler("rotation", std::make_shared<DXH_Rotation>(&reader));
    reader.RegisterHandler("translation", std::make_shared<DXH_Translation>(&reader));
    reader.RegisterHandler(file_ktDocXmlTransformElements::kChildElement,
                           std::make_shared<DXH_TransformChild>(&reader));
}

// --- writing ---

void ktDocXmlOutputVisitor::VisitDilation(ktDilation& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Transformations, WriteRule::Attached) || !stream_ || !document_)
        return;
    ktResult factor;
    item.GetFactorValue(factor);
    file_ktDocXmlTransformElements::WriteCentralTransform(*this, "dilation", item, factor, handle);
}

void ktDocXmlOutputVisitor::VisitRotation(ktRotation& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Transformations, WriteRule::Attached) || !stream_ || !document_)
        return;
    ktResult angle;
    item.GetAngleValue(angle);
    file_ktDocXmlTransformElements::WriteCentralTransform(*this, "rotation", item, angle, handle);
}

void ktDocXmlOutputVisitor::VisitReflection(ktReflection& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Transformations, WriteRule::Attached) && stream_ && document_)
        file_ktDocXmlTransformElements::WriteLinearTransform(*this, "reflection", "line", item, handle);
}

void ktDocXmlOutputVisitor::VisitTranslation(ktTranslation& item, const std::weak_ptr<ktItem>& handle)
{
    if (Gate(item, handle, WritePass::Transformations, WriteRule::Attached) && stream_ && document_)
        file_ktDocXmlTransformElements::WriteLinearTransform(*this, "translation", "vector", item, handle);
}
