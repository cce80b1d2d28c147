// The conversions' shared steps over real items in documents with an undo history: what a
// replacement inherits from the item it replaces, when its result is evaluated at once, how a
// relaxed constraint's measurement is named, and which constraints have an annotation.

#include "document/model/ktDocConvert.h"

#include "UndoTesting.h"
#include "document/items/ktAttachedItemBehavior.h"
#include "document/items/ktItems.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace file_ktDocConvertTest {

using namespace algebra_building;

// Counts the refresh's questions whether the result needs evaluating, and answers no, so that
// no evaluation starts.
template <class Measure>
class Counted : public Measure
{
public:
    using Measure::Measure;
    bool NeedsEvaluation() const override
    {
        ++asked;
        return false;
    }
    mutable int asked = 0;
};

struct Conversion : UndoFramework
{
    ktDoc* document = NewDocument();
    std::shared_ptr<ktPoint> first = Add(std::make_shared<ktPoint>(EnginePoint(0, 0)));
    std::shared_ptr<ktPoint> second = Add(std::make_shared<ktPoint>(EnginePoint(10, 0)));

    ~Conversion() override { ktResultSettings::ForgetDefaults(); }

    template <class Item>
    std::shared_ptr<Item> Add(std::shared_ptr<Item> item)
    {
        document->GetItemSet()->Add(item);
        return item;
    }
    ktMeasurementArguments Arguments(const ktResultSettings& settings = ktResultSettings()) const
    {
        return {document->GetResultManager(), document->GetBackgroundHandler(), settings};
    }
    std::shared_ptr<ktDistanceMeasure> Distance(ktValueMode mode, const ktResultSettings& settings = ktResultSettings())
    {
        return std::make_shared<ktDistanceMeasure>(Arguments(settings), std::initializer_list<std::weak_ptr<ktItem>>{first, second},
                                                   mode);
    }
    bool Holds(const std::shared_ptr<ktItem>& item)
    {
        struct : ktItemVisitor
        {
            void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override { found = found || &item == wanted; }
            ktItem* wanted = nullptr;
            bool found = false;
        } visitor;
        visitor.wanted = item.get();
        document->VisitItems(visitor, false);
        return visitor.found;
    }
    std::vector<wxString> CommandNames()
    {
        std::vector<wxString> names;
        for (wxList::compatibility_iterator node = document->GetCommandProcessor()->GetCommands().GetFirst(); node;
             node = node->GetNext())
            names.push_back(static_cast<wxCommand*>(node->GetData())->GetName());
        return names;
    }
    // A style and a label place that no default gives.
    static void Decorate(ktAttachedItem& item)
    {
        ktDisplayProperties properties = item.GetDisplayProperties();
        properties.SetLineColour(wxColour(200, 10, 20));
        properties.SetTextColour(wxColour(5, 120, 7));
        item.SetDisplayProperties(properties);
        item.DragAttachment(s_point(3.0, -7.0), 0);
    }
    static wxColour LineColour(ktItem& item)
    {
        return item.GetDisplayProperties().GetLineColour(item.GetDisplayKind());
    }
    static wxColour TextColour(ktItem& item)
    {
        return item.GetDisplayProperties().GetTextColour(item.GetDisplayKind());
    }
    static void ExpectSamePoint(const s_point& a, const s_point& b)
    {
        EXPECT_NEAR(a.x.value, b.x.value, 1e-9);
        EXPECT_NEAR(a.y.value, b.y.value, 1e-9);
    }
};

TEST_F(Conversion, TheNewMeasureTakesTheOldRecordAndLabelPlaceButKeepsItsOwnBehaviour)
{
    auto old = Add(Distance(ktValueMode::Symbolic));
    Decorate(*old);
    auto replacement = Add(Distance(ktValueMode::Real));
    ASSERT_NE(LineColour(*replacement), wxColour(200, 10, 20));
    const auto ownBehaviour = replacement->GetBehavior();

    ktDoc::ConvertMeasurementVisitor::ApplyStyleAndPlacement(
        old->GetDisplayProperties(), ktDoc::ConvertMeasurementVisitor::GetPlacement(old), replacement);

    EXPECT_EQ(LineColour(*replacement), wxColour(200, 10, 20));
    EXPECT_EQ(TextColour(*replacement), wxColour(5, 120, 7));
    ExpectSamePoint(replacement->GetAttachmentPoint(0), old->GetAttachmentPoint(0));
    ExpectSamePoint(replacement->GetAttachmentPoint(0), s_point(3.0, -7.0));
    // The placement is taken over, not shared: moving one label leaves the other.
    EXPECT_EQ(replacement->GetBehavior(), ownBehaviour);
    old->DragAttachment(s_point(1.0, 9.0), 0);
    ExpectSamePoint(replacement->GetAttachmentPoint(0), s_point(3.0, -7.0));
}

TEST_F(Conversion, StyleAndPlacementGoOnlyToAnAttachedItemThatExists)
{
    auto old = Add(Distance(ktValueMode::Symbolic));
    Decorate(*old);
    auto point = Add(std::make_shared<ktPoint>(EnginePoint(1, 1)));
    const wxColour before = LineColour(*point);
    ktDoc::ConvertMeasurementVisitor::ApplyStyleAndPlacement(
        old->GetDisplayProperties(), ktDoc::ConvertMeasurementVisitor::GetPlacement(old), point);
    EXPECT_EQ(LineColour(*point), before);

    std::weak_ptr<ktItem> gone = Distance(ktValueMode::Real);
    ASSERT_TRUE(gone.expired());
    ktDoc::ConvertMeasurementVisitor::ApplyStyleAndPlacement(old->GetDisplayProperties(), nullptr, gone);
}

TEST_F(Conversion, ThePlacementIsTheAttachedItemsOwnBehaviourAndNoneForAnythingElse)
{
    auto measure = Add(Distance(ktValueMode::Symbolic));
    EXPECT_EQ(ktDoc::ConvertMeasurementVisitor::GetPlacement(measure), measure->GetBehavior());
    EXPECT_NE(measure->GetBehavior(), nullptr);
    EXPECT_EQ(ktDoc::ConvertMeasurementVisitor::GetPlacement(first), nullptr);
    std::weak_ptr<ktItem> gone = Distance(ktValueMode::Real);
    EXPECT_EQ(ktDoc::ConvertMeasurementVisitor::GetPlacement(gone), nullptr);
}

// The visit's own steps around the adding edit, which is played here by making the new
// measure directly from what Begin saved.
TEST_F(Conversion, ASymbolicDistanceBecomesARealOneWithItsNameStyleAndPlaceInOneStep)
{
    ASSERT_NE(document->GetEngine(), nullptr);
    ktResultSettings named;
    named.name = KRName(std::wstring(L"d"));
    named.output = true;
    auto old = Add(Distance(ktValueMode::Symbolic, named));
    ASSERT_EQ(old->GetName().AsString(), L"d");
    Decorate(*old);
    const s_point labelPlace = old->GetAttachmentPoint(0);
    // Something else selected stays in the figure.
    first->SetSelected(true);
    document->MarkSelectionStale();
    // The history starts with the state before the first step.
    AddItem(document, "A");
    const std::size_t stepsBefore = CommandNames().size();

    std::shared_ptr<ktDistanceMeasure> replacement;
    {
        ktDoc::ConvertMeasurementVisitor visitor(document);
        ASSERT_TRUE(visitor.Begin(*old, old));
        EXPECT_TRUE(visitor.toReal);
        EXPECT_EQ(document->GetPendingEditName(), "Convert to Real");
        EXPECT_FALSE(Holds(old));
        EXPECT_TRUE(Holds(first));
        EXPECT_FALSE(document->replacing);
        EXPECT_EQ(visitor.resultName.AsString(), L"d");
        EXPECT_EQ(visitor.settings.name.AsString(), L"d");
        EXPECT_TRUE(visitor.settings.keepName);
        EXPECT_TRUE(visitor.settings.output);
        EXPECT_EQ(visitor.placement, old->GetBehavior());

        replacement = Add(Distance(ktValueMode::Real, visitor.settings));
        visitor.newItem = replacement;
        visitor.Finish();
        // The step stays open while the visitor holds it.
        EXPECT_EQ(document->GetEditDepth(), 1);
    }
    EXPECT_EQ(document->GetEditDepth(), 0);
    EXPECT_EQ(CommandNames().size(), stepsBefore + 1);
    EXPECT_EQ(CommandNames().back(), "Convert to Real");

    EXPECT_EQ(replacement->GetValueMode(), ktValueMode::Real);
    EXPECT_EQ(replacement->GetName().AsString(), L"d");
    EXPECT_EQ(LineColour(*replacement), wxColour(200, 10, 20));
    ExpectSamePoint(replacement->GetAttachmentPoint(0), labelPlace);
    ktResultSettings kept;
    replacement->GetResultSettings(kept);
    EXPECT_TRUE(kept.output);
}

TEST_F(Conversion, ARealMeasureIsConvertedToSymbolicUnderItsOwnName)
{
    auto old = Add(Distance(ktValueMode::Real));
    ktDoc::ConvertMeasurementVisitor visitor(document);
    ASSERT_TRUE(visitor.Begin(*old, old));
    EXPECT_FALSE(visitor.toReal);
    EXPECT_EQ(document->GetPendingEditName(), "Convert to Symbolic");
}

TEST_F(Conversion, WithoutADocumentNothingBegins)
{
    auto old = Add(Distance(ktValueMode::Symbolic));
    ktDoc::ConvertMeasurementVisitor visitor(nullptr);
    EXPECT_FALSE(visitor.Begin(*old, old));
    EXPECT_EQ(visitor.bracket, nullptr);
    EXPECT_TRUE(Holds(old));
    visitor.Finish();
}

TEST_F(Conversion, FinishingEvaluatesSymbolicResultsAndMarkedMeasuresAtOnce)
{
    auto distance = Add(std::make_shared<Counted<ktDistanceMeasure>>(
        Arguments(), std::initializer_list<std::weak_ptr<ktItem>>{first, second}, ktValueMode::Symbolic));
    auto area = Add(std::make_shared<Counted<ktAreaMeasure>>(Arguments(), std::weak_ptr<ktItem>(), ktValueMode::Real));
    auto arc = Add(std::make_shared<Counted<ktArcDistanceMeasure>>(Arguments(), first, second, std::weak_ptr<ktItem>(),
                                                                   ktValueMode::Real));
    auto angle = Add(std::make_shared<Counted<ktAngleMeasure>>(
        Arguments(), vnAngleQuadrant(), std::initializer_list<std::weak_ptr<ktItem>>{}, ktValueMode::Real));
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        const int& asked;
        bool evaluated;
    };
    const Case cases[] = {
        {"a symbolic distance", distance, distance->asked, true},
        {"a real area, whose number comes from its symbolic result", area, area->asked, true},
        {"a real arc distance, likewise", arc, arc->asked, true},
        {"a real angle, whose number is its own", angle, angle->asked, false},
    };
    AddItem(document, "A");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int before = c.asked;
        const std::size_t stepsBefore = CommandNames().size();
        {
            ktDoc::ConvertMeasurementVisitor visitor(document);
            visitor.bracket = std::make_shared<ktDocEditGuard>(document, "Convert to Real");
            visitor.newItem = c.item;
            visitor.Finish();
        }
        EXPECT_EQ(c.asked - before, c.evaluated ? 1 : 0);
        // The visitor's step is recorded when it goes, under the name it was given.
        EXPECT_EQ(CommandNames().size(), stepsBefore + 1);
        EXPECT_EQ(CommandNames().back(), "Convert to Real");
    }
}

TEST_F(Conversion, AStepWhoseAddingEditGaveNothingIsStillRecorded)
{
    AddItem(document, "A");
    const std::size_t stepsBefore = CommandNames().size();
    {
        auto old = Add(Distance(ktValueMode::Real));
        ktDoc::ConvertMeasurementVisitor visitor(document);
        ASSERT_TRUE(visitor.Begin(*old, old));
        visitor.Finish();
    }
    EXPECT_EQ(CommandNames().size(), stepsBefore + 1);
    EXPECT_EQ(CommandNames().back(), "Convert to Symbolic");
}

TEST_F(Conversion, ARelaxedConstraintsMeasureIsNamedAfterItsVariableShownWithItsNameAndNotInTheOutput)
{
    // Defaults that differ from what the conversion asks for in every flag it sets.
    ktResultSettings defaults = ktResultSettings::GetDefaults();
    defaults.diagram = false;
    defaults.output = true;
    defaults.showName = false;
    defaults.approximation = true;
    ktResultSettings::SetDefaults(defaults);

    struct Case
    {
        const char* what;
        SymExpression value;
        std::wstring name;
    };
    const SymVector point(SymScalar(KRName(L"P", L"x"), KRReal(0.0), false),
                          SymScalar(KRName(L"P", L"y"), KRReal(0.0), false));
    const std::vector<Case> cases = {
        {"the variable d", SymExpression(Var(L"d")), L"d"},
        {"a sum", SymExpression(Var(L"d") + Var(L"e")), L""},
        {"a point of the variables Px and Py", SymExpression(point), L"P"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The edge's own value gives way to the one the constraint was given.
        auto constraint = std::make_shared<ktDistanceConstraint>(KRGObject(new gdistance(nullptr, nullptr, 1.0)), first,
                                                                 second, ktValue(c.value, 0));
        ktResult value;
        constraint->GetValue(value);
        ktResultSettings settings;
        settings.name = KRName(std::wstring(L"stale"));
        ktDoc::AddEquivalentMeasurementVisitor::MakeResultSettings(settings, value);
        EXPECT_EQ(settings.name.AsString(), c.name);
        EXPECT_TRUE(settings.diagram);
        EXPECT_TRUE(settings.showName);
        EXPECT_FALSE(settings.ShowInOutput());
        // The rest comes from the defaults.
        EXPECT_TRUE(settings.approximation);
    }
}

TEST_F(Conversion, OnlyTheSixValuedConstraintsOfAnnotatedQuantitiesConvertToAnnotations)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<ktItem> item;
        bool convertible;
    };
    const std::vector<Case> cases = {
        {"perpendicular constraint", std::make_shared<ktPerpendicularConstraint>(), false},
        {"equation constraint", std::make_shared<ktEquationConstraint>(), false},
        {"distance measure", Distance(ktValueMode::Symbolic), false},
        {"point", std::make_shared<ktPoint>(), false},
        {"distance constraint", std::make_shared<ktDistanceConstraint>(), true},
        {"angle constraint", std::make_shared<ktAngleConstraint>(), true},
        {"circle radius constraint", std::make_shared<ktCircleRadiusConstraint>(), true},
        {"coordinate constraint", std::make_shared<ktCoordinateConstraint>(), true},
        {"direction constraint", std::make_shared<ktDirectionConstraint>(), true},
        {"vector coefficient constraint", std::make_shared<ktVectorCoefficientConstraint>(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(document->CanConvertConstraintToAnnotation(c.item), c.convertible);
    }
    std::weak_ptr<ktItem> gone = std::make_shared<ktDistanceConstraint>();
    EXPECT_FALSE(document->CanConvertConstraintToAnnotation(gone));
}

TEST_F(Conversion, TheAnnotationTakesOnlyTheConstraintsPlacement)
{
    auto constraint = Add(std::make_shared<ktDistanceConstraint>(KRGObject(), first, second));
    Decorate(*constraint);
    auto annotation = Add(std::make_shared<ktDistanceAnnotation>(first, second, KRMUIObject()));
    const wxColour ownColour = LineColour(*annotation);

    ktDoc::AddEquivalentAnnotationVisitor::CopyPlacement(constraint, annotation);
    ExpectSamePoint(annotation->GetAttachmentPoint(0), constraint->GetAttachmentPoint(0));
    EXPECT_EQ(LineColour(*annotation), ownColour);

    // A side that is gone or not attached leaves the other as it is.
    auto other = Add(std::make_shared<ktDistanceAnnotation>(first, second, KRMUIObject()));
    const s_point before = other->GetAttachmentPoint(0);
    std::weak_ptr<ktItem> gone = std::make_shared<ktDistanceConstraint>();
    ktDoc::AddEquivalentAnnotationVisitor::CopyPlacement(gone, other);
    ktDoc::AddEquivalentAnnotationVisitor::CopyPlacement(first, other);
    ExpectSamePoint(other->GetAttachmentPoint(0), before);
    ktDoc::AddEquivalentAnnotationVisitor::CopyPlacement(constraint, gone);
}

TEST_F(Conversion, TheReplacementCopiesTheDisplayPropertiesWhenBothItemsExist)
{
    using CopyStyle = void (*)(const std::weak_ptr<ktItem>&, const std::weak_ptr<ktItem>&);
    const std::vector<std::pair<const char*, CopyStyle>> steps = {
        {"constraint to measurement", &ktDoc::AddEquivalentMeasurementVisitor::CopyStyle},
        {"measurement to constraint", &ktDoc::AddEquivalentConstraintVisitor::CopyStyle},
    };
    for (const auto& [what, copyStyle] : steps)
    {
        SCOPED_TRACE(what);
        auto old = Add(std::make_shared<ktDistanceConstraint>(KRGObject(), first, second));
        Decorate(*old);
        auto replacement = Add(Distance(ktValueMode::Real));
        copyStyle(old, replacement);
        EXPECT_EQ(LineColour(*replacement), wxColour(200, 10, 20));
        EXPECT_EQ(TextColour(*replacement), wxColour(5, 120, 7));

        auto untouched = Add(Distance(ktValueMode::Real));
        const wxColour before = LineColour(*untouched);
        std::weak_ptr<ktItem> gone = std::make_shared<ktDistanceConstraint>();
        copyStyle(gone, untouched);
        EXPECT_EQ(LineColour(*untouched), before);
        copyStyle(old, gone);
    }
}

TEST_F(Conversion, AMeasurementBecomesAParameterUnderTheFirstFreeNameOfItsKind)
{
    ASSERT_NE(document->GetEngine(), nullptr);
    ktDoc::AddEquivalentConstraintVisitor visitor(document);
    struct Case
    {
        const char* what;
        unsigned kind;
        const wchar_t* name;
    };
    const Case cases[] = {
        {"a length", 0, L"a"},
        {"a radius", 2, L"r"},
        // Taken again and again: the name stays free until a constraint uses it.
        {"a length once more", 0, L"a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const ktValue value = visitor.FreshScalar(c.kind);
        EXPECT_EQ(value.GetExpression(0).AsString(15), c.name);
        // Not an angle: its degree form is the variable itself, not 180 a / pi.
        EXPECT_EQ(value.GetExpression(1).AsString(15), c.name);
    }
    const ktValue coordinates = visitor.FreshVector(4);
    ASSERT_NE(coordinates.GetExpression(0).Object(), nullptr);
    EXPECT_EQ(coordinates.GetExpression(0).Object()->Kind(), SymKind::Vector);

    // A kind without names, or no document, gives no value rather than a nameless variable.
    EXPECT_FALSE(visitor.FreshScalar(99).HasExpression());
    EXPECT_FALSE(visitor.FreshVector(99).HasExpression());
    EXPECT_FALSE(ktDoc::AddEquivalentConstraintVisitor(nullptr).FreshScalar(0).HasExpression());
}

} // namespace file_ktDocConvertTest
