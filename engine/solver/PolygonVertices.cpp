#include "engine/solver/PolygonVertices.h"

#include "engine/core/KRReal.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConicVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"

#include <cmath>
#include <numbers>

namespace {

bool IsMarked(const gobject* object)
{
    return object && object->is_marked();
}

bool IsPending(const gobject* object)
{
    return object && (object->plan_flags & plan_flag::Pending) != 0;
}

void SetPending(gobject* object, bool on)
{
    if (object)
        object->set_plan_flag(plan_flag::Pending, on);
}

KRReal IndeterminateInPolygonVertices()
{
    return KRReal().SetKind(KRReal::Indeterminate);
}

} // namespace

// ---------------------------------------------------------------------------------------
// gngon

gngon::gngon(gobject* centre, gobject* firstCorner, std::int32_t cornerCount)
    : centre_(centre), first_corner_(firstCorner), n_(cornerCount)
{
}

int gngon::type_code() const
{
    return graph_type::gngon;
}

int gngon::ce_type() const
{
    return engine_category::Ngon;
}

bool gngon::spread_deletion()
{
    if (is_marked())
        return false;
    bool dies = IsMarked(centre()) || IsMarked(first_corner());
    for (edge* e : IncidentEdges(*this))
    {
        if (dies)
            break;
        auto* corner = dynamic_cast<gngon_point*>(e);
        if (corner && corner->second_end == this && IsMarked(corner->first_end) && corner_test(corner->corner_index()))
            dies = true;
    }
    if (dies)
        set_plan_flag(plan_flag::Marked, true);
    return dies;
}

void gngon::spread_drag_mark()
{
    for (edge* e : IncidentEdges(*this))
    {
        auto* corner = dynamic_cast<gngon_point*>(e);
        if (!corner)
            continue;
        const gobject* end = corner->first_end;
        if (!end || !(end->is_selected() || (end->view_flags & view_flag::Dragged)))
            return;
    }
    set_view_flag(view_flag::Dragged, true);
}

bool gngon::mark_parts_pending()
{
    if (!is_marked() || !centre() || IsPending(centre()))
        return false;
    SetPending(centre(), true);
    return true;
}

void gngon::settle_pending()
{
    if (is_marked())
        return;
    SetPending(centre(), false);
    SetPending(first_corner(), false);
}

gobject* gngon::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    gobject* centreCopy = centre() ? centre()->counterpart(target) : nullptr;
    gobject* cornerCopy = first_corner() ? first_corner()->counterpart(target) : nullptr;
    auto* copy = new gngon(centreCopy, cornerCopy, n_);
    return adopt_counterpart(copy, target);
}

bool gngon::find_construction(construction*& step, bool create)
{
    step = nullptr;
    const std::vector<edge*> open = OpenIncidentEdges(*this);
    const int first = open.empty() ? -1 : open[0]->ce_type();
    construction* made = nullptr;
    bool found = true;
    if (constraint_count == 0 || (constraint_count == 2 && first == engine_category::NgonCenter))
    {
        if (create)
            made = new null_construction(this);
    }
    else if (constraint_count == 2 && first == engine_category::NgonPoint)
    {
        if (create)
            made = the_construction_factory().make_ngon_p(this, open[0]);
    }
    else if (constraint_count == 4 && open.size() >= 2 && first == engine_category::NgonCenter)
    {
        if (create)
            made = the_construction_factory().make_ngon_p(this, open[1]);
    }
    else if (constraint_count == 4 && open.size() >= 2 && first == engine_category::NgonPoint)
    {
        if (create)
            made = the_construction_factory().make_ngon_p_p(this, open[0], open[1]);
    }
    else
    {
        found = false;
    }
    step = made;
    return found;
}

gobject* gngon::find_point(std::int32_t index) const
{
    for (edge* e : IncidentEdges(*this))
    {
        if (e->type_code() != graph_type::gngon_point)
            continue;
        const auto* corner = static_cast<const gngon_point*>(e);
        if (corner->corner_index() == index)
            return corner->other_end(this);
    }
    return nullptr;
}

void gngon::take_value(const gobject& other)
{
    if (const auto* ngon = dynamic_cast<const gngon*>(&other))
        n_ = ngon->n_;
}

bool gngon::corner_test(std::int32_t index) const
{
    (void)index;
    return true;
}

KRReal gngon::circumradius() const
{
    if (!centre() || !first_corner())
        return IndeterminateInPolygonVertices();
    return distance(centre()->point(), first_corner()->point());
}

KRReal gngon::area() const
{
    // The corner count may come from a document: never divide by a count below 3.
    if (n_ < 3)
        return IndeterminateInPolygonVertices();
    const KRReal r = circumradius();
    const double n = static_cast<double>(n_);
    return KRReal(0.5) * r * r * KRReal(std::sin(2.0 * std::numbers::pi / n) * n);
}

KRReal gngon::perimeter() const
{
    if (n_ < 3)
        return IndeterminateInPolygonVertices();
    const double n = static_cast<double>(n_);
    return KRReal(2.0) * circumradius() * KRReal(std::sin(std::numbers::pi / n) * n);
}

// ---------------------------------------------------------------------------------------
// The n-gon's edges

gngon_center::gngon_center(gobject* centre, gobject* ngon) : edge(centre, ngon)
{
    set_dof(2);
}

int gngon_center::type_code() const
{
    return graph_type::gngon_center;
}

int gngon_center::ce_type() const
{
    return engine_category::NgonCenter;
}

edge* gngon_center::make_copy(gobject* first, gobject* second) const
{
    return new gngon_center(first, second);
}

gngon_point::gngon_point(gobject* corner, gobject* ngon, std::int32_t cornerIndex)
    : edge(corner, ngon), index_(cornerIndex)
{
    set_dof(2);
}

int gngon_point::type_code() const
{
    return graph_type::gngon_point;
}

int gngon_point::ce_type() const
{
    return engine_category::NgonPoint;
}

edge* gngon_point::make_copy(gobject* first, gobject* second) const
{
    return new gngon_point(first, second, index_);
}

gngon_side::gngon_side(gobject* line, gobject* ngon, std::int32_t firstIndex, std::int32_t secondIndex)
    : edge(line, ngon), first_index(firstIndex), second_index(secondIndex)
{
    set_dof(2);
}

int gngon_side::type_code() const
{
    return graph_type::gngon_side;
}

int gngon_side::ce_type() const
{
    return engine_category::NgonSide;
}

edge* gngon_side::make_copy(gobject* first, gobject* second) const
{
    return new gngon_side(first, second, first_index, second_index);
}

// ---------------------------------------------------------------------------------------
// gpolygon_segment

gpolygon_segment::gpolygon_segment(gobject* first, gobject* second) : first_(first), second_(second) {}

int gpolygon_segment::type_code() const
{
    return graph_type::gpolygon_segment;
}

bool gpolygon_segment::is_updated() const
{
    return (view_flags & view_flag::Updated) != 0 && first_ && first_->is_updated() && second_ &&
           second_->is_updated();
}

bool gpolygon_segment::spread_deletion()
{
    if (is_marked() || !(IsMarked(first_object()) || IsMarked(second_object())))
        return false;
    set_plan_flag(plan_flag::Marked, true);
    return true;
}

bool gpolygon_segment::mark_parts_pending()
{
    if (!is_marked())
        return false;
    const bool changed = !IsPending(first_object()) || !IsPending(second_object());
    SetPending(first_object(), true);
    SetPending(second_object(), true);
    return changed;
}

void gpolygon_segment::settle_pending()
{
    if (is_marked())
        return;
    SetPending(first_object(), false);
    SetPending(second_object(), false);
}

void gpolygon_segment::drag_parts()
{
    if (!is_selected() && !(view_flags & view_flag::Dragged))
        return;
    if (first_)
        first_->set_view_flag(view_flag::Dragged, true);
    if (second_)
        second_->set_view_flag(view_flag::Dragged, true);
}

bool gpolygon_segment::coincides_with(const gobject* object) const
{
    if (!object)
        return false;
    if (object == first_object() || object == second_object())
        return true;
    const auto* p = dynamic_cast<const gpoint*>(first_object());
    gobject* joining = p ? p->segment_to(second_object()) : nullptr;
    return joining && (joining == object || joining->coincides_with(object));
}

gobject* gpolygon_segment::make_image(constraint_engine* engine, gtransform* transformation,
                                      KRObjectCreationHandler* handler)
{
    if (!engine || !first_ || !second_)
        return nullptr;
    gobject* a = engine->make_image(transformation, first_.Get(), handler, true);
    gobject* b = engine->make_image(transformation, second_.Get(), handler, true);
    if (!a || !b)
        return nullptr;
    return adopt_image(new gpolygon_segment(a, b), engine, transformation, handler, false);
}

gobject* gpolygon_segment::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    auto* copy = new gpolygon_segment(first_ ? first_->counterpart(target) : nullptr,
                                      second_ ? second_->counterpart(target) : nullptr);
    copy_words_to(*copy);
    counterpart_ = copy;
    return copy;
}

KRReal gpolygon_segment::area_term() const
{
    if (!first_ || !second_)
        return KRReal(0.0);
    const s_point a = first_->point();
    const s_point b = second_->point();
    return KRReal(0.5) * (b.x - a.x) * (a.y + b.y);
}

KRReal gpolygon_segment::length() const
{
    if (!first_ || !second_)
        return KRReal(0.0);
    return distance(first_->point(), second_->point());
}

void gpolygon_segment::swap()
{
    std::swap(first_, second_);
}

gobject* gpolygon_segment::shared_end(const gpolygon_segment* other) const
{
    if (!other)
        return nullptr;
    auto has = [other](const gobject* o) { return o && (o == other->first_object() || o == other->second_object()); };
    if (has(first_object()))
        return first_object();
    if (has(second_object()))
        return second_object();
    return nullptr;
}

gobject* gpolygon_segment::free_end(const gpolygon_segment* other) const
{
    if (!other)
        return nullptr;
    auto has = [other](const gobject* o) { return o && (o == other->first_object() || o == other->second_object()); };
    const bool firstShared = has(first_object());
    const bool secondShared = has(second_object());
    if (firstShared == secondShared)
        return nullptr;
    return firstShared ? second_object() : first_object();
}

bool gpolygon_segment::same_ends(const gpolygon_segment* other) const
{
    if (!other)
        return false;
    return (first_object() == other->first_object() && second_object() == other->second_object()) ||
           (first_object() == other->second_object() && second_object() == other->first_object());
}

// ---------------------------------------------------------------------------------------
// gcurvilinear_polygon

namespace {

std::vector<gpolygon_segment*> SidesOf(const gob_list& list)
{
    std::vector<gpolygon_segment*> found;
    gob_list_iterator walk(list);
    while (gobject* object = walk.next())
        if (auto* side = dynamic_cast<gpolygon_segment*>(object))
            found.push_back(side);
    return found;
}

} // namespace

int gcurvilinear_polygon::type_code() const
{
    return graph_type::gcurvilinear_polygon;
}

int gcurvilinear_polygon::ce_type() const
{
    return engine_category::Other;
}

int gcurvilinear_polygon::construction_type() const
{
    return construction_category::CurvilinearPolygon;
}

bool gcurvilinear_polygon::is_updated() const
{
    if (!(view_flags & view_flag::Updated))
        return false;
    for (gpolygon_segment* side : SidesOf(sides))
        if (!side->is_updated())
            return false;
    return true;
}

bool gcurvilinear_polygon::spread_deletion()
{
    if (is_marked())
        return false;
    bool dies = false;
    for (gpolygon_segment* side : SidesOf(sides))
    {
        side->spread_deletion();
        dies = dies || side->is_marked();
    }
    if (dies)
        set_plan_flag(plan_flag::Marked, true);
    return dies;
}

bool gcurvilinear_polygon::mark_parts_pending()
{
    if (!is_marked())
        return false;
    bool changed = false;
    for (gpolygon_segment* side : SidesOf(sides))
    {
        if (IsPending(side))
            continue;
        SetPending(side, true);
        side->set_plan_flag(plan_flag::Marked, true);
        side->mark_parts_pending();
        changed = true;
    }
    return changed;
}

void gcurvilinear_polygon::settle_pending()
{
    if (is_marked())
        return;
    for (gpolygon_segment* side : SidesOf(sides))
    {
        SetPending(side, false);
        side->settle_pending();
    }
}

gobject* gcurvilinear_polygon::counterpart(gob_list& target)
{
    if (counterpart_)
        return counterpart_;
    auto* copy = new gcurvilinear_polygon();
    for (gpolygon_segment* side : SidesOf(sides))
        copy->sides.append(side->counterpart(target));
    return adopt_counterpart(copy, target);
}

bool gcurvilinear_polygon::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count != 0)
        return false;
    if (create)
        step = new null_construction(this);
    return true;
}

void gcurvilinear_polygon::drag_parts()
{
    if (!is_selected())
        return;
    for (gpolygon_segment* side : SidesOf(sides))
    {
        side->set_view_flag(view_flag::Dragged, true);
        side->drag_parts();
    }
}

bool gcurvilinear_polygon::coincides_with(const gobject* object) const
{
    for (gpolygon_segment* side : SidesOf(sides))
        if (side->coincides_with(object))
            return true;
    return false;
}

gpolygon_segment* gcurvilinear_polygon::make_plain_side(gobject* a, gobject* b)
{
    return new gpolygon_segment(a, b);
}

gpolygon_segment* gcurvilinear_polygon::make_curve_side(gobject* a, gobject* b, gobject* approximation)
{
    (void)approximation;
    return new gpolygon_segment(a, b);
}

gpolygon_segment* gcurvilinear_polygon::make_ngon_side(gobject* a, gobject* b, gobject* ngon)
{
    (void)ngon;
    return new gpolygon_segment(a, b);
}

void gcurvilinear_polygon::collect_sides(gob_list& list) const
{
    for (gpolygon_segment* side : SidesOf(sides))
        if (side->first_object())
            list.append(side->first_object());
}

bool gcurvilinear_polygon::EvaluateOutlineAt(const SymScalar& variable, const KRReal& value,
                                             std::vector<s_point>& outline) const
{
    std::vector<s_point> corners;
    for (gpolygon_segment* side : SidesOf(sides))
    {
        const gpoint* corner = dynamic_cast<const gpoint*>(side->first_object());
        s_point position;
        if (!corner || !corner->PositionAt(variable, value, position))
            return false;
        corners.push_back(position);
    }
    if (corners.empty())
        return false;
    outline = std::move(corners);
    return true;
}

KRReal gcurvilinear_polygon::area() const
{
    KRReal sum(0.0);
    for (gpolygon_segment* side : SidesOf(sides))
        sum += side->area_term();
    return fabs(sum);
}

KRReal gcurvilinear_polygon::perimeter() const
{
    KRReal sum(0.0);
    for (gpolygon_segment* side : SidesOf(sides))
        sum += side->length();
    return fabs(sum);
}

gpolygon_segment* gcurvilinear_polygon::make_side(gpoint* p, gpoint* q, bool prefer_curve)
{
    gobject* curve = p->common_curve_approximation(q);
    auto* approximation = dynamic_cast<gcurve_approximation*>(curve);
    if (approximation && (prefer_curve || !approximation->polygon_side()))
        return make_curve_side(p, q, approximation);
    if (gobject* ngon = p->common_ngon(q))
        return make_ngon_side(p, q, ngon);
    return make_plain_side(p, q);
}

bool gcurvilinear_polygon::build_from_points(const gob_list& selection, bool create)
{
    std::vector<gpoint*> points;
    gob_list_iterator walk(selection);
    while (gobject* object = walk.next())
    {
        auto* p = dynamic_cast<gpoint*>(object);
        if (!p)
            return false;
        points.push_back(p);
    }
    if (points.size() < 3)
        return false;
    if (points.size() > 3)
    {
        for (std::size_t j = 1; j < points.size(); ++j)
        {
            std::size_t k = j;
            while (k < points.size() && !points[j - 1]->adjacent_to(points[k]))
                ++k;
            if (k == points.size())
                return false;
            gpoint* moved = points[k];
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(j), moved);
        }
        if (!points.back()->adjacent_to(points.front()))
            return false;
    }
    if (!create)
        return true;
    for (std::size_t j = 0; j < points.size(); ++j)
    {
        KRGObject side(make_side(points[j], points[(j + 1) % points.size()], true));
        sides.append(side.Get());
    }
    return true;
}

namespace {

// The corner points of lowest and highest index of a curve approximation; false without two.
bool EndPoints(const gcurve_approximation& approximation, gobject*& first, gobject*& last)
{
    first = last = nullptr;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    for (edge* e : IncidentEdges(approximation))
    {
        auto* pointEdge = dynamic_cast<gcurve_approximation_point*>(e);
        if (!pointEdge || pointEdge->second_end != &approximation || !pointEdge->first_end)
            continue;
        const std::int32_t index = approximation.normalize_index(pointEdge->index());
        if (!first || index < lowest)
        {
            first = pointEdge->first_end;
            lowest = index;
        }
        if (!last || index > highest)
        {
            last = pointEdge->first_end;
            highest = index;
        }
    }
    return first && last && first != last;
}

} // namespace

bool gcurvilinear_polygon::build_from_sides(const gob_list& selection, bool append, bool allow_closing)
{
    std::vector<gobject*> counted;
    {
        gob_list_iterator walk(selection);
        while (gobject* object = walk.next())
        {
            const int code = object->type_code();
            if (code == graph_type::gpoint || code == graph_type::gcongruence3 || code == graph_type::gcongruence4)
                continue;
            if (dynamic_cast<gsegment*>(object))
            {
                counted.push_back(object);
                continue;
            }
            auto* approximation = dynamic_cast<gcurve_approximation*>(object);
            if (approximation && approximation->polygon_side())
            {
                counted.push_back(object);
                continue;
            }
            if (approximation)
                continue;
            if (object->view_flags & view_flag::Shown)
                return false;
        }
    }
    if (counted.empty())
        return false;

    if (counted.size() == 1)
    {
        auto* approximation = dynamic_cast<gcurve_approximation*>(counted.front());
        gobject* first = nullptr;
        gobject* last = nullptr;
        if (!approximation || !EndPoints(*approximation, first, last))
            return false;
        if (append)
        {
            KRGObject along(make_curve_side(first, last, approximation));
            KRGObject back(make_plain_side(last, first));
            sides.append(along.Get());
            sides.append(back.Get());
        }
        return true;
    }

    std::vector<KRGObject> chain;
    for (gobject* object : counted)
    {
        if (auto* segment = dynamic_cast<gsegment*>(object))
        {
            auto* a = dynamic_cast<gpoint*>(segment->first_end());
            auto* b = dynamic_cast<gpoint*>(segment->second_end());
            if (a && b)
                chain.emplace_back(make_side(a, b, false));
            else
                chain.emplace_back(make_plain_side(segment->first_end(), segment->second_end()));
            continue;
        }
        auto* approximation = static_cast<gcurve_approximation*>(object);
        gobject* first = nullptr;
        gobject* last = nullptr;
        if (!EndPoints(*approximation, first, last))
            return false;
        chain.emplace_back(make_curve_side(first, last, approximation));
    }
    auto side = [&chain](std::size_t i) { return static_cast<gpolygon_segment*>(chain[i].Get()); };

    const std::size_t count = chain.size();
    for (std::size_t n = 0; n + 1 < count; ++n)
    {
        std::size_t found = count;
        for (std::size_t k = n + 1; k < count; ++k)
        {
            if (!side(k)->shared_end(side(n)))
                continue;
            if (side(k)->same_ends(side(n)) && count > 2)
                return false;
            found = k;
            break;
        }
        if (found == count)
            return false;
        if (count == 2 && !side(1)->same_ends(side(0)))
            return false;
        KRGObject moved = chain[found];
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(found));
        chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(n + 1), moved);
        // The new side may touch only its neighbour and, as the last side closing the chain,
        // the first side at its other end; anything else is a branch or a repeated side.
        const bool last = n + 2 == count;
        for (std::size_t k = 0; k < n; ++k)
        {
            if (k == 0 && last && count > 2 && !side(n + 1)->same_ends(side(0)))
                continue;
            if (side(n + 1)->shared_end(side(k)))
                return false;
        }
    }

    if (!side(0)->shared_end(side(chain.size() - 1)))
    {
        if (!allow_closing)
            return false;
        gobject* firstFree = side(0)->free_end(side(1));
        gobject* lastFree = side(chain.size() - 1)->free_end(side(chain.size() - 2));
        if (!firstFree || !lastFree)
        {
            if (chain.size() > 2)
                return false;
        }
        else
        {
            auto* p = dynamic_cast<gpoint*>(lastFree);
            auto* q = dynamic_cast<gpoint*>(firstFree);
            chain.emplace_back(p && q ? make_side(p, q, false) : make_plain_side(lastFree, firstFree));
        }
    }

    if (append)
    {
        gpolygon_segment* first = side(0);
        if (first->shared_end(side(chain.size() - 1)) == first->second_object() && chain.size() > 1)
            first->swap();
        for (std::size_t k = 1; k < chain.size(); ++k)
            if (side(k)->first_object() != side(k - 1)->second_object())
                side(k)->swap();
        for (const KRGObject& s : chain)
            sides.append(s.Get());
    }
    return true;
}

bool gcurvilinear_polygon::build(const gob_list& selection, bool allow_closing)
{
    return build_from_sides(selection, true, allow_closing) || build_from_points(selection, true);
}
