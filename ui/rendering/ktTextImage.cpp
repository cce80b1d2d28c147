#include "ui/rendering/ktTextImage.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/PenAndBrushKeeper.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/rendering/ktItemLock.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/ModalDialogs.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <cmath>
#include <set>

namespace file_ktTextImage
{
// Texts the reader refused, so that each is refused (and its refusal logged) once, not at
// every paint. Bounded: a document cannot hold many broken texts at once, and forgetting
// them costs one more message.
std::set<wxString>& RefusedTexts()
{
    static std::set<wxString> refused;
    return refused;
}
constexpr std::size_t kMaxRefusedTexts = 64;

// A stored text that is not XML (a text box's text before it was ever converted) is shown as
// it is, one paragraph a line.
bool IsMarkup(const wxString& text)
{
    for (const wxUniChar c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return c == '<';
    return false;
}

int Truncated(double value)
{
    return static_cast<int>(std::trunc(value));
}
} // namespace file_ktTextImage

void InstallRichTextXMLHandler()
{
    for (wxObject* handler : wxRichTextBuffer::GetHandlers())
        if (dynamic_cast<wxRichTextXMLHandlerEx*>(handler))
            return;
    wxRichTextBuffer::AddHandler(new wxRichTextXMLHandlerEx);
}

wxRichTextAttr MakeTextBoxStyle(ktText& text)
{
    const ktDisplayProperties& properties = text.GetDisplayProperties();
    wxRichTextAttr style;
    const wxFont font = properties.GetTextFont(DisplayKind::Text);
    if (font.IsOk())
        style.SetFont(font, wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_SIZE | wxTEXT_ATTR_FONT_WEIGHT |
                                wxTEXT_ATTR_FONT_ITALIC | wxTEXT_ATTR_FONT_UNDERLINE | wxTEXT_ATTR_FONT_ENCODING |
                                wxTEXT_ATTR_FONT_FAMILY);
    const wxColour colour = properties.GetTextColour(DisplayKind::Text);
    if (colour.IsOk())
        style.SetTextColour(colour);
    return style;
}

ktTextImage::ktTextImage() : ktResizeableBoxImage(DisplayKind::Text), buffer_(std::make_unique<wxRichTextBuffer>())
{
    InstallRichTextXMLHandler();
}

ktTextImage::~ktTextImage() = default;

void ktTextImage::LayOut(const wxString& xml, const wxRichTextAttr& style, unsigned char alpha, wxDC& layoutDC,
                         const wxRect& layoutRect)
{
    double scaleX = 1;
    double scaleY = 1;
    layoutDC.GetUserScale(&scaleX, &scaleY);
    // A printer or an export measures at another resolution than the screen.
    const wxSize ppi = layoutDC.GetPPI();
    if (layout_.valid && layout_.xml == xml && layout_.style == style && layout_.alpha == alpha &&
        layout_.size == layoutRect.GetSize() && layout_.scale == scaleX && layout_.ppi == ppi)
        return;
    layout_.valid = false;

    using namespace file_ktTextImage;
    wxRichTextBuffer& buffer = *buffer_;
    buffer.ResetAndClearCommands();
    if (IsMarkup(xml))
    {
        if (RefusedTexts().count(xml) == 0)
        {
            reader_.SetAlpha(alpha);
            wxStringInputStream in(xml);
            if (!reader_.LoadFile(&buffer, in))
            {
                // What the toolkit read before it failed is not shown: the text is damaged.
                buffer.ResetAndClearCommands();
                if (RefusedTexts().size() >= kMaxRefusedTexts)
                    RefusedTexts().clear();
                RefusedTexts().insert(xml);
            }
        }
    }
    else if (!xml.empty())
    {
        buffer.Clear();
        buffer.AddParagraphs(xml);
    }
    buffer.SetBasicStyle(style);
    buffer.Invalidate(wxRICHTEXT_ALL);
    wxRichTextDrawingContext context(&buffer);
    buffer.Layout(layoutDC, context, layoutRect, layoutRect, wxRICHTEXT_LAYOUT_SPECIFIED_RECT);

    layout_.xml = xml;
    layout_.style = style;
    layout_.alpha = alpha;
    layout_.size = layoutRect.GetSize();
    layout_.scale = scaleX;
    layout_.ppi = ppi;
    layout_.valid = true;
}

void ktTextImage::DrawContent(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item)
{
    if (!dc || !dc->GetDC() || !zoom || !buffer_)
        return;
    const ktItemLock<ktText> text(item);
    if (!text)
        return;
    wxRect pixels;
    if (!GetBoxPixelRect(*text.Get(), *zoom, pixels))
        return;
    dc->recorder.SetCurrentTarget(ktBoxTargetId::Rectangle);

    wxRichTextAttr style = MakeTextBoxStyle(*text.Get());
    // The text colour's own alpha, faded further by the box's transparency, as a picture's is:
    // the basic colour and every colour stored in the text take it.
    const wxColour ink = style.GetTextColour().IsOk() ? style.GetTextColour() : *wxBLACK;
    const int faded = TransparencyToAlpha(text->GetDisplayProperties().GetTransparency(GetDisplayKind()));
    const auto alpha = static_cast<unsigned char>(ink.Alpha() * faded / 255);
    style.SetTextColour(wxColour(ink.Red(), ink.Green(), ink.Blue(), alpha));
    PenAndBrushKeeper keeper(*dc);
    dc->SetPen(wxPen(style.GetTextColour(), 1, wxPENSTYLE_SOLID));

    if (dc->drawing)
    {
        using file_ktTextImage::Truncated;
        wxDC& target = *dc->GetDC();
        wxDC* layoutDC = &target;
        if (auto* smooth = dynamic_cast<wxGCDCEx*>(&target); smooth && smooth->GetUnderlyingDC())
            layoutDC = smooth->GetUnderlyingDC();

        double sx = 1;
        double sy = 1;
        target.GetUserScale(&sx, &sy);
        const wxPoint origin = target.GetDeviceOrigin();
        const double z = GetUsableZoomFactor(zoom);
        // The box's corner becomes the origin, and one layout unit one unzoomed pixel.
        const wxPoint corner(Truncated(pixels.x * sx + origin.x), Truncated(pixels.y * sy + origin.y));
        const wxRect layoutRect(0, 0, Truncated(pixels.width / z), Truncated(pixels.height / z));

        // Laid out before the context is scaled: measured at zoom factor 1, the lines break
        // where they break there at every zoom, which measuring the scaled glyphs would not
        // quite give.
        LayOut(text->text, style, alpha, *layoutDC, layoutRect);
        target.SetUserScale(z * sx, z * sy);
        target.SetDeviceOrigin(corner.x, corner.y);
        wxRichTextDrawingContext context(buffer_.get());
        buffer_->Draw(target, context, buffer_->GetOwnRange(), wxRichTextSelection(), layoutRect, 0, 0);

        target.SetDeviceOrigin(origin.x, origin.y);
        target.SetUserScale(sx, sy);
    }
    dc->RecordRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

std::shared_ptr<ktItemTarget> ktTextImage::GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                                     int targetId)
{
    if (auto pin = ktResizeableBoxImage::GetTarget(item, targetRect, targetId))
        return pin;
    return std::make_shared<ktTextItemTarget>(item, targetId);
}

std::shared_ptr<ktEditRequest> ktTextItemTarget::Activate(ktDoc* document, const ktZoom* zoom)
{
    ktDocEditGuard bracket(document, _("Edit Text"));
    const ktItemLock<ktText> text(item);
    if (!text)
        return nullptr;
    wxRealRect view(text->x, text->y, text->width, text->height);
    wxRect pixels;
    if (zoom)
    {
        view = text->GetRect(*zoom);
        // The box's pixels as they are at zoom factor 1 without pan.
        ktZoom unzoomed(*zoom);
        unzoomed.SetZoomAndPan(KRReal(1.0), s_vector(0, 0));
        pixels = unzoomed.ViewRectToPixelRect(wxRect2DDouble(view.x, view.y, view.width, view.height));
    }
    ktTextEditor editor(nullptr, wxID_ANY, view, pixels, _("Edit Text"), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE, "dialogBox");
    editor.SetContent(text->text, MakeTextBoxStyle(*text.Get()));
    if (RunModal(editor) == wxID_OK)
    {
        text->SetHTML(editor.GetHTML());
        if (document)
            document->Modify(true);
        bracket.unchanged = 0;
    }
    return nullptr;
}
