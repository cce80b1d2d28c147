// The angle engine's vertices, edges, plan steps, planning hook and measurement.

#include "engine/symgeom/AngleEngine.h"

#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/RValue.h"
#include "engine/core/Unfinished.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTypeCodes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

SymScalar PiValue()
{
    return Pi();
}

SymScalar TwoPiValue()
{
    return SymScalar(2) * Pi();
}

// An integer leaf where the count fits one, otherwise a real leaf of the same (integral)
// value.
SymScalar TurnCount(double turns)
{
    if (std::fabs(turns) <= static_cast<double>(std::numeric_limits<int>::max()))
        return SymScalar(static_cast<int>(turns));
    return SymScalar(turns);
}

// Brings the angle into [0, 2pi] by whole turns, judged by its cached value: above 2pi it
// loses floor(x / 2pi) turns, below 0 it gains as many as it lacks; 2pi itself stays. One
// step however large the value: a typed angle of 1e20 must not cost 1e19 rounds. A value
// that is not a finite number is left as it is.
SymScalar ReduceIntoOneTurn(const SymScalar& angle)
{
    const KRReal cached = angle.CachedValue();
    if (!cached.IsFinite())
        return angle;
    const double x = cached.value;
    if (x >= 0.0 && x <= TwoPi)
        return angle;
    const double turns = std::floor(x / TwoPi);
    if (turns == 0.0)
        return angle;
    SymScalar reduced = turns > 0.0 ? angle - TurnCount(turns) * TwoPiValue()
                                    : angle + TurnCount(-turns) * TwoPiValue();
    // The expression's own value, and x - turns 2pi, lose every digit for huge x; the
    // remainder is exact.
    double remainder = std::fmod(x, TwoPi);
    if (remainder < 0.0)
        remainder += TwoPi;
    if (remainder >= TwoPi)
        remainder = 0.0;
    reduced.SetCachedValue(KRReal(remainder));
    return reduced;
}

// A member eliminated through its relation: its only open edge is a dependency edge whose
// second end it is. Its angle is set by the relation's step.
bool MemberThroughRelation(AEVertex& v)
{
    if (v.constraint_count != 1)
        return false;
    edge* e = v.first_open_edge();
    return e && e->construction_type() == engine_category::Dependency && e->second_end == &v;
}

void AddDependencies(AEVertex& relation, AEVertex* const members[3], KRGObject dependencies[3],
                     constraint_engine* engine)
{
    for (int i = 0; i < 3; ++i)
    {
        auto* dependency = new gdependency(&relation, members[i]);
        dependency->set_dof(1);
        dependencies[i] = KRGObject(dependency);
        if (engine)
            engine->insert(dependency, true);
        else
            dependency->attach_to_ends();
    }
}

// Turns every open edge of the relation round.
void TurnOpenEdges(AEVertex& relation)
{
    if (!relation.incidence())
        return;
    gob_list_iterator walk(*relation.incidence());
    while (gobject* object = walk.next_open())
    {
        auto* e = static_cast<edge*>(object);
        std::swap(e->first_end, e->second_end);
    }
}

std::int32_t SignOf(const s_vector& a, const s_vector& b)
{
    return dot_product(a, b) > KRReal(0.0) ? 1 : -1;
}

AEVertex* DirectionAt(gobject* object)
{
    return dynamic_cast<AEVertex*>(object);
}

SymbolicContextBase* ContextOf(const AEVertex* v)
{
    return v ? v->context : nullptr;
}

SymScalar TurnedWhenNegative(const SymScalar& angle, std::int32_t sign)
{
    return sign == -1 ? angle + PiValue() : angle;
}

// The step that builds the direction from its one open edge, when that edge is of the
// class the step reads; an edge of the right category but another class (a numeric one)
// gives no step.
template <class Edge, class Step>
bool MakeStepFrom(AEVertex* target, edge* e, construction*& step, bool create)
{
    auto* typed = dynamic_cast<Edge*>(e);
    if (!typed)
        return false;
    if (create)
        step = new Step(target, typed);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Direction vertices

AEVertex::AEVertex(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols)
    : context(symbolicContext), angle(static_cast<RValue*>(nullptr)), free_symbols(freeSymbols)
{
}

int AEVertex::type_code() const { return graph_type::AEVertex; }
int AEVertex::ce_type() const { return engine_category::Other; }

bool AEVertex::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count == 0)
    {
        if (create)
            step = new AENullConstruction(this);
        return true;
    }
    if (constraint_count != 1)
        return false;
    edge* e = first_open_edge();
    if (!e)
        return false;
    switch (e->construction_type())
    {
    case engine_category::Angle:
        return MakeStepFrom<SymAngle, AEConstructFromAngle>(this, e, step, create);
    case engine_category::Direction:
        return MakeStepFrom<SymDirection, AEConstructFromDirection>(this, e, step, create);
    case engine_category::SameDirection:
        return MakeStepFrom<AESameDirection, AEConstructFromSameDirection>(this, e, step, create);
    default:
        return false;
    }
}

void AEVertex::set_direction(const SymScalar& a)
{
    const s_vector d = direction();
    const KRReal x = a.CachedValue();
    const s_vector unit(KRReal(std::cos(x.value)), KRReal(std::sin(x.value)));
    SymScalar turned = a;
    if (x.kind == KRReal::Finite && dot_product(d, unit) < KRReal(0.0))
        turned = x < KRReal(0.0) ? a + PiValue() : a - PiValue();
    angle = ReduceIntoOneTurn(turned);
}

SymScalar AEVertex::angle_difference(const AEVertex& other) const
{
    return angle - other.angle;
}

AELine::AELine(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols, gobject* lineObject)
    : AEVertex(symbolicContext, freeSymbols), line(lineObject)
{
    angle = SymScalar(line_angle(lineObject->line()));
}

int AELine::type_code() const { return graph_type::AELine; }

bool AELine::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (MemberThroughRelation(*this))
    {
        if (create)
            step = new null_construction(this);
        return true;
    }
    return AEVertex::find_construction(step, create);
}

s_vector AELine::direction() const
{
    return line->line().normal;
}

AESegment::AESegment(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols, gobject* p, gobject* q)
    : AEVertex(symbolicContext, freeSymbols), first_point(p), second_point(q)
{
    angle = SymScalar(vector_angle(q->point() - p->point()));
}

int AESegment::type_code() const { return graph_type::AESegment; }

bool AESegment::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (MemberThroughRelation(*this))
    {
        if (create)
            step = new null_construction(this);
        return true;
    }
    return AEVertex::find_construction(step, create);
}

s_vector AESegment::direction() const
{
    return (second_point->point() - first_point->point()).normalized();
}

SymScalar AESegment::angle_from(const gobject* p) const
{
    if (p == first_point.Get())
        return angle;
    return angle.CachedValue() > KRReal(std::numbers::pi) ? angle - PiValue() : angle + PiValue();
}

gobject* AESegment::common_end(const AESegment& other) const
{
    if (first_point.Get() == other.first_point.Get() || first_point.Get() == other.second_point.Get())
        return first_point.Get();
    if (second_point.Get() == other.first_point.Get() || second_point.Get() == other.second_point.Get())
        return second_point.Get();
    return nullptr;
}

bool AESegment::joins(const gobject* p, const gobject* q) const
{
    return (first_point.Get() == p && second_point.Get() == q) || (first_point.Get() == q && second_point.Get() == p);
}

// ---------------------------------------------------------------------------------------
// Relation vertices

AEIsosceles::AEIsosceles(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols, AESegment* firstSide,
                         AESegment* secondSide, AESegment* baseSegment)
    : AEVertex(symbolicContext, freeSymbols), first_side(firstSide), second_side(secondSide), base(baseSegment)
{
}

int AEIsosceles::type_code() const { return graph_type::AEIsosceles; }

void AEIsosceles::attach(constraint_engine* engine)
{
    AEVertex* const members[3] = {first_side.Get(), second_side.Get(), base.Get()};
    AddDependencies(*this, members, dependencies, engine);
}

bool AEIsosceles::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count > 2)
        return false;
    if (create)
    {
        if (first_side->is_known())
            step = new AEConstructIsoscelesSide(second_side.Get(), base.Get(), first_side.Get());
        else if (second_side->is_known())
            step = new AEConstructIsoscelesSide(first_side.Get(), base.Get(), second_side.Get());
        else
            step = new AEConstructIsoscelesBase(first_side.Get(), second_side.Get(), base.Get());
    }
    return true;
}

void AEIsosceles::edge_became_known(edge* e, constraint_engine* engine, bool record)
{
    (void)e, (void)engine, (void)record;
    TurnOpenEdges(*this);
}

AEBisector::AEBisector(SymbolicContextBase* symbolicContext, SymScalarList* freeSymbols, AEVertex* firstLine,
                       AEVertex* secondLine, AEVertex* bisectorDirection)
    : AEVertex(symbolicContext, freeSymbols), first_line(firstLine), second_line(secondLine),
      bisector(bisectorDirection), second_sign(SignOf(secondLine->direction(), bisectorDirection->direction())),
      first_sign(SignOf(firstLine->direction(), bisectorDirection->direction())),
      mutual_sign(SignOf(firstLine->direction(), secondLine->direction()))
{
}

int AEBisector::type_code() const { return graph_type::AEBisector; }

void AEBisector::attach(constraint_engine* engine)
{
    AEVertex* const members[3] = {first_line.Get(), second_line.Get(), bisector.Get()};
    AddDependencies(*this, members, dependencies, engine);
}

bool AEBisector::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count > 2)
        return false;
    if (create)
    {
        if (first_line->is_known())
            step = new AEConstructBisectorEndline(second_line.Get(), bisector.Get(), mutual_sign, second_sign,
                                                  first_line.Get());
        else if (second_line->is_known())
            step = new AEConstructBisectorEndline(first_line.Get(), bisector.Get(), second_sign, first_sign,
                                                  second_line.Get());
        else
            step = new AEConstructBisectorMidline(first_line.Get(), second_line.Get(), second_sign, first_sign,
                                                  bisector.Get());
    }
    return true;
}

void AEBisector::edge_became_known(edge* e, constraint_engine* engine, bool record)
{
    (void)e, (void)engine, (void)record;
    TurnOpenEdges(*this);
}

AESameDirection::AESameDirection(gobject* first, gobject* second, std::int32_t relationKind)
    : edge(first, second), kind(relationKind)
{
}

int AESameDirection::type_code() const { return graph_type::AESameDirection; }
int AESameDirection::ce_type() const { return engine_category::SameDirection; }

edge* AESameDirection::make_copy(gobject* first, gobject* second) const
{
    return new AESameDirection(first, second, kind);
}

// ---------------------------------------------------------------------------------------
// Plan steps

AENullConstruction::AENullConstruction(AEVertex* target) : SymConstruction(ContextOf(target)), target_(target) {}

void AENullConstruction::compute()
{
    if (!GetContext())
        Unfinished("a free direction symbol without a symbolic context");
    const KRReal start = vector_angle(target_->direction());
    SymScalar symbol = GetContext()->NewThetaVariable(start);
    target_->angle = symbol;
    if (target_->free_symbols)
        target_->free_symbols->Append(symbol);
}

AEConstructFromAngle::AEConstructFromAngle(AEVertex* target, SymAngle* angleEdge)
    : SymConstruction(ContextOf(target)), target_(target), edge_(angleEdge),
      given_(DirectionAt(angleEdge->other_end(target)))
{
    pick_branch();
}

void AEConstructFromAngle::pick_branch()
{
    const auto* e = static_cast<const SymAngle*>(edge_.Get());
    orientation = (e->sides() & gangle::CounterClockwise) ? 1 : 0;
    if (e->first_end == target_.Get())
        orientation = 1 - orientation;
}

void AEConstructFromAngle::compute()
{
    const auto* e = static_cast<const SymAngle*>(edge_.Get());
    if (!given_)
        return;
    SymScalar v = e->GetValue();
    if (e->sides() & gangle::Supplement)
        v = v + PiValue();
    if (orientation == 0)
        v = -v;
    target_->angle = given_->angle + v;
}

AEConstructFromDirection::AEConstructFromDirection(AEVertex* target, SymDirection* directionEdge)
    : SymConstruction(ContextOf(target)), target_(target), edge_(directionEdge)
{
    pick_branch();
}

void AEConstructFromDirection::pick_branch()
{
    const s_vector n = edge_->direction().left_normal();
    sign = dot_product(n, target_->direction()) > KRReal(0.0) ? 1 : -1;
}

void AEConstructFromDirection::compute()
{
    const auto* e = static_cast<const SymDirection*>(edge_.Get());
    SymScalar theta = e->GetDirectionVector().Perpendicular().Angle();
    if (sign <= 0)
        theta = theta + PiValue();
    target_->angle = theta;
}

AEConstructFromSameDirection::AEConstructFromSameDirection(AEVertex* target, AESameDirection* sameDirection)
    : SymConstruction(ContextOf(target)), target_(target), given_(DirectionAt(sameDirection->other_end(target))),
      perpendicular(sameDirection->kind == AESameDirection::Perpendicular ? 1 : 0)
{
    pick_branch();
}

void AEConstructFromSameDirection::pick_branch()
{
    if (!given_)
        return;
    s_vector u = given_->direction();
    if (perpendicular)
        u = u.left_normal();
    flip = dot_product(u, target_->direction()) < KRReal(0.0) ? 1 : 0;
}

void AEConstructFromSameDirection::compute()
{
    if (!given_)
        return;
    const SymScalar v = given_->angle;
    if (perpendicular)
        target_->angle = flip ? v - PiValue() / SymScalar(2) : v + PiValue() / SymScalar(2);
    else
        target_->angle = flip ? v + PiValue() : v;
}

AEConstructBisectorMidline::AEConstructBisectorMidline(AEVertex* firstLine, AEVertex* secondLine,
                                                       std::int32_t firstSign, std::int32_t secondSign,
                                                       AEVertex* target)
    : SymConstruction(ContextOf(target)), target_(target), first_line_(firstLine), second_line_(secondLine),
      first_sign_(firstSign), second_sign_(secondSign)
{
}

void AEConstructBisectorMidline::compute()
{
    const SymScalar a = TurnedWhenNegative(first_line_->angle, first_sign_);
    const SymScalar b = TurnedWhenNegative(second_line_->angle, second_sign_);
    target_->set_direction((a + b) / SymScalar(2));
}

AEConstructBisectorEndline::AEConstructBisectorEndline(AEVertex* otherLine, AEVertex* bisector,
                                                       std::int32_t lineSign, std::int32_t bisectorSign,
                                                       AEVertex* target)
    : SymConstruction(ContextOf(target)), target_(target), other_line_(otherLine), bisector_(bisector),
      line_sign_(lineSign), bisector_sign_(bisectorSign)
{
}

void AEConstructBisectorEndline::compute()
{
    const SymScalar a = TurnedWhenNegative(other_line_->angle, line_sign_);
    const SymScalar b = TurnedWhenNegative(bisector_->angle, bisector_sign_);
    target_->set_direction(SymScalar(2) * b - a);
}

AEConstructIsoscelesBase::AEConstructIsoscelesBase(AESegment* firstSide, AESegment* secondSide, AESegment* target)
    : SymConstruction(ContextOf(target)), target_(target), first_side_(firstSide), second_side_(secondSide)
{
}

void AEConstructIsoscelesBase::compute()
{
    const gobject* apex = first_side_->common_end(*second_side_);
    const SymScalar a1 = first_side_->angle_from(apex);
    const SymScalar a2 = second_side_->angle_from(apex);
    target_->set_direction((a1 + a2) / SymScalar(2) + PiValue() / SymScalar(2));
}

AEConstructIsoscelesSide::AEConstructIsoscelesSide(AESegment* otherSide, AESegment* base, AESegment* target)
    : SymConstruction(ContextOf(target)), target_(target), other_side_(otherSide), base_(base)
{
}

void AEConstructIsoscelesSide::compute()
{
    const gobject* farEnd = other_side_->common_end(*base_);
    const SymScalar u = other_side_->angle_from(farEnd);
    const SymScalar w = base_->angle_from(farEnd);
    target_->set_direction(SymScalar(2) * w - u);
}

// ---------------------------------------------------------------------------------------
// The engine

angle_constraint_engine::angle_constraint_engine(SymbolicContextBase* symbolicContext) : context(symbolicContext) {}

AELine* angle_constraint_engine::line_vertex(const gobject* lineObject)
{
    if (!lineObject)
        return nullptr;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
        if (object->type_code() == graph_type::AELine && static_cast<AELine*>(object)->line.Get() == lineObject)
            return static_cast<AELine*>(object);
    return nullptr;
}

AESegment* angle_constraint_engine::segment_vertex(const gobject* p, const gobject* q)
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
        if (object->type_code() == graph_type::AESegment && static_cast<AESegment*>(object)->joins(p, q))
            return static_cast<AESegment*>(object);
    return nullptr;
}

AESegment* angle_constraint_engine::segment_for(gobject* p, gobject* q)
{
    if (!p || !q)
        return nullptr;
    if (AESegment* existing = segment_vertex(p, q))
        return existing;
    auto* made = new AESegment(context, &free_symbols, p, q);
    insert(made, true);
    return made;
}

AESameDirection* angle_constraint_engine::add_same_direction(AEVertex* first, AEVertex* second, std::int32_t kind)
{
    if (!first || !second)
        return nullptr;
    auto* made = new AESameDirection(first, second, kind);
    insert(made, true);
    return made;
}

AEIsosceles* angle_constraint_engine::add_isosceles(AESegment* firstSide, AESegment* secondSide, AESegment* base)
{
    if (!firstSide || !secondSide || !base)
        return nullptr;
    auto* made = new AEIsosceles(context, &free_symbols, firstSide, secondSide, base);
    insert(made, true);
    return made;
}

AEBisector* angle_constraint_engine::add_bisector(AEVertex* firstLine, AEVertex* secondLine, AEVertex* bisector)
{
    if (!firstLine || !secondLine || !bisector)
        return nullptr;
    auto* made = new AEBisector(context, &free_symbols, firstLine, secondLine, bisector);
    insert(made, true);
    return made;
}

SymAngle* angle_constraint_engine::add_angle(AEVertex* first, AEVertex* second, const SymScalar& value, bool bit0,
                                             bool bit1)
{
    if (!first || !second)
        return nullptr;
    auto* made = new SymAngle();
    made->first_end = first;
    made->second_end = second;
    made->SetAngleValue(SymAngleValue(value, false, false));
    const auto kept = static_cast<std::uint8_t>(made->sides() & ~(gangle::Supplement | gangle::CounterClockwise));
    made->set_side_bits(static_cast<std::uint8_t>(kept | (bit0 ? gangle::Supplement : 0) |
                                                  (bit1 ? gangle::CounterClockwise : 0)));
    insert(made, true);
    return made;
}

gobject* angle_constraint_engine::rewrite()
{
    for (;;)
    {
        AEIsosceles* chosen = nullptr;
        int best = 0;
        gob_list_iterator walk(objects);
        while (gobject* object = walk.next())
        {
            if (object->type_code() != graph_type::AEIsosceles || object->is_known())
                continue;
            auto* relation = static_cast<AEIsosceles*>(object);
            const AESegment* members[3] = {relation->first_side.Get(), relation->second_side.Get(),
                                           relation->base.Get()};
            if (std::any_of(std::begin(members), std::end(members), [](const AESegment* m) { return m->measured; }))
                continue;
            int score = members[0]->constraint_count;
            for (const AESegment* m : members)
                score = std::min(score, static_cast<int>(m->constraint_count));
            if (!chosen || score < best)
            {
                chosen = relation;
                best = score;
            }
        }
        if (!chosen)
            return nullptr;
        mark_known(chosen, false);
        KRGObject taken;
        while (ready_queue.pop_first_into(taken))
            if (!taken->is_known() && !taken->is_deleted())
                return taken.Get();  // the object list keeps it alive
    }
}

bool angle_constraint_engine::measure(gobject* l1, gobject* l2, SymScalar& v)
{
    AELine* a1 = line_vertex(l1);
    AELine* a2 = line_vertex(l2);
    if (!a1 || !a2)
        return false;
    a1->measured = 1;
    a2->measured = 1;
    {
        gob_list_iterator walk(objects);
        while (gobject* object = walk.next())
        {
            if (object->type_code() != graph_type::AESameDirection)
                continue;
            auto* e = static_cast<AESameDirection*>(object);
            auto* first = static_cast<AEVertex*>(e->first_end);
            auto* second = static_cast<AEVertex*>(e->second_end);
            if (first->measured)
                second->measured = 1;
            else if (second->measured)
                first->measured = 1;
        }
    }
    if (solve() != 0)
        return false;

    v = a2->angle_difference(*a1);
    v.MakeUnique();
    if (v.Node())
        v = v.Node()->Evaluate();
    try
    {
        v = v.Expand();
    }
    catch (const AlgebraException&)
    {
        // Too many terms to multiply out: the evaluated form is tested and answered.
    }
    for (const SymScalar& symbol : free_symbols)
        if (v.Contains(symbol, false))
            return false;
    return true;
}
