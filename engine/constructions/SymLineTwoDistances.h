#pragma once

// The symbolic twin of the line at two distances: a line through two points, a tangent from
// a point to a circle or a common tangent of two circles. It writes the simplest exact form
// the figure allows, so that measurements built on the line stay short: through two points
// it reuses a direction or a distance the context already knows between them, or the line
// of an existing object through both; a tangent at a point that lies on the circle is the
// perpendicular to the radius there. Only otherwise is the closed-form common tangent used.
// The target is marked recomputed even when the symbolic step failed (a known that is not a
// circ).

#include "engine/constructions/LineSteps.h"
#include "engine/constructions/SymTwin.h"

class SymBasicGeomObjBase;
class SymLine;

class SymConstructLDD : public SymTwin<construct_l_d_d>
{
public:
    SymConstructLDD(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* first, edge* second)
        : SymTwin(symbolicAlgorithms, targetObject, first, second)
    {
    }
    bool HasNumericPath() const override { return true; }

    // 0 when the line was built into `out`, 1 when a known is not a circ (or has no
    // symbolic holder).
    int SymbolicLine(SymLine& out);
    // The tangent to circle C at its point A, when the target touches C and A lies on C;
    // false, `out` untouched, otherwise. The circle's centre lies on the side of the line
    // that the numeric line puts it on.
    bool TangentAtPointOnCircle(const KRGObject& A, SymBasicGeomObjBase& HA, const KRGObject& C,
                                SymBasicGeomObjBase& HC, SymLine& out);

protected:
    bool ComputeSymbolic() override;
};
