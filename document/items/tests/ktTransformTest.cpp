// The transformations take only the engine transform object of their own kind, and keep their
// lists of transformed and image items as given; a dilation answers its factor.

#include "engine/testing/FacadeFigure.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace file_ktTransformTest {

using namespace algebra_building;

struct Transforms : ::testing::Test
{
    FacadeFigure figure;
    KRGObject centre = figure.Point(0, 0);
    KRGObject end = figure.Point(1, 0);
    KRGObject vector = figure.facade.AddVector(centre, end, true);
    KRGObject line = figure.facade.AddSegment(centre, end, true);
    KRGObject dilation = figure.facade.AddDilation(centre, Int(2));
    KRGObject rotation = figure.facade.AddRotation(centre, Int(1));
    KRGObject reflection = figure.facade.AddReflection(line);
    KRGObject translation = figure.facade.AddTranslation(vector);
};

TEST_F(Transforms, EachTakesOnlyAnObjectOfItsOwnKind)
{
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<ktTransform>()> make;
        KRGObject own;
    };
    const Case cases[] = {
        {"dilation", [] { return std::make_shared<ktDilation>(); }, dilation},
        {"rotation", [] { return std::make_shared<ktRotation>(); }, rotation},
        {"reflection", [] { return std::make_shared<ktReflection>(); }, reflection},
        {"translation", [] { return std::make_shared<ktTranslation>(); }, translation},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.own);
        const auto item = c.make();
        for (const KRGObject& other : {dilation, rotation, reflection, translation, centre, KRGObject()})
        {
            if (other == c.own)
                continue;
            // Refused, it answers false and keeps nothing.
            EXPECT_FALSE(item->SetEngineObject(other));
            EXPECT_FALSE(item->GetEngineObject());
        }
        EXPECT_TRUE(item->SetEngineObject(c.own));
        EXPECT_EQ(item->GetEngineObject(), c.own);
        EXPECT_FALSE(item->SetEngineObject(centre));
        EXPECT_EQ(item->GetEngineObject(), c.own);
    }
}

TEST_F(Transforms, KeepTheirListsInStepAsGiven)
{
    ktTranslation item(translation);
    EXPECT_TRUE(item.GetSources().empty());
    EXPECT_TRUE(item.GetCopies().empty());

    const auto source = std::make_shared<ktPoint>(centre);
    const auto image = std::make_shared<ktPoint>(end);
    item.SetSources({{source, true}, {std::weak_ptr<ktItem>(), false}});
    item.SetCopies({{image, true}, {image, false}});
    ASSERT_EQ(item.GetSources().size(), 2u);
    EXPECT_EQ(item.GetSources()[0].item.lock(), source);
    EXPECT_TRUE(item.GetSources()[0].explicitTransform);
    EXPECT_FALSE(item.GetSources()[1].explicitTransform);
    ASSERT_EQ(item.GetCopies().size(), 2u);
    EXPECT_EQ(item.GetCopies()[1].item.lock(), image);

    // Given its own list, nothing changes.
    item.SetSources(item.GetSources());
    EXPECT_EQ(item.GetSources().size(), 2u);
}
TEST_F(Transforms, ADilationAnswersItsFactorByItsValueMode)
{
    ktDilation item(dilation);
    struct Case
    {
        const char* name;
        ktValueMode mode;
        double value;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {"symbolic: the value", ktValueMode::Symbolic, 1.5, "1.5"},
             {"real: the engine's number", ktValueMode::Real, 1.5, "2"},
         })
    {
        SCOPED_TRACE(c.name);
        item.value = ktValue(SymExpression(SymScalar(c.value)), 0);
        item.valueMode = c.mode;
        EXPECT_EQ(item.GetValueMode(), c.mode);
        ktResult result;
        item.GetFactorValue(result);
        EXPECT_EQ(result.status, ktResultStatus::Complete);
        EXPECT_EQ(item.GetFactorText(), c.text);
    }
    // Real mode without an engine dilation: an empty result and no text.
    ktDilation bare;
    bare.valueMode = ktValueMode::Real;
    ktResult result;
    bare.GetFactorValue(result);
    EXPECT_EQ(result.status, ktResultStatus::None);
    EXPECT_EQ(bare.GetFactorText(), "");
}

TEST_F(Transforms, RotationAndDilationTakeTheirValueFromTheEngineUnlessGivenOne)
{
    // Taken from the engine object: the rotation's angle in angle mode, the dilation's factor.
    ktRotation rotated(rotation);
    EXPECT_EQ(rotated.GetAngleText(), "1");
    ktDilation dilated(dilation);
    EXPECT_EQ(dilated.GetFactorText(), "2");
    ktResult angle;
    rotated.GetAngleValue(angle);
    EXPECT_EQ(angle.status, ktResultStatus::Complete);

    // Given a value, with the centre as parent: the given value stays.
    const auto centreItem = std::make_shared<ktPoint>(centre);
    ktRotation given(rotation, centreItem, ktValue(SymExpression(Int(3)), 0));
    EXPECT_EQ(given.GetAngleText(), "3");
    EXPECT_EQ(given.GetParent(0).lock(), centreItem);
    ASSERT_TRUE(given.GetBehavior());
    ktDilation noValue(dilation, centreItem, ktValue());
    EXPECT_EQ(noValue.GetFactorText(), "2");

    // In real mode the engine's number, whatever the value says.
    given.valueMode = ktValueMode::Real;
    EXPECT_EQ(given.GetAngleText(), "1");
    // A refused object leaves the value as it was.
    EXPECT_FALSE(given.SetEngineObject(dilation));
    given.valueMode = ktValueMode::Symbolic;
    EXPECT_EQ(given.GetAngleText(), "3");
}

TEST_F(Transforms, AReflectionIsAboutItsLineAndATranslationAlongItsVector)
{
    const auto lineItem = std::make_shared<ktLineSegment>(line);
    const auto vectorItem = std::make_shared<ktVector>(vector);
    const auto pointItem = std::make_shared<ktPoint>(centre);
    ktReflection about(reflection, lineItem);
    EXPECT_TRUE(about.IsAbout(line));
    EXPECT_FALSE(about.IsAbout(vector));
    EXPECT_FALSE(about.IsAbout(KRGObject()));
    ktTranslation along(translation, vectorItem);
    EXPECT_TRUE(along.IsAlong(vector));
    EXPECT_FALSE(along.IsAlong(line));
    // The class of the defining item counts, not only its object.
    ktReflection onPoint(reflection, pointItem);
    EXPECT_FALSE(onPoint.IsAbout(centre));
    ktTranslation onLine(translation, std::make_shared<ktLineSegment>(vector));
    EXPECT_FALSE(onLine.IsAlong(vector));
    // A defining item that is gone: no longer about anything.
    ktReflection orphan(reflection, std::make_shared<ktLineSegment>(line));
    EXPECT_FALSE(orphan.IsAbout(line));
}

TEST_F(Transforms, MarkingSetsAndClearsTheEngineMarksOfLiveItemsOnly)
{
    const auto a = std::make_shared<ktPoint>(centre);
    const auto b = std::make_shared<ktPoint>(end);
    const auto bare = std::make_shared<ktDilation>();
    std::vector<std::weak_ptr<ktItem>> items{a, std::weak_ptr<ktItem>(), bare, b};
    {
        const auto gone = std::make_shared<ktPoint>(end);
        items.push_back(gone);
    }
    ktTransform::MarkEngineObjects(items, true);
    EXPECT_TRUE(centre->is_marked());
    EXPECT_TRUE(end->is_marked());
    EXPECT_FALSE(vector->is_marked());
    ktTransform::MarkEngineObjects({a}, false);
    EXPECT_FALSE(centre->is_marked());
    EXPECT_TRUE(end->is_marked());
    figure.facade.ClearMarks();
    EXPECT_FALSE(end->is_marked());
}

} // namespace file_ktTransformTest
