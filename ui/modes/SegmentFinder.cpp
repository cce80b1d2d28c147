#include "ui/modes/SegmentFinder.h"

#include "document/items/ktLine.h"

void SegmentFinder::VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle)
{
    const gobject* first = item.GetFirstPointObject();
    const gobject* second = item.GetSecondPointObject();
    if (!first || !second || ends_.count(first) == 0 || ends_.count(second) == 0)
        return;
    if (std::shared_ptr<ktItem> held = handle.lock())
        items_.push_back(std::move(held));
}
