// The members of ktDrawView through which it reaches the main frame and its notebook page,
// and the colour blending of its painting.

#include "document/display/ktDisplayProperties.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHost.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDisplayPropertiesMenuManager.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktViewFrame.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

namespace
{
// The notebook's tab images.
constexpr int kGeometryPageImage = 0;
constexpr int kGraphPageImage = 1;
} // namespace

ktViewFrame* GetMainFrame()
{
    return wxTheApp ? dynamic_cast<ktViewFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

bool ktDrawView::IsGraphDocument() const
{
    const ktDoc* document = GetDoc();
    return document && document->IsGraphDocument();
}

wxString ktDrawView::GetDocumentTitle() const
{
    const wxDocument* document = GetDocument();
    return document ? document->GetUserReadableName() : wxString();
}

wxString ktDrawView::GetDocumentBaseName() const
{
    // A title may be a whole path, written with either separator (a document made on another
    // system); only its last part names the file.
    wxString name = GetDocumentTitle();
    const size_t slash = name.find_last_of("/\\");
    if (slash != wxString::npos)
        name = name.Mid(slash + 1);
    return wxFileName(name, wxPATH_UNIX).GetName();
}

bool ktDrawView::AddPageToFrame()
{
    ktViewFrame* frame = GetMainFrame();
    if (!frame || !GetDocument() || !framePage_)
        return false;
    return frame->AddViewPage(framePage_, GetDocumentTitle(), true,
                              IsGraphDocument() ? kGraphPageImage : kGeometryPageImage);
}

bool ktDrawView::UpdatePageTitle()
{
    ktViewFrame* frame = GetMainFrame();
    if (!frame || !GetDocument() || !framePage_)
        return false;
    return frame->SetPageCaption(framePage_, GetDocumentTitle());
}

bool ktDrawView::SelectPage()
{
    ktViewFrame* frame = GetMainFrame();
    ktDocHost* host = GetDocHost();
    if (!frame || !host || !GetDocument() || !framePage_)
        return false;
    const int page = frame->FindPage(framePage_);
    if (page < 0)
        return false;
    host->SelectNotebookPage(page);
    host->SetNotebookPageImage(page, IsGraphDocument() ? kGraphPageImage : kGeometryPageImage);
    return true;
}

bool ktDrawView::FrameHasCapture() const
{
    ktViewFrame* frame = GetMainFrame();
    return frame && frame->GetFrameWindow() && wxWindow::GetCapture() == frame->GetFrameWindow();
}

std::shared_ptr<vnDC> ktDrawView::CreateClientDC(bool useValueBuffers, bool useEnvelopeBuffers) const
{
    if (!canvas_)
        return nullptr;
    auto client = std::make_shared<wxClientDC>(canvas_.get());
    std::shared_ptr<vnDC> context = canvas_->CreateDrawingContext(client.get(), useValueBuffers, useEnvelopeBuffers);
    context->SetOwnedDC(client);
    return context;
}

namespace file_ktDrawViewFrame
{
// A coordinate as printf's "%g" spells it in the "C" locale, whatever the process's locale.
std::string FormatCoordinate(const KRReal& value)
{
    if (value.kind == KRReal::PlusInfinity)
        return "inf";
    if (value.kind == KRReal::MinusInfinity)
        return "-inf";
    if (value.kind == KRReal::Indeterminate || std::isnan(value.value))
        return "nan";
    char text[32];
    const std::to_chars_result written =
        std::to_chars(std::begin(text), std::end(text), value.value, std::chars_format::general, 6);
    return std::string(text, written.ptr);
}
} // namespace file_ktDrawViewFrame

void ktDrawView::ShowWorldPosition(const s_point& world)
{
    ktViewFrame* frame = GetMainFrame();
    if (!frame || !canvas_)
        return;
    using file_ktDrawViewFrame::FormatCoordinate;
    frame->SetPositionStatus("(" + FormatCoordinate(world.x) + "," + FormatCoordinate(world.y) + ")");
}

void ktDrawView::ShowPointerPosition(const wxPoint& pixel)
{
    if (const ktZoom* zoom = GetZoom())
        ShowWorldPosition(zoom->ScreenToWorld(pixel));
}

void ktDrawView::SetStatusText(const wxString& text)
{
    if (ktViewFrame* frame = GetMainFrame())
        frame->SetModeStatus(text);
}

wxHtmlHelpController* ktDrawView::GetHelpController() const
{
    ktViewFrame* frame = GetMainFrame();
    return frame ? frame->GetHelpController() : nullptr;
}

void ktDrawView::InsertDisplayPropertiesMenu(wxMenu& menu, const std::vector<std::weak_ptr<ktItem>>& selection)
{
    const int properties = wxXmlResource::GetXRCID("EDIT_PROPERTIES");
    int position = 0;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->GetId() == properties)
            break;
        ++position;
    }
    ktDisplayPropertiesMenuManager* manager = ktDisplayPropertiesMenuManager::Get();
    if (!manager)
        return;
    manager->SetView(this);
    manager->InsertEntries(menu, position, selection);
    if (manager->IsPushed())
        return;
    ktViewFrame* frame = GetMainFrame();
    if (frame && frame->GetFrameWindow())
    {
        frame->GetFrameWindow()->PushEventHandler(manager);
        manager->SetPushed(true);
    }
}

wxColour CombineAlpha(const wxColour& colour, unsigned char alpha)
{
    const int own = AlphaToTransparency(colour.Alpha());
    const int added = AlphaToTransparency(alpha);
    // The opacities multiply.
    const int combined = static_cast<int>(100 - (100.0 - added) * (100.0 - own) / 100.0);
    return wxColour(colour.Red(), colour.Green(), colour.Blue(),
                    static_cast<unsigned char>(TransparencyToAlpha(combined)));
}

wxColour BlendColours(const wxColour& foreground, const wxColour& background, unsigned char alpha)
{
    if (alpha == wxALPHA_OPAQUE)
        return foreground;
    const double share = alpha / 255.0;
    const auto mix = [share](unsigned char f, unsigned char b) {
        return static_cast<unsigned char>(f * share + b * (1.0 - share));
    };
    return wxColour(mix(foreground.Red(), background.Red()), mix(foreground.Green(), background.Green()),
                    mix(foreground.Blue(), background.Blue()), wxALPHA_OPAQUE);
}
