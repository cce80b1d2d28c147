// The construction finder of the symbolic central conics.

#include "engine/solver/ConicVertices.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymFinders.h"

bool SymGCentralConic::find_construction(construction*& step, bool create)
{
    if (!Algorithms())
        return gcentral_conic::find_construction(step, create);
    return FindSymCentralConicConstruction(*this, Algorithms(), EllipseKind(), step, create);
}
