// The members of Corvane that bring expressions from outside the graph (the document's
// function definitions) into the variable engine's terms.

#include "engine/facade/Corvane.h"

void Corvane::ConsolidateVariables(SymScalar& expression)
{
    variables_.ConsolidateVariables(expression);
}
