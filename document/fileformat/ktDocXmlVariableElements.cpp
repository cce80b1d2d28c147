// The variables section: its writing (ktDocIO's section writers) and its reading.

#include "document/fileformat/ktDocXmlVariableElements.h"

#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/ktDocXmlExpressionElements.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktVariable.h"
#include "document/model/ktVariableContainer.h"
#include "engine/algebra/FunctionLookup.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/KRList.h"
#include "engine/core/SymExpression.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphObject.h"

#include <cstdint>
#include <optional>
#include <string>

namespace file_ktDocXmlVariableElements
{
// The symbol user-function bodies are written in.
SymScalar BodyParameter()
{
    return SymScalar(std::wstring(L"X"), KRReal(1.0), false);
}

double WrittenReal(const KRReal& value)
{
    return value.value;
}

const char* AnimationModeText(std::int32_t mode)
{
    switch (mode)
    {
    case ktAnimationMode::Once:
        return "once";
    case ktAnimationMode::Continuous:
        return "continuous";
    case ktAnimationMode::OncePingPong:
        return "once_pingpong";
    case ktAnimationMode::ContinuousPingPong:
        return "continuous_pingpong";
    default:
        return "";
    }
}

std::int32_t AnimationModeOf(const wxString& text)
{
    if (text == "continuous")
        return ktAnimationMode::Continuous;
    if (text == "once_pingpong")
        return ktAnimationMode::OncePingPong;
    if (text == "continuous_pingpong")
        return ktAnimationMode::ContinuousPingPong;
    return ktAnimationMode::Once;
}

// The containers keep their entries to themselves: the panels change them in place and the
// engine's refresh rebuilds them. The reader files a whole entry under its name, as the
// engine's refresh does.
struct VariableEntries : ktVariableContainer
{
    static Map& Of(ktVariableContainer& container) { return container.*(&VariableEntries::entries_); }
};
struct FunctionEntries : ktFunctionContainer
{
    static Map& Of(ktFunctionContainer& container) { return container.*(&FunctionEntries::entries_); }
};

// Form 0 of the stored value of the name, when it is a scalar with a node.
std::optional<SymScalar> StoredScalar(const ktDocXmlParser& reader, const wxString& name)
{
    const SymExpression expression = reader.GetExpression(name);
    const SymScalar* scalar = ScalarIn(expression);
    if (!scalar || !scalar->Node())
        return std::nullopt;
    return *scalar;
}

bool AppliesFunctionNamed(const SymScalar& expression, const std::wstring& name)
{
    CEStringList names;
    FunctionNameListFunctional collect(names);
    SymScalar walked = expression;
    collect.Apply(walked);
    return names.Contains(name);
}

// Marks the engine objects of the selected items (of every item when none is selected, as
// the writer then copies everything), so that the engine's collectors see only those; the
// marks are cleared again by the caller.
void MarkSelectedObjects(ktDoc& document, Corvane& engine)
{
    engine.ClearMarks();
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!items)
        return;
    const bool any = document.GetSelectionCount() != 0;
    for (const auto& item : items->GetItems())
        if (item && (!any || item->IsSelected()))
            if (const KRGObject object = item->GetEngineObject())
                Corvane::MarkObject(object);
}

} // namespace file_ktDocXmlVariableElements

// --- reading ---

class DXH_Variables : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap&) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        document->GetFunctionContainer().Clear();
        document->GetVariableContainer().Clear();
        // The engine's variable-change notification fills both again with what it holds.
        document->RefreshEngineVariables();
    }

    void EndElement(const wxString&, wxString) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        Corvane* engine = document->GetEngine();
        if (!engine)
            return;
        const bool resolving = engine->IsResolving();
        engine->SetResolving(true);
        document->ApplyVariablesToEngine();
        engine->SetResolving(resolving);
    }
};

class DXH_Variable : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlVariableElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const wxString name = AttributeText(attributes, "name");
        // A paste keeps the target's own variable of the name, and its value.
        if (name.empty() || reader->IsExistingVariableName(name))
            return;
        const double value = ReadReal(AttributeText(attributes, "value")).value_or(0.0);
        const bool locked = ReadInt(AttributeText(attributes, "locked")).value_or(0) != 0;
        const std::wstring key = name.ToStdWstring();
        ktVariable variable(KRName(key), SymScalar(KRReal(value)), locked);
        double lower = ReadReal(AttributeText(attributes, "min")).value_or(0.0);
        double upper = ReadReal(AttributeText(attributes, "max")).value_or(1.0);
        if (lower > upper)
            std::swap(lower, upper);
        variable.minimum = KRReal(lower);
        variable.maximum = KRReal(upper);
        variable.animationDuration =
            ReadInt(AttributeText(attributes, "anim_dur")).value_or(kDefaultAnimationSeconds);
        variable.animationMode = AnimationModeOf(AttributeText(attributes, "anim_mode"));
        VariableEntries::Of(document->GetVariableContainer()).insert_or_assign(key, variable);
    }
};

class DXH_FunctionVariable : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        reader->GetFunctionVariableComponents().clear();
        name_ = AttributeText(attributes, "Name");
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlVariableElements;
        ktDoc* document = GetDocument();
        if (!document || name_.empty() || reader->IsExistingFunctionName(name_))
            return;
        const std::optional<SymScalar> definition = StoredScalar(*reader, name_);
        if (!definition)
            return;
        const std::wstring key = name_.ToStdWstring();
        SymScalar body = *definition;
        for (const auto& [component, value] : reader->GetFunctionVariableComponents())
        {
            const std::wstring variable = component.ToStdWstring();
            const SymExpression bound =
                body.SubstituteAsExpression(SymScalar(variable, KRReal(0.0), false),
                                            SymScalar(variable, KRReal(value), false), IntermediateVariables::Keep);
            const SymScalar* scalar = ScalarIn(bound);
            if (!scalar || !scalar->Node())
                return;
            body = *scalar;
        }
        // A function defined through itself would be expanded without end.
        if (AppliesFunctionNamed(body, key))
            return;
        SymScalar value = body;
        // Without an argument the stored value is the variable's value as it was.
        if (const std::optional<SymScalar> argument = StoredScalar(*reader, "x0"))
        {
            const SymFunction function(new SymGenericFunction(
                KRName(key), SymFunction(new SymFunctionBody(body, BodyParameter())), 1));
            value = SymScalar(new FunctionApplication(function, *argument));
        }
        FunctionEntries::Of(document->GetFunctionContainer())
            .insert_or_assign(key, ktFunctionVariable(KRName(key), value));
    }

private:
    wxString name_;
};

class DXH_FunctionVariableComponent : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        const wxString name = AttributeText(attributes, "name");
        // A component without a number binds nothing: the body keeps the variable free.
        if (const std::optional<double> value = ReadReal(AttributeText(attributes, "value")); value && !name.empty())
            reader->GetFunctionVariableComponents()[name] = *value;
    }
};

void RegisterVariableElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("variables", std::make_shared<DXH_Variables>(&reader));
    reader.RegisterHandler("variable", std::make_shared<DXH_Variable>(&reader));
    reader.RegisterHandler("function_variable", std::make_shared<DXH_FunctionVariable>(&reader));
    reader.RegisterHandler("function_variable_component", std::make_shared<DXH_FunctionVariableComponent>(&reader));
}

// --- writing ---

bool ktDocIO::WriteVariablesSection(ktDoc& document, wxXmlOutputStream& stream)
{
    stream.WriteBannerComment(L"variables", L"*", 3);
    stream.StartElement("variables");
    for (const auto& [name, variable] : document.GetVariableContainer().GetEntries())
        WriteVariable(variable, stream);
    for (const auto& [name, function] : document.GetFunctionContainer().GetEntries())
        WriteFunctionVariable(document, stream, function);
    stream.EndElement();
    return true;
}

bool ktDocIO::WriteUsedVariablesSection(ktDoc& document, wxXmlOutputStream& stream)
{
    using namespace file_ktDocXmlVariableElements;
    stream.WriteBannerComment(L"variables", L"*", 3);
    stream.StartElement("variables");
    WriteUsedVariables(document, stream);
    stream.WriteBannerComment(L"function variables", L"*", 3);
    stream.StartElement("function_variables");
    if (Corvane* engine = document.GetEngine())
    {
        MarkSelectedObjects(document, *engine);
        CEStringList names;
        engine->CollectFunctionNames(names);
        engine->ClearMarks();
        const auto& functions = document.GetFunctionContainer().GetEntries();
        KRListIterator each(names);
        for (void* data = each.First(); data; data = each.Next())
            if (const auto found = functions.find(*static_cast<std::wstring*>(data)); found != functions.end())
                WriteFunctionVariable(document, stream, found->second);
    }
    stream.EndElement();
    stream.EndElement();
    return true;
}

void ktDocIO::WriteUsedVariables(ktDoc& document, wxXmlOutputStream& stream)
{
    using namespace file_ktDocXmlVariableElements;
    stream.WriteBannerComment(L"variables", L"*", 3);
    stream.StartElement("variables");
    if (Corvane* engine = document.GetEngine())
    {
        MarkSelectedObjects(document, *engine);
        OrderedSymScalarList used;
        engine->CollectVariables(used);
        engine->ClearMarks();
        const auto& variables = document.GetVariableContainer().GetEntries();
        for (const SymScalar& variable : used)
        {
            SymScalar named = variable;
            if (const auto found = variables.find(named.AsString(15)); found != variables.end())
                WriteVariable(found->second, stream);
        }
    }
    stream.EndElement();
}

void ktDocIO::WriteVariable(const ktVariable& variable, wxXmlOutputStream& stream)
{
    using namespace file_ktDocXmlVariableElements;
    stream.StartElement("variable");
    stream.WriteAttribute("name", variable.GetName());
    stream.WriteAttribute("value", WrittenReal(variable.value.CachedValue()));
    stream.WriteAttribute("min", WrittenReal(variable.minimum));
    stream.WriteAttribute("max", WrittenReal(variable.maximum));
    stream.WriteAttribute("locked", static_cast<std::int32_t>(variable.locked ? 1 : 0));
    stream.WriteAttribute("anim_dur", static_cast<std::int32_t>(variable.animationDuration));
    stream.WriteAttribute("anim_mode", AnimationModeText(variable.animationMode));
    stream.EndElement();
}

void ktDocIO::WriteFunctionVariable(ktDoc&, wxXmlOutputStream& stream, const ktFunctionVariable& variable)
{
    using namespace file_ktDocXmlVariableElements;
    if (!variable.value.Node())
        return;
    const FunctionApplication* application = FunctionApplication::From(variable.value.Node());
    if (!application || !application->Function())
    {
        stream.StartElement("function_variable");
        stream.WriteAttribute("Name", variable.GetName());
        WriteStoredExpression(stream, variable.name.AsString(), SymExpression(variable.value), true);
        stream.EndElement();
        return;
    }
    SymFunction function = application->Function();
    if (SymFunction definition = function->Definition())
        function = definition;
    const SymScalar parameter = BodyParameter();
    const SymScalar body = function->ApplySymbolic(parameter);
    const wxString name = application->Function()->PlainName();
    stream.StartElement("function_variable");
    stream.WriteAttribute("Name", name);
    WriteStoredExpression(stream, "x0", SymExpression(application->Operand()), true);
    WriteStoredExpression(stream, name, SymExpression(body), true);
    OrderedSymScalarSet others;
    body.VarListExcept(others, parameter);
    for (const SymScalar& other : others)
    {
        SymScalar named = other;
        stream.StartElement("function_variable_component");
        stream.WriteAttribute("name", wxString(named.AsString(15)));
        stream.WriteAttribute("value", WrittenReal(named.CachedValue()));
        stream.EndElement();
    }
    stream.EndElement();
}
