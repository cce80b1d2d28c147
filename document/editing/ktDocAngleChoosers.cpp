// The members of ktDoc that choose which of the four angles between two lines the user
// clicked, for the angle and angle-bisector commands.

#include "document/items/ktAngleAttachment.h"
#include "document/items/ktLine.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktSelectionType.h"

#include <cstdint>

namespace
{
// The two lines when the items are two straight lines with engine objects; else false.
bool ChooserLines(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                  std::shared_ptr<ktItem>& a, std::shared_ptr<ktItem>& b)
{
    a = first.lock();
    b = second.lock();
    if (!a || !b)
        return false;
    ktFindSelectionTypeVisitor visitor;
    a->Accept(visitor, a);
    b->Accept(visitor, b);
    ktSelectionType type;
    if (!visitor.Classify(type).Contains(ktSelectionCode::TwoLines))
        return false;
    return a->GetEngineObject() && b->GetEngineObject() && dynamic_cast<const ktLine*>(a.get()) &&
           dynamic_cast<const ktLine*>(b.get());
}

// The candidate nearest the click; quadrant i has the first flag bit 0 of i and the second
// flag bit 1, as the finders' masks count them. A taken quadrant is a candidate only when
// taken ones are allowed.
bool ChooseNearestQuadrant(const ktLine& a, const ktLine& b, const s_point& click, std::uint32_t taken,
                           bool allowTaken, vnAngleQuadrant& chosen)
{
    bool found = false;
    KRReal best(0.0);
    vnAngleQuadrant nearest;
    for (int index = 0; index < 4; ++index)
    {
        if (!allowTaken && (taken & (1u << index)) != 0)
            continue;
        vnAngleQuadrant quadrant;
        quadrant.firstForward = (index & 1) != 0;
        quadrant.secondForward = (index & 2) != 0;
        KRReal distance(0.0);
        if (!ktLineLineAngleAttachment(quadrant).GetClickDistance(a, b, click, distance))
            return false;
        if (!found || distance < best)
        {
            found = true;
            best = distance;
            nearest = quadrant;
        }
    }
    if (found)
        chosen = nearest;
    return found;
}
} // namespace

bool ktDoc::ChooseAngleQuadrant(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                const s_point& click, vnAngleQuadrant& quadrant, bool allowUsed)
{
    std::shared_ptr<ktItem> a, b;
    if (!ChooserLines(first, second, a, b))
        return false;
    FindEquivalentAngleVisitor finder(this, a->GetEngineObject(), b->GetEngineObject());
    WalkAll(finder);
    return ChooseNearestQuadrant(static_cast<const ktLine&>(*a), static_cast<const ktLine&>(*b), click,
                                 finder.GetQuadrantMask(), allowUsed, quadrant);
}

bool ktDoc::ChooseAngleBisectorQuadrant(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                        const s_point& click, vnAngleQuadrant& quadrant)
{
    std::shared_ptr<ktItem> a, b;
    if (!ChooserLines(first, second, a, b))
        return false;
    FindEquivalentAngleBisectorConstraintVisitor finder(this, a->GetEngineObject(), b->GetEngineObject(),
                                                        KRGObject());
    WalkAll(finder);
    return ChooseNearestQuadrant(static_cast<const ktLine&>(*a), static_cast<const ktLine&>(*b), click,
                                 finder.GetQuadrantMask(), false, quadrant);
}
