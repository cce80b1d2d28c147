// Measured angles in the document's angle mode: a right triangle built with the edits and
// constrained as a user types it (AB = 3, AC = 4, the angle at A 90 degrees), then its angles
// and directions measured, numerically and exactly, in radians and in degrees. Each shown
// value must be the angle in the mode, and the exact form a conversion to symbolic gives must
// evaluate to that number.
// Values worked by hand: arctan(4/3) = 0.927295218 rad = 53.130102354 deg, so the exterior
// angle at B (and the direction of B to C) is pi - arctan(4/3) = 2.214297436 rad =
// 126.869897646 deg; the slope of BC is -4/3 in either mode.

#include "EditingTesting.h"
#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAngle.h"
#include "document/items/ktDirection.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/testing/ModelTesting.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace file_ktDocAngleModeMeasurementsTest {

using algebra_building::Int;

constexpr double kPi = std::numbers::pi;
constexpr double kExteriorRadians = 2.214297435588181;
constexpr double kExteriorDegrees = 126.86989764584402;

double Number(const SymExpression& expression)
{
    SymScalar scalar = expression.Object()->AsScalar();
    scalar.ReevaluateReals();
    return scalar.CachedValue().value;
}

// The value as the output pane and the view show it in the angle mode: its number.
void ExpectShownAs(const ktValue& value, int angleMode, double expected)
{
    const SymExpression shown = value.GetExpression(angleMode);
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_NEAR(Number(shown), expected, 1e-8) << shown.AsString(15);
}

class AngleModeMeasurements : public EditingFramework
{
public:
    ktDoc* document = nullptr;
    std::shared_ptr<ktItem> a, b, c, ab, ac, bc;

protected:
    void SetUp() override { InitDefaultDisplayProperties(); }
    void TearDown() override
    {
        SetDefaultAngleMode(0);
        FreeDefaultDisplayProperties();
    }

    // The triangle of the figure, constrained: A at the origin, B on the x axis, C on the y.
    void BuildTriangle()
    {
        document = FreshDocument();
        ASSERT_NE(document, nullptr);
        a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(3, 0), KRReal(0.0)).lock();
        c = document->AddPoint(s_point(0, 4), KRReal(0.0)).lock();
        ab = document->AddLineSegment(a, b).lock();
        ac = document->AddLineSegment(a, c).lock();
        bc = document->AddLineSegment(b, c).lock();
        ASSERT_TRUE(a && b && c && ab && ac && bc);
        ASSERT_TRUE(document->AddDistanceConstraint(a, b, ktValue(SymExpression(Int(3)), 0)).lock());
        ASSERT_TRUE(document->AddDistanceConstraint(a, c, ktValue(SymExpression(Int(4)), 0)).lock());
        vnAngleQuadrant right;
        ASSERT_TRUE(document->ChooseAngleQuadrant(ab, ac, s_point(1, 1), right, false));
        // "90" typed in degrees: the constraint keeps the radian form.
        ASSERT_TRUE(document->AddAngleConstraint(right, ab, ac, ktValue(L"90", 1)).lock());
        document->ResolveConstraints();
    }

    // The measurement's shown value: at once in real mode, after its worker in symbolic mode.
    ktResult Shown(const std::shared_ptr<ktItem>& item)
    {
        ktResult result;
        if (item->GetValueMode() == ktValueMode::Symbolic)
        {
            document->UpdateSymbolicResults(false);
            EXPECT_TRUE(PumpUntil([&] {
                item->GetResult(result, 0);
                return result.status == ktResultStatus::Complete;
            }));
        }
        item->GetResult(result, 0);
        return result;
    }
};

TEST_F(AngleModeMeasurements, TheTrianglesAnglesShowInTheDocumentsMode)
{
    struct Case
    {
        const char* what;
        std::function<std::weak_ptr<ktItem>(AngleModeMeasurements&, ktValueMode)> add;
        double radians;
        // Whether the quantity is an angle, so that degrees convert it.
        bool angle;
    };
    const Case cases[] = {
        {"the angle between AB and BC",
         [](AngleModeMeasurements& f, ktValueMode mode) {
             vnAngleQuadrant exterior;
             // Beside B, between the ray on from A and the ray to C.
             EXPECT_TRUE(f.document->ChooseAngleQuadrant(f.ab, f.bc, s_point(3.4, 0.8), exterior, true));
             return f.document->AddAngleMeasure(exterior, f.ab, f.bc, mode, nullptr, nullptr, false);
         },
         kExteriorRadians, true},
        {"the direction of BC",
         [](AngleModeMeasurements& f, ktValueMode mode) {
             return f.document->AddDirectionMeasure(f.bc, ktDirectionKind::Direction, mode, nullptr, nullptr, false);
         },
         kExteriorRadians, true},
        {"the direction of AC",
         [](AngleModeMeasurements& f, ktValueMode mode) {
             return f.document->AddDirectionMeasure(f.ac, ktDirectionKind::Direction, mode, nullptr, nullptr, false);
         },
         kPi / 2, true},
        {"the slope of BC: no angle",
         [](AngleModeMeasurements& f, ktValueMode mode) {
             return f.document->AddDirectionMeasure(f.bc, ktDirectionKind::Slope, mode, nullptr, nullptr, false);
         },
         -4.0 / 3.0, false},
    };
    for (const int angleMode : {0, 1})
        for (const ktValueMode valueMode : {ktValueMode::Real, ktValueMode::Symbolic})
            for (const Case& c : cases)
            {
                SCOPED_TRACE(std::string(c.what) + (angleMode == 1 ? ", in degrees" : ", in radians") +
                             (valueMode == ktValueMode::Real ? ", numeric" : ", exact"));
                SetDefaultAngleMode(angleMode);
                BuildTriangle();
                const std::shared_ptr<ktItem> item = c.add(*this, valueMode).lock();
                ASSERT_TRUE(item);
                const double expected = c.angle && angleMode == 1 ? c.radians * 180.0 / kPi : c.radians;
                const ktResult shown = Shown(item);
                ASSERT_EQ(shown.status, ktResultStatus::Complete);
                EXPECT_EQ(shown.currentValue.GetMode(), c.angle ? 1 : 0);
                ExpectShownAs(shown.currentValue, angleMode, expected);
                // The exact form a conversion to symbolic gives.
                ktValue exact;
                bool success = false;
                dynamic_cast<ktItemSymbolicResult&>(*item).ComputeExpression(exact, document->GetEngine(), success);
                ASSERT_TRUE(success);
                ExpectShownAs(exact, angleMode, expected);
                document->Modify(false);
                CloseAll();
            }
}

TEST_F(AngleModeMeasurements, TheFiguresExteriorAngleIsTheOneTheUserMeasured)
{
    SetDefaultAngleMode(1);
    BuildTriangle();
    vnAngleQuadrant exterior;
    ASSERT_TRUE(document->ChooseAngleQuadrant(ab, bc, s_point(3.4, 0.8), exterior, true));
    const auto measure = document->AddAngleMeasure(exterior, ab, bc, ktValueMode::Symbolic, nullptr, nullptr, false).lock();
    ASSERT_TRUE(measure);
    const ktResult shown = Shown(measure);
    EXPECT_NEAR(Number(shown.currentValue.GetExpression(1)), kExteriorDegrees, 1e-8);
    EXPECT_NEAR(Number(shown.currentValue.GetExpression(0)), kExteriorRadians, 1e-9);
    document->Modify(false);
}

}  // namespace file_ktDocAngleModeMeasurementsTest
