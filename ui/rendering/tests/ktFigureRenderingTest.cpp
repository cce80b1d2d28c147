// The renderer set, and a figure built through the document's edits drawn through it into a
// 400 x 300 picture as the view paints: a record pass with drawing off, then the draw pass on
// the anti-aliased context. The picture is saved as PNG and its pixels probed.

#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktAngle.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktDistance.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/items/ktDirection.h"
#include "document/items/ktEquation.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktExpression.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktFunction.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "document/items/ktTransform.h"
#include "document/items/ktMath2D.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktAngleImage.h"
#include "ui/rendering/ktSpringDamperActuatorImage.h"
#include "ui/rendering/ktAppliedForceImage.h"
#include "ui/rendering/ktArcAndCircleImages.h"
#include "ui/rendering/ktDilationImage.h"
#include "ui/rendering/ktDirectionImage.h"
#include "ui/rendering/ktEquationImage.h"
#include "ui/rendering/ktDistanceImage.h"
#include "ui/rendering/ktAxisTickPainter.h"
#include "ui/rendering/ktConicImage.h"
#include "ui/rendering/ktArcDistanceImage.h"
#include "ui/rendering/ktCircleRadiusImage.h"
#include "ui/rendering/ktCongruenceImage.h"
#include "ui/rendering/ktCoordinateImage.h"
#include "ui/rendering/ktEnvelopeImage.h"
#include "ui/rendering/ktExpressionImages.h"
#include "ui/rendering/ktIncidenceImage.h"
#include "ui/rendering/ktMeasureSymbolImages.h"
#include "ui/rendering/ktLabelImage.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktLineImages.h"
#include "ui/rendering/ktParallelImage.h"
#include "ui/rendering/ktPerpendicularImage.h"
#include "ui/rendering/ktPointImage.h"
#include "ui/rendering/ktReflectionImage.h"
#include "ui/rendering/ktPointProportionalImage.h"
#include "ui/rendering/ktPictureImage.h"
#include "ui/rendering/ktPolygonImages.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktTableBoxImage.h"
#include "ui/rendering/ktTangencyImage.h"
#include "ui/rendering/ktLocusImage.h"
#include "ui/rendering/ktMath2DImage.h"
#include "ui/rendering/ktRotationTranslationImages.h"
#include "ui/rendering/ktVectorImages.h"
#include "ui/rendering/ktTextImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

namespace file_ktFigureRenderingTest {

using rendering_testing::RendererTest;

class NoTicks : public ktAxisTickPainter
{
public:
    void DrawAxisTicks(wxDC*, const ktDisplayProperties&, int, bool, int) override { ++calls; }
    int calls = 0;
};

TEST(RendererSet, EachItemClassOfTheseRowsFindsItsPicture)
{
    NoTicks painter;
    const ktRendererSet set(ktRendererSetup{&painter});
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> item;
        const std::type_info& image;
    };
    const KRGObject none;
    for (const Case& c : std::vector<Case>{
             {"point", std::make_shared<ktPoint>(none), typeid(ktPointImage)},
             {"infinite line", std::make_shared<ktLineInfinite>(none), typeid(ktLineInfiniteImage)},
             {"axis", std::make_shared<ktLineAxis>(none, 0), typeid(ktLineAxisImage)},
             {"segment", std::make_shared<ktLineSegment>(none), typeid(ktLineSegmentImage)},
             {"label", std::make_shared<ktLabel>(), typeid(ktLabelImage)},
             {"incidence", std::make_shared<ktIncidence>(none), typeid(ktIncidenceImage)},
             {"temporary incidence", std::make_shared<ktTempIncidence>(none), typeid(ktIncidenceImage)},
             {"parallel mark", std::make_shared<ktParallelAnnotation>(), typeid(ktParallelAnnotationImage)},
             {"parallel group", std::make_shared<ktParallelConstraint>(none), typeid(ktParallelConstraintImage)},
             {"perpendicular constraint", std::make_shared<ktPerpendicularConstraint>(), typeid(ktPerpendicularImage)},
             {"perpendicular mark", std::make_shared<ktPerpendicularAnnotation>(),
              typeid(ktPerpendicularAnnotationImage)},
             {"tangency", std::make_shared<ktTangency>(), typeid(ktTangencyImage)},
             {"reflection", std::make_shared<ktReflection>(), typeid(ktReflectionImage)},
             {"cartesian function", std::make_shared<ktCartesianFunction>(none, KRReal(0.0), KRReal(0.0)),
              typeid(ktFunctionImage)},
             {"parametric curve", std::make_shared<ktParametricCurve>(none, KRReal(0.0), KRReal(1.0)),
              typeid(ktParametricCurveImage)},
             {"polar function", std::make_shared<ktPolarFunction>(none, KRReal(0.0), KRReal(1.0)),
              typeid(ktParametricCurveImage)},
             {"polygon", std::make_shared<ktPolygon>(none), typeid(ktPolygonImage)},
             {"n-gon", std::make_shared<ktNgon>(), typeid(ktNgonImage)},
             {"curve approximation", std::make_shared<ktCurveApproximation>(), typeid(ktCurveApproximationImage)},
             {"proportional point", std::make_shared<ktPointProportional>(), typeid(ktPointProportionalImage)},
             {"system-variable proportional point", std::make_shared<ktSystemVariablePointProportional>(),
              typeid(ktPointProportionalImage)},
             {"conic", std::make_shared<ktConic>(none), typeid(ktConicImage)},
             {"circle", std::make_shared<ktCircle>(none), typeid(ktCircleImage)},
             {"arc", std::make_shared<ktArc>(), typeid(ktArcImage)},
             {"arc-length annotation", std::make_shared<ktArcDistanceAnnotation>(),
              typeid(ktArcDistanceAnnotationImage)},
             {"arc-length measure", std::make_shared<ktArcDistanceMeasure>(), typeid(ktArcDistanceMeasureImage)},
             {"radius annotation", std::make_shared<ktCircleRadiusAnnotation>(),
              typeid(ktCircleRadiusAnnotationImage)},
             {"radius constraint", std::make_shared<ktCircleRadiusConstraint>(),
              typeid(ktCircleRadiusConstraintImage)},
             {"radius measure", std::make_shared<ktCircleRadiusMeasure>(), typeid(ktCircleRadiusMeasureImage)},
             {"distance constraint", std::make_shared<ktDistanceConstraint>(), typeid(ktDistanceConstraintImage)},
             {"distance measure", std::make_shared<ktDistanceMeasure>(), typeid(ktDistanceMeasureImage)},
             {"distance annotation", std::make_shared<ktDistanceAnnotation>(), typeid(ktDistanceAnnotationImage)},
             {"congruence mark", std::make_shared<ktCongruenceAnnotation>(), typeid(ktCongruenceAnnotationImage)},
             {"congruence group", std::make_shared<ktCongruenceConstraint>(KRGObject()),
              typeid(ktCongruenceConstraintImage)},
             {"area measure", std::make_shared<ktAreaMeasure>(), typeid(ktAreaPerimeterMeasureImage)},
             {"perimeter measure", std::make_shared<ktPerimeterMeasure>(), typeid(ktAreaPerimeterMeasureImage)},
             {"coordinate annotation", std::make_shared<ktCoordinateAnnotation>(),
              typeid(ktCoordinateAnnotationImage)},
             {"coordinate constraint", std::make_shared<ktCoordinateConstraint>(),
              typeid(ktCoordinateConstraintImage)},
             {"coordinate measure", std::make_shared<ktCoordinateMeasure>(), typeid(ktCoordinateMeasureImage)},
             {"differential equation", std::make_shared<ktDifferentialEquation>(),
              typeid(ktDifferentialEquationImage)},
             {"picture", std::make_shared<ktPicture>(0, 0, 1, 1, KRGObject()), typeid(ktPictureImage)},
             {"plot box", std::make_shared<ktPlotBox>(0, 0, 1, 1, KRGObject(), -1, nullptr), typeid(ktPlotBoxImage)},
             {"table box", std::make_shared<ktTableBox>(0, 0, 1, 1, KRGObject(), -1, nullptr),
              typeid(ktTableBoxImage)},
             {"text box", std::make_shared<ktText>(0, 0, 1, 1, KRGObject()), typeid(ktTextImage)},
             {"annotation expression", std::make_shared<ktExpressionAnnotation>(),
              typeid(ktExpressionAnnotationImage)},
             {"expression", std::make_shared<ktExpression>(), typeid(ktExpressionImage)},
             {"envelope", std::make_shared<ktEnvelope>(), typeid(ktEnvelopeImage)},
             {"linear spring-damper-actuator", std::make_shared<ktSpringDamperActuatorLinear>(),
              typeid(ktSpringDamperActuatorImage)},
             {"rotational spring-damper-actuator", std::make_shared<ktSpringDamperActuatorRotational>(),
              typeid(ktSpringDamperActuatorRotationalImage)},
         })
    {
        SCOPED_TRACE(c.name);
        ktItemImage* image = set.Find(*c.item);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(typeid(*image), c.image);
    }
    // Angles, directions, equations, loads and dilations: their pictures were built apart from
    // the set, and without a row their items were neither drawn nor edited in a view.
    struct ClassCase
    {
        const char* name;
        const std::type_info& item;
        const std::type_info& image;
    };
    for (const ClassCase& c : std::vector<ClassCase>{
             {"angle annotation", typeid(ktAngleAnnotation), typeid(ktAngleAnnotationImage)},
             {"angle constraint", typeid(ktAngleConstraint), typeid(ktAngleConstraintImage)},
             {"angle measure", typeid(ktAngleMeasure), typeid(ktAngleMeasureImage)},
             {"direction annotation", typeid(ktDirectionAnnotation), typeid(ktDirectionAnnotationImage)},
             {"direction constraint", typeid(ktDirectionConstraint), typeid(ktDirectionConstraintImage)},
             {"direction measure", typeid(ktDirectionMeasure), typeid(ktDirectionMeasureImage)},
             {"equation constraint", typeid(ktEquationConstraint), typeid(ktEquationConstraintImage)},
             {"equation measure", typeid(ktEquationMeasure), typeid(ktEquationMeasureImage)},
             {"function equation measure", typeid(ktFunctionEquationMeasure), typeid(ktEquationMeasureImage)},
             {"cartesian function equation", typeid(ktCartesianFunctionEquationConstraint),
              typeid(ktFunctionEquationConstraintImage)},
             {"polar function equation", typeid(ktPolarFunctionEquationConstraint),
              typeid(ktFunctionEquationConstraintImage)},
             {"parametric function equation", typeid(ktParametricFunctionEquationConstraint),
              typeid(ktFunctionEquationConstraintImage)},
             {"applied force", typeid(ktAppliedForce), typeid(ktAppliedForceImage)},
             {"applied torque", typeid(ktAppliedTorque), typeid(ktAppliedTorqueImage)},
             {"dilation", typeid(ktDilation), typeid(ktDilationImage)},
             {"locus", typeid(ktLocus), typeid(ktLocusImage)},
             {"math item", typeid(ktMath2D), typeid(ktMath2DImage)},
             {"vector", typeid(ktVector), typeid(ktVectorImage)},
             {"coefficient measure", typeid(ktVectorCoefficientMeasure), typeid(ktVectorCoefficientMeasureImage)},
             {"coefficient constraint", typeid(ktVectorCoefficientConstraint),
              typeid(ktVectorCoefficientConstraintImage)},
             {"coefficient annotation", typeid(ktVectorCoefficientAnnotation),
              typeid(ktVectorCoefficientAnnotationImage)},
             {"rotation", typeid(ktRotation), typeid(ktRotationImage)},
             {"translation", typeid(ktTranslation), typeid(ktTranslationImage)},
         })
    {
        SCOPED_TRACE(c.name);
        ktItemImage* image = set.FindClass(c.item);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(typeid(*image), c.image);
    }
    // A derived class without a row of its own is not drawn by its base's picture.
    EXPECT_EQ(set.Find(ktSystemVariableLine(none)), nullptr);
    EXPECT_EQ(set.GetSize(), 81u);
    // The point picture gets the view's 5.
    EXPECT_EQ(set.Find(ktPoint(none))->margin, ktPointImage::kViewArgument);
}

struct RenderedFigure : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();

    void TearDown() override
    {
        document.reset();
        RendererTest::TearDown();
    }
    std::vector<std::weak_ptr<ktItem>> ItemsInDrawingOrder()
    {
        struct Collector : ktItemVisitor
        {
            void VisitItem(ktItem&, const std::weak_ptr<ktItem>& handle) override { items.push_back(handle); }
            std::vector<std::weak_ptr<ktItem>> items;
        } collector;
        document->VisitItems(collector, ktDoc::VisitOrder::Drawing);
        return collector.items;
    }
};

// Two points, the segment between them with heads at both ends, an infinite line and the two
// points' labels, made as a user makes them, drawn into 400 x 300 pixels.
TEST_F(RenderedFigure, DiscsOnTheSegmentsEndsALineAcrossThePictureAndTheNamesBesideThePoints)
{
    const auto a = document->AddPoint(s_point(-2, -1), KRReal(0.0)).lock();
    const auto b = document->AddPoint(s_point(2, 1), KRReal(0.0)).lock();
    ASSERT_TRUE(a && b);
    const auto segment = document->AddLineSegment(a, b).lock();
    ASSERT_TRUE(segment);
    segment->GetDisplayProperties().SetArrowPlacement(ktArrowPlacement::Both);
    // y = 1.5, across the whole window.
    const auto line = document->AddLineInfinite(s_line(0, 1, -1.5), {}).lock();
    ASSERT_TRUE(line);
    const std::vector<std::weak_ptr<ktItem>> items = ItemsInDrawingOrder();
    std::vector<std::shared_ptr<ktLabel>> labels;
    for (const auto& item : items)
        if (auto label = std::dynamic_pointer_cast<ktLabel>(item.lock()))
            labels.push_back(label);
    ASSERT_EQ(labels.size(), 2u);
    for (const auto& label : labels)
        EXPECT_FALSE(label->GetLabelText().empty());

    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    NoTicks painter;
    ktRendererSet renderers(ktRendererSetup{&painter});
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
    zoom.CentreOn(s_point(0, 0));
    std::map<const ktItem*, vnShapeRecorder> shapes;
    {
        wxGCDCEx smooth(memory);
        vnDC dc(&smooth);
        dc.clipRect = wxRect(0, 0, 400, 300);
        // The record pass: nothing drawn, each item's shapes kept.
        dc.drawing = false;
        for (const auto& item : items)
        {
            const auto held = item.lock();
            ktItemImage* image = renderers.Find(*held);
            ASSERT_NE(image, nullptr) << held->GetTypeName().utf8_string();
            dc.BeginRecording(kWholeItemTarget);
            image->Draw(&dc, &zoom, item);
            dc.EndRecording();
            shapes[held.get()] = dc.recorder;
        }
        dc.drawing = true;
        for (const auto& item : items)
            renderers.Find(*item.lock())->Draw(&dc, &zoom, item);
    }
    memory.SelectObject(wxNullBitmap);

    const wxString png = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_figure");
    ASSERT_TRUE(bitmap.SaveFile(png, wxBITMAP_TYPE_PNG));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG));
    // Set PLIMSY_KEEP_TEST_PICTURES to look at the picture afterwards.
    if (std::getenv("PLIMSY_KEEP_TEST_PICTURES"))
        std::fprintf(stderr, "picture: %s\n", png.utf8_str().data());
    else
        wxRemoveFile(png);
    ASSERT_EQ(picture.GetSize(), wxSize(400, 300));
    auto dark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= 400 || y >= 300)
            return false;
        return picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 450;
    };
    auto darkNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dark(x + dx, y + dy))
                    return true;
        return false;
    };

    // The discs on the segment's ends.
    const wxPoint pa = zoom.WorldToScreenPixel(s_point(-2, -1));
    const wxPoint pb = zoom.WorldToScreenPixel(s_point(2, 1));
    for (const wxPoint& p : {pa, pb})
    {
        SCOPED_TRACE(testing::Message() << "disc at " << p.x << ", " << p.y);
        const int r = GetPointMarkRadius(*a, &zoom);
        ASSERT_GE(r, 1);
        EXPECT_TRUE(dark(p.x, p.y));
        EXPECT_TRUE(dark(p.x + r, p.y));
        EXPECT_TRUE(dark(p.x, p.y - r));
        // Above-left of the disc, off the segment: paper.
        EXPECT_FALSE(darkNear(p.x - r - 4, p.y - r - 4));
    }
    // The segment between them, with its middle inked.
    EXPECT_TRUE(darkNear((pa.x + pb.x) / 2, (pa.y + pb.y) / 2));
    // The line from the left edge to the right edge at y = 1.5, nothing just above or below.
    const int row = zoom.WorldToScreenPixel(s_point(0, 1.5)).y;
    for (const int x : {0, 1, 100, 200, 300, 398, 399})
    {
        SCOPED_TRACE(x);
        EXPECT_TRUE(darkNear(x, row));
        EXPECT_FALSE(dark(x, row - 4));
        EXPECT_FALSE(dark(x, row + 4));
    }
    // Each name beside its point: dark glyph pixels inside its recorded rectangle, which
    // starts near the point.
    for (const auto& label : labels)
    {
        SCOPED_TRACE(label->GetLabelText().utf8_string());
        const wxRect box = shapes[label.get()].GetTargetBounds(ktLabelTargetId::Text);
        ASSERT_FALSE(box.IsEmpty());
        const auto labelled = label->GetParent(0).lock();
        const wxPoint at = zoom.WorldToScreenPixel(labelled->GetPosition());
        EXPECT_LT(std::hypot(box.GetLeft() - at.x, box.GetTop() - at.y), 60.0);
        int inked = 0;
        for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
            for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
                inked += dark(x, y);
        EXPECT_GT(inked, 5);
    }
    // The record pass kept the shapes each picture filed.
    EXPECT_FALSE(shapes[a.get()].GetTargetBounds(ktPointTarget::Disc).IsEmpty());
    EXPECT_FALSE(shapes[segment.get()].GetTargetBounds(ktLineTarget::Line).IsEmpty());
    EXPECT_FALSE(shapes[line.get()].GetTargetBounds(ktLineTarget::Line).IsEmpty());
}

} // namespace file_ktFigureRenderingTest
