#include "engine/mechanics/FreeConstraint.h"

bool FreeConstraint::spread_deletion()
{
    return SpreadDeletionFromDrivenObject();
}
