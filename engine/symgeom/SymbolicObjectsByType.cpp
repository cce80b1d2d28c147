// The members of SymbolicContext that reach the symbolic parts of graph objects by their type
// code, and the symbolic distance between two graph objects.

#include "engine/core/SymAngleValue.h"
#include "engine/geometry/NumericVector.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/SymGBasicEllipseBase.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymCurves.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymGTransform.h"
#include "engine/symgeom/SymbolicContext.h"

#include <cmath>
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace
{
bool HasBasicPart(int code)
{
    switch (code)
    {
    case graph_type::gcircle:
    case graph_type::gpoint:
    case graph_type::gline:
    case graph_type::gsegment:
    case graph_type::gvector:
    case graph_type::gcongruence3:
    case graph_type::gcongruence4:
        return true;
    default:
        return false;
    }
}

// The value of B that a distance is measured against.
enum class ShapeInSymbolicObjectsByType
{
    None,
    Point,
    Line,
    Circle,
};

ShapeInSymbolicObjectsByType ShapeOfInSymbolicObjectsByType(const gobject* object)
{
    switch (object ? object->type_code() : -1)
    {
    case graph_type::gpoint:
    case graph_type::gcongruence3:
    case graph_type::gcongruence4:
        return ShapeInSymbolicObjectsByType::Point;
    case graph_type::gline:
    case graph_type::gsegment:
        return ShapeInSymbolicObjectsByType::Line;
    case graph_type::gcircle:
        return ShapeInSymbolicObjectsByType::Circle;
    default:
        return ShapeInSymbolicObjectsByType::None;
    }
}
} // namespace

SymBasicGeomObj* GetSymGeomObj(const gobject* object)
{
    if (!object || !HasBasicPart(object->type_code()))
        return nullptr;
    auto* held = const_cast<gobject*>(object);
    // A cross-cast walks the class graph of the object's type, and a drive of the plan asks
    // for the parts of every point and curve it places, thousands of times a drag motion.
    // Within one type the part stands at one distance from the object's start (the graph
    // object's own place in the type being part of the key), so the cast is made once per
    // type and thread and its distance reused.
    struct KnownType
    {
        const std::type_info* type;
        std::ptrdiff_t graphPart;
        std::ptrdiff_t basicPart;
        bool hasPart;
    };
    thread_local std::vector<KnownType> known;
    const std::type_info& type = typeid(*held);
    char* whole = static_cast<char*>(dynamic_cast<void*>(held));
    const std::ptrdiff_t graphPart = reinterpret_cast<char*>(held) - whole;
    for (const KnownType& entry : known)
        if ((entry.type == &type || *entry.type == type) && entry.graphPart == graphPart)
            return entry.hasPart ? reinterpret_cast<SymBasicGeomObj*>(whole + entry.basicPart) : nullptr;
    auto* part = dynamic_cast<SymBasicGeomObj*>(held);
    known.push_back(KnownType{&type, graphPart, part ? reinterpret_cast<char*>(part) - whole : 0, part != nullptr});
    return part;
}

SymGBasicEllipse* GetSymEllipsePart(const gobject* object)
{
    if (!object || object->type_code() != graph_type::gcentral_conic)
        return nullptr;
    return dynamic_cast<SymGBasicEllipse*>(const_cast<gobject*>(object));
}

SymGTransform* GetSymTransform(const gobject* object)
{
    const int code = object ? object->type_code() : -1;
    if (code < graph_type::gtranslation || code > graph_type::gdilatation)
        return nullptr;
    return dynamic_cast<SymGTransform*>(const_cast<gobject*>(object));
}

s_vector UnitVector(const SymAngleValue& angle)
{
    const KRReal a = angle.Radians();
    return s_vector(std::cos(a.value), std::sin(a.value));
}

SymBasicGeomObjBase* SymbolicContext::GetSymGeomObj(const gobject* object)
{
    return ::GetSymGeomObj(object);
}

SymGBasicEllipseBase* SymbolicContext::GetSymEllipsePart(const gobject* object)
{
    return ::GetSymEllipsePart(object);
}

SymGCurveBase* SymbolicContext::GetSymCurvePart(const gobject* object)
{
    return ::GetSymCurvePart(object);
}

SymScalar SymbolicContext::EdgeValue(const edge& e)
{
    switch (e.type_code())
    {
    case graph_type::gdistance:
    case graph_type::gangle:
    // The radius steps fix their circle from this value before anything else.
    case graph_type::gradius:
        return SymbolicValueOf(e);
    case graph_type::gdirection:
        if (const auto* direction = dynamic_cast<const SymDirection*>(&e))
            return direction->GetDirectionVector().Angle();
        return SymScalar(vector_angle(e.direction()));
    case graph_type::SymDirectionBetweenPoints:
        if (const auto* between = dynamic_cast<const SymDirectionBetweenPoints*>(&e))
            return between->GetValue();
        return SymScalar(e.value());
    default:
        return SymScalar(0);
    }
}

SymVector SymbolicContext::EdgeDirectionVector(const edge& e)
{
    if (e.type_code() == graph_type::gdirection)
    {
        if (const auto* direction = dynamic_cast<const SymDirection*>(&e))
            return direction->GetDirectionVector();
        const s_vector d = e.direction();
        return SymVector(SymScalar(d.x), SymScalar(d.y));
    }
    if (e.type_code() == graph_type::gvector_difference)
    {
        if (const auto* difference = dynamic_cast<const SymVectorDifference*>(&e))
            return difference->GetVector();
        const s_vector d = e.direction();
        return SymVector(SymScalar(d.x), SymScalar(d.y));
    }
    return SymVector(SymScalar(0), SymScalar(0));
}

SymPoint SymbolicContext::EdgeCoordinates(const edge& e)
{
    if (const auto* coordinates = dynamic_cast<const SymCoordinates*>(&e))
    {
        const SymVector& v = coordinates->GetVector();
        return SymPoint(v.GetX(), v.GetY());
    }
    const s_vector v = e.direction();
    return SymPoint(SymScalar(v.x), SymScalar(v.y));
}

SymCircle SymbolicContext::EdgeCircle(const edge& e)
{
    if (const auto* equation = dynamic_cast<const SymCircleEquation*>(&e))
        return equation->GetCircle();
    const s_circle c = e.circle();
    return SymCircle(SymScalar(c.center.x), SymScalar(c.center.y), SymScalar(c.radius));
}

SymEllipse SymbolicContext::EdgeConic(const edge& e)
{
    if (const auto* equation = dynamic_cast<const SymEllipseEquation*>(&e))
        return equation->GetEllipse();
    const auto* numeric = dynamic_cast<const gellipse_equation*>(&e);
    if (!numeric)
        return SymbolicStepContext::EdgeConic(e);
    // The conic end's own conic lends its algorithms object, which places a parabola; without
    // one the conic is still classified, only a parabola's vertex stays unplaced.
    const SymGBasicEllipseBase* end = ::GetSymEllipsePart(e.first_end);
    SymGeometryAlgorithms* algorithms = end ? end->GetEllipse().algorithms : nullptr;
    KRReal c[6];
    numeric->conic_value().get_coefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    return SymEllipse(algorithms, SymScalar(c[0]), SymScalar(c[1]), SymScalar(c[2]), SymScalar(c[3]),
                      SymScalar(c[4]), SymScalar(c[5]));
}

SymScalar SymbolicContext::DistanceOfObjects(const gobject* a, const gobject* b)
{
    const SymBasicGeomObj* part = ::GetSymGeomObj(a);
    if (!part)
        return SymScalar(0);
    switch (ShapeOfInSymbolicObjectsByType(a))
    {
    case ShapeInSymbolicObjectsByType::Point:
        return DistanceFromPoint(part->GetPoint(), b);
    case ShapeInSymbolicObjectsByType::Line:
        return DistanceFromLine(part->GetLine(), b);
    case ShapeInSymbolicObjectsByType::Circle:
        return DistanceFromCircle(part->GetCircle(), b);
    default:
        return SymScalar(0);
    }
}

SymScalar SymbolicContext::DistanceFromPoint(const SymPoint& p, const gobject* b)
{
    const SymBasicGeomObj* part = ::GetSymGeomObj(b);
    if (!part)
        return SymScalar(0);
    switch (ShapeOfInSymbolicObjectsByType(b))
    {
    case ShapeInSymbolicObjectsByType::Point:
        return SymPointDistance(p, part->GetPoint());
    case ShapeInSymbolicObjectsByType::Line:
        return SymSignedDistance(p, part->GetLine());
    case ShapeInSymbolicObjectsByType::Circle:
        return SymPointCircleDistance(p, part->GetCircle());
    default:
        return SymScalar(0);
    }
}

SymScalar SymbolicContext::DistanceFromLine(const SymLine& l, const gobject* b)
{
    const SymBasicGeomObj* part = ::GetSymGeomObj(b);
    if (!part)
        return SymScalar(0);
    switch (ShapeOfInSymbolicObjectsByType(b))
    {
    case ShapeInSymbolicObjectsByType::Point:
        return SymSignedDistance(part->GetPoint(), l);
    case ShapeInSymbolicObjectsByType::Line:
        return SymParallelLinesDistance(l, part->GetLine());
    case ShapeInSymbolicObjectsByType::Circle:
        return SymLineCircleDistance(l, part->GetCircle());
    default:
        return SymScalar(0);
    }
}

SymScalar SymbolicContext::DistanceFromCircle(const SymCircle& c, const gobject* b)
{
    const SymBasicGeomObj* part = ::GetSymGeomObj(b);
    if (!part)
        return SymScalar(0);
    switch (ShapeOfInSymbolicObjectsByType(b))
    {
    case ShapeInSymbolicObjectsByType::Point:
        return SymPointCircleDistance(part->GetPoint(), c);
    case ShapeInSymbolicObjectsByType::Line:
        return SymLineCircleDistance(part->GetLine(), c);
    case ShapeInSymbolicObjectsByType::Circle:
        return SymCircleCircleDistance(c, part->GetCircle());
    default:
        return SymScalar(0);
    }
}
