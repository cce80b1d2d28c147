#pragma once

// The pictures of the screen-placed formulas: an annotation expression (a formula written on
// the drawing) and an expression (a named formula with its computed result). Both stand at
// their view position mapped by the view stage alone (ktZoom::ViewToScreenPixel), so that an
// item pinned to the window keeps its pixel through pans and zooms while a free one, whose
// view position follows its world position, moves with the drawing. A selected one shows the
// pin beside its label (ktPinIcon.h); clicking the pin turns the pinning over.
//
// An expression's label is a row of parts around its anchor: the result's name ("a =") ending
// at the anchor, then the expression ("x + 1", unless the hide-symbol property hides it), then
// the value ("= 3"). Its pieces are drawn with recording suspended and filed afterwards as two
// rectangles: the name part under its own id and the whole label under the expression's, so
// that a click on the name edits the output name and a click anywhere else on the label edits
// the expression. A name that is not shown files the 1 x 1 rectangle at the anchor. The
// annotation files its formula as one rectangle.
//
// A missing context or transform, a gone item or one of another class draws nothing and
// answers an empty target; an annotation without a formula is not drawn. One instance per
// view; nothing is kept per item. Main thread only.

#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktPinIcon.h"

class KRMUIObject;
class vnMathStyle;

// The parts of both images. The annotation's formula is its id 2; an expression's ids are
// all four.
namespace ktExpressionTargetId
{
inline constexpr int Expression = 1;
inline constexpr int Name = 2;
inline constexpr int Value = 3;
inline constexpr int Pin = 4;
inline constexpr int Formula = 2;
} // namespace ktExpressionTargetId

// The label flag (bit 31) that asks an expression's label for its expression part.
inline constexpr int kShowExpressionPart = static_cast<int>(1u << 31);

// The shared base: the two pin pictures and the pin, never highlighted. Draws nothing itself.
class ktPinnedImage : public ktItemImage
{
public:
    using ktPinTarget = ::ktPinTarget;

    explicit ktPinnedImage(int margin = kDefaultMargin) : ktItemImage(margin) {}

    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // False for the pin; otherwise the selection's or the highlight kind's style.
    bool GetHighlight(const std::weak_ptr<ktItem>& item, int targetId, int* width, wxColour* colour) override;
    // The picture of the index beside the label under the target id; nothing for an index
    // other than ktPinPicture::Pinned or ktPinPicture::Free.
    void DrawPinIcon(vnDC* dc, const wxRect& label, int index, int targetId) const;

    const ktPinPictures pictures;

protected:
    // The pin beside the label of a selected item, showing its pinning.
    void DrawPinIfSelected(vnDC* dc, ktItem& item, const wxRect& label) const;
};

// Holds the edit request its image built, which may be none, and answers it whatever part
// was picked.
class ktExpressionAnnotationTarget : public ktItemTarget
{
public:
    ktExpressionAnnotationTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequest> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequest> request_;
};

class ktExpressionTarget : public ktExpressionAnnotationTarget
{
public:
    using ktExpressionAnnotationTarget::ktExpressionAnnotationTarget;
};

class ktExpressionAnnotationImage : public ktPinnedImage
{
public:
    // The formula part.
    class ExpressionAnnotationImage : public ktResultImage
    {
    public:
        virtual ~ExpressionAnnotationImage() = default;
        // The formula with its left edge at the point, centred on its row, under the formula's
        // id; the union of its rectangle and the 1 x 1 rectangle at the point.
        virtual wxRect Draw(vnDC* dc, const KRMUIObject& formula, const wxPoint& at, const vnMathStyle& style,
                            int flags) const;
    };

    using ktPinnedImage::ktPinnedImage;

    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The pin for its id, the formula's text to edit for id 2, no request for any other id.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktExpressionTargetId::Formula; }

    ExpressionAnnotationImage formulaPart;
};

class ktExpressionImage : public ktPinnedImage
{
public:
    // The label part: name, expression and value around the anchor.
    class ExpressionResultImage : public ktResultImage
    {
    public:
        virtual ~ExpressionResultImage() = default;
        // The label for the content (the expression as a result) and the result at the anchor
        // with the label flags (kShowExpressionPart adds the expression); its rectangle.
        virtual wxRect Draw(vnDC* dc, const ktResult& content, const ktResult& result, const wxPoint& at,
                            const vnMathStyle& style, int flags) const;
    };

    using ktPinnedImage::ktPinnedImage;

    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The pin for its id; the expression's text to edit as the expression (id 1) or as the
    // output name (id 2); no request for any other id.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktExpressionTargetId::Expression; }
    // The result flags of the label: with the name.
    virtual int GetLabelMode() const { return ktResultFlag::ShowName; }

    ExpressionResultImage labelPart;
};
