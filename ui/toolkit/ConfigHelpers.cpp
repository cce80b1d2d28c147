#include "ui/toolkit/ConfigHelpers.h"

#include "ui/toolkit/wxConfigEx.h"

#include <wx/colour.h>
#include <wx/font.h>

namespace
{
wxConfigBase* installed = nullptr;

// The toolkit's font codes that a stored entry may hold; anything else came from a hand
// edit and is treated as a missing entry.
constexpr long kLargestPointSize = 1000;

bool ValidPointSize(long size)
{
    return size > 0 && size <= kLargestPointSize;
}
bool ValidFamily(long family)
{
    return family >= wxFONTFAMILY_DEFAULT && family < wxFONTFAMILY_MAX;
}
bool ValidStyle(long style)
{
    return style >= wxFONTSTYLE_NORMAL && style < wxFONTSTYLE_MAX;
}
bool ValidWeight(long weight)
{
    return weight > wxFONTWEIGHT_INVALID && weight <= wxFONTWEIGHT_MAX;
}
bool ValidEncoding(long encoding)
{
    return encoding >= wxFONTENCODING_SYSTEM && encoding < wxFONTENCODING_MAX;
}

bool ReadCode(wxConfigBase& config, const wxString& name, bool (*valid)(long), long& value)
{
    return config.Read(name, &value) && valid(value);
}
} // namespace

wxConfigBase* GetConfig(bool create)
{
    if (!create || installed)
        return installed;
    delete wxConfigBase::Set(nullptr);
    // The toolkit's own default tells whether a configuration can exist here at all.
    if (!wxConfigBase::Get(true))
        return nullptr;
    delete wxConfigBase::Set(nullptr);
    auto* config = new wxConfigEx(wxString(), wxString(), wxString(), wxString(), 0);
    SetConfig(config);
    return config;
}

wxConfigBase* SetConfig(wxConfigBase* config)
{
    wxConfigBase* previous = installed;
    installed = config;
    wxConfigBase::Set(config);
    return previous;
}

bool ReadColourSetting(wxConfigBase* config, const wxString& key, wxColour* colour)
{
    long value = 0;
    if (!config || !colour || !config->Read(key, &value))
        return false;
    const auto bits = static_cast<unsigned long>(value);
    colour->Set(static_cast<unsigned char>(bits >> 16 & 0xFF), static_cast<unsigned char>(bits >> 8 & 0xFF),
                static_cast<unsigned char>(bits & 0xFF), wxALPHA_OPAQUE);
    return true;
}

bool WriteColourSetting(wxConfigBase* config, const wxString& key, const wxColour& colour)
{
    if (!config)
        return false;
    const long value = colour.Red() * 65536L + colour.Green() * 256L + colour.Blue();
    return config->Write(key, value);
}

bool ReadFontSetting(wxConfigBase* config, const wxString& key, wxFont* font)
{
    // A font that is not ok refuses every change, so there is nothing to read into.
    if (!config || !font || !font->IsOk())
        return false;
    long value = 0;
    if (!ReadCode(*config, key + ".PointSize", ValidPointSize, value))
        return false;
    font->SetPointSize(static_cast<int>(value));
    if (!ReadCode(*config, key + ".Family", ValidFamily, value))
        return false;
    font->SetFamily(static_cast<wxFontFamily>(value));
    if (!ReadCode(*config, key + ".Style", ValidStyle, value))
        return false;
    font->SetStyle(static_cast<wxFontStyle>(value));
    if (!ReadCode(*config, key + ".Weight", ValidWeight, value))
        return false;
    font->SetWeight(static_cast<wxFontWeight>(value));
    wxString faceName;
    if (!config->Read(key + ".FaceName", &faceName))
        return false;
    // The toolkit empties a font given a face this system does not have, losing what was
    // read before: the face is tried on a copy, and without it the family's face stays.
    wxFont withFace = *font;
    if (withFace.SetFaceName(faceName) && withFace.IsOk())
        *font = withFace;
    bool underlined = false;
    if (!config->Read(key + ".Underlined", &underlined))
        return false;
    font->SetUnderlined(underlined);
    if (!ReadCode(*config, key + ".Encoding", ValidEncoding, value))
        return false;
    font->SetEncoding(static_cast<wxFontEncoding>(value));
    return true;
}

bool WriteFontSetting(wxConfigBase* config, const wxString& key, const wxFont& font)
{
    if (!config)
        return false;
    return config->Write(key + ".PointSize", static_cast<long>(font.GetPointSize())) &&
           config->Write(key + ".Family", static_cast<long>(font.GetFamily())) &&
           config->Write(key + ".Style", static_cast<long>(font.GetStyle())) &&
           config->Write(key + ".Weight", static_cast<long>(font.GetWeight())) &&
           config->Write(key + ".Underlined", font.GetUnderlined()) &&
           config->Write(key + ".FaceName", font.GetFaceName()) &&
           config->Write(key + ".Encoding", static_cast<long>(font.GetEncoding()));
}
