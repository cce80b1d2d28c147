// Function graphs, loci, circle envelopes and traces: their writing and their reading.

#include "document/fileformat/ktDocXmlFunctionElements.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/fileformat/ktDocXmlExpressionElements.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/items/ktItemLock.h"
#include "document/model/ktDoc.h"
#include "engine/algebra/FunctionLookup.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/KRList.h"
#include "engine/core/SymExpression.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymFunctionGraphs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace file_ktDocXmlFunctionElements
{
// The most steps a trace read from a text may take: each step draws every traced item once.
constexpr double kMaxTraceSteps = 10000.0;

double WrittenReal(const KRReal& value)
{
    return value.IsFinite() ? value.value : std::numeric_limits<double>::quiet_NaN();
}

// The symbol user-function bodies are written in.
SymScalar BodyParameter()
{
    return SymScalar(std::wstring(L"X"), KRReal(1.0), false);
}

// Form 0 of the stored value of the name, when it is a scalar with a node.
std::optional<SymScalar> StoredScalar(const ktDocXmlParser& reader, const wxString& name)
{
    const SymExpression expression = reader.GetExpression(name);
    const SymScalar* scalar = ScalarIn(expression);
    if (!scalar || !scalar->Node())
        return std::nullopt;
    return *scalar;
}

// A stored value of mode 0 holding one real number.
SymExpression NumberExpression(const KRReal& value)
{
    return SymExpression(SymScalar(value));
}

// Whether the expression applies a function of that name anywhere: a body that does would
// define the function through itself.
bool AppliesFunctionNamed(const SymScalar& expression, const std::wstring& name)
{
    CEStringList names;
    FunctionNameListFunctional collect(names);
    SymScalar walked = expression;
    collect.Apply(walked);
    return names.Contains(name);
}

// The user function applied at the top of the expression, with a body of its own; null
// otherwise.
const FunctionApplication* TopUserApplication(const SymScalar& expression, SymFunction& definition)
{
    const FunctionApplication* application = FunctionApplication::From(expression.Node());
    if (!application || !application->Function() || application->Function()->Kind() != FunctionKind::Generic)
        return nullptr;
    definition = application->Function()->Definition();
    if (!definition)
        return nullptr;
    return application;
}

// The program's default angle unit, replaced while a polar function is built in the unit its
// text was written in.
class ScopedAngleMode
{
public:
    explicit ScopedAngleMode(std::optional<int> mode) : saved_(GetDefaultAngleMode()), changed_(mode.has_value())
    {
        if (changed_)
            SetDefaultAngleMode(*mode);
    }
    ~ScopedAngleMode()
    {
        if (changed_)
            SetDefaultAngleMode(saved_);
    }
    ScopedAngleMode(const ScopedAngleMode&) = delete;
    ScopedAngleMode& operator=(const ScopedAngleMode&) = delete;

private:
    int saved_;
    bool changed_;
};

// What the three item elements share: no item is current while the children are read, and
// the children of an earlier element are gone.
class CurveHandler : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

protected:
    void BeginCurve(const wxString& element, wxStringToStringHashMap& attributes)
    {
        id_ = AttributeText(attributes, "id");
        index_ = ParseInt(AttributeText(attributes, "index"));
        drawIndex = ParseInt(AttributeText(attributes, "draw_index"));
        reader->RegisterItem(element, {}, -1);
        reader->ClearAllChildValues();
        reader->ClearExpressions();
    }

    // The record read for the element goes to the item before it is registered, since
    // registering clears it.
    void FinishCurve(const std::weak_ptr<ktItem>& item, bool withDrawIndex)
    {
        ApplyDisplayProperties(item, reader->GetDisplayProperties());
        reader->RegisterItem(id_, item, index_);
        if (withDrawIndex)
            reader->SetDrawIndex(drawIndex);
    }

    static double RealAttribute(wxStringToStringHashMap& attributes, const char* name, double fallback)
    {
        return ReadReal(AttributeText(attributes, name)).value_or(fallback);
    }

    wxString id_;
    int index_ = -1;
};
} // namespace file_ktDocXmlFunctionElements

// --- reading ---

class DXH_Function : public file_ktDocXmlFunctionElements::CurveHandler
{
public:
    using CurveHandler::CurveHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        reader->GetFunctionParts().clear();
        position_ = s_point(0.0, 0.0);
        ParsePoint(AttributeText(attributes, "x_pos"), AttributeText(attributes, "y_pos"), position_);
        kind_ = ReadInt(AttributeText(attributes, "type")).value_or(0);
        const wxString transform = AttributeText(attributes, "transform");
        transform_ = !transform.empty() && ParseBool(transform);
        angleMode_.reset();
        if (const std::optional<int> mode = ReadInt(AttributeText(attributes, "angle_mode"));
            mode && (*mode == 0 || *mode == 1))
            angleMode_ = *mode;
        BeginCurve(element, attributes);
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlFunctionElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        SymScalar x = StoredScalar(*reader, "x").value_or(SymScalar());
        SymScalar y = StoredScalar(*reader, "y").value_or(SymScalar());
        const SymScalar t = StoredScalar(*reader, "t").value_or(SymScalar());
        const auto bound = [this](const char* name) {
            const std::optional<SymScalar> stored = StoredScalar(*reader, name);
            return stored ? stored->CachedValue() : KRReal(0.0);
        };
        const KRReal start = bound("start");
        const KRReal end = bound("end");
        const auto& parts = reader->GetFunctionParts();
        if (const auto found = parts.find("EQX"); found != parts.end())
            if (const SymScalar* part = ScalarIn(found->second))
                x = *part;
        if (const auto found = parts.find("EQY"); found != parts.end())
            if (const SymScalar* part = ScalarIn(found->second))
                y = *part;

        std::weak_ptr<ktItem> item;
        {
            // Only a polar range has a unit.
            const ScopedAngleMode unit(kind_ == 1 ? angleMode_ : std::nullopt);
            item = document->AddFunction(x, y, t, kind_, start, end);
        }
        if (ktItemLock<ktFunction> function(item); function)
        {
            function->storedPosition = position_;
            function->hasStoredPosition = true;
            function->transformedCopy = transform_;
        }
        FinishCurve(item, true);
    }

private:
    s_point position_{0.0, 0.0};
    int kind_ = 0;
    bool transform_ = false;
    std::optional<int> angleMode_;
};

class DXH_FunctionGeneric : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        name_ = AttributeText(attributes, "Name");
        part_ = AttributeText(attributes, "part");
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlFunctionElements;
        if (!GetDocument() || name_.empty())
            return;
        const std::optional<SymScalar> body = StoredScalar(*reader, part_);
        const std::optional<SymScalar> argument = StoredScalar(*reader, "x0");
        if (!body || !argument || AppliesFunctionNamed(*body, name_.ToStdWstring()))
            return;
        const SymFunction function(new SymGenericFunction(
            KRName(name_.ToStdWstring()), SymFunction(new SymFunctionBody(*body, BodyParameter())), 1));
        reader->GetFunctionParts()[part_] = SymExpression(SymScalar(new FunctionApplication(function, *argument)));
    }

private:
    wxString name_;
    wxString part_;
};

class DXH_Locus : public file_ktDocXmlFunctionElements::CurveHandler
{
public:
    using CurveHandler::CurveHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        // Resolved here: the traced item is written before its locus.
        traced_ = reader->FindItem(AttributeText(attributes, "object"));
        start_ = RealAttribute(attributes, "start", 0.0);
        end_ = RealAttribute(attributes, "end", 1.0);
        const wxString side = AttributeText(attributes, "circle_envelope_position");
        side_ = side == "positive" ? 0 : side == "negative" ? 1 : -1;
        hasDrawIndex_ = !AttributeText(attributes, "draw_index").empty();
        BeginCurve(element, attributes);
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlFunctionElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const std::optional<SymScalar> parameter = StoredScalar(*reader, "t");
        if (!parameter)
            return;
        // The range of a locus read back is its own: the variables section gives the
        // parameter's range.
        const std::weak_ptr<ktItem> item =
            side_ < 0 ? document->AddLocus(traced_, *parameter, KRReal(start_), KRReal(end_), false)
                      : document->AddLocus(traced_, *parameter, side_, KRReal(start_), KRReal(end_), true);
        FinishCurve(item, hasDrawIndex_);
    }

private:
    std::weak_ptr<ktItem> traced_;
    double start_ = 0.0;
    double end_ = 1.0;
    int side_ = -1;
    bool hasDrawIndex_ = false;
};

class DXH_Envelope : public file_ktDocXmlFunctionElements::CurveHandler
{
public:
    using CurveHandler::CurveHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        start_ = RealAttribute(attributes, "start_val", 0.0);
        end_ = RealAttribute(attributes, "end_val", 1.0);
        const wxString steps = AttributeText(attributes, "step_count");
        // A count that is there but not a number builds nothing, like one out of range.
        steps_ = steps.empty() ? std::optional<double>(10.0) : ReadReal(steps);
        BeginCurve(element, attributes);
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlFunctionElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const int count = reader->CountChildValues(ktDocXmlParser::kParentKey);
        if (count == 0)
            return;
        if (!steps_ || !(*steps_ >= 1.0 && *steps_ <= kMaxTraceSteps) || !std::isfinite(start_) ||
            !std::isfinite(end_))
            return;
        std::vector<std::weak_ptr<ktItem>> traced;
        traced.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            traced.push_back(reader->FindItem(reader->GetParentId(i)));
        const std::optional<SymScalar> parameter = StoredScalar(*reader, "var");
        if (!parameter)
            return;
        const std::weak_ptr<ktItem> item =
            document->AddTrace(*parameter, KRReal(start_), KRReal(end_), KRReal(*steps_), traced, false);
        FinishCurve(item, true);
    }

private:
    double start_ = 0.0;
    double end_ = 1.0;
    std::optional<double> steps_;
};

class DXH_EnvelopeItem : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (GetDocument())
            reader->AddChildValue(ktDocXmlParser::kParentKey, AttributeText(attributes, "id"));
    }
};

void RegisterFunctionElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("function", std::make_shared<DXH_Function>(&reader));
    reader.RegisterHandler("function_generic", std::make_shared<DXH_FunctionGeneric>(&reader));
    reader.RegisterHandler("locus", std::make_shared<DXH_Locus>(&reader));
    reader.RegisterHandler("envelope", std::make_shared<DXH_Envelope>(&reader));
    reader.RegisterHandler("envelope_item", std::make_shared<DXH_EnvelopeItem>(&reader));
}

// --- writing ---

void ktDocXmlOutputVisitor::WriteFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlFunctionElements;
    if (!stream_ || !document_)
        return;
    s_point location(0.0, 0.0);
    item.GetLocation(location);
    const int kind = item.GetFunctionKind();
    SymScalar x, y, t;
    item.GetXExpression(x);
    item.GetYExpression(y);
    item.GetEngineFunctionScalar(t);
    const bool userParts = x.ContainsType(RVType::FunctionApplication) || y.ContainsType(RVType::FunctionApplication);

    // A polar graph is written as its radius in its angle, in the unit its range was given in.
    std::optional<int> angleMode;
    SymScalar radius = y, angle = x, parameter = t;
    if (kind == 1 && dynamic_cast<ktPolarFunction*>(&item))
    {
        if (const auto* polar = dynamic_cast<const SymGPolarFunction*>(item.GetEngineObject().Get()))
        {
            radius = polar->GetRadiusExpression();
            angleMode = polar->InDegrees() ? 1 : 0;
        }
        SymScalar variable;
        if (item.GetPolarVariable(variable) || item.GetParameterVariable(variable))
            angle = parameter = variable;
    }

    stream_->StartElement("function");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("x_pos", WrittenReal(location.x));
    stream_->WriteAttribute("y_pos", WrittenReal(location.y));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("type", static_cast<std::int32_t>(kind));
    stream_->WriteAttribute("transform", static_cast<std::int32_t>(item.transformedCopy ? 1 : 0));
    if (angleMode)
        stream_->WriteAttribute("angle_mode", static_cast<std::int32_t>(*angleMode));
    if (userParts)
    {
        const SymScalar parameterX = BodyParameter();
        WriteFunctionGeneric("EQX", x, parameterX);
        WriteFunctionGeneric("EQY", y, parameterX);
    }
    WriteStoredExpression(*stream_, "t", SymExpression(parameter), true);
    WriteStoredExpression(*stream_, "y", SymExpression(radius), true);
    WriteStoredExpression(*stream_, "x", SymExpression(angle), true);
    WriteStoredExpression(*stream_, "start", NumberExpression(item.domainStart), true);
    WriteStoredExpression(*stream_, "end", NumberExpression(item.domainEnd), true);
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::WriteFunctionGeneric(const wxString& part, const SymScalar& expression,
                                                 const SymScalar& parameter)
{
    using namespace file_ktDocXmlFunctionElements;
    SymFunction definition;
    const FunctionApplication* application = TopUserApplication(expression, definition);
    if (!stream_ || !application)
        return;
    stream_->StartElement("function_generic");
    stream_->WriteAttribute("Name", wxString(application->Function()->PlainName()));
    stream_->WriteAttribute("part", part);
    WriteStoredExpression(*stream_, part, SymExpression(definition->ApplySymbolic(parameter)), true);
    WriteStoredExpression(*stream_, "x0", SymExpression(application->Operand()), true);
    stream_->EndElement();
}

void ktDocXmlOutputVisitor::VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlFunctionElements;
    if (!Gate(item, handle, WritePass::Loci, WriteRule::Locus) || !stream_)
        return;
    stream_->StartElement("locus");
    if (document_)
    {
        stream_->WriteAttribute("id", GetItemId(handle));
        stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
        // Not read by older programs; without it a locus read back is drawn where its edit
        // puts it, and an undo would reorder the drawing.
        stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
        if (const KRGObject traced = item.GetTracedObject())
            stream_->WriteAttribute("object", GetOwnerId(traced.Get()));
        if (item.variant == 0 || item.variant == 1)
            stream_->WriteAttribute("circle_envelope_position", item.variant == 0 ? "positive" : "negative");
        stream_->WriteAttribute("start", WrittenReal(item.domainStart));
        stream_->WriteAttribute("end", WrittenReal(item.domainEnd));
        SymScalar parameter;
        if (item.GetEngineObject().as_locus() && item.GetParameter(parameter))
            WriteStoredExpression(*stream_, "t", SymExpression(parameter), true);
    }
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlFunctionElements;
    if (!Gate(item, handle, WritePass::Envelopes, WriteRule::Plain) || !stream_)
        return;
    SymScalar parameter;
    KRReal start, end, steps;
    item.GetTraceParameters(parameter, start, end, steps);
    stream_->StartElement("envelope");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("start_val", WrittenReal(start));
    stream_->WriteAttribute("end_val", WrittenReal(end));
    stream_->WriteAttribute("step_count", WrittenReal(steps));
    WriteStoredExpression(*stream_, "var", SymExpression(parameter), true);
    for (const std::weak_ptr<ktItem>& traced : item.GetTracedItems())
    {
        stream_->StartElement("envelope_item");
        stream_->WriteAttribute("id", GetItemId(traced));
        stream_->EndElement();
    }
    EndItemElement(item);
}
