// The checks of typed values: each validator's verdict and words on parsed texts, the lists
// of the inputs in their order, the manager's answers with the user pressing OK or Cancel,
// and the numbers in the messages written the same under a decimal-comma locale.

#include "ui/rendering/Validator.h"
#include "TypedInputFixture.h"

#include "document/items/ktCircle.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/core/Builders.h"
#include "engine/facade/Corvane.h"
#include "engine/parser/AlgebraParser.h"
#include "engine/testing/ParsedExpressions.h"
#include "ui/rendering/ktInputValidation.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/log.h>

#include <clocale>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace file_ValidatorTest {

using rendering_testing::Typed;

struct Verdict
{
    const char* name;
    std::function<std::unique_ptr<Validator>()> make;
    std::wstring text;
    bool valid;
    // Checked when the text fails.
    const char* message;
};

void CheckVerdicts(const std::vector<Verdict>& cases)
{
    for (const Verdict& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Validator> validator = c.make();
        EXPECT_EQ(validator->IsValid(Typed(c.text)), c.valid) << c.text;
        EXPECT_EQ(validator->LastVerdict(), c.valid);
        if (!c.valid)
        {
            EXPECT_EQ(validator->GetMessage(), wxString::FromUTF8(c.message));
        }
    }
}

template <class V, class... Arguments>
std::function<std::unique_ptr<Validator>()> Make(Arguments... arguments)
{
    return [=] { return std::make_unique<V>(arguments...); };
}

TEST(Validators, EachTestsItsOwnPropertyAndSaysWhy)
{
    CheckVerdicts({
        {"a scalar is a scalar", Make<IsScalarValidator>(), L"x+1", true, ""},
        {"a vector is no scalar", Make<IsScalarValidator>(), L"(1,2)", false, "Input must be a scalar."},
        {"a vector is a vector", Make<IsVectorValidator>(), L"(1,2)", true, ""},
        {"a number is no vector", Make<IsVectorValidator>(), L"3", false, "Input must be a vector."},
        {"a number is no pair", Make<IsCoordinateValidator>(), L"3", false, "Input must be a coordinate pair."},
        {"an equation", Make<IsNotEquality>(), L"d=4", false, "Input cannot be an equation."},
        {"no equation", Make<IsNotEquality>(), L"d+4", true, ""},
        {"a finite number", Make<IsANumberValidator>(), L"2.5", true, ""},
        {"a symbol is no constant", Make<IsANumberValidator>(), L"x", true, ""},
        {"negative", Make<IsPositiveValidator>(), L"-2.5", false, "Input must be a positive value."},
        {"zero counts as positive", Make<IsPositiveValidator>(), L"0", true, ""},
        {"unknown sign passes", Make<IsPositiveValidator>(), L"x-1", true, ""},
        {"count 3 is the lowest", Make<IsPositiveIntegerValidator>(3, 100), L"3", true, ""},
        {"count 4", Make<IsPositiveIntegerValidator>(3, 100), L"4", true, ""},
        {"count 99", Make<IsPositiveIntegerValidator>(3, 100), L"99", true, ""},
        {"count 100 is the highest", Make<IsPositiveIntegerValidator>(3, 100), L"100", true, ""},
        {"count by a variable", Make<IsPositiveIntegerValidator>(3, 100), L"k", true, ""},
        {"count 1", Make<IsPositiveIntegerValidator>(3, 100), L"1", false,
         "Input must be an integer value in the range 3 to 100"},
        {"count 2", Make<IsPositiveIntegerValidator>(3, 100), L"2", false,
         "Input must be an integer value in the range 3 to 100"},
        {"count 101", Make<IsPositiveIntegerValidator>(3, 100), L"101", false,
         "Input must be an integer value in the range 3 to 100"},
        {"count 150", Make<IsPositiveIntegerValidator>(3, 100), L"150", false,
         "Input must be an integer value in the range 3 to 100"},
        {"count 4.5", Make<IsPositiveIntegerValidator>(3, 100), L"4.5", false,
         "Input must be an integer value in the range 3 to 100"},
        {"count of a vector", Make<IsPositiveIntegerValidator>(3, 100), L"(3,4)", false,
         "Input must be an integer value in the range 3 to 100"},
    });
}

TEST(Validators, TheScaleIsZeroOrFromAMillionthToTenMillion)
{
    CheckVerdicts({
        {"zero", Make<ScaleValidator>(), L"0", true, ""},
        {"symbolic", Make<ScaleValidator>(), L"x+1", true, ""},
        {"the smallest", Make<ScaleValidator>(), L"0.000001", true, ""},
        {"the largest", Make<ScaleValidator>(), L"10000000", true, ""},
        {"the largest negative", Make<ScaleValidator>(), L"-10000000", true, ""},
        {"too small", Make<ScaleValidator>(), L"3e-7", false,
         "Input must be greater than 0.000001 or less than -0.000001"},
        {"too small, spelled out", Make<ScaleValidator>(), L"0.0000005", false,
         "Input must be greater than 0.000001 or less than -0.000001"},
        {"too large negative", Make<ScaleValidator>(), L"-2e7", false,
         "Input must be between -1.0e+07 and 1.0e+07."},
        {"too large", Make<ScaleValidator>(), L"20000000", false, "Input must be between -1.0e+07 and 1.0e+07."},
        {"positive: zero", Make<PositiveScaleValidator>(), L"0", false, "Input must be between 0.000001 and 1.0e+07."},
        {"positive: negative", Make<PositiveScaleValidator>(), L"-1", false,
         "Input must be between 0.000001 and 1.0e+07."},
        {"positive: too small", Make<PositiveScaleValidator>(), L"0.0000001", false,
         "Input must be between 0.000001 and 1.0e+07."},
        {"positive: in range", Make<PositiveScaleValidator>(), L"4.2", true, ""},
        {"positive: symbolic", Make<PositiveScaleValidator>(), L"-x", true, ""},
    });
}

// Every comparison with NaN is false and an infinity keeps 1 in its value field, so a scale
// test on the value alone let both through.
TEST(Validators, NonFiniteConstantsAreNoNumbers)
{
    for (const wchar_t* text : {L"1e308*10", L"-1e308*10", L"1e308*10-1e308*10"})
    {
        SCOPED_TRACE(testing::Message() << wxString(text));
        const SymExpression typed = Typed(text);
        const SymScalar* scalar = ScalarIn(typed);
        ASSERT_NE(scalar, nullptr);
        ASSERT_TRUE(scalar->Node()->IsConstant());
        IsANumberValidator number;
        EXPECT_FALSE(number.IsValid(typed));
        ScaleValidator scale;
        EXPECT_FALSE(scale.IsValid(typed));
        EXPECT_EQ(scale.GetMessage(), "Input must be a valid number.");
        PositiveScaleValidator positive;
        EXPECT_FALSE(positive.IsValid(typed));
    }
    // An infinity made directly, whatever the parser makes of the texts above.
    const SymExpression infinite(SymScalar(KRReal().SetKind(KRReal::PlusInfinity)));
    ASSERT_TRUE(ScalarIn(infinite)->Node()->IsConstant());
    ScaleValidator scale;
    EXPECT_FALSE(scale.IsValid(infinite));
    EXPECT_EQ(scale.GetMessage(), "Input must be a valid number.");
    const SymExpression notANumber{SymScalar(std::numeric_limits<double>::quiet_NaN())};
    IsANumberValidator number;
    EXPECT_FALSE(number.IsValid(notANumber));
    ScaleValidator nanScale;
    EXPECT_FALSE(nanScale.IsValid(notANumber));
}

TEST(Validators, TheNumbersInTheMessagesIgnoreTheLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale on this machine";
    ScaleValidator small;
    small.IsValid(Typed(L"3e-7"));
    ScaleValidator large;
    large.IsValid(Typed(L"-2e7"));
    PositiveScaleValidator positive;
    positive.IsValid(Typed(L"0"));
    const wxString smallText = small.GetMessage();
    const wxString largeText = large.GetMessage();
    const wxString positiveText = positive.GetMessage();
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(smallText, "Input must be greater than 0.000001 or less than -0.000001");
    EXPECT_EQ(largeText, "Input must be between -1.0e+07 and 1.0e+07.");
    EXPECT_EQ(positiveText, "Input must be between 0.000001 and 1.0e+07.");
}

// --- the manager, with the user's answers recorded ---

struct AnsweringNotifier : RecordingNotifier
{
    int answer = wxOK;
    int ShowMessage(const wxString& message, const wxString& caption, long style) override
    {
        RecordingNotifier::ShowMessage(message, caption, style);
        return answer;
    }
};

// Counts its tests; fails or passes as told.
class CountingValidator : public Validator
{
public:
    explicit CountingValidator(bool passes) : passes_(passes) {}
    bool IsValid(const SymExpression&) override
    {
        ++runs;
        valid = passes_;
        return valid;
    }
    wxString GetMessage() const override { return "counted"; }
    int runs = 0;

private:
    bool passes_;
};

TEST(ValidatorManagers, TheFirstFailureAnswersAndStopsTheList)
{
    struct Case
    {
        const char* name;
        bool interactive;
        int answer;
        int expected;
        std::size_t boxes;
    };
    for (const Case& c : std::vector<Case>{
             {"interactive, OK", true, wxOK, 1, 1},
             {"interactive, Cancel", true, wxCANCEL, 2, 1},
             {"silent", false, wxOK, 1, 0},
         })
    {
        SCOPED_TRACE(c.name);
        AnsweringNotifier notifier;
        notifier.answer = c.answer;
        CountingValidator first(true);
        ScaleValidator failing;
        CountingValidator later(true);
        ValidatorManager manager(Typed(L"3e-7"));
        manager.Add(first);
        manager.Add(failing);
        manager.Add(later);
        EXPECT_EQ(manager.IsInvalid(c.interactive), c.expected);
        EXPECT_EQ(first.runs, 1);
        EXPECT_EQ(later.runs, 0);
        ASSERT_EQ(notifier.messages.size(), c.boxes);
        if (c.boxes)
        {
            EXPECT_EQ(notifier.messages[0].message, "Input must be greater than 0.000001 or less than -0.000001");
            EXPECT_EQ(notifier.messages[0].caption, "Input Error");
            EXPECT_EQ(notifier.messages[0].style, 532);
        }
    }
}

TEST(ValidatorManagers, AnEmptyListAndAPassingListAccept)
{
    AnsweringNotifier notifier;
    ValidatorManager empty(Typed(L"3e-7"));
    EXPECT_EQ(empty.IsInvalid(true), 0);
    CountingValidator a(true);
    CountingValidator b(true);
    ValidatorManager passing(Typed(L"1"));
    passing.Add(a);
    passing.Add(b);
    EXPECT_EQ(passing.IsInvalid(true), 0);
    EXPECT_EQ(a.runs + b.runs, 2);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST(ValidatorManagers, WithoutANotifierAFailureIsNotTakenForOK)
{
    // The unshown message goes to the log, which would open a box of its own.
    wxLogNull quiet;
    IsScalarValidator scalar;
    ValidatorManager manager(Typed(L"(1,2)"));
    manager.Add(scalar);
    EXPECT_EQ(manager.IsInvalid(true), 2);
}

// --- the inputs' lists in a real document ---

struct TypedInputs : ::testing::Test
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    AnsweringNotifier notifier;

    TypedInputs() { EXPECT_NE(document->GetEngine(), nullptr); }
    ~TypedInputs() override { document.reset(); }

    ktMeasurementArguments Arguments(const wchar_t* name)
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(name));
        return {document->GetResultManager(), document->GetBackgroundHandler(), settings};
    }
    // A distance measurement named d between two points, and an expression named u.
    void AddOutputs()
    {
        auto a = std::make_shared<ktPoint>();
        auto b = std::make_shared<ktPoint>();
        document->GetItemSet()->Add(a);
        document->GetItemSet()->Add(b);
        document->GetItemSet()->Add(std::make_shared<ktDistanceMeasure>(
            Arguments(L"d"), std::initializer_list<std::weak_ptr<ktItem>>{a, b}, ktValueMode::Symbolic,
            std::optional<ktValue>(ktValue(SymExpression(SymScalar(4)), 0))));
        document->GetItemSet()->Add(std::make_shared<ktExpression>(
            0.0, 0.0, KRMUIObject(std::wstring(L"3")), Arguments(L"u"), ktValueMode::Symbolic));
    }
    // A line 3x - 4y = 12 and its implicit equation constraint.
    std::shared_ptr<ktEquationConstraint> LineConstraint(ktEquationForm form)
    {
        Corvane* engine = document->GetEngine();
        auto line = std::make_shared<ktLine>(engine->AddLine(SymScalar(3), SymScalar(-4), SymScalar(-12), true));
        document->GetItemSet()->Add(line);
        bool added = false;
        const KRGObject edge =
            engine->AddLineEquation(line->GetEngineObject(), parsed_expressions::Parsed(L"3*x - 4*y = 12"), added,
                                    false);
        EXPECT_TRUE(edge);
        auto constraint = std::make_shared<ktEquationConstraint>(edge, line, form, SymScalar());
        document->GetItemSet()->Add(constraint);
        return constraint;
    }
    int Check(ktCheckedInput input, const std::wstring& text, const std::weak_ptr<ktItem>& item = {})
    {
        return ValidateTypedInput(input, *document, item, Typed(text), true);
    }
    wxString LastBox() const { return notifier.messages.empty() ? wxString("(none)") : notifier.messages.back().message; }
};

TEST_F(TypedInputs, ALengthIsCheckedInItsOrder)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        const char* box;
    };
    for (const Case& c : std::vector<Case>{
             {"negative: the sign before the scale", L"-2.5", "Input must be a positive value."},
             {"zero passes the sign, not the scale", L"0", "Input must be between 0.000001 and 1.0e+07."},
             {"too small", L"0.0000001", "Input must be between 0.000001 and 1.0e+07."},
             {"an equation", L"d=4", "Input cannot be an equation."},
             {"a vector", L"(1,2)", "Input must be a scalar."},
             {"not a number", L"1e308*10", "Input must be a valid number."},
         })
    {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        EXPECT_EQ(Check(ktCheckedInput::LengthValue, c.text), 1);
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(LastBox(), c.box);
    }
    notifier.messages.clear();
    EXPECT_EQ(Check(ktCheckedInput::LengthValue, L"4.2"), 0);
    EXPECT_EQ(Check(ktCheckedInput::LengthValue, L"k"), 0);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(TypedInputs, OutputNamesAreRefusedInConstraintsAndOtherNamesPass)
{
    AddOutputs();
    EXPECT_EQ(Check(ktCheckedInput::LengthValue, L"2*d"), 1);
    EXPECT_EQ(LastBox(), "Constraints cannot contain measurement or expression names.");
    notifier.messages.clear();
    EXPECT_EQ(Check(ktCheckedInput::AngleValue, L"u+1"), 1);
    EXPECT_EQ(LastBox(), "Constraints cannot contain measurement or expression names.");
    notifier.messages.clear();
    EXPECT_EQ(Check(ktCheckedInput::LengthValue, L"2*k"), 0);
    EXPECT_EQ(Check(ktCheckedInput::PlainValue, L"k+dd"), 0);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(TypedInputs, ACoordinatePairChecksYOnlyWhenXPassed)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        int answer;
        std::vector<const char*> boxes;
    };
    for (const Case& c : std::vector<Case>{
             {"both pass", L"(1,2)", 0, {}},
             {"x fails, y is not checked", L"(3e-7,2e8)", 1,
              {"Input must be greater than 0.000001 or less than -0.000001"}},
             {"y fails", L"(1,2e8)", 1, {"Input must be between -1.0e+07 and 1.0e+07."}},
             {"no pair", L"5", 1, {"Input must be a coordinate pair."}},
         })
    {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        EXPECT_EQ(Check(ktCheckedInput::CoordinateConstraint, c.text), c.answer);
        ASSERT_EQ(notifier.messages.size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(notifier.messages[i].message, c.boxes[i]);
    }
    notifier.answer = wxCANCEL;
    EXPECT_EQ(Check(ktCheckedInput::CoordinateAnnotation, L"(3e-7,2e8)"), 2);
}

TEST_F(TypedInputs, ACountIsAnIntegerFromThreeToAHundred)
{
    for (const wchar_t* text : {L"3", L"4", L"100", L"n"})
    {
        SCOPED_TRACE(testing::Message() << wxString(text));
        EXPECT_EQ(Check(ktCheckedInput::Count, text), 0);
    }
    for (const wchar_t* text : {L"1", L"150", L"4.5", L"-5"})
    {
        SCOPED_TRACE(testing::Message() << wxString(text));
        notifier.messages.clear();
        EXPECT_EQ(Check(ktCheckedInput::Count, text), 1);
        EXPECT_EQ(LastBox(), "Input must be an integer value in the range 3 to 100");
    }
}

TEST_F(TypedInputs, ALineConstraintTakesOnlyALineEquation)
{
    const auto constraint = LineConstraint(ktEquationForm::Implicit);
    IsLineEQValidator fine(*document, constraint);
    EXPECT_TRUE(fine.IsValid(Typed(L"2*x + y = 3")));
    IsLineEQValidator circle(*document, constraint);
    EXPECT_FALSE(circle.IsValid(Typed(L"x^2+y^2=1")));
    EXPECT_EQ(circle.GetMessage(), "Invalid equation for a line.");
    EXPECT_EQ(Check(ktCheckedInput::EquationConstraint, L"x^2+y^2=1", constraint), 1);
    EXPECT_EQ(LastBox(), "Invalid equation for a line.");

    constraint->form = ktEquationForm::Parametric;
    IsLineEQValidator parametric(*document, constraint);
    EXPECT_FALSE(parametric.IsValid(Typed(L"2*x + y = 3")));
    EXPECT_EQ(parametric.GetMessage(), "Input must be an implicit equation.");
}

TEST_F(TypedInputs, ACircleConstraintTakesOnlyACircleEquation)
{
    Corvane* engine = document->GetEngine();
    const KRGObject centre = engine->AddPoint(SymScalar(0), SymScalar(0), true);
    const KRGObject rim = engine->AddPoint(SymScalar(2), SymScalar(0), true);
    auto circle = std::make_shared<ktCircle>(engine->AddCircle(centre, rim, true));
    ASSERT_TRUE(circle->GetEngineObject());
    document->GetItemSet()->Add(circle);
    bool added = false;
    const KRGObject edge =
        engine->AddCircleEquation(circle->GetEngineObject(), parsed_expressions::Parsed(L"x^2 + y^2 = 4"), added);
    ASSERT_TRUE(edge);
    auto constraint = std::make_shared<ktEquationConstraint>(edge, circle, ktEquationForm::Implicit, SymScalar());
    document->GetItemSet()->Add(constraint);
    struct Case
    {
        const char* name;
        const wchar_t* text;
        bool valid;
    };
    for (const Case& c : std::vector<Case>{
             {"a circle", L"x^2 + y^2 = 9", true},
             {"a line", L"2*x + y = 3", false},
         })
    {
        SCOPED_TRACE(c.name);
        IsLineEQValidator validator(*document, constraint);
        EXPECT_EQ(validator.IsValid(Typed(c.text)), c.valid);
        if (!c.valid)
        {
            EXPECT_EQ(validator.GetMessage(), "Invalid equation for a circle.");
        }
    }
}

TEST_F(TypedInputs, AnEquationForAGoneOrForeignItemIsRefused)
{
    std::weak_ptr<ktItem> gone;
    {
        auto constraint = LineConstraint(ktEquationForm::Implicit);
        gone = constraint;
        document->GetItemSet()->Remove(constraint);
    }
    ASSERT_TRUE(gone.expired());
    IsLineEQValidator forGone(*document, gone);
    EXPECT_FALSE(forGone.IsValid(Typed(L"2*x + y = 3")));
    EXPECT_EQ(forGone.GetMessage(), "Invalid Equation.");
    auto point = std::make_shared<ktPoint>();
    IsLineEQValidator forPoint(*document, point);
    EXPECT_FALSE(forPoint.IsValid(Typed(L"2*x + y = 3")));
}

TEST_F(TypedInputs, TheEquationListRefusesOutputNamesToo)
{
    AddOutputs();
    const auto constraint = LineConstraint(ktEquationForm::Implicit);
    EXPECT_EQ(Check(ktCheckedInput::EquationConstraint, L"d*x + y = 3", constraint), 1);
    EXPECT_EQ(LastBox(), "Constraints cannot contain measurement or expression names.");
}

TEST(PanelNumbers, AreFiniteNumbersInScale)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        bool accepted;
        double value;
    };
    for (const Case& c : std::vector<Case>{
             {"plain", L"2.5", true, 2.5},
             {"zero", L"0", true, 0},
             {"negative", L"-3", true, -3},
             {"too small", L"3e-7", false, 0},
             {"too large", L"2e7", false, 0},
             {"too large to hold", L"1e308*10", false, 0},
             {"a decimal comma", L"2,5", false, 0},
             {"a name", L"k", false, 0},
         })
    {
        SCOPED_TRACE(c.name);
        KRReal value(99.0);
        EXPECT_EQ(AcceptPanelNumber(c.text, value), c.accepted);
        EXPECT_DOUBLE_EQ(value.value, c.accepted ? c.value : 99.0);
    }
}

// A sum typed or pasted at great length is checked in one pass per test.
TEST_F(TypedInputs, ALongSumIsCheckedWhole)
{
    AddOutputs();
    std::wstring text = L"k0";
    for (int i = 1; text.size() < 100000; ++i)
        text += L"+k" + std::to_wstring(i);
    EXPECT_EQ(Check(ktCheckedInput::LengthValue, text), 0);
    EXPECT_EQ(Check(ktCheckedInput::LengthValue, text + L"+d"), 1);
}

} // namespace file_ValidatorTest
