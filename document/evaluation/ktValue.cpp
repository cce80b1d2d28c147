#include "document/evaluation/ktValue.h"

#include "document/evaluation/SizeNumberFunctional.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/SymScalar.h"
#include "engine/parser/TypedText.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<std::int32_t> nextSerial{0};

int WeightOfForms(const SymExpression& radian, const SymExpression& degree)
{
    const int radianWeight = WeightOf(radian);
    const int degreeWeight = WeightOf(degree);
    if (degreeWeight != 0 && (radianWeight == 0 || degreeWeight < radianWeight))
        return degreeWeight;
    return radianWeight;
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktSerializedValue

void ktSerializedValue::DeepCopy()
{
    CopyBuffer(radian);
    CopyBuffer(degree);
}

// ---------------------------------------------------------------------------------------
// ktValueObject

ktValueObject::ktValueObject(bool angle, const SymExpression& radian, const SymExpression& degree)
    : angle_(angle), radian_(radian), degree_(degree),
      serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)), weight_(WeightOfForms(radian, degree))
{
}

ktValueObject::ktValueObject(Unparsed)
{
}

ktValueObject::~ktValueObject()
{
    for (const std::weak_ptr<ktValueHandler>& listener : listeners_)
        if (std::shared_ptr<ktValueHandler> alive = listener.lock())
            alive->OnValueDestroyed(serial_);
}

// ---------------------------------------------------------------------------------------
// ktValue

std::shared_ptr<ktValueObject> ktValue::Make(bool angle, const SymExpression& expression, int form)
{
    const SymExpression none;
    if (form == 0)
        return std::make_shared<ktValueObject>(angle, expression, none);
    if (form == 1)
        return std::make_shared<ktValueObject>(angle, none, expression);
    return std::make_shared<ktValueObject>(angle, none, none);
}

ktValue::ktValue(const SymExpression& expression, int form) : object_(Make(false, expression, form))
{
}

ktValue::ktValue(const std::wstring& text, int form)
{
    AssignText(text, form);
}

ktValue::ktValue(const ktSerializedValue& record)
{
    SymExpression forms[2];
    const RefCountHandle<KRBufObject>* buffers[2] = {&record.radian, &record.degree};
    for (int form = 0; form < 2; ++form)
    {
        const RefCountHandle<KRBufObject>& buffer = *buffers[form];
        if (buffer && buffer->GetData())
            forms[form].ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()));
    }
    object_ = std::make_shared<ktValueObject>(record.angle, forms[0], forms[1]);
}

void ktValue::Assign(const SymExpression& expression, int form)
{
    object_ = Make(object_ && object_->angle_, expression, form);
}

void ktValue::AssignScalar(const SymScalar& scalar)
{
    Assign(SymExpression(scalar), 0);
}

void ktValue::AssignText(const std::wstring& text, int form)
{
    const TypedText parsed = ParseTypedText(text, TypedTextPolicies::StoredValue());
    if (parsed.Passed())
    {
        Assign(parsed.expression, form);
        return;
    }
    const bool angle = object_ && object_->angle_;
    object_ = std::make_shared<ktValueObject>(ktValueObject::Unparsed{});
    object_->angle_ = angle;
}

void ktValue::SetForms(const SymExpression& radian, const SymExpression& degree)
{
    if (!object_)
    {
        object_ = std::make_shared<ktValueObject>(false, radian, degree);
        return;
    }
    object_->radian_ = radian;
    object_->degree_ = degree;
}

void ktValue::GetForms(SymExpression& radian, SymExpression& degree) const
{
    if (!object_)
    {
        radian.Clear();
        degree.Clear();
        return;
    }
    radian = object_->radian_;
    degree = object_->degree_;
}

SymExpression ktValue::GetExpression(int form) const
{
    if (!object_ || (form != 0 && form != 1))
        return SymExpression();
    ktValueObject& value = *object_;
    SymExpression& wanted = form == 0 ? value.radian_ : value.degree_;
    const SymExpression& other = form == 0 ? value.degree_ : value.radian_;
    if (!wanted.IsEmpty() || other.IsEmpty())
        return wanted;
    try
    {
        SymExpression copy = other;
        if (value.angle_)
            if (SymScalar* scalar = ScalarIn(copy))
                *scalar = form == 1 ? RadiansToDegrees(*scalar) : DegreesToRadians(*scalar);
        SymExpressionObject* object = copy.Object();
        wanted.Adopt(form == 1 ? object->ToDegreesCopy() : object->ToRadiansCopy());
    }
    catch (const AlgebraException&)
    {
        // Too large to rewrite: no form rather than a wrong one; asked again next time.
        wanted.Clear();
        return wanted;
    }
    (form == 0 ? value.radianDerived_ : value.degreeDerived_) = true;
    return wanted;
}

bool ktValue::HasExpression() const
{
    return object_ && (!object_->radian_.IsEmpty() || !object_->degree_.IsEmpty());
}

int ktValue::GetSerial() const
{
    return object_ ? object_->serial_ : -1;
}

int ktValue::GetWeight() const
{
    return object_ ? object_->weight_ : 0;
}

int ktValue::GetMode() const
{
    return object_ && object_->angle_ ? 1 : 0;
}

void ktValue::SetMode(bool angle)
{
    if (!object_ || object_->angle_ == angle)
        return;
    object_->angle_ = angle;
    if (object_->radianDerived_)
    {
        object_->radian_.Clear();
        object_->radianDerived_ = false;
    }
    if (object_->degreeDerived_)
    {
        object_->degree_.Clear();
        object_->degreeDerived_ = false;
    }
}

void ktValue::AddListener(const std::weak_ptr<ktValueHandler>& listener)
{
    if (!object_)
        return;
    auto& listeners = object_->listeners_;
    std::sort(listeners.begin(), listeners.end(),
              [](const auto& a, const auto& b) { return a.owner_before(b); });
    auto live = std::find_if(listeners.begin(), listeners.end(), [](const auto& l) { return !l.expired(); });
    listeners.erase(listeners.begin(), live);
    if (!listener.expired())
        listeners.push_back(listener);
}

ktSerializedValue ktValue::Serialize() const
{
    ktSerializedValue record;
    if (!object_)
        return record;
    record.angle = object_->angle_;
    auto write = [](const SymExpression& form, RefCountHandle<KRBufObject>& buffer) {
        if (form.IsEmpty())
            return;
        try
        {
            buffer = form.WriteToBuffer();
        }
        catch (const AlgebraException&)
        {
            buffer.Reset();
        }
    };
    write(object_->radian_, record.radian);
    write(object_->degree_, record.degree);
    return record;
}
