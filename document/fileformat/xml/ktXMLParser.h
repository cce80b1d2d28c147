#pragma once

// The SAX reading layer: every XML input of the program (documents, the clipboard, view
// settings, command scripts, update and gallery replies, test suites) is read through it. A
// reader registers one handler (ktXMLHandler.h) per element name and parses a file, a byte
// buffer or a string. While the parser scans the text, an element whose name has a handler
// gets Reset and StartElement with its attributes when it starts, and EndElement with its own
// character content when it ends; an element without one is passed over, but its children are
// still read. The layer knows nothing of what it reads: each reader brings its handlers and
// the state they share.
//
// Its inputs come from anywhere, so the parser is closed to everything but the bytes it is
// given and holds the limits of the DOM reader (ktXMLDOM), from the same constants: a document
// type declaration ends the parse (so no DTD and no entity is ever declared), nothing external
// is ever loaded, entity expansion is capped, an element nested deeper than
// ktXMLDOM::kMaxDepth or carrying more than ktXMLDOM::kMaxAttributes attributes ends the parse,
// and the input is capped in length before it is read. A file is read by the layer itself, as
// a regular file within the cap, never handed to the parser by name.
//
// A parse answers true when it reached the end without a fatal error, and false otherwise,
// with the reason in ErrorMessage; nothing thrown inside it, by the parser or by a handler,
// leaves it. The calls handlers received before the error stand: a reader that must not keep
// half a document rolls back itself.
//
// ParseBuffer and ParseFile let the parser sense the encoding (a byte order mark, the
// declaration, or the UTF-16LE pattern of "<?"); ParseString hands over the text as UTF-16LE
// and tells the parser so, whatever the declaration says.
//
// A parser runs on the calling thread and is not re-entrant: a handler must not start another
// parse on the parser that calls it. It may add or clear handlers while a parse runs; a
// handler that drops its own registration stays alive until its call returns.

#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/fileformat/xml/ktXMLHandler.h"

#include <wx/string.h>
#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class AttributeList;
class InputSource;
class SAXParser;
class SecurityManager;
XERCES_CPP_NAMESPACE_END

class ktXMLParser
{
public:
    // The most bytes ParseBuffer and ParseFile take: the UTF-16 size of the longest text the
    // DOM reader and ParseString accept.
    static constexpr std::size_t kMaxInputBytes = 2 * ktXMLDOM::kMaxTextLength;

    ktXMLParser();
    virtual ~ktXMLParser();
    ktXMLParser(const ktXMLParser&) = delete;
    ktXMLParser& operator=(const ktXMLParser&) = delete;

    // The handler of the elements of that name (compared exactly, case-sensitively); one
    // registered earlier under the name is released.
    void AddHandler(const wxString& name, std::shared_ptr<ktXMLHandler> handler);
    // From then on every element is passed over, also in the parse that is running.
    void ClearHandlers();

    // Reads the regular file at the path (within kMaxInputBytes) and parses its bytes.
    bool ParseFile(const wxString& path);
    // The bytes are neither copied nor kept.
    bool ParseBuffer(const void* bytes, std::size_t count);
    // At most ktXMLDOM::kMaxTextLength characters.
    bool ParseString(const wxString& text);

    // Why the last parse failed; empty after a success.
    const wxString& ErrorMessage() const { return message_; }

    // While a handler's EndElement runs: the text of the CDATA sections directly inside the
    // ending element, joined in their order, without the character data around them. A
    // reader whose element holds one text in a CDATA section takes it from here, so that the
    // line breaks and indentation a writer puts between the element's children stay out.
    wxString GetCDataText() const;

    class SAXHandler;
    class CDataWatcher;

private:
    struct Registration
    {
        Registration(const wxString& name, std::shared_ptr<ktXMLHandler> handler)
            : name(name), handler(std::move(handler))
        {
        }
        wxString name;
        std::shared_ptr<ktXMLHandler> handler;
        // The map handed to the handler, kept from one element of the name to the next:
        // elements of one name mostly carry the same attributes, and then only the values
        // change. Emptied when a parse ends.
        mutable wxStringToStringHashMap attributes;
    };
    // Looked up by the parser's UTF-16 name, so finding an element's handler converts nothing.
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>()(name); }
    };
    using HandlerTable =
        std::unordered_map<std::u16string, std::shared_ptr<const Registration>, NameHash, std::equal_to<>>;

    void MakeSAXParser();
    // Every parse starts with a clear error and empty text state; the handlers stay.
    void Begin();
    bool ParseBytes(const void* bytes, std::size_t count, const char16_t* encoding);
    bool Parse(const xercesc::InputSource& source);
    void Fail(const wxString& message);
    // Fills the registration's map with the element's attributes and nothing else.
    void FillAttributes(const Registration& registration, xercesc::AttributeList& attributes);
    // So that no map keeps a document's values once its parse has ended.
    void ForgetAttributes();
    std::shared_ptr<const Registration> Find(const char16_t* name) const;
    // The attribute map's entry for the name, with an empty value: the map's node is made
    // from it in one copy, and the names a reader meets again and again are converted once.
    // Null once kMaxRememberedNames names are remembered.
    const wxStringToStringHashMap::value_type* AttributeEntry(const char16_t* name);

    // The parser refers to the security manager and the callbacks, so it is declared after
    // them and goes first.
    std::unique_ptr<xercesc::SecurityManager> security_;
    std::unique_ptr<SAXHandler> callbacks_;
    std::unique_ptr<CDataWatcher> cdataWatcher_;
    std::unique_ptr<xercesc::SAXParser> parser_;
    HandlerTable handlers_;
    // The character content collected since the innermost open element started (in the
    // parser's UTF-16, converted only for a handler), and the texts of the elements around it.
    // The saved texts keep their buffers from one element to the next.
    std::u16string text_;
    std::vector<std::u16string> saved_;
    // The same for the CDATA sections alone.
    std::u16string cdata_;
    std::vector<std::u16string> savedCData_;
    std::size_t open_ = 0;
    static constexpr std::size_t kMaxRememberedNames = 1024;
    std::unordered_map<std::u16string, wxStringToStringHashMap::value_type, NameHash, std::equal_to<>>
        attributeNames_;
    wxString message_;
};
