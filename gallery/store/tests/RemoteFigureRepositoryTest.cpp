// The online figure service's store against a peer that the test runs on 127.0.0.1 (plain HTTP
// on the loopback host, and HTTPS with a certificate authority made for the test): the requests
// the peer sees, the records made of its replies, the merge with the local library's figures,
// and what a refused connection, a hostile reply or a missing address leave behind. Base64 and
// the expected texts are computed here, independently of the program's codec.
#include "gallery/store/ktLocalFigureRepository.h"
#include "gallery/store/ktRemoteFigureRepository.h"

#include "app/shell/HtmlMessageDialog.h"
#include "document/fileformat/ktDocIO.h"
#include "document/testing/DisplayDoubles.h"
#include "gallery/testing/GalleryFixture.h"
#include "gallery/testing/GalleryPeer.h"
#include "ui/toolkit/ConfigHelpers.h"

#include <wx/config.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/gauge.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace file_RemoteFigureRepositoryTest
{
const std::string kCategoryList = "/orbexAccess.php?mode=categoryList&categoryId=";
const std::string kFigureList = "/orbexAccess.php?mode=figureList&categoryId=";
const std::string kFigureData = "/orbexAccess.php?mode=figureData&figureId=";
const char* const kHash1 = "0123456789abcdef0123456789abcdef";
const char* const kHash2 = "fedcba9876543210fedcba9876543210";

std::string Base64(const std::string& bytes)
{
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t k = 0; k < bytes.size(); k += 3)
    {
        unsigned group = static_cast<unsigned char>(bytes[k]) << 16;
        if (k + 1 < bytes.size())
            group |= static_cast<unsigned char>(bytes[k + 1]) << 8;
        if (k + 2 < bytes.size())
            group |= static_cast<unsigned char>(bytes[k + 2]);
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += k + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        text += k + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return text;
}

std::string PngText(int width, int height)
{
    const std::vector<unsigned char> png = PngOfSize(width, height);
    return std::string(png.begin(), png.end());
}

std::string FigureXml(int id, const std::string& name, const std::string& hash = "")
{
    return "<figure id=\"" + std::to_string(id) + "\"><name>" + name + "</name><header>h</header><footer>f</footer>"
           "<fullPath>/G/</fullPath><hashCode>" + hash + "</hashCode></figure>";
}

std::unique_ptr<ktRepositoryFigure> Figure(const wxString& name, const wxString& hash = wxString(),
                                           bool userCreated = false)
{
    auto figure = std::make_unique<ktRepositoryFigure>();
    figure->name = name;
    figure->hashCode = hash;
    figure->userCreated = userCreated;
    return figure;
}

std::vector<std::string> Names(const ktFigureList& figures)
{
    std::vector<std::string> names;
    for (const auto& figure : figures)
        names.push_back(figure->name.utf8_string());
    return names;
}

class RemoteFigureRepositoryTest : public ::testing::Test
{
protected:
    RemoteFigureRepositoryTest()
    {
        SetGalleryServiceUrl(peer.BaseUrl());
        store.orbexMode = true;
        store.SetRetryPause([this] { ++pauses; });
    }

    // The one request the peer saw.
    LocalHttpRequest OnlyRequest() const
    {
        const std::vector<LocalHttpRequest> requests = peer.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? LocalHttpRequest() : requests.back();
    }

    GalleryPeer peer;
    ktRemoteFigureRepository store;
    int pauses = 0;
    RecordingNotifier notifier;
};

TEST_F(RemoteFigureRepositoryTest, OutsideServiceModeNothingIsSentAndNothingTouched)
{
    store.orbexMode = false;
    ktCategoryList categories;
    categories.push_back(std::make_unique<ktRepositoryCategory>());
    const ktRepositoryCategory* category = categories[0].get();
    ktFigureList figures;
    figures.push_back(Figure("Mine", kHash1));
    const ktRepositoryFigure* figure = figures[0].get();
    auto out = Figure("Out");
    const ktRepositoryFigure* outFigure = out.get();
    ktRepositoryHTTPConnection connection;

    const std::vector<std::pair<const char*, std::function<bool()>>> operations = {
        {"GetSubcategories", [&] { return store.GetSubcategories(categories, 5); }},
        {"GetFiguresInCategory", [&] { return store.GetFiguresInCategory(figures, 5); }},
        {"GetFigureWithId", [&] { return store.GetFigureWithId(out, 9); }},
        {"SearchFigures", [&] { return store.SearchFigures(figures, "circle"); }},
        {"TestConnection", [&] { return store.TestConnection(); }},
        {"GetAllCategories", [&] { return store.GetAllCategories(categories); }},
        {"FetchCategories", [&] { return store.FetchCategories(categories, connection, wxString(kCategoryList)); }},
        {"FetchFigures", [&] { return store.FetchFigures(figures, connection, wxString(kFigureList) + "5"); }},
    };
    for (const auto& [name, operation] : operations)
        EXPECT_TRUE(operation()) << name;
    EXPECT_EQ(peer.Connections(), 0);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].get(), category);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].get(), figure);
    EXPECT_EQ(figures[0]->name, "Mine");
    EXPECT_EQ(out.get(), outFigure);
}

TEST_F(RemoteFigureRepositoryTest, EachOperationSendsItsRequest)
{
    const std::string form = "application/x-www-form-urlencoded";
    const std::string figures = "<figures/>";
    struct Case
    {
        const char* name;
        std::function<bool(ktRemoteFigureRepository&)> operation;
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };
    const Case cases[] = {
        {"test", [](auto& s) { return s.TestConnection(); }, "GET", "/orbexAccess.php?mode=test", "text/xml", ""},
        {"subcategories", [](auto& s) { ktCategoryList v; return s.GetSubcategories(v, 5); }, "GET",
         kCategoryList + "5", "text/xml", ""},
        {"all categories", [](auto& s) { ktCategoryList v; return s.GetAllCategories(v); }, "GET", kCategoryList,
         "text/xml", ""},
        {"a figure", [](auto& s) { std::unique_ptr<ktRepositoryFigure> f; s.GetFigureWithId(f, 9); return true; },
         "GET", kFigureData + "9", "text/xml", ""},
        {"figures after two",
         [](auto& s) {
             ktFigureList v;
             v.push_back(Figure("A", kHash1));
             v.push_back(Figure("B", kHash2));
             return s.GetFiguresInCategory(v, 7);
         },
         "POST", kFigureList + "7", form, std::string("hashes=") + kHash1 + "%2C" + kHash2},
        {"figures after none", [](auto& s) { ktFigureList v; return s.GetFiguresInCategory(v, 7); }, "POST",
         kFigureList + "7", form, "hashes="},
        {"figures after codes that could break a query",
         [](auto& s) {
             ktFigureList v;
             v.push_back(Figure("A", "0123456789abcdef0123456789abcd\"'"));
             v.push_back(Figure("B", kHash2));
             v.push_back(Figure("C", "abc"));
             v.push_back(Figure("D", "0123456789ABCDEF0123456789ABCDEG"));
             v.push_back(Figure("E", ""));
             return s.GetFiguresInCategory(v, 7);
         },
         "POST", kFigureList + "7", form, std::string("hashes=") + kHash2},
        // "é?>" is C3 A9 3F 3E in UTF-8: "w6k/Pg==" in base64.
        {"a search", [](auto& s) { ktFigureList v; return s.SearchFigures(v, wxString::FromUTF8("\xc3\xa9?>")); },
         "POST", "/orbexSearch.php?q=w6k%2FPg%3D%3D", form, "hashes="},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GalleryPeer servedPeer;
        SetGalleryServiceUrl(servedPeer.BaseUrl());
        servedPeer.AnswerXml(c.path, c.method == "POST" ? figures : "<categories/>");
        servedPeer.AnswerXml("/orbexAccess.php?mode=test", "ok");
        EXPECT_TRUE(c.operation(store));
        const std::vector<LocalHttpRequest> requests = servedPeer.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, c.method);
        EXPECT_EQ(requests[0].path, c.path);
        EXPECT_EQ(requests[0].Header("Content-Type"), c.contentType);
        EXPECT_EQ(requests[0].body, c.body);
    }
}

TEST_F(RemoteFigureRepositoryTest, ACategoryReplyReplacesTheVectorsRecords)
{
    peer.AnswerXml(kCategoryList + "5", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><categories>"
                                        "<category id=\"12\" numFigures=\"3\"><name>Archimedes\xc2\x92s  </name>"
                                        "<fullPath>/Solids/</fullPath><image>" + Base64(PngText(8, 6)) + "</image>"
                                        "<subcategory id=\"4\"><subcategoryName>Sub</subcategoryName></subcategory>"
                                        "</category></categories>");
    ktCategoryList categories;
    categories.push_back(std::make_unique<ktRepositoryCategory>());
    categories.push_back(std::make_unique<ktRepositoryCategory>());
    ASSERT_TRUE(store.GetSubcategories(categories, 5));
    ASSERT_EQ(categories.size(), 1u);
    const ktRepositoryCategory& category = *categories[0];
    EXPECT_EQ(category.remoteId, 12);
    EXPECT_EQ(category.id, -1);
    EXPECT_EQ(category.numFigures, 3);
    EXPECT_EQ(category.name, "Archimedes's");
    EXPECT_EQ(category.fullPath, "/Solids/");
    EXPECT_EQ(category.picture.GetSize(), wxSize(8, 6));
    ASSERT_EQ(category.subcategories.size(), 1u);
    EXPECT_EQ(category.subcategories[0].id, 4);
    EXPECT_EQ(category.subcategories[0].name, "Sub");
}

TEST_F(RemoteFigureRepositoryTest, AttributesThatAreNotPlainDecimalsAreNotTaken)
{
    peer.AnswerXml(kCategoryList, "<categories>"
                                  "<category id=\"x12\" numFigures=\"-3\"><subcategory id=\"+4\"/></category>"
                                  "<category id=\"99999999999\" numFigures=\" 3\"/>"
                                  "<category id=\"2147483647\" numFigures=\"0\"/></categories>");
    ktCategoryList categories;
    ASSERT_TRUE(store.GetAllCategories(categories));
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0]->remoteId, -1);
    EXPECT_EQ(categories[0]->numFigures, -1);
    ASSERT_EQ(categories[0]->subcategories.size(), 1u);
    EXPECT_EQ(categories[0]->subcategories[0].id, 0);
    EXPECT_EQ(categories[1]->remoteId, -1);
    EXPECT_EQ(categories[1]->numFigures, -1);
    EXPECT_EQ(categories[2]->remoteId, 2147483647);
    EXPECT_EQ(categories[2]->numFigures, 0);

    peer.Answer(kFigureList + "1", XmlReply("<figures><figure id=\"1e3\"/><figure id=\"-7\"/></figures>"));
    ktFigureList figures;
    ASSERT_TRUE(store.GetFiguresInCategory(figures, 1));
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0]->remoteId, 0);
    EXPECT_EQ(figures[1]->remoteId, 0);
}

// The library's figures of a category, listed by the local store, with the service's merged in:
// the user's own "Circle" stays and is marked, the imported "Square" gives way to the service's.
TEST_F(RemoteFigureRepositoryTest, AFigureListMergesWithTheLocalLibrarysFigures)
{
    GalleryFile file;
    file.Execute(std::string("INSERT INTO figures (name, hashCode, userCreated, categoryId) VALUES "
                             "('Circle', '") + kHash1 + "', 1, 5), ('Square', '" + kHash2 + "', 0, 5);");
    ktLocalFigureRepository library(false, file.PathText());
    ktFigureList figures;
    ASSERT_TRUE(library.GetFiguresInCategory(figures, 5));
    ASSERT_EQ(Names(figures), (std::vector<std::string>{"Circle", "Square"}));

    peer.AnswerXml(kFigureList + "5", "<figures>" + FigureXml(21, "circle") + FigureXml(22, "SQUARE") +
                                          FigureXml(23, "Hexagon &amp;#x3b1;") + "</figures>");
    ASSERT_TRUE(store.GetFiguresInCategory(figures, 5));
    EXPECT_EQ(OnlyRequest().body, std::string("hashes=") + kHash1 + "%2C" + kHash2);
    EXPECT_EQ(Names(figures), (std::vector<std::string>{"Circle (local)", "SQUARE", "circle", "Hexagon \xce\xb1"}));
    EXPECT_EQ(figures[0]->remoteId, -1);
    EXPECT_TRUE(figures[0]->userCreated);
    EXPECT_EQ(figures[1]->remoteId, 22);
    EXPECT_FALSE(figures[1]->userCreated);
    EXPECT_EQ(figures[2]->remoteId, 21);
    EXPECT_EQ(figures[3]->remoteId, 23);
    EXPECT_EQ(figures[3]->fullPath, "/G/");
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(RemoteFigureRepositoryTest, AFigureComesWithItsDocumentDataAndThePictureAndTheGaugeEndsFull)
{
    std::string data = "<figure>\x01\x02";
    data += std::string(1, '\0') + "\xff</figure>";
    const std::string png = PngText(40, 30);
    peer.AnswerXml(kFigureData + "9", "<figureDetail><name>Angle &amp;#x3b1;</name><header>About &amp;#x3b2;</header>"
                                      "<footer>f</footer><hashCode>" + std::string(kHash1) + "</hashCode>"
                                      "<imageData>" + Base64(png) + "</imageData><figureData>\n" + Base64(data) +
                                      "\n</figureData></figureDetail>");
    wxFrame frame(nullptr, wxID_ANY, "gallery");
    wxGauge gauge(&frame, wxID_ANY, 100);
    store.progressGauge = &gauge;
    std::unique_ptr<ktRepositoryFigure> figure = Figure("old");
    ASSERT_TRUE(store.GetFigureWithId(figure, 9));
    EXPECT_EQ(gauge.GetValue(), 100);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->name, wxString::FromUTF8("Angle \xce\xb1"));
    EXPECT_EQ(figure->header, wxString::FromUTF8("About \xce\xb2"));
    EXPECT_EQ(figure->hashCode, kHash1);
    EXPECT_EQ(figure->remoteId, -1) << "a figure's detail carries no id";
    ASSERT_TRUE(figure->documentData);
    EXPECT_EQ(figure->documentData->GetFormat(), GetDocumentClipboardFormat());
    ASSERT_EQ(figure->documentData->GetSize(), data.size());
    EXPECT_EQ(std::memcmp(figure->documentData->GetData(), data.data(), data.size()), 0);
    EXPECT_EQ(figure->picture.GetSize(), wxSize(40, 30));
    ASSERT_EQ(figure->imageLength, static_cast<int>(png.size()));
    EXPECT_EQ(std::memcmp(figure->imageBytes.get(), png.data(), png.size()), 0);

    // A reply without a figure: false, and the figure held stays.
    peer.AnswerXml(kFigureData + "10", "<figures/>");
    const ktRepositoryFigure* held = figure.get();
    EXPECT_FALSE(store.GetFigureWithId(figure, 10));
    EXPECT_EQ(figure.get(), held);
}

TEST_F(RemoteFigureRepositoryTest, PicturesAreTakenOnlyAsCheckedPng)
{
    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    const struct
    {
        const char* name;
        std::string picture;
    } cases[] = {
        {"a GIF", Base64(gif)},
        {"no picture at all", "!!!!"},
        {"a PNG cut short", Base64(PngText(8, 8).substr(0, 40))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        peer.AnswerXml(kFigureList + "3", "<figures><figure id=\"1\"><name>F</name><thumbnail>" + c.picture +
                                              "</thumbnail></figure></figures>");
        ktFigureList figures;
        ASSERT_TRUE(store.GetFiguresInCategory(figures, 3));
        ASSERT_EQ(figures.size(), 1u);
        EXPECT_FALSE(figures[0]->picture.IsOk());
        EXPECT_FALSE(figures[0]->imageBytes);
        EXPECT_EQ(figures[0]->imageLength, 0);
    }
}

TEST_F(RemoteFigureRepositoryTest, MalformedOrRefusedRepliesLeaveNothingBehind)
{
    ktHttpRequest transport;
    transport.maxBytes = 4096;
    store.SetTransport(transport);
    const std::string big = "<categories>" + std::string(5000, ' ') + "<category id=\"1\"/></categories>";
    struct Case
    {
        const char* name;
        std::string reply;
        bool answered;
        std::size_t categories;
    };
    const Case cases[] = {
        {"a subcategory's name before any category",
         XmlReply("<categories><subcategoryName>x</subcategoryName><subcategory id=\"3\"/><name>n</name>"
                  "<category id=\"1\"/></categories>"),
         true, 1},
        {"a body beyond the cap", XmlReply(big), false, 2},
        {"a server error", XmlReply("<categories><category id=\"1\"/></categories>", "500 Internal Server Error"),
         false, 2},
        {"a redirect", "HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n", false, 2},
        {"a document type", XmlReply("<?xml version=\"1.0\"?><!DOCTYPE c [<!ENTITY e \"1\">]>"
                                     "<categories><category id=\"&e;\"/></categories>"),
         false, 2},
        {"XML cut short", XmlReply("<categories><category id=\"1\"/><category id=\"2\""), false, 2},
        {"text that is not UTF-8", XmlReply("<categories><category id=\"1\"><name>\xff\xfe</name></category>"),
         false, 2},
        {"an empty reply", XmlReply(""), false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        peer.Answer(kCategoryList + "1", c.reply);
        ktCategoryList categories;
        categories.push_back(std::make_unique<ktRepositoryCategory>());
        categories.push_back(std::make_unique<ktRepositoryCategory>());
        EXPECT_EQ(store.GetSubcategories(categories, 1), c.answered);
        ASSERT_EQ(categories.size(), c.categories);
        if (c.answered)
        {
            EXPECT_EQ(categories[0]->remoteId, 1);
            EXPECT_TRUE(categories[0]->subcategories.empty());
            EXPECT_TRUE(categories[0]->name.empty());
        }
    }

    // A figure list: a header before any figure is passed over; a failed reply still answers
    // true (the service was reached) and leaves the vector as it was.
    peer.Answer(kFigureList + "2", XmlReply("<figures><header>h</header><hashCode>x</hashCode>"
                                            "<figureData>AAAA</figureData><figure id=\"5\"/></figures>"));
    ktFigureList figures;
    ASSERT_TRUE(store.GetFiguresInCategory(figures, 2));
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_TRUE(figures[0]->header.empty());
    EXPECT_FALSE(figures[0]->documentData);
    peer.Answer(kFigureList + "2", XmlReply("<figures><figure id=\"6\"/></figures>", "500 Internal Server Error"));
    EXPECT_TRUE(store.GetFiguresInCategory(figures, 2));
    peer.Answer("/orbexSearch.php?q=eA%3D%3D", XmlReply("<figures><figure id=\"6\"/>"));
    EXPECT_FALSE(store.SearchFigures(figures, "x"));
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0]->remoteId, 5);
}

TEST_F(RemoteFigureRepositoryTest, ARefusedConnectionAsksWhetherToRetryAndGivesUpCleanly)
{
    SetGalleryServiceUrl("http://127.0.0.1:" + std::to_string(LocalHttpServer::RefusedPort()));
    {
        ScriptedDialogAnswers answers({kHtmlMessageSecondButton});
        answers.KeepPicture("gallery-connection-error.png");
        ktCategoryList categories;
        categories.push_back(std::make_unique<ktRepositoryCategory>());
        EXPECT_FALSE(store.GetSubcategories(categories, 5));
        EXPECT_EQ(categories.size(), 1u);
        EXPECT_EQ(pauses, 5);
        ASSERT_EQ(answers.Dialogs().size(), 1u);
        const ScriptedDialogAnswers::Shown& shown = answers.Dialogs()[0];
        EXPECT_EQ(shown.title, "Connection Error");
        EXPECT_NE(shown.message.Find("Please make sure:"), wxNOT_FOUND) << shown.message;
        EXPECT_NE(shown.message.Find("is unable to connect to the Orbex."), wxNOT_FOUND) << shown.message;
        EXPECT_EQ(shown.buttons, (std::map<int, wxString>{{kHtmlMessageFirstButton, "Yes"},
                                                          {kHtmlMessageSecondButton, "No"}}));
    }
    {
        ScriptedDialogAnswers answers({kHtmlMessageFirstButton, kHtmlMessageSecondButton});
        std::unique_ptr<ktRepositoryFigure> figure;
        EXPECT_FALSE(store.GetFigureWithId(figure, 1));
        EXPECT_FALSE(figure);
        EXPECT_EQ(pauses, 5 + 10) << "Yes gave a second round";
        EXPECT_EQ(answers.Dialogs().size(), 2u);
    }
}

TEST_F(RemoteFigureRepositoryTest, AnAddressThatMayNotBeUsedIsNeverTried)
{
    const char* const addresses[] = {"", "http://gallery.example", "ftp://127.0.0.1/", "https://127.0.0.1:1/?q=1",
                                     "https://user:secret@gallery.example", "not an address"};
    for (const char* address : addresses)
    {
        SCOPED_TRACE(address);
        SetGalleryServiceUrl(address);
        ScriptedDialogAnswers answers;
        ktCategoryList categories;
        EXPECT_FALSE(store.GetAllCategories(categories));
        ktFigureList figures;
        EXPECT_FALSE(store.GetFiguresInCategory(figures, 1));
        EXPECT_FALSE(store.TestConnection());
        EXPECT_EQ(pauses, 0);
        EXPECT_TRUE(answers.Dialogs().empty());
    }
    EXPECT_EQ(peer.Connections(), 0);
}

TEST(RepositoryConnection, TheRetryMessageShowsTheConfiguredAddressAsTextOnly)
{
    GetConfig(true)->Write(ktRepositoryHTTPConnection::kGalleryBaseUrlKey, "https://gallery.example/a&b/");
    ktRepositoryHTTPConnection connection;
    const wxString message = connection.GetRetryMessage();
    EXPECT_NE(message.Find("unable to connect to the Figure Gallery."), wxNOT_FOUND) << message;
    EXPECT_NE(message.Find("<a href=\"https://gallery.example/a&amp;b\">https://gallery.example/a&amp;b</a>"),
              wxNOT_FOUND)
        << message;
    EXPECT_EQ(message.Find("a&b"), wxNOT_FOUND);
    EXPECT_NE(message.Find("allow Plimsy to access"), wxNOT_FOUND) << message;
    connection.orbexMode = true;
    EXPECT_NE(connection.GetRetryMessage().Find("the Orbex."), wxNOT_FOUND);
}

TEST(RemoteFigureRepositoryOverHttps, ListsAndFetchesWithTheTestsAuthority)
{
    app_testing::LoopbackTlsServer server;
    ASSERT_TRUE(server.IsOk()) << server.Problem();
    const std::string data = "<figure/>";
    ASSERT_TRUE(server.Serve(kCategoryList + "5", "<categories><category id=\"12\"><name>Solids</name>"
                                                  "</category></categories>"));
    ASSERT_TRUE(server.Serve(kFigureData + "9", "<figureDetail><name>Cube</name><figureData>" + Base64(data) +
                                                "</figureData></figureDetail>"));
    SetGalleryServiceUrl(server.BaseUrl());
    ktRemoteFigureRepository store;
    store.orbexMode = true;
    int pauses = 0;
    store.SetRetryPause([&] { ++pauses; });
    ktHttpRequest transport;
    transport.caFile = server.AuthorityFile();
    store.SetTransport(transport);

    ktCategoryList categories;
    ASSERT_TRUE(store.GetSubcategories(categories, 5));
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]->remoteId, 12);
    EXPECT_EQ(categories[0]->name, "Solids");
    std::unique_ptr<ktRepositoryFigure> figure;
    ASSERT_TRUE(store.GetFigureWithId(figure, 9));
    EXPECT_EQ(figure->name, "Cube");
    ASSERT_TRUE(figure->documentData);
    EXPECT_EQ(std::string(static_cast<const char*>(figure->documentData->GetData()), figure->documentData->GetSize()),
              data);

    // Without the test's authority the certificate is not trusted: no connection is made.
    ScriptedDialogAnswers answers({kHtmlMessageSecondButton});
    ktRemoteFigureRepository untrusting;
    untrusting.orbexMode = true;
    untrusting.SetRetryPause([&] { ++pauses; });
    EXPECT_FALSE(untrusting.GetSubcategories(categories, 5));
    EXPECT_EQ(categories.size(), 1u);
    EXPECT_EQ(pauses, 5);
}

} // namespace file_RemoteFigureRepositoryTest
