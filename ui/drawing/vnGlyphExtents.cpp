#include "ui/drawing/vnGlyphExtents.h"

#include "ui/drawing/vnGlyphPainter.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/graphics.h>

#include <cairo.h>


// Named for the file: the library is compiled in unity batches, where another file's own
// helpers of the same names meet these.
namespace file_vnGlyphExtents
{
// Past these sizes the cache starts again at the next ForgetDevices rather than grow with
// every font object and text of a long session.
constexpr std::size_t kMostTables = 512;
constexpr std::size_t kMostKnownFonts = 2048;
constexpr std::size_t kMostResizedFonts = 1024;
constexpr std::size_t kMostTextsPerTable = 4096;

// The cairo context the DC draws through, if any.
cairo_t* CairoOf(const wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    return cr != nullptr && cairo_status(cr) == CAIRO_STATUS_SUCCESS ? cr : nullptr;
}

bool SameLinearPart(const cairo_matrix_t& a, const cairo_matrix_t& b)
{
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy;
}
} // namespace file_vnGlyphExtents

// What a measure on a cairo context depends on besides the font.
struct vnGlyphExtents::Device
{
    Device(const cairo_matrix_t& matrix, cairo_font_options_t* options, cairo_surface_type_t surface)
        : matrix(matrix), options(options), surface(surface)
    {
    }
    ~Device() { cairo_font_options_destroy(options); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool Is(const cairo_matrix_t& other, const cairo_font_options_t* otherOptions, cairo_surface_type_t kind) const
    {
        return file_vnGlyphExtents::SameLinearPart(matrix, other) && surface == kind &&
               cairo_font_options_equal(options, otherOptions);
    }

    cairo_matrix_t matrix;
    cairo_font_options_t* options;
    cairo_surface_type_t surface;
};

vnGlyphExtents::vnGlyphExtents() : painter_(std::make_unique<vnGlyphPainter>()) {}

vnGlyphExtents::~vnGlyphExtents() = default;

int vnGlyphExtents::DeviceOf(const wxDC& dc, double scaleX, double scaleY)
{
    cairo_t* cr = file_vnGlyphExtents::CairoOf(dc);
    cairo_matrix_t matrix{};
    if (cr != nullptr)
        cairo_get_matrix(cr, &matrix);
    // A DC seen before is the same device while it draws through the same cairo context
    // under the same transform: a transform set on it later makes it another device.
    const std::array<double, 4> linear{matrix.xx, matrix.yx, matrix.xy, matrix.yy};
    const auto seenKey = std::make_tuple(&dc, scaleX, scaleY);
    if (const auto found = seen_.find(seenKey); found != seen_.end())
        if (found->second.context == cr && found->second.linear == linear)
            return found->second.device;
    int device = -(++lastPrivate_);
    if (cr != nullptr)
    {
        // The options the text engine's layouts on this context see: the surface's, merged
        // with the context's own.
        cairo_surface_t* target = cairo_get_target(cr);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_t* own = cairo_font_options_create();
        cairo_surface_get_font_options(target, options);
        cairo_get_font_options(cr, own);
        cairo_font_options_merge(options, own);
        cairo_font_options_destroy(own);
        const cairo_surface_type_t surface = cairo_surface_get_type(target);
        device = 0;
        for (std::size_t i = 0; i < devices_.size() && device == 0; ++i)
            if (devices_[i]->Is(matrix, options, surface))
                device = static_cast<int>(i) + 1;
        if (device == 0)
        {
            devices_.push_back(std::make_unique<Device>(matrix, options, surface));
            device = static_cast<int>(devices_.size());
        }
        else
            cairo_font_options_destroy(options);
    }
    seen_[seenKey] = Seen{device, cr, linear};
    return device;
}

vnGlyphExtents::Table& vnGlyphExtents::For(const wxDC& dc, const wxFont& font)
{
    double scaleX = 1.0, scaleY = 1.0;
    dc.GetUserScale(&scaleX, &scaleY);
    const int device = DeviceOf(dc, scaleX, scaleY);
    // A paint asks for the same few font objects at every label; those are known by their
    // shared data, which the copy kept here holds alive, so its address is never another
    // font's.
    const wxObjectRefData* shared = font.GetRefData();
    Tables& in = device > 0 ? shared_ : private_;
    const Identity identity(device, scaleX, scaleY, shared);
    if (shared != nullptr)
        if (const auto found = in.known.find(identity); found != in.known.end())
            return *found->second.second;
    // The native description names the face, style, weight and size the text engine draws;
    // the toolkit's generic family is derived from the face, and on some platforms asking
    // for it means walking the installed fonts.
    const Key key(device, scaleX, scaleY, font.GetNativeFontInfoDesc(), font.GetUnderlined(), font.GetStrikethrough());
    std::unique_ptr<Table>& table = in.tables[key];
    if (!table)
        table = std::make_unique<Table>();
    if (shared != nullptr)
        in.known.emplace(identity, std::make_pair(font, table.get()));
    return *table;
}

void vnGlyphExtents::ForgetDevices()
{
    seen_.clear();
    private_.known.clear();
    private_.tables.clear();
    if (shared_.tables.size() > file_vnGlyphExtents::kMostTables ||
        shared_.known.size() > file_vnGlyphExtents::kMostKnownFonts)
    {
        shared_.known.clear();
        shared_.tables.clear();
    }
    if (resized_.size() > file_vnGlyphExtents::kMostResizedFonts)
        resized_.clear();
    for (auto& [key, table] : shared_.tables)
        if (table->texts.size() > file_vnGlyphExtents::kMostTextsPerTable)
            table->texts.clear();
}

const wxFont& vnGlyphExtents::Resized(const wxFont& font, int pointSize)
{
    auto [entry, added] = resized_.try_emplace(std::make_pair(font.GetRefData(), pointSize));
    if (added)
    {
        entry->second.first = font;
        entry->second.second = font;
        entry->second.second.SetPointSize(pointSize);
    }
    return entry->second.second;
}
