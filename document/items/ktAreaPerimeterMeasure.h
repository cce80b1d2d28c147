#pragma once

// The area and perimeter measures of a closed figure item (a polygon, a circle, a regular
// N-gon or a conic): one result each, exact from the engine or, in real mode, the number of
// the current figure. The label sits at an offset from the figure item's location.
//
// A figure item that is gone, or has no engine object, gives the number 0 and no exact
// expression; a symbolic result already computed stays. Neither measure shows the
// symbolic-measurement icon, whatever its value mode.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktAreaPerimeterMeasure : public ktMeasurementOf<ktAttachedItem>
{
public:
    ktAreaPerimeterMeasure() = default;
    ktAreaPerimeterMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& figure,
                           ktValueMode mode, const std::optional<ktValue>& initialValue = std::nullopt);
    ktDisplayKind GetDisplayKind() const override;
    int GetCategory() const override;
    // Adds the number format.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    bool HasSymbolicResult() const override { return false; }
    int GetSymbolicResultCount() const override { return 0; }
    bool IsMarkedMeasure() const override { return true; }

    // Empty when the figure item is gone.
    KRGObject GetFigureEngineObject() const;
    // Run by the document's refresh of symbolic results in place of the mix-in's: in real
    // mode the exact expression becomes the complete result at once, for the exports
    // (false); otherwise it starts the job or waits as its input (true on success).
    bool Evaluate(Corvane* engine);
    // Runs this family's own Evaluate.
    void RefreshIfApproximating(Corvane* engine) override;
    // The engine's number for the quantity as an expression; no success without the figure's
    // engine object or an engine.
    virtual void ComputeNumericExpression(SymExpression& expression, Corvane* engine, bool& success) = 0;

protected:
    // The engine's exact quantity of the figure's object; no success without it or an engine.
    template <class Measure>
    void ExactQuantity(ktValue& value, Corvane* engine, bool& success, Measure measure) const;
    template <class Measure>
    void NumericQuantity(SymExpression& expression, Corvane* engine, bool& success, Measure measure) const;
};

class ktAreaMeasure : public ktAreaPerimeterMeasure
{
public:
    using ktAreaPerimeterMeasure::ktAreaPerimeterMeasure;
    KT_ITEM_ROW_MEMBERS
    // Never negative: a polygon's area either way round, a circle's, an N-gon's, or an
    // ellipse's (0 for the other conics).
    KRReal GetNumericValue() const override;
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override;
    void ComputeNumericExpression(SymExpression& expression, Corvane* engine, bool& success) override;
};

class ktPerimeterMeasure : public ktAreaPerimeterMeasure
{
public:
    using ktAreaPerimeterMeasure::ktAreaPerimeterMeasure;
    KT_ITEM_ROW_MEMBERS
    // A polygon's, a circle's or an N-gon's; 0 for the conics, whose perimeter the engine
    // does not give either.
    KRReal GetNumericValue() const override;
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override;
    void ComputeNumericExpression(SymExpression& expression, Corvane* engine, bool& success) override;
};
