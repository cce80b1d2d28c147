// The transformations' engine objects and their lists of transformed and image items.

#include "document/items/ktTransform.h"

#include "document/evaluation/ktResult.h"
#include "document/items/ktLine.h"
#include "document/items/ktPointAttachment.h"
#include "engine/facade/Corvane.h"
#include "engine/core/SymScalar.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymTransformations.h"

bool ktTransform::SetEngineObject(const KRGObject& object)
{
    // A refusal answers false, so that the item set does not file the item under an object it
    // did not take.
    if (!object || object->type_code() != GetTransformTypeCode())
        return false;
    engineObject = object;
    return true;
}

void ktTransform::SetSources(const ktTransformEntries& entries)
{
    if (&entries != &sources_)
        sources_ = entries;
}

void ktTransform::SetCopies(const ktTransformEntries& entries)
{
    if (&entries != &copies_)
        copies_ = entries;
}

void ktTransform::AppendPair(const std::weak_ptr<ktItem>& source, const std::weak_ptr<ktItem>& copy,
                             bool explicitTransform)
{
    sources_.push_back({source, explicitTransform});
    copies_.push_back({copy, explicitTransform});
}

void ktTransform::MarkEngineObjects(const std::vector<std::weak_ptr<ktItem>>& items, bool mark)
{
    for (const std::weak_ptr<ktItem>& handle : items)
    {
        const std::shared_ptr<ktItem> item = handle.lock();
        const KRGObject object = item ? item->GetEngineObject() : KRGObject();
        if (!object)
            continue;
        if (mark)
            Corvane::MarkObject(object);
        else
            object->set_plan_flag(plan_flag::Marked, false);
    }
}

void ktTransform::AttachTo(const std::weak_ptr<ktItem>& definingItem, const s_vector& offset)
{
    SetParent(definingItem, 0);
    auto placement = std::make_shared<ktPointAttachment>();
    placement->offset = offset;
    SetBehavior(placement);
}

bool ktCentralTransform::TakeCentralTransform(const KRGObject& object)
{
    if (!ktTransform::SetEngineObject(object))
        return false;
    // The engine's own expression when it keeps one, else its number.
    SymScalar engineValue(static_cast<RValue*>(nullptr));
    if (const auto* symbolic = dynamic_cast<const SymGCentralTransform*>(object.Get()))
        engineValue = symbolic->GetValue();
    else if (const auto* numeric = dynamic_cast<const gcentral_transform*>(object.Get()))
        engineValue = SymScalar(numeric->parameter);
    value = engineValue.Node() ? ktValue(SymExpression(engineValue), 0) : ktValue();
    return true;
}

void ktCentralTransform::SetUpCentralTransform(const KRGObject& object, const std::weak_ptr<ktItem>& centre,
                                               const ktValue& given)
{
    SetEngineObject(object);
    AttachTo(centre, s_vector(-0.2, 0.2));
    if (!given.IsEmpty() && given.HasExpression())
        value = given;
}

void ktCentralTransform::GetTransformValue(ktResult& result) const
{
    if (valueMode != ktValueMode::Real)
    {
        result = ktResult(value, ktResultStatus::Complete);
        return;
    }
    const auto* central = dynamic_cast<const gcentral_transform*>(engineObject.Get());
    if (!central)
    {
        result = ktResult();
        return;
    }
    result = ktResult(ktValue(SymExpression(SymScalar(central->parameter)), 0), ktResultStatus::Complete);
}

wxString ktCentralTransform::GetTransformText() const
{
    ktResult result;
    GetTransformValue(result);
    const SymExpression expression = result.currentValue.GetExpression(0);
    return expression.IsEmpty() ? wxString() : wxString(expression.AsString(15));
}

ktDilation::ktDilation(const KRGObject& dilation)
{
    SetEngineObject(dilation);
}

ktDilation::ktDilation(const KRGObject& dilation, const std::weak_ptr<ktItem>& centre, const ktValue& factor)
{
    SetUpCentralTransform(dilation, centre, factor);
}

bool ktDilation::SetEngineObject(const KRGObject& object)
{
    return TakeCentralTransform(object);
}

ktRotation::ktRotation(const KRGObject& rotation)
{
    SetEngineObject(rotation);
}

ktRotation::ktRotation(const KRGObject& rotation, const std::weak_ptr<ktItem>& centre, const ktValue& angle)
{
    SetUpCentralTransform(rotation, centre, angle);
    value.SetMode(true);
}

bool ktRotation::SetEngineObject(const KRGObject& object)
{
    if (!TakeCentralTransform(object))
        return false;
    value.SetMode(true);
    return true;
}

void ktRotation::GetAngleValue(ktResult& result) const
{
    GetTransformValue(result);
    result.currentValue.SetMode(true);
}

ktReflection::ktReflection(const KRGObject& reflection, const std::weak_ptr<ktItem>& mirror)
    : ktTransform(reflection)
{
    AttachTo(mirror, s_vector(0.0, 0.0));
}

bool ktReflection::IsAbout(const KRGObject& line) const
{
    const std::shared_ptr<ktItem> mirror = LockParent(0);
    return line && dynamic_cast<const ktLine*>(mirror.get()) && mirror->GetEngineObject() == line;
}

ktTranslation::ktTranslation(const KRGObject& translation, const std::weak_ptr<ktItem>& vector)
    : ktTransform(translation)
{
    AttachTo(vector, s_vector(0.0, 0.0));
}

bool ktTranslation::IsAlong(const KRGObject& vector) const
{
    const std::shared_ptr<ktItem> along = LockParent(0);
    return vector && dynamic_cast<const ktVector*>(along.get()) && along->GetEngineObject() == vector;
}

int ktDilation::GetTransformTypeCode() const
{
    return graph_type::gdilatation;
}

int ktReflection::GetTransformTypeCode() const
{
    return graph_type::greflection;
}

int ktRotation::GetTransformTypeCode() const
{
    return graph_type::grotation;
}

int ktTranslation::GetTransformTypeCode() const
{
    return graph_type::gtranslation;
}
