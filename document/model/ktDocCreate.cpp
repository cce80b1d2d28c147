// The members of ktDoc that create items outside the edits, snap positions to objects, frame
// removals for the item managers, and the entry points of the app generators.

#include "document/model/ktDoc.h"

#include "document/display/ktUserNotifier.h"
#include "document/items/ktLabel.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "document/items/ktTransform.h"
#include "document/model/TransformObjectCreationHandler.h"
#include "document/model/ktDocAppGenerators.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktItemManager.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericRegion.h"

#include <wx/filename.h>

#include <cmath>
#include <utility>

namespace
{
// Below this the cross product of two lines' normals makes them parallel for snapping.
constexpr double parallelCrossProduct = 1e-6;
} // namespace

void ktDoc::AddItem(std::weak_ptr<ktItem>& result, const std::shared_ptr<ktItem>& item)
{
    result.reset();
    if (!itemSet_ || !item)
        return;
    itemSet_->Add(item);
    Modify(true);
    result = item;
}

void ktDoc::AddTransformedPoint(std::weak_ptr<ktItem>& result, const KRGObject& point,
                                const std::weak_ptr<ktItem>& source)
{
    result.reset();
    if (!itemSet_)
        return;
    auto image = std::make_shared<ktPoint>(point);
    itemSet_->Add(image);
    result = image;

    auto label = std::make_shared<ktLabel>();
    if (const auto sourceLabel = FindLabelForPoint(source).lock())
        label->SetDisplayProperties(sourceLabel->GetDisplayProperties());
    label->SetParent(image, 0);
    label->SetBehavior(std::make_shared<ktPointAttachment>());
    itemSet_->Add(label);
    Modify(true);
}

bool ktDoc::AddTransformItem(const std::shared_ptr<ktItem>& item, const KRGObject& transformation,
                             const std::vector<ktTransformEntry>& sources, const std::vector<ktTransformEntry>& images)
{
    if (!item || !itemSet_ || !transformManager ||
        !transformManager->AddImageRelations(*this, transformation, sources, images))
        return false;
    itemSet_->Add(item);
    return true;
}

void ktDoc::ApplyTransform(const KRGObject& transformation, const std::weak_ptr<ktItem>& item)
{
    const auto transform = std::dynamic_pointer_cast<ktTransform>(item.lock());
    if (!transform || !transformation)
        return;
    if (transform->GetEngineObject() != transformation)
    {
        // An item already in the set is found under its new object afterwards.
        const bool taken = itemSet_ && itemSet_->GetSharedHandle(transform.get())
                               ? itemSet_->ChangeEngineObject(transform, transformation)
                               : transform->SetEngineObject(transformation);
        if (!taken)
            return;
    }
    Corvane* engine = GetEngine();
    if (!engine)
        return;
    TransformObjectCreationHandler handler(this, transform);
    engine->TransformMarkedObjects(transformation, handler);
}

s_point ktDoc::GetSnappedPoint(const s_point& position, ktSnapMode mode, const KRGObject& first,
                               const KRGObject& second, const s_region& region) const
{
    switch (mode)
    {
    case ktSnapMode::Point:
    case ktSnapMode::Object:
    case ktSnapMode::Curve:
        if (first)
        {
            KRReal parameter(0.0);
            int status = 0;
            return first->project_point(position, parameter, status);
        }
        break;
    case ktSnapMode::Intersection:
        if (first && second)
        {
            const s_line a = first.GetLine();
            const s_line b = second.GetLine();
            const KRReal cross = a.normal.x * b.normal.y - a.normal.y * b.normal.x;
            // Coincident lines count as parallel too: they have no one crossing to snap to.
            if (!(fabs(cross) >= KRReal(parallelCrossProduct)))
                break;
            int flag = construction_flag::Found;
            const s_point crossing = intersect_lines(a, b, flag, position);
            if (flag == construction_flag::Found && region.contains(crossing))
                return crossing;
        }
        break;
    default:
        break;
    }
    return position;
}

void ktDoc::NotifyBeforeRemoveItems(const std::vector<std::weak_ptr<ktItem>>& items,
                                    const std::shared_ptr<ktDocEditGuard>& bracket)
{
    for (const auto& manager : managers_)
        manager->BeforeRemoveItems(*this, items, bracket);
}

void ktDoc::NotifyAfterRemoveItems()
{
    if (inAfterRemoval_)
    {
        // A manager that finishes a removal of its own while told of another: the outer
        // broadcast is still running.
        for (const auto& manager : managers_)
            manager->AfterRemoveItems(*this);
        return;
    }
    if (BroadcastAfterRemoval())
        RemoveSelectedItems();
}

bool ktDoc::BroadcastAfterRemoval()
{
    removalRequested_ = false;
    inAfterRemoval_ = true;
    for (const auto& manager : managers_)
        manager->AfterRemoveItems(*this);
    inAfterRemoval_ = false;
    return std::exchange(removalRequested_, false);
}

void ktDoc::RefreshEngineVariables()
{
    if (engine_)
        engine_->UpdateVariables(true);
}

bool ktDoc::IsNotXmlPath(const wxString& path)
{
    return wxFileName(path).GetExt().Lower() != "xml";
}

namespace
{
ktDocAppGenerators* registeredAppGenerators = nullptr;
} // namespace

void RegisterDocAppGenerators(ktDocAppGenerators* generators)
{
    registeredAppGenerators = generators;
}

ktDocAppGenerators* RegisteredDocAppGenerators()
{
    return registeredAppGenerators;
}

// One text of a registered generator; the user hears that the command is not available
// while none is registered.
static void RunAppGenerator(ktDoc& document, wxString& text, bool markModified,
                            std::wstring (ktDocAppGenerators::*generate)(ktDoc&))
{
    text.clear();
    if (!registeredAppGenerators)
        return NotifyCommandUnavailable();
    text = (registeredAppGenerators->*generate)(document);
    if (markModified)
        document.Modify(true);
}

void ktDoc::GenerateJavaApplet(wxString& text)
{
    RunAppGenerator(*this, text, true, &ktDocAppGenerators::GenerateJavaApplet);
}

void ktDoc::GenerateMathematicaApp(wxString& text)
{
    RunAppGenerator(*this, text, false, &ktDocAppGenerators::GenerateMathematicaApp);
}

void ktDoc::GenerateJavaScriptApp(wxString& program, wxString& head, wxString& tail, bool embed,
                                  const wxString& css, bool standalone)
{
    program.clear();
    head.clear();
    tail.clear();
    if (!registeredAppGenerators)
        return NotifyCommandUnavailable();
    std::wstring pageHead, pageTail;
    program = registeredAppGenerators->GenerateHtmlApp(*this, embed ? 1 : 0, css.ToStdWstring(), standalone ? 1 : 0,
                                                       pageHead, pageTail);
    head = pageHead;
    tail = pageTail;
    Modify(true);
}

void ktDoc::GenerateLuaApp(wxString& text)
{
    RunAppGenerator(*this, text, true, &ktDocAppGenerators::GenerateLuaApp);
}
