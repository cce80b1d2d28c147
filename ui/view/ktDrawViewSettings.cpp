// The members of ktDrawView that write the view's "draw_view" element into the document's XML
// and apply what its reader finds there: the geometry's origin and scale, the axes and grid
// switches, the background and grid styles, and, when the writer is asked, the pan and zoom.
//
// The element is part of every undo snapshot (without pan and zoom), so that undoing a
// geometry scale or a toggle of axes or grid brings the view back with the document.

#include "document/display/ktPropertyMask.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/model/ktDoc.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewXmlParser.h"

#include <cmath>
#include <cstdint>

namespace file_ktDrawViewSettings
{
// "#RRGGBB", upper-case.
wxString HtmlColour(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_HTML_SYNTAX);
}

void WriteGrid(wxXmlOutputStream& writer, const ktDisplayProperties& record, bool major)
{
    const ktDisplayKind kind = major ? DisplayKind::MajorGrid : DisplayKind::MinorGrid;
    writer.StartElement("grid");
    writer.WriteAttribute("major", std::int32_t{major ? 1 : 0});
    writer.WriteAttribute("color", HtmlColour(record.GetLineColour(kind)));
    writer.WriteAttribute("width", std::int32_t{record.GetLineWidth(kind)});
    writer.WriteAttribute("style", std::int32_t{record.GetLineStyle(kind)});
    if (!major)
        writer.WriteAttribute("subdivisions", std::int32_t{record.GetAxisSubdivisions(kind)});
    writer.EndElement();
}
} // namespace file_ktDrawViewSettings

bool ktDrawView::WriteViewSettings(wxXmlOutputStream& writer, bool withDisplay)
{
    using namespace file_ktDrawViewSettings;
    writer.WriteBannerComment("draw view", "*", 3);
    writer.StartElement("draw_view");
    if (const ktZoom* zoom = GetZoom())
    {
        writer.StartElement("geometry");
        const s_point origin = zoom->GetOriginInView();
        writer.WriteAttribute("originx", origin.x.value);
        writer.WriteAttribute("originy", origin.y.value);
        const double scaleX = zoom->GetModelScaleX();
        const double scaleY = zoom->GetModelScaleY();
        if (scaleX == scaleY)
            writer.WriteAttribute("scale", scaleX);
        else
        {
            writer.WriteAttribute("scalex", scaleX);
            writer.WriteAttribute("scaley", scaleY);
        }
        writer.WriteAttribute("axes_visible", std::int32_t{axesRecord_.GetVisible(DisplayKind::Axes) ? 1 : 0});
        writer.WriteAttribute("grid_visible",
                              std::int32_t{majorGridRecord_.GetVisible(DisplayKind::MajorGrid) ? 1 : 0});
        writer.EndElement();

        writer.StartElement("style");
        // Unlike the grid colours, the background's is written without its "#".
        writer.WriteAttribute("background_color",
                              HtmlColour(backgroundRecord_.GetFillColour(DisplayKind::Background)).Mid(1));
        writer.WriteAttribute("background_transparency",
                              std::int32_t{backgroundRecord_.GetTransparency(DisplayKind::Background)});
        WriteGrid(writer, majorGridRecord_, true);
        WriteGrid(writer, minorGridRecord_, false);
        writer.EndElement();

        if (withDisplay)
        {
            writer.StartElement("display");
            const s_vector pan = zoom->GetPan();
            writer.WriteAttribute("panx", pan.x.value);
            writer.WriteAttribute("pany", pan.y.value);
            writer.WriteAttribute("zoom", zoom->GetZoomFactor().value);
            writer.EndElement();
        }
    }
    writer.EndElement();
    return true;
}

bool ktDrawView::ReadViewSettings(const char* buffer, std::size_t length)
{
    ktDrawViewXmlParser reader(this);
    return reader.ParseBuffer(buffer, length);
}

bool ktDrawView::ReadViewSettings(const wxString& fileName)
{
    ktDrawViewXmlParser reader(this);
    return reader.ParseFile(fileName);
}

void ktDrawView::SetGeometryScaleUniform(double scale)
{
    SetGeometryScale(scale, scale, false);
}

void ktDrawView::SetGridStyle(bool major, const wxColour& colour, int style, int width, int subdivisions)
{
    ktDisplayProperties& record = major ? majorGridRecord_ : minorGridRecord_;
    if (colour.IsOk())
        record.SetLineColour(colour);
    record.SetLineStyle(style);
    record.SetLineWidth(width);
    if (!major)
        record.SetAxisSubdivisions(subdivisions);
}

void ktDrawView::SetZoomAndPan(double zoom, const s_vector& pan, bool apply)
{
    ktZoom* transform = GetZoom();
    ktDoc* document = GetDoc();
    // The same bound as a saved origin's: beyond it the pixel arithmetic would overflow.
    constexpr double kFarthestPan = 1e12;
    if (!transform || !document || !std::isfinite(zoom) || !(zoom >= ktZoom::kMinZoom) ||
        !(zoom <= ktZoom::kMaxZoom) || !pan.x.IsFinite() || !pan.y.IsFinite() ||
        std::fabs(pan.x.value) > kFarthestPan || std::fabs(pan.y.value) > kFarthestPan)
        return;
    transform->SetZoomAndPan(KRReal(zoom), pan);
    if (!apply)
        return;
    document->Modify(true);
    UpdateScrollRange();
    OnUpdate(this, nullptr);
}
