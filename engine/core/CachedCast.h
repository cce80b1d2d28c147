#pragma once

// A dynamic cast whose answer is kept per class. A cast across to another base, or down a
// class with several bases, walks the class graph on every call (near a thousand
// instructions), while where a base lies within a complete object depends only on the
// object's class; the steps of a drag frame cast the same few classes for every object.

#include <cstddef>
#include <typeinfo>
#include <vector>

template <class To, class From>
To* CachedCast(From* object)
{
    if (!object)
        return nullptr;
    struct Known
    {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    // One table per thread, so that no lock is taken; a program has few classes.
    thread_local std::vector<Known> known;
    const std::type_info& type = typeid(*object);
    char* whole = static_cast<char*>(dynamic_cast<void*>(object));
    // The same class nearly always has the same type_info object: its address is compared
    // first, since comparing two type_infos that differ compares their names.
    for (const Known& k : known)
        if (k.type == &type)
            return k.is ? reinterpret_cast<To*>(whole + k.offset) : nullptr;
    for (const Known& k : known)
        if (*k.type == type)
            return k.is ? reinterpret_cast<To*>(whole + k.offset) : nullptr;
    To* cast = dynamic_cast<To*>(object);
    known.push_back(Known{&type, cast ? reinterpret_cast<char*>(cast) - whole : 0, cast != nullptr});
    return cast;
}
