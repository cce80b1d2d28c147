// The generation driver's visits of the items that are not plain geometry: typeset formulas,
// pictures, the mechanics glyphs, the mechanics inputs and outputs, and the drag handles of
// the Java applet and Mathematica targets.
//
// A mechanics item's engine object is tested by its type code before any class-specific use,
// as the items themselves do: a document may leave an object of another kind behind an item.
// The mechanics inputs and outputs follow only coordinates that are lone variables, which the
// app can take as its own state.

#include "output/apps/model/ktAppletGeneratorVisitor.h"

#include "document/items/ktAppliedForce.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktExpression.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPoint.h"
#include "document/items/ktResizeableBox.h"
#include "document/items/ktViewTransform.h"
#include "document/model/ktDoc.h"
#include "engine/core/Builders.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/FormulaLayout.h"
#include "engine/core/RValue.h"
#include "engine/core/Simplification.h"
#include "engine/core/TypeCodes.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/geometry/SymVector.h"
#include "engine/mathlayout/SymMUIObject.h"
#include "engine/mechanics/FreeConstraint.h"
#include "engine/mechanics/MechanicsObject.h"
#include "engine/mechanics/MechanicsPointState.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/mechanics/PointForces.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/LineVertices.h"
#include "engine/symgeom/SymEdges.h"
#include "output/apps/model/AppIdentifiers.h"
#include "output/apps/model/AppletGeometryPicture.h"
#include "output/apps/model/AppletMathExpression.h"
#include "output/apps/model/AppletMechanics.h"
#include "output/apps/model/AppletModel.h"

namespace file_ktAppletGeneratorVisits
{
constexpr int kPointCode = 6;
constexpr int kInfiniteLineCode = 7;
constexpr int kVectorCode = 14;
constexpr int kPlaceholderCode = 39;

gobject* ObjectOfType(const KRGObject& object, int code)
{
    gobject* raw = object.Get();
    return raw && raw->type_code() == code ? raw : nullptr;
}

// The engine object of the item's parent when it has that type code.
gobject* ParentObjectOfType(ktAttachedItem& item, int index, int code)
{
    const std::shared_ptr<ktItem> parent = item.GetParent(index).lock();
    return parent ? ObjectOfType(parent->GetEngineObject(), code) : nullptr;
}

bool IsLoneVariable(const SymScalar& scalar)
{
    return scalar.Node() && scalar.Node()->TypeCode() == RVType::Variable;
}

// A point's two coordinates the app may take as its state: lone variables, and not the same.
bool AreTwoVariables(const SymScalar& x, const SymScalar& y)
{
    CanonicalComparison canonical;
    return IsLoneVariable(x) && IsLoneVariable(y) && x.Compare(y, canonical) != Order::Equal;
}

// The lone variable a value driven along its curve stands for, in degrees where the item
// offers it in degrees; false when the value is no lone variable.
bool DrivenVariable(const MechanicsPointState& state, SymScalar& variable, bool& degrees)
{
    if (!state.IsBoundToCurve() || !IsDrivenValueVariable(state.GetPoint(), degrees))
        return false;
    variable = state.GetParameter();
    if (!degrees)
        return true;
    variable = RadiansToDegrees(variable);
    if (const std::unique_ptr<SymExpressionObject> simplified(variable.Simplify(SimplifyOptions())); simplified)
        variable = simplified->AsScalar();
    return true;
}
} // namespace file_ktAppletGeneratorVisits

using namespace file_ktAppletGeneratorVisits;

void ktAppletGeneratorVisitor::AppendStyled(ktItem& item, AppletGeometryObject* object)
{
    if (!object)
        return;
    CopyItemStyle(item.GetDisplayProperties(), item.GetDisplayKind(), object);
    model->drawList.push_back(object);
}

s_point ktAppletGeneratorVisitor::ToAppWorld(const s_point& view) const
{
    return settings.view ? settings.view->ViewToWorld(view) : view;
}

void ktAppletGeneratorVisitor::VisitExpressionAnnotation(ktExpressionAnnotation& item, const std::weak_ptr<ktItem>&)
{
    const KRMUIObject formula = item.GetText();
    if (!model || !formula || !IsVisible(item))
        return;
    const s_point at = ToAppWorld(item.GetViewPosition(settings.view));
    AppletMathExpression* expression = model->AddMathExpression(
        at.x.value, at.y.value, formula->MakeSymbolicTwin(), ObjectOfType(item.GetEngineObject(), kPlaceholderCode));
    if (!expression)
        return;
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    const ktDisplayKind kind = item.GetDisplayKind();
    CopyItemStyle(properties, kind, expression);
    // The formula is written in the item's text colour and font.
    const wxColour text = properties.GetTextColour(kind);
    expression->lineRed = text.Red();
    expression->lineGreen = text.Green();
    expression->lineBlue = text.Blue();
    expression->font = MakeAppletFont(properties.GetTextFont(kind));
    model->drawList.push_back(expression);
}

void ktAppletGeneratorVisitor::VisitPicture(ktPicture& item, const std::weak_ptr<ktItem>&)
{
    if (!model || !item.HasImage() || !IsVisible(item))
        return;
    // The box's corners in view units, brought into step with its anchor as a paint does.
    const wxRealRect box = settings.view ? item.GetRect(*settings.view) : wxRealRect(item.x, item.y, item.width, item.height);
    const s_region region(ToAppWorld(s_point(box.x, box.y)),
                          ToAppWorld(s_point(box.x + box.width, box.y + box.height)));
    SymScalarAppletGeometryPicture* picture = model->AddPicture(
        item.GetImageData().ToStdWstring(), region, ObjectOfType(item.GetEngineObject(), kPlaceholderCode));
    if (!picture)
        return;
    picture->angle = item.GetDisplayProperties().GetAngleDegrees(item.GetDisplayKind());
    AppendStyled(item, picture);
}

void ktAppletGeneratorVisitor::VisitAppliedForce(ktAppliedForce& item, const std::weak_ptr<ktItem>&)
{
    MechanicsSystem* mechanics = document ? document->GetMechanicsSystem() : nullptr;
    gobject* force = item.GetEngineObject().Get();
    if (!model || !mechanics || !force || !IsVisible(item))
        return;
    const int code = force->type_code();
    if (code != mechanics_type::AppliedForce && code != mechanics_type::AppliedForceAlongVector &&
        code != mechanics_type::FrictionForce)
        return;
    // The point the force acts on: the parent point, or the start of the parent vector.
    gobject* point = ParentObjectOfType(item, 0, kPointCode);
    if (!point)
        if (auto* vector = dynamic_cast<gsegment*>(ParentObjectOfType(item, 0, kVectorCode)))
            point = vector->first_end();
    if (!point)
        return;
    const SymVector vector = static_cast<PointForce*>(force)->GetForce(mechanics->Settings());
    // A friction force's glyph shows whenever the figure does.
    AppendStyled(item, model->AddAppliedForce(code == mechanics_type::FrictionForce ? nullptr : force, point, vector));
}

void ktAppletGeneratorVisitor::VisitAppliedTorque(ktAppliedTorque& item, const std::weak_ptr<ktItem>&)
{
    gobject* torque = ObjectOfType(item.GetEngineObject(), mechanics_type::AppliedTorque);
    const std::shared_ptr<ktItem> parent = item.GetParent(0).lock();
    gobject* line = parent ? parent->GetEngineObject().as_line() : nullptr;
    if (!model || !torque || !line || !IsVisible(item))
        return;
    if (line->type_code() == kInfiniteLineCode)
        AppendStyled(item, model->AddLineTorque(torque, line));
    else
        AppendStyled(item, model->AddSegmentTorque(torque, line));
}

void ktAppletGeneratorVisitor::VisitMass(ktMass& item, const std::weak_ptr<ktItem>&)
{
    gobject* mass = ObjectOfType(item.GetEngineObject(), mechanics_type::MassObject);
    gobject* point = ParentObjectOfType(item, 0, kPointCode);
    if (model && mass && point && IsVisible(item))
        AppendStyled(item, model->AddMass(mass, point));
}

void ktAppletGeneratorVisitor::VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item,
                                                               const std::weak_ptr<ktItem>&)
{
    gobject* element = ObjectOfType(item.GetEngineObject(), mechanics_type::SpringDamperActuatorForceObject);
    gobject* first = ParentObjectOfType(item, 0, kPointCode);
    gobject* second = ParentObjectOfType(item, 1, kPointCode);
    if (model && element && first && second && IsVisible(item))
        AppendStyled(item, model->AddSpringDamperActuator(element, first, second));
}

void ktAppletGeneratorVisitor::VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item,
                                                                   const std::weak_ptr<ktItem>&)
{
    gobject* element =
        ObjectOfType(item.GetEngineObject(), mechanics_type::RotationalSpringDamperActuatorForceObject);
    if (model && element && IsVisible(item))
        AppendStyled(item, model->AddRotationalSpringDamperActuator(element));
}

void ktAppletGeneratorVisitor::VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>&)
{
    MechanicsSystem* mechanics = document ? document->GetMechanicsSystem() : nullptr;
    FreeConstraint* free = item.GetFreeConstraint();
    if (!model || !mechanics || !free)
        return;
    const MechanicsPointState state(free);
    // The acceleration as the item computes it, in its first form.
    const auto acceleration = [&] {
        ktValue value;
        bool computed = false;
        item.ComputeSymbolicValue(value, mechanics, computed, false);
        return value.GetExpression(0);
    };
    const SymVector& velocities = state.GetVelocityVariables();
    if (state.MovesInPlane())
    {
        if (!AreTwoVariables(state.GetX(), state.GetY()))
            return;
        const SymExpression result = acceleration();
        if (result.IsEmpty() || result.Object()->Kind() == SymKind::Scalar)
            return;
        const SymVector a = result.Object()->AsVector();
        model->AddFreeAccelerationOutput(state.GetX(), a.GetX(), StandaloneValueName(velocities.GetX()), false);
        model->AddFreeAccelerationOutput(state.GetY(), a.GetY(), StandaloneValueName(velocities.GetY()), false);
        return;
    }
    bool degrees = false;
    SymScalar parameter;
    if (!DrivenVariable(state, parameter, degrees))
        return;
    const SymExpression result = acceleration();
    if (result.IsEmpty() || result.Object()->Kind() != SymKind::Scalar)
        return;
    model->AddFreeAccelerationOutput(parameter, result.Object()->AsScalar(), StandaloneValueName(velocities.GetX()),
                                     degrees);
}

void ktAppletGeneratorVisitor::VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>&)
{
    gobject* driver = item.GetEngineObject().Get();
    if (!model || !driver)
        return;
    const int code = driver->type_code();
    if (code != mechanics_type::Motor && code != mechanics_type::AppliedVelocity)
        return;
    const MechanicsPointState state(static_cast<MechanicsObject*>(driver));
    // The velocity is kept in the driver's own variables and read from what the user gave.
    const SymVector& kept = state.GetVelocityVariables();
    const SymVector& velocity = state.GetVelocity();
    const SymVector& acceleration = state.GetAcceleration();
    if (code == mechanics_type::Motor)
    {
        bool degrees = false;
        SymScalar parameter;
        if (DrivenVariable(state, parameter, degrees))
            model->AddDefinedVelocityInput(parameter, kept.GetX(), velocity.GetX(), acceleration.GetX(), degrees);
        return;
    }
    if (!state.MovesInPlane() || !AreTwoVariables(state.GetX(), state.GetY()))
        return;
    model->AddDefinedVelocityInput(state.GetX(), kept.GetX(), velocity.GetX(), acceleration.GetX(), false);
    model->AddDefinedVelocityInput(state.GetY(), kept.GetY(), velocity.GetY(), acceleration.GetY(), false);
}

void ktAppletGeneratorVisitor::VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>&)
{
    const auto* coordinates =
        dynamic_cast<VectorSymEdge*>(ObjectOfType(item.GetEngineObject(), graph_type::gcoordinates));
    const std::shared_ptr<ktPoint> point = std::dynamic_pointer_cast<ktPoint>(item.GetParent(0).lock());
    gobject* enginePoint = point ? ObjectOfType(point->GetEngineObject(), kPointCode) : nullptr;
    if (!model || !coordinates || coordinates->ComponentCount() < 2 || !enginePoint || !IsVisible(*point))
        return;
    const SymScalar x = coordinates->GetComponent(0), y = coordinates->GetComponent(1);
    if (!AreTwoVariables(x, y))
        return;
    const KRReal handleSize(point->GetDisplayProperties().GetPointSize(point->GetDisplayKind()));
    model->AddDragHandleInput(SymVector(x, y), handleSize, enginePoint);
}
