#include "engine/solver/ConstraintEdges.h"

#include "engine/solver/CircVertices.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/GraphTypeSets.h"
#include "engine/solver/LineVertices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double PiInConstraintEdges = std::numbers::pi;

// A finite defect strictly below the tolerance.
bool Within(const KRReal& defect, const KRReal& tolerance)
{
    return defect.IsFinite() && fabs(defect) < tolerance;
}

// A finite defect not above the tolerance (the componentwise tests).
bool NotBeyond(const KRReal& defect, const KRReal& tolerance)
{
    return defect.IsFinite() && !(fabs(defect) > tolerance);
}

bool IsPointType(int type)
{
    return type == graph_type::gpoint;
}

bool IsLineType(int type)
{
    return type == graph_type::gline || type == graph_type::gsegment;
}

bool IsCircleType(int type)
{
    return type == 1 || type == graph_type::gcircle;
}

s_line NormalizedLine(const gobject& object)
{
    s_line line = object.line();
    line.normalize();
    return line;
}

bool EndUpdated(const gobject* end)
{
    return end && end->is_updated();
}

// The angular distance of two angles whose difference only counts modulo pi: each reduced
// into (-pi, pi) in one step (a loop of pi steps never ends for a huge angle, and reducing
// the difference would lose the small one in the huge one's rounding), then the difference
// taken modulo pi the nearer way round. Not finite for non-finite input.
KRReal DistanceModuloPi(double a, double b)
{
    const double d = std::fmod(std::fabs(std::fmod(a, PiInConstraintEdges) - std::fmod(b, PiInConstraintEdges)), PiInConstraintEdges);
    return KRReal(std::min(d, PiInConstraintEdges - d));
}

} // namespace

KRReal measured_distance(const gobject& first, const gobject& second)
{
    const int a = first.current_type();
    const int b = second.current_type();
    if (IsPointType(a) && IsPointType(b))
        return distance(first.point(), second.point());
    if (IsPointType(a) && IsLineType(b))
        return fabs(signed_distance(first.point(), NormalizedLine(second)));
    if (IsLineType(a) && IsPointType(b))
        return fabs(signed_distance(second.point(), NormalizedLine(first)));
    if (IsLineType(a) && IsLineType(b))
    {
        const s_line l1 = NormalizedLine(first);
        const s_line l2 = NormalizedLine(second);
        return KRReal(0.5) *
               (fabs(signed_distance(l1.GetFootPoint(), l2)) + fabs(signed_distance(l2.GetFootPoint(), l1)));
    }
    return KRReal(0.0);
}

// ---------------------------------------------------------------------------------------
// Incidence, tangency, concentricity, dependency

int gincidence::type_code() const { return graph_type::gincidence; }
int gincidence::ce_type() const { return engine_category::Distance; }

bool gincidence::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end || !second_end)
        return false;
    return Within(measured_distance(*first_end, *second_end), tolerance);
}

int gtangency::type_code() const { return graph_type::gtangency; }
int gtangency::ce_type() const { return engine_category::Distance; }

bool gtangency::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end || !second_end)
        return false;
    const int a = first_end->current_type();
    const int b = second_end->current_type();
    KRReal defect(0.0);
    if (IsCircleType(a) && IsCircleType(b))
        defect = circle_circle_gap(first_end->circle(), second_end->circle());
    else if (IsCircleType(a) && IsLineType(b))
        defect = line_circle_gap(NormalizedLine(*second_end), first_end->circle());
    else if (IsLineType(a) && IsCircleType(b))
        defect = line_circle_gap(NormalizedLine(*first_end), second_end->circle());
    return Within(defect, tolerance);
}

gconcentric::gconcentric(gobject* first, gobject* second) : edge(first, second)
{
    set_dof(2);
}

int gconcentric::type_code() const { return graph_type::gconcentric; }
int gconcentric::ce_type() const { return engine_category::Concentric; }

bool gconcentric::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end || !second_end)
        return false;
    return Within(distance(first_end->point(), second_end->point()), tolerance);
}

gdependency::gdependency(gobject* first, gobject* second) : edge(first, second)
{
    set_dof(2);
}

int gdependency::type_code() const { return graph_type::gdependency; }
int gdependency::ce_type() const { return engine_category::Dependency; }

// ---------------------------------------------------------------------------------------
// gdistance

gdistance::gdistance(gobject* first, gobject* second, const KRReal& value) : edge(first, second)
{
    const bool bothLineLike = first && second && first->ce_type() == engine_category::LineLike &&
                              second->ce_type() == engine_category::LineLike;
    set_dof(bothLineLike ? 2 : 1);
    set_value(value);
}

int gdistance::type_code() const { return graph_type::gdistance; }
int gdistance::ce_type() const { return engine_category::Distance; }

bool gdistance::is_updated() const
{
    return EndUpdated(first_end) && EndUpdated(second_end);
}

bool gdistance::can_add() const
{
    if (!first_end || !second_end || !graph_type::IsStraightCode(first_end->type_code()) ||
        !graph_type::IsStraightCode(second_end->type_code()) || !first_end->incidence())
        return true;
    gob_list_iterator walk(*first_end->incidence());
    while (gobject* object = walk.next())
    {
        const edge* e = static_cast<const edge*>(object);
        if (e->type_code() == graph_type::gincidence && e->first_end &&
            e->first_end->type_code() == graph_type::gpoint && e->first_end->is_incident_to(second_end))
            return false;
    }
    return true;
}

void gdistance::set_value(const KRReal& v)
{
    distance_ = v;
    set_plan_flag(plan_flag::Changed, true);
    if (v < KRReal(0.0) && first_end && second_end &&
        first_end->construction_type() == construction_category::Circ &&
        second_end->construction_type() == construction_category::Circ)
        set_plan_flag(plan_flag::Changed, false);
}

bool gdistance::is_dimension() const
{
    return distance_.IsFinite() && !(fabs(distance_) < KRReal(graph_tolerance::Dimension));
}

KRReal gdistance::measured() const
{
    if (!first_end || !second_end)
        return KRReal(0.0);
    return measured_distance(*first_end, *second_end);
}

bool gdistance::is_satisfied(const KRReal& tolerance) const
{
    return Within(measured() - distance_, tolerance);
}

edge* gdistance::make_copy(gobject* first, gobject* second) const
{
    return new gdistance(first, second, distance_);
}

// ---------------------------------------------------------------------------------------
// gangle

gangle::gangle() = default;

gangle::gangle(gobject* first, gobject* second, const KRReal& value, int s1, int s2) : edge(first, second)
{
    set_value(value);
    set_sides(s1, s2);
}

gangle::gangle(gobject* first, gobject* second, const KRReal& value) : edge(first, second)
{
    set_value(value);
    int s1 = -1;
    int s2 = -1;
    if (first && second)
    {
        const s_line l1 = NormalizedLine(*first);
        const s_line l2 = NormalizedLine(*second);
        s1 = signed_distance(l1.GetFootPoint(), l2) > KRReal(0.0) ? 1 : -1;
        s2 = signed_distance(l2.GetFootPoint(), l1) > KRReal(0.0) ? 1 : -1;
    }
    set_sides(s1, s2);
}

std::uint8_t gangle::SideBitsFor(const gobject* first, const gobject* second, int s1, int s2)
{
    const bool sameSides = static_cast<long long>(s1) * s2 > 0;
    bool turnsLeft = false;
    if (first && second)
        turnsLeft = cross_product(way_of(*first), way_of(*second)) > KRReal(0.0);
    std::uint8_t bits = sameSides ? Supplement : 0;
    if (sameSides ? !turnsLeft : turnsLeft)
        bits |= CounterClockwise;
    return bits;
}

void gangle::set_sides(int s1, int s2)
{
    sides_ = SideBitsFor(first_end, second_end, s1, s2);
}

int gangle::type_code() const { return graph_type::gangle; }
int gangle::ce_type() const { return engine_category::Angle; }

bool gangle::is_updated() const
{
    return EndUpdated(first_end) && EndUpdated(second_end);
}

void gangle::set_value(const KRReal& v)
{
    angle_ = v;
    set_plan_flag(plan_flag::Changed, v.kind == KRReal::Finite);
}

// The value the constraint has in the current figure, by the rule the construction steps and
// the facade's angle measurement apply: the steps turn the second line from the first by
// value + pi (supplement bit) in the sense of the counter-clockwise bit, so the value is the
// turn, negated without that bit, plus pi with the supplement bit. Reduced into [0, pi] in one
// step, as the facade reduces its measurements: a line's angle counts modulo pi, and a value
// pushed into a user's variable must be the angle the user sees, on the side drawn.
KRReal gangle::measured() const
{
    if (!first_end || !second_end)
        return KRReal(0.0);
    KRReal turn = angle_between(first_end->line(), second_end->line());
    if (!(sides_ & CounterClockwise))
        turn = -turn;
    if (sides_ & Supplement)
        turn = turn + KRReal(PiInConstraintEdges);
    if (!turn.IsFinite())
        return turn;
    // Below 0 to [0, pi), above pi to (0, pi], as adding or subtracting pi step by step would.
    double k = 0.0;
    if (turn.value < 0.0)
        k = -std::ceil(-turn.value / PiInConstraintEdges);
    else if (turn.value > PiInConstraintEdges)
        k = std::ceil(turn.value / PiInConstraintEdges) - 1.0;
    return k == 0.0 ? turn : KRReal(turn.value - k * PiInConstraintEdges);
}

bool gangle::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end || !second_end)
        return false;
    const KRReal measured = this->measured();
    if (!measured.IsFinite() || !angle_.IsFinite())
        return false;
    double m = std::fmod(measured.value, PiInConstraintEdges);
    if (m < 0.0)
        m += PiInConstraintEdges;
    return Within(DistanceModuloPi(m, angle_.value), tolerance);
}

edge* gangle::make_copy(gobject* first, gobject* second) const
{
    gangle* copy = new gangle();
    copy->first_end = first;
    copy->second_end = second;
    copy->set_value(angle_);
    copy->sides_ = sides_;
    return copy;
}

// ---------------------------------------------------------------------------------------
// gradius

gradius::gradius(gobject* circle, const KRReal& value) : edge(circle, nullptr)
{
    set_value(value);
}

int gradius::type_code() const { return graph_type::gradius; }
int gradius::ce_type() const { return engine_category::Radius; }

bool gradius::is_updated() const
{
    return EndUpdated(first_end);
}

void gradius::set_value(const KRReal& v)
{
    radius_ = v;
    set_plan_flag(plan_flag::Changed, !(v < KRReal(0.0)));
}

bool gradius::is_dimension() const
{
    return radius_.IsFinite() && !(fabs(radius_) < KRReal(graph_tolerance::Dimension));
}

bool gradius::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end)
        return false;
    // A circle by centre and through point is drawn through its two parts: the radius that
    // counts is theirs, whatever number the circle itself keeps.
    if (const auto* circle = dynamic_cast<const gcircle*>(first_end); circle && circle->centre() &&
                                                                        circle->through_point())
        return Within(distance(circle->centre()->point(), circle->through_point()->point()) - radius_, tolerance);
    return Within(first_end->radius() - radius_, tolerance);
}

// ---------------------------------------------------------------------------------------
// gdirection

gdirection::gdirection(gobject* line, const KRReal& x, const KRReal& y, std::uint8_t flag)
    : edge(line, nullptr), required_(x, y), flag_(flag)
{
}

int gdirection::type_code() const { return graph_type::gdirection; }
int gdirection::ce_type() const { return engine_category::Direction; }

bool gdirection::is_updated() const
{
    return EndUpdated(first_end);
}

KRReal SlopeOfNormal(const s_vector& n)
{
    if (fabs(n.y) < KRReal(graph_tolerance::VerticalNormal))
        return KRReal().SetKind(KRReal::PlusInfinity);
    return -n.x * n.y.Reciprocal();
}

s_vector DirectionOfLine(const gobject& line)
{
    if (const auto* straight = dynamic_cast<const gline*>(&line))
        return straight->direction_vector();
    return line.direction();
}

// The required value is the stored direction, measured as the line is: as a slope when the
// value is fixed numerically (a direction d is the line with normal (-d.y, d.x)), otherwise
// as a direction angle, compared modulo pi the nearer way round.
bool gdirection::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end)
        return false;
    if (has_fixed_value())
    {
        const KRReal measured = SlopeOfNormal(first_end->line().normal);
        const KRReal required = SlopeOfNormal(s_vector(-required_.y, required_.x));
        if (measured.kind == KRReal::PlusInfinity && required.kind == KRReal::PlusInfinity)
            return Within(KRReal(0.0), tolerance);
        return Within(measured - required, tolerance);
    }
    const KRReal measured = vector_angle(DirectionOfLine(*first_end));
    const KRReal required = vector_angle(required_);
    if (!measured.IsFinite() || !required.IsFinite())
        return false;
    return Within(DistanceModuloPi(measured.value, required.value), tolerance);
}

edge* gdirection::make_copy(gobject* first, gobject* second) const
{
    (void)second;
    return new gdirection(first, required_.x, required_.y, flag_);
}

// ---------------------------------------------------------------------------------------
// Coordinates, vector difference, equations

gcoordinates::gcoordinates(gobject* point, const KRReal& x, const KRReal& y) : edge(point, nullptr), required_(x, y)
{
    set_dof(2);
}

int gcoordinates::type_code() const { return graph_type::gcoordinates; }
int gcoordinates::ce_type() const { return engine_category::Coordinates; }

bool gcoordinates::is_updated() const
{
    return EndUpdated(first_end);
}

bool gcoordinates::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end)
        return false;
    const s_vector d = required_ - first_end->point();
    return NotBeyond(d.x, tolerance) && NotBeyond(d.y, tolerance);
}

edge* gcoordinates::make_copy(gobject* first, gobject* second) const
{
    (void)second;
    return new gcoordinates(first, required_.x, required_.y);
}

gvector_difference::gvector_difference(gobject* first, gobject* second, const KRReal& x, const KRReal& y)
    : edge(first, second), required_(x, y)
{
    set_dof(2);
}

int gvector_difference::type_code() const { return graph_type::gvector_difference; }
int gvector_difference::ce_type() const { return engine_category::VectorDifference; }

bool gvector_difference::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end || !second_end)
        return false;
    const s_vector d = required_ - (second_end->point() - first_end->point());
    return NotBeyond(d.x, tolerance) && NotBeyond(d.y, tolerance);
}

edge* gvector_difference::make_copy(gobject* first, gobject* second) const
{
    return new gvector_difference(first, second, required_.x, required_.y);
}

gline_equation::gline_equation(gobject* line, const KRReal& a, const KRReal& b, const KRReal& c)
    : edge(line, nullptr), required_(a, b, c)
{
    set_dof(2);
}

int gline_equation::type_code() const { return graph_type::gline_equation; }
int gline_equation::ce_type() const { return engine_category::Equation; }

bool gline_equation::is_updated() const
{
    return EndUpdated(first_end);
}

bool gline_equation::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end)
        return false;
    s_line required = required_;
    required.normalize();
    const s_line current = NormalizedLine(*first_end);
    return NotBeyond(required.normal.x - current.normal.x, tolerance) &&
           NotBeyond(required.normal.y - current.normal.y, tolerance) && NotBeyond(required.c - current.c, tolerance);
}

edge* gline_equation::make_copy(gobject* first, gobject* second) const
{
    (void)second;
    return new gline_equation(first, required_.normal.x, required_.normal.y, required_.c);
}

gcircle_equation::gcircle_equation(gobject* circle, const KRReal& cx, const KRReal& cy, const KRReal& r)
    : edge(circle, nullptr), required_(cx, cy, r)
{
    set_dof(3);
}

int gcircle_equation::type_code() const { return graph_type::gcircle_equation; }
int gcircle_equation::ce_type() const { return engine_category::Equation; }

bool gcircle_equation::is_updated() const
{
    return EndUpdated(first_end);
}

bool gcircle_equation::is_satisfied(const KRReal& tolerance) const
{
    if (!first_end)
        return false;
    const s_circle current = first_end->circle();
    return NotBeyond(distance(required_.center, current.center), tolerance) &&
           NotBeyond(required_.radius - current.radius, tolerance);
}

edge* gcircle_equation::make_copy(gobject* first, gobject* second) const
{
    (void)second;
    return new gcircle_equation(first, required_.center.x, required_.center.y, required_.radius);
}

gellipse_equation::gellipse_equation(gobject* conic, const KRReal& c0, const KRReal& c1, const KRReal& c2,
                                     const KRReal& c3, const KRReal& c4, const KRReal& c5)
    : gellipse_equation(conic, s_ellipse(c0, c1, c2, c3, c4, c5))
{
}

gellipse_equation::gellipse_equation(gobject* conic, const s_ellipse& value) : edge(conic, nullptr), required_(value)
{
    set_dof(5);
}

int gellipse_equation::type_code() const { return graph_type::gellipse_equation; }
int gellipse_equation::ce_type() const { return engine_category::Equation; }

bool gellipse_equation::is_updated() const
{
    return EndUpdated(first_end);
}

edge* gellipse_equation::make_copy(gobject* first, gobject* second) const
{
    (void)second;
    return new gellipse_equation(first, required_);
}

// ---------------------------------------------------------------------------------------
// gcount, gconic_focus, gon_curve

gcount::gcount(gobject* object, std::int32_t count) : edge(object, nullptr), count_(count)
{
}

int gcount::type_code() const { return graph_type::gcount; }
int gcount::ce_type() const { return engine_category::Count; }

bool gcount::is_updated() const
{
    return EndUpdated(first_end);
}

void gcount::set_value(const KRReal& v)
{
    if (!v.IsFinite())
        return;
    const double whole = std::floor(v.value);
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    count_ = static_cast<std::int32_t>(std::clamp(whole, lowest, highest));
}

gconic_focus::gconic_focus(gobject* conic, gobject* point, std::int32_t focusIndex)
    : edge(conic, point), focus_index_(focusIndex)
{
    set_dof(2);
}

int gconic_focus::type_code() const { return graph_type::gconic_focus; }
int gconic_focus::ce_type() const { return engine_category::ConicFocus; }

edge* gconic_focus::make_copy(gobject* first, gobject* second) const
{
    return new gconic_focus(first, second, focus_index_);
}

int gon_curve::type_code() const { return graph_type::gon_curve; }
int gon_curve::ce_type() const { return engine_category::OnCurve; }

bool gon_curve::is_updated() const
{
    return EndUpdated(first_end) && EndUpdated(second_end);
}

bool gon_curve::is_satisfied(const KRReal& tolerance) const
{
    (void)tolerance;
    return false;
}

// ---------------------------------------------------------------------------------------
// ganimation

ganimation::ganimation(gobject* point, gobject* curve, const KRReal& parameter, const KRReal& lower,
                       const KRReal& upper)
    : gon_curve(point, curve), parameter_(parameter), lower_(lower), upper_(upper)
{
    recompute();
}

int ganimation::type_code() const { return graph_type::ganimation; }
int ganimation::ce_type() const { return engine_category::Animation; }

edge* ganimation::make_copy(gobject* first, gobject* second) const
{
    return new ganimation(first, second, projected_parameter_, lower_, upper_);
}

gobject* ganimation::counterpart(gob_list& target)
{
    (void)target;
    return nullptr;
}

void ganimation::recompute()
{
    if (!first_end || !second_end)
        return;
    KRReal parameter = parameter_;
    int projectionStatus = 0;
    second_end->project_point(first_end->point(), parameter, projectionStatus);
    projected_parameter_ = parameter;
    SetParameterValue(parameter);
}

namespace {

// The text as a whole ASCII decimal number, white space around it allowed; false for
// anything else, including "inf" and "nan" and numbers out of the double range.
bool ParseWholeDecimal(const std::wstring& text, double& out)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t unit : text)
    {
        if (unit < 0 || unit > 127)
            return false;
        narrow.push_back(static_cast<char>(unit));
    }
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0;
    std::size_t end = narrow.size();
    while (begin < end && isSpace(narrow[begin]))
        ++begin;
    while (end > begin && isSpace(narrow[end - 1]))
        --end;
    if (begin < end && narrow[begin] == '+')
        ++begin;
    if (begin == end)
        return false;
    const char first = narrow[begin] == '-' && begin + 1 < end ? narrow[begin + 1] : narrow[begin];
    if (!(first >= '0' && first <= '9') && first != '.')
        return false;
    const char* start = narrow.data() + begin;
    const char* stop = narrow.data() + end;
    const auto [next, error] = std::from_chars(start, stop, out, std::chars_format::general);
    return error == std::errc() && next == stop && std::isfinite(out);
}

bool IsAcceptableBound(const std::wstring& text, double& out)
{
    return ParseWholeDecimal(text, out) && std::fabs(out) < graph_tolerance::AnimationBoundLimit;
}

} // namespace

bool ganimation::set_range(const std::wstring& lowerText, const std::wstring& upperText)
{
    double low = 0.0;
    double high = 0.0;
    if (!IsAcceptableBound(lowerText, low) || !IsAcceptableBound(upperText, high))
        return false;
    lower_ = low;
    upper_ = high;
    recompute();
    return true;
}

std::wstring ganimation::lower_text(int precision) const
{
    return lower_.AsString(precision & 31);
}

std::wstring ganimation::upper_text(int precision) const
{
    return upper_.AsString(precision & 31);
}

std::vector<edge*> OpenIncidentEdges(const gobject& object)
{
    std::vector<edge*> found;
    if (!object.incidence())
        return found;
    gob_list_iterator walk(*object.incidence());
    while (gobject* e = walk.next_open())
        found.push_back(static_cast<edge*>(e));
    return found;
}

std::vector<edge*> IncidentEdges(const gobject& object)
{
    std::vector<edge*> found;
    if (!object.incidence())
        return found;
    gob_list_iterator walk(*object.incidence());
    while (gobject* e = walk.next())
        found.push_back(static_cast<edge*>(e));
    return found;
}
