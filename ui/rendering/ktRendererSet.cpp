#include "ui/rendering/ktRendererSet.h"

#include "document/items/ktAngle.h"
#include "document/items/ktAppliedForce.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktCircleRadius.h"
#include "document/items/ktCongruence.h"
#include "document/items/ktAreaPerimeterMeasure.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/items/ktDirection.h"
#include "document/items/ktEquation.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktExpression.h"
#include "document/items/ktFunction.h"
#include "document/items/ktFunctionEquation.h"
#include "document/items/ktGeometricConstraints.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktLabel.h"
#include "document/items/ktMath2D.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktLine.h"
#include "document/items/ktPerpendicular.h"
#include "document/items/ktPoint.h"
#include "document/items/ktTransform.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/items/ktDistance.h"
#include "document/items/ktResizeableBox.h"
#include "ui/rendering/ktAngleImage.h"
#include "ui/rendering/ktAppliedForceImage.h"
#include "ui/rendering/ktArcAndCircleImages.h"
#include "ui/rendering/ktConicImage.h"
#include "ui/rendering/ktArcDistanceImage.h"
#include "ui/rendering/ktCircleRadiusImage.h"
#include "ui/rendering/ktCongruenceImage.h"
#include "ui/rendering/ktCoordinateImage.h"
#include "ui/rendering/ktDilationImage.h"
#include "ui/rendering/ktDirectionImage.h"
#include "ui/rendering/ktEquationImage.h"
#include "ui/rendering/ktEnvelopeImage.h"
#include "ui/rendering/ktExpressionImages.h"
#include "ui/rendering/ktIncidenceImage.h"
#include "ui/rendering/ktMeasureSymbolImages.h"
#include "ui/rendering/ktLabelImage.h"
#include "ui/rendering/ktMassMomentImages.h"
#include "ui/rendering/ktMechanicsMeasureImage.h"
#include "ui/rendering/ktVelocityAccelerationImages.h"
#include "ui/rendering/ktSpringDamperActuatorImage.h"
#include "ui/rendering/ktLineCacheImages.h"
#include "ui/rendering/ktLineImages.h"
#include "ui/rendering/ktParallelImage.h"
#include "ui/rendering/ktPerpendicularImage.h"
#include "ui/rendering/ktPointImage.h"
#include "ui/rendering/ktReflectionImage.h"
#include "ui/rendering/ktTangencyImage.h"
#include "ui/rendering/ktPointProportionalImage.h"
#include "ui/rendering/ktPolygonImages.h"
#include "ui/rendering/ktDistanceImage.h"
#include "ui/rendering/ktPictureImage.h"
#include "ui/rendering/ktTableBoxImage.h"
#include "ui/rendering/ktTextImage.h"
#include "ui/rendering/ktLocusImage.h"
#include "ui/rendering/ktMath2DImage.h"
#include "ui/rendering/ktRotationTranslationImages.h"
#include "ui/rendering/ktVectorImages.h"

#include <typeinfo>

namespace
{
using MakeImage = std::unique_ptr<ktItemImage> (*)(const ktRendererSetup&);

struct RendererRow
{
    const std::type_info& itemClass;
    MakeImage make;
};

template <class Image>
std::unique_ptr<ktItemImage> Make(const ktRendererSetup& /*setup*/)
{
    return std::make_unique<Image>();
}

std::unique_ptr<ktItemImage> MakeAxisImage(const ktRendererSetup& setup)
{
    return std::make_unique<ktLineAxisImage>(setup.tickPainter);
}

// One row per item class.
const RendererRow kRows[] = {
    {typeid(ktPoint), Make<ktPointImage>},
    {typeid(ktLineInfinite), Make<ktLineInfiniteImage>},
    {typeid(ktLineAxis), MakeAxisImage},
    {typeid(ktLineSegment), Make<ktLineSegmentImage>},
    {typeid(ktLabel), Make<ktLabelImage>},
    {typeid(ktIncidence), Make<ktIncidenceImage>},
    {typeid(ktTempIncidence), Make<ktIncidenceImage>},
    {typeid(ktParallelAnnotation), Make<ktParallelAnnotationImage>},
    {typeid(ktParallelConstraint), Make<ktParallelConstraintImage>},
    {typeid(ktPerpendicularConstraint), Make<ktPerpendicularImage>},
    {typeid(ktPerpendicularAnnotation), Make<ktPerpendicularAnnotationImage>},
    {typeid(ktTangency), Make<ktTangencyImage>},
    {typeid(ktReflection), Make<ktReflectionImage>},
    {typeid(ktFunction), Make<ktFunctionImage>},
    {typeid(ktParametricCurve), Make<ktParametricCurveImage>},
    {typeid(ktPolygon), Make<ktPolygonImage>},
    {typeid(ktNgon), Make<ktNgonImage>},
    {typeid(ktCurveApproximation), Make<ktCurveApproximationImage>},
    {typeid(ktPointProportional), Make<ktPointProportionalImage>},
    {typeid(ktDistanceConstraint), Make<ktDistanceConstraintImage>},
    {typeid(ktDistanceMeasure), Make<ktDistanceMeasureImage>},
    {typeid(ktDistanceAnnotation), Make<ktDistanceAnnotationImage>},
    {typeid(ktConic), Make<ktConicImage>},
    {typeid(ktCircle), Make<ktCircleImage>},
    {typeid(ktArc), Make<ktArcImage>},
    {typeid(ktArcDistanceAnnotation), Make<ktArcDistanceAnnotationImage>},
    {typeid(ktArcDistanceMeasure), Make<ktArcDistanceMeasureImage>},
    {typeid(ktCircleRadiusAnnotation), Make<ktCircleRadiusAnnotationImage>},
    {typeid(ktCircleRadiusConstraint), Make<ktCircleRadiusConstraintImage>},
    {typeid(ktCircleRadiusMeasure), Make<ktCircleRadiusMeasureImage>},
    {typeid(ktCongruenceAnnotation), Make<ktCongruenceAnnotationImage>},
    {typeid(ktCongruenceConstraint), Make<ktCongruenceConstraintImage>},
    {typeid(ktAreaMeasure), Make<ktAreaPerimeterMeasureImage>},
    {typeid(ktCoordinateAnnotation), Make<ktCoordinateAnnotationImage>},
    {typeid(ktCoordinateConstraint), Make<ktCoordinateConstraintImage>},
    {typeid(ktCoordinateMeasure), Make<ktCoordinateMeasureImage>},
    {typeid(ktDifferentialEquation), Make<ktDifferentialEquationImage>},
    // The boxes.
    {typeid(ktPicture), Make<ktPictureImage>},
    {typeid(ktPlotBox), Make<ktPlotBoxImage>},
    {typeid(ktTableBox), Make<ktTableBoxImage>},
    {typeid(ktText), Make<ktTextImage>},
    // Mechanics inputs and outputs.
    {typeid(ktMass), Make<ktMassImage>},
    {typeid(ktMoment), Make<ktMomentImage>},
    {typeid(ktReactionForceMeasure), Make<ktMechanicsMeasureImage>},
    {typeid(ktResultantAcceleration), Make<ktResultantAccelerationImage>},
    {typeid(ktVelocityAcceleration), Make<ktVelocityAccelerationImage>},
    {typeid(ktVelocityAccelerationMeasure), Make<ktVelocityAccelerationMeasureImage>},
    {typeid(ktSpringDamperActuatorLinear), Make<ktSpringDamperActuatorImage>},
    {typeid(ktSpringDamperActuatorRotational), Make<ktSpringDamperActuatorRotationalImage>},
    {typeid(ktAngleAnnotation), Make<ktAngleAnnotationImage>},
    {typeid(ktAngleConstraint), Make<ktAngleConstraintImage>},
    {typeid(ktAngleMeasure), Make<ktAngleMeasureImage>},
    {typeid(ktDirectionAnnotation), Make<ktDirectionAnnotationImage>},
    {typeid(ktDirectionConstraint), Make<ktDirectionConstraintImage>},
    {typeid(ktDirectionMeasure), Make<ktDirectionMeasureImage>},
    {typeid(ktEquationConstraint), Make<ktEquationConstraintImage>},
    {typeid(ktEquationMeasure), Make<ktEquationMeasureImage>},
    {typeid(ktFunctionEquationConstraint), Make<ktFunctionEquationConstraintImage>},
    {typeid(ktAppliedForce), Make<ktAppliedForceImage>},
    {typeid(ktAppliedTorque), Make<ktAppliedTorqueImage>},
    {typeid(ktDilation), Make<ktDilationImage>},
    // Screen-placed formulas and the envelopes, edited through their dialogs.
    {typeid(ktExpressionAnnotation), Make<ktExpressionAnnotationImage>},
    {typeid(ktExpression), Make<ktExpressionImage>},
    {typeid(ktEnvelope), Make<ktEnvelopeImage>},
    // Loci, math items, vectors with their coefficients, rotations and translations.
    {typeid(ktLocus), Make<ktLocusImage>},
    {typeid(ktMath2D), Make<ktMath2DImage>},
    {typeid(ktVector), Make<ktVectorImage>},
    {typeid(ktVectorCoefficientMeasure), Make<ktVectorCoefficientMeasureImage>},
    {typeid(ktVectorCoefficientConstraint), Make<ktVectorCoefficientConstraintImage>},
    {typeid(ktVectorCoefficientAnnotation), Make<ktVectorCoefficientAnnotationImage>},
    {typeid(ktRotation), Make<ktRotationImage>},
    {typeid(ktTranslation), Make<ktTranslationImage>},
};

// Classes drawn by the very picture of another class, once that class has one.
struct SharedRow
{
    const std::type_info& itemClass;
    const std::type_info& drawnAs;
};

const SharedRow kSharedRows[] = {
    {typeid(ktCartesianFunction), typeid(ktFunction)},
    {typeid(ktPolarFunction), typeid(ktParametricCurve)},
    {typeid(ktSystemVariablePointProportional), typeid(ktPointProportional)},
    {typeid(ktPerimeterMeasure), typeid(ktAreaMeasure)},
    {typeid(ktPinReactionMeasure), typeid(ktReactionForceMeasure)},
    {typeid(ktFunctionEquationMeasure), typeid(ktEquationMeasure)},
    {typeid(ktCartesianFunctionEquationConstraint), typeid(ktFunctionEquationConstraint)},
    {typeid(ktPolarFunctionEquationConstraint), typeid(ktFunctionEquationConstraint)},
    {typeid(ktParametricFunctionEquationConstraint), typeid(ktFunctionEquationConstraint)},
};
} // namespace

ktRendererSet::ktRendererSet(const ktRendererSetup& setup)
{
    for (const RendererRow& row : kRows)
        Install(row.itemClass, row.make(setup));
}

ktRendererSet::~ktRendererSet() = default;

void ktRendererSet::Install(const std::type_info& itemClass, std::unique_ptr<ktItemImage> image)
{
    ktItemImage* const picture = image.get();
    if (image)
        owned_.push_back(std::move(image));
    const auto put = [this, picture](const std::type_info& drawn) {
        if (picture)
            images_[std::type_index(drawn)] = picture;
        else
            images_.erase(std::type_index(drawn));
    };
    put(itemClass);
    for (const SharedRow& row : kSharedRows)
        if (row.drawnAs == itemClass)
            put(row.itemClass);
    lastClass_ = nullptr;
    lastImage_ = nullptr;
}

ktItemImage* ktRendererSet::Find(const ktItem& item) const
{
    return FindClass(typeid(item));
}

ktItemImage* ktRendererSet::FindClass(const std::type_info& itemClass) const
{
    if (lastClass_ != nullptr && *lastClass_ == itemClass)
        return lastImage_;
    const auto found = images_.find(std::type_index(itemClass));
    lastImage_ = found == images_.end() ? nullptr : found->second;
    lastClass_ = &itemClass;
    return lastImage_;
}
