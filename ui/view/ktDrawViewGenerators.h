#pragma once

// The item generators: the records the view's item commands build and hand to
// ktDrawView::RunGenerator. A record names the undo step and says whether the new item's
// symbolic result is refreshed at once and whether its value editor opens; its fields carry
// what the command chose (real or symbolic, direction or slope, implicit or parametric).
// How it reads the selection comes from the interaction modes (ktGeneratorBodies), except for
// the distance measurement, built here; where the new item's label goes is decided here, by
// the record's placement family.
//
// A record lives on its command's stack for one dispatch; a caller may read fields back
// afterwards (the function generator's new function). Main thread only.

#include "engine/core/KRReal.h"
#include "ui/view/ktDrawView.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class ktDoc;
class ktDocEditGuard;
class ktItem;
class ktSelectionType;

class ktDrawView::ItemGenerator
{
public:
    ItemGenerator() = default;
    ItemGenerator(const ItemGenerator&) = delete;
    ItemGenerator& operator=(const ItemGenerator&) = delete;
    virtual ~ItemGenerator() = default;

    // Makes the items from the document's selection through its edits; the main new item,
    // empty when the selection does not suit the record or nothing was made.
    virtual std::weak_ptr<ktItem> Generate(ktDoc& document);
    // The undo step's name, translated.
    virtual wxString GetUndoName() const = 0;
    // Whether the new item's symbolic result is computed as soon as it exists.
    virtual bool RefreshResultNow() const { return false; }
    // Puts the new item's label beside what it was made from. Here, for an item attached to
    // exactly one parent: attachment point 0 moves to the parent's anchor (a curve's is where
    // it was last clicked), and the placement is reset. The families below do more.
    virtual void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item);
    // Whether the value editor opens on the new item.
    virtual bool EditNewItem() const { return false; }

    // The dispatch's undo bracket on the document, named by GetUndoName: it records nothing
    // unless its owner clears `unchanged`, so a generator that made nothing leaves no step.
    std::shared_ptr<ktDocEditGuard> OpenEdit(ktDoc& document) const;
};

// Distances between two items and arc lengths. Between two points the dimension line goes to
// the open side: each segment that shares exactly one end with the measured pair votes for the
// side its other end lies on, and the line goes to the other; without votes it goes to the
// side away from the window's centre. It then stands an eighth of the measured length off.
// An arc length's label goes 28 pixels outside the middle of its arc.
class ktDrawView::DistanceGenerator : public ktDrawView::ItemGenerator
{
public:
    class ChooseSideVisitor;
    void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item) override;
    // Parents 0 and 1 of the item; true when both are points.
    static bool GetTwoPointParents(const std::shared_ptr<ktItem>& item, std::shared_ptr<ktItem>& first,
                                   std::shared_ptr<ktItem>& second);
};

// Angles between two lines: the marker's radius grows with the angle and the label's height,
// round(5 * angle * H) pixels for a label H pixels high.
class ktDrawView::AngleGenerator : public ktDrawView::ItemGenerator
{
public:
    void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item) override;
};

// Directions and slopes of a line: the marker slides along the line to where it was clicked.
class ktDrawView::DirectionGenerator : public ktDrawView::ItemGenerator
{
public:
    void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item) override;
};

// Coordinates and coefficients of a point: its labels are spread around it.
class ktDrawView::CoordinateGenerator : public ktDrawView::ItemGenerator
{
public:
    void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item) override;
};

// Mechanics measures on a point spread the point's labels; on anything else they get the
// plain placement.
class ktDrawView::PointDistributionGenerator : public ktDrawView::ItemGenerator
{
public:
    void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item) override;
};

// The distance between two selected items (two points, a point and a line, two lines, or a
// segment's ends), else the length of one selected arc.
class ktDrawView::DistanceMeasureGenerator : public ktDrawView::DistanceGenerator
{
public:
    std::weak_ptr<ktItem> Generate(ktDoc& document) override;
    wxString GetUndoName() const override { return wxGetTranslation("Add Distance Measure"); }
    // An arc length is refreshed at once in both variants.
    bool RefreshResultNow() const override { return alwaysRefresh != 0 || real == 0; }

    int real = 0;
    // Set by Generate when it measured an arc.
    std::uint8_t alwaysRefresh = 0;
};

class ktDrawView::FunctionGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Function"); }
    // A copy of the function Generate stored.
    std::weak_ptr<ktItem> GetCreatedFunction() const;

    // The function Generate made; empty until then.
    std::weak_ptr<ktItem> created;
};

class ktDrawView::AngleMeasureGenerator : public ktDrawView::AngleGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Angle Measure"); }
    bool RefreshResultNow() const override { return true; }

    int real = 0;
};

class ktDrawView::AreaMeasureGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Area Measure"); }
    bool RefreshResultNow() const override { return true; }
    // The result beside its figure, not over it.
    void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item) override;

    int real = 0;
};

class ktDrawView::CircleRadiusMeasureGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Circle Radius Measure"); }
    bool RefreshResultNow() const override { return real == 0; }

    int real = 0;
};

class ktDrawView::CoordinateMeasureGenerator : public ktDrawView::CoordinateGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Coordinate Measure"); }
    bool RefreshResultNow() const override { return real == 0; }

    int real = 0;
};

class ktDrawView::VectorCoefficientMeasureGenerator : public ktDrawView::CoordinateGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Coefficient Measure"); }
    bool RefreshResultNow() const override { return real == 0; }

    int real = 0;
};

class ktDrawView::PerimeterMeasureGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Perimeter Measure"); }
    bool RefreshResultNow() const override { return true; }
    // The result beside its figure, not over it.
    void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item) override;

    int real = 0;
};

class ktDrawView::PinReactionMeasureGenerator : public ktDrawView::PointDistributionGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Pin Reaction Measure"); }
    bool RefreshResultNow() const override { return true; }

    int real = 0;
};

class ktDrawView::ReactionForceMeasureGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Reaction Force Measure"); }
    bool RefreshResultNow() const override { return true; }

    int real = 0;
};

class ktDrawView::VelocityAccelerationMeasureGenerator : public ktDrawView::PointDistributionGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Velocity Acceleration Measure"); }
    bool RefreshResultNow() const override { return true; }

    int real = 0;
};

class ktDrawView::DirectionMeasureGenerator : public ktDrawView::DirectionGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation(direction == 0 ? "Add Slope Measure" : "Add Direction Measure"); }
    bool RefreshResultNow() const override { return real == 0; }

    // 1 the direction angle, 0 the slope.
    int direction = 0;
    int real = 0;
};

class ktDrawView::EquationMeasureGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Equation Measure"); }
    bool RefreshResultNow() const override { return true; }
    // A function's equation stands on the curve where the function was clicked; any other
    // equation gets the plain placement.
    void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item) override;

    // 1 the implicit equation, 0 the parametric equations.
    int implicit = 0;
    int real = 0;
};

class ktDrawView::ResultantAccelerationGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Resultant Acceleration"); }
    bool RefreshResultNow() const override { return true; }

    int real = 0;
    // The new item's label flag, handed to the edit as its last argument; 1 from both commands.
    std::uint8_t flag = 0;
};

class ktDrawView::DifferentialEquationGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Equations of Motion"); }
    bool RefreshResultNow() const override { return true; }

    // Where the new item goes, in view units.
    double x = 0;
    double y = 0;
    // The box made, set by the body, so that the command can show its first result.
    std::weak_ptr<ktItem> created;
};

// The transformation tools' records: the defining item (the centre of a rotation or dilation,
// the mirror line, the translation vector) and the items to transform, in the order the tool
// took them. A rotation starts at angle 0 and a dilation at factor 1, each a fresh symbol the
// user types the real value for at once; the four make nothing once the defining item is gone.
class ktDrawView::RotationGenerator : public ktDrawView::ItemGenerator
{
public:
    RotationGenerator(std::weak_ptr<ktItem> definer, std::vector<std::weak_ptr<ktItem>> items)
        : definer(std::move(definer)), items(std::move(items))
    {
    }
    wxString GetUndoName() const override { return wxGetTranslation("Add Rotation"); }
    bool EditNewItem() const override { return openEditor; }

    std::weak_ptr<ktItem> definer;
    std::vector<std::weak_ptr<ktItem>> items;
    // Cleared by a caller whose own step must close before the editor opens; it then opens
    // the editor on the transformation made, which the body leaves here.
    bool openEditor = true;
    std::weak_ptr<ktItem> created;
};

class ktDrawView::DilationGenerator : public ktDrawView::RotationGenerator
{
public:
    using RotationGenerator::RotationGenerator;
    wxString GetUndoName() const override { return wxGetTranslation("Add Dilation"); }
};

class ktDrawView::ReflectionGenerator : public ktDrawView::ItemGenerator
{
public:
    ReflectionGenerator(std::weak_ptr<ktItem> definer, std::vector<std::weak_ptr<ktItem>> items)
        : definer(std::move(definer)), items(std::move(items))
    {
    }
    wxString GetUndoName() const override { return wxGetTranslation("Add Reflection"); }

    std::weak_ptr<ktItem> definer;
    std::vector<std::weak_ptr<ktItem>> items;
};

class ktDrawView::TranslationGenerator : public ktDrawView::ReflectionGenerator
{
public:
    using ReflectionGenerator::ReflectionGenerator;
    wxString GetUndoName() const override { return wxGetTranslation("Add Translation"); }
};

class ktDrawView::AngleAnnotationGenerator : public ktDrawView::AngleGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Angle Annotation"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::AngleCongruenceAnnotationGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Angle Congruence Annotation"); }
};

class ktDrawView::CongruenceAnnotationGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Congruence Annotation"); }
};

class ktDrawView::CoordinateAnnotationGenerator : public ktDrawView::CoordinateGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Coordinate Annotation"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::CircleRadiusAnnotationGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Circle Radius Annotation"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::DirectionAnnotationGenerator : public ktDrawView::DirectionGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation(direction == 0 ? "Add Slope Annotation" : "Add Direction Annotation"); }
    bool EditNewItem() const override { return true; }

    // 1 the direction angle, 0 the slope.
    int direction = 0;
};

class ktDrawView::DistanceAnnotationGenerator : public ktDrawView::DistanceGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Distance Annotation"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::ParallelAnnotationGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Parallel Annotation"); }
};

class ktDrawView::PerpendicularAnnotationGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Perpendicular Annotation"); }
};

class ktDrawView::VectorCoefficientAnnotationGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Coefficient Annotation"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::AngleConstraintGenerator : public ktDrawView::AngleGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Angle Constraint"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::CircleRadiusConstraintGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Circle Radius Constraint"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::CongruenceConstraintGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Congruence Constraint"); }
};

class ktDrawView::CoordinateConstraintGenerator : public ktDrawView::CoordinateGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Coordinate Constraint"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::DirectionConstraintGenerator : public ktDrawView::DirectionGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation(direction == 0 ? "Add Slope Constraint" : "Add Direction Constraint"); }
    bool EditNewItem() const override { return true; }

    // 1 the direction angle, 0 the slope.
    int direction = 0;
};

class ktDrawView::DistanceConstraintGenerator : public ktDrawView::DistanceGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Distance Constraint"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::EquationConstraintGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Equation Constraint"); }
    bool EditNewItem() const override { return true; }

    // 1 the implicit equation; the one command sets it.
    int implicit = 0;
};

class ktDrawView::IncidenceConstraintGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Incidence"); }
};

class ktDrawView::ParallelConstraintGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Parallel Constraint"); }
};

class ktDrawView::PerpendicularConstraintGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Perpendicular Constraint"); }
};

class ktDrawView::PointProportionalGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Point Proportionality"); }
    bool EditNewItem() const override { return true; }
    // The label goes out at pi/6 from the proportion's line.
    void AfterCreate(ktDrawView& view, const std::weak_ptr<ktItem>& item) override;
};

class ktDrawView::TangencyConstraintGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Tangency"); }
};

class ktDrawView::VectorCoefficientConstraintGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Coefficient Constraint"); }
    bool EditNewItem() const override { return true; }
};

class ktDrawView::AngleBisectorGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Angle Bisector"); }
};

class ktDrawView::IntersectionGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Intersection"); }
};

class ktDrawView::MidpointGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Midpoint"); }
};

class ktDrawView::ParallelGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Parallel Line"); }
};

class ktDrawView::PerpendicularGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Perpendicular Line"); }
};

class ktDrawView::PerpendicularBisectorGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Perpendicular Bisector"); }
};

class ktDrawView::PolygonGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Polygon"); }
};

class ktDrawView::TangencyGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Tangent to Curve"); }
};

class ktDrawView::LocusGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Locus"); }
};

class ktDrawView::EnvelopeGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Trace"); }
};

class ktDrawView::FunctionEquationConstraintGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Function Equation Constraint"); }
    bool RefreshResultNow() const override { return true; }

    // The function to constrain.
    std::weak_ptr<ktItem> function;
};
// A traced piece of a curve, filled by its tracing tool: the parameters in increasing order,
// the curve, whether the trace closed, and the point items at the two ends (either may be
// empty: the edit then places a point there). created tells the tool whether an item came.
class ktDrawView::ArcGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Arc"); }
    bool EditNewItem() const override { return true; }

    KRReal start{0.0};
    KRReal end{0.0};
    std::weak_ptr<ktItem> curve;
    std::uint8_t created = 0;
    std::uint8_t closed = 0;
    std::weak_ptr<ktItem> startPoint;
    std::weak_ptr<ktItem> endPoint;
};

class ktDrawView::CurveApproximationGenerator : public ktDrawView::ArcGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Curve Approximation"); }
};

// The regular n-gon about the centre through the vertex the n-gon tool placed. The tool runs
// it inside its own step and opens the count editor itself once that step is recorded, so it
// clears openEditor; made carries the new n-gon back to it.
class ktDrawView::NgonGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add N-gon"); }
    bool EditNewItem() const override { return openEditor != 0; }

    std::weak_ptr<ktItem> centre;
    std::weak_ptr<ktItem> vertex;
    std::uint8_t openEditor = 1;
    std::weak_ptr<ktItem> made;
};

// An expression at a click of the expression tool (view coordinates), starting as "0".
class ktDrawView::ExpressionGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Expression"); }
    bool RefreshResultNow() const override { return noUpdate == 0; }
    bool EditNewItem() const override { return true; }

    double x = 0.0;
    double y = 0.0;
    std::int32_t noUpdate = 0;
};

// An annotation expression at a click, starting empty.
class ktDrawView::ExpressionAnnotationGenerator : public ktDrawView::ItemGenerator
{
public:
    wxString GetUndoName() const override { return wxGetTranslation("Add Annotation Expression"); }
    bool RefreshResultNow() const override { return noUpdate == 0; }
    bool EditNewItem() const override { return true; }

    double x = 0.0;
    double y = 0.0;
    std::int32_t noUpdate = 0;
};

// Whether a resultant acceleration can be added for the selection: one length, coordinate
// or angular constraint, and no equation among the selection.
bool SelectionAllowsResultantAcceleration(const ktSelectionType& type);
