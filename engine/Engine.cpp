#include "engine/Engine.h"

#include "engine/algebra/RValueFactory.h"
#include "engine/geometry/SymVector.h"

void StartEngine()
{
    RegisterNodeClasses();
    RegisterVectorMakers();
}
