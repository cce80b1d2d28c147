#pragma once

// A figure for the compound objects (n-gons, curve approximations, polygons) over the context
// figure, with a double of the facade's CompoundObjectEditor: it makes vertex and sample points
// where the symbolic object puts them, joins them by segments, removes marked objects through
// the engine's own deletion passes and records every call.

#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/CompoundObjectEditor.h"
#include "engine/solver/Construction.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/SymCurveApproximation.h"
#include "engine/symgeom/SymPointsAndLines.h"
#include "engine/symgeom/SymVertices.h"
#include "engine/symgeom/tests/ContextFigure.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace compound_figure {

using namespace context_figure;

// Records the objects the engine reports as made.
class RecordingHandler : public KRObjectCreationHandler
{
public:
    void created(const KRGObject& object, const KRGObject& owner) override
    {
        made.push_back(object);
        owners.push_back(owner);
    }
    std::vector<KRGObject> made;
    std::vector<KRGObject> owners;
};

struct CompoundFigure : Figure
{
    SymGeometryAlgorithms algorithms{&context};
    RecordingHandler handler;

    // A point whose symbolic value is the given one (its number the value's cached one).
    gobject* SymbolicPoint(const SymPoint& p)
    {
        gobject* point = Point(ValueOf(p.GetX()), ValueOf(p.GetY()));
        Part(point).SetPoint(p);
        return point;
    }
    gobject* Join(gobject* a, gobject* b) { return Segment(a, b); }

    // A regular n-gon about the centre through vertex 0, joined to both, with its vertices
    // 1 to N - 1 and, for a plain count, its closing side, as the facade makes it.
    SymGNgon* Ngon(gobject* centre, gobject* first, const SymScalar& n, CompoundObjectEditor& editor);
    // A curve approximation of the curve with its given points joined at the given indices.
    SymGCurveApproximation* Approximation(gobject* curve, const SymScalar& n, bool closed, bool arc)
    {
        auto* approximation = new SymGCurveApproximation(&algorithms, curve, n, closed, arc);
        Add(approximation);
        return approximation;
    }
    edge* JoinSample(gobject* point, gobject* approximation, std::int32_t index)
    {
        return static_cast<edge*>(Add(new gcurve_approximation_point(point, approximation, index)));
    }
};

class EditorDouble : public CompoundObjectEditor
{
public:
    explicit EditorDouble(CompoundFigure& figure) : f(figure) {}

    void AddNgonPoints(gngon& ngon, std::int32_t first, std::int32_t last) override
    {
        calls.push_back("AddNgonPoints " + std::to_string(first) + " " + std::to_string(last));
        auto& symbolic = dynamic_cast<SymGNgon&>(ngon);
        for (std::int32_t i = first; i <= last; ++i)
        {
            gobject* p = f.SymbolicPoint(symbolic.GetVertexPosition(i));
            f.Add(new gngon_point(p, &ngon, i));
            if (gobject* previous = ngon.find_point(i - 1))
                f.Join(previous, p);
        }
        symbolic.SetHighestIndices(last, last);
    }
    void CloseNgon(gngon& ngon) override
    {
        calls.push_back("CloseNgon");
        auto& symbolic = dynamic_cast<SymGNgon&>(ngon);
        f.Join(ngon.find_point(symbolic.HighestRealisedIndex()), ngon.find_point(0));
    }
    void AddCurveApproximationPoints(gcurve_approximation& approximation, std::int32_t first,
                                     std::int32_t last) override
    {
        calls.push_back("AddCurveApproximationPoints " + std::to_string(first) + " " + std::to_string(last));
        auto& symbolic = dynamic_cast<SymGCurveApproximation&>(approximation);
        for (std::int32_t i = first; i <= last; ++i)
        {
            gobject* p = f.SymbolicPoint(symbolic.SamplePoint(SymScalar(static_cast<int>(i))));
            f.JoinSample(p, &approximation, i);
            if (gobject* previous = symbolic.FindPoint(i - 1))
                f.Join(previous, p);
        }
        symbolic.SetHighestIndices(last, last);
    }
    void CloseCurveApproximation(gcurve_approximation& approximation) override
    {
        calls.push_back("CloseCurveApproximation");
        auto& symbolic = dynamic_cast<SymGCurveApproximation&>(approximation);
        f.Join(symbolic.FindPoint(symbolic.HighestRealisedIndex()), symbolic.FindPoint(approximation.closed() ? 0 : -1));
    }
    void ClearMarks() override
    {
        gob_list_iterator walk(f.engine.objects);
        while (gobject* object = walk.next())
            object->set_plan_flag(plan_flag::Marked, false);
    }
    void MarkObject(gobject& object) override { object.set_plan_flag(plan_flag::Marked, true); }
    void RemoveMarkedObjects(KRObjectCreationHandler& handler) override
    {
        (void)handler;
        calls.push_back("RemoveMarkedObjects");
        f.engine.settle_deletions();
    }
    void RemoveSegment(gobject& segment, KRObjectCreationHandler& handler) override
    {
        (void)handler;
        calls.push_back("RemoveSegment");
        ClearMarks();
        segment.set_plan_flag(plan_flag::Marked, true);
        f.engine.settle_deletions();
    }
    KRObjectCreationHandler* ObjectCreationHandler() override { return withHandler ? &f.handler : nullptr; }
    // The image is the object moved by (10, 0); one per object.
    gobject* MakeImage(gtransform& transformation, gobject& object) override
    {
        (void)transformation;
        for (const auto& [source, image] : images)
            if (source == &object)
                return image;
        const SymPoint p = SymbolicPointOf(&object);
        gobject* image = f.SymbolicPoint(SymPoint(p.GetX() + SymScalar(10), p.GetY()));
        images.emplace_back(&object, image);
        return image;
    }

    CompoundFigure& f;
    bool withHandler = true;
    std::vector<std::string> calls;
    std::vector<std::pair<gobject*, gobject*>> images;
};

inline SymGNgon* CompoundFigure::Ngon(gobject* centre, gobject* first, const SymScalar& n, CompoundObjectEditor& editor)
{
    auto* ngon = new SymGNgon(&algorithms, centre, first, n);
    Add(ngon);
    Add(new gngon_center(centre, ngon));
    Add(new gngon_point(first, ngon, 0));
    editor.AddNgonPoints(*ngon, 1, ngon->corner_count() - 1);
    if (ngon->IsPlainCount())
    {
        editor.CloseNgon(*ngon);
        ngon->SetClosingSide(true);
    }
    return ngon;
}

// Checks the step a finder made; an empty check stands for "no step found".
using StepCheck = std::function<bool(construction*)>;

template <class Step>
StepCheck IsStep()
{
    return [](construction* step) { return dynamic_cast<Step*>(step) != nullptr; };
}

// Recounts the object's constraints, asks its finder without and then with a step, and checks
// that both answers agree with the expected step.
inline void ExpectFinderChooses(gobject& object, const StepCheck& expected)
{
    object.recount_constraints();
    construction* probe = nullptr;
    const bool answer = object.find_construction(probe, false);
    EXPECT_EQ(probe, nullptr);
    construction* made = nullptr;
    EXPECT_EQ(object.find_construction(made, true), answer);
    std::unique_ptr<construction> step(made);
    EXPECT_EQ(answer, static_cast<bool>(expected));
    EXPECT_EQ(static_cast<bool>(step), answer);
    if (expected)
    {
        EXPECT_TRUE(expected(step.get()));
    }
}

} // namespace compound_figure
