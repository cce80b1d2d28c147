#pragma once

// What the in-place editor's tests share: the modes' figure document whose undo history
// keeps points and distance constraints, two free points five units apart, a distance constraint made by
// the "CONSTRAIN_DISTANCE" command, and a small value editor over the editing base that does
// what the program's value editor will: show the constraint's value, parse what was typed and
// set it as the constraint's distance. Paints go through the canvas onto a bitmap, as the
// toolkit's paint would; message boxes are answered by a notifier double.

#include "ModesFixture.h"

#include "document/display/ktUserNotifier.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktDistance.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/SymScalar.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/modes/ktEditMode.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktGeneratorBodies.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace edit_mode_testing
{
// The distance constraint of value 5 between the two selected items, as the program's
// generator bodies will make it.
class DistanceBodies : public ktGeneratorBodies
{
public:
    DistanceBodies() { RegisterGeneratorBodies(this); }
    ~DistanceBodies() override { RegisterGeneratorBodies(nullptr); }
    DistanceBodies(const DistanceBodies&) = delete;
    DistanceBodies& operator=(const DistanceBodies&) = delete;

    std::weak_ptr<ktItem> Generate(ktDrawView::ItemGenerator&, ktDoc& document) override
    {
        std::weak_ptr<ktItem> first;
        std::weak_ptr<ktItem> second;
        if (!document.GetEngine() || !document.GetSelectedItems(first, second))
            return {};
        return document.AddDistanceConstraint(first, second,
                                              ktValue(SymExpression(algebra_building::Int(5)), 0));
    }
};

// Undo steps that keep the points' places and the distance constraints between them with
// their values, and read them back as new items, as the document reader would.
class FigureSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        std::vector<std::shared_ptr<ktItem>> points;
        wxString text = "figure|";
        for (const auto& item : document.GetItemSet()->GetItems())
        {
            s_point place;
            if (dynamic_cast<ktPoint*>(item.get()) && item->GetLocation(place))
            {
                points.push_back(item);
                text << "p " << wxString::FromCDouble(place.x.value, 17) << ' '
                     << wxString::FromCDouble(place.y.value, 17) << '|';
            }
        }
        for (const auto& item : document.GetItemSet()->GetItems())
        {
            const auto* constraint = dynamic_cast<ktDistanceConstraint*>(item.get());
            if (!constraint)
                continue;
            const auto first = std::find(points.begin(), points.end(), constraint->GetParent(0).lock());
            const auto second = std::find(points.begin(), points.end(), constraint->GetParent(1).lock());
            const SymExpression value = constraint->GetEffectiveValue().GetExpression(0);
            if (first == points.end() || second == points.end() || value.IsEmpty())
                return false;
            text << "d " << (first - points.begin()) << ' ' << (second - points.begin()) << ' '
                 << value.AsString(15) << '|';
        }
        return command.SetText(text);
    }

    bool ParseSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        ktDocReadGuard reading(&document);
        wxString text;
        if (!command.GetText(text) || !text.StartsWith("figure|"))
            return false;
        std::vector<std::weak_ptr<ktItem>> points;
        wxStringTokenizer records(text.Mid(7), "|", wxTOKEN_STRTOK);
        while (records.HasMoreTokens())
        {
            wxStringTokenizer fields(records.GetNextToken(), " ");
            const wxString kind = fields.GetNextToken();
            if (kind == "p")
            {
                double x = 0;
                double y = 0;
                if (!fields.GetNextToken().ToCDouble(&x) || !fields.GetNextToken().ToCDouble(&y))
                    return false;
                points.push_back(document.AddPoint(s_point(x, y), KRReal(0.0)));
                continue;
            }
            long first = 0;
            long second = 0;
            if (kind != "d" || !fields.GetNextToken().ToLong(&first) || !fields.GetNextToken().ToLong(&second) ||
                first < 0 || second < 0 || first >= static_cast<long>(points.size()) ||
                second >= static_cast<long>(points.size()))
                return false;
            document.AddDistanceConstraint(points[first], points[second],
                                           ktValue(fields.GetString().ToStdWstring(), 0));
        }
        return true;
    }
};

// Answers each message box with the next answer (OK when none is left) and can act while the
// box is up, as the box's own event loop would let the user.
class AnsweringNotifier : public ktUserNotifier
{
public:
    AnsweringNotifier() { RegisterUserNotifier(this); }
    ~AnsweringNotifier() override { RegisterUserNotifier(nullptr); }
    AnsweringNotifier(const AnsweringNotifier&) = delete;
    AnsweringNotifier& operator=(const AnsweringNotifier&) = delete;

    int ShowMessage(const wxString& message, const wxString& caption, long style) override
    {
        messages.push_back(message);
        captions.push_back(caption);
        styles.push_back(style);
        if (whileShown)
            whileShown();
        if (answers.empty())
            return wxOK;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void BeginBusy() override {}
    void EndBusy() override {}

    std::vector<int> answers;
    std::function<void()> whileShown;
    std::vector<wxString> messages;
    std::vector<wxString> captions;
    std::vector<long> styles;
};

// The value editor of a distance constraint, as small as the tests need: the constraint's
// value is the content; a commit parses the formula and sets it as the distance.
class ValueEditor : public ktDrawView::EditMode
{
public:
    ValueEditor(ktDrawView* view, std::shared_ptr<ktEditRequest> request, bool newItem)
        : EditMode(view, std::move(request), newItem)
    {
        if (const auto* constraint = dynamic_cast<const ktDistanceConstraint*>(GetItem().get()))
            initialContent = constraint->GetEffectiveValue().GetExpression(0);
        BeginBracket(wxGetTranslation("Edit Value"));
    }

    int GetKind() override { return ktDrawView::SymbolicEditKind; }

    bool Commit(bool report) override
    {
        ++commits;
        ++commitsMade;
        if (throwOnCommit)
        {
            throwOnCommit = false;
            throw std::runtime_error("the commit failed");
        }
        const std::shared_ptr<ktItem> item = GetItem();
        ktDoc* document = GetView() ? GetView()->GetDoc() : nullptr;
        if (!item || !document)
            return true;
        SymExpression value;
        MUIEditor* editor = GetEditor();
        if (!editor || !editor->ParseExpression(value, false, false))
            return report ? !ReportInputError() : false;
        // A step only when the value changed, as the document's own value edits record.
        const std::wstring before = ValueText(*item);
        document->SetDistanceConstraintValue(item, value, true);
        if (ValueText(*item) != before)
            Accept();
        return true;
    }

    void ApplyOperation(MUIEditor& editor, const EditOperation& operation) override
    {
        applied.push_back(operation.kind);
        if (throwOnApply)
            throw AlgebraException("the formula grew too large");
        EditMode::ApplyOperation(editor, operation);
    }

    static std::wstring ValueText(const ktItem& item)
    {
        const auto* constraint = dynamic_cast<const ktDistanceConstraint*>(&item);
        const SymExpression value = constraint ? constraint->GetEffectiveValue().GetExpression(0) : SymExpression();
        return value.IsEmpty() ? std::wstring() : value.AsString(15);
    }

    int commits = 0;
    // Of every editor: an ended editing's own count goes with it.
    static inline int commitsMade = 0;
    bool throwOnCommit = false;
    bool throwOnApply = false;
    std::vector<int> applied;
};

class EditModeTest : public modes_testing::ModesTest
{
public:
    EditModeTest()
    {
        const auto last = lastEditor;
        GetModeRegistry().Register(ktDrawView::SymbolicEditKind,
                                   [last](ktDrawView& view, const ktModeArguments& arguments) {
                                       auto editor = std::make_shared<ValueEditor>(&view, arguments.request,
                                                                                   arguments.returnToSelect);
                                       *last = editor;
                                       return editor;
                                   });
    }
    ~EditModeTest() override
    {
        if (view)
            view->PopAllModes();
    }

    // The two points 5 apart, recorded; false when the view could not be made.
    bool MakeFigure(wxSize client = wxSize(400, 300))
    {
        if (!NewView(client))
            return false;
        a = AddPoint(-2, 0);
        b = AddPoint(1, 4);
        Record();
        return a && b;
    }

    // The command as the user gives it with both points selected; the editor it opened.
    ValueEditor* ConstrainDistance()
    {
        document->ClearSelection();
        for (const auto& point : Points())
            point->SetSelected(true);
        Menu("CONSTRAIN_DISTANCE");
        return Editor();
    }

    // The current editor, held by the view alone (the editing's bracket closes when the mode
    // goes), so valid only while it is the view's mode.
    ValueEditor* Editor() const
    {
        const auto editor = lastEditor->lock();
        return editor && view->GetMode() == editor ? editor.get() : nullptr;
    }

    // The one distance constraint of the document (the undo history reads items back anew).
    std::shared_ptr<ktItem> Constraint() const
    {
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<ktDistanceConstraint*>(item.get()))
                return item;
        return nullptr;
    }

    double ConstraintValue() const
    {
        const auto* constraint = dynamic_cast<const ktDistanceConstraint*>(Constraint().get());
        if (!constraint)
            return std::nan("");
        const SymExpression value = constraint->GetEffectiveValue().GetExpression(0);
        return value.Object() ? value.Object()->AsScalar().CachedValue().value : std::nan("");
    }

    // The formula in the box as linear text; empty without editor.
    static std::wstring Content(const ValueEditor* editor)
    {
        MUIEditor* formula = editor ? editor->GetEditor() : nullptr;
        return formula && formula->Root().Get() ? formula->Root()->ToLinearText() : std::wstring();
    }

    // The formula's value, NaN when it does not parse.
    static double ContentValue(const ValueEditor* editor)
    {
        MUIEditor* formula = editor ? editor->GetEditor() : nullptr;
        SymExpression value;
        if (!formula || !formula->ParseExpression(value, true, false) || !value.Object())
            return std::nan("");
        return value.Object()->AsScalar().CachedValue().value;
    }

    bool Type(const std::string& text)
    {
        bool handled = true;
        for (const char c : text)
            handled = Char(c, static_cast<wxChar>(c)) && handled;
        return handled;
    }

    bool Return() { return Char(WXK_RETURN, WXK_RETURN); }

    bool Operation(const char* command)
    {
        const auto editor = Editor();
        if (!editor)
            return false;
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        editor->OnOperation(event);
        return true;
    }

    FigureSnapshots figureSnapshots;
    DistanceBodies bodies;
    AnsweringNotifier notifier;
    std::shared_ptr<std::weak_ptr<ValueEditor>> lastEditor = std::make_shared<std::weak_ptr<ValueEditor>>();
    std::shared_ptr<ktItem> a;
    std::shared_ptr<ktItem> b;
};
} // namespace edit_mode_testing
