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
    // A paint asks for the same few font objects at every label; those are known by their
    // shared data, which the copy kept here holds alive, so its address is never another
    // font's.
    const wxObjectRefData* shared = font.GetRefData();
    const Identity identity(&dc, scaleX, scaleY, shared);
    if (shared != nullptr)
        if (const auto found = known_.find(identity); found != known_.end())
            return *found->second.second;
    // The native description names the face, style, weight and size the text engine draws;
    // the toolkit's generic family is derived from the face, and on some platforms asking
    // for it means walking the installed fonts.
    const Key key(&dc, scaleX, scaleY, font.GetNativeFontInfoDesc(), font.GetUnderlined(), font.GetStrikethrough());
    std::unique_ptr<Table>& table = tables_[key];
    if (!table)
        table = std::make_unique<Table>();
    if (shared != nullptr)
        known_.emplace(identity, std::make_pair(font, table.get()));
    return *table;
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
