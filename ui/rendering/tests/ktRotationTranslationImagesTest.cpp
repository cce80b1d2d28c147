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

// At 96 pixels per inch and zoom 1 a world unit (a millimetre) is 96 / 25.4 pixels, and the
// fixture's origin sits at pixel (200, 150), y upwards in the world and downwards on screen.
constexpr double kUnit = 96 / 25.4;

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
    EXPECT_EQ(arc.centre, wxPoint(200, 150));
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
        zoom.SetZoom(factor, s_point(0, 0));
        ASSERT_DOUBLE_EQ(zoom.GetZoomFactor().value, factor);
        const int h = GetItemCharWidth(&real, &zoom, *rotation);
        real.recorder.Begin(kWholeItemTarget);
        ktRotationImage().Draw(&real, &zoom, rotation);
        real.recorder.End();
        const wxRect arc = real.recorder.GetTargetBounds(ktRotationTargetId::Arc);
        // The arc's box spans its diameter across, give or take the pen.
        EXPECT_NEAR(arc.GetWidth(), 2 * static_cast<int>(3 * h), 4) << "h = " << h;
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

// The arrow 0.1 beside the vector's midpoint, to its left, 0.4 of its length long: drawn from
// its back end to its tip. Shorter than its 32-pixel head (h = 10), it starts its head's
// length and 0.008 more behind the tip.
TEST_F(Marks, TheTranslationIsAShortArrowBesideItsVector)
{
    struct Case
    {
        const char* name;
        s_point tail, head;
        // World points, worked by hand.
        double fromX, fromY, tipX, tipY;
    };
    // Long: (-40, 0) to (40, 0): u = (1, 0), left normal (0, 1), S = (0, 0.1), L = 32 > 8.47
    // (32 px): from (-16, 0.1) to (16, 0.1).
    // Short: (-1, -0.5) to (1, 0.5): |v| = 2.23607, u = (0.894427, 0.447214), normal
    // (-0.447214, 0.894427), S = (-0.0447214, 0.0894427), L / 2 = 0.447214, tip S + 0.447214 u =
    // (0.355279, 0.289443); back 32 / kUnit + 0.008 = 8.474667 along u: from (-7.224777, -3.500544).
    for (const Case& c : std::vector<Case>{
             {"long", s_point(-40, 0), s_point(40, 0), -16, 0.1, 16, 0.1},
             {"shorter than its head", s_point(-1, -0.5), s_point(1, 0.5), -7.224777, -3.500544, 0.355279, 0.289443},
         })
    {
        SCOPED_TRACE(c.name);
        const auto vector = Vector(c.tail, c.head);
        const auto translation = document->AddTranslation({}, vector).lock();
        ASSERT_TRUE(std::dynamic_pointer_cast<ktTranslation>(translation));
        DrawThrough(*std::make_unique<ktTranslationImage>(), translation);
        SCOPED_TRACE(DumpCalls(logDC));
        const LoggedFigure figure = ReadLoggedFigure(logDC);
        const auto pixel = [](double x, double y) {
            return wxPoint(static_cast<int>(std::lround(200 + x * kUnit)), static_cast<int>(std::lround(150 - y * kUnit)));
        };
        ASSERT_EQ(figure.lines.size(), 1u);
        EXPECT_LE(Distance(wxPoint(figure.lines[0].x1, figure.lines[0].y1), pixel(c.fromX, c.fromY)), 1.5);
        ASSERT_EQ(figure.heads.size(), 1u);
        EXPECT_LE(Distance(figure.heads[0].tip, pixel(c.tipX, c.tipY)), 1.5);
        // A full head: 32 long, whatever the arrow's length.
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
    // Nor along a vector whose ends coincide: it has no direction.
    const auto point = Point(s_point(2, 2));
    const auto still = document->AddVector(point, point).lock();
    if (still)
    {
        const auto along = std::make_shared<ktTranslation>(KRGObject(), still);
        DrawThrough(*std::make_unique<ktTranslationImage>(), along);
        EXPECT_TRUE(logDC.Calls().empty()) << DumpCalls(logDC);
    }
}

// A vector, a rotation about a point and a translation beside the vector, rendered: the
// filled heads, the arc open below its centre, the angle's label.
TEST_F(Marks, ARenderedVectorRotationAndTranslation)
{
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    vnDC real(&memory);
    const auto vector = Vector(s_point(-40, -20), s_point(0, 10));
    const auto translation = document->AddTranslation({}, vector).lock();
    const auto rotationCentre = Point(s_point(25, -5));
    const auto rotation = std::dynamic_pointer_cast<ktRotation>(
        document->AddRotation({}, rotationCentre, ktValue(Typed(L"pi/3"), 0)).lock());
    ASSERT_TRUE(translation && rotation);
    ktVectorImage vectorImage;
    ktTranslationImage translationImage;
    ktRotationImage rotationImage;
    real.recorder.Begin(kWholeItemTarget);
    vectorImage.Draw(&real, &zoom, vector);
    translationImage.Draw(&real, &zoom, translation);
    rotationImage.Draw(&real, &zoom, rotation);
    real.recorder.End();
    const wxRect label = real.recorder.GetTargetBounds(ktRotationTargetId::Label);
    const int h = GetItemCharWidth(&real, &zoom, *rotation);
    memory.SelectObject(wxNullBitmap);
    const wxImage picture = bitmap.ConvertToImage();
    if (const char* keep = std::getenv("PLIMSY_KEEP_RENDERED"))
        picture.SaveFile(wxString::FromUTF8(keep) + "/vector_rotation_translation.png", wxBITMAP_TYPE_PNG);
    const auto dark = [&](const wxPoint& p) {
        return picture.GetRed(p.x, p.y) + picture.GetGreen(p.x, p.y) + picture.GetBlue(p.x, p.y) < 600;
    };
    const auto at = [](double x, double y) {
        return wxPoint(static_cast<int>(std::lround(200 + x * kUnit)), static_cast<int>(std::lround(150 - y * kUnit)));
    };
    // The vector's head: filled just behind its tip, on the shaft's line, 0.3 head lengths
    // back (u = (0.8, 0.6) in the world, (0.8, -0.6) on screen).
    const wxPoint tip = at(0, 10);
    const int back = static_cast<int>(0.3 * static_cast<int>(3.2 * h));
    EXPECT_TRUE(dark(wxPoint(tip.x - static_cast<int>(0.8 * back), tip.y + static_cast<int>(0.6 * back))));
    // The rotation: its arc over the top of the centre, none at the bottom.
    const wxPoint c = at(25, -5);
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
