// The math item's picture on a real context: its formula centred on the item's position, laid
// out twice as large at zoom 2, left out when it lies outside a clipping context, and nothing
// for anything but a math item. The image's formula-display side answers the display's
// defaults.

#include "RenderingFixture.h"

#include "document/items/ktMath2D.h"
#include "document/items/ktPoint.h"
#include "engine/core/Builders.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktMath2DImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <memory>

namespace file_ktMath2DImageTest {

using namespace rendering_testing;
using algebra_building::Int;
using algebra_building::Var;

struct MathItems : RendererTest
{
    wxBitmap bitmap{400, 300, 24};
    wxMemoryDC memory{bitmap};
    vnDC dc{&memory};
    ktZoom zoom;
    std::shared_ptr<ktMath2D> math;

    void SetUp() override
    {
        RendererTest::SetUp();
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        dc.clipRect = wxRect(0, 0, 400, 300);
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        math = std::make_shared<ktMath2D>(s_point(1, 1), SymExpression(Var(L"abc") * Var(L"abc") + Int(12)));
    }
    void TearDown() override
    {
        math.reset();
        RendererTest::TearDown();
    }
    wxRect Drawn(const std::weak_ptr<ktItem>& item)
    {
        dc.recorder.Begin(kWholeItemTarget);
        ktMath2DImage().Draw(&dc, &zoom, item);
        dc.recorder.End();
        return dc.recorder.GetTargetBounds(ktMath2DTargetId::Formula);
    }
};

TEST_F(MathItems, TheFormulaIsCentredOnThePositionAndGrowsWithTheZoom)
{
    const wxRect normal = Drawn(math);
    ASSERT_FALSE(normal.IsEmpty());
    const wxPoint at = zoom.WorldToScreenPixel(s_point(1, 1));
    EXPECT_NEAR(normal.GetLeft() + normal.GetWidth() / 2.0, at.x, 1.5);
    EXPECT_NEAR(normal.GetTop() + normal.GetHeight() / 2.0, at.y, 1.5);

    // At zoom 2 the font has twice the point size and the strokes twice the width: the formula
    // is about twice as large (a font's line height does not scale exactly).
    zoom.SetZoom(2.0, zoom.GetViewCentre());
    ASSERT_DOUBLE_EQ(zoom.GetZoomFactor().value, 2.0);
    const wxRect large = Drawn(math);
    ASSERT_FALSE(large.IsEmpty());
    EXPECT_NEAR(large.GetWidth(), 2.0 * normal.GetWidth(), 0.2 * normal.GetWidth());
    EXPECT_NEAR(large.GetHeight(), 2.0 * normal.GetHeight(), 0.2 * normal.GetHeight());
    // The item itself is untouched by the drawing.
    s_point position;
    math->GetPosition(position);
    EXPECT_DOUBLE_EQ(position.x.value, 1.0);
    EXPECT_DOUBLE_EQ(math->GetPosition().y.value, 1.0);
}

TEST_F(MathItems, OutsideTheWindowAClippingContextRecordsNothing)
{
    math->SetPosition(s_point(500, 500));
    dc.clipToVisible = true;
    EXPECT_TRUE(Drawn(math).IsEmpty());
    // Without clipping the formula is laid out and recorded where it lies.
    dc.clipToVisible = false;
    EXPECT_FALSE(Drawn(math).IsEmpty());
}

TEST_F(MathItems, NothingIsDrawnForAnythingButAMathItem)
{
    LoggingDC log;
    vnDC logged(&log);
    ktMath2DImage image;
    const auto point = std::make_shared<ktPoint>(KRGObject());
    image.Draw(nullptr, &zoom, math);
    image.Draw(&logged, nullptr, math);
    image.Draw(&logged, &zoom, std::weak_ptr<ktItem>());
    image.Draw(&logged, &zoom, point);
    EXPECT_TRUE(log.Calls().empty());
    EXPECT_EQ(image.GetDefaultTargetId(), -1);
}

TEST_F(MathItems, TheImagesFormulaDisplayAnswersTheDisplaysDefaults)
{
    ktMath2DImage image;
    MathDisplaySystem& display = image;
    EXPECT_EQ(display.FractionGap(0), 3);
    EXPECT_EQ(display.FractionOverhang(0), 3);
    EXPECT_EQ(display.FractionHitMargin(0), 2);
    EXPECT_EQ(display.ScriptOverlap(0), 5);
    EXPECT_EQ(display.ArrayRowGap(0), 10);
    EXPECT_EQ(display.ArrayColumnGap(0), 10);
    EXPECT_EQ(display.SumSignHeight(0), 15);
    EXPECT_EQ(display.IntegralSignHeight(0), 15);
}

} // namespace file_ktMath2DImageTest
