// The equation images on a real document: the label each draws and where, the function
// equation left undrawn without a location, the requests every picked part answers, and the
// checks of a typed equation.

#include "RenderingFixture.h"
#include "TypedInputFixture.h"

#include "document/items/ktEquation.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/facade/Corvane.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/testing/AlgebraBuilding.h"
#include "engine/testing/ParsedExpressions.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktEquationImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <wx/docview.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktEquationImageTest {
using rendering_testing::DocumentView;
using rendering_testing::Typed;

using algebra_building::Var;
using parsed_expressions::Parsed;
using rendering_testing::RendererTest;

constexpr double kTwoPi = 6.283185307179586;

struct Equations : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::unique_ptr<DocumentView> view;

    void SetUp() override
    {
        RendererTest::SetUp();
        view = std::make_unique<DocumentView>();
        view->SetDocument(document.get());
    }
    void TearDown() override
    {
        view.reset();
        document.reset();
        RendererTest::TearDown();
    }
    Corvane& Engine() { return *document->GetEngine(); }
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> item)
    {
        document->GetItemSet()->Add(item);
        return item;
    }
    // The line 3x - 4y = 12.
    std::shared_ptr<ktLine> Line()
    {
        return Add(std::make_shared<ktLine>(Engine().AddLine(SymScalar(3), SymScalar(-4), SymScalar(-12), true)));
    }
    std::shared_ptr<ktEquationConstraint> LineConstraint(const std::shared_ptr<ktLine>& line)
    {
        bool added = false;
        const KRGObject edge = Engine().AddLineEquation(line->GetEngineObject(), Parsed(L"3*x - 4*y = 12"), added, false);
        EXPECT_TRUE(edge);
        return Add(std::make_shared<ktEquationConstraint>(edge, line, ktEquationForm::Implicit, SymScalar()));
    }
    std::shared_ptr<ktEquationMeasure> Measure(const std::shared_ptr<ktItem>& parent)
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(L"e"));
        return Add(std::make_shared<ktEquationMeasure>(
            ktMeasurementArguments{document->GetResultManager(), document->GetBackgroundHandler(), settings}, parent,
            ktEquationForm::Implicit, ktValueMode::Symbolic, std::nullopt, 0));
    }
    std::shared_ptr<ktCartesianFunction> Cartesian()
    {
        return Add(std::make_shared<ktCartesianFunction>(
            Engine().AddFunction(Parsed(L"x^2"), Var(L"x"), KRReal(-2), KRReal(2)), KRReal(-2), KRReal(2)));
    }
    std::shared_ptr<ktParametricCurve> Curve()
    {
        return Add(std::make_shared<ktParametricCurve>(
            Engine().AddDraggableParametricCurve(Parsed(L"2*t"), Parsed(L"t"), Var(L"t"), KRReal(0), KRReal(kTwoPi)),
            KRReal(0), KRReal(kTwoPi)));
    }
    std::shared_ptr<ktFunctionEquationConstraint> CartesianConstraint(const std::shared_ptr<ktCartesianFunction>& f)
    {
        bool added = false;
        const KRGObject edge = Engine().AddFunctionEquation(f->GetEngineObject(), Parsed(L"x^2+1"), Var(L"x"), added);
        EXPECT_TRUE(edge);
        return Add(std::make_shared<ktCartesianFunctionEquationConstraint>(edge, f));
    }
    std::shared_ptr<ktFunctionEquationConstraint> ParametricConstraint(const std::shared_ptr<ktParametricCurve>& c)
    {
        bool added = false;
        const KRGObject edge = Engine().AddParametricEquations(c->GetEngineObject(), Parsed(L"cos(t)"),
                                                               Parsed(L"sin(t)"), Var(L"t"), added);
        EXPECT_TRUE(edge);
        return Add(std::make_shared<ktParametricFunctionEquationConstraint>(edge, c));
    }
};

TEST_F(Equations, EveryPickedPartAnswersItsRequest)
{
    const auto line = Line();
    const auto constraint = LineConstraint(line);
    const auto measure = Measure(line);
    const auto cartesian = CartesianConstraint(Cartesian());
    const auto parametric = ParametricConstraint(Curve());
    ktEquationConstraintImage constraintImage;
    ktEquationMeasureImage measureImage;
    ktFunctionEquationConstraintImage functionImage;
    const wxRect rect(5, 6, 7, 8);
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        int kind;
        wxString text;
        bool pair;
    };
    const std::vector<Case> cases{
        {"equation constraint", &constraintImage, constraint, ktEditKind::Symbolic, constraint->GetValueText(), false},
        {"equation measure: its output name", &measureImage, measure, ktEditKind::OutputName, "", false},
        {"cartesian function equation", &functionImage, cartesian, ktEditKind::Symbolic, cartesian->GetValueText(),
         false},
        {"parametric function equation", &functionImage, parametric, ktEditKind::Symbolic,
         parametric->GetValueText(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.kind == ktEditKind::OutputName || !c.text.empty());
        for (const int id : {1, 0, -1, 7})
        {
            SCOPED_TRACE(id);
            const std::shared_ptr<ktItemTarget> target = c.image->GetTarget(c.item, rect, id);
            ASSERT_TRUE(target);
            EXPECT_EQ(target->targetId, kWholeItemTarget);
            const std::shared_ptr<ktEditRequest> request = target->GetEditRequest(nullptr);
            ASSERT_TRUE(request);
            EXPECT_EQ(request->GetKind(), c.kind);
            EXPECT_EQ(request->item.lock(), c.item);
            EXPECT_EQ(request->rect, rect);
            EXPECT_EQ(request->text, c.text);
            EXPECT_EQ(request->pairInput, c.pair);
            EXPECT_FALSE(request->angleValue);
        }
    }
    EXPECT_EQ(constraintImage.GetDefaultTargetId(), 1);
    EXPECT_EQ(functionImage.GetDefaultTargetId(), 1);
    EXPECT_EQ(measureImage.GetDefaultTargetId(), -1);
    // Foreign and gone items give no target.
    EXPECT_FALSE(constraintImage.GetTarget(measure, rect, 1));
    EXPECT_FALSE(functionImage.GetTarget(constraint, rect, 1));
    EXPECT_FALSE(measureImage.GetTarget(std::weak_ptr<ktItem>(), rect, 1));
}

TEST_F(Equations, TheLabelIsDrawnAtItsAnchorUnderOneTarget)
{
    const auto line = Line();
    const auto function = Cartesian();
    const auto constraint = LineConstraint(line);
    const auto measure = Measure(line);
    const auto functionConstraint = CartesianConstraint(function);
    LoggingDC log;
    vnDC dc(&log);
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.SetVisibleRegion(wxRect(0, 0, 800, 600));
    zoom.CentreOn(s_point(0, 0));
    ktEquationConstraintImage constraintImage;
    ktEquationMeasureImage measureImage;
    ktFunctionEquationConstraintImage functionImage;
    struct Case
    {
        const char* name;
        ktEquationImage* image;
        std::shared_ptr<ktEquation> item;
        bool centred;
    };
    for (const Case& c : std::vector<Case>{
             {"constraint: centred", &constraintImage, constraint, true},
             {"measure: centred", &measureImage, measure, true},
             {"function equation: top-left at the anchor", &functionImage, functionConstraint, false},
         })
    {
        SCOPED_TRACE(c.name);
        dc.recorder.Begin(kWholeItemTarget);
        c.image->Draw(&dc, &zoom, c.item);
        dc.recorder.End();
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        EXPECT_EQ(ids, std::set<int>{1});
        const wxRect label = dc.recorder.GetTargetBounds(1);
        ASSERT_FALSE(label.IsEmpty());
        const s_point anchor = zoom.WorldToScreen(c.item->GetAttachmentPoint(0));
        const wxPoint at(static_cast<int>(std::lround(anchor.x.value)), static_cast<int>(std::lround(anchor.y.value)));
        if (c.centred)
        {
            EXPECT_NEAR(label.GetLeft() + label.GetWidth() / 2.0, at.x, 1.0);
            EXPECT_NEAR(label.GetTop() + label.GetHeight() / 2.0, at.y, 1.0);
        }
        else
        {
            EXPECT_EQ(label.GetTopLeft(), at);
        }
        // The shown equation is what the item displays.
        EXPECT_FALSE(c.item->GetDisplayedResult().currentValue.GetExpression(0).IsEmpty());
    }
    EXPECT_FALSE(constraintImage.DrawEquation(nullptr, &zoom, *constraint));
    EXPECT_FALSE(constraintImage.DrawEquation(&dc, nullptr, *constraint));
}

TEST_F(Equations, AFunctionEquationWithoutALocationIsNotDrawn)
{
    const auto placed = CartesianConstraint(Cartesian());
    // A function the engine does not know has no location.
    const auto unplaced = Add(std::make_shared<ktCartesianFunction>());
    s_point location;
    ASSERT_FALSE(unplaced->GetLocation(location));
    const auto onUnplaced = Add(std::make_shared<ktCartesianFunctionEquationConstraint>(KRGObject(), unplaced));
    auto goneFunction = std::make_shared<ktCartesianFunction>();
    const auto onGone = std::make_shared<ktCartesianFunctionEquationConstraint>(KRGObject(), goneFunction);
    goneFunction.reset();
    LoggingDC log;
    vnDC dc(&log);
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    ktFunctionEquationConstraintImage image;
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> item;
        bool drawn;
    };
    for (const Case& c : std::vector<Case>{
             {"placed", placed, true},
             {"no location", onUnplaced, false},
             {"function gone", onGone, false},
         })
    {
        SCOPED_TRACE(c.name);
        log.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, c.item);
        dc.recorder.End();
        EXPECT_EQ(!dc.recorder.GetTargetBounds(1).IsEmpty(), c.drawn);
        EXPECT_EQ(!log.CallsStartingWith("DrawText").empty(), c.drawn);
    }
}

TEST_F(Equations, ATypedEquationIsCheckedByTheConstraintsKind)
{
    RecordingNotifier notifier;
    const auto line = Line();
    const auto constraint = LineConstraint(line);
    const auto measure = Measure(line);
    const auto cartesian = CartesianConstraint(Cartesian());
    const auto parametric = ParametricConstraint(Curve());
    ktEquationConstraintImage constraintImage;
    ktEquationMeasureImage measureImage;
    ktFunctionEquationConstraintImage functionImage;
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        wxString text;
        int answer;
        const char* box;
    };
    for (const Case& c : std::vector<Case>{
             {"a line equation", &constraintImage, constraint, "2*x + y = 3", 0, nullptr},
             {"the constraint's own text", &constraintImage, constraint, constraint->GetValueText(), 0, nullptr},
             {"a circle's equation for a line", &constraintImage, constraint, "x^2+y^2=1", 1,
              "Invalid equation for a line."},
             {"a parametric pair", &functionImage, parametric, "(cos(2*t), sin(t))", 0, nullptr},
             {"the parametric constraint's own text", &functionImage, parametric, parametric->GetValueText(), 0,
              nullptr},
             {"a number for a parametric curve", &functionImage, parametric, "3", 1, "Input must be a vector."},
             {"cartesian: what the editor parses", &functionImage, cartesian, "X^2+3", 0, nullptr},
             {"cartesian: its shown form", &functionImage, cartesian, "Y = X^2+1", 0, nullptr},
             {"cartesian: a number", &functionImage, cartesian, "3", 0, nullptr},
             {"measure: anything", &measureImage, measure, "x=2", 0, nullptr},
         })
    {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        EXPECT_EQ(c.image->ValidateInput(view.get(), c.item, ktValue(Typed(c.text), 0), 1), c.answer);
        EXPECT_EQ(notifier.messages.size(), c.answer == 0 ? 0u : 1u);
        if (c.box && !notifier.messages.empty())
        {
            EXPECT_EQ(notifier.messages.back().message, wxString::FromUTF8(c.box));
        }
    }
    // Without a document an equation constraint cannot be checked and refuses; a gone or
    // foreign function equation is accepted.
    EXPECT_EQ(constraintImage.ValidateInput(nullptr, constraint, ktValue(Typed("2*x+y=3"), 0), 1), 1);
    EXPECT_EQ(functionImage.ValidateInput(view.get(), std::weak_ptr<ktItem>(), ktValue(Typed("3"), 0), 1), 0);
    EXPECT_EQ(functionImage.ValidateInput(view.get(), constraint, ktValue(Typed("3"), 0), 1), 0);
}

} // namespace file_ktEquationImageTest
