#include "document/fileformat/xml/ktXMLParser.h"

#include "document/fileformat/xml/XMLParserLibrary.h"
#include "document/fileformat/xml/XMLStrings.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLDocumentHandler.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/AttributeList.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <string>

using namespace xercesc;

namespace
{
// Thrown by the callbacks to end a parse the layer refuses; the reason is recorded first.
struct Refused
{
};

const XMLCh kBufferId[] = {u'0', 0};
const XMLCh kUTF16LE[] = u"UTF-16LE";

wxString Decimal(std::size_t value)
{
    return wxString(std::to_wstring(value));
}

// Reads the regular file at the path, refusing anything else (a directory, a device, a FIFO,
// a socket) and any file longer than the limit, without blocking on any of them.
bool ReadRegularFile(const wxString& path, std::size_t limit, std::string& bytes, wxString& message)
{
    const wxScopedCharBuffer name = path.fn_str();
    struct stat info{};
    if (!name.data() || name.length() == 0 || ::stat(name.data(), &info) != 0)
    {
        message = L"The file \"" + path + L"\" cannot be found.";
        return false;
    }
    // Checked before opening as well, so that no device is ever opened.
    if (!S_ISREG(info.st_mode))
    {
        message = L"\"" + path + L"\" is not a regular file.";
        return false;
    }
    const int file = ::open(name.data(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0)
    {
        message = L"The file \"" + path + L"\" cannot be opened.";
        return false;
    }
    // The name may have been made to lead elsewhere since; what counts is what was opened.
    bool ok = ::fstat(file, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok)
        message = L"\"" + path + L"\" is not a regular file.";
    const auto tooLong = [&] {
        message = L"The file \"" + path + L"\" is longer than " + Decimal(limit) + L" bytes.";
        return false;
    };
    if (ok && static_cast<std::uintmax_t>(info.st_size) > limit)
        ok = tooLong();
    // The file may grow while it is read: one byte past the limit is enough to refuse it.
    std::size_t size = 0;
    bytes.assign(ok ? static_cast<std::size_t>(info.st_size) + 1 : 0, '\0');
    while (ok && size < bytes.size())
    {
        const ssize_t got = ::read(file, bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            ok = false;
            message = L"The file \"" + path + L"\" cannot be read.";
        }
        if (got <= 0)
            break;
        size += static_cast<std::size_t>(got);
        if (size == bytes.size() && size <= limit)
            bytes.resize(std::min(limit + 1, 2 * bytes.size()));
    }
    ::close(file);
    bytes.resize(size);
    if (ok && size > limit)
        ok = tooLong();
    return ok;
}
} // namespace

// The parser's callbacks. The document-handler ones keep the text state and call the
// registered handlers; the error-handler ones record the first fatal error, after which the
// parser stops by itself. Warnings and recoverable errors keep the library's behaviour: they
// are ignored.
class ktXMLParser::SAXHandler : public HandlerBase
{
public:
    explicit SAXHandler(ktXMLParser* owner) : owner_(owner) {}

    void Clear()
    {
        failed_ = false;
        owner_->text_.clear();
        owner_->cdata_.clear();
        owner_->open_ = 0;
    }
    bool Failed() const { return failed_; }

    // Records the reason and ends the parse.
    [[noreturn]] void Refuse(const wxString& message)
    {
        owner_->Fail(message);
        failed_ = true;
        throw Refused();
    }

    void startDocument() override { Clear(); }

    void startElement(const XMLCh* const name, AttributeList& attributes) override
    {
        ktXMLParser& owner = *owner_;
        if (owner.open_ >= static_cast<std::size_t>(ktXMLDOM::kMaxDepth))
            Refuse(L"The XML nests deeper than " + Decimal(ktXMLDOM::kMaxDepth) + L" elements.");
        const XMLSize_t count = attributes.getLength();
        if (count > ktXMLDOM::kMaxAttributes)
            Refuse(L"An XML element has more than " + Decimal(ktXMLDOM::kMaxAttributes) + L" attributes.");

        if (owner.saved_.size() == owner.open_)
            owner.saved_.emplace_back();
        owner.saved_[owner.open_].swap(owner.text_);
        owner.text_.clear();
        if (owner.savedCData_.size() == owner.open_)
            owner.savedCData_.emplace_back();
        owner.savedCData_[owner.open_].swap(owner.cdata_);
        owner.cdata_.clear();
        ++owner.open_;

        // Held for the calls, so a handler that clears the table stays alive until it returns.
        const std::shared_ptr<const Registration> found = owner.Find(name);
        if (!found)
            return;
        owner.FillAttributes(*found, attributes);
        wxStringToStringHashMap& map = found->attributes;
        found->handler->Reset();
        found->handler->StartElement(found->name, map);
    }

    void endElement(const XMLCh* const name) override
    {
        ktXMLParser& owner = *owner_;
        if (const std::shared_ptr<const Registration> found = owner.Find(name))
            found->handler->EndElement(found->name, WxStringFromUTF16(owner.text_.data(), owner.text_.size()));
        if (owner.open_ == 0)
        {
            owner.text_.clear();
            owner.cdata_.clear();
            return;
        }
        --owner.open_;
        owner.text_.swap(owner.saved_[owner.open_]);
        owner.cdata_.swap(owner.savedCData_[owner.open_]);
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override
    {
        owner_->text_.append(chars, length);
    }

    void fatalError(const SAXParseException& error) override
    {
        if (failed_)
            return;
        failed_ = true;
        owner_->Fail(L"Line " + Decimal(error.getLineNumber()) + L", column " + Decimal(error.getColumnNumber()) +
                     L": " + WxStringFromXMLCh(error.getMessage()));
    }

private:
    ktXMLParser* owner_;
    bool failed_ = false;
};

// The parser's advanced document handler, called beside the SAX callbacks: only its character
// call is used, which tells the text of a CDATA section apart from the character data around
// it. The SAX callbacks keep the element stack; this adds to the innermost element's CDATA text.
class ktXMLParser::CDataWatcher : public XMLDocumentHandler
{
public:
    explicit CDataWatcher(ktXMLParser* owner) : owner_(owner) {}

    void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override
    {
        if (cdataSection)
            owner_->cdata_.append(chars, length);
    }
    void docComment(const XMLCh* const) override {}
    void docPI(const XMLCh* const, const XMLCh* const) override {}
    void endDocument() override {}
    void endElement(const XMLElementDecl&, const unsigned int, const bool, const XMLCh* const) override {}
    void endEntityReference(const XMLEntityDecl&) override {}
    void ignorableWhitespace(const XMLCh* const, const XMLSize_t, const bool) override {}
    void resetDocument() override {}
    void startDocument() override {}
    void startElement(const XMLElementDecl&, const unsigned int, const XMLCh* const, const RefVectorOf<XMLAttr>&,
                      const XMLSize_t, const bool, const bool) override
    {
    }
    void startEntityReference(const XMLEntityDecl&) override {}
    void XMLDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}

private:
    ktXMLParser* owner_;
};

namespace
{
// The library's SAX parser has no switch that refuses a document type declaration, but with
// a DTD handler installed it reports the declaration here, before it reads any internal
// subset or asks for an external one; the parse ends at that point.
class DoctypeRefusingParser : public SAXParser
{
public:
    explicit DoctypeRefusingParser(ktXMLParser::SAXHandler& callbacks) : callbacks_(callbacks) {}

    void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                     const bool) override
    {
        callbacks_.Refuse(L"The XML has a document type declaration, which is not accepted.");
    }

private:
    ktXMLParser::SAXHandler& callbacks_;
};
} // namespace

ktXMLParser::ktXMLParser()
{
    StartXMLParserLibrary();
    security_ = std::make_unique<SecurityManager>();
    security_->setEntityExpansionLimit(ktXMLDOM::kEntityExpansionLimit);
    callbacks_ = std::make_unique<SAXHandler>(this);
    cdataWatcher_ = std::make_unique<CDataWatcher>(this);
    MakeSAXParser();
}

ktXMLParser::~ktXMLParser() = default;

void ktXMLParser::MakeSAXParser()
{
    parser_.reset();
    auto parser = std::make_unique<DoctypeRefusingParser>(*callbacks_);
    parser->setValidationScheme(SAXParser::Val_Never);
    parser->setDoNamespaces(false);
    parser->setDoSchema(false);
    parser->setLoadExternalDTD(false);
    parser->setDisableDefaultEntityResolution(true);
    parser->setSecurityManager(security_.get());
    parser->setExitOnFirstFatalError(true);
    parser->setDocumentHandler(callbacks_.get());
    parser->setErrorHandler(callbacks_.get());
    parser->setDTDHandler(callbacks_.get());
    parser->installAdvDocHandler(cdataWatcher_.get());
    parser_ = std::move(parser);
}

void ktXMLParser::AddHandler(const wxString& name, std::shared_ptr<ktXMLHandler> handler)
{
    handlers_[UTF16FromWide(name.ToStdWstring())] =
        std::make_shared<const Registration>(name, std::move(handler));
}

wxString ktXMLParser::GetCDataText() const
{
    return WxStringFromUTF16(cdata_.data(), cdata_.size());
}

void ktXMLParser::ClearHandlers()
{
    handlers_.clear();
}

std::shared_ptr<const ktXMLParser::Registration> ktXMLParser::Find(const char16_t* name) const
{
    if (handlers_.empty())
        return nullptr;
    const auto found = handlers_.find(std::u16string_view(name));
    return found == handlers_.end() ? nullptr : found->second;
}

const wxStringToStringHashMap::value_type* ktXMLParser::AttributeEntry(const char16_t* name)
{
    const std::u16string_view key(name);
    auto found = attributeNames_.find(key);
    if (found != attributeNames_.end())
        return &found->second;
    // Names come from outside: the table stops growing at its cap.
    if (attributeNames_.size() >= kMaxRememberedNames)
        return nullptr;
    const wxStringToStringHashMap::value_type entry(WxStringFromUTF16(key.data(), key.size()), wxString());
    return &attributeNames_.emplace(std::u16string(key), entry).first->second;
}

void ktXMLParser::FillAttributes(const Registration& registration, AttributeList& attributes)
{
    wxStringToStringHashMap& map = registration.attributes;
    const XMLSize_t count = attributes.getLength();
    // The same names as the element before: only the values change. An element never
    // carries a name twice, so finding every one of them means the names are the same.
    bool same = map.size() == count;
    for (XMLSize_t i = 0; same && i < count; ++i)
    {
        const wxStringToStringHashMap::value_type* entry = AttributeEntry(attributes.getName(i));
        const auto found = entry ? map.find(entry->first) : map.end();
        if (found == map.end())
        {
            same = false;
            break;
        }
        wxString value = WxStringFromXMLCh(attributes.getValue(i));
        found->second.swap(value);
    }
    if (same)
        return;
    map.clear();
    for (XMLSize_t i = 0; i < count; ++i)
    {
        wxString value = WxStringFromXMLCh(attributes.getValue(i));
        const XMLCh* name = attributes.getName(i);
        if (const wxStringToStringHashMap::value_type* entry = AttributeEntry(name))
            map.insert(*entry).first->second.swap(value);
        else
            map[WxStringFromXMLCh(name)].swap(value);
    }
}

void ktXMLParser::ForgetAttributes()
{
    for (const auto& [name, registration] : handlers_)
        if (!registration->attributes.empty())
            registration->attributes.clear();
}

void ktXMLParser::Begin()
{
    message_.clear();
    callbacks_->Clear();
}

void ktXMLParser::Fail(const wxString& message)
{
    if (message_.empty())
        message_ = message.empty() ? wxString(L"The XML could not be read.") : message;
}

bool ktXMLParser::ParseFile(const wxString& path)
{
    Begin();
    std::string bytes;
    if (!ReadRegularFile(path, kMaxInputBytes, bytes, message_))
        return false;
    return ParseBytes(bytes.data(), bytes.size(), nullptr);
}

bool ktXMLParser::ParseBuffer(const void* bytes, std::size_t count)
{
    Begin();
    if (count > kMaxInputBytes)
    {
        Fail(L"The XML is longer than " + Decimal(kMaxInputBytes) + L" bytes.");
        return false;
    }
    return ParseBytes(bytes, count, nullptr);
}

bool ktXMLParser::ParseString(const wxString& text)
{
    Begin();
    if (text.length() > ktXMLDOM::kMaxTextLength)
    {
        Fail(L"The XML text is longer than " + Decimal(ktXMLDOM::kMaxTextLength) + L" characters.");
        return false;
    }
    // The encoded bytes with their own length (a character above U+FFFF takes two units),
    // encoded as UTF16LEBytesFromWide does, from the string's own characters.
    std::string bytes;
    AppendUTF16LEBytes(text.wc_str(), text.length(), bytes);
    return ParseBytes(bytes.data(), bytes.size(), kUTF16LE);
}

bool ktXMLParser::ParseBytes(const void* bytes, std::size_t count, const char16_t* encoding)
{
    static const XMLByte kNothing = 0;
    MemBufInputSource source(count ? static_cast<const XMLByte*>(bytes) : &kNothing, count, kBufferId, false);
    // The bytes outlive the parse: the parser reads them where they are.
    source.setCopyBufToStream(false);
    if (encoding)
        source.setEncoding(encoding);
    return Parse(source);
}

bool ktXMLParser::Parse(const InputSource& source)
{
    try
    {
        parser_->parse(source);
    }
    catch (const Refused&)
    {
    }
    catch (const OutOfMemoryException&)
    {
        Fail(L"Out of memory while reading the XML.");
        // The library leaves its parser marked as parsing after this one: make a new one.
        MakeSAXParser();
    }
    catch (const XMLException& e)
    {
        Fail(WxStringFromXMLCh(e.getMessage()));
    }
    catch (const SAXException& e)
    {
        Fail(WxStringFromXMLCh(e.getMessage()));
    }
    catch (const std::exception& e)
    {
        Fail(L"Reading the XML failed: " + wxString::FromUTF8(e.what()));
    }
    catch (...)
    {
        Fail(L"Reading the XML failed.");
    }
    ForgetAttributes();
    if (!message_.empty() || callbacks_->Failed())
    {
        Fail(wxString());
        return false;
    }
    return true;
}
