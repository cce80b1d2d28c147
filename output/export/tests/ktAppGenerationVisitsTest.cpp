#include "ExportFigureFixture.h"

#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/items/ktViewTransform.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/apps/model/AppletGeometryPicture.h"
#include "output/apps/model/AppletMathExpression.h"
#include "output/apps/model/AppletMechanics.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/UIElement.h"
#include "output/apps/model/ktAppletGeneratorVisitor.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

namespace file_ktAppGenerationVisitsTest {

using namespace algebra_building;

namespace
{
// CGS gravity, the pull a free point with a mass feels in the upright plane.
constexpr double kG = 980.665;

ktValue ScalarValue(const SymScalar& value)
{
    return ktValue(SymExpression(value), 0);
}
ktValue VectorValue(const SymScalar& x, const SymScalar& y)
{
    return ktValue(SymExpression(SymVector(x, y)), 0);
}
ktValue PointValue(const SymScalar& x, const SymScalar& y)
{
    return ktValue(SymExpression(SymPoint(x, y)), 0);
}

std::wstring TextOf(SymScalar scalar)
{
    return scalar.AsString(15);
}

double NumberOf(SymScalar scalar)
{
    scalar.ReevaluateReals();
    return scalar.CachedValue().value;
}

// A view twice as wide as the world, with y turned down.
struct DoublingView : ktViewTransform
{
    s_point WorldToView(const s_point& world) const override { return s_point(world.x.value / 2, -world.y.value); }
    s_point ViewToWorld(const s_point& view) const override { return s_point(view.x.value * 2, -view.y.value); }
    wxPoint ViewToScreenPixel(const s_point& view) const override { return wxPoint(view.x.value, view.y.value); }
};

class AppGenerationVisits : public export_testing::FigureDocumentTest
{
protected:
    // The model of the visits alone, for a target.
    std::unique_ptr<ktAppletGeneratorVisitor> Visit(int targetCode = 0)
    {
        std::unique_ptr<ktAppletGeneratorVisitor> visitor;
        if (targetCode == 2)
            visitor = std::make_unique<ktJavaScriptGeneratorVisitor>(document, document->appletSettings, 0, L"", 0);
        else
            visitor = std::make_unique<ktAppletGeneratorVisitor>(document, document->appletSettings, targetCode);
        EXPECT_NE(visitor->model, nullptr);
        document->VisitItems(*visitor, true);
        return visitor;
    }

    template <class Object> std::vector<Object*> Drawn(const AppletModel& model)
    {
        std::vector<Object*> found;
        for (AppletGeometryObject* object : model.drawList)
            if (auto* typed = dynamic_cast<Object*>(object))
                found.push_back(typed);
        return found;
    }

    // The controls of the list that pass the test.
    template <class Test> std::vector<UIElement*> Controls(const UIElementList& list, Test&& passes)
    {
        std::vector<UIElement*> found;
        for (int i = 0; i < list.Count(); ++i)
            if (passes(*list.At(i)))
                found.push_back(list.At(i));
        return found;
    }
    static bool IsVelocityInput(const UIElement& element) { return element.IsDefinedVelocityInput(); }
    static bool IsDragHandle(const UIElement& element) { return element.kind == 2; }
    // A free coordinate's output is named after the acceleration of its position.
    static bool IsAccelerationOutput(const UIElement& element)
    {
        const auto* scalar = dynamic_cast<const ScalarUIElement*>(&element);
        return scalar && TextOf(scalar->scalar).rfind(L"acc_", 0) == 0;
    }

    // The upright plane in CGS units.
    void UseCgsUpright()
    {
        MechanicsSystem& mechanics = *document->GetMechanicsSystem();
        mechanics.Settings().ApplyUnitSystem(1);
        mechanics.Settings().angle_to_horizontal.symbolic_value = Real(std::numbers::pi / 2);
        mechanics.Settings().ReevaluateReals();
        mechanics.Refresh();
    }

    std::shared_ptr<ktItem> Held(const std::shared_ptr<ktItem>& point, const SymScalar& x, const SymScalar& y)
    {
        std::shared_ptr<ktItem> held = document->AddCoordinateConstraint(point, PointValue(x, y)).lock();
        EXPECT_TRUE(held);
        return held;
    }
};
} // namespace

// A typed formula and a picture go where the exporting view puts their view positions in the
// world, the formula in its text colour; hidden, neither is made.
TEST_F(AppGenerationVisits, AFormulaAndAPictureStandWhereTheViewPutsThem)
{
    const std::shared_ptr<ktItem> formula =
        document->AddAnnotationExpression(s_point(1.0, 2.0), KRMUIObject(std::wstring(L"x+1"))).lock();
    ASSERT_TRUE(formula);
    formula->GetDisplayProperties().SetTextColour(wxColour(10, 20, 30));
    std::weak_ptr<ktItem> added;
    document->AddPictureFromImage(added, wxRealRect(1, 2, 3, 4), wxImage(3, 4));
    const std::shared_ptr<ktItem> picture = added.lock();
    ASSERT_TRUE(picture);

    DoublingView view;
    const ktAppletViewScope scope(document->appletSettings, &view);
    {
        const auto visitor = Visit();
        const auto expressions = Drawn<AppletMathExpression>(*visitor->model);
        ASSERT_EQ(expressions.size(), 1u);
        EXPECT_DOUBLE_EQ(expressions[0]->anchorX, 2.0);
        EXPECT_DOUBLE_EQ(expressions[0]->anchorY, -2.0);
        EXPECT_EQ(std::make_tuple(expressions[0]->lineRed, expressions[0]->lineGreen, expressions[0]->lineBlue),
                  std::make_tuple(10, 20, 30));
        const auto pictures = Drawn<SymScalarAppletGeometryPicture>(*visitor->model);
        ASSERT_EQ(pictures.size(), 1u);
        // The corners (1, 2) and (4, 6) of the view are (2, -2) and (8, -6) in the world.
        EXPECT_EQ(std::make_tuple(pictures[0]->left, pictures[0]->top, pictures[0]->right, pictures[0]->bottom),
                  std::make_tuple(2.0, -2.0, 8.0, -6.0));
        ASSERT_EQ(visitor->model->pictures.size(), 1u);
        EXPECT_FALSE(visitor->model->pictures.begin()->second.empty());
    }
    formula->GetDisplayProperties().SetVisible(false);
    picture->GetDisplayProperties().SetVisible(false);
    const auto hidden = Visit();
    EXPECT_TRUE(Drawn<AppletMathExpression>(*hidden->model).empty());
    EXPECT_TRUE(Drawn<SymScalarAppletGeometryPicture>(*hidden->model).empty());
    EXPECT_TRUE(hidden->model->pictures.empty());
}

// Each shown mechanics input of the figure is drawn as its glyph; a hidden one is not.
TEST_F(AppGenerationVisits, MechanicsInputsAreDrawnAsTheirGlyphs)
{
    const std::shared_ptr<ktItem> mass = document->AddMass(a, ScalarValue(Int(2))).lock();
    const std::shared_ptr<ktItem> force = document->AddAppliedForce(b, VectorValue(Int(1), Int(2))).lock();
    ktSpringDamperActuatorValues spring;
    spring.SetSpring(Int(2), Int(3), true);
    const std::shared_ptr<ktItem> element = document->AddSpringDamperActuator(b, c, spring).lock();
    const std::shared_ptr<ktItem> segment = document->AddLineSegment(a, c).lock();
    ASSERT_TRUE(segment);
    const std::shared_ptr<ktItem> torque = document->AddAppliedTorque(segment, ScalarValue(Int(4))).lock();
    ASSERT_TRUE(mass && force && element && torque);

    const auto visitor = Visit();
    EXPECT_EQ(Drawn<SymScalarAppletMechanicsMassObject>(*visitor->model).size(), 1u);
    const auto forces = Drawn<SymScalarAppletMechanicsAppliedForce>(*visitor->model);
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_EQ(Drawn<SymScalarAppletMechanicsSpringDamperActuator>(*visitor->model).size(), 1u);
    EXPECT_EQ(Drawn<SymScalarAppletMechanicsAppliedTorque>(*visitor->model).size(), 1u);

    mass->GetDisplayProperties().SetVisible(false);
    const auto hidden = Visit();
    EXPECT_TRUE(Drawn<SymScalarAppletMechanicsMassObject>(*hidden->model).empty());
    EXPECT_EQ(Drawn<SymScalarAppletMechanicsAppliedForce>(*hidden->model).size(), 1u);
}

// A point held at two variables and given a velocity becomes two velocity inputs, one per
// coordinate, with the velocity and acceleration given; a motor on a distance held at a
// variable one more; a point held at numbers, and a distance held at a number, none.
TEST_F(AppGenerationVisits, PrescribedVelocitiesOfLoneVariablesBecomeInputs)
{
    const std::shared_ptr<ktItem> held = Held(a, Var(L"px", 0.0), Var(L"py", 0.0));
    ASSERT_FALSE(document->AddVelocityAcceleration(held, VectorValue(Int(1), Int(3)), VectorValue(Int(0), Int(2)))
                     .expired());
    const std::shared_ptr<ktItem> distance =
        document->AddDistanceConstraint(b, c, ScalarValue(Var(L"d", 4.0))).lock();
    ASSERT_TRUE(distance);
    ASSERT_FALSE(document->AddVelocityAcceleration(distance, ScalarValue(Int(5)), ScalarValue(Int(7))).expired());
    const std::shared_ptr<ktItem> fixedDistance = document->AddDistanceConstraint(a, c, ScalarValue(Int(3))).lock();
    ASSERT_TRUE(fixedDistance);
    ASSERT_FALSE(document->AddVelocityAcceleration(fixedDistance, ScalarValue(Int(1)), ScalarValue(Int(1))).expired());
    const std::shared_ptr<ktItem> fixed = document->AddPoint(s_point(5.0, 5.0), KRReal(0.0)).lock();
    const std::shared_ptr<ktItem> heldFixed = Held(fixed, Int(5), Int(5));
    ASSERT_FALSE(
        document->AddVelocityAcceleration(heldFixed, VectorValue(Int(1), Int(1)), VectorValue(Int(0), Int(0)))
            .expired());

    const auto visitor = Visit(2);
    const auto inputs = Controls(visitor->model->inputs, IsVelocityInput);
    ASSERT_EQ(inputs.size(), 3u);
    // Each velocity is kept in a variable of the driver's own, which starts at the velocity
    // given: 1 and 3 for the point's coordinates, 5 for the distance.
    std::vector<double> velocities;
    for (const UIElement* input : inputs)
    {
        const auto* scalar = dynamic_cast<const ScalarUIElement*>(input);
        ASSERT_NE(scalar, nullptr);
        velocities.push_back(NumberOf(scalar->scalar));
        for (const wchar_t* figureName : {L"px", L"py", L"d"})
            EXPECT_NE(scalar->GetValueName(), figureName);
    }
    std::sort(velocities.begin(), velocities.end());
    EXPECT_EQ(velocities, (std::vector<double>{1, 3, 5}));
}

// A point with a mass, held at two variables and set free, falls at g: its two coordinates
// become acceleration outputs, (0, -g) in the upright plane. A point with a mass on an upright
// segment, at a distance d below its top that is set free, falls at g too: d'' = g.
TEST_F(AppGenerationVisits, AFreePointsAccelerationsBecomeOutputs)
{
    const std::shared_ptr<ktItem> held = Held(a, Var(L"qx", 0.0), Var(L"qy", 0.0));
    ASSERT_TRUE(document->AddMass(a, ScalarValue(Int(2))).lock());
    UseCgsUpright();
    const std::shared_ptr<ktItem> free =
        document->AddResultantAcceleration(held, ktValueMode::Real, nullptr, nullptr, false, true).lock();
    ASSERT_TRUE(free);
    document->ResolveConstraints();

    const auto visitor = Visit(2);
    const auto outputs = Controls(visitor->model->outputs, IsAccelerationOutput);
    ASSERT_EQ(outputs.size(), 2u);
    const auto* x = dynamic_cast<const ScalarUIElement*>(outputs[0]);
    const auto* y = dynamic_cast<const ScalarUIElement*>(outputs[1]);
    EXPECT_EQ(TextOf(x->scalar).rfind(L"acc_qx", 0), 0u) << TextOf(x->scalar);
    EXPECT_EQ(TextOf(y->scalar).rfind(L"acc_qy", 0), 0u) << TextOf(y->scalar);
    EXPECT_NEAR(NumberOf(x->scalar), 0.0, 1e-9);
    EXPECT_NEAR(NumberOf(y->scalar), -kG, 1e-6);
}

TEST_F(AppGenerationVisits, AFreeDistancesAccelerationIsAnOutput)
{
    Held(a, Int(0), Int(0));
    const std::shared_ptr<ktItem> bottom = document->AddPoint(s_point(0.0, -10.0), KRReal(0.0)).lock();
    Held(bottom, Int(0), Int(-10));
    const std::shared_ptr<ktItem> upright = document->AddLineSegment(a, bottom).lock();
    const std::shared_ptr<ktItem> sliding = document->AddPoint(s_point(0.2, -5.0), KRReal(0.0)).lock();
    ASSERT_TRUE(upright && sliding);
    ASSERT_TRUE(document->AddIncidence(sliding, upright).lock());
    const std::shared_ptr<ktItem> distance =
        document->AddDistanceConstraint(a, sliding, ScalarValue(Var(L"d", 5.0))).lock();
    ASSERT_TRUE(distance);
    ASSERT_TRUE(document->AddMass(sliding, ScalarValue(Int(2))).lock());
    UseCgsUpright();
    document->ResolveConstraints();
    ASSERT_TRUE(document->AddResultantAcceleration(distance, ktValueMode::Real, nullptr, nullptr, false, true).lock());
    document->ResolveConstraints();

    const auto visitor = Visit(2);
    const auto outputs = Controls(visitor->model->outputs, IsAccelerationOutput);
    ASSERT_EQ(outputs.size(), 1u);
    const auto* d = dynamic_cast<const ScalarUIElement*>(outputs[0]);
    EXPECT_EQ(TextOf(d->scalar).rfind(L"acc_d", 0), 0u) << TextOf(d->scalar);
    EXPECT_NEAR(NumberOf(d->scalar), kG, 1e-6);
}

// The Java applet and Mathematica take a drag handle from a shown point held at two different
// variables; the page and Lua targets take theirs from the input records.
TEST_F(AppGenerationVisits, ACoordinateConstraintOnTwoVariablesIsADragHandle)
{
    const std::shared_ptr<ktItem> handled = document->AddPoint(s_point(1.0, 2.0), KRReal(0.0)).lock();
    Held(handled, Var(L"s", 1.0), Var(L"t", 2.0));
    Held(a, Var(L"w", 0.0), Int(0));
    const std::shared_ptr<ktItem> diagonal = document->AddPoint(s_point(3.0, 3.0), KRReal(0.0)).lock();
    Held(diagonal, Var(L"z", 3.0), Var(L"z", 3.0));

    for (const int target : {0, 1})
    {
        SCOPED_TRACE(target);
        const auto visitor = Visit(target);
        const auto handles = Controls(visitor->model->inputs, IsDragHandle);
        ASSERT_EQ(handles.size(), 1u);
        EXPECT_EQ(handles[0]->DraggedPoint(), handled->GetEngineObject().Get());
    }
    EXPECT_TRUE(Controls(Visit(2)->model->inputs, IsDragHandle).empty());

    handled->GetDisplayProperties().SetVisible(false);
    EXPECT_TRUE(Controls(Visit(0)->model->inputs, IsDragHandle).empty());
}

} // namespace file_ktAppGenerationVisitsTest
