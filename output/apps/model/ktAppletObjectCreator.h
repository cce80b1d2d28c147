#pragma once

// Turns one geometric item of a document into its one app object: the item's engine object
// goes through the matching builder of the app model and the item's display style is copied
// onto the new object. The driver offers each visible geometric item a fresh creator and
// appends what it made to the draw list; an envelope offers one to each item it traces. Any
// item whose engine object is missing or of another kind, and every other item class, makes
// nothing. The creator lives on its caller's stack for one accept and owns nothing.

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktItemVisitor.h"

class AppletGeometryObject;
class AppletModel;
class ktLineCacheItem;

class ktAppletObjectCreator : public ktItemVisitor
{
public:
    explicit ktAppletObjectCreator(AppletModel* model) : model(model) {}

    // The style every created object but a point and a trace takes from its item: line colour,
    // width and style, fill colour, transparency and fill style of the item's display kind.
    static void CopyItemStyle(const ktDisplayProperties& properties, ktDisplayKind kind,
                              AppletGeometryObject* object);

    void VisitArc(ktArc& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineInfinite(ktLineInfinite& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle) override;

    AppletModel* model;
    // What the last visit made; null until one makes something.
    AppletGeometryObject* createdObject = nullptr;

private:
    // The builder's object with the item's style; null when the builder made none.
    void Styled(ktItem& item, AppletGeometryObject* object);
    // A curve item's curve: the builder, the style and the sample count of its cached samples.
    void CreateCurve(ktLineCacheItem& item, bool cartesian);
    void CreateSegment(ktLineSegment& item, int arrowPlacement);
};
