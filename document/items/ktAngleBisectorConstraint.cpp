#include "document/items/ktGeometricConstraints.h"

#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GraphTypeCodes.h"

namespace
{
const gangle_bisector* Bisector(const KRGObject& object)
{
    if (!object || object->type_code() != graph_type::gangle_bisector)
        return nullptr;
    return dynamic_cast<const gangle_bisector*>(object.Get());
}

s_line LineOf(const gobject* object)
{
    return object ? object->line() : s_line();
}
} // namespace

void ktAngleBisectorConstraint::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items,
                                                   const ItemLookup& lookup) const
{
    items.clear();
    const gangle_bisector* bisector = Bisector(GetEngineObject());
    if (!bisector)
        return;
    for (const gobject* part : {bisector->first_part(), bisector->second_part(), bisector->derived_part()})
    {
        if (!part)
            continue;
        std::weak_ptr<ktItem> owner = lookup.FindItem(part);
        if (!owner.expired())
            items.push_back(std::move(owner));
    }
}

vnAngleQuadrant ktAngleBisectorConstraint::GetQuadrant() const
{
    vnAngleQuadrant quadrant;
    if (const gangle_bisector* bisector = Bisector(GetEngineObject()))
        quadrant.SetFromLineSides(LineOf(bisector->second_part()), LineOf(bisector->first_part()),
                                  bisector->selector1, bisector->selector2);
    return quadrant;
}

bool ktAngleBisectorConstraint::IsBetween(const KRGObject& a, const KRGObject& b, const KRGObject& bisector) const
{
    const gangle_bisector* object = Bisector(GetEngineObject());
    if (!object || !a || !b)
        return false;
    if (bisector && bisector.Get() != object->derived_part())
        return false;
    const gobject* first = object->first_part();
    const gobject* second = object->second_part();
    return (a.Get() == first && b.Get() == second) || (a.Get() == second && b.Get() == first);
}

bool ktAngleBisectorConstraint::Matches(const KRGObject& a, const KRGObject& b, const vnAngleQuadrant& quadrant,
                                        const KRGObject& bisector) const
{
    if (!IsBetween(a, b, bisector))
        return false;
    // The engine keeps one side per line in its own order of the lines; the caller's quadrant
    // reads a as its first line and b as its second, as the quadrant that made the bisector
    // gave the sides.
    const gangle_bisector* object = Bisector(GetEngineObject());
    const bool inOrder = a.Get() == object->first_part();
    vnAngleQuadrant own;
    own.SetFromLineSides(LineOf(a.Get()), LineOf(b.Get()), inOrder ? object->selector1 : object->selector2,
                         inOrder ? object->selector2 : object->selector1);
    return quadrant.firstForward == own.firstForward && quadrant.secondForward == own.secondForward;
}
