#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktItems.h"
#include "engine/core/SymScalar.h"
#include "engine/solver/CircVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/rendering/ktZoom.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace file_ktItemImageTest {

using rendering_testing::kIconSide;
using rendering_testing::RendererTest;

// The base's behaviour, seen through an image that counts what reaches Draw.
class CountingImage : public ktItemImage
{
public:
    void Draw(vnDC* /*dc*/, ktZoom* /*zoom*/, const std::weak_ptr<ktItem>& item) override
    {
        ++draws;
        drawn = item;
    }
    int draws = 0;
    std::weak_ptr<ktItem> drawn;
};

std::shared_ptr<ktPoint> SelectablePoint()
{
    return std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(1, 2))));
}

// An annotation that also claims to be a constraint: the annotation's icon wins.
class ConstrainingAnnotation : public ktAngleAnnotation
{
public:
    int GetConstraintKind() const override { return ktConstraintKind::Valued; }
    bool GetConstraintFlag() const override { return true; }
};

std::shared_ptr<ktItem> RealMeasurement()
{
    auto measure = std::make_shared<ktAngleMeasure>();
    measure->valueMode = ktValueMode::Real;
    return measure;
}

std::shared_ptr<ktItem> UnlockedConstraint()
{
    auto constraint = std::make_shared<ktAngleConstraint>();
    constraint->SetConstraintFlag(true);
    return constraint;
}

// The colour of the icon's centre pixel, or an unset colour for an empty icon.
wxColour IconColour(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return wxColour();
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(kIconSide / 2, kIconSide / 2), image.GetGreen(kIconSide / 2, kIconSide / 2),
                    image.GetBlue(kIconSide / 2, kIconSide / 2));
}

wxColour ColourOf(const char* file)
{
    for (const auto& icon : rendering_testing::kIcons)
        if (std::string(icon.name) == file)
            return icon.colour;
    return wxColour();
}

TEST_F(RendererTest, TheStateIconFollowsTheItemsState)
{
    const struct
    {
        const char* name;
        std::shared_ptr<ktItem> item;
        const char* file;
    } cases[] = {
        {"real measurement", RealMeasurement(), "art_measurement.png"},
        {"symbolic measurement", std::make_shared<ktAngleMeasure>(), "art_measurement_symbolic.png"},
        {"annotation", std::make_shared<ktAngleAnnotation>(), "art_annotation.png"},
        {"annotation that is also a constraint", std::make_shared<ConstrainingAnnotation>(), "art_annotation.png"},
        {"locked constraint", std::make_shared<ktAngleConstraint>(), "art_constraint.png"},
        {"unlocked constraint", UnlockedConstraint(), "art_constraint_unlocked.png"},
        {"point", std::make_shared<ktPoint>(), nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxBitmap bitmap = ktItemImage::GetStateBitmap(*c.item);
        if (!c.file)
        {
            EXPECT_FALSE(bitmap.IsOk());
            continue;
        }
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetWidth(), kIconSide);
        EXPECT_EQ(IconColour(bitmap), ColourOf(c.file));
    }
}

TEST_F(RendererTest, AnIconThatCannotBeReadIsEmpty)
{
    const ktArchiveResourceLocator missing(wxS("/nonexistent/plimsy/res.zip"));
    RegisterResourceLocator(&missing);
    EXPECT_FALSE(ktItemImage::GetStateBitmap(*UnlockedConstraint()).IsOk());
    RegisterResourceLocator(nullptr);
    EXPECT_FALSE(ktItemImage::GetStateBitmap(*UnlockedConstraint()).IsOk());
}

// The icons are read once per location: an archive gone after the first read still shows its
// icons, and a locator of another archive shows that archive's own.
TEST_F(RendererTest, AnIconIsReadOncePerLocation)
{
    const wxString first = rendering_testing::TemporaryArchivePath();
    const wxString second = rendering_testing::TemporaryArchivePath();
    rendering_testing::WriteIconArchive(first, wxColour(10, 20, 30));
    rendering_testing::WriteIconArchive(second, wxColour(40, 50, 60));
    const ktArchiveResourceLocator firstLocator(first);
    const ktArchiveResourceLocator secondLocator(second);

    RegisterResourceLocator(&firstLocator);
    EXPECT_EQ(IconColour(ktItemImage::GetStateBitmap(*UnlockedConstraint())), wxColour(10, 20, 30));
    ASSERT_TRUE(wxRemoveFile(first));
    EXPECT_EQ(IconColour(ktItemImage::GetStateBitmap(*UnlockedConstraint())), wxColour(10, 20, 30));
    EXPECT_FALSE(ktItemImage::GetStateBitmap(*RealMeasurement()).IsOk()) << "never read before the archive went";

    RegisterResourceLocator(&secondLocator);
    EXPECT_EQ(IconColour(ktItemImage::GetStateBitmap(*UnlockedConstraint())), wxColour(40, 50, 60));
    EXPECT_EQ(IconColour(ktItemImage::GetStateBitmap(*RealMeasurement())), wxColour(40, 50, 60));
    wxRemoveFile(second);
}

// A drawing context over a bitmap, recording under target 1.
struct RecordingView
{
    RecordingView() : bitmap(200, 100), memory(bitmap), dc(&memory) { dc.BeginRecording(1); }
    wxRect Recorded()
    {
        dc.EndRecording();
        return dc.recorder.GetTargetBounds(1);
    }

    wxBitmap bitmap;
    wxMemoryDC memory;
    vnDC dc;
};

TEST_F(RendererTest, TheStateIconStandsBesideTheLabel)
{
    const struct
    {
        const char* name;
        bool markup;
        std::shared_ptr<ktItem> item;
        wxRect label;
        wxRect laidOut;
        wxPoint icon; // (-1, -1): no icon drawn
    } cases[] = {
        {"markup hidden, unlocked constraint", false, UnlockedConstraint(), {10, 10, 30, 10}, {10, 10, 48, 16}, {41, 10}},
        {"markup hidden, locked constraint", false, std::make_shared<ktAngleConstraint>(), {10, 10, 30, 10},
         {10, 10, 30, 10}, {-1, -1}},
        {"markup hidden, measurement", false, std::make_shared<ktAngleMeasure>(), {10, 10, 30, 10}, {10, 10, 30, 10},
         {-1, -1}},
        {"markup shown, locked constraint", true, std::make_shared<ktAngleConstraint>(), {10, 10, 30, 10},
         {10, 10, 48, 16}, {41, 10}},
        {"markup shown, label higher than the icon", true, std::make_shared<ktAngleMeasure>(), {10, 10, 30, 20},
         {10, 10, 48, 20}, {41, 12}},
        {"markup shown, label as high as the icon", true, std::make_shared<ktAngleAnnotation>(), {0, 0, 5, 16},
         {0, 0, 23, 16}, {6, 0}},
        {"markup shown, point", true, std::make_shared<ktPoint>(), {10, 10, 30, 10}, {10, 10, 30, 10}, {-1, -1}},
    };
    CountingImage image;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetShowMarkup(c.markup);
        RecordingView view;
        wxRect rect = c.label;
        image.LayOutStateIcon(&view.dc, *c.item, rect);
        EXPECT_EQ(rect, c.laidOut);
        const wxRect drawn = view.Recorded();
        if (c.icon.x < 0)
            EXPECT_TRUE(drawn.IsEmpty());
        else
            EXPECT_EQ(drawn, wxRect(c.icon, wxSize(kIconSide, kIconSide)));
    }
}

TEST_F(RendererTest, AMissingIconStillMakesRoomForItsGapAndDrawsNothing)
{
    const ktArchiveResourceLocator missing(wxS("/nonexistent/plimsy/res.zip"));
    RegisterResourceLocator(&missing);
    CountingImage image;
    RecordingView view;
    wxRect rect(10, 10, 30, 10);
    image.LayOutStateIcon(&view.dc, *UnlockedConstraint(), rect);
    EXPECT_EQ(rect, wxRect(10, 10, 32, 10));
    EXPECT_TRUE(view.Recorded().IsEmpty());
    // The empty icon reaches the device as nothing, never as a refused bitmap.
    image.DrawStateIcon(&view.dc, *UnlockedConstraint(), wxPoint(3, 3));
    image.DrawStateIcon(nullptr, *UnlockedConstraint(), wxPoint(3, 3));
}

TEST_F(RendererTest, TheHighlightFollowsTheSelectionOrTheHighlightKind)
{
    ktDisplayProperties::SetDefaultLineColour(wxColour(1, 2, 3), DisplayKind::Selection);
    ktDisplayProperties::SetDefaultTransparency(40, DisplayKind::Selection);
    ktDisplayProperties::SetDefaultLineWidth(5, DisplayKind::Selection);
    ktDisplayProperties::SetDefaultLineColour(wxColour(7, 8, 9), DisplayKind::ErrorHighlight);
    ktDisplayProperties::SetDefaultTransparency(0, DisplayKind::ErrorHighlight);
    ktDisplayProperties::SetDefaultLineWidth(2, DisplayKind::ErrorHighlight);
    const wxColour untouched(99, 99, 99, 99);
    const struct
    {
        const char* name;
        bool selected;
        int highlightKind;
        bool answer;
        wxColour colour;
        int width;
    } cases[] = {
        {"selected, no highlight kind", true, -1, true, wxColour(1, 2, 3, 153), 5},
        {"selected, with a highlight kind", true, DisplayKind::ErrorHighlight, true, wxColour(1, 2, 3, 153), 5},
        {"unselected, highlight kind", false, DisplayKind::ErrorHighlight, true, wxColour(7, 8, 9, 255), 2},
        {"unselected, no highlight kind", false, -1, false, untouched, 77},
    };
    CountingImage image;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto point = SelectablePoint();
        // The item's own style does not matter to its highlight.
        point->GetDisplayProperties().SetLineColour(wxColour(200, 100, 50));
        point->GetDisplayProperties().SetLineWidth(9);
        point->SetSelected(c.selected);
        point->selectionIndex = c.highlightKind;
        int width = 77;
        wxColour colour = untouched;
        EXPECT_EQ(image.GetHighlight(point, 3, &width, &colour), c.answer);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(colour.Alpha(), c.colour.Alpha());
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(image.GetHighlight(point, -1, nullptr, nullptr), c.answer);
    }
    std::weak_ptr<ktItem> gone;
    {
        const auto point = SelectablePoint();
        point->SetSelected(true);
        gone = point;
    }
    EXPECT_FALSE(image.GetHighlight(gone, -1, nullptr, nullptr));
}

TEST_F(RendererTest, TheBaseOperationsForwardOrAnswerTheirDefaults)
{
    CountingImage image;
    EXPECT_EQ(image.margin, 2);
    const auto point = SelectablePoint();
    const std::weak_ptr<ktItem> handle = point;
    ktZoom zoom;
    image.DrawWithContext(nullptr, &zoom, handle, nullptr);
    EXPECT_EQ(image.draws, 1);
    EXPECT_EQ(image.drawn.lock(), point);
    EXPECT_FALSE(image.DrawDragged(nullptr, &zoom, handle, nullptr, SymScalar(), KRReal(1.0)));
    EXPECT_EQ(image.draws, 1);

    const auto target = image.GetTarget(handle, wxRect(1, 2, 3, 4), 5);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->targetId, 5);
    EXPECT_EQ(target->item.lock(), point);
    EXPECT_EQ(target->GetEditRequest(nullptr), nullptr);
    EXPECT_EQ(image.GetDefaultTargetId(), -1);
    EXPECT_EQ(image.ValidateInput(nullptr, handle, ktValue(), 0), 0);
    EXPECT_EQ(image.GetPickPriority(*point, &zoom, wxRect()), ktItemCategory::Point);
    EXPECT_EQ(image.GetPickPriority(ktAngleMeasure(), &zoom, wxRect()), ktItemCategory::Measurement);
}

} // namespace file_ktItemImageTest
