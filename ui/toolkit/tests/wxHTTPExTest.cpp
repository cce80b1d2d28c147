#include "ui/toolkit/wxHTTPEx.h"

#include "ui/testing/LocalHttpServer.h"
#include "ui/toolkit/Base64Codec.h"

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace file_wxHTTPExTest {

namespace
{
// The retry prompt answers from a script, and the pause between attempts only counts.
class ScriptedHttp : public wxHTTPEx
{
public:
    explicit ScriptedHttp(int yesAnswers = 0) : yesAnswers_(yesAnswers)
    {
        SetRetryPause([this] { ++pauses; });
    }
    bool AskRetry() override { return ++questions <= yesAnswers_; }

    int pauses = 0;
    int questions = 0;

private:
    int yesAnswers_;
};

std::string Compressed(const std::string& text, wxZLibFlags format)
{
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream zlib(memory, -1, format);
        zlib.Write(text.data(), text.size());
        zlib.Close();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string Base64(const std::string& bytes)
{
    return Base64Codec().EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())).utf8_string();
}

// A server that answers every request with the same reply.
LocalHttpServer::Handler Answer(std::string reply)
{
    return [reply = std::move(reply)](const LocalHttpRequest&) { return reply; };
}

TEST(UrlEncodeTest, KeepsTheSafeAsciiAndEncodesEveryOtherByteOfUtf8)
{
    struct Case
    {
        const wchar_t* text;
        const char* encoded;
    };
    const Case cases[] = {
        {L"a.b c\n", "a%2Eb%20c%0D%0A"},
        {L"AZaz09*-@_", "AZaz09*-@_"},
        {L"", ""},
        {L"+\t\r%&=", "%2B%09%0D%25%26%3D"},
        {L"\x01\x7f", "%01%7F"},
        // Outside ASCII every character is its UTF-8 bytes, two digits each: letters too.
        {L"\u20ac", "%E2%82%AC"},
        {L"caf\u00e9", "caf%C3%A9"},
        {L"\u00df\u4e2d", "%C3%9F%E4%B8%AD"},
        {L"\U0001D11E", "%F0%9D%84%9E"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(UrlEncode(c.text), c.encoded);
    }
}

TEST(wxHTTPExTest, RefusedPortGivesFiveAttemptsThenOneQuestion)
{
    const unsigned short port = LocalHttpServer::RefusedPort();
    ASSERT_NE(port, 0);
    {
        ScriptedHttp http;
        EXPECT_FALSE(http.ConnectWithRetry("127.0.0.1", port));
        EXPECT_EQ(http.pauses, 5);
        EXPECT_EQ(http.questions, 1);
    }
    {
        // Yes starts a new round of five.
        ScriptedHttp http(1);
        EXPECT_FALSE(http.ConnectWithRetry("127.0.0.1", port, false));
        EXPECT_EQ(http.pauses, 10);
        EXPECT_EQ(http.questions, 2);
    }
}

// Answers the next modal dialogs without showing them, and keeps what they asked.
class DialogAnswers : public wxModalDialogHook
{
public:
    explicit DialogAnswers(std::vector<int> answers) : answers_(std::move(answers)) { Register(); }

    int Enter(wxDialog* dialog) override
    {
        auto* message = dynamic_cast<wxMessageDialog*>(dialog);
        if (message == nullptr || answers_.empty())
            return wxID_CANCEL;
        messages.push_back(message->GetMessage());
        captions.push_back(message->GetTitle());
        styles.push_back(message->GetMessageDialogStyle());
        const int answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }

    std::vector<wxString> messages, captions;
    std::vector<long> styles;

private:
    std::vector<int> answers_;
};

TEST(wxHTTPExTest, DefaultPromptAsksYesOrNoWithNoTheDefault)
{
    DialogAnswers answers({wxID_NO, wxID_YES});
    wxHTTPEx http;
    EXPECT_FALSE(http.AskRetry());
    EXPECT_TRUE(http.AskRetry());
    ASSERT_EQ(answers.messages.size(), 2u);
    EXPECT_EQ(answers.messages[0], "Connection attempt failed, retry?");
    EXPECT_EQ(answers.captions[0], "Connection Failed");
    EXPECT_EQ(answers.styles[0] & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT);
}

// The default prompt and the default one-second pause, through a refused port: no answers
// Yes, so one round; the pause is replaced only to keep the test from waiting.
TEST(wxHTTPExTest, DefaultPromptEndsTheRoundsOnNo)
{
    DialogAnswers answers({wxID_NO});
    wxHTTPEx http;
    int pauses = 0;
    http.SetRetryPause([&pauses] { ++pauses; });
    EXPECT_FALSE(http.ConnectWithRetry("127.0.0.1", LocalHttpServer::RefusedPort()));
    EXPECT_EQ(pauses, 5);
    EXPECT_EQ(answers.messages.size(), 1u);
}

TEST(wxHTTPExTest, ConnectsAtOnceToAListeningPeer)
{
    LocalHttpServer server(Answer(LocalHttpServer::Reply("hello")));
    ASSERT_TRUE(server.IsOk());
    ScriptedHttp http;
    ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
    EXPECT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
    EXPECT_EQ(http.pauses, 0);
    EXPECT_EQ(http.questions, 0);
    wxString text = "say ";
    EXPECT_TRUE(http.ReadText(text, "/greeting"));
    EXPECT_EQ(text, "say hello");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/greeting");
    EXPECT_EQ(requests[0].Header("Host"), "127.0.0.1:" + std::to_string(server.Port()));
}

TEST(wxHTTPExTest, FormParametersMakeAnEncodedPost)
{
    LocalHttpServer server(Answer(LocalHttpServer::Reply("stored")));
    ASSERT_TRUE(server.IsOk());
    ScriptedHttp http;
    ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
    http.SetFormContentType();
    http.AddPostParameter("a", "1");
    http.AddPostParameter("b", "x y");
    http.AddPostParameter("c", L"\u20ac\n");
    EXPECT_EQ(http.GetResponseText("/submit.php?mode=add"), "stored");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/submit.php?mode=add");
    EXPECT_EQ(requests[0].body, "a=1&b=x%20y&c=%E2%82%AC%0D%0A");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST(wxHTTPExTest, ReadTextKeepsEveryByteOfEveryBlock)
{
    // A zero byte early in the first 2000-byte block, and a body of several blocks.
    std::string body = std::string("head\0tail", 9) + std::string(5000, 'x') + "\xc3\xa9nd";
    LocalHttpServer server(Answer(LocalHttpServer::Reply(body)));
    ASSERT_TRUE(server.IsOk());
    ScriptedHttp http;
    ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
    wxFrame frame(nullptr, wxID_ANY, "download");
    wxGauge* gauge = new wxGauge(&frame, wxID_ANY, 100);
    wxString text;
    ASSERT_TRUE(http.ReadText(text, "/list", gauge));
    EXPECT_EQ(text.length(), 9u + 5000u + 3u);
    EXPECT_EQ(text[4], L'\0');
    EXPECT_EQ(text.substr(5, 4), "tail");
    EXPECT_EQ(text.Right(3), L"\u00e9nd");
}

TEST(wxHTTPExTest, FailedRepliesLeaveTheOutputAsItWas)
{
    struct Case
    {
        const char* name;
        std::string reply;
        bool compressed;
    };
    const std::string truncated = "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly part";
    const Case cases[] = {
        {"not found", LocalHttpServer::Reply("gone", "404 Not Found"), false},
        {"server error", LocalHttpServer::Reply("oops", "500 Internal Server Error"), false},
        {"invalid UTF-8", LocalHttpServer::Reply("bad \xff\xfe bytes"), false},
        {"cut short", truncated, false},
        {"malformed base64", LocalHttpServer::Reply("!!!!"), true},
        {"not compressed", LocalHttpServer::Reply(Base64("plain words, no header")), true},
        {"compressed data cut short",
         LocalHttpServer::Reply(Base64(Compressed(std::string(3000, 'q'), wxZLIB_ZLIB).substr(0, 12))), true},
        {"empty body", LocalHttpServer::Reply(""), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(Answer(c.reply));
        ASSERT_TRUE(server.IsOk());
        ScriptedHttp http;
        ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
        wxString text = "kept";
        if (c.compressed)
            EXPECT_FALSE(http.ReadCompressedText(text, "/figure&compress=1"));
        else
            EXPECT_FALSE(http.ReadText(text, "/figure"));
        EXPECT_EQ(text, "kept");
    }
}

// Replies that are no success, or whose framing is broken, fail instead of handing on their
// bytes as the body.
TEST(wxHTTPExTest, RepliesThatAreNoSuccessOrBreakTheirFramingFail)
{
    struct Case
    {
        const char* name;
        std::string reply;
    };
    const std::string ok = "HTTP/1.0 200 OK\r\n";
    const Case cases[] = {
        {"a redirect", "HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1/elsewhere\r\nContent-Length: 5\r\n\r\nmoved"},
        {"an informational status", "HTTP/1.0 100 Continue\r\n\r\nbody"},
        {"no status line", "just some text\r\n\r\nbody"},
        {"a status line of another protocol", "ICY 200 OK\r\n\r\nbody"},
        {"a status code of letters", "HTTP/1.0 2xx OK\r\n\r\nbody"},
        {"a length beyond any number", ok + "Content-Length: 99999999999999999999\r\n\r\nshort"},
        {"a negative length", ok + "Content-Length: -1\r\n\r\nshort"},
        {"a length of no digits", ok + "Content-Length: five\r\n\r\nshort"},
        {"a length beyond the cap", ok + "Content-Length: " + std::to_string(kMaxReplyBytes + 1) + "\r\n\r\nshort"},
        {"two different lengths", ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nshort"},
        {"a body longer than its length", ok + "Content-Length: 5\r\n\r\nshort, and then some more"},
        {"a body shorter than its length", ok + "Content-Length: 50\r\n\r\nshort"},
        {"another transfer coding", ok + "Transfer-Encoding: gzip\r\n\r\nbody"},
        {"a chunk size of no digits", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\nbody\r\n0\r\n\r\n"},
        {"a chunk size beyond any number",
         ok + "Transfer-Encoding: chunked\r\n\r\nfffffffffffffffffffff\r\nbody\r\n0\r\n\r\n"},
        {"a chunk without its line break", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nbody\r\n0\r\n\r\n"},
        {"chunks without the last one", ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nbody\r\n"},
        {"chunks cut short", ok + "Transfer-Encoding: chunked\r\n\r\n10\r\nbody"},
        {"a header line without a name", ok + ": value\r\n\r\nbody"},
        {"a folded header line", ok + "X-One: a\r\n  b\r\n\r\nbody"},
        {"a head without end", ok + "X-Long: " + std::string(wxHTTPEx::kMaxReplyHeadBytes, 'h') + "\r\n\r\nbody"},
        {"too many header lines",
         [&] {
             std::string reply = ok;
             for (std::size_t i = 0; i <= wxHTTPEx::kMaxReplyHeaders; ++i)
                 reply += "X-" + std::to_string(i) + ": v\r\n";
             return reply + "\r\nbody";
         }()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(Answer(c.reply));
        ASSERT_TRUE(server.IsOk());
        ScriptedHttp http;
        ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
        wxString text = "kept";
        EXPECT_FALSE(http.ReadText(text, "/figure"));
        EXPECT_EQ(text, "kept");
        ScriptedHttp again;
        ASSERT_TRUE(again.ConnectWithRetry("127.0.0.1", server.Port()));
        EXPECT_EQ(again.GetResponseText("/figure"), "");
    }
}

// The framings a peer may use: a length, chunks (with extensions and trailer lines), or the
// connection's close; a reply of HTTP/1.1 and one without a reason.
TEST(wxHTTPExTest, EveryFramingDeliversTheBodyAlone)
{
    struct Case
    {
        const char* name;
        std::string reply;
        const char* text;
    };
    const Case cases[] = {
        {"a length with blanks around it", "HTTP/1.1 200 OK\r\nContent-Length:  9 \r\n\r\nWikipedia", "Wikipedia"},
        {"a length given twice alike", "HTTP/1.0 200 OK\r\nContent-Length: 4\r\ncontent-length: 4\r\n\r\nbody", "body"},
        {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5;name=value\r\npedia\r\nE\r\n in\r\n\r\nchunks.\r\n0\r\n\r\n",
         "Wikipedia in\r\n\r\nchunks."},
        {"chunks and a trailer, the length ignored",
         "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: Chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Check: 1\r\n\r\n", "abc"},
        {"the close", "HTTP/1.0 200\r\nContent-Type: text/plain\r\n\r\nto the end", "to the end"},
        {"bare line feeds and no body", "HTTP/1.0 204 No Content\nContent-Length: 0\n\n", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(Answer(c.reply));
        ASSERT_TRUE(server.IsOk());
        ScriptedHttp http;
        ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
        wxString text;
        EXPECT_TRUE(http.ReadText(text, "/figure"));
        EXPECT_EQ(text, c.text);
    }
}

// However the bytes arrive, a byte at a time or all at once, a reply reads the same.
TEST(ReplyFramingTest, PiecesOfAnySizeReadAlike)
{
    struct Case
    {
        const char* name;
        std::string reply;
        bool ok;
        const char* body;
    };
    const Case cases[] = {
        {"a length", "HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nWikipedia", true, "Wikipedia"},
        {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5\r\npedia\r\n0\r\n\r\n", true,
         "Wikipedia"},
        {"the close", "HTTP/1.0 200 OK\r\n\r\nWikipedia", true, "Wikipedia"},
        {"longer than its length", "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nWikipedia", false, ""},
        {"a redirect", "HTTP/1.0 301 Moved\r\nContent-Length: 4\r\n\r\nWiki", false, ""},
        {"chunks without the last", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n", false, ""},
        {"a head cut short", "HTTP/1.0 200 OK\r\nContent-Len", false, ""},
    };
    for (const Case& c : cases)
    {
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}, c.reply.size()})
        {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            std::string body;
            EXPECT_EQ(ReadReply(c.reply, body, piece), c.ok);
            if (c.ok)
            {
                EXPECT_EQ(body, c.body);
            }
        }
    }
    // The body's cap holds for every framing.
    std::string body;
    EXPECT_FALSE(ReadReply("HTTP/1.0 200 OK\r\n\r\n" + std::string(100, 'x'), body, 7, 99));
    EXPECT_TRUE(ReadReply("HTTP/1.0 200 OK\r\n\r\n" + std::string(100, 'x'), body, 7, 100));
}

// A peer that trickles its reply a byte now and then, in the head or in the body, is cut off
// when the exchange's deadline passes, however short each pause. The test sets a short
// deadline; the peer would take seconds.
TEST(wxHTTPExTest, ASlowPeerIsCutOffAtTheExchangesDeadline)
{
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: 400\r\n\r\n";
    const std::string reply = head + std::string(400, 'b');
    struct Case
    {
        const char* name;
        std::size_t from;
    };
    const Case cases[] = {{"in the head", 5}, {"in the body", head.size() + 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(Answer(reply));
        ASSERT_TRUE(server.IsOk());
        server.SetTrickle(c.from, std::chrono::milliseconds(10));
        ScriptedHttp http;
        ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
        http.SetExchangeDeadline(std::chrono::milliseconds(150));
        wxString text = "kept";
        EXPECT_FALSE(http.ReadText(text, "/figure"));
        EXPECT_EQ(text, "kept");
    }
    // The same peer, given the time it needs, is read whole: the deadline is the exchange's.
    LocalHttpServer server(Answer(LocalHttpServer::Reply("slow but whole")));
    ASSERT_TRUE(server.IsOk());
    server.SetTrickle(20, std::chrono::milliseconds(1));
    ScriptedHttp http;
    ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
    wxString text;
    EXPECT_TRUE(http.ReadText(text, "/figure"));
    EXPECT_EQ(text, "slow but whole");
}

TEST(wxHTTPExTest, ResponseTextIsEmptyForAnErrorReply)
{
    LocalHttpServer server(Answer(LocalHttpServer::Reply("missing", "404 Not Found")));
    ASSERT_TRUE(server.IsOk());
    ScriptedHttp http;
    ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
    EXPECT_EQ(http.GetResponseText("/nothing"), "");
    EXPECT_NE(http.GetError(), wxPROTO_NOERR);
}

TEST(wxHTTPExTest, ReadCompressedTextInflatesZlibAndGzipBodies)
{
    const std::string text = "<figures><figure name=\"Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac\"/></figures>";
    for (wxZLibFlags format : {wxZLIB_ZLIB, wxZLIB_GZIP})
    {
        SCOPED_TRACE(format);
        LocalHttpServer server(Answer(LocalHttpServer::Reply(Base64(Compressed(text, format)))));
        ASSERT_TRUE(server.IsOk());
        ScriptedHttp http;
        ASSERT_TRUE(http.ConnectWithRetry("127.0.0.1", server.Port()));
        wxString output;
        ASSERT_TRUE(http.ReadCompressedText(output, "/figureGallery/dbAccess.php?mode=figureList&compress=1"));
        EXPECT_EQ(output, wxString::FromUTF8(text));
    }
}

// The caps, tried on small limits so the test stays quick.
TEST(ReplyBodyTest, CollectorAndInflaterStopAtTheirCap)
{
    const std::string bytes(5000, 'z');
    {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        std::string body;
        EXPECT_TRUE(CollectReplyBody(stream, body, nullptr, 5000));
        EXPECT_EQ(body, bytes);
    }
    {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        std::string body;
        EXPECT_FALSE(CollectReplyBody(stream, body, nullptr, 4999));
        EXPECT_LE(body.size(), 4999u);
    }
    const std::string encoded = Base64(Compressed(bytes, wxZLIB_ZLIB));
    wxString text;
    EXPECT_TRUE(DecodeCompressedReply(encoded, text, 5000));
    EXPECT_EQ(text, wxString(bytes));
    EXPECT_FALSE(DecodeCompressedReply(encoded, text, 4999));
    EXPECT_EQ(text, "");
}

// A reply of several megabytes, as the gallery's figure list can be, takes the road of large
// buffers: it inflates whole, up to a cap of exactly its size and not one byte less.
TEST(ReplyBodyTest, ReplyOfMegabytesInflatesWhole)
{
    // Plain ASCII first, then names of two, three and four bytes a character.
    std::string text;
    for (int i = 0; text.size() < 4'300'000; ++i)
        text += "<figure id=\"" + std::to_string(i) + "\" name=\"" +
                (text.size() < 2'000'000 ? "Gross" : "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9d\x84\x9e") + "\"/>\n";
    const wxString expected = wxString::FromUTF8(text);
    const std::string encoded = Base64(Compressed(text, wxZLIB_GZIP));
    wxString decoded;
    ASSERT_TRUE(DecodeCompressedReply(encoded, decoded));
    EXPECT_TRUE(decoded == expected);
    EXPECT_TRUE(DecodeCompressedReply(encoded, decoded, text.size()));
    EXPECT_EQ(decoded.length(), expected.length());
    EXPECT_FALSE(DecodeCompressedReply(encoded, decoded, text.size() - 1));
    EXPECT_TRUE(decoded.empty());
}

// Long bodies are decoded piece by piece; a character whose bytes straddle two pieces, and a
// broken one, are read as they would be in one piece.
TEST(ReplyBodyTest, TextOfManyPiecesDecodesWhole)
{
    std::string euros;
    for (int i = 0; i < 20000; ++i)
        euros += "\xe2\x82\xac";
    for (int shift = 0; shift < 4; ++shift)
    {
        SCOPED_TRACE(shift);
        const std::string body = std::string(shift, 'a') + euros + "\xf0\x9d\x84\x9e";
        wxString text;
        ASSERT_TRUE(DecodeReplyText(body, text));
        EXPECT_EQ(text, wxString(shift, 'a') + wxString(20000, L'\u20ac') + wxString(L"\U0001D11E"));
        std::string broken = body;
        broken[shift + 3 * 7000 + 1] = 'x';
        EXPECT_FALSE(DecodeReplyText(broken, text));
        EXPECT_EQ(text, "");
    }
}

// A stream that delivers some bytes and then fails, or stops delivering without saying why.
class FailingStream : public wxInputStream
{
public:
    FailingStream(std::size_t bytes, wxStreamError failure) : left_(bytes), failure_(failure) {}

protected:
    std::size_t OnSysRead(void* buffer, std::size_t size) override
    {
        const std::size_t count = std::min(size, left_);
        std::fill_n(static_cast<char*>(buffer), count, 'a');
        left_ -= count;
        if (count == 0 && failure_ != wxSTREAM_NO_ERROR)
            m_lasterror = failure_;
        return count;
    }

private:
    std::size_t left_;
    wxStreamError failure_;
};

TEST(ReplyBodyTest, ReadErrorOrAStalledStreamFails)
{
    for (wxStreamError failure : {wxSTREAM_READ_ERROR, wxSTREAM_NO_ERROR})
    {
        SCOPED_TRACE(failure);
        FailingStream stream(4500, failure);
        std::string body;
        EXPECT_FALSE(CollectReplyBody(stream, body));
    }
    FailingStream ending(4500, wxSTREAM_EOF);
    std::string body;
    EXPECT_TRUE(CollectReplyBody(ending, body));
    EXPECT_EQ(body, std::string(4500, 'a'));
}

TEST(ReplyBodyTest, EmptyBodyIsEmptyText)
{
    wxMemoryInputStream stream("", 0);
    std::string body;
    EXPECT_TRUE(CollectReplyBody(stream, body));
    wxString text = "x";
    EXPECT_TRUE(DecodeReplyText(body, text));
    EXPECT_EQ(text, "");
}
} // namespace

}  // namespace file_wxHTTPExTest
