// Symbolic transforms: the closed-form builders, their inverses and their images of points,
// vectors and lines.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Builders.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymTransform.h"
#include "engine/geometry/SymbolicContextBase.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_SymTransformTest {

using namespace algebra_building;

namespace
{

double ValueOf(const SymScalar& s)
{
    return s.CachedValue().value;
}

SymScalar HalfPi()
{
    return Evaluated(Product({Rational(1, 2), SymScalar(new RVPi())}));
}

void ExpectPoint(const SymVector& p, double x, double y, double tolerance = 1e-14)
{
    EXPECT_NEAR(ValueOf(p.GetX()), x, tolerance);
    EXPECT_NEAR(ValueOf(p.GetY()), y, tolerance);
}

// The point (x, y) as the inverse matrix maps it.
std::vector<double> InverseImage(const SymTransform& t, double x, double y)
{
    auto n = [&](int i, int j) { return ValueOf(t.InverseEntry(i, j)); };
    return {n(0, 0) * x + n(0, 1) * y + n(0, 2), n(1, 0) * x + n(1, 1) * y + n(1, 2)};
}

// Names every value it is given as "q" + a counter and remembers the values.
class NamingContext : public SymbolicContextBase
{
public:
    void Refresh() override {}
    void ClearAddedVariables() override {}
    SymScalar IntroduceAngleVariable(const SymScalar& value, int namingFlag) override
    {
        named.push_back(value);
        flags.push_back(namingFlag);
        std::wstring name = L"q" + std::to_wstring(named.size());
        return SymScalar(new RVIntermediateVariable(name, value));
    }
    std::vector<SymScalar> named;
    std::vector<int> flags;
};
} // namespace

TEST(SymTransformTest, TheDefaultTransformIsTheIdentity)
{
    SymTransform identity;
    SymPoint p(Var(L"x", 2.0), Var(L"y", -3.0));
    ExpectPoint(identity.Apply(p), 2.0, -3.0);
    ExpectPoint(identity.Inverse().Apply(p), 2.0, -3.0);
    EXPECT_TRUE(identity.GetDeterminant().IsOne());
    EXPECT_TRUE(identity.GetScale().IsOne());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(ValueOf(identity.Forward(i, j)), i == j ? 1.0 : 0.0) << i << j;
}

TEST(SymTransformTest, RotationAboutAPoint)
{
    SymTransform rotation = MakeRotationTransform(HalfPi(), SymVector(Int(1), Int(0)));
    SymPoint image = rotation.Apply(SymPoint(Int(2), Int(0)));
    EXPECT_EQ(image.Kind(), SymKind::Point);
    EXPECT_EQ(image.Representation().Kind(), SymVectorKind::Cartesian);
    ExpectPoint(image, 1.0, 1.0);
    EXPECT_EQ(Text(Evaluated(image.GetX())), L"1");
    EXPECT_EQ(Text(Evaluated(image.GetY())), L"1");
    std::vector<double> back = InverseImage(rotation, 1.0, 1.0);
    EXPECT_NEAR(back[0], 2.0, 1e-14);
    EXPECT_NEAR(back[1], 0.0, 1e-14);
    ExpectPoint(rotation.Inverse().Apply(image), 2.0, 0.0);
    EXPECT_TRUE(rotation.GetDeterminant().IsOne());
    EXPECT_TRUE(rotation.GetScale().IsOne());

    SymTransform origin = MakeOriginRotationTransform(HalfPi());
    ExpectPoint(origin.Apply(SymPoint(Int(2), Int(0))), 0.0, 2.0);
}

TEST(SymTransformTest, DilatationKeepsTheSignOfItsFactorInTheScale)
{
    SymTransform dilatation = MakeDilatationTransform(Int(-2), SymVector(Int(0), Int(0)));
    EXPECT_EQ(Text(Evaluated(dilatation.GetDeterminant())), L"4");
    EXPECT_EQ(Text(Evaluated(dilatation.GetScale())), Text(Int(-2)));
    EXPECT_NEAR(dilatation.GetNumeric().scale_factor().value, 2.0, 1e-15);
    EXPECT_NEAR(dilatation.GetNumeric().determinant().value, 4.0, 1e-15);

    SymTransform about = MakeDilatationTransform(Int(3), SymVector(Int(1), Int(1)));
    SymPoint image = about.Apply(SymPoint(Int(2), Int(1)));
    ExpectPoint(image, 4.0, 1.0);
    ExpectPoint(about.Inverse().Apply(image), 2.0, 1.0);

    // A factor 0 has no inverse: the inverse's entries are infinite, nothing crashes.
    SymTransform flat = MakeDilatationTransform(Var(L"k", 0.0), SymVector(Int(0), Int(0)));
    EXPECT_NE(flat.InverseEntry(0, 0).CachedValue().kind, KRReal::Finite);
}

TEST(SymTransformTest, TranslationMovesLinesAgainstTheirNormal)
{
    SymTransform translation = MakeTranslationTransform(SymVector(Int(3), Int(4)));
    SymLine image = translation.ApplyToLine(SymLine());
    EXPECT_EQ(Text(Evaluated(image.GetA())), L"1");
    EXPECT_EQ(Text(Evaluated(image.GetB())), L"0");
    EXPECT_EQ(Text(Evaluated(image.GetC())), Text(Int(-3)));
    ExpectPoint(translation.Apply(SymPoint(Int(1), Int(1))), 4.0, 5.0);
    ExpectPoint(translation.Inverse().Apply(SymPoint(Int(4), Int(5))), 1.0, 1.0);
}

TEST(SymTransformTest, ReflectionsInLinesWithUnitAndOtherNormals)
{
    SymTransform unit = MakeReflectionTransform(SymLine(Int(0), Int(1), Int(-1), true), nullptr);
    ExpectPoint(unit.Apply(SymPoint(Int(2), Int(3))), 2.0, -1.0);
    EXPECT_EQ(Text(unit.GetDeterminant()), Text(Int(-1)));
    EXPECT_TRUE(unit.GetScale().IsOne());

    NamingContext context;
    SymTransform scaled = MakeReflectionTransform(SymLine(Int(0), Int(2), Int(-2)), &context);
    ASSERT_EQ(context.named.size(), 1u);
    EXPECT_EQ(Text(Evaluated(context.named[0])), L"4");
    EXPECT_EQ(context.flags[0], 0);
    SymPoint image = scaled.Apply(SymPoint(Int(2), Int(3)));
    ExpectPoint(image, 2.0, -1.0);
    EXPECT_TRUE(image.GetY().ContainsType(RVType::IntermediateVariable));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
        {
            EXPECT_NEAR(ValueOf(scaled.Forward(i, j)), ValueOf(unit.Forward(i, j)), 1e-15) << i << j;
            EXPECT_EQ(scaled.Forward(i, j).Node(), scaled.InverseEntry(i, j).Node()) << i << j;
        }

    // Without a context the squared length stays in place.
    SymTransform plain = MakeReflectionTransform(SymLine(Int(0), Int(2), Int(-2)), nullptr);
    ExpectPoint(plain.Apply(SymPoint(Int(2), Int(3))), 2.0, -1.0);
    EXPECT_FALSE(plain.Forward(1, 1).ContainsType(RVType::IntermediateVariable));

    // A zero normal: infinite entries, never a crash.
    SymTransform degenerate = MakeReflectionTransform(SymLine(Var(L"a", 0.0), Var(L"b", 0.0), Int(1)), nullptr);
    EXPECT_NE(degenerate.Forward(0, 2).CachedValue().kind, KRReal::Finite);
}

TEST(SymTransformTest, ImagesOfLinesContainTheImagesOfTheirPoints)
{
    SymScalar w = Var(L"w", 0.7);
    const SymTransform transforms[] = {
        MakeRotationTransform(w, SymVector(Int(1), Int(-2))),
        MakeDilatationTransform(Var(L"k", -1.5), SymVector(Int(2), Int(3))),
        MakeReflectionTransform(SymLine(Int(1), Int(2), Int(3)), nullptr),
        MakeTranslationTransform(SymVector(Int(-1), Int(5))),
    };
    SymLine line(Int(2), Int(-1), Int(4));
    for (std::size_t k = 0; k < std::size(transforms); ++k)
    {
        SCOPED_TRACE(k);
        SymLine image = transforms[k].ApplyToLine(line);
        for (double t : {-1.0, 0.5, 3.0})
        {
            SymScalar x, y;
            line.PointAtParameter(Real(t), x, y);
            SymPoint mapped = transforms[k].Apply(SymPoint(x, y));
            double residue = ValueOf(image.GetA()) * ValueOf(mapped.GetX()) +
                             ValueOf(image.GetB()) * ValueOf(mapped.GetY()) + ValueOf(image.GetC());
            EXPECT_NEAR(residue, 0.0, 1e-12) << t;
        }
    }
}

TEST(SymTransformTest, UnitVectorsStayUnitUnderMapsOfScaleOne)
{
    SymVector unit(Real(0.6), Real(0.8), true);
    SymVector rotated = MakeOriginRotationTransform(Var(L"w", 0.3)).ApplyLinear(unit);
    EXPECT_EQ(rotated.Representation().Kind(), SymVectorKind::Unit);
    SymVector dilated = MakeDilatationTransform(Int(2), SymVector(Int(0), Int(0))).ApplyLinear(unit);
    EXPECT_EQ(dilated.Representation().Kind(), SymVectorKind::Cartesian);
    ExpectPoint(dilated, 1.2, 1.6);
    SymVector polar(new SymPolarVector(Int(1), Int(0)));
    EXPECT_EQ(MakeOriginRotationTransform(Int(1)).ApplyLinear(polar).Representation().Kind(),
              SymVectorKind::Cartesian);
    SymLine unitLine(Real(0.6), Real(0.8), Int(1), true);
    EXPECT_EQ(MakeRotationTransform(Int(1), SymVector(Int(1), Int(1))).ApplyToLine(unitLine).GetNormal()
                  .Representation()
                  .Kind(),
              SymVectorKind::Unit);
}

TEST(SymTransformTest, ScalesAndInversions)
{
    SymVector zero(Int(0), Int(0));
    SymTransform nearlySingular(SymVector(Real(1e-13), Int(0)), SymVector(Int(0), Int(1)), zero,
                                SymVector(Int(1), Int(0)), SymVector(Int(0), Int(1)), zero);
    EXPECT_TRUE(nearlySingular.GetScale().IsZero());

    SymTransform shear(SymVector(Int(2), Int(1)), SymVector(Int(0), Int(2)), zero, SymVector(Int(1), Int(0)),
                       SymVector(Int(0), Int(1)), zero);
    EXPECT_NEAR(ValueOf(shear.GetScale()), 2.0, 1e-15);

    SymTransform t = MakeDilatationTransform(Var(L"k", 3.0), SymVector(Int(1), Int(2)));
    SymTransform twice = t.Inverse().Inverse();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            EXPECT_EQ(twice.Forward(i, j).Node(), t.Forward(i, j).Node()) << i << j;
            EXPECT_EQ(twice.InverseEntry(i, j).Node(), t.InverseEntry(i, j).Node()) << i << j;
        }
    EXPECT_NEAR(ValueOf(twice.GetDeterminant()), 9.0, 1e-14);
    EXPECT_NEAR(ValueOf(twice.GetScale()), 3.0, 1e-14);
    EXPECT_NEAR(ValueOf(t.Inverse().GetScale()), 1.0 / 3.0, 1e-15);
}

TEST(SymTransformTest, NumericTwinUsesTheCachedEntries)
{
    SymTransform rotation = MakeRotationTransform(Var(L"w", 0.5), SymVector(Int(1), Int(0)));
    transform numeric = rotation.GetNumeric();
    s_point image = numeric.apply_to_point(s_point(KRReal(2.0), KRReal(0.0)));
    EXPECT_NEAR(image.x.value, 1.0 + std::cos(0.5), 1e-15);
    EXPECT_NEAR(image.y.value, std::sin(0.5), 1e-15);
    EXPECT_NEAR(numeric.determinant().value, 1.0, 1e-15);
}

}  // namespace file_SymTransformTest
