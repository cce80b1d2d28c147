#pragma once
// The pictures of the items that show an equation as a label: the equation constraint (a line
// or curve held to a typed equation), the equation measure and the function-equation
// constraint (a function item held to a typed equation). Each draws only its displayed result
// at its label anchor, filed under target id 1; the state icon stands beside it.
//
// The constraints edit their equation in place from any part that is picked: their targets
// hold one request and answer it whatever id is asked for. The typed equation is checked
// before it applies: an equation constraint's must be an implicit equation of its figure's
// kind and use no output names; a parametric function-equation constraint's must be a pair
// (the request reads one top-level comma as a pair); the cartesian and polar ones take what
// the editor parses. The measure's label edits its output name, never the equation.
//
// A function-equation constraint whose function has no location (gone, or not placed yet) is
// not drawn. One instance of each class per view; nothing is kept per item.
#include "ui/rendering/ktItemImage.h"
#include <wx/gdicmn.h>
#include <memory>
class ktEquation;
class ktEquationImage : public ktItemImage
{
public:
    explicit ktEquationImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    // The label of a living ktEquation under id 1.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // The ktResultFlag flags of the label.
    virtual int GetLabelMode() const = 0;
    // Refreshes the item's equation and draws its displayed result with the state icon; false
    // without a context or a zoom.
    bool DrawEquation(vnDC* dc, ktZoom* zoom, ktEquation& item);
};
class ktEquationConstraintImage : public ktEquationImage
{
public:
    using ktEquationImage::ktEquationImage;
    // A ktEquationConstraintTarget with the equation's text; empty for a gone or foreign item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return 1; }
    // An implicit equation of the figure's kind, then no output names. A view without a plimsy
    // document cannot be checked and refuses.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredValue; }
};
class ktEquationMeasureImage : public ktEquationImage
{
public:
    using ktEquationImage::ktEquationImage;
    // The output-name editor for any living item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetLabelMode() const override { return ktResultFlag::kCentredWithName; }
};
class ktFunctionEquationConstraintImage : public ktEquationImage
{
public:
    using ktEquationImage::ktEquationImage;
    // Only while the constrained function (parent 0) reports a location.
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A ktFunctionEquationConstraintTarget with the equation's text, marked for pair input for
    // a parametric curve; empty for a gone or foreign item.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return 1; }
    // A pair for a parametric constraint; anything else (a gone item too) is accepted.
    int ValidateInput(wxView* view, const std::weak_ptr<ktItem>& item, const ktValue& value, int flag) override;
    int GetLabelMode() const override { return ktResultFlag::kAnchored; }
};
// The constraints' targets: the whole item, answering the held request for every id.
class ktEquationConstraintTarget : public ktItemTarget
{
public:
    ktEquationConstraintTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
class ktFunctionEquationConstraintTarget : public ktEquationConstraintTarget
{
public:
    using ktEquationConstraintTarget::ktEquationConstraintTarget;
};
