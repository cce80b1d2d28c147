// The applied force and torque items over real mechanics objects registered with a real
// mechanics system on a real facade: what each kind of object shows, the last value kept
// when the object goes, the typed object queries, visibility beside a hidden point, and the
// placement at the point.

#include "engine/testing/FacadeFigure.h"
#include "PlacementBuilding.h"
#include "ValuedItemTesting.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace file_ktAppliedForceTest {

using namespace algebra_building;

// An item whose mechanics object can be taken away, as a removal leaves it.
template <class Item>
class Droppable : public Item
{
public:
    using Item::Item;
    void DropObject() { this->engineObject = KRGObject(); }
};

struct AppliedLoads : ::testing::Test
{
    FacadeFigure figure;
    MechanicsSystem mechanics{figure.facade};
    KRGObject p = figure.Point(1.0, 2.0);
    KRGObject q = figure.Point(4.0, 6.0);
    std::shared_ptr<ktPoint> pointItem = std::make_shared<ktPoint>(p);
    MapLookup lookup;

    AppliedLoads()
    {
        figure.facade.ResolveConstraints();
        lookup.Register(pointItem);
    }

    // The object in the mechanics system, as the document's edits put it there.
    template <class Object>
    KRGObject Register(Object* object)
    {
        KRGObject held(object);
        mechanics.RegisterForce(object);
        return held;
    }
    KRGObject Force(double x, double y) { return Register(new AppliedForce(p.Get(), SymVector(Real(x), Real(y)))); }
    KRGObject Friction(const SymScalar& law) { return Register(new FrictionForce(p.Get(), law, Var(L"s"))); }
    KRGObject AlongVector(const SymScalar& magnitude)
    {
        return Register(new AppliedForceAlongVector(figure.facade.AddVector(p, q, false).Get(), magnitude));
    }
    KRGObject Torque(const SymScalar& torque)
    {
        const KRGObject line = figure.facade.AddSegment(p, q, false);
        return Register(new AppliedTorque(line.Get(), torque, KRReal(0.0)));
    }
};

int KindOf(const SymExpression& expression)
{
    return expression.IsEmpty() ? SymKind::Empty : expression.Object()->Kind();
}

TEST_F(AppliedLoads, EachKindOfObjectShowsItsValue)
{
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<ktAppliedLoad>()> make;
        int kind;
        std::wstring text;
    };
    const Case cases[] = {
        {"force vector at a point", [&] { return std::make_shared<ktAppliedForce>(Force(3, -4), pointItem); },
         SymKind::Vector, L""},
        {"magnitude along a vector",
         [&] { return std::make_shared<ktAppliedForce>(AlongVector(Var(L"F")), pointItem); }, SymKind::Scalar, L"F"},
        {"friction law", [&] { return std::make_shared<ktAppliedForce>(Friction(Var(L"k")), pointItem); },
         SymKind::Scalar, L"k"},
        {"torque", [&] { return std::make_shared<ktAppliedTorque>(Torque(Var(L"T")), pointItem); }, SymKind::Scalar,
         L"T"},
        // An object of the other item's kind is not read.
        {"force item on a torque", [&] { return std::make_shared<ktAppliedForce>(Torque(Var(L"T")), pointItem); },
         SymKind::Empty, L""},
        {"torque item on a force", [&] { return std::make_shared<ktAppliedTorque>(Force(1, 1), pointItem); },
         SymKind::Empty, L""},
        {"no object", [&] { return std::make_shared<ktAppliedForce>(KRGObject(), pointItem); }, SymKind::Empty,
         L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto item = c.make();
        // Nothing is read before the first question.
        EXPECT_TRUE(ValueOf(*item).currentValue.IsEmpty());
        const SymExpression value = item->GetValueExpression();
        EXPECT_EQ(KindOf(value), c.kind);
        if (!c.text.empty())
        {
            EXPECT_EQ(std::wstring(item->GetValueText().ToStdWstring()), c.text);
        }
        EXPECT_EQ(item->GetValueText().empty(), c.kind == SymKind::Empty);
        const ktResult result = ValueOf(*item);
        EXPECT_EQ(result.status, ktResultStatus::Complete);
        EXPECT_EQ(KindOf(result.currentValue.GetExpression(0)), c.kind);
    }
}

TEST_F(AppliedLoads, AForceVectorShowsItsComponents)
{
    ktAppliedForce force(Force(3, -4), pointItem);
    const SymExpression value = force.GetValueExpression();
    auto* vector = dynamic_cast<SymVector*>(value.Object());
    ASSERT_NE(vector, nullptr);
    SymScalar x = vector->GetX(), y = vector->GetY();
    x.ReevaluateReals();
    y.ReevaluateReals();
    EXPECT_DOUBLE_EQ(x.CachedValue().value, 3.0);
    EXPECT_DOUBLE_EQ(y.CachedValue().value, -4.0);
}

TEST_F(AppliedLoads, TheValueFollowsTheObjectAndOutlivesIt)
{
    const KRGObject object = Torque(Var(L"T"));
    Droppable<ktAppliedTorque> torque(object, pointItem);
    EXPECT_EQ(std::wstring(torque.GetValueText().ToStdWstring()), L"T");

    // An edit of the object shows at the next question; the stored result waits for it.
    static_cast<AppliedTorque*>(object.Get())->SetTorque(Var(L"U"));
    EXPECT_EQ(Text(ValueOf(torque).currentValue), L"T");
    EXPECT_EQ(std::wstring(torque.GetValueText().ToStdWstring()), L"U");

    torque.DropObject();
    EXPECT_FALSE(torque.GetEngineObject());
    EXPECT_EQ(std::wstring(torque.GetValueText().ToStdWstring()), L"U");
    EXPECT_EQ(Text(ValueOf(torque).currentValue), L"U");
}

TEST_F(AppliedLoads, TheTypedQueriesAnswerOnlyTheirKind)
{
    const KRGObject force = Force(1, 0), along = AlongVector(Var(L"F")), friction = Friction(Var(L"k"));
    const KRGObject torque = Torque(Var(L"T"));
    const ktAppliedForce onForce(force, pointItem), onAlong(along, pointItem), onFriction(friction, pointItem),
        onTorque(torque, pointItem);
    EXPECT_EQ(onForce.GetForceObject(), force.Get());
    EXPECT_EQ(onForce.GetForceAlongVectorObject(), nullptr);
    EXPECT_EQ(onForce.GetFrictionObject(), nullptr);
    EXPECT_EQ(onAlong.GetForceAlongVectorObject(), along.Get());
    EXPECT_EQ(onAlong.GetForceObject(), nullptr);
    EXPECT_EQ(onFriction.GetFrictionObject(), friction.Get());
    EXPECT_EQ(onTorque.GetForceObject(), nullptr);
    EXPECT_EQ(onTorque.GetFrictionObject(), nullptr);

    EXPECT_EQ(ktAppliedTorque(torque, pointItem).GetTorqueObject(), torque.Get());
    EXPECT_EQ(ktAppliedTorque(force, pointItem).GetTorqueObject(), nullptr);
    EXPECT_EQ(ktAppliedTorque().GetTorqueObject(), nullptr);
    // The engine object is the mechanics object itself.
    EXPECT_EQ(onFriction.GetEngineObject().Get(), friction.Get());
}

TEST_F(AppliedLoads, AForceStaysVisibleBesideItsHiddenPointATorqueDoesNot)
{
    const auto force = std::make_shared<ktAppliedForce>(Force(1, 0), pointItem);
    const auto torque = std::make_shared<ktAppliedTorque>(Torque(Var(L"T")), pointItem);
    EXPECT_TRUE(force->IsVisible(lookup, false));
    EXPECT_TRUE(torque->IsVisible(lookup, false));

    pointItem->GetDisplayProperties().SetVisible(false);
    EXPECT_TRUE(force->IsVisible(lookup, false));
    EXPECT_FALSE(torque->IsVisible(lookup, false));

    // Their own display properties still hide them.
    force->GetDisplayProperties().SetVisible(false);
    EXPECT_FALSE(force->IsVisible(lookup, false));
}

TEST_F(AppliedLoads, TheItemHangsOnItsPointAndIsDraggedOffIt)
{
    ktAppliedForce force(Force(1, 0), pointItem);
    EXPECT_EQ(force.GetParent(0).lock(), pointItem);
    EXPECT_TRUE(force.IsFirstParentEngineObject(p));
    EXPECT_FALSE(force.IsFirstParentEngineObject(q));
    ExpectNear(force.GetAttachmentPoint(0), 1.0, 2.0);
    force.DragAttachment(s_point(2.0, 5.0), 0);
    ExpectNear(force.GetAttachmentPoint(0), 2.0, 5.0);
    MovePointItem(*pointItem, 0.0, 0.0);
    ExpectNear(force.GetAttachmentPoint(0), 1.0, 3.0);
}

} // namespace file_ktAppliedForceTest
