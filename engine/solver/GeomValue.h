#pragma once

// The numeric value of a basic graph object (points, lines, circles, vectors): a value code
// and four extended reals whose reading the code gives.
//
//   code 5 circle: f1, f2 centre, f3 radius
//   code 6 point:  f1, f2
//   code 7 line:   f1, f2 normal, f3 constant (normal . p + c = 0)
//   code 14 vector: f1, f2, f3 = 0
//
// A value type: copied and assigned freely. Codes other than these four mark a value that is
// not a plain shape; such values are never equal, not even to themselves, and transforms
// leave them alone.

#include "engine/core/KRReal.h"
#include "engine/geometry/NumericLine.h"

#include <cstdint>

class transform;

class geom_value
{
public:
    std::int32_t code = 0;
    KRReal f1;
    KRReal f2;
    KRReal f3;
    KRReal f4;

    geom_value() = default;
    geom_value(const geom_value& other) = default;
    geom_value& operator=(const geom_value& other) = default;

    void set_vector(const s_vector& v);
    void set_point(const s_point& p);
    void set_line(const s_line& line);
    void set_circle(const s_circle& circle);
    // Moves the first two fields to the point (a circle's centre), keeping code and the rest.
    void move_to(const s_point& p);

    // The fields read as each shape, whatever the code.
    s_vector as_vector() const { return s_vector(f1, f2); }
    s_point as_point() const { return s_point(f1, f2); }
    s_line as_line() const { return s_line(f1, f2, f3); }
    s_circle as_circle() const { return s_circle(f1, f2, f3); }

    // Maps the value: a circle's centre by T and its radius by T's length scale, a point by
    // T, a line by T's line image, a vector by T's linear part. Other codes: unchanged.
    void transform_by(const transform& t);
};

// Equal codes and, for circles and lines, the three fields, for points and vectors the two
// fields, each within 1e-8 (kind-aware: an indeterminate field is never within). Values with
// any other code are never equal.
bool operator==(const geom_value& a, const geom_value& b);
inline bool operator!=(const geom_value& a, const geom_value& b) { return !(a == b); }

// A constraint that holds the whole numeric value of the object it defines, which the
// definition step copies into that object. Such a constraint class derives from edge and
// from this.
class definition_value_source
{
public:
    virtual geom_value definition_value() const = 0;

protected:
    definition_value_source() = default;
    definition_value_source(const definition_value_source&) = default;
    definition_value_source& operator=(const definition_value_source&) = default;
    virtual ~definition_value_source() = default;
};
