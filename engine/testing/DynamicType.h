// The dynamic type of the object a pointer-like value points at. typeid(*pointer) evaluates the
// dereference at run time on purpose; naming the object first says so and keeps the compiler quiet.
#pragma once

#include <typeinfo>

template <class Pointer>
const std::type_info& DynamicType(const Pointer& pointer)
{
    const auto& object = *pointer;
    return typeid(object);
}
