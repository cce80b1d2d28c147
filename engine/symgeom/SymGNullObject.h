#pragma once

// The graph object without geometry that only carries a visibility condition: the document
// gives one to each expression, annotation expression and trace, so that they too can be
// shown or hidden by a condition. Its variable operations are those of its visibility part.

#include "engine/solver/ConicVertices.h"
#include "engine/symgeom/SymGeomObj.h"

class SymGNullObject : public SymVisibleVertex<gnull_gobject>, public SymGeomObj
{
public:
    explicit SymGNullObject(SymGeometryAlgorithms* algorithms) : SymGeomObj(algorithms) {}
};
