#include <gtest/gtest.h>

#include "AppShapesTesting.h"

#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphObject.h"
#include "engine/symgeom/SymGeomObj.h"
#include "output/apps/model/AppletGeometryCircle.h"
#include "output/apps/model/AppletGeometryConic.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryPicture.h"
#include "output/apps/model/AppletGeometryTrace.h"
#include "output/apps/model/AppletMechanics.h"
#include "output/codegen/AppGenerators.h"

#include <wx/image.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <initializer_list>
#include <string>
#include <vector>

// The builders of lines, circles and conics on a figure made through the facade, and the road
// a user's export takes to the screen: a triangle with its circumcircle, its model's sections
// written into an HTML page of the test's own, rendered by headless Chromium; the screenshot's
// pixels lie where the triangle and the circle computed here put them.

namespace file_AppletFigurePageTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace outputtesting;

namespace
{
// A triangle of pinned corners and the circle through them (centre free, the corners on it).
struct TriangleFigure
{
    Corvane facade;
    KRGObject corners[3];
    KRGObject sides[3];
    KRGObject circle;
    KRGObject line;

    KRGObject Pinned(double x, double y)
    {
        const KRGObject p = facade.AddPoint(Real(x), Real(y), true);
        EXPECT_TRUE(facade.AddCoordinates(p, Real(x), Real(y)));
        return p;
    }

    TriangleFigure()
    {
        corners[0] = Pinned(0, 0);
        corners[1] = Pinned(4, 0);
        corners[2] = Pinned(1, 3);
        for (int i = 0; i < 3; ++i)
            sides[i] = facade.AddSegment(corners[i], corners[(i + 1) % 3], true);
        const KRGObject centre = facade.AddPoint(Real(2.1), Real(0.9), true);
        circle = facade.AddCircle(centre, corners[0], true);
        EXPECT_TRUE(facade.AddIncidence(corners[1], circle));
        EXPECT_TRUE(facade.AddIncidence(corners[2], circle));
        line = facade.AddLine(Real(1), Real(1), Real(-10), true);
        EXPECT_EQ(facade.ResolveConstraints(), 0);
    }
};

// The circumcircle of (0, 0), (4, 0), (1, 3): the centre on x = 2, equally far from (0, 0) and
// (1, 3): 4 + y^2 = 1 + (y - 3)^2, y = 1.
constexpr double kCentreX = 2, kCentreY = 1;
const double kRadius = std::sqrt(5.0);

// The app's free variables at their values in the figure, as the program's globals.
std::string FreeVariables(CodeGenerator& generator, const SymScalarList& definitions, const char* assign,
                          const char* end)
{
    SymScalarList parameters, intermediates;
    generator.CollectVariables(definitions, parameters, intermediates);
    std::string text;
    for (const SymScalar& v : parameters)
    {
        char value[40];
        std::snprintf(value, sizeof value, "%.17g", SymScalar(v).CachedValue().value);
        text += std::string(assign) + Utf8(generator.CodeText(v)) + " = " + value + end + "\n";
    }
    return text;
}

struct Rgb
{
    int r, g, b;
};

// Whether a pixel within 2 of the point has the colour, each component within 40.
bool HasColourNear(const wxImage& image, std::pair<int, int> at, Rgb colour)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const int x = at.first + dx, y = at.second + dy;
            if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
                continue;
            if (std::abs(image.GetRed(x, y) - colour.r) <= 40 && std::abs(image.GetGreen(x, y) - colour.g) <= 40 &&
                std::abs(image.GetBlue(x, y) - colour.b) <= 40)
                return true;
        }
    return false;
}

// The model's sections in an HTML page of the test's own, with the extra elements given, drawn
// once the page has loaded (its images too) into a 400 x 400 canvas with a margin of 20, y
// upwards, and rendered by headless Chromium: the screenshot, also copied to `keep` when one is
// named. An image that is not OK when Chromium gave none.
wxImage RenderedPage(AppletModel& model, const std::string& elements = {}, const std::filesystem::path& keep = {})
{
    app_shapes_testing::JavaScriptSections sections(model);
    const std::string page =
        "<!DOCTYPE html>\n<html><head><style>body { margin: 0; background: #ffffff; }</style></head>\n<body>\n"
        "<canvas id=\"app\" width=\"400\" height=\"400\"></canvas>\n" + elements + "\n<script>\n" +
        ReadTextFile(ResourceFolder() / "common.js") + "\n" +
        FreeVariables(sections.generator, sections.definitions, "var ", ";") +
        sections.Functions() + "window.addEventListener('load', function () {\ncomputeGeometry();\nvar wrld = new WorldBox();\n"
        "setMinBounds(wrld);\nvar canvas = document.getElementById('app');\nvar ctx = canvas.getContext('2d');\n"
        "ctx.fillStyle = '#ffffff';\nctx.fillRect(0, 0, 400, 400);\n"
        "var TranMat = worldToCanvas(wrld, 400, 400, 20);\n"
        "drawShapes(TranMat, TranMat.inverse(), wrld, ctx);\n});\n</script>\n</body></html>\n";

    EXPECT_TRUE(ToolAvailable("chromium")) << "chromium is installed by scripts/install-deps";
    TemporaryFolder folder;
    WriteTextFile(folder.Path() / "app.html", page);
    const std::filesystem::path shot = folder.Path() / "shot.png";
    std::vector<std::string> arguments{"chromium"};
    for (const std::string& flag : ChromiumFlags(folder.Path() / "profile"))
        arguments.push_back(flag);
    arguments.push_back("--window-size=400,400");
    arguments.push_back("--screenshot=" + shot.string());
    arguments.push_back("file://" + (folder.Path() / "app.html").string());
    const ToolResult run = RunTool(arguments, folder.Path(), std::chrono::seconds(120));
    EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;
    if (!keep.empty() && std::filesystem::exists(shot))
    {
        std::error_code ignored;
        std::filesystem::create_directories(keep.parent_path(), ignored);
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing, ignored);
    }

    // This program starts no toolkit that would free the image handlers as it ends, so the one
    // added here is removed again (and one already there is not added twice).
    struct PngHandler
    {
        bool added = !wxImage::FindHandler(wxBITMAP_TYPE_PNG);
        PngHandler()
        {
            if (added)
                wxImage::AddHandler(new wxPNGHandler);
        }
        ~PngHandler()
        {
            if (added)
                wxImage::RemoveHandler(wxImage::FindHandler(wxBITMAP_TYPE_PNG)->GetName());
        }
    } png;
    wxImage image;
    if (std::filesystem::exists(shot))
        image.LoadFile(wxString(shot.string()), wxBITMAP_TYPE_PNG);
    return image;
}
} // namespace

TEST(AppletFigurePageTest, TheBuildersMakeTheirObjectsFromTheEngine)
{
    TriangleFigure figure;
    AppletModel model;
    SymScalarAppletGeometryLineSegment* first = model.AddLineSegment(figure.sides[0].Get(), false);
    ASSERT_NE(first, nullptr);
    // The end points first, then the segment.
    EXPECT_EQ(first->start->name, L"JGOB0");
    EXPECT_EQ(first->end->name, L"JGOB1");
    EXPECT_EQ(first->name, L"JGOB2");
    EXPECT_EQ(first->arrowPlacement, 0);
    EXPECT_FALSE(first->boundsExclusion);
    // The next side finds its first end and adds only its second.
    SymScalarAppletGeometryLineSegment* second = model.AddLineSegment(figure.sides[1].Get(), true);
    EXPECT_EQ(second->start, first->end);
    EXPECT_EQ(second->end->name, L"JGOB3");
    EXPECT_EQ(second->name, L"JGOB4");
    EXPECT_TRUE(second->boundsExclusion);
    EXPECT_EQ(model.objects.FindByEngineObject(figure.sides[1].Get()), second);

    SymScalarAppletGeometryCircle* circle = model.AddCircle(figure.circle.Get(), true);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->name, L"JGOB5");
    EXPECT_TRUE(circle->boundsExclusion);
    EXPECT_NEAR(SymScalar(circle->centerX).CachedValue().value, kCentreX, 1e-9);
    EXPECT_NEAR(SymScalar(circle->centerY).CachedValue().value, kCentreY, 1e-9);
    EXPECT_NEAR(std::fabs(SymScalar(circle->radius).CachedValue().value), kRadius, 1e-9);
    EXPECT_EQ(model.objects.FindByEngineObject(figure.circle.Get()), circle);

    SymScalarAppletGeometryInfiniteLine* line = model.AddInfiniteLine(figure.line.Get(), false);
    ASSERT_NE(line, nullptr);
    const double a = SymScalar(line->coefficientA).CachedValue().value, b = SymScalar(line->coefficientB).CachedValue().value,
                 c = SymScalar(line->coefficientC).CachedValue().value;
    // The line x + y - 10 = 0, in whatever scale the engine keeps it.
    ASSERT_GT(std::fabs(a), 1e-9);
    EXPECT_NEAR(b / a, 1, 1e-9);
    EXPECT_NEAR(c / a, -10, 1e-9);

    SymScalarAppletGeometryAxis* axis = model.AddAxis(nullptr);
    EXPECT_EQ(axis->name, L"JGOB7");
    EXPECT_EQ(axis->GetEngineObject(), nullptr);
    EXPECT_FALSE(axis->HasVisibilityCondition());

    // Objects of another kind: nothing made, nothing added.
    const int count = model.objects.Count();
    EXPECT_EQ(model.AddCircle(figure.sides[0].Get(), false), nullptr);
    EXPECT_EQ(model.AddConic(figure.circle.Get(), false), nullptr);
    EXPECT_EQ(model.AddLineSegment(figure.circle.Get(), false), nullptr);
    EXPECT_EQ(model.AddInfiniteLine(figure.circle.Get(), false), nullptr);
    EXPECT_EQ(model.objects.Count(), count);
}

TEST(AppletFigurePageTest, TheBuildersCopyTheVisibilityCondition)
{
    TriangleFigure figure;
    auto* visibility = dynamic_cast<ControlledVisibilityVertex*>(figure.circle.Get());
    ASSERT_NE(visibility, nullptr);
    visibility->SetCondition(Var(L"shown", 1));
    dynamic_cast<ControlledVisibilityVertex&>(*figure.sides[2]).SetCondition(Var(L"shown", 1));
    AppletModel model;
    SymScalarAppletGeometryCircle* circle = model.AddCircle(figure.circle.Get(), false);
    SymScalarAppletGeometryLineSegment* side = model.AddLineSegment(figure.sides[2].Get(), false);
    SymScalarAppletGeometryLineSegment* plain = model.AddLineSegment(figure.sides[0].Get(), false);
    EXPECT_TRUE(circle->HasVisibilityCondition());
    EXPECT_TRUE(side->HasVisibilityCondition());
    EXPECT_FALSE(plain->HasVisibilityCondition());
    SymScalarList definitions;
    circle->CollectDefinitions(definitions);
    EXPECT_EQ(definitions.Count(), 4);
}

// The export's road to the screen. The world box is the circle's square (the corners lie in
// it), shown in a 400 x 400 canvas with a margin of 20, y upwards: world (x, y) is pixel
// (20 + s (x - minX), 380 - s (y - minY)), s = 360 / (2 R).
TEST(AppletFigurePageTest, ATriangleWithItsCircumcircleRendersInChromium)
{
    TriangleFigure figure;
    std::unique_ptr<AppletModel> model = figure.facade.NewAppletModel();
    for (const KRGObject& side : figure.sides)
    {
        SymScalarAppletGeometryLineSegment* segment = model->AddLineSegment(side.Get(), false);
        ASSERT_NE(segment, nullptr);
        segment->lineRed = 255;
        segment->lineWidth = 3;
        model->drawList.push_back(segment);
    }
    SymScalarAppletGeometryCircle* circle = model->AddCircle(figure.circle.Get(), false);
    ASSERT_NE(circle, nullptr);
    circle->lineBlue = 255;
    circle->lineWidth = 3;
    circle->fillStyle = AppletStyle::SolidFill;
    circle->fillRed = 255, circle->fillGreen = 255;
    // The circle is drawn first, so that the sides lie on its fill.
    model->drawList.insert(model->drawList.begin(), circle);

    const wxImage image = RenderedPage(*model);
    ASSERT_TRUE(image.IsOk());
    ASSERT_GE(image.GetWidth(), 400);
    ASSERT_GE(image.GetHeight(), 400);

    const double s = 360 / (2 * kRadius);
    const double minX = kCentreX - kRadius, minY = kCentreY - kRadius;
    const auto pixel = [&](double x, double y) {
        return std::pair<int, int>(static_cast<int>(std::lround(20 + s * (x - minX))),
                                   static_cast<int>(std::lround(380 - s * (y - minY))));
    };
    const auto near = [&](std::pair<int, int> at, Rgb colour) { return HasColourNear(image, at, colour); };
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, yellow{255, 255, 0}, white{255, 255, 255};
    const double corners[3][2] = {{0, 0}, {4, 0}, {1, 3}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const double* p = corners[i];
        const double* q = corners[(i + 1) % 3];
        EXPECT_TRUE(near(pixel((p[0] + q[0]) / 2, (p[1] + q[1]) / 2), red)) << "the side's midpoint";
        EXPECT_TRUE(near(pixel(0.3 * p[0] + 0.7 * q[0], 0.3 * p[1] + 0.7 * q[1]), red));
    }
    // The outline at angles away from the corners, the fill inside off the sides, white outside.
    for (double angle : {1.0, 2.2, 2.9, 3.8, 5.5})
    {
        SCOPED_TRACE(angle);
        EXPECT_TRUE(near(pixel(kCentreX + kRadius * std::cos(angle), kCentreY + kRadius * std::sin(angle)), blue));
        EXPECT_TRUE(near(pixel(kCentreX + 0.85 * kRadius * std::cos(angle), kCentreY + 0.85 * kRadius * std::sin(angle)),
                         yellow));
        EXPECT_TRUE(near(pixel(kCentreX + 1.15 * kRadius * std::cos(angle), kCentreY + 1.15 * kRadius * std::sin(angle)),
                         white));
    }
    EXPECT_TRUE(near(pixel(1.7, 1.0), yellow)) << "inside the triangle";
}

// An envelope, a picture and a force on the screen. Two points not drawn fix the world at
// (-1, -1) to (8, 4): in the 400 x 400 canvas with its margin of 20 the scale is 40, so world
// (x, y) is pixel (20 + 40 (x + 1), 380 - 40 (y + 1)). The envelope traces a circle of radius
// 0.5 about (s, 0) for s = 0, 1, ..., 4 in blue at half opacity: where two neighbours touch,
// the offscreen context keeps the blue at half, (128, 128, 255), not a doubled (64, 64, 255).
// The picture, a green image, covers (5, 1) to (7, 3); the force is a red arrow from (0, 3)
// along (2, 0).
TEST(AppletFigurePageTest, AnEnvelopeAPictureAndAForceRenderInChromium)
{
    AppletModel model;
    model.objects.Add(new SymScalarAppletGeometryPoint(Int(-1), Int(-1)));
    model.objects.Add(new SymScalarAppletGeometryPoint(Int(8), Int(4)));
    const SymScalar s = Var(L"s", 6);
    auto* circle = new SymScalarAppletGeometryCircle(s, Int(0), Real(0.5));
    circle->lineBlue = 255;
    circle->lineWidth = 3;
    model.objects.Add(circle);
    SymScalarAppletGeometryTrace* trace = model.AddTrace(s, KRReal(0), KRReal(4), KRReal(5), nullptr);
    trace->AddTracedObject(circle);
    trace->transparency = 50;
    SymScalarAppletGeometryPicture* picture = model.AddPicture(
        L"iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAD0lEQVR4nGNg+M+AQMRxAJ6jD/Flt2QIAAAAAElFTkSuQmCC",
        s_region(KRReal(5), KRReal(1), KRReal(7), KRReal(3)), nullptr);
    auto* at = new SymScalarAppletGeometryPoint(Int(0), Int(3));
    model.objects.Add(at);
    auto* force = new SymScalarAppletMechanicsAppliedForce(Int(2), Int(0));
    force->AddAttachedName(at->name);
    force->lineRed = force->fillRed = 255;
    force->lineWidth = 3;
    model.objects.Add(force);
    model.drawList = {trace, picture, force};
    std::string images;
    for (const auto& [identifier, data] : model.pictures)
        images += "<img id=\"" + Utf8(identifier) + "\" style=\"display: none\" src=\"data:image/png;base64," +
                  Utf8(data) + "\">\n";

    std::filesystem::path keep;
    if (const char* folder = std::getenv("PLIMSY_SCREENSHOT_DIR"))
        keep = std::filesystem::path(folder) / "app-envelope-picture-force.png";
    const wxImage image = RenderedPage(model, images, keep);
    ASSERT_TRUE(image.IsOk());
    const auto pixel = [](double x, double y) {
        return std::pair<int, int>(static_cast<int>(std::lround(20 + 40 * (x + 1))),
                                   static_cast<int>(std::lround(380 - 40 * (y + 1))));
    };
    const Rgb halfBlue{128, 128, 255}, green{0, 255, 0}, red{255, 0, 0}, white{255, 255, 255};
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(HasColourNear(image, pixel(i, 0.5), halfBlue)) << "the top of circle " << i;
        EXPECT_TRUE(HasColourNear(image, pixel(i, 0), white)) << "its centre";
    }
    for (double touch : {0.5, 1.5, 2.5, 3.5})
        EXPECT_TRUE(HasColourNear(image, pixel(touch, 0), halfBlue)) << touch;
    // Nowhere a blue darker than half: the overlaps were painted once.
    int doubled = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            doubled += image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) > 200;
    EXPECT_EQ(doubled, 0);
    EXPECT_FALSE(HasColourNear(image, pixel(6, 0.5), halfBlue)) << "s is 6 again, but the circle is not drawn";
    EXPECT_TRUE(HasColourNear(image, pixel(6, 2), green));
    EXPECT_TRUE(HasColourNear(image, pixel(4.8, 2), white)) << "left of the picture";
    EXPECT_TRUE(HasColourNear(image, pixel(1, 3), red)) << "the shaft";
    EXPECT_TRUE(HasColourNear(image, pixel(1.9, 3), red)) << "the head";
    EXPECT_TRUE(HasColourNear(image, pixel(2.4, 3), white)) << "beyond the head";
}

// Every kind of this file in one app, its sections run in node and under Lua: each runtime
// call receives the values the figure has (the corners, the circumcircle, the line, the
// ellipse through (2, 2) with foci (-3, 0) and (3, 0)), and the world box takes in the line.
TEST(AppletFigurePageTest, EveryKindReachesTheRuntimeWithTheFiguresValues)
{
    TriangleFigure figure;
    const KRGObject f1 = figure.Pinned(-3, 0), f2 = figure.Pinned(3, 0), on = figure.Pinned(2, 2);
    const KRGObject ellipse = figure.facade.AddCentralConic(f1, f2, on, 0, true);
    ASSERT_EQ(figure.facade.ResolveConstraints(), 0);

    AppletModel model;
    std::vector<AppletGeometryObject*> shown;
    for (const KRGObject& side : figure.sides)
        shown.push_back(model.AddLineSegment(side.Get(), false));
    static_cast<SymScalarAppletGeometryLineSegment*>(shown[0])->arrowPlacement = AppletArrow::AtEnd;
    shown.push_back(model.AddCircle(figure.circle.Get(), false));
    shown.push_back(model.AddInfiniteLine(figure.line.Get(), false));
    for (int kind : {0, 1})
    {
        SymScalarAppletGeometryAxis* axis = model.AddAxis(nullptr);
        axis->kind = kind;
        axis->showLabels = true;
        shown.push_back(axis);
    }
    SymScalarAppletGeometryConic* conic = model.AddConic(ellipse.Get(), false);
    conic->fillStyle = AppletStyle::SolidFill;
    shown.push_back(conic);
    for (AppletGeometryObject* o : shown)
    {
        ASSERT_NE(o, nullptr);
        model.drawList.push_back(o);
    }
    SymScalarList definitions;
    model.CollectDefinitions(definitions);

    const char* recordedNames[] = {"drawLine", "drawInfiniteLine", "drawAxis", "drawCircle", "drawConic"};
    // Checks one runtime's output: "name|arg|arg|..." per call, numbers first after the contexts.
    const auto check = [&](const std::string& output) {
        std::map<std::string, std::vector<std::vector<double>>> calls;
        double maxX = 0, maxY = 0;
        for (const std::string& line : Lines(output))
        {
            if (std::sscanf(line.c_str(), "box %lf %lf", &maxX, &maxY) == 2)
                continue;
            const std::size_t bar = line.find('|');
            if (bar == std::string::npos)
                continue;
            std::vector<double> numbers;
            std::size_t at = bar;
            while (at != std::string::npos)
            {
                numbers.push_back(std::atof(line.c_str() + at + 1));
                at = line.find('|', at + 1);
            }
            calls[line.substr(0, bar)].push_back(numbers);
        }
        // The sides first; the lines and axes draw through drawLine too.
        ASSERT_GE(calls["drawLine"].size(), 3u) << output;
        EXPECT_EQ(calls["drawLine"][0][6], 2) << "the vector's arrow";
        const double corners[3][2] = {{0, 0}, {4, 0}, {1, 3}};
        for (int i = 0; i < 3; ++i)
        {
            const std::vector<double>& a = calls["drawLine"][i];
            ASSERT_GE(a.size(), 4u);
            EXPECT_NEAR(a[0], corners[i][0], 1e-9);
            EXPECT_NEAR(a[1], corners[i][1], 1e-9);
            EXPECT_NEAR(a[2], corners[(i + 1) % 3][0], 1e-9);
            EXPECT_NEAR(a[3], corners[(i + 1) % 3][1], 1e-9);
        }
        ASSERT_EQ(calls["drawCircle"].size(), 1u);
        EXPECT_NEAR(calls["drawCircle"][0][0], kCentreX, 1e-9);
        EXPECT_NEAR(calls["drawCircle"][0][1], kCentreY, 1e-9);
        EXPECT_NEAR(std::fabs(calls["drawCircle"][0][2]), kRadius, 1e-9);
        ASSERT_EQ(calls["drawInfiniteLine"].size(), 1u);
        const std::vector<double>& l = calls["drawInfiniteLine"][0];
        EXPECT_NEAR(l[1] / l[0], 1, 1e-9);
        EXPECT_NEAR(l[2] / l[0], -10, 1e-9);
        ASSERT_EQ(calls["drawAxis"].size(), 2u);
        EXPECT_EQ(std::vector<double>(calls["drawAxis"][0].begin(), calls["drawAxis"][0].begin() + 3),
                  (std::vector<double>{0, 1, 0}));
        EXPECT_EQ(std::vector<double>(calls["drawAxis"][1].begin(), calls["drawAxis"][1].begin() + 3),
                  (std::vector<double>{1, 0, 0}));
        ASSERT_FALSE(calls["drawConic"].empty());
        // The ellipse's equation holds at (2, 2) and at its vertex (a, 0).
        const double major = (std::sqrt(29.0) + std::sqrt(5.0)) / 2;
        for (const std::vector<double>& k : calls["drawConic"])
        {
            const double size = std::max({std::fabs(k[0]), std::fabs(k[1]), std::fabs(k[5])});
            for (const auto& [x, y] : std::vector<std::pair<double, double>>{{2, 2}, {major, 0}, {-major, 0}})
                EXPECT_NEAR((k[0] * x * x + k[1] * y * y + 2 * k[2] * x * y + 2 * k[3] * x + 2 * k[4] * y + k[5]) / size,
                            0, 1e-9);
        }
        // The world takes in a point of x + y = 10.
        EXPECT_GE(maxX + maxY, 10 - 1e-9) << output;
    };

    TemporaryFolder folder;
    {
        app_shapes_testing::JavaScriptSections sections(model);
        std::string program = ReadTextFile(ResourceFolder() / "common.js") + "\n" +
                              ReadTextFile(TestingFolder() / "RecordingCanvas.js") +
                              "\nfunction recorded(name, skip, f) { return function () {\n"
                              "  console.log(name + '|' + Array.prototype.slice.call(arguments, skip).join('|'));\n"
                              "  return f.apply(null, arguments); }; }\n";
        for (const char* name : recordedNames)
            program += std::string(name) + " = recorded('" + name + "', " +
                       (std::string(name) == "drawLine" || std::string(name) == "drawCircle" ? "2" :
                        std::string(name) == "drawAxis" ? "4" : "3") + ", " + name + ");\n";
        program += FreeVariables(sections.generator, sections.definitions, "var ", ";") + sections.Functions() +
                   "computeGeometry();\nvar wrld = new WorldBox();\nsetMinBounds(wrld);\n"
                   "console.log('box ' + wrld.maxX + ' ' + wrld.maxY);\n"
                   "var T = worldToCanvas(wrld, 400, 400, 20);\ndrawShapes(T, T.inverse(), wrld, RecordingCanvas());\n";
        WriteTextFile(folder.Path() / "app.js", program);
        ASSERT_TRUE(ToolAvailable("node"));
        const ToolResult run = RunTool({"node", "app.js"}, folder.Path());
        ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
        check(run.output);
    }
    {
        LuaAppletCodeGenerator generator;
        IndentWriter recompute, declarations, compute, bounds, draw;
        generator.WriteOutputsProcedure(L"recalcGeometry", definitions, recompute);
        model.WriteLuaDeclarations(declarations, generator);
        model.WriteLuaCompute(compute);
        model.WriteLuaBounds(bounds);
        model.WriteLuaDraw(draw);
        std::string program = ReadTextFile(ResourceFolder() / "common.lua") +
                              "\nlocal function recorded(name, skip, f)\n  return function(...)\n"
                              "    local args, parts = {...}, {}\n"
                              "    for i = skip + 1, select('#', ...) do\n"
                              "      local a = args[i]\n"
                              "      if type(a) == 'number' then a = string.format('%.17g', a) end\n"
                              "      parts[#parts + 1] = tostring(a)\n    end\n"
                              "    print(name .. '|' .. table.concat(parts, '|'))\n    return f(...)\n  end\nend\n";
        for (const char* name : recordedNames)
            program += std::string(name) + " = recorded('" + name + "', " +
                       (std::string(name) == "drawLine" || std::string(name) == "drawCircle" ? "2" :
                        std::string(name) == "drawAxis" ? "4" : "3") + ", " + name + ")\n";
        program += "local ctx = setmetatable({}, {__index = function(t, name) return function() end end})\n" +
                   FreeVariables(generator, definitions, "", "") +
                   Utf8(declarations.Text()) + Utf8(recompute.Text()) + "\nfunction computeGeometry( )\nrecalcGeometry()\n" +
                   Utf8(compute.Text()) + "end\nfunction setMinBounds(wrld)\n" + Utf8(bounds.Text()) +
                   "end\nfunction drawShapes(TranMat, InvTranMat, wrld, ctx)\n" + Utf8(draw.Text()) +
                   "end\ncomputeGeometry()\nlocal wrld = WorldBox()\nsetMinBounds(wrld)\n"
                   "print(string.format('box %.17g %.17g', wrld.maxX, wrld.maxY))\n"
                   "local s = 360 / math.max(wrld.maxX - wrld.minX, wrld.maxY - wrld.minY)\n"
                   "drawShapes(TransformMatrix(s, 0, 0, -s, 20 - s * wrld.minX, 380 + s * wrld.minY), nil, wrld, ctx)\n";
        WriteTextFile(folder.Path() / "app.lua", program);
        for (const char* interpreter : {"lua5.1", "lua5.4"})
        {
            SCOPED_TRACE(interpreter);
            const ToolResult run = RunTool({interpreter, "app.lua"}, folder.Path());
            ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << program;
            check(run.output);
        }
    }
}

} // namespace file_AppletFigurePageTest
