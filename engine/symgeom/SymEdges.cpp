#include "engine/symgeom/SymEdges.h"

#include "engine/core/Builders.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"

#include <cmath>
#include <numbers>

SymDistance::SymDistance(gobject* first, gobject* second, const SymEdgeValue& value)
    : gdistance(first, second, value.value.CachedValue()), value_(value)
{
}

SymRadius::SymRadius(gobject* circle, const SymEdgeValue& value)
    : gradius(circle, value.value.CachedValue()), value_(value)
{
}

SymAngle::SymAngle(gobject* first, gobject* second, const SymEdgeValue& value)
    : gangle(first, second, value.value.CachedValue()), value_(value)
{
    set_side_bits(0);
}

SymAngle::SymAngle()
{
    value_.flags = static_cast<std::uint8_t>(value_.flags & ~SymEdgeValue::SecondFlag);
}

void SymAngle::SetValue(const SymEdgeValue& value)
{
    value_ = value;
    set_value(value_.value.CachedValue());
}

namespace {

// The stored angle turned from line `from`, by the side bits of the edge between first and
// second, brought into [0, 2pi].
SymScalar TurnFrom(SymScalar angle, std::uint8_t sides, const gobject* from, const gobject* first,
                   const gobject* second)
{
    if (sides & gangle::Supplement)
        angle = angle + Pi();
    const bool counterClockwise = (sides & gangle::CounterClockwise) != 0;
    const bool keepSign = counterClockwise ? from == first : from == second;
    if (!keepSign)
        angle = -angle;

    // One step rather than a loop of 2pi additions: a huge typed angle would otherwise never
    // come into range. The bounds stay as a loop would leave them: 2pi stays, -2pi becomes 0.
    const KRReal cached = angle.CachedValue();
    if (cached.kind != KRReal::Finite)
        return angle;
    constexpr double TwoPi = 2.0 * std::numbers::pi;
    const double v = cached.value;
    double turns = 0.0;
    if (v < 0.0)
        turns = std::ceil(-v / TwoPi);
    else if (v > TwoPi)
        turns = -std::ceil((v - TwoPi) / TwoPi);
    if (turns == 0.0)
        return angle;
    const SymScalar count = std::fabs(turns) < 1.0e9 ? SymScalar(static_cast<int>(turns)) : SymScalar(turns);
    SymScalar reduced = angle + count * (SymScalar(2) * Pi());
    // Rounding in v + turns * 2pi can step just outside the range for large values; the
    // remainder is exact.
    double r = std::fmod(v, TwoPi);
    if (r < 0.0)
        r += TwoPi;
    const double direct = v + turns * TwoPi;
    reduced.SetCachedValue(KRReal(direct >= 0.0 && direct <= TwoPi ? direct : r));
    return reduced;
}

} // namespace

SymScalar SymAngle::AngleBetween(const gobject* from, const gobject* to) const
{
    (void)to;
    return TurnFrom(value_.value, sides(), from, first_end, second_end);
}

SymEdgeValue SymbolicValueOf(const edge& e)
{
    if (const auto* distance = dynamic_cast<const SymDistance*>(&e))
        return distance->GetValueRecord();
    if (const auto* radius = dynamic_cast<const SymRadius*>(&e))
        return radius->GetValueRecord();
    if (const auto* angle = dynamic_cast<const SymAngle*>(&e))
        return angle->GetValueRecord();
    return SymEdgeValue(SymScalar(e.value()), false, false);
}

SymScalar AngleFromTo(const gangle& angle, const gobject* from, const gobject* to)
{
    if (const auto* symbolic = dynamic_cast<const SymAngle*>(&angle))
        return symbolic->AngleBetween(from, to);
    return TurnFrom(SymScalar(angle.value()), angle.sides(), from, angle.first_end, angle.second_end);
}

SymDirection::SymDirection(gobject* line, const SymVector& direction)
    : gdirection(line, direction.GetX().CachedValue(), direction.GetY().CachedValue(), 0), direction_(direction)
{
}

SymCoordinates::SymCoordinates(gobject* point, const SymVector& value)
    : gcoordinates(point, value.GetX().CachedValue(), value.GetY().CachedValue()), value_(value)
{
}

SymDirectionBetweenPoints::SymDirectionBetweenPoints(gobject* first, gobject* second, const SymScalar& angle)
    : edge(first, second), angle_(angle)
{
    edge_value = angle.CachedValue();
}

int SymDirectionBetweenPoints::type_code() const
{
    return graph_type::SymDirectionBetweenPoints;
}

int SymDirectionBetweenPoints::ce_type() const
{
    return engine_category::DirectionBetweenPoints;
}
