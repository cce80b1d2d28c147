#pragma once

// The program's streaming XML writer. Every document file, undo snapshot, the clipboard's XML
// and the view settings stored in a document are written through it, so its output is part of
// the document format: older files were written in exactly this form, character for character.
//
// The text is UTF-16 little-endian without a byte order mark. A start tag stays open for
// attributes until the first content (child element, text, CDATA section, comment) arrives;
// that content closes it with a line feed and deepens the indentation by one tab. An element
// without content ends as "/>". End tags of elements with content carry no indentation, so an
// element holding only text ends on its text's line.
//
// The writer builds no tree and checks nothing: names are not validated, an unbalanced end is
// not reported and an attribute given after content is dropped. What it does guard is user
// text: whatever a text, attribute value, CDATA section or comment holds, the written document
// is well-formed XML 1.0. Characters that XML forbids (control characters other than tab, line
// feed and carriage return, lone surrogates, U+FFFE, U+FFFF) become U+FFFD; a "]]>" inside a
// CDATA section splits it into two sections, which a reader joins back; a "--" inside a
// comment, or a comment ending in "-", gets a blank between the hyphens (comments carry no
// data).

#include <wx/string.h>
#include <wx/stream.h>
#include <wx/txtstrm.h>
#include <wx/arrstr.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A text stream that writes each character as its UTF-16 code units (surrogate pairs above
// U+FFFF), low byte first, to the target stream. The base's end-of-line mode and converter
// play no part: a line feed stays one unit and nothing is converted.
class wxUnicodeOutputStream : public wxTextOutputStream
{
public:
    // Writes the byte order mark U+FEFF first when asked; the program's writers never ask.
    wxUnicodeOutputStream(wxOutputStream& target, const wxMBConv& conv, bool writeByteOrderMark,
                          wxEOL mode = wxEOL_NATIVE);

    void WriteString(const wxString& text) override;
    void WriteUnit(char16_t unit);
    void WriteUnits(const char16_t* units, std::size_t count);
    void WriteByteOrderMark();

private:
    bool bigEndian_ = false;
    std::string bytes_; // reused for every write
};

// The bytes of a document written in memory. The writer hands its target thousands of small
// pieces; a memory stream of the toolkit's grows its block to the exact size at each, and an
// allocator that moves a block on every growth (as the address checker's does) then copies the
// whole text again for every piece. This one grows by doubling.
class wxByteVectorOutputStream : public wxOutputStream
{
public:
    const std::vector<std::uint8_t>& GetBytes() const { return bytes_; }
    wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(bytes_.size()); }
    bool IsSeekable() const override { return false; }

protected:
    std::size_t OnSysWrite(const void* buffer, std::size_t size) override;
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(bytes_.size()); }

private:
    std::vector<std::uint8_t> bytes_;
};

class wxXmlOutputStream
{
public:
    // Writes the declaration line; a null text counts as empty. The stream is not owned and
    // must outlive the writer.
    wxXmlOutputStream(wxUnicodeOutputStream* stream, const wchar_t* version = L"1.0",
                      const wchar_t* encoding = L"UTF-16");
    // Writes nothing: open elements stay open.
    virtual ~wxXmlOutputStream() = default;
    wxXmlOutputStream(const wxXmlOutputStream&) = delete;
    wxXmlOutputStream& operator=(const wxXmlOutputStream&) = delete;

    void StartElement(const wxString& name);
    void EndElement();

    // Attributes are written only while the start tag is open. Integers are written as they
    // are, texts escaped, doubles through WriteDouble.
    void WriteAttribute(const wxString& name, std::int32_t value);
    void WriteAttribute(const wxString& name, std::uint32_t value);
    void WriteAttribute(const wxString& name, double value);
    void WriteAttribute(const wxString& name, const wxString& value);
    // A null value counts as empty.
    void WriteAttribute(const wxString& name, const wchar_t* value);

    // The same for the names the program spells in its source, which are ASCII: appended as
    // they are, where a wxString made of them would go through the locale's conversion for
    // every element and attribute of a document. A name with another byte is converted as
    // the wxString overloads would convert it.
    void StartElement(const char* name);
    void WriteAttribute(const char* name, std::int32_t value);
    void WriteAttribute(const char* name, std::uint32_t value);
    void WriteAttribute(const char* name, double value);
    void WriteAttribute(const char* name, const wxString& value);
    void WriteAttribute(const char* name, const wchar_t* value);

    void WriteText(const wxString& text);
    void WriteCData(const wxString& text);
    void WriteComment(const wxString& text);
    // Three comments of equal length: a border of the fill, the title between `count` fills
    // on each side, the border again.
    void WriteBannerComment(const wxString& title, const wxString& fill, int count);

    // Ten digits after the decimal point, with a full stop whatever the process locale:
    // 2.5 is "2.5000000000", when that reads back as the same double; otherwise the shortest
    // fixed form that does (6.674e-11 is "0.00000000006674"), never an exponent. A
    // non-finite value writes nothing, and a double attribute holding one is left out.
    virtual void WriteDouble(double value);

    void CloseStartTag();
    // Replaces the five markup characters by their entities (the ampersand first, so that
    // the entities made are not escaped again) and each character XML forbids by U+FFFD.
    static void Escape(wxString& text);

    wxString GetIndent() const { return indent_; }
    // Whether every byte so far reached the target stream.
    bool IsOk() const { return stream_ && stream_->GetOutputStream().IsOk(); }

private:
    // Each operation assembles its text in line_ and writes it in one piece.
    void Flush();
    // Inside an attribute tab, line feed and carriage return are written as references too.
    void AppendEscaped(const wxString& text, bool attribute);
    // The name after a blank, and the opening quote. Name is a wxString or an ASCII text.
    void AppendName(const wxString& name) { line_ << name; }
    void AppendName(const char* name);
    template <class Name>
    void BeginStartTag(const Name& name);
    template <class Name>
    void BeginAttribute(const Name& name);
    template <class Name, class Integer>
    void WriteIntegerAttribute(const Name& name, Integer value);
    template <class Name>
    void WriteDoubleAttribute(const Name& name, double value);
    template <class Name>
    void WriteTextAttribute(const Name& name, const wxString& value);

    wxUnicodeOutputStream* stream_;
    wxString line_;
    wxString current_;
    wxArrayString stack_;
    bool startTagClosed_ = true;
    wxString indent_;
};
