#pragma once

// The law every stored form of an expression must keep: what the engine writes, it reads
// back. A document stores expressions as object graphs, as content MathML or as the
// hexadecimal form, and undo snapshots and the clipboard use the same forms, so whatever does
// not survive one of these trips is lost on the first save, undo or paste.
//
//   object graph: written and read back, canonically equal (and the same text);
//   hexadecimal form: written and read back, canonically equal;
//   content MathML: well-formed XML (the XML layer parses it with no error), read back
//     canonically equal or, where the reader normalises (it builds quotients, powers and
//     roots with the arithmetic builders), equal in value at three sample points.
//
// Shared by the property test and the round-trip fuzz target.

#include "document/fileformat/xml/ktXMLDOM.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Variables.h"
#include "engine/mathlayout/MathMLDOM.h"
#include "engine/mathlayout/MathMLEntry.h"
#include "engine/mathlayout/MathMLHexForm.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace roundtrip
{

inline std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out.push_back(c > 0 && c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// The handles of every variable node the expression reaches, definitions included.
class VariableHandles : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EntersDefinitions() override { return true; }
    void Visit(SymScalar& handle) override
    {
        if (RVVariable* variable = RVVariable::From(handle.Node()))
        {
            handles.push_back(handle);
            names.push_back(variable->Name().AsString());
        }
    }
    std::vector<SymScalar> handles;
    std::vector<std::wstring> names;
};

// The value at sample point `point`: each variable takes a value of its own by name, the same
// in both expressions compared.
inline KRReal ValueAtSample(const SymScalar& expression, int point)
{
    VariableHandles variables;
    SymScalar root = expression;
    variables.Apply(root);
    std::vector<KRReal> values;
    for (const std::wstring& name : variables.names)
    {
        const std::size_t spread = std::hash<std::wstring>()(name) % 7;
        values.emplace_back(0.37 + 0.29 * point + 0.113 * static_cast<double>(spread));
    }
    return root.ValueAtMany(variables.handles.data(), values.data(), static_cast<int>(values.size()));
}

inline bool SameValue(const KRReal& a, const KRReal& b)
{
    if (a.kind != b.kind)
        return false;
    if (a.kind != KRReal::Finite)
        return true;
    if (std::isnan(a.value) || std::isnan(b.value))
        return std::isnan(a.value) && std::isnan(b.value);
    if (std::isinf(a.value) || std::isinf(b.value))
        return a.value == b.value;
    return std::fabs(a.value - b.value) <= 1e-9 * (1.0 + std::fabs(a.value) + std::fabs(b.value));
}

inline bool CanonicallyEqual(const SymExpression& a, const SymExpression& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty();
    if (a.Object()->Kind() != b.Object()->Kind())
        return false;
    SymScalar* first = ScalarIn(a);
    SymScalar* second = ScalarIn(b);
    if (first && second)
    {
        CanonicalComparison comparison;
        if (first->Compare(*second, comparison) != Order::Equal)
            return false;
    }
    return a.AsString(15) == b.AsString(15);
}

inline bool EqualInValue(const SymExpression& a, const SymExpression& b)
{
    SymScalar* first = ScalarIn(a);
    SymScalar* second = ScalarIn(b);
    if (!first || !second)
        return false;
    for (int point = 0; point < 3; ++point)
        if (!SameValue(ValueAtSample(*first, point), ValueAtSample(*second, point)))
            return false;
    return true;
}

// Empty when all three forms read back; otherwise what went wrong.
inline std::string Check(const SymExpression& expression)
{
    const std::string shown = expression.IsEmpty() ? "<empty>" : Narrow(expression.AsString(15));

    RefCountHandle<KRBufObject> buffer;
    try
    {
        buffer = expression.WriteToBuffer();
    }
    catch (const AlgebraException&)
    {
        // A graph nested deeper than the reader takes is refused at writing, with a reason.
        return std::string();
    }
    SymExpression graph;
    std::wstring error;
    if (!graph.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &error))
        return "object graph of " + shown + " not read: " + Narrow(error);
    if (!CanonicallyEqual(expression, graph))
        return "object graph of " + shown + " read back as " + Narrow(graph.AsString(15));

    const HexExpression hex = WriteExpressionToHex(expression);
    SymExpression fromHex{SymScalar(7)};
    if (!ReadExpressionFromHex(fromHex, hex.text, hex.byteCount, hex.crc))
        return "hexadecimal form of " + shown + " not read";
    if (!CanonicallyEqual(expression, fromHex))
        return "hexadecimal form of " + shown + " read back as " + Narrow(fromHex.AsString(15));

    if (expression.IsEmpty())
        return std::string();
    const std::wstring markup = L"<math>" + expression.Object()->AsMathMLContent(nullptr) + L"</math>";
    std::unique_ptr<XMLDOMReader> xml = MakeXMLDOMReader();
    if (!xml->Parse(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + markup))
        return "MathML of " + shown + " is not well-formed: " + Narrow(markup);
    SymExpression fromMarkup;
    if (!ParseMathMLExpression(fromMarkup, markup, false))
        return "MathML of " + shown + " refused: " + Narrow(markup);
    if (!CanonicallyEqual(expression, fromMarkup) && !EqualInValue(expression, fromMarkup))
        return "MathML of " + shown + " read back as " +
               (fromMarkup.IsEmpty() ? std::string("<empty>") : Narrow(fromMarkup.AsString(15))) + ": " +
               Narrow(markup);
    return std::string();
}

} // namespace roundtrip
