// The picture and text box elements in the document text: text boxes whose HTML survives any
// number of round trips (the writer's layout around the CDATA section stays out of it, and an
// end marker inside it comes back), pictures written with their data and read back into an
// empty store, pictures without data that share one stored image or get a blank one, and
// paths, sizes and data from outside that must load nothing harmful.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/items/ktImageManager.h"
#include "document/testing/DisplayDoubles.h"
#include "document/items/ktResizeableBox.h"
#include "ui/toolkit/Base64Codec.h"
#include "ui/toolkit/RealGeometry.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <zlib.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace file_ktDocXmlBoxElementsTest
{
using namespace reader_testing;

template <class T>
std::vector<std::shared_ptr<T>> BoxesOf(ktDoc* document)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& item : document->GetItemSet()->GetItems())
        if (auto typed = std::dynamic_pointer_cast<T>(item))
            found.push_back(typed);
    return found;
}

// The document as a saved file holds it: with the pictures' data.
std::string WriteWithData(ktDoc& document)
{
    wxMemoryOutputStream memory;
    ktDocIO io;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        EXPECT_TRUE(io.WriteDocument(document, stream, false, false, true, true));
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A picture whose every pixel is told apart by its place: red from x, green from y.
wxImage Gradient(int width, int height)
{
    wxImage image(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.SetRGB(x, y, static_cast<unsigned char>(40 * x), static_cast<unsigned char>(60 * y), 200);
    return image;
}

// A folder of its own in the temporary folder, removed with what it holds.
struct ScratchFolder
{
    ScratchFolder()
    {
        char pattern[] = "/tmp/plimsy-boxes-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path = made ? made : "";
    }
    ~ScratchFolder()
    {
        for (const std::string& name : names)
            if (::unlink((path + "/" + name).c_str()) != 0)
                ::rmdir((path + "/" + name).c_str());
        ::rmdir(path.c_str());
    }
    std::string Add(const std::string& name)
    {
        names.push_back(name);
        return path + "/" + name;
    }
    std::string path;
    std::vector<std::string> names;
};

// The bytes of a PNG file that claims the size in its header and holds no picture data.
std::string ClaimingPng(std::uint32_t width, std::uint32_t height)
{
    std::string chunk = "IHDR";
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk += static_cast<char>((value >> shift) & 0xff);
    chunk += std::string("\x08\x02\x00\x00\x00", 5);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\x00\x00\x00\x0d", 4) + chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((crc >> shift) & 0xff);
    return bytes;
}

std::string PictureElement(const std::string& attributes, const std::string& content = "")
{
    return "<picture x=\"1\" y=\"2\" draw_index=\"0\" width=\"30\" height=\"20\" " + attributes + ">" + content +
           "</picture>\n";
}

class BoxFramework : public FigureRoundTrip
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        // Every test starts from an empty picture store.
        ktImageManager::DestroyInstance();
        FigureRoundTrip::SetUp();
    }
    void TearDown() override { ktImageManager::DestroyInstance(); }

    ktDoc* ReadInto(const std::string& text, bool wrap)
    {
        ktDoc* fresh = FreshDocument();
        EXPECT_NE(fresh, nullptr);
        if (!fresh)
            return nullptr;
        ktDocXmlParser reader(fresh, 0);
        EXPECT_TRUE(ReadText(fresh, reader, wrap ? DocumentText(text) : text));
        return fresh;
    }

    std::shared_ptr<ktText> AddText(const wxString& html)
    {
        std::weak_ptr<ktItem> box;
        document->AddText(box, wxRealRect(10, 20, 200, 80));
        auto text = std::dynamic_pointer_cast<ktText>(box.lock());
        if (text)
            text->SetHTML(html);
        return text;
    }
};

// --- text boxes ---

TEST_F(BoxFramework, ATextBoxsHtmlIsTheSameAfterEveryRoundTrip)
{
    const wxString texts[] = {
        "<html><body><p>Area <b>A</b> of the <i>square</i></p><p>second line</p></body></html>",
        // Stored as given: not HTML, with the line breaks and tabs of its own, and the CDATA end
        // marker inside.
        "\n\tplain text with ]]> inside\n\t",
        "",
    };
    for (const wxString& html : texts)
    {
        SCOPED_TRACE(html.ToStdString());
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        const auto text = AddText(html);
        ASSERT_TRUE(text);
        const wxString stored = text->text;

        RoundTrip trip;
        ASSERT_TRUE(RunChecked(trip));
        EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
        ktDoc* current = trip.d3;
        for (int round = 0; round < 5; ++round)
        {
            const auto boxes = BoxesOf<ktText>(current);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0]->text, stored) << "round " << round;
            EXPECT_EQ(boxes[0]->x, 10.0);
            EXPECT_EQ(boxes[0]->width, 200.0);
            current = ReadInto(WriteDocumentBytes(*current), false);
            ASSERT_NE(current, nullptr);
        }
    }
}

TEST_F(BoxFramework, ATextElementsContentIsItsCDataSectionOrElseItsPlainTextTrimmed)
{
    struct Case
    {
        const char* what;
        std::string content;
        wxString expected;
    };
    const Case cases[] = {
        {"a section between the groups and the end", "\n\t\t<text_properties text_colour=\"ff0000\"/>\n\t\t"
                                                     "<![CDATA[ keep  this ]]>\n\t",
         " keep  this "},
        {"two sections joined", "<![CDATA[a]]]]><![CDATA[>b]]>", "a]]>b"},
        {"plain text", "\n\t  hand written \n", "hand written"},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        ktDoc* read = ReadInto("<text x=\"1\" y=\"2\" draw_index=\"0\" width=\"3\" height=\"4\">" + each.content +
                                   "</text>\n",
                               true);
        ASSERT_NE(read, nullptr);
        const auto boxes = BoxesOf<ktText>(read);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->text, each.expected);
    }
}

// --- pictures ---

TEST_F(BoxFramework, APictureWrittenWithItsDataReadsBackIntoAnEmptyStore)
{
    const wxImage gradient = Gradient(5, 4);
    std::weak_ptr<ktItem> box;
    document->AddPictureFromImage(box, wxRealRect(3, 4, 50, 40), gradient);
    ASSERT_FALSE(box.expired());

    // Without data the round trip of the harness finds the picture in the store.
    RoundTrip trip;
    ASSERT_TRUE(RunChecked(trip));
    EXPECT_EQ(Narrowed(trip.t2), Narrowed(trip.t3));
    EXPECT_EQ(Narrowed(trip.t1).find("<![CDATA["), std::string::npos);

    const std::string saved = WriteWithData(*document);
    EXPECT_NE(Narrowed(saved).find("<![CDATA[iVBORw0KGgo"), std::string::npos);
    // Another run of the program: an empty store.
    ktImageManager::DestroyInstance();
    ktDoc* read = ReadInto(saved, false);
    ASSERT_NE(read, nullptr);
    const auto pictures = BoxesOf<ktPicture>(read);
    ASSERT_EQ(pictures.size(), 1u);
    const auto image = pictures[0]->GetImage();
    ASSERT_TRUE(image && image->IsOk());
    ASSERT_EQ(image->GetWidth(), 5);
    ASSERT_EQ(image->GetHeight(), 4);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
        {
            EXPECT_EQ(image->GetRed(x, y), 40 * x);
            EXPECT_EQ(image->GetGreen(x, y), 60 * y);
            EXPECT_EQ(image->GetBlue(x, y), 200);
        }
    // Read again and again, as undo and redo do: the store holds the picture once.
    const std::size_t entries = ktImageManager::GetInstance()->GetCount();
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(ReadInto(saved, false), nullptr);
    EXPECT_EQ(ktImageManager::GetInstance()->GetCount(), entries);
}

TEST_F(BoxFramework, APicturesMaskColourComesBack)
{
    wxImage masked = Gradient(4, 4);
    masked.SetMaskColour(40, 60, 200);
    std::weak_ptr<ktItem> box;
    document->AddPictureFromImage(box, wxRealRect(0, 0, 40, 40), masked);
    ktImageManager::GetInstance()->GetImage(std::dynamic_pointer_cast<ktPicture>(box.lock())->GetKey())
        ->SetMaskColour(40, 60, 200);
    const std::string saved = WriteWithData(*document);
    EXPECT_NE(Narrowed(saved).find("mask=\"283cc8\""), std::string::npos);
    ktImageManager::DestroyInstance();
    ktDoc* read = ReadInto(saved, false);
    ASSERT_NE(read, nullptr);
    const auto pictures = BoxesOf<ktPicture>(read);
    ASSERT_EQ(pictures.size(), 1u);
    const auto image = pictures[0]->GetImage();
    ASSERT_TRUE(image && image->HasMask());
    EXPECT_EQ(image->GetMaskRed(), 40);
    EXPECT_EQ(image->GetMaskGreen(), 60);
    EXPECT_EQ(image->GetMaskBlue(), 200);
}

TEST_F(BoxFramework, TwoPicturesWithoutDataUnderOneKeyShareOneStoredPicture)
{
    const wxString key = ktImageManager::GetInstance()->AddFromImage(Gradient(3, 3));
    ASSERT_FALSE(key.empty());
    const std::size_t entries = ktImageManager::GetInstance()->GetCount();
    const std::string attributes = "source_width=\"3\" source_height=\"3\" path=\"/no/such/file.png\" key=\"" +
                                   key.ToStdString() + "\"";
    ktDoc* read = ReadInto(PictureElement(attributes) + PictureElement(attributes), true);
    ASSERT_NE(read, nullptr);
    const auto pictures = BoxesOf<ktPicture>(read);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->GetKey(), key);
    EXPECT_EQ(pictures[1]->GetKey(), key);
    EXPECT_EQ(pictures[0]->GetImage(), pictures[1]->GetImage());
    EXPECT_EQ(ktImageManager::GetInstance()->GetCount(), entries);
}

// Answers every question with the answer set, and notes what it was asked.
class AnsweringNotifier : public RecordingNotifier
{
public:
    explicit AnsweringNotifier(int answer) : answer_(answer) {}
    int ShowMessage(const wxString& message, const wxString& caption, long style) override
    {
        RecordingNotifier::ShowMessage(message, caption, style);
        return answer_;
    }

private:
    int answer_;
};

// A picture element without data whose key is unknown takes the file its path names: at once
// when the file lies in the document's folder, else only when the user says yes to a question
// that names the file (asked once per file and read). Declined, the picture is a blank one.
TEST_F(BoxFramework, APictureWithoutDataTakesItsFileWhenItsKeyIsUnknown)
{
    ScratchFolder folder;
    const std::string path = folder.Add("gradient.png");
    ASSERT_TRUE(Gradient(6, 2).SaveFile(path, wxBITMAP_TYPE_PNG));
    const std::string element = PictureElement("source_width=\"6\" source_height=\"2\" path=\"" + path +
                                               "\" key=\"unknown\"");
    struct Case
    {
        const char* what;
        std::string source;  // the document's own file; empty for a text from no file
        int answer;
        std::size_t questions;
        bool taken;
    };
    const Case cases[] = {
        {"a text from no file, the user agrees", "", wxYES, 1, true},
        {"a text from no file, the user declines", "", wxNO, 1, false},
        {"a document in another folder, the user declines", "/elsewhere/figure.pz", wxNO, 1, false},
        {"a document in the picture's folder", folder.Add("figure.pz"), wxNO, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ktImageManager::DestroyInstance();
        AnsweringNotifier notifier(c.answer);
        ktDoc* read = FreshDocument();
        ASSERT_NE(read, nullptr);
        ktDocXmlParser reader(read, 0);
        reader.SetSourcePath(c.source);
        ASSERT_TRUE(ReadText(read, reader, DocumentText(element + element)));
        ASSERT_EQ(notifier.messages.size(), c.questions);
        if (c.questions > 0)
        {
            EXPECT_NE(notifier.messages[0].message.Find(wxString(path)), wxNOT_FOUND);
            EXPECT_TRUE(notifier.messages[0].style & wxYES_NO);
        }
        const auto pictures = BoxesOf<ktPicture>(read);
        ASSERT_EQ(pictures.size(), 2u);
        const auto image = pictures[0]->GetImage();
        ASSERT_TRUE(image && image->IsOk());
        EXPECT_EQ(image->GetGreen(3, 1), c.taken ? 60 : 255);
        EXPECT_EQ(pictures[0]->GetFileName() == wxString(path), c.taken);
    }
}

// The pictures one read takes, decoded or from the store, stay within the reader's pixel bound:
// past it the read stops with its own status and a message.
TEST_F(BoxFramework, ADocumentsPicturesStayWithinThePixelBoundOfOneRead)
{
    const wxString key = ktImageManager::GetInstance()->AddFromImage(Gradient(3, 3));
    ASSERT_FALSE(key.empty());
    const std::string picture = PictureElement("source_width=\"3\" source_height=\"3\" key=\"" +
                                               key.ToStdString() + "\"");
    for (const std::uint64_t bound : {std::uint64_t{18}, std::uint64_t{17}})
    {
        SCOPED_TRACE(bound);
        ktDoc* fresh = FreshDocument();
        ASSERT_NE(fresh, nullptr);
        ktDocXmlParser reader(fresh, 0);
        reader.SetCostBounds(ktDocXmlParser::kMaxItems, bound);
        const bool read = ReadText(fresh, reader, DocumentText(picture + picture));
        EXPECT_EQ(read, bound == 18);
        EXPECT_EQ(reader.GetStatus(), bound == 18 ? ktDocReadStatus::Read : ktDocReadStatus::TooLarge);
        EXPECT_EQ(reader.GetRefusal().empty(), bound == 18);
    }
}

// What the reader makes of a picture element that carries no good picture: a blank picture of
// its source size, or none (the box stays either way), and never a hang.
TEST_F(BoxFramework, PicturesFromOutsideLoadNothingHarmful)
{
    ScratchFolder folder;
    const std::string directory = folder.Add("a-folder");
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    const std::string fifo = folder.Add("a-pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = ClaimingPng(60000, 60000);
    const std::string hugeData = Base64Codec().EncodeBytes(huge.data(), static_cast<std::ptrdiff_t>(huge.size()))
                                     .ToStdString();
    struct Case
    {
        const char* what;
        std::string attributes;
        std::string content;
        int width;
        int height;
    };
    const Case cases[] = {
        {"a gone path: blank of the source size", "source_width=\"7\" source_height=\"5\" path=\"/gone.png\" key=\"k\"",
         "", 7, 5},
        {"a folder for a path", "source_width=\"7\" source_height=\"5\" path=\"" + directory + "\" key=\"k\"", "", 7,
         5},
        {"a pipe for a path", "source_width=\"7\" source_height=\"5\" path=\"" + fifo + "\" key=\"k\"", "", 7, 5},
        {"a device for a path", "source_width=\"7\" source_height=\"5\" path=\"/dev/zero\" key=\"k\"", "", 7, 5},
        {"a blank beyond the pixel cap", "source_width=\"60000\" source_height=\"60000\" path=\"\" key=\"k\"", "", 0,
         0},
        {"sizes overflowing together", "source_width=\"2147483647\" source_height=\"2147483647\" key=\"k\"", "", 0,
         0},
        {"no source size", "path=\"/gone.png\" key=\"k\"", "", 0, 0},
        {"negative source size", "source_width=\"-3\" source_height=\"5\" key=\"k\"", "", 0, 0},
        {"data that is no base64", "source_width=\"7\" source_height=\"5\" key=\"k\"",
         "<![CDATA[this is %%% not base64 at all!]]>", 0, 0},
        {"data of a PNG claiming 60000 by 60000 pixels", "source_width=\"7\" source_height=\"5\" key=\"k\"",
         "<![CDATA[" + hugeData + "]]>", 0, 0},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        ktDoc* read = ReadInto(PictureElement(each.attributes, each.content), true);
        ASSERT_NE(read, nullptr);
        const auto pictures = BoxesOf<ktPicture>(read);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0]->width, 30.0);
        const auto image = pictures[0]->GetImage();
        if (each.width == 0)
        {
            EXPECT_FALSE(image && image->IsOk());
            continue;
        }
        ASSERT_TRUE(image && image->IsOk());
        EXPECT_EQ(image->GetWidth(), each.width);
        EXPECT_EQ(image->GetHeight(), each.height);
        EXPECT_EQ(image->GetRed(0, 0), 255);
    }
}
} // namespace file_ktDocXmlBoxElementsTest
