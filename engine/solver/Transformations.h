#pragma once

// Transformations in the constraint graph. A transformation is a vertex whose value is a
// numeric transform kept with the parameters that define it (a vector, an axis, or a centre
// with an angle or factor). A gtransform_definition edge ties it to its defining object; a
// pair of gimage edges ties it to each object it maps, one edge to the source and one to
// the image, each pointing at the other.
//
// Invariants: after recompute the transform matches the parameters; after set_transform
// the changed mark (plan_flags bit 0) is set exactly when the transform's determinant is
// finite; image edges come in pairs (is_source 1 and 0) until one of them is detached.
//
// A gimage keeps its pair in its own incidence list (a counted reference each way): detach
// breaks the cycle, and the engine detaches every object it lets go of.

#include "engine/geometry/NumericTransform.h"
#include "engine/solver/GraphObject.h"

#include <vector>

// The first `wanted` open incident edges of a vertex, in incidence order (the order the
// transformation finders read their definition edges in).
std::vector<edge*> FirstOpenEdges(const gobject& object, std::size_t wanted);

class gtransform : public vertex
{
public:
    // Every kind passes 0.
    explicit gtransform(std::int32_t constructionFlag = 0);

    int type_code() const override;
    int ce_type() const override;
    // Deleting the defining object deletes the transformation.
    bool spread_deletion() override;
    void save_state() override;
    int restore_state() override;
    void mark_pending() override;
    // A free transformation keeps its value.
    bool find_construction(construction*& step, bool create) override;
    // Composes: t after the current map.
    void transform_value(const transform& t) override { compose(t); }

    // The construction flag is non-zero; every kind answers true.
    virtual bool construction_flag_set() const { return construction_flag != 0; }
    // Rebuilds the transform from the parameters; nothing for the base.
    virtual void recompute() {}
    // The object a centre comes from: null here, the defining object for the central kinds.
    virtual gobject* centre_object() const { return nullptr; }
    // The other end of the definition edge; null without one.
    gobject* defining_object() const;

    void set_transform(const transform& t);
    void compose(const transform& t);
    const transform& get_transform() const { return transform_value_; }
    const transform& saved_transform() const { return saved_transform_value; }

    std::int32_t construction_flag;

protected:
    // For the kinds: the step of a transformation fixed through its definition edge.
    bool definition_edge_open(edge*& e);

    transform transform_value_;
    transform saved_transform_value;
};

class gtranslation : public gtransform
{
public:
    explicit gtranslation(const s_vector& v);

    int type_code() const override;
    void save_state() override;
    int restore_state() override;
    bool find_construction(construction*& step, bool create) override;
    s_vector direction() const override { return vector_; }
    bool construction_flag_set() const override { return true; }
    void recompute() override;

    void set_vector(const s_vector& v);

private:
    s_vector vector_;
    s_vector saved_vector;
};

class greflection : public gtransform
{
public:
    explicit greflection(const s_line& line);

    int type_code() const override;
    void save_state() override;
    int restore_state() override;
    bool find_construction(construction*& step, bool create) override;
    bool construction_flag_set() const override { return true; }
    void recompute() override;

    void set_axis(const s_line& line);
    const s_line& axis_line() const { return axis_; }

private:
    s_line axis_;
    s_line saved_axis;
};

class gcentral_transform : public gtransform
{
public:
    gcentral_transform(const s_point& centre, const KRReal& parameterValue);

    void save_state() override;
    int restore_state() override;
    bool find_construction(construction*& step, bool create) override;
    gobject* centre_object() const override { return defining_object(); }

    void set_centre(const s_point& p);
    const s_point& centre_point() const { return centre_; }
    // The parameter that takes the source onto the image; ok says whether the pair could
    // give one.
    virtual void parameter_from_pair(KRReal& result, const gobject* source, const gobject* image, bool& ok) const = 0;
    // The mean of the parameters of the image pairs; the stored parameter without pairs.
    KRReal estimate_parameter() const;

    // The angle in radians, or the factor.
    KRReal parameter;
    KRReal saved_parameter;

protected:
    // The mean of several parameters of this kind.
    virtual KRReal mean_parameter(const std::vector<KRReal>& values) const;

    s_point centre_;
    s_point saved_centre;
};

class grotation : public gcentral_transform
{
public:
    grotation(const s_point& centre, const KRReal& angle);

    int type_code() const override;
    int ce_type() const override;
    bool construction_flag_set() const override { return true; }
    void recompute() override;
    void parameter_from_pair(KRReal& result, const gobject* source, const gobject* image, bool& ok) const override;

protected:
    // Angles average on the circle: 0.01 and 2 pi - 0.01 give 0, not pi. When the unit
    // vectors cancel (pi/2 and 3 pi/2) the arithmetic mean stands in.
    KRReal mean_parameter(const std::vector<KRReal>& values) const override;
};

class gdilatation : public gcentral_transform
{
public:
    gdilatation(const s_point& centre, const KRReal& factor);

    int type_code() const override;
    int ce_type() const override;
    bool construction_flag_set() const override { return true; }
    void recompute() override;
    void parameter_from_pair(KRReal& result, const gobject* source, const gobject* image, bool& ok) const override;
};

// One of the pair of edges that tie a transformation to a source and its image. Ends: the
// transformation, then the object.
class gimage : public edge
{
public:
    // role 1 on the edge to the source, 0 on the edge to the image.
    gimage(gobject* transformation, gobject* object, std::int32_t role, int dofCount);

    int type_code() const override;
    int ce_type() const override;
    // A marked image edge marks its pair, and the image with it when its source is marked (or
    // the image is locus-like).
    bool mark_parts_pending() override;
    // An image edge that stays keeps its object: no pending deletion.
    void settle_pending() override;
    // Leaves the pair first, then the ends.
    void detach() override;

    // The pair goes into this edge's incidence list too.
    void set_pair(gimage* other);

    // Not counted here; counted through the incidence list.
    gimage* pair = nullptr;
    std::int32_t is_source;
};

// Ties a transformation to its defining object (a vector, an axis line, a centre point).
class gtransform_definition : public edge
{
public:
    gtransform_definition(gobject* transformation, gobject* definingObject);

    int type_code() const override;
    int ce_type() const override;
};
