#include "engine/symgeom/SymLoci.h"

#include "engine/core/Builders.h"
#include "engine/geometry/SymCircle.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/solver/VariableEngine.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymFinders.h"
#include "engine/symgeom/SymbolicContext.h"

namespace {

// The derivative in t, taken through the definitions of the intermediate variables (the
// derivative expands them itself).
SymScalar DerivativeIn(const SymScalar& value, const SymScalar& t) { return value.Derivative(t); }

// A line whose coefficients are named through the context when there is one: the traced line
// of a long construction and its derivatives are large, and the meeting point would repeat
// them in both of its coordinates.
SymLine NamedLine(SymGeometryAlgorithms& algorithms, const SymScalar& a, const SymScalar& b, const SymScalar& c)
{
    SymVector normal(a, b);
    SymScalar constant = c;
    if (algorithms.context)
    {
        SymbolicStepContext& context = StepContextOf(algorithms.context);
        context.IntroduceVectorVariables(normal, 0);
        constant = context.IntroduceDistanceVariable(constant, 0);
    }
    return SymLine(normal, constant);
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymGAbstractLocus

SymGAbstractLocus::SymGAbstractLocus(SymGeometryAlgorithms* algorithms, gobject* traced, const SymScalar& parameter,
                                     const KRReal& rangeStart, const KRReal& rangeEnd)
    : SymGParametricCurve(algorithms, parameter, rangeStart, rangeEnd), traced_(traced), parameter_(parameter)
{
}

bool SymGAbstractLocus::spread_deletion()
{
    if (is_marked() || !traced_ || !traced_->is_marked())
        return false;
    set_plan_flag(plan_flag::Marked, true);
    return true;
}

bool SymGAbstractLocus::find_construction(construction*& step, bool create)
{
    return FindSymLocusConstruction(*this, Algorithms(), step, create);
}

SymScalar& SymGAbstractLocus::GetValueRef()
{
    parameter_.ReevaluateReals();
    return parameter_;
}

KRReal SymGAbstractLocus::GetNumericValue() const { return parameter_.CachedValue(); }

void SymGAbstractLocus::AttachSymbolic(VariableEngine& engine)
{
    AttachCondition(engine);
    engine.ConsolidateVariables(GetValueRef());
    // The figure's t may be another node of the same name: the curve takes it too.
    if (parameter_.Node() != GetParameter().Node())
        SetParametricCurve(SymParametricCurve(GetXExpression(), GetYExpression(), parameter_));
}

void SymGAbstractLocus::UpdateSymbolic(VariableEngine& engine)
{
    UpdateValue(engine);
    UpdateCondition(engine);
}

void SymGAbstractLocus::RequeueSymbolic(VariableEngine& engine)
{
    RequeueValue(engine);
    RequeueCondition(engine);
}

gobject* SymGAbstractLocus::AdoptTracedImage(SymGAbstractLocus* image, gobject* tracedImage,
                                             constraint_engine* engine, gtransform* transformation,
                                             KRObjectCreationHandler* handler, bool imageEdges)
{
    const KRGObject held(image);
    image->copy_view_attributes(*this);
    if (!engine->add(image, true))
        return nullptr;
    const KRGObject dependency(new gdependency(tracedImage, image));
    engine->insert(dependency.Get(), true);
    if (imageEdges)
        engine->add_image_edges(transformation, this, image, 2);
    if (handler)
        handler->created(held, KRGObject(this));
    return image;
}

// ---------------------------------------------------------------------------------------
// SymGLocus

SymGLocus::SymGLocus(SymGeometryAlgorithms* algorithms, gobject* point, const SymScalar& parameter,
                     const KRReal& rangeStart, const KRReal& rangeEnd)
    : SymGAbstractLocus(algorithms, point, parameter, rangeStart, rangeEnd)
{
}

int SymGLocus::type_code() const { return graph_type::SymGLocus; }

bool SymGLocus::may_use(const gobject* object) const { return object != TracedObject().Get(); }

gobject* SymGLocus::make_image(constraint_engine* engine, gtransform* transformation, KRObjectCreationHandler* handler)
{
    if (!engine || !TracedObject())
        return nullptr;
    gobject* point = TracedObject()->make_image(engine, transformation, handler);
    if (!point)
        return nullptr;
    auto* image = new SymGLocus(Algorithms(), point, GetParameter(), RangeStart(), RangeEnd());
    return AdoptTracedImage(image, point, engine, transformation, handler, true);
}

bool SymGLocus::Recompute()
{
    const SymBasicGeomObj* traced = GetSymGeomObj(TracedObject().Get());
    if (!traced)
        return false;
    const SymPoint p = traced->GetPoint();
    SymScalar x = p.GetX();
    SymScalar y = p.GetY();
    x.ReevaluateReals();
    y.ReevaluateReals();
    SetParametricCurve(SymParametricCurve(x, y, GetParameter()));
    return true;
}

// ---------------------------------------------------------------------------------------
// SymGEnvelope

SymGEnvelope::SymGEnvelope(SymGeometryAlgorithms* algorithms, gobject* line, const SymScalar& parameter,
                           const KRReal& rangeStart, const KRReal& rangeEnd)
    : SymGAbstractLocus(algorithms, line, parameter, rangeStart, rangeEnd)
{
}

int SymGEnvelope::type_code() const { return graph_type::SymGEnvelope; }

gobject* SymGEnvelope::make_image(constraint_engine* engine, gtransform* transformation,
                                  KRObjectCreationHandler* handler)
{
    if (!engine || !TracedObject())
        return nullptr;
    gobject* line = TracedObject()->make_image(engine, transformation, handler);
    if (!line)
        return nullptr;
    auto* image = new SymGEnvelope(Algorithms(), line, GetParameter(), RangeStart(), RangeEnd());
    return AdoptTracedImage(image, line, engine, transformation, handler, false);
}

bool SymGEnvelope::Recompute()
{
    const SymBasicGeomObj* traced = GetSymGeomObj(TracedObject().Get());
    if (!traced || !Algorithms())
        return false;
    const SymScalar t = GetParameter();
    const SymLine line = traced->GetLine();
    const SymLine derivative = NamedLine(*Algorithms(), DerivativeIn(line.GetA(), t), DerivativeIn(line.GetB(), t),
                                         DerivativeIn(line.GetC(), t));
    const SymPoint p =
        Algorithms()->IntersectLines(NamedLine(*Algorithms(), line.GetA(), line.GetB(), line.GetC()), derivative);
    SetParametricCurve(SymParametricCurve(p.GetX(), p.GetY(), t));
    return true;
}

// ---------------------------------------------------------------------------------------
// SymGCircleEnvelope

SymGCircleEnvelope::SymGCircleEnvelope(SymGeometryAlgorithms* algorithms, gobject* circle, int branch,
                                       const SymScalar& parameter, const KRReal& rangeStart, const KRReal& rangeEnd)
    : SymGAbstractLocus(algorithms, circle, parameter, rangeStart, rangeEnd), branch_(branch)
{
}

int SymGCircleEnvelope::type_code() const { return graph_type::SymGCircleEnvelope; }

gobject* SymGCircleEnvelope::make_image(constraint_engine* engine, gtransform* transformation,
                                        KRObjectCreationHandler* handler)
{
    if (!engine || !TracedObject())
        return nullptr;
    gobject* circle = TracedObject()->make_image(engine, transformation, handler);
    if (!circle)
        return nullptr;
    auto* image = new SymGCircleEnvelope(Algorithms(), circle, branch_, GetParameter(), RangeStart(), RangeEnd());
    return AdoptTracedImage(image, circle, engine, transformation, handler, false);
}

bool SymGCircleEnvelope::Recompute()
{
    const SymBasicGeomObj* traced = GetSymGeomObj(TracedObject().Get());
    SymGeometryAlgorithms* algorithms = Algorithms();
    if (!traced || !algorithms)
        return false;
    const SymScalar t = GetParameter();
    SymCircle circle = traced->GetCircle();
    // The conic of the circle is (1, 1, 0, D/2, E/2, F): its last three coefficients are
    // those of the circle's own equation, without classifying a conic.
    circle.UpdateEquation();
    const SymScalar k4 = circle.equationD / SymScalar(2);
    const SymScalar k5 = circle.equationE / SymScalar(2);
    const SymScalar k6 = circle.equationF;
    // d/dt (X² + Y² + 2 k4 X + 2 k5 Y + k6) = 0.
    const SymLine derivative(SymScalar(2) * DerivativeIn(k4, t), SymScalar(2) * DerivativeIn(k5, t),
                             DerivativeIn(k6, t));
    const SymPoint centre = circle.GetCenter();
    const SymScalar r = circle.GetRadius();
    SymScalar u(0);
    if (!DerivativeIn(r, t).IsZero())
        u = StepContextOf(algorithms->context).IntroduceDistanceVariable(SymSignedDistance(centre, derivative), 1);
    int fail = 0;
    const SymPoint p = algorithms->IntersectCircleLine(centre, r, derivative, u, branch_, &fail);
    SetParametricCurve(SymParametricCurve(p.GetX(), p.GetY(), t));
    return true;
}
