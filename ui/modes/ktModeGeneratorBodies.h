#pragma once

// The generator bodies the interaction modes give the view: how each constraint, measurement,
// annotation and construction command reads the selection, what value a new valued constraint
// starts from, and which document edit it calls. The view's dispatcher frames the call (one
// undo step, the placement, the value editor), so a body only reads and edits.
//
// A valued constraint starts from a fresh variable of numeric value 0 (a point or vector of
// two for coordinates and coefficients, the general equation of the figure's kind for an
// equation), in the program's angle unit; the user types the real value into the editor the
// dispatcher opens. A selection the command does not take, or an edit that makes nothing,
// gives the empty handle, and the dispatcher records nothing.
//
// Records whose bodies are not built here stop the program through Unfinished. Main thread
// only.

#include "ui/view/ktGeneratorBodies.h"

#include <memory>

class ktDoc;
class ktItem;
class ktValue;

class ktModeGeneratorBodies : public ktGeneratorBodies
{
public:
    // The engine's name kinds of the fresh values and annotation labels.
    enum NameKind : unsigned
    {
        DistanceNames = 0,
        AngleNames = 1, // angles and directions
        RadiusNames = 2,
        SlopeNames = 3,
        CoordinateNames = 4, // a pair
        CoefficientNames = 5, // a pair
        ProportionNames = 9,
    };

    std::weak_ptr<ktItem> Generate(ktDrawView::ItemGenerator& generator, ktDoc& document) override;

    // The starting values, empty without an engine: a fresh scalar variable of the name kind
    // (0 distances, 1 angles and directions, 2 radii, 3 slopes, 9 proportions); a pair of
    // fresh variables sharing a subscript of the array kind (4 coordinates, 5 coefficients).
    static ktValue FreshScalarValue(ktDoc& document, unsigned nameKind);
    static ktValue FreshPairValue(ktDoc& document, unsigned arrayKind);
    // The measurement, annotation and construction records' bodies (ktModeSelectionBodies.cpp):
    // false when the record is none of them; else true, with the item made or found, or empty.
    // An annotation's label is laid out from a fresh variable of its quantity's name kind.
    static bool GenerateFromSelection(ktDrawView::ItemGenerator& generator, ktDoc& document,
                                      std::weak_ptr<ktItem>& made);
    // The bodies of the records that make loci, envelopes, functions (asked in a dialog) and
    // a function's equation constraint, and of those the drawing and expression tools fill
    // (ktCurveGeneratorBodies.cpp); the same answer as above.
    static bool GenerateCurve(ktDrawView::ItemGenerator& generator, ktDoc& document, std::weak_ptr<ktItem>& made);
    // The transformation tools' records and the equations of motion
    // (ktTransformGeneratorBodies.cpp); the same answer as above. A rotation's angle is a
    // fresh angle name of numeric value 0, a dilation's factor a fresh name of value 1.
    static bool GenerateTransform(ktDrawView::ItemGenerator& generator, ktDoc& document,
                                  std::weak_ptr<ktItem>& made);
};

// The program's bodies, registered by StartModes.
ktModeGeneratorBodies& GetModeGeneratorBodies();
