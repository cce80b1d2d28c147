#include "ui/toolkit/wxGridEx.h"

#include "ui/testing/UITesting.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <gtest/gtest.h>

#include <memory>

namespace file_wxGridExTest {

namespace
{
// A grid in a shown frame, with values "r,c" in every cell.
class GridTest : public testing::Test
{
protected:
    GridTest() : frame_(new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(600, 400)))
    {
        grid_ = new wxGridEx(frame_, wxID_ANY);
        frame_->Show();
    }
    ~GridTest() override { frame_->Destroy(); }

    void Fill(int rows, int cols)
    {
        grid_->CreateGrid(rows, cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid_->SetCellValue(r, c, wxString::Format("%d,%d", r, c));
    }

    wxFrame* frame_;
    wxGridEx* grid_;
};

TEST_F(GridTest, ASelectedColumnCopiesAsLinesAndAsAnHtmlTable)
{
    Fill(3, 2);
    grid_->SelectCol(1);
    EXPECT_EQ(grid_->GetSelectionAsText(false), "0,1\n1,1\n2,1");
    EXPECT_EQ(grid_->GetSelectionAsText(true), "0,0\t0,1\n1,0\t1,1\n2,0\t2,1");
    const wxString cell = "<td align=\"left\" valign=\"center\">";
    EXPECT_EQ(grid_->GetSelectionAsHTML(), "<html>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\">\n"
                                           "<tr>\n"
                                           "<th align=\"center\" valign=\"bottom\">A</th>\n"
                                           "<th align=\"center\" valign=\"bottom\">B</th>\n"
                                           "</tr>\n"
                                           "<tr>\n" +
                                               cell + "0,1</td>\n</tr>\n<tr>\n" + cell + "1,1</td>\n</tr>\n<tr>\n" +
                                               cell + "2,1</td>\n</tr>\n</table>\n</body>\n</html>\n");
}

TEST_F(GridTest, HtmlCellsAreEscapedAndEmptyOnesAreNonBreakingSpaces)
{
    Fill(1, 3);
    grid_->SetCellValue(0, 0, "a<b & c");
    grid_->SetCellValue(0, 1, "");
    grid_->SetCellValue(0, 2, "\"><script>");
    grid_->SetColLabelValue(0, "x<y");
    grid_->SelectRow(0);
    const wxString html = grid_->GetSelectionAsHTML();
    EXPECT_TRUE(html.Contains(">a&lt;b &amp; c</td>"));
    EXPECT_TRUE(html.Contains(">&nbsp;</td>"));
    EXPECT_TRUE(html.Contains(">&quot;&gt;&lt;script&gt;</td>"));
    EXPECT_TRUE(html.Contains(">x&lt;y</th>"));
    grid_->ClearSelection();
    EXPECT_EQ(grid_->GetSelectionAsHTML(), "");
    EXPECT_EQ(grid_->GetSelectionAsText(false), "");
}

// A printout over a memory DC of one page's size, at the screen's resolution (scale 1).
struct PrintSetup
{
    explicit PrintSetup(wxGridEx* grid, int width = 400, int height = 300)
        : bitmap(width, height, 24), dc(bitmap), printout(grid, 16, "wxGridPrintout")
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(96, 96);
        printout.SetPageSizePixels(width, height);
        printout.OnPreparePrinting();
    }
    int LastPage()
    {
        int first = 0, last = 0, from = 0, to = 0;
        printout.GetPageInfo(&first, &last, &from, &to);
        EXPECT_EQ(first, 1);
        return last;
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
    wxGridPrintout printout;
};

TEST_F(GridTest, PagesRunAcrossColumnBandsFirst)
{
    // Printable: 400 - 100 wide, 300 - 100 high. Columns of 100 with row labels of 50: bands
    // start at 0, 2, 4 (three bands); rows of 40 under labels of 30: bands at 0 and 4.
    Fill(6, 6);
    grid_->SetRowLabelSize(50);
    grid_->SetColLabelSize(30);
    for (int c = 0; c < 6; ++c)
        grid_->SetColSize(c, 100);
    for (int r = 0; r < 6; ++r)
    {
        grid_->SetRowSize(r, 40);
        for (int c = 0; c < 6; ++c)
            grid_->SetCellBackgroundColour(r, c, wxColour(10 * r, 20 * c, 200));
    }
    PrintSetup setup(grid_);
    EXPECT_EQ(setup.printout.GetColumnBreaks(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(setup.printout.GetRowBreaks(), (std::vector<int>{0, 4}));
    EXPECT_EQ(setup.LastPage(), 6);

    // Page 4: the first column band of the second row band; its first cell is (4, 0).
    ASSERT_TRUE(setup.printout.OnPrintPage(4));
    setup.dc.SelectObject(wxNullBitmap);
    const wxImage page = setup.bitmap.ConvertToImage();
    const wxPoint inside(50 + 50 + 90, 50 + 30 + 35); // margin, labels, near the right of the cell
    EXPECT_EQ(wxColour(page.GetRed(inside.x, inside.y), page.GetGreen(inside.x, inside.y),
                       page.GetBlue(inside.x, inside.y)),
              wxColour(40, 0, 200));
    // The row labels are grey boxes.
    EXPECT_EQ(wxColour(page.GetRed(55, 50 + 30 + 35), page.GetGreen(55, 50 + 30 + 35), page.GetBlue(55, 50 + 30 + 35)),
              wxLIGHT_GREY_BRUSH->GetColour());
    EXPECT_FALSE(setup.printout.RenderPage(setup.dc, 7));
}

TEST_F(GridTest, AColumnWiderThanThePageGetsItsOwnBand)
{
    Fill(2, 3);
    grid_->SetRowLabelSize(50);
    grid_->SetColSize(0, 100);
    grid_->SetColSize(1, 1000);
    grid_->SetColSize(2, 100);
    PrintSetup setup(grid_);
    EXPECT_EQ(setup.printout.GetColumnBreaks(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(setup.LastPage(), 3);
}

TEST_F(GridTest, AnEmptyGridIsOnePage)
{
    grid_->CreateGrid(0, 0);
    PrintSetup setup(grid_);
    EXPECT_EQ(setup.LastPage(), 1);
    EXPECT_TRUE(setup.printout.OnPrintPage(1));
}

TEST_F(GridTest, PrintedValuesBreakAtLineFeedsAndWrapAtBlanks)
{
    Fill(2, 1);
    grid_->SetRowLabelSize(40);
    grid_->SetColLabelSize(30);
    grid_->SetColSize(0, 120);
    grid_->SetRowSize(0, 120);
    grid_->SetRowSize(1, 120);
    grid_->SetCellValue(0, 0, "first\nsecond");
    grid_->SetCellValue(1, 0, "many short words that cannot fit on one line of this cell");
    PrintSetup setup(grid_, 600, 500);
    ASSERT_TRUE(setup.printout.OnPrintPage(1));
    setup.dc.SelectObject(wxNullBitmap);
    const wxImage page = setup.bitmap.ConvertToImage();
    // Rows of the page with dark text pixels inside a cell.
    auto textLines = [&](int top) {
        int lines = 0;
        bool inLine = false;
        for (int y = top + 2; y < top + 118; ++y)
        {
            bool dark = false;
            for (int x = 50 + 40 + 3; x < 50 + 40 + 118; ++x)
                dark = dark || page.GetRed(x, y) < 128;
            if (dark && !inLine)
                ++lines;
            inLine = dark;
        }
        return lines;
    };
    EXPECT_EQ(textLines(50 + 30), 2);
    EXPECT_GE(textLines(50 + 30 + 120), 3);
    EXPECT_TRUE(page.SaveFile("GridPrintPage1.png", wxBITMAP_TYPE_PNG));
}

TEST_F(GridTest, RenderGridDrawsLabelsAndCells)
{
    Fill(3, 2);
    grid_->SetRowLabelSize(40);
    grid_->SetColLabelSize(25);
    wxBitmap bitmap(300, 200, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        grid_->RenderGrid(dc, 0, 0, 300, 200);
    }
    const wxImage image = bitmap.ConvertToImage();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // The column-label band and the row-label band take the button face colour somewhere.
    auto colourAt = [&](int x, int y) { return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)); };
    int faces = 0;
    for (int x = 41; x < 299; ++x)
        faces += colourAt(x, 12) == face;
    EXPECT_GT(faces, 50);
    // Cell texts are drawn in the cell area.
    int dark = 0;
    for (int y = 26; y < 200; ++y)
        for (int x = 41; x < 300; ++x)
            dark += image.GetRed(x, y) < 100;
    EXPECT_GT(dark, 10);
}

TEST_F(GridTest, PreviewOpensTheTablePreviewFrame)
{
    Fill(3, 2);
    wxPrintData data;
    grid_->Print(true, data);
    wxWindow* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetLabel() == "Table Print Preview")
            preview = window;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetName(), "frame");
    // The frame widens to its tool bar where that needs more than 600 pixels.
    EXPECT_EQ(preview->GetSize().y, 650);
    EXPECT_GE(preview->GetSize().x, 600);
    // Closing, as the user does, gives the other windows back.
    preview->Close(true);
}
} // namespace

}  // namespace file_wxGridExTest
