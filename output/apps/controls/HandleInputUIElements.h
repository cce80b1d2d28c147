#pragma once

// The inputs the app's user drags on the canvas: a point carried along a path, whose position
// is one variable (DraggablePointProportionalScalarUIElement), and a point whose two
// coordinates are two variables (DragHandleInputUIElement). The app objects and the engine
// object they refer to belong to the model and the figure and outlive the controls.

#include "output/apps/model/UIElement.h"

class AppletGeometryObject;
class AppletGeometryPoint;
class gobject;

class DraggablePointProportionalScalarUIElement : public InputScalarUIElement
{
public:
    // The range must hold the value (the model's factory widens it); a handle that is no app
    // point is kept as none.
    DraggablePointProportionalScalarUIElement(const SymScalar& scalar, const KRReal& value, const KRReal& minimum,
                                              const KRReal& maximum, AppletGeometryObject* handlePoint,
                                              AppletGeometryObject* path, AppletGeometryObject* secondPoint,
                                              const KRReal& pointSize);

    AppletGeometryPoint* handlePoint;
    // What the point moves on; with a point here, the segment to the second point.
    AppletGeometryObject* path;
    AppletGeometryObject* secondPoint;
    KRReal pointSize;
    KRReal value;
    KRReal minimum;
    KRReal maximum;
};

class DragHandleInputUIElement : public InputVectorUIElement
{
public:
    // Kind DragHandle. The engine point may be null.
    DragHandleInputUIElement(const SymVector& vector, const KRReal& pointSize, const gobject* pointObject);

    const gobject* DraggedPoint() const override { return pointObject; }

    const gobject* pointObject;
    KRReal pointSize;
};
