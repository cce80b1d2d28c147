#pragma once

// The read-only view of a parsed XML document through which the MathML readers walk it.
//
// The engine does not parse XML: the XML reading layer above it (ktXMLDOM in
// document/fileformat/xml) implements XMLDOMReader over its parser and registers a maker at
// start-up. So the readers here depend only on this header, and the engine on no layer above
// it. Without a registered maker a MathML entry stops the program (the start-up was not run)
// rather than answering that the text is not XML.
//
// A node is a small value: a pointer into the reader's document and the reader's access
// object. It is valid while the reader holds that document, which is for the whole walk.

#include <cstddef>
#include <memory>
#include <string>

class XMLDOMNode;

// What a reader answers about its own nodes; the node pointers are the reader's.
class XMLDOMAccess
{
public:
    virtual ~XMLDOMAccess() = default;
    virtual int NodeType(const void* node) const = 0;
    virtual std::wstring TagName(const void* node) const = 0;
    virtual bool Attribute(const void* node, const std::wstring& name, std::wstring& value) const = 0;
    virtual const void* FirstChild(const void* node) const = 0;
    virtual std::size_t ChildCount(const void* node) const = 0;
    virtual const void* Child(const void* node, std::size_t index) const = 0;
    virtual std::wstring Value(const void* node) const = 0;
};

class XMLDOMNode
{
public:
    // The node types of the DOM that the readers tell apart; every other kind is Other.
    enum Type : int
    {
        Other = 0,
        Element = 1,
        Text = 3,
    };

    // No node.
    XMLDOMNode() = default;
    XMLDOMNode(const void* node, const XMLDOMAccess* access) : node_(node), access_(node ? access : nullptr) {}

    explicit operator bool() const { return node_ != nullptr; }
    // Other for no node.
    int NodeType() const { return node_ ? access_->NodeType(node_) : Other; }
    // An element's tag name; empty for other nodes.
    std::wstring TagName() const { return node_ ? access_->TagName(node_) : std::wstring(); }
    // The attribute's value; false, and `value` left as it was, when the element has none.
    bool Attribute(const std::wstring& name, std::wstring& value) const
    {
        return node_ && access_->Attribute(node_, name, value);
    }
    XMLDOMNode FirstChild() const { return node_ ? XMLDOMNode(access_->FirstChild(node_), access_) : XMLDOMNode(); }
    std::size_t ChildCount() const { return node_ ? access_->ChildCount(node_) : 0; }
    // No node at or past the count.
    XMLDOMNode Child(std::size_t index) const
    {
        return node_ ? XMLDOMNode(access_->Child(node_, index), access_) : XMLDOMNode();
    }
    // A text node's text; empty for an element.
    std::wstring Value() const { return node_ ? access_->Value(node_) : std::wstring(); }

    friend bool operator==(const XMLDOMNode& a, const XMLDOMNode& b) { return a.node_ == b.node_; }

private:
    const void* node_ = nullptr;
    const XMLDOMAccess* access_ = nullptr;
};

// The walk's visitor. For every node in document order: EnterNode; StartElement for an element
// or EnterText for a text node; the node's children the same way; EndElement or LeaveText;
// LeaveNode. All do nothing here.
class XMLDOMVisitor
{
public:
    virtual ~XMLDOMVisitor() = default;
    virtual void EnterNode(const XMLDOMNode&) {}
    virtual void LeaveNode(const XMLDOMNode&) {}
    virtual void StartElement(const XMLDOMNode&) {}
    virtual void EndElement(const XMLDOMNode&) {}
    virtual void EnterText(const XMLDOMNode&) {}
    virtual void LeaveText(const XMLDOMNode&) {}
};

// Parses a text into a document it keeps, and walks that document.
class XMLDOMReader
{
public:
    virtual ~XMLDOMReader() = default;
    // True when the text is well-formed XML that the reader accepts; the previous document is
    // released first.
    virtual bool Parse(const std::wstring& text) = 0;
    // False, without any visitor call, when no document is held or it has no root element;
    // otherwise walks from the root element and answers true.
    virtual bool Walk(XMLDOMVisitor& visitor) = 0;
};

using XMLDOMReaderMaker = std::unique_ptr<XMLDOMReader> (*)();

// Registers the process-wide maker (null unregisters).
void RegisterXMLDOMReaderMaker(XMLDOMReaderMaker maker);
// A new reader from the registered maker; stops the program when none is registered.
std::unique_ptr<XMLDOMReader> MakeXMLDOMReader();
