#pragma once

// The visitors of the conversions: a measurement switched between a symbolic and a real
// result, a valued constraint replaced by the measurement or the annotation of its quantity,
// a measurement replaced by the constraint of its quantity.
//
// No conversion changes an item in place. The old item is taken out of the document (the
// caller, or the visit itself, keeps it alive through its handle so that it can still be
// read), the ordinary adding edit of the target class makes the new item, and the new item
// inherits what should survive of the old one: its result name and settings, its
// display-property record, its label place. Each visit only reads its class's inputs and
// names its adding edit; the shared steps below carry the rest.
//
// Every visitor lives on the stack of one edit. ConvertMeasurementVisitor holds the undo
// step of its conversion and closes it when it goes, so whatever the edit does after the
// visit (refreshing results, attaching other items to the new measurement) belongs to the
// same step. A visitor made without a document does nothing. Main thread only.

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "engine/core/KRName.h"

#include <cstdint>
#include <memory>

class ktAttachedItemBehavior;
class ktDocEditGuard;

// Makes the same measurement with the other value mode: a symbolic one becomes real, a real
// one symbolic ("Convert to Real", "Convert to Symbolic").
class ktDoc::ConvertMeasurementVisitor : public ktItemVisitor
{
public:
    explicit ConvertMeasurementVisitor(ktDoc* document);
    ConvertMeasurementVisitor(const ConvertMeasurementVisitor&) = delete;
    ConvertMeasurementVisitor& operator=(const ConvertMeasurementVisitor&) = delete;
    ~ConvertMeasurementVisitor();

    // The new measurement; empty until a visit made one.
    std::weak_ptr<ktItem> GetResult() const { return newItem; }

    void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArcDistanceMeasure(ktArcDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;

    // The item's placement behaviour (the very object, not a copy) when it is an attached
    // item; empty otherwise, and for an item that is gone.
    static std::shared_ptr<ktAttachedItemBehavior> GetPlacement(const std::weak_ptr<ktItem>& item);
    // An attached new item takes the display properties, and its own behaviour the placement
    // state of the saved one, so its label stays where the old label was. Nothing for an
    // item that is gone or is not attached.
    static void ApplyStyleAndPlacement(const ktDisplayProperties& properties,
                                       const std::shared_ptr<ktAttachedItemBehavior>& placement,
                                       const std::weak_ptr<ktItem>& item);

    // The first half of every visit: chooses the new mode and the step's name from the old
    // item's value mode, opens the step, saves the old item's result settings under its result
    // names (to be kept), its display properties and its placement, then takes the old item,
    // and only it, out of the document. A two-result measurement saves its first result's
    // settings for both results, and is removed without the replacing flag. False, doing
    // nothing, without a document.
    bool Begin(ktItem& item, const std::weak_ptr<ktItem>& handle, bool twoResults = false);
    // The second half, once newItem is set: style and placement as saved; the new item's
    // result is evaluated at once when it is symbolic or its real number comes from the
    // symbolic result (the marked measures); the step is marked changed, so it is recorded
    // even when the adding edit gave back an existing item or none; the views update.
    void Finish();

    ktDoc* document;
    // The conversion's undo step, open from Begin until the last holder lets it go.
    std::shared_ptr<ktDocEditGuard> bracket;
    // The replacement, set from the adding edit's answer.
    std::weak_ptr<ktItem> newItem;
    // The old item's result names, which the new item keeps.
    KRName resultName;
    KRName secondResultName;
    // Chosen from the old item's value mode: a symbolic item becomes real.
    bool toReal = false;
    // The old item's result settings, named after its results, for the new item.
    ktResultSettings settings;
    ktResultSettings secondSettings;
    ktDisplayProperties displayProperties;
    std::shared_ptr<ktAttachedItemBehavior> placement;

private:
    // Begin, the adding edit, Finish.
    template <class AddEdit>
    void Convert(ktItem& item, const std::weak_ptr<ktItem>& handle, AddEdit add, bool twoResults = false);
    ktValueMode NewMode() const;
};

// Replaces a valued constraint by the measurement of the same quantity on the same items
// ("Convert Constraint to Measurement", "Relax item"); the caller has taken the constraint
// out. The measurement is named after the constraint's variable.
class ktDoc::AddEquivalentMeasurementVisitor : public ktItemVisitor
{
public:
    AddEquivalentMeasurementVisitor(ktDoc* document, ktValueMode valueMode) : document(document), valueMode(valueMode)
    {
    }

    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                          const std::weak_ptr<ktItem>& handle) override;

    // When both exist, the new item copies the old one's display properties (and, between
    // attached items on the same parents, its label place).
    static void CopyStyle(const std::weak_ptr<ktItem>& oldItem, const std::weak_ptr<ktItem>& newItem);
    // The application defaults, named after the old result's value when that is one variable
    // (or a vector or point of two variables of one base), shown in the figure with its name
    // and not in the output window.
    static void MakeResultSettings(ktResultSettings& settings, const ktResult& oldResult);

    ktDoc* document;
    // Of the measurement to make.
    ktValueMode valueMode;

private:
    template <class Constraint, class AddEdit>
    void Replace(Constraint& item, const std::weak_ptr<ktItem>& handle, AddEdit add);
};

// Replaces a symbolic measurement by the constraint of the same quantity, whose value is a
// fresh variable (or a general equation with fresh coefficients), so that the measured
// quantity becomes a parameter of the figure ("Convert Measurement to Constraint"); the caller
// has taken the measurement out.
class ktDoc::AddEquivalentConstraintVisitor : public ktItemVisitor
{
public:
    explicit AddEquivalentConstraintVisitor(ktDoc* document) : document(document) {}

    // The constraint made; empty until a visit made one.
    std::weak_ptr<ktItem> GetResult() const { return createdConstraint; }

    void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item, const std::weak_ptr<ktItem>& handle) override;

    // As AddEquivalentMeasurementVisitor::CopyStyle.
    static void CopyStyle(const std::weak_ptr<ktItem>& oldItem, const std::weak_ptr<ktItem>& newItem);

    // A variable, valued 0, of the first name of the engine's name kind not in use; empty
    // without an engine. It is no angle: the angle and direction edits mark their values.
    ktValue FreshScalar(unsigned nameKind) const;
    // The vector of the two variables, valued 0, of a fresh pair of the engine's array kind.
    ktValue FreshVector(unsigned arrayKind) const;

    ktDoc* document;
    std::weak_ptr<ktItem> createdConstraint;

private:
    template <class AddEdit>
    void Replace(const std::weak_ptr<ktItem>& handle, const ktValue& value, AddEdit add);
};

// Replaces a valued constraint by the annotation of the same quantity, labelled with the
// constraint's value ("Convert Constraint to Annotation"); the caller has taken the
// constraint out. The annotation keeps its own style and takes only the label place.
class ktDoc::AddEquivalentAnnotationVisitor : public ktItemVisitor
{
public:
    explicit AddEquivalentAnnotationVisitor(ktDoc* document) : document(document) {}

    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                          const std::weak_ptr<ktItem>& handle) override;

    // When both exist and are attached items, the new item's behaviour takes over the old
    // one's placement state; nothing else is copied.
    static void CopyPlacement(const std::weak_ptr<ktItem>& oldItem, const std::weak_ptr<ktItem>& newItem);

    ktDoc* document;

private:
    template <class Constraint, class AddEdit>
    void Replace(Constraint& item, const std::weak_ptr<ktItem>& handle, AddEdit add);
};

// Whether the visited item is a constraint that has an annotation of its quantity.
class CanConvertConstraintToAnnotationVisitor : public ktItemVisitor
{
public:
    void VisitAngleConstraint(ktAngleConstraint&, const std::weak_ptr<ktItem>&) override { convertible = true; }
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint&, const std::weak_ptr<ktItem>&) override
    {
        convertible = true;
    }
    void VisitCoordinateConstraint(ktCoordinateConstraint&, const std::weak_ptr<ktItem>&) override
    {
        convertible = true;
    }
    void VisitDirectionConstraint(ktDirectionConstraint&, const std::weak_ptr<ktItem>&) override
    {
        convertible = true;
    }
    void VisitDistanceConstraint(ktDistanceConstraint&, const std::weak_ptr<ktItem>&) override { convertible = true; }
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint&, const std::weak_ptr<ktItem>&) override
    {
        convertible = true;
    }

    bool convertible = false;
};
