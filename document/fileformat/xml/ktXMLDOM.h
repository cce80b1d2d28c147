#pragma once

// The DOM reading facility: parses a text into a document tree and walks it with a visitor.
// The MathML readers of the formula layer use it through the engine's view
// (engine/mathlayout/MathMLDOM.h), which InstallXMLDOMReader gives them.
//
// Its texts come from documents, the clipboard and annotations, so the parser is closed to
// everything but the text itself: a document type declaration is refused (so no DTD and no
// entity can be declared), nothing external is ever loaded, entity expansion is capped, the
// text is capped in length and a document that nests deeper than kMaxDepth is refused, so
// that the recursive walk and the readers' recursive builds stay within the stack. The
// builder stores an element's attributes in a list it searches on every insertion, so an
// element with more than kMaxAttributes of them is refused too. Depth and attributes are
// counted by one pass over the text before the builder sees it: a refused text costs a
// scan, never a tree. The text is handed over as UTF-16LE and the parser is told so,
// whatever its declaration says.

#include "engine/mathlayout/MathMLDOM.h"

#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMLSParser;
class DOMNode;
class SecurityManager;
XERCES_CPP_NAMESPACE_END

class ktXMLDOM : public XMLDOMReader, private XMLDOMAccess
{
public:
    using DOMVisitor = XMLDOMVisitor;

    // The deepest element nesting accepted; the root element is level 1.
    static constexpr int kMaxDepth = 1000;
    // The most attributes one element may carry; MathML's own carry a few each.
    static constexpr std::size_t kMaxAttributes = 256;
    // The longest text accepted, in characters.
    static constexpr std::size_t kMaxTextLength = 32u * 1024u * 1024u;
    // How many entity references one parse may expand.
    static constexpr unsigned kEntityExpansionLimit = 10000;

    ktXMLDOM();
    ~ktXMLDOM() override;
    ktXMLDOM(const ktXMLDOM&) = delete;
    ktXMLDOM& operator=(const ktXMLDOM&) = delete;

    // Releases every document the builder made, forgets the document and empties the message.
    void Reset();
    // Resets, then parses the text. False, with the reason in ErrorMessage, when it is not
    // well-formed XML, is refused as above, or no builder can be had; no document is then
    // held. True otherwise (the builder may still have made no document).
    bool Parse(const std::wstring& text) override;
    bool Walk(DOMVisitor& visitor) override;

    // The reason the last parse failed; empty after a success.
    const std::wstring& ErrorMessage() const { return message_; }

private:
    int NodeType(const void* node) const override;
    std::wstring TagName(const void* node) const override;
    bool Attribute(const void* node, const std::wstring& name, std::wstring& value) const override;
    const void* FirstChild(const void* node) const override;
    std::size_t ChildCount(const void* node) const override;
    const void* Child(const void* node, std::size_t index) const override;
    std::wstring Value(const void* node) const override;

    bool MakeBuilder();
    void WalkFrom(const xercesc::DOMNode* node, DOMVisitor& visitor) const;

    class ErrorRecorder;
    xercesc::DOMLSParser* builder_ = nullptr;
    std::unique_ptr<xercesc::SecurityManager> security_;
    std::unique_ptr<ErrorRecorder> errors_;
    xercesc::DOMDocument* document_ = nullptr;
    std::wstring message_;
};

// Initialises the XML parser library (once per process) and registers ktXMLDOM as the reader
// the engine's MathML entries use. Called at start-up; calling it again does no harm.
void InstallXMLDOMReader();
