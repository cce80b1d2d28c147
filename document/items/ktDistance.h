#pragma once

// The distance items between two objects of the figure (two points, a point and a line, or
// two lines), as annotation (free text), constraint (an engine distance edge with its value),
// measurement (the distance, symbolic or numeric) and system variable. The label sits beside
// the segment between the two base points that the two-point placement finds on the parents,
// so the numeric distance is the one the label shows: between the points, or perpendicular
// to a line. A parent that is gone gives the base point (0, 0) and no symbolic result.

#include "document/items/ktAnnotation.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktValuedConstraint.h"
#include "engine/solver/GraphTypeCodes.h"

class ktTwoPointAttachment;

class ktDistance : public ktAttachedItem
{
public:
    // Without parents or placement (the class table and the file reader start here).
    ktDistance() = default;
    ktDistance(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second);

    // Adds the symbol switch and the number format.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
    SymExpression GetSymbolicResult(int index) const override;
    s_vector GetOffset() const override { return offset; }

    virtual void GetValue(ktResult& result) const = 0;
    // The point on parent index the dimension is measured from; (0, 0) when the placement
    // cannot say.
    virtual s_point GetEndLocation(int index) const;
    // Whether the parents' engine objects are a and b, in either order.
    virtual bool IsBetween(const KRGObject& a, const KRGObject& b) const;

    // Empty when the parent is gone.
    KRGObject GetParentEngineObject(int index) const;
    // The two-point placement's clamp and clearance gap; nothing for another placement.
    void SetClampNormal(bool on);
    void SetClearanceGap(KRReal gap);
    // The drawn label's world width and height, which GetOffset answers to the placement.
    void SetLabelSize(const s_vector& size) { offset = size; }

    s_vector offset{0.0, 0.0};
    // Set: the image draws with the item's own pen and fill colour.
    bool ownColours = true;

protected:
    // The placement the two parents call for.
    void InstallPlacement();
    ktTwoPointAttachment* GetTwoPointAttachment() const;
    // The length between the two ends; 0 for a squared length not above 1e-12.
    KRReal NumericDistance() const;
    // The engine's distance between the parents; no success without both objects or engine.
    void MeasuredDistance(ktValue& value, Corvane* engine, bool& success) const;
};

class ktDistanceAnnotation : public ktAnnotationOf<ktDistance>
{
public:
    ktDistanceAnnotation() = default;
    ktDistanceAnnotation(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                         const KRMUIObject& label);
    KT_ITEM_ROW_MEMBERS
    // The symbol switch only: an annotation shows no number.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    int GetSymbolicResultCount() const override { return 0; }
    void GetValue(ktResult& result) const override;
};

class ktDistanceConstraint : public ktValuedConstraintOf<ktDistance, graph_type::gdistance>
{
public:
    ktDistanceConstraint() = default;
    ktDistanceConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& first,
                         const std::weak_ptr<ktItem>& second, const ktValue& given = ktValue());
    KT_ITEM_ROW_MEMBERS
    // False between two line-like objects: their distance is fixed by the lines' directions
    // as much as by the value.
    bool IsValuedConstraint() const override;
    void GetValue(ktResult& result) const override;
    // The stored value while the engine object is a distance edge; empty otherwise.
    ktValue GetEffectiveValue() const;
};

class ktDistanceMeasure : public ktMeasurementOf<ktDistance>
{
public:
    ktDistanceMeasure() = default;
    ktDistanceMeasure(const ktMeasurementArguments& arguments, std::initializer_list<std::weak_ptr<ktItem>> parents,
                      ktValueMode mode, const std::optional<ktValue>& initialValue = std::nullopt);
    KT_ITEM_ROW_MEMBERS
    KRReal GetNumericValue() const override { return NumericDistance(); }
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override
    {
        MeasuredDistance(value, engine, success);
    }
};

// A system variable stands for the distance in the variable list; it has no value of its own.
class ktSystemVariableDistance : public ktOnEngineObject<ktDistance>
{
public:
    using ktOnEngineObject<ktDistance>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    void GetValue(ktResult& result) const override;
};
