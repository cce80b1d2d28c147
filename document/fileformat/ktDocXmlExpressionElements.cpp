// Stored expressions, stored formulas and result settings, and the expression,
// annotation-expression and differential-equation items: their writing and their reading.

#include "document/fileformat/ktDocXmlExpressionElements.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktItemLock.h"
#include "document/model/ktDoc.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericVector.h"
#include "engine/mathlayout/MathMLEntry.h"
#include "engine/mathlayout/MathMLHexForm.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace file_ktDocXmlExpressionElements
{
const wchar_t* const kDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";

// The whole text as an unsigned decimal (ASCII digits only, no sign, no blanks); none for any
// other text and for a number beyond 64 bits.
std::optional<std::uint64_t> ReadUnsigned(const wxString& text)
{
    if (text.empty() || text.length() > 20)
        return std::nullopt;
    std::string digits;
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if (code < '0' || code > '9')
            return std::nullopt;
        digits.push_back(static_cast<char>(code));
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The element's text without the line breaks and indentation the writer puts around its
// CDATA section: a declaration after them would not be the text's start.
std::wstring Trimmed(wxString text)
{
    text.Trim(false);
    text.Trim(true);
    return text.ToStdWstring();
}

// An expression holder with something in it: not empty, and not a scalar without a node.
bool HoldsExpression(const SymExpression& expression)
{
    if (expression.IsEmpty())
        return false;
    const SymScalar* scalar = ScalarIn(expression);
    return !scalar || scalar->Node() != nullptr;
}

// What the three item elements share: the attributes their end needs, the start of an item
// element, and the registration of what was built.
class ItemHandler : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

protected:
    // Reads what every item element carries, then starts the element: no item is current and
    // the child values and stored expressions of earlier elements are gone.
    void BeginItem(const wxString& element, wxStringToStringHashMap& attributes)
    {
        position_ = s_point(0.0, 0.0);
        ParsePoint(AttributeText(attributes, "x"), AttributeText(attributes, "y"), position_);
        drawIndex = ParseInt(AttributeText(attributes, "draw_index"));
        reader->RegisterItem(element, {}, -1);
        reader->ClearAllChildValues();
        reader->ClearExpressions();
        reader->ClearAnnotations();
    }

    // The record and the result settings read for the element go to the item before it is
    // registered, since registering clears both; the item then takes its draw index.
    void FinishItem(const wxString& id, const std::weak_ptr<ktItem>& item)
    {
        ApplyDisplayProperties(item, reader->GetDisplayProperties());
        ApplyResultSettings(item);
        reader->RegisterItem(id, item, -1);
        reader->SetDrawIndex(drawIndex);
    }

    s_point position_{0.0, 0.0};
};

// The valid flag and value id of a result element: 0 and -1 unless each reads whole.
struct ResultAttributes
{
    int valid = 0;
    int valueId = -1;

    void Read(wxStringToStringHashMap& attributes)
    {
        valid = ktDocXmlParser::ktDocXmlHandler::ReadInt(AttributeText(attributes, "value_is_valid")).value_or(0);
        valueId = ktDocXmlParser::ktDocXmlHandler::ReadInt(AttributeText(attributes, "value_id")).value_or(-1);
    }
};
} // namespace file_ktDocXmlExpressionElements

// --- reading ---

class DXH_SymExpression : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlExpressionElements;
        name_ = AttributeText(attributes, "name");
        const wxString evaluate = AttributeText(attributes, "evaluate");
        evaluate_ = evaluate.empty() || ParseBool(evaluate);
        byteCount_ = ReadUnsigned(AttributeText(attributes, "length")).value_or(0);
        // A checksum that is absent or beyond 32 bits matches no bytes.
        const std::optional<std::uint64_t> crc = ReadUnsigned(AttributeText(attributes, "crc"));
        crc_.reset();
        if (crc && *crc <= 0xFFFFFFFFu)
            crc_ = static_cast<std::uint32_t>(*crc);
    }

    void EndElement(const wxString&, wxString text) override
    {
        using namespace file_ktDocXmlExpressionElements;
        if (!reader)
            return;
        SymExpression expression;
        if (byteCount_ != 0)
        {
            if (crc_)
                ReadExpressionFromHex(expression, text.ToStdWstring(), byteCount_, *crc_);
        }
        else if (!ParseMathMLExpression(reader->GetMathReader(), expression, Trimmed(text), evaluate_))
            expression.Clear();
        reader->StoreExpression(name_, expression);
    }

private:
    wxString name_;
    bool evaluate_ = true;
    std::uint64_t byteCount_ = 0;
    std::optional<std::uint32_t> crc_;
};

class DXH_Annotation : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlExpressionElements;
        name_ = AttributeText(attributes, "name");
        // Written always; without one the formula is taken as written in radians.
        angleMode_ = ReadInt(AttributeText(attributes, "angle_mode")).value_or(0);
    }

    void EndElement(const wxString&, wxString text) override
    {
        if (!reader)
            return;
        KRMUIObject layout;
        if (!ParseMathMLPresentation(reader->GetMathReader(), layout,
                                     file_ktDocXmlExpressionElements::Trimmed(text)))
            layout = KRMUIObject();
        reader->StoreAnnotation(name_, layout);
        reader->StoreAnnotationAngleMode(name_, angleMode_);
    }

private:
    wxString name_;
    int angleMode_ = 0;
};

class DXH_ResultSettings : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (!reader)
            return;
        ktResultSettings settings;
        const auto flag = [&attributes](const char* name, bool& field) {
            const wxString text = AttributeText(attributes, name);
            if (!text.empty())
                field = ParseBool(text);
        };
        flag("diagram", settings.diagram);
        flag("output", settings.output);
        flag("output_if_too_big", settings.outputIfTooBig);
        flag("name", settings.showName);
        flag("intermediate", settings.intermediate);
        flag("assumptions", settings.assumptions);
        flag("approximation", settings.approximation);
        const wxString order = AttributeText(attributes, "approximation_order");
        if (!order.empty())
            settings.approximationOrder = ParseInt(order);
        flag("substitute", settings.substitute);
        reader->SetResultSettings(settings);
    }
};

class DXH_Expression : public file_ktDocXmlExpressionElements::ItemHandler
{
public:
    using ItemHandler::ItemHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        name_ = AttributeText(attributes, "name");
        mode_ = ReadInt(AttributeText(attributes, "type")).value_or(0);
        result_.Read(attributes);
        BeginItem(element, attributes);
    }

    void EndElement(const wxString& element, wxString) override
    {
        using namespace file_ktDocXmlExpressionElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        // Only older texts carry the definition itself.
        const SymExpression definition = reader->GetExpression("expression");
        ktValue known;
        const bool isKnown = reader->GetKnownValue(result_.valid, result_.valueId, known);
        const SymExpression value = isKnown ? known.GetExpression(0) : SymExpression();

        KRMUIObject layout;
        int angleMode = 0;
        if (!reader->GetAnnotation("unevaluated", layout, angleMode) && HoldsExpression(definition))
        {
            ExpressionOutputOptions options;
            options.withDefinitions = 1;
            options.degrees = 0;
            options.numberFormat = 7;
            options.variableValues = 1;
            layout = definition.Object()->ToMUI(options);
            angleMode = 0;
        }
        // An expression without any formula is kept, empty, rather than lost: the user sees
        // the box and can type it again.
        const std::weak_ptr<ktItem> item =
            document->AddExpression(position_, layout, static_cast<ktValueMode>(mode_),
                                    HoldsExpression(value) ? &value : nullptr, nullptr, angleMode);
        ktItemLock<ktExpression> expression(item);
        // A name the name space refuses leaves the one the edit gave.
        if (expression && !name_.empty())
            expression->SetName(name_);
        reader->NoteResultName(name_, item);
        FinishItem(element, item);
    }

private:
    wxString name_;
    int mode_ = 0;
    file_ktDocXmlExpressionElements::ResultAttributes result_;
};

class DXH_ExpressionAnnotation : public file_ktDocXmlExpressionElements::ItemHandler
{
public:
    using ItemHandler::ItemHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        if (GetDocument())
            BeginItem(element, attributes);
    }

    void EndElement(const wxString& element, wxString) override
    {
        ktDoc* document = GetDocument();
        if (!document)
            return;
        KRMUIObject layout;
        int angleMode = 0;
        reader->GetAnnotation("expression", layout, angleMode);
        FinishItem(element, document->AddAnnotationExpression(position_, layout));
    }
};

class DXH_DifferentialEquation : public file_ktDocXmlExpressionElements::ItemHandler
{
public:
    using ItemHandler::ItemHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        id_ = AttributeText(attributes, "id");
        name_ = AttributeText(attributes, "name");
        // Written always; an order that does not read is taken as none.
        order_ = ReadInt(AttributeText(attributes, "order")).value_or(0);
        result_.Read(attributes);
        BeginItem(element, attributes);
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlExpressionElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        ktValue known;
        const bool isKnown = reader->GetKnownValue(result_.valid, result_.valueId, known);
        const SymExpression value = isKnown ? known.GetExpression(0) : SymExpression();
        // The parameter and velocity lists are not stored: the mechanics give them again.
        const std::weak_ptr<ktItem> item =
            document->AddDifferentialEquation(position_, static_cast<ktValueMode>(order_),
                                              HoldsExpression(value) ? &value : nullptr, nullptr,
                                              reader->GetMergeMode() == 1);
        ktItemLock<ktDifferentialEquation> equation(item);
        if (equation && !name_.empty())
            equation->SetName(name_);
        FinishItem(id_, item);
    }

private:
    wxString id_;
    wxString name_;
    int order_ = 0;
    file_ktDocXmlExpressionElements::ResultAttributes result_;
};

void RegisterExpressionElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("symscalar", std::make_shared<DXH_SymExpression>(&reader));
    reader.RegisterHandler("annotation", std::make_shared<DXH_Annotation>(&reader));
    reader.RegisterHandler("result_settings", std::make_shared<DXH_ResultSettings>(&reader));
    reader.RegisterHandler("expression", std::make_shared<DXH_Expression>(&reader));
    reader.RegisterHandler("expression_annotation", std::make_shared<DXH_ExpressionAnnotation>(&reader));
    reader.RegisterHandler("differential_equation", std::make_shared<DXH_DifferentialEquation>(&reader));
}

// --- writing ---

void WriteStoredExpression(wxXmlOutputStream& stream, const wxString& name, const SymExpression& expression,
                           bool evaluate)
{
    using namespace file_ktDocXmlExpressionElements;
    if (!HoldsExpression(expression))
        return;
    ExpressionOutputOptions options;
    options.withDefinitions = 1;
    options.degrees = 0;
    options.numberFormat = 15;
    options.variableValues = 1;
    const std::wstring content = expression.Object()->ToMathML(false, true, options);
    stream.StartElement("symscalar");
    stream.WriteAttribute("name", name);
    stream.WriteAttribute("evaluate", static_cast<std::int32_t>(evaluate ? 1 : 0));
    stream.WriteCData(kDeclaration + content);
    stream.EndElement();
}

void ktDocXmlOutputVisitor::WriteValueExpressions(const wxString& name, const ktValue& value)
{
    if (!stream_)
        return;
    SymExpression radian;
    SymExpression degree;
    value.GetForms(radian, degree);
    WriteStoredExpression(*stream_, name, radian, true);
    WriteStoredExpression(*stream_, name + "_in_degrees", degree, true);
}

void ktDocXmlOutputVisitor::WriteFormula(const wxString& name, const KRMUIObject& layout)
{
    if (!stream_ || layout.IsEmpty())
        return;
    stream_->StartElement("annotation");
    stream_->WriteAttribute("name", name);
    stream_->WriteAttribute("angle_mode", static_cast<std::int32_t>(GetDefaultAngleMode()));
    stream_->WriteCData(wxString(file_ktDocXmlExpressionElements::kDeclaration) + "<math>" + layout->ToMathML() +
                        "</math>");
    stream_->EndElement();
}

void ktDocXmlOutputVisitor::WriteResultSettings(const ktResultSettings& settings)
{
    if (!stream_)
        return;
    const auto flag = [this](const char* name, bool value) {
        stream_->WriteAttribute(name, static_cast<std::int32_t>(value ? 1 : 0));
    };
    stream_->StartElement("result_settings");
    flag("diagram", settings.diagram);
    flag("output", settings.output);
    flag("output_if_too_big", settings.outputIfTooBig);
    flag("name", settings.showName);
    flag("intermediate", settings.intermediate);
    flag("assumptions", settings.assumptions);
    flag("approximation", settings.approximation);
    stream_->WriteAttribute("approximation_order", static_cast<std::int32_t>(settings.approximationOrder));
    flag("substitute", settings.substitute);
    stream_->EndElement();
}

void ktDocXmlOutputVisitor::WriteItemResultSettings(ktItem& item)
{
    ktResultSettings settings;
    if (item.GetResultSettings(settings))
        WriteResultSettings(settings);
}

void ktDocXmlOutputVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Expressions, WriteRule::Plain) || !stream_)
        return;
    const s_point place = item.GetViewPosition(nullptr);
    const ktResult result = item.GetGenerator().GetEvaluation().GetResult();
    const bool complete = result.status == ktResultStatus::Complete;
    stream_->StartElement("expression");
    stream_->WriteAttribute("name", item.GetNameString());
    stream_->WriteAttribute("x", place.x.value);
    stream_->WriteAttribute("y", place.y.value);
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("type", static_cast<std::int32_t>(item.GetValueMode()));
    stream_->WriteAttribute("value_is_valid", static_cast<std::int32_t>(complete ? 1 : 0));
    stream_->WriteAttribute("value_id", static_cast<std::int32_t>(result.index));
    WriteFormula("unevaluated", item.GetText());
    if (complete)
        WriteValueExpressions("value", result.currentValue);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    WriteItemResultSettings(item);
    stream_->EndElement();
}

void ktDocXmlOutputVisitor::VisitExpressionAnnotation(ktExpressionAnnotation& item,
                                                      const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Annotations, WriteRule::Plain) || !stream_)
        return;
    const s_point place = item.GetViewPosition(nullptr);
    stream_->StartElement("expression_annotation");
    stream_->WriteAttribute("x", place.x.value);
    stream_->WriteAttribute("y", place.y.value);
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    WriteFormula("expression", item.GetText());
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    WriteItemResultSettings(item);
    stream_->EndElement();
}

void ktDocXmlOutputVisitor::VisitDifferentialEquation(ktDifferentialEquation& item,
                                                      const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Measurements, WriteRule::Plain) || !stream_)
        return;
    const s_point place = item.GetViewPosition(nullptr);
    const ktResult result = item.GetGenerator().GetEvaluation().GetResult();
    const bool complete = result.status == ktResultStatus::Complete;
    stream_->StartElement("differential_equation");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("name", item.GetNameString());
    stream_->WriteAttribute("order", static_cast<std::int32_t>(item.GetOrder()));
    stream_->WriteAttribute("x", place.x.value);
    stream_->WriteAttribute("y", place.y.value);
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("value_is_valid", static_cast<std::int32_t>(complete ? 1 : 0));
    stream_->WriteAttribute("value_id", static_cast<std::int32_t>(result.index));
    if (complete && resultValues_)
        WriteValueExpressions("value", result.currentValue);
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    WriteItemResultSettings(item);
    stream_->EndElement();
}
