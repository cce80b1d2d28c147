#include "engine/solver/Transformations.h"

#include "engine/core/RefCount.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The non-deleted incident edges of an object, on an iterator of its own.
template <class Action>
void ForEachIncident(const gobject& object, Action action)
{
    if (!object.incidence())
        return;
    gob_list_iterator walk(*object.incidence());
    while (gobject* e = walk.next())
        if (!action(*static_cast<edge*>(e)))
            return;
}


bool NullStep(gobject* target, construction*& step, bool create)
{
    if (create)
        step = new null_construction(target);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------
// gtransform

gtransform::gtransform(std::int32_t constructionFlag) : construction_flag(constructionFlag) {}

int gtransform::type_code() const
{
    return graph_type::gtransform;
}

int gtransform::ce_type() const
{
    return engine_category::Other;
}

gobject* gtransform::defining_object() const
{
    gobject* found = nullptr;
    ForEachIncident(*this, [&](edge& e) {
        if (e.type_code() == graph_type::gtransform_definition && e.first_end == this)
            found = e.second_end;
        return found == nullptr;
    });
    return found;
}

bool gtransform::spread_deletion()
{
    if (is_marked())
        return false;
    bool definitionGone = false;
    ForEachIncident(*this, [&](edge& e) {
        definitionGone =
            e.type_code() == graph_type::gtransform_definition && e.second_end && e.second_end->is_marked();
        return !definitionGone;
    });
    if (definitionGone)
        set_plan_flag(plan_flag::Marked, true);
    return definitionGone;
}

void gtransform::save_state()
{
    saved_transform_value = transform_value_;
    save_flags();
}

int gtransform::restore_state()
{
    std::swap(transform_value_, saved_transform_value);
    swap_saved_flags();
    return 0;
}

void gtransform::mark_pending()
{
    set_plan_flag(plan_flag::Pending, true);
}

bool gtransform::find_construction(construction*& step, bool create)
{
    step = nullptr;
    return constraint_count == 0 && NullStep(this, step, create);
}

bool gtransform::definition_edge_open(edge*& e)
{
    const std::vector<edge*> open = FirstOpenEdges(*this, 1);
    e = open.empty() ? nullptr : open.front();
    return e && e->construction_type() == engine_category::TransformDefinition;
}

void gtransform::set_transform(const transform& t)
{
    transform_value_ = t;
    set_view_flag(view_flag::Updated, true);
    set_plan_flag(plan_flag::Changed, transform_value_.determinant().IsFinite());
}

void gtransform::compose(const transform& t)
{
    set_transform(t * transform_value_);
}

// ---------------------------------------------------------------------------------------
// gtranslation

gtranslation::gtranslation(const s_vector& v) : vector_(0.0, 0.0), saved_vector(0.0, 0.0)
{
    set_vector(v);
    recompute();
}

int gtranslation::type_code() const
{
    return graph_type::gtranslation;
}

void gtranslation::set_vector(const s_vector& v)
{
    vector_ = v;
}

void gtranslation::recompute()
{
    set_transform(translation_transform(vector_));
}

void gtranslation::save_state()
{
    saved_vector = vector_;
    gtransform::save_state();
}

int gtranslation::restore_state()
{
    std::swap(vector_, saved_vector);
    return gtransform::restore_state();
}

bool gtranslation::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count == 0)
        return NullStep(this, step, create);
    edge* e = nullptr;
    if (constraint_count != 2 || !definition_edge_open(e))
        return false;
    if (create)
        step = the_construction_factory().make_translation_v(e->second_end, this);
    return true;
}

// ---------------------------------------------------------------------------------------
// greflection

greflection::greflection(const s_line& line)
{
    set_axis(line);
    recompute();
}

int greflection::type_code() const
{
    return graph_type::greflection;
}

void greflection::set_axis(const s_line& line)
{
    axis_ = line;
}

void greflection::recompute()
{
    set_transform(reflection_transform(axis_));
}

void greflection::save_state()
{
    saved_axis = axis_;
    gtransform::save_state();
}

int greflection::restore_state()
{
    std::swap(axis_, saved_axis);
    return gtransform::restore_state();
}

bool greflection::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count == 0)
        return NullStep(this, step, create);
    if (constraint_count == 2)
    {
        edge* e = nullptr;
        if (!definition_edge_open(e))
            return false;
        if (create)
            step = the_construction_factory().make_reflection_l(e->second_end, this);
        return true;
    }
    if (constraint_count != 4)
        return false;
    const std::vector<edge*> open = FirstOpenEdges(*this, 2);
    if (open.size() < 2)
        return false;
    for (const edge* e : open)
        if (e->construction_type() != engine_category::Image || !e->second_end ||
            e->second_end->type_code() != graph_type::gpoint)
            return false;
    auto* first = static_cast<gimage*>(open[0]);
    auto* second = static_cast<gimage*>(open[1]);
    gimage* source = first->is_source != 0 ? first : second;
    gimage* image = source == first ? second : first;
    if (create)
        step = the_construction_factory().make_reflection_p_p(source->second_end, image->second_end, this);
    return true;
}

// ---------------------------------------------------------------------------------------
// gcentral_transform

gcentral_transform::gcentral_transform(const s_point& centre, const KRReal& parameterValue)
    : parameter(parameterValue), saved_parameter(0.0)
{
    set_centre(centre);
}

void gcentral_transform::set_centre(const s_point& p)
{
    centre_ = p;
}

void gcentral_transform::save_state()
{
    saved_centre = centre_;
    saved_parameter = parameter;
    gtransform::save_state();
}

int gcentral_transform::restore_state()
{
    std::swap(centre_, saved_centre);
    std::swap(parameter, saved_parameter);
    return gtransform::restore_state();
}

bool gcentral_transform::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count == 0)
        return NullStep(this, step, create);
    edge* e = nullptr;
    if (constraint_count != 2 || !definition_edge_open(e))
        return false;
    if (create)
        step = the_construction_factory().make_central_transform_p(e->second_end, this);
    return true;
}

KRReal gcentral_transform::estimate_parameter() const
{
    std::vector<KRReal> values;
    ForEachIncident(*this, [&](edge& e) {
        if (e.type_code() != graph_type::gimage)
            return true;
        const auto& toSource = static_cast<const gimage&>(e);
        if (toSource.is_source == 0 || !toSource.pair)
            return true;
        KRReal r(0.0);
        bool ok = false;
        parameter_from_pair(r, toSource.other_end(this), toSource.pair->other_end(this), ok);
        if (ok)
            values.push_back(r);
        return true;
    });
    return values.empty() ? parameter : mean_parameter(values);
}

KRReal gcentral_transform::mean_parameter(const std::vector<KRReal>& values) const
{
    KRReal sum(0.0);
    for (const KRReal& value : values)
        sum = sum + value;
    return sum * KRReal(static_cast<double>(values.size())).Reciprocal();
}

// ---------------------------------------------------------------------------------------
// grotation and gdilatation

grotation::grotation(const s_point& centre, const KRReal& angle) : gcentral_transform(centre, angle)
{
    recompute();
}

int grotation::type_code() const
{
    return graph_type::grotation;
}

int grotation::ce_type() const
{
    return engine_category::Rotation;
}

void grotation::recompute()
{
    set_transform(rotation_about(parameter, centre_));
}

void grotation::parameter_from_pair(KRReal& result, const gobject* source, const gobject* image, bool& ok) const
{
    ok = false;
    result = KRReal(0.0);
    if (!source || !image)
        return;
    if (source->type_code() == graph_type::gpoint && image->type_code() == graph_type::gpoint)
    {
        ok = true;
        result = angle_between(source->point() - centre_, image->point() - centre_);
    }
    else if (source->type_code() == graph_type::gline && image->type_code() == graph_type::gline)
    {
        ok = true;
        result = line_angle(image->line()) - line_angle(source->line());
        if (result < KRReal(0.0))
            result = result + KRReal(2.0 * std::numbers::pi);
    }
}

KRReal grotation::mean_parameter(const std::vector<KRReal>& values) const
{
    double x = 0.0;
    double y = 0.0;
    for (const KRReal& value : values)
    {
        x += std::cos(value.value);
        y += std::sin(value.value);
    }
    const double n = static_cast<double>(values.size());
    if (!(std::hypot(x / n, y / n) >= graph_tolerance::ValueEquality))
        return gcentral_transform::mean_parameter(values);
    double mean = std::atan2(y, x);
    if (mean < 0.0)
        mean += 2.0 * std::numbers::pi;
    return KRReal(mean);
}

gdilatation::gdilatation(const s_point& centre, const KRReal& factor) : gcentral_transform(centre, factor)
{
    recompute();
}

int gdilatation::type_code() const
{
    return graph_type::gdilatation;
}

int gdilatation::ce_type() const
{
    return engine_category::Dilatation;
}

void gdilatation::recompute()
{
    set_transform(dilatation_about(parameter, centre_));
}

void gdilatation::parameter_from_pair(KRReal& result, const gobject* source, const gobject* image, bool& ok) const
{
    ok = false;
    result = KRReal(1.0);
    if (!source || !image)
        return;
    s_vector u;
    s_vector v;
    if (source->type_code() == graph_type::gpoint && image->type_code() == graph_type::gpoint)
    {
        u = source->point() - centre_;
        v = image->point() - centre_;
    }
    else if (source->type_code() == graph_type::gline && image->type_code() == graph_type::gline)
    {
        u = foot_of_perpendicular(centre_, source->line()) - centre_;
        v = foot_of_perpendicular(centre_, image->line()) - centre_;
    }
    else
    {
        return;
    }
    ok = true;
    const KRReal uu = dot_product(u, u);
    if (fabs(uu) < KRReal(graph_tolerance::ValueEquality))
        return;
    result = dot_product(u, v) * uu.Reciprocal();
}

// ---------------------------------------------------------------------------------------
// gimage and gtransform_definition

gimage::gimage(gobject* transformation, gobject* object, std::int32_t role, int dofCount)
    : edge(transformation, object), is_source(role)
{
    set_dof(dofCount);
}

int gimage::type_code() const
{
    return graph_type::gimage;
}

int gimage::ce_type() const
{
    return engine_category::Image;
}

bool gimage::mark_parts_pending()
{
    if (!is_marked())
        return false;
    if (pair)
        pair->set_plan_flag(plan_flag::Marked, true);
    if (is_source != 0)
        return false;
    // An image goes with its source: without it, it would stay behind as a loose object that
    // nothing defines.
    const bool sourceGone = pair && pair->second_end && pair->second_end->is_marked();
    if (second_end && (sourceGone || second_end->is_locus_like()) && !second_end->is_marked())
    {
        second_end->set_plan_flag(plan_flag::Marked, true);
        return true;
    }
    return false;
}

void gimage::settle_pending()
{
    // A source whose image stays is still used, and so is the image of a source that stays:
    // neither goes as the part of a deleted composite (the other end of a segment whose
    // first end was deleted, say).
    if (is_marked() || !second_end)
        return;
    second_end->set_plan_flag(plan_flag::Pending, false);
}

void gimage::detach()
{
    KRGObject keep(GetRefCount() > 0 ? this : nullptr);
    if (gimage* other = pair)
    {
        KRGObject keepOther(other->GetRefCount() > 0 ? other : nullptr);
        other->detach_edge(this);
        if (other->pair == this)
        {
            detach_edge(other);
            other->pair = nullptr;
        }
        pair = nullptr;
    }
    edge::detach();
}

void gimage::set_pair(gimage* other)
{
    pair = other;
    if (other)
        attach_edge(other);
}

gtransform_definition::gtransform_definition(gobject* transformation, gobject* definingObject)
    : edge(transformation, definingObject)
{
    set_dof(2);
}

int gtransform_definition::type_code() const
{
    return graph_type::gtransform_definition;
}

int gtransform_definition::ce_type() const
{
    return engine_category::TransformDefinition;
}

std::vector<edge*> FirstOpenEdges(const gobject& object, std::size_t wanted)
{
    std::vector<edge*> found;
    if (!object.incidence())
        return found;
    gob_list_iterator walk(*object.incidence());
    while (found.size() < wanted)
    {
        gobject* e = walk.next_open();
        if (!e)
            break;
        found.push_back(static_cast<edge*>(e));
    }
    return found;
}
