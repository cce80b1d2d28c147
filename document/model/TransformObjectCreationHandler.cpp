// The items made for the images of a transformation, paired with their sources.

#include "document/model/TransformObjectCreationHandler.h"

#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLine.h"
#include "document/items/ktPolygon.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/solver/PolygonVertices.h"
#include "engine/symgeom/SymParametricCurves.h"

namespace file_TransformObjectCreationHandler
{
// Whether the engine ties the image to the transformation by an image edge, so that the
// plan recomputes it from its source; images rebuilt from the images of their parts have
// none.
bool IsTiedByTransformation(const KRGObject& image, const KRGObject& transformation)
{
    return image && transformation && image->edge_of_type_to(transformation.Get(), graph_type::gimage) != nullptr;
}

int CountSides(const KRGObject& polygon)
{
    const auto* engine = polygon && polygon->type_code() == graph_type::gcurvilinear_polygon
                             ? static_cast<const gcurvilinear_polygon*>(polygon.Get())
                             : nullptr;
    if (!engine)
        return 0;
    int count = 0;
    gob_list_iterator walk(engine->sides);
    while (walk.next())
        ++count;
    return count;
}

// The curve's parameter range, when the image is one of the engine's parametric curves.
const SymGAbstractParametricCurve* ParametricImage(const KRGObject& image)
{
    return dynamic_cast<const SymGAbstractParametricCurve*>(image.Get());
}

std::shared_ptr<ktItem> MakeLocus(const KRGObject& image)
{
    const auto* curve = dynamic_cast<const SymGAbstractParametricCurve*>(image.as_locus());
    if (!curve)
        return nullptr;
    return std::make_shared<ktLocus>(image, curve->RangeStart(), curve->RangeEnd());
}

// A function graph, polar function or parametric curve image over the image's own range,
// marked as a transformed copy.
template <class Curve>
std::shared_ptr<ktItem> MakeCurveCopy(const KRGObject& image)
{
    const SymGAbstractParametricCurve* curve = ParametricImage(image);
    if (!curve)
        return nullptr;
    auto item = std::make_shared<Curve>(image, curve->RangeStart(), curve->RangeEnd());
    item->transformedCopy = true;
    return item;
}
} // namespace file_TransformObjectCreationHandler

using namespace file_TransformObjectCreationHandler;

TransformObjectCreationHandler::TransformObjectCreationHandler(ktDoc* document, std::weak_ptr<ktTransform> transform)
    : document_(document), transform_(std::move(transform))
{
}

void TransformObjectCreationHandler::created(const KRGObject& image, const KRGObject& source)
{
    const auto transform = transform_.lock();
    if (!document_ || !transform || !image)
        return;
    // A new application starts new lists; one that adds to recorded copies appends.
    if (transform->GetCopies().empty())
        transform->SetSources({});
    const std::shared_ptr<ktItem> sourceItem = document_->FindItemForObject(source, false).lock();
    const std::shared_ptr<ktItem> copy = MakeImageItem(image, source, sourceItem);
    if (sourceItem && copy)
        copy->SetDisplayProperties(sourceItem->GetDisplayProperties());
    transform->AppendPair(sourceItem, copy, IsTiedByTransformation(image, transform->GetEngineObject()));
}

std::shared_ptr<ktItem> TransformObjectCreationHandler::MakeImageItem(const KRGObject& image, const KRGObject& source,
                                                                      const std::shared_ptr<ktItem>& sourceItem)
{
    // Outlines go back behind the points just made for their defining points, so that the
    // points stay on top: a side's two ends take two steps each.
    constexpr int behindTwoPoints = 4;
    std::shared_ptr<ktItem> item;
    int stepsBack = 0;
    switch (image->type_code())
    {
    case graph_type::gpoint:
    {
        std::weak_ptr<ktItem> point;
        document_->AddTransformedPoint(point, image, sourceItem);
        return point.lock();
    }
    case graph_type::gcircle:
        item = std::make_shared<ktCircle>(image);
        stepsBack = behindTwoPoints;
        break;
    case graph_type::gline:
        item = std::make_shared<ktLineInfinite>(image);
        break;
    case graph_type::gcurvilinear_polygon:
        item = std::make_shared<ktPolygon>(image);
        stepsBack = 2 * CountSides(source);
        break;
    case graph_type::gsegment:
        item = std::make_shared<ktLineSegment>(image);
        stepsBack = behindTwoPoints;
        break;
    case graph_type::gvector:
        item = std::make_shared<ktVector>(image);
        stepsBack = behindTwoPoints;
        break;
    case graph_type::SymGFunction:
        item = MakeCurveCopy<ktCartesianFunction>(image);
        break;
    case graph_type::SymGPolarFunction:
    case graph_type::SymGParametricCurve:
    case graph_type::SymGDraggableParametricCurve:
        item = MakeCurveCopy<ktParametricCurve>(image);
        break;
    case graph_type::gcentral_conic:
    {
        const auto* sourceConic = dynamic_cast<const ktConic*>(sourceItem.get());
        if (!sourceConic)
            return nullptr;
        item = std::make_shared<ktConic>(image);
        stepsBack = behindTwoPoints + (sourceConic->GetConicType() == ktConicType::Parabola ? 0 : 2);
        break;
    }
    default:
        item = MakeLocus(image);
        break;
    }
    return item ? Register(item, stepsBack) : nullptr;
}

std::shared_ptr<ktItem> TransformObjectCreationHandler::Register(const std::shared_ptr<ktItem>& item, int stepsBack)
{
    std::weak_ptr<ktItem> added;
    document_->AddItem(added, item);
    if (added.expired())
        return nullptr;
    if (stepsBack > 0)
        document_->GetItemSet()->GetDrawOrder().MoveBy(item, -stepsBack);
    return item;
}
