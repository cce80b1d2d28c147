#pragma once

// What a resolve checks before it reports success: every constraint holds on the numbers
// the plan computed. A step that cannot meet its constraints (loci that do not meet, an
// object asked for more than it has freedoms) leaves its object where it was or where the
// step put it, and the plan still runs to its end; the facade then reports the conflict and
// puts the figure back as it was before the resolve, instead of showing a figure that
// breaks what the user asked for.
//
// The test of each constraint is a plain measure of its ends, with a tolerance that grows
// with the figure's size. Constraints that only tie objects together for the planner
// (dependencies, images, n-gon parts, curve points and animations) are not asked, nor are
// relaxed or temporary ones. An angle is checked as the undirected angle of the two lines:
// which of the angle's sides the figure is on is the plan's choice, not a conflict; a line
// equation likewise up to the line's orientation.

#include "engine/solver/GeomValue.h"
#include "engine/solver/GraphObject.h"

#include <utility>
#include <vector>

class gob_list;

// The values of the plain shapes of a graph (points, circles, lines, segments, vectors), taken
// so that they can be put back.
class FigureSnapshot
{
public:
    explicit FigureSnapshot(const gob_list& objects);

    // Every shape takes its value again; the flag words stay as they are.
    void restore() const;

private:
    std::vector<std::pair<KRGObject, geom_value>> values_;
};

// The first constraint of the graph, in list order, that the current numbers break; null
// when every constraint asked holds.
edge* first_broken_constraint(const gob_list& objects);

// Whether the numbers of the edge's ends meet it within the tolerance; true for the edges
// that are not asked (above).
bool constraint_holds(const edge& e, double tolerance);
