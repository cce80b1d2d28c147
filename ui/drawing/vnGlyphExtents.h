#pragma once

// The extents of single glyphs, per font, as one drawing context measured them. Formula text
// is measured and drawn one glyph at a time, and a paint lays out many formulas from the
// same few glyphs; each glyph is asked of the text engine once per font and context. The
// glyphs laid out for drawing (vnGlyphPainter) are kept beside their extents. The drawing
// context owns it and lives for one paint, print or export, so a cache never outlives the
// device it describes. Main thread only.

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

class wxDC;
class vnGlyphPainter;
struct vnGlyphShape;

// What one DC measured in one font.
struct vnGlyphTable
{
    std::unordered_map<wchar_t, wxSize> glyphs;
    // Whole single-line texts measured in the font (the renderers' line heights and labels).
    std::unordered_map<wxString, wxSize> texts;
    // The DC's character width and height in the font; negative until measured.
    wxSize charSize{-1, -1};
    // The glyphs as the painter laid them out in the font.
    std::unordered_map<wchar_t, std::shared_ptr<vnGlyphShape>> shapes;
};

class vnGlyphExtents
{
public:
    using Table = vnGlyphTable;

    vnGlyphExtents();
    ~vnGlyphExtents();
    vnGlyphExtents(const vnGlyphExtents&) = delete;
    vnGlyphExtents& operator=(const vnGlyphExtents&) = delete;

    // The table of the font as the DC draws it now (the DC itself and its scale are part of
    // the key); it stays valid for the cache's life.
    Table& For(const wxDC& dc, const wxFont& font);

    // The font at another point size, made once per font object and size for the cache's
    // life: the formulas of a paint draw their scripts in the same few sizes, and a font object
    // known again finds its table and its selection on the DC at once.
    const wxFont& Resized(const wxFont& font, int pointSize);

    // Draws the glyphs of the tables where the DC allows.
    vnGlyphPainter& Painter() { return *painter_; }

private:
    using Key = std::tuple<const wxDC*, double, double, wxString, bool, bool>;
    using Identity = std::tuple<const wxDC*, double, double, const wxObjectRefData*>;
    std::map<Key, std::unique_ptr<Table>> tables_;
    // Fonts already looked up, by their shared data, each with a copy that keeps it alive.
    std::map<Identity, std::pair<wxFont, Table*>> known_;
    // By the shared data of the font resized and the size: that font, kept alive, and the
    // resized one.
    std::map<std::pair<const wxObjectRefData*, int>, std::pair<wxFont, wxFont>> resized_;
    std::unique_ptr<vnGlyphPainter> painter_;
};
