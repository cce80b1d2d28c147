// The program's own menu bar and panels offer the measurements, constraints, annotations and
// constructions the view can make: each entry of those menus and each button of those panels
// names a command of the view's table that handles that kind of event, and the command, sent
// as the frame hands it on, acts on the selection.

#include "ViewDocumentFixture.h"

#include "document/items/ktDistance.h"
#include "document/model/ktDocItemSet.h"
#include "ui/testing/LayoutNames.h"

#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace file_ktDrawViewMenusTest
{
using view_document_testing::ViewDocumentTest;

const ktDrawView::CommandEntry* FindEntry(const std::string& command)
{
    for (const ktDrawView::CommandEntry& entry : ktDrawView::GetCommandTable())
        if (entry.command && command == entry.command)
            return &entry;
    return nullptr;
}

TEST(ProgramMenus, EveryMeasurementOfferedReachesAHandlerOfTheView)
{
    struct Source
    {
        const char* file;
        const char* container;   // the menu or panel that offers them
        const char* objectClass;
        int events;
        std::size_t atLeast;
    };
    const Source sources[] = {
        {"kt_main_menubar.xrc", "CALCULATE_MENU", "wxMenuItem", ktDrawView::MenuCommand, 12},
        {"kt_main_menubar.xrc", "CONSTRAIN_MENU", "wxMenuItem", ktDrawView::MenuCommand, 25},
        {"kt_main_menubar.xrc", "CONSTRUCT_MENU", "wxMenuItem", ktDrawView::MenuCommand, 12},
        {"kt_main_menubar.xrc", "EXPORT_MENU", "wxMenuItem", ktDrawView::MenuCommand, 9},
        {"kt_panel_calculations.xrc", "wxID_PANEL_CALCULATIONS_AUI_DRAW", "wxButton", ktDrawView::ButtonCommand, 12},
        {"kt_panel_constraints.xrc", "wxID_PANEL_CONSTRAINTS_AUI", "wxButton", ktDrawView::ButtonCommand, 14},
        {"kt_panel_constructions.xrc", "wxID_PANEL_CONSTRUCTIONS_AUI", "wxButton", ktDrawView::ButtonCommand, 12},
    };
    for (const Source& source : sources)
    {
        SCOPED_TRACE(source.file);
        wxXmlDocument resource;
        ASSERT_TRUE(resource.Load(std::string(PLIMSY_RESOURCE_DIR "/") + source.file));
        const wxXmlNode* container = FindNamed(resource.GetRoot(), source.container);
        ASSERT_NE(container, nullptr);
        std::vector<std::string> commands;
        CollectNamed(container, source.objectClass, commands);
        EXPECT_GE(commands.size(), source.atLeast);
        for (const std::string& command : commands)
        {
            SCOPED_TRACE(command);
            const ktDrawView::CommandEntry* entry = FindEntry(command);
            ASSERT_NE(entry, nullptr) << "offered, but no command of the view";
            EXPECT_NE(entry->handler, nullptr);
            EXPECT_NE(entry->events & source.events, 0);
        }
    }
    // The Constrain, Construct and Calculate menus stand in this order between Edit and View.
    wxXmlDocument menus;
    ASSERT_TRUE(menus.Load(PLIMSY_RESOURCE_DIR "/kt_main_menubar.xrc"));
    std::vector<std::string> order;
    CollectNamed(menus.GetRoot(), "wxMenu", order);
    const auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("EDIT_MENU"), at("CONSTRAIN_MENU"));
    EXPECT_LT(at("CONSTRAIN_MENU"), at("CONSTRUCT_MENU"));
    EXPECT_LT(at("CONSTRUCT_MENU"), at("CALCULATE_MENU"));
    EXPECT_LT(at("CALCULATE_MENU"), at("VIEW_MENU"));
}

class MenusTest : public ViewDocumentTest
{
};

// The menu entry and the panel's button, each sent as the frame passes it to the document
// manager, measure the two selected points: sides of 3-4-5 and 5-12-13 triangles.
TEST_F(MenusTest, TheMenuEntryAndThePanelButtonMeasureTheSelectedPoints)
{
    ASSERT_NE(NewView(), nullptr);
    const auto a = document->AddPoint(s_point(1, 1), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(4, 5), KRReal(0.0)).lock();
    const auto c = document->AddPoint(s_point(9, 17), KRReal(0.0)).lock();
    ASSERT_TRUE(a && b && c);
    struct Case
    {
        wxEventType type;
        const char* command;
        std::shared_ptr<ktItem> from;
        std::shared_ptr<ktItem> to;
        double distance;
    };
    const Case cases[] = {
        {wxEVT_MENU, "CALC_DISTANCE_REAL", a, b, 5.0},
        {wxEVT_BUTTON, "CALC_DISTANCE_SYMBOLIC", c, b, 13.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        document->ClearSelection();
        c.from->SetSelected(true);
        c.to->SetSelected(true);
        const std::size_t steps = History();
        wxCommandEvent event(c.type, wxXmlResource::GetXRCID(c.command));
        EXPECT_TRUE(manager.ProcessEvent(event));
        EXPECT_EQ(History(), steps + 1);
        std::shared_ptr<ktDistanceMeasure> measure;
        for (const std::weak_ptr<ktItem>& item : Items())
            if (auto found = std::dynamic_pointer_cast<ktDistanceMeasure>(item.lock()))
                measure = found;
        ASSERT_TRUE(measure);
        EXPECT_NEAR(measure->GetNumericValue().value, c.distance, 1e-9);
        document->RemoveItem(measure);
    }
}
} // namespace file_ktDrawViewMenusTest
