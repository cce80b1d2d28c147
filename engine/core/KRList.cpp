#include "engine/core/KRList.h"

#include "engine/core/CanonicalComparison.h"
#include "engine/core/CanonicalComparisonFactory.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/Variables.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/core/RVScalarPlusCount.h"
#include "engine/core/SymScalarComparison.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymScalar.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace file_KRList
{
// Runs up to this long are sorted in an array on the stack.
constexpr int kStackSortLimit = 32;
} // namespace file_KRList

namespace
{
// Below this many elements a list is sorted as one run (SortShortRun).
constexpr int kQuicksortThreshold = 150;

// A scalar record holds at least its cached value (int32 kind, double) and a node reference.
constexpr int kMinScalarRecordBytes = 4 + 8 + 4;

// A short run is sorted stably: the order is exactly the one that passes of neighbour swaps
// (a bubble sort, swapping a pair that is out of order) give, equal elements keeping their
// order, but with a merge sort's count of comparisons. Sums and products sort their operands
// on every evaluation, and comparing two expressions is the costly step.
// Answers whether the run was out of order (and is now sorted).
bool SortShortRun(KRListNode* first, int count, EntityComparison& comparison)
{
    // A run already in order costs one pass, as it does for the swapping passes.
    int inOrder = 1;
    KRListNode* pair = first;
    while (inOrder < count && comparison.Compare(pair->data, pair->next->data) != Order::After)
    {
        ++inOrder;
        pair = pair->next;
    }
    if (inOrder >= count)
        return false;
    // Sums and products have a handful of operands: a binary insertion on the stack goes on
    // from the run found in order, with about n log n comparisons and no allocation. Any
    // stable sort gives the same order.
    if (count <= file_KRList::kStackSortLimit)
    {
        void* data[file_KRList::kStackSortLimit];
        KRListNode* node = first;
        for (int k = 0; k < count; ++k, node = node->next)
            data[k] = node->data;
        for (int k = inOrder; k < count; ++k)
        {
            void* const value = data[k];
            // After every element that value does not precede: equal elements keep their order.
            int low = 0;
            int high = k;
            while (low < high)
            {
                const int middle = (low + high) / 2;
                if (comparison.Compare(value, data[middle]) == Order::Before)
                    high = middle;
                else
                    low = middle + 1;
            }
            std::copy_backward(data + low, data + k, data + k + 1);
            data[low] = value;
        }
        node = first;
        for (int k = 0; k < count; ++k, node = node->next)
            node->data = data[k];
        return true;
    }
    std::vector<void*> data;
    data.reserve(count);
    KRListNode* node = first;
    for (int k = 0; k < count; ++k, node = node->next)
        data.push_back(node->data);
    std::stable_sort(data.begin(), data.end(),
                     [&comparison](void* a, void* b) { return comparison.Compare(a, b) == Order::Before; });
    node = first;
    for (int k = 0; k < count; ++k, node = node->next)
        node->data = data[k];
    return true;
}

// Distinct elements have one sorted order whatever the algorithm, so a merge sort on an array
// gives the quicksort's result in n log n comparisons; the quicksort's middle pivot turns
// quadratic on some arrangements (the products of two long sums, in the order they are made,
// took seconds). Merging the runs already in order takes a sum of sorted sums in a few
// passes. Answers false, leaving the run as it was, at the first pair that compares equal:
// the order of equal elements among themselves is the quicksort's.
bool SortDistinctRun(KRListNode* first, int count, EntityComparison& comparison)
{
    std::vector<void*> data;
    data.reserve(count);
    KRListNode* node = first;
    for (int k = 0; k < count; ++k, node = node->next)
        data.push_back(node->data);
    // Elements next to each other in the sorted order are always compared with each other,
    // so a sort that met no equal pair has no equal neighbours.
    bool equalMet = false;
    if (!MergeSortedRuns(data, comparison, true, equalMet))
        return false;
    node = first;
    for (int k = 0; k < count; ++k, node = node->next)
        node->data = data[k];
    return true;
}

// A null-terminated run of nodes.
struct Chain
{
    KRListNode* head = nullptr;
    KRListNode* tail = nullptr;
    int count = 0;

    void PushBack(KRListNode* node)
    {
        node->next = nullptr;
        if (tail)
            tail->next = node;
        else
            head = node;
        tail = node;
        ++count;
    }

    void PushFront(KRListNode* node)
    {
        node->next = head;
        head = node;
        if (!tail)
            tail = node;
        ++count;
    }

    // Unlinks node, whose predecessor in the chain is prev (null for the head).
    void Unlink(KRListNode* prev, KRListNode* node)
    {
        if (prev)
            prev->next = node->next;
        else
            head = node->next;
        if (tail == node)
            tail = prev;
        --count;
    }
};

// The run of `count` nodes after `anchor`, to be sorted in place. The anchor lies outside
// the run and keeps its place, so runs can wait on a stack while others are sorted.
struct Run
{
    KRListNode* anchor;
    int count;
};

// Splits the run around its middle element and relinks it as left part, pivot, right
// part; pushes both parts for sorting. Short runs are sorted at once.
void PartitionRun(const Run& run, EntityComparison& comparison, std::vector<Run>& pending)
{
    const int n = run.count;
    if (n < 2)
        return;
    if (n < kQuicksortThreshold)
    {
        SortShortRun(run.anchor->next, n, comparison);
        return;
    }

    Chain left;
    Chain right;
    KRListNode* node = run.anchor->next;
    for (int k = 0; k < n / 2; ++k)
    {
        KRListNode* next = node->next;
        left.PushBack(node);
        node = next;
    }
    KRListNode* pivot = node;
    node = pivot->next;
    for (int k = 0; k < n - n / 2 - 1; ++k)
    {
        KRListNode* next = node->next;
        right.PushBack(node);
        node = next;
    }
    KRListNode* const after = node;
    void* const pivotData = pivot->data;

    // Exchange pairs of misplaced elements while both sides have one.
    KRListNode* leftPrev = nullptr;
    KRListNode* l = left.head;
    KRListNode* rightPrev = nullptr;
    KRListNode* r = right.head;
    for (;;)
    {
        while (l && comparison.Compare(l->data, pivotData) != Order::After)
        {
            leftPrev = l;
            l = l->next;
        }
        while (r && comparison.Compare(r->data, pivotData) != Order::Before)
        {
            rightPrev = r;
            r = r->next;
        }
        if (l && r)
        {
            std::swap(l->data, r->data);
            leftPrev = l;
            l = l->next;
            rightPrev = r;
            r = r->next;
            continue;
        }
        break;
    }

    if (l)
    {
        // The right side is clean: every remaining left element that orders after the
        // pivot moves to the end of the right part.
        bool known = true;  // l itself is known to order after the pivot
        while (l)
        {
            KRListNode* next = l->next;
            if (known || comparison.Compare(l->data, pivotData) == Order::After)
            {
                left.Unlink(leftPrev, l);
                right.PushBack(l);
            }
            else
            {
                leftPrev = l;
            }
            known = false;
            l = next;
        }
    }
    else if (r)
    {
        // The left side is clean: every remaining right element that orders before the
        // pivot moves to the front of the left part.
        bool known = true;
        while (r)
        {
            KRListNode* next = r->next;
            if (known || comparison.Compare(r->data, pivotData) == Order::Before)
            {
                right.Unlink(rightPrev, r);
                left.PushFront(r);
            }
            else
            {
                rightPrev = r;
            }
            known = false;
            r = next;
        }
    }

    if (left.head)
    {
        run.anchor->next = left.head;
        left.tail->next = pivot;
    }
    else
    {
        run.anchor->next = pivot;
    }
    if (right.head)
    {
        pivot->next = right.head;
        right.tail->next = after;
    }
    else
    {
        pivot->next = after;
    }

    pending.push_back({run.anchor, left.count});
    pending.push_back({pivot, right.count});
}

SymScalar* AsScalar(void* data)
{
    return static_cast<SymScalar*>(data);
}
} // namespace

bool MergeSortedRuns(std::vector<void*>& data, EntityComparison& comparison, bool stopAtEqual, bool& equalMet,
                     EqualElementsCheck* check)
{
    const std::size_t n = data.size();
    if (n < 2)
        return true;
    bool stopped = false;
    // The comparison's verdict, noting an Equal one.
    auto compare = [&](void* a, void* b) {
        const Order order = comparison.Compare(a, b);
        if (order == Order::Equal)
        {
            equalMet = true;
            stopped = stopped || stopAtEqual || (check && !check->MayStandEitherWay(a, b));
        }
        return order;
    };
    // Where each run in order begins, and the end.
    std::vector<std::size_t> bounds{0};
    for (std::size_t k = 1; k < n; ++k)
    {
        if (compare(data[k - 1], data[k]) == Order::After)
            bounds.push_back(k);
        if (stopped)
            return false;
    }
    bounds.push_back(n);
    std::vector<void*> merged(n);
    std::vector<std::size_t> next;
    while (bounds.size() > 2)
    {
        next.assign(1, 0);
        for (std::size_t r = 0; r + 1 < bounds.size(); r += 2)
        {
            const std::size_t low = bounds[r];
            const std::size_t middle = bounds[r + 1];
            auto copy = [&](std::size_t from, std::size_t to, std::size_t at) {
                std::copy(data.begin() + static_cast<std::ptrdiff_t>(from), data.begin() + static_cast<std::ptrdiff_t>(to),
                          merged.begin() + static_cast<std::ptrdiff_t>(at));
            };
            if (r + 2 >= bounds.size())
            {
                copy(low, middle, low);
                next.push_back(middle);
                break;
            }
            const std::size_t high = bounds[r + 2];
            // The left run's elements up to the first that the right run's first element
            // orders before keep their place, and so do the right run's elements from the
            // first that does not order before the left run's last: runs that overlap only
            // at their ends (sorted pieces of neighbouring ranges) merge in a few steps.
            std::size_t from = low;
            std::size_t to = middle;
            while (from < to)
            {
                const std::size_t probe = from + (to - from) / 2;
                if (compare(data[middle], data[probe]) == Order::Before)
                    to = probe;
                else
                    from = probe + 1;
            }
            const std::size_t leftStart = from;
            from = middle;
            to = high;
            while (from < to)
            {
                const std::size_t probe = from + (to - from) / 2;
                if (compare(data[probe], data[middle - 1]) == Order::Before)
                    from = probe + 1;
                else
                    to = probe;
            }
            const std::size_t rightEnd = from;
            if (stopped)
                return false;
            copy(low, leftStart, low);
            std::size_t i = leftStart;
            std::size_t j = middle;
            std::size_t out = leftStart;
            // The left run's element goes first unless the right one orders before it.
            while (i < middle && j < rightEnd)
            {
                const Order order = compare(data[j], data[i]);
                if (stopped)
                    return false;
                merged[out++] = order == Order::Before ? data[j++] : data[i++];
            }
            while (i < middle)
                merged[out++] = data[i++];
            while (j < rightEnd)
                merged[out++] = data[j++];
            copy(rightEnd, high, out);
            next.push_back(high);
        }
        data.swap(merged);
        bounds.swap(next);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// SymScalarAsEntityComparison

Order SymScalarAsEntityComparison::Compare(void* a, void* b)
{
    return AsScalar(a)->Compare(*AsScalar(b), *comparison_);
}

// ---------------------------------------------------------------------------------------
// KRListIterator

KRListIterator::KRListIterator(const KRList& list) : current_(list.LastNode()), list_(&list) {}

void* KRListIterator::First()
{
    if (!current_)
        return nullptr;
    current_ = list_->FirstNode();
    void* data = current_->data;
    if (current_ == list_->LastNode())
        current_ = nullptr;
    return data;
}

void* KRListIterator::Next()
{
    if (!current_)
        return nullptr;
    current_ = current_->next;
    void* data = current_->data;
    if (current_ == list_->LastNode())
        current_ = nullptr;
    return data;
}

// ---------------------------------------------------------------------------------------
// KRList

KRList::KRList(KRList&& other) noexcept
{
    MoveNodesFrom(other);
}

KRList::~KRList()
{
    ReleaseCursor();
    Clear();
}

void KRList::ReleaseCursor()
{
    delete cursor_;
    cursor_ = nullptr;
}

void KRList::MoveNodesFrom(KRList& other) noexcept
{
    ++revision_;
    ++other.revision_;
    ReleaseCursor();
    other.ReleaseCursor();
    last_ = std::exchange(other.last_, nullptr);
    count_ = std::exchange(other.count_, 0);
}

int KRList::Append(void* data)
{
    ++revision_;
    if (!data)
        return 0;
    KRListNode* node = new KRListNode{nullptr, data};
    if (last_)
    {
        node->next = last_->next;
        last_->next = node;
    }
    else
    {
        node->next = node;
    }
    last_ = node;
    ++count_;
    return 0;
}

void KRList::Prepend(void* data)
{
    ++revision_;
    if (!data)
        return;
    if (!last_)
    {
        Append(data);
        return;
    }
    last_->next = new KRListNode{last_->next, data};
    ++count_;
}

KRListNode* KRList::InsertNext(KRListNode* node, void* data)
{
    ++revision_;
    if (!data)
        return nullptr;
    if (!node || !last_)
    {
        Append(data);
        return nullptr;
    }
    node->next = new KRListNode{node->next, data};
    ++count_;
    return node->next;
}

void KRList::InsertAfter(KRListNode* node, void* data)
{
    ++revision_;
    if (!data)
        return;
    if (!node || !last_ || node == last_)
    {
        Append(data);
        return;
    }
    node->next = new KRListNode{node->next, data};
    ++count_;
}

void* KRList::RemoveFirst()
{
    if (!last_)
        return nullptr;
    return RemoveNext(last_);
}

void* KRList::RemoveNext(KRListNode* node)
{
    ++revision_;
    if (!last_ || !node)
        return nullptr;
    KRListNode* victim = node->next;
    void* data = victim->data;
    // A cursor standing on the victim steps back, so its next step finds the successor.
    if (cursor_ && cursor_->current_ == victim)
        cursor_->current_ = victim == node ? nullptr : node;
    if (victim == node)
    {
        last_ = nullptr;  // the only node
    }
    else
    {
        node->next = victim->next;
        if (victim == last_)
            last_ = node;
    }
    delete victim;
    --count_;
    return data;
}

void* KRList::PopBack()
{
    // Unlinks the last node itself, so a pointer held twice loses its last occurrence.
    if (!last_)
        return nullptr;
    return RemoveNext(PredecessorOf(last_));
}

bool KRList::Remove(void* data)
{
    if (!last_)
        return false;
    KRListNode* prev = last_;
    for (int k = 0; k < count_; ++k)
    {
        if (prev->next->data == data)
        {
            RemoveNext(prev);
            return true;
        }
        prev = prev->next;
    }
    return false;
}

void KRList::Clear()
{
    ++revision_;
    ReleaseCursor();
    if (last_)
    {
        KRListNode* node = last_->next;
        last_->next = nullptr;
        while (node)
        {
            KRListNode* next = node->next;
            delete node;
            node = next;
        }
    }
    last_ = nullptr;
    count_ = 0;
}

KRListNode* KRList::PredecessorOf(KRListNode* node) const
{
    KRListNode* prev = last_;
    while (prev->next != node)
        prev = prev->next;
    return prev;
}

KRListNode* KRList::NodeAt(int index) const
{
    if (!last_)
        return nullptr;
    // Walking round the ring index times lands where index modulo the count does.
    int steps = index < 0 ? 0 : index % count_;
    KRListNode* node = last_->next;
    while (steps-- > 0)
        node = node->next;
    return node;
}

void* KRList::Front() const
{
    return last_ ? last_->next->data : nullptr;
}

void* KRList::Second() const
{
    return last_ ? last_->next->next->data : nullptr;
}

void* KRList::Third() const
{
    return last_ ? last_->next->next->next->data : nullptr;
}

void* KRList::Fourth() const
{
    return last_ ? last_->next->next->next->next->data : nullptr;
}

void* KRList::Last() const
{
    return last_ ? last_->data : nullptr;
}

void* KRList::At(int index) const
{
    KRListNode* node = NodeAt(index);
    return node ? node->data : nullptr;
}

void KRList::Swap(int i, int j)
{
    ++revision_;
    if (i == j || i < 0 || j < 0 || i >= count_ || j >= count_)
        return;
    if (i > j)
        std::swap(i, j);
    if (count_ == 2)
    {
        // Two nodes on a ring: exchanging them only moves the last pointer.
        last_ = last_->next;
        return;
    }
    KRListNode* prevA = i == 0 ? last_ : NodeAt(i - 1);
    KRListNode* a = prevA->next;
    KRListNode* prevB = NodeAt(j - 1);
    KRListNode* b = prevB->next;
    // One relinking serves neighbours too (prevB == a, or prevA == b round the ring).
    prevA->next = b;
    prevB->next = a;
    std::swap(a->next, b->next);
    if (last_ == a)
        last_ = b;
    else if (last_ == b)
        last_ = a;
}

void KRList::Sort(EntityComparison& comparison)
{
    ++revision_;
    if (count_ < 2)
        return;
    if (count_ < kQuicksortThreshold)
    {
        SortShortRun(last_->next, count_, comparison);
        return;
    }
    if (SortDistinctRun(last_->next, count_, comparison))
        return;
    SortWithEqualElements(comparison);
}

void KRList::SortWithEqualElements(EntityComparison& comparison)
{
    ++revision_;
    if (count_ < 2)
        return;
    // Open the ring into a chain behind a head anchor, sort runs from a stack (the depth
    // of a recursion would follow the input), and close the ring again.
    KRListNode head{last_->next, nullptr};
    last_->next = nullptr;
    std::vector<Run> pending{{&head, count_}};
    while (!pending.empty())
    {
        Run run = pending.back();
        pending.pop_back();
        PartitionRun(run, comparison, pending);
    }
    KRListNode* node = head.next;
    while (node->next)
        node = node->next;
    node->next = head.next;
    last_ = node;
}

void KRList::Rearrange(void* const* data, int count)
{
    ++revision_;
    KRListNode* node = last_ ? last_->next : nullptr;
    for (int k = 0; k < count && k < count_; ++k, node = node->next)
        node->data = data[k];
}

void* KRList::First()
{
    ReleaseCursor();
    cursor_ = new KRListIterator(*this);
    return cursor_->First();
}

void* KRList::Next()
{
    return cursor_ ? cursor_->Next() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Typed iterators

SymScalar* SymScalarListIterator::Next()
{
    return AsScalar(iterator_.Next());
}

SymScalar* SymScalarListIterator::First()
{
    return AsScalar(iterator_.First());
}

SymScalar* IgnoreNumbersListIterator::SkipNumbers(SymScalar* element)
{
    while (element && element->Node() && element->Node()->IsNumber())
        element = SymScalarListIterator::Next();
    return element;
}

SymScalar* IgnoreNumbersListIterator::Next()
{
    return SkipNumbers(SymScalarListIterator::Next());
}

SymScalar* IgnoreNumbersListIterator::First()
{
    return SkipNumbers(SymScalarListIterator::First());
}

// ---------------------------------------------------------------------------------------
// SymScalarList

SymScalarList::SymScalarList(const SymScalarList& other) : KRList()
{
    AppendAll(other);
}

SymScalarList& SymScalarList::operator=(const SymScalarList& other)
{
    if (this == &other)
        return *this;
    ReleaseCursor();
    DeleteAll();
    AppendAll(other);
    return *this;
}

SymScalarList& SymScalarList::operator=(SymScalarList&& other) noexcept
{
    if (this == &other)
        return *this;
    DeleteAll();
    MoveNodesFrom(other);
    return *this;
}

SymScalarList::~SymScalarList()
{
    DeleteAll();
}

void SymScalarList::Append(const SymScalar& scalar)
{
    KRList::Append(new SymScalar(scalar));
}

void SymScalarList::AppendAll(const SymScalarList& other)
{
    // Copy the count first: appending a list to itself doubles it once.
    KRListNode* node = other.FirstNode();
    for (int k = other.Count(); k > 0; --k, node = node->next)
        Append(Element(node->data));
}

void SymScalarList::AppendNewNodes(const SymScalarList& other)
{
    for (SymScalar& s : other)
        if (!ContainsNode(s))
            Append(s);
}

bool SymScalarList::PopFront(SymScalar& scalar)
{
    std::unique_ptr<SymScalar> element(AsScalar(RemoveFirst()));
    if (!element)
        return false;
    scalar = *element;
    return true;
}

bool SymScalarList::PopBack(SymScalar& scalar)
{
    std::unique_ptr<SymScalar> element(AsScalar(KRList::PopBack()));
    if (!element)
        return false;
    scalar = *element;
    return true;
}

void SymScalarList::DeleteAll()
{
    while (!IsEmpty())
        delete AsScalar(RemoveFirst());
}

SymScalar SymScalarList::CopyAt(int index) const
{
    void* data = At(index);
    return data ? Element(data) : SymScalar(0);
}

SymScalar SymScalarList::RemoveAt(int index)
{
    if (IsEmpty())
        return SymScalar(0);
    KRListNode* prev = LastNode();
    int steps = index < 0 ? 0 : index % Count();
    while (steps-- > 0)
        prev = prev->next;
    std::unique_ptr<SymScalar> element(AsScalar(RemoveNext(prev)));
    return *element;
}

bool SymScalarList::Contains(const SymScalar& scalar) const
{
    std::unique_ptr<SymScalarComparison> canonical(NewCanonicalComparison());
    return Contains(scalar, *canonical);
}

bool SymScalarList::Contains(const SymScalar& scalar, SymScalarComparison& comparison) const
{
    for (SymScalar& s : *this)
        if (s.Compare(scalar, comparison) == Order::Equal)
            return true;
    return false;
}

bool SymScalarList::ContainsNode(const SymScalar& scalar) const
{
    for (SymScalar& s : *this)
        if (s.Node() == scalar.Node())
            return true;
    return false;
}

bool SymScalarList::ContainsType(int typeCode) const
{
    for (SymScalar& s : *this)
        if (s.Node() && s.Node()->TypeCode() == typeCode)
            return true;
    return false;
}

bool SymScalarList::IsSorted(SymScalarComparison& comparison) const
{
    if (Count() < 2)
        return true;
    KRListNode* node = FirstNode();
    for (int k = Count() - 1; k > 0; --k, node = node->next)
        if (Element(node->data).Compare(Element(node->next->data), comparison) == Order::After)
            return false;
    return true;
}

void SymScalarList::Sort(SymScalarComparison& comparison)
{
    // Shorter lists are sorted by the full comparison: their keys would cost more than they
    // save. The keyed sort gives the same order.
    constexpr int kMinKeyedCount = 16;
    if (Count() >= kMinKeyedCount && typeid(comparison) == typeid(CanonicalComparison))
    {
        // A list sorted already (a sum evaluated again after its like terms merged) is told
        // by one walk, cheaper than ranking its leads; an unsorted one is usually told by
        // its first few pairs.
        if (IsSorted(comparison))
            return;
        SortCanonicallyByKeys(*this);
        return;
    }
    SymScalarAsEntityComparison entityComparison(comparison);
    // A short run's sort tells an ordered list by the same walk as IsSorted and goes on from
    // the part found in order, so the walk is not made twice.
    if (Count() < kQuicksortThreshold)
    {
        if (Count() >= 2 && SortShortRun(FirstNode(), Count(), entityComparison))
            NoteChange();
        return;
    }
    if (IsSorted(comparison))
        return;
    // Merged from the runs the list stands in, as the canonical sort does, when no two
    // elements compare equal or all that do are alike.
    std::vector<void*> order;
    order.reserve(static_cast<std::size_t>(Count()));
    KRListNode* node = FirstNode();
    for (int k = 0; k < Count(); ++k, node = node->next)
        order.push_back(node->data);
    struct Alike : EqualElementsCheck
    {
        bool MayStandEitherWay(void* a, void* b) override { return AlikeNodeForNode(Element(a), Element(b)); }
    } alike;
    bool equalMet = false;
    if (MergeSortedRuns(order, entityComparison, false, equalMet, &alike))
    {
        Rearrange(order.data(), Count());
        return;
    }
    KRList::SortWithEqualElements(entityComparison);
}

void SymScalarList::MakeEachUnique()
{
    for (SymScalar& s : *this)
        s.MakeUnique();
}

void SymScalarList::DeepCopyEach()
{
    for (SymScalar& s : *this)
        s.DeepCopy();
}

void SymScalarList::Write(KRWriteFile& file) const
{
    file.WriteInt32(Count());
    for (SymScalar& s : *this)
        s.Write(file);
}

void SymScalarList::Read(KRReadFile& file)
{
    std::int32_t count = file.ReadCount(kMinScalarRecordBytes);
    for (std::int32_t k = 0; k < count && !file.Failed(); ++k)
    {
        auto scalar = std::make_unique<SymScalar>();
        scalar->Read(file);
        KRList::Append(scalar.release());
    }
}

std::wstring SymScalarList::AsString(int numberFormat) const
{
    std::wstring text = L"{";
    SymScalarListIterator it(*this);
    bool first = true;
    for (SymScalar* s = it.First(); s; s = it.Next())
    {
        if (!first)
            text += L',';
        first = false;
        text += s->AsString(numberFormat);
    }
    text += L'}';
    return text;
}

namespace
{
// The counted element at the data, or null for an element of another kind.
RVScalarPlusCount* CountedAt(void* data)
{
    return data ? RVScalarPlusCount::From(SymScalarList::Element(data).Node()) : nullptr;
}
} // namespace

void SymScalarList::CountUse(const SymScalar& scalar)
{
    if (!scalar.Node())
        return;
    // Not through the list's cursor, which may be halfway through a FirstUse/NextUse walk.
    for (SymScalar& element : *this)
    {
        RVScalarPlusCount* counted = RVScalarPlusCount::From(element.Node());
        if (counted && counted->Operand().Node() == scalar.Node())
        {
            counted->AddUse();
            return;
        }
    }
    Append(SymScalar(new RVScalarPlusCount(scalar, 1), scalar.CachedValue()));
}

bool SymScalarList::FirstUse(SymScalar& scalar, std::int32_t& count)
{
    return UseFrom(First(), scalar, count);
}

bool SymScalarList::NextUse(SymScalar& scalar, std::int32_t& count)
{
    return UseFrom(Next(), scalar, count);
}

bool SymScalarList::UseFrom(void* data, SymScalar& scalar, std::int32_t& count)
{
    while (data && !CountedAt(data))
        data = Next();
    if (!data)
        return false;
    scalar = CountedAt(data)->Operand();
    count = CountedAt(data)->Count();
    return true;
}

// ---------------------------------------------------------------------------------------
// OrderedSymScalarList

OrderedSymScalarList::OrderedSymScalarList() : comparison_(NewCanonicalComparison()) {}

OrderedSymScalarList::OrderedSymScalarList(const SymScalarComparison& comparison)
    : comparison_(comparison.Clone())
{
}

OrderedSymScalarList::OrderedSymScalarList(const OrderedSymScalarList& other)
    : SymScalarList(other), comparison_(other.comparison_->Clone())
{
}

OrderedSymScalarList& OrderedSymScalarList::operator=(const OrderedSymScalarList& other)
{
    if (this == &other)
        return *this;
    std::unique_ptr<SymScalarComparison> comparison(other.comparison_->Clone());
    SymScalarList::operator=(other);
    delete comparison_;
    comparison_ = comparison.release();
    return *this;
}

OrderedSymScalarList::~OrderedSymScalarList()
{
    delete comparison_;
}

void OrderedSymScalarList::Insert(const SymScalar& scalar)
{
    KRListNode* prev = LastNode();
    for (int k = Count(); k > 0; --k, prev = prev->next)
    {
        Order order = scalar.Compare(Element(prev->next->data), *comparison_);
        if (order == Order::Equal)
            return;
        if (order == Order::Before)
        {
            InsertNext(prev, new SymScalar(scalar));
            return;
        }
    }
    SymScalarList::Append(scalar);
}

void OrderedSymScalarList::InsertAll(const SymScalarList& other)
{
    for (SymScalar& s : other)
        Insert(s);
}

SymScalar OrderedSymScalarList::FirstCommon(const OrderedSymScalarList& other) const
{
    SymScalarListIterator mine(*this);
    SymScalarListIterator theirs(other);
    SymScalar* a = mine.First();
    SymScalar* b = theirs.First();
    while (a && b)
    {
        Order order = a->Compare(*b, *comparison_);
        if (order == Order::Equal)
            return *a;
        if (order == Order::After)
            b = theirs.Next();
        else
            a = mine.Next();
    }
    return SymScalar(new RVError(0));
}

void OrderedSymScalarList::IntersectInto(const OrderedSymScalarList& other,
                                         OrderedSymScalarList& target) const
{
    SymScalarListIterator mine(*this);
    SymScalarListIterator theirs(other);
    SymScalar* a = mine.First();
    SymScalar* b = theirs.First();
    while (a && b)
    {
        Order order = a->Compare(*b, *comparison_);
        if (order == Order::Equal)
        {
            target.Insert(*a);
            a = mine.Next();
            b = theirs.Next();
        }
        else if (order == Order::After)
        {
            b = theirs.Next();
        }
        else
        {
            a = mine.Next();
        }
    }
}

// ---------------------------------------------------------------------------------------
// CEStringList

CEStringList::~CEStringList()
{
    ReleaseCursor();
    DeleteAll();
}

void CEStringList::Append(const std::wstring& text)
{
    KRList::Append(new std::wstring(text));
}

std::wstring* CEStringList::Find(const std::wstring& text) const
{
    KRListIterator it(*this);
    for (void* data = it.First(); data; data = it.Next())
        if (*static_cast<std::wstring*>(data) == text)
            return static_cast<std::wstring*>(data);
    return nullptr;
}

void CEStringList::Remove(const std::wstring& text)
{
    std::wstring* held = Find(text);
    if (!held)
        return;
    KRList::Remove(held);
    delete held;
}

void CEStringList::DeleteAll()
{
    while (!IsEmpty())
        delete static_cast<std::wstring*>(RemoveFirst());
}

// ---------------------------------------------------------------------------------------
// SymScalarList members that need the canonical order and the formula layout

SymScalarList SymScalarList::WithoutEqual(const SymScalar& x) const
{
    SymScalarList kept;
    CanonicalComparison canonical;
    for (const SymScalar& element : *this)
        if (canonical.Compare(element.Node(), x.Node()) != Order::Equal)
            kept.Append(element);
    return kept;
}

KRMUIObject SymScalarList::DefinitionsToMUI(const ExpressionOutputOptions& options) const
{
    if (IsEmpty())
        return KRMUIObject();
    MUICellGrid lines(Count(), 1);
    int row = 0;
    for (const SymScalar& element : *this)
    {
        if (RVIntermediateVariable* intermediate = RVIntermediateVariable::From(element.Node()))
            lines.Set(row, 0, intermediate->DefinitionToMUI(options));
        ++row;
    }
    return RequiredMUIFactory("the formula layout of definitions (no layout factory registered)").MakeArray(lines);
}
