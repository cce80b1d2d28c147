#include "ui/rendering/ktEnvelopeImageBuffer.h"

#include "ui/drawing/vnDC.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cairo.h>

#include <cstdint>

namespace file_ktEnvelopeImageBuffer
{
// White gaps up to this many pixels are multiplied with the runs about them.
constexpr int kRunGap = 16;
} // namespace file_ktEnvelopeImageBuffer

ktEnvelopeImageBuffer::ktEnvelopeImageBuffer() = default;

ktEnvelopeImageBuffer::~ktEnvelopeImageBuffer()
{
    DropSurface();
}

void ktEnvelopeImageBuffer::DropSurface()
{
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = nullptr;
    masked_ = wxBitmap();
    inked_.clear();
}

void ktEnvelopeImageBuffer::Release()
{
    DropSurface();
    ktImageBuffer::Release();
}

void ktEnvelopeImageBuffer::Finish()
{
    ktImageBuffer::Finish();
    DropSurface();
    const std::shared_ptr<wxBitmap>& bitmap = GetBitmap();
    if (!bitmap || !bitmap->IsOk() || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0)
        return;
    // Converted once here, so that every later paint only hands the surface to cairo.
    using file_ktEnvelopeImageBuffer::kRunGap;
    const wxImage image = bitmap->ConvertToImage();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return;
    }
    cairo_surface_flush(surface);
    unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
        int runStart = -1;
        int lastInked = -1;
        for (int x = 0; x < width; ++x, rgb += 3)
        {
            row[x] = 0xff000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
            if (row[x] == 0xffffffffu)
                continue;
            // Short white gaps stay inside a run: fewer, longer rectangles fill faster.
            if (runStart >= 0 && x - lastInked > kRunGap)
            {
                inked_.emplace_back(runStart, y, lastInked - runStart + 1, 1);
                runStart = -1;
            }
            if (runStart < 0)
                runStart = x;
            lastInked = x;
        }
        if (runStart >= 0)
            inked_.emplace_back(runStart, y, lastInked - runStart + 1, 1);
    }
    cairo_surface_mark_dirty(surface);
    surface_ = surface;
    masked_ = wxBitmap(image);
    masked_.SetMask(new wxMask(masked_, *wxWHITE));
}

void ktEnvelopeImageBuffer::DrawMultiplied(vnDC* target, int x, int y)
{
    if (!target || !target->drawing || !surface_)
        return;
    wxDC* dc = target->GetDC();
    if (!dc)
        return;
    wxGraphicsContext* graphics = dc->GetGraphicsContext();
    auto* cairo = graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
    if (!cairo)
    {
        if (masked_.IsOk())
            dc->DrawBitmap(masked_, x, y, true);
        return;
    }
    cairo_save(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_surface(cairo, surface_, x, y);
    for (const wxRect& run : inked_)
        cairo_rectangle(cairo, x + run.x, y + run.y, run.width, run.height);
    cairo_fill(cairo);
    cairo_restore(cairo);
}
