#pragma once
// The pictures of the two inertia inputs: a point mass as a filled disc centred on its point,
// and a moment of inertia as a filled capsule lying along its segment or line. Each writes its
// value centred below (or beside) the symbol, clear of it by half the label's diagonal, and
// offers the value for editing in place.
//
// Sizes follow the item's text font and point size p, with c the font's average character
// width in pixels: the disc's radius is |p c|; the capsule's round ends have radius R = 0.7 p c
// and its straight part is 6R long, or as long as the segment on the screen when that is
// shorter. The symbol is filed under target 2, the value under target 1.
//
// Values come from documents: a position that is not finite draws nothing, and point sizes are
// held to a range in which the sizes cannot overflow. An item that is gone, of another class,
// whose mechanics object is of another kind, or a moment whose body is gone draws nothing; a
// moment on a segment that lost a defining point is drawn at the origin along x. One instance
// per view; nothing is kept per item.
#include "ui/rendering/ktItemImage.h"

#include <memory>

// The ids of the parts of a mass's or moment's picture.
namespace ktInertiaTargetId
{
inline constexpr int Label = 1;
inline constexpr int Symbol = 2;
} // namespace ktInertiaTargetId

class ktMassImage : public ktItemImage
{
public:
    explicit ktMassImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    // A ktMassTarget editing the value, whatever part was picked; empty for anything but a
    // living mass.
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktInertiaTargetId::Label; }
    // The ktResultFlag flags of the value: centred on its place, without the name.
    virtual int GetLabelFlags() const { return ktResultFlag::Centred; }
};

class ktMomentImage : public ktItemImage
{
public:
    explicit ktMomentImage(int margin = kDefaultMargin) : ktItemImage(margin) {}
    void Draw(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item) override;
    std::shared_ptr<ktItemTarget> GetTarget(const std::weak_ptr<ktItem>& item, const wxRect& targetRect,
                                            int targetId) override;
    int GetDefaultTargetId() const override { return ktInertiaTargetId::Label; }
    virtual int GetLabelFlags() const { return ktResultFlag::Centred; }
};

// The targets of a mass and a moment: the whole item, answering the request of its value.
class ktMassTarget : public ktItemTarget
{
public:
    ktMassTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};

class ktMomentTarget : public ktItemTarget
{
public:
    ktMomentTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestSymbolic> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestSymbolic> request_;
};
