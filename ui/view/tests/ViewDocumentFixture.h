#pragma once

// What the tests of the view's renderers, highlights, extents and toggles share: a figure
// document made through its template with its view in the hidden test frame, its canvas's
// client area sized as asked, a 96-dpi transform with the world origin in the middle, and the
// record pass of a paint done by the real renderers into the view's shape cache (the paint
// itself is not needed to test what reads the cache).

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "document/testing/RegisteredSnapshots.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/RecordingModeFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/view/ktDrawView.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>

#include <memory>
#include <string>
#include <vector>

namespace view_document_testing
{
class FigureDoc : public ktDoc
{
    wxDECLARE_DYNAMIC_CLASS(FigureDoc);
};

class ViewDocumentTest : public testing::Test
{
protected:
    ViewDocumentTest() : frame(new TestViewFrame), modes(frame->log)
    {
        InitDefaultDisplayProperties();
        manager.SetMaxDocsOpen(100);
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(FigureDoc),
                          CLASSINFO(ktDrawView));
    }

    ~ViewDocumentTest() override
    {
        for (wxDocument* document : manager.GetDocumentsVector())
            document->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        FreeDefaultDisplayProperties();
    }

    ktDrawView* NewView(wxSize client = wxSize(400, 300))
    {
        document = dynamic_cast<FigureDoc*>(manager.CreateDocument("", wxDOC_NEW));
        view = document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
        if (!view)
            return nullptr;
        ktCanvas* canvas = view->GetCanvas();
        canvas->SetSize(client);
        const wxSize extra = client - canvas->GetClientSize();
        canvas->SetSize(client + extra);
        canvas->GetZoom()->UpdateVisibleRegion();
        canvas->GetZoom()->SetResolution(96, 96);
        view->CentreWorldOrigin();
        return view;
    }

    std::vector<std::weak_ptr<ktItem>> Items(ktDoc::VisitOrder order = ktDoc::VisitOrder::Drawing)
    {
        struct Collector : ktItemVisitor
        {
            void VisitItem(ktItem&, const std::weak_ptr<ktItem>& handle) override { items.push_back(handle); }
            std::vector<std::weak_ptr<ktItem>> items;
        } collector;
        document->VisitItems(collector, order);
        return collector.items;
    }

    // The record pass of a paint: each item with a renderer draws with drawing off, its
    // shapes filed in the view's cache.
    void RecordShapes()
    {
        const wxSize client = view->GetCanvasClientSize();
        wxBitmap bitmap(client.x, client.y, 24);
        wxMemoryDC memory(bitmap);
        vnDC dc(&memory);
        dc.clipRect = wxRect(0, 0, client.x, client.y);
        dc.drawing = false;
        view->GetShapeCache().Clear();
        for (const std::weak_ptr<ktItem>& item : Items())
        {
            ktItemImage* image = view->GetItemImage(item);
            if (!image)
                continue;
            dc.BeginRecording(kWholeItemTarget);
            image->Draw(&dc, view->GetZoom(), item);
            dc.EndRecording();
            view->GetShapeCache().Set(item, dc.recorder);
        }
    }

    std::size_t History() const
    {
        return document->GetCommandProcessor() ? document->GetCommandProcessor()->GetCommands().GetCount() : 0;
    }

    TemporaryConfig config;
    CountingSnapshots snapshots;
    TestViewFrame* frame;
    RecordingModeFactory modes;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
    FigureDoc* document = nullptr;
    ktDrawView* view = nullptr;
};
} // namespace view_document_testing
