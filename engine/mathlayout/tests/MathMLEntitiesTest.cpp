// The HTML entity table and the clean-up that MathML texts get before they are parsed.

#include <gtest/gtest.h>

#include "engine/mathlayout/MathMLEntities.h"

#include <string>

namespace file_MathMLEntitiesTest {

namespace {

TEST(HTMLEntityTable, HoldsTheHTMLEntitiesTheXMLParserDoesNotKnow)
{
    const HTMLEntityTable& table = BuildHTMLEntityTable();
    EXPECT_TRUE(table.filled);
    EXPECT_EQ(table.entries.size(), 249u);
    for (const wchar_t* absent : {L"&amp;", L"&lt;", L"&gt;", L"&apos;"})
    {
        SCOPED_TRACE(testing::Message() << "absent " << std::wstring(absent).size());
        EXPECT_EQ(table.entries.count(absent), 0u);
    }
}

TEST(HTMLEntityTable, CodePoints)
{
    struct Case
    {
        const wchar_t* name;
        std::uint16_t code;
    };
    const Case cases[] = {
        {L"&int;", 0x222B},  {L"&sum;", 0x2211},   {L"&pi;", 0x03C0},  {L"&infin;", 0x221E},
        {L"&quot;", 0x0022}, {L"&nbsp;", 0x00A0},  {L"&yuml;", 0x00FF}, {L"&thetasym;", 0x03D1},
        {L"&euro;", 0x20AC}, {L"&alpha;", 0x03B1}, {L"&Alpha;", 0x0391},
        // Not HTML 4.01, or not a reference at all.
        {L"&unknown;", 0},   {L"&amp;", 0},        {L"int", 0},        {L"&INT;", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        EXPECT_EQ(HTMLEntityCodePoint(c.name), c.code);
    }
}

TEST(ReplaceHTMLEntities, ReplacesKnownNamesAndLeavesTheRest)
{
    std::wstring text = L"&alpha;+&beta;&amp;&bogus;&;&int";
    ReplaceHTMLEntities(text);
    EXPECT_EQ(text, L"\u03B1+\u03B2&amp;&bogus;&;&int");
}

TEST(CleanMathMLText, RemovesLineBreaksFromTextAndBlanksThemInTags)
{
    struct Case
    {
        const char* what;
        std::wstring in;
        std::wstring out;
    };
    const Case cases[] = {
        {"a line break inside a token joins its text", L"<ci>x\ny</ci>", L"<ci>xy</ci>"},
        {"every control character", L"<mi>\ta\r\nb\f</mi>", L"<mi>ab</mi>"},
        {"a break between attributes stays a separator", L"<cn\ntype=\"real\">1</cn>",
         L"<cn type=\"real\">1</cn>"},
        {"a break inside a quoted value", L"<mo\tx='a\nb'>", L"<mo x='a b'>"},
        {"a > inside a value does not end the tag", L"<a x=\">\"\n>\nq</a>", L"<a x=\">\" >q</a>"},
        {"entities become character references", L"<ci>&alpha;</ci>", L"<ci>&#x3B1;</ci>"},
        {"a quote entity keeps its attribute value whole", L"<a b=\"&quot;\"/>", L"<a b=\"&#x22;\"/>"},
        {"the parser's own entities are left", L"&amp;&lt;&gt;&apos;", L"&amp;&lt;&gt;&apos;"},
        {"an unknown name is left", L"&nosuch; & ;", L"&nosuch; & ;"},
        {"inside CDATA an entity becomes its character and markup is text",
         L"<a><![CDATA[&alpha;<b\n>]]>&beta;</a>", L"<a><![CDATA[\u03B1<b>]]>&#x3B2;</a>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CleanMathMLText(c.in), c.out);
    }
}

} // namespace

}  // namespace file_MathMLEntitiesTest
