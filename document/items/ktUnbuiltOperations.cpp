// The operations the document's refreshes call on item classes whose machinery is not built
// yet: the mechanics outputs and inputs (their refresh and their
// move to a replaced engine point).
// Each stops the program rather than pretend to have done its work.

#include "document/items/ktFunction.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "engine/core/Unfinished.h"
