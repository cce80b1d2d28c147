#include "engine/core/Order.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, Order order)
{
    switch (order)
    {
    case Order::Equal:
        return out << "Equal";
    case Order::After:
        return out << "After";
    case Order::Before:
        return out << "Before";
    }
    return out << "Order(" << static_cast<int>(order) << ")";
}
