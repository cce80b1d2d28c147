#pragma once

// The presentation MathML reader: turns presentation markup into a formula layout. It reads
// back what the layout writes (MUIObject::ToMathML): tokens, rows, fractions, roots, scripts,
// fences, tables, and sums and integrals built with "munderover" followed by their body in
// the same row. It is a visitor of a parsed document (MathMLDOM.h) that builds bottom-up on
// an object stack: tokens push texts; a structural element, when it ends, takes the objects
// its children left and pushes the node made of them.
//
// Input comes from documents and the clipboard. An element takes only objects its own
// children made (each record remembers the stack height at its start): a missing child is an
// empty text and never an object of a sibling; a "munderover" outside every row is ignored;
// each table keeps its own counters, its short rows are padded with empty cells and its
// grid is bounded. Elements whose content is a row by definition ("math", "msqrt", "mtd")
// join all their children into one; "mfenced" joins its children with commas between them.
// Unknown elements are transparent.

#include "engine/core/FormulaLayout.h"
#include "engine/mathlayout/MathMLDOM.h"

#include <map>
#include <string>
#include <vector>

// What an open element needs at its end.
class MathMLElementRecord
{
public:
    MathMLElementRecord() = default;
    explicit MathMLElementRecord(std::wstring name) : name_(std::move(name)) {}

    const std::wstring& Name() const { return name_; }
    // The value, or an empty text when the attribute is absent.
    std::wstring GetAttribute(const std::wstring& name) const;
    void SetAttribute(const std::wstring& name, const std::wstring& value) { attributes_[name] = value; }

    // The object count when the element started; it takes only objects above it.
    std::size_t base = 0;
    // A table's own counters and the rows its "mtr" children finished.
    std::vector<std::vector<KRMUIObject>> rows;

private:
    std::wstring name_;
    std::map<std::wstring, std::wstring> attributes_;
};

class KRMuiObjectVisitor : public XMLDOMVisitor
{
public:
    // The most cells one table may have; rows past it are dropped.
    static constexpr std::size_t kMaxTableCells = 65536;

    KRMuiObjectVisitor();

    void StartElement(const XMLDOMNode& element) override;
    void EndElement(const XMLDOMNode& element) override;

    // The result: an empty text until a "math" element ends.
    KRMUIObject GetResult() const { return result_; }

    // Removes and returns the last object; a new empty text when the stack is empty.
    KRMUIObject PopObject();
    // The object at the index, or a null handle past the count.
    KRMUIObject ObjectAt(std::size_t index) const;
    std::size_t ObjectCount() const { return objects_.size(); }

    void PushElementRecord(const MathMLElementRecord& record) { records_.push_back(record); }
    // Removes and returns the last record; an empty record when there is none.
    MathMLElementRecord PopElementRecord();

    // The innermost row's entry (removed); null when there is none.
    KRMUIObject PopPendingOperator();
    // Replaces the innermost row's entry; false when no row is open.
    bool SetPendingOperator(const KRMUIObject& object);

private:
    // Pops the objects above the record's base, in document order.
    std::vector<KRMUIObject> TakeChildren(const MathMLElementRecord& record);
    // Pops the last object above the record's base; a new empty text when there is none.
    KRMUIObject TakeLast(const MathMLElementRecord& record);
    void EndTable(MathMLElementRecord& table);

    std::vector<MathMLElementRecord> records_;
    std::vector<KRMUIObject> objects_;
    std::vector<KRMUIObject> pendingOperators_;
    KRMUIObject result_;
};
