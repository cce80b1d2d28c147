#include "ui/drawing/vnGlyphExtents.h"

#include "ui/drawing/vnGlyphPainter.h"

#include <wx/dc.h>
#include <wx/font.h>

vnGlyphExtents::vnGlyphExtents() : painter_(std::make_unique<vnGlyphPainter>()) {}

vnGlyphExtents::~vnGlyphExtents() = default;

vnGlyphExtents::Table& vnGlyphExtents::For(const wxDC& dc, const wxFont& font)
{
    double scaleX = 1.0, scaleY = 1.0;
    dc.GetUserScale(&scaleX, &scaleY);
    const Key key(&dc, scaleX, scaleY, font.GetFractionalPointSize(), static_cast<int>(font.GetFamily()),
                  static_cast<int>(font.GetStyle()), font.GetNumericWeight(), font.GetUnderlined(), font.GetFaceName());
    std::unique_ptr<Table>& table = tables_[key];
    if (!table)
        table = std::make_unique<Table>();
    return *table;
}
