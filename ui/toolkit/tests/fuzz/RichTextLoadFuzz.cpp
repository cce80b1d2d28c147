// Fuzz target: a text item's formatted text from a document, loaded as the text image loads it
// (a half-transparent item). Whatever the bytes, loading answers true or false, and every text
// colour the loader set carries the item's alpha.

#include "ui/toolkit/wxRichTextXMLHandlerEx.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <cstdint>
#include <cstdlib>

namespace
{
void CheckAlpha(const wxRichTextObject& object)
{
    const wxColour colour = object.GetAttributes().GetTextColour();
    if (colour.IsOk() && colour.Alpha() != 77)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static wxInitializer toolkit;
    static const bool quiet = [] {
        wxLog::EnableLogging(false);
        return true;
    }();
    (void)quiet;

    wxRichTextXMLHandlerEx handler;
    handler.SetAlpha(77);
    wxRichTextBuffer buffer;
    wxMemoryInputStream stream(data, size);
    handler.LoadFile(&buffer, stream);
    for (const wxRichTextObject* child : buffer.GetChildren())
        if (const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(child))
        {
            CheckAlpha(*paragraph);
            for (const wxRichTextObject* run : paragraph->GetChildren())
                if (dynamic_cast<const wxRichTextPlainText*>(run))
                    CheckAlpha(*run);
        }
    return 0;
}
