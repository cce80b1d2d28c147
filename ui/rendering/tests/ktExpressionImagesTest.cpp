// The screen-placed formulas on a real document: where their labels stand and what they file
// for picking, the pin beside a selected one (its pictures from a fixture resource archive,
// its place, its click as one undo step), their targets and edit requests, and a pinned
// formula staying put while the drawing moves.

#include "PinFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktExpression.h"
#include "document/items/ktPoint.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/testing/LayoutBuilding.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/rendering/ktExpressionImages.h"
#include "ui/rendering/ktPinIcon.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/testing/LoggingDC.h"
#include "ui/testing/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace file_ktExpressionImagesTest {

using namespace rendering_testing;
using layout_building::Row;
using layout_building::Str;

// x² + 1 as the formula editor lays it out.
KRMUIObject SquarePlusOne()
{
    return Row({KRMUIObject(new MUISuperscript(Str(L"x"), Str(L"2"))), Str(L"+1")});
}

// View (25.4, 12.7) mm at 96 dpi without pan: pixel (96, 48).
const s_point kViewPlace(25.4, 12.7);
const wxPoint kAnchor(96, 48);

struct ExpressionImages : PinnedDocument
{
    std::shared_ptr<ktExpressionAnnotation> Annotation(const KRMUIObject& formula)
    {
        return std::dynamic_pointer_cast<ktExpressionAnnotation>(
            document->AddAnnotationExpression(kViewPlace, formula).lock());
    }
    // An expression whose result is 3, named a.
    std::shared_ptr<ktExpression> Expression(const s_point& at = kViewPlace)
    {
        ktResultSettings settings;
        settings.name = KRName(std::wstring(L"a"));
        const SymExpression stored = ktValue(std::wstring(L"3"), 0).GetExpression(0);
        return std::dynamic_pointer_cast<ktExpression>(
            document->AddExpression(at, KRMUIObject(std::wstring(L"x+1")), ktValueMode::Symbolic, &stored, &settings, 0)
                .lock());
    }
    static void SetPinned(ktItem& item, bool pinned)
    {
        ktDisplayProperties properties = item.GetDisplayProperties();
        properties.SetPinned(pinned);
        item.SetDisplayProperties(properties);
    }
    static void SetHideSymbol(ktItem& item, bool hide)
    {
        ktDisplayProperties properties = item.GetDisplayProperties();
        properties.SetHideSymbol(hide);
        item.SetDisplayProperties(properties);
    }
    // Draws the item onto the canvas with recording from the whole item on.
    static void Record(ktItemImage& image, Canvas& canvas, ktZoom& zoom, const std::shared_ptr<ktItem>& item)
    {
        canvas.dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&canvas.dc, &zoom, item);
        canvas.dc.recorder.End();
    }
};

// The ids under which shapes were filed; a change of target files the earlier target's empty
// list too.
std::set<int> FiledIds(const vnShapeRecorder& recorder)
{
    std::set<int> ids;
    for (const int id : recorder.GetTargetIds())
    {
        vnShapeSet shapes;
        recorder.LoadShapes(shapes, id);
        if (!shapes.empty())
            ids.insert(id);
    }
    return ids;
}

// --- the pin's place and pictures ---

TEST(PinIcon, ThePinStandsLeftOfTheLabelByHalfItsWidthCentredOnTheLabelsMiddleRow)
{
    struct Case
    {
        const char* name;
        wxRect label;
        wxSize picture;
        wxPoint topLeft;
    };
    for (const Case& c : {
             // x: 100 - 16 - 8 = 76; middle row (80 + 20 - 1) / 2 = 49, 49 - 8 = 41.
             Case{"16 x 16 beside an even label", wxRect(100, 40, 60, 20), wxSize(16, 16), wxPoint(76, 41)},
             // x: 10 - 15 - 7 = -12; middle row (0 + 7 - 1) / 2 = 3, 3 - 4 = -1.
             Case{"odd sizes halve downward", wxRect(10, 0, 5, 7), wxSize(15, 9), wxPoint(-12, -1)},
             // A 1 x 1 label: its one row; x 50 - 16 - 8 = 26, y 30 - 8 = 22.
             Case{"a one-pixel label", wxRect(50, 30, 1, 1), wxSize(16, 16), wxPoint(26, 22)},
             Case{"no picture stands at the label's row", wxRect(50, 30, 9, 11), wxSize(0, 0), wxPoint(50, 35)},
         })
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PinIconTopLeft(c.label, c.picture), c.topLeft);
    }
}

TEST_F(ExpressionImages, ThePicturesComeFromTheResourceArchiveAndAMissingOneDrawsNothing)
{
    const ktPinPictures pictures;
    for (const int index : {ktPinPicture::Pinned, ktPinPicture::Free})
    {
        SCOPED_TRACE(index);
        ASSERT_TRUE(pictures.Get(index).IsOk());
        EXPECT_EQ(pictures.Get(index).GetSize(), wxSize(16, 16));
    }
    // Each index is its own file: drawn on white, each looks as its file does.
    const wxImage pinned = PictureOnWhite("detach_floating.png");
    const wxImage free = PictureOnWhite("detach.png");
    ASSERT_FALSE(HoldsAt(pinned, free, wxPoint(0, 0)));
    for (const auto& [index, expected] : {std::pair{ktPinPicture::Pinned, pinned}, std::pair{ktPinPicture::Free, free}})
    {
        SCOPED_TRACE(index);
        Canvas canvas(16, 16);
        canvas.memory.DrawBitmap(pictures.Get(index), 0, 0, true);
        EXPECT_TRUE(HoldsAt(canvas.Image(), expected, wxPoint(0, 0)));
    }
    EXPECT_FALSE(pictures.Get(2).IsOk());
    EXPECT_FALSE(pictures.Get(-1).IsOk());

    // An archive without them: invalid pictures, drawn as nothing and filed as empty.
    pins = std::make_unique<PinResources>(false);
    const ktPinPictures missing;
    EXPECT_FALSE(missing.Get(ktPinPicture::Pinned).IsOk());
    EXPECT_FALSE(missing.Get(ktPinPicture::Free).IsOk());
    Canvas canvas(60, 40);
    canvas.dc.recorder.Begin(kWholeItemTarget);
    DrawPinIcon(&canvas.dc, wxRect(40, 10, 10, 10), missing.Get(ktPinPicture::Free), 4);
    canvas.dc.recorder.End();
    EXPECT_TRUE(IsWhiteIn(canvas.Image(), wxRect(0, 0, 60, 40)));
    EXPECT_TRUE(canvas.dc.recorder.GetTargetBounds(4).IsEmpty());
}

// --- the annotation ---

TEST_F(ExpressionImages, ASelectedPinnedAnnotationShowsItsFormulaAndThePushedInPinBesideIt)
{
    const auto annotation = Annotation(SquarePlusOne());
    ASSERT_TRUE(annotation);
    SetPinned(*annotation, true);
    annotation->SetSelected(true);
    ktExpressionAnnotationImage image;
    Canvas canvas(300, 100);
    Record(image, canvas, zoom, annotation);

    EXPECT_EQ(FiledIds(canvas.dc.recorder), (std::set<int>{2, 4}));
    // The formula's left edge at the anchor, centred on its row.
    const wxRect formula = canvas.dc.recorder.GetTargetBounds(2);
    EXPECT_EQ(formula.x, kAnchor.x);
    EXPECT_TRUE(formula.Contains(kAnchor));
    EXPECT_GT(formula.width, 10);
    EXPECT_LE(std::abs((formula.y + formula.GetBottom()) / 2 - kAnchor.y), 1);
    // The pin: 16 + 8 pixels left of the formula, centred on its middle row.
    const int middle = (2 * formula.y + formula.height - 1) / 2;
    const wxRect pin(formula.x - 24, middle - 8, 16, 16);
    EXPECT_EQ(canvas.dc.recorder.GetTargetBounds(4), pin);

    const wxImage drawn = canvas.Image();
    KeepScreenshot(drawn, "pinned-annotation.png");
    EXPECT_TRUE(HoldsAt(drawn, PictureOnWhite("detach_floating.png"), pin.GetTopLeft()));
    EXPECT_FALSE(IsWhiteIn(drawn, formula));
    // The gap of half a picture between pin and formula stays white.
    EXPECT_TRUE(IsWhiteIn(drawn, wxRect(pin.GetRight() + 1, formula.y, 8, formula.height)));
}

TEST_F(ExpressionImages, ThePinShowsOnlyWhileSelectedAndShowsTheItemsPinning)
{
    const auto annotation = Annotation(SquarePlusOne());
    ASSERT_TRUE(annotation);
    ktExpressionAnnotationImage image;
    {
        Canvas canvas(300, 100);
        Record(image, canvas, zoom, annotation);
        EXPECT_EQ(FiledIds(canvas.dc.recorder), (std::set<int>{2}));
        const wxRect formula = canvas.dc.recorder.GetTargetBounds(2);
        EXPECT_TRUE(IsWhiteIn(canvas.Image(), wxRect(0, 0, formula.x, 100)));
    }
    annotation->SetSelected(true);
    Canvas canvas(300, 100);
    Record(image, canvas, zoom, annotation);
    EXPECT_TRUE(HoldsAt(canvas.Image(), PictureOnWhite("detach.png"), canvas.dc.recorder.GetTargetBounds(4).GetTopLeft()));

    // Never highlighted; the formula is, as the selection is.
    int width = 0;
    wxColour colour;
    EXPECT_FALSE(image.GetHighlight(annotation, ktExpressionTargetId::Pin, &width, &colour));
    EXPECT_TRUE(image.GetHighlight(annotation, ktExpressionTargetId::Formula, &width, &colour));
    EXPECT_FALSE(ktExpressionImage().GetHighlight(annotation, ktExpressionTargetId::Pin, &width, &colour));
}

TEST_F(ExpressionImages, AnAnnotationPinnedByTheExpressionDefaultsShowsThePinningItReallyHas)
{
    // The expressions' default pins them; the annotation's own kind does not, so it moves
    // with the drawing and its pin must say so.
    ktDisplayProperties::SetDefaultPinned(true, DisplayKind::Expression);
    const auto annotation = Annotation(SquarePlusOne());
    ASSERT_TRUE(annotation);
    EXPECT_FALSE(IsItemPinned(*annotation));
    annotation->SetSelected(true);
    ktExpressionAnnotationImage image;
    Canvas canvas(300, 100);
    Record(image, canvas, zoom, annotation);
    EXPECT_TRUE(HoldsAt(canvas.Image(), PictureOnWhite("detach.png"), canvas.dc.recorder.GetTargetBounds(4).GetTopLeft()));
    // Clicking it pins it.
    image.GetTarget(annotation, wxRect(), ktExpressionTargetId::Pin)->Notify(document);
    EXPECT_EQ(LastStepName(), "Pin item");
    EXPECT_TRUE(IsItemPinned(*annotation));
}

TEST_F(ExpressionImages, ClickingThePinTurnsThePinningOverAsOneUndoStep)
{
    const auto annotation = Annotation(SquarePlusOne());
    const auto expression = Expression(s_point(50, 20));
    ASSERT_TRUE(annotation && expression);
    ktExpressionAnnotationImage annotationImage;
    ktExpressionImage expressionImage;
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> item;
        ktItemImage* image;
    };
    for (const Case& c : {Case{"annotation", annotation, &annotationImage}, Case{"expression", expression, &expressionImage}})
    {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<ktItem>& item = c.item;
        ktItemImage* image = c.image;
        const auto pin = image->GetTarget(item, wxRect(1, 2, 16, 16), ktExpressionTargetId::Pin);
        ASSERT_TRUE(std::dynamic_pointer_cast<ktPinTarget>(pin));
        EXPECT_EQ(pin->targetId, kWholeItemTarget);
        EXPECT_FALSE(pin->GetEditRequest(document));
        const std::size_t steps = StepCount();
        pin->Notify(document);
        EXPECT_EQ(StepCount(), steps + 1);
        EXPECT_EQ(LastStepName(), "Pin item");
        EXPECT_TRUE(IsItemPinned(*item));
        pin->Notify(document);
        EXPECT_EQ(StepCount(), steps + 2);
        EXPECT_EQ(LastStepName(), "Unpin item");
        EXPECT_FALSE(IsItemPinned(*item));
        // Without a document nothing happens.
        pin->Notify(nullptr);
        EXPECT_EQ(StepCount(), steps + 2);
        EXPECT_FALSE(IsItemPinned(*item));
    }
    // A pin whose item is gone does nothing.
    std::shared_ptr<ktItemTarget> orphan;
    {
        auto gone = std::make_shared<ktExpressionAnnotation>(1.0, 1.0, SquarePlusOne());
        orphan = std::make_shared<ktPinTarget>(gone);
    }
    const std::size_t steps = StepCount();
    orphan->Notify(document);
    EXPECT_EQ(StepCount(), steps);
}

// --- the expression's label ---

TEST_F(ExpressionImages, TheLabelFilesItsNameAndTheWholeLabelWithOrWithoutTheExpression)
{
    const auto expression = Expression();
    ASSERT_TRUE(expression);
    ktResult result;
    expression->GetValue(result);
    ASSERT_EQ(result.name.AsString(), L"a");
    ktExpressionImage image;
    wxRect labels[2];
    for (const bool hidden : {true, false})
    {
        SCOPED_TRACE(hidden ? "expression hidden" : "expression shown");
        SetHideSymbol(*expression, hidden);
        Canvas canvas(300, 100);
        Record(image, canvas, zoom, expression);
        const vnShapeRecorder& recorder = canvas.dc.recorder;
        // The pieces are not filed one by one: the value has no target of its own.
        EXPECT_EQ(FiledIds(recorder), (std::set<int>{1, 2}));
        const wxRect name = recorder.GetTargetBounds(2);
        const wxRect label = recorder.GetTargetBounds(1);
        // "a =" ends just left of the anchor; with the anchor's pixel it reaches to it.
        EXPECT_EQ(name.GetRight(), kAnchor.x);
        EXPECT_TRUE(name.Contains(kAnchor));
        EXPECT_GT(name.width, 5);
        EXPECT_EQ(label.x, name.x);
        EXPECT_GT(label.GetRight(), kAnchor.x + 3);
        EXPECT_TRUE(label.Contains(name));
        // Right of the anchor the label is drawn; a pick anywhere on it finds the label.
        EXPECT_FALSE(IsWhiteIn(canvas.Image(), wxRect(kAnchor.x, label.y, label.GetRight() - kAnchor.x, label.height)));
        EXPECT_TRUE(recorder.HitTest(wxRect(label.GetRight() - 1, kAnchor.y, 1, 1), 1));
        EXPECT_FALSE(recorder.HitTest(wxRect(label.GetRight() - 1, kAnchor.y, 1, 1), 2));
        EXPECT_TRUE(recorder.HitTest(wxRect(name.x + 1, kAnchor.y, 1, 1), 2));
        labels[hidden ? 0 : 1] = label;
    }
    // "x+1 = " comes between the name and the value when shown.
    EXPECT_EQ(labels[0].x, labels[1].x);
    EXPECT_GT(labels[1].width, labels[0].width + 10);
}

TEST_F(ExpressionImages, ANameNotShownFilesTheOnePixelAtTheAnchor)
{
    // An expression without a name (made before any engine) and one whose name is switched
    // off both file the 1 x 1 rectangle at the anchor as their name.
    const auto unnamed = std::make_shared<ktExpression>();
    unnamed->SetExpression(ktValue(std::wstring(L"y+2"), 0).GetExpression(0));
    const auto silent = Expression();
    ASSERT_TRUE(silent);
    ktResultSettings settings;
    silent->GetResultSettings(settings);
    settings.showName = false;
    silent->SetResultSettings(settings);
    ktExpressionImage image;
    for (const std::shared_ptr<ktExpression>& item : {unnamed, silent})
    {
        SCOPED_TRACE(item == unnamed ? "no name" : "name off");
        Canvas canvas(300, 100);
        Record(image, canvas, zoom, item);
        const wxPoint anchor = zoom.ViewToScreenPixel(item->GetViewPosition(&zoom));
        EXPECT_EQ(canvas.dc.recorder.GetTargetBounds(2), wxRect(anchor.x, anchor.y, 1, 1));
        EXPECT_EQ(canvas.dc.recorder.GetTargetBounds(1).x, anchor.x);
    }
}

TEST_F(ExpressionImages, APinnedExpressionKeepsItsPixelWhileTheDrawingMovesAndAFreeOneMovesWithIt)
{
    const auto pinned = Expression();
    const auto free = Expression();
    ASSERT_TRUE(pinned && free);
    SetPinned(*pinned, true);
    ktExpressionImage image;
    // The label, and where its name part ends: at the anchor.
    const auto labelOf = [&](const std::shared_ptr<ktItem>& item, wxPoint* anchor = nullptr) {
        Canvas canvas(600, 300);
        Record(image, canvas, zoom, item);
        if (anchor)
            *anchor = wxPoint(canvas.dc.recorder.GetTargetBounds(2).GetRight(),
                              canvas.dc.recorder.GetTargetBounds(1).y);
        return canvas.dc.recorder.GetTargetBounds(1);
    };
    wxPoint pinnedAnchor, freeAnchor;
    const wxRect pinnedBefore = labelOf(pinned, &pinnedAnchor);
    const wxRect freeBefore = labelOf(free, &freeAnchor);
    EXPECT_EQ(pinnedAnchor.x, kAnchor.x);
    EXPECT_EQ(freeAnchor.x, kAnchor.x);

    // The drawing moved as a drag of the grid moves it, by 25.4 view millimetres: 96 pixels.
    zoom.KeepOriginAt(zoom.GetOriginInView() + s_vector(25.4, 0.0));
    EXPECT_EQ(labelOf(pinned), pinnedBefore);
    EXPECT_EQ(labelOf(free), wxRect(freeBefore.x + 96, freeBefore.y, freeBefore.width, freeBefore.height));

    // The figure scaled about its origin: the free label moves away, the pinned one stays.
    zoom.ScaleModelBy(2.0);
    EXPECT_EQ(labelOf(pinned), pinnedBefore);
    EXPECT_NE(labelOf(free).GetTopLeft(), wxPoint(freeBefore.x + 96, freeBefore.y));
}

// --- targets ---

TEST_F(ExpressionImages, EachPartAnswersItsTargetAndEditRequest)
{
    const auto annotation = Annotation(SquarePlusOne());
    const auto expression = Expression();
    ASSERT_TRUE(annotation && expression);
    ktExpressionAnnotationImage annotationImage;
    ktExpressionImage expressionImage;
    EXPECT_EQ(annotationImage.GetDefaultTargetId(), 2);
    EXPECT_EQ(expressionImage.GetDefaultTargetId(), 1);
    EXPECT_EQ(expressionImage.GetLabelMode(), 1);
    const wxRect rect(5, 6, 70, 20);
    struct Case
    {
        const char* name;
        ktItemImage* image;
        std::shared_ptr<ktItem> item;
        int id;
        int kind; // 0: no request
        bool pin;
    };
    for (const Case& c : {
             Case{"expression part", &expressionImage, expression, 1, ktEditKind::Expression, false},
             Case{"name part", &expressionImage, expression, 2, ktEditKind::OutputName, false},
             Case{"value part", &expressionImage, expression, 3, 0, false},
             Case{"expression pin", &expressionImage, expression, 4, 0, true},
             Case{"whole expression", &expressionImage, expression, -1, 0, false},
             Case{"annotation formula", &annotationImage, annotation, 2, ktEditKind::Annotation, false},
             Case{"annotation id 1", &annotationImage, annotation, 1, 0, false},
             Case{"annotation pin", &annotationImage, annotation, 4, 0, true},
             // An annotation is answered by the expression image as well.
             Case{"annotation through the expression image", &expressionImage, annotation, 1,
                  ktEditKind::Expression, false},
         })
    {
        SCOPED_TRACE(c.name);
        const auto target = c.image->GetTarget(c.item, rect, c.id);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->targetId, kWholeItemTarget);
        EXPECT_EQ(target->item.lock(), c.item);
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<ktPinTarget>(target)), c.pin);
        const auto request = target->GetEditRequest(document);
        if (!c.kind)
        {
            EXPECT_FALSE(request);
            continue;
        }
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), c.kind);
        EXPECT_EQ(request->item.lock(), c.item);
        EXPECT_EQ(request->rect, rect);
        EXPECT_EQ(request->text, wxString(std::dynamic_pointer_cast<ktExpressionAnnotation>(c.item)->GetLinearText()));
        EXPECT_FALSE(request->text.empty());
    }
    // Gone and foreign items have no target.
    const auto point = std::make_shared<ktPoint>(KRGObject());
    for (ktItemImage* image : {static_cast<ktItemImage*>(&annotationImage), static_cast<ktItemImage*>(&expressionImage)})
    {
        EXPECT_FALSE(image->GetTarget(point, rect, 1));
        EXPECT_FALSE(image->GetTarget(std::weak_ptr<ktItem>(), rect, 4));
    }
    // Any typed input is accepted.
    EXPECT_EQ(expressionImage.ValidateInput(nullptr, expression, ktValue(), 0), 0);
    EXPECT_EQ(annotationImage.ValidateInput(nullptr, annotation, ktValue(), 0), 0);
}

TEST_F(ExpressionImages, NothingIsDrawnWithoutContextTransformItemOrFormula)
{
    const auto annotation = Annotation(SquarePlusOne());
    const auto empty = Annotation(KRMUIObject());
    const auto expression = Expression();
    ASSERT_TRUE(annotation && empty && expression);
    annotation->SetSelected(true);
    expression->SetSelected(true);
    ktExpressionAnnotationImage annotationImage;
    ktExpressionImage expressionImage;
    LoggingDC log;
    vnDC dc(&log);
    const auto point = std::make_shared<ktPoint>(KRGObject());
    for (ktItemImage* image : {static_cast<ktItemImage*>(&annotationImage), static_cast<ktItemImage*>(&expressionImage)})
    {
        log.ClearCalls();
        image->Draw(&dc, nullptr, annotation);
        image->Draw(&dc, nullptr, expression);
        image->Draw(nullptr, &zoom, expression);
        image->Draw(&dc, &zoom, point);
        image->Draw(&dc, &zoom, std::weak_ptr<ktItem>());
        EXPECT_TRUE(log.Calls().empty());
    }
    annotationImage.Draw(&dc, &zoom, empty);
    // The expression image draws expressions only.
    expressionImage.Draw(&dc, &zoom, annotation);
    EXPECT_TRUE(log.Calls().empty());
    // The base draws nothing at all.
    ktPinnedImage base;
    base.Draw(&dc, &zoom, annotation);
    EXPECT_TRUE(log.Calls().empty());
    // An index that is no picture draws nothing.
    dc.recorder.Begin(kWholeItemTarget);
    base.DrawPinIcon(&dc, wxRect(50, 50, 10, 10), 2, 4);
    dc.recorder.End();
    EXPECT_TRUE(log.Calls().empty());
    EXPECT_TRUE(dc.recorder.GetTargetIds().empty());
}

} // namespace file_ktExpressionImagesTest
