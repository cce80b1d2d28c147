// The members of ktDoc that find labels, give items their visibility conditions, rename what
// labels show and set constraints aside.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktVisibilityCondition.h"
#include "document/evaluation/ktValue.h"
#include "document/items/ktLabel.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocVisitors.h"
#include "engine/core/KRName.h"
#include "engine/core/TypeCodes.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphObject.h"

// --- labels ---

void ktDoc::FindLabelForPointVisitor::VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle)
{
    if (done)
        return;
    const auto wanted = item_.lock();
    if (!wanted || item.LockParent(0) != wanted)
        return;
    found = std::static_pointer_cast<ktLabel>(handle.lock());
    done = true;
}

std::weak_ptr<ktLabel> ktDoc::FindLabelForPoint(const std::weak_ptr<ktItem>& item)
{
    FindLabelForPointVisitor visitor(item);
    WalkAll(visitor);
    return visitor.found;
}

// --- visibility conditions ---

void ktDoc::UpdateVisibilityCondition(const std::weak_ptr<ktItem>& item)
{
    const auto held = item.lock();
    if (!held)
        return;
    const KRGObject object = held->GetEngineObject();
    if (!object)
        return;
    Corvane* engine = GetEngine();
    if (!engine)
        return;
    const std::wstring condition =
        held->GetDisplayProperties().GetVisibleCondition(held->GetDisplayKind(), 0).ToStdWstring();
    if (condition.empty())
    {
        // The constant condition goes through the same path as any other, so the object's
        // condition is attached and the variables are marked changed; then it is switched off.
        engine->SetVisibilityCondition(object, SymScalar(1));
        engine->ClearVisibilityCondition(object);
    }
    else
    {
        SymScalar expression;
        if (!MakeVisibilityExpression(condition, expression))
            return;
        engine->SetVisibilityCondition(object, expression);
    }
    ResolveConstraints();
}

// --- item texts and names ---

void ktDoc::SetItemTextVisitor::VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>&)
{
    done = document_->RenameObject(item.GetFirstParentEngineObject(), text_, true);
}

void ktDoc::SetItemTextVisitor::VisitItem(ktItem&, const std::weak_ptr<ktItem>& handle)
{
    if (!document_)
        return;
    // The text is the whole value: a part number would pick one component of a mechanics
    // value and drop the rest of what was typed.
    document_->SetItemValue(handle, ktValue(text_, GetDefaultAngleMode()), -1, true);
}

bool ktDoc::SetItemText(const std::weak_ptr<ktItem>& item, const std::wstring& text, bool updateViews)
{
    const auto held = item.lock();
    if (!held)
        return false;
    SetItemTextVisitor visitor(this, text);
    held->Accept(visitor, item);
    if (updateViews)
        UpdateAllViews();
    return visitor.done;
}

bool ktDoc::RenameObject(const KRGObject& object, const std::wstring& text, bool allowTaken)
{
    if (!engine_ || !object)
        return false;
    const KRName name(text);
    if (object->name == name)
        return true;
    // Objects and variables share the names a user types: a label may not take a variable's.
    if (!allowTaken && (engine_->IsNameUsed(name) || engine_->IsVariableNameUsed(name) ||
                        variables_.GetEntries().count(text) != 0))
        return false;
    return engine_->RenameObject(object, name, allowTaken);
}

// --- constraints set aside ---

bool ktDoc::IsUnplannedConstraint(const std::weak_ptr<ktItem>& item) const
{
    const auto held = item.lock();
    if (!held || held->GetConstraintKind() == 0)
        return false;
    const KRGObject object = held->GetEngineObject();
    return object && !object->is_known();
}

bool ktDoc::IsObjectSuspended(const std::weak_ptr<ktItem>& item) const
{
    const KRGObject object = GetItemEngineObject(item);
    return object && engine_ && engine_->IsSetAside(object);
}

void ktDoc::SuspendObject(const std::weak_ptr<ktItem>& item)
{
    const KRGObject object = GetItemEngineObject(item);
    if (!object || !engine_)
        return;
    engine_->SetAside(object);
}

void ktDoc::EnableDisabledConstraints()
{
    if (engine_)
        engine_->BringBackAll();
}
