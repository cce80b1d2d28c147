#pragma once

// The direction items of a line: how one line item is inclined, as its slope (rise over run)
// or as its direction angle against the horizontal, chosen at construction. Each comes as
// annotation (free text), constraint (an engine direction edge with its value) and
// measurement (symbolic or numeric). The label sits at an arc between the line and the
// horizontal through a vertex that slides along the line (ktLineAngleAttachment); a
// direction's values are angles and follow the angle display, a slope's are not.
//
// Selection has two parts: the item's own, and the vertex-drag flag that SetSelected writes
// beside it. While only the flag is left (the label was deselected but the arc's vertex is
// still held), a drag slides the vertex along the line instead of moving the label.
//
// A parent that is gone or is no line gives no numeric value (the value is left as it was)
// and no exact one; a vertical line has the slope +infinity or -infinity by the sign of its
// rise. GetFirstParentEngineObject (of the attached item) answers the line's engine object.

#include "document/items/ktAnnotation.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktValuedConstraint.h"
#include "engine/solver/GraphTypeCodes.h"

#include <cstdint>

class ktLineAngleAttachment;

// What a direction item shows: the line's slope or its direction angle. The document keeps it
// as a word ("direction_type": "slope" or "angle"), the edits and the item as this kind.
enum class ktDirectionKind : std::int32_t { Slope = 0, Direction = 1 };

// The arc a direction's image draws: the two ray directions and the vertex.
struct ktDirectionFrame
{
    s_vector firstRay{1.0, 0.0};
    s_vector secondRay{1.0, 0.0};
    s_point vertex;
};

class ktDirection : public ktAttachedItem
{
public:
    // A direction without parent or placement (the class table and the file reader start here).
    ktDirection() = default;
    ktDirection(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind);

    // Adds the symbol switch and the number format.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    // Only a drag of mode 1 does anything: the item's own selection moves the label, the
    // vertex-drag flag alone slides the vertex along the line.
    void Drag(const s_point& from, const s_point& to, int flags) override;
    // Re-attaches only while the item itself is selected.
    void Notify(int code) override;
    bool IsSelected() const override;
    void SetSelected(bool selected) override;
    // Real; the annotation and the constraint answer symbolic, the measure its own mode.
    ktValueMode GetValueMode() const override { return ktValueMode::Real; }
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
    SymExpression GetSymbolicResult(int index) const override;
    s_vector GetOffset() const override { return offset; }

    virtual void GetValue(ktResult& result) const = 0;
    virtual void SetOwnSelected(bool selected) = 0;
    virtual bool IsOwnSelected() const = 0;

    // The slope or the direction angle in [0, 2 pi) of the parent line; false, with value as it
    // was, when the parent is gone or is no line.
    bool GetNumericValue(KRReal& value) const;
    // The vertex's place along the line ("angle_slide" in the document); 0 for a placement of
    // another kind.
    void SetSlide(KRReal slide);
    KRReal GetSlide() const;
    // Slides the vertex along the line by the vector from attachment point 0 to the point.
    void SlideVertexTo(const s_point& point);
    // False when the placement is of another kind or cannot build its frame.
    bool GetAngleFrame(ktDirectionFrame& frame) const;
    // Whether the given non-empty object is the engine object of parent 0.
    bool IsOnEngineObject(const KRGObject& object) const { return IsFirstParentEngineObject(object); }
    // Null when the placement is of another kind.
    ktLineAngleAttachment* GetLineAngleAttachment() const;
    // The radius from which the line-angle placement sets the label off (the symbol's reach);
    // nothing for another placement.
    void SetMarkerRadius(KRReal radius);
    // The drawn label's world width and height, which GetOffset answers to the placement.
    void SetLabelSize(const s_vector& size) { offset = size; }

    // Set with the selection, cleared when the item is dragged as a whole.
    bool vertexDrag = false;
    s_vector offset{0.0, 0.0};
    // Kept by the item's image between paints.
    bool drawing = false;
    ktDirectionKind kind = ktDirectionKind::Direction;

protected:
    wxString DirectionName() const;
    // The label on the arc, placed along its bisector for a direction, horizontally for a slope.
    void InstallPlacement();
    // The engine's slope or direction angle of the line; no success without engine or line.
    void MeasuredDirection(ktValue& value, Corvane* engine, bool& success) const;
    // A direction's value is an angle, a slope's explicitly not.
    void MarkAngle(ktValue& value) const { value.SetMode(kind == ktDirectionKind::Direction); }
};

class ktDirectionAnnotation : public ktAnnotationOf<ktDirection>
{
public:
    ktDirectionAnnotation() = default;
    ktDirectionAnnotation(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind, const KRMUIObject& label);
    KT_ITEM_ROW_MEMBERS
    // The symbol switch only: an annotation shows no number.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    bool IsSelected() const override { return ktDirection::IsSelected(); }
    void SetSelected(bool on) override { ktDirection::SetSelected(on); }
    ktValueMode GetValueMode() const override { return ktValueMode::Symbolic; }
    int GetSymbolicResultCount() const override { return 0; }
    void GetValue(ktResult& result) const override;
    void SetOwnSelected(bool on) override { selected = on; }
    bool IsOwnSelected() const override { return selected; }
    // The text's linear form; empty without a text.
    wxString GetLabelText() const;
};

class ktDirectionConstraint : public ktValuedConstraintOf<ktDirection, graph_type::gdirection>
{
public:
    ktDirectionConstraint() = default;
    // A given value that holds an expression wins over the edge's and is marked as an angle
    // for a direction.
    ktDirectionConstraint(const KRGObject& constraint, const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind,
                          const ktValue& given = ktValue());
    KT_ITEM_ROW_MEMBERS
    ktValueMode GetValueMode() const override { return ktValueMode::Symbolic; }
    // The value is read from a new edge and marked as an angle for a direction.
    bool SetEngineObject(const KRGObject& object) override;
    // The selection mark of the engine edge.
    void SetOwnSelected(bool on) override { ktItem::SetSelected(on); }
    bool IsOwnSelected() const override { return ktItem::IsSelected(); }
};

class ktDirectionMeasure : public ktMeasurementOf<ktDirection>
{
public:
    ktDirectionMeasure() = default;
    // The one parent is the line; a direction's job answers angles.
    ktDirectionMeasure(const ktMeasurementArguments& arguments, std::initializer_list<std::weak_ptr<ktItem>> parents,
                       ktDirectionKind directionKind, ktValueMode mode,
                       const std::optional<ktValue>& initialValue = std::nullopt);
    KT_ITEM_ROW_MEMBERS
    using ktDirection::GetNumericValue;
    bool IsSelected() const override { return ktDirection::IsSelected(); }
    void SetSelected(bool on) override { ktDirection::SetSelected(on); }
    ktValueMode GetValueMode() const override { return valueMode; }
    // The measurement's value, marked as an angle exactly for a direction.
    void GetValue(ktResult& result) const override;
    void GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow) override;
    // 0 unless the line gives a value.
    KRReal GetNumericValue() const override;
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override
    {
        MeasuredDirection(value, engine, success);
    }
    void SetOwnSelected(bool on) override { selected = on; }
    bool IsOwnSelected() const override { return selected; }
};

// A system variable stands for the direction in the variable list; it has no value of its own.
class ktSystemVariableDirection : public ktOnEngineObject<ktDirection>
{
public:
    using ktOnEngineObject<ktDirection>::ktOnEngineObject;
    KT_ITEM_ROW_MEMBERS
    void GetValue(ktResult& result) const override;
    void SetOwnSelected(bool on) override { ktItem::SetSelected(on); }
    bool IsOwnSelected() const override { return ktItem::IsSelected(); }
};
