// What a user may try from the window's own menus and panels: every constraint, annotation,
// construction and measurement they offer, given with each of a set of selections of a small
// figure whenever the command shows as enabled. Each must make its items as one undo step or
// make nothing, never stop the program, and Undo must take the figure back to what it was.

#include "ModesFixture.h"

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "ui/testing/LayoutNames.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>
#include "engine/testing/DynamicType.h"

namespace file_ktMenuCommandsSweepTest
{
using Items = std::vector<std::shared_ptr<ktItem>>;

// The commands of the menus and panels that act on the selection, each once.
std::vector<std::string> OfferedCommands()
{
    struct Source
    {
        const char* file;
        const char* container;
        const char* objectClass;
    };
    const Source sources[] = {
        {"kt_main_menubar.xrc", "CONSTRAIN_MENU", "wxMenuItem"},
        {"kt_main_menubar.xrc", "CONSTRUCT_MENU", "wxMenuItem"},
        {"kt_main_menubar.xrc", "CALCULATE_MENU", "wxMenuItem"},
        {"kt_panel_constraints.xrc", "wxID_PANEL_CONSTRAINTS_AUI", "wxButton"},
        {"kt_panel_constructions.xrc", "wxID_PANEL_CONSTRUCTIONS_AUI", "wxButton"},
        {"kt_panel_calculations.xrc", "wxID_PANEL_CALCULATIONS_AUI_DRAW", "wxButton"},
    };
    std::vector<std::string> commands;
    std::set<std::string> seen;
    for (const Source& source : sources)
    {
        wxXmlDocument resource;
        if (!resource.Load(std::string(PLIMSY_RESOURCE_DIR "/") + source.file))
            continue;
        std::vector<std::string> named;
        CollectNamed(FindNamed(resource.GetRoot(), source.container), source.objectClass, named);
        for (const std::string& command : named)
            // The result-display switches and the output tab act on no selection.
            if (command.rfind("CALC_", 0) != 0 || command.find("_REAL") != std::string::npos ||
                command.find("_SYMBOLIC") != std::string::npos)
                if (seen.insert(command).second)
                    commands.push_back(command);
    }
    return commands;
}

// The dialogs a command opens (the locus's and the envelope's questions) are cancelled, as a
// user trying the entry out would cancel them.
class CancellingRunner : public ktModalRunner
{
public:
    CancellingRunner() : previous_(SetModalRunner(this)) {}
    ~CancellingRunner() override { SetModalRunner(previous_); }
    CancellingRunner(const CancellingRunner&) = delete;
    CancellingRunner& operator=(const CancellingRunner&) = delete;
    int Run(wxDialog&) override { return wxID_CANCEL; }

private:
    ktModalRunner* previous_;
};

class MenuSweepTest : public modes_testing::ModesTest
{
protected:
    CancellingRunner cancelling;

public:
    MenuSweepTest() { NewView(); }

    // Undo must bring back every kind of item, not only the stand-in's points.
    modes_testing::RealSnapshots snapshots;
    ~MenuSweepTest() override
    {
        if (view)
            view->PopAllModes();
    }

    bool Enabled(const std::string& command)
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command.c_str()));
        view->ProcessEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }

    // An item known by its class and its place: an undo reads the figure back as new items,
    // in an order of its own, so such keys outlive it where the items themselves do not.
    struct Key
    {
        std::string kind;
        s_point place;
    };

    static Key KeyOf(const std::shared_ptr<ktItem>& item)
    {
        Key key{DynamicType(item).name(), s_point()};
        item->GetLocation(key.place);
        return key;
    }

    void Select(const std::vector<Key>& keys)
    {
        document->ClearSelection();
        for (const Key& key : keys)
            for (const auto& item : document->GetItemSet()->GetItems())
            {
                const Key found = KeyOf(item);
                if (found.kind == key.kind && std::abs(found.place.x.value - key.place.x.value) < 1e-9 &&
                    std::abs(found.place.y.value - key.place.y.value) < 1e-9)
                {
                    item->SetSelected(true);
                    break;
                }
            }
        document->ItemsChanged();
    }

    std::size_t ItemCount() const { return document->GetItemSet()->GetItems().size(); }

    // The place of the current step in the history (0 for none): undone steps past it are
    // dropped by the next one.
    std::size_t Done() const
    {
        const wxList& commands = document->GetCommandProcessor()->GetCommands();
        wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
        std::size_t at = 0;
        for (auto node = commands.GetFirst(); node; node = node->GetNext())
        {
            ++at;
            if (node->GetData() == current)
                return at;
        }
        return 0;
    }
};

TEST_F(MenuSweepTest, EveryOfferedCommandMakesOneStepOrNothingAndUndoesCleanly)
{
    const std::vector<std::string> commands = OfferedCommands();
    ASSERT_GE(commands.size(), 45u);

    // A triangle with its sides, a circle through one corner, a point on nothing and a
    // segment apart: enough for every command to find a selection it takes. Built as one
    // step, so that undoing a command's step comes back to it.
    auto building = std::make_unique<ktDocEditGuard>(document, "Build");
    const auto a = AddPoint(0, 0);
    const auto b = AddPoint(4, 0);
    const auto c = AddPoint(1, 3);
    const auto ab = document->AddLineSegment(a, b).lock();
    const auto bc = document->AddLineSegment(b, c).lock();
    const auto ca = document->AddLineSegment(c, a).lock();
    const auto centre = AddPoint(-3, 1);
    const auto circle = document->AddCircle(centre, a).lock();
    const auto lone = AddPoint(6, 4);
    const auto d = AddPoint(5, -2);
    const auto e = AddPoint(8, -1);
    const auto de = document->AddLineSegment(d, e).lock();
    const auto tail = AddPoint(-6, -4);
    const auto u = document->AddVector(tail, AddPoint(-4, -4)).lock();
    const auto v = document->AddVector(tail, AddPoint(-6, -2)).lock();
    const auto w = document->AddVector(tail, AddPoint(-3, -1)).lock();
    ASSERT_TRUE(ab && bc && ca && circle && de && u && v && w);
    building->unchanged = 0;
    building.reset();
    const std::vector<Items> chosen = {
        {a},          {a, b},        {a, b, c},  {ab},         {ab, bc},     {ab, de},     {lone, ab},
        {circle},     {circle, lone}, {circle, ab}, {centre, circle}, {ab, bc, ca}, {a, b, c, lone}, {de, ab, c},
        {a, b, c, ab, bc, ca}, {u},    {u, v},        {u, v, w},  {w, u, v},
    };

    std::vector<std::vector<Key>> selections;
    for (const Items& items : chosen)
    {
        selections.emplace_back();
        for (const auto& item : items)
            selections.back().push_back(KeyOf(item));
    }

    std::set<std::string> ran;
    for (const std::string& command : commands)
        for (const std::vector<Key>& selection : selections)
        {
            SCOPED_TRACE(command + " on " + std::to_string(selection.size()) + " items");
            view->ReturnToSelectMode();
            Select(selection);
            Idle();
            ASSERT_EQ(Selected().size(), selection.size());
            if (!Enabled(command))
                continue;
            ran.insert(command);
            const std::size_t items = ItemCount();
            const std::size_t steps = Done();
            Menu(command.c_str());
            Idle();
            // Leaving an editor the command opened keeps the value it was given.
            view->ReturnToSelectMode();
            ASSERT_LE(Done(), steps + 1) << LastStepName();
            if (Done() == steps + 1)
            {
                const std::string step = LastStepName();
                wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
                manager.ProcessEvent(undo);
                EXPECT_EQ(ItemCount(), items) << "after undoing " << step;
                EXPECT_EQ(Done(), steps);
            }
            else
                EXPECT_EQ(ItemCount(), items);
        }
    // Each command found a selection it takes, but the exact calculations, which stay disabled
    // (a measurement is made as a number and turned exact), and the area under an arc, which
    // needs an arc of a function graph that no command makes yet.
    const auto neverEnabled = [](const std::string& command) {
        return command == "CONSTRUCT_AREA_UNDER_ARC" ||
               (command.rfind("CALC_", 0) == 0 && command.size() > 9 &&
                command.compare(command.size() - 9, 9, "_SYMBOLIC") == 0);
    };
    for (const std::string& command : commands)
        EXPECT_EQ(ran.count(command), neverEnabled(command) ? 0u : 1u) << command;
}
} // namespace file_ktMenuCommandsSweepTest
