// The rotation and translation marks on a real document: the rotation's open arc, its head and
// its angle label read off a logging context at a character width of 10 pixels, the arc's
// radius following the zoom on a real context, the angle's editor and its checks; the
// translation's arrow beside its vector, long and short; and a rendered picture of a vector, a
// rotation and a translation.

#include "LoggedDocument.h"
#include "LoggedFigure.h"
#include "TypedInputFixture.h"

#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktTransform.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktRotationTranslationImages.h"
#include "ui/rendering/ktVectorImages.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktRotationTranslationImagesTest {

using namespace rendering_testing;

double Distance(const wxPoint& a, const wxPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct Marks : LoggedDocument
{
    std::shared_ptr<ktItem> centre;

    void SetUp() override
    {
        LoggedDocument::SetUp();
        logDC.SetCharWidth(10);
        centre = Point(s_point(0, 0));
    }
    void TearDown() override
    {
        centre.reset();
        LoggedDocument::TearDown();
    }
    std::shared_ptr<ktRotation> Rotation(const wchar_t* angle)
    {
        return std::dynamic_pointer_cast<ktRotation>(
            document->AddRotation({}, centre, ktValue(Typed(angle), 0)).lock());
    }
    std::shared_ptr<ktItem> Vector(const s_point& tail, const s_point& head)
    {
        return document->AddVector(Point(tail), Point(head)).lock();
    }
    std::set<int> FiledIds()
    {
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }
    void DrawThrough(ktItemImage& image, const std::shared_ptr<ktItem>& item)
    {
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
    }
};

TEST_F(Marks, TheRotationIsAnArcOpenBelowItsCentreWithAHeadAtTheLowerLeft)
{
    const auto rotation = Rotation(L"pi/3");
    ASSERT_TRUE(rotation);
    DrawThrough(*std::make_unique<ktRotationImage>(), rotation);
    SCOPED_TRACE(DumpCalls(logDC));
    const LoggedFigure figure = ReadLoggedFigure(logDC);
    // Radius 3h = 30 pixels; the ends 45 degrees below the centre: 30 / sqrt 2 = 21.2 pixels
    // to either side and down. Counter-clockwise on screen from the lower right over the top
    // to the lower left.
    ASSERT_EQ(figure.arcs.size(), 1u);
    const LoggedArc& arc = figure.arcs[0];
    // The centre is the origin's pixel, (200, 150) give or take the rounding of a half.
    EXPECT_LE(Distance(arc.centre, wxPoint(200, 150)), 1.5);
    EXPECT_LE(Distance(arc.start, wxPoint(221, 171)), 1.5);
    EXPECT_LE(Distance(arc.end, wxPoint(179, 171)), 1.5);
    // A filled head at the lower-left end, trunc(1.8 h) = 18 long, pointing to the right and
    // downwards along (0.42, 1) / |(0.42, 1)| = (0.387, 0.922).
    ASSERT_EQ(figure.heads.size(), 1u);
    EXPECT_LE(Distance(figure.heads[0].tip, arc.end), 1.0);
    EXPECT_NEAR(figure.heads[0].dx, 0.387, 0.05);
    EXPECT_NEAR(figure.heads[0].dy, 0.922, 0.05);
    EXPECT_NEAR(figure.heads[0].length, 18 * std::cos(15 * 3.14159265358979 / 180), 1.5);
    // The label (1) and the mark (0) are filed apart; the label's top-left corner is the
    // anchor raised by the character height (13 on the logging context).
    EXPECT_EQ(FiledIds(), (std::set<int>{ktRotationTargetId::Arc, ktRotationTargetId::Label}));
    const wxRect label = dc.recorder.GetTargetBounds(ktRotationTargetId::Label);
    const wxPoint anchor = zoom.WorldToScreenPixel(rotation->GetAttachmentPoint(0));
    EXPECT_NEAR(label.GetLeft(), anchor.x, 1);
    EXPECT_NEAR(label.GetTop(), anchor.y - 13, 1);
}

// On a real context the character width follows the zoomed font: doubling the zoom doubles
// it, and the arc's radius with it.
TEST_F(Marks, TheArcsRadiusFollowsTheZoom)
{
    const auto rotation = Rotation(L"pi/3");
    ASSERT_TRUE(rotation);
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    vnDC real(&memory);
    std::vector<int> widths, diameters;
    for (const double factor : {1.0, 2.0})
    {
        SCOPED_TRACE(factor);
        zoom.SetZoom(factor, zoom.GetViewCentre());
        ASSERT_DOUBLE_EQ(zoom.GetZoomFactor().value, factor);
        const int h = GetItemCharWidth(&real, &zoom, *rotation);
        real.recorder.Begin(kWholeItemTarget);
        ktRotationImage().Draw(&real, &zoom, rotation);
        real.recorder.End();
        const wxRect arc = real.recorder.GetTargetBounds(ktRotationTargetId::Arc);
        // The arc's box spans its diameter across, give or take the pen and the pick margin.
        EXPECT_NEAR(arc.GetWidth(), 2 * static_cast<int>(3 * h), 8) << "h = " << h;
        widths.push_back(h);
        diameters.push_back(arc.GetWidth());
    }
    EXPECT_NEAR(widths[1], 2 * widths[0], 1);
    EXPECT_NEAR(diameters[1], 2 * diameters[0], 8);
}

TEST_F(Marks, TheAngleIsEditedInPlaceAndMustBeASingleNumber)
{
    const auto rotation = Rotation(L"pi/3");
    ASSERT_TRUE(rotation);
    ktRotationImage image;
    const wxRect rect(1, 2, 3, 4);
    for (const int id : {ktRotationTargetId::Label, ktRotationTargetId::Arc, kWholeItemTarget})
    {
        SCOPED_TRACE(id);
        const auto target = image.GetTarget(rotation, rect, id);
        ASSERT_TRUE(std::dynamic_pointer_cast<ktRotationTarget>(target));
        EXPECT_EQ(target->targetId, kWholeItemTarget);
        const auto request = target->Activate(document.get(), &zoom);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
        EXPECT_EQ(request->item.lock(), rotation);
        EXPECT_EQ(request->rect, rect);
        EXPECT_EQ(request->text, rotation->GetAngleText());
        EXPECT_TRUE(request->angleValue);
    }
    EXPECT_FALSE(image.GetTarget(centre, rect, 1));
    EXPECT_FALSE(image.GetTarget(std::weak_ptr<ktItem>(), rect, 1));

    RecordingNotifier notifier;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());
    ExpectTypedAnswers(image, view.get(), rotation, notifier,
                       {
                           {"a number", L"pi/4", 0, nullptr},
                           {"an equation", L"x=1", 1, nullptr},
                           {"a vector", L"(1,2)", 1, nullptr},
                       });
    view.reset();
}

TEST_F(Marks, NothingIsDrawnForAMissingContextOrAForeignItem)
{
    const auto rotation = Rotation(L"pi/3");
    const auto vector = Vector(s_point(-1, 0), s_point(1, 0));
    const auto translation = document->AddTranslation({}, vector).lock();
    ASSERT_TRUE(rotation && translation);
    ktRotationImage rotationImage;
    ktTranslationImage translationImage;
    logDC.ClearCalls();
    for (ktItemImage* image : std::vector<ktItemImage*>{&rotationImage, &translationImage})
    {
        image->Draw(nullptr, &zoom, rotation);
        image->Draw(&dc, nullptr, translation);
        image->Draw(&dc, &zoom, std::weak_ptr<ktItem>());
        image->Draw(&dc, &zoom, centre);
    }
    rotationImage.Draw(&dc, &zoom, translation);
    translationImage.Draw(&dc, &zoom, rotation);
    EXPECT_TRUE(logDC.Calls().empty()) << DumpCalls(logDC);
}

// The arrow 0.1 world units beside the vector's midpoint, to its left, 0.4 of its length long:
// drawn from its back end to its tip. Shorter than its 32-pixel head (h = 10), it starts its
// head's length and 0.008 more behind the tip.
TEST_F(Marks, TheTranslationIsAShortArrowBesideItsVector)
{
    const double pixelsPerUnit = (zoom.WorldToScreen(s_point(1, 0)).x - zoom.WorldToScreen(s_point(0, 0)).x).value;
    const double head = 32 / pixelsPerUnit;
    struct Case
    {
        const char* name;
        s_point tail, head;
        bool shorterThanHead;
    };
    for (const Case& c : std::vector<Case>{
             {"long, rightwards", s_point(-3, 0), s_point(3, 0), false},
             {"long, upwards", s_point(0, -2), s_point(0, 2), false},
             {"shorter than its head", s_point(-0.3, 0), s_point(0.3, 0), true},
         })
    {
        SCOPED_TRACE(c.name);
        const auto vector = std::dynamic_pointer_cast<ktLine>(Vector(c.tail, c.head));
        ASSERT_TRUE(vector);
        s_point a, b;
        ASSERT_TRUE(vector->GetFirstPointLocation(a) && vector->GetSecondPointLocation(b));
        // The figure's own world ends: u the vector's direction, n its left normal, S the
        // mark's centre, L its length.
        const double dx = (b.x - a.x).value, dy = (b.y - a.y).value, length = std::hypot(dx, dy);
        const double ux = dx / length, uy = dy / length, nx = -uy, ny = ux;
        const double sx = (a.x.value + b.x.value) / 2 + 0.1 * nx, sy = (a.y.value + b.y.value) / 2 + 0.1 * ny;
        const double L = 0.4 * length;
        ASSERT_EQ(L <= head, c.shorterThanHead) << "L = " << L << ", head = " << head;
        const s_point tip(sx + L / 2 * ux, sy + L / 2 * uy);
        const double back = c.shorterThanHead ? head + 0.008 : L;
        const s_point from(tip.x.value - back * ux, tip.y.value - back * uy);

        const auto translation = document->AddTranslation({}, vector).lock();
        ASSERT_TRUE(std::dynamic_pointer_cast<ktTranslation>(translation));
        DrawThrough(*std::make_unique<ktTranslationImage>(), translation);
        SCOPED_TRACE(DumpCalls(logDC));
        const LoggedFigure figure = ReadLoggedFigure(logDC);
        ASSERT_EQ(figure.lines.size(), 1u);
        EXPECT_LE(Distance(wxPoint(figure.lines[0].x1, figure.lines[0].y1), zoom.WorldToScreenPixel(from)), 1.5);
        ASSERT_EQ(figure.heads.size(), 1u);
        EXPECT_LE(Distance(figure.heads[0].tip, zoom.WorldToScreenPixel(tip)), 1.5);
        // A full head: 32 long, whatever the arrow's length, on the vector's left.
        EXPECT_NEAR(figure.heads[0].length, 32, 1.5);
        EXPECT_EQ(FiledIds(), std::set<int>{0});
    }
}

TEST_F(Marks, ATranslationAlongAnythingButAVectorDrawsNothing)
{
    const auto segment = document->AddLineSegment(Point(s_point(-1, 0)), Point(s_point(1, 0))).lock();
    ASSERT_TRUE(segment);
    const auto translation = std::make_shared<ktTranslation>(KRGObject(), segment);
    ASSERT_EQ(translation->LockParent(0), segment);
    DrawThrough(*std::make_unique<ktTranslationImage>(), translation);
    EXPECT_TRUE(logDC.Calls().empty()) << DumpCalls(logDC);
    // Nor along a vector whose ends coincide: it has no direction to show.
    const auto still = Vector(s_point(2, 2), s_point(2, 2));
    ASSERT_TRUE(std::dynamic_pointer_cast<ktVector>(still));
    const auto along = std::make_shared<ktTranslation>(KRGObject(), still);
    ASSERT_EQ(along->LockParent(0), still);
    DrawThrough(*std::make_unique<ktTranslationImage>(), along);
    EXPECT_TRUE(logDC.Calls().empty()) << DumpCalls(logDC);
    EXPECT_FALSE(HasNonFiniteCall(logDC));
}

// A vector, a rotation about a point and a translation beside the vector, rendered: the
// filled heads, the arc open below its centre, the angle's label.
TEST_F(Marks, ARenderedVectorRotationAndTranslation)
{
    const auto vector = Vector(s_point(-3, -2), s_point(0, 1));
    const auto translation = document->AddTranslation({}, vector).lock();
    const auto rotationCentre = Point(s_point(2, -1));
    const auto rotation = std::dynamic_pointer_cast<ktRotation>(
        document->AddRotation({}, rotationCentre, ktValue(Typed(L"pi/3"), 0)).lock());
    ASSERT_TRUE(translation && rotation);
    wxBitmap bitmap(400, 300, 24);
    wxRect label;
    int h = 0;
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        // Anti-aliased, as the view paints.
        wxGCDCEx smooth(memory);
        smooth.SetUnderlyingDC(&memory);
        vnDC real(&smooth);
        ktVectorImage vectorImage;
        ktTranslationImage translationImage;
        ktRotationImage rotationImage;
        real.recorder.Begin(kWholeItemTarget);
        vectorImage.Draw(&real, &zoom, vector);
        translationImage.Draw(&real, &zoom, translation);
        rotationImage.Draw(&real, &zoom, rotation);
        real.recorder.End();
        label = real.recorder.GetTargetBounds(ktRotationTargetId::Label);
        h = GetItemCharWidth(&real, &zoom, *rotation);
    }
    const wxImage picture = bitmap.ConvertToImage();
    if (const char* keep = std::getenv("PLIMSY_KEEP_RENDERED"))
        picture.SaveFile(wxString::FromUTF8(keep) + "/vector_rotation_translation.png", wxBITMAP_TYPE_PNG);
    const auto dark = [&](const wxPoint& p) {
        return picture.GetRed(p.x, p.y) + picture.GetGreen(p.x, p.y) + picture.GetBlue(p.x, p.y) < 600;
    };
    // The vector's head: filled beside the shaft a little behind its tip, where the shaft's
    // pen alone does not reach (u = (0.707, 0.707) in the world, (0.707, -0.707) on screen,
    // the side across it (0.707, 0.707)).
    s_point head;
    ASSERT_TRUE(std::dynamic_pointer_cast<ktLine>(vector)->GetSecondPointLocation(head));
    const wxPoint tip = zoom.WorldToScreenPixel(head);
    const double back = 0.8 * static_cast<int>(3.2 * h);
    const double aside = 3;
    EXPECT_TRUE(dark(wxPoint(static_cast<int>(std::lround(tip.x - 0.707 * back + 0.707 * aside)),
                             static_cast<int>(std::lround(tip.y + 0.707 * back + 0.707 * aside)))));
    // The rotation: its arc over the top of the centre, none at the bottom.
    const wxPoint c = zoom.WorldToScreenPixel(rotationCentre->GetPosition());
    const int r = static_cast<int>(3 * h);
    bool top = false;
    for (int dy = -2; dy <= 2; ++dy)
        top = top || dark(wxPoint(c.x, c.y - r + dy));
    EXPECT_TRUE(top);
    for (int dy = -2; dy <= 2; ++dy)
        EXPECT_FALSE(dark(wxPoint(c.x, c.y + r + dy))) << dy;
    // The angle's label has ink.
    ASSERT_FALSE(label.IsEmpty());
    int ink = 0;
    for (int y = std::max(label.GetTop(), 0); y <= std::min(label.GetBottom(), 299); ++y)
        for (int x = std::max(label.GetLeft(), 0); x <= std::min(label.GetRight(), 399); ++x)
            ink += dark(wxPoint(x, y)) ? 1 : 0;
    EXPECT_GT(ink, 5);
}

} // namespace file_ktRotationTranslationImagesTest
