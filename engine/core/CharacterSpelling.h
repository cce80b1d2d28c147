#pragma once

// How Greek letters and a few mathematical signs are spelled for each system the engine
// writes for: the computer-algebra systems have words for the Greek letters, TeX has control
// words, and MathML documents spell every non-ASCII character as an HTML entity.
//
// Every table is filled on first use behind a function-local static, so the first use may
// come from any thread; afterwards the tables are only read.

#include <map>
#include <string>

// Spelling -> character, ordered by wide-string comparison.
using UnicodeSpellingTable = std::map<std::wstring, wchar_t>;
// Character -> spelling.
using UnicodeCharacterTable = std::map<wchar_t, std::wstring>;

// Converts between characters and one system's spelling of them. A converter has no state of
// its own: make one on the stack where it is needed.
class AlgebraSystemUnicodeConverter
{
public:
    virtual ~AlgebraSystemUnicodeConverter() = default;

    // Fills the class's tables once; later calls change nothing.
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    virtual const UnicodeSpellingTable& SpellingTable() const = 0;
    virtual const UnicodeCharacterTable& CharacterTable() const = 0;

    // Every unit replaced by its spelling where the character table has one.
    std::wstring FromUnicode(const std::wstring& text);
    // The spelling of one unit, or the unit itself.
    std::wstring FromUnicodeChar(wchar_t unit);
    // The character whose spelling is the whole text, or the text unchanged.
    std::wstring ToUnicode(const std::wstring& spelling);
};

// The columns of the shared spelling table, one per converter.
enum class UnicodeSpellingColumn : int { Maple = 0, MuPAD = 1, Derive = 2, Maxima = 3, TeX = 4 };

// One converter class per column; the classes below give them their names.
template <UnicodeSpellingColumn Column>
class ColumnUnicodeConverter : public AlgebraSystemUnicodeConverter
{
public:
    void Initialise() override;
    bool IsInitialised() const override;
    const UnicodeSpellingTable& SpellingTable() const override;
    const UnicodeCharacterTable& CharacterTable() const override;
};

extern template class ColumnUnicodeConverter<UnicodeSpellingColumn::Maple>;
extern template class ColumnUnicodeConverter<UnicodeSpellingColumn::MuPAD>;
extern template class ColumnUnicodeConverter<UnicodeSpellingColumn::Derive>;
extern template class ColumnUnicodeConverter<UnicodeSpellingColumn::Maxima>;
extern template class ColumnUnicodeConverter<UnicodeSpellingColumn::TeX>;

class MapleUnicodeConverter final : public ColumnUnicodeConverter<UnicodeSpellingColumn::Maple> {};
class MupadUnicodeConverter final : public ColumnUnicodeConverter<UnicodeSpellingColumn::MuPAD> {};
class DeriveUnicodeConverter final : public ColumnUnicodeConverter<UnicodeSpellingColumn::Derive> {};
class MaximaUnicodeConverter final : public ColumnUnicodeConverter<UnicodeSpellingColumn::Maxima> {};
class TexUnicodeConverter final : public ColumnUnicodeConverter<UnicodeSpellingColumn::TeX> {};

// The 252 character entities of HTML 4.01, character -> "&name;".
const UnicodeCharacterTable& HtmlEntityTable();
// The TeX control words of whole formulas, character -> backslash, word and one space.
const UnicodeCharacterTable& TexTextTable();

// Units of 128 or more that have an entity become that entity; all others are copied, so
// markup already in the text stays markup.
std::wstring ToHtmlEntities(const std::wstring& text);
// The same with the TeX control words.
std::wstring ToTexText(const std::wstring& text);

// A function's name as TeX writes it where it is applied: TeX's own operator word for the
// names it has ("\\sin", "\\ln", "\\arctan"...), upright in "\\operatorname{...}" for a longer
// name it lacks (a user's function), and a name of one character as it is: TeX sets it in
// italics, as mathematics writes a function f. Set as plain letters a longer name would read
// as a product of its letters.
std::wstring TeXFunctionName(const std::wstring& name);

// The text made safe as XML character data or as a quoted attribute value: "&", "<", ">",
// '"' and "'" become entity references. Names and other untrusted text pass through this
// before they are put inside markup.
std::wstring EscapeXmlText(const std::wstring& text);

// The MathML document of an expression from its parts: the presentation markup of its
// formula layout and its completed content markup. Each part given is spelled with
// ToHtmlEntities; both together go into a "semantics" element with the content as its
// annotation; the whole is one "math" element (empty when neither part is given).
std::wstring AssembleMathMLDocument(const std::wstring* presentation, const std::wstring* content);

// A TeX formula from the TeX text of a formula layout, spelled with ToTexText, then wrapped
// by delimiters: 0 a "math" element (the text escaped for XML), 1 "$...$", 2 "$$...$$",
// anything else nothing.
std::wstring AssembleTeXFormula(const std::wstring& layoutTeX, int delimiters);
