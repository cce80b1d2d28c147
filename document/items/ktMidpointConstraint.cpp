// The midpoint and perpendicular-bisector constraints: both rest on a derived engine object
// whose first two parts are the defining points and whose third part is what it constrains.

#include "document/items/ktGeometricConstraints.h"

#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GraphTypeCodes.h"

namespace
{
// The derived object when it is of the type; null for any other handle.
const gderived_vertex* DerivedOfType(const KRGObject& object, int type)
{
    if (!object || object->type_code() != type)
        return nullptr;
    return dynamic_cast<const gderived_vertex*>(object.Get());
}

KRGObject Part(const gderived_vertex* object, gobject* (gderived_vertex::*part)() const)
{
    return object ? KRGObject((object->*part)()) : KRGObject();
}

bool DefinedBy(const gderived_vertex* object, const KRGObject& a, const KRGObject& b, const KRGObject& c)
{
    if (!object || !a || !b)
        return false;
    if (c && c.Get() != object->derived_part())
        return false;
    const gobject* first = object->first_part();
    const gobject* second = object->second_part();
    return (a.Get() == first && b.Get() == second) || (a.Get() == second && b.Get() == first);
}

void ItemsOfParts(const gderived_vertex* object, std::vector<std::weak_ptr<ktItem>>& items,
                  const ktItem::ItemLookup& lookup)
{
    items.clear();
    for (auto part : {&gderived_vertex::first_part, &gderived_vertex::second_part, &gderived_vertex::derived_part})
    {
        const gobject* found = object ? (object->*part)() : nullptr;
        items.push_back(found ? lookup.FindItem(found) : std::weak_ptr<ktItem>());
    }
}
} // namespace

// ---------------------------------------------------------------------------------------
// ktDerivedPartsConstraint

template <int DerivedType>
void ktDerivedPartsConstraint<DerivedType>::GetReferencedItems(std::vector<std::weak_ptr<ktItem>>& items,
                                                              const ItemLookup& lookup) const
{
    ItemsOfParts(DerivedOfType(engineObject, DerivedType), items, lookup);
}

template <int DerivedType>
KRGObject ktDerivedPartsConstraint<DerivedType>::GetFirstPoint() const
{
    return Part(DerivedOfType(engineObject, DerivedType), &gderived_vertex::first_part);
}

template <int DerivedType>
KRGObject ktDerivedPartsConstraint<DerivedType>::GetSecondPoint() const
{
    return Part(DerivedOfType(engineObject, DerivedType), &gderived_vertex::second_part);
}

template <int DerivedType>
KRGObject ktDerivedPartsConstraint<DerivedType>::GetConstructedObject() const
{
    return Part(DerivedOfType(engineObject, DerivedType), &gderived_vertex::derived_part);
}

template <int DerivedType>
bool ktDerivedPartsConstraint<DerivedType>::IsDefinedBy(const KRGObject& a, const KRGObject& b,
                                                       const KRGObject& c) const
{
    return DefinedBy(DerivedOfType(engineObject, DerivedType), a, b, c);
}

template class ktDerivedPartsConstraint<graph_type::gmidpoint>;
template class ktDerivedPartsConstraint<graph_type::gperpendicular_bisector>;
