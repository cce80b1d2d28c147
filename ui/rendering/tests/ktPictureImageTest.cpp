// Pictures and plot boxes: a picture fills its box rotated and faded and picks over its whole
// rectangle; a plot box shows its panel, its fitted title and the plot in what is left; the
// plot window's OK is one undo step and its Cancel leaves the plot as it was.

#include "BoxTesting.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktBoxWindows.h"
#include "document/testing/BoxWindowDoubles.h"
#include "ui/rendering/ktBoxEditors.h"
#include "ui/rendering/ktPictureImage.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <vector>

namespace file_ktPictureImageTest
{
using box_testing::AnsweringRunner;
using box_testing::BoxDocument;

wxImage Filled(int w, int h, const wxColour& colour)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

// (100 - t) * 255 / 100 without alpha, (100 - t) * a / 100 with it, by hand.
TEST(MakeFadedPicture, FadesOrMakesTheAlphaByTheTransparency)
{
    wxImage withAlpha = Filled(4, 2, *wxRED);
    withAlpha.SetAlpha();
    std::fill_n(withAlpha.GetAlpha(), 8, static_cast<unsigned char>(200));
    const struct
    {
        const char* name;
        bool alpha;
        int transparency;
        int expected;
    } cases[] = {
        {"opaque, no alpha", false, 0, 255},  {"half, no alpha", false, 50, 127}, {"clear, no alpha", false, 100, 0},
        {"a third, no alpha", false, 33, 170}, {"opaque, alpha 200", true, 0, 200}, {"half, alpha 200", true, 50, 100},
        {"clear, alpha 200", true, 100, 0},    {"beyond 100 clamps", false, 150, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxImage faded = ktPictureImage::MakeFadedPicture(c.alpha ? withAlpha : Filled(4, 2, *wxRED),
                                                               wxSize(8, 6), c.transparency);
        ASSERT_TRUE(faded.IsOk());
        EXPECT_EQ(faded.GetWidth(), 8);
        EXPECT_EQ(faded.GetHeight(), 6);
        ASSERT_TRUE(faded.HasAlpha());
        EXPECT_EQ(faded.GetAlpha(0, 0), c.expected);
        EXPECT_EQ(faded.GetAlpha(7, 5), c.expected);
    }
    EXPECT_FALSE(ktPictureImage::MakeFadedPicture(wxImage(), wxSize(8, 6), 0).IsOk());
    EXPECT_FALSE(ktPictureImage::MakeFadedPicture(Filled(4, 2, *wxRED), wxSize(0, 6), 0).IsOk());
}

TEST(MakeFadedPicture, AMaskedPictureKeepsItsHoles)
{
    wxImage picture = Filled(2, 1, *wxRED);
    picture.SetRGB(1, 0, 0, 255, 0);
    picture.SetMaskColour(0, 255, 0);
    const wxImage faded = ktPictureImage::MakeFadedPicture(picture, wxSize(2, 1), 50);
    ASSERT_TRUE(faded.HasAlpha());
    EXPECT_EQ(faded.GetAlpha(0, 0), 127);
    EXPECT_EQ(faded.GetAlpha(1, 0), 0);
}

struct PictureBoxes : BoxDocument
{
    // Paints the box on a white 400 x 300 picture through the anti-aliased context, recording.
    wxImage Paint(ktItemImage& image, const std::shared_ptr<ktItem>& item, bool drawing = true)
    {
        wxBitmap bitmap(400, 300, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDCEx smooth(memory);
            smooth.SetUnderlyingDC(&memory);
            vnDC painter(&smooth);
            painter.drawing = drawing;
            painter.BeginRecording(kWholeItemTarget);
            image.Draw(&painter, &zoom, item);
            painter.EndRecording();
            recorded = painter.recorder;
        }
        return bitmap.ConvertToImage();
    }
    static bool IsWhite(const wxImage& picture, int x, int y)
    {
        return picture.GetRed(x, y) > 250 && picture.GetGreen(x, y) > 250 && picture.GetBlue(x, y) > 250;
    }
    vnShapeRecorder recorded;
};

// A 40 x 20 picture, red on the left and blue on the right, turned by 90 degrees into a box
// of 20 x 40 pixels: turned first, it fills the box with one colour above the other; scaled
// first, it would be 40 wide and spill out of the box.
TEST_F(PictureBoxes, ARotatedPictureIsTurnedBeforeItIsScaledToTheBox)
{
    wxImage picture = Filled(40, 20, *wxRED);
    picture.SetRGB(wxRect(20, 0, 20, 20), 0, 0, 255);
    // 1.9 x 3.9 mm: pixels (100, 50) to (119, 89), 20 x 40.
    const auto box = AddPicture(wxRealRect(10, 5, 1.9, 3.9), picture);
    ASSERT_TRUE(box);
    box->aspectRatio = 0;
    box->width = 1.9;
    box->height = 3.9;
    ktDisplayProperties properties = box->GetDisplayProperties();
    properties.SetAngleDegrees(90);
    box->SetDisplayProperties(properties);
    ktPictureImage image;
    const wxImage painted = Paint(image, box);

    const auto colourAt = [&](int x, int y) {
        return wxColour(painted.GetRed(x, y), painted.GetGreen(x, y), painted.GetBlue(x, y));
    };
    const wxColour top = colourAt(110, 55);
    const wxColour bottom = colourAt(110, 84);
    EXPECT_TRUE((top == *wxRED && bottom == wxColour(0, 0, 255)) || (top == wxColour(0, 0, 255) && bottom == *wxRED));
    EXPECT_EQ(colourAt(102, 55), colourAt(117, 55));
    EXPECT_TRUE(IsWhite(painted, 125, 70));
    EXPECT_EQ(recorded.GetTargetBounds(16), wxRect(100, 50, 20, 40));
}

// At 50 % red over white gives (255, 128, 128); at 100 % nothing shows, yet the whole box picks.
TEST_F(PictureBoxes, TransparencyFadesThePictureButNeverItsHitArea)
{
    const auto box = AddPicture(wxRealRect(10, 5, 20, 10), Filled(40, 20, *wxRED));
    ASSERT_TRUE(box);
    ktPictureImage image;
    for (const auto& [transparency, green] : {std::pair{0, 0}, std::pair{50, 128}, std::pair{100, 255}})
    {
        SCOPED_TRACE(transparency);
        ktDisplayProperties properties = box->GetDisplayProperties();
        properties.SetTransparency(transparency);
        box->SetDisplayProperties(properties);
        const wxImage painted = Paint(image, box);
        EXPECT_EQ(painted.GetRed(200, 100), 255);
        EXPECT_NEAR(painted.GetGreen(200, 100), green, 1);
        EXPECT_TRUE(recorded.HitTest(wxRect(101, 51, 1, 1), 16));
        EXPECT_TRUE(recorded.HitTest(wxRect(299, 149, 1, 1), 16));
    }
}

TEST_F(PictureBoxes, APictureTheStoreLacksDrawsNothingButKeepsItsHitArea)
{
    std::weak_ptr<ktItem> result;
    document->AddPicture(result, wxRealRect(10, 5, 20, 10));
    const auto box = result.lock();
    ASSERT_TRUE(box);
    ktPictureImage image;
    logDC.ClearCalls();
    dc.BeginRecording(kWholeItemTarget);
    image.Draw(&dc, &zoom, box);
    dc.EndRecording();
    EXPECT_TRUE(logDC.CallsStartingWith("DrawBitmap(").empty());
    EXPECT_EQ(dc.recorder.GetTargetBounds(16), wxRect(100, 50, 201, 101));
}

TEST_F(PictureBoxes, ActivatingAPictureMakesNoUndoStep)
{
    const auto box = AddPicture(wxRealRect(10, 5, 20, 10), Filled(40, 20, *wxRED));
    ASSERT_TRUE(box);
    ktPictureImage image;
    const std::size_t steps = StepCount();
    const auto target = image.GetTarget(box, wxRect(), 16);
    EXPECT_FALSE(target->Activate(document, &zoom));
    EXPECT_EQ(StepCount(), steps);
    EXPECT_EQ(document->GetEditDepth(), 0);
}

// --- plot boxes ---

// A plot window that keeps what it was asked to draw.
class DrawnPlot : public QuietPlotWindow
{
public:
    using QuietPlotWindow::QuietPlotWindow;
    void Draw(wxDC&, const wxRect& area, unsigned char alpha, double scale) override
    {
        areas.push_back(area);
        alphas.push_back(alpha);
        scales.push_back(scale);
    }
    std::vector<wxRect> areas;
    std::vector<int> alphas;
    std::vector<double> scales;
};

struct PlotBoxes : BoxDocument
{
    void TearDown() override
    {
        SetPlotWindowMaker(nullptr);
        BoxDocument::TearDown();
    }
    std::shared_ptr<ktPlotBox> Plot(const wxRealRect& rect, const wxString& title)
    {
        auto data = std::make_shared<ktPlotData>();
        const auto box = AddPlot(rect, data);
        ktDisplayProperties properties = box->GetDisplayProperties();
        ktPlotProperties look = properties.GetPlotProperties(box->GetDisplayKind());
        look.title = title;
        look.titleFont = wxFont(wxFontInfo(10));
        look.titleColour = wxColour(0, 0, 200);
        properties.SetPlotProperties(look);
        box->SetDisplayProperties(properties);
        return box;
    }
    void Draw(const std::shared_ptr<ktItem>& box)
    {
        logDC.ClearCalls();
        dc.BeginRecording(kWholeItemTarget);
        image.Draw(&dc, &zoom, box);
        dc.EndRecording();
    }
    ktPlotBoxImage image;
};

// The logging context measures 7 pixels a character and 13 high: "Speed" is 35 x 13, its margin
// trunc(13 / 10) = 1. The box's pixels (100, 50, 201, 101) less the 5-pixel frame inset are
// (105, 55, 191, 91); the title centred in the box at (100 + (201 - 35) / 2, 50 + 1) =
// (183, 51) takes 13 + 2 from the top of the plot.
TEST_F(PlotBoxes, APanelTheCentredTitleAndThePlotBelowIt)
{
    const auto box = Plot(wxRealRect(10, 5, 20, 10), "Speed");
    Draw(box);
    EXPECT_EQ(logDC.CallsStartingWith("DrawRectangle("), (std::vector<wxString>{"DrawRectangle(100, 50, 201, 101)"}));
    EXPECT_EQ(logDC.CallsStartingWith("DrawText("), (std::vector<wxString>{"DrawText(Speed, 183, 51)"}));
    EXPECT_EQ(box->GetPlotArea(), wxRect(105, 70, 191, 76));
    EXPECT_EQ(dc.recorder.GetTargetBounds(16), wxRect(100, 50, 201, 101));
    // The box's look reached the plot.
    EXPECT_EQ(box->GetPlot()->properties.title, "Speed");
}

TEST_F(PlotBoxes, PlotAreasByTitleAndSize)
{
    const struct
    {
        const char* name;
        wxRealRect rect;
        wxString title;
        bool validFont;
        wxRect area;
    } cases[] = {
        {"no title: the whole inner area", wxRealRect(10, 5, 20, 10), "", true, wxRect(105, 55, 191, 91)},
        {"unset title font: the whole inner area", wxRealRect(10, 5, 20, 10), "Speed", false, wxRect(105, 55, 191, 91)},
        // 8 x 6 pixels: the inset is held to 3, leaving no height.
        {"smaller than 10 pixels", wxRealRect(10, 5, 0.7, 0.5), "", true, wxRect(103, 53, 2, 0)},
        // 20 x 12 pixels: the 15-pixel band leaves nothing of the 2-pixel-high area.
        {"title higher than the area", wxRealRect(10, 5, 1.9, 1.1), "Speed", true, wxRect(105, 70, 10, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto box = Plot(c.rect, c.title);
        if (!c.validFont)
        {
            ktDisplayProperties properties = box->GetDisplayProperties();
            ktPlotProperties look = properties.GetPlotProperties(box->GetDisplayKind());
            look.titleFont = wxFont();
            properties.SetPlotProperties(look);
            box->SetDisplayProperties(properties);
        }
        Draw(box);
        EXPECT_EQ(box->GetPlotArea(), c.area);
    }
}

// 10 points at zoom factor 0.05 would be trunc(0.5) = 0 points.
TEST_F(PlotBoxes, ATitleAtASmallZoomKeepsAtLeastOnePoint)
{
    zoom.SetZoomAndPan(KRReal(0.05), s_vector(0, 0));
    const auto box = Plot(wxRealRect(10, 5, 400, 200), "Speed");
    Draw(box);
    EXPECT_EQ(logDC.CallsStartingWith("SetFont(1)").size(), 1u);
    EXPECT_DOUBLE_EQ(box->scale, 0.05);
}

TEST_F(PlotBoxes, TheRegisteredPlotDrawsInItsAreaWithTheFadeAndTheZoom)
{
    std::vector<std::shared_ptr<DrawnPlot>> made;
    SetPlotWindowMaker([&made](wxWindow*, int, const std::shared_ptr<ktPlotData>& data) {
        made.push_back(std::make_shared<DrawnPlot>(data));
        return made.back();
    });
    zoom.SetZoomAndPan(KRReal(2.0), s_vector(0, 0));
    const auto box = Plot(wxRealRect(10, 5, 20, 10), "");
    ktDisplayProperties properties = box->GetDisplayProperties();
    properties.SetTransparency(50);
    box->SetDisplayProperties(properties);
    ASSERT_EQ(made.size(), 1u);
    Draw(box);
    // At zoom 2 the box spans pixels (200, 100) to (600, 300): 401 x 201, less 5 a side.
    ASSERT_EQ(made[0]->areas.size(), 1u);
    EXPECT_EQ(made[0]->areas[0], wxRect(205, 105, 391, 191));
    EXPECT_EQ(made[0]->alphas[0], 127);
    EXPECT_DOUBLE_EQ(made[0]->scales[0], 2.0);
}

TEST_F(PlotBoxes, OkIsOneStepEditPlotAndCancelLeavesThePlotAsItWas)
{
    const auto box = Plot(wxRealRect(10, 5, 20, 10), "Speed");
    Draw(box);
    const std::shared_ptr<ktPlotData> before = box->GetPlot();
    const auto target = image.GetTarget(box, wxRect(), 16);

    wxString caption;
    wxSize plotSize;
    AnsweringRunner cancel([&](wxDialog& dialog) {
        auto& window = dynamic_cast<ktPlotEditDialog&>(dialog);
        caption = window.GetTitle();
        plotSize = window.GetPlotSize();
        // The user changes the plot on screen, then cancels.
        window.GetPlot()->properties.title = "Changed";
        window.GetPlot()->max = 99;
        return wxID_CANCEL;
    });
    document->Modify(false);
    const std::size_t steps = StepCount();
    EXPECT_FALSE(target->Activate(document, &zoom));
    EXPECT_EQ(cancel.runs, 1);
    EXPECT_EQ(caption, "Speed");
    EXPECT_EQ(plotSize, wxSize(201, 101));
    EXPECT_EQ(box->GetPlot(), before);
    EXPECT_EQ(box->GetPlot()->properties.title, "Speed");
    EXPECT_EQ(box->GetPlot()->max, 10);
    EXPECT_EQ(StepCount(), steps);
    EXPECT_FALSE(document->IsModified());

    AnsweringRunner ok([](wxDialog& dialog) {
        auto& window = dynamic_cast<ktPlotEditDialog&>(dialog);
        window.GetPlot()->properties.title = "Velocity";
        window.GetPlot()->max = 20;
        return wxID_OK;
    });
    EXPECT_FALSE(target->Activate(document, &zoom));
    EXPECT_EQ(StepCount(), steps + 1);
    EXPECT_EQ(LastStepName(), "Edit Plot");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(box->GetPlot()->max, 20);
    EXPECT_EQ(box->GetDisplayProperties().GetPlotProperties(box->GetDisplayKind()).title, "Velocity");
    // The next paint keeps the edited look.
    Draw(box);
    EXPECT_EQ(logDC.CallsStartingWith("DrawText("), (std::vector<wxString>{"DrawText(Velocity, 172, 51)"}));
}

TEST(PlotCaption, TheTitleOrWhatIsPlotted)
{
    ktPlotData plot;
    ktResult speed;
    speed.name = KRName(L"v");
    plot.AddResult(speed);
    ktResult height;
    height.name = KRName(L"h");
    plot.AddResult(height);
    plot.SetVariable(nullptr, KRName(L"t"));
    EXPECT_EQ(PlotCaption(plot), "Plot of v vs t, h vs t");
    plot.properties.title = "Flight";
    EXPECT_EQ(PlotCaption(plot), "Flight");
}
} // namespace file_ktPictureImageTest
