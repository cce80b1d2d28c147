#include "document/items/ktAttachedItemBehavior.h"

#include "document/items/ktAttachedItem.h"

void ktAttachedItemBehavior::MoveBy(ktAttachedItem& item, const s_vector& displacement)
{
    const s_point position = GetPosition(item, 0) + displacement;
    SetPosition(item, position, 0);
}

void ktAttachedItemBehavior::Attach(ktAttachedItem& item)
{
    (void)item;
}

void ktAttachedItemBehavior::Reset() {}

void ktAttachedItemBehavior::ScaleBy(KRReal factor)
{
    (void)factor;
}

void ktAttachedItemBehavior::CopyStateFrom(std::shared_ptr<ktAttachedItemBehavior> other)
{
    other.reset();
}
