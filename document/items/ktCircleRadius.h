#pragma once

// The radius items of a circle: a labelled radius line from the centre of one circle item
// towards its rim, as annotation (free text), constraint (an engine radius edge with its
// value) and measurement (the radius, symbolic or numeric). The label keeps its place in the
// circle's frame (ktCircleCenterRadiusAttachment), so it follows the circle as it moves and
// grows. A circle that is gone or whose engine object keeps no centre or rim point gives the
// end locations (0, 0) and the numeric radius 0.

#include "document/items/ktAnnotation.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktValuedConstraint.h"
#include "engine/solver/GraphTypeCodes.h"

class ktCircleCenterRadiusAttachment;

class ktCircleRadius : public ktAttachedItem
{
public:
    // Without a parent or placement (the class table and the file reader start here).
    ktCircleRadius() = default;
    explicit ktCircleRadius(const std::weak_ptr<ktItem>& circle);

    // Adds the symbol switch and the number format.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
    SymExpression GetSymbolicResult(int index) const override;
    s_vector GetOffset() const override { return offset; }

    virtual void GetValue(ktResult& result) const = 0;

    // Null when the placement is of another kind.
    ktCircleCenterRadiusAttachment* GetCenterRadiusAttachment() const;
    // End 0 the centre, end 1 the radius point; (0, 0) when the circle cannot say.
    s_point GetEndLocation(int index) const;
    // The drawn label's world width and height, which GetOffset answers to the placement.
    void SetLabelSize(const s_vector& size) { offset = size; }

    s_vector offset{0.0, 0.0};

protected:
    // The label at the circle's centre.
    void InstallPlacement();
    // The length between the two ends; 0 for a squared length not above 1e-12.
    KRReal NumericRadius() const;
    // The engine's radius of the circle; no success without circle or engine.
    void MeasuredRadius(ktValue& value, Corvane* engine, bool& success) const;
};

class ktCircleRadiusAnnotation : public ktAnnotationOf<ktCircleRadius>
{
public:
    ktCircleRadiusAnnotation() = default;
    ktCircleRadiusAnnotation(const std::weak_ptr<ktItem>& circle, const KRMUIObject& label);
    KT_ITEM_ROW_MEMBERS
    // The symbol switch only: an annotation shows no number.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    int GetSymbolicResultCount() const override { return 0; }
    void GetValue(ktResult& result) const override;
    // The text's linear form; empty without a text.
    wxString GetLabelText() const;
};

class ktCircleRadiusConstraint : public ktValuedConstraintOf<ktCircleRadius, graph_type::gradius>
{
public:
    ktCircleRadiusConstraint() = default;
    ktCircleRadiusConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& circle,
                             const ktValue& given = ktValue());
    KT_ITEM_ROW_MEMBERS
};

class ktCircleRadiusMeasure : public ktMeasurementOf<ktCircleRadius>
{
public:
    ktCircleRadiusMeasure() = default;
    // The one parent is the circle.
    ktCircleRadiusMeasure(const ktMeasurementArguments& arguments, std::initializer_list<std::weak_ptr<ktItem>> parents,
                          ktValueMode mode, const std::optional<ktValue>& initialValue = std::nullopt);
    KT_ITEM_ROW_MEMBERS
    KRReal GetNumericValue() const override { return NumericRadius(); }
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override
    {
        MeasuredRadius(value, engine, success);
    }
};

// A system variable stands for the radius in the variable list; it has no value of its own.
class ktSystemVariableCircleRadius : public ktOnEngineObject<ktCircleRadius>
{
public:
    using ktOnEngineObject<ktCircleRadius>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    void GetValue(ktResult& result) const override;
};
