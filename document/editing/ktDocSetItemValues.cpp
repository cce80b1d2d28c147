// The members of ktDoc that give a valued item a new value typed in place: the entry
// ktDoc::SetItemValue with its checks and its visitor, and one named edit per kind of item.
//
// A value counts as changed when its text in the engine's input syntax with 15 significant
// digits differs from the current one, so that retyping what is shown records nothing. Values
// come from in-place editors: they were parsed by the typed-text door, and their shape is
// checked here (a scalar, or a point or vector where two components are wanted); a value of
// the wrong shape changes nothing.
//
// Some edits cannot change a constraint in place: an angle (its sides may change too), a
// function's or a curve's equation and a count are taken out and added again. When the engine
// refuses the new one, the old one is added back, so that the figure keeps the constraint the
// item stands for and nothing is recorded.

#include "document/display/ktDisplayDefaults.h"
#include "document/editing/ktDocEditInputs.h"
#include "document/editing/ktDocSetItemValueVisitor.h"
#include "document/evaluation/ktTextParsing.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktAngle.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDirection.h"
#include "document/items/ktDistance.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktTransform.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "engine/core/SymExpression.h"
#include "engine/core/Variables.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/BasicGeomObject.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymCurveEquations.h"
#include "ui/drawing/vnAngleQuadrant.h"

#include <wx/intl.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <string>

namespace file_ktDocSetItemValues
{
// The registered item behind the handle, with its engine object when that is of one of the
// kinds; both empty otherwise.
struct Target
{
    std::shared_ptr<ktItem> item;
    KRGObject object;
    explicit operator bool() const { return item && object; }
};

Target RegisteredTarget(ktDoc& document, const std::weak_ptr<ktItem>& handle, std::initializer_list<int> kinds)
{
    const std::shared_ptr<ktItem> item = handle.lock();
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!item || !items || !items->GetSharedHandle(item.get()))
        return {};
    const KRGObject object = item->GetEngineObject();
    if (!object)
        return {};
    for (const int kind : kinds)
        if (object->type_code() == kind)
            return {item, object};
    return {};
}

std::wstring Text(SymScalar value)
{
    return value.AsString(15);
}

// The current value of a one-valued edge, as the engine holds it.
SymScalar EdgeValue(const KRGObject& object)
{
    const auto* valued = dynamic_cast<const edge*>(object.Get());
    return valued ? SymbolicValueOf(*valued) : SymScalar();
}

// The new value's components when it is a point or a vector.
std::optional<std::pair<SymScalar, SymScalar>> Components(const SymExpression& value)
{
    SymScalar x, y;
    if (value.IsEmpty() || !SplitPointExpression(value, x, y))
        return std::nullopt;
    return std::make_pair(x, y);
}

// The common frame of the value edits: the plain bracket under the name, the item and its
// engine object of the kinds, the update suspension around the change; apply answers whether
// it changed the document. The views are refreshed when asked, and a change is one step.
bool RunValueEdit(ktDoc& document, const char* undoName, const std::weak_ptr<ktItem>& handle,
                  std::initializer_list<int> kinds, bool updateViews,
                  const std::function<bool(const Target&)>& apply)
{
    ktDocEditGuard bracket(&document, wxGetTranslation(undoName));
    bool changed = false;
    if (const Target target = RegisteredTarget(document, handle, kinds))
    {
        ktDocResolveConstraints suspension(&document);
        changed = apply(target);
    }
    if (updateViews)
        document.UpdateAllViews();
    if (changed)
    {
        document.Modify(true);
        bracket.unchanged = 0;
    }
    return changed;
}

// A scalar edit in place: the facade's setter, the item's object given again, results stale.
bool SetScalarInPlace(ktDoc& document, const Target& target, const SymExpression& value, const SymScalar& current,
                      const std::function<void(Corvane&, const SymScalar&)>& set)
{
    const SymScalar* scalar = ScalarIn(value);
    Corvane* engine = document.GetEngine();
    if (!scalar || !engine || Text(*scalar) == Text(current))
        return false;
    set(*engine, *scalar);
    target.item->SetEngineObject(target.object);
    document.InvalidateSymbolicResults();
    return true;
}

// A variable new to the figure reaches the document's list only with the edge that uses it;
// then it takes a full turn in degree mode.
void TakeAngleVariable(ktDoc& document, const SymScalar& angle)
{
    document.GetVariableContainer().Refresh();
    document.SetAngleVariableRange(angle);
}

// The count's number when it is one the engine takes: finite, 1 to the limit.
bool IsAcceptedCount(const SymScalar& count, int limit)
{
    const KRReal number = count.CachedValue();
    return ktEditInputIsFinite(number) && number.value >= 1.0 && number.value <= limit;
}
} // namespace file_ktDocSetItemValues

using namespace file_ktDocSetItemValues;

// --- the entry ---

bool ktDoc::SetItemValue(const std::weak_ptr<ktItem>& item, const ktValue& value, int part, bool updateViews)
{
    if (!value.HasExpression())
        return false;
    SetItemValueVisitor visitor(this, value, updateViews, part);
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held)
        return false;
    const bool constraint = held->GetConstraintKind() != 0;
    const bool expression = dynamic_cast<const ktExpression*>(held.get()) != nullptr;
    if (constraint || expression)
    {
        // A constraint may use no result name: it would tie the figure to its own outputs. An
        // expression may not use a compound measurement, which is no single number.
        ktResultMap measurements;
        ktResultMap expressions;
        CollectReferableResults(measurements, expressions, !constraint);
        for (const std::wstring& name : ExpressionVariableNames(value.GetExpression(0)))
            if (measurements.count(name) != 0 || (constraint && expressions.count(name) != 0))
                return false;
    }
    held->Accept(visitor, item);
    return visitor.handled;
}

// --- the visits ---

void ktDoc::SetItemValueVisitor::VisitAngleConstraint(ktAngleConstraint&, const std::weak_ptr<ktItem>& handle)
{
    Run(true, [&](const SymExpression& value) { document_->SetAngleConstraintValue(handle, value, updateViews_); });
}

void ktDoc::SetItemValueVisitor::VisitCircleRadiusConstraint(ktCircleRadiusConstraint&,
                                                             const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) {
        document_->SetCircleRadiusConstraintValue(handle, value, updateViews_);
    });
}

void ktDoc::SetItemValueVisitor::VisitCoordinateConstraint(ktCoordinateConstraint&,
                                                           const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) {
        document_->SetCoordinateConstraintValue(handle, value, updateViews_);
    });
}

void ktDoc::SetItemValueVisitor::VisitDilation(ktDilation&, const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) { document_->SetTransformValue(handle, value, updateViews_, true); });
}

void ktDoc::SetItemValueVisitor::VisitRotation(ktRotation&, const std::weak_ptr<ktItem>& handle)
{
    Run(true, [&](const SymExpression& value) { document_->SetTransformValue(handle, value, updateViews_, false); });
}

void ktDoc::SetItemValueVisitor::VisitDirectionConstraint(ktDirectionConstraint& item,
                                                          const std::weak_ptr<ktItem>& handle)
{
    Run(item.kind == ktDirectionKind::Direction, [&](const SymExpression& value) {
        document_->SetDirectionConstraintValue(handle, value, updateViews_);
    });
}

void ktDoc::SetItemValueVisitor::VisitDistanceConstraint(ktDistanceConstraint&, const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) {
        document_->SetDistanceConstraintValue(handle, value, updateViews_);
    });
}

void ktDoc::SetItemValueVisitor::VisitEquationConstraint(ktEquationConstraint&, const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) {
        document_->SetEquationConstraintValue(handle, value, updateViews_);
    });
}

void ktDoc::SetItemValueVisitor::VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item,
                                                                 const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) {
        document_->SetFunctionEquationConstraintValue(handle, value, item.GetFunctionKind(), updateViews_);
    });
}

void ktDoc::SetItemValueVisitor::VisitPointProportional(ktPointProportional&, const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) {
        document_->SetPointProportionalValue(handle, value, updateViews_);
    });
}

void ktDoc::SetItemValueVisitor::VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint&,
                                                                  const std::weak_ptr<ktItem>& handle)
{
    Run(false, [&](const SymExpression& value) { document_->SetCoefficientValue(handle, value, updateViews_); });
}

void ktDoc::SetItemValueVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&)
{
    if (!document_)
        return;
    const SymExpression value = value_.GetExpression(0);
    const SymExpression current = item.GetEnteredExpression();
    if (current.IsEmpty() || current.AsString(15) != value.AsString(15))
    {
        item.SetExpression(value);
        document_->Modify(true);
    }
    handled = true;
}

void ktDoc::SetItemValueVisitor::VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle)
{
    VisitCount(item, handle, true);
}

void ktDoc::SetItemValueVisitor::VisitCurveApproximation(ktCurveApproximation& item,
                                                         const std::weak_ptr<ktItem>& handle)
{
    VisitCount(item, handle, false);
}

void ktDoc::SetItemValueVisitor::VisitCount(ktPolyLineCollection& item, const std::weak_ptr<ktItem>& handle,
                                            bool ngon)
{
    if (!document_)
        return;
    const SymExpression value = ValueInMode(false);
    const SymScalar* count = ScalarIn(value);
    if (!count)
        return;
    SymScalar scalar = *count;
    // A symbol typed for the count starts at the count there is, so the figure keeps its shape.
    if (RVVariable::From(scalar.Node()))
        scalar.SetValue(item.GetCountValue());
    if (ngon)
        document_->SetNgonValue(handle, SymExpression(scalar), updateViews_);
    else
        document_->SetCurveApproximationValue(handle, SymExpression(scalar), updateViews_);
    handled = true;
}

// --- the edits changed in place ---

void ktDoc::SetDistanceConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                       bool updateViews)
{
    RunValueEdit(*this, "Set Distance Constraint Value", item, {graph_type::gdistance}, updateViews,
                 [&](const Target& target) {
                     return SetScalarInPlace(*this, target, value, EdgeValue(target.object),
                                             [&](Corvane& engine, const SymScalar& scalar) {
                                                 engine.SetConstraintValue(target.object, scalar);
                                             });
                 });
}

void ktDoc::SetCircleRadiusConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                           bool updateViews)
{
    RunValueEdit(*this, "Set Circle Radius Constraint Value", item, {graph_type::gradius}, updateViews,
                 [&](const Target& target) {
                     return SetScalarInPlace(*this, target, value, EdgeValue(target.object),
                                             [&](Corvane& engine, const SymScalar& scalar) {
                                                 engine.SetConstraintValue(target.object, scalar);
                                             });
                 });
}

void ktDoc::SetDirectionConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                        bool updateViews)
{
    RunValueEdit(*this, "Set Direction Constraint Value", item, {graph_type::gdirection}, updateViews,
                 [&](const Target& target) {
                     const auto* direction = dynamic_cast<const gdirection*>(target.object.Get());
                     const bool slope = direction && direction->IsSlopeDirection();
                     return SetScalarInPlace(*this, target, value, EdgeValue(target.object),
                                             [&](Corvane& engine, const SymScalar& scalar) {
                                                 engine.SetConstraintValue(target.object, scalar);
                                                 if (!slope)
                                                     TakeAngleVariable(*this, scalar);
                                             });
                 });
}

void ktDoc::SetPointProportionalValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                      bool updateViews)
{
    RunValueEdit(*this, "Set Point Proportional Value", item, {graph_type::ganimation, graph_type::gproportionalpoint},
                 updateViews, [&](const Target& target) {
                     ktResult current;
                     if (const auto* point = dynamic_cast<const ktPointProportional*>(target.item.get()))
                         point->GetValue(current);
                     const SymExpression shown = current.currentValue.GetExpression(0);
                     const SymScalar* number = ScalarIn(shown);
                     return SetScalarInPlace(*this, target, value, number ? *number : EdgeValue(target.object),
                                             [&](Corvane& engine, const SymScalar& scalar) {
                                                 engine.SetConstraintValue(target.object, scalar);
                                             });
                 });
}

void ktDoc::SetTransformValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews,
                              bool)
{
    RunValueEdit(*this, "Set Transform Value", item, {graph_type::grotation, graph_type::gdilatation}, updateViews,
                 [&](const Target& target) {
                     const auto* transform = dynamic_cast<const ktCentralTransform*>(target.item.get());
                     const SymScalar* scalar = ScalarIn(value);
                     Corvane* engine = GetEngine();
                     if (!transform || !scalar || !engine)
                         return false;
                     ktResult current;
                     transform->GetTransformValue(current);
                     if (current.currentValue.GetExpression(0).AsString(15) == Text(*scalar))
                         return false;
                     InvalidateSymbolicResults();
                     engine->SetTransformValue(target.object, *scalar);
                     target.item->SetEngineObject(target.object);
                     return true;
                 });
}

namespace file_ktDocSetItemValues
{
// The two vector-valued constraints: changed when the x or the y text differs.
bool SetVectorInPlace(ktDoc& document, const Target& target, const SymExpression& value, bool coordinates)
{
    const std::optional<std::pair<SymScalar, SymScalar>> wanted = Components(value);
    Corvane* engine = document.GetEngine();
    if (!wanted || !engine)
        return false;
    ktResult current;
    if (const auto* item = dynamic_cast<const ktCoordinateConstraint*>(target.item.get()))
        item->GetValue(current);
    else if (const auto* coefficients = dynamic_cast<const ktVectorCoefficientConstraint*>(target.item.get()))
        coefficients->GetValue(current);
    const std::optional<std::pair<SymScalar, SymScalar>> now = Components(current.currentValue.GetExpression(0));
    if (now && Text(now->first) == Text(wanted->first) && Text(now->second) == Text(wanted->second))
        return false;
    engine->SetVectorConstraintValue(target.object, SymVector(wanted->first, wanted->second));
    if (coordinates)
    {
        // A point given its coordinates cannot stay on a line that stands for an axis.
        const auto* edgeObject = dynamic_cast<const edge*>(target.object.Get());
        if (edgeObject && edgeObject->first_end)
            engine->RemoveConflictingIncidences(KRGObject(edgeObject->first_end), &document);
    }
    target.item->SetEngineObject(target.object);
    document.InvalidateSymbolicResults();
    return true;
}
} // namespace file_ktDocSetItemValues

void ktDoc::SetCoordinateConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                         bool updateViews)
{
    RunValueEdit(*this, "Set Coordinate Constraint Value", item, {graph_type::gcoordinates}, updateViews,
                 [&](const Target& target) { return SetVectorInPlace(*this, target, value, true); });
}

void ktDoc::SetCoefficientValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews)
{
    RunValueEdit(*this, "Set Coefficient Value", item, {graph_type::gvector_difference}, updateViews,
                 [&](const Target& target) { return SetVectorInPlace(*this, target, value, false); });
}

// --- the edits that replace the engine constraint ---

namespace file_ktDocSetItemValues
{
// Old edges go with no item told: the item stays and takes the new edge.
KRGObjectNotificationHandler& Silent()
{
    static KRGObjectNotificationHandler handler;
    return handler;
}

// Takes the old edge out and asks for the new one; when the engine refuses it, the old edge
// is asked for again. The item takes whichever edge stands; true only for the new one.
bool ReplaceEdge(ktDoc& document, const Target& target, const std::function<KRGObject(Corvane&)>& addNew,
                 const std::function<KRGObject(Corvane&)>& addOld)
{
    Corvane* engine = document.GetEngine();
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!engine || !items)
        return false;
    engine->RemoveObject(target.object, &Silent(), true);
    const KRGObject added = addNew(*engine);
    if (added && items->ChangeEngineObject(target.item, added))
    {
        document.InvalidateSymbolicResults();
        return true;
    }
    if (added)
        engine->RemoveObject(added, &Silent(), false);
    const KRGObject restored = addOld(*engine);
    if (!restored || !items->ChangeEngineObject(target.item, restored))
    {
        // Neither stands: the state before the bracket is the only sound one.
        document.MarkRollback();
    }
    return false;
}
} // namespace file_ktDocSetItemValues

bool ktDoc::SetAngleConstraint(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool firstSide,
                               bool secondSide, bool updateViews)
{
    return RunValueEdit(
        *this, "Set Angle Constraint Value", item, {graph_type::gangle}, updateViews, [&](const Target& target) {
            auto* angle = dynamic_cast<ktAngleConstraint*>(target.item.get());
            if (!angle)
                return false;
            const KRGObject first = angle->GetLineEngineObject(0);
            const KRGObject second = angle->GetLineEngineObject(1);
            if (!first || !second)
                return false;
            const SymScalar current = EdgeValue(target.object);
            bool currentFirst = true, currentSecond = true;
            angle->GetAngleSides(currentFirst, currentSecond);
            vnAngleQuadrant wanted;
            wanted.firstForward = firstSide;
            wanted.secondForward = secondSide;
            const bool sidesChanged = firstSide != currentFirst || secondSide != currentSecond;
            if (sidesChanged)
            {
                // Another angle item already stands for that angle.
                FindEquivalentAngleVisitor finder(this, wanted, first, second);
                WalkAll(finder);
                const std::shared_ptr<ktItem> found = finder.GetResult().lock();
                if (found && found != target.item)
                    return false;
            }
            SymScalar scalar = current;
            if (!value.IsEmpty())
            {
                const SymScalar* given = ScalarIn(value);
                if (!given)
                    return false;
                scalar = *given;
            }
            if (!sidesChanged && Text(scalar) == Text(current))
                return false;
            vnAngleQuadrant old;
            old.firstForward = currentFirst;
            old.secondForward = currentSecond;
            const auto add = [&](const vnAngleQuadrant& sides, const SymScalar& angleValue) {
                return [&, sides, angleValue](Corvane& engine) {
                    int sideA = 1, sideB = 1;
                    sides.GetLineSides(first.GetLine(), second.GetLine(), &sideA, &sideB);
                    return engine.AddAngle(first, second, angleValue, sideA, sideB, false);
                };
            };
            TakeAngleVariable(*this, scalar);
            if (!ReplaceEdge(*this, target, add(wanted, scalar), add(old, current)))
                return false;
            TakeAngleVariable(*this, scalar);
            if (sidesChanged)
                angle->ApplyTurn(wanted);
            return true;
        });
}

void ktDoc::SetAngleConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews)
{
    const auto angle = std::dynamic_pointer_cast<ktAngleConstraint>(item.lock());
    if (!angle)
        return;
    bool first = true, second = true;
    angle->GetAngleSides(first, second);
    SetAngleConstraint(item, value, first, second, updateViews);
}

bool ktDoc::SetAngleConstraintSides(const std::weak_ptr<ktItem>& item, bool firstSide, bool secondSide,
                                    bool updateViews)
{
    return SetAngleConstraint(item, SymExpression(), firstSide, secondSide, updateViews);
}

namespace file_ktDocSetItemValues
{
// Both spellings of the function's variable (x or X for a graph, t or T for a polar graph or
// a parametric curve: the user types one, the shown value has the other) stand for the
// curve's own variable. The rest is left to the edge, which binds its variables to the
// engine's when it is attached: the curve's own variable must stay the curve's node.
SymScalar InOwnVariable(SymScalar expression, const SymScalar& own, bool cartesian)
{
    if (!expression.Node() || !RVVariable::From(own.Node()))
        return expression;
    static const wchar_t* const graphSpellings[] = {L"x", L"X"};
    static const wchar_t* const curveSpellings[] = {L"t", L"T"};
    for (const wchar_t* spelling : cartesian ? graphSpellings : curveSpellings)
    {
        const SymScalar typed(KRName(spelling), KRReal(0.0), false);
        expression = expression.Substitute(typed, own, IntermediateVariables::Keep);
    }
    return expression;
}
} // namespace file_ktDocSetItemValues

void ktDoc::SetFunctionEquationConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                               int form, bool updateViews)
{
    constexpr int kParametricForm = 2;
    RunValueEdit(
        *this, "Set Function Equation Constraint Value", item, {graph_type::SymFunctionEquation,
                                                                graph_type::SymParametricEquations},
        updateViews, [&](const Target& target) {
            const auto* constraint = dynamic_cast<const ktFunctionEquationConstraint*>(target.item.get());
            const std::shared_ptr<ktItem> function = constraint ? constraint->LockParent(0) : nullptr;
            const auto* functionItem = dynamic_cast<const ktFunction*>(function.get());
            Corvane* engine = GetEngine();
            const KRGObject curve = functionItem ? functionItem->GetEngineObject() : KRGObject();
            if (!engine || !curve)
                return false;
            SymScalar own;
            functionItem->GetParameterVariable(own);
            if (form == kParametricForm)
            {
                const auto* old = dynamic_cast<const SymParametricEquations*>(target.object.Get());
                const std::optional<std::pair<SymScalar, SymScalar>> wanted = Components(value);
                if (!old || !wanted)
                    return false;
                const SymScalar x = InOwnVariable(wanted->first, own, false);
                const SymScalar y = InOwnVariable(wanted->second, own, false);
                if (Text(x) == Text(old->GetX()) && Text(y) == Text(old->GetY()))
                    return false;
                const SymScalar oldX = old->GetX(), oldY = old->GetY(), parameter = old->GetParameter();
                const auto add = [&](const SymScalar& a, const SymScalar& b) {
                    return [&, a, b](Corvane& e) {
                        bool added = false;
                        const KRGObject made = e.AddParametricEquations(curve, a, b, parameter, added);
                        return added ? made : KRGObject();
                    };
                };
                return ReplaceEdge(*this, target, add(x, y), add(oldX, oldY));
            }
            const auto* old = dynamic_cast<const SymFunctionEquation*>(target.object.Get());
            const SymScalar* wanted = ScalarIn(value);
            if (!old || !wanted)
                return false;
            const SymScalar scalar = InOwnVariable(*wanted, own, form == 0);
            if (Text(scalar) == Text(old->GetExpression()))
                return false;
            // The curve's own variable, as the adding edit gives it: the old edge's copy of it
            // is bound to the engine's variables and no longer the curve's node.
            const SymScalar oldExpression = InOwnVariable(old->GetExpression(), own, form == 0);
            const SymScalar variable = own;
            const auto add = [&](const SymScalar& expression) {
                return [&, expression](Corvane& e) {
                    bool added = false;
                    const KRGObject made = e.AddFunctionEquation(curve, expression, variable, added);
                    return added ? made : KRGObject();
                };
            };
            return ReplaceEdge(*this, target, add(scalar), add(oldExpression));
        });
}

bool ktDoc::SetFunctionCurveValues(const std::weak_ptr<ktItem>& function, const SymScalar& first,
                                   const SymScalar& second, const wxString& startText, const wxString& endText,
                                   bool updateViews)
{
    const bool rangeChanged = SetCurveParameters(function, wxString(), startText, endText, updateViews);
    const auto functionItem = std::dynamic_pointer_cast<ktFunction>(function.lock());
    std::weak_ptr<ktItem> found;
    if (!functionItem || !FindConstraintForFunction(function, found))
        return rangeChanged;
    const auto constraint = std::dynamic_pointer_cast<ktFunctionEquationConstraint>(found.lock());
    if (!constraint)
        return rangeChanged;
    const int kind = functionItem->GetFunctionKind();
    const SymExpression equation = kind == 2 ? SymExpression(SymVector(first, second)) : SymExpression(second);
    const gobject* before = constraint->GetEngineObject().Get();
    SetFunctionEquationConstraintValue(found, equation, kind, updateViews);
    // A changed equation is a new edge.
    const bool equationChanged = constraint->GetEngineObject().Get() != before;
    return rangeChanged || equationChanged;
}

void ktDoc::SetEquationConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                       bool updateViews)
{
    RunValueEdit(
        *this, "Set Equation Constraint Value", item,
        {graph_type::gcircle_equation, graph_type::gline_equation, graph_type::gellipse_equation}, updateViews,
        [&](const Target& target) {
            const auto* equation = dynamic_cast<const ktEquationConstraint*>(target.item.get());
            const SymScalar* scalar = ScalarIn(value);
            Corvane* engine = GetEngine();
            const auto* old = dynamic_cast<const edge*>(target.object.Get());
            if (!equation || equation->form != ktEquationForm::Implicit || !scalar || !engine || !old ||
                !old->first_end)
                return false;
            ktResult current;
            equation->GetValue(current);
            if (current.currentValue.GetExpression(0).AsString(15) == Text(*scalar))
                return false;
            const KRGObject curve(old->first_end);
            const ktEquationTargetKind family = GetEquationTargetKind(equation->LockParent(0));
            std::function<KRGObject(Corvane&, const SymScalar&)> add;
            int edgeKind = 0;
            bool valid = false;
            switch (family)
            {
            case ktEquationTargetKind::Circle:
                edgeKind = graph_type::gcircle_equation;
                valid = engine->IsCircleEquation(*scalar);
                add = [&](Corvane& e, const SymScalar& s) {
                    bool added = false;
                    return e.AddCircleEquation(curve, s, added);
                };
                break;
            case ktEquationTargetKind::Line:
                edgeKind = graph_type::gline_equation;
                valid = engine->IsLineEquation(*scalar);
                add = [&](Corvane& e, const SymScalar& s) {
                    bool added = false;
                    return e.AddLineEquation(curve, s, added, false);
                };
                break;
            case ktEquationTargetKind::CentralConic:
                edgeKind = graph_type::gellipse_equation;
                valid = engine->IsConicEquation(*scalar);
                add = [&](Corvane& e, const SymScalar& s) {
                    bool added = false;
                    return e.AddConicEquation(curve, s, added);
                };
                break;
            default:
                return false;
            }
            if (!valid || target.object->type_code() != edgeKind)
                return false;
            const SymExpression currentExpression = current.currentValue.GetExpression(0);
            const SymScalar* shown = ScalarIn(currentExpression);
            const SymScalar previous = shown ? *shown : EdgeValue(target.object);
            return ReplaceEdge(
                *this, target, [&](Corvane& e) { return add(e, *scalar); },
                [&](Corvane& e) { return add(e, previous); });
        });
}

namespace file_ktDocSetItemValues
{
// Puts the n-gon's corner points where the new count places them about the same centre and
// first corner, turning the way the corners turn now. Left where they were, they would be a
// figure the solver has to satisfy, and it could keep two of them and move the centre and the
// first corner instead: the n-gon would change its size and place with its count.
void PlaceCornersForCount(gobject& object, double count)
{
    auto* ngon = dynamic_cast<gngon*>(&object);
    if (!ngon || !ngon->centre() || !ngon->first_corner() || !(count >= 1))
        return;
    const s_point centre = ngon->centre()->point();
    const s_vector first = ngon->first_corner()->point() - centre;
    if (!first.x.IsFinite() || !first.y.IsFinite())
        return;
    double turn = 1.0;
    if (const gobject* second = ngon->find_point(1))
    {
        const s_vector next = second->point() - centre;
        if ((first.x * next.y - first.y * next.x).value < 0)
            turn = -1.0;
    }
    const double step = turn * 2.0 * std::numbers::pi / count;
    const std::int32_t highest = std::max(ngon->corner_count(), static_cast<std::int32_t>(count));
    for (std::int32_t index = 1; index < highest; ++index)
    {
        auto* corner = dynamic_cast<gbasic_geomobj*>(ngon->find_point(index));
        if (!corner || corner == ngon->first_corner())
            continue;
        const double angle = step * index;
        const s_vector turned(first.x * KRReal(std::cos(angle)) - first.y * KRReal(std::sin(angle)),
                              first.x * KRReal(std::sin(angle)) + first.y * KRReal(std::cos(angle)));
        corner->set_point(centre + turned);
    }
}

// The count edits: a new count constraint on the engine object, and the engine making or
// taking out the members the new count asks for.
bool ReplaceCount(ktDoc& document, const Target& target, const SymExpression& value, int limit)
{
    auto* collection = dynamic_cast<ktPolyLineCollection*>(target.item.get());
    const SymScalar* count = ScalarIn(value);
    Corvane* engine = document.GetEngine();
    if (!collection || !count || !engine || !IsAcceptedCount(*count, limit))
        return false;
    const SymScalar current = collection->GetCount();
    const bool sameNumber = current.CachedValue().value == count->CachedValue().value;
    if (sameNumber && Text(current) == Text(*count))
        return false;
    if (const KRGObject old = collection->GetCountEdge())
        engine->RemoveObject(old, &Silent(), true);
    bool added = false;
    const KRGObject edge = engine->AddCount(target.object, *count, added);
    // Only a new number moves the corners: the same number written another way (a variable
    // holding it) keeps the figure as it stands, so that reading a document twice gives it back
    // bit for bit.
    if (target.object && !sameNumber)
        PlaceCornersForCount(*target.object.Get(), count->CachedValue().value);
    document.NotifyBeforeRemoveItems({}, std::make_shared<ktDocEditGuard>(&document, wxString()));
    engine->ResolveConstraints();
    document.NotifyAfterRemoveItems();
    collection->SetCountEdge(edge, *count);
    document.InvalidateSymbolicResults();
    return true;
}
} // namespace file_ktDocSetItemValues

void ktDoc::SetNgonValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews)
{
    RunValueEdit(*this, "Set N-gon Value", item, {graph_type::gngon}, updateViews,
                 [&](const Target& target) { return ReplaceCount(*this, target, value, MaximumNgonCount); });
}

void ktDoc::SetCurveApproximationValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                       bool updateViews)
{
    RunValueEdit(*this, "Set Curve Approximation Value", item, {graph_type::gcurve_approximation}, updateViews,
                 [&](const Target& target) {
                     return ReplaceCount(*this, target, value, MaximumCurveApproximationCount);
                 });
}
