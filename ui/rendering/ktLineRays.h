#pragma once
// The two rays that bound an angle between two line items, as the marks drawn at an angle
// need them: each line's direction taken the way the angle's quadrant says, with the line's
// defining point nearer to the angle's side first. The quadrants live in the drawing layer,
// which cannot see line items; these read the items for them.
#include "engine/geometry/NumericVector.h"
#include "ui/drawing/vnAngleQuadrant.h"
class ktLine;
struct ktLineRay
{
    s_vector direction{1.0, 0.0};
    // The first defining point for a forward ray, the second for a backward one.
    s_point nearPoint;
    bool hasNearPoint = false;
    s_point farPoint;
    bool hasFarPoint = false;
};
// The ray of the line: its direction, negated when backward, and its defining points with
// whether each exists, swapped when backward. False, writing nothing, for a null line.
bool GetLineRay(const ktLine* line, bool forward, ktLineRay& ray);
// rays[0] from the first line and the quadrant's first flag, rays[1] from the second and its
// second flag; false when either line is null.
bool GetLineRays(const vnAngleQuadrant& quadrant, const ktLine* first, const ktLine* second, ktLineRay rays[2]);
