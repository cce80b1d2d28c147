#pragma once

// The extents of single glyphs, per font, as a drawing context measures them. Formula text
// is measured and drawn one glyph at a time, and a paint lays out many formulas from the
// same few glyphs; each glyph is asked of the text engine once per font and device. The
// glyphs laid out for drawing (vnGlyphPainter) are kept beside their extents.
//
// A drawing context owns one for its paint, print or export. The canvas instead gives all
// its screen paints one cache, which each context is handed when it is made: a paint would
// otherwise measure every glyph, line height and text of its labels anew, and at the first
// label of every font ask the text engine several layouts. Kept across DCs, a table must be
// of the same device: on a cairo graphics context a measure depends on the context's
// transform (its linear part), the merged font options and the kind of surface, and those
// name the device; a DC of any other kind is known only by itself, and its tables are
// dropped when the cache is told that its DCs may be gone (ForgetDevices, which a drawing
// context calls whenever it is given a DC). Main thread only.

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

class wxDC;
class vnGlyphPainter;
struct vnGlyphShape;

// What one device measured in one font.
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

    // The table of the font as the DC draws it now (its device and scale are part of the
    // key); it stays valid until ForgetDevices, so until any context sharing the cache is
    // given a DC: a formula's renderer holds its tables while it lays one formula out.
    Table& For(const wxDC& dc, const wxFont& font);

    // The font at another point size, made once per font object and size for the cache's
    // life: the formulas of a paint draw their scripts in the same few sizes, and a font object
    // known again finds its table and its selection on the DC at once.
    const wxFont& Resized(const wxFont& font, int pointSize);

    // The DCs measured so far may be gone and their addresses another DC's: what was filed
    // by a DC's address is dropped, what was filed by a cairo device stays. Also where the
    // cache is trimmed when it has grown large.
    void ForgetDevices();

    // Draws the glyphs of the tables where the DC allows.
    vnGlyphPainter& Painter() { return *painter_; }

    // How many devices the cache has told apart since it was made; for the tests.
    std::size_t GetDeviceCount() const { return devices_.size(); }

private:
    struct Device;
    // A device: positive for a cairo device (its index among devices_, plus one), negative
    // for a DC known by its address until ForgetDevices.
    int DeviceOf(const wxDC& dc, double scaleX, double scaleY);

    using Key = std::tuple<int, double, double, wxString, bool, bool>;
    using Identity = std::tuple<int, double, double, const wxObjectRefData*>;
    // Those of the cairo devices and, apart, those of the DCs known by their addresses.
    struct Tables
    {
        std::map<Key, std::unique_ptr<Table>> tables;
        // Fonts already looked up, by their shared data, each with a copy that keeps it alive.
        std::map<Identity, std::pair<wxFont, Table*>> known;
    };
    Tables shared_;
    Tables private_;
    // By the shared data of the font resized and the size: that font, kept alive, and the
    // resized one.
    std::map<std::pair<const wxObjectRefData*, int>, std::pair<wxFont, wxFont>> resized_;
    // The cairo devices told apart, and the device of each DC and scale seen since
    // ForgetDevices.
    std::vector<std::unique_ptr<Device>> devices_;
    struct Seen
    {
        int device = 0;
        const void* context = nullptr;
        // The linear part of the cairo context's transform.
        std::array<double, 4> linear{};
    };
    std::map<std::tuple<const wxDC*, double, double>, Seen> seen_;
    int lastPrivate_ = 0;
    std::unique_ptr<vnGlyphPainter> painter_;
};
