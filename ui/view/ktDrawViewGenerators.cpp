// The members of ktDrawView that run the item generators (the dispatcher, the generator
// commands' rows and handlers, the distance measurement's body, the placement of each new
// item's label and the spreading of a point's annotations) and open in-place editors (the
// launch from an edit request and the editor of a new item).

#include "ui/view/ktDrawViewGenerators.h"

#include "document/items/ktAngle.h"
#include "document/items/ktAngleAttachment.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktDifferentialEquation.h"
#include "document/items/ktArcDistance.h"
#include "document/items/ktDirection.h"
#include "document/items/ktEquation.h"
#include "document/items/ktFrameAttachment.h"
#include "document/items/ktFunctionEquationMeasureAttachment.h"
#include "document/items/ktItemCodes.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "document/items/ktPointProportional.h"
#include "document/items/ktTwoPointAttachment.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktSelectionType.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnShapeRecorder.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktGeneratorBodies.h"
#include "ui/view/ktItemShapeCache.h"
#include "ui/view/ktModeFactory.h"

#include <wx/event.h>
#include <wx/xrc/xmlres.h>

#include <cmath>
#include <numbers>
#include <utility>

namespace file_ktDrawViewGenerators
{
using Generator = ktDrawView::ItemGenerator;
using Make = std::unique_ptr<Generator> (*)();

// One generator command: its identifier, the events it is routed from, the record it builds
// and, for the three commands that do more than run the record, their own handler.
struct GeneratorRow
{
    const char* command;
    int events;
    Make make;
    ktDrawView::CommandHandler special;
};

template <class Record>
std::unique_ptr<Generator> Plain()
{
    return std::make_unique<Record>();
}

template <class Record, int Real>
std::unique_ptr<Generator> Measure()
{
    auto record = std::make_unique<Record>();
    record->real = Real;
    return record;
}

template <class Record, int Direction>
std::unique_ptr<Generator> Directed()
{
    auto record = std::make_unique<Record>();
    record->direction = Direction;
    return record;
}

template <int Direction, int Real>
std::unique_ptr<Generator> DirectionMeasure()
{
    auto record = std::make_unique<ktDrawView::DirectionMeasureGenerator>();
    record->direction = Direction;
    record->real = Real;
    return record;
}

template <int Implicit, int Real>
std::unique_ptr<Generator> EquationMeasure()
{
    auto record = std::make_unique<ktDrawView::EquationMeasureGenerator>();
    record->implicit = Implicit;
    record->real = Real;
    return record;
}

std::unique_ptr<Generator> ImplicitEquationConstraint()
{
    auto record = std::make_unique<ktDrawView::EquationConstraintGenerator>();
    record->implicit = 1;
    return record;
}

template <int Real>
std::unique_ptr<Generator> ResultantAcceleration()
{
    auto record = std::make_unique<ktDrawView::ResultantAccelerationGenerator>();
    record->real = Real;
    record->flag = 1;
    return record;
}

constexpr int kMenuAndButton = ktDrawView::MenuCommand | ktDrawView::ButtonCommand;

using V = ktDrawView;
constexpr GeneratorRow kRows[] = {
    {"CALC_ANGLE_SYMBOLIC", kMenuAndButton, Measure<V::AngleMeasureGenerator, 0>, nullptr},
    {"CALC_ANGLE_REAL", kMenuAndButton, Measure<V::AngleMeasureGenerator, 1>, nullptr},
    {"CALC_AREA_SYMBOLIC", kMenuAndButton, Measure<V::AreaMeasureGenerator, 0>, nullptr},
    {"CALC_AREA_REAL", kMenuAndButton, Measure<V::AreaMeasureGenerator, 1>, nullptr},
    {"CALC_CIRCLE_RADIUS_SYMBOLIC", kMenuAndButton, Measure<V::CircleRadiusMeasureGenerator, 0>, nullptr},
    {"CALC_CIRCLE_RADIUS_REAL", kMenuAndButton, Measure<V::CircleRadiusMeasureGenerator, 1>, nullptr},
    {"CALC_COORDINATE_SYMBOLIC", kMenuAndButton, Measure<V::CoordinateMeasureGenerator, 0>, nullptr},
    {"CALC_COORDINATE_REAL", kMenuAndButton, Measure<V::CoordinateMeasureGenerator, 1>, nullptr},
    {"CALC_DIRECTION_SYMBOLIC", kMenuAndButton, DirectionMeasure<1, 0>, nullptr},
    {"CALC_DIRECTION_REAL", kMenuAndButton, DirectionMeasure<1, 1>, nullptr},
    {"CALC_SLOPE_SYMBOLIC", kMenuAndButton, DirectionMeasure<0, 0>, nullptr},
    {"CALC_SLOPE_REAL", kMenuAndButton, DirectionMeasure<0, 1>, nullptr},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", kMenuAndButton,
     Measure<V::VectorCoefficientMeasureGenerator, 0>, nullptr},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", kMenuAndButton, Measure<V::VectorCoefficientMeasureGenerator, 1>,
     nullptr},
    {"CALC_DISTANCE_SYMBOLIC", kMenuAndButton, Measure<V::DistanceMeasureGenerator, 0>, nullptr},
    {"CALC_DISTANCE_REAL", kMenuAndButton, Measure<V::DistanceMeasureGenerator, 1>, nullptr},
    {"CALC_EQUATION_IMPLICIT_SYMBOLIC", kMenuAndButton, EquationMeasure<1, 0>, nullptr},
    {"CALC_EQUATION_IMPLICIT_REAL", kMenuAndButton, EquationMeasure<1, 1>, nullptr},
    {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", kMenuAndButton, EquationMeasure<0, 0>, nullptr},
    {"CALC_EQUATION_PARAMETRIC_REAL", kMenuAndButton, EquationMeasure<0, 1>, nullptr},
    {"CALC_PERIMETER_SYMBOLIC", kMenuAndButton, Measure<V::PerimeterMeasureGenerator, 0>, nullptr},
    {"CALC_PERIMETER_REAL", kMenuAndButton, Measure<V::PerimeterMeasureGenerator, 1>, nullptr},
    {"CREATE_ANGLE_ANNOTATION", kMenuAndButton, Plain<V::AngleAnnotationGenerator>, nullptr},
    {"CREATE_ANGLE_CONGRUENCE_ANNOTATION", kMenuAndButton, Plain<V::AngleCongruenceAnnotationGenerator>, nullptr},
    {"CREATE_CONGRUENCE_ANNOTATION", kMenuAndButton, Plain<V::CongruenceAnnotationGenerator>, nullptr},
    {"CREATE_COORDINATE_ANNOTATION", kMenuAndButton, Plain<V::CoordinateAnnotationGenerator>, nullptr},
    {"CREATE_CIRCLE_RADIUS_ANNOTATION", kMenuAndButton, Plain<V::CircleRadiusAnnotationGenerator>, nullptr},
    {"CREATE_DIRECTION_ANNOTATION", kMenuAndButton, Directed<V::DirectionAnnotationGenerator, 1>, nullptr},
    {"CREATE_SLOPE_ANNOTATION", kMenuAndButton, Directed<V::DirectionAnnotationGenerator, 0>, nullptr},
    {"CREATE_DISTANCE_ANNOTATION", kMenuAndButton, Plain<V::DistanceAnnotationGenerator>, nullptr},
    {"CREATE_PARALLEL_ANNOTATION", kMenuAndButton, Plain<V::ParallelAnnotationGenerator>, nullptr},
    {"CREATE_PERPENDICULAR_ANNOTATION", kMenuAndButton, Plain<V::PerpendicularAnnotationGenerator>, nullptr},
    {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", kMenuAndButton, Plain<V::VectorCoefficientAnnotationGenerator>,
     nullptr},
    {"CONSTRAIN_ANGLE", kMenuAndButton, Plain<V::AngleConstraintGenerator>, nullptr},
    {"CONSTRAIN_CIRCLE_RADIUS", kMenuAndButton, Plain<V::CircleRadiusConstraintGenerator>, nullptr},
    {"CONSTRAIN_CONGRUENCE", kMenuAndButton, Plain<V::CongruenceConstraintGenerator>, nullptr},
    {"CONSTRAIN_COORDINATE", kMenuAndButton, Plain<V::CoordinateConstraintGenerator>, nullptr},
    {"CONSTRAIN_DIRECTION", kMenuAndButton, Directed<V::DirectionConstraintGenerator, 1>, nullptr},
    {"CONSTRAIN_SLOPE", kMenuAndButton, Directed<V::DirectionConstraintGenerator, 0>, nullptr},
    {"CONSTRAIN_DISTANCE", kMenuAndButton, Plain<V::DistanceConstraintGenerator>, nullptr},
    {"CONSTRAIN_EQUATION_IMPLICIT", kMenuAndButton, ImplicitEquationConstraint, nullptr},
    {"CONSTRAIN_INCIDENCE", kMenuAndButton, Plain<V::IncidenceConstraintGenerator>, nullptr},
    {"CONSTRAIN_PARALLEL", kMenuAndButton, Plain<V::ParallelConstraintGenerator>, nullptr},
    {"CONSTRAIN_PERPENDICULAR", kMenuAndButton, Plain<V::PerpendicularConstraintGenerator>, nullptr},
    {"CONSTRAIN_POINT_PROPORTIONAL", kMenuAndButton, Plain<V::PointProportionalGenerator>, nullptr},
    {"CONSTRAIN_TANGENCY", kMenuAndButton, Plain<V::TangencyConstraintGenerator>, nullptr},
    {"CONSTRAIN_VECTOR_COEFFICIENT", kMenuAndButton, Plain<V::VectorCoefficientConstraintGenerator>, nullptr},
    {"CONSTRUCT_ANGLE_BISECTOR", kMenuAndButton, Plain<V::AngleBisectorGenerator>, nullptr},
    {"CONSTRUCT_INTERSECTION", kMenuAndButton, Plain<V::IntersectionGenerator>, nullptr},
    {"CONSTRUCT_MIDPOINT", kMenuAndButton, Plain<V::MidpointGenerator>, nullptr},
    {"CONSTRUCT_PARALLEL", kMenuAndButton, Plain<V::ParallelGenerator>, nullptr},
    {"CONSTRUCT_PERPENDICULAR", kMenuAndButton, Plain<V::PerpendicularGenerator>, nullptr},
    {"CONSTRUCT_PERP_BISECTOR", kMenuAndButton, Plain<V::PerpendicularBisectorGenerator>, nullptr},
    {"CONSTRUCT_POLYGON", kMenuAndButton, Plain<V::PolygonGenerator>, nullptr},
    {"CONSTRUCT_TANGENT_TO_CURVE", kMenuAndButton, Plain<V::TangencyGenerator>, nullptr},
    {"DRAW_LOCUS", kMenuAndButton, Plain<V::LocusGenerator>, nullptr},
    {"DRAW_ENVELOPE", kMenuAndButton, Plain<V::EnvelopeGenerator>, nullptr},
    {"DRAW_FUNCTION", kMenuAndButton, Plain<V::FunctionGenerator>, &ktDrawView::OnDrawFunction},
    {"MECHANICS_PIN_REACTION_SYMBOLIC", kMenuAndButton, Measure<V::PinReactionMeasureGenerator, 0>, nullptr},
    {"MECHANICS_PIN_REACTION_REAL", kMenuAndButton, Measure<V::PinReactionMeasureGenerator, 1>, nullptr},
    {"MECHANICS_REACTION_FORCE_SYMBOLIC", kMenuAndButton, Measure<V::ReactionForceMeasureGenerator, 0>, nullptr},
    {"MECHANICS_REACTION_FORCE_REAL", kMenuAndButton, Measure<V::ReactionForceMeasureGenerator, 1>, nullptr},
    {"MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC", kMenuAndButton, ResultantAcceleration<0>, nullptr},
    {"MECHANICS_RESULTANT_ACCELERATION_REAL", kMenuAndButton, ResultantAcceleration<1>, nullptr},
    {"MECHANICS_VELOCITY_ACCELERATION_SYMBOLIC", kMenuAndButton,
     Measure<V::VelocityAccelerationMeasureGenerator, 0>, &ktDrawView::OnVelocityAccelerationSymbolic},
    {"MECHANICS_VELOCITY_ACCELERATION_REAL", kMenuAndButton, Measure<V::VelocityAccelerationMeasureGenerator, 1>,
     nullptr},
    {"MECHANICS_DIFFERENTIAL_EQUATIONS_SYMBOLIC", ktDrawView::MenuCommand, Plain<V::DifferentialEquationGenerator>,
     &ktDrawView::OnDifferentialEquations},
};
constexpr std::size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);


const GeneratorRow* FindRow(const wxString& command)
{
    for (const GeneratorRow& row : kRows)
        if (command == row.command)
            return &row;
    return nullptr;
}
} // namespace file_ktDrawViewGenerators

// --- the records ---

std::shared_ptr<ktDocEditGuard> ktDrawView::ItemGenerator::OpenEdit(ktDoc& document) const
{
    auto edit = std::make_shared<ktDocEditGuard>(&document, GetUndoName());
    edit->unchanged = 1;
    return edit;
}

std::weak_ptr<ktItem> ktDrawView::ItemGenerator::Generate(ktDoc& document)
{
    return GetGeneratorBodies().Generate(*this, document);
}

std::weak_ptr<ktItem> ktDrawView::DistanceMeasureGenerator::Generate(ktDoc& document)
{
    // A measurement made before the document's engine exists would get no result name.
    if (!document.GetEngine())
        return {};
    const ktValueMode mode = real ? ktValueMode::Real : ktValueMode::Symbolic;
    const ktSelectionType selection = document.GetSelectionSet();
    std::weak_ptr<ktItem> first;
    std::weak_ptr<ktItem> second;
    if (SelectionAllowsDistance(selection) && document.GetSelectedItems(first, second))
        return document.AddDistanceMeasure(first, second, mode, nullptr, nullptr, false);
    if (SelectionAllowsArcDistance(selection) && document.GetSelectedItem(first))
    {
        alwaysRefresh = 1;
        return document.AddArcDistanceMeasure(first, mode, nullptr, nullptr, false);
    }
    return {};
}

std::weak_ptr<ktItem> ktDrawView::FunctionGenerator::GetCreatedFunction() const
{
    return created;
}

bool SelectionAllowsResultantAcceleration(const ktSelectionType& type)
{
    return (type.Contains(ktSelectionCode::OneLengthConstraint) ||
            type.Contains(ktSelectionCode::OneCoordinateConstraint) ||
            type.Contains(ktSelectionCode::OneAngularConstraint)) &&
           !type.Contains(ktSelectionCode::OneEquation);
}

// --- the dispatcher and the commands ---

void ktDrawView::RunGenerator(ItemGenerator& generator)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    // The update guard closes first: the figure is resolved before the snapshot.
    std::shared_ptr<ktDocEditGuard> edit = generator.OpenEdit(*document);
    auto update = std::make_shared<ktDocResolveConstraints>(document);
    std::weak_ptr<ktItem> created = generator.Generate(*document);
    bool openEditor = false;
    if (std::shared_ptr<ktItem> item = created.lock())
    {
        edit->unchanged = 0;
        generator.AfterCreate(*this, created);
        if (generator.RefreshResultNow())
            document->UpdateSingleSymbolicResult(created, false);
        // Before the editor opens: the reset is the mode's that was current, never the
        // editor's, which would close it again.
        ClearSelectionAndResetMode();
        openEditor = generator.EditNewItem();
    }
    update.reset();
    edit.reset();
    // The creation is recorded by now, on a resolved figure whose new item the record pass
    // can place; the editor holds neither guard, and what the user types is its own step. An
    // item the resolution took away again opens nothing.
    if (openEditor)
        StartEditOnNewItem(created, nullptr, true);
}

template <std::size_t Row>
void ktDrawView::OnGeneratorCommand(wxCommandEvent& event)
{
    // A tool panel's button is offered whatever the selection; the menus follow the rule.
    if (IsPanelButton(event.GetEventObject()))
        if (const wxString refusal = GetGeneratorRefusal(event.GetId()); !refusal.empty())
        {
            SetStatusText(refusal);
            return;
        }
    const std::unique_ptr<ItemGenerator> generator = file_ktDrawViewGenerators::kRows[Row].make();
    RunGenerator(*generator);
}

void ktDrawView::OnEnvelopeTool(wxCommandEvent&)
{
    const int envelope = wxXmlResource::GetXRCID("DRAW_ENVELOPE");
    if (const wxString refusal = GetGeneratorRefusal(envelope); !refusal.empty())
    {
        SetStatusText(refusal);
        return;
    }
    EnvelopeGenerator generator;
    RunGenerator(generator);
}

namespace file_ktDrawViewGenerators
{
// Whether a row names a handler of its own. A function, so that the compiler does not take the
// test of a known member's address for one that can never fail.
constexpr bool HasSpecialHandler(ktDrawView::CommandHandler handler)
{
    return handler != nullptr;
}

template <std::size_t... Row>
void AddRows(std::vector<ktDrawView::CommandEntry>& list, std::index_sequence<Row...>)
{
    (list.push_back(ktDrawView::CommandEntry{
         kRows[Row].command, 0, kRows[Row].events,
         HasSpecialHandler(kRows[Row].special) ? kRows[Row].special : &ktDrawView::OnGeneratorCommand<Row>, nullptr}),
     ...);
}
} // namespace file_ktDrawViewGenerators

void ktDrawView::AddGeneratorCommands(std::vector<CommandEntry>& list)
{
    file_ktDrawViewGenerators::AddRows(list, std::make_index_sequence<file_ktDrawViewGenerators::kRowCount>());
    list.push_back(CommandEntry{"DRAW_ENVELOPE_MODE", 0, MenuCommand | ButtonCommand, &ktDrawView::OnEnvelopeTool,
                                &ktDrawView::OnUpdateGeneratorCommand});
}

std::unique_ptr<ktDrawView::ItemGenerator> ktDrawView::MakeCommandGenerator(const wxString& command)
{
    const file_ktDrawViewGenerators::GeneratorRow* row = file_ktDrawViewGenerators::FindRow(command);
    return row ? row->make() : nullptr;
}

void ktDrawView::OnVelocityAccelerationSymbolic(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    // The symbolic velocities and accelerations are read from the resultant accelerations.
    document->RecomputeResultantAccelerationsOnce();
    VelocityAccelerationMeasureGenerator generator;
    generator.real = 0;
    RunGenerator(generator);
}

void ktDrawView::OnDifferentialEquations(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    ktZoom* zoom = GetZoom();
    if (!document || !zoom || !canvas_)
        return;
    // One fifth of the way from the client area's top-left corner to its bottom-right one.
    const wxRect client = canvas_->GetClientRect();
    const int px = static_cast<int>(client.x + (client.width - 1) * 0.2);
    const int py = static_cast<int>(client.y + (client.height - 1) * 0.2);
    const s_point at = zoom->ScreenToView(wxPoint(px, py));
    DifferentialEquationGenerator generator;
    generator.x = at.x.value;
    generator.y = at.y.value;
    RunGenerator(generator);
    // The result computed at once is shown only once the box takes it.
    if (const auto box = std::dynamic_pointer_cast<ktDifferentialEquation>(generator.created.lock()))
    {
        box->RefreshShownResult();
        RefreshCanvas();
    }
}

void ktDrawView::OnDrawFunction(wxCommandEvent&)
{
    ktDoc* document = GetDoc();
    if (!document)
        return;
    // The function and its equation constraint collapse into this one step.
    ktDocEditGuard outer(document, wxGetTranslation("Add Function"));
    FunctionGenerator function;
    RunGenerator(function);
    const std::weak_ptr<ktItem> created = function.GetCreatedFunction();
    if (!created.expired())
    {
        FunctionEquationConstraintGenerator constraint;
        constraint.function = created;
        RunGenerator(constraint);
        outer.unchanged = 0;
    }
    ReturnToSelectMode();
}

// --- the in-place edit launch ---

int ktDrawView::GetEditModeKind(int requestKind)
{
    switch (requestKind)
    {
    case ktEditKind::Symbolic:
        return SymbolicEditKind;
    case ktEditKind::Label:
        return LabelEditKind;
    case ktEditKind::Expression:
        return ExpressionEditKind;
    case ktEditKind::Annotation:
        return AnnotationEditKind;
    case ktEditKind::OutputName:
        return OutputNameEditKind;
    default:
        return -1;
    }
}

bool ktDrawView::BeginInPlaceEdit(const InPlaceEditLaunch& launch)
{
    if (!launch.request || !GetZoom() || !GetDoc())
        return false;
    const int kind = GetEditModeKind(launch.request->GetKind());
    if (kind < 0)
        return false;
    const std::shared_ptr<Mode> mode =
        GetModeFactory().CreateEditMode(*this, kind, launch.request, launch.returnToSelect);
    if (!mode)
        return false;
    if (launch.returnToSelect)
        ReturnToSelectMode();
    PushMode(mode);
    OnUpdate(this, nullptr);
    // The key that started the edit is the editor's first input.
    if (launch.initialKey)
        mode->OnChar(*launch.initialKey);
    return true;
}

bool ktDrawView::StartEditOnNewItem(const std::weak_ptr<ktItem>& item, wxKeyEvent* initialKey, bool returnToSelect)
{
    // The new item's shapes are recorded now; the canvas paints when the toolkit next asks.
    PaintNow();
    ktDoc* document = GetDoc();
    const std::shared_ptr<ktItem> held = item.lock();
    if (!held || !document)
        return false;
    ktItemImage* image = GetItemImage(item);
    if (!image)
        return false;
    const int targetId = image->GetDefaultTargetId();
    if (targetId == kWholeItemTarget)
        return false;
    vnShapeRecorder shapes;
    if (!shapeCache_.GetShapes(item, shapes))
        return false;
    const std::shared_ptr<ktItemTarget> target = image->GetTarget(item, shapes.GetTargetBounds(targetId), targetId);
    if (!target)
        return false;
    // A copy carries none of the view's listeners, so whatever the activation does to it
    // leaves the view's cached pictures alone.
    ktZoom zoom;
    if (const ktZoom* own = GetZoom())
        zoom = *own;
    const std::shared_ptr<ktEditRequest> request = target->Activate(document, &zoom);
    if (!request)
        return false;
    request->item = item;
    return BeginInPlaceEdit(InPlaceEditLaunch{request, initialKey, returnToSelect});
}

// --- where a new item's label goes ---

namespace file_ktDrawViewGenerators
{
// The new item as an attached item; null when it has gone or is of another kind.
std::shared_ptr<ktAttachedItem> Attached(const std::weak_ptr<ktItem>& item)
{
    return std::dynamic_pointer_cast<ktAttachedItem>(item.lock());
}

// The parent's anchor (for a curve, where it was last clicked); false when the parent is gone
// or has none.
bool ParentAnchor(const ktAttachedItem& item, int index, s_point& anchor)
{
    const std::shared_ptr<ktItem> parent = item.LockParent(index);
    anchor = s_point(0.0, 0.0);
    return parent && parent->GetLabelAnchor(anchor);
}

// The position of a point item; false when it is no point or has no engine point.
bool PointPosition(const std::shared_ptr<ktItem>& item, s_point& position)
{
    return dynamic_cast<const ktPoint*>(item.get()) && item->GetLocation(position);
}

// The world point under the middle of the canvas; false without canvas or transform.
bool CanvasCentre(ktDrawView& view, s_point& centre)
{
    const ktZoom* zoom = view.GetZoom();
    if (!zoom || !view.GetCanvas())
        return false;
    centre = zoom->ScreenToWorld(RectCentre(view.GetCanvas()->GetClientRect()));
    return true;
}
} // namespace file_ktDrawViewGenerators

// Counts, for the distance between two points E0 and E1, the segments that leave one of them
// towards the left of the direction E0 to E1 and those that leave it towards the right. The
// ends are compared by exact equality: a segment's end and the measured point are the same
// engine point, read twice.
class ktDrawView::DistanceGenerator::ChooseSideVisitor : public ktItemVisitor
{
public:
    ChooseSideVisitor(const std::shared_ptr<ktItem>& a, const std::shared_ptr<ktItem>& b)
    {
        ends[0] = a;
        ends[1] = b;
        bothPoints = file_ktDrawViewGenerators::PointPosition(a, endPoints[0]) &&
                     file_ktDrawViewGenerators::PointPosition(b, endPoints[1]);
        direction = (endPoints[1] - endPoints[0]).normalized();
    }

    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>&) override
    {
        if (!bothPoints)
            return;
        const auto* segment = dynamic_cast<const gsegment*>(item.GetEngineObject().Get());
        if (!segment || !segment->first_end() || !segment->second_end())
            return;
        const s_point p0 = segment->first_end()->point();
        const s_point p1 = segment->second_end()->point();
        const auto same = [](const s_point& p, const s_point& q) { return p.x == q.x && p.y == q.y; };
        const bool firstMeets = same(p0, endPoints[0]) || same(p0, endPoints[1]);
        const bool secondMeets = same(p1, endPoints[0]) || same(p1, endPoints[1]);
        // Only a segment with exactly one measured end: the measured segment itself, and any
        // segment elsewhere, say nothing about the open side.
        if (firstMeets == secondMeets)
            return;
        const s_point far = firstMeets ? p1 : p0;
        const KRReal turn = angle_between(direction, (far - endPoints[0]).normalized());
        const KRReal half(std::numbers::pi);
        if (KRReal(0.0) < turn && turn < half)
            ++leftVotes;
        else if (turn > half)
            ++rightVotes;
    }

    // 0 without two points or with equal votes; -1 when more segments lie to the left, 1 when
    // more lie to the right.
    int GetSide() const
    {
        if (!bothPoints || leftVotes == rightVotes)
            return 0;
        return leftVotes > rightVotes ? -1 : 1;
    }

    std::weak_ptr<ktItem> ends[2];
    s_point endPoints[2];
    s_vector direction;
    std::int32_t leftVotes = 0;
    std::int32_t rightVotes = 0;
    bool bothPoints = false;
};

void ktDrawView::ItemGenerator::AfterCreate(ktDrawView&, const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktAttachedItem> attached = file_ktDrawViewGenerators::Attached(item);
    if (!attached || attached->GetParentCount() != 1)
        return;
    s_point anchor;
    if (file_ktDrawViewGenerators::ParentAnchor(*attached, 0, anchor))
        attached->DragAttachment(anchor, 0);
    attached->ResetAttachment();
}

namespace file_ktDrawViewGenerators
{
// Pixels between a figure and the result moved off it.
constexpr int kResultGap = 8;

// The bounds of everything the item's last paint recorded; empty when it recorded nothing.
wxRect RecordedBounds(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    vnShapeRecorder shapes;
    wxRect bounds;
    if (!view.GetShapeCache().GetShapes(item, shapes))
        return bounds;
    for (const int id : shapes.GetTargetIds())
    {
        const wxRect part = shapes.GetTargetBounds(id);
        if (part.IsEmpty())
            continue;
        bounds = bounds.IsEmpty() ? part : bounds.Union(part);
    }
    return bounds;
}

// Moves a one-parent result whose label and marker cover its figure to the figure's right, or
// to its left where the right side has no room in the window: a click on the figure must reach
// the figure, and the figure must stay in sight.
void KeepResultOffItsFigure(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktAttachedItem> attached = Attached(item);
    ktZoom* zoom = view.GetZoom();
    if (!attached || attached->GetParentCount() != 1 || !zoom || !view.GetCanvas())
        return;
    const std::shared_ptr<ktItem> parent = attached->LockParent(0);
    if (!parent)
        return;
    view.PaintNow();
    const wxRect result = RecordedBounds(view, item);
    const wxRect figure = RecordedBounds(view, parent);
    if (result.IsEmpty() || figure.IsEmpty() || !result.Intersects(figure))
        return;
    int shift = figure.GetRight() + kResultGap - result.x;
    if (result.GetRight() + shift > view.GetCanvas()->GetClientSize().x && figure.x - kResultGap - result.width >= 0)
        shift = figure.x - kResultGap - result.GetRight();
    const s_point anchor = attached->GetAttachmentPoint(0);
    const wxPoint pixel = zoom->WorldToScreenPixel(anchor);
    attached->DragAttachment(zoom->ScreenToWorld(wxPoint(pixel.x + shift, pixel.y)), 0);
    attached->ResetAttachment();
}
} // namespace file_ktDrawViewGenerators

void ktDrawView::AreaMeasureGenerator::AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    ItemGenerator::AfterCreate(view, item);
    file_ktDrawViewGenerators::KeepResultOffItsFigure(view, item);
}

void ktDrawView::PerimeterMeasureGenerator::AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    ItemGenerator::AfterCreate(view, item);
    file_ktDrawViewGenerators::KeepResultOffItsFigure(view, item);
}

bool ktDrawView::DistanceGenerator::GetTwoPointParents(const std::shared_ptr<ktItem>& item,
                                                        std::shared_ptr<ktItem>& first, std::shared_ptr<ktItem>& second)
{
    const auto* attached = dynamic_cast<const ktAttachedItem*>(item.get());
    if (!attached)
        return false;
    first = attached->LockParent(0);
    second = attached->LockParent(1);
    return dynamic_cast<const ktPoint*>(first.get()) && dynamic_cast<const ktPoint*>(second.get());
}

void ktDrawView::DistanceGenerator::AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    namespace here = file_ktDrawViewGenerators;
    ktDoc* document = view.GetDoc();
    ktZoom* zoom = view.GetZoom();
    const std::shared_ptr<ktAttachedItem> attached = here::Attached(item);
    if (!document || !zoom || !attached)
        return;
    auto* distance = dynamic_cast<ktDistance*>(attached.get());
    if (auto* placement = dynamic_cast<ktTwoPointAttachment*>(attached->GetBehavior().get()); placement && distance)
    {
        std::shared_ptr<ktItem> a;
        std::shared_ptr<ktItem> b;
        const s_point e0 = distance->GetEndLocation(0);
        const s_point e1 = distance->GetEndLocation(1);
        if (GetTwoPointParents(attached, a, b))
        {
            ChooseSideVisitor voter(a, b);
            document->VisitItems(voter, ktDoc::VisitOrder::Storage);
            int side = voter.GetSide();
            s_point centre;
            if (side == 0 && here::CanvasCentre(view, centre))
                side = angle_between(e1 - e0, centre - e0) < KRReal(std::numbers::pi) ? -1 : 1;
            // The flag is the placement's left side: the line goes opposite the votes, or
            // away from the middle of the window.
            if (side != 0)
                placement->leftSide = side >= 1;
        }
        else
            placement->leftSide = true;
        // An eighth of the measured length off the base, on the chosen side: the position that
        // offset gives is stored through the placement, which takes its offset from it.
        const KRReal remembered = placement->normalOffset;
        placement->normalOffset = (e1 - e0).length() * KRReal(0.125);
        const s_point position = placement->GetPosition(*attached, 0);
        placement->normalOffset = remembered;
        placement->SetPosition(*attached, position, 0);
        return;
    }
    const auto* arcLength = dynamic_cast<const ktArcDistance*>(attached.get());
    auto* onCurve = dynamic_cast<ktCurveAttachment*>(attached->GetBehavior().get());
    if (!arcLength || !onCurve)
        return;
    const std::shared_ptr<ktArc> arc = std::dynamic_pointer_cast<ktArc>(arcLength->GetArc().lock());
    if (!arc)
        return;
    // The circle the arc lies on: its own engine object when that is the circle, else the
    // circle item it was made on.
    KRGObject curve = arc->GetEngineObject();
    if (!curve.as_circle())
        if (const std::shared_ptr<ktItem> carrier = arc->GetFirstPoint().lock())
            curve = carrier->GetEngineObject();
    s_point p0;
    s_point p1;
    if (!curve.as_circle() || !arc->GetSecondPointLocation(p0) || !arc->GetThirdPointLocation(p1))
        return;
    const s_circle circle = curve->circle();
    const KRReal a0 = vector_angle(p0 - circle.center);
    KRReal a1 = vector_angle(p1 - circle.center);
    if (a0 > a1)
        a1 = a1 + KRReal(2.0 * std::numbers::pi);
    const KRReal middle = a0 + (a1 - a0) * KRReal(0.5);
    const s_vector outward = unit_vector_at(middle);
    const s_point onArc = circle.center + circle.radius * outward;
    // The same 28 pixels outside the arc at every zoom.
    onCurve->SetPosition(*attached, onArc + zoom->PixelsToWorldLength(28) * outward, 0);
}

void ktDrawView::AngleGenerator::AfterCreate(ktDrawView&, const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktAttachedItem> attached = file_ktDrawViewGenerators::Attached(item);
    auto* angle = dynamic_cast<ktAngle*>(attached.get());
    auto* placement = angle ? dynamic_cast<ktLineLineAngleAttachment*>(attached->GetBehavior().get()) : nullptr;
    if (!placement)
        return;
    // The marker's arc keeps its own radius (a few text heights, ktAngleImage); the radius
    // kept here is how far the label stands beyond the arc's clearance. A new label stands
    // right beside its arc: grown with the angle it stood a right angle's 90 some 200 pixels
    // away from it.
    placement->radius = KRReal(0.0);
}

void ktDrawView::DirectionGenerator::AfterCreate(ktDrawView&, const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktAttachedItem> attached = file_ktDrawViewGenerators::Attached(item);
    auto* direction = dynamic_cast<ktDirection*>(attached.get());
    s_point anchor;
    if (!direction || !file_ktDrawViewGenerators::ParentAnchor(*direction, 0, anchor))
        return;
    // The vertex slides by the vector from attachment point 0 to the anchor.
    if (direction->GetLineAngleAttachment())
        direction->SlideVertexTo(anchor);
}

void ktDrawView::CoordinateGenerator::AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    if (const std::shared_ptr<ktAttachedItem> attached = file_ktDrawViewGenerators::Attached(item))
        view.DistributeAroundPoint(attached->GetParent(0));
}

void ktDrawView::PointDistributionGenerator::AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktAttachedItem> attached = file_ktDrawViewGenerators::Attached(item);
    if (!attached)
        return;
    if (dynamic_cast<const ktPoint*>(attached->LockParent(0).get()))
        view.DistributeAroundPoint(attached->GetParent(0));
    else
        ItemGenerator::AfterCreate(view, item);
}

void ktDrawView::PointProportionalGenerator::AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktAttachedItem> attached = file_ktDrawViewGenerators::Attached(item);
    if (!dynamic_cast<const ktPointProportional*>(attached.get()) || !view.GetDoc() || !view.GetZoom())
        return;
    if (auto* placement = dynamic_cast<ktPointProportionalAttachment*>(attached->GetBehavior().get()))
        placement->angle = KRReal(std::numbers::pi / 6.0);
}

void ktDrawView::EquationMeasureGenerator::AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktAttachedItem> attached = file_ktDrawViewGenerators::Attached(item);
    if (!dynamic_cast<const ktFunctionEquationMeasure*>(attached.get()))
    {
        ItemGenerator::AfterCreate(view, item);
        return;
    }
    s_point anchor;
    if (attached->GetParentCount() != 1 || !file_ktDrawViewGenerators::ParentAnchor(*attached, 0, anchor))
        return;
    const std::shared_ptr<ktItem> parent = attached->LockParent(0);
    const KRGObject curve = parent->GetEngineObject();
    auto* placement = dynamic_cast<ktFunctionEquationMeasureAttachment*>(attached->GetBehavior().get());
    if (!curve || !placement)
        return;
    KRReal parameter(0.0);
    int status = 0;
    curve->project_point(anchor, parameter, status);
    placement->SetParameter(parameter);
    attached->DragAttachment(anchor, 0);
}

bool ktDrawView::DistributeAroundPoint(const std::weak_ptr<ktItem>& point)
{
    ktDoc* document = GetDoc();
    const std::shared_ptr<ktItem> held = point.lock();
    s_point centre;
    if (!document || !GetZoom() || !dynamic_cast<const ktPoint*>(held.get()) || !held->GetLocation(centre))
        return false;
    // The point's label and, in storage order, the annotations hanging on it.
    std::shared_ptr<ktAttachedItem> label;
    std::vector<std::shared_ptr<ktAttachedItem>> annotations;
    if (ktDoc::ItemSet* items = document->GetItemSet())
        for (const std::shared_ptr<ktItem>& item : items->GetItems())
        {
            auto attached = std::dynamic_pointer_cast<ktAttachedItem>(item);
            if (!attached || attached->LockParent(0) != held)
                continue;
            if (dynamic_cast<const ktLabel*>(attached.get()))
                label = attached;
            else if (dynamic_cast<const ktCoordinateAnnotation*>(attached.get()) ||
                     dynamic_cast<const ktCoordinateConstraint*>(attached.get()) ||
                     dynamic_cast<const ktCoordinateMeasure*>(attached.get()) ||
                     dynamic_cast<const ktPinReactionMeasure*>(attached.get()) ||
                     dynamic_cast<const ktVelocityAccelerationMeasure*>(attached.get()))
                annotations.push_back(attached);
        }
    if (!label || annotations.empty())
        return false;
    const s_vector toLabel = label->GetAttachmentPoint(0) - centre;
    const KRReal start = vector_angle(toLabel);
    if (!start.IsFinite())
        return false;
    // The label and the annotations evenly round the point, the label where it is; each
    // annotation keeps its distance, one lying on the point goes out as far as the label.
    const KRReal step(2.0 * std::numbers::pi / static_cast<double>(annotations.size() + 1));
    KRReal angle = start + step;
    for (const std::shared_ptr<ktAttachedItem>& annotation : annotations)
    {
        const s_point from = annotation->GetAttachmentPoint(0);
        KRReal reach = (from - centre).length();
        if (reach < KRReal(1e-8))
            reach = toLabel.length();
        annotation->DragAttachment(centre + reach * unit_vector_at(angle), 0);
        angle = angle + step;
    }
    return true;
}
