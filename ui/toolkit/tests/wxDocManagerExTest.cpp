#include "ui/toolkit/DocumentPageView.h"
#include "ui/toolkit/wxDocManagerEx.h"

#include <wx/app.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace file_wxDocManagerExTest {

namespace
{
std::vector<std::string> events;

class TestDocument : public wxDocument
{
public:
    bool DoSaveDocument(const wxString&) override
    {
        events.push_back("saved " + GetTitle().utf8_string());
        return true;
    }
    // No file of this test can be read.
    bool DoOpenDocument(const wxString&) override { return false; }
    wxDECLARE_DYNAMIC_CLASS(TestDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(TestDocument, wxDocument);

class PlainView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject*) override { events.push_back("plain updated"); }
    void OnActivateView(bool activate, wxView*, wxView*) override
    {
        if (activate)
            events.push_back("plain activated");
    }
    wxDECLARE_DYNAMIC_CLASS(PlainView);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainView, wxView);

// Stands in for the drawing view, which lives above the toolkit.
class DrawingViewDouble : public wxView, public DocumentPageView
{
public:
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject*) override { events.push_back("drawing updated"); }
    void OnActivateView(bool activate, wxView*, wxView*) override
    {
        if (activate)
            events.push_back("drawing activated");
    }
    bool SelectPage() override
    {
        events.push_back("shown in frame");
        return true;
    }
    wxDECLARE_DYNAMIC_CLASS(DrawingViewDouble);
};
wxIMPLEMENT_DYNAMIC_CLASS(DrawingViewDouble, wxView);

class DocManagerExTest : public testing::Test
{
protected:
    void SetUp() override
    {
        events.clear();
        manager_ = std::make_unique<wxDocManagerEx>();
    }

    void TearDown() override
    {
        // A modified document would ask the user whether to save it.
        for (wxDocument* document : manager_->GetDocumentsVector())
            document->Modify(false);
        manager_->CloseDocuments(true);
        manager_.reset();
        wxTheApp->Yield(true);
    }

    wxDocTemplate* AddTemplate(const wxString& extension, wxClassInfo* view)
    {
        return new wxDocTemplate(manager_.get(), extension + " files", "*." + extension, "", extension,
                                 extension + " document", extension + " view", CLASSINFO(TestDocument), view);
    }

    std::unique_ptr<wxDocManagerEx> manager_;
};

TEST_F(DocManagerExTest, ANewDocumentsDrawingViewIsActivatedShownAndUpdated)
{
    AddTemplate("pgeo", CLASSINFO(DrawingViewDouble));
    wxDocument* document = manager_->CreateDocument("", wxDOC_NEW);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(manager_->GetLastCreatedDocument(), document);
    wxView* view = document->GetFirstView();
    EXPECT_EQ(manager_->GetCurrentView(), view);
    const std::vector<std::string> expected = {"drawing activated", "shown in frame", "drawing updated"};
    ASSERT_GE(events.size(), expected.size());
    // The toolkit may activate the view on creation too; the manager's own steps come last.
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()), expected);
}

TEST_F(DocManagerExTest, AnyOtherViewIsReturnedUntouched)
{
    AddTemplate("xml", CLASSINFO(PlainView));
    wxDocument* document = manager_->CreateDocument("", wxDOC_NEW);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(manager_->GetLastCreatedDocument(), document);
    for (const std::string& event : events)
    {
        SCOPED_TRACE(event);
        EXPECT_NE(event, "plain updated");
        EXPECT_NE(event, "shown in frame");
    }
}

TEST_F(DocManagerExTest, AFailedCreationIsRememberedAsNull)
{
    AddTemplate("pgeo", CLASSINFO(DrawingViewDouble));
    ASSERT_NE(manager_->CreateDocument("", wxDOC_NEW), nullptr);
    EXPECT_EQ(manager_->CreateDocument("/nonexistent/folder/figure.pgeo", wxDOC_SILENT), nullptr);
    EXPECT_EQ(manager_->GetLastCreatedDocument(), nullptr);
}

TEST_F(DocManagerExTest, TemplatesAreHiddenAndShownByExtension)
{
    wxDocTemplate* workbook = AddTemplate("pwbk", CLASSINFO(PlainView));
    AddTemplate("pgeo", CLASSINFO(DrawingViewDouble));
    EXPECT_TRUE(manager_->HideTemplate("book.pwbk"));
    EXPECT_EQ(workbook->GetFlags(), wxTEMPLATE_INVISIBLE);
    EXPECT_FALSE(workbook->IsVisible());
    EXPECT_TRUE(manager_->ShowTemplate("other.pwbk"));
    EXPECT_EQ(workbook->GetFlags(), wxTEMPLATE_VISIBLE);
    EXPECT_FALSE(manager_->HideTemplate("notes.unknown"));
    EXPECT_FALSE(manager_->ShowTemplate("notes.unknown"));
}

TEST_F(DocManagerExTest, TheAnyModifiedFlagFollowsTheOpenDocuments)
{
    AddTemplate("pgeo", CLASSINFO(DrawingViewDouble));
    manager_->SetAnyModified(true);
    manager_->UpdateAnyModified();
    EXPECT_FALSE(manager_->IsAnyModified());

    wxDocument* first = manager_->CreateDocument("", wxDOC_NEW);
    wxDocument* second = manager_->CreateDocument("", wxDOC_NEW);
    ASSERT_TRUE(first && second);
    manager_->UpdateAnyModified();
    EXPECT_FALSE(manager_->IsAnyModified());
    first->Modify(true);
    manager_->UpdateAnyModified();
    EXPECT_TRUE(manager_->IsAnyModified());
}

TEST_F(DocManagerExTest, SavingUpdatesTheFlagThenSavesTheCurrentDocument)
{
    AddTemplate("pgeo", CLASSINFO(DrawingViewDouble));
    wxDocument* document = manager_->CreateDocument("", wxDOC_NEW);
    ASSERT_NE(document, nullptr);
    document->SetFilename("/tmp/plimsy-never-written.pgeo");
    document->SetTitle("figure");
    document->SetDocumentSaved(true);
    document->Modify(true);
    events.clear();

    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    manager_->ProcessEvent(save);
    EXPECT_TRUE(manager_->IsAnyModified());
    EXPECT_EQ(events, std::vector<std::string>{"saved figure"});
    EXPECT_FALSE(document->IsModified());
}
} // namespace

}  // namespace file_wxDocManagerExTest
