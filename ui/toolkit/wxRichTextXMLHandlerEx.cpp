#include "ui/toolkit/wxRichTextXMLHandlerEx.h"

#include "ui/toolkit/PictureCheck.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <expat.h>

#include <vector>

namespace
{
// Gives the object's explicit text colour the alpha; an object without one is left alone.
void ApplyAlpha(wxRichTextObject& object, unsigned char alpha)
{
    wxRichTextAttr attributes = object.GetAttributes();
    const wxColour colour = attributes.GetTextColour();
    if (!colour.IsOk())
        return;
    attributes.SetTextColour(wxColour(colour.Red(), colour.Green(), colour.Blue(), alpha));
    object.SetAttributes(attributes);
}

struct DepthCount
{
    XML_Parser parser;
    int depth = 0;
    bool tooDeep = false;
};

void XMLCALL StartElement(void* data, const XML_Char*, const XML_Char**)
{
    auto& count = *static_cast<DepthCount*>(data);
    if (++count.depth > wxRichTextXMLHandlerEx::kMaxDepth)
    {
        count.tooDeep = true;
        XML_StopParser(count.parser, XML_FALSE);
    }
}

void XMLCALL EndElement(void* data, const XML_Char*)
{
    --static_cast<DepthCount*>(data)->depth;
}

// The nesting does not depend on what the characters are, so an encoding the parser does not
// know is read byte for byte: the count then reaches as far as the toolkit's reader, which
// knows more encodings, would.
int XMLCALL AnyEncoding(void*, const XML_Char*, XML_Encoding* info)
{
    for (int i = 0; i < 256; ++i)
        info->map[i] = i;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// Whether the XML nests more than kMaxDepth elements up to its end or its first error.
bool NestsTooDeeply(const void* bytes, std::size_t size)
{
    DepthCount count{XML_ParserCreate(nullptr)};
    if (!count.parser)
        return true;
    XML_SetUserData(count.parser, &count);
    XML_SetElementHandler(count.parser, StartElement, EndElement);
    XML_SetUnknownEncodingHandler(count.parser, AnyEncoding, nullptr);
    // Fed in pieces, since the parser takes an int length.
    const auto* next = static_cast<const char*>(bytes);
    std::size_t left = size;
    constexpr std::size_t kPiece = 1 << 20;
    do
    {
        const std::size_t piece = std::min(left, kPiece);
        left -= piece;
        const bool last = left == 0;
        if (XML_Parse(count.parser, next, static_cast<int>(piece), last) != XML_STATUS_OK)
            break;
        next += piece;
    } while (left > 0);
    XML_ParserFree(count.parser);
    return count.tooDeep;
}

// Removes every picture whose bytes the picture check refuses, or whose declared type is not
// the format the check read, from the object and the objects inside it; the toolkit would
// decode them unchecked when the text is laid out. The nesting was bounded before loading.
// The first refusal's reason is kept in problem.
void DropUncheckedPictures(wxRichTextCompositeObject& parent, wxString& problem)
{
    std::vector<wxRichTextObject*> refused;
    for (wxRichTextObject* child : parent.GetChildren())
    {
        if (auto* picture = dynamic_cast<wxRichTextImage*>(child))
        {
            const wxRichTextImageBlock& block = picture->GetImageBlock();
            PictureFormat format = PictureFormat::unknown;
            wxString reason;
            bool usable = CheckPictureBytes(block.GetData(), block.GetDataSize(), format, reason);
            if (usable && PictureBitmapType(format) != block.GetImageType())
            {
                usable = false;
                reason = _("The picture cannot be opened: its data are not in the format expected.");
            }
            if (usable)
                continue;
            refused.push_back(child);
            if (problem.empty())
                problem = reason;
        }
        else if (auto* composite = dynamic_cast<wxRichTextCompositeObject*>(child))
        {
            DropUncheckedPictures(*composite, problem);
        }
    }
    for (wxRichTextObject* child : refused)
        parent.RemoveChild(child, true);
}

// The toolkit asserts on some damaged attribute values (a colour of one hex digit) and then
// reads on; for document bytes that is bad input, not a fault of the program.
class QuietAsserts
{
public:
    QuietAsserts() : previous_(wxSetAssertHandler(nullptr)) {}
    ~QuietAsserts() { wxSetAssertHandler(previous_); }
    QuietAsserts(const QuietAsserts&) = delete;
    QuietAsserts& operator=(const QuietAsserts&) = delete;

private:
    wxAssertHandler_t previous_;
};
} // namespace

bool wxRichTextXMLHandlerEx::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream)
{
    if (!buffer)
        return false;
    // Read into storage that doubles as it grows: a memory output stream grows by each
    // write's few kilobytes, copying everything so far every time, which under the address
    // sanitizer (whose reallocation always copies) took half a minute for a 4 MB text.
    std::vector<char> bytes;
    char piece[1 << 16];
    while (stream.Read(piece, sizeof piece).LastRead() > 0)
        bytes.insert(bytes.end(), piece, piece + stream.LastRead());
    const void* start = bytes.data();
    const std::size_t size = bytes.size();

    bool loaded = false;
    if (NestsTooDeeply(start, size))
    {
        wxLogError(_("The formatted text is nested more than %d levels deep and was not read."), kMaxDepth);
        buffer->ResetAndClearCommands();
    }
    else
    {
        wxMemoryInputStream in(start, size);
        const QuietAsserts quiet;
        loaded = wxRichTextXMLHandler::DoLoadFile(buffer, in);
        wxString problem;
        DropUncheckedPictures(*buffer, problem);
        if (!problem.empty())
            wxLogError(_("A picture in the formatted text was left out. %s"), problem);
    }

    for (wxRichTextObject* child : buffer->GetChildren())
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        ApplyAlpha(*paragraph, alpha_);
        for (wxRichTextObject* run : paragraph->GetChildren())
            if (dynamic_cast<wxRichTextPlainText*>(run))
                ApplyAlpha(*run, alpha_);
    }
    return loaded;
}
