// The elements of the document as a whole: the document's type, read into a document and
// refusing a paste of the other type, and the default settings of every display kind, written
// and read back.

#include "ReaderTesting.h"
#include "RoundTripHarness.h"
#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktPoint.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>

namespace file_ktDocXmlDocumentElementsTest
{
using namespace reader_testing;

class DocumentElements : public ReaderFramework
{
protected:
    std::size_t PointCount(ktDoc* document) const
    {
        std::size_t count = 0;
        for (const auto& item : Items(document))
            count += dynamic_cast<ktPoint*>(item.get()) ? 1 : 0;
        return count;
    }
};

std::string TypedText(const char* type)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kt><document name=\"\" id=\"0\" ") + type +
           " title=\"\">\n<point id=\"1\" x=\"1\" y=\"2\"/>\n</document></kt>\n";
}

TEST_F(DocumentElements, ATextMakesTheDocumentItsTypeAndAPasteOfTheOtherTypeIsRefused)
{
    struct Case
    {
        const char* type;
        int documentKind; // of the target before the read
        int mergeMode;
        bool read;
        int status;
        int kindAfter;
    };
    const Case cases[] = {
        {"type=\"graph\"", 0, 0, true, ktDocReadStatus::Read, 1},
        {"type=\"geometry\"", 1, 0, true, ktDocReadStatus::Read, 0},
        {"type=\"Graph\"", 1, 0, true, ktDocReadStatus::Read, 0},
        {"", 1, 0, true, ktDocReadStatus::Read, 0},
        {"type=\"graph\"", 0, 1, false, ktDocReadStatus::GraphIntoGeometry, 0},
        {"type=\"geometry\"", 1, 1, false, ktDocReadStatus::GeometryIntoGraph, 1},
        {"type=\"graph\"", 1, 1, true, ktDocReadStatus::Read, 1},
        {"type=\"geometry\"", 0, 1, true, ktDocReadStatus::Read, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.type) + " into kind " + std::to_string(test.documentKind) + " merge " +
                     std::to_string(test.mergeMode));
        ktDoc* document = FreshDocument();
        ASSERT_NE(document, nullptr);
        document->documentKind = test.documentKind;
        ktDocXmlParser reader(document, test.mergeMode);
        EXPECT_EQ(ReadText(document, reader, TypedText(test.type)), test.read);
        EXPECT_EQ(reader.GetStatus(), test.status);
        EXPECT_EQ(document->documentKind, test.kindAfter);
        // A refused paste reads nothing past the document element.
        EXPECT_EQ(PointCount(document), test.read ? 1u : 0u);
    }
}

// The default settings as the writer writes them, inside a document text.
std::string DefaultSettingsText(ktDoc& document)
{
    wxMemoryOutputStream memory;
    ktDocIO io;
    {
        wxUnicodeOutputStream text(memory, io.GetConverter(), false);
        wxXmlOutputStream stream(&text);
        stream.StartElement("kt");
        stream.StartElement("document");
        stream.WriteAttribute("type", "geometry");
        io.WriteDefaultSettings(document, stream);
        stream.EndElement();
        stream.EndElement();
    }
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

TEST_F(DocumentElements, TheDefaultSettingsOfEveryKindReadBackAsWritten)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    const std::string text = DefaultSettingsText(*document);
    ktDocXmlParser reader(document, 0);
    ASSERT_TRUE(ReadText(document, reader, text));
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
    {
        SCOPED_TRACE(kind);
        const auto displayKind = static_cast<ktDisplayKind>(kind);
        const ktDisplayProperties expected(ktDisplayProperties(), displayKind);
        const ktDisplayProperties read = reader.GetFileDefaultProperties(displayKind);
        // A kind whose defaults write any group reads them back as set.
        EXPECT_EQ(read.GetMask() != 0, GroupsText(expected, displayKind) != GroupsText(ktDisplayProperties(), displayKind));
        EXPECT_EQ(GroupsText(read, displayKind), GroupsText(expected, displayKind));
    }
    // Nothing of it reaches the items or the program's defaults.
    EXPECT_TRUE(Items(document).empty());
}

TEST_F(DocumentElements, ASettingsIndexOutsideTheKindsIsIgnoredAndOneThatDoesNotReadKeepsTheKindBefore)
{
    ktDoc* document = FreshDocument();
    ASSERT_NE(document, nullptr);
    ktDocXmlParser reader(document, 0);
    ASSERT_TRUE(ReadText(document, reader,
                         DocumentText("<settings index=\"40\"><line_properties color=\"00ff00\"/></settings>\n"
                                      "<settings index=\"-1\"><line_properties color=\"00ff00\"/></settings>\n"
                                      "<settings index=\"3\"><line_properties color=\"112233\"/></settings>\n"
                                      "<settings index=\"x\"><line_properties width=\"4\"/></settings>\n")));
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        if (kind != 3)
        {
            EXPECT_EQ(reader.GetFileDefaultProperties(static_cast<ktDisplayKind>(kind)).GetMask(), 0u) << kind;
        }
    // The element whose index does not read replaced kind 3's record with its own.
    const ktDisplayProperties three = reader.GetFileDefaultProperties(static_cast<ktDisplayKind>(3));
    EXPECT_EQ(three.GetLineWidth(static_cast<ktDisplayKind>(3)), 4);
    EXPECT_FALSE(three.IsSet(DisplayFlag::LineColour));
}
} // namespace file_ktDocXmlDocumentElementsTest
