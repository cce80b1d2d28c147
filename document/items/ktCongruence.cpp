#include "document/items/ktCongruence.h"

#include "document/evaluation/ktResult.h"
#include "engine/solver/CongruenceVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"

namespace
{
bool CongruentObjects(const gobject& object, KRGObject& first, KRGObject& second)
{
    const int code = object.type_code();
    if (code != graph_type::gcongruence3 && code != graph_type::gcongruence4)
        return false;
    const auto& congruence = static_cast<const gcongruence&>(object);
    first = KRGObject(congruence.first_segment());
    second = KRGObject(congruence.second_segment());
    return true;
}

bool ParallelLines(const gobject& object, KRGObject& first, KRGObject& second)
{
    if (object.type_code() != graph_type::gangle)
        return false;
    const auto& angle = static_cast<const edge&>(object);
    first = KRGObject(angle.first_end);
    second = KRGObject(angle.second_end);
    return true;
}
// The properties a tic mark offers: its count, and no text.
void AddMarkProperties(ktPropertyMask& added, ktPropertyMask& permitted)
{
    added |= DisplayFlag::TicCount;
    permitted ^= DisplayFlag::TextGroup;
}
} // namespace

ktCongruenceConstraint::ktCongruenceConstraint(KRGObject first)
    : ktMultiConstraintBase(std::move(first), &CongruentObjects)
{
}

ktParallelConstraint::ktParallelConstraint(KRGObject first) : ktMultiConstraintBase(std::move(first), &ParallelLines)
{
}

// ---------------------------------------------------------------------------------------
// ktTicMarkAnnotation

template <class Mark>
int& ktTicMarkAnnotation<Mark>::LastTicCount()
{
    static int count = 1;
    return count;
}

template <class Mark>
ktTicMarkAnnotation<Mark>::ktTicMarkAnnotation(std::weak_ptr<ktItem> marked) : markedItem(std::move(marked))
{
    displayProperties.SetTicCount(LastTicCount());
}

template <class Mark>
void ktTicMarkAnnotation<Mark>::OnDisplayPropertiesChanged(const ktDisplayProperties& properties)
{
    ktSelectedFlag<ktItem>::OnDisplayPropertiesChanged(properties);
    LastTicCount() = properties.GetTicCount(GetDisplayKind());
}

template <class Mark>
void ktTicMarkAnnotation<Mark>::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktSelectedFlag<ktItem>::GetApplicableProperties(added, permitted);
    AddMarkProperties(added, permitted);
}

template <class Mark>
void ktTicMarkAnnotation<Mark>::GetValue(ktResult& result) const
{
    result = ktResult();
}

template class ktTicMarkAnnotation<ktCongruenceAnnotation>;
template class ktTicMarkAnnotation<ktParallelAnnotation>;
