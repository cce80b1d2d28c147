#include <gtest/gtest.h>

#include "AppModelTesting.h"

#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/symgeom/SymFunctionGraphs.h"
#include "output/apps/model/AppletGeometryCurve.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryTrace.h"
#include "output/apps/model/ktAppletObjectCreator.h"

#include <list>
#include <memory>

namespace file_ktAppletObjectCreatorTest {

using namespace algebra_building;

namespace
{
struct Figure
{
    Corvane facade;
    std::unique_ptr<AppletModel> model = facade.NewAppletModel();
    KRGObject a = facade.AddPoint(Int(1), Int(2), true);
    KRGObject b = facade.AddPoint(Int(4), Int(6), true);

    AppletGeometryObject* Create(const std::shared_ptr<ktItem>& item)
    {
        ktAppletObjectCreator creator(model.get());
        item->Accept(creator, item);
        return creator.createdObject;
    }
};

// Samples whose points run along x over the given values, one sample per neighbouring pair.
std::list<ktCurveSample> SamplesOver(const std::vector<double>& xs)
{
    std::list<ktCurveSample> samples;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        samples.push_back({s_point(KRReal(xs[i]), KRReal(0.0)), s_point(KRReal(xs[i + 1]), KRReal(0.0)),
                           KRReal(xs[i]), KRReal(xs[i + 1])});
    return samples;
}

std::vector<double> Evenly(int count, double from = 0)
{
    std::vector<double> xs;
    for (int i = 0; i <= count; ++i)
        xs.push_back(from + i);
    return xs;
}
} // namespace

TEST(ktAppletObjectCreatorTest, AVectorAlwaysPointsAndASegmentKeepsItsArrows)
{
    Figure f;
    auto segment = std::make_shared<ktLineSegment>(f.facade.AddSegment(f.a, f.b, true));
    segment->GetDisplayProperties().SetArrowPlacement(1);
    segment->GetDisplayProperties().SetLineWidth(3);
    segment->GetDisplayProperties().SetLineColour(wxColour(10, 20, 30));
    auto vector = std::make_shared<ktVector>(f.facade.AddVector(f.a, f.b, true));
    vector->GetDisplayProperties().SetArrowPlacement(1);

    auto* s = dynamic_cast<SymScalarAppletGeometryLineSegment*>(f.Create(segment));
    auto* v = dynamic_cast<SymScalarAppletGeometryLineSegment*>(f.Create(vector));
    ASSERT_TRUE(s && v);
    EXPECT_EQ(s->arrowPlacement, 1);
    EXPECT_EQ(v->arrowPlacement, AppletArrow::AtEnd);
    EXPECT_EQ(s->lineWidth, 3);
    EXPECT_EQ(std::make_tuple(s->lineRed, s->lineGreen, s->lineBlue), std::make_tuple(10, 20, 30));
    EXPECT_TRUE(f.model->drawList.empty());
}

TEST(ktAppletObjectCreatorTest, APointKeepsOnlyItsPointColourAndSize)
{
    Figure f;
    auto point = std::make_shared<ktPoint>(f.a);
    ktDisplayProperties& properties = point->GetDisplayProperties();
    properties.SetPointColour(wxColour(200, 100, 50));
    properties.SetPointSize(7);
    properties.SetLineWidth(5);
    properties.SetLineColour(wxColour(1, 2, 3));
    properties.SetTransparency(40);

    AppletGeometryObject* object = f.Create(point);
    ASSERT_TRUE(object);
    EXPECT_EQ(std::make_tuple(object->lineRed, object->lineGreen, object->lineBlue), std::make_tuple(200, 100, 50));
    EXPECT_EQ(object->size, KRReal(7.0));
    EXPECT_EQ(object->lineWidth, 1);
    EXPECT_EQ(object->transparency, 0);
}

TEST(ktAppletObjectCreatorTest, MissingOrForeignEngineObjectsMakeNothing)
{
    Figure f;
    EXPECT_EQ(f.Create(std::make_shared<ktPoint>()), nullptr);
    // A segment's engine object is no point.
    EXPECT_EQ(f.Create(std::make_shared<ktPoint>(f.facade.AddSegment(f.a, f.b, true))), nullptr);
    EXPECT_EQ(f.Create(std::make_shared<ktLineSegment>(f.a)), nullptr);
    EXPECT_EQ(f.model->objects.Count(), 0);
}

// A curve is sampled at least as finely as the view drew it: twice its cached samples once
// that passes the 150 a curve starts with.
TEST(ktAppletObjectCreatorTest, TheSampleCountFollowsTheCachedSamples)
{
    const struct
    {
        int samples;
        int count;
    } cases[] = {{0, 150}, {75, 150}, {76, 152}, {400, 800}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.samples);
        Figure f;
        const SymScalar x = Var(L"x", 0.0);
        KRGObject graph(new SymGFunction(f.facade.Algorithms(), x * x, x, KRReal(-1.0), KRReal(2.0)));
        auto item = std::make_shared<ktParametricCurve>(graph, KRReal(-1.0), KRReal(2.0));
        if (c.samples > 0)
            item->SetSamples(SamplesOver(Evenly(c.samples)));
        auto* curve = dynamic_cast<AppletGeometryParametricCurve*>(f.Create(item));
        ASSERT_TRUE(curve);
        EXPECT_EQ(curve->sampleCount, c.count);
    }
}

// A graph whose range has no width is exported over the stretch of x the view drew, while it
// is shown; a hidden one has drawn nothing and keeps its range.
TEST(ktAppletObjectCreatorTest, AGraphWithoutWidthTakesItsRangeFromTheDrawnSamples)
{
    for (bool visible : {true, false})
    {
        SCOPED_TRACE(visible);
        Figure f;
        const SymScalar x = Var(L"x", 0.0);
        KRGObject graph(new SymGFunction(f.facade.Algorithms(), x * x, x, KRReal(1.0), KRReal(1.0)));
        auto item = std::make_shared<ktCartesianFunction>(graph, KRReal(1.0), KRReal(1.0));
        item->GetDisplayProperties().SetVisible(visible);
        item->SetSamples(SamplesOver({0, -3, 2, 5, 1}));
        auto* curve = dynamic_cast<AppletGeometryParametricCurve*>(f.Create(item));
        ASSERT_TRUE(curve);
        EXPECT_EQ(curve->parameterStart, KRReal(visible ? -3.0 : 1.0));
        EXPECT_EQ(curve->parameterEnd, KRReal(visible ? 5.0 : 1.0));
    }
}

TEST(ktAppletObjectCreatorTest, AnEnvelopeTracesTheItemsThatRemain)
{
    Figure f;
    auto first = std::make_shared<ktPoint>(f.a);
    first->GetDisplayProperties().SetVisible(false);
    auto second = std::make_shared<ktPoint>(f.b);
    auto gone = std::make_shared<ktPoint>(f.facade.AddPoint(Int(7), Int(7), true));
    auto envelope = std::make_shared<ktEnvelope>(Var(L"t", 0.0), KRReal(0.0), KRReal(1.0), KRReal(10.0),
                                                 std::vector<std::weak_ptr<ktItem>>{first, gone, second}, KRGObject());
    envelope->GetDisplayProperties().SetTransparency(30);
    envelope->GetDisplayProperties().SetLineWidth(4);
    gone.reset();

    auto* trace = dynamic_cast<SymScalarAppletGeometryTrace*>(f.Create(envelope));
    ASSERT_TRUE(trace);
    ASSERT_EQ(trace->tracedObjects.size(), 2u);
    // The trace is made first; the hidden point is traced all the same.
    EXPECT_EQ(trace->tracedObjects[0]->name, L"JGOB1");
    EXPECT_EQ(trace->tracedObjects[1]->name, L"JGOB2");
    EXPECT_EQ(trace->transparency, 30);
    EXPECT_EQ(trace->lineWidth, 1);
    EXPECT_TRUE(f.model->drawList.empty());
}

TEST(ktAppletObjectCreatorTest, AnArcWhoseCurveItemIsGoneMakesNothing)
{
    Figure f;
    auto curveItem = std::make_shared<ktPoint>(f.a);
    auto start = std::make_shared<ktPoint>(f.b);
    auto arc = std::make_shared<ktArc>(f.a, curveItem, start, start);
    curveItem.reset();
    EXPECT_EQ(f.Create(arc), nullptr);
    EXPECT_EQ(f.model->objects.Count(), 0);
}

} // namespace file_ktAppletObjectCreatorTest
