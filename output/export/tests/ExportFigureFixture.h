#pragma once

// A figure document with its drawing view in a hidden main frame, as the export's clipboard
// tests build it: the engine, the XML reader and the code generators started as the program
// starts them, the display defaults made, and the data-object factory registered with the
// view. Results are waited for as the program's loop delivers them.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktUserNotifier.h"
#include "document/evaluation/ktResult.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocXmlCommand.h"
#include "engine/core/FormulaLayout.h"
#include "output/Output.h"
#include "output/export/Export.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/view/ktClipboardServices.h"
#include "ui/view/ktDrawView.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace export_testing
{
// Keeps what the program would show in a message box.
class RecordedMessages : public ktUserNotifier
{
public:
    int ShowMessage(const wxString& message, const wxString& caption, long) override
    {
        messages.push_back(caption + ": " + message);
        return wxOK;
    }
    void BeginBusy() override {}
    void EndBusy() override {}

    std::vector<wxString> messages;
};

class FigureDocumentTest : public testing::Test
{
protected:
    FigureDocumentTest() : frame(new TestViewFrame), modes(frame->log)
    {
        StartOutput();
        StartExport();
        InstallXMLDOMReader();
        // Edits record their undo steps through the document writer, as in the program.
        RegisterSnapshotIO(&io);
        RegisterUserNotifier(&notifier);
        InitDefaultDisplayProperties();
        manager.SetMaxDocsOpen(100);
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(ktDoc),
                          CLASSINFO(ktDrawView));
    }

    ~FigureDocumentTest() override
    {
        wxTheClipboard->Clear();
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        RegisterUserNotifier(nullptr);
        RegisterSnapshotIO(nullptr);
        RegisterCopyTextSource(nullptr);
        RegisterFormulaPictureSource(nullptr);
        FreeDefaultDisplayProperties();
    }

    void SetUp() override
    {
        document = NewDocument();
        ASSERT_NE(document, nullptr);
        a = document->AddPoint(s_point(0.0, 0.0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(3.0, 4.0), KRReal(0.0)).lock();
        c = document->AddPoint(s_point(3.0, 0.0), KRReal(0.0)).lock();
        ASSERT_TRUE(a && b && c);
    }

    ktDoc* NewDocument() { return dynamic_cast<ktDoc*>(manager.CreateDocument("", wxDOC_NEW)); }

    ktDrawView* ViewOf(ktDoc* of)
    {
        return of ? dynamic_cast<ktDrawView*>(of->GetFirstView()) : nullptr;
    }

    // The item's first result once it is complete (or the wait gave up).
    ktResult Settled(const std::shared_ptr<ktItem>& item, ktDoc* of = nullptr)
    {
        (of ? of : document)->UpdateSymbolicResults(false);
        ktResult result;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (item && std::chrono::steady_clock::now() < deadline)
        {
            item->GetResult(result, 0);
            if (result.status == ktResultStatus::Complete)
                break;
            wxTheApp->Yield(true);
        }
        return result;
    }

    // A measurement of the distance, its result waited for.
    std::shared_ptr<ktItem> Distance(const std::shared_ptr<ktItem>& from, const std::shared_ptr<ktItem>& to,
                                     ktValueMode mode = ktValueMode::Real)
    {
        std::shared_ptr<ktItem> made = document->AddDistanceMeasure(from, to, mode, nullptr, nullptr, false).lock();
        EXPECT_TRUE(made);
        Settled(made);
        return made;
    }

    // An expression item of the typed formula, its result waited for.
    std::shared_ptr<ktItem> Expression(const std::wstring& formula)
    {
        std::shared_ptr<ktItem> made =
            document->AddExpression(s_point(1.0, 1.0), KRMUIObject(formula), ktValueMode::Symbolic, nullptr, nullptr, 0)
                .lock();
        EXPECT_TRUE(made) << std::string(formula.begin(), formula.end());
        Settled(made);
        return made;
    }

    void SelectOnly(const std::vector<std::shared_ptr<ktItem>>& items)
    {
        document->ClearSelection();
        for (const std::shared_ptr<ktItem>& item : items)
            if (item)
                item->SetSelected(true);
    }

    ktDocIO io;
    RecordedMessages notifier;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    wxDocManagerEx manager;
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c;
};
} // namespace export_testing
