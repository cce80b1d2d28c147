#pragma once

// Which of the four angles between two lines an angle item means. For each line the item
// says in which of the line's two directions the ray bounding the angle runs; the quadrant
// holds those two choices and converts them to the other forms the program carries: the
// per-line side signs of the engine's angle objects, the ordered pair of ray directions the
// angle images draw between, and an angle offset of 0, pi or plus or minus pi/2.
//
// A line's own direction is its normal turned by -90 degrees and normalised. Two lines are
// "ordered" when the angle from the second normal to the first lies in (0, pi), or when the
// normals point the same way (within 1e-8); opposite normals are not ordered.

#include "engine/core/KRReal.h"
#include "engine/geometry/NumericLine.h"

#include <wx/string.h>

// The unit vector (n.y, -n.x) of the line's normal n.
s_vector LineDirection(const s_line& line);
bool AreLinesOrdered(const s_line& first, const s_line& second);

class vnAngleQuadrant
{
public:
    // The angle runs along the first (second) line in its own direction; else its opposite.
    bool firstForward = true;
    bool secondForward = true;

    // The quadrant index of the generated regression programs: bit 0 set reverses the first
    // line, bit 1 the second, so 0 is (forward, forward), 1 (reversed, forward),
    // 2 (forward, reversed), 3 (reversed, reversed). An index outside 0 to 3 changes nothing
    // and answers false.
    bool SetIndex(int index);

    // side1 = -1 when secondForward, else +1; side2 = +1 when firstForward, else -1; both
    // negated when the lines are not ordered.
    void GetLineSides(const s_line& first, const s_line& second, int* side1, int* side2) const;
    // The inverse of GetLineSides.
    void SetFromLineSides(const s_line& first, const s_line& second, int side1, int side2);
    // +1 or -1 per flag; the lines are not consulted.
    void GetSigns(const s_line& first, const s_line& second, int* sign1, int* sign2) const;
    // 0 when both flags are set, pi when both are clear, else plus or minus pi/2 by the
    // lines' order and firstForward.
    void GetAngleOffset(KRReal& out, const s_line& first, const s_line& second) const;
    // Each line's direction, negated when its flag is clear.
    void GetDirections(const s_line& first, const s_line& second, s_vector& dir1, s_vector& dir2) const;
    // The two directions in drawing order: the lines' order, inverted once per negated
    // direction; when that is true the second line's direction comes first.
    void GetOrderedDirections(const s_line& first, const s_line& second, s_vector& out1, s_vector& out2) const;
};

// The translated name of an angle mode: "Radians" (0), "Degrees" (1), else
// "Unknown Angle Mode".
wxString GetAngleModeName(int mode);
