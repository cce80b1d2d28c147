#include "ui/modes/ktTransformModes.h"

#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/geometry/NumericRegion.h"
#include "engine/solver/CircVertices.h"
#include "ui/modes/ktDrawPointMode.h"
#include "ui/modes/ktLineModes.h"
#include "ui/modes/ktModeRegistry.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawViewGenerators.h"

#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/intl.h>

namespace file_ktTransformModes
{
template <class Item>
bool TargetIs(const std::shared_ptr<ktItemTarget>& target)
{
    const std::shared_ptr<ktItem> item = target ? target->item.lock() : nullptr;
    return dynamic_cast<Item*>(item.get()) != nullptr;
}

std::size_t ItemCount(ktDoc* document)
{
    return document && document->GetItemSet() ? document->GetItemSet()->GetItems().size() : 0;
}
} // namespace file_ktTransformModes

// --- the common part ---

ktDrawView::TransformMode::TransformMode(ktDrawView* view) : view_(view)
{
    if (ktDoc* document = view_ ? view_->GetDoc() : nullptr)
        objects_ = document->GetSelectionList();
}

ktDrawView::TransformMode::~TransformMode()
{
    CloseBracket();
}

void ktDrawView::TransformMode::CloseBracket()
{
    if (!bracket_)
        return;
    // A tool that made nothing (Esc before any pick) records nothing: its bracket keeps the
    // mark it opened with. Whatever it made, the axis drawn on the spot included, is one step.
    if (applied_ || file_ktTransformModes::ItemCount(document_) != itemsAtStart_)
        bracket_->unchanged = 0;
    bracket_.reset();
}

void ktDrawView::TransformMode::OpenBracket(const char* name)
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!document)
        return;
    document_ = document;
    itemsAtStart_ = file_ktTransformModes::ItemCount(document);
    bracket_ = std::make_shared<ktDocEditGuard>(document, wxGetTranslation(name));
}

bool ktDrawView::TransformMode::IsReady() const
{
    return view_ && view_->GetDoc() && view_->GetZoom();
}

void ktDrawView::TransformMode::Pop()
{
    if (view_ && view_->GetMode().get() == this)
        view_->PopMode();
}

std::weak_ptr<ktItem> ktDrawView::TransformMode::PickDefiningItem(wxMouseEvent& event)
{
    ktDoc* document = view_ ? view_->GetDoc() : nullptr;
    if (!document)
        return {};
    const std::shared_ptr<ktItemTarget> target = view_->PickTarget(event.GetPosition(), PickTolerance, 0);
    if (!target)
        return {};
    const std::weak_ptr<ktItem> item = target->item;
    if (IsDefiningItem(target))
    {
        target->SetSelected(true);
        document->ItemsChanged();
        UseDefiningItem(item);
        return item;
    }
    if (file_ktTransformModes::TargetIs<ktTransform>(target))
    {
        target->SetSelected(true);
        document->ItemsChanged();
        {
            // The images are resolved before the step is kept.
            ktDocResolveConstraints update(document);
            document->ApplyExistingTransform(objects_, item);
        }
        applied_ = true;
        // The call holds this mode: it goes when the call returns.
        Pop();
        view_->ClearSelectionAndResetMode();
        return item;
    }
    return {};
}

s_point ktDrawView::TransformMode::SnapPosition(wxMouseEvent& event, int snapFlags)
{
    ktZoom* zoom = view_ ? view_->GetZoom() : nullptr;
    if (!zoom || !view_->GetDoc())
        return s_point(0.0, 0.0);
    const s_point world = zoom->ScreenToWorld(event.GetPosition());
    const s_region region = zoom->PixelRegion(world, SnapSize);
    const wxPoint pixel = zoom->WorldToScreenPixel(world);
    // Collecting clears the selection; what the pointer snaps to is selected again.
    const std::vector<std::shared_ptr<ktItemTarget>> targets = view_->PickClosestTargets(pixel, SnapSize, 0);
    view_->SelectUnderRegion(targets, region, snapFlags);
    return view_->PlacePoint(targets, world, region, false);
}

void ktDrawView::TransformMode::OnUndo(wxCommandEvent&)
{
    // Closing the bracket then restores the state before the tool began, the half-drawn
    // defining item included.
    if (bracket_)
        bracket_->MarkRollback();
    Pop();
    if (view_)
        view_->RefreshCanvas();
}

void ktDrawView::TransformMode::CancelConstruction()
{
    Pop();
    if (ktDoc* document = view_ ? view_->GetDoc() : nullptr)
        document->ClearSelection();
    if (view_)
        view_->RefreshCanvas();
}

void ktDrawView::TransformMode::DrawOverlay(vnDC* dc, ktZoom* zoom)
{
    if (Mode* embedded = GetEmbeddedMode())
        embedded->DrawOverlay(dc, zoom);
}

const wxCursor* ktDrawView::TransformMode::GetCursor()
{
    return wxSTANDARD_CURSOR;
}

// --- reflection ---

ktDrawView::ReflectionMode::ReflectionMode(ktDrawView* view)
    : TransformMode(view), lineMode_(std::make_shared<DrawLineInfiniteMode>(view))
{
    OpenBracket("Add Reflection");
}

bool ktDrawView::ReflectionMode::IsDefiningItem(const std::shared_ptr<ktItemTarget>& target)
{
    return file_ktTransformModes::TargetIs<ktLine>(target);
}

void ktDrawView::ReflectionMode::UseDefiningItem(const std::weak_ptr<ktItem>& item)
{
    if (!view_)
        return;
    view_->ClearSelectionAndResetMode();
    ReflectionGenerator generator(item, objects_);
    view_->RunGenerator(generator);
    Pop();
    view_->ClearSelectionAndResetMode();
}

void ktDrawView::ReflectionMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!IsReady())
        return;
    if (drawing_)
    {
        lineMode_->OnMouseEvent(event);
        if (const std::weak_ptr<ktItem> line = lineMode_->GetNewLine(); !line.expired())
            UseDefiningItem(line);
        return;
    }
    (void)SnapPosition(event, SnapFlags);
    if (event.LeftDown() && PickDefiningItem(event).expired())
    {
        drawing_ = true;
        lineMode_->OnMouseEvent(event);
    }
}

bool ktDrawView::ReflectionMode::HasPointerOverlay()
{
    return lineMode_->HasPointerOverlay();
}

wxString ktDrawView::ReflectionMode::GetStatusText()
{
    return wxGetTranslation("Choose the axis of reflection");
}

const wxCursor* ktDrawView::ReflectionMode::GetCursor()
{
    return drawing_ ? wxCROSS_CURSOR : wxSTANDARD_CURSOR;
}

ktDrawView::Mode* ktDrawView::ReflectionMode::GetEmbeddedMode()
{
    return lineMode_.get();
}

// --- rotation and dilation ---

ktDrawView::RotationMode::RotationMode(ktDrawView* view) : RotationMode(view, "Add Rotation")
{
}

ktDrawView::RotationMode::RotationMode(ktDrawView* view, const char* bracketName)
    : TransformMode(view), pointMode_(std::make_shared<DrawPointMode>(view))
{
    OpenBracket(bracketName);
}

bool ktDrawView::RotationMode::IsDefiningItem(const std::shared_ptr<ktItemTarget>& target)
{
    return file_ktTransformModes::TargetIs<ktPoint>(target);
}

void ktDrawView::RotationMode::UseDefiningItem(const std::weak_ptr<ktItem>& item)
{
    if (item.expired() || !view_)
        return;
    view_->ClearSelectionAndResetMode();
    // Popped first: the new item's value editor opens over the mode below.
    Pop();
    GenerateTransform(item);
    view_->ClearSelectionAndResetMode();
}

void ktDrawView::RotationMode::GenerateTransform(const std::weak_ptr<ktItem>& centre)
{
    RotationGenerator generator(centre, objects_);
    RunAndEdit(generator);
}

void ktDrawView::RotationMode::RunAndEdit(RotationGenerator& generator)
{
    if (!view_)
        return;
    generator.openEditor = false;
    view_->RunGenerator(generator);
    CloseBracket();
    if (!generator.created.expired())
        view_->StartEditOnNewItem(generator.created, nullptr, true);
}

void ktDrawView::RotationMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!IsReady())
        return;
    (void)SnapPosition(event, GetSnapFlags());
    if (!event.LeftUp())
    {
        pointMode_->OnMouseEvent(event);
        return;
    }
    if (!PickDefiningItem(event).expired())
        return;
    pointMode_->OnMouseEvent(event);
    UseDefiningItem(pointMode_->GetLastPlaced());
}

wxString ktDrawView::RotationMode::GetStatusText()
{
    return wxGetTranslation("Choose the center of rotation");
}

const wxCursor* ktDrawView::RotationMode::GetCursor()
{
    return wxCROSS_CURSOR;
}

ktDrawView::Mode* ktDrawView::RotationMode::GetEmbeddedMode()
{
    return pointMode_.get();
}

ktDrawView::DilationMode::DilationMode(ktDrawView* view) : RotationMode(view, "Add Dilation")
{
}

void ktDrawView::DilationMode::GenerateTransform(const std::weak_ptr<ktItem>& centre)
{
    DilationGenerator generator(centre, objects_);
    RunAndEdit(generator);
}

wxString ktDrawView::DilationMode::GetStatusText()
{
    return wxGetTranslation("Choose the center of dilation");
}

// --- translation ---

ktDrawView::TranslationMode::TranslationMode(ktDrawView* view)
    : TransformMode(view), vectorMode_(std::make_shared<DrawVectorMode>(view))
{
    OpenBracket("Add Translation");
}

void ktDrawView::TranslationMode::PlacePoint(wxMouseEvent& event)
{
    if (drawing_)
        vectorMode_->PlacePoint(event);
}

void ktDrawView::TranslationMode::Finish(wxMouseEvent& event)
{
    if (drawing_)
        vectorMode_->Finish(event);
}

bool ktDrawView::TranslationMode::IsDefiningItem(const std::shared_ptr<ktItemTarget>& target)
{
    return file_ktTransformModes::TargetIs<ktVector>(target);
}

void ktDrawView::TranslationMode::UseDefiningItem(const std::weak_ptr<ktItem>& item)
{
    if (!view_)
        return;
    view_->ClearSelectionAndResetMode();
    TranslationGenerator generator(item, objects_);
    view_->RunGenerator(generator);
    Pop();
    view_->ClearSelectionAndResetMode();
}

void ktDrawView::TranslationMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!IsReady())
        return;
    if (drawing_)
    {
        vectorMode_->OnMouseEvent(event);
        const std::shared_ptr<ktItem> drawn = vectorMode_->GetLastSegment().lock();
        if (!drawn || drawn.get() == drawnBefore_)
            return;
        if (dynamic_cast<ktVector*>(drawn.get()))
            UseDefiningItem(drawn);
        else
        {
            // Not a vector: back to picking.
            drawing_ = false;
            drawnBefore_ = drawn.get();
        }
        return;
    }
    const s_point start = SnapPosition(event, SnapFlags);
    if (event.LeftDown() && PickDefiningItem(event).expired())
    {
        drawing_ = true;
        drawnBefore_ = vectorMode_->GetLastSegment().lock().get();
        // The vector starts where the pointer snapped.
        vectorMode_->SetCandidate(KRGObject(new gpoint(start)));
        vectorMode_->OnMouseEvent(event);
    }
}

bool ktDrawView::TranslationMode::HasPointerOverlay()
{
    return vectorMode_->HasPointerOverlay();
}

wxString ktDrawView::TranslationMode::GetStatusText()
{
    return wxGetTranslation("Choose the vector of translation");
}

const wxCursor* ktDrawView::TranslationMode::GetCursor()
{
    return vectorMode_->GetCursor();
}

ktDrawView::Mode* ktDrawView::TranslationMode::GetEmbeddedMode()
{
    return vectorMode_.get();
}

void RegisterTransformModes(ktModeRegistry& registry)
{
    registry.Register(ktDrawView::ReflectionMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::ReflectionMode>(&view);
    });
    registry.Register(ktDrawView::RotationMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::RotationMode>(&view);
    });
    registry.Register(ktDrawView::DilationMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::DilationMode>(&view);
    });
    registry.Register(ktDrawView::TranslationMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::TranslationMode>(&view);
    });
}
