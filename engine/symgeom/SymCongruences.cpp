#include "engine/symgeom/SymCongruences.h"

#include "engine/constructions/CongruenceSteps.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymEdges.h"

edge* SymGCongruence::NewImpliedIncidence(gobject* point, gobject* congruence)
{
    return new SymIncidence(point, congruence);
}

edge* SymGCongruence::NewImpliedDistance(gobject* end, gobject* congruence)
{
    return new SymDistance(end, congruence, false);
}

// ---------------------------------------------------------------------------------------
// SymGCongruence3

SymGCongruence3::SymGCongruence3(SymGeometryAlgorithms* algorithms, gsegment* firstSegment,
                                 gsegment* secondSegment, gobject* commonPoint)
    : gcongruence3(firstSegment, secondSegment, commonPoint), SymGCongruence(algorithms)
{
}

gcongruence* SymGCongruence3::make(gsegment* firstSegment, gsegment* secondSegment) const
{
    gobject* common = firstSegment ? firstSegment->common_end(secondSegment) : nullptr;
    return new SymGCongruence3(Algorithms(), firstSegment, secondSegment, common);
}

construction* SymGCongruence3::make_step()
{
    if (common_edge() && common_edge()->is_known())
        return new SymConstructCongruenceMidpoint(Algorithms(), first_free_end, second_free_end, this);
    if (first_free_edge() && first_free_edge()->is_known())
        return new SymConstructCongruenceEndpoint(Algorithms(), common_point, second_free_end, common_point,
                                                  first_free_edge(), this);
    return new SymConstructCongruenceEndpoint(Algorithms(), common_point, first_free_end, common_point,
                                              second_free_edge(), this);
}

// ---------------------------------------------------------------------------------------
// SymGCongruence4

SymGCongruence4::SymGCongruence4(SymGeometryAlgorithms* algorithms, gsegment* firstSegment, gsegment* secondSegment)
    : gcongruence4(firstSegment, secondSegment), SymGCongruence(algorithms)
{
}

gcongruence* SymGCongruence4::make(gsegment* firstSegment, gsegment* secondSegment) const
{
    return new SymGCongruence4(Algorithms(), firstSegment, secondSegment);
}

construction* SymGCongruence4::make_step()
{
    // As the graph class: the known edge's partner end is placed at the other segment's
    // length, the ends of which the step measures.
    const int known = known_end_edge();
    const int other = known < 2 ? 2 : 0;
    return new SymConstructCongruenceEndpoint(Algorithms(), end(other), end(other + 1), end(known ^ 1),
                                              end_edge(known), this);
}
