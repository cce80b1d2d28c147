#include "document/model/ktItemManager.h"

std::weak_ptr<ktItem> ktItemManager::FindItemForObject(ktDoc&, const KRGObject&)
{
    return {};
}

void ktItemManager::OnSelectionCleared(ktDoc&)
{
}

void ktItemManager::BeforeRemoveItems(ktDoc&, const std::vector<std::weak_ptr<ktItem>>&,
                                      const std::shared_ptr<ktDocEditGuard>&)
{
}

void ktItemManager::OnItemRemoved(ktDoc&, const std::weak_ptr<ktItem>&)
{
}

void ktItemManager::AfterRemoveItems(ktDoc&)
{
}
