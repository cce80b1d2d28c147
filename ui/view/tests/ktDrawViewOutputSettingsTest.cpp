// The output-settings commands change one field of the selected result's settings as the
// event's check state says, each change one undo step "Change Output Settings" and no change
// none; closing the output tab takes a shown result out of the output window; picking a
// symbolic result brings its pages to the front of the output window, the last one last.

#include "ViewDocumentFixture.h"

#include "document/evaluation/ktResultSettings.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/testing/ModelTesting.h"
#include "engine/core/SymExpression.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"

#include <wx/cmdproc.h>
#include <wx/xrc/xmlres.h>

#include <string>

namespace file_ktDrawViewOutputSettingsTest
{
using view_document_testing::ViewDocumentTest;

// The fields the commands touch, as one comparable record.
struct Flags
{
    bool diagram, output, outputIfTooBig, showName, intermediate, assumptions, substitute;

    bool operator==(const Flags&) const = default;
};

Flags FlagsOf(const ktResultSettings& s)
{
    return Flags{s.diagram, s.output, s.outputIfTooBig, s.showName, s.intermediate, s.assumptions, s.substitute};
}

void SetFlags(ktResultSettings& s, const Flags& f)
{
    s.diagram = f.diagram;
    s.output = f.output;
    s.outputIfTooBig = f.outputIfTooBig;
    s.showName = f.showName;
    s.intermediate = f.intermediate;
    s.assumptions = f.assumptions;
    s.substitute = f.substitute;
}

std::ostream& operator<<(std::ostream& out, const Flags& f)
{
    return out << "diagram " << f.diagram << " output " << f.output << " ifTooBig " << f.outputIfTooBig << " name "
               << f.showName << " intermediate " << f.intermediate << " assumptions " << f.assumptions
               << " substitute " << f.substitute;
}

class OutputSettingsTest : public ViewDocumentTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(NewView(), nullptr);
        a = document->AddPoint(s_point(0, 0), KRReal(0.0)).lock();
        b = document->AddPoint(s_point(3, 4), KRReal(0.0)).lock();
        ASSERT_TRUE(a && b);
        measure = document->AddDistanceMeasure(a, b, ktValueMode::Symbolic, nullptr, nullptr, true).lock();
        ASSERT_TRUE(measure);
        document->UpdateSymbolicResults(true);
        Settle();
    }

    // The exact result arrives from its worker; the selection's settings are read again then,
    // as the too-big mark depends on the result.
    void Settle()
    {
        ASSERT_TRUE(PumpUntil([&] {
            ktResult result;
            measure->GetResult(result, 0);
            return result.GetValue().GetWeight() > 0;
        }));
        document->MarkSelectionStale();
    }

    void TearDown() override { document->SetMaxDiagramResultWeight(6); }

    void Send(const char* command, bool checked, wxEventType type = wxEVT_MENU)
    {
        wxCommandEvent event(type, wxXmlResource::GetXRCID(command));
        event.SetInt(checked ? 1 : 0);
        view->ProcessEvent(event);
    }

    Flags Current()
    {
        ktResultSettings settings;
        EXPECT_TRUE(document->GetSelectedResultSettings(settings));
        return FlagsOf(settings);
    }

    void Start(const Flags& flags)
    {
        document->SetSelection({measure}, true, true);
        ktResultSettings settings;
        ASSERT_TRUE(document->GetSelectedResultSettings(settings));
        SetFlags(settings, flags);
        ASSERT_TRUE(document->SetSelectedResultSettings(settings));
        Settle();
        ASSERT_EQ(Current(), flags);
    }

    std::string LastStepName() const
    {
        wxCommand* command = document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName().ToStdString() : std::string();
    }

    std::shared_ptr<ktItem> a, b, measure;
};

TEST_F(OutputSettingsTest, EachCommandChangesItsOneFieldInOneStep)
{
    //                  diagram output ifTooBig name  interm. assum. subst.
    const Flags base{true, false, false, true, true, false, true};
    struct Case
    {
        const char* name;
        const char* command;
        bool checked;
        bool tooBig;  // the result marked too big for the diagram (level 0)
        Flags start;
        Flags expected;
    };
    const Case cases[] = {
        {"using intermediate variables stops substituting", "CALC_USE_IV", true, false, base,
         {true, false, false, true, true, false, false}},
        {"not using them substitutes", "CALC_USE_IV", false, false, {true, false, false, true, true, false, false},
         base},
        {"assumptions", "CALC_USE_ASSUMPTIONS", true, false, base, {true, false, false, true, true, true, true}},
        {"no name", "CALC_SHOW_NAME", false, false, base, {true, false, false, false, true, false, true}},
        {"no intermediate variables shown", "CALC_SHOW_IV", false, false, base,
         {true, false, false, true, false, false, true}},
        {"off the diagram", "CALC_SHOW_ON_DIAGRAM", false, false, base, {false, false, false, true, true, false, true}},
        {"into the output window: both flags", "CALC_SHOW_IN_OUTPUT_WINDOW", true, false, base,
         {true, true, true, true, true, false, true}},
        {"out of it: only the first", "CALC_SHOW_IN_OUTPUT_WINDOW", false, false,
         {true, true, true, true, true, false, true}, {true, false, true, true, true, false, true}},
        {"too big: only the second", "CALC_SHOW_IN_OUTPUT_WINDOW", true, true, base,
         {true, false, true, true, true, false, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        document->SetMaxDiagramResultWeight(c.tooBig ? 0 : 6);
        Start(c.start);
        ktResultSettings marked;
        ASSERT_TRUE(document->GetSelectedResultSettings(marked));
        ASSERT_EQ(marked.tooBig, c.tooBig);
        for (const wxEventType type : {wxEVT_MENU, wxEVT_CHECKBOX})
        {
            SCOPED_TRACE(type == wxEVT_MENU ? "menu" : "check box");
            Start(c.start);
            const std::size_t steps = History();
            Send(c.command, c.checked, type);
            EXPECT_EQ(Current(), c.expected);
            EXPECT_EQ(History(), steps + 1);
            EXPECT_EQ(LastStepName(), "Change Output Settings");
            // The same again changes nothing and records nothing.
            Send(c.command, c.checked, type);
            EXPECT_EQ(Current(), c.expected);
            EXPECT_EQ(History(), steps + 1);
        }
    }
}

TEST_F(OutputSettingsTest, WithoutASelectedResultNothingIsRecorded)
{
    document->ClearSelection();
    const std::size_t steps = History();
    for (const char* command : {"CALC_USE_IV", "CALC_SHOW_IN_OUTPUT_WINDOW", "CALC_CLOSE_OUTPUT_TAB"})
        Send(command, true);
    document->SetSelection({a}, true, true);
    Send("CALC_SHOW_ON_DIAGRAM", false);
    EXPECT_EQ(History(), steps);
}

TEST_F(OutputSettingsTest, ClosingTheOutputTabTakesAShownResultOutOfTheOutputWindow)
{
    const Flags shown{true, true, true, true, true, false, true};
    Start(shown);
    const std::size_t steps = History();
    Send("CALC_CLOSE_OUTPUT_TAB", false);
    EXPECT_EQ(Current(), (Flags{true, false, true, true, true, false, true}));
    EXPECT_EQ(History(), steps + 1);
    EXPECT_EQ(LastStepName(), "Change Output Settings");
    // Hidden already: nothing changes.
    Send("CALC_CLOSE_OUTPUT_TAB", false);
    EXPECT_EQ(History(), steps + 1);
}

TEST_F(OutputSettingsTest, PickingASymbolicResultFrontsItsPages)
{
    const auto c = document->AddPoint(s_point(6, 0), KRReal(0.0)).lock();
    ASSERT_TRUE(c);
    const auto real = document->AddDistanceMeasure(b, c, ktValueMode::Real, nullptr, nullptr, true).lock();
    ASSERT_TRUE(real);
    ASSERT_GE(measure->GetResultCount(), 1);
    outputs.fronted.clear();
    view->ShowResultPagesOf(real);
    EXPECT_TRUE(outputs.fronted.empty()) << "a real result has no pages";
    view->ShowResultPagesOf(measure);
    ASSERT_EQ(outputs.fronted.size(), static_cast<std::size_t>(measure->GetResultCount()));
    for (int index = 0; index < measure->GetResultCount(); ++index)
    {
        EXPECT_EQ(outputs.fronted[index].first.lock(), measure);
        EXPECT_EQ(outputs.fronted[index].second, index);
    }
    outputs.fronted.clear();
    view->ShowResultPagesOf(std::weak_ptr<ktItem>());
    EXPECT_TRUE(outputs.fronted.empty());
}

// P held by coordinates that move at the velocity (0, 1) with the acceleration (0, 2): its
// symbolic velocity and acceleration measure has two results, two pages, fronted in turn.
TEST_F(OutputSettingsTest, PickingASymbolicVelocityAndAccelerationFrontsBothItsPages)
{
    using algebra_building::Real;
    const auto p = document->AddPoint(s_point(1, 0), KRReal(0.0)).lock();
    ASSERT_TRUE(p);
    const auto hold = document->AddCoordinateConstraint(p, ktValue(SymExpression(SymPoint(Real(1), Real(0))), 0)).lock();
    ASSERT_TRUE(hold);
    ASSERT_FALSE(document
                     ->AddVelocityAcceleration(hold, ktValue(SymExpression(SymVector(Real(0), Real(1))), 0),
                                               ktValue(SymExpression(SymVector(Real(0), Real(2))), 0))
                     .expired());
    document->ResolveConstraints();
    const auto rates = document
                           ->AddVelocityAccelerationMeasure(p, ktValueMode::Symbolic, nullptr, nullptr, nullptr,
                                                            nullptr, true)
                           .lock();
    ASSERT_TRUE(rates);
    ASSERT_EQ(rates->GetResultCount(), 2);
    outputs.fronted.clear();
    view->ShowResultPagesOf(rates);
    ASSERT_EQ(outputs.fronted.size(), 2u);
    EXPECT_EQ(outputs.fronted[0].first.lock(), rates);
    EXPECT_EQ(outputs.fronted[0].second, 0);
    EXPECT_EQ(outputs.fronted[1].first.lock(), rates);
    EXPECT_EQ(outputs.fronted[1].second, 1) << "the acceleration's page ends in front";
}
} // namespace file_ktDrawViewOutputSettingsTest
