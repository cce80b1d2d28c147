// The construction finder of the symbolic central conics.

#include "engine/core/Unfinished.h"
#include "engine/symgeom/SymConics.h"

bool SymGCentralConic::find_construction(construction*& step, bool create)
{
    (void)step, (void)create;
    Unfinished("the construction finder of a symbolic central conic");
}
