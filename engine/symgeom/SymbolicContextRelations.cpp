// The members of SymbolicContext that keep the relations of the variables it introduced, and
// the notifiers that hear of them.

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymbolicContext.h"

#include <algorithm>
#include <functional>
#include <numbers>
#include <unordered_map>

// Named, not anonymous: the index below, a member type of a class with linkage, holds them.
namespace relation_keys
{
// An unordered pair of ends with an engine category.
struct RelationKey
{
    const gobject* low;
    const gobject* high;
    int category;

    RelationKey(const gobject* a, const gobject* b, int c) : low(std::min(a, b, std::less<>())), high(std::max(a, b, std::less<>())), category(c) {}
    bool operator==(const RelationKey&) const = default;
};

struct RelationKeyHash
{
    std::size_t operator()(const RelationKey& k) const noexcept
    {
        const std::hash<const void*> h;
        return h(k.low) ^ (h(k.high) * 0x9e3779b97f4a7c15ull) ^ static_cast<std::size_t>(k.category);
    }
};
} // namespace relation_keys

struct SymbolicContext::RelationIndex
{
    std::unordered_map<relation_keys::RelationKey, edge*, relation_keys::RelationKeyHash> first;
    // The intersection relations among the relations: most figures have none, and the steps
    // ask for one at every line through two points.
    std::size_t intersections = 0;
};

void SymbolicContext::RelationIndexDeleter::operator()(RelationIndex* index) const
{
    delete index;
}

SymbolicContext::RelationIndex& SymbolicContext::Index()
{
    if (!relationIndex_)
        relationIndex_.reset(new RelationIndex);
    return *relationIndex_;
}

void SymbolicContext::ClearRelations()
{
    relations_.clear();
    relationEnds_.clear();
    if (relationIndex_)
    {
        relationIndex_->first.clear();
        relationIndex_->intersections = 0;
    }
}

void SymbolicContext::AddRelation(edge* relation)
{
    relations_.emplace_back(relation);
    relationEnds_.emplace_back(relation->first_end);
    relationEnds_.emplace_back(relation->second_end);
    // An earlier relation of the same category and ends stays the one found.
    Index().first.try_emplace(relation_keys::RelationKey(relation->first_end, relation->second_end, relation->ce_type()), relation);
    dirty_ = true;
}

void SymbolicContext::AddDistanceRelation(const KRGObject& a, const KRGObject& b, const SymScalar& value)
{
    AddRelation(new SymDistance(a.Get(), b.Get(), value, true));
}

void SymbolicContext::AddDirectionRelation(const KRGObject& a, const KRGObject& b, const SymScalar& value)
{
    const bool withPoint = (a && a->type_code() == graph_type::gpoint) || (b && b->type_code() == graph_type::gpoint);
    if (withPoint)
        AddRelation(new SymDirectionBetweenPoints(a.Get(), b.Get(), value));
    else
        AddRelation(new SymAngle(a.Get(), b.Get(), SymAngleValue(value, false, false)));
}

SymScalar SymbolicContext::OrientAngle(const SymScalar& angle, const gobject* from, const gobject* to)
{
    if (!from || !to)
        return angle;
    const KRReal v = angle.CachedValue();
    const s_vector w = to->point() - from->point();
    if (cos(v) * w.x + sin(v) * w.y < KRReal(0.0))
        return v > KRReal(std::numbers::pi) ? angle - MakePi() : angle + MakePi();
    return angle;
}

void SymbolicContext::AddCoordinatesRelation(const KRGObject& object, const SymVector& value)
{
    AddRelation(new SymCoordinates(object.Get(), value));
}

void SymbolicContext::AddIntersectionRelation(const KRGObject& a, const KRGObject& b, const KRGObject& result)
{
    relations_.emplace_back(new gintersection(a.Get(), b.Get(), result.Get()));
    ++Index().intersections;
    dirty_ = true;
}

KRGObject SymbolicContext::NewPointObject(SymGeometryAlgorithms* algorithms, const SymPoint& p)
{
    return KRGObject(new SymGPoint(algorithms, p));
}

KRGObject SymbolicContext::NewLineObject(SymGeometryAlgorithms* algorithms, const SymLine& l)
{
    return KRGObject(new SymGLine(algorithms, l));
}

gobject* SymbolicContext::FindIntersectionResult(const gobject* a, const gobject* b) const
{
    if (!relationIndex_ || relationIndex_->intersections == 0)
        return nullptr;
    for (const KRGObject& r : relations_)
    {
        if (r->type_code() != graph_type::gintersection)
            continue;
        if (gobject* result = static_cast<const gintersection*>(r.Get())->point_of(a, b))
            return result;
    }
    return nullptr;
}

void SymbolicContext::ReplaceInIntersections(const gobject* a, gobject* b)
{
    if (!relationIndex_ || relationIndex_->intersections == 0)
        return;
    for (const KRGObject& r : relations_)
        if (r->type_code() == graph_type::gintersection)
            static_cast<gintersection*>(r.Get())->replace_object(a, b);
}

edge* SymbolicContext::FindRelation(const edge& probe) const
{
    if (!relationIndex_)
        return nullptr;
    const auto found = relationIndex_->first.find(relation_keys::RelationKey(probe.first_end, probe.second_end, probe.ce_type()));
    return found == relationIndex_->first.end() ? nullptr : found->second;
}

StoreAddedVariablesNotifier::~StoreAddedVariablesNotifier() = default;

void StoreAddedVariablesNotifier::Clear()
{
    relations_.clear();
    ends_.clear();
}

void StoreAddedVariablesNotifier::Keep(edge* relation)
{
    relations_.emplace_back(relation);
    ends_.emplace_back(relation->first_end);
    ends_.emplace_back(relation->second_end);
}

void StoreAddedVariablesNotifier::DistanceAdded(const KRGObject& a, const KRGObject& b, const SymScalar& value)
{
    Keep(new SymDistance(a.Get(), b.Get(), value, true));
}

void StoreAddedVariablesNotifier::DirectionAdded(const KRGObject& a, const KRGObject& b, const SymScalar& angle)
{
    Keep(new SymDirectionBetweenPoints(a.Get(), b.Get(), angle));
}

void StoreAddedVariablesNotifier::RadiusAdded(const KRGObject& circle, const SymScalar& value)
{
    Keep(new SymRadius(circle.Get(), value));
}

void StoreAddedVariablesNotifier::CoordinatesAdded(const KRGObject& object, const SymVector& value)
{
    Keep(new SymCoordinates(object.Get(), value));
}

void StoreAddedVariablesNotifier::LineEquationAdded(const KRGObject& line, const SymScalar& value)
{
    const int code = line ? line->type_code() : -1;
    if (code != graph_type::gline && code != graph_type::gsegment)
        return;
    const SymBasicGeomObj* part = GetSymGeomObj(line.Get());
    if (!part)
        return;
    Keep(new SymLineEquation(line.Get(), part->GetLine(), value, false));
}

void StoreAddedVariablesNotifier::ReportTo(AddedVariableNotifier& target)
{
    for (const KRGObject& r : relations_)
    {
        auto* e = static_cast<edge*>(r.Get());
        const KRGObject first(e->first_end);
        const KRGObject second(e->second_end);
        switch (e->type_code())
        {
        case graph_type::gdistance: {
            const SymScalar value = static_cast<SymDistance*>(e)->GetValue();
            if (target.Accepts(value))
                target.DistanceAdded(first, second, value);
            break;
        }
        case graph_type::gradius: {
            const SymScalar value = static_cast<SymRadius*>(e)->GetValue();
            if (target.Accepts(value))
                target.RadiusAdded(first, value);
            break;
        }
        case graph_type::gcoordinates:
            target.ReportCoordinates(first, static_cast<SymCoordinates*>(e)->GetVector());
            break;
        case graph_type::ganimation: {
            const SymScalar parameter = static_cast<SymAnimation*>(e)->GetParameter();
            if (target.Accepts(parameter))
                target.AnimationAdded(first, second, parameter);
            break;
        }
        case graph_type::gline_equation: {
            // The value reported is the one stored: the equation, not the coefficients.
            const SymScalar value = static_cast<SymLineEquation*>(e)->GetEquation();
            if (target.Accepts(value))
                target.LineEquationAdded(first, value);
            break;
        }
        case graph_type::SymDirectionBetweenPoints: {
            const SymScalar value = static_cast<SymDirectionBetweenPoints*>(e)->GetValue();
            if (target.Accepts(value))
                target.DirectionAdded(first, second, value);
            break;
        }
        default:
            break;
        }
    }
}

bool AddedVariableInExpressionNotifier::Accepts(const SymScalar& value)
{
    if (!value.Node())
        return false;
    if (RVVariable::From(value.Node()))
        return variables_.Contains(value);
    OrderedSymScalarList used;
    SymScalar(value).VarList(used);
    for (const SymScalar& v : used)
        if (variables_.Contains(v))
            return true;
    return false;
}
