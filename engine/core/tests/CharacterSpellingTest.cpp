#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CharacterSpelling.h"

namespace file_CharacterSpellingTest {

namespace
{

std::vector<std::unique_ptr<AlgebraSystemUnicodeConverter>> AllConverters()
{
    std::vector<std::unique_ptr<AlgebraSystemUnicodeConverter>> all;
    all.push_back(std::make_unique<MapleUnicodeConverter>());
    all.push_back(std::make_unique<MupadUnicodeConverter>());
    all.push_back(std::make_unique<DeriveUnicodeConverter>());
    all.push_back(std::make_unique<MaximaUnicodeConverter>());
    all.push_back(std::make_unique<TexUnicodeConverter>());
    return all;
}

TEST(CharacterSpelling, AsciiAndUnlistedCharactersPassUnchanged)
{
    const std::wstring ascii = L"x_1 + Alpha*[pi]; `&`";
    for (auto& converter : AllConverters())
    {
        EXPECT_EQ(converter->FromUnicode(ascii), ascii);
        EXPECT_EQ(converter->FromUnicode(L""), L"");
        EXPECT_EQ(converter->FromUnicodeChar(L'\u00E9'), L"\u00E9");
        EXPECT_EQ(converter->FromUnicodeChar(static_cast<wchar_t>(0x1D6FC)), std::wstring(1, static_cast<wchar_t>(0x1D6FC)));
        EXPECT_TRUE(converter->IsInitialised());
    }
}

TEST(CharacterSpelling, MapleSpellsAlphaInsideText)
{
    EXPECT_EQ(MapleUnicodeConverter().FromUnicode(L"\u03B11"), L"alpha1");
    EXPECT_EQ(MaximaUnicodeConverter().FromUnicode(L"2\u03C0r"), L"2%pir");
}

struct CharCase
{
    AlgebraSystemUnicodeConverter* converter;
    wchar_t character;
    const wchar_t* spelling;
};

TEST(CharacterSpelling, CharacterSpellings)
{
    MapleUnicodeConverter maple;
    MupadUnicodeConverter mupad;
    DeriveUnicodeConverter derive;
    MaximaUnicodeConverter maxima;
    TexUnicodeConverter tex;
    const CharCase cases[] = {
        {&maple, L'\u03A0', L"pi"},          // the cases of pi are swapped
        {&maple, L'\u03C0', L"Pi"},
        {&maple, L'\u03A7', L"CHI"},
        {&maple, L'\u03C2', L"sigma"},       // final sigma: character table only
        {&maple, L'\u03A2', L"Sigma"},       // reserved code point spelled as capital sigma
        {&mupad, L'\u0391', L"Alpha"},
        {&mupad, L'\u0393', L"`&Gamma;`"},
        {&mupad, L'\u03B5', L"`&epsiv;`"},
        {&mupad, L'\u03C2', L"`&sigmav;`"},
        {&mupad, L'\u03A2', L"`&Sigma;`"},
        {&derive, L'\u03A0', L"\u03A0"},     // "Pi" went to small pi, capital pi has no spelling
        {&derive, L'\u03C0', L"Pi"},
        {&derive, L'\u03C9', L"omega"},
        {&maxima, L'\u03C0', L"%pi"},
        {&maxima, L'\u03A0', L"%Pi"},
        {&maxima, L'\u03C2', L"%sigma"},
        {&tex, L'\u03B1', L"\\alpha"},
        {&tex, L'\u03A2', L"\\Sigma"},
        {&tex, L'\u03C2', L"\\sigma"},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(c.converter->FromUnicodeChar(c.character), c.spelling) << static_cast<int>(c.character);
}

struct SpellingCase
{
    AlgebraSystemUnicodeConverter* converter;
    const wchar_t* spelling;
    const wchar_t* result;
};

TEST(CharacterSpelling, SpellingsBackToCharacters)
{
    MapleUnicodeConverter maple;
    MupadUnicodeConverter mupad;
    DeriveUnicodeConverter derive;
    MaximaUnicodeConverter maxima;
    const SpellingCase cases[] = {
        {&derive, L"Pi", L"\u03C0"},
        {&derive, L"pi", L"pi"},
        {&derive, L"sigma", L"\u03C3"},           // final sigma never comes back
        {&maple, L"pi", L"\u03A0"},
        {&maple, L"CHI", L"\u03A7"},
        {&maple, L"Chi", L"Chi"},
        {&mupad, L"`&sigmav;`", L"`&sigmav;`"},   // no key
        {&mupad, L"`&sigma;`", L"\u03C3"},
        {&maxima, L"%alpha", L"\u03B1"},
        {&maxima, L"%alpha1", L"%alpha1"},        // only a whole spelling converts
        {&maxima, L"", L""},
    };
    for (const SpellingCase& c : cases)
        EXPECT_EQ(c.converter->ToUnicode(c.spelling), c.result) << c.spelling;
}

TEST(CharacterSpelling, TableSizes)
{
    // 48 spellings per system; one system's "Pi" serves two characters and keeps the second. The
    // character tables add the reserved sigma and final sigma.
    EXPECT_EQ(MapleUnicodeConverter().SpellingTable().size(), 48u);
    EXPECT_EQ(MapleUnicodeConverter().CharacterTable().size(), 50u);
    EXPECT_EQ(DeriveUnicodeConverter().SpellingTable().size(), 47u);
    EXPECT_EQ(DeriveUnicodeConverter().CharacterTable().size(), 49u);
    EXPECT_EQ(HtmlEntityTable().size(), 252u);
    EXPECT_EQ(TexTextTable().size(), 55u);
}

TEST(CharacterSpelling, HtmlEntitiesOnlyAboveAscii)
{
    EXPECT_EQ(ToHtmlEntities(L"<&\u00E9\""), L"<&&eacute;\"");
    EXPECT_EQ(ToHtmlEntities(L"\u00A0\u20AC\u03B1\u03C2\u2666"), L"&nbsp;&euro;&alpha;&sigmaf;&diams;");
    EXPECT_EQ(ToHtmlEntities(L"\u0100\u03A2"), L"\u0100\u03A2");  // no entity
    EXPECT_EQ(HtmlEntityTable().at(L'&'), L"&amp;");
}

TEST(CharacterSpelling, TexText)
{
    EXPECT_EQ(ToTexText(L"\u2264"), L"\\le ");
    EXPECT_EQ(ToTexText(L"a\u00B7b\u2260c\u2261d\u2265e"), L"a\\cdot b\\ne c\\equiv d\\ge e");
    EXPECT_EQ(ToTexText(L"90\u00B0"), L"90\\deg ");
    EXPECT_EQ(ToTexText(L"\u0391\u03B5\u03C2\u03C9"), L"\\Alpha \\epsilon \\sigmaf \\omega ");
    EXPECT_EQ(ToTexText(L"\u03A2\u00E9<"), L"\u03A2\u00E9<");
}

TEST(CharacterSpelling, EscapeXmlText)
{
    EXPECT_EQ(EscapeXmlText(L"a<b>&\"'c\u03B1"), L"a&lt;b&gt;&amp;&quot;&apos;c\u03B1");
    EXPECT_EQ(EscapeXmlText(L"&alpha;"), L"&amp;alpha;");
}

TEST(CharacterSpelling, MathMLDocument)
{
    const std::wstring presentation = L"<mi>\u03B1</mi>";
    const std::wstring content = L"<ci>\u03B1</ci>";
    EXPECT_EQ(AssembleMathMLDocument(nullptr, nullptr), L"<math></math>");
    EXPECT_EQ(AssembleMathMLDocument(&presentation, nullptr), L"<math><mi>&alpha;</mi></math>");
    EXPECT_EQ(AssembleMathMLDocument(nullptr, &content), L"<math><ci>&alpha;</ci></math>");
    EXPECT_EQ(AssembleMathMLDocument(&presentation, &content),
              L"<math><semantics><mi>&alpha;</mi><annotation-xml encoding='MathML-Content'>"
              L"<ci>&alpha;</ci></annotation-xml></semantics></math>");
}

TEST(CharacterSpelling, TeXFormulaDelimiters)
{
    struct Case
    {
        int delimiters;
        const wchar_t* layout;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {0, L"x\u2264\u03C0", L"<math>x\\le \\pi </math>"},
        {1, L"x\u2264\u03C0", L"$x\\le \\pi $"},
        {2, L"x\u2264\u03C0", L"$$x\\le \\pi $$"},
        {3, L"x\u2264\u03C0", L"x\\le \\pi "},
        {-1, L"a<b", L"a<b"},
        // Inside the math element the TeX text is character data: it cannot close the element.
        {0, L"a<b&c</math>", L"<math>a&lt;b&amp;c&lt;/math&gt;</math>"},
        {1, L"a<b", L"$a<b$"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssembleTeXFormula(c.layout, c.delimiters), c.expected) << c.delimiters;
}

} // namespace

}  // namespace file_CharacterSpellingTest
