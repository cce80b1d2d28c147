#include "engine/algebra/RValueFactory.h"

#include "engine/core/KRReal.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace file_RValueFactoryTest {

// ---------------------------------------------------------------------------------------
// The factory

TEST(RValueFactoryTest, MakesNothingForCodesWithoutAReadableClass)
{
    RValueFactory factory;
    for (int code : {0, 9, 11, 53, 71, 73, -1, 1000})
    {
        std::unique_ptr<KRSequenceableObject> made(factory.Create(code));
        EXPECT_EQ(made, nullptr) << "code " << code;
    }
}

TEST(RValueFactoryTest, MakesTheLeaves)
{
    struct Case
    {
        int code;
        int madeCode;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 5}, {7, 7}, {8, 8}, {10, 10}, {46, 46}, {52, 52}};
    RValueFactory factory;
    for (const Case& c : cases)
    {
        std::unique_ptr<KRSequenceableObject> made(factory.Create(c.code));
        auto* node = dynamic_cast<RValue*>(made.get());
        ASSERT_NE(node, nullptr) << "code " << c.code;
        EXPECT_EQ(node->TypeCode(), c.madeCode) << "code " << c.code;
        EXPECT_EQ(node->ReferenceCount(), 0);
    }
}

TEST(RValueFactoryTest, CodeSixIsMinusInfinity)
{
    RValueFactory factory;
    std::unique_ptr<KRSequenceableObject> plus(factory.Create(5));
    std::unique_ptr<KRSequenceableObject> minus(factory.Create(6));
    EXPECT_EQ(static_cast<RValue*>(plus.get())->NumericValue().kind, KRReal::PlusInfinity);
    EXPECT_EQ(static_cast<RValue*>(minus.get())->NumericValue().kind, KRReal::MinusInfinity);
}

// A code that is only read makes a node of a class that writes a registered code of its own,
// so a graph read and written again still reads back.
TEST(RValueFactoryTest, EveryEntryMakesANodeOfItsOwnCode)
{
    std::set<int> written;
    for (const NodeClassEntry& entry : RValueFactory::Entries())
        if (!entry.readOnly)
            written.insert(entry.typeCode);

    RValueFactory factory;
    for (const NodeClassEntry& entry : RValueFactory::Entries())
    {
        SCOPED_TRACE(testing::Message() << "code " << entry.typeCode);
        std::unique_ptr<KRSequenceableObject> made(factory.Create(entry.typeCode));
        auto* node = dynamic_cast<RValue*>(made.get());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->ReferenceCount(), 0);
        if (entry.readOnly)
            EXPECT_EQ(written.count(node->TypeCode()), 1u) << "made code " << node->TypeCode();
        else
            EXPECT_EQ(node->TypeCode(), entry.typeCode);
    }
}

TEST(RValueFactoryTest, MakesANodeForTheRegisteredCodesOnly)
{
    std::set<int> registered;
    for (const NodeClassEntry& entry : RValueFactory::Entries())
        registered.insert(entry.typeCode);

    RValueFactory factory;
    for (int code = -1; code <= RVType::Last + 1; ++code)
    {
        std::unique_ptr<KRSequenceableObject> made(factory.Create(code));
        EXPECT_EQ(made != nullptr, registered.count(code) == 1) << "code " << code;
    }
}

}  // namespace file_RValueFactoryTest
