#include "output/export/ktDataObjectFactory.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAnnotation.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "engine/core/KRName.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"
#include "ui/view/ktClipboardData.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <algorithm>
#include <cstdint>

namespace file_ktDataObjectFactory
{
// The display kind whose text font and colour formulas are pictured in: expressions.
constexpr ktDisplayKind kExpressionDisplayKind = 5;

// The syntaxes whose text follows the document's angle mode; the others write the stored
// form (radians), as a program or another algebra system reads it.
bool FollowsAngleMode(int syntax)
{
    return (syntax >= 1 && syntax <= 5) || syntax == 11 || syntax == 12;
}

// The layout of the MathML and TeX texts: structured, angles as stored, 7 digits.
ExpressionOutputOptions TextLayout()
{
    ExpressionOutputOptions options;
    options.withDefinitions = 1;
    options.degrees = 0;
    options.numberFormat = 7;
    options.variableValues = 0;
    return options;
}

// The layout of the pictures: as the texts', with the variables' values.
ExpressionOutputOptions PictureLayout()
{
    ExpressionOutputOptions options = TextLayout();
    options.variableValues = 1;
    return options;
}

// The markup characters of a text put inside an element.
wxString EscapeMarkup(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (const wxUniChar c : text)
    {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

// Each formula's size in the style; false when one of them shows nothing or the stack would
// pass the picture bound on either side.
struct FormulaStack
{
    std::vector<wxSize> sizes;
    // The sum of the widths and of the heights.
    std::int64_t width = 0;
    std::int64_t height = 0;
};

bool MeasureStack(const std::vector<KRMUIObject>& formulas, const vnMathStyle& style, FormulaStack& stack)
{
    if (formulas.empty())
        return false;
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC memory(scratch);
    if (!memory.IsOk())
        return false;
    vnDC dc(&memory);
    for (const KRMUIObject& formula : formulas)
    {
        const wxSize size = formula.IsEmpty() ? wxSize() : dc.MeasureMathObject(formula, style);
        if (size.x < 0 || size.y < 0)
            return false;
        stack.sizes.push_back(size);
        stack.width += size.x;
        stack.height += size.y;
    }
    return stack.width > 0 && stack.height > 0 && stack.width + 1 <= kMaxFormulaPictureSide &&
           stack.height + 1 <= kMaxFormulaPictureSide;
}

// The formulas one under another, each centred on (w / 2, y + h / 2).
void DrawStack(wxDC& target, const std::vector<KRMUIObject>& formulas, const FormulaStack& stack,
               const vnMathStyle& style)
{
    vnDC dc(&target);
    int y = 0;
    for (std::size_t i = 0; i < formulas.size(); ++i)
    {
        const wxSize size = stack.sizes[i];
        if (!formulas[i].IsEmpty() && size.x > 0 && size.y > 0)
            dc.DrawMathObject(formulas[i], wxPoint(size.x / 2, y + size.y / 2), style);
        y += size.y;
    }
}
} // namespace file_ktDataObjectFactory

// --- formats and plain objects ---

const wxDataFormat& ktDataObjectFactory::GetSymExpressionFormat()
{
    return GetSymExpressionClipboardFormat();
}

wxDataFormat ktDataObjectFactory::GetXMLFormat()
{
    return GetDocumentClipboardFormat();
}

std::unique_ptr<wxTextDataObject> ktDataObjectFactory::CreateTextDataObject(const wxString& text)
{
    return std::make_unique<wxTextDataObject>(text);
}

std::unique_ptr<wxTextDataObject> ktDataObjectFactory::CreateNonEmptyTextDataObject(const wxString& text)
{
    return text.empty() ? nullptr : CreateTextDataObject(text);
}

std::unique_ptr<wxCustomDataObject> ktDataObjectFactory::CreateSymExpressionDataObject(const SymExpression& expression)
{
    return MakeSymExpressionData(expression);
}

std::unique_ptr<wxCustomDataObject> ktDataObjectFactory::CreateXMLDataObject(ktDoc& document)
{
    return MakeDocumentFragment(document);
}

std::unique_ptr<wxTextDataObject> ktDataObjectFactory::CreateExpressionTextDataObject(ktDoc* document, int syntax)
{
    if (!document)
        return nullptr;
    return CreateNonEmptyTextDataObject(CreateExpressionText(*document, syntax));
}

wxString ktDataObjectFactory::CreateExpressionText(ktDoc& document, int syntax)
{
    if (syntax < 0 || syntax >= kSyntaxCount)
        return wxString();
    MathMLVisitor visitor(document, syntax);
    document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
    return visitor.GetText();
}

std::unique_ptr<wxTextDataObject> ktDataObjectFactory::CreateLabelTextDataObject(ktDoc& document)
{
    return MakeLabelTextData(document);
}

// --- formula pictures ---

vnMathStyle ktDataObjectFactory::FormulaStyle()
{
    namespace here = file_ktDataObjectFactory;
    vnMathStyle style;
    if (const ktDisplayProperties* defaults = GetDefaultDisplayProperties(here::kExpressionDisplayKind))
    {
        style.SetFont(std::make_shared<wxFont>(defaults->GetTextFont(here::kExpressionDisplayKind)));
        style.colour = defaults->GetTextColour(here::kExpressionDisplayKind);
    }
    return style;
}

void ktDataObjectFactory::CollectSelectionFormulas(ktDoc& document, std::vector<KRMUIObject>& formulas)
{
    namespace here = file_ktDataObjectFactory;
    const std::shared_ptr<ktItem> item = document.GetSingleSelectedItem().lock();
    if (!item)
        return;
    const int count = item->GetSymbolicResultCount();
    if (count <= 0)
    {
        if (const auto* annotation = dynamic_cast<const ktAnnotation*>(item.get()))
            if (KRMUIObject formula = annotation->GetText(); !formula.IsEmpty())
                formulas.push_back(formula);
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const SymExpression expression = item->GetSymbolicResult(i);
        if (SymExpressionObject* object = expression.Object())
            formulas.push_back(object->ToMUI(here::PictureLayout()));
        else
            formulas.push_back(KRMUIObject());
    }
}

std::unique_ptr<wxEnhMetaFileSimpleDataObject>
ktDataObjectFactory::CreateMetafileDataObject(const std::vector<KRMUIObject>& formulas)
{
    namespace here = file_ktDataObjectFactory;
    const vnMathStyle style = FormulaStyle();
    here::FormulaStack stack;
    if (!here::MeasureStack(formulas, style, stack))
        return nullptr;
    // The frame is the stack's own extent: as wide as the widest formula, as high as all.
    int widest = 0;
    for (const wxSize& size : stack.sizes)
        widest = std::max(widest, size.x);
    std::unique_ptr<wxEnhMetaFile> metafile;
    {
        wxEnhMetaFileDC file(wxEmptyString, widest, static_cast<int>(stack.height), wxEmptyString);
        if (!file.IsOk())
            return nullptr;
        here::DrawStack(file, formulas, stack, style);
        metafile.reset(file.Close());
    }
    if (!metafile || !metafile->IsOk())
        return nullptr;
    return std::make_unique<wxEnhMetaFileSimpleDataObject>(*metafile);
}

std::unique_ptr<wxBitmapDataObject> ktDataObjectFactory::CreateBitmapDataObject(const std::vector<KRMUIObject>& formulas)
{
    namespace here = file_ktDataObjectFactory;
    const vnMathStyle style = FormulaStyle();
    here::FormulaStack stack;
    if (!here::MeasureStack(formulas, style, stack))
        return nullptr;
    wxBitmap bitmap(static_cast<int>(stack.width) + 1, static_cast<int>(stack.height) + 1);
    if (!bitmap.IsOk())
        return nullptr;
    {
        wxMemoryDC memory(bitmap);
        if (!memory.IsOk())
            return nullptr;
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        here::DrawStack(memory, formulas, stack, style);
    }
    return std::make_unique<wxBitmapDataObject>(bitmap);
}

std::unique_ptr<wxEnhMetaFileSimpleDataObject> ktDataObjectFactory::CreateSelectionMetafileDataObject(ktDoc& document)
{
    std::vector<KRMUIObject> formulas;
    CollectSelectionFormulas(document, formulas);
    return CreateMetafileDataObject(formulas);
}

std::unique_ptr<wxBitmapDataObject> ktDataObjectFactory::CreateSelectionBitmapDataObject(ktDoc& document)
{
    std::vector<KRMUIObject> formulas;
    CollectSelectionFormulas(document, formulas);
    return CreateBitmapDataObject(formulas);
}

std::unique_ptr<wxEnhMetaFileSimpleDataObject>
ktDataObjectFactory::CreateExpressionMetafileDataObject(const SymExpression& expression)
{
    return MakeExpressionMetafileData(expression);
}

// --- the expression texts ---

ktDataObjectFactory::MathMLVisitor::MathMLVisitor(ktDoc& document, int syntax) : document_(document), syntax_(syntax)
{
}

wxString ktDataObjectFactory::MathMLVisitor::ResultText(const ktResult& result, int syntax, bool numeric)
{
    namespace here = file_ktDataObjectFactory;
    if (syntax < 0 || syntax >= kSyntaxCount)
        return wxString();
    SymExpression expression =
        result.GetValue().GetExpression(here::FollowsAngleMode(syntax) ? GetDefaultAngleMode() : 0);
    // The degree form of a numeric angle is its number times 180/pi, which the label shows as
    // one number: so is it copied.
    if (numeric && expression.Object())
    {
        expression.Object()->ReevaluateReals();
        expression = expression.Object()->NumericValueAsExpression();
    }
    SymExpressionObject* object = expression.Object();
    if (!object)
        return wxString();
    const ExpressionOutputOptions layout = here::TextLayout();
    // A function is named after the result: its own name, else the name its settings give it;
    // a value wrapped for the copy has neither, and the generators name it themselves.
    const KRName& named = result.name.AsString().empty() ? result.settings.name : result.name;
    const AbstractName& name = named.Name();
    std::wstring text;
    switch (syntax)
    {
    case 0: text = object->ToMathML(true, true, layout); break;
    case 1: text = object->ToMathML(false, true, layout); break;
    case 2: text = object->ToMathML(true, false, layout); break;
    case 3: text = object->ToTeX(layout, 0); break;
    case 4: text = object->ToTeX(layout, 1); break;
    case 5: text = object->ToTeX(layout, 2); break;
    case 6: text = object->AsMathematica(); break;
    case 7: text = object->AsMaple(); break;
    case 8: text = object->AsDerive(); break;
    case 9: text = object->AsMuPAD(); break;
    case 10: text = object->AsMaxima(); break;
    case 11: text = object->AsNSpire(); break;
    case 12: text = object->AsString(kNumberFormatDefault); break;
    case 13: text = object->AsC(name.AsC()); break;
    case 14: text = object->AsCpp(name.AsC()); break;
    case 15: text = object->AsJava(name.AsJava()); break;
    case 16: text = object->AsJavaScript(name.AsJava()); break;
    case 17: text = object->AsActionScript(name.AsJava()); break;
    case 18: text = object->AsCSharp(name.AsC()); break;
    case 19: text = object->AsLua(name.AsC()); break;
    case 20: text = object->AsVB(name.AsC(), 1); break;
    case 21: text = object->AsVB(name.AsC(), 0); break;
    case 22: text = object->AsMatlab(name.AsMatlab()); break;
    default: break;
    }
    return wxString(text);
}

wxString ktDataObjectFactory::MathMLVisitor::UnparsedAnnotationText(const wxString& linear, int syntax)
{
    namespace here = file_ktDataObjectFactory;
    // Inside markup the text is escaped: a "<" or "&" left bare would make markup that every
    // reader refuses.
    switch (syntax)
    {
    case 0:
        return "<math><semantics><mrow><mtext>" + here::EscapeMarkup(linear) +
               "</mtext></mrow><annotation-xml encoding='MathML-Content'></annotation-xml></semantics></math>";
    case 1: return "<math></math>";
    case 2: return "<math><mrow><mtext>" + here::EscapeMarkup(linear) + "</mtext></mrow></math>";
    default: return syntax > 2 && syntax < kSyntaxCount ? linear : wxString();
    }
}

bool ktDataObjectFactory::MathMLVisitor::Open(const std::weak_ptr<ktItem>& handle) const
{
    if (!text_.empty())
        return false;
    const std::shared_ptr<ktItem> item = handle.lock();
    return item && item->IsSelected();
}

void ktDataObjectFactory::MathMLVisitor::ResultStep(const ktResult& result, const std::weak_ptr<ktItem>& handle,
                                                    bool numeric)
{
    if (!Open(handle))
        return;
    if (result.status != ktResultStatus::Partial && result.status != ktResultStatus::Complete)
        return;
    text_ = ResultText(result, syntax_, numeric);
}

void ktDataObjectFactory::MathMLVisitor::FromExpression(const SymExpression& expression,
                                                        const std::weak_ptr<ktItem>& handle)
{
    if (expression.IsEmpty())
        return;
    ResultStep(ktResult(ktValue(expression, 0), ktResultStatus::Complete), handle);
}

void ktDataObjectFactory::MathMLVisitor::AnnotationStep(const KRMUIObject& formula, const std::weak_ptr<ktItem>& handle)
{
    if (!Open(handle) || formula.IsEmpty())
        return;
    SymExpression expression;
    if (formula.ParseExpression(expression, false, false) && !expression.IsEmpty())
    {
        FromExpression(expression, handle);
        return;
    }
    text_ = UnparsedAnnotationText(wxString(formula->ToLinearText()), syntax_);
}

void ktDataObjectFactory::MathMLVisitor::VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Open(handle) || item.GetResultCount() <= 0)
        return;
    ktResult result;
    if (auto* measured = dynamic_cast<ktItemSymbolicResult*>(&item))
        measured->GetExactResult(result, document_.GetEngine(), document_.GetMechanicsSystem(), false);
    else
        item.GetResult(result, 0);
    ResultStep(result, handle, item.GetValueMode() == ktValueMode::Real);
}

void ktDataObjectFactory::MathMLVisitor::VisitEquationMeasure(ktEquationMeasure& item,
                                                             const std::weak_ptr<ktItem>& handle)
{
    // Reduced to its number, an equation in X and Y would be copied as the value of its left
    // side at the origin, so a numeric one is written as the equation its label shows.
    if (item.GetValueMode() != ktValueMode::Real)
    {
        VisitItem(item, handle);
        return;
    }
    if (!Open(handle))
        return;
    item.UpdateResult();
    ktResult result;
    item.GetEquationResult(result);
    ResultStep(result, handle);
}

template <class Item>
void ktDataObjectFactory::MathMLVisitor::FromValue(Item& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Open(handle))
        return;
    ktResult result;
    item.GetValue(result);
    ResultStep(result, handle);
}

template <class Item>
void ktDataObjectFactory::MathMLVisitor::FromAnnotation(Item& item, const std::weak_ptr<ktItem>& handle)
{
    if (const auto* annotation = dynamic_cast<const ktAnnotation*>(&item))
        AnnotationStep(annotation->GetText(), handle);
}

#define KT_DATA_OBJECT_VISIT(Class, How)                                                                               \
    void ktDataObjectFactory::MathMLVisitor::Visit##Class(kt##Class& item, const std::weak_ptr<ktItem>& handle)        \
    {                                                                                                                  \
        How(item, handle);                                                                                             \
    }

KT_DATA_OBJECT_VISIT(AngleConstraint, FromValue)
KT_DATA_OBJECT_VISIT(AppliedForce, FromValue)
KT_DATA_OBJECT_VISIT(AppliedTorque, FromValue)
KT_DATA_OBJECT_VISIT(CircleRadiusConstraint, FromValue)
KT_DATA_OBJECT_VISIT(CoordinateConstraint, FromValue)
KT_DATA_OBJECT_VISIT(DirectionConstraint, FromValue)
KT_DATA_OBJECT_VISIT(DistanceConstraint, FromValue)
KT_DATA_OBJECT_VISIT(PointProportional, FromValue)
KT_DATA_OBJECT_VISIT(VectorCoefficientConstraint, FromValue)
KT_DATA_OBJECT_VISIT(EquationConstraint, FromValue)
KT_DATA_OBJECT_VISIT(FunctionEquationConstraint, FromValue)
KT_DATA_OBJECT_VISIT(AngleAnnotation, FromAnnotation)
KT_DATA_OBJECT_VISIT(ArcDistanceAnnotation, FromAnnotation)
KT_DATA_OBJECT_VISIT(CircleRadiusAnnotation, FromAnnotation)
KT_DATA_OBJECT_VISIT(CoordinateAnnotation, FromAnnotation)
KT_DATA_OBJECT_VISIT(DirectionAnnotation, FromAnnotation)
KT_DATA_OBJECT_VISIT(DistanceAnnotation, FromAnnotation)
KT_DATA_OBJECT_VISIT(ExpressionAnnotation, FromAnnotation)
KT_DATA_OBJECT_VISIT(VectorCoefficientAnnotation, FromAnnotation)

#undef KT_DATA_OBJECT_VISIT

void ktDataObjectFactory::MathMLVisitor::VisitMass(ktMass& item, const std::weak_ptr<ktItem>& handle)
{
    if (Open(handle))
        ResultStep(ktResult(item.GetValue(), ktResultStatus::Complete), handle);
}

void ktDataObjectFactory::MathMLVisitor::VisitMoment(ktMoment& item, const std::weak_ptr<ktItem>& handle)
{
    if (Open(handle))
        ResultStep(ktResult(item.GetValue(), ktResultStatus::Complete), handle);
}

namespace file_ktDataObjectFactory
{
// The one value of the block the item shows: 1 the actuator's force, 2 the damper's
// coefficient, 3 the spring's constant; empty for any other.
SymExpression ShownSpringValue(const ktSpringDamperActuator& item)
{
    ktSpringDamperActuatorValues values;
    item.ReadValues(values);
    switch (item.typeCode)
    {
    case 1: return SymExpression(values.actuatorForce);
    case 2: return SymExpression(values.damperCoefficient);
    case 3: return SymExpression(values.springConstant);
    default: return SymExpression();
    }
}
} // namespace file_ktDataObjectFactory

void ktDataObjectFactory::MathMLVisitor::VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item,
                                                                         const std::weak_ptr<ktItem>& handle)
{
    if (Open(handle))
        FromExpression(file_ktDataObjectFactory::ShownSpringValue(item), handle);
}

void ktDataObjectFactory::MathMLVisitor::VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item,
                                                                             const std::weak_ptr<ktItem>& handle)
{
    if (Open(handle))
        FromExpression(file_ktDataObjectFactory::ShownSpringValue(item), handle);
}

void ktDataObjectFactory::MathMLVisitor::VisitVelocityAcceleration(ktVelocityAcceleration& item,
                                                                   const std::weak_ptr<ktItem>& handle)
{
    if (!Open(handle) || (item.lastTarget != 1 && item.lastTarget != 2))
        return;
    SymExpression velocity;
    SymExpression acceleration;
    if (item.GetValues(velocity, acceleration))
        FromExpression(item.lastTarget == 1 ? velocity : acceleration, handle);
}

void ktDataObjectFactory::MathMLVisitor::VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                                                          const std::weak_ptr<ktItem>& handle)
{
    if (!Open(handle) || (item.lastTarget != 1 && item.lastTarget != 2))
        return;
    ktResult velocity;
    ktResult acceleration;
    item.GetCurrentResults(document_.GetMechanicsSystem(), velocity, acceleration, false);
    ResultStep(item.lastTarget == 1 ? velocity : acceleration, handle);
}
