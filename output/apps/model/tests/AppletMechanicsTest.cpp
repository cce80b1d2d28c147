#include <gtest/gtest.h>

#include "AppShapesTesting.h"

#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/LineTorques.h"
#include "engine/mechanics/PointForces.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletMechanics.h"

#include <memory>

// The mechanics glyphs: the one call each writes in the HTML app, nothing but a condition's
// lines in Lua apps, their definitions, and the builders that attach them to the app objects
// of their points and lines; a force's arrow drawn by node from the recomputed components.

namespace file_AppletMechanicsTest {

using namespace algebra_building;
using namespace app_model_testing;
using namespace app_shapes_testing;

namespace
{
// Named as the list names it: the glyph is added after as many placeholders as its index.
template <class Glyph> Glyph* Named(AppletGeometryObjectList& list, Glyph* glyph, int index,
                                    std::initializer_list<const wchar_t*> attached)
{
    while (list.Count() < index)
        NewPoint(&list);
    list.Add(glyph);
    for (const wchar_t* name : attached)
        glyph->AddAttachedName(name);
    return glyph;
}
} // namespace

TEST(AppletMechanicsTest, TheCallOfEachGlyph)
{
    AppletGeometryObjectList list;
    auto* force = Named(list, new SymScalarAppletMechanicsAppliedForce(Var(L"fx", 3), Var(L"fy", -1)), 2, {L"JGOB0"});
    force->lineRed = 255;
    force->fillRed = 255;
    force->fillGreen = 128;
    auto* torque = Named(list, new SymScalarAppletMechanicsInfiniteLineAppliedTorque, 3, {L"JGOB3"});
    auto* spring = Named(list, new SymScalarAppletMechanicsSpringDamperActuator(true, false, false), 4,
                         {L"JGOB0", L"JGOB1"});
    auto* link = Named(list, new SymScalarAppletMechanicsSpringDamperActuator(false, true, true), 5,
                       {L"JGOB0", L"JGOB1"});
    auto* segmentTorque = Named(list, new SymScalarAppletMechanicsAppliedTorque, 6, {L"JGOB0", L"JGOB1"});
    segmentTorque->lineWidth = 2;
    segmentTorque->transparency = 40;
    segmentTorque->fillBlue = 300;
    auto* mass = Named(list, new SymScalarAppletMechanicsMassObject, 7, {L"JGOB1"});
    mass->transparency = 40;
    auto* rotational = Named(list, new SymScalarAppletMechanicsRotationalSpringDamperActuator, 8, {});
    rotational->condition = Var(L"c", 1);
    rotational->hasCondition = true;

    struct Case
    {
        const char* name;
        AppletGeometryObject* glyph;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {"force", force,
         {L"drawForceArrow(TranMat, ctx, JGOB0X, JGOB0Y, JGOB2X, JGOB2Y, 1, 'rgba(255, 0, 0, 1.00)', "
          L"'rgba(255, 128, 0, 1.00)');"}},
        {"torque on a line", torque,
         {L"drawInfiniteLineAppliedTorque(wrld, TranMat, ctx, JGOB3A, JGOB3B, JGOB3C, 1, 'rgba(0, 0, 0, 1.00)', "
          L"'rgba(0, 0, 0, 1.00)');"}},
        {"spring", spring,
         {L"drawSDA(TranMat, ctx, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, 'rgba(0, 0, 0, 1.00)', 1, true);"}},
        {"damper and actuator", link,
         {L"drawSDA(TranMat, ctx, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, 'rgba(0, 0, 0, 1.00)', 1, false);"}},
        {"torque on a segment, transparency 40", segmentTorque,
         {L"drawAppliedTorque(TranMat, ctx, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, 2, 'rgba(0, 0, 0, 0.60)', "
          L"'rgba(0, 0, 255, 0.60)');"}},
        {"mass", mass, {L"drawMass(TranMat, ctx, JGOB1X, JGOB1Y, 1, 'rgba(0, 0, 0, 0.60)', 'rgba(0, 0, 0, 0.60)');"}},
        {"rotational, conditioned", rotational,
         {L"if (JGOB8Vis>0) ", L"{", L"    /* placeholder for RotationalSpringDamperActuator draw code */", L"}"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) { c.glyph->WriteJavaScriptDraw(w, L"aux"); })), c.lines);
        // Lua, the Java applet, Mathematica and the other sections: nothing but a condition.
        const std::vector<std::wstring> luaLines =
            c.glyph->HasVisibilityCondition() ? std::vector<std::wstring>{L"if (JGOB8Vis>0) then", L"end"}
                                              : std::vector<std::wstring>{};
        EXPECT_EQ(LinesOf(Written([&](IndentWriter& w) {
                      c.glyph->WriteLuaDraw(w, L"ctx");
                      c.glyph->WriteJavaDraw(L"G", w);
                      c.glyph->WriteMathematicaGraphics(w, true);
                      c.glyph->WriteJavaScriptBounds(w);
                      c.glyph->WriteLuaBounds(w);
                      c.glyph->WriteJavaScriptCompute(w);
                  })),
                  luaLines);
    }
    EXPECT_EQ(force->GetXName(), L"JGOB2X");
    EXPECT_EQ(force->GetYName(), L"JGOB2Y");
    EXPECT_EQ(spring->GetSpringFlagText(), L"true");
    EXPECT_EQ(link->GetSpringFlagText(), L"false");
    EXPECT_EQ(DefinitionNames(*force), (std::vector<std::wstring>{L"JGOB2X", L"JGOB2Y"}));
    EXPECT_TRUE(DefinitionNames(*mass).empty());
    EXPECT_EQ(DefinitionNames(*rotational), (std::vector<std::wstring>{L"JGOB8Vis"}));
    force->condition = Var(L"c", 1);
    force->hasCondition = true;
    EXPECT_EQ(DefinitionNames(*force), (std::vector<std::wstring>{L"JGOB2X", L"JGOB2Y", L"JGOB2Vis"}));

    // A glyph without the names its call reads writes no call.
    auto* bare = Named(list, new SymScalarAppletMechanicsAppliedTorque, 9, {L"JGOB0"});
    EXPECT_EQ(Written([&](IndentWriter& w) { bare->WriteJavaScriptDraw(w, L"ctx"); }), L"");
}

namespace
{
// Two points, a segment between them and a line, with mechanics objects on them; the force's
// object has a visibility condition.
struct MechanicsFigure
{
    MechanicsFigure()
    {
        p = facade.AddPoint(Int(1), Int(2), true);
        q = facade.AddPoint(Int(4), Int(6), true);
        segment = facade.AddSegment(p, q, true);
        line = facade.AddLine(Int(1), Int(-1), Int(3), true);
        force = KRGObject(new AppliedForce(p.Get(), SymVector(Var(L"fx", 3), Var(L"fy", -1))));
        static_cast<AppliedForce*>(force.Get())->SetCondition(Var(L"shown", 1));
        mass = KRGObject(new MassObject(q.Get(), Real(2), KRReal(2.0)));
        segmentTorque = KRGObject(new AppliedTorque(segment.Get(), Real(1), KRReal(1.0)));
        lineTorque = KRGObject(new AppliedTorque(line.Get(), Real(1), KRReal(1.0)));
        element = KRGObject(new SpringDamperActuatorForceObject(
            p.Get(), q.Get(),
            new SpringDamperActuator(nullptr, new Damper(Real(1), KRReal(1.0)), nullptr)));
    }

    Corvane facade;
    KRGObject p, q, segment, line, force, mass, segmentTorque, lineTorque, element;
};
} // namespace

TEST(AppletMechanicsTest, TheBuildersAttachTheGlyphsAfterTheirObjects)
{
    MechanicsFigure f;
    std::unique_ptr<AppletModel> model = f.facade.NewAppletModel();
    const SymVector vector(Var(L"fx", 3), Var(L"fy", -1));
    SymScalarAppletMechanicsAppliedForce* force = model->AddAppliedForce(f.force.Get(), f.p.Get(), vector);
    ASSERT_TRUE(force);
    EXPECT_EQ(force->name, L"JGOB1") << "after its point";
    EXPECT_EQ(force->AttachedName(0, L"X"), L"JGOB0X");
    EXPECT_TRUE(force->hasCondition);
    EXPECT_EQ(DefinitionNames(*force), (std::vector<std::wstring>{L"JGOB1X", L"JGOB1Y", L"JGOB1Vis"}));

    // A friction force's glyph: no mechanics object, no condition; the point is found again.
    SymScalarAppletMechanicsAppliedForce* friction = model->AddAppliedForce(nullptr, f.p.Get(), vector);
    ASSERT_TRUE(friction);
    EXPECT_EQ(friction->name, L"JGOB2");
    EXPECT_FALSE(friction->hasCondition);

    SymScalarAppletMechanicsMassObject* mass = model->AddMass(f.mass.Get(), f.q.Get());
    ASSERT_TRUE(mass);
    EXPECT_EQ(mass->name, L"JGOB4");
    EXPECT_EQ(mass->AttachedName(0, L"Y"), L"JGOB3Y");

    // The segment's app object and its end points come first.
    SymScalarAppletMechanicsAppliedTorque* torque = model->AddSegmentTorque(f.segmentTorque.Get(), f.segment.Get());
    ASSERT_TRUE(torque);
    EXPECT_EQ(torque->name, L"JGOB6");
    EXPECT_EQ(model->objects.At(5)->name, L"JGOB5");
    EXPECT_TRUE(dynamic_cast<SymScalarAppletGeometryLineSegment*>(model->objects.At(5)));
    EXPECT_EQ(torque->AttachedNameCount(), 2);
    EXPECT_EQ(torque->AttachedName(0, L"X") + torque->AttachedName(1, L"X"), L"JGOB0XJGOB3X");

    SymScalarAppletMechanicsInfiniteLineAppliedTorque* lineTorque =
        model->AddLineTorque(f.lineTorque.Get(), f.line.Get());
    ASSERT_TRUE(lineTorque);
    EXPECT_EQ(lineTorque->name, L"JGOB8");
    EXPECT_EQ(lineTorque->AttachedName(0, L"C"), L"JGOB7C");

    SymScalarAppletMechanicsSpringDamperActuator* element =
        model->AddSpringDamperActuator(f.element.Get(), f.p.Get(), f.q.Get());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->name, L"JGOB9");
    EXPECT_FALSE(element->spring);
    EXPECT_TRUE(element->damper);
    EXPECT_FALSE(element->actuator);
    EXPECT_EQ(element->AttachedName(1, L"X"), L"JGOB3X");

    SymScalarAppletMechanicsRotationalSpringDamperActuator* rotational =
        model->AddRotationalSpringDamperActuator(f.element.Get());
    ASSERT_TRUE(rotational);
    EXPECT_EQ(rotational->AttachedNameCount(), 0);

    // Engine objects of another kind make nothing.
    const int count = model->objects.Count();
    EXPECT_FALSE(model->AddSpringDamperActuator(f.mass.Get(), f.p.Get(), f.q.Get()));
    EXPECT_FALSE(model->AddLineTorque(f.lineTorque.Get(), f.p.Get()));
    EXPECT_FALSE(model->AddSegmentTorque(f.segmentTorque.Get(), f.line.Get()));
    EXPECT_EQ(model->objects.Count(), count);
}

// The app recomputes the force's components and node draws the arrow from the point (1, 2)
// along (3, -1): from (1, 2) to (4, 1); hidden while the condition is 0.
TEST(AppletMechanicsTest, NodeDrawsTheForceFromItsRecomputedComponents)
{
    for (double shown : {1.0, 0.0})
    {
        SCOPED_TRACE(shown);
        MechanicsFigure f;
        std::unique_ptr<AppletModel> model = f.facade.NewAppletModel();
        SymScalarAppletMechanicsAppliedForce* force =
            model->AddAppliedForce(f.force.Get(), f.p.Get(), SymVector(Var(L"fx", 3), Var(L"fy", -1)));
        ASSERT_TRUE(force);
        model->drawList.push_back(force);
        const AppRun run = RunJavaScriptApp(*model, {{L"shown", shown}});
        ASSERT_EQ(run.exitCode, 0) << run.output << run.program;
        if (shown == 0)
        {
            EXPECT_TRUE(CallsOf(run, "moveTo").empty()) << run.output;
            continue;
        }
        EXPECT_EQ(CallsOf(run, "moveTo"), (std::vector<std::string>{"moveTo 1 2", "moveTo 4 1"})) << run.output;
        EXPECT_EQ(CallsOf(run, "lineTo").front(), "lineTo 4 1");
        EXPECT_EQ(CallsOf(run, "set fillStyle"), (std::vector<std::string>{"set fillStyle rgba(0, 0, 0, 1.00)"}));
    }
}

} // namespace file_AppletMechanicsTest
