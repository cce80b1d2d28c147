#include "ui/modes/ktModeGeneratorBodies.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktUserNotifier.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktDirection.h"
#include "document/items/ktEquation.h"
#include "document/model/ktDoc.h"
#include "document/model/ktSelectionType.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "engine/solver/GraphObject.h"
#include "ui/drawing/vnAngleQuadrant.h"
#include "ui/view/ktDrawViewGenerators.h"

#include <string>
#include <vector>

namespace file_ktModeGeneratorBodies
{
using enum ktModeGeneratorBodies::NameKind;

using Handle = std::weak_ptr<ktItem>;

SymScalar FreshVariable(const KRName& name)
{
    return SymScalar(name, KRReal(0.0), false);
}

ktValue InDefaultUnit(const SymExpression& expression)
{
    return ktValue(expression, GetDefaultAngleMode() == 1 ? 1 : 0);
}

Handle Distance(ktDoc& document)
{
    Handle a;
    Handle b;
    if (!SelectionAllowsDistance(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    const ktValue value = ktModeGeneratorBodies::FreshScalarValue(document, DistanceNames);
    return value.HasExpression() ? document.AddDistanceConstraint(a, b, value) : Handle();
}

Handle Angle(ktDoc& document)
{
    Handle a;
    Handle b;
    if (!SelectionHasTwoLines(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    // Which of the four angles is meant: the one nearest the document's reference point that
    // no angle on the two lines takes yet; both sides forward when none is free.
    vnAngleQuadrant sides;
    (void)document.ChooseAngleQuadrant(a, b, document.GetReferencePoint(), sides, false);
    const ktValue value = ktModeGeneratorBodies::FreshScalarValue(document, AngleNames);
    return value.HasExpression() ? document.AddAngleConstraint(sides, a, b, value) : Handle();
}

Handle CircleRadius(ktDoc& document)
{
    Handle circle;
    if (!SelectionAllowsCircleRadius(document.GetSelectionSet()) || !document.GetSelectedItem(circle))
        return {};
    const ktValue value = ktModeGeneratorBodies::FreshScalarValue(document, RadiusNames);
    return value.HasExpression() ? document.AddCircleRadiusConstraint(circle, value) : Handle();
}

Handle Coordinate(ktDoc& document)
{
    Handle point;
    if (!SelectionAllowsCoordinate(document.GetSelectionSet()) || !document.GetSelectedItem(point))
        return {};
    const ktValue value = ktModeGeneratorBodies::FreshPairValue(document, CoordinateNames);
    return value.HasExpression() ? document.AddCoordinateConstraint(point, value) : Handle();
}

Handle Direction(ktDoc& document, int direction)
{
    Handle line;
    if (!SelectionAllowsDirection(document.GetSelectionSet()) || !document.GetSelectedItem(line))
        return {};
    const bool angle = direction == 1;
    const ktValue value = ktModeGeneratorBodies::FreshScalarValue(document, angle ? AngleNames : SlopeNames);
    if (!value.HasExpression())
        return {};
    return document.AddDirectionConstraint(line, angle ? ktDirectionKind::Direction : ktDirectionKind::Slope, value);
}

Handle VectorCoefficient(ktDoc& document)
{
    // Two points pass the test too, but only a single selected vector is read.
    Handle vector;
    if (!SelectionAllowsVectorCoefficient(document.GetSelectionSet()) || !document.GetSelectedItem(vector))
        return {};
    const ktValue value = ktModeGeneratorBodies::FreshPairValue(document, CoefficientNames);
    return value.HasExpression() ? document.AddCoefficientConstraint(vector, value) : Handle();
}

Handle PointProportion(ktDoc& document)
{
    Handle point;
    Handle carrier;
    if (!SelectionAllowsPointProportional(document.GetSelectionSet()) ||
        !document.GetSelectedPointAndOther(point, carrier))
        return {};
    const ktValue value = ktModeGeneratorBodies::FreshScalarValue(document, ProportionNames);
    return value.HasExpression() ? document.AddPointProportionality(carrier, point, value) : Handle();
}

Handle Equation(ktDoc& document, int implicit)
{
    Handle item;
    if (!SelectionAllowsEquationConstraint(document.GetSelectionSet()) || !document.GetSelectedItem(item))
        return {};
    // The general equation of the figure's kind, with fresh coefficients, for the user to
    // fill in; the edit takes only an implicit one.
    SymScalar equation;
    if (implicit == 1)
        equation = document.MakeGenericEquation(GetEquationTargetKind(item));
    const ktEquationForm form = implicit == 1 ? ktEquationForm::Implicit : ktEquationForm::Parametric;
    return document.AddEquationConstraint(item, form, InDefaultUnit(SymExpression(equation)));
}

Handle Congruence(ktDoc& document)
{
    if (!SelectionAllowsCongruenceConstraint(document.GetSelectionSet()))
        return {};
    Handle a;
    Handle b;
    Handle c;
    if (document.GetSelectedItems(a, b))
        return document.AddCongruenceConstraint(a, b, true);
    if (document.GetSelectedItems(a, b, c))
        return document.AddCongruenceConstraint(a, b, c, true);
    return {};
}

Handle Parallel(ktDoc& document)
{
    if (!SelectionAllowsParallelConstraint(document.GetSelectionSet()))
        return {};
    Handle a;
    Handle b;
    Handle c;
    if (document.GetSelectedItems(a, b))
        return document.AddParallelConstraint(a, b, true);
    if (document.GetSelectedItems(a, b, c))
        return document.AddParallelConstraint(a, b, c, true);
    return {};
}

Handle Perpendicular(ktDoc& document)
{
    Handle a;
    Handle b;
    if (!SelectionHasTwoLines(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    return document.AddPerpendicularConstraint(a, b);
}

Handle Tangency(ktDoc& document)
{
    Handle a;
    Handle b;
    if (!SelectionAllowsTangencyConstraint(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    return document.AddTangency(a, b, Handle());
}

Handle Incidence(ktDoc& document)
{
    Handle a;
    Handle b;
    if (!SelectionAllowsIncidence(document.GetSelectionSet()) || !document.GetSelectedItems(a, b))
        return {};
    const Handle made = document.AddIncidence(a, b);
    // The figure may hold the point on the object already (a point the conic was drawn
    // through, a crossing): the user asked for something, and hears why nothing was added.
    const std::shared_ptr<ktItem> first = a.lock();
    const std::shared_ptr<ktItem> second = b.lock();
    const KRGObject objectA = first ? first->GetEngineObject() : KRGObject();
    const KRGObject objectB = second ? second->GetEngineObject() : KRGObject();
    if (made.expired() && objectA && objectB && (objectA->lies_on(objectB.Get()) || objectB->lies_on(objectA.Get())))
        NotifyUser(wxGetTranslation("The point already lies on that object: the incidence holds without a new "
                                    "constraint."),
                   wxGetTranslation("Add Incidence"), wxOK | wxICON_INFORMATION);
    return made;
}
} // namespace file_ktModeGeneratorBodies

ktValue ktModeGeneratorBodies::FreshScalarValue(ktDoc& document, unsigned nameKind)
{
    Corvane* engine = document.GetEngine();
    if (!engine)
        return ktValue();
    const KRName name = engine->NewVariableName(nameKind, true);
    if (name.AsString().empty())
        return ktValue();
    return file_ktModeGeneratorBodies::InDefaultUnit(SymExpression(file_ktModeGeneratorBodies::FreshVariable(name)));
}

ktValue ktModeGeneratorBodies::FreshPairValue(ktDoc& document, unsigned arrayKind)
{
    Corvane* engine = document.GetEngine();
    if (!engine)
        return ktValue();
    std::vector<KRName> names;
    engine->NewVariableNameArray(arrayKind, names);
    if (names.size() < 2)
        return ktValue();
    const SymScalar x = file_ktModeGeneratorBodies::FreshVariable(names[0]);
    const SymScalar y = file_ktModeGeneratorBodies::FreshVariable(names[1]);
    // Coordinates are a point's, coefficients a vector's.
    if (arrayKind == file_ktModeGeneratorBodies::CoordinateNames)
        return file_ktModeGeneratorBodies::InDefaultUnit(SymExpression(SymPoint(x, y)));
    return file_ktModeGeneratorBodies::InDefaultUnit(SymExpression(SymVector(x, y)));
}

std::weak_ptr<ktItem> ktModeGeneratorBodies::Generate(ktDrawView::ItemGenerator& generator, ktDoc& document)
{
    namespace here = file_ktModeGeneratorBodies;
    using V = ktDrawView;
    ktDrawView::ItemGenerator* record = &generator;
    if (dynamic_cast<V::DistanceConstraintGenerator*>(record))
        return here::Distance(document);
    if (dynamic_cast<V::AngleConstraintGenerator*>(record))
        return here::Angle(document);
    if (dynamic_cast<V::CircleRadiusConstraintGenerator*>(record))
        return here::CircleRadius(document);
    if (dynamic_cast<V::CoordinateConstraintGenerator*>(record))
        return here::Coordinate(document);
    if (auto* direction = dynamic_cast<V::DirectionConstraintGenerator*>(record))
        return here::Direction(document, direction->direction);
    if (dynamic_cast<V::VectorCoefficientConstraintGenerator*>(record))
        return here::VectorCoefficient(document);
    if (dynamic_cast<V::PointProportionalGenerator*>(record))
        return here::PointProportion(document);
    if (auto* equation = dynamic_cast<V::EquationConstraintGenerator*>(record))
        return here::Equation(document, equation->implicit);
    if (dynamic_cast<V::CongruenceConstraintGenerator*>(record))
        return here::Congruence(document);
    if (dynamic_cast<V::ParallelConstraintGenerator*>(record))
        return here::Parallel(document);
    if (dynamic_cast<V::PerpendicularConstraintGenerator*>(record))
        return here::Perpendicular(document);
    if (dynamic_cast<V::TangencyConstraintGenerator*>(record))
        return here::Tangency(document);
    if (dynamic_cast<V::IncidenceConstraintGenerator*>(record))
        return here::Incidence(document);
    std::weak_ptr<ktItem> made;
    if (GenerateFromSelection(generator, document, made))
        return made;
    if (GenerateCurve(generator, document, made))
        return made;
    if (GenerateTransform(generator, document, made))
        return made;
    // A record without a body here is a command whose machinery is not built: the user hears
    // so, and nothing is made.
    NotifyCommandUnavailable();
    return {};
}

ktModeGeneratorBodies& GetModeGeneratorBodies()
{
    static ktModeGeneratorBodies bodies;
    return bodies;
}
