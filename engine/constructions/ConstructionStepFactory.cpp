#include "engine/constructions/ConstructionStepFactory.h"

#include "engine/constructions/CircOneDistance.h"
#include "engine/constructions/CircTwoDistances.h"
#include "engine/core/Registration.h"

construction* construction_step_factory::make_c_d(gobject* target, edge* e)
{
    return new construct_c_d(target, e);
}

construction* construction_step_factory::make_c_d_d(gobject* target, edge* first, edge* second, edge* third)
{
    return new construct_c_d_d(target, first, second, third);
}

construction* construction_step_factory::make_c_d_d_free_radius(gobject* target, edge* first, edge* second)
{
    return new construct_c_d_d_free_radius(target, first, second);
}

construction* construction_step_factory::make_c_d_radius(gobject* target, edge* distanceEdge, edge* radiusEdge)
{
    return new construct_c_d_radius(target, distanceEdge, radiusEdge);
}

void RegisterConstructionSteps()
{
    static construction_step_factory factory;
    Registration<construction_factory>::Set(&factory);
}
