#include "engine/solver/VariableNameSpaces.h"

#include "engine/core/KRName.h"
#include "engine/solver/VariableEngine.h"

bool SymScalarLookupMapNameSpace::IsUsed(const KRName& name) const
{
    bool found = false;
    engine_.scalar_map->Find(name.AsString(), found);
    return found;
}

bool SymFunctionLookupMapNameSpace::IsUsed(const KRName& name) const
{
    bool found = false;
    engine_.function_map->Find(name.AsString(), found);
    return found;
}
