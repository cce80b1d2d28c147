// The adding edits of ktDoc that the conversions call and the editing layer builds: each
// stops the program rather than pretend to have added an item.

#include "document/model/ktDoc.h"

#include "document/evaluation/ktValue.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Unfinished.h"
