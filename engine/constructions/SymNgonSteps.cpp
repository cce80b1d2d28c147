// The symbolic twins of the regular-polygon steps: the numeric step has placed the centre
// and vertex 0; these write the same two positions as expressions over the givens' symbolic
// values, the angles built from the exact pi and the polygon's symbolic vertex count.

#include "engine/constructions/NgonSteps.h"

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymGNgonBase.h"
#include "engine/solver/SymbolicStepContext.h"

namespace {

// The polygon's numeric and symbolic parts with the holders of its centre and vertex 0.
struct PolygonParts
{
    gngon* numeric = nullptr;
    SymGNgonBase* symbolic = nullptr;
    SymBasicGeomObjBase* centre = nullptr;
    SymBasicGeomObjBase* vertex0 = nullptr;

    PolygonParts(SymbolicStepContext& context, const KRGObject& polygon)
    {
        numeric = dynamic_cast<gngon*>(polygon.Get());
        symbolic = dynamic_cast<SymGNgonBase*>(polygon.Get());
        if (!numeric || !symbolic)
            return;
        centre = context.GetSymGeomObj(numeric->centre());
        vertex0 = context.GetSymGeomObj(numeric->first_corner());
    }

    bool Complete() const { return symbolic && centre && vertex0; }

    // (2*pi*c)/n for the index scalar c.
    SymScalar VertexAngle(const SymScalar& c) const
    {
        return SymScalar(2) * MakePi() * c / symbolic->VertexCountScalar();
    }
};

SymPoint Turned(const SymVector& p, const SymVector& centre, const SymScalar& angle)
{
    return MakeRotationTransform(angle, centre).Apply(p);
}

SymBasicGeomObjBase* HolderOfInSymNgonSteps(SymConstruction& step, const KRGObject& object)
{
    return object ? step.step_context().GetSymGeomObj(object.Get()) : nullptr;
}

} // namespace

bool SymConstructNgonCenter::ComputeSymbolic()
{
    PolygonParts polygon(step_context(), target_);
    SymBasicGeomObjBase* c = HolderOfInSymNgonSteps(*this, centre);
    if (!polygon.Complete() || !c)
        return false;
    step_context().MakeObjectFree(KRGObject(polygon.numeric->first_corner()));
    polygon.centre->SetPoint(c->GetPoint());
    return true;
}

bool SymConstructNgonP::ComputeSymbolic()
{
    PolygonParts polygon(step_context(), target_);
    SymBasicGeomObjBase* p = HolderOfInSymNgonSteps(*this, point);
    if (!polygon.Complete() || !p || !polygon.symbolic->IsValidIndex(k))
        return false;
    if (point.Get() == polygon.numeric->first_corner())
    {
        step_context().MakeObjectFree(KRGObject(polygon.numeric->centre()));
        const SymScalar angle = polygon.VertexAngle(polygon.symbolic->IndexScalar(k));
        polygon.vertex0->SetPoint(Turned(p->GetPoint(), polygon.centre->GetPoint(), angle));
        return true;
    }
    step_context().MakeObjectFree(KRGObject(polygon.numeric->first_corner()));
    polygon.centre->SetPoint(p->GetPoint());
    return true;
}

bool SymConstructNgonCenterP::ComputeSymbolic()
{
    PolygonParts polygon(step_context(), target_);
    SymBasicGeomObjBase* c = HolderOfInSymNgonSteps(*this, centre);
    SymBasicGeomObjBase* p = HolderOfInSymNgonSteps(*this, point);
    if (!polygon.Complete() || !c || !p || !polygon.symbolic->IsValidIndex(k))
        return false;
    const SymPoint C = c->GetPoint();
    if (k != 0)
        polygon.vertex0->SetPoint(Turned(p->GetPoint(), C, polygon.VertexAngle(polygon.symbolic->IndexScalar(k))));
    else
        polygon.vertex0->SetPoint(p->GetPoint());
    polygon.centre->SetPoint(C);
    polygon.symbolic->UpdateDerived();
    return true;
}

bool SymConstructNgonCenterSide::ComputeSymbolic()
{
    PolygonParts polygon(step_context(), target_);
    SymBasicGeomObjBase* c = HolderOfInSymNgonSteps(*this, centre);
    SymBasicGeomObjBase* s = HolderOfInSymNgonSteps(*this, side);
    const std::int32_t k = std::min(i, j);
    if (!polygon.Complete() || !c || !s || !polygon.symbolic->IsValidIndex(k))
        return false;
    const SymPoint C = c->GetPoint();
    const SymLine S = s->GetLine();
    const SymScalar pi = MakePi();
    const SymScalar halfTurnByN = pi / polygon.symbolic->VertexCountScalar();
    const SymLine l1 = SymGeometryAlgorithms::LineThroughPointAtAngle(S, pi / SymScalar(2), C);
    const SymLine l2 = MakeRotationTransform(halfTurnByN, C).ApplyToLine(l1);
    const SymPoint V = algorithms()->IntersectLines(l2, S);
    if (k == 0)
        polygon.vertex0->SetPoint(V);
    else
        polygon.vertex0->SetPoint(Turned(V, C, polygon.VertexAngle(polygon.symbolic->IndexScalar(k))));
    polygon.centre->SetPoint(C);
    bool found = false;
    const SymScalar apothem = step_context().DistanceToLine(centre.Get(), side.Get(), found);
    step_context().AddDistanceRelation(KRGObject(polygon.numeric->first_corner()), centre,
                                       fabs(apothem / cos(halfTurnByN)));
    polygon.symbolic->UpdateDerived();
    return true;
}

bool SymConstructNgonPP::ComputeSymbolic()
{
    PolygonParts polygon(step_context(), target_);
    SymBasicGeomObjBase* first = HolderOfInSymNgonSteps(*this, point_i);
    SymBasicGeomObjBase* second = HolderOfInSymNgonSteps(*this, point_j);
    if (!polygon.Complete() || !first || !second || !polygon.symbolic->IsValidIndex(i) ||
        !polygon.symbolic->IsValidIndex(j))
        return false;
    const SymScalar n = polygon.symbolic->VertexCountScalar();
    const SymScalar pi = MakePi();
    const SymScalar cj = polygon.symbolic->IndexScalar(j);
    SymScalar d = cj - polygon.symbolic->IndexScalar(i);
    if (d.CachedValue() < KRReal(0.0))
        d = d + n;
    const SymScalar beta = pi / SymScalar(2) - pi * d / n;
    const SymPoint Pi = first->GetPoint();
    const SymPoint Pj = second->GetPoint();
    const SymVector hv = (SymScalar(1) / SymScalar(2)) * (Pj - Pi);
    const SymScalar h = hv.Length() * sin(beta) / cos(beta);
    const SymPoint C((Pi + hv) - h * hv.UnitNormal());
    polygon.centre->SetPoint(C);
    polygon.vertex0->SetPoint(Turned(Pj, C, polygon.VertexAngle(cj)));
    polygon.symbolic->UpdateDerived();
    return true;
}

void SymConstructCNgonSpecialPoint::compute()
{
    if (skip)
        return;
    const auto* polygon = dynamic_cast<const SymGNgonBase*>(ngon.Get());
    if (!polygon || !polygon->IsValidIndex(Index()))
    {
        invalidate();
        return;
    }
    SymNgonTwin<construct_c_ngon_special_point>::compute();
}

bool SymConstructCNgonSpecialPoint::ComputeSymbolic()
{
    PolygonParts polygon(step_context(), ngon);
    SymBasicGeomObjBase* holder = HolderOfInSymNgonSteps(*this, target_);
    if (!polygon.Complete() || !holder)
        return false;
    const SymScalar angle = polygon.VertexAngle(polygon.symbolic->IndexScalar(Index()));
    holder->SetCenter(Turned(polygon.vertex0->GetPoint(), polygon.centre->GetPoint(), -angle));
    return true;
}
