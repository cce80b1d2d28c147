#pragma once

// The proportional point: a point dividing its carrier (a segment, line, vector, circle,
// function graph, parametric or polar curve, locus, envelope or central conic) in a given
// proportion. The item stands on the engine's proportion edge (an animation edge, or a
// proportional-point vertex on a segment), keeps the point and the carrier it joins, and
// places its value label beside the point (ktPointProportionalAttachment).
//
// The value the item shows is its own copy: taken from the edge whenever the edge is set,
// and replaced by an explicit value when the item is made by an edit or a document file, so
// that the value the user wrote survives the engine's rounding. Handles come from files and
// edits: a handle that is no proportion edge is refused with false and changes nothing.
//
// The carrier queries describe the carrier for the renderer's proportion marks; each reads
// the engine on every call and answers the origin (a zero vector for the normals) for an
// empty carrier or one of a kind it does not know.

#include "document/evaluation/ktValue.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "engine/core/KRReal.h"

#include <wx/string.h>

class ktResult;

class ktPointProportional : public ktOnEngineObject<ktAttachedItem>
{
public:
    // Everything empty: no edge, no point, no carrier, no value, no placement.
    ktPointProportional() = default;
    // The point's item becomes parent 0; the edge gives the value, and a given value that
    // holds an expression replaces it.
    ktPointProportional(const KRGObject& valueObject, const std::weak_ptr<ktItem>& pointItem,
                        const KRGObject& pointObject, const KRGObject& carrierObject, const ktValue& value);
    KT_ITEM_ROW_MEMBERS
    bool IsValuedConstraint() const override { return false; }
    // The label's symbol, decimal digits and precision type, beyond the constraint's group.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;

    // Takes an animation edge (76) or a proportional-point vertex (89) and its value; false,
    // with edge and value as they were, for any other handle or an empty one.
    bool SetEngineObject(const KRGObject& object) override;
    // The position of the point.
    bool GetLocation(s_point& location) const override;
    ktValueMode GetValueMode() const override { return valueMode; }
    bool GetConstraintFlag() const override { return unlocked; }
    void SetConstraintFlag(bool on) override { unlocked = on; }

    // The value, complete.
    void GetValue(ktResult& result) const;
    // The value's first form in the labels' output syntax with 15 digits; empty without one.
    wxString GetValueText() const;
    // Whether its point and carrier are these very objects (identity, not position).
    bool UsesObjects(const KRGObject& point, const KRGObject& carrier) const;
    // The renderer's default label distance, when the placement is the item's own kind.
    void SetDefaultLabelDistance(KRReal distance);

    const KRGObject& GetPointObject() const { return pointObject; }
    const KRGObject& GetCarrierObject() const { return carrierObject; }
    // The point's position when the point object is an engine point, else the origin.
    s_point GetPointPosition() const;
    s_point GetCarrierStart() const;
    s_point GetCarrierEnd() const;
    s_vector GetNormalAtStart() const;
    s_vector GetNormalAtPoint() const;

    ktValue value;
    ktValueMode valueMode = ktValueMode::Symbolic;
    bool unlocked = false;

protected:
    KRGObject pointObject;
    KRGObject carrierObject;
};

class ktSystemVariablePointProportional : public ktPointProportional
{
public:
    using ktPointProportional::ktPointProportional;
    KT_ITEM_ROW_MEMBERS
};
