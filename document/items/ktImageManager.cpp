#include "document/items/ktImageManager.h"

#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/PictureCheck.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/mstream.h>

#include <cmath>
#include <functional>
#include <random>
#include <string_view>

ktImageManager* ktImageManager::instance_ = nullptr;

namespace
{
std::size_t HashOfText(const wxString& text)
{
    return std::hash<std::wstring_view>{}(std::wstring_view(text.wc_str(), text.length()));
}

// Sixteen hexadecimal digits, new for every store.
wxString MakeRunToken()
{
    std::random_device source;
    const std::uint64_t high = source();
    const std::uint64_t low = source();
    return wxString::Format("%08x%08x", static_cast<unsigned>(high & 0xffffffffu),
                            static_cast<unsigned>(low & 0xffffffffu));
}

// The whole file, when it opens, reads completely and is not above the store's bound.
bool ReadFileBytes(const wxString& path, std::vector<unsigned char>& bytes)
{
    wxFFile file;
    if (!wxFileExists(path) || !file.Open(path, "rb"))
        return false;
    const wxFileOffset length = file.Length();
    if (length <= 0 || static_cast<std::uint64_t>(length) > ktImageManager::kMaxStoredBytes)
        return false;
    bytes.resize(static_cast<std::size_t>(length));
    return file.Read(bytes.data(), bytes.size()) == bytes.size() && !file.Error();
}

const wxString& EmptyText()
{
    static const wxString empty;
    return empty;
}
} // namespace

ktImageManager::ktImageManager(std::uint64_t maxStoredPixels)
    : runToken_(MakeRunToken()), maxStoredPixels_(maxStoredPixels)
{
}

ktImageManager::~ktImageManager() = default;

ktImageManager* ktImageManager::GetInstance()
{
    if (!instance_)
        instance_ = new ktImageManager();
    return instance_;
}

void ktImageManager::DestroyInstance()
{
    delete instance_;
    instance_ = nullptr;
}

wxString ktImageManager::AddFromFile(const wxString& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes))
        return wxString();
    // Decoded from the bytes read once, so that the data and the picture cannot disagree
    // when the file changes in between.
    const wxString data = Base64Codec().EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
    return Store(FindByData(data, path), bytes.data(), bytes.size(), data, path);
}

wxString ktImageManager::AddFromImage(const wxImage& image)
{
    std::vector<unsigned char> bytes;
    if (!EncodeImage(image, wxBITMAP_TYPE_PNG, bytes) || bytes.size() > kMaxStoredBytes)
        return wxString();
    const wxString data = Base64Codec().EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
    return Store(FindByData(data, wxString()), bytes.data(), bytes.size(), data, wxString());
}

wxString ktImageManager::AddFromData(const wxString& data, const wxString& path)
{
    // Four characters for every three bytes, with room for a line break of two characters
    // after every 76, as mail-style encoders write them.
    constexpr std::size_t maxCharacters = (kMaxStoredBytes + 2) / 3 * 4 / 76 * 78 + 78;
    if (data.empty() || data.length() > maxCharacters)
        return wxString();
    // A restored or pasted picture finds its entry before anything is decoded.
    const Match match = FindByData(data, path);
    if (!match.key.empty() || match.image)
        return Store(match, nullptr, 0, data, path);
    // The decoded bytes are fewer than the text's characters, so the buffer is bounded by
    // the text already in memory; the picture's own bounds are wxImageEx's.
    std::vector<unsigned char> bytes(Base64Codec::DecodedLength(data.length()));
    std::size_t size = bytes.size();
    if (!Base64Codec().DecodeToBuffer(data, bytes.data(), size) || size == 0)
        return wxString();
    return Store(match, bytes.data(), size, data, path);
}

ktImageManager::Match ktImageManager::FindByData(const wxString& data, const wxString& path) const
{
    Match match;
    const auto candidates = byData_.equal_range(HashOfText(data));
    for (auto it = candidates.first; it != candidates.second; ++it)
    {
        const Entry& entry = entries_.at(it->second);
        if (!entry.image || entry.data != data)
            continue;
        match.image = entry.image;
        if (entry.path == path)
        {
            match.key = it->second;
            break;
        }
    }
    return match;
}

wxString ktImageManager::Store(const Match& match, const unsigned char* bytes, std::size_t size,
                               const wxString& data, const wxString& path)
{
    if (!match.key.empty())
        return match.key;
    Entry entry;
    entry.image = match.image;
    entry.data = data;
    entry.path = path;
    if (!entry.image)
    {
        if (!bytes || size == 0)
            return wxString();
        auto image = std::make_shared<wxImageEx>();
        wxMemoryInputStream stream(bytes, size);
        if (!image->LoadFile(stream, wxBITMAP_TYPE_ANY) || !image->IsOk())
            return wxString();
        const std::uint64_t pixels =
            static_cast<std::uint64_t>(image->GetWidth()) * static_cast<std::uint64_t>(image->GetHeight());
        if (pixels > maxStoredPixels_ - storedPixels_)
            return wxString();
        storedPixels_ += pixels;
        entry.image = std::move(image);
    }
    return Insert(entry);
}

bool ktImageManager::Contains(const wxString& key) const
{
    return !key.empty() && entries_.count(key) != 0;
}

std::shared_ptr<wxImageEx> ktImageManager::GetImage(const wxString& key, std::int32_t angle)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return nullptr;
    Entry& entry = found->second;
    if (angle == 0 || !entry.image || !entry.image->IsOk())
        return entry.image;
    if (!entry.rotatedImage || entry.rotation != angle)
    {
        // Rotated corners must come out transparent, so the copy gets alpha first; the
        // stored picture itself stays as it was loaded.
        wxImage source = entry.image->Copy();
        if (!source.HasAlpha())
            source.InitAlpha();
        const double radians = -angle / 360.0 * 2 * M_PI;
        const wxPoint centre(source.GetWidth() / 2, source.GetHeight() / 2);
        entry.rotatedImage = std::make_shared<wxImageEx>(source.Rotate(radians, centre, true));
        entry.rotation = angle;
    }
    return entry.rotatedImage;
}

const wxString& ktImageManager::GetPath(const wxString& key) const
{
    const auto found = entries_.find(key);
    return found == entries_.end() ? EmptyText() : found->second.path;
}

const wxString& ktImageManager::GetData(const wxString& key)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return EmptyText();
    Entry& entry = found->second;
    if (entry.data.empty() && entry.image && entry.image->ToBase64(entry.data))
        IndexData(key, entry.data);
    return entry.data;
}

wxString ktImageManager::MakeKey()
{
    const wxString time = wxDateTime::Now().Format("%H:%M:%S");
    return wxString::Format("%s:%08x:%s", time, static_cast<unsigned>(counter_++), runToken_);
}

wxString ktImageManager::Insert(const Entry& entry)
{
    wxString key = MakeKey();
    // Only a store of more than 2^32 adds within one second could meet its own key.
    while (entries_.count(key) != 0)
        key = MakeKey();
    entries_.emplace(key, entry);
    if (!entry.data.empty())
        IndexData(key, entry.data);
    return key;
}

void ktImageManager::IndexData(const wxString& key, const wxString& data)
{
    byData_.emplace(HashOfText(data), key);
}
