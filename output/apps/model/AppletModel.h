#pragma once

// The model of one exported app: every object the app computes or draws (owned by the object
// list, in creation order), the order they are drawn in, the input and output controls and the
// page settings. The generation driver gets it from the engine facade (Corvane::NewAppletModel),
// fills it through the builders and hands it to one program writer. The writers do not walk
// the objects: they call the section operations below, which write one comment line per
// object ("// Declare JGOB0", "-- Bounds JGOB3", ...) and let the object write its code for
// that section, so the model fixes the section comments and the order of the objects' code.
//
// Section rules (JavaScript and Lua alike): declarations for every object; compute and both
// bounds passes only for objects without the no-recompute flag, the whole first bounds pass
// before the second, so ordinary bounds precede every infinite line's; draws for the draw list
// only, in its order.
//
// Find-or-create: the builders find an engine object's app object through an index kept by the
// object list (the first object in list order that stands for it), so adding n points costs
// n look-ups, not n scans of the list.
//
// A model is built for one export, on the main thread, and deleted by the driver.

#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/NumericRegion.h"
#include "output/apps/model/AppIdentifiers.h"
#include "output/apps/model/UIElement.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class AppletGeometryArc;
class AppletGeometryObject;
class AppletGeometryParametricCurve;
class AppletGeometryPoint;
class AppletGeometryPolygon;
class AppletMathExpression;
class AppletModel;
class CodeGenerator;
class SymKRMUIObject;
class SymScalarAppletGeometryAxis;
class SymScalarAppletGeometryCircle;
class SymScalarAppletGeometryConic;
class SymScalarAppletGeometryInfiniteLine;
class SymScalarAppletGeometryLineSegment;
class SymScalarAppletGeometryPicture;
class SymScalarAppletGeometryTrace;
class SymScalarAppletMechanicsAppliedForce;
class SymScalarAppletMechanicsAppliedTorque;
class SymScalarAppletMechanicsInfiniteLineAppliedTorque;
class SymScalarAppletMechanicsMassObject;
class SymScalarAppletMechanicsRotationalSpringDamperActuator;
class SymScalarAppletMechanicsSpringDamperActuator;
class SymVector;
class IndentWriter;
class SymbolicContext;
class gobject;

// Owns its objects and names them as they are added.
class AppletGeometryObjectList : public KRList
{
public:
    AppletGeometryObjectList() = default;
    // Deletes the objects, first to last.
    ~AppletGeometryObjectList() override;

    // Names the object "JGOB" + the count before the addition and appends it; an engine object
    // it already stands for is indexed.
    void Add(AppletGeometryObject* object);
    // The first object in list order that stands for the engine object; null if none.
    AppletGeometryObject* FindByEngineObject(const gobject* engineObject) const;
    // Stores the engine object in an object of this list and indexes it.
    void SetEngineObject(AppletGeometryObject& object, const gobject* engineObject);

    void MarkStatic(const SymScalarList& variables);
    void ResolveReferences(AppletModel& model);
    void WriteMathematicaSetup(IndentWriter& w);
    void WriteMathematicaDynamics(IndentWriter& w);

    AppletGeometryObject* At(int index) const { return static_cast<AppletGeometryObject*>(KRList::At(index)); }

private:
    void Index(AppletGeometryObject& object);

    std::unordered_map<const gobject*, AppletGeometryObject*> byEngineObject_;
};

// Each walk its own iterator: from the first object to the last.
class AppletGeometryObjectListIterator
{
public:
    explicit AppletGeometryObjectListIterator(const KRList& list) : iterator_(list) {}
    AppletGeometryObject* First() { return static_cast<AppletGeometryObject*>(iterator_.First()); }
    AppletGeometryObject* Next() { return static_cast<AppletGeometryObject*>(iterator_.Next()); }

private:
    KRListIterator iterator_;
};

class AppletModel
{
public:
    // The control lists name their controls' variables through the model's identifiers.
    AppletModel();
    virtual ~AppletModel();
    AppletModel(const AppletModel&) = delete;
    AppletModel& operator=(const AppletModel&) = delete;

    // --- the Java applet's sections ---
    virtual void WriteJavaDeclarations(IndentWriter& w);
    virtual void WriteJavaCompute(IndentWriter& w);
    virtual void WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w);
    virtual void WriteJavaBounds(const std::wstring& boundsName, IndentWriter& w);
    // --- JavaScript ---
    virtual void WriteJavaScriptDeclarations(IndentWriter& w, CodeGenerator& generator);
    virtual void WriteJavaScriptCompute(IndentWriter& w);
    virtual void WriteJavaScriptDraw(IndentWriter& w);
    virtual void WriteJavaScriptBounds(IndentWriter& w);
    // Sets the draggable flag of the points made for these engine objects; others are skipped.
    virtual void MarkDraggablePoints(const std::vector<const gobject*>& engineObjects);
    // --- Lua ---
    virtual void WriteLuaDeclarations(IndentWriter& w, CodeGenerator& generator);
    virtual void WriteLuaCompute(IndentWriter& w);
    virtual void WriteLuaDraw(IndentWriter& w);
    virtual void WriteLuaBounds(IndentWriter& w);
    // --- Mathematica: the last object alone gets the last flag ---
    virtual void WriteMathematicaGraphics(IndentWriter& w);
    virtual void WriteMathematicaExtra(IndentWriter& w);
    // Forwarded to the input controls.
    virtual void WriteJavaInputSteps(const std::wstring& objectPrefix, IndentWriter& w);
    // The objects' named definitions, for the writer's recompute function.
    virtual void CollectDefinitions(SymScalarList& definitions);
    // Per output control: a scalar's expression, a vector's x then y, then its extras.
    virtual void CollectOutputExpressions(SymScalarList& expressions);
    // Fixed bounds; each clears automatic bounds.
    virtual void SetFirstBounds(s_region region);
    virtual void SetSecondBounds(s_region region);

    // The canvas size the page shows: the requested size with automatic bounds, else the
    // requested size fitted to the fixed bounds' aspect ratio.
    int GetCanvasWidth() const;
    int GetCanvasHeight() const;
    // |right - left| / (top - bottom); 1 when the height is below 1e-8, or when the ratio is
    // no positive finite number (a document's bad region), so the canvas keeps a usable size.
    static double BoundsAspectRatio(const s_region& region);

    // --- builders (the object kinds' issues add theirs) ---
    // Find-or-create: the app point of the engine point; null for an object that is no
    // symbolic point.
    AppletGeometryPoint* AddPoint(gobject* enginePoint);
    AppletGeometryPoint* AddLabelledPoint(gobject* enginePoint, const std::wstring& label);
    // Find-or-create: an auxiliary point carrying the curve's coordinates (no recompute),
    // then the curve, a function graph for a function; null for an object that is no
    // symbolic parametric curve.
    AppletGeometryParametricCurve* AddCurve(gobject* curve, bool boundsExclusion);
    // The arc and its point function (after the carrier's curve for a parametric carrier);
    // null for an object that is no arc.
    AppletGeometryArc* AddArc(gobject* engineArc);
    // The polygon's vertices and arc sides in outline order; null for an object that is no
    // curvilinear polygon.
    AppletGeometryPolygon* AddPolygon(gobject* enginePolygon);
    // The n-gon's vertices that exist; null for an object that is no n-gon.
    AppletGeometryPolygon* AddRegularPolygon(gobject* engineNgon);

    // --- the control factories (defined with the controls, output/apps/controls) ---
    // Each makes one control from the values the driver chose, stores them as they come (the
    // driver has applied its range rule and filtered what has no control) and appends it to
    // the input or the output list. Where a label is passed it replaces the variable's text.
    void AddSliderInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum, const KRReal& value,
                        const std::wstring& label, int mode, int duration, int numberFormat);
    void AddAdvanceButtonInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum,
                               const KRReal& value, const std::wstring& label, int mode);
    void AddTimerInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum, const KRReal& value,
                       int mode, int duration, int numberFormat, int timerStyle);
    void AddTextInput(const SymScalar& variable, const std::wstring& label, const KRReal& value, int numberFormat);
    // The value is the variable's current one.
    void AddMediaControlsInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum,
                               const std::wstring& label);
    void AddRandomInput(const SymScalar& variable, const KRReal& minimum, const KRReal& maximum, const KRReal& value,
                        int numberFormat, const KRReal& step);
    // Widens the range to hold the value and makes a dragged app point draggable.
    void AddDraggablePointInput(const SymScalar& variable, KRReal minimum, KRReal maximum, const KRReal& value,
                                const KRReal& handleSize, AppletGeometryObject* point, AppletGeometryObject* path,
                                AppletGeometryObject* secondPoint);
    // `function` applies a user function to its argument.
    void AddFunctionTextInput(const SymScalar& function, const std::wstring& label, bool multiline, int numberFormat);
    void AddDragHandleInput(const SymVector& coordinates, const KRReal& handleSize, const gobject* enginePoint);
    void AddDefinedVelocityInput(const SymScalar& position, const SymScalar& velocity, const SymScalar& velocitySource,
                                 const SymScalar& acceleration, bool inDegrees);
    void AddFreeAccelerationOutput(const SymScalar& position, const SymScalar& acceleration,
                                   const std::wstring& velocityName, bool inDegrees);
    // The output's value, an intermediate value named after the output, on a copy that shares
    // no node with the document: its intermediate values renamed with "OUT" + the output's
    // number (the number of outputs before it), and, unless for Mathematica, its definition
    // simplified again.
    void AddScalarOutput(const SymScalar& expression, const std::wstring& label, int numberFormat, bool button,
                         bool mathematica);
    // The same for both coordinates, with "_OUT" + the number.
    void AddVectorOutput(const SymVector& vector, const std::wstring& label, int numberFormat, bool button,
                         bool mathematica);

    // Lines, circles and conics (defined with their objects). Each copies the engine object's
    // visibility condition; boundsExclusion marks an object made only as a draggable point's
    // path. Null for an engine object of another kind.
    SymScalarAppletGeometryInfiniteLine* AddInfiniteLine(gobject* engineLine, bool boundsExclusion);
    // Its end points first, through AddPoint.
    SymScalarAppletGeometryLineSegment* AddLineSegment(gobject* engineSegment, bool boundsExclusion);
    SymScalarAppletGeometryCircle* AddCircle(gobject* engineCircle, bool boundsExclusion);
    SymScalarAppletGeometryConic* AddConic(gobject* engineConic, bool boundsExclusion);
    // Stores no engine object; the driver sets the kind, units, labels and text colour.
    SymScalarAppletGeometryAxis* AddAxis(gobject* engineAxis);

    // Envelopes, pictures, mechanics glyphs and typeset expressions (AppletModelAnnotations.cpp).
    // A visibility source may be null (no condition is copied); a glyph's mechanics object
    // is its visibility source. A glyph's points or line are found or made first, so they
    // carry lower numbers; null when one of them is no object of its kind.
    // The trace of an envelope; the driver appends its traced objects.
    SymScalarAppletGeometryTrace* AddTrace(const SymScalar& parameter, const KRReal& start, const KRReal& end,
                                           const KRReal& count, gobject* visibilitySource);
    // The picture "tqImage_" + the picture counter, its data in the picture table.
    SymScalarAppletGeometryPicture* AddPicture(const std::wstring& imageData, const s_region& region,
                                               gobject* visibilitySource);
    AppletMathExpression* AddMathExpression(double x, double y, const SymKRMUIObject& formula,
                                            gobject* visibilitySource);
    // The force vector's coordinates become the glyph's; the mechanics object may be null (a
    // friction force's glyph has no condition).
    SymScalarAppletMechanicsAppliedForce* AddAppliedForce(gobject* mechanicsObject, gobject* enginePoint,
                                                          const SymVector& force);
    SymScalarAppletMechanicsMassObject* AddMass(gobject* mechanicsObject, gobject* enginePoint);
    // Attached to the end points of the segment's app object (AddLineSegment).
    SymScalarAppletMechanicsAppliedTorque* AddSegmentTorque(gobject* mechanicsObject, gobject* engineSegment);
    // Attached to the line's app object (AddInfiniteLine).
    SymScalarAppletMechanicsInfiniteLineAppliedTorque* AddLineTorque(gobject* mechanicsObject, gobject* engineLine);
    // The element's spring, damper and actuator flags; null for a mechanics object that is no
    // linear spring-damper-actuator.
    SymScalarAppletMechanicsSpringDamperActuator* AddSpringDamperActuator(gobject* mechanicsObject,
                                                                          gobject* firstPoint, gobject* secondPoint);
    SymScalarAppletMechanicsRotationalSpringDamperActuator* AddRotationalSpringDamperActuator(
        gobject* mechanicsObject);

    const SymScalar& GetTimeVariable() const { return timeVariable_; }
    void SetTimeVariable(const SymScalar& time) { timeVariable_ = time; }

    int backgroundRed = 255, backgroundGreen = 255, backgroundBlue = 255;
    int backgroundTransparency = 0;
    std::map<std::wstring, std::wstring> pictures;
    int pictureCount = 0;
    AppletGeometryObjectList objects;
    // Points into the object list.
    std::vector<AppletGeometryObject*> drawList;
    // The one table through which every text of the app names a document's variable: the
    // controls spell through it and the writers' code generators share it.
    AppIdentifiers identifiers;
    UIElementList inputs;
    UIElementList outputs;
    bool automaticBounds = true;
    bool simulation = false;
    int canvasWidth = 0, canvasHeight = 0;
    std::wstring title, header, footer;
    s_region firstBounds;
    s_region secondBounds;

private:
    SymScalar timeVariable_;
};

// The model of a document's geometry; the facade's factory sets the context.
class GeometryAppletModel : public AppletModel
{
public:
    explicit GeometryAppletModel(SymbolicContext* context) : context_(context) {}
    SymbolicContext* Context() const { return context_; }

private:
    SymbolicContext* context_;
};
