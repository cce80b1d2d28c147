// The circle radius images on a real document: the radius broken around a label that fits
// between centre and rim, the leader from a label that does not, the tiny circle, the parts'
// ids, the targets and the checks of a typed radius, and a rendered picture.

#include "LoggedDocument.h"
#include "LoggedFigure.h"
#include "RenderingFixture.h"
#include "TypedInputFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktCircle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/solver/CircVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktCircleRadiusImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktZoom.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

namespace file_ktCircleRadiusImageTest {

using rendering_testing::DocumentView;
using rendering_testing::DumpCalls;
using rendering_testing::LoggedFigure;
using rendering_testing::ReadLoggedFigure;
using rendering_testing::LoggedDocument;
using rendering_testing::RendererTest;

constexpr double kPi = std::numbers::pi;

bool Near(double a, double b, double tolerance = 1.5)
{
    return std::fabs(a - b) <= tolerance;
}

bool HasLine(const LoggedFigure& figure, const s_point& from, const s_point& to)
{
    for (const auto& l : figure.lines)
        if ((Near(l.x1, from.x.value) && Near(l.y1, from.y.value) && Near(l.x2, to.x.value) && Near(l.y2, to.y.value)) ||
            (Near(l.x2, from.x.value) && Near(l.y2, from.y.value) && Near(l.x1, to.x.value) && Near(l.y1, to.y.value)))
            return true;
    return false;
}

// The label as a box of a chosen size centred on the anchor, recorded under the label's id.
class BoxLabelImage : public ktCircleRadiusImage
{
public:
    wxRect DrawLabel(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, vnMathStyle& /*style*/) override
    {
        const auto radius = std::dynamic_pointer_cast<ktCircleRadius>(item.lock());
        const wxPoint centre = zoom->WorldToScreenPixel(radius->GetAttachmentPoint(0));
        const wxRect rect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
        dc->recorder.SetCurrentTarget(ktCircleRadiusTarget::Label);
        dc->RecordRect(rect.x, rect.y, rect.width, rect.height);
        return rect;
    }
    wxSize size{20, 10};
};

struct RadiusDocument : LoggedDocument
{
    std::shared_ptr<ktItem> Circle(const s_point& centre, double radius)
    {
        const auto circle = document->AddCircle(Point(centre), Point(centre + s_vector(radius, 0))).lock();
        EXPECT_TRUE(circle);
        return circle;
    }
    std::shared_ptr<ktCircleRadiusAnnotation> Annotate(const std::shared_ptr<ktItem>& circle, const wchar_t* text)
    {
        const auto item = std::dynamic_pointer_cast<ktCircleRadiusAnnotation>(
            document->AddCircleRadiusAnnotation(circle, KRMUIObject(std::wstring(text))).lock());
        EXPECT_TRUE(item);
        return item;
    }
    // The label dragged to the anchor, then the whole radius drawn with the box label.
    LoggedFigure Draw(BoxLabelImage& image, const std::shared_ptr<ktCircleRadius>& item, const s_point& anchor)
    {
        item->DragAttachment(anchor, 0);
        const s_point placed = item->GetAttachmentPoint(0);
        EXPECT_NEAR(placed.x.value, anchor.x.value, 1e-9);
        EXPECT_NEAR(placed.y.value, anchor.y.value, 1e-9);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.DrawRadius(&dc, &zoom, item, DisplayKind::Calculation);
        dc.recorder.End();
        return ReadLoggedFigure(logDC);
    }
    std::set<int> FiledIds() const
    {
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }
    s_point Screen(double x, double y) const { return zoom.WorldToScreen(s_point(x, y)); }
};

TEST_F(RadiusDocument, ALabelWithRoomBreaksTheRadiusTowardItWithTheHeadOnTheRim)
{
    const auto item = Annotate(Circle(s_point(0, 0), 3), L"r");
    BoxLabelImage image;
    const int h = GetItemTextHeight(&dc, &zoom, *item);
    const int lineWidth = item->GetDisplayProperties().GetLineWidth(item->GetDisplayKind());
    const double m = std::trunc(h / 2.0 + lineWidth);
    struct Case
    {
        const char* name;
        double ax, ay;       // the anchor, on the ray from the centre
        double rimX, rimY;   // where the ray meets the rim
        double cutX, cutY;   // the half label plus margin, toward the centre, in pixels
        double dirX, dirY;   // the head's direction on the screen
    };
    for (const Case& c : std::vector<Case>{
             {"along the radius", 1.5, 0, 3, 0, -(10 + m), 0, 1, 0},
             {"turned up to the label", 0, 1.5, 0, 3, 0, 5 + m, 0, -1},
         })
    {
        SCOPED_TRACE(c.name);
        const LoggedFigure figure = Draw(image, item, s_point(c.ax, c.ay));
        SCOPED_TRACE(DumpCalls(logDC));
        const s_point s0 = Screen(0, 0), s1 = Screen(c.rimX, c.rimY), f = Screen(c.ax, c.ay);
        ASSERT_EQ(figure.lines.size(), 2u);
        EXPECT_TRUE(HasLine(figure, s0, s_point(f.x.value + c.cutX, f.y.value + c.cutY)));
        EXPECT_TRUE(HasLine(figure, s1, s_point(f.x.value - c.cutX, f.y.value - c.cutY)));
        // A slender head: 15 degrees, trunc(2.5 h) long, its tip on the rim pointing out.
        ASSERT_EQ(figure.heads.size(), 1u);
        EXPECT_TRUE(Near(figure.heads[0].tip.x, s1.x.value) && Near(figure.heads[0].tip.y, s1.y.value));
        EXPECT_GT(figure.heads[0].dx * c.dirX + figure.heads[0].dy * c.dirY, 0.99);
        EXPECT_NEAR(figure.heads[0].length, std::trunc(2.5 * h) * std::cos(15 * kPi / 180), 1.5);
        EXPECT_EQ(FiledIds(), (std::set<int>{ktCircleRadiusTarget::Figure, ktCircleRadiusTarget::Label}));
    }
}

TEST_F(RadiusDocument, ALabelWithoutRoomGetsALeaderToTheNearestRimPoint)
{
    BoxLabelImage image;
    struct Case
    {
        const char* name;
        double radius;
        double ax, ay;
        wxSize label;
    };
    for (const Case& c : std::vector<Case>{
             {"outside the circle", 3, 5, 0, {20, 10}},
             {"outside, above left", 3, -3, 3, {20, 10}},
             {"inside, its far edge past the rim", 3, 2.6, 0, {20, 10}},
             {"inside, too wide", 3, 1.5, 0, {400, 10}},
             {"a circle within one pixel", 0.004, 1, 0, {20, 10}},
         })
    {
        SCOPED_TRACE(c.name);
        const auto item = Annotate(Circle(s_point(0, 0), c.radius), L"r");
        image.size = c.label;
        const LoggedFigure figure = Draw(image, item, s_point(c.ax, c.ay));
        SCOPED_TRACE(DumpCalls(logDC));
        const double d = std::hypot(c.ax, c.ay);
        const s_point rim(c.radius * c.ax / d, c.radius * c.ay / d);
        const wxPoint x = zoom.WorldToScreenPixel(rim);
        // One leader ending on the rim point, and the head there pointing at the centre.
        ASSERT_EQ(figure.lines.size(), 1u);
        const auto& l = figure.lines[0];
        EXPECT_TRUE(Near(l.x2, x.x) && Near(l.y2, x.y));
        ASSERT_EQ(figure.heads.size(), 1u);
        EXPECT_EQ(figure.heads[0].tip, x);
        const s_point centre = Screen(0, 0);
        const double toCentreX = centre.x.value - x.x, toCentreY = centre.y.value - x.y;
        const double length = std::hypot(toCentreX, toCentreY);
        if (length > 2)
        {
            EXPECT_GT((figure.heads[0].dx * toCentreX + figure.heads[0].dy * toCentreY) / length, 0.98);
        }
        else
        {
            // The centre on the rim's pixel: from the label's side toward it.
            EXPECT_LT(figure.heads[0].dx * c.ax + figure.heads[0].dy * -c.ay, 0.0);
        }
        // The leader starts at the label's edge: its start lies outside the label box.
        const wxPoint a = zoom.WorldToScreenPixel(s_point(c.ax, c.ay));
        const wxRect box(a.x - c.label.x / 2, a.y - c.label.y / 2, c.label.x, c.label.y);
        EXPECT_FALSE(box.Contains(wxPoint(l.x1, l.y1)));
    }
}

TEST_F(RadiusDocument, TheHiddenSymbolLeavesTheLabelAlone)
{
    const auto item = Annotate(Circle(s_point(0, 0), 3), L"r");
    item->GetDisplayProperties().SetHideSymbol(true);
    BoxLabelImage image;
    const LoggedFigure figure = Draw(image, item, s_point(1.5, 0));
    EXPECT_TRUE(figure.lines.empty());
    EXPECT_TRUE(figure.heads.empty());
    EXPECT_EQ(FiledIds(), std::set<int>{ktCircleRadiusTarget::Label});
}

TEST_F(RadiusDocument, AVanishedOrDegenerateCircleDrawsNoNonFiniteCoordinate)
{
    BoxLabelImage image;
    // A radius whose circle is gone: its ends are (0, 0), the outside figure finds no circle.
    {
        auto circle = std::make_shared<ktCircle>(
            KRGObject(new gcircle(new gpoint(s_point(1, 1)), new gpoint(s_point(3, 1)))));
        const auto item = std::make_shared<ktCircleRadiusAnnotation>(circle, KRMUIObject(std::wstring(L"r")));
        item->DragAttachment(s_point(2, 1), 0);
        circle.reset();
        logDC.ClearCalls();
        image.DrawRadius(&dc, &zoom, item, DisplayKind::Calculation);
        EXPECT_TRUE(ReadLoggedFigure(logDC).lines.empty()) << DumpCalls(logDC);
        EXPECT_TRUE(ReadLoggedFigure(logDC).heads.empty());
        EXPECT_FALSE(rendering_testing::HasNonFiniteCall(logDC));
    }
    // A circle through its own centre and an anchor there.
    auto* centre = new gpoint(s_point(0, 0));
    const auto circle = std::make_shared<ktCircle>(KRGObject(new gcircle(centre, centre)));
    const auto item = std::make_shared<ktCircleRadiusAnnotation>(circle, KRMUIObject(std::wstring(L"r")));
    for (const s_point& anchor : {s_point(0, 0), s_point(1, 0), s_point(std::nan(""), 0)})
    {
        logDC.ClearCalls();
        item->DragAttachment(anchor, 0);
        image.DrawRadius(&dc, &zoom, item, DisplayKind::Calculation);
        EXPECT_FALSE(rendering_testing::HasNonFiniteCall(logDC)) << DumpCalls(logDC);
    }
    // Gone and foreign items draw nothing.
    logDC.ClearCalls();
    image.DrawRadius(&dc, &zoom, std::weak_ptr<ktItem>(), DisplayKind::Calculation);
    image.DrawRadius(&dc, &zoom, circle, DisplayKind::Calculation);
    EXPECT_TRUE(ReadLoggedFigure(logDC).lines.empty());
}

// --- targets and typed values ---

TEST_F(RadiusDocument, AnyPickOpensTheEditorOfTheAnnotationOrTheConstraint)
{
    const auto circle = Circle(s_point(0, 0), 3);
    const auto annotation = Annotate(circle, L"r");
    const auto constraint = document->AddCircleRadiusConstraint(circle, ktValue(L"3", 0)).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<ktCircleRadiusConstraint>(constraint));
    const auto measure = document->AddCircleRadiusMeasure(circle, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(measure);
    ktCircleRadiusAnnotationImage annotationImage;
    ktCircleRadiusConstraintImage constraintImage;
    ktCircleRadiusMeasureImage measureImage;
    ktCircleRadiusImage plainImage;
    const wxRect rect(10, 20, 30, 40);
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        int kind; // -1: no request
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {"annotation", &annotationImage, annotation, ktEditKind::Annotation, "r"},
             {"constraint", &constraintImage, constraint, ktEditKind::Symbolic, "3"},
             {"measure", &measureImage, measure, ktEditKind::OutputName, ""},
             {"plain", &plainImage, measure, -1, ""},
         })
    {
        for (const int picked : {ktCircleRadiusTarget::Figure, ktCircleRadiusTarget::Label, kWholeItemTarget})
        {
            SCOPED_TRACE(testing::Message() << c.name << " picked at " << picked);
            const std::shared_ptr<ktItemTarget> target = c.image->GetTarget(c.item, rect, picked);
            ASSERT_TRUE(target);
            const std::shared_ptr<ktEditRequest> request = target->GetEditRequest(nullptr);
            if (c.kind < 0)
            {
                EXPECT_FALSE(request);
                continue;
            }
            EXPECT_EQ(target->targetId, kWholeItemTarget);
            EXPECT_TRUE(target->EditsInPlace());
            ASSERT_TRUE(request);
            EXPECT_EQ(request->GetKind(), c.kind);
            EXPECT_EQ(request->item.lock(), c.item);
            EXPECT_EQ(request->rect, rect);
            EXPECT_EQ(request->text, wxString::FromUTF8(c.text));
        }
    }
    EXPECT_FALSE(annotationImage.GetTarget(constraint, rect, 1));
    EXPECT_FALSE(constraintImage.GetTarget(annotation, rect, 1));
    EXPECT_FALSE(constraintImage.GetTarget(std::weak_ptr<ktItem>(), rect, 1));
    EXPECT_EQ(annotationImage.GetDefaultTargetId(), ktCircleRadiusTarget::Label);
    EXPECT_EQ(constraintImage.GetDefaultTargetId(), ktCircleRadiusTarget::Label);
    EXPECT_EQ(measureImage.GetDefaultTargetId(), -1);
    EXPECT_EQ(plainImage.GetDefaultTargetId(), -1);
    EXPECT_EQ(plainImage.GetLabelMode(), ktResultFlag::kAnchored);
    EXPECT_EQ(constraintImage.GetLabelMode(), ktResultFlag::kCentredValue);
    EXPECT_EQ(measureImage.GetLabelMode(), ktResultFlag::kCentredWithName);

    // Drawn, each files its figure and its label, and the label's size is kept for placing.
    for (ktCircleRadiusImage* image : {static_cast<ktCircleRadiusImage*>(&annotationImage),
                                       static_cast<ktCircleRadiusImage*>(&constraintImage)})
    {
        const std::shared_ptr<ktItem> item = image == &annotationImage ? std::shared_ptr<ktItem>(annotation) : constraint;
        dc.recorder.Begin(kWholeItemTarget);
        image->Draw(&dc, &zoom, item);
        dc.recorder.End();
        EXPECT_EQ(FiledIds(), (std::set<int>{ktCircleRadiusTarget::Figure, ktCircleRadiusTarget::Label}));
        EXPECT_GT(std::dynamic_pointer_cast<ktCircleRadius>(item)->offset.x.value, 0.0);
    }
}

TEST_F(RadiusDocument, ATypedRadiusMustBeAPositiveNumberInScale)
{
    RecordingNotifier notifier;
    const auto circle = Circle(s_point(0, 0), 3);
    const auto constraint = document->AddCircleRadiusConstraint(circle, ktValue(L"3", 0)).lock();
    ASSERT_TRUE(constraint);
    ktCircleRadiusConstraintImage image;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());
    rendering_testing::ExpectTypedAnswers(image, view.get(), constraint, notifier,
                                          {
                                              {"negative", L"-1", 1, "Input must be a positive value."},
                                              {"zero", L"0", 1, "Input must be between 0.000001 and 1.0e+07."},
                                              {"an equation", L"x=3", 1, nullptr},
                                              // The parser's vector; a bracketed list does not parse.
                                              {"a vector", L"(1,2)", 1, "Input must be a scalar."},
                                              {"a radius", L"2.5", 0, nullptr},
                                          });
    // Without a document to check against: refused. The other images accept anything.
    EXPECT_EQ(image.ValidateInput(nullptr, constraint, ktValue(rendering_testing::Typed(L"2.5"), 0), 1), 1);
    ktCircleRadiusMeasureImage measureImage;
    EXPECT_EQ(measureImage.ValidateInput(view.get(), constraint, ktValue(rendering_testing::Typed(L"-1"), 0), 1), 0);
    view.reset();
}

// --- the rendered picture ---

// A radius annotation on a circle of radius 100 pixels about the pixel (200, 150), its label
// on the radius 50 pixels right of the centre, drawn through the view's renderer set into a
// 400 x 300 PNG.
TEST_F(RadiusDocument, ARenderedRadiusAnnotation)
{
    const s_point centre = zoom.ScreenToWorld(wxPoint(200, 150));
    const double r = 100 * zoom.WorldUnitsPerPixel();
    const auto item = Annotate(Circle(centre, r), L"r");
    item->DragAttachment(centre + s_vector(r / 2, 0), 0);

    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    ktRendererSet renderers(ktRendererSetup{nullptr});
    ktItemImage* image = renderers.Find(*item);
    ASSERT_TRUE(image);
    wxRect label;
    int h = 0;
    {
        vnDC paint(&memory);
        paint.clipRect = wxRect(0, 0, 400, 300);
        paint.recorder.Begin(kWholeItemTarget);
        image->Draw(&paint, &zoom, item);
        paint.recorder.End();
        label = paint.recorder.GetTargetBounds(ktCircleRadiusTarget::Label);
        h = GetItemTextHeight(&paint, &zoom, *item);
    }
    memory.SelectObject(wxNullBitmap);
    const wxImage picture = bitmap.ConvertToImage();
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        picture.SaveFile(wxFileName(folder, "plimsy-circle-radius.png").GetFullPath(), wxBITMAP_TYPE_PNG);
    }
    ASSERT_FALSE(label.IsEmpty());
    const auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 400 && y < 300 &&
               picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 450;
    };
    const auto darkNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            if (dark(x, y + dy))
                return true;
        return false;
    };
    // The radius along y = 150 from the centre to the rim, broken around the label.
    EXPECT_TRUE(darkNear(205, 150));
    EXPECT_TRUE(darkNear(label.GetLeft() - h, 150));
    EXPECT_FALSE(darkNear(label.GetLeft() - 2, 150));
    EXPECT_FALSE(darkNear(label.GetRight() + 2, 150));
    EXPECT_TRUE(darkNear(label.GetRight() + h, 150));
    // A filled head with its tip on the rim pointing outward, nothing beyond it.
    const int length = static_cast<int>(2.5 * h);
    EXPECT_TRUE(dark(300 - length / 2, 150));
    EXPECT_TRUE(dark(300 - length + 2, 149) || dark(300 - length + 2, 151));
    EXPECT_FALSE(darkNear(304, 150));
    // Nothing off the radius.
    EXPECT_FALSE(darkNear(250, 140));
    EXPECT_FALSE(darkNear(250, 160));
}

} // namespace file_ktCircleRadiusImageTest
