#pragma once

// The placement of a function-equation measure's label: beside the point of the measured
// function (parent 0, a ktFunction with an engine curve) at a stored curve parameter, plus an
// offset. Where the function is undefined at the parameter the label keeps to the curve
// point nearest where it last was, and to the function's location when that fails too. A
// drag changes only the offset; the parameter changes only through SetParameter. A parent
// that is gone or of another kind places the label at (0, 0), and a drag then stores nothing.

#include "document/items/ktPointAttachment.h"

class ktFunctionEquationMeasureAttachment : public ktPointAttachment
{
public:
    std::shared_ptr<ktAttachedItemBehavior> Clone() const override;
    // Remembers the curve point it used.
    s_point GetPosition(const ktAttachedItem& item, int index) const override;
    void SetPosition(ktAttachedItem& item, const s_point& point, int index) override;

    void SetOffset(const s_vector& vector) { offset = vector; }
    void SetParameter(const KRReal& t) { parameter = t; }

    KRReal parameter{0.0};
    mutable s_point lastCurvePoint{0.0, 0.0};

private:
    // The curve point for the parameter; false without a suitable parent.
    bool CurvePoint(const ktAttachedItem& item, s_point& point) const;
};
