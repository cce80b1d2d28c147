#include "ui/toolkit/OctreeQuantizer.h"

#include <deque>

namespace
{
constexpr int kRootLevel = 7;
// 256 palette entries less the two fixed colours.
constexpr std::size_t kMaxLeaves = 254;

struct Bucket;

struct Node
{
    bool leaf = false;
    int level = 0;
    Node* child[8] = {};
    std::uint64_t count = 0;
    std::uint64_t red = 0, green = 0, blue = 0;  // sums of a leaf's pixels
    // An inner node of level 1 to 6 waits in its level's reduction list: in a bucket, behind the
    // nodes that reached the bucket's count before it.
    Bucket* bucket = nullptr;
    Node* previous = nullptr;
    Node* next = nullptr;
    unsigned char paletteIndex = 0;
};

// The nodes of one level that have one pixel count. A level's buckets ascend by count, so the
// list of nodes, read bucket by bucket, is the reduction order; raising a node's count moves it
// to the end of the next fitting bucket in constant time (the buckets between are skipped only
// when a run of equal pixels raises it by more than one).
struct Bucket
{
    std::uint64_t count = 0;
    Node* first = nullptr;
    Node* last = nullptr;
    Bucket* previous = nullptr;
    Bucket* next = nullptr;
};

// Objects that keep their address, handed out fresh and taken back for reuse; all are freed
// with the pool.
template <class T>
class Pool
{
public:
    T* Take()
    {
        if (free_.empty())
            return &all_.emplace_back();
        T* object = free_.back();
        free_.pop_back();
        *object = T();
        return object;
    }
    void Give(T* object) { free_.push_back(object); }

private:
    std::deque<T> all_;
    std::vector<T*> free_;
};

bool IsBlack(const unsigned char* c)
{
    return c[0] == 0 && c[1] == 0 && c[2] == 0;
}

bool IsWhite(const unsigned char* c)
{
    return c[0] == 255 && c[1] == 255 && c[2] == 255;
}

int ChildIndex(const unsigned char* c, int level)
{
    return (((c[0] >> level) & 1) << 2) | (((c[1] >> level) & 1) << 1) | ((c[2] >> level) & 1);
}

class Octree
{
public:
    Octree() : root_(NewNode(kRootLevel)) {}

    // Files weight pixels of the colour. Only the first pixel of a run may create nodes.
    void Insert(const unsigned char* colour, std::uint64_t weight)
    {
        Node* node = root_;
        node->count += weight;
        for (int level = kRootLevel; !node->leaf; --level)
        {
            Node*& child = node->child[ChildIndex(colour, level)];
            if (child == nullptr)
            {
                child = NewNode(level - 1);
                child->count = weight;
                if (child->level == 0)
                {
                    child->leaf = true;
                    ++leaves_;
                }
                else
                {
                    List(child, nullptr);
                }
            }
            else
            {
                Raise(child, weight);
            }
            node = child;
        }
        node->red += weight * colour[0];
        node->green += weight * colour[1];
        node->blue += weight * colour[2];
    }

    void ReduceToLimit()
    {
        while (leaves_ > kMaxLeaves)
        {
            Node* first = FirstInList();
            if (first == nullptr)
                return;
            Unlist(first);
            for (Node*& child : first->child)
            {
                if (child != nullptr)
                    Fold(child, first);
                child = nullptr;
            }
            first->leaf = true;
            ++leaves_;
        }
    }

    // Numbers the leaves from 2 in depth-first order and appends their colours.
    void AssignPalette(std::vector<QuantizedFrame::Colour>& palette) { Assign(root_, palette); }

    unsigned char IndexOf(const unsigned char* colour) const
    {
        const Node* node = root_;
        for (int level = kRootLevel; !node->leaf; --level)
        {
            const Node* child = node->child[ChildIndex(colour, level)];
            if (child == nullptr)
                return 0;  // not reached: every mapped colour was filed
            node = child;
        }
        return node->paletteIndex;
    }

private:
    Node* NewNode(int level)
    {
        Node* node = nodes_.Take();
        node->level = level;
        return node;
    }

    Bucket* NewBucket(std::uint64_t count)
    {
        Bucket* bucket = buckets_.Take();
        bucket->count = count;
        return bucket;
    }

    // Puts the node at the end of the bucket of its count, searching from behind the bucket
    // after (whose count is below the node's) or from the level's first bucket.
    void List(Node* node, Bucket* after)
    {
        Bucket* before = after;
        Bucket* at = after != nullptr ? after->next : levels_[node->level];
        while (at != nullptr && at->count < node->count)
        {
            before = at;
            at = at->next;
        }
        if (at == nullptr || at->count != node->count)
        {
            Bucket* bucket = NewBucket(node->count);
            bucket->previous = before;
            bucket->next = at;
            (before != nullptr ? before->next : levels_[node->level]) = bucket;
            if (at != nullptr)
                at->previous = bucket;
            at = bucket;
        }
        node->bucket = at;
        node->previous = at->last;
        node->next = nullptr;
        (at->last != nullptr ? at->last->next : at->first) = node;
        at->last = node;
    }

    void Unlist(Node* node)
    {
        Bucket* bucket = node->bucket;
        (node->previous != nullptr ? node->previous->next : bucket->first) = node->next;
        (node->next != nullptr ? node->next->previous : bucket->last) = node->previous;
        node->bucket = nullptr;
        node->previous = node->next = nullptr;
        if (bucket->first == nullptr)
        {
            (bucket->previous != nullptr ? bucket->previous->next : levels_[node->level]) = bucket->next;
            if (bucket->next != nullptr)
                bucket->next->previous = bucket->previous;
            buckets_.Give(bucket);
        }
    }

    void Raise(Node* node, std::uint64_t weight)
    {
        node->count += weight;
        Bucket* from = node->bucket;
        if (from == nullptr)
            return;  // a leaf
        // The last bucket below the new count; the node's own bucket is below it.
        Bucket* below = from;
        while (below->next != nullptr && below->next->count < node->count)
            below = below->next;
        const bool alone = from->first == node && from->last == node;
        if (alone && below == from && (from->next == nullptr || from->next->count > node->count))
        {
            from->count = node->count;  // its place in the order stays the same
            return;
        }
        // Unlisting frees a bucket the node leaves empty, so the search starts before it.
        Bucket* after = alone && below == from ? from->previous : below;
        Unlist(node);
        List(node, after);
    }

    Node* FirstInList() const
    {
        for (int level = 1; level < kRootLevel; ++level)
            if (levels_[level] != nullptr)
                return levels_[level]->first;
        return nullptr;
    }

    // Adds the pixels under node to the leaf into and frees node's subtree.
    void Fold(Node* node, Node* into)
    {
        if (node->leaf)
        {
            into->red += node->red;
            into->green += node->green;
            into->blue += node->blue;
            --leaves_;
        }
        else
        {
            if (node->bucket != nullptr)
                Unlist(node);
            for (Node* child : node->child)
                if (child != nullptr)
                    Fold(child, into);
        }
        nodes_.Give(node);
    }

    void Assign(Node* node, std::vector<QuantizedFrame::Colour>& palette)
    {
        if (node->leaf)
        {
            node->paletteIndex = static_cast<unsigned char>(palette.size());
            palette.push_back({static_cast<unsigned char>(node->red / node->count),
                               static_cast<unsigned char>(node->green / node->count),
                               static_cast<unsigned char>(node->blue / node->count)});
            return;
        }
        for (Node* child : node->child)
            if (child != nullptr)
                Assign(child, palette);
    }

    Pool<Node> nodes_;
    Pool<Bucket> buckets_;
    Bucket* levels_[kRootLevel] = {};  // each level's first bucket; levels 1 to 6 are used
    Node* root_;
    std::size_t leaves_ = 0;
};
} // namespace

QuantizedFrame QuantizeFrame(const unsigned char* rgb, std::size_t pixelCount)
{
    QuantizedFrame frame;
    frame.palette = {{0, 0, 0}, {255, 255, 255}};
    Octree tree;
    for (std::size_t i = 0; i < pixelCount;)
    {
        const unsigned char* colour = rgb + 3 * i;
        std::size_t run = 1;
        while (i + run < pixelCount && colour[3 * run] == colour[0] && colour[3 * run + 1] == colour[1] &&
               colour[3 * run + 2] == colour[2])
            ++run;
        i += run;
        if (IsBlack(colour) || IsWhite(colour))
            continue;
        // The rest of a run only raises counts along the path the first pixel made, so no
        // reduction can fall between its pixels.
        tree.Insert(colour, 1);
        tree.ReduceToLimit();
        if (run > 1)
            tree.Insert(colour, run - 1);
    }
    tree.AssignPalette(frame.palette);

    frame.indices.resize(pixelCount);
    const unsigned char* last = nullptr;
    unsigned char lastIndex = 0;
    for (std::size_t i = 0; i < pixelCount; ++i)
    {
        const unsigned char* colour = rgb + 3 * i;
        if (last == nullptr || colour[0] != last[0] || colour[1] != last[1] || colour[2] != last[2])
        {
            last = colour;
            lastIndex = IsBlack(colour) ? 0 : IsWhite(colour) ? 1 : tree.IndexOf(colour);
        }
        frame.indices[i] = lastIndex;
    }
    return frame;
}
