#pragma once

// The symbolic twins of the constraint edges: each is the numeric edge of the solver (same
// type code, same planning behaviour) that also carries its value as an expression, so that
// the constructions built from it can stay symbolic. The numeric value of the edge follows
// the cached value of the expression.

#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEdges.h"

#include <cstdint>

// Marks an edge as symbolic. Empty for now; the symbolic-value operations join it later.
class SymEdge
{
public:
    virtual ~SymEdge() = default;

protected:
    SymEdge() = default;
    SymEdge(const SymEdge&) = default;
    SymEdge& operator=(const SymEdge&) = default;
};

// The value of a quantitative symbolic edge with its two flag bits.
struct SymEdgeValue
{
    static constexpr std::uint8_t FirstFlag = 0x1;
    static constexpr std::uint8_t SecondFlag = 0x2;

    SymEdgeValue() = default;
    SymEdgeValue(const SymScalar& v, bool first, bool second)
        : value(v), flags(static_cast<std::uint8_t>((first ? FirstFlag : 0) | (second ? SecondFlag : 0)))
    {
    }

    SymScalar value;
    std::uint8_t flags = 0;
};

class SymDistance : public gdistance, public SymEdge
{
public:
    SymDistance(gobject* first, gobject* second, const SymEdgeValue& value);
    SymScalar GetValue() const { return value_.value; }
    const SymEdgeValue& GetValueRecord() const { return value_; }

private:
    SymEdgeValue value_;
};

// A radius edge; the circle is its only end.
class SymRadius : public gradius, public SymEdge
{
public:
    SymRadius(gobject* circle, const SymEdgeValue& value);
    SymScalar GetValue() const { return value_.value; }
    const SymEdgeValue& GetValueRecord() const { return value_; }

private:
    SymEdgeValue value_;
};

class SymIncidence : public gincidence, public SymEdge
{
public:
    SymIncidence(gobject* first, gobject* second) : gincidence(first, second) {}
};

// An angle edge between two lines. Its side bits (gangle::Supplement, gangle::CounterClockwise)
// start clear; the caller sets them with set_side_bits once it knows the lines' sides.
class SymAngle : public gangle, public SymEdge
{
public:
    SymAngle(gobject* first, gobject* second, const SymEdgeValue& value);
    // No ends, an empty record and clear side bits: the caller sets ends, record and sides.
    SymAngle();
    SymScalar GetValue() const { return value_.value; }
    const SymEdgeValue& GetValueRecord() const { return value_; }
    // Replaces the record; the numeric angle follows its cached value.
    void SetValue(const SymEdgeValue& value);
    // The angle turning from line `from` to line `to` (the edge's two ends, in the wanted
    // order), in [0, 2pi] by its cached value. A value that is not a finite number is
    // answered unreduced.
    SymScalar AngleBetween(const gobject* from, const gobject* to) const;

private:
    SymEdgeValue value_;
};

// The value record of a quantitative edge: a symbolic edge's own record; for a numeric
// edge its value as a number, with clear flags.
SymEdgeValue SymbolicValueOf(const edge& e);

// The angle of an angle edge turning from one of its lines to the other, as
// SymAngle::AngleBetween; a numeric angle edge turns its value, taken as a number.
SymScalar AngleFromTo(const gangle& angle, const gobject* from, const gobject* to);

// A direction edge on a line; the record's value is the direction vector.
class SymDirection : public gdirection, public SymEdge
{
public:
    SymDirection(gobject* line, const SymVector& direction);
    SymVector GetValue() const { return direction_; }

private:
    SymVector direction_;
};

// The coordinates of a point as a vector. The symbolic context records with it which free
// variables stand for a point's coordinates.
class SymCoordinates : public gcoordinates, public SymEdge
{
public:
    SymCoordinates(gobject* point, const SymVector& value);
    SymVector GetValue() const { return value_; }

private:
    SymVector value_;
};

// The direction angle from one object (a point) to another. Not a constraint of the figure:
// the symbolic context records with it which angle variable stands for a direction.
class SymDirectionBetweenPoints : public edge, public SymEdge
{
public:
    SymDirectionBetweenPoints(gobject* first, gobject* second, const SymScalar& angle);
    int type_code() const override;
    int ce_type() const override;
    KRReal value() const override { return angle_.CachedValue(); }
    SymScalar GetValue() const { return angle_; }

private:
    SymScalar angle_;
};
