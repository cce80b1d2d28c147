// The members of Corvane that add regular n-gons, curve approximations (arcs among them) and
// curvilinear polygons, keep the vertices and samples of n-gons and curve approximations in
// step with their count constraints, and serve the solver's compound objects as their
// CompoundObjectEditor.
//
// Counts come from users, sliders and files, and the stored indices of the load forms from
// documents: counts are clamped to count_limit's range, a load whose stored integers do not
// fit is refused (null handle, out-flag false) so that the reader reports the file, and no
// vertex or sample is made beyond count_limit::Maximum.

#include "engine/facade/Corvane.h"

#include "engine/constructions/CurveApproximationSteps.h"
#include "engine/constructions/NgonSteps.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/NameGenerators.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPolygons.h"
#include "engine/symgeom/SymVertices.h"

#include <algorithm>

namespace
{
constexpr int OnCurveParameter = 127;
// The highest index a vertex or sample may have.
constexpr std::int32_t HighestIndex = count_limit::Maximum - 1;

SymGNgon* AsNgon(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gngon ? dynamic_cast<SymGNgon*>(object.Get()) : nullptr;
}

SymGCurveApproximation* AsApproximation(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gcurve_approximation
               ? dynamic_cast<SymGCurveApproximation*>(object.Get())
               : nullptr;
}

bool IsPoint(const KRGObject& object)
{
    return object && object->type_code() == graph_type::gpoint;
}

// Stored bookkeeping that a document may hold: 0 <= realised <= created <= the maximum, and
// each flag 0 or 1.
bool FitsStoredIndices(int highestCreated, int highestRealised, std::initializer_list<int> flags)
{
    if (highestRealised < 0 || highestRealised > highestCreated || highestCreated > count_limit::Maximum)
        return false;
    return std::all_of(flags.begin(), flags.end(), [](int flag) { return flag == 0 || flag == 1; });
}

// The point already lies on the curve: the first edge joining them says so.
bool AlreadyOn(const gobject& point, const gobject& curve)
{
    const edge* joining = curve.edge_to(&point);
    if (!joining)
        return false;
    switch (joining->type_code())
    {
    case graph_type::gincidence:
    case graph_type::gon_curve:
    case graph_type::ganimation:
    case graph_type::gproportionalpoint:
        return true;
    case graph_type::gconic_focus: {
        const auto* focus = static_cast<const gconic_focus*>(joining);
        const auto* conic = curve.type_code() == graph_type::gcentral_conic
                                ? dynamic_cast<const gcentral_conic*>(&curve)
                                : nullptr;
        return focus->focus_index() == 0 && conic && conic->kind() == 2;
    }
    default:
        return false;
    }
}

void GatherMarked(const gob_list& objects, gob_list& selection)
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
        if (object->is_marked())
            selection.append(object);
}
} // namespace

void Corvane::ReportCreated(const KRGObject& object, const KRGObject& owner)
{
    if (creationHandler_ && object)
        creationHandler_->created(object, owner);
}

bool Corvane::AddCompound(gobject* object)
{
    object->AttachSymbolic(variables_);
    variablesDirty_ = true;
    UpdateVariables(false);
    solver_.end_trial();
    return solver_.add(object);
}

// ---------------------------------------------------------------------------------------
// n-gons

KRGObject Corvane::AddNgon(const KRGObject& centre, const KRGObject& firstVertex, const SymScalar& count, bool& added)
{
    added = false;
    if (!centre || !firstVertex || centre == firstVertex)
        return KRGObject();
    auto* ngon = new SymGNgon(algorithms_.get(), centre.Get(), firstVertex.Get(), count);
    KRGObject held(ngon);
    if (!AddCompound(ngon))
        return held;
    KRGObject centreEdge(new gngon_center(centre.Get(), ngon));
    KRGObject vertexEdge(new gngon_point(firstVertex.Get(), ngon, 0));
    for (const KRGObject& joining : {centreEdge, vertexEdge})
    {
        joining->set_dof(2);
        solver_.insert(joining.Get());
    }
    {
        // Placed once, so that the vertices below start where the n-gon is.
        SymConstructNgonCenterP step(algorithms_.get(), ngon, static_cast<edge*>(centreEdge.Get()),
                                     static_cast<edge*>(vertexEdge.Get()));
        step.pick_branch();
        step.compute();
    }
    ngon->SetCount(ngon->GetCornerCount().CachedValue());
    AddNgonPoints(*ngon, 1, ngon->corner_count() - 1);
    if (ngon->IsPlainCount())
    {
        CloseNgon(*ngon);
        ngon->SetClosingSide(true);
    }
    added = true;
    variablesDirty_ = true;
    return held;
}

KRGObject Corvane::LoadNgon(const KRGObject& centre, const KRGObject& second, const SymScalar& count,
                            int highestCreated, int highestRealised, int closingSide, bool& added)
{
    added = false;
    if (!centre || !second || !FitsStoredIndices(highestCreated, highestRealised, {closingSide}))
        return KRGObject();
    auto* ngon = new SymGNgon(algorithms_.get(), centre.Get(), second.Get(), count, highestCreated, highestRealised,
                              closingSide != 0);
    KRGObject held(ngon);
    if (!AddCompound(ngon))
        return held;
    KRGObject centreEdge(new gngon_center(centre.Get(), ngon));
    centreEdge->set_dof(2);
    solver_.insert(centreEdge.Get());
    added = true;
    variablesDirty_ = true;
    return held;
}

void Corvane::AddNgonPoints(const KRGObject& ngon, int first, int last)
{
    if (SymGNgon* symbolic = AsNgon(ngon))
        AddNgonPoints(*symbolic, first, last);
}

void Corvane::AddNgonPoints(gngon& ngon, std::int32_t first, std::int32_t last)
{
    auto* symbolic = dynamic_cast<SymGNgon*>(&ngon);
    last = std::min(last, HighestIndex);
    if (!symbolic || first < 1 || last < first)
        return;
    KRGObject previous(ngon.find_point(first - 1));
    if (!previous)
        return;
    const KRGObject owner(&ngon);
    for (std::int32_t i = first; i <= last; ++i)
    {
        KRGObject vertex = AddPoint(SymVector(symbolic->GetVertexPosition(i)), true);
        KRGObject joining(new gngon_point(vertex.Get(), &ngon, i));
        joining->set_dof(2);
        solver_.insert(joining.Get());
        KRGObject side = AddSegment(previous, vertex, false);
        ReportCreated(vertex, owner);
        ReportCreated(side, owner);
        previous = vertex;
    }
    symbolic->SetHighestIndices(last, last);
}

KRGObject Corvane::AddNgonPoint(const KRGObject& point, const KRGObject& ngon, int index)
{
    SymGNgon* symbolic = AsNgon(ngon);
    if (!IsPoint(point) || !symbolic || index < 0 || index > symbolic->HighestCreatedIndex())
        return KRGObject();
    KRGObject joining(new gngon_point(point.Get(), symbolic, index));
    joining->set_dof(2);
    solver_.end_trial();
    solver_.insert(joining.Get());
    return joining;
}

void Corvane::CloseNgon(const KRGObject& ngon)
{
    if (SymGNgon* symbolic = AsNgon(ngon))
        CloseNgon(*symbolic);
}

void Corvane::CloseNgon(gngon& ngon)
{
    auto* symbolic = dynamic_cast<SymGNgon*>(&ngon);
    if (!symbolic)
        return;
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    symbolic->GetIndexRange(lowest, highest);
    const KRGObject from(ngon.find_point(highest));
    const KRGObject to(ngon.find_point(lowest));
    if (!from || !to || from == to)
        return;
    ReportCreated(AddSegment(from, to, false), KRGObject(&ngon));
}

// ---------------------------------------------------------------------------------------
// Curve approximations

KRGObject Corvane::AddCurveApproximation(const KRGObject& curve, const SymScalar& count, const KRGObject& start,
                                         const KRGObject& end, bool& added)
{
    added = false;
    if (!curve || !IsPoint(start) || !IsPoint(end))
        return KRGObject();
    const bool closed = start == end;
    auto* approximation = new SymGCurveApproximation(algorithms_.get(), curve.Get(), count, closed, false);
    KRGObject held(approximation);
    if (!AddCompound(approximation))
        return held;
    KRGObject dependency(new gdependency(curve.Get(), approximation));
    solver_.insert(dependency.Get());
    const KRGObject first = JoinSample(start, *approximation, 0);
    if (closed)
    {
        SymConstructCurveApproximationP step(algorithms_.get(), approximation, static_cast<edge*>(first.Get()));
        step.pick_branch();
        step.compute();
    }
    else
    {
        const KRGObject last = JoinSample(end, *approximation, -1);
        SymConstructCurveApproximationPP step(algorithms_.get(), approximation, static_cast<edge*>(first.Get()),
                                              static_cast<edge*>(last.Get()));
        step.pick_branch();
        step.compute();
    }
    approximation->SetCount(approximation->SampleCountScalar().CachedValue());
    AddCurveApproximationPoints(*approximation, 1, approximation->point_count() - 1);
    if (approximation->IsPlainCount())
    {
        CloseCurveApproximation(*approximation);
        approximation->SetClosingPieceAbsent(false);
    }
    added = true;
    variablesDirty_ = true;
    return held;
}

KRGObject Corvane::LoadCurveApproximation(const KRGObject& curve, const SymScalar& count, int closed,
                                          int highestCreated, int highestRealised, int finalPieceAbsent, bool& added)
{
    added = false;
    if (!curve || !FitsStoredIndices(highestCreated, highestRealised, {closed, finalPieceAbsent}))
        return KRGObject();
    auto* approximation = new SymGCurveApproximation(algorithms_.get(), curve.Get(), count, closed != 0, false,
                                                     highestCreated, highestRealised, finalPieceAbsent != 0);
    KRGObject held(approximation);
    if (!AddCompound(approximation))
        return held;
    KRGObject dependency(new gdependency(curve.Get(), approximation));
    solver_.insert(dependency.Get());
    added = true;
    return held;
}

KRGObject Corvane::AddArc(const KRGObject& curve, bool& added)
{
    added = false;
    if (!curve)
        return KRGObject();
    auto* arc = new SymGCurveApproximation(algorithms_.get(), curve.Get(), SymScalar(2), false, true);
    KRGObject held(arc);
    // An arc's samples are its two ends, 0 and 1, which its owner binds next and no count
    // ever realises: left unrealised, the step placing the arc refuses the end and the arc
    // keeps no length.
    arc->SetHighestIndices(1, 1);
    if (!AddCompound(arc))
        return held;
    KRGObject dependency(new gdependency(curve.Get(), arc));
    solver_.insert(dependency.Get());
    added = true;
    return held;
}

void Corvane::AddCurveApproximationPoints(const KRGObject& approximation, int first, int last)
{
    if (SymGCurveApproximation* symbolic = AsApproximation(approximation))
        AddCurveApproximationPoints(*symbolic, first, last);
}

void Corvane::AddCurveApproximationPoints(gcurve_approximation& approximation, std::int32_t first, std::int32_t last)
{
    auto* symbolic = dynamic_cast<SymGCurveApproximation*>(&approximation);
    last = std::min(last, HighestIndex);
    if (!symbolic || first < 1 || last < first)
        return;
    KRGObject previous(symbolic->FindPoint(first - 1));
    if (!previous)
        return;
    const KRGObject owner(&approximation);
    for (std::int32_t i = first; i <= last; ++i)
    {
        KRGObject sample = AddPoint(SymVector(symbolic->SamplePoint(SymScalar(static_cast<int>(i)))), true);
        JoinSample(sample, *symbolic, i);
        KRGObject piece = AddSegment(previous, sample, false);
        ReportCreated(sample, owner);
        ReportCreated(piece, owner);
        previous = sample;
    }
    symbolic->SetHighestIndices(last, last);
}

KRGObject Corvane::AddCurveApproximationPoint(const KRGObject& point, const KRGObject& approximation, int index)
{
    // A document's index: the end point (-1) or one the approximation has created.
    SymGCurveApproximation* symbolic = AsApproximation(approximation);
    if (!IsPoint(point) || !symbolic || index < -1 || index > symbolic->HighestCreatedIndex())
        return KRGObject();
    return JoinSample(point, *symbolic, index);
}

KRGObject Corvane::JoinSample(const KRGObject& point, SymGCurveApproximation& approximation, int index)
{
    SymGCurveApproximation* symbolic = &approximation;
    KRGObject joining(new gcurve_approximation_point(point.Get(), symbolic, index));
    solver_.end_trial();
    solver_.insert(joining.Get());
    gobject* curve = symbolic->curve();
    if (curve && !AlreadyOn(*point, *curve))
    {
        KRGObject on;
        if (curve->type_code() == graph_type::gcircle)
            on = KRGObject(new SymIncidence(point.Get(), curve));
        else
        {
            auto* onCurve = new gon_curve(point.Get(), curve);
            on = KRGObject(onCurve);
            onCurve->set_kind(OnCurveParameter);
        }
        solver_.add(on.Get());
    }
    return joining;
}

void Corvane::CloseCurveApproximation(const KRGObject& approximation)
{
    if (SymGCurveApproximation* symbolic = AsApproximation(approximation))
        CloseCurveApproximation(*symbolic);
}

void Corvane::CloseCurveApproximation(gcurve_approximation& approximation)
{
    auto* symbolic = dynamic_cast<SymGCurveApproximation*>(&approximation);
    if (!symbolic)
        return;
    const KRGObject from(symbolic->FindPoint(symbolic->HighestRealisedIndex()));
    const KRGObject to(symbolic->FindPoint(approximation.closed() ? 0 : -1));
    if (!from || !to || from == to)
        return;
    ReportCreated(AddSegment(from, to, false), KRGObject(&approximation));
}

// ---------------------------------------------------------------------------------------
// Polygons

KRGObject Corvane::AddPolygon(bool& added, int mode)
{
    added = false;
    gob_list selection;
    GatherMarked(solver_.objects, selection);
    auto* polygon = new SymGCurvilinearPolygon(algorithms_.get());
    KRGObject held(polygon);
    if (!polygon->build_from_sides(selection, true, mode != 0) && !polygon->build_from_points(selection, true))
        return held;
    solver_.end_trial();
    added = solver_.add(polygon);
    if (added)
        polygon->AttachSymbolic(variables_);
    return held;
}

bool Corvane::CanMakePolygon()
{
    gob_list selection;
    GatherMarked(solver_.objects, selection);
    auto* probe = new SymGCurvilinearPolygon(algorithms_.get());
    const KRGObject held(probe);
    return probe->build_from_sides(selection, false, false) || probe->build_from_points(selection, false);
}

KRGObject Corvane::AddPolygonFromPoints(const std::vector<KRGObject>& objects, bool& added)
{
    added = false;
    auto* polygon = new SymGCurvilinearPolygon(algorithms_.get());
    KRGObject held(polygon);
    KRGObject start;
    KRGObject previous;
    auto append = [&](const KRGObject& from, const KRGObject& to) {
        KRGObject side(new SymGPolygonSegment(algorithms_.get(), from.Get(), to.Get()));
        polygon->sides.append(side.Get());
    };
    for (const KRGObject& object : objects)
    {
        if (!IsPoint(object))
            continue;
        if (!start)
            start = object;
        else
            append(previous, object);
        previous = object;
    }
    if (!start)
        return held;
    append(previous, start);
    if (polygon->sides.Count() > 2)
    {
        solver_.end_trial();
        added = solver_.add(polygon);
        if (added)
            polygon->AttachSymbolic(variables_);
    }
    return held;
}

// ---------------------------------------------------------------------------------------
// Count synchronisation

namespace
{
struct StaleCount
{
    KRGObject edge;
    KRGObject object;
};

bool PlainNumber(const SymScalar& scalar)
{
    RValue* node = scalar.Node();
    return node && node->IsNumber();
}

bool IsStale(SymCount& count, std::int32_t elements, const SymScalar& own)
{
    if (elements != count.count())
        return true;
    if (PlainNumber(count.GetValueRef()) != PlainNumber(own))
        return true;
    CanonicalComparison canonical;
    return canonical.Compare(count.GetValueRef().Node(), own.Node()) != Order::Equal;
}
} // namespace

bool Corvane::SynchronizeCounts()
{
    std::vector<StaleCount> stale;
    gob_list_iterator walk(solver_.objects);
    while (gobject* object = walk.next())
    {
        if (object->type_code() != graph_type::gcount)
            continue;
        auto* count = dynamic_cast<SymCount*>(object);
        gobject* owner = count ? count->first_end : nullptr;
        if (auto* ngon = dynamic_cast<SymGNgon*>(owner); ngon && owner->type_code() == graph_type::gngon)
        {
            if (IsStale(*count, ngon->HighestRealisedIndex() - ngon->LowestIndex() + 1, ngon->GetCornerCount()))
                stale.push_back({KRGObject(count), KRGObject(owner)});
        }
        else if (auto* approximation = dynamic_cast<SymGCurveApproximation*>(owner);
                 approximation && owner->type_code() == graph_type::gcurve_approximation)
        {
            if (IsStale(*count, approximation->HighestRealisedIndex() + 1, approximation->SampleCountScalar()))
                stale.push_back({KRGObject(count), KRGObject(owner)});
        }
    }
    if (stale.empty())
        return false;
    solver_.end_trial();
    for (const StaleCount& entry : stale)
    {
        auto& count = static_cast<SymCount&>(*entry.edge);
        const SymScalar value = count.GetValueRef();
        const KRReal number = value.CachedValue();
        if (SymGNgon* ngon = AsNgon(entry.object))
        {
            if (value.Node() == ngon->GetCornerCount().Node())
                ngon->SetCount(number);
            else
                ngon->SetCountExpression(value);
            ngon->SynchronizeCount(*this);
        }
        else if (SymGCurveApproximation* approximation = AsApproximation(entry.object))
        {
            if (value.Node() == approximation->SampleCountScalar().Node())
                approximation->SetCount(number);
            else
                approximation->SetCountExpression(value);
            approximation->SynchronizeCount(*this);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The editor's removal and image hooks

void Corvane::MarkObject(gobject& object)
{
    object.set_plan_flag(plan_flag::Marked, true);
}

void Corvane::RemoveMarkedObjects(KRObjectCreationHandler& handler)
{
    RemoveMarkedObjects(&handler, false);
}

void Corvane::RemoveSegment(gobject& segment, KRObjectCreationHandler& handler)
{
    const KRGObject held(&segment);
    ClearMarks();
    MarkObject(segment);
    RemoveMarkedObjects(&handler, false);
}

gobject* Corvane::MakeImage(gtransform& transformation, gobject& object)
{
    return solver_.make_image(&transformation, &object, creationHandler_.get(), true);
}
