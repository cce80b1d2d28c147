// The members of SymbolicContext that keep the relations of the variables it introduced, and
// the notifiers that hear of them.

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/DerivedVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"

#include <numbers>

void SymbolicContext::AddRelation(edge* relation)
{
    relations_.emplace_back(relation);
    relationEnds_.emplace_back(relation->first_end);
    relationEnds_.emplace_back(relation->second_end);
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
    dirty_ = true;
}

edge* SymbolicContext::FindRelation(const edge& probe) const
{
    for (const KRGObject& r : relations_)
    {
        // Intersection relations are vertices of three objects, not edges.
        if (!r->is_edge())
            continue;
        auto* e = static_cast<edge*>(r.Get());
        if (e->ce_type() != probe.ce_type())
            continue;
        if ((e->first_end == probe.first_end && e->second_end == probe.second_end) ||
            (e->first_end == probe.second_end && e->second_end == probe.first_end))
            return e;
    }
    return nullptr;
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
