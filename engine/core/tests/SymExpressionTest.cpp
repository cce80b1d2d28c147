#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/NumericLeaves.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/testing/TestNodes.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"

namespace file_SymExpressionTest {

using namespace testnodes;

namespace
{
std::vector<std::int32_t> Words(const RefCountHandle<KRBufObject>& buffer, std::size_t offset, std::size_t count)
{
    std::vector<std::int32_t> words(count);
    std::memcpy(words.data(), buffer->GetData() + offset, count * 4);
    return words;
}

std::vector<std::uint8_t> Bytes(const RefCountHandle<KRBufObject>& buffer)
{
    return std::vector<std::uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetLength());
}

SymScalar* ScalarOf(const SymExpression& holder)
{
    return holder.Object() && holder.Object()->Kind() == SymKind::Scalar ? static_cast<SymScalar*>(holder.Object())
                                                                          : nullptr;
}

// A holder record written by hand: header, then the given words.
std::vector<std::uint8_t> Buffer(std::int32_t objects, const std::vector<std::int32_t>& words)
{
    std::vector<std::int32_t> all = {static_cast<std::int32_t>(8 + 4 * words.size()), objects + 1};
    all.insert(all.end(), words.begin(), words.end());
    std::vector<std::uint8_t> bytes(all.size() * 4);
    std::memcpy(bytes.data(), all.data(), bytes.size());
    return bytes;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Holding, copying, assigning

// Whether ScalarIn accepts an argument of the type: a pointer into a temporary holder would
// dangle at the end of the statement, so only holders that outlive the call are taken.
template <typename Holder>
concept ScalarInAccepts = requires(Holder&& holder) { ScalarIn(std::forward<Holder>(holder)); };

TEST(SymExpressionTest, ScalarInTakesOnlyAHolderThatOutlivesTheCall)
{
    static_assert(ScalarInAccepts<SymExpression&>);
    static_assert(ScalarInAccepts<const SymExpression&>);
    static_assert(!ScalarInAccepts<SymExpression>, "a temporary holder");
    static_assert(!ScalarInAccepts<const SymExpression>, "a constant temporary holder");

    const SymExpression held(SymScalar(7));
    SymScalar* scalar = ScalarIn(held);
    ASSERT_NE(scalar, nullptr);
    EXPECT_EQ(scalar, ScalarOf(held));
}

TEST(SymExpressionTest, EmptyHolder)
{
    SymExpression empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.AsString(15), L"");
    SymExpression copy = empty;
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(SymExpressionTest, CopyHoldsItsOwnObject)
{
    SymExpression source{SymScalar(7)};
    SymExpression copy = source;
    EXPECT_NE(copy.Object(), source.Object());
    EXPECT_EQ(copy.AsString(15), L"7");
}

TEST(SymExpressionTest, ChangingACopyLeavesTheSourceAlone)
{
    SymExpression source{Pair(Leaf(1.0, L"x"), Leaf(2.0, L"y"))};
    SymExpression copy = source;
    auto* scalar = ScalarOf(copy);
    scalar->MakeUnique();
    *scalar->Node()->GetOperandRef1() = Leaf(3.0, L"z");
    EXPECT_EQ(copy.AsString(15), L"(z+y)");
    EXPECT_EQ(source.AsString(15), L"(x+y)");
}

TEST(SymExpressionTest, AssignmentClonesAndSelfAssignmentKeepsAnEqualObject)
{
    SymExpression a{SymScalar(1)};
    SymExpression b{SymScalar(2)};
    a = b;
    EXPECT_NE(a.Object(), b.Object());
    EXPECT_EQ(a.AsString(15), L"2");
    SymExpression& alias = a;
    a = alias;
    EXPECT_EQ(a.AsString(15), L"2");
    a = SymExpression();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(SymExpressionTest, ClearAndAdopt)
{
    SymExpression holder{SymScalar(1)};
    holder.Clear();
    EXPECT_TRUE(holder.IsEmpty());
    holder.Adopt(new SymScalar(5));
    EXPECT_EQ(holder.AsString(15), L"5");
}

TEST(SymExpressionTest, BaseConversionToScalarIsZero)
{
    // SymScalar replaces AsScalar; the base answer is reached explicitly.
    SymScalar scalar(5);
    SymScalar zero = scalar.SymExpressionObject::AsScalar();
    EXPECT_TRUE(zero.IsZero());
}

// ---------------------------------------------------------------------------------------
// Writing

TEST(SymExpressionTest, EmptyHolderIsTwelveBytes)
{
    RefCountHandle<KRBufObject> buffer = SymExpression().WriteToBuffer();
    ASSERT_EQ(buffer->GetLength(), 12);
    EXPECT_EQ(Words(buffer, 0, 3), (std::vector<std::int32_t>{12, 1, 0}));
}

TEST(SymExpressionTest, WritingTwiceGivesTheSameBytes)
{
    SymScalar shared(new RVInteger(3));
    SymExpression holder{Pair(shared, Pair(shared, SymScalar(KRReal(1.5))))};
    EXPECT_EQ(Bytes(holder.WriteToBuffer()), Bytes(holder.WriteToBuffer()));
}

TEST(SymExpressionTest, ASharedNodeIsWrittenOnceAndReadBackShared)
{
    SymScalar leaf = Leaf(2.0, L"s");
    SymExpression holder{Pair(leaf, leaf)};
    RefCountHandle<KRBufObject> buffer = holder.WriteToBuffer();
    // header (2 words), kind, scalar: value (3), ref 1; pair: code, hint;
    // first operand: value (3), ref 2; leaf: code, hint, double (2); second operand: value (3), ref 2.
    ASSERT_EQ(buffer->GetLength(), 4 * 21);
    std::vector<std::int32_t> words = Words(buffer, 0, 21);
    EXPECT_EQ(words[0], 4 * 21);
    EXPECT_EQ(words[1], 3);
    EXPECT_EQ(words[2], SymKind::Scalar);
    EXPECT_EQ(words[6], 1);
    EXPECT_EQ(words[7], kPairCode);
    EXPECT_EQ(words[12], 2);
    EXPECT_EQ(words[13], kLeafCode);
    EXPECT_EQ(words[20], 2);

    TestNodeFactory factory;
    SymExpression read;
    {
        // The reader holds its own reference on every node until it ends.
        KRMemReadFile file(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &factory);
        read.Read(file);
        ASSERT_FALSE(file.Failed());
        EXPECT_EQ(ScalarOf(read)->Node()->GetOperandRef1()->Node()->ReferenceCount(), 3);
    }
    RValue* pair = ScalarOf(read)->Node();
    ASSERT_NE(pair, nullptr);
    EXPECT_NE(pair, holder.Object() ? ScalarOf(holder)->Node() : nullptr);
    RValue* first = pair->GetOperandRef1()->Node();
    EXPECT_EQ(first, pair->GetOperandRef2()->Node());
    EXPECT_NE(first, leaf.Node());
    EXPECT_EQ(first->ReferenceCount(), 2);
    EXPECT_EQ(first->NumericValue(), KRReal(2.0));
}

// ---------------------------------------------------------------------------------------
// Reading

TEST(SymExpressionTest, ReadsNumbersBackExactly)
{
    KRReal infinite;
    infinite.SetKind(KRReal::PlusInfinity);
    const SymScalar cases[] = {SymScalar(-12), SymScalar(KRReal(0.1)), SymScalar(new RVRational(-5, 7)),
                               SymScalar(new RVPi()), SymScalar(new RVInfiniteNumber(-1)), SymScalar(new RVError(3)),
                               SymScalar(new RVIndeterminate()), SymScalar(new RVInteger(4), infinite)};
    for (const SymScalar& source : cases)
    {
        SymExpression holder{source};
        RefCountHandle<KRBufObject> buffer = holder.WriteToBuffer();
        SymExpression read{SymScalar(99)};
        std::wstring error = L"stale";
        ASSERT_TRUE(read.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &error));
        EXPECT_EQ(error, L"");
        SymScalar* scalar = ScalarOf(read);
        ASSERT_NE(scalar, nullptr);
        EXPECT_EQ(read.AsString(15), holder.AsString(15));
        EXPECT_EQ(scalar->Node()->TypeCode(), ScalarOf(holder)->Node()->TypeCode());
        EXPECT_EQ(scalar->CachedValue(), source.CachedValue());
        EXPECT_EQ(scalar->Node()->ReferenceCount(), 1);
        EXPECT_EQ(Bytes(SymExpression(read).WriteToBuffer()), Bytes(buffer));
    }
}

TEST(SymExpressionTest, ReadingIgnoresTheLengthWord)
{
    SymExpression holder{SymScalar(5)};
    std::vector<std::uint8_t> bytes = Bytes(holder.WriteToBuffer());
    std::memset(bytes.data(), 0xAB, 4);
    SymExpression read;
    ASSERT_TRUE(read.ReadFromBuffer(bytes.data(), bytes.size()));
    EXPECT_EQ(read.AsString(15), L"5");
}

TEST(SymExpressionTest, AnEmptyOrUnknownKindReadsAsAnEmptyHolder)
{
    for (std::int32_t kind : {0, 3, 4, -7})
    {
        std::vector<std::uint8_t> bytes = Buffer(0, {kind});
        SymExpression read{SymScalar(1)};
        EXPECT_TRUE(read.ReadFromBuffer(bytes.data(), bytes.size())) << kind;
        EXPECT_TRUE(read.IsEmpty()) << kind;
    }
}

TEST(SymExpressionTest, FailedReadsLeaveTheHolderEmptyAndSayWhy)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const wchar_t* reason;
    };
    SymExpression unreadableNode{SymScalar(new TestLeaf(1.0, L"e", RVType::ScalarPlusCount))};
    SymExpression unknownNode{Pair(SymScalar(1), SymScalar(2))};
    std::vector<std::uint8_t> truncated = Bytes(SymExpression(SymScalar(KRReal(2.0))).WriteToBuffer());
    truncated.resize(truncated.size() - 3);
    const Case cases[] = {
        {"vector without coordinates", Buffer(0, {SymKind::Vector, 0}), L"end"},
        {"point without coordinates", Buffer(0, {SymKind::Point, 0}), L"end"},
        {"scalar-plus-count node", Bytes(unreadableNode.WriteToBuffer()), L"53"},
        {"unknown node", Bytes(unknownNode.WriteToBuffer()), L"102"},
        {"truncated", truncated, L"end"},
        {"header only", {12, 0, 0, 0}, L"end"},
        {"number kind", Buffer(0, {SymKind::Scalar, 9, 0, 0, 0}), L"number kind"},
        {"object number", Buffer(1, {SymKind::Scalar, 0, 0, 0, 5}), L"5"},
    };
    for (const Case& c : cases)
    {
        SymExpression read{SymScalar(1)};
        std::wstring error;
        EXPECT_FALSE(read.ReadFromBuffer(c.bytes.data(), c.bytes.size(), &error)) << c.name;
        EXPECT_TRUE(read.IsEmpty()) << c.name;
        EXPECT_NE(error.find(c.reason), std::wstring::npos) << c.name << ": " << std::string(error.begin(), error.end());
    }
    SymExpression read;
    EXPECT_FALSE(read.ReadFromBuffer(nullptr, 0));
    EXPECT_TRUE(read.IsEmpty());
}

}  // namespace file_SymExpressionTest
