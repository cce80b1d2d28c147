#include "document/fileformat/xml/wxXmlOutputStream.h"

#include "document/fileformat/xml/XMLStrings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <string>

namespace
{
constexpr wchar_t kReplacementInwxXmlOutputStream = 0xFFFD;

// The characters of XML 1.0's Char production; every other one would make the document
// unreadable.
bool IsXmlChar(wchar_t w)
{
    const auto c = static_cast<char32_t>(w);
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c <= 0xFFFD || (c >= 0x10000 && c <= 0x10FFFF);
}

void ReplaceForbidden(wxString& text)
{
    for (auto it = text.begin(); it != text.end(); ++it)
        if (!IsXmlChar(static_cast<wchar_t>(*it)))
            *it = kReplacementInwxXmlOutputStream;
}
} // namespace

wxUnicodeOutputStream::wxUnicodeOutputStream(wxOutputStream& target, const wxMBConv& conv,
                                             bool writeByteOrderMark, wxEOL mode)
    : wxTextOutputStream(target, mode, conv)
{
    if (writeByteOrderMark)
        WriteByteOrderMark();
}

void wxUnicodeOutputStream::WriteString(const wxString& text)
{
    bytes_.clear();
    AppendUTF16LEBytes(text.wc_str(), text.length(), bytes_);
    m_output.Write(bytes_.data(), bytes_.size());
}

void wxUnicodeOutputStream::WriteUnit(char16_t unit)
{
    WriteUnits(&unit, 1);
}

void wxUnicodeOutputStream::WriteUnits(const char16_t* units, std::size_t count)
{
    bytes_.clear();
    for (std::size_t i = 0; i < count; ++i)
    {
        bytes_.push_back(static_cast<char>(units[i] & 0xFF));
        bytes_.push_back(static_cast<char>(units[i] >> 8));
    }
    m_output.Write(bytes_.data(), bytes_.size());
}

void wxUnicodeOutputStream::WriteByteOrderMark()
{
    WriteUnit(0xFEFF);
}

std::size_t wxByteVectorOutputStream::OnSysWrite(const void* buffer, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    try
    {
        // A small document's text at once: the first growths would each copy it again.
        if (bytes_.capacity() == 0)
            bytes_.reserve(std::max<std::size_t>(size, 64 * 1024));
        bytes_.insert(bytes_.end(), bytes, bytes + size);
    }
    catch (const std::bad_alloc&)
    {
        // As a memory stream that cannot grow: the write fails and the stream is not ok.
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    return size;
}

wxXmlOutputStream::wxXmlOutputStream(wxUnicodeOutputStream* stream, const wchar_t* version,
                                     const wchar_t* encoding)
    : stream_(stream)
{
    wxString line = L"<?xml version=\"";
    line << (version ? version : L"") << L"\" encoding=\"" << (encoding ? encoding : L"")
         << L"\"?>\n";
    stream_->WriteString(line);
}

void wxXmlOutputStream::Flush()
{
    stream_->WriteString(line_);
    line_.clear();
}

// Most texts hold nothing to escape; they are appended without a copy.
void wxXmlOutputStream::AppendEscaped(const wxString& text, bool attribute)
{
    for (wxUniChar c : text)
    {
        const wchar_t w = c;
        if (w == L'&' || w == L'<' || w == L'>' || w == L'"' || w == L'\'' || !IsXmlChar(w) ||
            (attribute && (w == L'\t' || w == L'\n' || w == L'\r')))
        {
            wxString escaped = text;
            Escape(escaped);
            // A reader folds a raw tab, line feed or carriage return in an attribute into a
            // blank; as character references they come back as they were.
            if (attribute)
            {
                escaped.Replace(L"\t", L"&#9;");
                escaped.Replace(L"\n", L"&#10;");
                escaped.Replace(L"\r", L"&#13;");
            }
            line_ += escaped;
            return;
        }
    }
    line_ += text;
}

void wxXmlOutputStream::AppendName(const char* name)
{
    if (!name)
        return;
    const char* c = name;
    while (*c != '\0' && static_cast<unsigned char>(*c) < 0x80)
        ++c;
    if (*c != '\0')
    {
        line_ << wxString(name);
        return;
    }
    for (c = name; *c != '\0'; ++c)
        line_ << static_cast<wchar_t>(*c);
}

template <class Name>
void wxXmlOutputStream::BeginStartTag(const Name& name)
{
    CloseStartTag();
    stack_.Add(current_);
    line_ << indent_ << L'<';
    const std::size_t start = line_.length();
    AppendName(name);
    current_ = line_.substr(start);
    Flush();
    startTagClosed_ = false;
}

void wxXmlOutputStream::StartElement(const wxString& name)
{
    BeginStartTag(name);
}

void wxXmlOutputStream::StartElement(const char* name)
{
    BeginStartTag(name);
}

void wxXmlOutputStream::EndElement()
{
    if (!startTagClosed_)
    {
        line_ << L"/>\n";
        startTagClosed_ = true;
    }
    else
    {
        line_ << L"</" << current_ << L">\n";
        if (!indent_.empty())
            indent_.RemoveLast();
    }
    Flush();
    if (stack_.empty())
    {
        current_.clear();
    }
    else
    {
        current_ = stack_.Last();
        stack_.RemoveAt(stack_.size() - 1);
    }
}

template <class Name>
void wxXmlOutputStream::BeginAttribute(const Name& name)
{
    line_ << L' ';
    AppendName(name);
    line_ << L"=\"";
}

template <class Name, class Integer>
void wxXmlOutputStream::WriteIntegerAttribute(const Name& name, Integer value)
{
    if (startTagClosed_)
        return;
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    BeginAttribute(name);
    for (const char* c = digits; c != result.ptr; ++c)
        line_ << static_cast<wchar_t>(*c);
    line_ << L'"';
    Flush();
}

template <class Name>
void wxXmlOutputStream::WriteDoubleAttribute(const Name& name, double value)
{
    // No reader takes "inf" or "nan" back as a number: the attribute is left out, and the
    // reader's default stands.
    if (startTagClosed_ || !std::isfinite(value))
        return;
    BeginAttribute(name);
    Flush();
    WriteDouble(value);
    line_ << L'"';
    Flush();
}

template <class Name>
void wxXmlOutputStream::WriteTextAttribute(const Name& name, const wxString& value)
{
    if (startTagClosed_)
        return;
    BeginAttribute(name);
    AppendEscaped(value, true);
    line_ << L'"';
    Flush();
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, std::int32_t value)
{
    WriteIntegerAttribute(name, value);
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, std::uint32_t value)
{
    WriteIntegerAttribute(name, value);
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, double value)
{
    WriteDoubleAttribute(name, value);
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, const wxString& value)
{
    WriteTextAttribute(name, value);
}

void wxXmlOutputStream::WriteAttribute(const wxString& name, const wchar_t* value)
{
    WriteTextAttribute(name, wxString(value ? value : L""));
}

void wxXmlOutputStream::WriteAttribute(const char* name, std::int32_t value)
{
    WriteIntegerAttribute(name, value);
}

void wxXmlOutputStream::WriteAttribute(const char* name, std::uint32_t value)
{
    WriteIntegerAttribute(name, value);
}

void wxXmlOutputStream::WriteAttribute(const char* name, double value)
{
    WriteDoubleAttribute(name, value);
}

void wxXmlOutputStream::WriteAttribute(const char* name, const wxString& value)
{
    WriteTextAttribute(name, value);
}

void wxXmlOutputStream::WriteAttribute(const char* name, const wchar_t* value)
{
    WriteTextAttribute(name, wxString(value ? value : L""));
}

void wxXmlOutputStream::WriteText(const wxString& text)
{
    CloseStartTag();
    line_ << indent_;
    AppendEscaped(text, false);
    Flush();
}

void wxXmlOutputStream::WriteCData(const wxString& text)
{
    CloseStartTag();
    wxString body = text;
    ReplaceForbidden(body);
    // A "]]>" would end the section early: end it after the brackets and open a new one for
    // the ">".
    body.Replace(L"]]>", L"]]]]><![CDATA[>");
    stream_->WriteString(indent_ + L"<![CDATA[" + body + L"]]>\n");
}

// Written through the line buffer, as every other piece is: a banner comment opens each
// section of every document and undo snapshot, and copies of each comment's text were most of
// a snapshot's allocations.
void wxXmlOutputStream::WriteComment(const wxString& text)
{
    CloseStartTag();
    line_ << indent_ << L"<!--";
    const std::size_t start = line_.length();
    for (wxUniChar c : text)
    {
        if (c == L'-' && line_.length() > start && line_.Last() == L'-')
            line_ += L' ';
        const wchar_t w = c;
        line_ += IsXmlChar(w) ? w : kReplacementInwxXmlOutputStream;
    }
    // The closing "-->" would otherwise follow a hyphen.
    if (line_.length() > start && line_.Last() == L'-')
        line_ += L' ';
    line_ << L"-->\n";
    Flush();
}

void wxXmlOutputStream::WriteBannerComment(const wxString& title, const wxString& fill, int count)
{
    wxString side;
    if (count > 0)
        side.reserve(fill.length() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        side += fill;
    wxString line;
    line.reserve(2 * side.length() + title.length() + 2);
    line << side << L' ' << title << L' ' << side;
    wxString border;
    border.reserve(fill.length() * line.length());
    for (std::size_t i = 0; i < line.length(); ++i)
        border += fill;
    WriteComment(border);
    WriteComment(line);
    WriteComment(border);
}

void wxXmlOutputStream::WriteDouble(double value)
{
    if (!std::isfinite(value))
        return;
    // The longest fixed form: 309 integer digits, or 324 decimals of the smallest subnormal,
    // with a sign and a point.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10);
    // Ten decimals when they give the value back; otherwise (a small value, a large one with
    // more digits than ten decimals hold) the shortest fixed form that does, never an exponent.
    double back = 0;
    const auto read = std::from_chars(buffer, result.ptr, back);
    if (read.ec != std::errc() || back != value)
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    char16_t units[sizeof buffer];
    std::size_t count = 0;
    for (const char* c = buffer; c != result.ptr; ++c)
        units[count++] = static_cast<char16_t>(*c);
    stream_->WriteUnits(units, count);
}

void wxXmlOutputStream::CloseStartTag()
{
    if (startTagClosed_)
        return;
    line_ << L">\n";
    Flush();
    startTagClosed_ = true;
    indent_ += L'\t';
}

void wxXmlOutputStream::Escape(wxString& text)
{
    ReplaceForbidden(text);
    text.Replace(L"&", L"&amp;");
    text.Replace(L"<", L"&lt;");
    text.Replace(L">", L"&gt;");
    text.Replace(L"\"", L"&quot;");
    text.Replace(L"'", L"&apos;");
}
