// The item kinds the document file and the edits carry as numbers: each value keeps the number
// it has always had (a file format), and a stored number comes back as a kind only when it
// names one of the kind's values.

#include "document/items/ktDirection.h"
#include "document/items/ktEquation.h"
#include "document/items/ktItemCodes.h"
#include "document/items/ktStoredKind.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

namespace file_ktStoredKindTest {

template <class Kind>
struct Named
{
    const char* what;
    Kind kind;
    std::int32_t number;
};

template <class Kind, std::size_t N>
void ExpectNumbers(const Named<Kind> (&cases)[N])
{
    for (const Named<Kind>& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StoredNumber(c.kind), c.number);
    }
}

TEST(ktStoredKindTest, TheValueModesKeepTheirNumbers)
{
    const Named<ktValueMode> cases[] = {
        {"symbolic", ktValueMode::Symbolic, 0},
        {"real", ktValueMode::Real, 1},
    };
    ExpectNumbers(cases);
    EXPECT_EQ(KindValues(ktValueMode{}).size(), std::size(cases));
}

TEST(ktStoredKindTest, TheDirectionKindsKeepTheirNumbers)
{
    const Named<ktDirectionKind> cases[] = {
        {"slope", ktDirectionKind::Slope, 0},
        {"direction", ktDirectionKind::Direction, 1},
    };
    ExpectNumbers(cases);
}

TEST(ktStoredKindTest, TheEquationFormsKeepTheirNumbers)
{
    const Named<ktEquationForm> cases[] = {
        {"parametric", ktEquationForm::Parametric, 0},
        {"implicit", ktEquationForm::Implicit, 1},
    };
    ExpectNumbers(cases);
    EXPECT_EQ(KindValues(ktEquationForm{}).size(), std::size(cases));
}

TEST(ktStoredKindTest, TheEquationTargetKindsKeepTheirNumbers)
{
    const Named<ktEquationTargetKind> cases[] = {
        {"none", ktEquationTargetKind::None, 0},
        {"circle", ktEquationTargetKind::Circle, 1},
        {"line", ktEquationTargetKind::Line, 2},
        {"central conic", ktEquationTargetKind::CentralConic, 3},
        {"curve", ktEquationTargetKind::Curve, 4},
    };
    ExpectNumbers(cases);
}

// What a reader gets back for each stored number: the kind it names, or nothing for a number
// that names none, however far out of range.
TEST(ktStoredKindTest, AStoredNumberComesBackOnlyAsAKindItNames)
{
    struct Case
    {
        const char* what;
        long long stored;
        std::optional<ktValueMode> valueMode;
        std::optional<ktEquationForm> form;
    };
    const Case cases[] = {
        {"0", 0, ktValueMode::Symbolic, ktEquationForm::Parametric},
        {"1", 1, ktValueMode::Real, ktEquationForm::Implicit},
        {"2, one past the last", 2, std::nullopt, std::nullopt},
        {"-1", -1, std::nullopt, std::nullopt},
        {"the least 32-bit number", INT32_MIN, std::nullopt, std::nullopt},
        {"a number that wraps to 1 in 32 bits", (1LL << 32) + 1, std::nullopt, std::nullopt},
        {"the largest 64-bit number", LLONG_MAX, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KindFromStored<ktValueMode>(c.stored), c.valueMode);
        EXPECT_EQ(KindFromStored<ktEquationForm>(c.stored), c.form);
    }
}

TEST(ktStoredKindTest, EveryKindWrittenReadsBackAsItself)
{
    for (const ktValueMode mode : KindValues(ktValueMode{}))
        EXPECT_EQ(KindFromStored<ktValueMode>(StoredNumber(mode)), mode);
    for (const ktEquationForm form : KindValues(ktEquationForm{}))
        EXPECT_EQ(KindFromStored<ktEquationForm>(StoredNumber(form)), form);
}

} // namespace file_ktStoredKindTest
