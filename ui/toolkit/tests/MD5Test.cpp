#include "ui/toolkit/MD5.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace file_MD5Test {

namespace
{
TEST(MD5Test, DigestsAreTheStandardOnesInLowerCaseHex)
{
    struct Case
    {
        const char* text;
        const char* digest;
    };
    // RFC 1321's test suite.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MD5OfString(c.text), c.digest);
        wxMemoryInputStream stream(c.text, std::strlen(c.text));
        EXPECT_EQ(MD5OfStream(stream), c.digest);
    }
}

TEST(MD5Test, TheContextTakesBytesInAnyPiecesAndWritesIntoEitherBuffer)
{
    MD5Context context;
    context.Add("message ", 8);
    context.Add("", 0);
    context.Add("digest", 6);
    char text[33];
    EXPECT_EQ(MD5HexDigest(context, text), text);
    EXPECT_STREQ(text, "f96b697d7cb7938d525a2f31aaf161d0");

    // Finishing starts the context again.
    context.Add("abc", 3);
    char* allocated = MD5HexDigest(context, nullptr);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "900150983cd24fb0d6963f7d28e17f72");
    std::free(allocated);
}

TEST(MD5Test, AStreamOfExactlyTwoChunksIsDigestedWhole)
{
    std::vector<unsigned char> bytes(204800);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 31 + i / 256);
    MD5Context whole;
    whole.Add(bytes.data(), bytes.size());
    char expected[33];
    MD5HexDigest(whole, expected);

    // The last byte alone changes the digest, so a lost chunk end would show.
    MD5Context shorter;
    shorter.Add(bytes.data(), bytes.size() - 1);
    char without[33];
    MD5HexDigest(shorter, without);
    ASSERT_STRNE(expected, without);

    wxMemoryInputStream memory(bytes.data(), bytes.size());
    EXPECT_EQ(MD5OfStream(memory), expected);

    const wxString path = wxFileName::CreateTempFileName("md5");
    {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.Write(bytes.data(), bytes.size()));
    }
    EXPECT_EQ(MD5OfFile(path), expected);
    wxFileInputStream file(path);
    EXPECT_EQ(MD5OfStream(file), expected);
    wxRemoveFile(path);
}

TEST(MD5Test, AStreamThatCannotBeReadGivesNothing)
{
    wxFileInputStream missing("/nonexistent/plimsy/file");
    EXPECT_EQ(MD5OfStream(missing), "");
    EXPECT_EQ(MD5OfFile("/nonexistent/plimsy/file"), "");
    // A folder opens but cannot be read.
    EXPECT_EQ(MD5OfFile(wxFileName::GetTempDir()), "");
    wxMemoryInputStream empty("", 0);
    EXPECT_EQ(MD5OfStream(empty), "d41d8cd98f00b204e9800998ecf8427e");
}
} // namespace

}  // namespace file_MD5Test
