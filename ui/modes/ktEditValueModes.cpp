#include "ui/modes/ktEditValueModes.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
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
#include "document/items/ktItemVisitor.h"
#include "document/items/ktLabel.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/items/ktTransform.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "engine/core/NameSpace.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Unfinished.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/mathlayout/MathMLEntry.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"
#include "ui/view/CursorTable.h"
#include "ui/view/ktClipboardData.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>

namespace file_ktEditValueModes
{
using Operation = ktDrawView::EditMode::EditOperation;

constexpr const char* kMathMLDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";

// The result's value in the program's angle unit; empty for a result without one.
SymExpression InDefaultUnit(const ktResult& result)
{
    return result.GetValue().GetExpression(GetDefaultAngleMode() == 1 ? 1 : 0);
}

SymExpression InDefaultUnit(const ktValue& value)
{
    return value.GetExpression(GetDefaultAngleMode() == 1 ? 1 : 0);
}

// Reads an item's editable value; classes without a visit leave it empty.
class ItemValueVisitor : public ktItemVisitor
{
public:
    explicit ItemValueVisitor(int index) : index(index) {}

    template <class Item>
    void FromResult(const Item& item)
    {
        ktResult result;
        item.GetValue(result);
        value = InDefaultUnit(result);
    }

    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>&) override { FromResult(item); }
    void VisitAppliedForce(ktAppliedForce& item, const std::weak_ptr<ktItem>&) override { FromResult(item); }
    void VisitAppliedTorque(ktAppliedTorque& item, const std::weak_ptr<ktItem>&) override { FromResult(item); }
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>&) override
    {
        FromResult(item);
    }
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>&) override
    {
        FromResult(item);
    }
    void VisitCurveApproximation(ktCurveApproximation& item, const std::weak_ptr<ktItem>&) override
    {
        value = SymExpression(item.GetCount());
    }
    void VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>&) override
    {
        FromResult(item);
    }
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>&) override
    {
        FromResult(item);
    }
    void VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item, const std::weak_ptr<ktItem>&) override
    {
        FromResult(item);
    }
    void VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>&) override
    {
        FromResult(item);
    }
    void VisitMass(ktMass& item, const std::weak_ptr<ktItem>&) override { value = InDefaultUnit(item.GetValue()); }
    void VisitMoment(ktMoment& item, const std::weak_ptr<ktItem>&) override { value = InDefaultUnit(item.GetValue()); }
    void VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>&) override { value = SymExpression(item.GetCount()); }
    void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>&) override
    {
        FromResult(item);
    }
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item, const std::weak_ptr<ktItem>&) override
    {
        FromResult(item);
    }
    void VisitDilation(ktDilation& item, const std::weak_ptr<ktItem>&) override
    {
        ktResult result;
        item.GetFactorValue(result);
        value = InDefaultUnit(result);
    }
    void VisitRotation(ktRotation& item, const std::weak_ptr<ktItem>&) override
    {
        ktResult result;
        item.GetAngleValue(result);
        value = InDefaultUnit(result);
    }
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&) override { FromResult(item); }
    void VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>&) override
    {
        // A motor's scalars or an applied velocity's vectors: the first for the velocity,
        // the second for the acceleration.
        SymExpression velocity;
        SymExpression acceleration;
        if (!item.GetValues(velocity, acceleration))
            return;
        if (index == 1)
            value = velocity;
        else if (index == 2)
            value = acceleration;
    }
    void VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item, const std::weak_ptr<ktItem>&) override
    {
        FromSpring(item);
    }
    void VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item,
                                             const std::weak_ptr<ktItem>&) override
    {
        FromSpring(item);
    }

    void FromSpring(const ktSpringDamperActuator& item)
    {
        ktSpringDamperActuatorValues values;
        item.ReadValues(values);
        if (index == 1)
            value = SymExpression(values.actuatorForce);
        else if (index == 2)
            value = SymExpression(values.damperCoefficient);
        else if (index == 3)
            value = SymExpression(values.springConstant);
    }

    SymExpression value;
    int index;
};

// Reads the formula an annotation shows.
class ItemMUIObjectVisitor : public ktItemVisitor
{
public:
    template <class Item>
    void FromAnnotation(Item& item)
    {
        if (const auto* annotation = dynamic_cast<const ktAnnotation*>(&item))
            layout = annotation->GetText();
    }

    void VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>&) override { FromAnnotation(item); }
    void VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item, const std::weak_ptr<ktItem>&) override
    {
        FromAnnotation(item);
    }
    void VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item, const std::weak_ptr<ktItem>&) override
    {
        FromAnnotation(item);
    }
    void VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>&) override
    {
        FromAnnotation(item);
    }
    void VisitDirectionAnnotation(ktDirectionAnnotation& item, const std::weak_ptr<ktItem>&) override
    {
        FromAnnotation(item);
    }
    void VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>&) override
    {
        FromAnnotation(item);
    }
    void VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item, const std::weak_ptr<ktItem>&) override
    {
        FromAnnotation(item);
    }
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&) override { FromAnnotation(item); }
    void VisitExpressionAnnotation(ktExpressionAnnotation& item, const std::weak_ptr<ktItem>&) override
    {
        FromAnnotation(item);
    }

    KRMUIObject layout;
};

// The request's result index as the document edits take it: -1 for the item's only value.
int ResultIndex(const std::shared_ptr<ktEditRequest>& request)
{
    return request ? request->valueIndex : -1;
}

// The editor's whole formula as linear text; empty without one.
std::wstring LinearText(const MUIEditor* editor)
{
    return editor && editor->Root().Get() ? editor->Root()->ToLinearText() : std::wstring();
}

// Opens and closes the clipboard around one transfer; a clipboard another program holds
// stays closed, and nothing is read or written.
class ClipboardScope
{
public:
    ClipboardScope() : open_(wxTheClipboard && wxTheClipboard->Open()) {}
    ~ClipboardScope()
    {
        if (open_)
            wxTheClipboard->Close();
    }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// The expression the clipboard holds in the program's format: one whole, well-formed
// expression of any length the clipboard gives, else empty.
SymExpression ReadClipboardExpression()
{
    if (!wxTheClipboard->IsSupported(GetSymExpressionClipboardFormat()))
        return SymExpression();
    wxCustomDataObject data(GetSymExpressionClipboardFormat());
    if (!wxTheClipboard->GetData(data))
        return SymExpression();
    return ReadSymExpressionData(data);
}

// The clipboard's plain text; empty when it offers none.
std::wstring ReadClipboardText()
{
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT))
        return std::wstring();
    wxTextDataObject text;
    if (!wxTheClipboard->GetData(text))
        return std::wstring();
    return text.GetText().ToStdWstring();
}

// The expression's text as the labels and the clipboard's plain text show it.
std::wstring ExpressionText(const SymExpression& expression)
{
    return expression.IsEmpty() ? std::wstring() : expression.AsString(15);
}

// The picture of the expression: a metafile and, beside it, a bitmap for the programs that
// read no metafile; false, adding nothing, when the formula has no size to draw or is too
// large to picture.
bool AddFormulaPicture(wxDataObjectComposite& composite, const SymExpression& expression)
{
    std::unique_ptr<wxBitmapDataObject> bitmap = MakeExpressionBitmapData(expression);
    if (!bitmap)
        return false;
    if (std::unique_ptr<wxEnhMetaFileSimpleDataObject> metafile = MakeExpressionMetafileData(expression))
        composite.Add(metafile.release());
    composite.Add(bitmap.release());
    return true;
}
} // namespace file_ktEditValueModes

// --- what the editors start from ---

SymExpression GetEditedItemValue(ktItem& item, int index)
{
    file_ktEditValueModes::ItemValueVisitor visitor(index);
    item.Accept(visitor, std::weak_ptr<ktItem>());
    return visitor.value;
}

KRMUIObject GetEditedItemLayout(ktItem& item)
{
    file_ktEditValueModes::ItemMUIObjectVisitor visitor;
    item.Accept(visitor, std::weak_ptr<ktItem>());
    return visitor.layout;
}

bool IsValidOutputName(const std::wstring& text)
{
    for (const wchar_t c : text)
    {
        const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
        const bool digit = c >= L'0' && c <= L'9';
        if (!letter && !digit && c != L'_' && c != L'[' && c != L']')
            return false;
    }
    return true;
}

bool LooksLikeMathML(const std::wstring& text)
{
    const std::size_t start = text.find(L"<math");
    return start != std::wstring::npos && text.find(L'>', start + 5) != std::wstring::npos;
}

// --- the value editor ---

ktDrawView::EditSymbolicMode::EditSymbolicMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request,
                                               bool newItem)
    : EditMode(view, std::move(request), newItem)
{
    if (ktDoc* document = view ? view->GetDoc() : nullptr)
        updateGuard = std::make_unique<ktDocResolveConstraints>(document);
    if (const std::shared_ptr<ktItem> item = GetItem())
        initialContent = GetEditedItemValue(*item, file_ktEditValueModes::ResultIndex(GetRequest()));
    BeginBracket(wxGetTranslation("Edit Symbolic Value"));
}

ktDrawView::EditSymbolicMode::~EditSymbolicMode()
{
    // The figure is solved to the new value before the bracket records it.
    updateGuard.reset();
}

const wxCursor* ktDrawView::EditSymbolicMode::GetCursor()
{
    symbolicCursor = CursorTable::Get().GetCursor(CursorTable::EditSymbolic);
    return &symbolicCursor;
}

bool ktDrawView::EditSymbolicMode::Commit(bool report)
{
    ktDrawView* view = GetView();
    ktDoc* document = view ? view->GetDoc() : nullptr;
    MUIEditor* editor = GetEditor();
    if (!document || !editor)
        return false;
    const std::shared_ptr<ktEditRequest>& request = GetRequest();
    ktItemImage* image = view->GetItemImage(request ? request->item : std::weak_ptr<ktItem>());
    SymExpression parsed;
    std::wstring failure;
    if (!editor->ParseExpression(parsed, true, request && request->pairInput, &failure))
        return report ? !ReportParseFailure(failure) : false;
    // The value as it was shown: leaving the editor is no edit, and records no step.
    if (!initialContent.IsEmpty() && !parsed.IsEmpty() && parsed.AsString(15) == initialContent.AsString(15))
        return true;
    const std::shared_ptr<ktItem> item = GetItem();
    ktValue value(parsed, GetDefaultAngleMode() == 1 ? 1 : 0);
    value.SetMode(request && request->angleValue);
    if (image && item)
    {
        const int code = image->ValidateInput(view, item, value, report ? 1 : 0);
        if (code == 2)
            return true;
        if (code != 0)
            return false;
        if (value.HasExpression())
        {
            document->SetItemValue(item, value, file_ktEditValueModes::ResultIndex(request), true);
            Accept();
            return true;
        }
    }
    return report ? !ReportInputError() : false;
}

bool ktDrawView::EditSymbolicMode::OnDelete(wxCommandEvent&)
{
    QueueOperation(EditOperation(EditOperation::DeleteForward));
    return true;
}

bool ktDrawView::EditSymbolicMode::OnCopy(wxCommandEvent&)
{
    CopyFormula();
    return true;
}

bool ktDrawView::EditSymbolicMode::OnCut(wxCommandEvent& event)
{
    OnCopy(event);
    QueueOperation(EditOperation(EditOperation::DeleteSelection));
    return true;
}

bool ktDrawView::EditSymbolicMode::OnPaste(wxCommandEvent&)
{
    PasteFormula();
    return true;
}

bool ktDrawView::EditSymbolicMode::CopyFormula()
{
    namespace here = file_ktEditValueModes;
    MUIEditor* editor = GetEditor();
    if (!editor)
        return false;
    auto composite = std::make_unique<wxDataObjectComposite>();
    bool offered = false;
    SymExpression selected;
    if (editor->SelectionToExpression(selected) && !selected.IsEmpty())
        if (std::unique_ptr<wxCustomDataObject> data = MakeSymExpressionData(selected))
        {
            composite->Add(data.release(), true);
            offered = true;
        }
    ExpressionOutputOptions options;
    options.withDefinitions = 1;
    options.degrees = 0;
    options.numberFormat = 7;
    options.variableValues = 1;
    std::wstring mathML;
    if (editor->SelectionToMathML(mathML, options) && !mathML.empty())
    {
        composite->Add(new wxTextDataObject(wxString(here::kMathMLDeclaration) + wxString(mathML)), !offered);
        offered = true;
    }
    // A picture that cannot be drawn leaves the other formats on offer.
    if (!selected.IsEmpty())
    {
        try
        {
            offered = here::AddFormulaPicture(*composite, selected) || offered;
        }
        catch (const std::exception&)
        {
        }
    }
    if (!offered)
        return false;
    here::ClipboardScope clipboard;
    if (!clipboard.IsOpen())
        return false;
    // The clipboard owns the objects once it took them.
    return wxTheClipboard->SetData(composite.release());
}

bool ktDrawView::EditSymbolicMode::PasteFormula()
{
    namespace here = file_ktEditValueModes;
    if (!GetEditor())
        return false;
    here::ClipboardScope clipboard;
    if (!clipboard.IsOpen())
        return false;
    const SymExpression own = here::ReadClipboardExpression();
    if (!own.IsEmpty())
    {
        EditOperation insert(EditOperation::InsertExpression);
        insert.expression = own;
        QueueOperation(insert);
        return true;
    }
    const std::wstring text = here::ReadClipboardText();
    if (text.empty())
        return false;
    if (LooksLikeMathML(text))
    {
        SymExpression content;
        if (ParseMathMLExpression(content, text, false) && !content.IsEmpty())
        {
            EditOperation insert(EditOperation::InsertExpression);
            insert.expression = content;
            QueueOperation(insert);
            return true;
        }
        KRMUIObject presentation;
        if (ParseMathMLPresentation(presentation, text) && !presentation.IsEmpty())
        {
            EditOperation insert(EditOperation::InsertLayout);
            insert.layout = presentation;
            QueueOperation(insert);
            return true;
        }
    }
    EditOperation insert(EditOperation::InsertText);
    insert.text = text;
    QueueOperation(insert);
    return true;
}

// --- the annotation editor ---

ktDrawView::EditAnnotationMode::EditAnnotationMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request,
                                                   bool newItem)
    : EditSymbolicMode(view, std::move(request), newItem)
{
    if (const std::shared_ptr<ktItem> item = GetItem())
        layout = GetEditedItemLayout(*item);
    // The formula is shown as the annotation shows it, never parsed.
    initialLayout = layout;
    BeginBracket(wxGetTranslation("Edit Annotation Value"));
}

bool ktDrawView::EditAnnotationMode::Commit(bool)
{
    ktDrawView* view = GetView();
    ktDoc* document = view ? view->GetDoc() : nullptr;
    MUIEditor* editor = GetEditor();
    // An empty annotation is never applied: the box stays until it is cancelled or left.
    if (!document || !editor || file_ktEditValueModes::LinearText(editor).empty())
        return false;
    // The formula as it was shown: leaving the editor is no edit, and records no step.
    if (initialLayout.Get() && file_ktEditValueModes::LinearText(editor) == initialLayout->ToLinearText())
        return true;
    if (const std::shared_ptr<ktItem> item = GetItem())
    {
        document->SetItemAnnotation(item, editor->Root(), 1);
        Accept();
    }
    return true;
}

// --- the expression editor ---

ktDrawView::EditExpressionMode::EditExpressionMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request,
                                                   bool newItem)
    : EditAnnotationMode(view, std::move(request), newItem)
{
    // The label shows the expression's value, not its displayed layout.
    initialLayout = KRMUIObject();
    BeginBracket(wxGetTranslation("Edit Expression"));
}

bool ktDrawView::EditExpressionMode::Commit(bool report)
{
    ktDrawView* view = GetView();
    ktDoc* document = view ? view->GetDoc() : nullptr;
    MUIEditor* editor = GetEditor();
    const std::shared_ptr<ktItem> item = GetItem();
    SymExpression parsed;
    std::wstring failure;
    if (document && editor && item && editor->ParseExpression(parsed, false, false, &failure))
    {
        if (!initialContent.IsEmpty() && !parsed.IsEmpty() && parsed.AsString(15) == initialContent.AsString(15))
            return true;
        const ktValue value(parsed, GetDefaultAngleMode() == 1 ? 1 : 0);
        if (value.HasExpression() && document->SetItemValue(item, value, -1, true) &&
            document->SetItemAnnotation(item, editor->Root(), 1))
        {
            document->UpdateSingleSymbolicResult(item, false);
            document->RefreshExpressionResults(item, true);
            document->Modify(true);
            Accept();
            return true;
        }
    }
    return report ? !ReportParseFailure(failure) : false;
}

// --- the output-name editor ---

ktDrawView::EditOutputNameMode::EditOutputNameMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request,
                                                   bool newItem)
    : EditAnnotationMode(view, std::move(request), newItem)
{
    KRName name;
    bool named = false;
    const std::shared_ptr<ktItem> item = GetItem();
    if (const auto* one = dynamic_cast<const ktItemSymbolicResult*>(item.get()))
    {
        name = one->GetName();
        named = true;
    }
    else if (const auto* two = dynamic_cast<const ktItemTwoSymbolicResults*>(item.get()))
    {
        name = two->GetName(file_ktEditValueModes::ResultIndex(GetRequest()) != 1);
        named = true;
    }
    layout = KRMUIObject();
    initialLayout = KRMUIObject();
    if (named)
    {
        originalName = name.AsString();
        name.ToMUI(layout);
        SymExpression parsed;
        if (!layout.IsEmpty() && layout.ParseExpression(parsed, false, false))
            initialContent = parsed;
    }
    BeginBracket(wxGetTranslation("Edit Output Name"));
}

void ktDrawView::EditOutputNameMode::ApplyOperation(MUIEditor& editor, const EditOperation& operation)
{
    switch (operation.kind)
    {
    case EditOperation::InsertChar:
    case EditOperation::InsertWideChar:
    {
        const std::wstring typed(1, static_cast<wchar_t>(operation.a));
        if (IsValidOutputName(typed))
            EditMode::ApplyOperation(editor, operation);
        return;
    }
    case EditOperation::InsertText:
        if (IsValidOutputName(operation.text))
            EditMode::ApplyOperation(editor, operation);
        return;
    case EditOperation::InsertExpression:
    case EditOperation::InsertLayout:
    case EditOperation::Abs:
    case EditOperation::Divide:
    case EditOperation::Multiply:
    case EditOperation::Parentheses:
    case EditOperation::Piecewise:
    case EditOperation::Sqrt:
    case EditOperation::Superscript:
        return;
    default:
        EditMode::ApplyOperation(editor, operation);
        return;
    }
}

bool ktDrawView::EditOutputNameMode::Commit(bool report)
{
    MUIEditor* editor = GetEditor();
    SymExpression parsed;
    if (!editor || !editor->ParseExpression(parsed, false, false) || parsed.IsEmpty())
        return report ? !ReportInputError() : false;
    const std::wstring text = parsed.AsString(15);
    if (!IsValidOutputName(text))
        return report ? !ReportInputError() : false;
    // The same name changes nothing and records nothing; the editing still ends.
    if (text == originalName)
        return true;
    ktDrawView* view = GetView();
    ktDoc* document = view ? view->GetDoc() : nullptr;
    const std::shared_ptr<ktItem> item = GetItem();
    if (!document || !item)
        return true;
    // The document's rename reaches every reference to the result (expressions, plots,
    // tables); a name it refuses (one a variable or another result holds) leaves all as it was.
    if (document->RenameOutput(item, text, file_ktEditValueModes::ResultIndex(GetRequest()), false))
    {
        view->RelabelOutput(item);
        document->Modify(true);
        Accept();
    }
    return true;
}

// --- the label editor ---

ktDrawView::EditLabelMode::EditLabelMode(ktDrawView* view, std::shared_ptr<ktEditRequest> request, bool newItem)
    : EditMode(view, std::move(request), newItem)
{
    // A variable of the label's name, so that a name with a subscript shows laid out.
    if (const auto* text = dynamic_cast<const ktLabel*>(GetItem().get()))
    {
        const std::wstring name = text->GetLabelText().ToStdWstring();
        if (!name.empty())
            initialContent = SymExpression(SymScalar(name, KRReal(0.0), false));
    }
    extraLine = false;
    BeginBracket(wxGetTranslation("Edit Label"));
}

void ktDrawView::EditLabelMode::ApplyOperation(MUIEditor& editor, const EditOperation& operation)
{
    switch (operation.kind)
    {
    case EditOperation::CaretLeft:
    case EditOperation::CaretRight:
    case EditOperation::PlaceCaret:
    case EditOperation::DeleteBackward:
    case EditOperation::DeleteForward:
    case EditOperation::DeleteSelection:
    case EditOperation::InsertChar:
    case EditOperation::InsertWideChar:
    case EditOperation::InsertText:
    case EditOperation::SelectLeft:
    case EditOperation::SelectRight:
    case EditOperation::SelectTo:
        EditMode::ApplyOperation(editor, operation);
        return;
    default:
        return;
    }
}

bool ktDrawView::EditLabelMode::OnDelete(wxCommandEvent&)
{
    QueueOperation(EditOperation(EditOperation::DeleteForward));
    return true;
}

bool ktDrawView::EditLabelMode::OnCopy(wxCommandEvent&)
{
    namespace here = file_ktEditValueModes;
    MUIEditor* editor = GetEditor();
    SymExpression selected;
    if (!editor || !editor->SelectionToExpression(selected) || selected.IsEmpty())
        return true;
    here::ClipboardScope clipboard;
    if (clipboard.IsOpen())
        wxTheClipboard->SetData(new wxTextDataObject(wxString(here::ExpressionText(selected))));
    return true;
}

bool ktDrawView::EditLabelMode::OnCut(wxCommandEvent& event)
{
    OnCopy(event);
    QueueOperation(EditOperation(EditOperation::DeleteSelection));
    return true;
}

bool ktDrawView::EditLabelMode::OnPaste(wxCommandEvent&)
{
    namespace here = file_ktEditValueModes;
    if (!GetEditor())
        return true;
    here::ClipboardScope clipboard;
    if (!clipboard.IsOpen())
        return true;
    std::wstring text = here::ExpressionText(here::ReadClipboardExpression());
    if (text.empty())
        text = here::ReadClipboardText();
    if (text.empty())
        return true;
    EditOperation insert(EditOperation::InsertText);
    insert.text = text;
    QueueOperation(insert);
    return true;
}

bool ktDrawView::EditLabelMode::Commit(bool report)
{
    ktDrawView* view = GetView();
    ktDoc* document = view ? view->GetDoc() : nullptr;
    const std::shared_ptr<ktItem> item = GetItem();
    const std::wstring text = file_ktEditValueModes::LinearText(GetEditor());
    // The same text changes nothing and records nothing; the editing still ends.
    if (const auto* label = dynamic_cast<const ktLabel*>(item.get()); label && label->GetLabelText() == text)
        return true;
    if (document && item && document->SetItemText(item, text, true))
    {
        Accept();
        return true;
    }
    return report ? !ReportInputError() : false;
}

// --- the registry's rows ---

void RegisterEditValueModes(ktModeRegistry& registry)
{
    registry.Register(ktDrawView::SymbolicEditKind, [](ktDrawView& view, const ktModeArguments& arguments) {
        return std::make_shared<ktDrawView::EditSymbolicMode>(&view, arguments.request, arguments.returnToSelect);
    });
    registry.Register(ktDrawView::AnnotationEditKind, [](ktDrawView& view, const ktModeArguments& arguments) {
        return std::make_shared<ktDrawView::EditAnnotationMode>(&view, arguments.request, arguments.returnToSelect);
    });
    registry.Register(ktDrawView::ExpressionEditKind, [](ktDrawView& view, const ktModeArguments& arguments) {
        return std::make_shared<ktDrawView::EditExpressionMode>(&view, arguments.request, arguments.returnToSelect);
    });
    registry.Register(ktDrawView::OutputNameEditKind, [](ktDrawView& view, const ktModeArguments& arguments) {
        return std::make_shared<ktDrawView::EditOutputNameMode>(&view, arguments.request, arguments.returnToSelect);
    });
    registry.Register(ktDrawView::LabelEditKind, [](ktDrawView& view, const ktModeArguments& arguments) {
        return std::make_shared<ktDrawView::EditLabelMode>(&view, arguments.request, arguments.returnToSelect);
    });
}
