// Fuzz target: the SAX reading layer over outside bytes, through the byte entry (the parser
// senses the encoding) and the string entry (the bytes read as UTF-8 text), with recording
// handlers for the names the seeds use. Besides not crashing, the calls must nest: every end a
// handler sees closes the innermost element it saw start, and a refused or broken text answers
// false with a reason.

#include "FuzzInput.h"
#include "document/fileformat/xml/ktXMLParser.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
class NestingHandler : public ktXMLHandler
{
public:
    explicit NestingHandler(std::vector<wxString>& open) : open_(open) {}
    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        open_.push_back(name);
        // Read as a reader would, an absent name included.
        for (const wchar_t* key : {L"id", L"name", L"value", L"absent"})
            (void)attributes[key].length();
    }
    void EndElement(const wxString& name, wxString text) override
    {
        if (open_.empty() || open_.back() != name)
            std::abort();
        open_.pop_back();
        (void)text.length();
    }

private:
    std::vector<wxString>& open_;
};

void Check(ktXMLParser& parser, bool read)
{
    if (!read && parser.ErrorMessage().empty())
        std::abort();
    if (read && !parser.ErrorMessage().empty())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartForFuzzing();
    static std::vector<wxString> open;
    static ktXMLParser* parser = [] {
        auto* made = new ktXMLParser();
        for (const wchar_t* name : {L"r", L"a", L"b", L"c", L"kt", L"document", L"point", L"text"})
            made->AddHandler(name, std::make_shared<NestingHandler>(open));
        return made;
    }();
    open.clear();
    Check(*parser, parser->ParseBuffer(data, size));
    open.clear();
    Check(*parser, parser->ParseString(WideFromUTF8(data, size)));
    return 0;
}
