#pragma once

// The value of a result: one expression held in up to two forms, form 0 with trigonometric
// functions taking radians and form 1 taking degrees. Either form may be given; the other is
// derived on request and kept until the angle mode changes, when a derived form is dropped
// (a given one never is). The angle mode says that the value itself is an angle, so that
// deriving a form converts the value too, not only the functions' arguments.
//
// A value object is shared by every copy of its handle. Each construction takes a serial
// from a process-wide atomic counter (pictures of values are cached by serial, so two
// values must never share one) and weighs its forms once (SizeNumberFunctional.h).
// Listeners hear of the object's end by its serial.
//
// Threads: a value is used by one thread at a time; its nodes have plain reference counts.
// It crosses threads only as a ktSerializedValue whose buffers the sender has deep-copied.

#include "engine/core/KRSerialize.h"
#include "engine/core/RefCount.h"
#include "engine/core/SymExpression.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SymScalar;

class ktValueHandler
{
public:
    virtual ~ktValueHandler() = default;
    virtual void OnValueDestroyed(int serial) = 0;
};

// The transport form of a value: the angle mode and each non-empty form in the engine's
// object-graph form. Its buffers carry plain 16-bit counts, so a record is never shared
// between threads: whoever hands one over first calls DeepCopy.
struct ktSerializedValue
{
    bool angle = false;
    RefCountHandle<KRBufObject> radian;
    RefCountHandle<KRBufObject> degree;

    bool HasBuffer() const { return radian || degree; }
    // Each buffer replaced by a new one holding a copy of its bytes.
    void DeepCopy();
};

class ktValueObject
{
public:
    ktValueObject(bool angle, const SymExpression& radian, const SymExpression& degree);
    // An object without expression that took no serial: what a text that does not parse gives.
    struct Unparsed
    {
    };
    explicit ktValueObject(Unparsed);
    ktValueObject(const ktValueObject&) = delete;
    ktValueObject& operator=(const ktValueObject&) = delete;
    virtual ~ktValueObject();

private:
    friend class ktValue;

    bool angle_ = false;
    std::vector<std::weak_ptr<ktValueHandler>> listeners_;
    SymExpression radian_;
    bool radianDerived_ = false;
    SymExpression degree_;
    bool degreeDerived_ = false;
    std::int32_t serial_ = -1;
    std::int32_t weight_ = 0;
};

class ktValue
{
public:
    ktValue() = default;
    // The expression in form 0 (radian) or 1 (degree), angle mode false. Any other form
    // number gives an object without expression.
    ktValue(const SymExpression& expression, int form);
    // The text in the algebra input syntax. Texts come from users and files: one that does
    // not parse gives an object without expression, serial -1 and weight 0.
    ktValue(const std::wstring& text, int form);
    // The forms read back from the buffers (an absent or unreadable one stays empty), both
    // counted as given; a new serial.
    explicit ktValue(const ktSerializedValue& record);

    // A new object for this handle only, keeping the replaced object's angle mode.
    void Assign(const SymExpression& expression, int form = 0);
    void AssignScalar(const SymScalar& scalar);
    void AssignText(const std::wstring& text, int form);
    // On an empty handle a new object with both forms; otherwise both forms of the shared
    // object overwritten, its serial, weight and derived flags kept.
    void SetForms(const SymExpression& radian, const SymExpression& degree);
    // The stored forms as they are, nothing derived.
    void GetForms(SymExpression& radian, SymExpression& degree) const;
    // Form 0 or 1, derived from the other when missing; empty for any other form number.
    SymExpression GetExpression(int form) const;
    bool HasExpression() const;
    int GetSerial() const;
    int GetWeight() const;
    // A change of mode drops the derived forms.
    void SetMode(bool angle);
    // 1 when the value is an angle, else 0 (also for an empty handle).
    int GetMode() const;
    void AddListener(const std::weak_ptr<ktValueHandler>& listener);
    // Empty buffers for an empty handle or an empty form. A form too deeply nested for the
    // object-graph form cannot travel and also gives no buffer.
    ktSerializedValue Serialize() const;

    bool IsEmpty() const { return !object_; }

private:
    static std::shared_ptr<ktValueObject> Make(bool angle, const SymExpression& expression, int form);

    std::shared_ptr<ktValueObject> object_;
};
