#include "engine/mechanics/FreeConstraint.h"

#include "engine/solver/GraphFlags.h"

bool FreeConstraint::spread_deletion()
{
    const gobject* object = FreeObject();
    if (!object || !object->is_marked())
        return false;
    set_plan_flag(plan_flag::Marked, true);
    return true;
}
