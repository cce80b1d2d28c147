// The members of ktDrawView that run the item generators (the dispatcher, the generator
// commands' rows and handlers, the distance measurement's body) and open in-place editors
// (the launch from an edit request and the editor of a new item).

#include "ui/view/ktDrawViewGenerators.h"

#include "document/items/ktItemCodes.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktSelectionType.h"
#include "ui/drawing/vnShapeRecorder.h"
#include "ui/rendering/ktItemImage.h"
#include "ui/rendering/ktItemTarget.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktGeneratorBodies.h"
#include "ui/view/ktModeFactory.h"

#include <wx/event.h>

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

std::weak_ptr<ktItem> ktDrawView::ItemGenerator::Generate(ktDoc& document)
{
    return GetGeneratorBodies().Generate(*this, document);
}

void ktDrawView::ItemGenerator::AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item)
{
    GetGeneratorBodies().AfterCreate(*this, view, item);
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
    // Recording stays off until something was made, so a command that made nothing leaves
    // no step. The update guard closes first: the figure is resolved before the snapshot.
    auto edit = std::make_shared<ktDocEditGuard>(document, generator.GetUndoName());
    auto update = std::make_shared<ktDocUpdateGuard>(document);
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
void ktDrawView::OnGeneratorCommand(wxCommandEvent&)
{
    const std::unique_ptr<ItemGenerator> generator = file_ktDrawViewGenerators::kRows[Row].make();
    RunGenerator(*generator);
}

namespace file_ktDrawViewGenerators
{
template <std::size_t... Row>
void AddRows(std::vector<ktDrawView::CommandEntry>& list, std::index_sequence<Row...>)
{
    (list.push_back(ktDrawView::CommandEntry{
         kRows[Row].command, 0, kRows[Row].events,
         kRows[Row].special ? kRows[Row].special : &ktDrawView::OnGeneratorCommand<Row>, nullptr}),
     ...);
}
} // namespace file_ktDrawViewGenerators

void ktDrawView::AddGeneratorCommands(std::vector<CommandEntry>& list)
{
    file_ktDrawViewGenerators::AddRows(list, std::make_index_sequence<file_ktDrawViewGenerators::kRowCount>());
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
