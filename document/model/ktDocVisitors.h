#pragma once

// The visitors of the document's refreshes, selections and highlighting. Each is built on
// the stack by one document operation, walked over the items and read afterwards; every
// item class a visitor does not name is left alone. The document's update and resolution
// code runs some of them itself, so they are declared here rather than in their file.
//
// Operations of families that are not built yet are not called: the expressions'
// evaluation, the differential equations' refresh and the angle measures' test of new
// variable values gain their visits with their classes.

#include "document/evaluation/ktResult.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "engine/core/FormulaLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class ktAnnotation;
class ktItemSymbolicResult;
class ktMechanicsMeasure;

// Hands each measurement with one symbolic result to VisitMeasurement and each reaction
// measure to VisitMechanicsMeasure; the resultant acceleration and the velocity/acceleration
// measure, which have results of their own kind, keep their own visits.
class ktDocMeasurementVisitor : public ktItemVisitor
{
public:
    void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArcDistanceMeasure(ktArcDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>& handle) override;

protected:
    // Nothing here.
    virtual void VisitMeasurement(ktItem& item, ktItemSymbolicResult& result);
    virtual void VisitMechanicsMeasure(ktMechanicsMeasure& item);
};

// Re-evaluates the symbolic results that need it, or only finds out whether any does.
class ktDoc::UpdateSymbolicResultsVisitor : public ktDocMeasurementVisitor
{
public:
    enum Mode : std::int32_t
    {
        Normal = 0,
        // Every visited result is marked for recomputation first.
        Forced = 1,
        // Nothing is evaluated.
        CheckOnly = 2,
    };
    enum Pass : std::int32_t
    {
        // Measurements, differential equations and mechanics outputs.
        MeasurementPass = 1,
        ExpressionPass = 2,
    };

    UpdateSymbolicResultsVisitor(ktDoc* document, std::int32_t mode, std::int32_t passMask)
        : document_(document), mode_(mode), passMask_(passMask)
    {
    }
    bool Changed() const { return changed_; }

    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;

    // --- measures with an evaluation of their own ---
    void VisitArcDistanceMeasure(ktArcDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    // --- end of measures with an evaluation of their own ---
    // In the expression pass (ktDocExpressions.cpp).
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    // In the measurement pass, with the document's mechanics system.
    void VisitDifferentialEquation(ktDifferentialEquation& item, const std::weak_ptr<ktItem>& handle) override;

protected:
    void VisitMeasurement(ktItem& item, ktItemSymbolicResult& result) override;
    void VisitMechanicsMeasure(ktMechanicsMeasure& item) override;

private:
    // The common steps: pass test, forcing mark, need test. True when the item is to be
    // evaluated now.
    template <class Item>
    bool Needs(Item& item, std::int32_t pass);
    // The item's Evaluate (the class's own where it has one, else the mix-in's), then the
    // context refresh.
    template <class Item>
    void Evaluate(Item& item);

    ktDoc* document_;
    std::int32_t mode_;
    std::int32_t passMask_;
    bool changed_ = false;
};

class ktDoc::InvalidateExpressionsVisitor : public ktItemVisitor
{
public:
    explicit InvalidateExpressionsVisitor(ktDoc* document) : document_(document) {}
    // Marks the expression for recomputation and evaluates it (ktDocExpressions.cpp).
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;

private:
    ktDoc* document_;
};

class ktDoc::InvalidateNumericExpressionsVisitor : public ktItemVisitor
{
public:
    explicit InvalidateNumericExpressionsVisitor(ktDoc* document) : document_(document) {}
    // As above, for the numerically substituted expressions only.
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;

private:
    ktDoc* document_;
};

// Arcs, functions of every form and loci drop their sampled curves.
class ktDoc::InvalidateCurveCacheVisitor : public ktItemVisitor
{
public:
    void VisitArc(ktArc& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle) override;
};

class ktDoc::UpdateLocusParametricVisitor : public ktItemVisitor
{
public:
    explicit UpdateLocusParametricVisitor(Corvane* engine) : engine_(engine) {}
    void VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle) override;

private:
    Corvane* engine_;
};

// Equation measures (a function-equation measure is one) recompute their real values.
class ktDoc::UpdateRealEquationsVisitor : public ktItemVisitor
{
public:
    explicit UpdateRealEquationsVisitor(Corvane* engine) : engine_(engine) {}
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;

private:
    Corvane* engine_;
};

class ktDoc::RecomputeResultantAccelerationsVisitor : public ktItemVisitor
{
public:
    explicit RecomputeResultantAccelerationsVisitor(ktDoc* document) : document_(document) {}
    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle) override;

private:
    ktDoc* document_;
};

class ktDoc::FindDifferentialEquationsVisitor : public ktItemVisitor
{
public:
    void VisitDifferentialEquation(ktDifferentialEquation&, const std::weak_ptr<ktItem>&) override { found = true; }
    bool found = false;
};

class ktDoc::HaveSymbolicAccelerationsVisitor : public ktItemVisitor
{
public:
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;
    bool found = false;
};

// The approximating results follow the engine's variables; the mechanics outputs read the
// mechanics system again.
class UpdateVariableBasedMeasurementsVisitor : public ktDocMeasurementVisitor
{
public:
    UpdateVariableBasedMeasurementsVisitor(const VariableArray& variables, ktDoc* document)
        : variables_(variables), document_(document)
    {
    }

    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;

protected:
    void VisitMeasurement(ktItem& item, ktItemSymbolicResult& result) override;
    void VisitMechanicsMeasure(ktMechanicsMeasure& item) override;

private:
    [[maybe_unused]] const VariableArray& variables_;
    ktDoc* document_;
};

// Envelopes tell their listeners that their traces are stale; with hidden only, just the
// envelopes that are hidden.
class EnvelopeInvalidatorVisitor : public ktItemVisitor
{
public:
    explicit EnvelopeInvalidatorVisitor(bool hiddenOnly) : hiddenOnly_(hiddenOnly) {}
    void VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle) override;

private:
    bool hiddenOnly_;
};

// Whether an angle measure needs a new symbolic result for the new variable values; the
// document's variable-value refresh runs it.
class ktDoc::OnVariableValueChangedVisitor : public ktItemVisitor
{
public:
    void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    bool changed = false;
};

class ktDoc::SetItemAnnotationVisitor : public ktItemVisitor
{
public:
    SetItemAnnotationVisitor(ktDoc* document, int value, KRMUIObject text)
        : document_(document), value_(value), text_(std::move(text))
    {
    }

    void VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionAnnotation(ktDirectionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item,
                                          const std::weak_ptr<ktItem>& handle) override;
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitExpressionAnnotation(ktExpressionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;

    bool done = false;

private:
    void SetText(ktAnnotation& item);

    [[maybe_unused]] ktDoc* document_;
    [[maybe_unused]] int value_;
    KRMUIObject text_;
};

// Every item but the axes.
class ktDoc::SelectItemsVisitor : public ktItemVisitor
{
public:
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineAxis(ktLineAxis&, const std::weak_ptr<ktItem>&) override {}
};

class ktDoc::SelectLabelsVisitor : public ktItemVisitor
{
public:
    void VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle) override;
};

class ktDoc::SelectPointsVisitor : public ktItemVisitor
{
public:
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;
};

class ktDoc::SelectConstraintsVisitor : public ktItemVisitor
{
public:
    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCongruenceConstraint(ktCongruenceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParallelConstraint(ktParallelConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerpendicularConstraint(ktPerpendicularConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                          const std::weak_ptr<ktItem>& handle) override;
    void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitTangency(ktTangency& item, const std::weak_ptr<ktItem>& handle) override;
};

class ktDoc::SelectMeasurementsVisitor : public ktDocMeasurementVisitor
{
public:
    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;

protected:
    void VisitMeasurement(ktItem& item, ktItemSymbolicResult& result) override;
    void VisitMechanicsMeasure(ktMechanicsMeasure& item) override;
};

class ktDoc::SelectAnnotationsVisitor : public ktItemVisitor
{
public:
    void VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCongruenceAnnotation(ktCongruenceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionAnnotation(ktDirectionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParallelAnnotation(ktParallelAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerpendicularAnnotation(ktPerpendicularAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item,
                                          const std::weak_ptr<ktItem>& handle) override;
    void VisitExpressionAnnotation(ktExpressionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitTangency(ktTangency& item, const std::weak_ptr<ktItem>& handle) override;
};

// Stores the value in every visited item's selection index.
class ktDoc::HighlightVisitor : public ktItemVisitor
{
public:
    HighlightVisitor(ktDoc* document, std::int32_t value) : document_(document), value_(value) {}
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;

private:
    [[maybe_unused]] ktDoc* document_;
    std::int32_t value_;
};

// --- selection, labels and item texts (ktDocSelect.cpp, ktDocNames.cpp) ---

// Gives every visited item the selection state and the selection index -1.
class ChangeSelectionVisitor : public ktItemVisitor
{
public:
    ChangeSelectionVisitor(ktDoc* document, bool selected) : document_(document), selected_(selected) {}
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;

private:
    [[maybe_unused]] ktDoc* document_;
    bool selected_;
};

// The first label, in walk order, whose first parent is the item.
class ktDoc::FindLabelForPointVisitor : public ktItemVisitor
{
public:
    explicit FindLabelForPointVisitor(std::weak_ptr<ktItem> item) : item_(std::move(item)) {}
    void VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle) override;

    std::weak_ptr<ktLabel> found;
    bool done = false;

private:
    std::weak_ptr<ktItem> item_;
};

// A label renames the engine object it shows, taken names allowed; any other item takes the
// text as its whole new value (ktDoc::SetItemValue), read in the default angle mode.
class ktDoc::SetItemTextVisitor : public ktItemVisitor
{
public:
    SetItemTextVisitor(ktDoc* document, std::wstring text) : document_(document), text_(std::move(text)) {}
    void VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;

    bool done = false;

private:
    ktDoc* document_;
    std::wstring text_;
};

// Moves the mechanics items that refer to an engine object being replaced to its replacement
// (ktDoc::ItemSet::ChangeEngineObject).
class OnChangedObjectVisitor : public ktItemVisitor
{
public:
    OnChangedObjectVisitor(KRGObject newObject, KRGObject oldObject)
        : newObject_(std::move(newObject)), oldObject_(std::move(oldObject))
    {
    }
    void VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;

private:
    KRGObject newObject_;
    KRGObject oldObject_;
};
