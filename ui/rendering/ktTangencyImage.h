#pragma once

// The mark of a tangency: the right-angle square of the perpendicular mark at the contact
// point, between the normal and the common tangent there, with two guides always drawn
// (long-dashed, as a tangency is made, unless the user gave it another line style): one along the normal between its two
// ends (the two centres of two circles; a circle's centre and the contact point for a line
// and a circle) and one along the tangent, as long and centred on the contact point.
//
// The square's normal side points from the contact point toward the guide's first end (the
// centre of the larger circle, of the second on equal radii; the circle's centre for a
// line), its tangent side along the tangent's normal turned by +90 degrees. Unlike a
// perpendicular, the mark keeps no corner: it follows the guide on every draw. A tangency
// whose curves are gone or whose contact cannot be found draws nothing.

#include "ui/rendering/ktPerpendicularImage.h"

class ktTangencyImage : public ktPerpendicularImage
{
public:
    using ktPerpendicularImage::ktPerpendicularImage;

    // The contact point.
    bool FindCorner(const std::weak_ptr<ktItem>& item, s_point& corner) override;
    // Corner, guides, side directions and square from the item's mark geometry.
    bool ComputeMark(vnDC* dc, ktZoom* zoom, const std::weak_ptr<ktItem>& item, ktPerpendicularMark& mark) override;
    // The quadrant the tangency item keeps; false for any other item.
    bool StoreQuadrant(const std::weak_ptr<ktItem>& item, std::uint16_t quadrant) override;
    bool LoadQuadrant(const std::weak_ptr<ktItem>& item, std::uint16_t& quadrant) override;

protected:
    // A tangency is made long-dashed.
    int GetPlainLineStyle() const override;
};
