// The members of Corvane that add points, segments, vectors, lines and the object without
// geometry. Each ends any open trial, creates the symbolic object with the facade's
// algorithms, names it when asked and offers it to the solver's guarded add; the object is
// returned even when the add refused it (it is then not in the graph).

#include "engine/facade/Corvane.h"

#include "engine/core/NameGenerators.h"
#include "engine/geometry/SymLine.h"
#include "engine/geometry/SymVector.h"
#include "engine/symgeom/SymGNullObject.h"
#include "engine/symgeom/SymPointsAndLines.h"

KRGObject Corvane::Adopt(gobject* object, int nameKind, bool name)
{
    KRGObject held(object);
    if (name)
        RegisterObjectName(held, geometryNames_->NewName(nameKind));
    if (solver_.add(object))
        object->AttachSymbolic(variables_);
    return held;
}

KRGObject Corvane::AddPoint(const SymVector& position, bool name)
{
    solver_.end_trial();
    auto* point = new SymGPoint(algorithms_.get(), SymPoint(position));
    point->SetLocation(position.GetNumeric());
    return Adopt(point, GeometryNameGenerator::Point, name);
}

KRGObject Corvane::AddPoint(const SymScalar& x, const SymScalar& y, bool name)
{
    return AddPoint(SymPoint(x, y), name);
}

KRGObject Corvane::AddSegment(const KRGObject& start, const KRGObject& end, bool name)
{
    if (!start || !end)
        return KRGObject();
    solver_.end_trial();
    return Adopt(new SymGSegment(algorithms_.get(), start.Get(), end.Get()), GeometryNameGenerator::Line, name);
}

KRGObject Corvane::AddVector(const KRGObject& start, const KRGObject& end, bool name)
{
    if (!start || !end)
        return KRGObject();
    solver_.end_trial();
    return Adopt(new SymGVector(algorithms_.get(), start.Get(), end.Get()), GeometryNameGenerator::Vector, name);
}

KRGObject Corvane::AddLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool name)
{
    solver_.end_trial();
    return Adopt(new SymGLine(algorithms_.get(), SymLine(a, b, c)), GeometryNameGenerator::Line, name);
}

KRGObject Corvane::AddNullObject()
{
    solver_.end_trial();
    return Adopt(new SymGNullObject(algorithms_.get()), GeometryNameGenerator::Other, false);
}
