#pragma once

// The constraint edges: one class per kind of constraint between one or two graph objects.
// Each tells the planner how many degrees of freedom it removes (dof), carries the value the
// construction steps read, answers whether the constraint holds for the current numeric
// values of its ends (is_satisfied, which reports conflicts), and copies itself onto other
// ends (make_copy, which copies graphs).
//
// Values typed by users or read from documents arrive through the constructors and
// set_value: negative, huge and non-finite values are taken as given and every test ends
// for any KRReal; a test whose defect is not a finite number is not satisfied.

#include "engine/geometry/NumericConic.h"
#include "engine/solver/GraphObject.h"

#include <string>
#include <vector>

// Measures from the current numeric values of the ends, shared by the edge tests.
// Distance by the ends' current types: point-point, point-line (either order; |signed
// distance|), line-line (half the summed distances of each line's foot point from the
// other line); any other pairing 0.
KRReal measured_distance(const gobject& first, const gobject& second);
// The slope of a line whose normal is n: +infinity for a vertical line.
KRReal SlopeOfNormal(const s_vector& n);
// The direction a direction constraint reads on its line, the one the line steps build from
// the constraint's value: a line's (b, -a) for the normal (a, b), a segment's or vector's end
// minus start. Another object's gobject::direction. (A line's gobject::direction is its
// stored vector, the normal, a right angle off.)
s_vector DirectionOfLine(const gobject& line);

class gincidence : public edge
{
public:
    gincidence(gobject* first, gobject* second) : edge(first, second) {}
    int type_code() const override;
    int ce_type() const override;
    // As a distance of 0.
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override { return new gincidence(first, second); }
};

class gtangency : public edge
{
public:
    gtangency(gobject* first, gobject* second) : edge(first, second) {}
    int type_code() const override;
    int ce_type() const override;
    // The gap of two circles, or of a circle and a line; other pairings 0.
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override { return new gtangency(first, second); }
};

class gconcentric : public edge
{
public:
    gconcentric(gobject* first, gobject* second);
    int type_code() const override;
    int ce_type() const override;
    // The centres (the ends' points) closer than the tolerance.
    bool is_satisfied(const KRReal& tolerance) const override;
    // Deleting an end does not delete what is concentric with it.
    void mark_pending() override {}
    edge* make_copy(gobject* first, gobject* second) const override { return new gconcentric(first, second); }
};

class gdependency : public edge
{
public:
    gdependency(gobject* first, gobject* second);
    int type_code() const override;
    int ce_type() const override;
    edge* make_copy(gobject* first, gobject* second) const override { return new gdependency(first, second); }
};

class gdistance : public edge
{
public:
    // dof 2 between two line-like ends (engine category 11), else 1; then set_value.
    gdistance(gobject* first, gobject* second, const KRReal& value);
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    // Refuses two line-like ends that share an incident point.
    bool can_add() const override;
    bool is_quantity() const override { return true; }
    // value := v and changed; a negative value between two circs (points and circles) is
    // not a value a construction can take: changed is cleared then.
    void set_value(const KRReal& v) override;
    // A finite value of magnitude 1e-8 or more.
    bool is_dimension() const override;
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override;
    KRReal value() const override { return distance_; }
    KRReal measured() const;

private:
    KRReal distance_;
};

class gangle : public edge
{
public:
    // Side bits: bit 0 takes the supplement, bit 1 keeps the measured turn's sign.
    static constexpr std::uint8_t Supplement = 0x1;
    static constexpr std::uint8_t CounterClockwise = 0x2;

    gangle();
    // Side bits from the sides s1, s2 of the two lines (see the .cpp).
    gangle(gobject* first, gobject* second, const KRReal& value, int s1, int s2);
    // Sides derived: +1 for a line whose foot point lies on the positive side of the other.
    gangle(gobject* first, gobject* second, const KRReal& value);
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    bool is_quantity() const override { return true; }
    // changed := the value is finite.
    void set_value(const KRReal& v) override;
    // The measured angle against the value, modulo pi; see the .cpp.
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override;
    KRReal value() const override { return angle_; }
    // The turn from the first line to the second, negated without the counter-clockwise bit,
    // plus pi with the supplement bit, reduced into [0, pi]: the value the line steps would
    // build this figure from. 0 without both ends.
    KRReal measured() const;
    std::uint8_t sides() const { return sides_; }
    // Sets the side bits directly, for callers that know the sides from elsewhere.
    void set_side_bits(std::uint8_t bits) { sides_ = bits; }
    // Whether the required angle is exactly zero; a numeric angle never claims it.
    virtual bool IsZeroAngle() const { return false; }
    // The side bits an angle between the two lines takes for the side signs s1 and s2, as
    // the constructor stores them: the supplement when the signs agree, and the turn's sign
    // read from the lines' current directions. Without both lines the turn counts as
    // clockwise.
    static std::uint8_t SideBitsFor(const gobject* first, const gobject* second, int s1, int s2);

private:
    void set_sides(int s1, int s2);

    KRReal angle_;
    std::uint8_t sides_ = 0;
};

class gradius : public edge
{
public:
    gradius(gobject* circle, const KRReal& value);
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    bool is_quantity() const override { return true; }
    // changed := the value is not negative.
    void set_value(const KRReal& v) override;
    bool is_dimension() const override;
    bool is_satisfied(const KRReal& tolerance) const override;
    KRReal value() const override { return radius_; }
    KRReal quantity() const override { return radius_; }

private:
    KRReal radius_;
};

class gdirection : public edge
{
public:
    gdirection(gobject* line, const KRReal& x, const KRReal& y, std::uint8_t flag);
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    bool is_quantity() const override { return true; }
    // The line's direction against the required one, measured the same way; see the .cpp.
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override;
    // The required direction.
    s_vector direction() const override { return required_; }
    void set_direction(const s_vector& d) { required_ = d; }
    std::uint8_t flag() const { return flag_; }
    // Whether the direction was given as a slope; a numeric direction is a vector.
    virtual bool IsSlopeDirection() const { return false; }
    // Whether the direction leaves the line's sense free (a line keeps the sense it has). A
    // numeric direction fixes the sense; a symbolic one may answer otherwise.
    virtual bool sense_is_free() const { return false; }

private:
    s_vector required_;
    std::uint8_t flag_;
};

class gcoordinates : public edge
{
public:
    gcoordinates(gobject* point, const KRReal& x, const KRReal& y);
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    // Each coordinate of the point within the tolerance of the required one.
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override;
    s_vector direction() const override { return required_; }
    void set_direction(const s_vector& d) { required_ = d; }
    bool has_fixed_value() const override { return true; }
    // Whether x or y is a fixed number (a numeric edge's always are).
    virtual bool HasFixedComponent() const { return true; }
    // Whether both are.
    virtual bool IsFixed() const { return true; }
    // The required vector and whatever the edge keeps beside it.
    virtual void SetNumericCoordinates(const KRReal& x, const KRReal& y) { required_ = s_vector(x, y); }

private:
    s_vector required_;
};

class gvector_difference : public edge
{
public:
    gvector_difference(gobject* first, gobject* second, const KRReal& x, const KRReal& y);
    int type_code() const override;
    int ce_type() const override;
    // Second point minus first point, componentwise within the tolerance of the required.
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override;
    s_vector direction() const override { return required_; }
    void set_direction(const s_vector& d) { required_ = d; }

private:
    s_vector required_;
};

class gline_equation : public edge
{
public:
    gline_equation(gobject* line, const KRReal& a, const KRReal& b, const KRReal& c);
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    // Both lines normalised, coefficient by coefficient.
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override;
    s_line line() const override { return required_; }
    void set_line(const s_line& l) { required_ = l; }
    bool has_fixed_value() const override { return true; }
    // Whether a coefficient is a fixed number (a numeric edge's all are).
    virtual bool HasFixedCoefficient() const { return true; }
    // Set when the line was given by an equation of the user's: such lines fix the frame of
    // the symbolic figure, so its origin and first angle are not pinned against them.
    bool GetEquationFlag() const { return equation_flag_; }
    void SetEquationFlag(bool flag) { equation_flag_ = flag; }

private:
    s_line required_;
    bool equation_flag_ = false;
};

class gcircle_equation : public edge
{
public:
    gcircle_equation(gobject* circle, const KRReal& cx, const KRReal& cy, const KRReal& r);
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    // Centres and radii each within the tolerance.
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override;
    s_circle circle() const override { return required_; }
    void set_circle(const s_circle& c) { required_ = c; }
    bool has_fixed_value() const override { return true; }
    // Whether the centre's x, its y or the radius is a fixed number (a numeric edge's all are).
    virtual bool HasFixedCoefficient() const { return true; }

private:
    s_circle required_;
};

class gellipse_equation : public edge
{
public:
    // The conic c0 x^2 + c1 y^2 + 2 c2 xy + 2 c3 x + 2 c4 y + c5 = 0, classified as built.
    gellipse_equation(gobject* conic, const KRReal& c0, const KRReal& c1, const KRReal& c2, const KRReal& c3,
                      const KRReal& c4, const KRReal& c5);
    gellipse_equation(gobject* conic, const s_ellipse& value);
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    edge* make_copy(gobject* first, gobject* second) const override;
    bool has_fixed_value() const override { return true; }
    const s_ellipse& conic_value() const { return required_; }
    void set_conic(const s_ellipse& c) { required_ = c; }
    // Whether one of the six coefficients is a fixed number (a numeric edge's all are).
    virtual bool HasFixedCoefficient() const { return true; }

private:
    s_ellipse required_;
};

// The most sides or corners a count gives: every count makes that many objects on the main
// thread, so a count typed or dragged without bound is cut here.
namespace count_limit {
constexpr std::int32_t Least = 3;
constexpr std::int32_t Maximum = 1000;
} // namespace count_limit

class gcount : public edge
{
public:
    gcount(gobject* object, std::int32_t count);
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    bool is_quantity() const override { return true; }
    // count := floor(v), clamped to the int range; a value that is not a finite number
    // leaves the count unchanged.
    void set_value(const KRReal& v) override;
    KRReal value() const override { return KRReal(count_); }
    KRReal quantity() const override { return KRReal(count_); }
    std::int32_t count() const { return count_; }

private:
    std::int32_t count_;
};

class gconic_focus : public edge
{
public:
    gconic_focus(gobject* conic, gobject* point, std::int32_t focusIndex);
    int type_code() const override;
    int ce_type() const override;
    // Deleting the focus does not delete the conic, nor the other way round.
    void mark_pending() override {}
    edge* make_copy(gobject* first, gobject* second) const override;
    std::int32_t focus_index() const { return focus_index_; }

private:
    std::int32_t focus_index_;
};

// How a point-on-curve or animation constraint places its point on the curve: every such
// constraint is made with Nearest (the curve's own projection); the four others choose the
// curve's alternative projections. A kind outside these, as a document may carry, leaves
// the point where it is.
namespace on_curve_kind {
constexpr std::int32_t Nearest = 127;
constexpr std::int32_t Alternative1 = 128;
constexpr std::int32_t Alternative4 = 131;
} // namespace on_curve_kind

class gon_curve : public edge
{
public:
    gon_curve(gobject* point, gobject* curve) : edge(point, curve) {}
    std::int32_t kind() const { return kind_; }
    void set_kind(std::int32_t newKind) { kind_ = newKind; }
    int type_code() const override;
    int ce_type() const override;
    bool is_updated() const override;
    // The curves decide this themselves; the edge alone never claims it holds.
    bool is_satisfied(const KRReal& tolerance) const override;
    edge* make_copy(gobject* first, gobject* second) const override { return new gon_curve(first, second); }

private:
    std::int32_t kind_ = on_curve_kind::Nearest;
};

class ganimation : public gon_curve
{
public:
    // Bounds as given; then the point's projection onto the curve becomes the parameter.
    ganimation(gobject* point, gobject* curve, const KRReal& parameter, const KRReal& lower, const KRReal& upper);
    int type_code() const override;
    int ce_type() const override;
    bool is_quantity() const override { return true; }
    // parameter := v.
    void set_value(const KRReal& v) override { SetParameterValue(v); }
    // A copy takes the bounds and, as its parameter, this edge's projected parameter.
    edge* make_copy(gobject* first, gobject* second) const override;
    // Animation edges are not carried into other graphs.
    gobject* counterpart(gob_list& target) override;
    KRReal value() const override { return parameter_; }
    // The symbolic animation edge hooks its own parameter handling here.
    virtual void SetParameterValue(const KRReal& parameter) { parameter_ = parameter; }

    KRReal parameter() const { return parameter_; }
    KRReal projected_parameter() const { return projected_parameter_; }
    KRReal lower() const { return lower_; }
    KRReal upper() const { return upper_; }
    // Sets the bounds from two texts, each wholly an ASCII decimal number (surrounding
    // white space allowed), finite and of magnitude below 1e6, then recomputes. Otherwise
    // false and nothing changes.
    bool set_range(const std::wstring& lowerText, const std::wstring& upperText);
    // The bounds as text with the given precision, for the document's display.
    std::wstring lower_text(int precision) const;
    std::wstring upper_text(int precision) const;
    // Projects the point onto the curve and takes that curve parameter as the parameter.
    void recompute();

private:
    KRReal parameter_;
    KRReal projected_parameter_;
    KRReal lower_;
    KRReal upper_;
    KRReal extra_;
};

// The edges incident to the object, gathered first so that the caller may change or walk
// other lists while it goes through them.
std::vector<edge*> IncidentEdges(const gobject& object);
// The same without the edges planning has consumed (known), in incidence order.
std::vector<edge*> OpenIncidentEdges(const gobject& object);
