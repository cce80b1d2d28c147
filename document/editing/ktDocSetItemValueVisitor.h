#pragma once

// The visitor through which ktDoc::SetItemValue hands a typed value to the edit of the item's
// class: its constraint, transform, count and expression visits stand in
// ktDocSetItemValues.cpp, its mechanics visits in ktDocSetMechanicsValues.cpp.

#include "document/evaluation/ktValue.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"

#include <memory>
#include <utility>

class ktPolyLineCollection;
class ktSpringDamperActuator;

// Each visit sets the value's angle mode for its kind, calls the edit with the value's first
// form and sets handled; nothing happens without a document.
class ktDoc::SetItemValueVisitor : public ktItemVisitor
{
public:
    SetItemValueVisitor(ktDoc* document, ktValue value, bool updateViews, int part)
        : document_(document), value_(std::move(value)), updateViews_(updateViews), part_(part)
    {
    }

    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCurveApproximation(ktCurveApproximation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDilation(ktDilation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item,
                                         const std::weak_ptr<ktItem>& handle) override;
    void VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitRotation(ktRotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                          const std::weak_ptr<ktItem>& handle) override;
    // Straight items carry no value.
    void VisitLine(ktLine&, const std::weak_ptr<ktItem>&) override {}

    // The mechanics inputs (ktDocSetMechanicsValues.cpp).
    void VisitAppliedForce(ktAppliedForce& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAppliedTorque(ktAppliedTorque& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitMass(ktMass& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitMoment(ktMoment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item,
                                         const std::weak_ptr<ktItem>& handle) override;
    void VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item,
                                             const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>& handle) override;

    bool handled = false;

private:
    // The value in the mode (angle or not), as its first form.
    SymExpression ValueInMode(bool angle)
    {
        value_.SetMode(angle);
        return value_.GetExpression(0);
    }
    template <class Edit>
    void Run(bool angle, Edit edit)
    {
        if (!document_)
            return;
        edit(ValueInMode(angle));
        handled = true;
    }
    void VisitCount(ktPolyLineCollection& item, const std::weak_ptr<ktItem>& handle, bool ngon);
    void VisitSpringDamperActuator(ktSpringDamperActuator& item, const std::weak_ptr<ktItem>& handle);

    ktDoc* document_;
    ktValue value_;
    bool updateViews_;
    int part_;
};

