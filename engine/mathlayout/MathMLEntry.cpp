#include "engine/mathlayout/MathMLEntry.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/mathlayout/MathMLContentReader.h"
#include "engine/mathlayout/MathMLDOM.h"
#include "engine/mathlayout/MathMLEntities.h"
#include "engine/mathlayout/MathMLPresentationReader.h"

bool ParseMathMLExpression(SymExpression& target, const std::wstring& text, bool evaluate)
{
    std::unique_ptr<XMLDOMReader> reader = MakeXMLDOMReader();
    return ParseMathMLExpression(*reader, target, text, evaluate);
}

bool ParseMathMLPresentation(KRMUIObject& target, const std::wstring& text)
{
    std::unique_ptr<XMLDOMReader> reader = MakeXMLDOMReader();
    return ParseMathMLPresentation(*reader, target, text);
}

bool ParseMathMLExpression(XMLDOMReader& reader, SymExpression& target, const std::wstring& text, bool evaluate)
{
    std::wstring cleaned = CleanMathMLText(text);
    if (cleaned.find(L"<?xml") == std::wstring::npos)
        cleaned = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + cleaned;
    if (!reader.Parse(cleaned))
        return false;

    SymExpression result;
    try
    {
        SymScalarVisitor visitor;
        reader.Walk(visitor);
        // Markup the reader cannot read whole, or a number beyond the engine's integers, is
        // refused like text that is not XML.
        if (!visitor.GetResult(result) || visitor.MetTooLongInteger())
            return false;
    }
    catch (const AlgebraException&)
    {
        // Markup that builds an expression too large for the engine to hold is refused
        // like text that is not XML: the target keeps what it had.
        return false;
    }
    if (evaluate && !result.IsEmpty())
    {
        try
        {
            result = result.Object()->EvaluateAsExpression();
        }
        catch (const AlgebraException&)
        {
        }
    }
    target = result;
    return true;
}

bool ParseMathMLPresentation(XMLDOMReader& reader, KRMUIObject& target, const std::wstring& text)
{
    if (!reader.Parse(CleanMathMLText(text)))
        return false;
    KRMuiObjectVisitor visitor;
    reader.Walk(visitor);
    target = visitor.GetResult();
    return true;
}
