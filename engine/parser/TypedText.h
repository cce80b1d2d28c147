#pragma once

// The one door through which text becomes a checked expression: what users type into editors,
// items and dialogs, what documents store and what the settings hold. Every such text is
// untrusted. The door keeps the parser's bounds (nesting, the parse stack, the length of
// numerals; AlgebraParser.h) and answers either an expression that passed its caller's policy
// or none with the reason: never a partial expression.
//
// A policy says how the text is read (unknown names allowed, evaluated or not) and which
// parses pass: what an error leaf (the parser's answer for an empty text, and the value of
// some functions outside their domain) does, and the shape required. Each reader of typed text
// has its own named policy (TypedTextPolicies below), so the differences between them are
// written down once instead of in each reader.
//
// Threads: each call makes its own parser, so two threads may parse at once.

#include "engine/core/SymExpression.h"

#include <cstdint>
#include <string>

// What an error leaf in the parsed expression does.
enum class ErrorLeafRule : std::uint8_t
{
    Kept,             // passes; the expression shows it
    RefusedAtTop,     // refused when the whole expression is one; deeper ones pass
    RefusedAnywhere,  // refused wherever it is in the scalar
};

// The shape a parse must have.
enum class TypedTextShape : std::uint8_t
{
    Any,        // any expression: a scalar, a vector or point, a list
    Scalar,     // a scalar
    Condition,  // a scalar relation or logical combination of relations
};

struct TypedTextPolicy
{
    bool unknownNamesAllowed;  // a call of an unknown name makes a new generic function
    bool evaluate;             // evaluated to the canonical form, or kept as parsed
    ErrorLeafRule errorLeaves;
    TypedTextShape shape;
};

// The readers' policies, one per rule.
namespace TypedTextPolicies {

// A formula from the formula editor (KRMUIObject::ParseExpression): refused only when the
// whole parse is an error leaf (an empty formula among them); deeper ones are the user's to
// see.
constexpr TypedTextPolicy Formula(bool evaluate)
{
    return {true, evaluate, ErrorLeafRule::RefusedAtTop, TypedTextShape::Any};
}

// A scalar typed into an item or a dialog (ktTextParsing.h): a scalar with no error leaf
// anywhere, so that an empty or broken text never becomes a value.
constexpr TypedTextPolicy ItemScalar(bool evaluate, bool unknownNamesAllowed)
{
    return {unknownNamesAllowed, evaluate, ErrorLeafRule::RefusedAnywhere, TypedTextShape::Scalar};
}

// The text of a stored value (ktValue::AssignText): evaluated, and any parse passes, error
// leaves included, so that a value reads back as what was stored.
constexpr TypedTextPolicy StoredValue()
{
    return {true, true, ErrorLeafRule::Kept, TypedTextShape::Any};
}

// An item's visibility condition (MakeVisibilityExpression): unevaluated, and a condition
// (an error leaf is none, so an empty text is refused).
constexpr TypedTextPolicy VisibilityCondition()
{
    return {true, false, ErrorLeafRule::Kept, TypedTextShape::Condition};
}

} // namespace TypedTextPolicies

struct TypedText
{
    SymExpression expression;  // empty unless the text passed
    int errorCode = 0;         // the parser's error code when it refused the text, else 0
    std::wstring message;      // why the text was refused; empty when it passed

    bool Passed() const { return !expression.IsEmpty(); }
};

// The text read and checked by the policy.
TypedText ParseTypedText(const std::wstring& text, const TypedTextPolicy& policy);

// Why an expression the parser gave without an error code fails the policy's checks (error
// leaves, then shape); an empty text when it passes. ParseTypedText applies it to every parse.
std::wstring TypedTextFailure(const SymExpression& parsed, const TypedTextPolicy& policy);
