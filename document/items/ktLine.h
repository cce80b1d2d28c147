#pragma once

// The straight items: lines, segments, vectors, infinite lines, the coordinate axes and the
// system-variable line. Each holds one line-like engine object and reads all its geometry from
// it on demand; the numeric queries here serve constructions, attachments and finders.

#include "document/items/ktItemRow.h"
#include "document/display/ktPropertyMask.h"
#include "engine/geometry/NumericLine.h"

class ktLine : public ktOnEngineObject<ktItem>
{
public:
    using ktOnEngineObject<ktItem>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS

    // The engine objects of the two defining points; null for lines without them.
    virtual gobject* GetFirstPointObject() const;
    virtual gobject* GetSecondPointObject() const;

    // The engine line; the default line when the engine object is not line-like.
    s_line GetLineValue() const;
    // (b, -a) for the normal (a, b).
    s_vector GetDirection() const;
    bool GetFirstPointLocation(s_point& location) const;
    bool GetSecondPointLocation(s_point& location) const;
    // The one defining point the two lines share; false when they share none or both.
    bool GetCommonPoint(const ktLine& other, s_point& point) const;
    // The common point, else the meeting point of the two lines (for one line, the foot of the
    // perpendicular from the origin); false for distinct parallels.
    bool GetIntersection(const ktLine& other, s_point& point) const;

    // A representative point: a segment's midpoint, a line's reference foot.
    bool GetLocation(s_point& location) const override;
    // Straight items show no arrowheads of their own.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;

    // Where p lies along the item, against its defining points within the tolerance:
    // 0 between them (or unclassified), 1 at the second, 2 at the first, 3 beyond the
    // second, 4 before the first. Being at the second point wins over the first.
    int ClassifyPoint(const s_point& p, KRReal tolerance) const;
};

// The codes of ktLine::ClassifyPoint.
namespace ktLinePointClass {
inline constexpr int Between = 0;
inline constexpr int AtSecond = 1;
inline constexpr int AtFirst = 2;
inline constexpr int BeyondSecond = 3;
inline constexpr int BeforeFirst = 4;
} // namespace ktLinePointClass

class ktLineAxis : public ktLine
{
public:
    ktLineAxis(KRGObject object, int axis) : ktLine(std::move(object)), axisIdentifier(axis) {}
    KT_ITEM_ROW_MEMBERS

    // The axes are never hidden one by one here, and carry units and labels.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;

    // Which axis of the view; the axes finder matches by this alone.
    int axisIdentifier;
};

class ktLineInfinite : public ktLine
{
public:
    using ktLine::ktLine;
    KT_ITEM_ROW_MEMBERS

    // Another infinite line on the same line with the same orientation: normals within 1e-8
    // radians and distance below 1e-8. Opposite normals describe another half-plane side,
    // so they do not count; nor does the item itself.
    bool IsEquivalentTo(const std::shared_ptr<ktItem>& other) const override;
    // No arrow placement or style on a line without ends.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    // Where the user placed the label, when placed; a line has no point of its own to offer.
    bool GetLabelAnchor(s_point& anchor) const override;
};

class ktLineSegment : public ktLine
{
public:
    using ktLine::ktLine;
    KT_ITEM_ROW_MEMBERS

    // The segment's ends, when the engine object is a segment.
    gobject* GetFirstPointObject() const override;
    gobject* GetSecondPointObject() const override;
    // Whether the engine segment's ends are the points p and q, in either order; an argument
    // that is not an engine point counts as none.
    virtual bool HasEndPoints(const KRGObject& p, const KRGObject& q) const;
    // Whether the other item is a segment with the same ends.
    bool HasSameEndPointsAs(const ktItem& other) const;

protected:
    // The ends of an engine object of that type code, else null.
    gobject* EndOfType(int typeCode, bool first) const;
    // Whether the engine object has that type code and both its ends are p and q.
    bool HasEndsOfType(int typeCode, const KRGObject& p, const KRGObject& q) const;
};

class ktSystemVariableLine : public ktLineSegment
{
public:
    using ktLineSegment::ktLineSegment;
    KT_ITEM_ROW_MEMBERS
};

class ktVector : public ktLineSegment
{
public:
    using ktLineSegment::ktLineSegment;
    KT_ITEM_ROW_MEMBERS
    bool HasEndPoints(const KRGObject& p, const KRGObject& q) const override;

    gobject* GetFirstPointObject() const override;
    gobject* GetSecondPointObject() const override;
};
