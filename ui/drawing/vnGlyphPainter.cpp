#include "ui/drawing/vnGlyphPainter.h"

#include "ui/drawing/vnGlyphExtents.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// A reference to a text-engine object, given up with the holder.
template <typename T>
struct GObjectRef
{
    explicit GObjectRef(T* object = nullptr) : object(object) {}
    ~GObjectRef()
    {
        if (object != nullptr)
            g_object_unref(object);
    }
    GObjectRef(const GObjectRef&) = delete;
    GObjectRef& operator=(const GObjectRef&) = delete;

    T* object;
};

bool SameLinearPart(const cairo_matrix_t& a, const cairo_matrix_t& b)
{
    return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy;
}
} // namespace

namespace file_vnGlyphPainter
{
// The device pixels a glyph's ink can reach.
struct InkBox
{
    double left = 0, top = 0, right = 0, bottom = 0;

    bool Meets(const InkBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// The device pixels a user-space box can reach through the transform, a pixel more on every
// side for the anti-aliased fringe and the glyph positions' rounding.
InkBox DeviceBox(const cairo_matrix_t& toDevice, double left, double top, double right, double bottom)
{
    double xs[4] = {left, right, left, right};
    double ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i)
        cairo_matrix_transform_point(&toDevice, &xs[i], &ys[i]);
    const double minX = *std::min_element(xs, xs + 4);
    const double minY = *std::min_element(ys, ys + 4);
    const double maxX = *std::max_element(xs, xs + 4);
    const double maxY = *std::max_element(ys, ys + 4);
    return InkBox{minX - 1, minY - 1, maxX + 1, maxY + 1};
}

// The pixels of a glyph whose origin lands at (x, y) in device space, its ink spanning left to
// right and top to bottom from there: the text engine rounds the origin to a whole pixel,
// either way at a half, and a glyph's anti-aliased ink stays in the pixels its outline's box
// touches.
InkBox GlyphPixels(double x, double y, double left, double top, double right, double bottom)
{
    return InkBox{std::ceil(x - 0.5) + std::floor(left), std::ceil(y - 0.5) + std::floor(top),
                  std::floor(x + 0.5) + std::ceil(right), std::floor(y + 0.5) + std::ceil(bottom)};
}
} // namespace file_vnGlyphPainter

// One glyph as its layout draws it: per run of one font, the glyph indices with their
// offsets from the run's origin, in the text engine's units (1/PANGO_SCALE pixel), kept as
// integers so that positions are computed as the layout drawing computes them.
struct vnGlyphShape
{
    struct Glyph
    {
        unsigned long index;
        int x;
        int y;
    };
    struct Run
    {
        ~Run()
        {
            if (scaledFont != nullptr)
                cairo_scaled_font_destroy(scaledFont);
            if (font != nullptr)
                g_object_unref(font);
        }
        Run() = default;
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        PangoFont* font = nullptr;
        cairo_scaled_font_t* scaledFont = nullptr;
        int x = 0;
        std::vector<Glyph> glyphs;
    };

    // The painter's context generation the layout was made in.
    unsigned generation = 0;
    // False: the toolkit draws this glyph.
    bool drawable = false;
    // As the toolkit measured the text.
    wxSize extent;
    int baseline = 0;
    std::vector<std::unique_ptr<Run>> runs;
    // Where the glyphs' ink may fall, in user space from the layout's origin; empty (left
    // not below right) for a shape without ink.
    double inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    // A shape of one inked glyph in grey-scale anti-aliasing, whose pixels are known exactly
    // under a transform that only moves: the glyph's origin from the layout's, and its ink
    // from the glyph's origin.
    bool single = false;
    double glyphX = 0, glyphY = 0;
    double glyphLeft = 0, glyphTop = 0, glyphRight = 0, glyphBottom = 0;
};

namespace file_vnGlyphPainter
{
// One run of one placed glyph, as it goes out in PaintShapes.
struct Unit
{
    const vnGlyphShape::Run* run = nullptr;
    double originX = 0;
    double baseY = 0;
    bool inked = false;
    InkBox box;
    int layer = 0;
    bool shown = false;
};
} // namespace file_vnGlyphPainter

// The text context the glyphs are laid out on, made as the toolkit makes one for each text
// it draws. Such a context depends on nothing of the cairo context but the linear part of its
// transform and its font options merged with its surface's; while they stay, one context
// serves, and a change makes a new one and every earlier layout stale.
struct vnGlyphPainter::Context
{
    Context() : options(cairo_font_options_create()), probe(cairo_font_options_create()) {}
    ~Context()
    {
        if (pango != nullptr)
            g_object_unref(pango);
        cairo_font_options_destroy(options);
        cairo_font_options_destroy(probe);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    void Follow(cairo_t* target)
    {
        cairo_matrix_t now;
        cairo_get_matrix(target, &now);
        cairo_font_options_t* own = cairo_font_options_create();
        cairo_surface_get_font_options(cairo_get_target(target), probe);
        cairo_get_font_options(target, own);
        cairo_font_options_merge(probe, own);
        cairo_font_options_destroy(own);
        if (pango != nullptr && SameLinearPart(now, matrix) && cairo_font_options_equal(probe, options))
            return;
        if (pango != nullptr)
            g_object_unref(pango);
        pango = pango_cairo_create_context(target);
        matrix = now;
        std::swap(options, probe);
        ++generation;
    }

    std::shared_ptr<vnGlyphShape> Shape(const wxFont& font, const wxString& string, const wxSize& extent) const;
    bool FontsAgree(wxDC& dc, const wxFont& font) const;

    PangoContext* pango = nullptr;
    cairo_matrix_t matrix{};
    // The merged font options the context was made with, and the ones seen now.
    cairo_font_options_t* options;
    cairo_font_options_t* probe;
    unsigned generation = 0;
    // Whether the toolkit's fonts are this context's, as probed in that generation.
    unsigned probed = 0;
    bool agree = false;
    // The run being drawn, kept between runs for their storage.
    std::vector<const vnGlyphShape*> runShapes;
    std::vector<std::shared_ptr<const vnGlyphShape>> runKept;
    std::vector<cairo_glyph_t> cairoGlyphs;
    std::vector<file_vnGlyphPainter::Unit> units;
};

// The toolkit scales its fonts by the desktop's font resolution, which this layer does not
// see; a layout here of a large probe measures what the toolkit measures only when that
// factor is 1. Small glyphs could measure alike at another factor and still draw otherwise.
bool vnGlyphPainter::Context::FontsAgree(wxDC& dc, const wxFont& font) const
{
    wxFont probe = font;
    probe.SetFractionalPointSize(200);
    const wxNativeFontInfo* info = probe.GetNativeFontInfo();
    if (!probe.IsOk() || info == nullptr || info->description == nullptr)
        return false;
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(wxS("Mg"), &width, &height, nullptr, nullptr, &probe);
    const GObjectRef<PangoLayout> layout(pango_layout_new(pango));
    pango_layout_set_font_description(layout.object, info->description);
    pango_layout_set_text(layout.object, "Mg", 2);
    int ownWidth = 0, ownHeight = 0;
    pango_layout_get_pixel_size(layout.object, &ownWidth, &ownHeight);
    return ownWidth == width && ownHeight == height && height > 0;
}

// The layout the toolkit makes for the glyph, reduced to what its drawing reads; a layout
// with more than plain runs of known glyphs on one line stays the toolkit's to draw.
std::shared_ptr<vnGlyphShape> vnGlyphPainter::Context::Shape(const wxFont& font, const wxString& string,
                                                             const wxSize& extent) const
{
    auto shape = std::make_shared<vnGlyphShape>();
    shape->generation = generation;
    shape->extent = extent;
    // The converted text may live in the string, which the caller keeps.
    const wxScopedCharBuffer text = string.utf8_str();
    const wxNativeFontInfo* info = font.GetNativeFontInfo();
    if (text.length() == 0 || info == nullptr || info->description == nullptr)
        return shape;
    const GObjectRef<PangoLayout> layout(pango_layout_new(pango));
    pango_layout_set_font_description(layout.object, info->description);
    pango_layout_set_text(layout.object, text.data(), static_cast<int>(text.length()));

    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout.object, &width, &height);
    if (width != extent.x || height != extent.y || pango_layout_get_line_count(layout.object) != 1)
        return shape;

    PangoLayoutIter* iter = pango_layout_get_iter(layout.object);
    PangoRectangle line;
    pango_layout_iter_get_line_extents(iter, nullptr, &line);
    shape->baseline = pango_layout_iter_get_baseline(iter);
    pango_layout_iter_free(iter);

    int x = line.x;
    for (GSList* node = pango_layout_get_line_readonly(layout.object, 0)->runs; node != nullptr; node = node->next)
    {
        const auto* run = static_cast<const PangoGlyphItem*>(node->data);
        const PangoAnalysis& analysis = run->item->analysis;
        if (run->y_offset != 0 || run->start_x_offset != 0 || run->end_x_offset != 0 ||
            analysis.extra_attrs != nullptr || (analysis.flags & PANGO_ANALYSIS_FLAG_CENTERED_BASELINE) != 0 ||
            !PANGO_IS_CAIRO_FONT(analysis.font))
            return shape;
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(analysis.font));
        if (scaled == nullptr || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
            return shape;
        auto drawn = std::make_unique<vnGlyphShape::Run>();
        drawn->font = static_cast<PangoFont*>(g_object_ref(analysis.font));
        drawn->scaledFont = cairo_scaled_font_reference(scaled);
        drawn->x = x;
        int position = 0;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i)
        {
            const PangoGlyphInfo& entry = run->glyphs->glyphs[i];
            if ((entry.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0)
                return shape;
            if (entry.glyph != PANGO_GLYPH_EMPTY)
                drawn->glyphs.push_back({entry.glyph, position + entry.geometry.x_offset, entry.geometry.y_offset});
            position += entry.geometry.width;
        }
        x += pango_glyph_string_get_width(run->glyphs);
        shape->runs.push_back(std::move(drawn));
    }
    int inked = 0;
    bool spread = false;
    for (const auto& run : shape->runs)
        for (const vnGlyphShape::Glyph& placed : run->glyphs)
        {
            // Each glyph alone at the origin, then moved to its place.
            const cairo_glyph_t alone{placed.index, 0, 0};
            cairo_text_extents_t ink;
            cairo_scaled_font_glyph_extents(run->scaledFont, &alone, 1, &ink);
            if (!(ink.width > 0 && ink.height > 0))
                continue;
            // Sub-pixel anti-aliasing filters the glyph's ink beyond its outline.
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_scaled_font_get_font_options(run->scaledFont, options);
            spread = spread || cairo_font_options_get_antialias(options) == CAIRO_ANTIALIAS_SUBPIXEL;
            cairo_font_options_destroy(options);
            ++inked;
            shape->glyphX = static_cast<double>(run->x + placed.x) / PANGO_SCALE;
            shape->glyphY = static_cast<double>(shape->baseline + placed.y) / PANGO_SCALE;
            shape->glyphLeft = ink.x_bearing;
            shape->glyphTop = ink.y_bearing;
            shape->glyphRight = ink.x_bearing + ink.width;
            shape->glyphBottom = ink.y_bearing + ink.height;
            const double left = static_cast<double>(run->x + placed.x) / PANGO_SCALE + ink.x_bearing;
            const double top = static_cast<double>(shape->baseline + placed.y) / PANGO_SCALE + ink.y_bearing;
            const bool first = !(shape->inkLeft < shape->inkRight);
            shape->inkLeft = first ? left : std::min(shape->inkLeft, left);
            shape->inkTop = first ? top : std::min(shape->inkTop, top);
            shape->inkRight = first ? left + ink.width : std::max(shape->inkRight, left + ink.width);
            shape->inkBottom = first ? top + ink.height : std::max(shape->inkBottom, top + ink.height);
        }
    shape->single = inked == 1 && !spread;
    shape->drawable = true;
    return shape;
}

vnGlyphPainter::vnGlyphPainter() : context_(std::make_unique<Context>()) {}

vnGlyphPainter::~vnGlyphPainter() = default;

namespace
{
// The cairo context the DC draws with, when the painter can draw its font there; null
// where the toolkit must.
cairo_t* PaintableCairo(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc == nullptr || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    const wxFont& font = dc.GetFont();
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS || !font.IsOk() || font.GetUnderlined() ||
        font.GetStrikethrough() || cairo_surface_has_show_text_glyphs(cairo_get_target(cr)))
        return nullptr;
    return cr;
}

bool DrawnCharacter(wxUniChar c)
{
    return c.GetValue() >= 0x20 && c.GetValue() != 0x7f;
}

// The shapes' glyphs, each with its top-left corner at its placement, as the toolkit's layout
// drawing draws them one after the other, and the DC's bounding box grown by their extents
// as its DrawText grows it.
//
// The text engine gathers the glyphs of one call into one mask, where a pixel that two
// anti-aliased edges share would sum their coverage instead of blending one over the other;
// and each call costs far more than its glyphs. So the glyphs go out in layers: a glyph whose
// ink can meet an earlier one's goes in a later layer than that one, any other in the first
// layer it fits; each layer is one call per scaled font. Glyphs whose ink cannot meet share
// no pixel, so only the order of those that can matters, and the layers keep it: a label's
// run of digits mostly takes one call rather than one each.
void PaintShapes(wxDC& dc, cairo_t* cr, const vnGlyphShape* const* shapes, const vnPlacedGlyph* places,
                 std::size_t count, std::vector<cairo_glyph_t>& glyphs,
                 std::vector<file_vnGlyphPainter::Unit>& units)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // Text ignores the DC's logical function, as in the toolkit.
    const wxCompositionMode mode = gc->GetCompositionMode();
    gc->SetCompositionMode(wxCOMPOSITION_OVER);
    const wxColour colour = dc.GetTextForeground();
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    const bool moveOnly = toDevice.xx == 1 && toDevice.yy == 1 && toDevice.xy == 0 && toDevice.yx == 0;

    units.clear();
    int layers = 0;
    double originX = 0, originY = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const vnGlyphShape& shape = *shapes[i];
        cairo_move_to(cr, places[i].x, places[i].y);
        // The layout's origin is the current point as cairo gives it back.
        cairo_get_current_point(cr, &originX, &originY);
        file_vnGlyphPainter::Unit unit;
        unit.originX = originX;
        unit.baseY = originY + static_cast<double>(shape.baseline) / PANGO_SCALE;
        unit.inked = shape.inkLeft < shape.inkRight;
        if (unit.inked && moveOnly && shape.single)
            unit.box = file_vnGlyphPainter::GlyphPixels(originX + toDevice.x0 + shape.glyphX,
                                                        originY + toDevice.y0 + shape.glyphY, shape.glyphLeft,
                                                        shape.glyphTop, shape.glyphRight, shape.glyphBottom);
        else if (unit.inked)
            unit.box = file_vnGlyphPainter::DeviceBox(toDevice, originX + shape.inkLeft, originY + shape.inkTop,
                                                      originX + shape.inkRight, originY + shape.inkBottom);
        const std::size_t first = units.size();
        for (const auto& run : shape.runs)
        {
            if (run->glyphs.empty())
                continue;
            unit.run = run.get();
            unit.layer = 0;
            // The runs of one shape are kept in their order, as their ink is only known together.
            if (unit.inked)
                for (std::size_t j = 0; j < units.size(); ++j)
                    if (units[j].layer >= unit.layer &&
                        (j >= first || (units[j].inked && unit.box.Meets(units[j].box))))
                        unit.layer = units[j].layer + 1;
            layers = std::max(layers, unit.layer + 1);
            units.push_back(unit);
        }
    }

    cairo_save(cr);
    for (int layer = 0; layer < layers; ++layer)
    {
        // One call per scaled font in the layer, its glyphs in their order.
        for (std::size_t next = 0; next < units.size();)
        {
            const file_vnGlyphPainter::Unit& lead = units[next];
            if (lead.layer != layer || lead.shown)
            {
                ++next;
                continue;
            }
            cairo_scaled_font_t* font = lead.run->scaledFont;
            glyphs.clear();
            for (std::size_t j = next; j < units.size(); ++j)
            {
                file_vnGlyphPainter::Unit& unit = units[j];
                if (unit.layer != layer || unit.shown || unit.run->scaledFont != font)
                    continue;
                unit.shown = true;
                const double baseX = unit.originX + static_cast<double>(unit.run->x) / PANGO_SCALE;
                for (const vnGlyphShape::Glyph& placed : unit.run->glyphs)
                    glyphs.push_back({placed.index, baseX + static_cast<double>(placed.x) / PANGO_SCALE,
                                      placed.y == 0 ? unit.baseY
                                                    : unit.baseY + static_cast<double>(placed.y) / PANGO_SCALE});
            }
            cairo_set_scaled_font(cr, font);
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
            ++next;
        }
    }
    cairo_restore(cr);
    cairo_move_to(cr, originX, originY);
    gc->SetCompositionMode(mode);

    for (std::size_t i = 0; i < count; ++i)
    {
        dc.CalcBoundingBox(places[i].x, places[i].y);
        dc.CalcBoundingBox(places[i].x + shapes[i]->extent.x, places[i].y + shapes[i]->extent.y);
    }
}

void PaintShape(wxDC& dc, cairo_t* cr, const vnGlyphShape& shape, int x, int y)
{
    const vnGlyphShape* shapes[] = {&shape};
    const vnPlacedGlyph place{0, x, y, shape.extent};
    std::vector<cairo_glyph_t> glyphs;
    std::vector<file_vnGlyphPainter::Unit> units;
    PaintShapes(dc, cr, shapes, &place, 1, glyphs, units);
}
} // namespace

cairo_t* vnGlyphPainter::Ready(wxDC& dc)
{
    cairo_t* cr = PaintableCairo(dc);
    if (cr == nullptr || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT)
        return nullptr;
    context_->Follow(cr);
    if (context_->probed != context_->generation)
    {
        context_->agree = context_->FontsAgree(dc, dc.GetFont());
        context_->probed = context_->generation;
    }
    return context_->agree ? cr : nullptr;
}

bool vnGlyphPainter::Draw(wxDC& dc, vnGlyphTable& table, wchar_t glyph, int x, int y, const wxSize& extent)
{
    const vnPlacedGlyph place{glyph, x, y, extent};
    return DrawRun(dc, table, &place, 1) == 1;
}

std::size_t vnGlyphPainter::DrawRun(wxDC& dc, vnGlyphTable& table, const vnPlacedGlyph* glyphs, std::size_t count)
{
    if (count == 0 || !DrawnCharacter(glyphs[0].glyph))
        return 0;
    cairo_t* cr = Ready(dc);
    if (cr == nullptr)
        return 0;
    const wxFont& font = dc.GetFont();
    context_->runShapes.clear();
    context_->runKept.clear();
    for (std::size_t i = 0; i < count && DrawnCharacter(glyphs[i].glyph); ++i)
    {
        std::shared_ptr<vnGlyphShape>& shape = table.shapes[glyphs[i].glyph];
        if (!shape || shape->generation != context_->generation || shape->extent != glyphs[i].extent)
            shape = context_->Shape(font, wxString(1, glyphs[i].glyph), glyphs[i].extent);
        if (!shape->drawable)
            break;
        context_->runShapes.push_back(shape.get());
        // A glyph laid out again later in the run must not free the earlier layout.
        context_->runKept.push_back(shape);
    }
    if (!context_->runShapes.empty())
        PaintShapes(dc, cr, context_->runShapes.data(), glyphs, context_->runShapes.size(), context_->cairoGlyphs,
                    context_->units);
    return context_->runShapes.size();
}

// The texts laid out so far, per font and text, on a text context of their own that follows
// whichever cairo context measures or draws: every DC of the program draws with the same
// transform and font options but for a print or a zoomed export, whose change lays the
// texts out anew.
struct vnGlyphPainter::TextShapes
{
    using Shapes = std::unordered_map<wxString, std::shared_ptr<vnGlyphShape>>;

    void Clear()
    {
        fonts.clear();
        byDescription.clear();
        count = 0;
    }

    Context context;
    // Fonts already seen, by their shared data, each with a copy that keeps it alive so that
    // its address is never another font's, and the texts of the face and size it names.
    std::unordered_map<const wxObjectRefData*, std::pair<wxFont, Shapes*>> fonts;
    std::map<wxString, Shapes> byDescription;
    std::size_t count = 0;
    // The context generation the shapes were laid out in.
    unsigned generation = 0;
};

vnGlyphPainter::TextShapes& vnGlyphPainter::Texts()
{
    // Never freed: the fonts it holds are not to be let go after the toolkit has shut down.
    static auto* texts = new TextShapes;
    return *texts;
}

bool vnGlyphPainter::MeasureText(wxDC& dc, const wxString& text, wxSize& extent,
                                 std::shared_ptr<const vnGlyphShape>& shape)
{
    // A label's text is short; a long one is measured and drawn by the toolkit.
    constexpr std::size_t kLongestText = 256;
    // Beyond this many texts the cache starts again rather than grow with every name a long
    // session shows.
    constexpr std::size_t kMostTexts = 16384;
    constexpr std::size_t kMostFonts = 256;
    if (text.empty() || text.length() > kLongestText)
        return false;
    for (const wxUniChar c : text)
        if (!DrawnCharacter(c))
            return false;
    cairo_t* cr = PaintableCairo(dc);
    if (cr == nullptr)
        return false;
    TextShapes& texts = Texts();
    Context& context = texts.context;
    context.Follow(cr);
    const wxFont& font = dc.GetFont();
    if (context.probed != context.generation)
    {
        context.agree = context.FontsAgree(dc, font);
        context.probed = context.generation;
    }
    if (!context.agree)
        return false;
    if (texts.generation != context.generation || texts.count >= kMostTexts || texts.fonts.size() >= kMostFonts)
    {
        texts.Clear();
        texts.generation = context.generation;
    }
    auto [known, added] = texts.fonts.try_emplace(font.GetRefData());
    if (added)
        known->second = std::make_pair(font, &texts.byDescription[font.GetNativeFontInfoDesc()]);
    std::shared_ptr<vnGlyphShape>& entry = (*known->second.second)[text];
    if (!entry)
    {
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(text, &width, &height);
        entry = context.Shape(font, text, wxSize(width, height));
        ++texts.count;
    }
    extent = entry->extent;
    shape = entry->drawable ? entry : nullptr;
    return true;
}

bool vnGlyphPainter::DrawText(wxDC& dc, const vnGlyphShape& shape, int x, int y)
{
    cairo_t* cr = PaintableCairo(dc);
    if (cr == nullptr || dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT)
        return false;
    // The shape must be of the layouts the text context makes now.
    Context& context = Texts().context;
    context.Follow(cr);
    if (!context.agree || shape.generation != context.generation)
        return false;
    PaintShape(dc, cr, shape, x, y);
    return true;
}
