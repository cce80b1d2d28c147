#include "engine/mathlayout/KRMUIObjectList.h"

#include "engine/mathlayout/MUIString.h"

#include <algorithm>

KRMUIObjectList::~KRMUIObjectList()
{
    ReleaseCursor();
    DeleteAll();
}

void KRMUIObjectList::Append(const KRMUIObject& object)
{
    KRList::Append(new KRMUIObject(MUIString::OrEmpty(object)));
}

int KRMUIObjectList::MinOffsetY() const
{
    KRMUIObjectListIterator walk(*this);
    KRMUIObject* element = walk.First();
    if (element == nullptr)
        return 0;
    int smallest = (*element)->Box().dy;
    while ((element = walk.Next()) != nullptr)
        smallest = std::min(smallest, (*element)->Box().dy);
    return smallest;
}

void KRMUIObjectList::ShiftAll(int dx, int dy)
{
    KRMUIObjectListIterator walk(*this);
    for (KRMUIObject* element = walk.First(); element != nullptr; element = walk.Next())
    {
        MUIBox& box = (*element)->Box();
        box.dx += dx;
        box.dy += dy;
    }
}

void KRMUIObjectList::DeleteAll()
{
    while (!IsEmpty())
        delete static_cast<KRMUIObject*>(RemoveFirst());
}
