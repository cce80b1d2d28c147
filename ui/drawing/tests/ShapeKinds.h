#pragma once

// How many shapes of one class a recorded list holds.

#include "ui/drawing/vnShapeSet.h"

#include <typeinfo>
#include "engine/testing/DynamicType.h"

template <class ShapeClass>
int CountOf(const vnShapeSet& shapes)
{
    int count = 0;
    for (const auto& shape : shapes)
        count += DynamicType(shape) == typeid(ShapeClass);
    return count;
}
