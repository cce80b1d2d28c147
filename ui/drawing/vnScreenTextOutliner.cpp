#include "ui/drawing/vnScreenTextOutliner.h"

#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace file_vnScreenTextOutliner
{
// The cairo context the memory DC draws and measures text with; null where it has none.
cairo_t* CairoOf(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    return cr != nullptr && cairo_status(cr) == CAIRO_STATUS_SUCCESS ? cr : nullptr;
}

// The step a cairo path element makes, and how many points it carries.
std::pair<wxTextOutliner::Step::Kind, int> StepOf(cairo_path_data_type_t type)
{
    switch (type)
    {
    case CAIRO_PATH_MOVE_TO: return {wxTextOutliner::Step::move, 1};
    case CAIRO_PATH_LINE_TO: return {wxTextOutliner::Step::line, 1};
    case CAIRO_PATH_CURVE_TO: return {wxTextOutliner::Step::curve, 3};
    default: return {wxTextOutliner::Step::close, 0};
    }
}
} // namespace file_vnScreenTextOutliner

vnScreenTextOutliner::vnScreenTextOutliner() : bitmap_(1, 1, 32)
{
    dc_.SelectObject(bitmap_);
}

vnScreenTextOutliner::~vnScreenTextOutliner()
{
    dc_.SelectObject(wxNullBitmap);
}

wxFont vnScreenTextOutliner::AtUnits(const wxFont& font, double unitsPerPoint) const
{
    if (!font.IsOk() || !(unitsPerPoint > 0))
        return wxFont();
    const int ppi = dc_.GetPPI().y;
    const double scale = ppi > 0 ? unitsPerPoint * 72.0 / ppi : 1.0;
    if (std::abs(scale - 1.0) < 1e-9)
        return font;
    const double size = font.GetFractionalPointSize() * scale;
    if (!(size > 0) || size > 1e5)
        return wxFont();
    wxFont scaled = font;
    scaled.SetFractionalPointSize(size);
    return scaled;
}

bool vnScreenTextOutliner::Measure(const wxFont& font, const wxString& text, double unitsPerPoint, int& width,
                                   int& height, int& descent)
{
    const wxFont used = AtUnits(font, unitsPerPoint);
    if (!used.IsOk() || !dc_.IsOk())
        return false;
    wxCoord w = 0, h = 0, d = 0;
    dc_.GetTextExtent(text, &w, &h, &d, nullptr, &used);
    width = w;
    height = h;
    descent = d;
    return true;
}

std::vector<wxTextOutliner::Step> vnScreenTextOutliner::Outline(const wxFont& font, const wxString& text,
                                                                double unitsPerPoint)
{
    std::vector<Step> steps;
    const wxFont used = AtUnits(font, unitsPerPoint);
    const wxNativeFontInfo* info = used.IsOk() ? used.GetNativeFontInfo() : nullptr;
    cairo_t* cr = dc_.IsOk() ? file_vnScreenTextOutliner::CairoOf(dc_) : nullptr;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (info == nullptr || info->description == nullptr || cr == nullptr || utf8.length() == 0)
        return steps;
    // The toolkit lays text out on its cairo context with a fresh layout of its own; so does
    // this, at the same origin and with no transform, so the path is in the DC's pixels.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, info->description);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    cairo_move_to(cr, 0, 0);
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_restore(cr);
    if (path == nullptr)
        return steps;
    if (path->status == CAIRO_STATUS_SUCCESS)
        for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        {
            const cairo_path_data_t* data = &path->data[i];
            Step step;
            const auto [kind, points] = file_vnScreenTextOutliner::StepOf(data->header.type);
            step.kind = kind;
            if (data->header.length < points + 1)
                break;
            for (int p = 0; p < points; ++p)
            {
                step.x[p] = data[p + 1].point.x;
                step.y[p] = data[p + 1].point.y;
            }
            steps.push_back(step);
        }
    cairo_path_destroy(path);
    // Blanks leave only the current point behind: nothing to fill.
    if (std::none_of(steps.begin(), steps.end(), [](const Step& step) { return step.kind == Step::line || step.kind == Step::curve; }))
        steps.clear();
    return steps;
}
