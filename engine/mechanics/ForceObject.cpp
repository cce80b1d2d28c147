#include "engine/mechanics/ForceObject.h"

#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"

SymScalar ForceObject::GetInertiaTerm(const MechanicsSettings& settings, const SymScalar& qi,
                                      const SymScalar& qj) const
{
    (void)settings, (void)qi, (void)qj;
    return SymScalar();
}

bool ForceObject::spread_deletion()
{
    for (const gobject* referenced : References())
        if (referenced && referenced->is_marked())
        {
            set_plan_flag(plan_flag::Marked, true);
            return true;
        }
    return false;
}

namespace {

const SymBasicGeomObj* PartOfKind(const gobject* object, int kind)
{
    const SymBasicGeomObj* part = GetSymGeomObj(object);
    return part && part->Kind() == kind ? part : nullptr;
}

} // namespace

const SymBasicGeomObj* SymbolicPointPart(const gobject* object)
{
    return PartOfKind(object, graph_type::gpoint);
}

const SymBasicGeomObj* SymbolicLinePart(const gobject* object)
{
    return PartOfKind(object, graph_type::gline);
}

SymPoint CurrentSymbolicPoint(const gobject* object)
{
    const SymBasicGeomObj* part = SymbolicPointPart(object);
    return part ? part->GetPoint() : SymPoint(SymScalar(), SymScalar());
}

SymScalar RateOf(const SymScalar& g, const SymScalar& q)
{
    // Derivative evaluates the intermediate variables first.
    return g.Derivative(q);
}

SymVector RateOf(const SymVector& r, const SymScalar& q)
{
    return SymVector(RateOf(r.GetX(), q), RateOf(r.GetY(), q));
}
