#pragma once

// Scripted stand-ins for the planner's tests: vertices whose construction finder follows a
// simple rule (buildable while at most `capacity` constraint degrees of freedom rest on
// them), steps that record their execution, and recording doubles of the engine's
// collaborators (symbolic context, rewriter, managers, handlers).

#include "GraphTestObjects.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/ObjectHandlers.h"

#include <functional>
#include <string>
#include <vector>

// What the scripted steps write to.
using StepLog = std::vector<std::string>;

class ScriptedStep : public construction
{
public:
    ScriptedStep(gobject* targetObject, StepLog* log, std::string name)
        : target_(targetObject), log_(log), name_(std::move(name))
    {
    }
    bool priority = false;
    bool can_solve = true;
    int freedom = 0;

    bool has_priority() const override { return priority; }
    bool solvable() override { return can_solve; }
    int remaining_freedom() const override { return freedom; }
    void compute() override
    {
        if (log_)
            log_->push_back(name_);
    }
    KRGObject target() const override { return target_; }

private:
    KRGObject target_;
    StepLog* log_;
    std::string name_;
};

// A vertex buildable while its constraint count is at most its capacity. Its value is a
// basic geometric value, so figure fitting and images can move it.
class ScriptedVertex : public gbasic_geomobj
{
public:
    ScriptedVertex(std::string label, int capacity, StepLog* log, int typeCode = graph_type::gpoint,
                   int ceType = engine_category::Point)
        : label_(std::move(label)), capacity_(capacity), log_(log), typeCode_(typeCode), ceType_(ceType)
    {
        set_point(s_point(0.0, 0.0));
    }

    int type_code() const override { return typeCode_; }
    int ce_type() const override { return ceType_; }
    bool find_construction(construction*& step, bool create) override
    {
        step = nullptr;
        ++finder_calls;
        if (constraint_count > capacity_)
            return false;
        if (create)
        {
            auto* made = new ScriptedStep(this, log_, label_);
            made->priority = priority;
            made->can_solve = can_solve;
            made->freedom = freedom;
            step = made;
        }
        return true;
    }
    gobject* new_image(gtransform* transformation) override
    {
        (void)transformation;
        auto* image = new ScriptedVertex(label_ + "'", capacity_, log_, typeCode_, ceType_);
        image->set_point(point());
        return image;
    }
    gobject* make_image(constraint_engine* engine, gtransform* transformation,
                        KRObjectCreationHandler* handler) override
    {
        return engine->make_image(transformation, this, handler, true);
    }

    void set_capacity(int capacity) { capacity_ = capacity; }
    const std::string& label() const { return label_; }

    bool priority = false;
    bool can_solve = true;
    int freedom = 0;
    int finder_calls = 0;

private:
    std::string label_;
    int capacity_;
    StepLog* log_;
    int typeCode_;
    int ceType_;
};

// A plain edge of a chosen category and dof.
class ScriptedEdge : public edge
{
public:
    ScriptedEdge(gobject* first, gobject* second, int ceType = engine_category::Distance, int dofCount = 1)
        : edge(first, second), ceType_(ceType)
    {
        set_dof(dofCount);
    }
    ~ScriptedEdge() override
    {
        if (destroyed)
            ++*destroyed;
    }
    int ce_type() const override { return ceType_; }

    int* destroyed = nullptr;

private:
    int ceType_;
};

class RecordingContext : public SymbolicContextBase
{
public:
    explicit RecordingContext(StepLog* log) : log_(log) {}
    void Refresh() override { log_->push_back("refresh"); }
    void ClearAddedVariables() override { log_->push_back("plan made"); }

private:
    StepLog* log_;
};

class ScriptedRewriter : public EdgeReplacer
{
public:
    explicit ScriptedRewriter(std::function<bool(constraint_engine&)> action) : action_(std::move(action)) {}
    bool replace(constraint_engine& engine) override
    {
        ++calls;
        return action_(engine);
    }
    int calls = 0;

private:
    std::function<bool(constraint_engine&)> action_;
};

// Claims the objects its rule accepts; when a claim is accepted it lets the claimed object
// be built and queues it, as a manager that settles an object does.
class ScriptedManager : public constraint_manager
{
public:
    explicit ScriptedManager(bool claiming) : claiming_(claiming) {}
    bool claims(gobject& object) override
    {
        asked.push_back(&object);
        if (claiming_)
            claimed_ = &object;
        return claiming_;
    }
    void rejected() override { ++rejections; }
    void accepted(constraint_engine* engine) override
    {
        ++acceptances;
        if (claimed_)
            engine->ready_queue.append(claimed_);
    }
    void restart() override { ++restarts; }

    std::vector<gobject*> asked;
    int rejections = 0;
    int acceptances = 0;
    int restarts = 0;

private:
    bool claiming_;
    gobject* claimed_ = nullptr;
};

class RecordingTransformHandler : public transform_event_handler
{
public:
    explicit RecordingTransformHandler(int* calls) : calls_(calls) {}
    void figure_transformed(const transform& t) override
    {
        (void)t;
        ++*calls_;
    }

private:
    int* calls_;
};

class RecordingCreationHandler : public KRObjectCreationHandler
{
public:
    void created(const KRGObject& object, const KRGObject& owner) override
    {
        made.emplace_back(object.Get(), owner.Get());
    }
    std::vector<std::pair<gobject*, gobject*>> made;
};

// The labels of the plan's steps' targets, front to back.
inline std::vector<std::string> PlanTargets(const construction_list& plan)
{
    std::vector<std::string> labels;
    KRListIterator walk(plan);
    while (void* element = walk.Next())
    {
        KRGObject target = static_cast<construction*>(element)->target();
        auto* v = dynamic_cast<ScriptedVertex*>(target.Get());
        labels.push_back(v ? v->label() : std::string("?"));
    }
    return labels;
}
