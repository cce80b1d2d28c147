#include "app/shell/ktScriptPrint.h"

#include <wx/log.h>

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <memory>
#include <string>

namespace
{
// One conversion as it was read: "%" then flags, width, precision and the conversion letter.
struct PrintConversion
{
    std::string flags;
    int width = -1;
    int precision = -1;
    wchar_t letter = 0;
};

bool IsFormatDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Reads digits from position i (advancing it) into value; false beyond the limit, so that
// no long run of digits is ever turned into a number.
bool ReadFormatNumber(const wxString& format, std::size_t& i, int limit, int& value)
{
    value = 0;
    while (i < format.length() && IsFormatDigit(format[i]))
    {
        value = value * 10 + static_cast<int>(format[i] - L'0');
        if (value > limit)
            return false;
        ++i;
    }
    return true;
}

// Every conversion's spelling is checked before anything is formatted.
bool ConversionFits(const PrintConversion& c, ktPrintValue::Kind kind, wxString& reason)
{
    switch (kind)
    {
    case ktPrintValue::Integer:
        if (c.letter != L'd' && c.letter != L'i')
        {
            reason = L"An integer is printed with %d or %i.";
            return false;
        }
        if (c.precision >= 0)
        {
            reason = L"An integer conversion takes no precision.";
            return false;
        }
        return true;
    case ktPrintValue::Real:
        if (c.letter != L'g' && c.letter != L'f' && c.letter != L'e')
        {
            reason = L"A real number is printed with %g, %f or %e.";
            return false;
        }
        return true;
    case ktPrintValue::Text:
        if (c.letter != L's')
        {
            reason = L"A text is printed with %s.";
            return false;
        }
        if (c.precision >= 0 || c.flags.find_first_not_of('-') != std::string::npos)
        {
            reason = L"A text conversion takes no precision and no flag but \"-\".";
            return false;
        }
        return true;
    case ktPrintValue::None:
        break;
    }
    reason = L"Without a value the format may hold no conversion.";
    return false;
}

// Numbers are written with a decimal point whatever the process locale says.
class CNumberLocale
{
public:
    CNumberLocale() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)))
    {
        if (c_)
            previous_ = uselocale(c_);
    }
    ~CNumberLocale()
    {
        if (c_)
        {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    CNumberLocale(const CNumberLocale&) = delete;
    CNumberLocale& operator=(const CNumberLocale&) = delete;

private:
    locale_t c_;
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

template <class... Args>
std::string FormatNumber(const std::string& conversion, Args... args)
{
    CNumberLocale numbers;
    // The conversion text was built here from a checked conversion, never taken from the script.
    const int size = std::snprintf(nullptr, 0, conversion.c_str(), args...);
    if (size <= 0)
        return std::string();
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), conversion.c_str(), args...);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

wxString ApplyConversion(const PrintConversion& c, const ktPrintValue& value)
{
    std::string conversion = "%" + c.flags;
    if (c.width >= 0)
        conversion += std::to_string(c.width);
    if (c.precision >= 0)
        conversion += "." + std::to_string(c.precision);
    switch (value.kind)
    {
    case ktPrintValue::Integer:
        return wxString::FromAscii(FormatNumber(conversion + "lld", static_cast<long long>(value.integer)).c_str());
    case ktPrintValue::Real:
        conversion += static_cast<char>(c.letter);
        return wxString::FromAscii(FormatNumber(conversion, value.real).c_str());
    case ktPrintValue::Text:
    {
        // Padded here: the text is wide and may hold any character.
        wxString text = value.text;
        const std::size_t width = c.width > 0 ? static_cast<std::size_t>(c.width) : 0;
        if (text.length() < width)
        {
            const wxString padding(L' ', width - text.length());
            text = c.flags.find('-') != std::string::npos ? text + padding : padding + text;
        }
        return text;
    }
    case ktPrintValue::None:
        break;
    }
    return wxString();
}
} // namespace

bool ktScriptPrint::Format(const wxString& format, const ktPrintValue& value, wxString& out, wxString& reason)
{
    wxString before, after;
    PrintConversion found;
    bool seen = false;
    for (std::size_t i = 0; i < format.length();)
    {
        wxString& literal = seen ? after : before;
        const wchar_t c = format[i];
        if (c != L'%')
        {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 < format.length() && format[i + 1] == L'%')
        {
            literal += L'%';
            i += 2;
            continue;
        }
        if (seen)
        {
            reason = L"The format holds more than one conversion.";
            return false;
        }
        PrintConversion conversion;
        ++i;
        while (i < format.length() && wxString(L"-+ 0#").find(format[i]) != wxString::npos)
        {
            if (conversion.flags.size() >= 5)
            {
                reason = L"The format repeats its flags.";
                return false;
            }
            conversion.flags += static_cast<char>(format[i]);
            ++i;
        }
        if (i < format.length() && IsFormatDigit(format[i]))
            if (!ReadFormatNumber(format, i, kMaxWidth, conversion.width))
            {
                reason = wxString::Format(L"A width above %d is refused.", kMaxWidth);
                return false;
            }
        if (i < format.length() && format[i] == L'.')
        {
            ++i;
            if (!ReadFormatNumber(format, i, kMaxPrecision, conversion.precision))
            {
                reason = wxString::Format(L"A precision above %d is refused.", kMaxPrecision);
                return false;
            }
        }
        if (i >= format.length())
        {
            reason = L"The format ends inside a conversion.";
            return false;
        }
        conversion.letter = format[i];
        ++i;
        if (!ConversionFits(conversion, value.kind, reason))
            return false;
        found = conversion;
        seen = true;
    }
    out = seen ? before + ApplyConversion(found, value) + after : before;
    return true;
}

void ktScriptPrint::Log(const wxString& text)
{
    auto target = std::make_unique<wxLogStderr>();
    wxLog* previous = wxLog::SetActiveTarget(target.get());
    wxLogMessage("%s", text);
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
}
