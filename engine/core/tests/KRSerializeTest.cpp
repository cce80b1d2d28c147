#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/core/KRSerialize.h"
#include "engine/core/AlgebraCancel.h"

namespace file_KRSerializeTest {

namespace
{
// Type codes the test factories make.
constexpr int kLeafCode = 7;
constexpr int kBranchCode = 8;
// A type code nobody makes.
constexpr int kUnknownCode = 99;
// A counted node whose record lets go of the children it reads, as a variable stored
// unassigned lets go of its stored expression.
constexpr int kDroppingCode = 9;

// Record of both node doubles: type code, int32 payload, string name, int32 child count,
// child references.
struct NodeData
{
    int typeCode = kLeafCode;
    std::int32_t payload = 0;
    std::wstring name;
};

// A node double with plain child pointers; its factory owns every node it makes.
class TestNode : public KRSequenceableObject, public NodeData
{
public:
    std::vector<TestNode*> children;

    void Write(KRWriteFile& file) override
    {
        file.WriteInt32(typeCode);
        file.WriteInt32(payload);
        file.WriteString(name);
        file.WriteInt32(static_cast<std::int32_t>(children.size()));
        for (TestNode* child : children)
            file.WriteObjectRef(child);
    }

    void Read(KRReadFile& file) override
    {
        payload = file.ReadInt32();
        name = file.ReadString();
        std::int32_t count = file.ReadCount(4);
        for (std::int32_t i = 0; i < count && !file.Failed(); ++i)
        {
            KRSequenceableObject* child = file.ReadObjectRef();
            if (!file.Failed())
                children.push_back(static_cast<TestNode*>(child));
        }
    }
};

class TestFactory : public KRObjectFactory
{
public:
    KRSequenceableObject* Create(int typeCode) override
    {
        if (typeCode != kLeafCode && typeCode != kBranchCode)
            return nullptr;
        made.push_back(std::make_unique<TestNode>());
        made.back()->typeCode = typeCode;
        return made.back().get();
    }
    // The factory keeps what it made; it only counts what the reader gave back.
    void Discard(KRSequenceableObject*) override { ++discarded; }

    std::vector<std::unique_ptr<TestNode>> made;
    int discarded = 0;
};

// A node double that holds its children through counted handles, as expression nodes do;
// its factory keeps the default Discard (delete). Counts live instances to catch leaks.
class RefNode : public RefCountObject, public KRSequenceableObject, public NodeData
{
public:
    static inline int live = 0;
    RefNode() { ++live; }
    ~RefNode() override { --live; }

    std::vector<RefCountHandle<RefNode>> children;

    void Write(KRWriteFile& file) override
    {
        file.WriteInt32(typeCode);
        file.WriteInt32(payload);
        file.WriteString(name);
        file.WriteInt32(static_cast<std::int32_t>(children.size()));
        for (const RefCountHandle<RefNode>& child : children)
            file.WriteObjectRef(child.Get());
    }

    void Read(KRReadFile& file) override
    {
        payload = file.ReadInt32();
        name = file.ReadString();
        std::int32_t count = file.ReadCount(4);
        for (std::int32_t i = 0; i < count && !file.Failed(); ++i)
        {
            KRSequenceableObject* child = file.ReadObjectRef();
            if (!file.Failed())
                children.emplace_back(static_cast<RefNode*>(child));
        }
        if (typeCode == kDroppingCode)
            children.clear();
    }
};

class RefFactory : public KRObjectFactory
{
public:
    KRSequenceableObject* Create(int typeCode) override
    {
        if (typeCode != kLeafCode && typeCode != kBranchCode)
            return nullptr;
        auto* node = new RefNode;
        node->typeCode = typeCode;
        return node;
    }
};

// As RefNode, and counted by the reader too, as expression nodes are: the reader keeps each
// one alive until it ends.
class HeldNode : public RefNode
{
public:
    bool HoldWhileRead() override
    {
        AddReference();
        return true;
    }
    void ReleaseAfterRead() override { Release(); }
};

class HeldFactory : public KRObjectFactory
{
public:
    KRSequenceableObject* Create(int typeCode) override
    {
        if (typeCode != kLeafCode && typeCode != kBranchCode && typeCode != kDroppingCode)
            return nullptr;
        auto* node = new HeldNode;
        node->typeCode = typeCode;
        return node;
    }
};

TestNode* Raw(TestNode* node)
{
    return node;
}

RefNode* Raw(const RefCountHandle<RefNode>& node)
{
    return node.Get();
}

// Stands in for the reset walk that the expression graph provides.
template <class Node>
void ZeroNumbers(Node* root)
{
    std::unordered_set<Node*> seen;
    std::vector<Node*> pending{root};
    while (!pending.empty())
    {
        Node* node = pending.back();
        pending.pop_back();
        if (!node || !seen.insert(node).second)
            continue;
        node->SetSequenceNumber(0);
        for (const auto& child : node->children)
            pending.push_back(Raw(child));
    }
}

template <class Node>
RefCountHandle<KRBufObject> WriteGraph(Node* root)
{
    KRMemWriteFile file;
    ZeroNumbers(root);
    file.WriteObjectRef(root);
    file.BeginWritePass();
    ZeroNumbers(root);
    file.WriteObjectRef(root);
    RefCountHandle<KRBufObject> buffer = file.GetBuffer();
    EXPECT_EQ(buffer->GetLength(), file.GetSize() + 8);
    return buffer;
}

std::vector<std::uint8_t> BytesOf(const RefCountHandle<KRBufObject>& buffer)
{
    return std::vector<std::uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetLength());
}

// Owns the nodes of a graph built in a test.
struct Graph
{
    std::vector<std::unique_ptr<TestNode>> nodes;

    TestNode* Add(int typeCode, std::int32_t payload, std::wstring name = L"", std::vector<TestNode*> children = {})
    {
        nodes.push_back(std::make_unique<TestNode>());
        TestNode* node = nodes.back().get();
        node->typeCode = typeCode;
        node->payload = payload;
        node->name = std::move(name);
        node->children = std::move(children);
        return node;
    }
};

// Builds buffers by hand, for the forms the writer never makes.
struct Bytes
{
    std::vector<std::uint8_t> data;

    Bytes& I32(std::int32_t value)
    {
        auto u = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    Bytes& U16(std::uint16_t value)
    {
        data.push_back(static_cast<std::uint8_t>(value));
        data.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    // A node record after its number: type code, payload, empty name, child count.
    Bytes& Record(std::int32_t typeCode, std::int32_t childCount)
    {
        return I32(typeCode).I32(0).I32(0).I32(childCount);
    }
};

// A buffer header with the right length word, then the body.
std::vector<std::uint8_t> Framed(std::int32_t tableSize, const Bytes& body)
{
    Bytes all;
    all.I32(static_cast<std::int32_t>(body.data.size()) + 8).I32(tableSize);
    all.data.insert(all.data.end(), body.data.begin(), body.data.end());
    return all.data;
}
}

TEST(KRSerialize, HeaderHoldsLengthAndObjectCount)
{
    // An empty holder: only its kind word follows the header.
    KRMemWriteFile file;
    file.WriteInt32(0);
    file.BeginWritePass();
    file.WriteInt32(0);
    RefCountHandle<KRBufObject> buffer = file.GetBuffer();
    EXPECT_EQ(BytesOf(buffer), Bytes().I32(12).I32(1).I32(0).data);
}

TEST(KRSerialize, SharedObjectIsWrittenOnceAndReadBackShared)
{
    Graph graph;
    TestNode* leaf = graph.Add(kLeafCode, 2, L"x");
    TestNode* root = graph.Add(kBranchCode, 1, L"", {leaf, leaf});
    RefCountHandle<KRBufObject> buffer = WriteGraph(root);

    Bytes expected;
    expected.I32(54).I32(3);
    expected.I32(1).I32(kBranchCode).I32(1).I32(0).I32(2);
    expected.I32(2).I32(kLeafCode).I32(2).I32(1).U16(L'x').I32(0);
    expected.I32(2);
    EXPECT_EQ(BytesOf(buffer), expected.data);

    TestFactory factory;
    KRMemReadFile reader(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &factory);
    auto* read = static_cast<TestNode*>(reader.ReadObjectRef());
    ASSERT_FALSE(reader.Failed()) << std::string(reader.ErrorText().begin(), reader.ErrorText().end());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(reader.RemainingBytes(), 0u);
    EXPECT_EQ(factory.made.size(), 2u);
    ASSERT_EQ(read->children.size(), 2u);
    EXPECT_EQ(read->children[0], read->children[1]);
    EXPECT_EQ(read->children[0]->payload, 2);
    EXPECT_EQ(read->children[0]->name, L"x");
}

TEST(KRSerialize, WritingTwiceGivesIdenticalBytes)
{
    Graph graph;
    std::vector<TestNode*> layer;
    for (int i = 0; i < 5; ++i)
        layer.push_back(graph.Add(kLeafCode, i, L"v" + std::to_wstring(i)));
    // Each level shares the nodes of the level below in several orders.
    for (int level = 0; level < 4; ++level)
    {
        std::vector<TestNode*> next;
        for (int i = 0; i < 5; ++i)
            next.push_back(graph.Add(kBranchCode, level * 10 + i, L"", {layer[i], layer[(i + 2) % 5], nullptr}));
        layer = next;
    }
    TestNode* root = graph.Add(kBranchCode, -1, L"root", layer);
    std::vector<std::uint8_t> first = BytesOf(WriteGraph(root));
    std::vector<std::uint8_t> second = BytesOf(WriteGraph(root));
    EXPECT_EQ(first, second);

    // Every node is numbered once: the header counts the 26 nodes.
    std::int32_t tableSize = 0;
    std::memcpy(&tableSize, first.data() + 4, 4);
    EXPECT_EQ(tableSize, 27);

    // Reading and writing again reproduces the buffer exactly.
    TestFactory factory;
    KRMemReadFile reader(first.data(), first.size(), &factory);
    auto* copy = static_cast<TestNode*>(reader.ReadObjectRef());
    ASSERT_FALSE(reader.Failed());
    EXPECT_EQ(factory.made.size(), 26u);
    EXPECT_EQ(BytesOf(WriteGraph(copy)), first);
}

TEST(KRSerialize, PrimitivesRoundTrip)
{
    const std::wstring texts[] = {
        L"",
        L"abc",
        L"\u00e9\u03c0\u2211",
        std::wstring(1, static_cast<wchar_t>(0x1D538)) + L"x",  // beyond the BMP: a surrogate pair
        std::wstring(1, static_cast<wchar_t>(0xD800)) + L"y",   // a lone surrogate survives
    };
    const double doubles[] = {0.0, -0.0, 1.5, -3.25e300, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min()};
    const std::uint16_t limbs[] = {0x1234, 0xFFFF, 0, 1};

    auto writeAll = [&](KRWriteFile& file) {
        file.WriteInt32(-123456789);
        file.WriteByte(0xAB);
        file.WriteBool(true);
        file.WriteBool(false);
        for (double d : doubles)
            file.WriteDouble(d);
        for (const std::wstring& text : texts)
            file.WriteString(text);
        file.WriteLimbs(limbs, 4);
        file.WriteLimbs(nullptr, 0);
    };
    KRMemWriteFile file;
    writeAll(file);
    file.BeginWritePass();
    writeAll(file);
    RefCountHandle<KRBufObject> buffer = file.GetBuffer();

    KRMemReadFile reader(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), nullptr);
    EXPECT_EQ(reader.ReadInt32(), -123456789);
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.ReadBool());
    for (double d : doubles)
    {
        double back = reader.ReadDouble();
        EXPECT_EQ(back, d);
        EXPECT_EQ(std::signbit(back), std::signbit(d));
    }
    for (const std::wstring& text : texts)
        EXPECT_EQ(reader.ReadString(), text);
    std::vector<std::uint16_t> back;
    ASSERT_TRUE(reader.ReadLimbs(back));
    EXPECT_EQ(back, std::vector<std::uint16_t>(limbs, limbs + 4));
    ASSERT_TRUE(reader.ReadLimbs(back));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.RemainingBytes(), 0u);
}

TEST(KRSerialize, StringsAreUtf16LittleEndian)
{
    KRMemWriteFile file;
    const std::wstring text = L"A" + std::wstring(1, static_cast<wchar_t>(0x1F600)) +
                              std::wstring(1, static_cast<wchar_t>(0x110000));
    file.WriteString(text);
    file.BeginWritePass();
    file.WriteString(text);
    std::vector<std::uint8_t> bytes = BytesOf(file.GetBuffer());
    Bytes expected;
    expected.I32(20).I32(1).I32(4).U16(0x0041).U16(0xD83D).U16(0xDE00).U16(0xFFFD);
    EXPECT_EQ(bytes, expected.data);
}

TEST(KRSerialize, StringIsCutAtItsFirstNul)
{
    Bytes body;
    body.I32(4).U16(L'a').U16(0).U16(L'b').U16(L'c').I32(77);
    std::vector<std::uint8_t> bytes = Framed(1, body);
    KRMemReadFile reader(bytes.data(), bytes.size(), nullptr);
    EXPECT_EQ(reader.ReadString(), L"a");
    EXPECT_EQ(reader.ReadInt32(), 77);  // the units after the NUL were read and dropped
    EXPECT_FALSE(reader.Failed());
}

TEST(KRSerialize, LengthWordIsNotTrusted)
{
    Graph graph;
    TestNode* root = graph.Add(kLeafCode, 42);
    std::vector<std::uint8_t> bytes = BytesOf(WriteGraph(root));
    for (std::int32_t word : {0, -1, 3, 1 << 30})
    {
        std::memcpy(bytes.data(), &word, 4);
        TestFactory factory;
        KRMemReadFile reader(bytes.data(), bytes.size(), &factory);
        auto* read = static_cast<TestNode*>(reader.ReadObjectRef());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->payload, 42);
    }
}

// Hostile and damaged buffers: each is refused, nothing is returned, and with counted nodes
// nothing leaks.
struct BadBuffer
{
    const char* what;
    std::vector<std::uint8_t> bytes;
};

std::vector<BadBuffer> BadBuffers()
{
    std::vector<BadBuffer> cases;
    cases.push_back({"empty block", {}});
    cases.push_back({"short header", {8, 0, 0}});
    cases.push_back({"table size zero", Framed(0, Bytes().I32(0))});
    cases.push_back({"table size negative", Framed(-5, Bytes().I32(0))});
    cases.push_back({"table size huge", Framed(0x7FFFFFFF, Bytes().I32(1).Record(kLeafCode, 0))});
    // 20 bytes after the header hold at most two objects.
    cases.push_back({"table size one too many", Framed(4, Bytes().I32(1).Record(kLeafCode, 0))});
    cases.push_back({"truncated record", Framed(2, Bytes().I32(1).I32(kLeafCode).I32(5))});
    cases.push_back({"truncated in a child", [] {
                         std::vector<std::uint8_t> bytes =
                             Framed(3, Bytes().I32(1).Record(kBranchCode, 2).I32(2).Record(kLeafCode, 0).I32(2));
                         bytes.resize(bytes.size() - 6);
                         return bytes;
                     }()});
    cases.push_back({"unknown type code", Framed(2, Bytes().I32(1).Record(kUnknownCode, 0))});
    cases.push_back({"type code zero", Framed(2, Bytes().I32(1).Record(0, 0))});
    cases.push_back({"number beyond the table", Framed(2, Bytes().I32(2).Record(kLeafCode, 0))});
    cases.push_back({"negative number", Framed(2, Bytes().I32(-1).Record(kLeafCode, 0))});
    cases.push_back({"first number out of order", Framed(3, Bytes().I32(2).Record(kLeafCode, 0).I32(0))});
    cases.push_back({"child skips a number",
                     Framed(4, Bytes().I32(1).Record(kBranchCode, 1).I32(3).Record(kLeafCode, 0).I32(0).I32(0))});
    cases.push_back({"self reference", Framed(2, Bytes().I32(1).Record(kBranchCode, 1).I32(1))});
    cases.push_back({"cycle through a child",
                     Framed(3, Bytes().I32(1).Record(kBranchCode, 1).I32(2).Record(kBranchCode, 1).I32(1))});
    cases.push_back({"failure after a finished child",
                     Framed(3, Bytes().I32(1).Record(kBranchCode, 2).I32(2).Record(kLeafCode, 0).I32(5))});
    cases.push_back(
        {"huge string length", Framed(2, Bytes().I32(1).I32(kLeafCode).I32(0).I32(0x40000000).I32(0).I32(0))});
    cases.push_back({"negative string length", Framed(2, Bytes().I32(1).I32(kLeafCode).I32(0).I32(-2).I32(0))});
    cases.push_back({"huge child count", Framed(2, Bytes().I32(1).Record(kBranchCode, 0x7FFFFFFF).I32(0))});
    return cases;
}

TEST(KRSerialize, BadBuffersAreRefused)
{
    for (const BadBuffer& c : BadBuffers())
    {
        SCOPED_TRACE(c.what);
        {
            TestFactory factory;
            KRMemReadFile reader(c.bytes.data(), c.bytes.size(), &factory);
            EXPECT_EQ(reader.ReadObjectRef(), nullptr);
            EXPECT_TRUE(reader.Failed());
            EXPECT_FALSE(reader.ErrorText().empty());
            // Every object made was either handed to its parent or given back.
            EXPECT_GE(factory.discarded, factory.made.empty() ? 0 : 1);
            // Once failed, reads give zeros.
            EXPECT_EQ(reader.ReadInt32(), 0);
            EXPECT_EQ(reader.ReadString(), L"");
        }
        {
            RefFactory factory;
            KRMemReadFile reader(c.bytes.data(), c.bytes.size(), &factory);
            EXPECT_EQ(reader.ReadObjectRef(), nullptr);
            EXPECT_TRUE(reader.Failed());
            EXPECT_EQ(RefNode::live, 0);
        }
    }
}

TEST(KRSerialize, BadBufferMessages)
{
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        const wchar_t* message;
    };
    const Case cases[] = {
        {Framed(2, Bytes().I32(1).Record(kUnknownCode, 0)), L"The object data contain the unknown type code 99."},
        {Framed(2, Bytes().I32(1).Record(kBranchCode, 1).I32(1)),
         L"The object data refer to the object number 1 inside its own record."},
        {Framed(2, Bytes().I32(2).Record(kLeafCode, 0)), L"The object data refer to the object number 2, outside 1 to 1."},
        {Framed(0x7FFFFFFF, Bytes()), L"The object data declare the impossible object count 2147483646."},
        {{1, 2, 3}, L"The object data end before their last record."},
    };
    for (const Case& c : cases)
    {
        TestFactory factory;
        KRMemReadFile reader(c.bytes.data(), c.bytes.size(), &factory);
        reader.ReadObjectRef();
        EXPECT_EQ(reader.ErrorText(), c.message);
    }
}

TEST(KRSerialize, ReaderWithoutFactoryRefusesObjects)
{
    std::vector<std::uint8_t> bytes = Framed(2, Bytes().I32(1).Record(kLeafCode, 0));
    KRMemReadFile reader(bytes.data(), bytes.size(), nullptr);
    EXPECT_EQ(reader.ReadObjectRef(), nullptr);
    EXPECT_TRUE(reader.Failed());
}

// Counted nodes read from a good buffer live as long as their holders.
TEST(KRSerialize, CountedNodesAreOwnedByTheirHolders)
{
    {
        RefCountHandle<RefNode> root(new RefNode);
        RefCountHandle<RefNode> leaf(new RefNode);
        root->typeCode = kBranchCode;
        root->children = {leaf, leaf, RefCountHandle<RefNode>()};
        RefCountHandle<KRBufObject> buffer = WriteGraph(root.Get());
        ASSERT_EQ(RefNode::live, 2);

        RefFactory factory;
        KRMemReadFile reader(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &factory);
        RefCountHandle<RefNode> copy(static_cast<RefNode*>(reader.ReadObjectRef()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(RefNode::live, 4);
        EXPECT_EQ(copy->children[0], copy->children[1]);
        EXPECT_EQ(copy->children[0]->GetRefCount(), 2);
        EXPECT_FALSE(copy->children[2]);
    }
    EXPECT_EQ(RefNode::live, 0);
}

// A record may let go of an object it has just read while a later record names that object
// again: the reader keeps every object it made alive until it ends, so the later reference
// finds it, and nothing outlives the holders afterwards, whether the read succeeded or not.
TEST(KRSerialize, AnObjectDroppedByItsFirstHolderStaysAliveForALaterReference)
{
    // 1: a branch of two children, 2 (which reads 3 and drops it) and 3 again.
    Bytes body;
    body.I32(1).Record(kBranchCode, 2).I32(2).Record(kDroppingCode, 1).I32(3).Record(kLeafCode, 0).I32(3);
    std::vector<std::uint8_t> bytes = Framed(4, body);
    {
        HeldFactory factory;
        RefCountHandle<RefNode> root;
        {
            KRMemReadFile reader(bytes.data(), bytes.size(), &factory);
            root.Reset(static_cast<RefNode*>(reader.ReadObjectRef()));
            ASSERT_FALSE(reader.Failed()) << std::string(reader.ErrorText().begin(), reader.ErrorText().end());
            ASSERT_TRUE(root);
        }
        ASSERT_EQ(root->children.size(), 2u);
        EXPECT_TRUE(root->children[0]->children.empty());
        EXPECT_EQ(root->children[1]->typeCode, kLeafCode);
        EXPECT_EQ(root->children[1]->GetRefCount(), 1);
        EXPECT_EQ(RefNode::live, 3);
    }
    EXPECT_EQ(RefNode::live, 0);

    // Every cut of it is refused, and whatever was made is freed once.
    for (std::size_t length = 8; length < bytes.size(); ++length)
    {
        HeldFactory factory;
        {
            KRMemReadFile reader(bytes.data(), length, &factory);
            EXPECT_EQ(reader.ReadObjectRef(), nullptr) << length;
            EXPECT_TRUE(reader.Failed()) << length;
        }
        EXPECT_EQ(RefNode::live, 0) << length;
    }
}

namespace
{
// A chain of `levels` branches, each naming the next twice, down to a leaf: 2^(levels + 1) - 1
// objects once every reference counts what it names.
std::vector<std::uint8_t> DoublingBytes(int levels)
{
    Bytes body;
    for (int number = 1; number <= levels; ++number)
        body.I32(number).Record(kBranchCode, 2);
    body.I32(levels + 1).Record(kLeafCode, 0);
    for (int number = levels + 1; number >= 2; --number)
        body.I32(number);
    return Framed(levels + 2, body);
}
} // namespace

TEST(KRSerialize, TheUnsharedSizeIsAddedUpAndBounded)
{
    struct Case
    {
        const char* what;
        int levels;
        std::int64_t limit;  // -1: none set
        bool read;
        std::int64_t size;  // when read
    };
    const Case cases[] = {
        {"no sharing: one leaf", 0, -1, true, 1},
        {"ten doublings without a limit", 10, -1, true, 2047},
        {"ten doublings at a limit of exactly their size", 10, 2047, true, 2047},
        {"ten doublings one above the limit", 10, 2046, false, 2047},
        {"a hundred doublings: the sum stops at its cap instead of overflowing", 100, -1, false, 0},
        {"the outside readers' limit passes within twenty levels", 20, KRReadFile::kMaxUnsharedObjects, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = DoublingBytes(c.levels);
        {
            HeldFactory factory;
            KRMemReadFile reader(bytes.data(), bytes.size(), &factory);
            if (c.limit >= 0)
                reader.SetUnsharedLimit(c.limit);
            RefCountHandle<RefNode> root(static_cast<RefNode*>(reader.ReadObjectRef()));
            EXPECT_EQ(static_cast<bool>(root), c.read);
            EXPECT_EQ(reader.Failed(), !c.read);
            if (c.read)
                EXPECT_EQ(reader.UnsharedSize(), c.size);
            else
                EXPECT_NE(reader.ErrorText().find(L"shared parts"), std::wstring::npos);
        }
        EXPECT_EQ(RefNode::live, 0);
    }
}

// Every cut of a good buffer is refused, and every single damaged byte is either refused or
// read as some graph; nothing crashes or leaks.
TEST(KRSerialize, TruncatedAndDamagedBuffersAreSafe)
{
    std::vector<RefCountHandle<RefNode>> nodes;
    for (int i = 0; i < 6; ++i)
    {
        nodes.emplace_back(new RefNode);
        nodes.back()->typeCode = i < 3 ? kLeafCode : kBranchCode;
        nodes.back()->payload = i;
        nodes.back()->name = i == 1 ? L"n\u00e9" : L"";
        if (i >= 3)
            nodes.back()->children = {nodes[i - 3], nodes[i - 2], nodes[i - 1]};
    }
    std::vector<std::uint8_t> good = BytesOf(WriteGraph(nodes.back().Get()));
    const int sourceNodes = RefNode::live;

    for (std::size_t length = 0; length < good.size(); ++length)
    {
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        RefFactory factory;
        KRMemReadFile reader(cut.data(), cut.size(), &factory);
        EXPECT_EQ(reader.ReadObjectRef(), nullptr) << length;
        EXPECT_TRUE(reader.Failed()) << length;
        EXPECT_EQ(RefNode::live, sourceNodes) << length;
    }

    for (std::size_t at = 4; at < good.size(); ++at)
    {
        for (std::uint8_t value : {0x00, 0x01, 0x02, 0x07, 0x7F, 0x80, 0xFF})
        {
            std::vector<std::uint8_t> damaged = good;
            damaged[at] = value;
            RefFactory factory;
            KRMemReadFile reader(damaged.data(), damaged.size(), &factory);
            RefCountHandle<RefNode> root(static_cast<RefNode*>(reader.ReadObjectRef()));
            if (reader.Failed())
            {
                EXPECT_FALSE(root) << at;
            }
        }
        EXPECT_EQ(RefNode::live, sourceNodes) << at;
    }
}

namespace
{
// A chain of `depth` records, each holding the next, by hand: the writer refuses to write
// one deeper than the reader accepts, and the reader must still refuse such bytes.
std::vector<std::uint8_t> NestedChainBytes(int depth)
{
    Bytes body;
    for (int number = 1; number < depth; ++number)
        body.I32(number).Record(kBranchCode, 1);
    body.I32(depth).Record(kLeafCode, 0);
    return Framed(depth + 1, body);
}
} // namespace

TEST(KRSerialize, NestingDepthIsCapped)
{
    for (int depth : {KRReadFile::kMaxObjectDepth, KRReadFile::kMaxObjectDepth + 1})
    {
        std::vector<std::uint8_t> bytes = NestedChainBytes(depth);

        TestFactory factory;
        KRMemReadFile reader(bytes.data(), bytes.size(), &factory);
        KRSequenceableObject* root = reader.ReadObjectRef();
        bool allowed = depth <= KRReadFile::kMaxObjectDepth;
        EXPECT_EQ(root != nullptr, allowed) << depth;
        EXPECT_EQ(reader.Failed(), !allowed) << depth;
        EXPECT_EQ(factory.discarded, allowed ? 0 : KRReadFile::kMaxObjectDepth);
    }
}

// What the writer writes, the reader reads: a chain as deep as the reader accepts is written
// as the hand-made bytes, one level deeper is refused with an error instead.
TEST(KRSerialize, WriterRefusesToNestDeeperThanTheReaderAccepts)
{
    Graph graph;
    TestNode* node = graph.Add(kLeafCode, 0);
    for (int i = 1; i < KRReadFile::kMaxObjectDepth; ++i)
        node = graph.Add(kBranchCode, 0, L"", {node});
    EXPECT_EQ(BytesOf(WriteGraph(node)), NestedChainBytes(KRReadFile::kMaxObjectDepth));

    TestNode* tooDeep = graph.Add(kBranchCode, 0, L"", {node});
    KRMemWriteFile file;
    ZeroNumbers(tooDeep);
    try
    {
        file.WriteObjectRef(tooDeep);
        ADD_FAILURE() << "a chain deeper than the reader accepts was written";
    }
    catch (const AlgebraException& error)
    {
        EXPECT_STREQ(error.what(), "The expression nests more than 2000 levels deep to be written as object data.");
    }
    // The failed record left no depth behind: the chain within the bound still writes.
    ZeroNumbers(node);
    EXPECT_NO_THROW(file.WriteObjectRef(node));
}

namespace
{
// Writes one more int32 in every pass after the first: the two passes disagree.
class GrowingNode : public KRSequenceableObject
{
public:
    void Write(KRWriteFile& file) override
    {
        file.WriteInt32(kLeafCode);
        for (int i = 0; i < passes; ++i)
            file.WriteInt32(i);
        ++passes;
    }
    int passes = 0;
};
}

TEST(KRSerialize, WriterCatchesPassesThatDisagree)
{
    {
        GrowingNode node;
        KRMemWriteFile file;
        file.WriteObjectRef(&node);
        file.BeginWritePass();
        node.SetSequenceNumber(0);
        EXPECT_THROW(file.WriteObjectRef(&node), std::logic_error);
    }
    {
        // Numbers not reset before the writing pass: fewer bytes than counted.
        Graph graph;
        TestNode* root = graph.Add(kLeafCode, 1);
        KRMemWriteFile file;
        file.WriteObjectRef(root);
        file.BeginWritePass();
        file.WriteObjectRef(root);
        EXPECT_THROW(file.GetBuffer(), std::logic_error);
    }
}

TEST(KRSerialize, WriterPassesAndLimits)
{
    KRMemWriteFile file;
    EXPECT_FALSE(file.GetBuffer());
    file.Write(nullptr, std::numeric_limits<std::int32_t>::max() - 8);
    EXPECT_THROW(file.Write(nullptr, 1), std::bad_alloc);
    EXPECT_THROW(file.Write(nullptr, -1), std::invalid_argument);

    KRMemWriteFile small;
    small.WriteInt32(5);
    small.BeginWritePass();
    small.WriteInt32(5);
    small.BeginWritePass();  // a second call changes nothing
    EXPECT_TRUE(small.IsWriting());
    EXPECT_EQ(BytesOf(small.GetBuffer()), Bytes().I32(12).I32(1).I32(5).data);
}

TEST(KRSerialize, CopyBufferMakesPrivateBytes)
{
    RefCountHandle<KRBufObject> shared(new KRBufObject(3));
    shared->GetData()[0] = 9;
    RefCountHandle<KRBufObject> mine = shared;
    CopyBuffer(mine);
    ASSERT_NE(mine.Get(), shared.Get());
    EXPECT_EQ(mine->GetLength(), 3);
    EXPECT_EQ(mine->GetData()[0], 9);
    EXPECT_EQ(shared->GetRefCount(), 1);

    RefCountHandle<KRBufObject> empty;
    CopyBuffer(empty);
    EXPECT_FALSE(empty);
    RefCountHandle<KRBufObject> blockless(new KRBufObject(0));
    KRBufObject* before = blockless.Get();
    CopyBuffer(blockless);
    EXPECT_EQ(blockless.Get(), before);
}

}  // namespace file_KRSerializeTest
