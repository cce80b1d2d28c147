// The SAX reading layer: which handler calls a text makes, with which attributes and texts,
// how a parse ends, and what it refuses to read.

#include <gtest/gtest.h>

#include "document/fileformat/xml/ktXMLParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"

#include <wx/strconv.h>
#include <wx/wfstream.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace file_ktXMLParserTest {

namespace {

using Log = std::vector<std::wstring>;

// One per element name; writes a line per call to the shared log: "reset a", "start a" with
// the attributes it was asked to read ("start a k=v missing="), "end a 'text'".
class RecordingHandler : public ktXMLHandler
{
public:
    RecordingHandler(Log& log, std::vector<wxString> read = {}) : log_(log), read_(std::move(read)) {}

    void Reset() override { pendingReset_ = true; }
    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        if (pendingReset_)
            log_.push_back(L"reset " + name.ToStdWstring());
        pendingReset_ = false;
        std::wstring line = L"start " + name.ToStdWstring();
        for (const wxString& key : read_)
            line += L" " + key.ToStdWstring() + L"=" + attributes[key].ToStdWstring();
        log_.push_back(line);
        attributeCount = attributes.size();
    }
    void EndElement(const wxString& name, wxString text) override
    {
        log_.push_back(L"end " + name.ToStdWstring() + L" '" + text.ToStdWstring() + L"'");
    }

    std::size_t attributeCount = 0;

protected:
    Log& log_;

private:
    std::vector<wxString> read_;
    bool pendingReset_ = false;
};

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string Nested(std::size_t depth)
{
    return Repeated("<a>", depth) + Repeated("</a>", depth);
}

// One element with the given number of attributes a0="0" a1="1" ...
std::string WithAttributes(std::size_t count)
{
    std::string text = "<a";
    for (std::size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return text + "/>";
}

std::string UTF16LE(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text)
    {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::string UTF16BE(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text)
    {
        bytes.push_back(static_cast<char>(unit >> 8));
        bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    return bytes;
}

// A folder of its own for the files a test writes, removed with the test.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = testing::TempDir() + "plimsy-sax-XXXXXX";
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TemporaryFolder()
    {
        if (!path_.empty())
            std::filesystem::remove_all(path_);
    }
    std::string File(const std::string& name, const std::string& bytes) const
    {
        const std::string path = path_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A TCP port on 127.0.0.1 that accepts connections into its backlog, to show that no
// parse ever connects to it.
class Listener
{
public:
    Listener()
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::listen(socket_, 8) == 0 && ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~Listener()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    int Port() const { return port_; }
    bool WasConnected() const
    {
        const int accepted = ::accept(socket_, nullptr, nullptr);
        if (accepted < 0)
            return false;
        ::close(accepted);
        return true;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

class SAXReading : public testing::Test
{
protected:
    // Registers a recording handler for each name.
    void Handle(std::initializer_list<const wchar_t*> names, std::vector<wxString> read = {})
    {
        for (const wchar_t* name : names)
            parser.AddHandler(name, std::make_shared<RecordingHandler>(log, read));
    }
    bool ParseBytes(const std::string& bytes) { return parser.ParseBuffer(bytes.data(), bytes.size()); }

    ktXMLParser parser;
    Log log;
};

TEST_F(SAXReading, HandlersGetTheirElementsWithTheirOwnText)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        std::initializer_list<const wchar_t*> names;
        Log expected;
    };
    const Case cases[] = {
        {"two registered elements", L"<a>x<b>y</b>z</a>", {L"a", L"b"},
         {L"reset a", L"start a", L"reset b", L"start b", L"end b 'y'", L"end a 'xz'"}},
        {"a registered element inside an unregistered one", L"<r t='1'>p<a>x</a>q</r>", {L"a"},
         {L"reset a", L"start a", L"end a 'x'"}},
        {"text before, between and after two children, with its white space",
         L"<a>\n\t1<b>no</b> 2 <c/>3\n</a>", {L"a"}, {L"reset a", L"start a", L"end a '\n\t1 2 3\n'"}},
        {"no character data", L"<a><b>t</b></a>", {L"a"}, {L"reset a", L"start a", L"end a ''"}},
        {"an empty element", L"<r><a/></r>", {L"a"}, {L"reset a", L"start a", L"end a ''"}},
        {"the same name nested", L"<a>1<a>2</a>3</a>", {L"a"},
         {L"reset a", L"start a", L"reset a", L"start a", L"end a '2'", L"end a '13'"}},
        {"references arrive replaced", L"<a>&lt;&amp;&#x1D400;&#233;&gt;&quot;&apos;</a>", {L"a"},
         {L"reset a", L"start a", L"end a '<&\U0001D400\u00E9>\"''"}},
        {"a CDATA section is text", L"<a> <![CDATA[<x>&amp;]]> </a>", {L"a"},
         {L"reset a", L"start a", L"end a ' <x>&amp; '"}},
        {"comments and processing instructions are no text", L"<a>1<!--c-->2<?pi x?>3</a>", {L"a"},
         {L"reset a", L"start a", L"end a '123'"}},
        {"names are compared exactly", L"<r><A/><a/><ab/></r>", {L"a"}, {L"reset a", L"start a", L"end a ''"}},
        {"no handlers", L"<a>x</a>", {}, {}},
        {"the declaration the writer puts first", L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<a>x</a>", {L"a"},
         {L"reset a", L"start a", L"end a 'x'"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktXMLParser fresh;
        Log calls;
        for (const wchar_t* name : c.names)
            fresh.AddHandler(name, std::make_shared<RecordingHandler>(calls));
        EXPECT_TRUE(fresh.ParseString(c.text)) << fresh.ErrorMessage();
        EXPECT_EQ(calls, c.expected);
        EXPECT_TRUE(fresh.ErrorMessage().empty());
    }
}

// Records, at each end, the CDATA text the parser holds for the ending element.
class CDataRecordingHandler : public ktXMLHandler
{
public:
    CDataRecordingHandler(const ktXMLParser& parser, Log& log) : parser_(parser), log_(log) {}
    void EndElement(const wxString& name, wxString) override
    {
        log_.push_back(name.ToStdWstring() + L" '" + parser_.GetCDataText().ToStdWstring() + L"'");
    }

private:
    const ktXMLParser& parser_;
    Log& log_;
};

TEST(SAXCData, AnEndingElementsCDataTextIsItsSectionsAloneJoined)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        Log expected;
    };
    const Case cases[] = {
        {"the writer's layout around one section", L"<a>\n\t<b/>\n\t<![CDATA[<p>x</p>\n]]>\n</a>",
         {L"b ''", L"a '<p>x</p>\n'"}},
        {"a section split around its end marker", L"<a><![CDATA[1]]]]><![CDATA[>2]]></a>", {L"a '1]]>2'"}},
        {"plain text only", L"<a> text </a>", {L"a ''"}},
        {"each element its own sections", L"<a><![CDATA[1]]><b><![CDATA[2]]></b><![CDATA[3]]></a>",
         {L"b '2'", L"a '13'"}},
        {"an empty section", L"<a><![CDATA[]]></a>", {L"a ''"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktXMLParser parser;
        Log calls;
        parser.AddHandler(L"a", std::make_shared<CDataRecordingHandler>(parser, calls));
        parser.AddHandler(L"b", std::make_shared<CDataRecordingHandler>(parser, calls));
        EXPECT_TRUE(parser.ParseString(c.text)) << parser.ErrorMessage();
        EXPECT_EQ(calls, c.expected);
    }
    // A later parse starts without the sections of one that failed half-way.
    ktXMLParser parser;
    Log calls;
    parser.AddHandler(L"a", std::make_shared<CDataRecordingHandler>(parser, calls));
    EXPECT_FALSE(parser.ParseString(L"<r><![CDATA[left]]><a"));
    EXPECT_TRUE(parser.ParseString(L"<a/>"));
    EXPECT_EQ(calls, (Log{L"a ''"}));
}

TEST_F(SAXReading, AttributesArriveByNameAndAnAbsentOneReadsEmpty)
{
    Handle({L"a"}, {L"k", L"e", L"q", L"missing"});
    ASSERT_TRUE(parser.ParseString(L"<r><a k=\"v&amp;w\" e=\"\" q='\"&#x1D400;'/><a k=\"2\"/></r>"));
    const Log expected = {L"reset a", L"start a k=v&w e= q=\"\U0001D400 missing=", L"end a ''",
                          L"reset a", L"start a k=2 e= q= missing=", L"end a ''"};
    EXPECT_EQ(log, expected);
}

// Writes the whole map it is given, in name order, then changes it as a careless handler
// might: a value overwritten, an absent name read (which adds it), a name erased.
class MapHandler : public ktXMLHandler
{
public:
    explicit MapHandler(Log& log) : log_(log) {}
    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        std::vector<std::wstring> entries;
        for (const auto& [name, value] : attributes)
            entries.push_back(name.ToStdWstring() + L"=" + value.ToStdWstring());
        std::sort(entries.begin(), entries.end());
        std::wstring line;
        for (const std::wstring& entry : entries)
            line += entry + L";";
        log_.push_back(line);
        if (attributes.count(L"x"))
            attributes[L"x"] = L"changed";
        (void)attributes[L"absent"];
        attributes.erase(L"y");
    }

private:
    Log& log_;
};

TEST_F(SAXReading, EachElementSeesOnlyItsOwnAttributes)
{
    parser.AddHandler(L"a", std::make_shared<MapHandler>(log));
    const std::wstring text = L"<r><a x='1' y='2'/><a x='3' y='4'/><a x='5' z='6'/><a y='7' x='8'/><a/>"
                              L"<a x='9' y=''/><b x='0'/><a x='1' y='2' z='3'/><a x='4' y='5'/></r>";
    const Log expected = {L"x=1;y=2;", L"x=3;y=4;", L"x=5;z=6;", L"x=8;y=7;", L"",
                          L"x=9;y=;",  L"x=1;y=2;z=3;", L"x=4;y=5;"};
    ASSERT_TRUE(parser.ParseString(text)) << parser.ErrorMessage();
    EXPECT_EQ(log, expected);
    // And again, now that the handler's map has been through one parse.
    log.clear();
    ASSERT_TRUE(parser.ParseString(text)) << parser.ErrorMessage();
    EXPECT_EQ(log, expected);
}

TEST(XMLHandler, ParseBool)
{
    struct Case
    {
        const wchar_t* text;
        bool expected;
    };
    const Case cases[] = {{L"1", true},      {L"true", true},  {L"t", true},   {L"TRUE", false}, {L"True", false},
                          {L"T", false},     {L"0", false},    {L"", false},   {L"false", false}, {L"yes", false},
                          {L" 1", false},    {L"1 ", false},   {L"tr", false}, {L"11", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << wxString(c.text).utf8_string() << "\"");
        EXPECT_EQ(ktXMLHandler::ParseBool(c.text), c.expected);
    }
}

// Empties the parser's table in its StartElement, as a reader does to ignore the rest of a
// document.
class ClearingHandler : public RecordingHandler
{
public:
    ClearingHandler(Log& log, ktXMLParser& parser) : RecordingHandler(log), parser_(parser) {}
    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        parser_.ClearHandlers();
        // Still alive, though the table held the only other handle.
        RecordingHandler::StartElement(name, attributes);
    }

private:
    ktXMLParser& parser_;
};

TEST_F(SAXReading, AHandlerThatClearsTheTableSeesNoEndAndNothingElseIsSeen)
{
    Handle({L"a", L"c"});
    std::weak_ptr<ClearingHandler> watch;
    {
        auto clearing = std::make_shared<ClearingHandler>(log, parser);
        watch = clearing;
        parser.AddHandler(L"b", clearing);
    }
    ASSERT_TRUE(parser.ParseString(L"<r><a/><b>x<a/><c/></b><a/><c>y</c></r>"));
    const Log expected = {L"reset a", L"start a", L"end a ''", L"reset b", L"start b"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(watch.expired());
}

// Registers another handler for "b" when it starts.
class RegisteringHandler : public RecordingHandler
{
public:
    RegisteringHandler(Log& log, ktXMLParser& parser) : RecordingHandler(log), parser_(parser) {}
    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        RecordingHandler::StartElement(name, attributes);
        parser_.AddHandler(L"b", std::make_shared<RecordingHandler>(log_));
    }

private:
    ktXMLParser& parser_;
};

TEST_F(SAXReading, TheTableAtAnElementsEndDecidesWhetherItsEndIsSeen)
{
    parser.AddHandler(L"a", std::make_shared<RegisteringHandler>(log, parser));
    ASSERT_TRUE(parser.ParseString(L"<r><b>0</b><b>x<a/>y</b><b>2</b></r>"));
    const Log expected = {L"reset a",  L"start a",  L"end a ''", L"end b 'xy'",
                          L"reset b",  L"start b",  L"end b '2'"};
    EXPECT_EQ(log, expected);
}

TEST_F(SAXReading, AddingUnderANameReleasesTheEarlierHandler)
{
    auto first = std::make_shared<RecordingHandler>(log);
    std::weak_ptr<RecordingHandler> watch = first;
    parser.AddHandler(L"a", std::move(first));
    Log second;
    parser.AddHandler(L"a", std::make_shared<RecordingHandler>(second));
    EXPECT_TRUE(watch.expired());
    ASSERT_TRUE(parser.ParseString(L"<a>x</a>"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(second.size(), 3u);
}

TEST_F(SAXReading, ATruncatedTextEndsFalseAndTheNextParseStartsClean)
{
    Handle({L"a", L"b"});
    EXPECT_FALSE(ParseBytes("<r><a/><b>left"));
    EXPECT_FALSE(parser.ErrorMessage().empty());
    const Log before = {L"reset a", L"start a", L"end a ''", L"reset b", L"start b"};
    EXPECT_EQ(log, before);

    log.clear();
    ASSERT_TRUE(parser.ParseString(L"<b>t</b>")) << parser.ErrorMessage();
    const Log after = {L"reset b", L"start b", L"end b 't'"};
    EXPECT_EQ(log, after);
    EXPECT_TRUE(parser.ErrorMessage().empty());
}

TEST_F(SAXReading, AFatalErrorSaysWhere)
{
    EXPECT_FALSE(parser.ParseString(L"<a>\n<b></a>"));
    const std::wstring message = parser.ErrorMessage().ToStdWstring();
    EXPECT_EQ(message.rfind(L"Line 2, column ", 0), 0u) << message;
}

TEST_F(SAXReading, ParseStringHandsOverEveryUTF16Unit)
{
    Handle({L"a"});
    // U+1D400 takes two UTF-16 units for one character of the string.
    ASSERT_TRUE(parser.ParseString(L"<a>\U0001D400</a>")) << parser.ErrorMessage();
    const Log expected = {L"reset a", L"start a", L"end a '\U0001D400'"};
    EXPECT_EQ(log, expected);

    // Told it is UTF-16LE whatever the declaration says.
    log.clear();
    ASSERT_TRUE(parser.ParseString(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\u00E9\U0001D400</a>"))
        << parser.ErrorMessage();
    EXPECT_EQ(log.back(), L"end a '\u00E9\U0001D400'");
}

TEST_F(SAXReading, ParseBufferSensesTheEncoding)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const std::u16string text = u"<a>\u00E9\U0001D400</a>";
    const std::u16string declared = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + text;
    const Case cases[] = {
        {"UTF-8 without a declaration", "<a>\xC3\xA9\xF0\x9D\x90\x80</a>"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF<a>\xC3\xA9\xF0\x9D\x90\x80</a>"},
        {"UTF-16LE with a byte order mark", "\xFF\xFE" + UTF16LE(text)},
        {"UTF-16BE with a byte order mark", "\xFE\xFF" + UTF16BE(text)},
        {"UTF-16LE declared, as the writer writes it", UTF16LE(declared)},
        {"ISO-8859-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9&#x1D400;</a>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.clear();
        Handle({L"a"});
        EXPECT_TRUE(ParseBytes(c.bytes)) << parser.ErrorMessage();
        const Log expected = {L"reset a", L"start a", L"end a '\u00E9\U0001D400'"};
        EXPECT_EQ(log, expected);
    }
}

TEST_F(SAXReading, NoTextMakesItLoadOrExpandAnything)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string secret = folder.File("secret.txt", "SECRET");
    const std::string dtd = folder.File("a.dtd", "<!ENTITY e \"SECRET\">");
    Listener peer;
    ASSERT_NE(peer.Port(), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(peer.Port());

    struct Case
    {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a document type", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        {"a bare document type", "<!DOCTYPE a><a/>"},
        {"an external entity naming a local file", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + secret + "\">]><a>&e;</a>"},
        {"an external entity naming a relative file", "<!DOCTYPE a [<!ENTITY e SYSTEM \"secret.txt\">]><a>&e;</a>"},
        {"an external DTD in a local file", "<!DOCTYPE a SYSTEM \"" + dtd + "\"><a>&e;</a>"},
        {"an external entity naming a URL", "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + url + "/e.xml\">]><a>&e;</a>"},
        {"an external DTD at a URL", "<!DOCTYPE a PUBLIC \"-//x//y\" \"" + url + "/a.dtd\"><a>&e;</a>"},
        {"a parameter entity naming a URL", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + url + "/p.dtd\"> %p;]><a>&e;</a>"},
        {"an entity-expansion bomb",
         "<!DOCTYPE a [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
         "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]><a>&h;</a>"},
        {"an undeclared entity", "<a>&e;</a>"},
        {"an XInclude", "<a xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + secret +
                            "\" parse=\"text\"/>&e;</a>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktXMLParser fresh;
        Log calls;
        fresh.AddHandler(L"a", std::make_shared<RecordingHandler>(calls));
        EXPECT_FALSE(fresh.ParseBuffer(c.text.data(), c.text.size()));
        EXPECT_FALSE(fresh.ErrorMessage().empty());
        for (const std::wstring& line : calls)
            EXPECT_EQ(line.find(L"SECRET"), std::wstring::npos) << line;
        EXPECT_FALSE(peer.WasConnected());
    }
}

TEST_F(SAXReading, ADocumentTypeEndsTheParseBeforeTheRoot)
{
    Handle({L"a"});
    EXPECT_FALSE(parser.ParseString(L"<!DOCTYPE a><a/>"));
    EXPECT_EQ(parser.ErrorMessage(), L"The XML has a document type declaration, which is not accepted.");
    EXPECT_TRUE(log.empty());
}

TEST_F(SAXReading, NestingIsReadUpToTheLimitAndNoDeeper)
{
    auto handler = std::make_shared<RecordingHandler>(log);
    parser.AddHandler(L"a", handler);
    const std::size_t limit = ktXMLDOM::kMaxDepth;
    ASSERT_TRUE(ParseBytes(Nested(limit))) << parser.ErrorMessage();
    EXPECT_EQ(log.size(), 3 * limit);

    struct Case
    {
        const char* what;
        std::string text;
    };
    std::string emptyBelow = Nested(limit);
    emptyBelow.insert(3 * limit, "<a/>");
    const Case cases[] = {
        {"one level past the limit", Nested(limit + 1)},
        {"an empty element one level past the limit", emptyBelow},
        {"100,000 nested elements", Nested(100000)},
        {"a million elements opened, never closed", Repeated("<a>", 1000000)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_FALSE(ParseBytes(c.text));
        EXPECT_EQ(parser.ErrorMessage(), L"The XML nests deeper than 1000 elements.");
        // What the handlers saw before the limit stands: every start down to the limit.
        EXPECT_EQ(log.size(), 2 * limit);
        EXPECT_EQ(log.back(), L"start a");
    }
}

TEST_F(SAXReading, AttributesAreReadUpToTheLimitAndNoMore)
{
    auto handler = std::make_shared<RecordingHandler>(log);
    parser.AddHandler(L"a", handler);
    ASSERT_TRUE(ParseBytes(WithAttributes(ktXMLDOM::kMaxAttributes))) << parser.ErrorMessage();
    EXPECT_EQ(handler->attributeCount, ktXMLDOM::kMaxAttributes);

    for (std::size_t count : {ktXMLDOM::kMaxAttributes + 1, std::size_t(200000)})
    {
        SCOPED_TRACE(count);
        log.clear();
        EXPECT_FALSE(ParseBytes(WithAttributes(count)));
        EXPECT_EQ(parser.ErrorMessage(), L"An XML element has more than 256 attributes.");
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(SAXReading, TheInputIsCappedBeforeItIsRead)
{
    Handle({L"a"});
    // At the cap the text is read (and refused for what it holds); one byte more is refused
    // for its length.
    std::string bytes(ktXMLParser::kMaxInputBytes, 'x');
    EXPECT_FALSE(ParseBytes(bytes));
    EXPECT_EQ(parser.ErrorMessage().Find(L"longer"), wxNOT_FOUND) << parser.ErrorMessage();
    bytes.replace(0, 3, "<a>");
    bytes.push_back('x');
    EXPECT_FALSE(ParseBytes(bytes));
    EXPECT_EQ(parser.ErrorMessage(), L"The XML is longer than 67108864 bytes.");

    wxString text(L'x', ktXMLDOM::kMaxTextLength);
    EXPECT_FALSE(parser.ParseString(text));
    EXPECT_EQ(parser.ErrorMessage().Find(L"longer"), wxNOT_FOUND) << parser.ErrorMessage();
    text = L"<a>" + text;
    EXPECT_FALSE(parser.ParseString(text));
    EXPECT_EQ(parser.ErrorMessage(), L"The XML text is longer than 33554432 characters.");
    EXPECT_TRUE(log.empty());
}

TEST_F(SAXReading, BytesThatAreNotWhatTheySayEndFalseOrReadAsReplacement)
{
    Handle({L"a"});
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8 bytes declared as UTF-16", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\xC3\xA9</a>"},
        {"a lone high surrogate in UTF-16LE", "\xFF\xFE" + UTF16LE(u"<a>") + std::string("\x00\xD8", 2) + UTF16LE(u"</a>")},
        {"a lone low surrogate in UTF-16LE", "\xFF\xFE" + UTF16LE(u"<a>") + std::string("\x00\xDC", 2) + UTF16LE(u"</a>")},
        {"an odd number of UTF-16 bytes", "\xFF\xFE" + UTF16LE(u"<a>x</a>") + "<"},
        {"bytes that are not UTF-8", "<a>\xFF\xFE\xC3</a>"},
        {"a NUL character", std::string("<a>\0</a>", 8)},
        {"nothing", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.clear();
        if (ParseBytes(c.bytes))
        {
            // Read: never with a unit that is not a character.
            for (const std::wstring& line : log)
                for (wchar_t unit : line)
                    EXPECT_FALSE(unit >= 0xD800 && unit <= 0xDFFF);
        }
        else
        {
            EXPECT_FALSE(parser.ErrorMessage().empty());
        }
    }
    // The string entry: a lone surrogate in the string is read as U+FFFD.
    log.clear();
    wxString text = L"<a>x</a>";
    text.insert(4, 1, static_cast<wchar_t>(0xD800));
    ASSERT_TRUE(parser.ParseString(text)) << parser.ErrorMessage();
    EXPECT_EQ(log.back(), L"end a 'x\uFFFD'");
}

class ThrowingHandler : public ktXMLHandler
{
public:
    explicit ThrowingHandler(bool standard) : standard_(standard) {}
    void StartElement(const wxString&, wxStringToStringHashMap&) override
    {
        if (standard_)
            throw std::runtime_error("the handler gave up");
        throw 7;
    }

private:
    bool standard_;
};

TEST_F(SAXReading, NothingThrownInsideAParseLeavesIt)
{
    for (bool standard : {true, false})
    {
        SCOPED_TRACE(standard ? "a standard exception" : "anything else");
        ktXMLParser fresh;
        fresh.AddHandler(L"b", std::make_shared<ThrowingHandler>(standard));
        Log calls;
        fresh.AddHandler(L"a", std::make_shared<RecordingHandler>(calls));
        bool result = true;
        EXPECT_NO_THROW(result = fresh.ParseString(L"<r><a/><b/><a/></r>"));
        EXPECT_FALSE(result);
        if (standard)
            EXPECT_EQ(fresh.ErrorMessage(), L"Reading the XML failed: the handler gave up");
        else
            EXPECT_FALSE(fresh.ErrorMessage().empty());
        EXPECT_EQ(calls.size(), 3u);

        // The parser is whole for the next parse.
        calls.clear();
        fresh.ClearHandlers();
        fresh.AddHandler(L"a", std::make_shared<RecordingHandler>(calls));
        EXPECT_TRUE(fresh.ParseString(L"<r><a>x</a></r>")) << fresh.ErrorMessage();
        EXPECT_EQ(calls.back(), L"end a 'x'");
    }
}

// What a user does: a document written by the program's writer, read back from its file, its
// bytes and its text, gives back the values written.
TEST_F(SAXReading, ReadsBackWhatTheWriterWrote)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = folder.Path() + "/written.xml";
    const wxString name = L"<point> & \"\U0001D400\" 'x'";
    {
        wxFileOutputStream file(path);
        ASSERT_TRUE(file.IsOk());
        wxMBConvUTF16LE conv;
        wxUnicodeOutputStream stream(file, conv, false);
        wxXmlOutputStream xml(&stream);
        xml.StartElement(L"kt");
        xml.WriteAttribute(L"version", std::int32_t(3));
        xml.StartElement(L"point");
        xml.WriteAttribute(L"id", std::int32_t(-12));
        xml.WriteAttribute(L"x", 2.5);
        xml.WriteAttribute(L"name", name);
        xml.WriteAttribute(L"visible", std::uint32_t(1));
        xml.EndElement();
        xml.StartElement(L"text");
        xml.WriteCData(L"a ]]> b");
        xml.EndElement();
        xml.EndElement();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    Handle({L"point"}, {L"id", L"x", L"name", L"visible", L"hidden"});
    Handle({L"text"});
    const Log expected = {L"reset point",
                          L"start point id=-12 x=2.5000000000 name=" + name.ToStdWstring() + L" visible=1 hidden=",
                          L"end point ''", L"reset text", L"start text"};
    for (int entry = 0; entry < 3; ++entry)
    {
        SCOPED_TRACE(entry == 0 ? "file" : entry == 1 ? "bytes" : "string");
        log.clear();
        bool read = false;
        if (entry == 0)
            read = parser.ParseFile(wxString::FromUTF8(path));
        else if (entry == 1)
            read = ParseBytes(bytes);
        else
            read = parser.ParseString(wxString(bytes.data(), wxMBConvUTF16LE(), bytes.size()));
        ASSERT_TRUE(read) << parser.ErrorMessage();
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(Log(log.begin(), log.begin() + 5), expected);
        // The CDATA text with the line breaks and indentation the writer put around it.
        const std::wstring text = log.back();
        EXPECT_NE(text.find(L"a ]]> b"), std::wstring::npos) << text;
    }
}

TEST_F(SAXReading, ParseFileReadsOnlyARegularFileWithinTheCap)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string good = folder.File("good.xml", "<a>x</a>");
    const std::string fifo = folder.Path() + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = folder.Path() + "/large.xml";
    {
        std::ofstream(large, std::ios::binary) << "<a>";
    }
    // Sparse: no disk is spent on the bytes past the cap.
    std::filesystem::resize_file(large, ktXMLParser::kMaxInputBytes + 1);
    const std::string linkToGood = folder.Path() + "/link.xml";
    std::filesystem::create_symlink(good, linkToGood);
    const std::string linkToDevice = folder.Path() + "/device.xml";
    std::filesystem::create_symlink("/dev/zero", linkToDevice);

    Handle({L"a"});
    struct Case
    {
        const char* what;
        std::string path;
        bool read;
    };
    const Case cases[] = {
        {"a regular file", good, true},
        {"a link to a regular file", linkToGood, true},
        {"a missing file", folder.Path() + "/missing.xml", false},
        {"a folder", folder.Path(), false},
        {"a FIFO, which would never end", fifo, false},
        {"a device", "/dev/zero", false},
        {"a link to a device", linkToDevice, false},
        {"a file past the cap", large, false},
        {"an empty path", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_EQ(parser.ParseFile(wxString::FromUTF8(c.path)), c.read) << parser.ErrorMessage();
        if (c.read)
            EXPECT_EQ(log.back(), L"end a 'x'");
        else
            EXPECT_TRUE(log.empty());
        EXPECT_EQ(parser.ErrorMessage().empty(), c.read);
    }
    // At the cap the file is read, and refused only for what it holds.
    std::filesystem::resize_file(large, ktXMLParser::kMaxInputBytes);
    EXPECT_FALSE(parser.ParseFile(wxString::FromUTF8(large)));
    EXPECT_EQ(parser.ErrorMessage().Find(L"longer"), wxNOT_FOUND) << parser.ErrorMessage();
    std::filesystem::resize_file(large, ktXMLParser::kMaxInputBytes + 1);
    EXPECT_FALSE(parser.ParseFile(wxString::FromUTF8(large)));
    EXPECT_NE(parser.ErrorMessage().Find(L"is longer than 67108864 bytes."), wxNOT_FOUND) << parser.ErrorMessage();
}

} // namespace

}  // namespace file_ktXMLParserTest
