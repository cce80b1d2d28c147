// The DOM reading facility: what it parses, what it refuses, and the order of its walk.

#include <gtest/gtest.h>

#include "document/fileformat/xml/ktXMLDOM.h"

#include <string>
#include <vector>

namespace file_ktXMLDOMTest {

namespace {

// Writes one line per visitor call.
class RecordingVisitor : public ktXMLDOM::DOMVisitor
{
public:
    void EnterNode(const XMLDOMNode& node) override { calls.push_back(L"enter " + Name(node)); }
    void LeaveNode(const XMLDOMNode& node) override { calls.push_back(L"leave " + Name(node)); }
    void StartElement(const XMLDOMNode& node) override { calls.push_back(L"start " + node.TagName()); }
    void EndElement(const XMLDOMNode& node) override { calls.push_back(L"end " + node.TagName()); }
    void EnterText(const XMLDOMNode& node) override { calls.push_back(L"text " + node.Value()); }
    void LeaveText(const XMLDOMNode& node) override { calls.push_back(L"/text " + node.Value()); }

    std::vector<std::wstring> calls;

private:
    static std::wstring Name(const XMLDOMNode& node)
    {
        switch (node.NodeType())
        {
        case XMLDOMNode::Element:
            return node.TagName();
        case XMLDOMNode::Text:
            return L"#text";
        default:
            return L"#other";
        }
    }
};

std::wstring Opened(int depth)
{
    std::wstring text;
    for (int i = 0; i < depth; ++i)
        text += L"<a>";
    return text;
}

std::wstring Nested(int depth)
{
    std::wstring text;
    for (int i = 0; i < depth; ++i)
        text += L"<a>";
    for (int i = 0; i < depth; ++i)
        text += L"</a>";
    return text;
}

// One element with the given number of attributes a0="0" a1="1" ...
std::wstring WithAttributes(std::size_t count)
{
    std::wstring text = L"<a";
    for (std::size_t i = 0; i < count; ++i)
        text += L" a" + std::to_wstring(i) + L"=\"" + std::to_wstring(i) + L"\"";
    return text + L"/>";
}

class XMLDOM : public testing::Test
{
protected:
    static void SetUpTestSuite() { InstallXMLDOMReader(); }
    ktXMLDOM dom;
    RecordingVisitor visitor;
};

TEST_F(XMLDOM, WalksElementsAndTextInDocumentOrder)
{
    ASSERT_TRUE(dom.Parse(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r><a>x</a><!--c--><b/></r>"));
    ASSERT_TRUE(dom.Walk(visitor));
    const std::vector<std::wstring> expected = {
        L"enter r",  L"start r", L"enter a",      L"start a",      L"enter #text", L"text x",
        L"/text x",  L"leave #text", L"end a",    L"leave a",      L"enter #other", L"leave #other",
        L"enter b",  L"start b", L"end b",        L"leave b",      L"end r",       L"leave r"};
    EXPECT_EQ(visitor.calls, expected);
}

TEST_F(XMLDOM, NodeAccess)
{
    ASSERT_TRUE(dom.Parse(L"<cn type=\"rational\" q='a&quot;b'>1<sep/>3</cn>"));
    struct Root : ktXMLDOM::DOMVisitor
    {
        void StartElement(const XMLDOMNode& node) override
        {
            if (!root)
                root = node;
        }
        XMLDOMNode root;
    } finder;
    ASSERT_TRUE(dom.Walk(finder));
    const XMLDOMNode& cn = finder.root;
    std::wstring value = L"unchanged";
    EXPECT_TRUE(cn.Attribute(L"type", value));
    EXPECT_EQ(value, L"rational");
    EXPECT_TRUE(cn.Attribute(L"q", value));
    EXPECT_EQ(value, L"a\"b");
    value = L"unchanged";
    EXPECT_FALSE(cn.Attribute(L"missing", value));
    EXPECT_EQ(value, L"unchanged");
    ASSERT_EQ(cn.ChildCount(), 3u);
    EXPECT_EQ(cn.FirstChild().NodeType(), XMLDOMNode::Text);
    EXPECT_EQ(cn.Child(0).Value(), L"1");
    EXPECT_EQ(cn.Child(1).TagName(), L"sep");
    EXPECT_EQ(cn.Child(1).Value(), L"");
    EXPECT_EQ(cn.Child(2).Value(), L"3");
    EXPECT_FALSE(cn.Child(3));
    EXPECT_FALSE(cn.Child(1).FirstChild());
}

TEST_F(XMLDOM, CharactersOutsideTheBasicPlaneSurviveBothWays)
{
    // U+1D465 takes a surrogate pair in UTF-16.
    ASSERT_TRUE(dom.Parse(L"<mi>\U0001D465\u03B1</mi>"));
    ASSERT_TRUE(dom.Walk(visitor));
    EXPECT_EQ(visitor.calls.at(3), L"text \U0001D465\u03B1");
}

TEST_F(XMLDOM, RefusesTextsItMustNotRead)
{
    struct Case
    {
        const char* what;
        std::wstring text;
    };
    const Case cases[] = {
        {"not well-formed", L"<a><b></a>"},
        {"truncated", L"<a><b>"},
        {"empty", L""},
        {"an undeclared entity", L"<a>&alpha;</a>"},
        {"a document type", L"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        {"an external entity", L"<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>"},
        {"an external DTD", L"<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/a.dtd\"><a/>"},
        {"entity expansion", L"<!DOCTYPE a [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             L"<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><a>&c;&c;&c;&c;</a>"},
        {"nesting past the limit", Nested(ktXMLDOM::kMaxDepth + 1)},
        {"nesting past the limit in an empty element", Nested(ktXMLDOM::kMaxDepth).insert(3 * 1000, L"<b/>")},
        {"attributes past the limit", WithAttributes(ktXMLDOM::kMaxAttributes + 1)},
        {"200000 attributes in one element", WithAttributes(200000)},
        {"a million elements nested, never closed", Opened(1000000)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(dom.Parse(c.text));
        EXPECT_FALSE(dom.ErrorMessage().empty());
        EXPECT_FALSE(dom.Walk(visitor));
    }
    EXPECT_TRUE(visitor.calls.empty());
}

TEST_F(XMLDOM, AcceptsNestingUpToTheLimit)
{
    ASSERT_TRUE(dom.Parse(Nested(ktXMLDOM::kMaxDepth)));
    ASSERT_TRUE(dom.Walk(visitor));
    EXPECT_EQ(visitor.calls.size(), 4u * ktXMLDOM::kMaxDepth);
}

TEST_F(XMLDOM, TheScanCountsOnlyRealTagsAndAttributes)
{
    // Markup-like text inside comments, CDATA sections, processing instructions and quoted
    // values neither nests nor adds attributes.
    std::wstring noise = L"<!-- <b><b x=\"1\"> --><![CDATA[<b><b y=\"2\">]]><?pi <b> = = ?>";
    std::wstring text = Nested(ktXMLDOM::kMaxDepth - 1);
    text.insert(3 * (ktXMLDOM::kMaxDepth - 1), noise + L"<b q=\"/\" r='> = b/'>" + noise + L"</b>");
    ASSERT_TRUE(dom.Parse(text)) << dom.ErrorMessage();

    const std::wstring most = WithAttributes(ktXMLDOM::kMaxAttributes);
    ASSERT_TRUE(dom.Parse(most)) << dom.ErrorMessage();
    ASSERT_TRUE(dom.Walk(visitor));
    ASSERT_EQ(visitor.calls.at(1), L"start a");

    ASSERT_FALSE(dom.Parse(WithAttributes(ktXMLDOM::kMaxAttributes + 1)));
    EXPECT_EQ(dom.ErrorMessage(), L"An XML element has more than 256 attributes.");
    ASSERT_FALSE(dom.Parse(Nested(ktXMLDOM::kMaxDepth + 1)));
    EXPECT_EQ(dom.ErrorMessage(), L"The XML nests deeper than 1000 elements.");
}

TEST_F(XMLDOM, WalkNeedsADocument)
{
    EXPECT_FALSE(dom.Walk(visitor));
    ASSERT_TRUE(dom.Parse(L"<a/>"));
    ASSERT_FALSE(dom.Parse(L"<a"));
    EXPECT_FALSE(dom.Walk(visitor));
    ASSERT_TRUE(dom.Parse(L"<a/>"));
    EXPECT_TRUE(dom.ErrorMessage().empty());
    EXPECT_TRUE(dom.Walk(visitor));
}

TEST_F(XMLDOM, TheRegisteredReaderIsThisOne)
{
    std::unique_ptr<XMLDOMReader> reader = MakeXMLDOMReader();
    ASSERT_NE(dynamic_cast<ktXMLDOM*>(reader.get()), nullptr);
    EXPECT_TRUE(reader->Parse(L"<a/>"));
}

} // namespace

}  // namespace file_ktXMLDOMTest
