#include "EngineTestDoubles.h"

#include "engine/solver/SymConstruction.h"

#include <gtest/gtest.h>

namespace file_ConstructionListTest {

namespace {

class FailingStep : public ScriptedStep
{
public:
    using ScriptedStep::ScriptedStep;
    int ready() const override { return 0; }
};

TEST(ConstructionList, EmptyPlanDoesNothing)
{
    construction_list plan;
    plan.execute();
    plan.pick_branches();
    plan.mark_targets();
    EXPECT_FALSE(plan.any_branch_changed());
    EXPECT_FALSE(plan.any_newly_solved());
    plan.prepend(nullptr);
    EXPECT_EQ(plan.Count(), 0);
}

TEST(ConstructionList, FrontInsertionAndReadiness)
{
    StepLog log;
    KRGObject a(NewTestPoint(0, 0));
    KRGObject b(NewTestPoint(1, 0));
    construction_list plan;
    plan.prepend(new ScriptedStep(a.Get(), &log, "a"));
    auto* waiting = new FailingStep(b.Get(), &log, "b");
    plan.prepend(waiting);
    plan.execute();
    // The not-ready step invalidates instead of computing.
    EXPECT_EQ(log, (StepLog{"a"}));
    EXPECT_FALSE(waiting->solved);
    EXPECT_TRUE(waiting->was_solved);
    waiting->solved = true;
    waiting->was_solved = false;
    EXPECT_TRUE(plan.any_newly_solved());
    waiting->branch_changed = true;
    EXPECT_TRUE(plan.any_branch_changed());
    plan.pick_branches();
    EXPECT_FALSE(plan.any_branch_changed());
    // The steps' references are released with the plan.
    EXPECT_EQ(a->GetRefCount(), 2);
}

// A symbolic step: its compute logs "<name>+symbolic", its numbers-only path "<name>".
class SymbolicStep : public ScriptedStep, public SymConstruction
{
public:
    SymbolicStep(gobject* targetObject, StepLog* log, std::string name, bool numericPath)
        : ScriptedStep(targetObject, log, name), SymConstruction(static_cast<SymbolicContextBase*>(nullptr)),
          log_(log), name_(std::move(name)), numericPath_(numericPath)
    {
    }
    void compute() override { log_->push_back(name_ + "+symbolic"); }
    void compute_numeric() override { log_->push_back(name_); }
    bool HasNumericPath() const override { return numericPath_; }

private:
    StepLog* log_;
    std::string name_;
    bool numericPath_;
};

TEST(ConstructionList, ANumbersOnlyRunNeedsAPathFromEverySymbolicStep)
{
    struct Case
    {
        const char* name;
        bool symbolicHasPath;
        bool expected;
    };
    const Case cases[] = {{"numeric and symbolic steps with paths", true, true},
                          {"a symbolic step without a path", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StepLog log;
        KRGObject a(NewTestPoint(0, 0)), b(NewTestPoint(1, 0));
        construction_list plan;
        EXPECT_TRUE(plan.has_numeric_path());
        plan.prepend(new SymbolicStep(b.Get(), &log, "b", c.symbolicHasPath));
        plan.prepend(new ScriptedStep(a.Get(), &log, "a"));
        EXPECT_EQ(plan.has_numeric_path(), c.expected);
    }
}

TEST(ConstructionList, ANumbersOnlyRunTakesEachStepsNumericPathAndInvalidatesTheUnready)
{
    StepLog log;
    KRGObject a(NewTestPoint(0, 0)), b(NewTestPoint(1, 0)), d(NewTestPoint(2, 0));
    construction_list plan;
    auto* waiting = new FailingStep(d.Get(), &log, "d");
    plan.prepend(waiting);
    plan.prepend(new SymbolicStep(b.Get(), &log, "b", true));
    plan.prepend(new ScriptedStep(a.Get(), &log, "a"));
    plan.execute_numeric();
    EXPECT_EQ(log, (StepLog{"a", "b"}));
    EXPECT_FALSE(waiting->solved);
    log.clear();
    plan.execute();
    EXPECT_EQ(log, (StepLog{"a", "b+symbolic"}));
}

TEST(NullConstruction, KeepsTheValueAndLeavesTwoDegreesOfFreedom)
{
    KRGObject p(NewTestPoint(2, 3));
    p->set_plan_flag(plan_flag::Changed, false);
    p->set_view_flag(view_flag::Updated, false);
    null_construction step(p.Get());
    step.pick_branch();
    EXPECT_TRUE(p->plan_flags & plan_flag::Changed);
    EXPECT_TRUE(p->view_flags & view_flag::Updated);
    p->set_dof(0);
    step.mark_target();
    EXPECT_EQ(p->dof(), 2);
    EXPECT_EQ(step.remaining_freedom(), 2);
    step.compute();
    EXPECT_EQ(p->point().x.value, 2.0);
    step.invalidate();
    EXPECT_FALSE(step.solved);
    EXPECT_TRUE(p->plan_flags & plan_flag::Changed);
    EXPECT_EQ(step.target().Get(), p.Get());
}

} // namespace

}  // namespace file_ConstructionListTest
