#pragma once

// Items for placement tests: point and line items on engine objects, and labels whose box
// extent a test sets.

#include "ItemBuilding.h"
#include "document/items/ktItems.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>

inline void ExpectNear(const s_point& p, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(p.x.value, x, tolerance);
    EXPECT_NEAR(p.y.value, y, tolerance);
}

// Every coordinate finite.
inline bool IsFinitePoint(const s_point& p)
{
    return p.x.kind == KRReal::Finite && p.y.kind == KRReal::Finite && p.x.value == p.x.value &&
           p.y.value == p.y.value;
}

// A label with a box of a given extent, which constant-clearance placement keeps clear.
template <class Item = ktLabel>
class BoxedItem : public Item
{
public:
    using Item::Item;
    s_vector GetOffset() const override { return extent; }
    s_vector extent{0.0, 0.0};
};

inline std::shared_ptr<ktPoint> PointItem(double x, double y)
{
    return std::make_shared<ktPoint>(MakePoint(x, y));
}

// The segment from (x1, y1) to (x2, y2) as a line item; its engine points are kept by the
// engine segment.
inline std::shared_ptr<ktLineSegment> SegmentItem(double x1, double y1, double x2, double y2)
{
    return std::make_shared<ktLineSegment>(MakeSegment(MakePoint(x1, y1), MakePoint(x2, y2)));
}

inline void MovePointItem(const ktPoint& point, double x, double y)
{
    static_cast<gpoint*>(point.GetEngineObject().Get())->SetLocation(s_point(x, y));
}

inline KRReal NonFinite(int kind)
{
    KRReal x;
    x.SetKind(kind);
    return x;
}

// A zoom and pan in one: scale about the origin, then shift, from world to view.
class ScaleAndShiftTransform : public ktViewTransform
{
public:
    s_point WorldToView(const s_point& w) const override
    {
        return s_point(w.x.value * scale + dx, w.y.value * scale + dy);
    }
    s_point ViewToWorld(const s_point& v) const override
    {
        return s_point((v.x.value - dx) / scale, (v.y.value - dy) / scale);
    }
    // The view stage: pixelScale pixels a view unit, rounded.
    wxPoint ViewToScreenPixel(const s_point& v) const override
    {
        return wxPoint(static_cast<int>(std::lround(v.x.value * pixelScale)),
                       static_cast<int>(std::lround(v.y.value * pixelScale)));
    }

    double scale = 1.0;
    double dx = 0.0;
    double dy = 0.0;
    double pixelScale = 1.0;
};
