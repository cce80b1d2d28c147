#include "document/items/ktMath2D.h"

ktMath2D::ktMath2D(const s_point& position, const SymExpression& expression)
    : position_(position), expression_(expression)
{
}

bool ktMath2D::GetLocation(s_point& location) const
{
    location = position_;
    return true;
}
