#pragma once

// The angle items: one of the four angles two lines make, as annotation (free text),
// constraint (an engine angle edge with its value) and measurement (the angle, symbolic or
// numeric). Which angle is meant is the quadrant of the line-line angle placement. Dragging
// the label of a second-selected angle around the vertex turns the item to another of its
// angles: the new sides are computed when the drag ends and stored, and the document applies
// them (or drops them) afterwards. A line that is gone, or two parallel lines, give the
// numeric angle 0 and no exact one.

#include "document/items/ktAnnotation.h"
#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktValuedConstraint.h"
#include "engine/solver/GraphTypeCodes.h"
#include "ui/drawing/vnAngleQuadrant.h"

class ktLine;
class ktLineLineAngleAttachment;

class ktAngle : public ktAttachedItem
{
public:
    // Without parents or placement (the class table and the file reader start here).
    ktAngle() = default;
    ktAngle(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second);

    // Adds the symbol switch, the arrowheads and the number format.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    wxString GetTypeName() const override;
    int GetSymbolicResultCount() const override { return 1; }
    SymExpression GetSymbolicResult(int index) const override;
    s_vector GetOffset() const override { return labelExtent; }
    ktValueMode GetValueMode() const override { return valueMode; }

    // With flags 1 a selected angle moves its label, and one that is only second-selected
    // collects the turn of the drag about the vertex; other flags move the item as any item.
    void Drag(const s_point& from, const s_point& to, int flags) override;
    // Code 1, the end of a drag: a selected angle's placement attaches again; a turning one
    // stores the sides its turn reached and is no longer second-selected.
    void Notify(int code) override;
    // The item's own mark or the second selected flag; setting sets both.
    bool IsSelected() const override;
    void SetSelected(bool selected) override;

    virtual void GetValue(ktResult& result) const = 0;
    // The item's own selection mark, without the second selected flag.
    virtual void SetMarked(bool marked) = 0;
    virtual bool IsMarked() const = 0;
    // Whether the engine constraint still stands for the item's quadrant; false here.
    virtual bool IsConsistent() const { return false; }
    // Whether the figure has turned the angle the item stands for to the reflex side of its
    // quadrant, so that its marker goes round the outside; false here.
    virtual bool QuadrantAgrees() const { return false; }
    // The placement turns to the sides; the label keeps its offset from the new bisector.
    virtual void ApplyTurn(const vnAngleQuadrant& sides);
    virtual void InvalidateResult() {}

    // Parent index as a line; null when gone or of another kind.
    std::shared_ptr<ktLine> GetLine(int index) const;
    KRGObject GetLineEngineObject(int index) const;
    // Whether the lines' engine objects are a and b, in either order.
    bool IsBetween(const KRGObject& a, const KRGObject& b) const;
    // The side flags as seen with a first: swapped when the pair is given the other way round.
    vnAngleQuadrant GetSidesFor(const KRGObject& a, const KRGObject& b) const;
    // IsBetween, with the sides for that order.
    bool Matches(const vnAngleQuadrant& sides, const KRGObject& a, const KRGObject& b) const;
    // Whether both lines are there and meet (coinciding lines included).
    bool LinesIntersect() const;
    // Null when the placement is of another kind.
    ktLineLineAngleAttachment* GetAngleAttachment() const;

    // The angle from the first side to the second in [0, 2 pi); 0 without a vertex.
    KRReal NumericAngle() const;

    // Where a marker of the angle stands: the vertex and the unit directions of its two legs
    // (world), the second counter-clockwise from the first (swapped on the reflex side).
    // Index 0 is a lone marker, 2 the first of two; 1, the second of two, marks the
    // vertically opposite angle. Lines that do not meet put the vertex midway between their
    // reference feet. False, writing nothing, without both lines.
    bool ComputeMarkerGeometry(int index, s_point& vertex, s_vector& leg1, s_vector& leg2) const;
    // Midway between the feet of the two lines' reference points (their engine objects'
    // representative points); false without both lines' engine objects.
    bool GetReferenceMidpoint(s_point& midpoint) const;

    // The sides a turn of the label by turn radians about the vertex reaches: the quadrant
    // whose bisector lies nearest the turned one once the turn is at least pi/4, else the
    // current sides. False without a vertex.
    bool ComputeTurnedSides(KRReal turn, vnAngleQuadrant& sides) const;
    // The end of a turning drag: the turn collected is used up, and the sides it reaches are
    // stored when they differ from the placement's. False when nothing was stored.
    bool StoreTurnedSides();
    void SetStoredSides(const vnAngleQuadrant& sides);
    // False when none are stored.
    bool GetStoredSides(vnAngleQuadrant& sides) const;
    // With apply the stored sides go to the placement and the result is invalidated; either
    // way they are no longer stored.
    void ApplyStoredSides(bool apply);

    void SetArcRadius(KRReal radius);
    // The drawn label's world width and height, which GetOffset answers to the placement.
    void SetLabelSize(const s_vector& size) { labelExtent = size; }
    void SetInnerAngle(bool inner);
    bool IsInnerAngle() const;

    KRReal accumulatedTurn{0.0};
    bool secondFlag = false;
    bool secondSelected = false;
    bool fourthFlag = true;
    s_vector labelExtent{0.0, 0.0};
    // Set by the angle's image while it draws the item.
    bool drawing = false;
    // The marker goes round the outside of a narrow angle; kept by the image between paints
    // so that the style switches only when the angle crosses its threshold.
    bool outsideStyle = false;
    // Not 0: a second marker stands at the vertically opposite angle.
    KRReal secondMarker{0.0};
    ktValueMode valueMode = ktValueMode::Real;
    vnAngleQuadrant storedSides;
    bool storedSidesSet = false;
    KRReal lastDragDirection{0.0};
    bool lastDragDirectionSet = false;
};

// The measure and the annotation mark themselves with a selected flag of their own.
template <class Base>
class ktAngleOwnMark : public Base
{
public:
    using Base::Base;

    void SetMarked(bool marked) override { this->selected = marked; }
    bool IsMarked() const override { return this->selected; }
    bool IsSelected() const override { return ktAngle::IsSelected(); }
    void SetSelected(bool on) override { ktAngle::SetSelected(on); }
};

// The style the last angle annotation was given; a new annotation starts from it.
struct ktAngleAnnotationStyle
{
    int congruenceStyle = 0;
    int ticCount = 1;
    bool showArrowheads = true;
};
ktAngleAnnotationStyle& LastAngleAnnotationStyle();

class ktAngleAnnotation : public ktAngleOwnMark<ktAnnotationOf<ktAngle>>
{
public:
    ktAngleAnnotation();
    ktAngleAnnotation(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first,
                      const std::weak_ptr<ktItem>& second, const KRMUIObject& label);
    KT_ITEM_ROW_MEMBERS
    // Tic count, congruence style and arrowheads; no number format.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    void OnDisplayPropertiesChanged(const ktDisplayProperties& properties) override;
    int GetSymbolicResultCount() const override { return 0; }
    ktValueMode GetValueMode() const override { return ktValueMode::Symbolic; }
    void GetValue(ktResult& result) const override { result = ktResult(); }
    // The formula as linear text; empty without one.
    wxString GetFormulaText() const;

private:
    void TakeLastStyle();
};

class ktAngleConstraint : public ktValuedConstraintOf<ktAngle, graph_type::gangle>
{
public:
    ktAngleConstraint() { valueMode = ktValueMode::Symbolic; }
    ktAngleConstraint(const vnAngleQuadrant& quadrant, const KRGObject& constraint, const std::weak_ptr<ktItem>& first,
                      const std::weak_ptr<ktItem>& second, const ktValue& given = ktValue());
    KT_ITEM_ROW_MEMBERS
    // The value is read as an angle from a new edge.
    bool SetEngineObject(const KRGObject& object) override;
    // The edge's selection mark.
    void SetMarked(bool marked) override;
    bool IsMarked() const override;
    // Whether the edge's side bits are those the engine gives the two lines for the item's
    // quadrant now; false without an angle edge on both lines or when they are parallel.
    bool IsConsistent() const override;
    // An angle edge on both lines whose side bits stand for the other orientation than the
    // item's quadrant.
    bool QuadrantAgrees() const override;

    // The radius of the arc that draws the angle, kept only once displayRadiusSet is set (a
    // document may carry one); otherwise the drawing chooses its own.
    KRReal displayRadius{0.0};
    bool displayRadiusSet = false;

private:
    // 1: the edge's side bits stand for the item's quadrant; 0: they do not; -1: no angle
    // edge on both lines, or no vertex.
    int CompareEdgeSides() const;
};

class ktAngleMeasure : public ktAngleOwnMark<ktMeasurementOf<ktAngle>>
{
public:
    ktAngleMeasure() { GetGenerator().GetEvaluation().SetAngleMode(true); }
    ktAngleMeasure(const ktMeasurementArguments& arguments, const vnAngleQuadrant& quadrant,
                   std::initializer_list<std::weak_ptr<ktItem>> parents, ktValueMode mode,
                   const std::optional<ktValue>& initialValue = std::nullopt);
    KT_ITEM_ROW_MEMBERS
    ktValueMode GetValueMode() const override { return ktMeasurementOf<ktAngle>::GetValueMode(); }
    KRReal GetNumericValue() const override { return NumericAngle(); }
    // The measurement's value and exact result, marked as angles so that they show in the
    // document's angle mode.
    void GetValue(ktResult& result) const override;
    void GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow) override;
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override;
    // Also when the lines' orientation no longer gives the recorded side signs.
    bool IsPending() const override;
    void InvalidateResult() override { MarkForRecompute(); }
    // Whether the lines' orientation no longer gives the side signs the last exact value was
    // computed with; false before one, or without both lines and their engine objects.
    bool SidesChanged() const;

    // The signs of the last exact computation; 0 before one.
    std::int32_t sideSign1 = 0;
    std::int32_t sideSign2 = 0;
    // The radius of the arc that draws the angle, kept only once displayRadiusSet is set (a
    // document may carry one); otherwise the drawing chooses its own.
    KRReal displayRadius{0.0};
    bool displayRadiusSet = false;

private:
    // False without both lines and their engine objects.
    bool CurrentSideSigns(int& first, int& second) const;
};
