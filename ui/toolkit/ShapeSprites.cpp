#include "ui/toolkit/ShapeSprites.h"

#include <wx/brush.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cairo.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace file_ShapeSprites
{
// The scratch surface a picture is drawn on, with the shape's top-left point at (kMargin,
// kMargin): room for the largest shape, its pen and its joins on every side. A picture that
// reaches the scratch's border may be cut, and such a shape is drawn directly instead.
constexpr int kScratchSize = 2 * 56 + ShapeSprites::kLargestShape;
constexpr int kMargin = 56;
// Polylines and polygons of more points are drawn directly.
constexpr int kMostPoints = 256;
// Pens wider than this are drawn directly.
constexpr int kWidestPen = 8;
// Beyond this many long polylines seen once, those seen are forgotten.
constexpr std::size_t kMostSeenStrokes = 4096;

// How far a pen's ink may reach beyond a shape's points: a mitred join reaches five widths.
int Reach(const wxPen& pen)
{
    return std::min(kMargin, 4 + 5 * std::max(1, pen.GetWidth()));
}

// The sides of a shape the target's surface cuts.
enum Cut
{
    kCutLeft = 1,
    kCutTop = 2,
    kCutRight = 4,
    kCutBottom = 8,
};

// Where a shape's top-left point goes on the scratch. A shape the target's surface cuts is
// drawn on the scratch as far from the scratch's edge as from the surface's, so that the
// graphics library cuts it there as it does on the target: it rasterises a shape that leaves
// the surface otherwise than one that does not, down to pixels well inside.
struct Placement
{
    wxPoint place{kMargin, kMargin};
    int cuts = 0;
};

enum Operation
{
    kFill = 0,
    kStroke = 1,
};

struct KeyHash
{
    std::size_t operator()(const std::vector<int>& key) const
    {
        std::uint64_t hash = 1469598103934665603ull;
        for (const int word : key)
        {
            hash ^= static_cast<std::uint32_t>(word);
            hash *= 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

bool IsWhole(double value)
{
    return std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e6;
}

// cairo's blend of an opaque colour into a pixel by a coverage, channel by channel and with
// its rounding, as its span renderer fills an unclipped shape: the pixels of a copied picture
// are then the pixels of the fill or stroke itself.
std::uint32_t MultiplyPairs(std::uint32_t pairs, std::uint8_t factor)
{
    const std::uint32_t t = (pairs & 0xff00ffu) * factor + 0x7f007fu;
    return ((t + ((t >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
}

std::uint32_t AddPairs(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t t = a + b;
    t |= 0x1000100u - ((t >> 8) & 0xff00ffu);
    return t & 0xff00ffu;
}

std::uint32_t Blend(std::uint32_t colour, std::uint8_t coverage, std::uint32_t pixel)
{
    const auto rest = static_cast<std::uint8_t>(~coverage);
    return AddPairs(MultiplyPairs(colour, coverage), MultiplyPairs(pixel, rest)) |
           AddPairs(MultiplyPairs(colour >> 8, coverage), MultiplyPairs(pixel >> 8, rest)) << 8;
}

// Blend over a run of pixels. Full coverage gives the colour and none leaves the pixel as it
// is, so the run is blended whole; four pixels at a time where the processor has the vector
// unit, with Blend's arithmetic in each 16-bit lane (a product of two bytes plus 0x7f fits
// one, and so do the rounding's sums), giving the same bytes.
// Inlined into the callers' row loops, which then set its constants up once per picture.
[[gnu::always_inline]] inline void BlendRun(std::uint32_t colour, const std::uint8_t* coverage,
                                            std::uint32_t* pixels, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(0xff);
    const __m128i half = _mm_set1_epi16(0x7f);
    const __m128i ink = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const auto multiply = [&](__m128i values, __m128i factors) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(values, factors), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i solid = _mm_set1_epi32(static_cast<int>(colour));
    const auto blendFour = [&](std::uint32_t four, __m128i under) {
        const __m128i bytes = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        const __m128i pairs = _mm_unpacklo_epi16(bytes, bytes);
        const __m128i lowCover = _mm_unpacklo_epi32(pairs, pairs);
        const __m128i highCover = _mm_unpackhi_epi32(pairs, pairs);
        return _mm_adds_epu8(
            _mm_packus_epi16(multiply(ink, lowCover), multiply(ink, highCover)),
            _mm_packus_epi16(multiply(_mm_unpacklo_epi8(under, zero), _mm_sub_epi16(full, lowCover)),
                             multiply(_mm_unpackhi_epi8(under, zero), _mm_sub_epi16(full, highCover))));
    };
    for (; i + 4 <= count; i += 4)
    {
        std::uint32_t four = 0;
        std::memcpy(&four, coverage + i, sizeof four);
        if (four == 0)
            continue;
        // Whole coverage gives the colour itself, as the blend would.
        if (four == 0xffffffffu)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), solid);
            continue;
        }
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), blendFour(four, under));
    }
    // The last one to three pixels as four with no coverage in the rest, which leaves a pixel
    // as it is: a short shape's rows end in such a tail more often than not.
    if (i < count)
    {
        const int rest = count - i;
        std::uint32_t four = coverage[i];
        if (rest > 1)
            four |= static_cast<std::uint32_t>(coverage[i + 1]) << 8;
        if (rest > 2)
            four |= static_cast<std::uint32_t>(coverage[i + 2]) << 16;
        if (four == 0)
            return;
        const auto* at = reinterpret_cast<const __m128i*>(pixels + i);
        const __m128i under = rest == 1   ? _mm_cvtsi32_si128(static_cast<int>(pixels[i]))
                              : rest == 2 ? _mm_loadl_epi64(at)
                                          : _mm_unpacklo_epi64(_mm_loadl_epi64(at),
                                                               _mm_cvtsi32_si128(static_cast<int>(pixels[i + 2])));
        const __m128i blended = blendFour(four, under);
        pixels[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(blended));
        if (rest > 1)
            pixels[i + 1] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(blended, 4)));
        if (rest > 2)
            pixels[i + 2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(blended, 8)));
        return;
    }
#endif
    for (; i < count; ++i)
    {
        const std::uint8_t a = coverage[i];
        if (a == 0xff)
            pixels[i] = colour;
        else if (a != 0)
            pixels[i] = Blend(colour, a, pixels[i]);
    }
}
} // namespace file_ShapeSprites

using namespace file_ShapeSprites;

struct ShapeSprites::Impl
{
    struct Picture
    {
        // Null for a shape that leaves no pixel.
        cairo_surface_t* surface = nullptr;
        // Its top-left corner from the shape's top-left point.
        int dx = 0;
        int dy = 0;
        int width = 0;
        int height = 0;
        // Each row's inked columns, from the first to one past the last.
        std::vector<std::pair<std::uint16_t, std::uint16_t>> rows;
        // A long polyline's picture keeps only each row's inked run, the rows' runs one after
        // another from runStarts; its surface stays null.
        std::vector<std::uint8_t> runs;
        std::vector<std::uint32_t> runStarts;
        // False: the shape reaches beyond the scratch and is drawn directly.
        bool copied = true;
        std::size_t bytes = 0;
        std::list<const std::vector<int>*>::iterator age;
    };

    explicit Impl(std::size_t budget) : byteBudget(budget) {}
    ~Impl()
    {
        Clear();
        // The DC lets its graphics context go, and that the cairo context.
        scratchDc.reset();
        if (ownScratch != nullptr)
            cairo_destroy(ownScratch);
        if (scratchSurface != nullptr)
            cairo_surface_destroy(scratchSurface);
    }

    void Clear()
    {
        for (auto& [key, picture] : pictures)
            if (picture.surface != nullptr)
                cairo_surface_destroy(picture.surface);
        pictures.clear();
        ages.clear();
        bytes = 0;
    }

    bool MakeScratch()
    {
        if (scratchDc)
            return true;
        if (scratchFailed)
            return false;
        scratchFailed = true;
        wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
        if (renderer == nullptr)
            return false;
        scratchSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, kScratchSize, kScratchSize);
        if (cairo_surface_status(scratchSurface) != CAIRO_STATUS_SUCCESS)
            return false;
        cairo_t* cr = cairo_create(scratchSurface);
        wxGraphicsContext* context = renderer->CreateContextFromNativeContext(cr);
        if (context == nullptr)
        {
            cairo_destroy(cr);
            return false;
        }
        // Some toolkit versions take a reference of their own, others take over the caller's.
        if (cairo_get_reference_count(cr) > 1)
            ownScratch = cr;
        scratch = cr;
        scratchDc = std::make_unique<wxGCDC>(context);
        scratchFailed = false;
        return true;
    }

    // Draws one operation of the shape on the scratch, with the shape's top-left point at the
    // placement's place, and keeps its pixels.
    Picture Render(wxGraphicsContext& target, Shape shape, int n, const wxPoint points[], int fillRule,
                   const wxPen& pen, Operation operation, const wxPoint& anchor, const Placement& placement)
    {
        const wxPoint& place = placement.place;
        Picture picture;
        wxGraphicsContext* context = scratchDc->GetGraphicsContext();
        context->EnableOffset(target.OffsetEnabled());
        // The coverage alone, in opaque ink; the colour is the target's to apply.
        wxPen ink(*wxBLACK, pen.GetWidth(), wxPENSTYLE_SOLID);
        ink.SetCap(pen.GetCap());
        ink.SetJoin(pen.GetJoin());
        if (operation == kFill)
        {
            // A pen of the same width that leaves no ink keeps the toolkit's half-pixel shift
            // for odd widths, which moves the fill with the stroke.
            if (pen.GetStyle() == wxPENSTYLE_SOLID)
            {
                ink.SetColour(wxColour(0, 0, 0, 0));
                scratchDc->SetPen(ink);
            }
            else
                scratchDc->SetPen(*wxTRANSPARENT_PEN);
            scratchDc->SetBrush(*wxBLACK_BRUSH);
        }
        else
        {
            scratchDc->SetPen(ink);
            scratchDc->SetBrush(*wxTRANSPARENT_BRUSH);
        }

        std::vector<wxPoint> moved(points, points + n);
        const wxPoint shift(place.x - anchor.x, place.y - anchor.y);
        switch (shape)
        {
        case Shape::Line:
            scratchDc->DrawLine(moved[0] + shift, moved[1] + shift);
            break;
        case Shape::Polyline:
            for (wxPoint& p : moved)
                p += shift;
            scratchDc->DrawLines(n, moved.data());
            break;
        case Shape::Polygon:
            for (wxPoint& p : moved)
                p += shift;
            scratchDc->DrawPolygon(n, moved.data(), 0, 0, static_cast<wxPolygonFillMode>(fillRule));
            break;
        case Shape::Ellipse:
            scratchDc->DrawEllipse(points[0] + shift, wxSize(points[1].x, points[1].y));
            break;
        }
        scratchDc->SetPen(*wxTRANSPARENT_PEN);
        scratchDc->SetBrush(*wxTRANSPARENT_BRUSH);

        // The ink lies within the shape's box grown by the pen's reach (a mitred join reaches
        // five widths): only that window is read and cleared again. Ink on the window's rim
        // may reach beyond it, and such a shape is drawn directly.
        int spanX = 0, spanY = 0;
        if (shape == Shape::Ellipse)
        {
            spanX = points[1].x;
            spanY = points[1].y;
        }
        else
            for (int i = 0; i < n; ++i)
            {
                spanX = std::max(spanX, points[i].x - anchor.x);
                spanY = std::max(spanY, points[i].y - anchor.y);
            }
        const int reach = Reach(pen);
        const int x0 = std::max(0, place.x - reach), y0 = std::max(0, place.y - reach);
        const int x1 = std::min(kScratchSize - 1, place.x + spanX + reach);
        const int y1 = std::min(kScratchSize - 1, place.y + spanY + reach);

        cairo_surface_flush(scratchSurface);
        unsigned char* data = cairo_image_surface_get_data(scratchSurface);
        const int stride = cairo_image_surface_get_stride(scratchSurface);
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        for (int y = y0; y <= y1; ++y)
        {
            const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
            int first = x0;
            while (first <= x1 && row[first] == 0)
                ++first;
            if (first > x1)
                continue;
            int last = x1;
            while (row[last] == 0)
                --last;
            left = std::min(left, first);
            right = std::max(right, last);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // Ink on a side where the target's surface cuts the shape is cut there alike.
        const bool spilled = right >= 0 && ((left == x0 && !(placement.cuts & kCutLeft)) ||
                                            (top == y0 && !(placement.cuts & kCutTop)) ||
                                            (right == x1 && !(placement.cuts & kCutRight)) ||
                                            (bottom == y1 && !(placement.cuts & kCutBottom)));
        const auto clearScratch = [&] {
            const int from = spilled ? 0 : y0, to = spilled ? kScratchSize - 1 : y1;
            for (int y = from; y <= to; ++y)
                std::memset(data + static_cast<std::ptrdiff_t>(y) * stride, 0, static_cast<std::size_t>(stride));
            cairo_surface_mark_dirty(scratchSurface);
        };
        if (right < 0 || spilled)
        {
            picture.copied = !spilled;
            clearScratch();
            return picture;
        }
        const int width = right - left + 1, height = bottom - top + 1;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(surface);
            picture.copied = false;
            clearScratch();
            return picture;
        }
        cairo_surface_flush(surface);
        unsigned char* into = cairo_image_surface_get_data(surface);
        const int intoStride = cairo_image_surface_get_stride(surface);
        picture.rows.resize(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
        {
            unsigned char* to = into + static_cast<std::ptrdiff_t>(y) * intoStride;
            std::memcpy(to, data + static_cast<std::ptrdiff_t>(top + y) * stride + left, static_cast<std::size_t>(width));
            int first = 0;
            while (first < width && to[first] == 0)
                ++first;
            int end = width;
            while (end > first && to[end - 1] == 0)
                --end;
            picture.rows[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end)};
        }
        cairo_surface_mark_dirty(surface);
        clearScratch();
        picture.surface = surface;
        picture.dx = left - place.x;
        picture.dy = top - place.y;
        picture.width = width;
        picture.height = height;
        picture.bytes = static_cast<std::size_t>(intoStride) * height + 4 * picture.rows.size() + 96;
        return picture;
    }

    // The picture of the operation, made on first use; null when the shape must be drawn
    // directly.
    const Picture* Find(wxGraphicsContext& target, Shape shape, int n, const wxPoint points[], int fillRule,
                        const wxPen& pen, Operation operation, const wxPoint& anchor, const Placement& placement)
    {
        MakeKey(target.OffsetEnabled(), shape, n, points, fillRule, pen, operation, anchor);
        if (placement.cuts != 0)
            key.insert(key.end(), {2, placement.cuts, placement.place.x, placement.place.y});
        auto found = pictures.find(key);
        if (found != pictures.end())
        {
            ages.splice(ages.begin(), ages, found->second.age);
            return found->second.copied ? &found->second : nullptr;
        }
        return Keep(Render(target, shape, n, points, fillRule, pen, operation, anchor, placement));
    }

    // The long polyline's picture, made the second time it is stroked; null the first time
    // and where it cannot be copied, when the caller strokes it directly.
    const Picture* FindLong(wxGraphicsContext& target, int n, const wxPoint points[], const wxPen& pen,
                            const wxPoint& anchor, const wxPoint& extent, const wxRect* cut)
    {
        MakeKey(target.OffsetEnabled(), Shape::Polyline, n, points, 0, pen, kStroke, anchor);
        if (cut != nullptr)
            key.insert(key.end(), {1, cut->x, cut->y, cut->width, cut->height});
        auto found = pictures.find(key);
        if (found != pictures.end())
        {
            ages.splice(ages.begin(), ages, found->second.age);
            return found->second.copied ? &found->second : nullptr;
        }
        // A hash shared by two polylines only makes the second one's picture early.
        const std::size_t hash = KeyHash()(key);
        if (seen.insert(hash).second)
        {
            if (seen.size() > kMostSeenStrokes)
            {
                seen.clear();
                seen.insert(hash);
            }
            return nullptr;
        }
        seen.erase(hash);
        return Keep(RenderLong(target, n, points, pen, anchor, extent, cut));
    }

    // Files the picture under the key just made.
    const Picture* Keep(Picture picture)
    {
        picture.bytes += sizeof(int) * key.size();
        auto [entry, added] = pictures.emplace(key, std::move(picture));
        ages.push_front(&entry->first);
        entry->second.age = ages.begin();
        bytes += entry->second.bytes;
        Prune();
        return entry->second.copied ? &entry->second : nullptr;
    }

    void MakeKey(bool offsetEnabled, Shape shape, int n, const wxPoint points[], int fillRule, const wxPen& pen,
                 Operation operation, const wxPoint& anchor)
    {
        key.clear();
        // The pictures serve every DC on the thread, and a context's half-pixel offset for
        // odd pens moves the ink.
        key.push_back(offsetEnabled ? 1 : 0);
        key.push_back(static_cast<int>(shape));
        key.push_back(operation);
        key.push_back(shape == Shape::Polygon ? fillRule : 0);
        const bool stroked = pen.GetStyle() == wxPENSTYLE_SOLID;
        key.push_back(stroked ? 1 : 0);
        key.push_back(pen.GetWidth());
        key.push_back(static_cast<int>(pen.GetCap()));
        key.push_back(static_cast<int>(pen.GetJoin()));
        key.push_back(n);
        if (shape == Shape::Ellipse)
        {
            key.push_back(points[1].x);
            key.push_back(points[1].y);
        }
        else
            for (int i = 0; i < n; ++i)
            {
                key.push_back(points[i].x - anchor.x);
                key.push_back(points[i].y - anchor.y);
            }
    }

    // Strokes the long polyline on a scratch of its own, the box of its points grown by the
    // pen's reach, and keeps each row's inked run. Ink on the scratch's rim may reach beyond
    // it, and such a polyline is stroked directly. A polyline the target cuts (`cut`, from the
    // anchor) is cut alike on the scratch: where the graphics library cuts a stroke, the
    // coverage it gives the rows the cut reaches changes by a level or two.
    Picture RenderLong(wxGraphicsContext& target, int n, const wxPoint points[], const wxPen& pen,
                       const wxPoint& anchor, const wxPoint& extent, const wxRect* cut)
    {
        Picture picture;
        picture.copied = false;
        wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
        if (renderer == nullptr)
            return picture;
        const int reach = 4 + 5 * std::max(1, pen.GetWidth());
        const int width = extent.x + 2 * reach + 1, height = extent.y + 2 * reach + 1;
        cairo_surface_t* scratchLong = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
        if (cairo_surface_status(scratchLong) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(scratchLong);
            return picture;
        }
        cairo_t* cr = cairo_create(scratchLong);
        if (cut != nullptr)
        {
            cairo_rectangle(cr, cut->x + reach, cut->y + reach, cut->width, cut->height);
            cairo_clip(cr);
        }
        wxGraphicsContext* context = renderer->CreateContextFromNativeContext(cr);
        if (context == nullptr)
        {
            cairo_destroy(cr);
            cairo_surface_destroy(scratchLong);
            return picture;
        }
        // Some toolkit versions take a reference of their own, others take over the caller's.
        const bool ownReference = cairo_get_reference_count(cr) > 1;
        {
            wxGCDC dc(context);
            context->EnableOffset(target.OffsetEnabled());
            wxPen ink(*wxBLACK, pen.GetWidth(), wxPENSTYLE_SOLID);
            ink.SetCap(pen.GetCap());
            ink.SetJoin(pen.GetJoin());
            dc.SetPen(ink);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            std::vector<wxPoint> moved(points, points + n);
            const wxPoint shift(reach - anchor.x, reach - anchor.y);
            for (wxPoint& p : moved)
                p += shift;
            dc.DrawLines(n, moved.data());
        }
        if (ownReference)
            cairo_destroy(cr);

        cairo_surface_flush(scratchLong);
        const unsigned char* data = cairo_image_surface_get_data(scratchLong);
        const int stride = cairo_image_surface_get_stride(scratchLong);
        int top = -1;
        bool spilled = false;
        for (int y = 0; y < height && !spilled; ++y)
        {
            const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
            int first = 0;
            while (first < width && row[first] == 0)
                ++first;
            int end = width;
            while (end > first && row[end - 1] == 0)
                --end;
            if (first == end)
            {
                if (top >= 0)
                {
                    picture.runStarts.push_back(static_cast<std::uint32_t>(picture.runs.size()));
                    picture.rows.emplace_back(0, 0);
                }
                continue;
            }
            spilled = first == 0 || end == width || y == 0 || y == height - 1;
            if (top < 0)
                top = y;
            picture.runStarts.push_back(static_cast<std::uint32_t>(picture.runs.size()));
            picture.rows.emplace_back(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end));
            picture.runs.insert(picture.runs.end(), row + first, row + end);
        }
        cairo_surface_destroy(scratchLong);
        if (spilled)
        {
            picture.rows.clear();
            picture.runs.clear();
            picture.runStarts.clear();
            return picture;
        }
        // Rows after the last inked one carry nothing.
        while (!picture.rows.empty() && picture.rows.back().first == picture.rows.back().second)
            picture.rows.pop_back();
        picture.runStarts.resize(picture.rows.size());
        picture.copied = true;
        if (top < 0)
            top = reach;
        picture.dx = -reach;
        picture.dy = top - reach;
        picture.width = width;
        picture.height = static_cast<int>(picture.rows.size());
        picture.runs.shrink_to_fit();
        picture.bytes = picture.runs.size() + 8 * picture.rows.size() + 96;
        return picture;
    }

    // Lets the least recently used pictures go until the budget holds, never the two most
    // recent: a shape's fill and stroke are both in use while it is drawn.
    void Prune()
    {
        while (bytes > byteBudget && ages.size() > 2)
        {
            auto found = pictures.find(*ages.back());
            ages.pop_back();
            if (found == pictures.end())
                continue;
            bytes -= found->second.bytes;
            if (found->second.surface != nullptr)
                cairo_surface_destroy(found->second.surface);
            pictures.erase(found);
        }
    }

    std::size_t byteBudget;
    std::size_t bytes = 0;
    std::unordered_map<std::vector<int>, Picture, KeyHash> pictures;
    // Most recently used first.
    std::list<const std::vector<int>*> ages;
    std::vector<int> key;
    // The hashes of the long polylines stroked once and not yet kept.
    std::unordered_set<std::size_t> seen;

    cairo_surface_t* scratchSurface = nullptr;
    cairo_t* scratch = nullptr;
    // Our reference to the scratch context, where the toolkit took one of its own.
    cairo_t* ownScratch = nullptr;
    std::unique_ptr<wxGCDC> scratchDc;
    bool scratchFailed = false;
};

// The surface a DC draws on, where a shape's picture composited at a whole-pixel position
// gives the pixels a direct fill or stroke would: an image surface of 32-bit pixels, a
// whole-pixel translation for transform, over-compositing, the default anti-aliasing and
// tolerance, and a clip that holds the picture whole (cairo fills such a shape unclipped).
struct ShapeSprites::Target
{
    ~Target()
    {
        if (clip != nullptr)
            cairo_rectangle_list_destroy(clip);
    }

    bool Open(wxGraphicsContext& target)
    {
        cr = static_cast<cairo_t*>(target.GetNativeContext());
        if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            return false;
        if (target.GetAntialiasMode() != wxANTIALIAS_DEFAULT || cairo_get_antialias(cr) != CAIRO_ANTIALIAS_DEFAULT)
            return false;
        if (target.GetCompositionMode() != wxCOMPOSITION_OVER || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
            return false;
        if (target.GetContentScaleFactor() != 1.0 || cairo_get_tolerance(cr) != 0.1)
            return false;
        surface = cairo_get_group_target(cr);
        if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
            return false;
        const cairo_format_t format = cairo_image_surface_get_format(surface);
        if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
            return false;
        double scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
        cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
        cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        if (scaleX != 1.0 || scaleY != 1.0 || matrix.xx != 1.0 || matrix.yy != 1.0 || matrix.xy != 0.0 ||
            matrix.yx != 0.0)
            return false;
        const double shiftX = matrix.x0 + offsetX, shiftY = matrix.y0 + offsetY;
        if (!IsWhole(shiftX) || !IsWhole(shiftY) || !IsWhole(matrix.x0) || !IsWhole(matrix.y0))
            return false;
        toPixelX = static_cast<int>(shiftX);
        toPixelY = static_cast<int>(shiftY);
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        clip = cairo_copy_clip_rectangle_list(cr);
        return clip != nullptr && clip->status == CAIRO_STATUS_SUCCESS;
    }

    // Whether the picture at the anchor, cut to the surface, lies whole in one clip
    // rectangle. The surface's edges lie on pixel boundaries and cut a fill or stroke there
    // without changing a pixel inside, so a shape half off the surface is copied cut alike.
    bool Takes(const Impl::Picture& picture, const wxPoint& anchor) const
    {
        if (picture.surface == nullptr)
            return true;
        // The picture's part on the surface, in user space.
        const long long x = static_cast<long long>(anchor.x) + picture.dx;
        const long long y = static_cast<long long>(anchor.y) + picture.dy;
        const long long left = std::max(x, -static_cast<long long>(toPixelX));
        const long long top = std::max(y, -static_cast<long long>(toPixelY));
        const long long right = std::min(x + picture.width, static_cast<long long>(width) - toPixelX);
        const long long bottom = std::min(y + picture.height, static_cast<long long>(height) - toPixelY);
        if (right <= left || bottom <= top)
            return true;
        for (int i = 0; i < clip->num_rectangles; ++i)
        {
            const cairo_rectangle_t& r = clip->rectangles[i];
            if (r.x <= left && r.y <= top && right <= r.x + r.width && bottom <= r.y + r.height)
                return true;
        }
        return false;
    }

    // Where the shape with its top-left point at the anchor, of the extent and the reach, is
    // drawn on the scratch; false where it cannot be cut as on the surface (a shape wider or
    // taller than the surface, or wholly off it).
    bool Place(const wxPoint& anchor, const wxPoint& extent, int reach, Placement& placement) const
    {
        placement = Placement();
        const long long ax = static_cast<long long>(anchor.x) + toPixelX;
        const long long ay = static_cast<long long>(anchor.y) + toPixelY;
        const auto along = [reach](long long at, int span, int size, int lowCut, int highCut, int& place, int& cuts) {
            const bool low = at - reach < 0, high = at + span + reach > size - 1;
            if (low && high)
                return false;
            if (at + span + reach < 0 || at - reach > size - 1)
                return false;
            if (low)
            {
                place = static_cast<int>(at);
                cuts |= lowCut;
            }
            else if (high)
            {
                place = static_cast<int>(kScratchSize - (size - at));
                cuts |= highCut;
            }
            // The sides the surface does not cut lie on the scratch.
            return ((cuts & lowCut) != 0 || place - reach >= 0) &&
                   ((cuts & highCut) != 0 || place + span + reach <= kScratchSize - 1);
        };
        return along(ax, extent.x, width, kCutLeft, kCutRight, placement.place.x, placement.cuts) &&
               along(ay, extent.y, height, kCutTop, kCutBottom, placement.place.y, placement.cuts);
    }

    // Whether a long polyline's picture may be cut to the surface and the clip: a clip of one
    // rectangle of whole pixels, whose edges cut the stroke's own pixels alike.
    bool TakesLong() const
    {
        if (clip->num_rectangles != 1)
            return false;
        const cairo_rectangle_t& r = clip->rectangles[0];
        return IsWhole(r.x) && IsWhole(r.y) && IsWhole(r.width) && IsWhole(r.height);
    }

    // The part of the surface in the clip, in user space.
    wxRect Visible() const
    {
        const cairo_rectangle_t& r = clip->rectangles[0];
        const long long left = std::max(static_cast<long long>(r.x), -static_cast<long long>(toPixelX));
        const long long top = std::max(static_cast<long long>(r.y), -static_cast<long long>(toPixelY));
        const long long right = std::min(static_cast<long long>(r.x + r.width), static_cast<long long>(width) - toPixelX);
        const long long bottom =
            std::min(static_cast<long long>(r.y + r.height), static_cast<long long>(height) - toPixelY);
        if (right <= left || bottom <= top)
            return wxRect();
        return wxRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top));
    }

    // The long polyline's picture in an opaque colour, its part on the surface and in the clip.
    void CompositeLong(const Impl::Picture& picture, const wxPoint& anchor, const wxColour& colour)
    {
        const wxRect visible = Visible();
        const long long left = visible.x, top = visible.y;
        const long long right = left + visible.width, bottom = top + visible.height;
        const std::uint32_t ink = 0xff000000u | (static_cast<std::uint32_t>(colour.Red()) << 16) |
                                  (static_cast<std::uint32_t>(colour.Green()) << 8) | colour.Blue();
        cairo_surface_flush(surface);
        unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const long long x0 = static_cast<long long>(anchor.x) + picture.dx;
        const long long y0 = static_cast<long long>(anchor.y) + picture.dy;
        for (int row = 0; row < picture.height; ++row)
        {
            const long long y = y0 + row;
            if (y < top || y >= bottom)
                continue;
            const auto [first, end] = picture.rows[static_cast<std::size_t>(row)];
            const long long from = std::max(x0 + first, left), to = std::min(x0 + end, right);
            if (from >= to)
                continue;
            const std::uint8_t* coverage =
                picture.runs.data() + picture.runStarts[static_cast<std::size_t>(row)] + (from - x0 - first);
            auto* into = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y + toPixelY) * stride) +
                         (from + toPixelX);
            BlendRun(ink, coverage, into, static_cast<int>(to - from));
        }
        cairo_surface_mark_dirty(surface);
    }

    // An opaque colour is blended into the pixels as cairo blends it; a translucent one is
    // composited through the picture as a mask, which cairo blends alike.
    void Composite(const Impl::Picture& picture, const wxPoint& anchor, const wxColour& colour)
    {
        if (picture.surface == nullptr)
            return;
        const int x = anchor.x + picture.dx, y = anchor.y + picture.dy;
        const int px = x + toPixelX, py = y + toPixelY;
        // Rows and columns of the picture on the surface.
        const int fromRow = std::max(0, -py), toRow = std::min(picture.height, height - py);
        const int fromColumn = std::max(0, -px), toColumn = std::min(picture.width, width - px);
        if (fromRow >= toRow || fromColumn >= toColumn)
            return;
        if (colour.Alpha() != wxALPHA_OPAQUE)
        {
            cairo_save(cr);
            cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                                  colour.Alpha() / 255.0);
            cairo_mask_surface(cr, picture.surface, x, y);
            cairo_restore(cr);
            return;
        }
        const std::uint32_t ink = 0xff000000u | (static_cast<std::uint32_t>(colour.Red()) << 16) |
                                  (static_cast<std::uint32_t>(colour.Green()) << 8) | colour.Blue();
        cairo_surface_flush(surface);
        unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* mask = cairo_image_surface_get_data(picture.surface);
        const int maskStride = cairo_image_surface_get_stride(picture.surface);
        for (int row = fromRow; row < toRow; ++row)
        {
            const unsigned char* coverage = mask + static_cast<std::ptrdiff_t>(row) * maskStride;
            auto* into = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(py + row) * stride) + px;
            const auto [runFirst, runEnd] = picture.rows[static_cast<std::size_t>(row)];
            const int first = std::max<int>(runFirst, fromColumn), end = std::min<int>(runEnd, toColumn);
            if (first < end)
                BlendRun(ink, coverage + first, into + first, end - first);
        }
        cairo_surface_mark_dirty(surface);
    }

    cairo_t* cr = nullptr;
    cairo_surface_t* surface = nullptr;
    // From user space to the surface's pixels.
    int toPixelX = 0;
    int toPixelY = 0;
    int width = 0;
    int height = 0;
    cairo_rectangle_list_t* clip = nullptr;
};

ShapeSprites::ShapeSprites(std::size_t byteBudget) : impl_(std::make_unique<Impl>(byteBudget)) {}

ShapeSprites::~ShapeSprites() = default;

void ShapeSprites::Clear()
{
    impl_->Clear();
}

std::size_t ShapeSprites::Count() const
{
    return impl_->pictures.size();
}

std::size_t ShapeSprites::Bytes() const
{
    return impl_->bytes;
}

bool ShapeSprites::Draw(wxGraphicsContext& target, Shape shape, int n, const wxPoint points[], int fillRule,
                        const wxPen& pen, const wxBrush& brush)
{
    if (points == nullptr || !pen.IsOk())
        return false;
    const wxPenStyle penStyle = pen.GetStyle();
    if ((penStyle != wxPENSTYLE_SOLID && penStyle != wxPENSTYLE_TRANSPARENT) || pen.GetWidth() < 0 ||
        pen.GetWidth() > kWidestPen)
        return false;
    const bool filled = shape == Shape::Polygon || shape == Shape::Ellipse;
    bool fill = false;
    if (filled)
    {
        if (!brush.IsOk())
            return false;
        const wxBrushStyle brushStyle = brush.GetStyle();
        if (brushStyle != wxBRUSHSTYLE_SOLID && brushStyle != wxBRUSHSTYLE_TRANSPARENT)
            return false;
        fill = brushStyle == wxBRUSHSTYLE_SOLID;
    }
    const bool stroke = penStyle == wxPENSTYLE_SOLID;
    if (!fill && !stroke)
        return false;

    // The shape's top-left point and its extent.
    wxPoint anchor, extent;
    bool longStroke = false;
    switch (shape)
    {
    case Shape::Line:
        if (n != 2)
            return false;
        break;
    case Shape::Polyline:
        if (n < 2 || n > kMostStrokePoints)
            return false;
        longStroke = n > kMostPoints;
        break;
    case Shape::Polygon:
        if (n < 2 || n > kMostPoints || (fillRule != wxODDEVEN_RULE && fillRule != wxWINDING_RULE))
            return false;
        break;
    case Shape::Ellipse:
        if (n != 2 || points[1].x <= 0 || points[1].y <= 0 || points[1].x > kLargestShape ||
            points[1].y > kLargestShape)
            return false;
        break;
    }
    if (shape == Shape::Ellipse)
    {
        anchor = points[0];
        extent = points[1];
    }
    else
    {
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (int i = 0; i < n; ++i)
        {
            left = std::min(left, points[i].x);
            right = std::max(right, points[i].x);
            top = std::min(top, points[i].y);
            bottom = std::max(bottom, points[i].y);
        }
        const long long spanX = static_cast<long long>(right) - left, spanY = static_cast<long long>(bottom) - top;
        if (spanX > kLargestShape || spanY > kLargestShape)
        {
            if (shape != Shape::Polyline)
                return false;
            longStroke = true;
        }
        if (longStroke && (spanX > kLargestStroke || spanY > kLargestStroke))
            return false;
        anchor = wxPoint(left, top);
        extent = wxPoint(static_cast<int>(spanX), static_cast<int>(spanY));
    }
    // Far beyond any surface the shape is the toolkit's to cut.
    if (std::abs(anchor.x) > 1000000 || std::abs(anchor.y) > 1000000)
        return false;

    if (target.GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() ||
        (fill && !brush.GetColour().IsOk()) || (stroke && !pen.GetColour().IsOk()))
        return false;
    Target on;
    if (longStroke)
    {
        if (!stroke || pen.GetColour().Alpha() != wxALPHA_OPAQUE || !on.Open(target) || !on.TakesLong())
            return false;
        // The surface and the clip, from the anchor; null where they hold the stroke whole.
        const int reach = 4 + 5 * std::max(1, pen.GetWidth());
        const wxRect box(anchor.x - reach, anchor.y - reach, extent.x + 2 * reach + 1, extent.y + 2 * reach + 1);
        wxRect cut = on.Visible();
        if (cut.IsEmpty())
            return false;
        const bool whole = cut.Contains(box);
        cut.Offset(-anchor.x, -anchor.y);
        const Impl::Picture* picture = impl_->FindLong(target, n, points, pen, anchor, extent, whole ? nullptr : &cut);
        if (picture == nullptr)
            return false;
        on.CompositeLong(*picture, anchor, pen.GetColour());
        return true;
    }
    Placement placement;
    if (!on.Open(target) || !on.Place(anchor, extent, Reach(pen), placement) || !impl_->MakeScratch())
        return false;

    // Both pictures first, each where it lies whole on the surface and inside the clip: a
    // shape of which one cannot be copied is drawn directly whole.
    const Impl::Picture* fillPicture = nullptr;
    const Impl::Picture* strokePicture = nullptr;
    if (fill && ((fillPicture = impl_->Find(target, shape, n, points, fillRule, pen, kFill, anchor, placement)) == nullptr ||
                 !on.Takes(*fillPicture, anchor)))
        return false;
    if (stroke && ((strokePicture = impl_->Find(target, shape, n, points, fillRule, pen, kStroke, anchor, placement)) == nullptr ||
                   !on.Takes(*strokePicture, anchor)))
        return false;
    if (fillPicture != nullptr)
        on.Composite(*fillPicture, anchor, brush.GetColour());
    if (strokePicture != nullptr)
        on.Composite(*strokePicture, anchor, pen.GetColour());
    return true;
}
