// The members of ktDrawView that build or transform geometry from the selection without a
// record of their own: the transformation tools' commands, the area under an arc, the
// free-constraint switch, the mechanics entries' states and the view's answer to a
// transformation of the whole model.

#include "document/items/ktFunction.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/model/ktCommandAvailability.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocEvents.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"
#include "ui/view/ktDrawViewGenerators.h"
#include "ui/view/ktDrawViewScaleVisitors.h"
#include "ui/view/ktModeFactory.h"

#include <wx/xrc/xmlres.h>

#include <cmath>
#include <cstring>
#include <string>

namespace file_ktDrawViewConstruct
{
// The drawing-order operation that sends the selection to the back (ktDoc::Arrange).
constexpr int kSendToBack = 2;
// A code of the selection's classification that bars the velocity input; the classification
// has no name for it.
constexpr std::int32_t kNoVelocityInput = 48;

// What enables one mechanics entry: the selection test and, for the inputs, the test of the
// document's availability set (-1 none).
struct MechanicsRow
{
    const char* command;
    bool (*selection)(const ktSelectionType& type);
    int availability;
};

bool AppliedForce(const ktSelectionType& t)
{
    return t.Contains(ktSelectionCode::OneVector) || t.Contains(ktSelectionCode::OnePoint);
}
bool OnePoint(const ktSelectionType& t)
{
    return t.Contains(ktSelectionCode::OnePoint);
}
bool OneStraightLine(const ktSelectionType& t)
{
    return t.Contains(ktSelectionCode::OneStraightLine);
}
bool TwoPointsOrLines(const ktSelectionType& t)
{
    return t.Contains(ktSelectionCode::TwoPoints) || t.Contains(ktSelectionCode::TwoLines);
}
bool OneDrivenConstraint(const ktSelectionType& t)
{
    return t.Contains(ktSelectionCode::OneLengthConstraint) || t.Contains(ktSelectionCode::OneCoordinateConstraint) ||
           t.Contains(ktSelectionCode::OneAngularConstraint);
}
bool VelocityInput(const ktSelectionType& t)
{
    return OneDrivenConstraint(t) && !t.Contains(kNoVelocityInput);
}
bool PinReaction(const ktSelectionType& t)
{
    return t.Contains(ktSelectionCode::PointAndLine) || t.Contains(ktSelectionCode::PointAndPolygon);
}
bool ResultantAcceleration(const ktSelectionType& t)
{
    return OneDrivenConstraint(t) && !t.Contains(ktSelectionCode::OneEquation);
}
bool ReactionForce(const ktSelectionType& t)
{
    return OneDrivenConstraint(t) || t.Contains(ktSelectionCode::OneIncidence);
}

const MechanicsRow kMechanicsRows[] = {
    {"MECHANICS_APPLIED_FORCE", AppliedForce, -1},
    {"MECHANICS_FRICTION", OnePoint, -1},
    {"MECHANICS_APPLIED_TORQUE", OneStraightLine, ktCommandTest::AppliedTorque},
    {"MECHANICS_MASS", OnePoint, ktCommandTest::Mass},
    {"MECHANICS_MOMENT", OneStraightLine, ktCommandTest::Moment},
    {"MECHANICS_SPRING_DAMPER_ACTUATOR", TwoPointsOrLines, ktCommandTest::SpringDamperActuator},
    {"MECHANICS_SPRING", TwoPointsOrLines, ktCommandTest::SpringDamperActuator},
    {"MECHANICS_DAMPER", TwoPointsOrLines, ktCommandTest::SpringDamperActuator},
    {"MECHANICS_ACTUATOR", TwoPointsOrLines, ktCommandTest::SpringDamperActuator},
    {"MECHANICS_VELOCITY_ACCELERATION", VelocityInput, ktCommandTest::VelocityAcceleration},
    {"MECHANICS_VELOCITY_ACCELERATION_SYMBOLIC", SelectionAllowsVelocityAcceleration, -1},
    {"MECHANICS_VELOCITY_ACCELERATION_REAL", SelectionAllowsVelocityAcceleration, -1},
    {"MECHANICS_PIN_REACTION_SYMBOLIC", PinReaction, -1},
    {"MECHANICS_PIN_REACTION_REAL", PinReaction, -1},
    {"MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC", ResultantAcceleration, -1},
    {"MECHANICS_RESULTANT_ACCELERATION_REAL", ResultantAcceleration, -1},
    {"MECHANICS_REACTION_FORCE_SYMBOLIC", ReactionForce, -1},
    {"MECHANICS_REACTION_FORCE_REAL", ReactionForce, -1},
};

const MechanicsRow* FindMechanicsRow(int id)
{
    for (const MechanicsRow& row : kMechanicsRows)
        if (wxXmlResource::GetXRCID(row.command) == id)
            return &row;
    return nullptr;
}

std::size_t ItemCount(ktDoc& document)
{
    return document.GetItemSet() ? document.GetItemSet()->GetItems().size() : 0;
}

// Puts the tool's mode, holding the selection, over the current one; the selection is cleared
// only after the mode took it.
void PushTransformMode(ktDrawView& view, int kind)
{
    if (!view.GetDoc())
        return;
    std::shared_ptr<ktDrawView::Mode> mode = GetModeFactory().CreateTransformMode(view, kind);
    if (!mode)
        return;
    view.ClearSelectionAndResetMode();
    view.PushMode(std::move(mode));
}
} // namespace file_ktDrawViewConstruct

void ktDrawView::AddConstructCommands(std::vector<CommandEntry>& list)
{
    const auto add = [&list](const char* command, int events, CommandHandler handler, UpdateRule update) {
        MergeCommandEntry(list, CommandEntry{command, 0, events, handler, update});
    };
    const int both = MenuCommand | ButtonCommand;
    // The selection decides about the four tools through the availability set.
    add("CONSTRUCT_DILATION", both, &ktDrawView::OnConstructDilation, nullptr);
    add("CONSTRUCT_REFLECTION", both, &ktDrawView::OnConstructReflection, nullptr);
    add("CONSTRUCT_ROTATION", both, &ktDrawView::OnConstructRotation, nullptr);
    add("CONSTRUCT_TRANSLATION", both, &ktDrawView::OnConstructTranslation, nullptr);
    add("CONSTRUCT_AREA_UNDER_ARC", both, &ktDrawView::OnConstructAreaUnderArc,
        &ktDrawView::OnUpdateConstructAreaUnderArc);
    add("EDIT_FREE_CONSTRAINT", MenuCommand, &ktDrawView::OnFreeConstraint, &ktDrawView::OnUpdateFreeConstraint);
    for (const file_ktDrawViewConstruct::MechanicsRow& row : file_ktDrawViewConstruct::kMechanicsRows)
        add(row.command, both, nullptr, &ktDrawView::OnUpdateMechanicsCommand);
}

// --- the transformation tools ---

void ktDrawView::OnConstructDilation(wxCommandEvent&)
{
    file_ktDrawViewConstruct::PushTransformMode(*this, DilationModeKind);
}

void ktDrawView::OnConstructReflection(wxCommandEvent&)
{
    file_ktDrawViewConstruct::PushTransformMode(*this, ReflectionModeKind);
}

void ktDrawView::OnConstructRotation(wxCommandEvent&)
{
    file_ktDrawViewConstruct::PushTransformMode(*this, RotationModeKind);
}

void ktDrawView::OnConstructTranslation(wxCommandEvent&)
{
    file_ktDrawViewConstruct::PushTransformMode(*this, TranslationModeKind);
}

// --- the area under an arc ---

bool ktDrawView::ConstructAreaUnderArc(bool testOnly)
{
    ktDoc* document = GetDoc();
    if (!document)
        return false;
    const auto arc = std::dynamic_pointer_cast<ktArc>(document->GetSingleSelectedItem().lock());
    if (!arc)
        return false;
    // Only an ordinary graph y = f(x): a transformed copy's image need not be one.
    const auto function = std::dynamic_pointer_cast<ktCartesianFunction>(arc->GetFirstPoint().lock());
    if (!function || function->transformedCopy)
        return false;
    if (testOnly)
        return true;
    const std::shared_ptr<ktItem> start = arc->GetSecondPoint().lock();
    const std::shared_ptr<ktItem> end = arc->GetThirdPoint().lock();
    s_point startAt;
    s_point endAt;
    if (!dynamic_cast<ktPoint*>(start.get()) || !dynamic_cast<ktPoint*>(end.get()) || !start->GetLocation(startAt) ||
        !end->GetLocation(endAt))
        return true;
    // The x-axis, the feet of the two ends on it (the constraints move them there), the two
    // sides at right angles to it and the base between the feet.
    const std::weak_ptr<ktItem> axis = document->AddLineInfinite(s_line(0.0, 1.0, 0.0), {});
    const std::weak_ptr<ktItem> startFoot = document->AddPoint(s_point(startAt.x, KRReal(0.0)), KRReal(0.0));
    const std::weak_ptr<ktItem> endFoot = document->AddPoint(s_point(endAt.x, KRReal(0.0)), KRReal(0.0));
    document->AddIncidence(startFoot, axis);
    document->AddIncidence(endFoot, axis);
    const std::weak_ptr<ktItem> startSide = document->AddLineSegment(start, startFoot);
    const std::weak_ptr<ktItem> endSide = document->AddLineSegment(end, endFoot);
    document->AddPerpendicularConstraint(startSide, axis);
    document->AddPerpendicularConstraint(endSide, axis);
    const std::weak_ptr<ktItem> base = document->AddLineSegment(startFoot, endFoot);
    document->ClearSelection();
    const std::vector<std::weak_ptr<ktItem>> boundary = {arc, startSide, endSide, base};
    for (const std::weak_ptr<ktItem>& side : boundary)
        if (const std::shared_ptr<ktItem> held = side.lock())
            held->SetSelected(true);
    const std::weak_ptr<ktItem> region = document->AddPolygon(boundary);
    document->ClearSelection();
    if (const std::shared_ptr<ktItem> polygon = region.lock())
    {
        polygon->SetSelected(true);
        document->Arrange(file_ktDrawViewConstruct::kSendToBack, 1);
    }
    return true;
}

void ktDrawView::OnConstructAreaUnderArc(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    {
        ktDocEditGuard bracket(document, wxGetTranslation("Construct Area Under Arc"));
        ktDocResolveConstraints update(document);
        const std::size_t before = file_ktDrawViewConstruct::ItemCount(*document);
        // An arc whose ends are not point items builds nothing: no empty step is recorded.
        if (ConstructAreaUnderArc(false) && file_ktDrawViewConstruct::ItemCount(*document) != before)
            bracket.unchanged = 0;
    }
    document->UpdateAllViews();
}

void ktDrawView::OnUpdateConstructAreaUnderArc(wxUpdateUIEvent& event)
{
    event.Enable(ConstructAreaUnderArc(true));
}

// --- freeing constraints ---

void ktDrawView::OnFreeConstraint(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    const ktSelectionType selection = document->GetSelectionSet();
    if (selection.Contains(ktSelectionCode::AllLockedConstraints))
        document->FreeConstraints();
    else if (selection.Contains(ktSelectionCode::AllUnlockedConstraints))
        document->PreventConstraintsFromAccelerating();
}

void ktDrawView::OnUpdateFreeConstraint(wxUpdateUIEvent& event)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    const ktSelectionType selection = document->GetSelectionSet();
    const bool locked = selection.Contains(ktSelectionCode::AllLockedConstraints);
    const bool unlocked = selection.Contains(ktSelectionCode::AllUnlockedConstraints);
    event.Enable(locked || unlocked);
    event.Check(unlocked && !locked);
}

// --- the mechanics entries ---

void ktDrawView::OnUpdateMechanicsCommand(wxUpdateUIEvent& event)
{
    ktDoc* document = GetDoc();
    const file_ktDrawViewConstruct::MechanicsRow* row = file_ktDrawViewConstruct::FindMechanicsRow(event.GetId());
    if (!document || !row || IsGraphDocument())
    {
        event.Enable(false);
        return;
    }
    bool enable = row->selection(document->GetSelectionSet());
    if (enable && row->availability >= 0)
    {
        ktCommandAvailabilityWords words{};
        document->GetCommandAvailability(words);
        enable = ktCommandTest::IsAvailable(words, row->availability);
    }
    event.Enable(enable);
}

// --- the model moved ---

void ktDrawView::OnModelTransformed(ktDocTransformEvent& event)
{
    const ktDocTransformRecord& record = event.GetRecord();
    ktZoom* zoom = GetZoom();
    const double scale = record.scaleFactor.value;
    // A singular or broken map has no inverse for the view to follow.
    if (!zoom || scale == 0.0 || !std::isfinite(scale))
        return;
    const double modelScale = zoom->GetModelScaleX() / scale;
    if (!ktZoom::IsValidScale(modelScale, modelScale))
        return;
    SetGeometryScaleUniform(modelScale);
    // The origin's image comes back to where the origin was on the screen.
    const s_vector shift = zoom->WorldVectorToView(record.translation);
    zoom->ShiftModel(s_vector(-shift.x, -shift.y));
    if (ktDoc* document = GetDoc())
    {
        ModelTransformedVisitor visitor(record.figureTransform, *document);
        document->VisitItems(visitor, ktDoc::VisitOrder::Storage);
    }
    UpdateScrollRange();
    RefreshCanvas();
}
