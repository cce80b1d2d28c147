#pragma once

// The coordinate items of a point: the point's coordinates (x, y) as a label beside one point
// item, as annotation (free text), constraint (an engine coordinates edge that fixes both
// coordinates, with its value) and measurement (the coordinates, symbolic or numeric). Unlike
// the other valued families the value is a point expression, a SymPoint of two scalars held
// by a SymExpression. The label keeps its offset from the point (ktPointAttachment), so it
// follows the point.
//
// A parent that is gone or is no point gives the real coordinates (0, 0) and the point size 0;
// GetFirstParentEngineObject (of the attached item) then answers an empty handle.

#include "document/items/ktAnnotation.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktValuedConstraint.h"
#include "engine/solver/GraphTypeCodes.h"

class ktPoint;

class ktCoordinate : public ktAttachedItem
{
public:
    // Without parent or placement (the class table and the file reader start here).
    ktCoordinate() = default;
    explicit ktCoordinate(const std::weak_ptr<ktItem>& point);

    // Adds the number format; the label draws no line, so the line properties go.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
    SymExpression GetSymbolicResult(int index) const override;

    virtual void GetValue(ktResult& result) const = 0;

    // Parent 0 while it exists and is a point; null otherwise.
    std::shared_ptr<ktPoint> GetPointItem() const;
    // Whether the parent is a point whose engine object is the given one.
    bool IsOnPoint(const KRGObject& object) const;
    // The parent point's effective point size for its own display kind; 0 without one.
    KRReal GetPointSize() const;

protected:
    // The label at the point.
    void InstallPlacement();
    // The point's position as a point expression of two real numbers; (0, 0) without one.
    SymExpression NumericCoordinates() const;
    // The engine's exact coordinates of the parent's engine object; no success without
    // engine or engine object.
    void MeasuredCoordinates(ktValue& value, Corvane* engine, bool& success) const;
};

class ktCoordinateAnnotation : public ktAnnotationOf<ktCoordinate>
{
public:
    ktCoordinateAnnotation() = default;
    ktCoordinateAnnotation(const std::weak_ptr<ktItem>& point, const KRMUIObject& label);
    KT_ITEM_ROW_MEMBERS
    // As the family, without the number format: an annotation shows no number.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    int GetSymbolicResultCount() const override { return 0; }
    void GetValue(ktResult& result) const override;
    // The text's linear form; empty without a text.
    wxString GetLabelText() const;
};

class ktCoordinateConstraint : public ktValuedConstraintOf<ktCoordinate, graph_type::gcoordinates>
{
public:
    ktCoordinateConstraint() = default;
    ktCoordinateConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& point,
                           const ktValue& given = ktValue());
    KT_ITEM_ROW_MEMBERS
    // The value is the edge's target point; any other handle is refused with false, and the
    // edge and value stay as they were.
    bool SetEngineObject(const KRGObject& object) override;
};

class ktCoordinateMeasure : public ktMeasurementOf<ktCoordinate>
{
public:
    ktCoordinateMeasure() = default;
    // The one parent is the point.
    ktCoordinateMeasure(const ktMeasurementArguments& arguments, std::initializer_list<std::weak_ptr<ktItem>> parents,
                        ktValueMode mode, const std::optional<ktValue>& initialValue = std::nullopt);
    KT_ITEM_ROW_MEMBERS
    // Real mode: the point's position as a complete result with the result's name and
    // settings; symbolic mode: the job's result.
    void GetValue(ktResult& result) const override;
    // Always 0: the real value is a point, built by GetValue itself.
    KRReal GetNumericValue() const override { return KRReal(0.0); }
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override
    {
        MeasuredCoordinates(value, engine, success);
    }
};

// A system variable stands for the coordinates in the variable list; it has no value of its own.
class ktSystemVariableCoordinate : public ktOnEngineObject<ktCoordinate>
{
public:
    using ktOnEngineObject<ktCoordinate>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    void GetValue(ktResult& result) const override;
};
