#include <gtest/gtest.h>

#include "engine/core/Order.h"

namespace file_OrderTest {

TEST(OrderTest, ReversedSwapsAfterAndBeforeAndKeepsEqual)
{
    struct Case
    {
        Order verdict;
        Order reversed;
    };
    const Case cases[] = {
        {Order::Equal, Order::Equal},
        {Order::After, Order::Before},
        {Order::Before, Order::After},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.verdict));
        EXPECT_EQ(Reversed(c.verdict), c.reversed);
        EXPECT_EQ(Reversed(Reversed(c.verdict)), c.verdict);
    }
}

// A failed expectation names the verdict; a number that is no verdict still prints.
TEST(OrderTest, PrintsByName)
{
    EXPECT_EQ(::testing::PrintToString(Order::Equal), "Equal");
    EXPECT_EQ(::testing::PrintToString(Order::After), "After");
    EXPECT_EQ(::testing::PrintToString(Order::Before), "Before");
    EXPECT_EQ(::testing::PrintToString(static_cast<Order>(7)), "Order(7)");
}

}  // namespace file_OrderTest
