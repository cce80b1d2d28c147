#pragma once

// The engine's one generic sequence: a circular singly linked list of untyped pointers that
// keeps only its last node, so adding at either end costs the same. Typed lists derive from
// it and decide who owns the elements.

#include "engine/core/BlockCache.h"
#include "engine/core/Order.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

class KRList;
class KRReadFile;
class KRWriteFile;
class KRMUIObject;
class SymScalar;
class SymScalarComparison;
struct ExpressionOutputOptions;
template <class T>
class RefCountHandle;

// One link of a list. The last node's successor is the first node.
struct KRListNode
{
    KRListNode* next = nullptr;
    void* data = nullptr;

    // Links come and go with every list operand; a thread keeps the freed ones (BlockCache.h).
    static void* operator new(std::size_t size)
    {
        return size == sizeof(KRListNode) ? BlockCache<sizeof(KRListNode)>::Take() : ::operator new(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        if (size == sizeof(KRListNode))
            BlockCache<sizeof(KRListNode)>::Give(block);
        else
            ::operator delete(block, size);
    }
};

// Three-way order on list elements.
class EntityComparison
{
public:
    virtual ~EntityComparison() = default;
    virtual Order Compare(void* a, void* b) = 0;
};

// Says whether a merge may go on past two elements that compare equal.
class EqualElementsCheck
{
public:
    virtual ~EqualElementsCheck() = default;
    virtual bool MayStandEitherWay(void* a, void* b) = 0;
};

// Sorts the elements stably by merging the runs they already stand in, neighbours first: a
// list made of a few sorted pieces one after the other (the terms of several sorted sums)
// sorts in a few linear passes instead of n log n comparisons. equalMet tells whether some
// comparison answered Equal; with stopAtEqual, or when the check refuses the pair, the sort
// gives up there, answering false and leaving data in no particular order. Every pair that
// ends up side by side has been compared, so a sort that met no equal pair had none.
bool MergeSortedRuns(std::vector<void*>& data, EntityComparison& comparison, bool stopAtEqual, bool& equalMet,
                     EqualElementsCheck* check = nullptr);

// Orders list elements that are heap SymScalars by a scalar comparison it does not own.
class SymScalarAsEntityComparison : public EntityComparison
{
public:
    explicit SymScalarAsEntityComparison(SymScalarComparison& comparison) : comparison_(&comparison) {}
    Order Compare(void* a, void* b) override;

private:
    SymScalarComparison* comparison_;
};

// A walk over a list, built on the stack. Valid while the list is not changed.
class KRListIterator
{
public:
    explicit KRListIterator(const KRList& list);

    // The first element; null for an empty list or once the walk has run to its end.
    void* First();
    // The following element; null after the last one has been returned.
    void* Next();

    // The node of the element returned last; null when the walk is over.
    KRListNode* Current() const { return current_; }

private:
    friend class KRList;  // keeps its cursor off removed nodes

    KRListNode* current_;
    const KRList* list_;
};

class KRList
{
public:
    KRList() = default;
    // Takes the other's nodes (and cursor); the other is left empty.
    KRList(KRList&& other) noexcept;
    // Untyped elements have no copy rule of their own; typed lists define copying.
    KRList(const KRList&) = delete;
    KRList& operator=(const KRList&) = delete;
    KRList& operator=(KRList&&) = delete;
    // Frees the nodes and the cursor, never the data.
    virtual ~KRList();

    int Count() const { return count_; }
    // Changes with every insertion, removal, reordering or element replacement.
    std::uint64_t Revision() const { return revision_; }
    bool IsEmpty() const { return last_ == nullptr; }
    KRListNode* FirstNode() const { return last_ ? last_->next : nullptr; }
    KRListNode* LastNode() const { return last_; }

    // Every insertion ignores null data.
    int Append(void* data);
    virtual void Prepend(void* data);
    // Links the data after the node and returns its new node. Next to the last node the
    // element becomes the first one (the last pointer stays). Null data: nothing, null.
    // A null node or an empty list: the data is appended and null returned.
    KRListNode* InsertNext(KRListNode* node, void* data);
    // Links the data after the node; after the last node it becomes the last element.
    // A null node or an empty list appends.
    void InsertAfter(KRListNode* node, void* data);

    // Unlink and return the data (null when empty); the data is not freed.
    void* RemoveFirst();
    void* PopBack();
    // Unlinks the successor of a node of this list and returns its data.
    void* RemoveNext(KRListNode* node);
    // Unlinks the first node that holds exactly this pointer; false when there is none.
    bool Remove(void* data);
    // Frees every node (not the data).
    void Clear();

    // Element data, null only for an empty list. The ring is walked, so on a short list
    // Second and the others come round to the first elements again.
    void* Front() const;
    void* Second() const;
    void* Third() const;
    void* Fourth() const;
    void* Last() const;
    // The element reached by walking index steps from the first one, round the ring when
    // the index is past the end (a negative index gives the first); null for an empty list.
    void* At(int index) const;

    // Exchanges the nodes at two zero-based positions by relinking. Equal positions, or a
    // position outside 0 .. Count() - 1, change nothing.
    void Swap(int i, int j);
    // Sorts in place: runs below 150 elements stably (in the order neighbour swaps give), a
    // node quicksort from 150 up, which distinct elements skip (they have one sorted order).
    // Not stable as a whole.
    void Sort(EntityComparison& comparison);
    // Sort's node quicksort, for a list of 150 elements or more known to hold two that
    // compare equal (Sort would find that out first).
    void SortWithEqualElements(EntityComparison& comparison);
    // Puts the elements in the order of `data`, which holds each element of the list once.
    void Rearrange(void* const* data, int count);

    // The list's own cursor: First restarts it and returns the first element, Next the
    // following one (null at the end, and null when First was never called).
    void* First();
    void* Next();

protected:
    void ReleaseCursor();
    // For derived lists that replace an element's data in place.
    void NoteChange() { ++revision_; }
    // Takes the other's nodes; this list must be empty. The cursor is released.
    void MoveNodesFrom(KRList& other) noexcept;

private:
    KRListNode* NodeAt(int index) const;
    KRListNode* PredecessorOf(KRListNode* node) const;

    KRListNode* last_ = nullptr;
    int count_ = 0;
    std::uint64_t revision_ = 0;
    KRListIterator* cursor_ = nullptr;
};

// Walks a list of heap SymScalars.
class SymScalarListIterator
{
public:
    explicit SymScalarListIterator(const KRList& list) : iterator_(list) {}
    virtual ~SymScalarListIterator() = default;

    virtual SymScalar* Next();
    virtual SymScalar* First();

protected:
    KRListIterator iterator_;
};

// Walks a list of heap SymScalars, passing over the elements whose node is a number.
class IgnoreNumbersListIterator : public SymScalarListIterator
{
public:
    using SymScalarListIterator::SymScalarListIterator;

    SymScalar* Next() override;
    SymScalar* First() override;

private:
    SymScalar* SkipNumbers(SymScalar* element);
};

// A forward iterator over the elements of a list of heap SymScalars, for range-for loops.
// Valid while the list is not changed. As with SymScalarListIterator, a const list still
// hands out its elements to change: the list owns the handles, not the nodes behind them.
class SymScalarRangeIterator
{
public:
    using Element = SymScalar;
    using value_type = SymScalar;
    using reference = Element&;
    using pointer = Element*;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;

    SymScalarRangeIterator() = default;
    // Starts at `node` and stops after `last`; a null node is the end.
    SymScalarRangeIterator(KRListNode* node, KRListNode* last) : node_(node), last_(last) {}

    reference operator*() const { return *static_cast<Element*>(node_->data); }
    pointer operator->() const { return static_cast<Element*>(node_->data); }
    SymScalarRangeIterator& operator++()
    {
        node_ = node_ == last_ ? nullptr : node_->next;
        return *this;
    }
    SymScalarRangeIterator operator++(int)
    {
        SymScalarRangeIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const SymScalarRangeIterator& a, const SymScalarRangeIterator& b)
    {
        return a.node_ == b.node_;
    }

private:
    KRListNode* node_ = nullptr;
    KRListNode* last_ = nullptr;
};

// Owns heap copies of SymScalar handles (copies share the nodes).
class SymScalarList : public KRList
{
public:
    using iterator = SymScalarRangeIterator;

    iterator begin() const { return iterator(FirstNode(), LastNode()); }
    iterator end() const { return iterator(); }

    SymScalarList() = default;
    SymScalarList(const SymScalarList& other);
    SymScalarList(SymScalarList&& other) noexcept = default;
    SymScalarList& operator=(const SymScalarList& other);
    SymScalarList& operator=(SymScalarList&& other) noexcept;
    ~SymScalarList() override;

    // The element at a position; the list must hold it (the position is not checked).
    static SymScalar& Element(void* data) { return *static_cast<SymScalar*>(data); }

    void Append(const SymScalar& scalar);
    void AppendAll(const SymScalarList& other);
    // Appends the other's elements whose node this list does not hold yet.
    void AppendNewNodes(const SymScalarList& other);

    // Take the first (last) element into `scalar`; false and no change when empty.
    bool PopFront(SymScalar& scalar);
    bool PopBack(SymScalar& scalar);
    void DeleteAll();

    // A copy of the element at the position (walking round the ring); the integer 0 when
    // the list is empty.
    SymScalar CopyAt(int index) const;
    // Removes the element at the position (walking round the ring) and returns it; the
    // integer 0 when the list is empty.
    SymScalar RemoveAt(int index);

    // An element equal to the scalar under the canonical order.
    bool Contains(const SymScalar& scalar) const;
    // An element equal to the scalar under the given order.
    bool Contains(const SymScalar& scalar, SymScalarComparison& comparison) const;
    // An element holding the very same node.
    bool ContainsNode(const SymScalar& scalar) const;
    bool ContainsType(int typeCode) const;
    // The elements not equal to x under the canonical order, in their order.
    SymScalarList WithoutEqual(const SymScalar& x) const;

    // In order when no neighbouring pair compares After.
    bool IsSorted(SymScalarComparison& comparison) const;
    // As KRList::Sort, except that a list of 150 elements or more whose equal elements are
    // all alike (AlikeNodeForNode) is merged from the runs it stands in.
    void Sort(SymScalarComparison& comparison);

    void MakeEachUnique();
    void DeepCopyEach();

    // An int32 count, then each element's scalar record.
    void Write(KRWriteFile& file) const;
    // Appends the scalars read. A count the remaining bytes cannot hold fails the reader.
    void Read(KRReadFile& file);

    // "{a,b,c}" with each element's text in the engine's own syntax; "{}" when empty.
    std::wstring AsString(int numberFormat) const;

    // Use counts. Such a list holds RVScalarPlusCount nodes, one per counted node, in the
    // order first counted; elements of other kinds are passed over. CountUse raises the count
    // of the element whose scalar holds the very same node (identity, not equality) or
    // appends one with count 1. FirstUse and NextUse step the list's cursor (First, Next) and
    // deliver each counted scalar with its count; false at the end.
    void CountUse(const SymScalar& scalar);
    bool FirstUse(SymScalar& scalar, std::int32_t& count);
    bool NextUse(SymScalar& scalar, std::int32_t& count);

    // The definition lines of a list of intermediate variables as a layout: one column, one
    // row per element (RVIntermediateVariable::DefinitionToMUI); an element that is no
    // intermediate variable leaves its row empty. An empty list gives an empty layout.
    KRMUIObject DefinitionsToMUI(const ExpressionOutputOptions& options) const;

private:
    // Delivers the counted element at the cursor's data, or the next one after it.
    bool UseFrom(void* data, SymScalar& scalar, std::int32_t& count);
};

// A SymScalarList kept in the order of a comparison, without duplicates.
class OrderedSymScalarList : public SymScalarList
{
public:
    // Ordered canonically.
    OrderedSymScalarList();
    // Ordered by a copy of the comparison.
    explicit OrderedSymScalarList(const SymScalarComparison& comparison);
    OrderedSymScalarList(const OrderedSymScalarList& other);
    OrderedSymScalarList& operator=(const OrderedSymScalarList& other);
    ~OrderedSymScalarList() override;

    SymScalarComparison& Comparison() const { return *comparison_; }

    // Inserts a copy at its place; nothing when an equal element is held.
    void Insert(const SymScalar& scalar);
    void InsertAll(const SymScalarList& other);
    // A copy of the first element both lists hold; an error node with code 0 when none.
    SymScalar FirstCommon(const OrderedSymScalarList& other) const;
    // Inserts every element both lists hold into the target.
    void IntersectInto(const OrderedSymScalarList& other, OrderedSymScalarList& target) const;

private:
    SymScalarComparison* comparison_;
};

// The sets the free-variable collectors fill.
class OrderedSymScalarSet : public OrderedSymScalarList
{
public:
    using OrderedSymScalarList::OrderedSymScalarList;
};

// Owns heap wide strings.
class CEStringList : public KRList
{
public:
    CEStringList() = default;
    CEStringList(const CEStringList&) = delete;
    CEStringList& operator=(const CEStringList&) = delete;
    ~CEStringList() override;

    void Append(const std::wstring& text);
    // The held string equal to the text, or null.
    std::wstring* Find(const std::wstring& text) const;
    bool Contains(const std::wstring& text) const { return Find(text) != nullptr; }
    // Unlinks and deletes the held string equal to the text.
    void Remove(const std::wstring& text);
    void DeleteAll();
};
