// A value typed for a variable of the document reaches the figure: the container hands it to
// the engine, the engine solves the figure with it and hands the same value back.

#include "DocumentFramework.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/VariableArray.h"
#include "engine/testing/AlgebraBuilding.h"

namespace file_ktVariableEditTest {

using namespace algebra_building;

// A pinned origin, a point at a distance d from it and a point whose x coordinate is u.
struct EditedFigure : DocumentFramework
{
    ktDoc* document = NewDocument();
    Corvane* engine = document->GetEngine();
    KRGObject origin, atDistance, atCoordinate;

    EditedFigure()
    {
        origin = engine->AddPoint(Real(0), Real(0), true);
        origin->anchor_flags = anchor_flag::Fixed;
        atDistance = engine->AddPoint(Real(3), Real(4), true);
        engine->AddDistance(origin, atDistance, Var(L"d", 5.0));
        atCoordinate = engine->AddPoint(Real(2), Real(0), true);
        engine->AddCoordinates(atCoordinate, Var(L"u", 2.0), Int(0));
        engine->ResolveConstraints();
    }
    ~EditedFigure() override { document->Modify(false); }

    ktVariableContainer& Variables() { return document->GetVariableContainer(); }
    double EngineValue(const std::wstring& name)
    {
        VariableArray variables;
        document->GetEngineVariables(variables);
        for (int i = 0; i < variables.Count(); ++i)
            if (variables.GetName(i).AsString() == name)
            {
                KRReal value;
                variables.GetValue(i, value);
                return value.value;
            }
        return -1;
    }
};

TEST_F(EditedFigure, ATypedValueMovesTheFigure)
{
    struct Case
    {
        const char* name;
        bool all;  // all variables at once, else the one variable
    };
    for (const Case& c : {Case{"one variable", false}, Case{"all variables", true}})
    {
        SCOPED_TRACE(c.name);
        const double d = c.all ? 8 : 7, u = c.all ? -4 : -3;
        ASSERT_EQ(Variables().FindVariable(L"d").value.CachedValue().value, EngineValue(L"d"));
        if (c.all)
        {
            Variables().FindVariable(L"d").value = SymScalar(KRReal(d));
            Variables().FindVariable(L"u").value = SymScalar(KRReal(u));
            Variables().UpdateEngine();
        }
        else
        {
            // Each typed value is applied at once: the hand-over refreshes the container from
            // the engine.
            Variables().FindVariable(L"d").value = SymScalar(KRReal(d));
            ASSERT_TRUE(Variables().Apply(L"d"));
            Variables().FindVariable(L"u").value = SymScalar(KRReal(u));
            ASSERT_TRUE(Variables().Apply(L"u"));
        }
        EXPECT_NEAR(EngineValue(L"d"), d, 1e-12);
        EXPECT_NEAR(EngineValue(L"u"), u, 1e-12);
        EXPECT_NEAR(Variables().FindVariable(L"d").value.CachedValue().value, d, 1e-12);
        EXPECT_NEAR(Variables().FindVariable(L"u").value.CachedValue().value, u, 1e-12);
        const s_point p = atDistance->point();
        EXPECT_NEAR(std::hypot(p.x.value, p.y.value), d, 1e-9);
        // Along the drawn direction.
        EXPECT_NEAR(std::atan2(p.y.value, p.x.value), std::atan2(4.0, 3.0), 1e-9);
        EXPECT_NEAR(atCoordinate->point().x.value, u, 1e-12);
    }
}

} // namespace file_ktVariableEditTest
