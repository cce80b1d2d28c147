#include "output/apps/model/AppIdentifiers.h"

#include "engine/core/KRName.h"
#include "engine/core/RValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "output/codegen/AlgebraGenerators.h"
#include "output/codegen/AppGenerators.h"

namespace file_AppIdentifiers
{
// The variable a value names: itself, or the one an intermediate value stands for.
RVVariable* NamedVariable(const SymScalar& scalar)
{
    RValue* node = scalar.Node();
    if (SymScalar* standsFor = node ? node->IntermediateVariableRef() : nullptr)
        node = standsFor->Node();
    return node ? RVVariable::From(node) : nullptr;
}
} // namespace file_AppIdentifiers

using namespace file_AppIdentifiers;

AppIdentifiers::AppIdentifiers() : mathematica(MathematicaIdentifiers())
{
    ExcludeAppWords(code);
}

std::wstring AppIdentifiers::ValueName(const SymScalar& scalar)
{
    RVVariable* variable = NamedVariable(scalar);
    // The spelling the code printers give the variable, so the generators' texts agree.
    return variable ? code.Identifier(variable->Name()->AsC()) : L"v";
}

std::wstring AppIdentifiers::MathematicaValueName(const SymScalar& scalar)
{
    RVVariable* variable = NamedVariable(scalar);
    return variable ? mathematica.Identifier(variable->Name()->AsMathematica(false)) : L"v";
}

std::wstring StandaloneValueName(const SymScalar& scalar)
{
    AppIdentifiers identifiers;
    return identifiers.ValueName(scalar);
}

std::wstring StandaloneMathematicaName(const SymScalar& scalar)
{
    AppIdentifiers identifiers;
    return identifiers.MathematicaValueName(scalar);
}
