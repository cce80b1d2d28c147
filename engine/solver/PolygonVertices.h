#pragma once

// Polygons in the constraint graph. A regular n-gon (gngon) is a vertex given by its centre,
// one corner and the number of corners; further corners are tied to it by corner edges
// (gngon_point), its centre by a centre edge (gngon_center). A curvilinear polygon
// (gcurvilinear_polygon) is a closed chain of sides (gpolygon_segment), each joining two
// objects; it has no constraints of its own and serves area and perimeter measurements and
// the display. Its sides are not graph members: they take no part in planning and are
// deleted with their objects and with the polygon.
//
// The builders take any selection (it comes from the user or a document) and fail cleanly,
// answering false and leaving the polygon as it was, when it does not form a polygon.

#include "engine/solver/GobList.h"
#include "engine/solver/GraphObject.h"

#include <cstdint>
#include <vector>

class SymScalar;
class gpoint;

class gngon : public vertex
{
public:
    gngon(gobject* centre, gobject* firstCorner, std::int32_t cornerCount);

    int type_code() const override;
    int ce_type() const override;
    bool spread_deletion() override;
    void spread_drag_mark() override;
    bool mark_parts_pending() override;
    void settle_pending() override;
    gobject* counterpart(gob_list& target) override;
    bool find_construction(construction*& step, bool create) override;
    void drag_parts() override {}
    void take_value(const gobject& other) override;
    // Whether a corner index belongs to the n-gon: every index counts here.
    virtual bool corner_test(std::int32_t index) const;

    // Distance from the centre to the first corner.
    KRReal circumradius() const;
    // Indeterminate for fewer than three corners.
    KRReal area() const;
    KRReal perimeter() const;

    gobject* centre() const { return centre_.Get(); }
    gobject* first_corner() const { return first_corner_.Get(); }
    std::int32_t corner_count() const { return n_; }
    // The vertex point of one index: the far end of the first live corner edge, in incidence
    // order, that carries exactly that index; null when none does. The index is not
    // normalised.
    gobject* find_point(std::int32_t index) const;

protected:
    void set_corner_count(std::int32_t count) { n_ = count; }

private:
    KRGObject centre_;
    KRGObject first_corner_;
    std::int32_t n_;
};

// Joins the centre point (first end) to its n-gon (second end).
class gngon_center : public edge
{
public:
    gngon_center(gobject* centre, gobject* ngon);
    int type_code() const override;
    int ce_type() const override;
    void mark_pending() override {}
    edge* make_copy(gobject* first, gobject* second) const override;
};

// Joins a corner point (first end) to its n-gon (second end) at a corner index.
class gngon_point : public edge
{
public:
    gngon_point(gobject* corner, gobject* ngon, std::int32_t cornerIndex);
    int type_code() const override;
    int ce_type() const override;
    void mark_pending() override {}
    edge* make_copy(gobject* first, gobject* second) const override;
    std::int32_t corner_index() const { return index_; }

private:
    std::int32_t index_;
};

// Joins a line (first end) to an n-gon (second end): the line is the n-gon's side between
// two corner indices. Graph rewriting makes it for a line through two neighbouring corners,
// so the indices differ by 1 or -1.
class gngon_side : public edge
{
public:
    gngon_side(gobject* line, gobject* ngon, std::int32_t firstIndex, std::int32_t secondIndex);
    int type_code() const override;
    int ce_type() const override;
    void mark_pending() override {}
    edge* make_copy(gobject* first, gobject* second) const override;

    std::int32_t first_index;
    std::int32_t second_index;
};

// One side of a curvilinear polygon: a straight side between two objects' points here; the
// symbolic sides follow a curve approximation or an n-gon.
class gpolygon_segment : public gobject
{
public:
    gpolygon_segment(gobject* first, gobject* second);

    int type_code() const override;
    bool is_updated() const override;
    bool spread_deletion() override;
    bool mark_parts_pending() override;
    void settle_pending() override;
    void drag_parts() override;
    bool coincides_with(const gobject* object) const override;
    // The side between the images of both objects, added to the engine and reported.
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override;
    // A side between the counterparts of both objects; not added to the target, as sides
    // are no graph members.
    gobject* counterpart(gob_list& target) override;

    // The signed trapezoid term 0.5 (x2 - x1)(y1 + y2); a closed chain's terms add up to
    // the enclosed area, negative for a counter-clockwise chain.
    virtual KRReal area_term() const;
    virtual KRReal length() const;
    // Exchanges the two ends; the symbolic sides exchange their indices too.
    virtual void swap();

    // This side's object that the other side also has (its first object tried first).
    gobject* shared_end(const gpolygon_segment* other) const;
    // This side's object that the other side lacks; null when they share none or both.
    gobject* free_end(const gpolygon_segment* other) const;
    bool same_ends(const gpolygon_segment* other) const;

    gobject* first_object() const { return first_.Get(); }
    gobject* second_object() const { return second_.Get(); }

private:
    KRGObject first_;
    KRGObject second_;
};

class gcurvilinear_polygon : public vertex
{
public:
    // The sides in chain order.
    gob_list sides;

    int type_code() const override;
    int ce_type() const override;
    int construction_type() const override;
    bool is_updated() const override;
    bool spread_deletion() override;
    bool mark_parts_pending() override;
    void settle_pending() override;
    gobject* counterpart(gob_list& target) override;
    bool find_construction(construction*& step, bool create) override;
    void drag_parts() override;
    bool coincides_with(const gobject* object) const override;

    // The side factories; the symbolic polygon makes its own side classes.
    virtual gpolygon_segment* make_plain_side(gobject* a, gobject* b);
    virtual gpolygon_segment* make_curve_side(gobject* a, gobject* b, gobject* approximation);
    virtual gpolygon_segment* make_ngon_side(gobject* a, gobject* b, gobject* ngon);

    // Appends the first object of every side.
    void collect_sides(gob_list& list) const;
    // The outline's corners (the first point of every side, in side order) with the variable
    // at the value; false, with the list as it was, when a side has no point or a point cannot
    // be placed there. Sides along arcs or n-gons give their end points only.
    bool EvaluateOutlineAt(const SymScalar& variable, const KRReal& value, std::vector<s_point>& outline) const;
    KRReal area() const;
    KRReal perimeter() const;

    // The side between two points: along their common curve approximation when preferred
    // or when it is no polygon side itself, else along their common n-gon, else straight.
    gpolygon_segment* make_side(gpoint* p, gpoint* q, bool prefer_curve);
    // At least three points; more are ordered by adjacency, and the chain must close.
    bool build_from_points(const gob_list& selection, bool create);
    // Segments, vectors and polygon-side curve approximations chained end to end.
    bool build_from_sides(const gob_list& selection, bool append, bool allow_closing);
    // From sides, else from points.
    bool build(const gob_list& selection, bool allow_closing);
};
