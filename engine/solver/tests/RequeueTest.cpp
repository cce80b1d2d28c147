// MoveToEnd remembers between calls when it need not walk the object list; whatever happened
// in between, each requeue must leave the list and every anchor exactly as the plain walk does.

#include "EngineTestDoubles.h"
#include "engine/solver/ConstraintEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace file_RequeueTest {

namespace {

enum class Op
{
    Move,         // MoveToEnd(target)
    MoveNull,     // MoveToEnd(nullptr)
    Anchor,       // the anchor word written directly
    SetAnchored,  // set_anchored(true)
    CopyFlags,    // target's words copied from other's
    Add,          // engine.add(target)
    Remove,       // taken out of the object list
    Delete,       // deleted state
    Undelete,     // present state again
    Save,         // the words saved (save_flags)
    SwapSaved,    // the saved words written back, the current ones saved (swap_saved_flags)
    Swap,         // target moved to other's place
    Twice,        // target appended a second time
};

struct Step
{
    Op op;
    int target = 0;
    int other = 0;
};

// Objects 0 and 1 are points, 2 to 5 lines, 6 a fixed line, all in the engine; 7 a line made
// anchored before it enters the engine.
constexpr int kObjects = 8;
constexpr int kOutside = 7;

class Scene
{
public:
    Scene()
    {
        for (int k = 0; k < kObjects; ++k)
        {
            const bool point = k < 2;
            objects.emplace_back(new ScriptedVertex("v" + std::to_string(k), 2, &log,
                                                    point ? graph_type::gpoint : graph_type::gline,
                                                    point ? engine_category::Point : engine_category::LineLike));
            if (k == 6)
                objects.back()->anchor_flags = anchor_flag::Fixed;
            if (k == kOutside)
                objects.back()->anchor_flags = anchor_flag::Anchored;
            else
                engine.add(objects.back().Get());
        }
    }

    std::vector<gobject*> Order() const
    {
        std::vector<gobject*> order;
        gob_list_iterator walk(engine.objects);
        while (gobject* object = walk.next_raw())
            order.push_back(object);
        return order;
    }

    // The plain walk, done on copies of the words, and compared with what the engine did.
    void CheckRequeue(gobject* object)
    {
        std::vector<gobject*> order = Order();
        std::vector<std::uint16_t> flags;
        bool changed = false;
        for (const KRGObject& o : objects)
            flags.push_back(o->anchor_flags);
        for (gobject* other : order)
        {
            std::uint16_t& word = flags[Index(other)];
            if (!other->is_deleted() && other->type_code() != graph_type::gpoint &&
                (word & anchor_flag::Anchored))
            {
                word = static_cast<std::uint16_t>(word & ~anchor_flag::Anchored);
                changed = true;
            }
        }
        if (object)
        {
            const auto first = std::find(order.begin(), order.end(), object);
            if (first != order.end())
                order.erase(first);
            order.push_back(object);
            if (!object->is_fixed())
                flags[Index(object)] |= anchor_flag::Anchored;
            changed = true;
        }

        engine.changed = false;
        engine.MoveToEnd(object);
        EXPECT_EQ(engine.changed, changed);
        EXPECT_EQ(Order(), order);
        for (int k = 0; k < kObjects; ++k)
            EXPECT_EQ(objects[k]->anchor_flags, flags[k]) << "object " << k;
    }

    int Index(const gobject* object) const
    {
        for (int k = 0; k < kObjects; ++k)
            if (objects[k].Get() == object)
                return k;
        ADD_FAILURE() << "unknown object";
        return 0;
    }

    void Run(const Step& step)
    {
        gobject* target = objects[step.target].Get();
        switch (step.op)
        {
        case Op::Move: CheckRequeue(target); break;
        case Op::MoveNull: CheckRequeue(nullptr); break;
        case Op::Anchor: target->anchor_flags |= anchor_flag::Anchored; break;
        case Op::SetAnchored: target->set_anchored(true); break;
        case Op::CopyFlags: objects[step.other]->copy_words_to(*target); break;
        case Op::Add: engine.add(target); break;
        case Op::Remove: engine.objects.remove(target); break;
        case Op::Delete: target->set_state(object_state::Deleted); break;
        case Op::Undelete: target->set_state(object_state::Present); break;
        case Op::Save: target->save_flags(); break;
        case Op::SwapSaved: target->swap_saved_flags(); break;
        case Op::Swap:
            if (engine.objects.index_of(target) >= 0)
                engine.objects.move_to(target, std::max(0, engine.objects.index_of(objects[step.other].Get())));
            break;
        case Op::Twice: engine.objects.append(target); break;
        }
    }

    StepLog log;
    std::vector<KRGObject> objects;
    constraint_engine engine;
};

TEST(Requeue, EachRequeueMatchesThePlainWalk)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"a drag over lines and points",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Move, 0}, {Op::Move, 4}, {Op::Move, 4}, {Op::Move, 2}}},
        {"an object anchored directly between requeues",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Move, 4}, {Op::Anchor, 5}, {Op::Move, 3}, {Op::Move, 2}}},
        {"an object anchored through set_anchored",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Move, 4}, {Op::SetAnchored, 2}, {Op::Move, 5}}},
        {"anchors copied from a held object",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Move, 4}, {Op::CopyFlags, 5, 4}, {Op::Move, 3}}},
        {"a held object that enters the list after the last walk",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Move, 4}, {Op::Add, kOutside}, {Op::Move, 3}, {Op::Move, 2}}},
        {"the requeued object is new to the list",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Move, kOutside}, {Op::Move, 4}, {Op::Move, 2}}},
        {"a fixed object is requeued, then anchored",
         {{Op::Move, 2}, {Op::Move, 6}, {Op::Move, 3}, {Op::Anchor, 6}, {Op::Move, 4}, {Op::Move, 6}}},
        {"held points stay held",
         {{Op::Move, 0}, {Op::Move, 1}, {Op::Move, 2}, {Op::Anchor, 0}, {Op::Move, 3}, {Op::Move, 1}}},
        {"a deleted held object keeps its anchor until it is back",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Delete, 3}, {Op::Move, 4}, {Op::Move, 5}, {Op::Undelete, 3},
          {Op::Move, 2}, {Op::Move, 4}}},
        {"the last requeued object deleted and brought back",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Move, 4}, {Op::Delete, 4}, {Op::Undelete, 4}, {Op::Move, 5}}},
        {"anchors written back from saved flags",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Save, 3}, {Op::Move, 4}, {Op::Move, 5}, {Op::SwapSaved, 3},
          {Op::Move, 2}, {Op::Move, 4}}},
        {"the list reordered between requeues",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Move, 4}, {Op::Swap, 4, 2}, {Op::Move, 5}, {Op::Move, 4}}},
        {"objects taken out between requeues",
         {{Op::Move, 2}, {Op::Move, 3}, {Op::Move, 4}, {Op::Remove, 4}, {Op::Move, 5}, {Op::Remove, 2},
          {Op::Move, 3}, {Op::Move, 4}}},
        {"an object held twice in the list",
         {{Op::Move, 2}, {Op::Twice, 3}, {Op::Move, 4}, {Op::Move, 3}, {Op::Move, 5}, {Op::Move, 3}}},
        {"requeues of nothing",
         {{Op::Move, 2}, {Op::MoveNull}, {Op::Move, 3}, {Op::Move, 4}, {Op::MoveNull}, {Op::Anchor, 5},
          {Op::MoveNull}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene fresh;
        for (std::size_t k = 0; k < c.steps.size(); ++k)
        {
            SCOPED_TRACE("step " + std::to_string(k));
            fresh.Run(c.steps[k]);
        }
    }
}

// Long mixed sequences reach combinations the table does not list.
TEST(Requeue, LongMixedSequencesMatchThePlainWalk)
{
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Scene fresh;
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> pick(0, kObjects - 1);
        std::uniform_int_distribution<int> op(0, 40);
        for (int k = 0; k < 300 && !HasFailure(); ++k)
        {
            // Mostly requeues, as in a drag, with the other changes in between.
            const int o = op(random);
            const Op chosen = o < 28 ? Op::Move : static_cast<Op>(o - 28);  // 13 kinds
            fresh.Run({chosen, pick(random), pick(random)});
        }
    }
}

} // namespace

}  // namespace file_RequeueTest
