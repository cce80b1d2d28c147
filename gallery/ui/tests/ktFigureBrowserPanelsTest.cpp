// The figure browser's display panels and main panel in a real window: pages built from
// records, their order, the grid layout, the detail page, the page stack and the painting.

#include "ktFigureBrowserTestSupport.h"

#include "gallery/store/ktRemoteFigureRepository.h"

#include <wx/gauge.h>

#include <string>
#include <vector>

namespace file_ktFigureBrowserPanelsTest
{

using namespace figure_browser_testing;
using Panel = Dialog::RepositoryObjectDisplayPanel;

class FigureBrowserPanels : public BrowserFixture
{
protected:
    std::vector<wxString> PageNames()
    {
        std::vector<wxString> names;
        for (const Panel* panel : Main().CurrentPage())
            names.push_back(panel->record->name);
        return names;
    }

    // A page of figures with pictures of the heights, named "F0", "F1", ...
    void AddFigurePage(const std::vector<int>& pictureHeights)
    {
        ktFigureList figures;
        for (size_t i = 0; i < pictureHeights.size(); ++i)
            figures.push_back(Figure(wxString::Format("F%zu", i), int(i) + 1, wxSize(120, pictureHeights[i])));
        ASSERT_TRUE(Main().AddPage({}, std::move(figures), false));
    }
};

// Counts its deletions: a destroyed panel must take its record with it.
int g_deletedFigures = 0;
struct CountedFigure : ktRepositoryFigure
{
    ~CountedFigure() override { ++g_deletedFigures; }
};

TEST_F(FigureBrowserPanels, AddPagePutsCategoriesFirstAndSortsEachListByNameWhenAsked)
{
    struct Case
    {
        bool sort;
        std::vector<wxString> names;
    };
    const Case cases[] = {
        // Equal names ignoring case keep their list order ("Eta" came before "eta").
        {true, {"Alpha", "beta", "Eta", "eta", "zeta"}},
        {false, {"beta", "Alpha", "zeta", "Eta", "eta"}},
    };
    for (const Case& c : cases)
    {
        ktCategoryList categories;
        categories.push_back(Category("beta"));
        categories.push_back(Category("Alpha"));
        ktFigureList figures;
        figures.push_back(Figure("zeta", 1));
        figures.push_back(Figure("Eta", 2));
        figures.push_back(Figure("eta", 3));
        ASSERT_TRUE(Main().AddPage(std::move(categories), std::move(figures), c.sort));
        EXPECT_EQ(c.names, PageNames()) << "sort " << c.sort;
        const Dialog::MainPanel::Page& page = Main().CurrentPage();
        EXPECT_EQ(Panel::kCategoryPanel, page[0]->GetKind());
        EXPECT_EQ(Panel::kCategoryPanel, page[1]->GetKind());
        EXPECT_EQ(Panel::kFigurePanel, page[2]->GetKind());
        EXPECT_EQ(page[2]->record.get(), page[2]->GetFigure());
        EXPECT_EQ(nullptr, page[2]->GetCategory());
        EXPECT_EQ(page[0]->record.get(), page[0]->GetCategory());
        EXPECT_TRUE(Main().PopPage(true));
    }
}

TEST_F(FigureBrowserPanels, NameLabelsShowTheirTextsAsTheyAreWithTheCountOnlyWhenCounted)
{
    struct Case
    {
        const char* name;
        int numFigures;
        const char* shown;
    };
    const Case cases[] = {
        {"Shapes", -1, "Shapes"},
        {"Shapes", -2, "Shapes"},
        {"Shapes", 0, "Shapes (0)"},
        {"Shapes", 12, "Shapes (12)"},
        // Library and service texts are plain text: no mnemonic, no markup.
        {"Lines & <b>Angles</b>", -1, "Lines & <b>Angles</b>"},
    };
    ktCategoryList categories;
    for (const Case& c : cases)
        categories.push_back(Category(c.name, c.numFigures));
    ktFigureList figures;
    figures.push_back(Figure("Tom & <i>Jerry</i>"));
    Main().AddPage(std::move(categories), std::move(figures), false);
    const Dialog::MainPanel::Page& page = Main().CurrentPage();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        wxString shown = page[i]->nameLink->GetLabelText();
        shown.Replace("\n", " ");
        EXPECT_EQ(cases[i].shown, shown) << i;
        EXPECT_EQ(Dialog::TextLink::kInertLink, page[i]->nameLink->kind);
        EXPECT_EQ(17, page[i]->nameLink->GetFont().GetPointSize());
    }
    EXPECT_EQ("Tom & <i>Jerry</i>", page.back()->nameLink->GetLabelText());
    EXPECT_EQ(Dialog::s_nameFont, page.back()->nameLink->GetFont());
}

TEST_F(FigureBrowserPanels, PanelsTakeTheirSizesFromTheirPicturesAndLabels)
{
    const wxSize folder = Dialog::PictureSize(Dialog::GetSharedBitmap(Dialog::kFolderBitmap));
    const wxSize sign = Dialog::PictureSize(Dialog::GetSharedBitmap(Dialog::kCutBitmap));
    // The pictures came through the archive.
    ASSERT_EQ(wxSize(48, 40), folder);
    ASSERT_GT(sign.x, 0);

    ktCategoryList categories;
    categories.push_back(Category("Short", -1));
    categories.push_back(Category("A category whose name is far too long to fit in one line of the panel", -1));
    ktFigureList figures;
    figures.push_back(Figure("Tri", 1, wxSize(120, 90)));
    figures.push_back(Figure("A figure whose name runs on for a good many words indeed", 2, wxSize(120, 90)));
    // A picture that did not decode counts as 0 x 0.
    figures.push_back(Figure("Blank", 3, wxSize(0, 0)));
    Main().AddPage(std::move(categories), std::move(figures), false);
    const Dialog::MainPanel::Page& page = Main().CurrentPage();

    const wxSize shortLabel = page[0]->nameLink->GetSize();
    EXPECT_EQ(wxSize(std::max(folder.x + 10, sign.x + 5 + shortLabel.x), folder.y + shortLabel.y + 20),
              page[0]->GetSize());
    EXPECT_EQ(wxPoint((page[0]->GetClientSize().x - shortLabel.x) / 2, 5), page[0]->nameLink->GetPosition());
    const wxSize longCategory = page[1]->nameLink->GetSize();
    EXPECT_LE(longCategory.x, 250);
    EXPECT_GT(longCategory.y, shortLabel.y);

    for (size_t i = 2; i < page.size(); ++i)
    {
        const Panel& figure = *page[i];
        const wxSize label = figure.nameLink->GetSize();
        const int pictureHeight = Dialog::PictureSize(figure.record->picture).y;
        EXPECT_EQ(wxSize(250, pictureHeight + 30 + label.y), figure.GetSize()) << i;
        EXPECT_EQ(wxPoint(5, 5), figure.nameLink->GetPosition());
        EXPECT_LE(label.x, 245);
    }
    EXPECT_GT(page[3]->nameLink->GetSize().y, page[2]->nameLink->GetSize().y) << "the long name wraps";
    EXPECT_EQ(30 + page[4]->nameLink->GetSize().y, page[4]->GetSize().y);
}

TEST_F(FigureBrowserPanels, LayoutPageCentresTheGridAndMakesEveryPanelOfARowAsTallAsItsTallest)
{
    // Short enough that the page scrolls, so that its virtual height shows.
    SetMainClientWidth(733, 300);
    AddFigurePage({90, 150, 60});
    Main().LayoutPage();
    EXPECT_EQ(wxPoint(0, 60), Main().GetPosition());
    EXPECT_EQ(wxSize(dialog->GetClientSize().x, dialog->GetClientSize().y - 100), Main().GetSize());

    const Dialog::MainPanel::Page& page = Main().CurrentPage();
    // cols = (733 - 40) / 250 = 2, cell = 693 / 2 = 346, x = (346 - 250) / 2 + 20 = 68.
    const int label = page[0]->nameLink->GetSize().y;
    const int firstRow = 150 + 30 + label;
    EXPECT_EQ(wxRect(68, 20, 250, firstRow), page[0]->GetRect());
    EXPECT_EQ(wxRect(414, 20, 250, firstRow), page[1]->GetRect());
    const int secondY = 20 + firstRow + 10;
    EXPECT_EQ(wxRect(68, secondY, 250, 60 + 30 + label), page[2]->GetRect());
    EXPECT_EQ(secondY + page[2]->GetSize().y + 20, Main().GetVirtualSize().y);
}

TEST_F(FigureBrowserPanels, APageOfMixedPanelsTakesTheWidestWidthWithLabelsRecentred)
{
    ktCategoryList categories;
    categories.push_back(Category("Polygons and other many-sided shapes", 4));
    ktFigureList figures;
    figures.push_back(Figure("Hexagon", 1));
    Main().AddPage(std::move(categories), std::move(figures), true);
    const int categoryWidth = Main().CurrentPage()[0]->GetSize().x;
    Main().LayoutPage();
    const int widest = std::max(250, categoryWidth);
    for (const Panel* panel : Main().CurrentPage())
    {
        EXPECT_EQ(widest, panel->GetSize().x);
        EXPECT_EQ(wxPoint((widest - panel->nameLink->GetSize().x) / 2, 5), panel->nameLink->GetPosition());
    }
}

TEST_F(FigureBrowserPanels, AMainPanelNarrowerThanOnePanelStillLaysOutOneColumn)
{
    // The usable width (client width - 40) holds no 250-pixel panel: at least one column.
    SetMainClientWidth(150);
    AddFigurePage({50, 70});
    Main().LayoutPage();
    const Dialog::MainPanel::Page& page = Main().CurrentPage();
    EXPECT_EQ(wxPoint(20, 20), page[0]->GetPosition());
    EXPECT_EQ(wxPoint(20, 20 + page[0]->GetSize().y + 10), page[1]->GetPosition());
}

TEST_F(FigureBrowserPanels, TheDetailPageShowsNameHeaderPictureAndFooter)
{
    const int clientWidth = Main().GetClientSize().x;
    auto figure = Figure("Circle through three points", 4, wxSize(200, 150));
    figure->header = "Given three points not on one line, the circle through them is unique. " + wxString('x', 10) +
                     " and more words follow so that the header must wrap inside the panel width here.";
    figure->footer = "Footer & <notes>";
    ASSERT_TRUE(Main().ShowFigureDetail(std::move(figure)));
    Main().LayoutPage();

    ASSERT_EQ(1u, Main().CurrentPage().size());
    auto& detail = static_cast<Dialog::FigureDetailDisplayPanel&>(*Main().CurrentPage()[0]);
    EXPECT_EQ(Panel::kDetailPanel, detail.GetKind());
    EXPECT_FALSE(detail.IsSelected());
    const int width = clientWidth - 40;
    const wxRect name = detail.nameLink->GetRect();
    EXPECT_EQ(wxPoint(5 + (width - 10 - name.width) / 2, 5), name.GetPosition());
    const wxRect header = detail.headerText->GetRect();
    EXPECT_EQ(wxPoint(0, name.GetBottom() + 1 + 5), header.GetPosition());
    EXPECT_LE(header.width, width - 10);
    EXPECT_GT(header.height, detail.footerText->GetSize().y) << "the header wraps";
    const wxRect footer = detail.footerText->GetRect();
    EXPECT_EQ(wxPoint(0, header.GetBottom() + 1 + 150 + 20), footer.GetPosition());
    EXPECT_EQ("Footer & <notes>", detail.footerText->GetLabelText());
    EXPECT_EQ(wxRect(20, 20, width, footer.GetBottom() + 1 + 10), detail.GetRect());
}

TEST_F(FigureBrowserPanels, ADetailPageTallerThanTheMainPanelIsNarrowedForTheScrollBar)
{
    const int clientWidth = Main().GetClientSize().x;
    ASSERT_TRUE(Main().ShowFigureDetail(Figure("Tall", 5, wxSize(300, 1200))));
    Main().LayoutPage();
    const Panel& detail = *Main().CurrentPage()[0];
    EXPECT_GT(detail.GetSize().y, Main().GetSize().y - 20);
    EXPECT_EQ(clientWidth - 40 - 20, detail.GetSize().x);
}

TEST_F(FigureBrowserPanels, ThePageStackKeepsItsFirstPageUnlessForcedAndClearsTheCutPanel)
{
    EXPECT_FALSE(Main().ShowCurrentPage(true));
    EXPECT_FALSE(Main().PopToRoot());
    EXPECT_FALSE(Main().PopPage(false));
    EXPECT_FALSE(Main().ShowFigureDetail(nullptr));
    EXPECT_TRUE(Main().pages.empty());

    AddFigurePage({50});
    EXPECT_FALSE(Main().PopPage(false));
    ASSERT_EQ(1u, Main().pages.size());
    Panel* home = Main().CurrentPage()[0];

    g_deletedFigures = 0;
    ktFigureList counted;
    counted.push_back(std::make_unique<CountedFigure>());
    counted.push_back(std::make_unique<CountedFigure>());
    Main().AddPage({}, std::move(counted), false);
    EXPECT_FALSE(home->IsShown()) << "only the top page shows";
    dialog->cutPanel = Main().CurrentPage()[1];
    EXPECT_TRUE(Main().CurrentPage()[1]->IsCut());
    EXPECT_TRUE(Main().PopPage(false));
    EXPECT_EQ(nullptr, dialog->cutPanel);
    EXPECT_EQ(2, g_deletedFigures) << "the panels deleted their records";
    EXPECT_TRUE(home->IsShown());
    EXPECT_EQ(std::vector<bool>{true}, Main().pageValid);

    AddFigurePage({50});
    dialog->cutPanel = Main().CurrentPage()[0];
    ASSERT_TRUE(Main().ShowFigureDetail(Figure("Detail")));
    Main().pageValid[1] = false;
    EXPECT_TRUE(Main().PopToRoot());
    ASSERT_EQ(1u, Main().pages.size());
    EXPECT_EQ(home, Main().CurrentPage()[0]);
    EXPECT_EQ(std::vector<bool>{true}, Main().pageValid);
    EXPECT_EQ(nullptr, dialog->cutPanel);
    EXPECT_TRUE(home->IsShown());

    EXPECT_TRUE(Main().PopPage(true));
    EXPECT_TRUE(Main().pages.empty());
    EXPECT_TRUE(Main().pageValid.empty());
}

TEST_F(FigureBrowserPanels, InServiceModeTheGaugeEndsAt100AfterAPagesLastPanel)
{
    wxGauge& gauge = *dialog->bottomPanel->gauge;
    ktCategoryList categories;
    categories.push_back(Category("Remote"));
    Main().AddPage(std::move(categories), {}, true);
    EXPECT_EQ(0, gauge.GetValue()) << "library mode leaves the gauge alone";

    dialog->remoteStore->orbexMode = true;
    categories.push_back(Category("Remote"));
    ktFigureList figures;
    figures.push_back(Figure("One"));
    figures.push_back(Figure("Two"));
    Main().AddPage(std::move(categories), std::move(figures), true);
    EXPECT_EQ(100, gauge.GetValue());
    gauge.SetValue(0);
    Main().ShowFigureDetail(Figure("Three"));
    EXPECT_EQ(100, gauge.GetValue());
}

// What the panels paint: fills of the selected and cut panels, and the main panel's frame.
class FigureBrowserPainting : public FigureBrowserPanels
{
protected:
    // Left of the picture's frame, below the name.
    template <class Painted>
    static wxColour FillOf(Painted& panel)
    {
        const wxImage picture = PaintedPicture(panel);
        return PixelOf(picture, wxPoint(4, picture.GetHeight() - 6));
    }
    static Dialog::FigureDisplayPanel& AsFigure(Panel& panel)
    {
        return dynamic_cast<Dialog::FigureDisplayPanel&>(panel);
    }
};

TEST_F(FigureBrowserPainting, SelectedAndCutPanelsAreFilledTheCutColourWinning)
{
    ktCategoryList categories;
    categories.push_back(Category("Triangles", 12, 11));
    categories.push_back(Category("Circles", 0, 12));
    categories.push_back(Category("Quadrilaterals", -1, 13));
    ktFigureList figures;
    figures.push_back(Figure("Euler line", 1, wxSize(160, 110)));
    figures.push_back(Figure("Nine-point circle", 2, wxSize(140, 140)));
    figures.push_back(Figure("Incircle and excircles of a triangle", 3, wxSize(180, 100)));
    figures.push_back(Figure("Pedal triangle", 4, wxSize(150, 90)));
    Main().AddPage(std::move(categories), std::move(figures), true);
    dialog->topPanel->crumbs->AddCrumb("Home", Dialog::TextLink::kCrumbLink, 0, 0);
    dialog->topPanel->crumbs->AddCrumb("Triangle centres", Dialog::TextLink::kCrumbLink, 7, -1);
    dialog->LayoutPanels();

    const Dialog::MainPanel::Page& page = Main().CurrentPage();
    ASSERT_EQ(7u, page.size());
    Panel& circles = *page[0];
    Panel& euler = *page[3];
    Panel& incircle = *page[4];
    Panel& plain = *page[5];
    dialog->selectedFigure = euler.GetFigure();
    dialog->cutPanel = &circles;
    EXPECT_EQ(wxColour(100, 100, 150), FillOf(AsFigure(euler)));
    EXPECT_EQ(wxColour(200, 200, 200), FillOf(dynamic_cast<Dialog::CategoryDisplayPanel&>(circles)));
    EXPECT_EQ(wxColour(255, 255, 255), FillOf(AsFigure(plain)));
    EXPECT_EQ(wxColour(200, 200, 200), circles.nameLink->GetBackgroundColour());
    KeepScreenshot(ScreenPictureOf(*dialog), "figure_browser_page.png");

    // Cut wins over selected.
    dialog->selectedFigure = incircle.GetFigure();
    dialog->cutPanel = &incircle;
    EXPECT_EQ(wxColour(200, 200, 200), FillOf(AsFigure(incircle)));
}

TEST_F(FigureBrowserPainting, TheMainPanelsFrameScrollsWithThePanels)
{
    AddFigurePage({150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150});
    Main().LayoutPage();
    const Dialog::MainPanel::Page& page = Main().CurrentPage();
    ASSERT_GT(Main().GetVirtualSize().y, Main().GetClientSize().y);
    // Between the first two panels of the first row, on the frame's top edge.
    const int gap = (page[0]->GetRect().GetRight() + page[1]->GetPosition().x) / 2;
    const wxColour frame(140, 140, 140);
    const wxPoint top(gap, 10);
    EXPECT_EQ(frame, PixelOf(PaintedPicture(Main()), top));

    // Three scroll units of 7 pixels: the frame's top edge leaves the window.
    Main().Scroll(0, 3);
    const wxImage scrolled = PaintedPicture(Main());
    EXPECT_EQ(wxColour(255, 255, 255), PixelOf(scrolled, top));
    EXPECT_EQ(frame, PixelOf(scrolled, wxPoint(10, 100))) << "the frame's left side";
}

} // namespace file_ktFigureBrowserPanelsTest
