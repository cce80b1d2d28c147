#include "output/apps/controls/HandleInputUIElements.h"

#include "output/apps/model/AppletGeometryPoint.h"

DraggablePointProportionalScalarUIElement::DraggablePointProportionalScalarUIElement(
    const SymScalar& scalar, const KRReal& value, const KRReal& minimum, const KRReal& maximum,
    AppletGeometryObject* handlePoint, AppletGeometryObject* path, AppletGeometryObject* secondPoint,
    const KRReal& pointSize)
    : InputScalarUIElement(scalar), handlePoint(dynamic_cast<AppletGeometryPoint*>(handlePoint)), path(path),
      secondPoint(secondPoint), pointSize(pointSize), value(value), minimum(minimum), maximum(maximum)
{
}

DragHandleInputUIElement::DragHandleInputUIElement(const SymVector& vector, const KRReal& pointSize,
                                                   const gobject* pointObject)
    : InputVectorUIElement(vector), pointObject(pointObject), pointSize(pointSize)
{
    kind = ElementKind::DragHandle;
}
