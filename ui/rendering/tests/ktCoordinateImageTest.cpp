// The coordinate images on a real document: where each label stands, the annotation without
// a formula, the targets with their pair requests, and the checks of a typed pair.

#include "LoggedFigure.h"
#include "RenderingFixture.h"
#include "TypedInputFixture.h"

#include "document/items/ktCoordinate.h"
#include "document/model/ktDoc.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktCoordinateImage.h"
#include "ui/rendering/ktZoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace file_ktCoordinateImageTest {

using rendering_testing::DocumentView;
using rendering_testing::DumpCalls;
using rendering_testing::RendererTest;

struct CoordinateDocument : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
    std::shared_ptr<ktItem> point;

    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        point = document->AddPoint(s_point(1, 2), KRReal(0.0)).lock();
    }
    void TearDown() override
    {
        point.reset();
        document.reset();
        RendererTest::TearDown();
    }
    std::shared_ptr<ktItem> Constraint()
    {
        const auto item = document->AddCoordinateConstraint(point, ktValue(std::wstring(L"(1,2)"), 0)).lock();
        EXPECT_TRUE(std::dynamic_pointer_cast<ktCoordinateConstraint>(item));
        return item;
    }
    std::shared_ptr<ktItem> Measure()
    {
        const auto item = document->AddCoordinateMeasure(point, ktValueMode::Real, nullptr, nullptr, false).lock();
        EXPECT_TRUE(std::dynamic_pointer_cast<ktCoordinateMeasure>(item));
        return item;
    }
    std::shared_ptr<ktItem> Annotation(const wchar_t* text)
    {
        const auto item =
            document->AddCoordinateAnnotation(point, text ? KRMUIObject(std::wstring(text)) : KRMUIObject()).lock();
        EXPECT_TRUE(std::dynamic_pointer_cast<ktCoordinateAnnotation>(item));
        return item;
    }
    // The label's recorded box after drawing the item through the image.
    wxRect LabelBox(ktItemImage& image, const std::shared_ptr<ktItem>& item)
    {
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
        return dc.recorder.GetTargetBounds(ktCoordinateTarget::Label);
    }
};

TEST_F(CoordinateDocument, ThePlainLabelHangsFromTheAnchorTheOthersAreCentredOnIt)
{
    ktCoordinateImage plain;
    ktCoordinateConstraintImage constraintImage;
    ktCoordinateMeasureImage measureImage;
    ktCoordinateAnnotationImage annotationImage;
    const auto measure = Measure();
    const auto constraint = Constraint();
    const auto annotation = Annotation(L"P");
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        bool centred;
    };
    for (const Case& c : std::vector<Case>{
             {"plain", &plain, measure, false},
             {"measure", &measureImage, measure, true},
             {"constraint", &constraintImage, constraint, true},
             {"annotation", &annotationImage, annotation, true},
         })
    {
        SCOPED_TRACE(c.name);
        const wxRect box = LabelBox(*c.image, c.item);
        SCOPED_TRACE(DumpCalls(logDC));
        ASSERT_FALSE(box.IsEmpty());
        const wxPoint anchor =
            zoom.WorldToScreenPixel(std::dynamic_pointer_cast<ktCoordinate>(c.item)->GetAttachmentPoint(0));
        if (c.centred)
        {
            // The state icon may widen the box to the right; the text's centre is the anchor,
            // so its height is centred on it.
            EXPECT_NEAR(box.GetTop() + box.GetHeight() / 2.0, anchor.y, 2.0);
            EXPECT_LT(box.GetLeft(), anchor.x);
        }
        else
        {
            EXPECT_EQ(box.GetTopLeft(), anchor);
        }
    }
}

TEST_F(CoordinateDocument, AnAnnotationWithoutAFormulaDrawsNothingAtAll)
{
    ktCoordinateAnnotationImage image;
    const auto annotation = Annotation(nullptr);
    const wxRect box = LabelBox(image, annotation);
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_TRUE(logDC.Calls().empty()) << DumpCalls(logDC);
    EXPECT_TRUE(dc.recorder.GetTargetBounds(kWholeItemTarget).IsEmpty());
}

TEST_F(CoordinateDocument, APickOpensThePairOrTheOutputName)
{
    const auto constraint = Constraint();
    const auto measure = Measure();
    const auto annotation = Annotation(L"P");
    ktCoordinateConstraintImage constraintImage;
    ktCoordinateMeasureImage measureImage;
    ktCoordinateAnnotationImage annotationImage;
    ktCoordinateImage plain;
    const wxRect rect(5, 6, 7, 8);
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        int kind;
        bool pair;
    };
    for (const Case& c : std::vector<Case>{
             {"constraint", &constraintImage, constraint, ktEditKind::Symbolic, true},
             {"annotation", &annotationImage, annotation, ktEditKind::Annotation, true},
             {"measure", &measureImage, measure, ktEditKind::OutputName, false},
         })
    {
        for (const int picked : {kWholeItemTarget, 0, ktCoordinateTarget::Label})
        {
            SCOPED_TRACE(testing::Message() << c.name << " picked at " << picked);
            const auto target = c.image->GetTarget(c.item, rect, picked);
            ASSERT_TRUE(target);
            EXPECT_EQ(target->targetId, kWholeItemTarget);
            const auto request = target->GetEditRequest(nullptr);
            ASSERT_TRUE(request);
            EXPECT_EQ(request->GetKind(), c.kind);
            EXPECT_EQ(request->pairInput, c.pair);
            EXPECT_EQ(request->rect, rect);
        }
    }
    EXPECT_EQ(annotationImage.GetTarget(annotation, rect, 1)->GetEditRequest(nullptr)->text, "P");
    const wxString pair = constraintImage.GetTarget(constraint, rect, 1)->GetEditRequest(nullptr)->text;
    EXPECT_TRUE(pair.Contains("1") && pair.Contains("2")) << pair;
    EXPECT_FALSE(constraintImage.GetTarget(measure, rect, 1));
    EXPECT_FALSE(annotationImage.GetTarget(constraint, rect, 1));
    EXPECT_FALSE(plain.GetTarget(measure, rect, 1)->GetEditRequest(nullptr));
    EXPECT_EQ(constraintImage.GetDefaultTargetId(), ktCoordinateTarget::Label);
    EXPECT_EQ(annotationImage.GetDefaultTargetId(), ktCoordinateTarget::Label);
    EXPECT_EQ(measureImage.GetDefaultTargetId(), -1);
    EXPECT_EQ(plain.GetDefaultTargetId(), -1);
}

TEST_F(CoordinateDocument, ATypedCoordinateMustBeAPairOfNumbers)
{
    RecordingNotifier notifier;
    const auto constraint = Constraint();
    const auto annotation = Annotation(L"P");
    ktCoordinateConstraintImage constraintImage;
    ktCoordinateAnnotationImage annotationImage;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());
    rendering_testing::ExpectTypedAnswers(constraintImage, view.get(), constraint, notifier,
                                          {
                                              {"a pair", L"(1,2)", 0, nullptr},
                                              {"one number", L"3", 1, "Input must be a coordinate pair."},
                                              {"out of scale", L"(1,2e8)", 1, nullptr},
                                          });
    rendering_testing::ExpectTypedAnswers(annotationImage, view.get(), annotation, notifier,
                                          {
                                              {"a pair", L"(1,2)", 0, nullptr},
                                              {"one number", L"3", 1, "Input must be a coordinate pair."},
                                          });
    ktCoordinateMeasureImage measureImage;
    EXPECT_EQ(measureImage.ValidateInput(view.get(), constraint, ktValue(rendering_testing::Typed(L"3"), 0), 1), 0);
    view.reset();
}

} // namespace file_ktCoordinateImageTest
