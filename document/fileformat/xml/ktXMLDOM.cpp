#include "document/fileformat/xml/ktXMLDOM.h"

#include "document/fileformat/xml/XMLParserLibrary.h"
#include "document/fileformat/xml/XMLStrings.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <string_view>
#include <vector>

using namespace xercesc;

// Keeps the first error the parser reports and stops the parse there: a text that is not
// well-formed is refused whole.
class ktXMLDOM::ErrorRecorder : public DOMErrorHandler
{
public:
    bool handleError(const DOMError& error) override
    {
        if (error.getSeverity() == DOMError::DOM_SEVERITY_WARNING)
            return true;
        if (!failed)
        {
            failed = true;
            message = WideFromXMLCh(error.getMessage());
        }
        return false;
    }

    bool failed = false;
    std::wstring message;
};

namespace
{
const DOMNode* AsNode(const void* node)
{
    return static_cast<const DOMNode*>(node);
}

// The deepest element nesting under the node, counted without recursion so that the count
// itself is safe on any input; stops as soon as it passes the limit.
int ElementDepth(const DOMNode* root, int limit)
{
    int deepest = 0;
    int depth = 0;
    const DOMNode* node = root;
    while (node)
    {
        if (node->getNodeType() == DOMNode::ELEMENT_NODE)
        {
            ++depth;
            if (depth > deepest)
                deepest = depth;
            if (deepest > limit)
                return deepest;
            if (const DOMNode* child = node->getFirstChild())
            {
                node = child;
                continue;
            }
            --depth;
        }
        while (node && node != root && !node->getNextSibling())
        {
            node = node->getParentNode();
            if (node && node->getNodeType() == DOMNode::ELEMENT_NODE)
                --depth;
        }
        if (!node || node == root)
            break;
        node = node->getNextSibling();
    }
    return deepest;
}

enum class Shape
{
    ok,
    tooDeep,
    tooManyAttributes
};

// One pass over the text that finds its tags and counts each start tag's attributes (by
// their "=" outside quoted values) and the nesting of elements. It knows just enough XML to
// find the tags: comments, CDATA sections and processing instructions are skipped whole,
// and a quoted value may hold ">". Whether the text is well-formed is the parser's to say;
// on a text the parser accepts, the counts are exact.
Shape ScanShape(std::wstring_view text, int maxDepth, std::size_t maxAttributes)
{
    // Plain loops over the characters: most tags are a few characters apart, where a library
    // search per tag would cost more than the loop.
    const std::size_t end = text.size();
    std::size_t at = 0;
    auto skipPast = [&](std::wstring_view closing) {
        const std::size_t found = text.find(closing, at);
        at = found == std::wstring_view::npos ? end : found + closing.size();
    };
    int depth = 0;
    while (at < end)
    {
        if (text[at++] != L'<')
            continue;
        const wchar_t first = at < end ? text[at] : 0;
        if (first == L'!' && text.substr(at, 3) == L"!--")
        {
            at += 3;
            skipPast(L"-->");
        }
        else if (first == L'!' && text.substr(at, 8) == L"![CDATA[")
        {
            at += 8;
            skipPast(L"]]>");
        }
        else if (first == L'?')
        {
            skipPast(L"?>");
        }
        else if (first == L'!' || first == L'/')
        {
            if (first == L'/' && depth > 0)
                --depth;
            while (at < end && text[at++] != L'>')
            {
            }
        }
        else
        {
            std::size_t attributes = 0;
            wchar_t last = 0;
            while (at < end && text[at] != L'>')
            {
                const wchar_t c = text[at++];
                if (c == L'"' || c == L'\'')
                {
                    while (at < end && text[at++] != c)
                    {
                    }
                }
                else if (c == L'=' && ++attributes > maxAttributes)
                {
                    return Shape::tooManyAttributes;
                }
                last = c;
            }
            ++at;
            // An empty element sits one level down as well, without opening it.
            if (depth >= maxDepth)
                return Shape::tooDeep;
            if (last != L'/')
                ++depth;
        }
    }
    return Shape::ok;
}
} // namespace

ktXMLDOM::ktXMLDOM() = default;

ktXMLDOM::~ktXMLDOM()
{
    Reset();
    if (builder_)
        builder_->release();
}

void ktXMLDOM::Reset()
{
    if (builder_)
        builder_->resetDocumentPool();
    document_ = nullptr;
    message_.clear();
}

bool ktXMLDOM::MakeBuilder()
{
    if (builder_)
        return true;
    StartXMLParserLibrary();
    static const XMLCh kLS[] = {chLatin_L, chLatin_S, chNull};
    auto* implementation = dynamic_cast<DOMImplementationLS*>(DOMImplementationRegistry::getDOMImplementation(kLS));
    if (!implementation)
        return false;
    builder_ = implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr);
    if (!builder_)
        return false;

    security_ = std::make_unique<SecurityManager>();
    security_->setEntityExpansionLimit(kEntityExpansionLimit);
    errors_ = std::make_unique<ErrorRecorder>();

    DOMConfiguration* config = builder_->getDomConfig();
    auto set = [config](const XMLCh* name, bool value) {
        if (config->canSetParameter(name, value))
            config->setParameter(name, value);
    };
    set(XMLUni::fgDOMDisallowDoctype, true);
    set(XMLUni::fgXercesLoadExternalDTD, false);
    set(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    set(XMLUni::fgDOMValidate, false);
    set(XMLUni::fgXercesSchema, false);
    set(XMLUni::fgXercesSchemaExternalSchemaLocation, false);
    set(XMLUni::fgDOMNamespaces, false);
    set(XMLUni::fgDOMComments, true);
    set(XMLUni::fgDOMCDATASections, true);
    config->setParameter(XMLUni::fgXercesSecurityManager, security_.get());
    config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler*>(errors_.get()));
    return true;
}

bool ktXMLDOM::Parse(const std::wstring& text)
{
    Reset();
    if (text.size() > kMaxTextLength)
    {
        message_ = L"The XML text is longer than " + std::to_wstring(kMaxTextLength) + L" characters.";
        return false;
    }
    switch (ScanShape(text, kMaxDepth, kMaxAttributes))
    {
    case Shape::ok:
        break;
    case Shape::tooDeep:
        message_ = L"The XML nests deeper than " + std::to_wstring(kMaxDepth) + L" elements.";
        return false;
    case Shape::tooManyAttributes:
        message_ = L"An XML element has more than " + std::to_wstring(kMaxAttributes) + L" attributes.";
        return false;
    }
    try
    {
        if (!MakeBuilder())
        {
            message_ = L"No XML DOM builder is available.";
            return false;
        }
        std::string bytes = UTF16LEBytesFromWide(text);
        static const XMLCh kSystemId[] = {chDigit_0, chNull};
        static const XMLCh kEncoding[] = {chLatin_U, chLatin_T, chLatin_F, chDash,   chDigit_1,
                                          chDigit_6, chLatin_L, chLatin_E, chNull};
        auto* memory = new MemBufInputSource(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), kSystemId,
                                             false);
        memory->setEncoding(kEncoding);
        Wrapper4InputSource input(memory, true);

        errors_->failed = false;
        errors_->message.clear();
        DOMDocument* document = builder_->parse(&input);
        if (errors_->failed)
        {
            Reset();
            message_ = errors_->message.empty() ? L"The text is not well-formed XML." : errors_->message;
            return false;
        }
        // The scan counted the depth already; this walk keeps the recursive walk safe even
        // if the two ever read a text differently.
        if (document && document->getDocumentElement() &&
            ElementDepth(document->getDocumentElement(), kMaxDepth) > kMaxDepth)
        {
            Reset();
            message_ = L"The XML nests deeper than " + std::to_wstring(kMaxDepth) + L" elements.";
            return false;
        }
        document_ = document;
        return true;
    }
    catch (const XMLException& e)
    {
        Reset();
        message_ = WideFromXMLCh(e.getMessage());
    }
    catch (const DOMException& e)
    {
        Reset();
        message_ = WideFromXMLCh(e.getMessage());
    }
    catch (const OutOfMemoryException&)
    {
        Reset();
        message_ = L"Out of memory while parsing the XML.";
    }
    catch (...)
    {
        Reset();
    }
    return false;
}

bool ktXMLDOM::Walk(DOMVisitor& visitor)
{
    if (!document_ || !document_->getDocumentElement())
        return false;
    WalkFrom(document_->getDocumentElement(), visitor);
    return true;
}

// Recursion depth is bounded by the nesting that Parse accepted.
void ktXMLDOM::WalkFrom(const DOMNode* node, DOMVisitor& visitor) const
{
    for (; node; node = node->getNextSibling())
    {
        XMLDOMNode view(node, this);
        short type = node->getNodeType();
        visitor.EnterNode(view);
        if (type == DOMNode::ELEMENT_NODE)
            visitor.StartElement(view);
        else if (type == DOMNode::TEXT_NODE)
            visitor.EnterText(view);
        if (const DOMNode* child = node->getFirstChild())
            WalkFrom(child, visitor);
        if (type == DOMNode::ELEMENT_NODE)
            visitor.EndElement(view);
        else if (type == DOMNode::TEXT_NODE)
            visitor.LeaveText(view);
        visitor.LeaveNode(view);
    }
}

int ktXMLDOM::NodeType(const void* node) const
{
    switch (AsNode(node)->getNodeType())
    {
    case DOMNode::ELEMENT_NODE:
        return XMLDOMNode::Element;
    case DOMNode::TEXT_NODE:
        return XMLDOMNode::Text;
    default:
        return XMLDOMNode::Other;
    }
}

std::wstring ktXMLDOM::TagName(const void* node) const
{
    const DOMNode* n = AsNode(node);
    if (n->getNodeType() != DOMNode::ELEMENT_NODE)
        return std::wstring();
    return WideFromXMLCh(static_cast<const DOMElement*>(n)->getTagName());
}

bool ktXMLDOM::Attribute(const void* node, const std::wstring& name, std::wstring& value) const
{
    const DOMNode* n = AsNode(node);
    if (n->getNodeType() != DOMNode::ELEMENT_NODE)
        return false;
    std::u16string key = UTF16FromWide(name);
    const DOMAttr* attribute = static_cast<const DOMElement*>(n)->getAttributeNode(key.c_str());
    if (!attribute)
        return false;
    value = WideFromXMLCh(attribute->getValue());
    return true;
}

const void* ktXMLDOM::FirstChild(const void* node) const
{
    return AsNode(node)->getFirstChild();
}

std::size_t ktXMLDOM::ChildCount(const void* node) const
{
    return AsNode(node)->getChildNodes()->getLength();
}

const void* ktXMLDOM::Child(const void* node, std::size_t index) const
{
    return AsNode(node)->getChildNodes()->item(index);
}

std::wstring ktXMLDOM::Value(const void* node) const
{
    return WideFromXMLCh(AsNode(node)->getNodeValue());
}

namespace
{
std::unique_ptr<XMLDOMReader> MakeReader()
{
    return std::make_unique<ktXMLDOM>();
}
} // namespace

void InstallXMLDOMReader()
{
    StartXMLParserLibrary();
    RegisterXMLDOMReaderMaker(&MakeReader);
}
