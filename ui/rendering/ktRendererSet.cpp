#include "ui/rendering/ktRendererSet.h"

#include "document/items/ktIncidence.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "ui/rendering/ktIncidenceImage.h"
#include "ui/rendering/ktLabelImage.h"
#include "ui/rendering/ktLineImages.h"
#include "ui/rendering/ktPointImage.h"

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
};
} // namespace

ktRendererSet::ktRendererSet(const ktRendererSetup& setup)
{
    for (const RendererRow& row : kRows)
        images_.emplace(std::type_index(row.itemClass), row.make(setup));
}

ktRendererSet::~ktRendererSet() = default;

ktItemImage* ktRendererSet::Find(const ktItem& item) const
{
    const std::type_info& itemClass = typeid(item);
    if (lastClass_ != nullptr && *lastClass_ == itemClass)
        return lastImage_;
    const auto found = images_.find(std::type_index(itemClass));
    lastImage_ = found == images_.end() ? nullptr : found->second.get();
    lastClass_ = &itemClass;
    return lastImage_;
}
