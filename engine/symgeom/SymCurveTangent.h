#pragma once

// The symbolic twin of the curve-tangent vertex, which ties a curve, a point on it and the
// tangent line there. It differs from its graph vertex only in the step it makes: the
// symbolic curve tangent, which asks the curve's symbolic part for the tangent line at the
// point, so that the line's expressions follow the curve's. It carries no visibility
// condition of its own.

#include "engine/solver/DerivedVertices.h"
#include "engine/symgeom/GObjectVisitor.h"
#include "engine/symgeom/SymGeomObj.h"

class SymGeometryAlgorithms;

class SymGCurveTangent : public gcurve_tangent, public SymGeomObj, public gobjectVisitable
{
public:
    SymGCurveTangent(SymGeometryAlgorithms* algorithms, gobject* curve, gobject* point, gobject* line);

    void Accept(gobjectVisitor& visitor) override { visitor.VisitCurveTangent(*this); }

protected:
    // Over the curve, the point and the line, whichever part was taken; without algorithms
    // (the facade is gone) the numeric step.
    construction* make_step(int part) override;
};
