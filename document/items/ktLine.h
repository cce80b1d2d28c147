#pragma once

// The straight items: lines, segments, vectors, infinite lines, the coordinate axes and the
// system-variable line. Each holds one line-like engine object and reads all its geometry from
// it on demand; the numeric queries here serve constructions, attachments and finders.

#include "document/items/ktItemRow.h"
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
};

class ktLineAxis : public ktLine
{
public:
    ktLineAxis(KRGObject object, int axis) : ktLine(std::move(object)), axisIdentifier(axis) {}
    KT_ITEM_ROW_MEMBERS

    // Which axis of the view; the axes finder matches by this alone.
    int axisIdentifier;
};

class ktLineInfinite : public ktLine
{
public:
    using ktLine::ktLine;
    KT_ITEM_ROW_MEMBERS
};

class ktLineSegment : public ktLine
{
public:
    using ktLine::ktLine;
    KT_ITEM_ROW_MEMBERS

    // The segment's ends, when the engine object is a segment.
    gobject* GetFirstPointObject() const override;
    gobject* GetSecondPointObject() const override;
    // Whether the engine segment's ends are the points p and q, in either order.
    virtual bool HasEndPoints(const KRGObject& p, const KRGObject& q) const;
    // Whether the other item is a segment with the same ends.
    bool HasSameEndPointsAs(const ktItem& other) const;

protected:
    // The ends of an engine object of that type code, else null.
    gobject* EndOfType(int typeCode, bool first) const;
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
