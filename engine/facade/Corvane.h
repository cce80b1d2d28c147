#pragma once

// The per-document engine facade. The document reaches the geometry only through it: it adds
// objects and constraints, resolves the figure, registers its variables and functions,
// removes and reorders objects and asks for variable and object names.
//
// A composition, built in this order and destroyed in reverse: the solver (the constraint
// graph and its plan), the variable engine (the user's variables and functions), the name
// spaces of variable names and of object names, the result-name generator (z₀, z₁, ...), the
// object-name generator, the map from object names to objects, the symbolic context, the
// SymGeometryAlgorithms object every symbolic object and step shares, the handlers the
// document installs and the variable-name generators by kind (CorvaneNaming.cpp). The
// solver is told of the context, of the object names (so that removed objects give their
// names back) and of the symbolic rewriter.
//
// Every adding or mutating operation first ends an open trial of the solver: a tentative
// state left by a drag is rolled back before the graph changes for good. A resolve is
// guarded against re-entry (a handler called from inside one may ask for another): the
// refused call reports success and changes nothing.
//
// Graph objects are reference counted: objects that document items still hold outlive the
// facade. Before its algorithms object and context go, the facade clears the algorithms
// pointer of every object it knows, and a twin without one answers as its graph class.
//
// Names, indices and arrays reach the facade from documents and scripts: they are checked
// before use, and null objects do nothing. Main thread only.

#include "engine/core/KRName.h"
#include "engine/solver/CompoundObjectEditor.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/VariableEngine.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AddedVariableNotifier;
class AppletModel;
class CEStringList;
class CurveDomainUpdatedNotificationHandler;
class FigureSnapshot;
class GeometryNameGenerator;
class CEURLEncoderInterface;
class KRGObjectNotificationHandler;
class KRObjectCreationHandler;
class KRVariableChangeHandler;
class NameGenerator;
class NameSpaceArray;
class OrderedSymScalarList;
class ReferenceCountedNameSpace;
class SubscriptNameArrayGenerator;
class SubscriptNameGenerator;
class SymGCurveApproximation;
class SymGeometryAlgorithms;
class SymScalar;
class SymScalarFunctional;
class SymScalarList;
class SymVector;
class SymbolicContext;
class TransformedObjectCreationHandler;
class gobjectVisitor;

// What a resolve answers: 0 when every object could be constructed and every constraint
// holds; 1 when planning left an object undetermined (the solver keeps its previous plan), or
// when the plan could not meet a constraint (the figure is put back as it was before the
// resolve).
using graph_result = int;

// Objects by their name's text.
using gobjectLookupMap = std::unordered_map<std::wstring, KRGObject>;

class Corvane : public CompoundObjectEditor
{
public:
    Corvane();
    Corvane(const Corvane&) = delete;
    Corvane& operator=(const Corvane&) = delete;
    ~Corvane() override;

    // --- parts ---
    constraint_engine& Solver() { return solver_; }
    VariableEngine& Variables() { return variables_; }
    SymbolicContext& Context() { return *context_; }
    SymGeometryAlgorithms* Algorithms() const { return algorithms_.get(); }
    const gobjectLookupMap& NameMap() const { return nameMap_; }

    // --- handlers (owned from here on; the previous one is deleted) ---
    void SetVariableChangeHandler(std::unique_ptr<KRVariableChangeHandler> handler);
    void SetObjectCreationHandler(std::unique_ptr<KRObjectCreationHandler> handler);
    KRObjectCreationHandler* ObjectCreationHandler() const { return creationHandler_.get(); }

    // --- resolving and variables ---
    graph_result ResolveConstraints(bool keepPlan = false);
    // While on, a resolve after a drag places the figure by the numbers alone and leaves
    // the symbolic figure (values, names, the stale test) for later, when the plans allow
    // it: the next resolve outside a drag computes it. For a gesture's many small moves,
    // whose in-between symbolic figures nobody reads.
    void DeferSymbolicSolve(bool defer) { deferSymbolic_ = defer; }
    // A drag's resolve left the symbolic figure behind the numbers.
    bool IsSymbolicSolvePending() const { return symbolicPending_; }
    void UpdateVariables(bool force);
    void RegisterVariables();
    void SolveVariables();
    void RefreshVariableValues();
    int InvalidateVariables();
    void SetVariables(const VariableArray& variables);
    void SetFunctions(const FunctionArray& functions);
    void LoadVariables(const VariableArray& variables, const FunctionArray& functions);
    // Copies of the variable store (the variable vertices with their fixed flags) and of the
    // function store, for the document's variable and function lists.
    void GetVariables(VariableArray& variables) const { variables_.ExportVariables(variables); }
    void GetFunctions(FunctionArray& functions) const { variables_.ExportFunctions(functions); }
    void SetVisibilityCondition(const KRGObject& object, const SymScalar& condition);
    void ClearVisibilityCondition(const KRGObject& object);
    // Over every object (all) or every marked object, in list order.
    void ApplyFunctional(SymScalarFunctional& functional, bool all);
    // The variables of the marked objects' expressions.
    void CollectVariables(OrderedSymScalarList& list);
    void ReportAddedVariables(AddedVariableNotifier& notifier);
    bool IsUnderdetermined();

    // The flags. The document sets resolving while it loads a document's variables.
    bool VariablesDirty() const { return variablesDirty_; }
    bool VariablesRestructured() const { return variablesRestructured_; }
    bool SymbolicResultsStale() const { return symbolicResultsStale_; }
    bool IsResolving() const { return resolving_; }
    void SetResolving(bool resolving) { resolving_ = resolving; }
    int VariableEngineResult() const { return variableEngineResult_; }

    // --- removal and marks ---
    void RemoveObject(const KRGObject& object, KRGObjectNotificationHandler* handler, bool resolve);
    static void MarkObject(const KRGObject& object);
    void RemoveMarkedObjects(KRGObjectNotificationHandler* handler, bool resolve);
    // Purged objects are announced to the handler, then leave the graph for good. Objects
    // set aside stay, unless an end of theirs goes.
    void PurgeDeletedObjects(KRGObjectNotificationHandler* handler);

    // --- objects set aside ---
    // A constraint the user sets aside leaves the figure for a while: it takes the deleted
    // state, so planning skips it, yet purges keep it so that it can come back. It is
    // purged with an end that goes, since an edge never outlives its ends.
    void SetAside(const KRGObject& object);
    bool IsSetAside(const KRGObject& object) const;
    // The object takes its normal state again; the next resolution plans with it.
    void BringBack(const KRGObject& object);
    void BringBackAll();
    void RemoveEdgesBetween(const KRGObject& compound, const KRGObject& point, KRGObjectNotificationHandler* handler);
    // Clears every selection mark of the graph, then marks each edge of a whose other end is
    // b as selected and tells the handler of it, in incidence order.
    void SelectEdgesBetween(const KRGObject& a, const KRGObject& b, KRGObjectNotificationHandler* handler);

    // --- object order and names ---
    // The position among the solver's non-deleted objects; -1 when absent.
    int GetObjectIndex(const KRGObject& object) const;
    // Exchanges the object with the one at the position; an index read from a file that is
    // negative or beyond the list, or an object not in the list, changes nothing.
    void SetObjectIndex(const KRGObject& object, int index);
    // SetObjectIndex for each pair in turn, in one walk of the list.
    void SetObjectIndices(const std::vector<std::pair<KRGObject, int>>& placements);
    // Every present object's index, as GetObjectIndex gives it, for a writer asking for many.
    std::unordered_map<const gobject*, int> GetObjectIndices() const;
    bool RegisterObjectName(const KRGObject& object, const KRName& name);
    void FindObjects(gobjectVisitor& visitor);
    NameGenerator* PublishNameGenerator();
    void SetInternalNameBase(const std::wstring& text);

    // --- variable and result names (CorvaneNaming.cpp) ---
    void SetUpNameGenerators();
    // Kinds without a generator give the empty name.
    KRName NewVariableName(unsigned kind, bool reset);
    // One name per symbol of the kind, sharing a subscript; other kinds leave it untouched.
    void NewVariableNameArray(unsigned kind, std::vector<KRName>& names);
    KRName NewResultName();
    // The requested name when it is free, else the first free one of its text with subscripts
    // 0, 1, ...; reserved either way.
    KRName MakeUniqueResultName(const KRName& requested);
    // True when the name is a live result name, whose count then grows.
    bool AddResultNameReference(const KRName& name);
    void ReleaseResultName(const KRName& name);
    bool IsVariableNameUsed(const KRName& name) const;
    void CollectFunctionNames(CEStringList& names);
    GeometryNameGenerator& ObjectNames() { return *geometryNames_; }
    // Whether an object name is held: handed out or reserved by the object-name generators,
    // or carried by an object of the graph.
    bool IsNameUsed(const KRName& name) const;
    // Gives the object the name and reserves it, so that no generator hands it out; the old
    // name goes back to the generators once no other object carries it. Refused (false, the
    // object unchanged) for a null object, an empty name, or a name held elsewhere unless
    // taken names are allowed; a name the object already carries is kept (true).
    bool RenameObject(const KRGObject& object, const KRName& name, bool allowTaken);

    // --- adding (CorvaneAdding.cpp) ---
    KRGObject AddPoint(const SymVector& position, bool name);
    KRGObject AddPoint(const SymScalar& x, const SymScalar& y, bool name);
    KRGObject AddSegment(const KRGObject& start, const KRGObject& end, bool name);
    KRGObject AddVector(const KRGObject& start, const KRGObject& end, bool name);
    KRGObject AddLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool name);
    KRGObject AddNullObject();

    // --- adding constraints (CorvaneConstraints.cpp) ---
    // Each returns the new edge; `added` says whether the guarded add took it (a duplicate of
    // an edge of the same engine category between the same objects is refused, and the edge
    // is returned outside the graph). The forms without the flag give a null handle unless
    // the edge was added. A null object where one is needed gives a null handle and changes
    // nothing. Generated test programs call AddDistance, AddAngle, AddRadius, AddCoordinates,
    // AddIncidence, AddTangency and AddPerpendicularConstraint: keep their names and arguments.
    //
    // Valued constraints re-register restructured variables first, so that the new edge binds
    // to the current entries of the variable engine, then attach the edge and update the
    // variables before adding it.
    KRGObject AddDistance(const KRGObject& a, const KRGObject& b, const SymScalar& distance, bool& added);
    KRGObject AddDistance(const KRGObject& a, const KRGObject& b, const SymScalar& distance);
    KRGObject AddRadius(const KRGObject& circle, const SymScalar& radius, bool& added);
    KRGObject AddRadius(const KRGObject& circle, const SymScalar& radius);
    // Between two lines, measured on the sides the signs of the side indicators choose; a value
    // in degrees is stored in radians, and a plain variable gets the range [0, 2 pi].
    KRGObject AddAngle(const KRGObject& a, const KRGObject& b, const SymScalar& angle, int sideA, int sideB,
                       bool degrees, bool& added);
    KRGObject AddAngle(const KRGObject& a, const KRGObject& b, const SymScalar& angle, int sideA, int sideB,
                       bool degrees);
    // Fixed angles of pi / 2 and 0; they leave the variables alone.
    KRGObject AddPerpendicularConstraint(const KRGObject& a, const KRGObject& b, bool& added);
    KRGObject AddPerpendicularConstraint(const KRGObject& a, const KRGObject& b);
    KRGObject AddParallel(const KRGObject& a, const KRGObject& b, bool& added);
    KRGObject AddParallel(const KRGObject& a, const KRGObject& b);
    // Angle form: the direction angle, in degrees when asked (a plain variable gets [0, 2 pi]).
    KRGObject AddDirection(const KRGObject& line, const SymScalar& angle, bool degrees, bool& added);
    KRGObject AddDirection(const KRGObject& line, const SymScalar& angle, bool degrees);
    // Slope form: the slope's number is taken for the caller's record only; the edge takes
    // its number from the slope expression.
    KRGObject AddDirection(const KRGObject& line, const SymScalar& slope, const KRReal& slopeNumber, bool& added);
    KRGObject AddDirection(const KRGObject& line, const SymScalar& slope, const KRReal& slopeNumber);
    // A plain number would silently pick the angle form through its conversion to bool: the
    // slope form takes a KRReal, the angle form a bool, nothing else.
    template <class T>
    KRGObject AddDirection(const KRGObject&, const SymScalar&, T, bool&) = delete;
    template <class T>
    KRGObject AddDirection(const KRGObject&, const SymScalar&, T) = delete;
    // The vector from a to b (two points or the ends of a vector) has these coefficients.
    KRGObject AddVectorCoefficients(const KRGObject& a, const KRGObject& b, const SymScalar& x, const SymScalar& y,
                                    bool& added);
    KRGObject AddVectorCoefficients(const KRGObject& a, const KRGObject& b, const SymScalar& x, const SymScalar& y);
    KRGObject AddCoordinates(const KRGObject& point, const SymScalar& x, const SymScalar& y, bool& added);
    KRGObject AddCoordinates(const KRGObject& point, const SymScalar& x, const SymScalar& y);
    // A point and what it lies on, in either order. Two points, an object with itself, a point
    // already on the object and a point on the locus it drives give a null handle.
    KRGObject AddIncidence(const KRGObject& a, const KRGObject& b, bool& added);
    KRGObject AddIncidence(const KRGObject& a, const KRGObject& b);
    // b an ellipse or central conic: the conic tangency edge; otherwise the plain one.
    KRGObject AddTangency(const KRGObject& a, const KRGObject& b, bool& added);
    KRGObject AddTangency(const KRGObject& a, const KRGObject& b);
    // The count of an n-gon or curve approximation; `added` is always set.
    KRGObject AddCount(const KRGObject& object, const SymScalar& count, bool& added);
    // A point on a segment at a ratio, or on a curve at a parameter; a plain-variable ratio
    // gets the target's parameter range, widened to hold its current value. A target that
    // refuses the point (a locus and its own tracing point), or a point that is an end of
    // the segment, gives a null handle and adds nothing.
    KRGObject AddPointProportional(const KRGObject& point, const KRGObject& target, const SymScalar& ratio,
                                   bool& added);
    KRGObject AddPointProportional(const KRGObject& point, const KRGObject& target, const SymScalar& ratio);
    // The point at the ratio between start (0) and end (1); a plain-variable ratio gets [0, 1].
    KRGObject AddProportionalPoint(const KRGObject& point, const KRGObject& start, const KRGObject& end,
                                   const SymScalar& ratio, bool& added);
    // Whether such a constraint may still be added: no edge of the constraint's engine
    // category joins the two objects (in either order) or rests on the one object. A null
    // object can take nothing.
    bool CanAddAngle(const KRGObject& a, const KRGObject& b) const;
    // Distance, incidence and tangency share their category.
    bool CanAddDistanceLike(const KRGObject& a, const KRGObject& b) const;
    bool CanAddVectorCoefficients(const KRGObject& a, const KRGObject& b) const;
    bool CanAddRadius(const KRGObject& object) const;
    bool CanAddDirection(const KRGObject& object) const;
    bool CanAddCoordinates(const KRGObject& object) const;
    // Line, circle and conic equations alike.
    bool CanAddEquation(const KRGObject& object) const;
    // Whether the guarded add would take the distance a congruence ties to the object.
    bool CanAddCongruentDistance(const KRGObject& object, const KRGObject& congruence);
    // Whether the curve takes the point and the guarded add would take the point's parameter
    // edge on it.
    bool CanAddPointProportional(const KRGObject& point, const KRGObject& curve);

    // --- geometric objects (CorvaneObjects.cpp) ---
    // A centre and a point on the circle or a radius object.
    KRGObject AddCircle(const KRGObject& centre, const KRGObject& second, bool name);
    KRGObject AddParabola(const KRGObject& point, const KRGObject& second, bool name);
    // A third point repeating the first or second makes the parabola of the first two.
    KRGObject AddCentralConic(const KRGObject& first, const KRGObject& second, const KRGObject& third,
                              int kind, bool name);
    // The three objects in the caller's order; never named.
    KRGObject AddMidpoint(const KRGObject& a, const KRGObject& b, const KRGObject& c);
    KRGObject AddPerpendicularBisector(const KRGObject& a, const KRGObject& b, const KRGObject& c);
    KRGObject AddAngleBisector(const KRGObject& a, const KRGObject& b, const KRGObject& c, int firstSide,
                               int secondSide);
    KRGObject AddCurveTangent(const KRGObject& a, const KRGObject& b, const KRGObject& c);
    // A polygon without sides, for the document reader to fill.
    KRGObject AddEmptyPolygon();
    // Curves with free parameters: a parameter that is no document variable and stands at 0
    // starts at 1 (a polar graph's at 1 whatever its value), so that the curve shows.
    KRGObject AddFunction(const SymScalar& f, const SymScalar& x);
    KRGObject AddFunction(const SymScalar& f, const SymScalar& x, const KRReal& lower, const KRReal& upper);
    // With degrees, θ is read in degrees.
    KRGObject AddPolarFunction(const SymScalar& r, const SymScalar& theta, const KRReal& start, const KRReal& end,
                               bool degrees = false);
    KRGObject AddDraggableParametricCurve(const SymScalar& x, const SymScalar& y, const SymScalar& parameter,
                                          const KRReal& start, const KRReal& end);
    // Loci and envelopes depend on what drives them. A circle envelope takes side 0 or 1; side
    // -1 or an object that is no circle gives a null handle.
    KRGObject AddLocus(const KRGObject& point, const SymScalar& parameter, KRReal& start, KRReal& end);
    KRGObject AddEnvelope(const KRGObject& line, const SymScalar& parameter, KRReal& start, KRReal& end);
    KRGObject AddCircleEnvelope(const KRGObject& circle, const SymScalar& parameter, int side, KRReal& start,
                                KRReal& end);

    // --- n-gons, curve approximations and polygons (CorvaneCompound.cpp) ---
    // Counts are clamped to count_limit's range (non-finite or negative counts give the
    // least); the stored integers of the load forms are checked, and a file that does not fit
    // them gives a null handle with the out-flag false.
    KRGObject AddCurveApproximation(const KRGObject& curve, const SymScalar& count, const KRGObject& start,
                                    const KRGObject& end, bool& added);
    // Stored: closed flag, highest created index, highest realised index, final-piece-absent flag.
    KRGObject LoadCurveApproximation(const KRGObject& curve, const SymScalar& count, int closed, int highestCreated,
                                     int highestRealised, int finalPieceAbsent, bool& added);
    KRGObject AddArc(const KRGObject& curve, bool& added);
    void AddCurveApproximationPoints(const KRGObject& approximation, int first, int last);
    KRGObject AddCurveApproximationPoint(const KRGObject& point, const KRGObject& approximation, int index);
    void CloseCurveApproximation(const KRGObject& approximation);
    KRGObject AddNgon(const KRGObject& centre, const KRGObject& firstVertex, const SymScalar& count, bool& added);
    // Stored: highest created index, highest realised index, closing-side flag.
    KRGObject LoadNgon(const KRGObject& centre, const KRGObject& second, const SymScalar& count, int highestCreated,
                       int highestRealised, int closingSide, bool& added);
    void AddNgonPoints(const KRGObject& ngon, int first, int last);
    KRGObject AddNgonPoint(const KRGObject& point, const KRGObject& ngon, int index);
    void CloseNgon(const KRGObject& ngon);
    // From the marked objects; the mode goes to the builder's boundary-curve stage.
    KRGObject AddPolygon(bool& added, int mode);
    // Through the points of the list (other objects are skipped); added with three sides or more.
    KRGObject AddPolygonFromPoints(const std::vector<KRGObject>& objects, bool& added);
    bool CanMakePolygon();
    // Brings n-gons and curve approximations in step with their stale count constraints;
    // true when any was stale.
    bool SynchronizeCounts();

    // --- CompoundObjectEditor: the solver's compound objects reach the facade here ---
    void AddNgonPoints(gngon& ngon, std::int32_t first, std::int32_t last) override;
    void CloseNgon(gngon& ngon) override;
    void AddCurveApproximationPoints(gcurve_approximation& approximation, std::int32_t first,
                                     std::int32_t last) override;
    void CloseCurveApproximation(gcurve_approximation& approximation) override;
    void ClearMarks() override;
    void MarkObject(gobject& object) override;
    void RemoveMarkedObjects(KRObjectCreationHandler& handler) override;
    void RemoveSegment(gobject& segment, KRObjectCreationHandler& handler) override;
    KRObjectCreationHandler* ObjectCreationHandler() override { return creationHandler_.get(); }
    gobject* MakeImage(gtransform& transformation, gobject& object) override;

    // --- transformations and congruences (CorvaneTransforms.cpp) ---
    // About a point object, by a factor or an angle in radians; a null handle without a centre.
    KRGObject AddDilation(const KRGObject& centre, const SymScalar& factor);
    KRGObject AddRotation(const KRGObject& centre, const SymScalar& angle);
    // By the displacement of a vector object; a null handle for anything else.
    KRGObject AddTranslation(const KRGObject& vectorObject);
    // In a line or segment; a null handle for anything else.
    KRGObject AddReflection(const KRGObject& line);
    // Makes the images of the marked objects, in list order; each is reported to the handler,
    // which knows the facade meanwhile.
    void TransformMarkedObjects(const KRGObject& transformation, TransformedObjectCreationHandler& handler);
    // Links a source and its image by a pair of image edges (restoring a document); false,
    // and nothing linked, unless the transformation is one and the two are distinct objects
    // of the graph other than it.
    bool AddTransformImage(const KRGObject& transformation, const KRGObject& source, const KRGObject& image);
    // A rotation's angle or a dilatation's factor; anything else is left alone, unresolved.
    void SetTransformValue(const KRGObject& transformation, const SymScalar& value);
    // Of two distinct segments; a null handle when refused.
    KRGObject AddCongruence(const KRGObject& first, const KRGObject& second);

    // --- measurements (CorvaneMeasurements.cpp) ---
    // Symbolic answers are in the figure's free variables, with the intermediate variables
    // substituted, and share no node with the figure. An unsupported object or pair (or a
    // null one) gives 0. The numeric distance, angle, radius and direction read the numeric
    // figure only; the other numeric forms are the symbolic answer's number. Generated test
    // programs call MeasureDistance, MeasureAngle (without the degrees flag), MeasureRadius
    // and MeasureCoordinates: keep their names and arguments.
    //
    // A circle and a point: the centre distance minus the radius, negative inside. A point
    // and a line, segment or vector: never negative. Either order of the two objects.
    SymScalar MeasureDistance(const KRGObject& a, const KRGObject& b);
    KRReal MeasureDistanceReal(const KRGObject& a, const KRGObject& b);
    // The angle between two lines (or two vectors) in [0, pi], or in degrees, on the sides of
    // the lines given by the signs of the two side indicators.
    SymScalar MeasureAngle(const KRGObject& a, const KRGObject& b, int sideA, int sideB, bool degrees = false);
    KRReal MeasureAngleReal(const KRGObject& a, const KRGObject& b, int sideA, int sideB, bool degrees = false);
    SymScalar MeasureRadius(const KRGObject& circle);
    KRReal MeasureRadiusReal(const KRGObject& circle);
    // A point's coordinates, a vector's components; any other object leaves x and y as they are.
    void MeasureCoordinates(const KRGObject& object, SymScalar& x, SymScalar& y);
    SymScalar MeasureSlope(const KRGObject& line);
    // The direction angle of a line in [0, 2 pi) (or in degrees).
    SymScalar MeasureDirection(const KRGObject& line, bool degrees);
    KRReal MeasureDirectionReal(const KRGObject& line, bool degrees);
    // A circle, a curvilinear polygon or a regular n-gon.
    SymScalar MeasurePerimeter(const KRGObject& object);
    KRReal MeasurePerimeterReal(const KRGObject& object);
    // A curve approximation that stands for an arc; 0 for any other.
    SymScalar MeasureArcDistance(const KRGObject& arc);
    KRReal MeasureArcDistanceReal(const KRGObject& arc);
    // A circle, a curvilinear polygon, a central conic or a regular n-gon; never negative.
    SymScalar MeasureArea(const KRGObject& object);
    KRReal MeasureAreaReal(const KRGObject& object);

    // --- editing values and dragging (CorvaneEditing.cpp) ---
    // A new value for a distance, angle, direction, radius, point-on-curve or proportional
    // point constraint: a plain number is taken numerically too; a value with new variables
    // registers them. Other objects only refresh their numbers.
    void SetConstraintValue(const KRGObject& constraint, const SymScalar& value);
    // A coordinates or vector-difference constraint: a component that is a plain number
    // replaces its numeric component, the other keeps its current number.
    void SetVectorConstraintValue(const KRGObject& constraint, const SymVector& value);
    // Removes the point's incidences with lines that stand for axes; true when any went.
    bool RemoveConflictingIncidences(const KRGObject& point, KRGObjectNotificationHandler* handler);
    // A locus's, envelope's or parametric curve's parameter (none keeps it) and its range.
    void SetCurveParameter(const KRGObject& curve, const SymScalar& parameter, const KRReal& lower,
                           const KRReal& upper);
    // Carries the curve's domain over to its images and sources under transformations, each
    // curve once however the image links run (a document may link them in a cycle). The
    // handler, when given, hears of every curve whose domain changed; `from` is the curve the
    // call came from (none at the top).
    void PropagateCurveDomain(const KRGObject& curve, CurveDomainUpdatedNotificationHandler* handler,
                              const KRGObject& from);
    // Moves the selected objects by the vector and opens a trial in which they count as
    // known; the next ResolveConstraints solves the figure around them. True when anything
    // moved. A vector that is not a finite number is carried by the extended-real rules.
    bool DragSelection(const KRReal& dx, const KRReal& dy);
    // An infinite line to the target line, keeping its orientation; false for anything else.
    bool DragLine(const KRGObject& line, const s_line& target, const s_point& grab);
    // The object, its images and its dependants push their values into the variable engine.
    void RefreshObjectVariables(const KRGObject& object);
    // Draggable curves (function graphs, polar graphs, draggable parametric curves): the
    // number of parameters a drag may change; 0 for other objects.
    int GetDragHandleCount(const KRGObject& curve);
    // Drags the parameter the curve chooses for the target (number, end y) among those not in
    // the list, from the start to the end point; that parameter, or the integer 0 when none
    // is dragged (an image curve, a curve without parameters, a full list).
    SymScalar AddDragHandle(const KRGObject& curve, const KRReal& number, const KRReal& startX,
                            const KRReal& startY, const KRReal& endX, const KRReal& endY,
                            const SymScalarList& dragged);
    void MoveDragHandle(const KRGObject& curve, const KRReal& startX, const KRReal& startY, const KRReal& endX,
                        const KRReal& endY, const SymScalar& parameter);
    // --- end of editing values and dragging ---

    // --- equation constraints (CorvaneEquationConstraints.cpp) ---
    // Typed equations in x and y (a graph's in x, a polar graph's and a parametric curve's in
    // t) constrain an object. The tests answer the editors' validators with the same analysis
    // the adders run (EquationAnalysis.h); an equation that is not the object's kind adds
    // nothing and gives a null handle with the added-flag false. The line's flag marks a line
    // that stands for an axis: a point given coordinates leaves it
    // (RemoveConflictingIncidences).
    static SymScalar RenameXY(const SymScalar& expression);
    bool IsLineEquation(const SymScalar& equation);
    bool IsCircleEquation(const SymScalar& equation);
    bool IsConicEquation(const SymScalar& equation);
    KRGObject AddLineEquation(const KRGObject& line, const SymScalar& equation, bool& added, bool axis);
    KRGObject AddCircleEquation(const KRGObject& circle, const SymScalar& equation, bool& added);
    KRGObject AddConicEquation(const KRGObject& conic, const SymScalar& equation, bool& added);
    // A function graph's expression in x (a polar graph's in t) with its variable; a draggable
    // parametric curve's x(t) and y(t) with its parameter. The curve takes the new definition
    // at once. A null handle, added-flag false, for a curve of another kind.
    KRGObject AddFunctionEquation(const KRGObject& graph, const SymScalar& expression, const SymScalar& variable,
                                  bool& added);
    KRGObject AddParametricEquations(const KRGObject& curve, const SymScalar& x, const SymScalar& y,
                                     const SymScalar& parameter, bool& added);
    // --- end of equation constraints ---

    // --- curve equations (CorvaneEquations.cpp) ---
    // Symbolic: in the figure's free variables; otherwise with the object's current numbers
    // as coefficients. The implicit equation is in the variables X and Y (a line in the slope
    // form when lineForm is nonzero), the parametric pair in t; both share no node with the
    // figure. False, outputs untouched, for an object without such an equation (the
    // parametric pair of a conic given only by its coefficients among them). Generated test
    // programs call ImplicitCurveEquation: keep its name and arguments.
    bool ImplicitCurveEquation(const KRGObject& object, SymScalar& equation, int lineForm, bool symbolic);
    bool CurveEquation(const KRGObject& object, SymScalar& x, SymScalar& y, bool symbolic);
    // --- end of curve equations ---

    // --- variables of expressions (CorvaneVariables.cpp) ---
    // Rewrites the expression in place so that its variables and function references are the
    // variable engine's own entries (as every constraint's value is when attached).
    void ConsolidateVariables(SymScalar& expression);
    // --- end of variables of expressions ---

    // --- app programs: through the writers registered at start-up ---
    // A new, empty model of an app of this figure (a GeometryAppletModel over this facade's
    // symbolic context). Defined with the app model above the engine, which never calls it.
    std::unique_ptr<AppletModel> NewAppletModel();
    std::wstring WriteMathematicaApp(AppletModel& model);
    std::wstring WriteJavaApplet(AppletModel& model, const std::wstring& appName);
    // The page's script; the page around it through pageHead and pageTail (AppProgramWriters.h).
    std::wstring WriteJavaScriptApp(AppletModel& model, std::wstring& pageHead, std::wstring& pageTail,
                                    const std::wstring& pageOptionText, int pageFlag, const std::wstring& appName,
                                    CEURLEncoderInterface& encoder, bool angleFlag, int pageOption);
    std::wstring WriteLuaApp(AppletModel& model, const std::wstring& appName, bool angleFlag);

private:
    class ObjectNameRelease;

    // A resolve whose plan ran: 0 when every constraint holds; otherwise the figure takes
    // the values it had before the resolve again and the answer is 1.
    graph_result ReportConflict(const FigureSnapshot& before);
    // A refused resolve changes nothing the user typed: every variable takes again the value
    // it had before the resolve, and a variable a constraint brought in since the last
    // successful resolve the value typed with it (it took the value its constraint had as
    // drawn, which only a solved figure confirms).
    void RestoreVariables(const VariableArray& before);
    // Notes the typed values of the variables the valued edge brings into the engine.
    void NoteTypedValues(gobject* made);
    // Plans the figure as a full drive would, without running the plan; false when the plan
    // leaves something unsolved.
    bool PlanAfresh();

    // A curve with free parameters: the parameters get their defaults, then the guarded add.
    KRGObject AddDefinedCurve(gobject* curve, const std::vector<SymScalar>& expressions, const SymScalar& own,
                              bool anyValue);
    // A locus or envelope: attached, added, then joined to its driver by a dependency edge.
    KRGObject AddTracingCurve(gobject* curve, const KRGObject& driver);
    // The sample edge of the index, and the point put on the approximated curve.
    KRGObject JoinSample(const KRGObject& point, SymGCurveApproximation& approximation, int index);
    // A new compound object: attached, variables updated, added.
    bool AddCompound(gobject* object);
    // The point is reported with its owner to the creation handler, when one is installed.
    void ReportCreated(const KRGObject& object, const KRGObject& owner);

    // The common end of the equation adders: attached, variables updated, added.
    KRGObject AdoptEquationEdge(gobject* edge, bool takeValues, bool& added);

    // The common end of the adders: names the new object when asked, offers it to the
    // guarded add and attaches it to the variable engine when it was added.
    KRGObject Adopt(gobject* object, int nameKind, bool name);

    // --- adding constraints (CorvaneConstraints.cpp) ---
    // Restructured variables registered again before a valued edge is made.
    void RegisterIfRestructured();
    // The valued adders' common end: attach, update the variables, let a quantity take its
    // number from its expression when asked, then the guarded add (the coordinates first take
    // their values from the variable engine).
    enum class ValueStep { None, Reevaluate, TakeFromEngine };
    KRGObject AddValuedEdge(gobject* made, ValueStep step, bool& added);
    void AttachValued(gobject* made, ValueStep step);
    KRGObject OfferValued(gobject* made, ValueStep step, bool& added);
    // The guarded add of an edge without a value.
    KRGObject AddPlainEdge(gobject* made, bool& added);
    // Whether an edge of the engine category joins the object to the other one (null: an edge
    // with the object as its only end).
    static bool Joined(const gobject& object, const gobject* other, int category);
    // The rotation (or the dilatation) about the point by the value, with its definition edge.
    KRGObject AddCentralTransform(const KRGObject& centre, const SymScalar& value, bool rotation);
    // A definition edge of the given degrees of freedom, inserted without checks.
    void InsertDefinitionEdge(gobject* transformation, gobject* definingObject, int dof);
    // Every object that will leave the graph for good no longer reaches the algorithms.
    static void ForgetAlgorithms(gobject& object);
    void EraseNameEntry(const gobject& object);
    // The settled marks are deleted; the deleted objects are purged.
    void RemoveDeletionMarked(KRGObjectNotificationHandler* handler, bool resolve);
    // The document's variables, then the given number of resolves keeping the plan, then the
    // handler hears of new values.
    void TakeVariables(const VariableArray& variables, int resolves);
    // The variable engine takes the document's functions, and they are kept for the next
    // registration.
    void TakeFunctions(const FunctionArray& functions);

    constraint_engine solver_;
    VariableEngine variables_;
    std::unique_ptr<NameSpaceArray> variableSpaces_;
    std::unique_ptr<NameSpaceArray> objectSpaces_;
    std::unique_ptr<SubscriptNameGenerator> resultNames_;
    ReferenceCountedNameSpace* resultSpace_ = nullptr;
    std::unique_ptr<GeometryNameGenerator> geometryNames_;
    std::unique_ptr<ObjectNameRelease> objectNameRelease_;
    gobjectLookupMap nameMap_;
    std::vector<KRGObject> setAside_;
    std::unique_ptr<SymbolicContext> context_;
    std::unique_ptr<SymGeometryAlgorithms> algorithms_;
    std::unique_ptr<KRVariableChangeHandler> variableHandler_;
    std::unique_ptr<KRObjectCreationHandler> creationHandler_;
    // The functions the document handed over, as the variable engine holds them: every
    // registration empties the engine, and a function no object uses is registered again
    // from here.
    std::vector<SymFunction> documentFunctions_;
    std::array<std::unique_ptr<NameGenerator>, 27> variableNames_;
    std::array<std::unique_ptr<SubscriptNameArrayGenerator>, 22> arrayNames_;
    bool variablesDirty_ = true;
    bool variablesRestructured_ = false;
    bool symbolicResultsStale_ = false;
    bool deferSymbolic_ = false;
    bool symbolicPending_ = false;
    // Whether any drag whose symbolic solve waits changed a branch or solved something new.
    bool pendingResultsStale_ = false;
    bool resolving_ = false;
    int variableEngineResult_ = 0;
    // The variables constraints brought in since the last successful resolve, by name, with
    // the values typed for them.
    std::vector<std::pair<std::wstring, KRReal>> typedValues_;
};

// The text of the About box: the engine's name and version ("v2.5.36") on the first line, a
// notice on the two others.
std::wstring GetEngineBanner();
