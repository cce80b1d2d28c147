#pragma once

// Small stand-ins for the vertex classes the solver tests need before those classes exist:
// basic objects with a type code, categories and a numeric value, and an edge with the
// categories of the variable-expression dependency. Made on the heap and held by handles
// or lists, as the engine holds graph objects.

#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"

#include <cmath>

class TestBasicObject : public gbasic_geomobj
{
public:
    TestBasicObject(int typeCode, int ceType, int constructionType, bool lineLike = false)
        : typeCode_(typeCode), ceType_(ceType), constructionType_(constructionType), lineLike_(lineLike)
    {
    }
    int type_code() const override { return typeCode_; }
    int ce_type() const override { return ceType_; }
    int construction_type() const override { return constructionType_; }
    bool is_line_like() const override { return lineLike_; }
    // Lines and vectors take their values through classes not built yet; the tests set them.
    void set_line_value(const s_line& l)
    {
        previous_ = current_;
        current_.set_line(l);
        mark_value_changed();
    }
    // A copy with the same value and words, added to the target once and cached, as the
    // vertex classes make theirs.
    gobject* counterpart(gob_list& target) override
    {
        if (counterpart_)
            return counterpart_;
        auto* copy = new TestBasicObject(typeCode_, ceType_, constructionType_, lineLike_);
        copy->current_ = current_;
        return adopt_counterpart(copy, target);
    }
    void set_vector_value(const s_vector& v)
    {
        previous_ = current_;
        current_.set_vector(v);
        mark_value_changed();
    }

private:
    int typeCode_;
    int ceType_;
    int constructionType_;
    bool lineLike_;
};

inline TestBasicObject* NewTestPoint(double x, double y)
{
    auto* point = new TestBasicObject(graph_type::gpoint, engine_category::Point, construction_category::Circ);
    point->set_point(s_point(x, y));
    return point;
}

// The line a x + b y + c = 0 as given.
inline TestBasicObject* NewTestLine(double a, double b, double c)
{
    auto* line = new TestBasicObject(graph_type::gline, engine_category::LineLike, engine_category::LineLike, true);
    line->set_line_value(s_line(a, b, c));
    return line;
}

// The line whose normal points at the angle, with constant c.
inline TestBasicObject* NewTestLineAtAngle(double normalAngle, double c = 0.0)
{
    return NewTestLine(std::cos(normalAngle), std::sin(normalAngle), c);
}

inline TestBasicObject* NewTestCircle(double cx, double cy, double r)
{
    auto* circle =
        new TestBasicObject(graph_type::gbasic_circle, engine_category::Circle, construction_category::Circ);
    circle->set_circle(s_circle(cx, cy, r));
    return circle;
}

// An edge of engine category 0, as the variable-expression dependency is.
class TestCategoryZeroEdge : public edge
{
public:
    TestCategoryZeroEdge(gobject* first, gobject* second) : edge(first, second) {}
};
