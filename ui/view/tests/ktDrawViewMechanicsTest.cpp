// The mechanics commands on a real document in the shown test frame: each input named with
// fresh engine names of its kind, one undo step recorded before its value editor opens, and
// nothing at all for a selection that does not suit it; springs, dampers and actuators through
// their parameters dialog, answered here as a user would; the curve-domain command's state and
// the function dialog's change dropping the curves drawn from the old definition.
//
// The expected names are the first of each kind in the engine's naming table, worked out by
// hand: force "f" (vector "F", "G" with a shared subscript), torque tau, mass "m", weight
// "w", moment "I", linear velocity "v", angular velocity omega.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocIO.h"
#include "document/fileformat/xml/ktXMLDOM.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktFunction.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/Builders.h"
#include "engine/core/SymExpression.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/testing/AlgebraBuilding.h"
#include "ui/drawing/vnAngleQuadrant.h"
#include "ui/rendering/ktDomainDialog.h"
#include "ui/rendering/ktSpringDamperActuatorDialog.h"
#include "ui/toolkit/ModalDialogs.h"

#include <wx/xrc/xmlres.h>

#include <functional>
#include <string>
#include <vector>

namespace file_ktDrawViewMechanicsTest
{
using view_document_testing::ViewDocumentTest;
using algebra_building::Real;
using algebra_building::Var;

// Answers each dialog as the test's user does, without a modal loop.
class AnsweringRunner : public ktModalRunner
{
public:
    explicit AnsweringRunner(std::function<int(wxDialog&)> answer) : answer_(std::move(answer))
    {
        previous_ = SetModalRunner(this);
    }
    ~AnsweringRunner() override { SetModalRunner(previous_); }
    int Run(wxDialog& dialog) override
    {
        ++runs;
        return answer_(dialog);
    }
    int runs = 0;

private:
    std::function<int(wxDialog&)> answer_;
    ktModalRunner* previous_ = nullptr;
};

// The dialogs' layer as a double: every dialog applies and reports a changed definition.
class ChangingContent : public ktDomainDialogContent
{
public:
    ChangingContent() { RegisterDomainDialogContent(this); }
    ~ChangingContent() override { RegisterDomainDialogContent(nullptr); }
    void SetUp(ktDomainDialog&, const std::shared_ptr<ktItem>&) override { ++setUps; }
    bool Apply(ktDomainDialog&, const std::shared_ptr<ktItem>&, bool& changed) override
    {
        changed = true;
        return true;
    }
    int setUps = 0;
};

// A variable's name and value; empty name for anything else.
struct Named
{
    std::wstring name;
    double value = 0;
};

Named NameOf(const SymScalar& scalar)
{
    const RVVariable* variable = RVVariable::From(scalar.Node());
    return variable ? Named{variable->Name().AsString(), variable->Value().value} : Named{};
}

// The scalars of a value: one for a scalar, two for a vector, none otherwise.
std::vector<Named> Scalars(const SymExpression& value)
{
    if (value.IsEmpty())
        return {};
    if (value.Object()->Kind() == SymKind::Scalar)
        return {NameOf(value.Object()->AsScalar())};
    if (value.Object()->Kind() == SymKind::Vector)
    {
        const SymVector vector = value.Object()->AsVector();
        return {NameOf(vector.GetX()), NameOf(vector.GetY())};
    }
    return {};
}

// The document file format as start-up registers it for undo steps, in place of the
// fixture's stand-in, so that an undo brings the figure back as it was.
class RealSnapshots
{
public:
    RealSnapshots() : previous_(GetSnapshotIO())
    {
        // The stored expressions are read back through the MathML readers, as start-up installs them.
        InstallXMLDOMReader();
        RegisterSnapshotIO(&io_);
    }
    ~RealSnapshots() { RegisterSnapshotIO(previous_); }

private:
    ktDocIO io_;
    ktDocSnapshotIO* previous_;
};

class MechanicsCommandsTest : public ViewDocumentTest
{
public:
    // The cases' lambdas reach the figure through the fixture.
    using ViewDocumentTest::document;

protected:
    void SetUp() override { ASSERT_TRUE(BuildFigure()); }

    // A new document and view with the figure; an undo reads the document back as new items,
    // so a case that undoes starts again from here.
    bool BuildFigure()
    {
        if (!NewView())
            return false;
        // P (0, 0) and Q (3, 0), three apart; the segments PA and AB at right angles at
        // A (0, 2); the vector from P to Q.
        p = AddPoint(0, 0);
        q = AddPoint(3, 0);
        a = AddPoint(0, 2);
        b = AddPoint(2, 2);
        pa = document->AddLineSegment(p, a).lock();
        ab = document->AddLineSegment(a, b).lock();
        pq = document->AddVector(p, q).lock();
        Settle();
        return p && q && a && b && pa && ab && pq;
    }

    // The figure resolved and the history begun afresh at its state: an undo of the next step
    // comes back here.
    void Settle()
    {
        document->ResolveConstraints();
        document->ClearUndoHistory();
        ktDocEditGuard start(document, "Start");
    }
    // The steps recorded after the state Settle kept.
    std::size_t Steps() const { return History() > 0 ? History() - 1 : 0; }

    std::shared_ptr<ktItem> AddPoint(double x, double y)
    {
        return document->AddPoint(s_point(x, y), KRReal(0.0)).lock();
    }

    void Select(std::initializer_list<std::shared_ptr<ktItem>> items)
    {
        document->ClearSelection();
        for (const auto& item : items)
            item->SetSelected(true);
    }

    void Command(const char* command)
    {
        wxCommandEvent event(wxEVT_MENU, wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
    }

    bool Enabled(const char* command)
    {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID(command));
        view->ProcessEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }

    template <class Item>
    std::vector<std::shared_ptr<Item>> Find()
    {
        std::vector<std::shared_ptr<Item>> found;
        for (const std::weak_ptr<ktItem>& item : Items())
            if (auto held = std::dynamic_pointer_cast<Item>(item.lock()))
                found.push_back(held);
        return found;
    }

    std::string LastStepName() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }

public:
    RealSnapshots realSnapshots;
    std::shared_ptr<ktItem> p, q, a, b, pa, ab, pq;
};

TEST_F(MechanicsCommandsTest, AppliedForceOnAPointIsAVectorOfFreshNamesWithItsEditorOpenAndOneUndoStep)
{
    Select({p});
    frame->log.clear();
    Command("MECHANICS_APPLIED_FORCE");

    const auto forces = Find<ktAppliedForce>();
    ASSERT_EQ(forces.size(), 1u);
    ASSERT_NE(forces[0]->GetForceObject(), nullptr);
    const std::vector<Named> parts = Scalars(forces[0]->GetValueExpression());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_FALSE(parts[0].name.empty());
    EXPECT_FALSE(parts[1].name.empty());
    EXPECT_NE(parts[0].name, parts[1].name);
    EXPECT_EQ(parts[0].name.substr(0, 1), L"F");
    EXPECT_EQ(parts[1].name.substr(0, 1), L"G");
    EXPECT_DOUBLE_EQ(parts[0].value, 1.0);
    EXPECT_DOUBLE_EQ(parts[1].value, 1.0);

    // The value editor is open on the force, over the selection mode, after the step is kept.
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);
    EXPECT_NE(std::find(frame->log.begin(), frame->log.end(), "edit 18"), frame->log.end());
    EXPECT_EQ(Steps(), 1u);
    EXPECT_EQ(LastStepName(), "Add Applied Force");

    view->ReturnToSelectMode();
    ASSERT_TRUE(document->GetCommandProcessor()->Undo());
    EXPECT_TRUE(Find<ktAppliedForce>().empty());
    EXPECT_EQ(document->GetMechanicsSystem()->Forces().Count(), 0);
}

TEST_F(MechanicsCommandsTest, EachInputTakesTheFirstNameOfItsKind)
{
    struct Case
    {
        const char* what;
        const char* command;
        std::function<std::shared_ptr<ktItem>(MechanicsCommandsTest&)> target;
        bool weights;
        const char* undoName;
        std::wstring name;
    };
    const Case cases[] = {
        {"force along a vector", "MECHANICS_APPLIED_FORCE", [](MechanicsCommandsTest& t) { return t.pq; }, false,
         "Add Applied Force", L"f"},
        {"friction on a point", "MECHANICS_FRICTION", [](MechanicsCommandsTest& t) { return t.q; }, false,
         "Add Applied Force", L"f"},
        {"torque on a segment", "MECHANICS_APPLIED_TORQUE", [](MechanicsCommandsTest& t) { return t.pa; }, false,
         "Add Applied Torque", L"\u03C4"},
        {"mass on a point", "MECHANICS_MASS", [](MechanicsCommandsTest& t) { return t.a; }, false, "Add Mass", L"m"},
        {"mass entered as a weight", "MECHANICS_MASS", [](MechanicsCommandsTest& t) { return t.b; }, true,
         "Add Mass", L"w"},
        {"moment on a segment", "MECHANICS_MOMENT", [](MechanicsCommandsTest& t) { return t.ab; }, false,
         "Add Moment", L"I"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(BuildFigure());
        document->GetMechanicsSystem()->Settings().gravitational_units = c.weights ? 1 : 0;
        const std::size_t before = Items().size();
        const std::size_t steps = Steps();
        Select({c.target(*this)});
        Command(c.command);
        ASSERT_EQ(Items().size(), before + 1);
        const auto loads = Find<ktAppliedLoad>();
        ASSERT_EQ(loads.size(), 1u);
        const std::shared_ptr<ktAppliedLoad>& load = loads[0];
        const std::vector<Named> parts = Scalars(load->GetValueExpression());
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].name, c.name);
        EXPECT_DOUBLE_EQ(parts[0].value, 1.0);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStepName(), c.undoName);
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);
        view->ReturnToSelectMode();
        document->GetCommandProcessor()->Undo();
        EXPECT_EQ(Items().size(), before);
    }
}

TEST_F(MechanicsCommandsTest, FrictionOnAPointTakesTheFrictionForm)
{
    Select({q});
    Command("MECHANICS_FRICTION");
    const auto forces = Find<ktAppliedForce>();
    ASSERT_EQ(forces.size(), 1u);
    EXPECT_NE(forces[0]->GetFrictionObject(), nullptr);
    EXPECT_EQ(forces[0]->GetForceObject(), nullptr);
}

TEST_F(MechanicsCommandsTest, AnUnsuitedSelectionAddsNothingRecordsNothingAndOpensNoEditor)
{
    struct Case
    {
        const char* what;
        const char* command;
        std::vector<std::shared_ptr<ktItem>> selected;
    };
    const Case cases[] = {
        {"force with nothing selected", "MECHANICS_APPLIED_FORCE", {}},
        {"mass on a segment", "MECHANICS_MASS", {pa}},
        {"torque on a point", "MECHANICS_APPLIED_TORQUE", {p}},
        {"velocity on a point", "MECHANICS_VELOCITY_ACCELERATION", {p}},
        {"velocity on a segment", "MECHANICS_VELOCITY_ACCELERATION", {pa}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        document->ClearSelection();
        for (const auto& item : c.selected)
            item->SetSelected(true);
        const std::size_t before = Items().size();
        frame->log.clear();
        Command(c.command);
        EXPECT_EQ(Items().size(), before);
        EXPECT_EQ(Steps(), 0u);
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
        EXPECT_EQ(std::find(frame->log.begin(), frame->log.end(), "edit 18"), frame->log.end());
    }
}

TEST_F(MechanicsCommandsTest, VelocityAccelerationStartsByTheConstraintsKind)
{
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<ktItem>(MechanicsCommandsTest&)> constrain;
        std::vector<Named> velocity;
    };
    const Case cases[] = {
        {"distance: a linear velocity at rest",
         [](MechanicsCommandsTest& t) {
             return t.document->AddDistanceConstraint(t.p, t.q, ktValue(SymExpression(Real(3)), 0)).lock();
         },
         {{L"v", 0.0}}},
        {"angle: an angular velocity of 1",
         [](MechanicsCommandsTest& t) {
             vnAngleQuadrant sides;
             return t.document
                 ->AddAngleConstraint(sides, t.pa, t.ab, ktValue(SymExpression(Real(1.5707963267948966)), 0))
                 .lock();
         },
         {{L"\u03C9", 1.0}}},
        // A coordinate constraint is driven by a vector of two names, each 1.
        {"coordinates: a velocity vector of ones",
         [](MechanicsCommandsTest& t) {
             return t.document->AddCoordinateConstraint(t.b, ktValue(SymExpression(SymPoint(Real(2), Real(2))), 0))
                 .lock();
         },
         {{L"", 1.0}, {L"", 1.0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(BuildFigure());
        const std::shared_ptr<ktItem> constraint = c.constrain(*this);
        ASSERT_TRUE(constraint);
        Settle();
        Select({constraint});
        Command("MECHANICS_VELOCITY_ACCELERATION");
        const auto motions = Find<ktVelocityAcceleration>();
        ASSERT_EQ(motions.size(), 1u);
        SymExpression velocity, acceleration;
        ASSERT_TRUE(motions[0]->GetValues(velocity, acceleration));
        const std::vector<Named> v = Scalars(velocity);
        ASSERT_EQ(v.size(), c.velocity.size());
        for (std::size_t i = 0; i < v.size(); ++i)
        {
            if (!c.velocity[i].name.empty())
            {
                EXPECT_EQ(v[i].name, c.velocity[i].name);
            }
            EXPECT_FALSE(v[i].name.empty());
            EXPECT_DOUBLE_EQ(v[i].value, c.velocity[i].value);
        }
        if (v.size() == 2)
        {
            EXPECT_NE(v[0].name, v[1].name);
        }
        EXPECT_EQ(Steps(), 1u);
        EXPECT_EQ(LastStepName(), "Add Velocity/Acceleration");
        EXPECT_EQ(view->GetModeKind(), ktDrawView::SymbolicEditKind);
        view->ReturnToSelectMode();
        document->GetCommandProcessor()->Undo();
        EXPECT_TRUE(Find<ktVelocityAcceleration>().empty());
    }
}

TEST_F(MechanicsCommandsTest, ASpringBetweenTwoPointsStartsAtTheirDistanceAfterOK)
{
    Select({p, q});
    // The user types a length of 7 and a constant of 5, which the command overrides.
    AnsweringRunner runner([](wxDialog& dialog) {
        auto* parameters = dynamic_cast<ktSpringDamperActuatorDialog*>(&dialog);
        if (!parameters)
            return int(wxID_CANCEL);
        EXPECT_EQ(parameters->GetTitle(), "Spring-Damper-Actuator Parameters");
        EXPECT_EQ(parameters->GetEnabledCount(), 1);
        parameters->EditedValues().springLength.SetValue(KRReal(7.0));
        parameters->EditedValues().springConstant.SetValue(KRReal(5.0));
        return int(wxID_OK);
    });
    Command("MECHANICS_SPRING");
    EXPECT_EQ(runner.runs, 1);
    const auto springs = Find<ktSpringDamperActuator>();
    ASSERT_EQ(springs.size(), 1u);
    ktSpringDamperActuatorValues values;
    springs[0]->ReadValues(values);
    EXPECT_TRUE(values.springEnabled);
    EXPECT_FALSE(values.damperEnabled);
    EXPECT_FALSE(values.actuatorEnabled);
    // |PQ| = 3.
    EXPECT_DOUBLE_EQ(NameOf(values.springLength).value, 3.0);
    EXPECT_DOUBLE_EQ(NameOf(values.springConstant).value, 1.0);
    EXPECT_EQ(LastStepName(), "Add Spring-Damper-Actuator");
    EXPECT_EQ(view->GetModeKind(), ktDrawView::SelectModeKind);
}

TEST_F(MechanicsCommandsTest, ACancelledOrEmptyParametersDialogAddsNothing)
{
    const struct
    {
        const char* what;
        const char* command;
        std::function<int(wxDialog&)> answer;
    } cases[] = {
        {"cancelled", "MECHANICS_SPRING_DAMPER_ACTUATOR", [](wxDialog&) { return int(wxID_CANCEL); }},
        {"every part switched off", "MECHANICS_DAMPER",
         [](wxDialog& dialog) {
             auto& values = dynamic_cast<ktSpringDamperActuatorDialog&>(dialog).EditedValues();
             values.springEnabled = values.damperEnabled = values.actuatorEnabled = false;
             return int(wxID_OK);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Select({p, q});
        AnsweringRunner runner(c.answer);
        Command(c.command);
        EXPECT_EQ(runner.runs, 1);
        EXPECT_TRUE(Find<ktSpringDamperActuator>().empty());
        EXPECT_EQ(Steps(), 0u);
    }
    // Three items, or a point with a segment, never reach the dialog.
    AnsweringRunner runner([](wxDialog&) { return int(wxID_OK); });
    Select({p, q, a});
    Command("MECHANICS_SPRING");
    Select({p, pa});
    Command("MECHANICS_SPRING");
    EXPECT_EQ(runner.runs, 0);
}

TEST_F(MechanicsCommandsTest, TheCurveDomainEntryFollowsTheSelectionAndAChangedFunctionDropsItsCurve)
{
    const SymScalar x = Var(L"x");
    const auto graph = std::dynamic_pointer_cast<ktFunction>(
        document->AddFunction(x, x * x, SymScalar(), 0, KRReal(0.0), KRReal(0.0)).lock());
    ASSERT_TRUE(graph);
    Select({p});
    EXPECT_FALSE(Enabled("EDIT_CURVE_DOMAIN"));
    Select({p, q});
    EXPECT_FALSE(Enabled("EDIT_CURVE_DOMAIN"));
    Select({std::static_pointer_cast<ktItem>(graph)});
    EXPECT_TRUE(Enabled("EDIT_CURVE_DOMAIN"));
    // A point driven along (t, t^2) and its locus over [0, 1].
    const SymScalar t = Var(L"t", 0.5);
    const auto driven = AddPoint(0.5, 0.25);
    ASSERT_FALSE(
        document->AddCoordinateConstraint(driven, ktValue(SymExpression(SymPoint(t, t * t)), 0)).expired());
    const auto locus = document->AddLocus(driven, t, KRReal(0.0), KRReal(1.0), false).lock();
    ASSERT_TRUE(locus);
    Select({locus});
    EXPECT_TRUE(Enabled("EDIT_CURVE_DOMAIN"));

    ChangingContent content;
    AnsweringRunner runner([](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<ktFunctionDialog*>(&dialog), nullptr);
        return int(wxID_OK);
    });
    Select({std::static_pointer_cast<ktItem>(graph)});
    graph->SetSamples({});
    ASSERT_TRUE(graph->IsCacheValid());
    Command("EDIT_CURVE_DOMAIN");
    EXPECT_EQ(runner.runs, 1);
    EXPECT_EQ(content.setUps, 1);
    EXPECT_FALSE(graph->IsCacheValid());
}
} // namespace file_ktDrawViewMechanicsTest
