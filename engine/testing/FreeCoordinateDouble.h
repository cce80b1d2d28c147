#pragma once

// A minimal free coordinate for the mechanics system's tests: a symbolic point outside the
// solver's graph (two coordinates, its position exchanged directly, so that re-solving the
// figure leaves it alone) or a quantitative constraint's value (one), replaced by dummy
// variables while the system evaluates. Its equations are its solved accelerations as they
// come; its numeric forces are the point forces on its point less its masses times a unit
// trial acceleration.

#include "engine/core/KRList.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymbolicContext.h"

#include <string>

class FreeCoordinateDouble : public FreeConstraint
{
public:
    // A symbolic point, or a quantitative constraint.
    explicit FreeCoordinateDouble(const KRGObject& object) : object_(object) {}

    void Attach(VariableEngine&) override {}
    const gobject* FreeObject() const override { return object_.Get(); }
    bool IsPoint() const override { return Point() != nullptr; }

    void SubstituteDummies(MechanicsSystem& system, int index, SymScalarList& dummies) override
    {
        (void)system;
        const std::wstring k = std::to_wstring(index);
        if (SymBasicGeomObj* v = Point())
        {
            const s_point at = object_->point();
            dummies_ = {MechanicsSystem::MakeDummyVariable(k + L"x", at.x),
                        MechanicsSystem::MakeDummyVariable(k + L"y", at.y)};
            const SymPoint p = v->GetPoint();
            saved_ = {p.GetX(), p.GetY()};
            v->SetPoint(SymPoint(dummies_[0], dummies_[1]));
        }
        else
        {
            QuantitativeSymEdge* q = Quantity();
            dummies_ = {MechanicsSystem::MakeDummyVariable(k, q->GetNumericValue())};
            saved_ = {q->GetValue()};
            q->SetValue(dummies_[0]);
        }
        for (const SymScalar& dummy : dummies_)
            dummies.Append(dummy);
    }
    void ResetAccelerations() override
    {
        scalar_ = SymScalar(0);
        vector_ = SymVector(SymScalar(0), SymScalar(0));
        numericScalar_ = KRReal(0.0);
        numericVector_ = s_vector(KRReal(0.0), KRReal(0.0));
    }
    void ZeroTimeOffset(MechanicsSystem& system, SymScalarList& solutions) override
    {
        for (SymScalar& entry : solutions)
            entry = entry.Substitute(system.Settings().GetTimeOffsetSymbol(), SymScalar(0),
                                     IntermediateVariables::Keep);
    }
    void SubstituteSavedCoordinates(SymScalarList& solutions) override
    {
        for (SymScalar& entry : solutions)
            for (std::size_t i = 0; i < dummies_.size(); ++i)
                entry = entry.Substitute(dummies_[i], saved_[i], IntermediateVariables::Keep);
    }
    void TakeAccelerations(MechanicsSystem& system, SymScalarList& solutions) override
    {
        (void)system;
        SymScalar first, second;
        if (!solutions.PopFront(first))
            return;
        if (!IsPoint())
        {
            first.ReevaluateReals();
            scalar_ = first;
        }
        else if (solutions.PopFront(second))
        {
            first.ReevaluateReals();
            second.ReevaluateReals();
            vector_ = SymVector(first, second);
        }
    }
    void RestoreCoordinates(MechanicsSystem& system) override
    {
        (void)system;
        ++restores;
        if (saved_.empty())
            return;
        if (SymBasicGeomObj* v = Point())
            v->SetPoint(SymPoint(saved_[0], saved_[1]));
        else
            Quantity()->SetValue(saved_[0]);
        saved_.clear();
        dummies_.clear();
    }
    int BuildEquations(MechanicsSystem& system, const SymScalarList& solutions, int index, SymScalarList& equations,
                       SymScalarList& initialConditions) override
    {
        (void)system, (void)initialConditions;
        const int count = CoordinateCount();
        for (int i = 0; i < count; ++i)
            equations.Append(solutions.CopyAt(index + i));
        return count;
    }

    void AppendNumericForces(MechanicsSystem& system, std::vector<KRReal>& forces) override
    {
        if (!IsPoint())
        {
            forces.push_back(KRReal(0.0));
            return;
        }
        s_vector sum(KRReal(0.0), KRReal(0.0));
        KRReal mass(0.0);
        gob_list_iterator walk(system.Forces());
        while (gobject* each = walk.next())
        {
            auto* force = dynamic_cast<PointForce*>(each);
            if (!force || force->Point().Get() != object_.Get())
                continue;
            const s_vector f = force->GetNumericForce(system.Settings());
            sum = s_vector(sum.x + f.x, sum.y + f.y);
            if (auto* m = dynamic_cast<MassObject*>(force))
                mass = mass + system.Settings().NumericInertialValue(m->GetNumericValue());
        }
        forces.push_back(sum.x - mass * KRReal(step_[0]));
        forces.push_back(sum.y - mass * KRReal(step_[1]));
    }
    void StepNumericCoordinate(MechanicsSystem&, int component) override { step_[component] = 1.0; }
    void RestoreNumericCoordinate(MechanicsSystem&, int component) override { step_[component] = 0.0; }
    void TakeNumericAccelerations(MechanicsSystem&, const std::vector<KRReal>& numbers, int& counter) override
    {
        if (IsPoint())
            numericVector_ = s_vector(numbers[counter], numbers[counter + 1]);
        else
            numericScalar_ = numbers[counter];
        counter += CoordinateCount();
    }

    SymScalar ScalarAcceleration() const override { return scalar_; }
    SymVector VectorAcceleration() const override { return vector_; }
    KRReal NumericScalarAcceleration() const override { return numericScalar_; }
    s_vector NumericVectorAcceleration() const override { return numericVector_; }

    // The dummies while they stand in the figure.
    const std::vector<SymScalar>& Dummies() const { return dummies_; }
    int restores = 0;

private:
    SymBasicGeomObj* Point() const
    {
        return Quantity() ? nullptr : GetSymGeomObj(object_.Get());
    }
    QuantitativeSymEdge* Quantity() const { return dynamic_cast<QuantitativeSymEdge*>(object_.Get()); }

    KRGObject object_;
    std::vector<SymScalar> dummies_;
    std::vector<SymScalar> saved_;
    SymScalar scalar_{0};
    SymVector vector_{SymScalar(0), SymScalar(0)};
    KRReal numericScalar_{0.0};
    s_vector numericVector_{KRReal(0.0), KRReal(0.0)};
    double step_[2] = {0.0, 0.0};
};
