#include "engine/symgeom/SymVertices.h"

#include "engine/constructions/NgonSteps.h"
#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/RValue.h"
#include "engine/geometry/SymDistances.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/CompoundObjectEditor.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/Construction.h"
#include "engine/solver/GobList.h"
#include "engine/solver/GraphCategories.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymPolygons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int CategoryAt(const std::vector<edge*>& edges, std::size_t k)
{
    return k < edges.size() ? edges[k]->ce_type() : -1;
}

} // namespace

std::int32_t SymGNgon::NumericCornerCount(const SymScalar& cornerCount)
{
    const KRReal cached = cornerCount.CachedValue();
    if (!cached.IsFinite())
        return count_limit::Least;
    // Clamped while still a double: converting a huge number to an int is undefined.
    const double n = std::clamp(std::floor(cached.value), 0.0, static_cast<double>(count_limit::Maximum));
    return static_cast<std::int32_t>(n);
}

SymGNgon::SymGNgon(SymGeometryAlgorithms* algorithms, gobject* centre, gobject* firstCorner,
                   const SymScalar& cornerCount)
    : SymVisibleVertex<gngon>(centre, firstCorner, NumericCornerCount(cornerCount)), SymGeomObj(algorithms),
      corner_count_(cornerCount)
{
}

SymGNgon::SymGNgon(SymGeometryAlgorithms* algorithms, gobject* centre, gobject* firstCorner,
                   const SymScalar& cornerCount, std::int32_t highestCreated, std::int32_t highestRealised,
                   bool closingSide)
    : SymGNgon(algorithms, centre, firstCorner, cornerCount)
{
    SetHighestIndices(highestCreated, highestRealised);
    closing_side_ = closingSide;
}

void SymGNgon::SetHighestIndices(std::int32_t created, std::int32_t realised)
{
    highest_created_ = ClampStoredIndex(created);
    highest_realised_ = std::min(ClampStoredIndex(realised), highest_created_);
}

SymbolicStepContext* SymGNgon::StepContext() const
{
    SymGeometryAlgorithms* algorithms = Algorithms();
    return algorithms ? dynamic_cast<SymbolicStepContext*>(algorithms->context) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Indices and positions

bool SymGNgon::IsPlainCount() const
{
    RValue* node = corner_count_.Node();
    return node && node->IsNumber();
}

SymScalar SymGNgon::NormalizeIndex(const SymScalar& index) const
{
    if (!(index.CachedValue() < KRReal(0.0)))
        return index;
    return corner_count_ + index;
}

SymScalar SymGNgon::NormalizeIndex(std::int32_t index) const
{
    if (index >= 0)
        return SymScalar(static_cast<int>(index));
    return corner_count_ + SymScalar(static_cast<int>(index));
}

SymScalar SymGNgon::IndexScalar(std::int32_t index) const
{
    return NormalizeIndex(index);
}

bool SymGNgon::IsValidIndex(std::int32_t index) const
{
    const std::int64_t n = corner_count();
    if (n <= 0)
        return false;
    const std::int64_t normalised = index >= 0 ? index : n + index;
    return normalised >= LowestIndex() && normalised <= highest_realised_;
}

SymPoint SymGNgon::CentrePoint() const
{
    return SymbolicPointOf(centre());
}

SymPoint SymGNgon::FirstVertexPoint() const
{
    return SymbolicPointOf(first_corner());
}

SymPoint SymGNgon::GetVertexPosition(const SymScalar& index) const
{
    const SymScalar angle = -(SymScalar(2) * MakePi() * NormalizeIndex(index)) / corner_count_;
    return MakeRotationTransform(angle, CentrePoint()).Apply(FirstVertexPoint());
}

SymPoint SymGNgon::GetVertexPosition(std::int32_t index) const
{
    return GetVertexPosition(SymScalar(static_cast<int>(index)));
}

void SymGNgon::SetCount(const KRReal& value)
{
    const std::int32_t n = SymCount::NumericCount(value);
    // A number node keeps its number whatever value it is given: a plain count becomes the
    // new number, so that exact measures follow it.
    if (IsPlainCount())
        corner_count_ = SymScalar(static_cast<int>(n));
    else
        corner_count_.SetValue(KRReal(static_cast<double>(n)));
    set_corner_count(n);
}

// ---------------------------------------------------------------------------------------
// Measures

SymScalar SymGNgon::GetCircumradius() const
{
    SymScalar known;
    if (SymbolicStepContext* context = StepContext(); context && context->FindDistance(centre(), first_corner(), known))
        return known;
    return SymPointDistance(CentrePoint(), FirstVertexPoint());
}

SymScalar SymGNgon::GetSideLength() const
{
    SymbolicStepContext* context = StepContext();
    if (context)
    {
        const std::vector<gobject*> vertices = CollectVertices();
        const std::int32_t n = corner_count();
        SymScalar known;
        bool found = false;
        for (std::int32_t i = 1; i < n && static_cast<std::size_t>(i) < vertices.size() && !found; ++i)
            if (vertices[i - 1] && vertices[i])
                found = context->FindDistance(vertices[i - 1], vertices[i], known);
        SymScalar closing;
        if (IsPlainCount() && n >= 1 && static_cast<std::size_t>(n - 1) < vertices.size() && vertices[0] &&
            vertices[n - 1] && context->FindDistance(vertices[0], vertices[n - 1], closing))
            return closing;
        if (found)
            return known;
    }
    return SymScalar(2) * GetCircumradius() * sin(MakePi() / corner_count_);
}

SymScalar SymGNgon::GetPerimeter() const
{
    return corner_count_ * GetSideLength();
}

SymScalar SymGNgon::GetArea() const
{
    const SymScalar r = GetCircumradius();
    return corner_count_ * (r * r * sin((SymScalar(2) * MakePi()) / corner_count_) / SymScalar(2));
}

SymScalar SymGNgon::GetLongWayLength(const gobject* start, const gobject* end, std::int32_t a, std::int32_t b) const
{
    (void)start, (void)end;
    const SymScalar side = SymScalar(2) * GetCircumradius() * sin(MakePi() / corner_count_);
    const std::int64_t gap = std::llabs(static_cast<std::int64_t>(b) - a);
    return (corner_count_ - SymScalar(static_cast<double>(gap))) * side;
}

SymScalar SymGNgon::GetLongWayAreaTerm(const gobject* start, const gobject* end, std::int32_t a, std::int32_t b) const
{
    const SymScalar r = GetCircumradius();
    const std::int64_t gap = std::llabs(static_cast<std::int64_t>(b) - a);
    SymScalar t = (corner_count_ - SymScalar(static_cast<double>(gap))) *
                  (r * r * sin((SymScalar(2) * MakePi()) / corner_count_) / SymScalar(2));
    if (static_cast<std::int64_t>(b) - a > 0)
        t = -t;
    const SegmentAreaContribution area;
    const SymPoint c = CentrePoint();
    return t + area.Value(SymbolicPointOf(start), c) + area.Value(c, SymbolicPointOf(end));
}

// ---------------------------------------------------------------------------------------
// Bookkeeping

void SymGNgon::GetIndexRange(std::int32_t& lowest, std::int32_t& highest) const
{
    lowest = LowestIndex();
    highest = highest_realised_;
}

bool SymGNgon::IsOpen(std::int32_t& lowest, std::int32_t& highest) const
{
    GetIndexRange(lowest, highest);
    return !IsPlainCount();
}

bool SymGNgon::IsOpen() const
{
    return !IsPlainCount();
}

bool SymGNgon::IsOpenEndPair(std::int32_t a, std::int32_t b) const
{
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    if (!IsOpen(lowest, highest))
        return false;
    return (a == lowest && b == highest) || (a == highest && b == lowest);
}

std::vector<gobject*> SymGNgon::CollectVertices() const
{
    std::vector<gobject*> vertices;
    vertices.reserve(static_cast<std::size_t>(highest_created_ - LowestIndex() + 1));
    for (std::int32_t i = LowestIndex(); i <= highest_created_; ++i)
        vertices.push_back(find_point(i));
    return vertices;
}

std::vector<gobject*> SymGNgon::Dependents() const
{
    return ChainDependents(CollectVertices());
}

void SymGNgon::RemoveVerticesAbove(CompoundObjectEditor& editor)
{
    std::vector<gobject*> vertices;
    for (std::int32_t i = highest_realised_ + 1; i <= highest_created_; ++i)
        vertices.push_back(find_point(i));
    if (RemoveThroughEditor(editor, vertices))
        highest_created_ = highest_realised_;
}

void SymGNgon::RemoveClosingSide(CompoundObjectEditor& editor)
{
    if (!closing_side_)
        return;
    closing_side_ = false;
    RemoveJoiningSegment(editor, find_point(LowestIndex()), find_point(highest_realised_));
}

void SymGNgon::SynchronizeCount(CompoundObjectEditor& editor)
{
    const std::int32_t n = corner_count();
    const std::int32_t realised = highest_realised_ - LowestIndex() + 1;
    const bool plain = IsPlainCount();
    if (n == realised)
    {
        if (!plain)
        {
            RemoveClosingSide(editor);
            return;
        }
        if (closing_side_)
            return;
    }
    else if (n < realised)
    {
        // The closing side ends at the old last vertex: it goes before the range shrinks.
        if (!plain)
        {
            RemoveClosingSide(editor);
            highest_realised_ = std::max(n - 1, 0);
            return;
        }
        highest_realised_ = std::max(n - 1, 0);
        RemoveVerticesAbove(editor);
    }
    else
    {
        RemoveClosingSide(editor);
        if (highest_created_ < n - 1)
            editor.AddNgonPoints(*this, highest_created_ + 1, n - 1);
        else
            highest_realised_ = n - 1;
        if (!plain)
            return;
    }
    editor.CloseNgon(*this);
    closing_side_ = true;
}

void SymGNgon::RecordSideLengths()
{
    SymbolicStepContext* context = StepContext();
    if (!context || highest_realised_ < LowestIndex())
        return;
    const std::vector<gobject*> vertices = CollectVertices();
    SymScalar d = SymScalar(2) * GetCircumradius() * sin(MakePi() / corner_count_);
    const std::size_t last = std::min(static_cast<std::size_t>(highest_realised_ - LowestIndex()), vertices.size() - 1);
    for (std::size_t k = 0; k < last; ++k)
    {
        SymScalar known;
        if (vertices[k] && vertices[k + 1] && context->FindDistance(vertices[k], vertices[k + 1], known))
            d = known;
    }
    for (std::size_t k = 0; k < last; ++k)
    {
        SymScalar known;
        if (vertices[k] && vertices[k + 1] && !context->FindDistance(vertices[k], vertices[k + 1], known))
            context->AddDistanceRelation(KRGObject(vertices[k]), KRGObject(vertices[k + 1]), d);
    }
    const std::int32_t n = corner_count();
    SymScalar known;
    if (IsPlainCount() && n >= 2 && static_cast<std::size_t>(n - 1) < vertices.size() && vertices[0] &&
        vertices[n - 1] && !context->FindDistance(vertices[0], vertices[n - 1], known))
        context->AddDistanceRelation(KRGObject(vertices[0]), KRGObject(vertices[n - 1]), d);
}

void SymGNgon::UpdateDerived()
{
    RecordSideLengths();
}

// ---------------------------------------------------------------------------------------
// Graph-object operations

bool SymGNgon::find_construction(construction*& step, bool create)
{
    step = nullptr;
    const std::vector<edge*> open = OpenIncidentEdges(*this);
    const int centreEdge = engine_category::NgonCenter;
    const int pointEdge = engine_category::NgonPoint;
    const int sideEdge = engine_category::NgonSide;
    const int countEdge = engine_category::Count;
    SymGeometryAlgorithms* algorithms = Algorithms();
    auto by_one = [&]() -> bool {
        const int first = CategoryAt(open, 0);
        if (first == centreEdge)
        {
            if (create)
                step = new SymConstructNgonCenter(algorithms, this, open[0]);
            return true;
        }
        if (first == pointEdge)
        {
            if (create)
                step = new SymConstructNgonP(algorithms, this, open[0]);
            return true;
        }
        return false;
    };
    auto by_two = [&]() -> bool {
        const int first = CategoryAt(open, 0);
        const int second = CategoryAt(open, 1);
        if (first == centreEdge && second == pointEdge)
        {
            if (create)
                step = new SymConstructNgonCenterP(algorithms, this, open[0], open[1]);
            return true;
        }
        if (first == centreEdge && second == sideEdge)
        {
            if (create)
                step = new SymConstructNgonCenterSide(algorithms, this, open[0], open[1]);
            return true;
        }
        if (first == pointEdge && second == pointEdge)
        {
            if (create)
                step = new SymConstructNgonPP(algorithms, this, open[0], open[1]);
            return true;
        }
        return false;
    };
    switch (constraint_count)
    {
    case 0:
        if (create)
            step = new null_construction(this);
        return true;
    case 2:
        return by_one();
    case 3:
        return CategoryAt(open, 1) == countEdge && by_one();
    case 4:
        return by_two();
    case 5:
        return CategoryAt(open, 2) == countEdge && by_two();
    default:
        return false;
    }
}

gobject* SymGNgon::make_image(constraint_engine* engine, gtransform* transformation, KRObjectCreationHandler* handler)
{
    if (!engine || !transformation || !centre() || !first_corner())
        return nullptr;
    if (gobject* held = engine->image_of(transformation, this))
        return held;
    CompoundObjectEditor* editor = engine->compound_editor;
    auto imageOf = [&](gobject* object) {
        return editor ? editor->MakeImage(*transformation, *object)
                      : engine->make_image(transformation, object, handler, true);
    };
    gobject* c = imageOf(centre());
    gobject* v = imageOf(first_corner());
    if (!c || !v)
        return nullptr;
    auto* image = new SymGNgon(Algorithms(), c, v, corner_count_);
    KRGObject held(image);
    image->copy_view_attributes(*this);
    if (!engine->add(image))
        return nullptr;
    KRGObject centreEdge(new gngon_center(c, image));
    KRGObject cornerEdge(new gngon_point(v, image, 0));
    engine->insert(centreEdge.Get());
    engine->insert(cornerEdge.Get());
    if (handler)
        handler->created(held, KRGObject(this));
    if (editor)
    {
        if (corner_count() > 1)
            editor->AddNgonPoints(*image, 1, corner_count() - 1);
        if (IsPlainCount())
        {
            editor->CloseNgon(*image);
            image->SetClosingSide(true);
        }
    }
    return image;
}

bool SymGNgon::mark_parts_pending()
{
    if (!is_marked())
        return false;
    bool changed = false;
    if (centre() && !(centre()->plan_flags & plan_flag::Pending))
    {
        centre()->set_plan_flag(plan_flag::Pending, true);
        changed = true;
    }
    return MarkDependentsPending(Dependents()) || changed;
}

void SymGNgon::settle_pending()
{
    if (is_marked())
        return;
    if (centre())
        centre()->set_plan_flag(plan_flag::Pending, false);
    SettleDependents(Dependents());
}

void SymGNgon::drag_parts()
{
    if (!is_selected())
        return;
    for (gobject* dependent : Dependents())
        if (!dependent->is_selected())
            dependent->set_view_flag(view_flag::Dragged, true);
}

void SymGNgon::SetCountExpression(const SymScalar& count)
{
    corner_count_ = count;
    set_corner_count(SymCount::NumericCount(count.CachedValue()));
}
