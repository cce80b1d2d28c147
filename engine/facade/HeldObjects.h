#pragma once

// Walks of the facade over the solver's lists that call out to the objects they visit: the
// objects are taken out first, each held by a counted reference, so that a callee may change
// the list (or the object's incidence list) without cutting the walk short or freeing what it
// still visits.

#include "engine/solver/GobList.h"
#include "engine/solver/GraphObject.h"

#include <vector>

namespace held_objects
{
// The non-deleted objects of the list, in list order.
inline std::vector<KRGObject> Present(const gob_list& list)
{
    std::vector<KRGObject> held;
    gob_list_iterator walk(list);
    while (gobject* object = walk.next())
        held.emplace_back(object);
    return held;
}
} // namespace held_objects
