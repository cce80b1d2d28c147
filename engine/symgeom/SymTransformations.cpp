#include "engine/symgeom/SymTransformations.h"

#include "engine/constructions/SymNullConstructions.h"
#include "engine/constructions/TransformationSteps.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/GraphTolerances.h"
#include "engine/solver/GraphTypeCodes.h"

#include <vector>

namespace {


bool IsDefinition(const edge* e)
{
    return e && e->construction_type() == engine_category::TransformDefinition;
}

bool IsImageOfPoint(const edge* e)
{
    return e && e->construction_type() == engine_category::Image && e->second_end &&
           e->second_end->type_code() == graph_type::gpoint;
}

bool PlainNullStep(gobject* target, construction*& step, bool create)
{
    if (create)
        step = new null_construction(target);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------
// SymGTranslation

SymGTranslation::SymGTranslation(SymGeometryAlgorithms* algorithms, const SymVector& v)
    : gtranslation(v.ToNumeric()), SymGTransform(algorithms), vector_(v)
{
    // The graph class built only its numeric map.
    recompute();
}

void SymGTranslation::recompute()
{
    gtranslation::recompute();
    SetTransform(MakeTranslationTransform(vector_));
}

bool SymGTranslation::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count == 0)
    {
        if (create)
            step = new SymNullTranslationConstruction(Algorithms(), this);
        return true;
    }
    if (constraint_count != 3)
        return false;
    const std::vector<edge*> open = FirstOpenEdges(*this, 3);
    if (open.size() < 3)
        return false;
    gobject* vectorObject = nullptr;
    for (const edge* e : open)
    {
        if (!IsDefinition(e))
            return false;
        if (!vectorObject && e->second_end && e->second_end->type_code() == graph_type::gvector)
            vectorObject = e->second_end;
    }
    // Three definition edges to points only: there is no vector to take.
    if (!vectorObject)
        return false;
    if (create)
        step = new SymConstructTranslationV(Algorithms(), vectorObject, this);
    return true;
}

// ---------------------------------------------------------------------------------------
// SymGReflection

SymGReflection::SymGReflection(SymGeometryAlgorithms* algorithms, const SymLine& mirror)
    : greflection(mirror.GetNumericValue()), SymGTransform(algorithms), mirror_(mirror)
{
    RebuildTransform();
}

void SymGReflection::RebuildTransform()
{
    SetTransform(MakeReflectionTransform(mirror_, nullptr));
}

bool SymGReflection::find_construction(construction*& step, bool create)
{
    step = nullptr;
    if (constraint_count == 0)
        return PlainNullStep(this, step, create);
    if (constraint_count == 2)
    {
        const std::vector<edge*> open = FirstOpenEdges(*this, 1);
        if (open.empty() || !IsDefinition(open[0]))
            return false;
        if (create)
            step = new SymConstructReflectionL(Algorithms(), open[0]->second_end, this);
        return true;
    }
    if (constraint_count != 4)
        return false;
    const std::vector<edge*> open = FirstOpenEdges(*this, 2);
    if (open.size() < 2 || !IsImageOfPoint(open[0]) || !IsImageOfPoint(open[1]))
        return false;
    // P is the source of the pair: the first edge's point only when that edge is the one to
    // the source, otherwise (also when neither says so) the second edge's.
    const bool firstIsSource = static_cast<const gimage*>(open[0])->is_source != 0;
    gobject* p = firstIsSource ? open[0]->second_end : open[1]->second_end;
    gobject* q = firstIsSource ? open[1]->second_end : open[0]->second_end;
    if (create)
        step = new SymConstructReflectionPP(Algorithms(), p, q, this);
    return true;
}

// ---------------------------------------------------------------------------------------
// SymGCentralTransform

SymGCentralTransform::SymGCentralTransform(SymGeometryAlgorithms* algorithms, const SymScalar& value)
    : SymGTransform(algorithms), centre_(SymScalar(0), SymScalar(0)), value_(value)
{
}

void SymGCentralTransform::AttachQuantity(VariableEngine& engine)
{
    // The engine makes a vertex only for a value with free variables, and the mixin keeps a
    // vertex it made before: a new one is the sign of a tied value.
    const gobject* before = ExpressionVertex().Get();
    AttachValue(engine);
    tied_ = ExpressionVertex() && ExpressionVertex().Get() != before;
}

void SymGCentralTransform::UpdateQuantity(VariableEngine& engine)
{
    if (tied_)
        UpdateValue(engine);
    else
        ReevaluateValue();
}

void SymGCentralTransform::PushQuantity(VariableEngine& engine)
{
    if (tied_)
        PushValue(engine);
}

void SymGCentralTransform::RequeueQuantity(VariableEngine& engine)
{
    if (tied_)
        RequeueValue(engine);
}

bool SymGCentralTransform::FindCentralConstruction(gcentral_transform& self, construction*& step, bool create)
{
    step = nullptr;
    if (self.constraint_count == 0)
        return PlainNullStep(&self, step, create);
    if (self.constraint_count != 2)
        return false;
    const std::vector<edge*> open = FirstOpenEdges(self, 1);
    if (open.empty() || !IsDefinition(open[0]))
        return false;
    if (create)
        step = new SymConstructCentralTransformP(Algorithms(), open[0]->second_end,
                                                 static_cast<gcentral_transform*>(open[0]->first_end));
    return true;
}

// ---------------------------------------------------------------------------------------
// SymGRotation

SymGRotation::SymGRotation(SymGeometryAlgorithms* algorithms, const SymPoint& centre, const SymScalar& angle)
    : SymCentralTransformVertex(algorithms, centre, angle)
{
    RebuildTransform();
}

void SymGRotation::RebuildTransform()
{
    const SymPoint c = GetCenter();
    const SymScalar a = GetValue();
    if (c.GetX().IsZero() && c.GetY().IsZero())
        SetTransform(MakeOriginRotationTransform(a));
    else
        SetTransform(MakeRotationTransform(a, c));
    parameter = a.CachedValue();
    recompute();
}

void SymGRotation::SetNumericValue(const KRReal& v)
{
    GetValueRef().SetValue(v);
    parameter = v;
}

// ---------------------------------------------------------------------------------------
// SymGDilatation

SymGDilatation::SymGDilatation(SymGeometryAlgorithms* algorithms, const SymPoint& centre, const SymScalar& factor)
    : SymCentralTransformVertex(algorithms, centre, factor)
{
    RebuildTransform();
}

void SymGDilatation::RebuildTransform()
{
    const SymScalar k = GetValue();
    SetTransform(MakeDilatationTransform(k, GetCenter()));
    parameter = k.CachedValue();
    recompute();
}

KRReal SymGDilatation::GetNumericValue() const
{
    const KRReal measured = estimate_parameter();
    if (fabs(measured) < KRReal(graph_tolerance::ValueEquality))
        return GetValue().CachedValue();
    return measured;
}

void SymGDilatation::SetNumericValue(const KRReal& v)
{
    GetValueRef().SetValue(v);
    parameter = v;
}
