#pragma once

// What the modes' tests share: a figure document made through its template with its view in
// the test frame, the program's mode registry as the view's mode factory (so the view's own
// selection mode is the real one), a 400 x 300 canvas at 96 dpi with the world origin in the
// middle (48 pixels to a world unit, y up), events handed to the canvas as the toolkit hands
// them, and undo steps that keep the points' places, so that an undo can be checked.

#include "document/display/ktDisplayDefaults.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/RegisteredSnapshots.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/view/CountingOutputWindowFactory.h"
#include "ui/testing/view/TestViewFrame.h"
#include "ui/toolkit/wxDocManagerEx.h"
#include "ui/toolkit/wxGCDCEx.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktDrawView.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/cmdproc.h>
#include <wx/tokenzr.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace modes_testing
{
class ModesDoc : public ktDoc
{
    wxDECLARE_DYNAMIC_CLASS(ModesDoc);
};

// Each snapshot keeps the places of the document's points and reads them back as new points,
// as the document reader would: enough to see a drag undone.
class PointSnapshots : public RegisteredSnapshots
{
public:
    bool WriteSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        wxString text = "points;";
        for (const auto& item : document.GetItemSet()->GetItems())
        {
            s_point place;
            if (dynamic_cast<ktPoint*>(item.get()) && item->GetLocation(place))
                text << wxString::FromCDouble(place.x.value, 17) << ' ' << wxString::FromCDouble(place.y.value, 17) << ';';
        }
        ++written;
        return command.SetText(text);
    }

    bool ParseSnapshot(ktDoc& document, ktDocXmlCommand& command) override
    {
        ktDocReadGuard reading(&document);
        wxString text;
        if (!command.GetText(text) || !text.StartsWith("points;"))
            return false;
        wxStringTokenizer records(text.Mid(7), ";", wxTOKEN_STRTOK);
        while (records.HasMoreTokens())
        {
            wxStringTokenizer fields(records.GetNextToken(), " ");
            double x = 0;
            double y = 0;
            if (!fields.GetNextToken().ToCDouble(&x) || !fields.GetNextToken().ToCDouble(&y))
                return false;
            document.AddPoint(s_point(x, y), KRReal(0.0));
        }
        return true;
    }

    int written = 0;
};

// The document file format as start-up registers it for undo steps, in place of the
// fixture's stand-in that keeps points only, for tests whose undo must bring back lines,
// curves, graphs, forces or the view's scale.
class RealSnapshots
{
public:
    RealSnapshots() : previous_(GetSnapshotIO())
    {
        // The snapshots' formulas are read back through the XML layer's DOM reader.
        InstallXMLDOMReader();
        RegisterSnapshotIO(&io_);
    }
    RealSnapshots(const RealSnapshots&) = delete;
    RealSnapshots& operator=(const RealSnapshots&) = delete;
    ~RealSnapshots() { RegisterSnapshotIO(previous_); }

private:
    ktDocIO io_;
    ktDocSnapshotIO* previous_;
};

class ModesTest : public testing::Test
{
public:
    ModesTest() : frame(new TestViewFrame)
    {
        InitDefaultDisplayProperties();
        StartModes();
        manager.SetMaxDocsOpen(100);
        new wxDocTemplate(&manager, "Figure", "*.pz", "", "pz", "Figure", "Figure view", CLASSINFO(ModesDoc),
                          CLASSINFO(ktDrawView));
    }

    ~ModesTest() override
    {
        for (wxDocument* open : manager.GetDocumentsVector())
            open->Modify(false);
        manager.CloseDocuments(true);
        delete frame;
        RegisterModeFactory(nullptr);
        FreeDefaultDisplayProperties();
    }

    ktDrawView* NewView(wxSize client = wxSize(400, 300))
    {
        document = dynamic_cast<ModesDoc*>(manager.CreateDocument("", wxDOC_NEW));
        view = document ? dynamic_cast<ktDrawView*>(document->GetFirstView()) : nullptr;
        if (!view)
            return nullptr;
        ktCanvas* canvas = view->GetCanvas();
        canvas->SetSize(client);
        canvas->SetSize(client + (client - canvas->GetClientSize()));
        canvas->GetZoom()->UpdateVisibleRegion();
        canvas->GetZoom()->SetResolution(96, 96);
        view->CentreWorldOrigin();
        return view;
    }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    // The shapes every item is picked by, recorded now as a paint would.
    void Record() { view->PaintNow(); }

    wxPoint Pixel(double x, double y) const { return view->GetZoom()->WorldToScreenPixel(s_point(x, y)); }

    static s_point Place(const std::shared_ptr<ktItem>& item)
    {
        s_point place;
        item->GetLocation(place);
        return place;
    }

    // Whether the event came back handled (not left to the toolkit).
    bool Send(wxEvent& event)
    {
        event.SetEventObject(view->GetCanvas());
        return view->GetCanvas()->GetEventHandler()->ProcessEvent(event);
    }

    bool Key(wxEventType type, int code, bool control = false, bool shift = false)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.SetControlDown(control);
        event.SetShiftDown(shift);
        return Send(event);
    }

    bool Char(int code, wxChar unicode, bool control = false)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.m_uniChar = unicode;
        event.SetControlDown(control);
        return Send(event);
    }

    // A mouse event at the pixel with the buttons held as given (the toolkit reports a button
    // held in its own press and not in its release) and the keys.
    bool Mouse(wxEventType type, wxPoint at, bool left = false, bool right = false, bool control = false,
               bool shift = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(left);
        event.SetRightDown(right);
        event.SetControlDown(control);
        event.SetShiftDown(shift);
        return Send(event);
    }

    // A menu command as the frame's menu sends it, routed by the document manager.
    bool Menu(const char* command)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        return manager.ProcessEvent(event);
    }

    void Idle()
    {
        wxIdleEvent idle;
        Send(idle);
    }

    // What the modes posted to the view (the copy of a motion that starts a drag) is handled
    // now; nothing is asked of a view with nothing queued.
    void HandlePosted()
    {
        if (wxTheApp->HasPendingEvents())
            wxTheApp->ProcessPendingEvents();
    }

    // A left press at the pixel, motions through the points, and the release at the last.
    void LeftDrag(wxPoint from, const std::vector<wxPoint>& through, bool control = false, bool shift = false)
    {
        Mouse(wxEVT_LEFT_DOWN, from, true, false, control, shift);
        for (const wxPoint& at : through)
        {
            Mouse(wxEVT_MOTION, at, true, false, control, shift);
            HandlePosted();
        }
        Mouse(wxEVT_LEFT_UP, through.empty() ? from : through.back(), false, false, control, shift);
    }

    std::size_t History() const
    {
        return document->GetCommandProcessor() ? document->GetCommandProcessor()->GetCommands().GetCount() : 0;
    }

    // The named steps: the first step ever also stores the state before it, which is none.
    std::size_t Steps() const { return History() ? History() - 1 : 0; }

    // Edit > Undo, routed as the frame's menu routes it.
    void Undo()
    {
        wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
        manager.ProcessEvent(undo);
    }

    std::string LastStepName() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }

    std::vector<std::shared_ptr<ktItem>> Selected() const
    {
        std::vector<std::shared_ptr<ktItem>> items;
        for (const auto& item : document->GetSelectionList())
            if (auto held = item.lock())
                items.push_back(held);
        return items;
    }

    std::vector<std::shared_ptr<ktItem>> Points() const
    {
        std::vector<std::shared_ptr<ktItem>> points;
        for (const auto& item : document->GetItemSet()->GetItems())
            if (dynamic_cast<ktPoint*>(item.get()))
                points.push_back(item);
        return points;
    }

    // The distance between the document's two points, from their places.
    double PointDistance() const
    {
        const auto points = Points();
        if (points.size() != 2)
            return std::nan("");
        const s_point p = Place(points[0]);
        const s_point q = Place(points[1]);
        return std::hypot(p.x.value - q.x.value, p.y.value - q.y.value);
    }

    // A paint of the canvas as the toolkit makes it, onto a white bitmap: it also applies what
    // an editor queued.
    wxImage Paint()
    {
        const wxSize client = view->GetCanvasClientSize();
        wxBitmap bitmap(client.x, client.y, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx context(memory);
            view->GetCanvas()->Render(&context, true, true);
        }
        return bitmap.ConvertToImage();
    }

    TemporaryConfig config;
    PointSnapshots snapshots;
    TestViewFrame* frame;
    CountingOutputWindowFactory outputs;
    wxDocManagerEx manager;
    ModesDoc* document = nullptr;
    ktDrawView* view = nullptr;
};
} // namespace modes_testing
