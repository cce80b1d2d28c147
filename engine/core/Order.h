#pragma once

// The verdict of every three-way comparison in the kernel: numbers, names, list elements and
// expressions in their canonical orders. The numbers are fixed: a verdict read as a number
// means the same wherever it is read.

#include <iosfwd>

enum class Order : int
{
    Equal = 0,
    // The first operand sorts after the second.
    After = 1,
    // The first operand sorts before the second.
    Before = 2,
};

// The verdict with the operands swapped: After and Before trade places, Equal stays.
constexpr Order Reversed(Order order)
{
    switch (order)
    {
    case Order::After:
        return Order::Before;
    case Order::Before:
        return Order::After;
    default:
        return order;
    }
}

// The enumerator's name, so that a failed expectation says which verdict it saw.
std::ostream& operator<<(std::ostream& out, Order order);
