#pragma once

// The coefficient items of a vector: the vector's two components (x, y) as a label beside
// one vector item, as annotation (free text), constraint (an engine vector-difference edge
// that fixes both components, with its value) and measurement (the components, symbolic or
// numeric). As with the coordinates, the value is a two-component expression, here a
// SymVector; and the family takes the coordinate items' display properties and background
// rule. The label sits on an arc at the vector (ktLineAngleAttachment), so it follows the
// vector.
//
// A parent that is gone or is no vector gives the real components (0, 0) and no exact ones.
// The vector equivalence finders ask IsOnVector.

#include "document/items/ktAnnotation.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktValuedConstraint.h"
#include "engine/solver/GraphTypeCodes.h"

class ktVector;

class ktVectorCoefficient : public ktAttachedItem
{
public:
    // Without parent or placement (the class table and the file reader start here).
    ktVectorCoefficient() = default;
    explicit ktVectorCoefficient(const std::weak_ptr<ktItem>& vector);

    // Adds the number format; the label draws no line, so the line properties go.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
    // The current expression, radian form, of the coefficient result; empty past the count.
    SymExpression GetSymbolicResult(int index) const override;

    // The item's value: the components as a vector expression, or an empty result.
    virtual void GetValue(ktResult& result) const = 0;
    void GetCoefficientResult(ktResult& result) const { GetValue(result); }

    // Parent 0 while it exists and is a vector; null otherwise.
    std::shared_ptr<ktVector> GetVector() const;
    // Its engine object; empty without one.
    KRGObject GetVectorObject() const;
    // Whether parent 0 is a vector whose engine object is the given (non-empty) one.
    bool IsOnVector(const KRGObject& object) const;
    // The coefficient result's expression in the output syntax of the labels, with 15
    // digits; empty without an expression.
    wxString GetValueText() const;

protected:
    // The label on the arc at the vector.
    void InstallPlacement();
    // The vector's head minus its tail, as a vector expression of two real numbers; (0, 0)
    // without a vector.
    SymExpression NumericComponents() const;
    // The engine's exact components of the vector's engine object; no success without engine
    // or an engine vector.
    void MeasuredComponents(ktValue& value, Corvane* engine, bool& success) const;
};

class ktVectorCoefficientAnnotation : public ktAnnotationOf<ktVectorCoefficient>
{
public:
    ktVectorCoefficientAnnotation() = default;
    ktVectorCoefficientAnnotation(const std::weak_ptr<ktItem>& vector, const KRMUIObject& label);
    KT_ITEM_ROW_MEMBERS
    // As the family, without the number format: an annotation shows no number.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    int GetSymbolicResultCount() const override { return 0; }
    // Always empty: an annotation has no value.
    void GetValue(ktResult& result) const override { result = ktResult(); }
};

class ktVectorCoefficientConstraint
    : public ktValuedConstraintOf<ktVectorCoefficient, graph_type::gvector_difference>
{
public:
    ktVectorCoefficientConstraint() = default;
    // A given value that holds an expression wins over the edge's.
    ktVectorCoefficientConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& vector,
                                  const ktValue& given = ktValue());
    KT_ITEM_ROW_MEMBERS
    // The value is the edge's vector; any other handle is refused with false, and the edge
    // and value stay as they were.
    bool SetEngineObject(const KRGObject& object) override;
};

class ktVectorCoefficientMeasure : public ktMeasurementOf<ktVectorCoefficient>
{
public:
    ktVectorCoefficientMeasure() = default;
    // The one parent is the vector.
    ktVectorCoefficientMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& vector,
                               ktValueMode mode, const std::optional<ktValue>& initialValue = std::nullopt);
    KT_ITEM_ROW_MEMBERS
    // Real mode: the vector's numeric components as a complete result with the result's name
    // and settings; symbolic mode: the job's result.
    void GetValue(ktResult& result) const override;
    // Always 0: the real value is a vector, built by GetCoefficientResult itself.
    KRReal GetNumericValue() const override { return KRReal(0.0); }
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override
    {
        MeasuredComponents(value, engine, success);
    }
};
