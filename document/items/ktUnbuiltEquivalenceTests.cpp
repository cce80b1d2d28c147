// The equivalence tests of item classes whose own machinery is not built yet; the document's
// finders call them. Each stops the program rather than answer without looking.

#include "document/items/ktFunction.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPolyLineCollection.h"
#include "engine/core/Unfinished.h"

