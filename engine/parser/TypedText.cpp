#include "engine/parser/TypedText.h"

#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/parser/AlgebraParser.h"

namespace
{
TypedText Refused(std::wstring message, int errorCode = 0)
{
    TypedText refused;
    refused.errorCode = errorCode;
    refused.message = std::move(message);
    return refused;
}

const wchar_t* Failure(const SymExpression& parsed, const TypedTextPolicy& policy)
{
    if (parsed.IsEmpty())
        return L"The text holds no expression.";
    const SymScalar* scalar = ScalarIn(parsed);
    const bool hasNode = scalar != nullptr && scalar->Node() != nullptr;
    switch (policy.errorLeaves)
    {
    case ErrorLeafRule::Kept:
        break;
    case ErrorLeafRule::RefusedAtTop:
        if (hasNode && RVError::From(scalar->Node()) != nullptr)
            return L"The text holds no value.";
        break;
    case ErrorLeafRule::RefusedAnywhere:
        if (hasNode && scalar->ContainsType(RVType::Error))
            return L"The text holds an error.";
        break;
    }
    switch (policy.shape)
    {
    case TypedTextShape::Any:
        break;
    case TypedTextShape::Scalar:
        if (!hasNode)
            return L"The text is not a single value.";
        break;
    case TypedTextShape::Condition:
        if (!hasNode || !scalar->Node()->IsBoolean())
            return L"The text is not a condition (a relation or a logical combination of relations).";
        break;
    }
    return L"";
}
} // namespace

std::wstring TypedTextFailure(const SymExpression& parsed, const TypedTextPolicy& policy)
{
    return Failure(parsed, policy);
}

TypedText ParseTypedText(const std::wstring& text, const TypedTextPolicy& policy)
{
    AlgebraParser parser(policy.unknownNamesAllowed);
    SymExpression parsed = parser.Parse(text, policy.evaluate);
    if (parser.ErrorCode() != 0)
        return Refused(parser.ErrorMessage(), parser.ErrorCode());
    if (const wchar_t* failure = Failure(parsed, policy); *failure != L'\0')
        return Refused(failure);
    TypedText passed;
    passed.expression = std::move(parsed);
    return passed;
}
