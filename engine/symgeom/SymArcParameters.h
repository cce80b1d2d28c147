#pragma once

// The parameter range of an arc (a curve approximation with the arc flag) as the app writers
// read it: where on its carrier the arc starts and where it ends.

class SymGCurveApproximation;
class SymScalar;

// A copy of the arc's start parameter.
SymScalar GetVertexScalar(const SymGCurveApproximation& arc);
// The arc's end parameter: the explicit end when the arc was given one, else the start plus
// the arc's sweep.
SymScalar GetVertexScalarOrOverride(const SymGCurveApproximation& arc);
