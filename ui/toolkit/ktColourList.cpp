#include "ui/toolkit/ktColourList.h"

#include "ui/toolkit/ConfigHelpers.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>

#include <charconv>
#include <map>
#include <string>

namespace
{
ktColourList* instance = nullptr;

const wxString kGroup = "/Settings/ColorDB";
const wxString kCountKey = "count";
const wxString kEntryPrefix = "color";

// The fallback, in the order the menus show it.
constexpr const char* kNamedColours[] = {
    "BLACK", "BLUE", "BROWN", "DARK GREY", "DARK GREEN", "GREY", "GREEN",
    "LIGHT BLUE", "MAGENTA", "ORANGE", "RED", "YELLOW", "PURPLE", "NAVY"};

wxString EntryKey(long index)
{
    return wxString::Format("%s%ld", kEntryPrefix, index);
}

// The index of an entry named "color" and a number in the form EntryKey writes it (no sign,
// no leading zeros), or -1.
long EntryIndex(const wxString& name)
{
    if (name.length() <= kEntryPrefix.length() || name.Left(kEntryPrefix.length()).Lower() != kEntryPrefix)
        return -1;
    const std::string digits = name.Mid(kEntryPrefix.length()).utf8_string();
    if (digits.size() > 1 && digits[0] == '0')
        return -1;
    long index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0)
        return -1;
    return index;
}
} // namespace

ktColourList* ktColourList::Get()
{
    if (!instance)
    {
        instance = new ktColourList;
        instance->Load();
    }
    return instance;
}

void ktColourList::Destroy()
{
    delete instance;
    instance = nullptr;
}

ktColourList::~ktColourList()
{
    Save();
}

wxColour ktColourList::GetColour(std::size_t index) const
{
    wxCHECK_MSG(index < colours_.size(), wxColour(), "colour index out of range");
    return colours_[index];
}

void ktColourList::Add(const wxColour& colour)
{
    colours_.push_back(colour);
}

void ktColourList::Load()
{
    if (wxConfigBase* config = GetConfig(true))
    {
        config->SetPath(kGroup);
        long count = 0;
        if (config->Read(kCountKey, &count) && count > 0)
        {
            // Reading every key from 0 to count - 1 would let a hand-edited count of two
            // thousand million stall the start; the entries that exist give the same colours
            // in the same order.
            std::map<long, wxColour> read;
            wxString name;
            long cookie = 0;
            for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie))
            {
                const long index = EntryIndex(name);
                wxColour colour;
                if (index >= 0 && index < count && !read.count(index) &&
                    ReadColourSetting(config, EntryKey(index), &colour))
                    read.emplace(index, colour);
            }
            for (const auto& [index, colour] : read)
                colours_.push_back(colour);
        }
    }
    if (colours_.empty())
        for (const char* name : kNamedColours)
            colours_.push_back(wxTheColourDatabase->Find(name));
}

void ktColourList::Save() const
{
    wxConfigBase* config = GetConfig(true);
    if (!config)
        return;
    config->SetPath(kGroup);
    if (!config->Write(kCountKey, static_cast<long>(colours_.size())))
        return;
    for (std::size_t i = 0; i < colours_.size(); ++i)
        WriteColourSetting(config, EntryKey(static_cast<long>(i)), colours_[i]);
}

void FillBitmapWithColour(wxBitmap& bitmap, const wxColour& colour)
{
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
}
