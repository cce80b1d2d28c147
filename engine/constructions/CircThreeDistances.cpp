#include "engine/constructions/CircThreeDistances.h"

KRReal edge_value_from_circ(const edge& e, const gobject& known, int side)
{
    const KRReal d = e.value();
    if (!edge_from_circumference(e, known))
        return d;
    const KRReal r = circ_radius(known);
    return side >= 0 ? r - d : r + d;
}

KRReal edge_value_for_known(const edge& e, const gobject& target, const gobject& known, int side)
{
    (void)target;
    if (is_circ_kind(known))
        return edge_value_from_circ(e, known, side);
    if (is_line_kind(known))
        return line_edge_value(e);
    return KRReal(0.0);
}
