#include "ui/toolkit/Base64Codec.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace file_Base64CodecTest {

namespace
{
std::string Decoded(const wxString& text)
{
    std::vector<unsigned char> buffer(Base64Codec::DecodedLength(text.length()) + 1);
    std::size_t size = buffer.size();
    EXPECT_TRUE(Base64Codec().DecodeToBuffer(text, buffer.data(), size));
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
}

TEST(Base64CodecTest, GroupsOfThreeTwoAndOneByteEncodeWithPadding)
{
    struct Case
    {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"Man", "TWFu"}, {"Ma", "TWE="}, {"M", "TQ=="}, {"", ""},
        {std::string("\0\xff\xfe\x01", 4), "AP/+AQ=="},
        {"any carnal pleasure.", "YW55IGNhcm5hbCBwbGVhc3VyZS4="},
    };
    const Base64Codec codec;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(codec.EncodeBytes(c.bytes.data(), static_cast<std::ptrdiff_t>(c.bytes.size())), c.text);
        EXPECT_EQ(Base64Codec::EncodedLength(c.bytes.size()), std::string(c.text).size());
        EXPECT_EQ(Decoded(c.text), c.bytes);
    }
    EXPECT_EQ(codec.EncodeBytes(nullptr, 3), "");
    EXPECT_EQ(codec.EncodeBytes("abc", -1), "");
    EXPECT_EQ(codec.EncodeBytes("abc", 0), "");
}

TEST(Base64CodecTest, LengthsFollowTheirFormulas)
{
    EXPECT_EQ(Base64Codec::EncodedLength(0), 0u);
    EXPECT_EQ(Base64Codec::EncodedLength(4), 8u);
    EXPECT_EQ(Base64Codec::DecodedLength(0), 0u);
    EXPECT_EQ(Base64Codec::DecodedLength(4), 3u);
    EXPECT_EQ(Base64Codec::DecodedLength(5), 6u);
}

TEST(Base64CodecTest, TextRoundTripsThroughItsUtf8Bytes)
{
    const Base64Codec codec;
    const wxString text = wxString::FromUTF8("Zo\xc3\xab \xe2\x82\xac");
    const wxString encoded = codec.EncodeText(text);
    EXPECT_EQ(encoded, "Wm/DqyDigqw=");
    EXPECT_EQ(codec.DecodeToText(encoded), text);
    // A NUL ends the text; bytes that are not UTF-8 give nothing.
    EXPECT_EQ(codec.DecodeToText(codec.EncodeBytes("ab\0cd", 5)), "ab");
    EXPECT_EQ(codec.DecodeToText(codec.EncodeBytes("\xff\xfe", 2)), "");
    EXPECT_EQ(codec.DecodeToText(""), "");
}

TEST(Base64CodecTest, TheBufferMustHoldTheBoundBeforeAnythingIsWritten)
{
    const Base64Codec codec;
    unsigned char buffer[4] = {9, 9, 9, 9};
    std::size_t size = 2;
    EXPECT_FALSE(codec.DecodeToBuffer("TWFu", buffer, size));
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(buffer[0], 9);
    size = 3;
    EXPECT_FALSE(codec.DecodeToBuffer("TWFu", nullptr, size));
    ASSERT_TRUE(codec.DecodeToBuffer("TWFu", buffer, size));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::string(buffer, buffer + 3), "Man");
    EXPECT_EQ(buffer[3], 9);

    // The cores answer their bounds and refuse a small capacity.
    char characters[8];
    EXPECT_EQ(Base64Encode(reinterpret_cast<const unsigned char*>("Man"), 3, nullptr, 0), 4u);
    EXPECT_EQ(Base64Encode(reinterpret_cast<const unsigned char*>("Man"), 3, characters, 3), 0u);
    EXPECT_EQ(Base64Decode(nullptr, 0, "TWFu", 4), 3u);
    EXPECT_EQ(Base64Decode(buffer, 2, "TWFu", 4), 0u);
}

TEST(Base64CodecTest, MalformedTextDecodesByTheSkippingRules)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"decoding stops after a padded group", "TWE=TWFu", "Ma"},
        {"two pads keep one byte", "TQ==TWFu", "M"},
        {"foreign characters are skipped", "T W-F_u\t", "Man"},
        {"a pad inside a group counts as zero", "TQ=u", std::string("M\0", 2) + "."},
        {"left-over symbols are dropped", "TWFuTW", "Man"},
        {"three pads hold no whole byte", "T===TWFu", ""},
        {"only foreign characters", "!!--**", ""},
        {"non-ASCII characters are foreign", "T\xc3\xa9WFu", "Man"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decoded(wxString::FromUTF8(c.text)), c.bytes);
        // The narrow core over the same bytes agrees with the codec's wide road.
        const std::string text = c.text;
        std::vector<unsigned char> out(Base64Codec::DecodedLength(text.size()));
        const std::size_t written = Base64Decode(out.data(), out.size(), text.data(), text.size());
        EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written)), c.bytes);
    }
}

TEST(Base64CodecTest, LineBreaksEvery76CharactersChangeNothing)
{
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>(i * 7 + 3);
    const wxString plain = Base64Codec().EncodeBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
    wxString wrapped;
    for (std::size_t at = 0; at < plain.length(); at += 76)
        wrapped += plain.Mid(at, 76) + "\r\n";
    EXPECT_EQ(Decoded(wrapped), bytes);
    EXPECT_EQ(Decoded(plain), bytes);
}

TEST(Base64CodecTest, AFileEncodesItsBytesAndAMissingFileGivesNothing)
{
    const wxString path = wxFileName::CreateTempFileName("base64");
    {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.Write("Man", 3));
    }
    EXPECT_EQ(Base64Codec().EncodeFile(path), "TWFu");
    wxRemoveFile(path);
    EXPECT_EQ(Base64Codec().EncodeFile(path), "");
}
} // namespace

}  // namespace file_Base64CodecTest
