#include "engine/core/Builders.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/Transformations.h"
#include "engine/symgeom/GObjectVisitor.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymGTransform.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

namespace file_SymGTransformTest {

using namespace algebra_building;

namespace {

double Number(const SymScalar& s)
{
    return Evaluated(s).CachedValue().value;
}

// A dilatation twin as the transformation Parts build them: the graph vertex, then the mixin,
// with the map rebuilt from the defining values.
class TestDilatation : public SymVisibleVertex<gdilatation>, public SymGTransform
{
public:
    TestDilatation(const SymPoint& centre, const SymScalar& factor)
        : SymVisibleVertex<gdilatation>(centre.GetNumeric(), factor.CachedValue()), SymGTransform(nullptr),
          centre_(centre), factor_(factor)
    {
        RebuildTransform();
    }

    void RebuildTransform() override { SetTransform(MakeDilatationTransform(factor_, centre_)); }
    bool IsDilatation() const override { return true; }

private:
    SymPoint centre_;
    SymScalar factor_;
};

class CountingVisitor : public gobjectVisitor
{
public:
    void VisitOther(gobject&) override { ++others; }
    void VisitDistance(SymDistance&) override { ++distances; }
    int others = 0;
    int distances = 0;
};

} // namespace

TEST(SymGTransformTest, TheMixinIsTheIdentityOfNoKind)
{
    SymGTransform mixin;
    EXPECT_FALSE(mixin.IsTranslation());
    EXPECT_FALSE(mixin.IsDilatation());
    EXPECT_FALSE(mixin.IsReflection());
    mixin.RebuildTransform();
    SymBasicGeomObj point;
    point.SetPoint(SymPoint(Int(3), Int(-2)));
    point.Transform(mixin.GetTransform());
    EXPECT_DOUBLE_EQ(Number(point.GetPoint().GetX()), 3);
    EXPECT_DOUBLE_EQ(Number(point.GetPoint().GetY()), -2);
}

TEST(SymGTransformTest, ImagesUnderATransformationsMap)
{
    SymScalar k = Var(L"k", -3.0);
    KRGObject held(new TestDilatation(SymPoint(Int(0), Int(0)), k));
    auto& dilatation = dynamic_cast<TestDilatation&>(*held);
    EXPECT_TRUE(dilatation.IsDilatation());
    EXPECT_FALSE(dilatation.IsTranslation());
    EXPECT_EQ(held->type_code(), graph_type::gdilatation);
    EXPECT_TRUE(held->IsVisible());

    SymBasicGeomObj circle;
    circle.SetCircle(SymCircle(Int(1), Int(0), Int(2)));
    SymBasicGeomObj image;
    circle.StoreImage(image, dilatation.GetTransform(), false, 1);
    EXPECT_DOUBLE_EQ(Number(image.GetPoint().GetX()), -3);
    EXPECT_DOUBLE_EQ(Number(image.GetRadius()), 6);
    // The pre-image under the inverse map.
    SymBasicGeomObj back;
    image.StoreImage(back, dilatation.GetTransform(), true, 1);
    EXPECT_NEAR(Number(back.GetPoint().GetX()), 1, 1e-12);
    EXPECT_NEAR(Number(back.GetRadius()), 2, 1e-12);
}

TEST(GObjectVisitorTest, AnObjectWithoutAnEntryReachesTheFirst)
{
    CountingVisitor visitor;
    gpoint plain;
    Accept(plain, visitor);
    EXPECT_EQ(visitor.others, 1);
    gpoint other;
    SymDistance own(&plain, &other, Int(3), true);
    Accept(own, visitor);
    EXPECT_EQ(visitor.distances, 1);
    EXPECT_EQ(visitor.others, 1);
    gobjectVisitor nothing;  // every entry does nothing
    Accept(plain, nothing);
}

}  // namespace file_SymGTransformTest
