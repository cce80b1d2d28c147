#pragma once

// The document framework as the program sets it up, for the tests of the document model: a
// manager and a template that makes ktDoc through its class information, and a view that
// records what the document tells it.

#include "document/model/ktDoc.h"
#include "document/model/ktDocEvents.h"
#include "document/testing/TemporaryConfig.h"

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <new>
#include <vector>

// The first view of a document: records the events the document queues on it.
class RecordingView : public wxView
{
public:
    RecordingView()
    {
        Bind(ktEVT_GEOMETRY_TRANSFORMED,
             [this](ktDocTransformEvent& event) { transforms.push_back(event.GetRecord()); });
        Bind(ktEVT_VARIABLES_CHANGED, [this](wxCommandEvent& event) { variableKinds.push_back(event.GetInt()); });
    }
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject*) override
    {
        ++updates;
        if (throwOnUpdate)
            throw std::bad_alloc();
    }

    std::vector<ktDocTransformRecord> transforms;
    std::vector<int> variableKinds;
    int updates = 0;
    // The refresh runs out of memory.
    bool throwOnUpdate = false;

    wxDECLARE_DYNAMIC_CLASS(RecordingView);
};

// The document framework as the program sets it up: a manager and a template that makes
// ktDoc through its class information.
class DocumentFramework : public testing::Test
{
protected:
    DocumentFramework()
    {
        ktDoc::ForgetDefaults();
        manager.SetMaxDocsOpen(100);
        figureTemplate = new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "ktDoc", "RecordingView", CLASSINFO(ktDoc),
                          CLASSINFO(RecordingView));
    }
    ~DocumentFramework() override
    {
        CloseAll();
        ktDoc::ForgetDefaults();
    }

    // Every refresh of the variables marks a document modified, and the toolkit's close would
    // ask to save it.
    void CloseAll()
    {
        for (wxDocument* document : manager.GetDocumentsVector())
            document->Modify(false);
        manager.CloseDocuments(true);
    }

    ktDoc* NewDocument()
    {
        wxDocument* document = figureTemplate->CreateDocument("", wxDOC_NEW);
        if (document && !document->OnNewDocument())
            return nullptr;
        return dynamic_cast<ktDoc*>(document);
    }
    static RecordingView* ViewOf(ktDoc* document) { return dynamic_cast<RecordingView*>(document->GetFirstView()); }

    TemporaryConfig config;
    wxDocManager manager;
    wxDocTemplate* figureTemplate = nullptr;
};
