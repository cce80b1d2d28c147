// The program's in-place editors as a user meets them: a new distance constraint's value typed
// and applied as a step of its own after the command's, the value checked on Return, the
// label and output-name editors keeping to what their content may hold, and the clipboard
// under the virtual X server, with what another program may have put there.
//
// The figure: points (-2, 0) and (1, 4), five units apart (3-4-5).

#include "EditModeFixture.h"

#include "document/evaluation/ktResult.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktLabel.h"
#include "ui/modes/ktEditValueModes.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include <cmath>
#include <string>

namespace file_ktEditValueModesTest
{
using edit_mode_testing::AnsweringNotifier;
using edit_mode_testing::FigureSnapshots;
using Op = ktDrawView::EditMode::EditOperation;

class EditValueTest : public modes_testing::ModesTest
{
public:
    EditValueTest()
    {
        // The program's MathML readers and picture formats, as start-up installs them.
        InstallXMLDOMReader();
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        NewView();
        a = AddPoint(-2, 0);
        b = AddPoint(1, 4);
        Record();
    }
    ~EditValueTest() override
    {
        if (view)
            view->PopAllModes();
        if (wxTheClipboard->Open())
        {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
        }
    }

    // "Constrain > Distance" with both points selected; the editor it opened.
    ktDrawView::EditMode* ConstrainDistance()
    {
        document->ClearSelection();
        a->SetSelected(true);
        b->SetSelected(true);
        document->ItemsChanged();
        Menu("CONSTRAIN_DISTANCE");
        return Editor();
    }

    ktDrawView::EditMode* Editor() const { return dynamic_cast<ktDrawView::EditMode*>(view->GetMode().get()); }

    std::shared_ptr<ktItem> Constraint() const
    {
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<ktDistanceConstraint*>(item.get()))
                return item;
        return nullptr;
    }

    std::wstring ConstraintValue() const
    {
        const auto constraint = Constraint();
        if (!constraint)
            return std::wstring();
        const SymExpression value = GetEditedItemValue(*constraint, -1);
        return value.IsEmpty() ? std::wstring() : value.AsString(15);
    }

    static std::wstring Content(const ktDrawView::EditMode* editor)
    {
        MUIEditor* formula = editor ? editor->GetEditor() : nullptr;
        return formula && formula->Root().Get() ? formula->Root()->ToLinearText() : std::wstring();
    }

    void Type(const std::string& text)
    {
        for (const char c : text)
            Char(c, static_cast<wxChar>(c));
    }

    bool Return() { return Char(WXK_RETURN, WXK_RETURN); }

    // Puts the objects on the clipboard as another program would.
    static void PutOnClipboard(wxDataObject* data)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(data);
        wxTheClipboard->Close();
    }

    FigureSnapshots figureSnapshots;
    AnsweringNotifier notifier;
    std::shared_ptr<ktItem> a;
    std::shared_ptr<ktItem> b;
};

TEST_F(EditValueTest, TheNewConstraintAndItsTypedValueAreTwoStepsAndOneUndoKeepsTheConstraint)
{
    const std::size_t steps = History();
    ktDrawView::EditMode* editor = ConstrainDistance();
    ASSERT_NE(dynamic_cast<ktDrawView::EditSymbolicMode*>(editor), nullptr);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Distance Constraint");
    // The fresh distance variable is what the editor starts from.
    const std::wstring fresh = ConstraintValue();
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh.substr(0, 1), L"a");
    Paint();
    EXPECT_EQ(Content(editor), fresh);

    Type("7");
    Paint();
    EXPECT_TRUE(Return());
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps + 2);
    EXPECT_EQ(LastStepName(), "Edit Symbolic Value");
    EXPECT_EQ(ConstraintValue(), L"7");
    EXPECT_NEAR(PointDistance(), 7.0, 1e-9);

    // One undo takes the typed value back; the constraint stays with its variable.
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    ASSERT_NE(Constraint(), nullptr);
    EXPECT_EQ(ConstraintValue(), fresh);
}

TEST_F(EditValueTest, EscapeInTheNewConstraintsEditorKeepsTheConstraint)
{
    const std::size_t steps = History();
    ASSERT_NE(ConstrainDistance(), nullptr);
    Paint();
    Type("7");
    Paint();
    Key(wxEVT_KEY_DOWN, WXK_ESCAPE);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Add Distance Constraint");
    ASSERT_NE(Constraint(), nullptr);
    EXPECT_NEAR(PointDistance(), 5.0, 1e-9);
}

// Leaving an editor with what it showed, by Return or by any other way out, is no edit: it
// records no step, for the value editor of a new constraint and for a point's label.
void LeaveUntouched(EditValueTest& t, bool byReturn)
{
    ASSERT_NE(t.ConstrainDistance(), nullptr);
    const std::size_t steps = t.History();
    const auto leave = [&] {
        t.Paint();
        if (byReturn)
            EXPECT_TRUE(t.Return());
        else
            t.view->ReturnToSelectMode();
        EXPECT_EQ(t.view->GetModeKind(), ktDrawView::SelectModeKind);
        EXPECT_EQ(t.History(), steps);
    };
    leave();
    EXPECT_EQ(t.LastStepName(), "Add Distance Constraint");

    std::shared_ptr<ktItem> label = t.document->FindLabelForPoint(t.a).lock();
    ASSERT_NE(label, nullptr);
    const auto request = MakeEditRequest<ktEditRequestLabel>(label, wxRect(t.Pixel(-2, 0), wxSize(20, 14)));
    ASSERT_TRUE(t.view->BeginInPlaceEdit(ktDrawView::InPlaceEditLaunch{request, nullptr, false}));
    leave();
}

TEST_F(EditValueTest, LeavingAnEditorUntouchedByReturnRecordsNothing)
{
    LeaveUntouched(*this, true);
}

TEST_F(EditValueTest, LeavingAnEditorUntouchedAnotherWayRecordsNothing)
{
    LeaveUntouched(*this, false);
}

// A value that does not parse asks the user: OK keeps editing, Cancel ends unapplied.
TEST_F(EditValueTest, AValueThatDoesNotParseIsReportedAndNothingIsApplied)
{
    ktDrawView::EditMode* editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    const std::wstring fresh = ConstraintValue();
    const std::size_t steps = History();
    Paint();
    Type("5+");
    Paint();
    notifier.answers = {wxOK};
    Return();
    ASSERT_EQ(notifier.captions.size(), 1U);
    EXPECT_EQ(notifier.captions[0], "Input Error");
    EXPECT_EQ(Editor(), editor) << "OK goes on editing";

    notifier.answers = {wxCANCEL};
    Return();
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps);
    EXPECT_EQ(ConstraintValue(), fresh);
}

// A number past the largest one is no syntax error: the box says the number is too large, the
// editor keeps what was typed, and nothing is applied. Any other refusal keeps its message.
TEST_F(EditValueTest, ANumberTooLargeIsSaidToBeSo)
{
    struct Case
    {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"1e400", "The number is too large: numbers are at most about 1.8e308."},
        {"2*1e999", "The number is too large: numbers are at most about 1.8e308."},
        {"1e-400", "There was a syntax error with your input."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ktDrawView::EditMode* editor = ConstrainDistance();
        ASSERT_NE(editor, nullptr);
        const std::wstring fresh = ConstraintValue();
        const std::size_t steps = History();
        Paint();
        Type(c.typed);
        Paint();
        notifier.messages.clear();
        notifier.captions.clear();
        notifier.answers = {wxOK, wxCANCEL};
        Return();
        ASSERT_EQ(notifier.messages.size(), 1U);
        EXPECT_EQ(notifier.messages[0], c.message);
        EXPECT_EQ(notifier.captions[0], "Input Error");
        EXPECT_EQ(Editor(), editor) << "OK goes on editing";
        Return();
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
        EXPECT_EQ(History(), steps);
        EXPECT_EQ(ConstraintValue(), fresh);
        document->RemoveItem(Constraint());
    }
}

TEST_F(EditValueTest, OutputNamesHoldLettersDigitsUnderscoresAndBracketsOnly)
{
    const struct
    {
        std::wstring text;
        bool valid;
    } cases[] = {
        {L"s_2", true}, {L"G[3]", true}, {L"r_1", true}, {L"F[2]", true}, {L"", true},
        {L"-", false},  {L"a b", false}, {L"a+b", false}, {L"x.y", false},
        // Kept as they are: the Greek letters the symbol panel inserts are refused.
        {L"\u03B8", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidOutputName(c.text), c.valid) << std::string(wxString(c.text).utf8_str());
    // A text of any length is checked in one plain pass.
    EXPECT_TRUE(IsValidOutputName(std::wstring(2'000'000, L'a')));
    EXPECT_FALSE(IsValidOutputName(std::wstring(2'000'000, L'a') + L" "));
}

TEST_F(EditValueTest, MathMLIsRecognisedByItsMathElement)
{
    const struct
    {
        std::wstring text;
        bool mathML;
    } cases[] = {
        {L"<math><mi>x</mi></math>", true},
        {L"<?xml version=\"1.0\"?><math xmlns=\"http://www.w3.org/1998/Math/MathML\">", true},
        {L"<math", false},
        {L"x < math > y", false},
        {L"plain text", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeMathML(c.text), c.mathML) << std::string(wxString(c.text).utf8_str());
    // A megabyte of clipboard text is scanned without recursion.
    EXPECT_FALSE(LooksLikeMathML(std::wstring(1 << 20, L'<')));
    EXPECT_TRUE(LooksLikeMathML(std::wstring(1 << 20, L'x') + L"<math>"));
}

TEST_F(EditValueTest, CopyFromAFormulaEditorOffersTheExpressionAndMathML)
{
    ktDrawView::EditMode* editor = ConstrainDistance();
    ASSERT_NE(editor, nullptr);
    Paint();
    Type("2*3");
    Paint();
    // The whole formula selected, then copied.
    auto* symbolic = dynamic_cast<ktDrawView::EditSymbolicMode*>(editor);
    ASSERT_NE(symbolic, nullptr);
    editor->QueueOperation(Op(Op::SelectLeft));
    editor->QueueOperation(Op(Op::SelectLeft));
    editor->QueueOperation(Op(Op::SelectLeft));
    Paint();
    ASSERT_TRUE(symbolic->CopyFormula());

    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("SymExpression")));
    wxCustomDataObject bytes(wxDataFormat("SymExpression"));
    ASSERT_TRUE(wxTheClipboard->GetData(bytes));
    SymExpression back;
    EXPECT_TRUE(back.ReadWholeBuffer(bytes.GetData(), bytes.GetSize()));
    ASSERT_FALSE(back.IsEmpty());
    EXPECT_NE(back.AsString(15).find(L"2*3"), std::wstring::npos) << back.AsString(15);
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    // The picture: a metafile with a bitmap beside it.
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxEnhMetaFileSimpleDataObject::Format()));
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(wxDF_BITMAP)));
    wxBitmapDataObject picture;
    EXPECT_TRUE(wxTheClipboard->GetData(picture));
    wxTheClipboard->Close();
    EXPECT_GT(picture.GetBitmap().GetWidth(), 4);
    EXPECT_TRUE(text.GetText().StartsWith("<?xml version=\"1.0\" encoding=\"UTF-16\"?>")) << text.GetText();
    EXPECT_NE(text.GetText().Find("<math"), wxNOT_FOUND);
}

// What the paste queues for each kind of clipboard content, as another program leaves it.
TEST_F(EditValueTest, PasteQueuesTheClipboardsContentAsItsKind)
{
    ktDrawView::EditMode* editor = ConstrainDistance();
    auto* symbolic = dynamic_cast<ktDrawView::EditSymbolicMode*>(editor);
    ASSERT_NE(symbolic, nullptr);
    const struct
    {
        const char* name;
        std::function<wxDataObject*()> put;
        int queued;
    } cases[] = {
        {"plain text", [] { return new wxTextDataObject("x+1"); }, Op::InsertText},
        {"content MathML",
         [] {
             return new wxTextDataObject(
                 "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><apply><plus/><ci>x</ci><cn>1</cn></apply></math>");
         },
         Op::InsertExpression},
        {"presentation MathML that is no expression",
         [] {
             return new wxTextDataObject(
                 "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow><mo>+</mo><mo>+</mo></mrow></math>");
         },
         Op::InsertLayout},
        {"MathML with a document type is read as text",
         [] {
             return new wxTextDataObject("<?xml version=\"1.0\"?><!DOCTYPE math [<!ENTITY e \"x\">]>"
                                         "<math><mi>&e;</mi></math>");
         },
         Op::InsertText},
        {"bytes that are no expression fall back to the text",
         [] {
             auto* composite = new wxDataObjectComposite;
             auto* bytes = new wxCustomDataObject(wxDataFormat("SymExpression"));
             const char junk[] = "\x7f\xff\xff\xff not an expression";
             bytes->SetData(sizeof(junk), junk);
             composite->Add(bytes, true);
             composite->Add(new wxTextDataObject("y"));
             return composite;
         },
         Op::InsertText},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutOnClipboard(c.put());
        Paint();
        ASSERT_TRUE(editor->GetPendingOperations().empty());
        symbolic->PasteFormula();
        ASSERT_EQ(editor->GetPendingOperations().size(), 1U);
        EXPECT_EQ(editor->GetPendingOperations().front().kind, c.queued);
        // Whatever was pasted, the paint lets nothing out.
        Paint();
    }
}

TEST_F(EditValueTest, TheLabelEditorTypesOneLineOfPlainText)
{
    std::shared_ptr<ktItem> label = document->FindLabelForPoint(a).lock();
    ASSERT_NE(label, nullptr);
    const auto request = MakeEditRequest<ktEditRequestLabel>(label, wxRect(Pixel(-2, 0), wxSize(20, 14)));
    ASSERT_TRUE(view->BeginInPlaceEdit(ktDrawView::InPlaceEditLaunch{request, nullptr, false}));
    ktDrawView::EditMode* editor = Editor();
    ASSERT_NE(dynamic_cast<ktDrawView::EditLabelMode*>(editor), nullptr);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::LabelEditKind);
    Paint();
    const std::wstring before = Content(editor);

    // The arrows up and down and the formula commands do nothing.
    Char(WXK_UP, 0);
    Char(WXK_DOWN, 0);
    for (const int kind : {Op::Divide, Op::Sqrt, Op::Superscript, Op::Subscript, Op::Parentheses})
        editor->QueueOperation(Op(kind));
    Paint();
    EXPECT_EQ(Content(editor), before);

    Type("Q");
    Paint();
    EXPECT_EQ(Content(editor), L"Q");
    Return();
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(LastStepName(), "Edit Label");
    const auto* shown = dynamic_cast<ktLabel*>(label.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetLabelText(), "Q");
}

TEST_F(EditValueTest, TheLabelEditorCopiesPlainTextOnly)
{
    std::shared_ptr<ktItem> label = document->FindLabelForPoint(a).lock();
    ASSERT_NE(label, nullptr);
    const auto request = MakeEditRequest<ktEditRequestLabel>(label, wxRect(Pixel(-2, 0), wxSize(20, 14)));
    ASSERT_TRUE(view->BeginInPlaceEdit(ktDrawView::InPlaceEditLaunch{request, nullptr, false}));
    ktDrawView::EditMode* editor = Editor();
    ASSERT_NE(editor, nullptr);
    Paint();
    Type("P");
    Paint();
    editor->QueueOperation(Op(Op::SelectLeft));
    Paint();
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    EXPECT_TRUE(editor->OnCopy(copy));
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_FALSE(wxTheClipboard->IsSupported(wxDataFormat("SymExpression")));
    wxTextDataObject text;
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    EXPECT_EQ(text.GetText(), "P");
}
} // namespace file_ktEditValueModesTest

namespace file_ktEditValueModesTest
{
// The editor of a result's name, over a distance measurement between the two points.
class OutputNameTest : public EditValueTest
{
public:
    ktDrawView::EditOutputNameMode* OpenNameEditor()
    {
        measure = document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
        if (!measure)
            return nullptr;
        Record();
        const auto request = MakeEditRequest<ktEditRequestOutputName>(measure, wxRect(Pixel(0, 2), wxSize(20, 14)));
        if (!view->BeginInPlaceEdit(ktDrawView::InPlaceEditLaunch{request, nullptr, false}))
            return nullptr;
        return dynamic_cast<ktDrawView::EditOutputNameMode*>(Editor());
    }

    std::shared_ptr<ktItem> measure;
};

TEST_F(OutputNameTest, OnlyNameCharactersAreTypedAndTheSameNameEndsTheEditingUnrecorded)
{
    ktDrawView::EditOutputNameMode* editor = OpenNameEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::OutputNameEditKind);
    ASSERT_FALSE(editor->GetOriginalName().empty());
    Paint();
    const std::wstring original = Content(editor);

    // A minus, a space and the formula commands are refused; the selection stays as it was.
    Type("- ");
    for (const int kind : {Op::Divide, Op::Sqrt, Op::Superscript, Op::Parentheses})
        editor->QueueOperation(Op(kind));
    Op pasted(Op::InsertText);
    pasted.text = L"a+b";
    editor->QueueOperation(pasted);
    Paint();
    EXPECT_EQ(Content(editor), original);

    Type("s_2");
    Paint();
    EXPECT_EQ(Content(editor), L"s_2");
    Op bracketed(Op::InsertText);
    bracketed.text = L"G[3]";
    editor->QueueOperation(bracketed);
    Paint();
    EXPECT_EQ(Content(editor), L"s_2G[3]");

    // Back to the name it had: Return ends the editing and records nothing.
    for (int i = 0; i < 16; ++i)
        editor->QueueOperation(Op(Op::DeleteBackward));
    Op same(Op::InsertText);
    same.text = editor->GetOriginalName();
    editor->QueueOperation(same);
    Paint();
    const std::size_t steps = History();
    Return();
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps);
}

// A new name typed and applied renames the result through the document's rename: one "Edit
// Output Name" step, the document modified. (This fixture's snapshots keep points only, so the
// step is not undone here.)
TEST_F(OutputNameTest, ANewNameRenamesTheResultInOneStep)
{
    ktDrawView::EditOutputNameMode* editor = OpenNameEditor();
    ASSERT_NE(editor, nullptr);
    auto* result = dynamic_cast<ktItemSymbolicResult*>(measure.get());
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->GetNameString(), "len");
    Paint();
    for (int i = 0; i < 16; ++i)
        editor->QueueOperation(Op(Op::DeleteBackward));
    Type("len");
    Paint();
    EXPECT_EQ(Content(editor), L"len");
    const std::size_t steps = History();
    Return();
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Edit Output Name");
    EXPECT_EQ(result->GetNameString(), "len");
    EXPECT_TRUE(document->IsModified());
}

TEST_F(EditValueTest, AnEmptyAnnotationIgnoresReturn)
{
    const auto annotation = document->AddDistanceAnnotation(a, b, KRMUIObject(std::wstring(L"d"))).lock();
    ASSERT_NE(annotation, nullptr);
    Record();
    const auto request = MakeEditRequest<ktEditRequestAnnotation>(annotation, wxRect(Pixel(0, 2), wxSize(20, 14)));
    ASSERT_TRUE(view->BeginInPlaceEdit(ktDrawView::InPlaceEditLaunch{request, nullptr, false}));
    ktDrawView::EditMode* editor = Editor();
    ASSERT_NE(dynamic_cast<ktDrawView::EditAnnotationMode*>(editor), nullptr);
    EXPECT_EQ(view->GetModeKind(), ktDrawView::AnnotationEditKind);
    // The annotation's own formula, shown unparsed; the superscript takes no parentheses.
    Paint();
    EXPECT_EQ(Content(editor), L"d");
    EXPECT_FALSE(editor->ParenthesizeSuperscriptBase());

    const std::size_t steps = History();
    Char(WXK_BACK, WXK_BACK);
    Paint();
    EXPECT_EQ(Content(editor), L"");
    Return();
    EXPECT_EQ(Editor(), editor) << "an empty annotation is not applied";
    EXPECT_TRUE(notifier.captions.empty());

    Type("h+1");
    Paint();
    Return();
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Edit Annotation Value");
}

// Ctrl+A selects the whole formula, so that what is typed next replaces it, whichever way the
// toolkit reports the key: as its control code or as the letter with Ctrl held.
TEST_F(EditValueTest, CtrlASelectsTheWholeFormulaForTheNextKeyToReplace)
{
    const auto annotation = document->AddDistanceAnnotation(a, b, KRMUIObject(std::wstring(L"d"))).lock();
    ASSERT_NE(annotation, nullptr);
    Record();
    struct Way
    {
        const char* name;
        int code;
        wxChar unicode;
    };
    for (const Way& way : {Way{"the control code", WXK_CONTROL_A, 1}, Way{"the letter", 'A', 'a'}})
    {
        SCOPED_TRACE(way.name);
        const auto request = MakeEditRequest<ktEditRequestAnnotation>(annotation, wxRect(Pixel(0, 2), wxSize(20, 14)));
        ASSERT_TRUE(view->BeginInPlaceEdit(ktDrawView::InPlaceEditLaunch{request, nullptr, false}));
        ktDrawView::EditMode* editor = Editor();
        ASSERT_NE(editor, nullptr);
        Paint();
        // The caret after the typed text, nothing selected.
        Type("x+1");
        Paint();
        ASSERT_EQ(Content(editor), L"x+1");
        Char(way.code, way.unicode, true);
        Type("y");
        Paint();
        EXPECT_EQ(Content(editor), L"y");
        // Ctrl+A as the only key before the paint, and typed after more text in one queue.
        Type("+2");
        Char(way.code, way.unicode, true);
        Type("z");
        Paint();
        EXPECT_EQ(Content(editor), L"z");
        Return();
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
    }
}
} // namespace file_ktEditValueModesTest

namespace file_ktEditValueModesTest
{
// In degree mode a pasted expression's trigonometric functions take their degree forms before
// the formula is laid out; in radian mode the expression goes in as it is.
TEST_F(EditValueTest, APastedSineTakesTheDegreeFormInDegreeMode)
{
    const wxString sine = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><apply><sin/><ci>x</ci></apply></math>";
    std::wstring pasted[2];
    for (const int mode : {0, 1})
    {
        SetDefaultAngleMode(mode);
        ktDrawView::EditMode* editor = ConstrainDistance();
        auto* symbolic = dynamic_cast<ktDrawView::EditSymbolicMode*>(editor);
        ASSERT_NE(symbolic, nullptr);
        Paint();
        PutOnClipboard(new wxTextDataObject(sine));
        symbolic->PasteFormula();
        Paint();
        pasted[mode] = Content(editor);
        view->PopAllModes();
    }
    SetDefaultAngleMode(0);
    EXPECT_EQ(pasted[0], L"sin(x)");
    EXPECT_NE(pasted[1], pasted[0]);
    EXPECT_NE(pasted[1].find(L"sin"), std::wstring::npos) << std::string(wxString(pasted[1]).utf8_str());
}
} // namespace file_ktEditValueModesTest
