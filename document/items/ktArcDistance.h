#pragma once

// The arc-length items of an arc: a measurement of the arc's length (exact from the engine,
// or the engine curve's number in real mode) and an annotation with a free text. There is no
// arc-length constraint.
//
// They are distance items between the arc's two end points. On an arc made on a circle the
// label follows the arc itself (a curve placement on the arc, its only parent); on any other
// arc it is placed as a distance between the two end points, without the clamp that keeps a
// distance label beside its segment. An arc that is gone, or has no engine object, gives the
// ends (0, 0), an empty real value and no exact expression.

#include "document/items/ktAnnotation.h"
#include "document/items/ktDistance.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"

class ktArcDistance : public ktDistance
{
public:
    ktArcDistance() = default;
    ktArcDistance(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                  const std::weak_ptr<ktItem>& arc);
    wxString GetTypeName() const override;

    // 0 the arc's start point, 1 its end point.
    s_point GetEndLocation(int index) const override;
    // Whether the arc still exists and its engine object is the (non-empty) handle.
    bool IsArcEngineObject(const KRGObject& object) const;
    std::weak_ptr<ktItem> GetArc() const { return arc_; }

protected:
    // Parents and placement for the two points and the arc.
    void InstallArc(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                    const std::weak_ptr<ktItem>& arc);
    // Empty when the arc is gone or has none.
    KRGObject ArcEngineObject() const;

private:
    std::weak_ptr<ktItem> arc_;
};

class ktArcDistanceAnnotation : public ktAnnotationOf<ktArcDistance>
{
public:
    ktArcDistanceAnnotation() = default;
    ktArcDistanceAnnotation(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                            const std::weak_ptr<ktItem>& arc, const KRMUIObject& label);
    KT_ITEM_ROW_MEMBERS
    int GetSymbolicResultCount() const override { return 0; }
    void GetValue(ktResult& result) const override { result = ktResult(); }
};

class ktArcDistanceMeasure : public ktMeasurementOf<ktArcDistance>
{
public:
    ktArcDistanceMeasure() = default;
    ktArcDistanceMeasure(const ktMeasurementArguments& arguments, const std::weak_ptr<ktItem>& first,
                         const std::weak_ptr<ktItem>& second, const std::weak_ptr<ktItem>& arc, ktValueMode mode,
                         const std::optional<ktValue>& initialValue = std::nullopt);
    KT_ITEM_ROW_MEMBERS
    bool HasSymbolicResult() const override { return false; }
    bool IsMarkedMeasure() const override { return true; }
    // In real mode the engine curve's length, or nothing without the arc.
    void GetValue(ktResult& result) const override;
    // The engine curve's length; 0 without the arc.
    KRReal GetNumericValue() const override;
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override;

    // Run by the document's refresh of symbolic results in place of the mix-in's: in real
    // mode the engine's number becomes the complete result at once (false); otherwise the
    // exact length starts the job or waits as its input (true on success).
    bool Evaluate(Corvane* engine);
    // Runs this measure's own Evaluate.
    void RefreshIfApproximating(Corvane* engine) override;
};
