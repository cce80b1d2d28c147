#pragma once

// The engine's symbolic evaluation context, one per facade. It gives each free degree of
// freedom of the figure a free variable with a generated name (u₀, v₀, θ₀, d₀, r₀, c₀, φ₀,
// x/ξ, ψ₀), valued where the numeric figure stands, so that the symbolic figure starts exactly
// there. It fixes a reference frame: the first free point of a cycle is the origin point and
// every later free point is placed from it by a distance and a direction angle; a reported
// result binds the origin's coordinates to 0 and the first angle to its nearest quarter turn
// unless the figure's own constraints fix positions or directions. It wraps repeated
// sub-results in named intermediate variables (SymbolicContextNaming.cpp), reaches the
// symbolic parts of graph objects by type code (SymbolicObjectsByType.cpp) and records what the
// variables it introduced stand for as relations (SymbolicContextRelations.cpp).
//
// A cycle runs from one Refresh to the next: the names start again from subscript 0, so the
// same figure gets the same names on every resolve. While the lock count is above 0 (the
// mechanics assembler holds it) refreshes are skipped and the names keep counting.
//
// Main thread only. Numeric inputs may be infinite or indeterminate: the values made from
// them are then not finite, but nothing loops or throws.

#include "engine/core/SymScalar.h"
#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/SymbolicStepContext.h"

#include <map>
#include <memory>
#include <vector>

class NameGenerator;
class NameSpace;
class SymAngleValue;
class SymBasicGeomObj;
class SymGTransform;
class SymGBasicEllipse;
class SymCircle;
class SymTransform;
class SymVector;
class constraint_engine;
class s_vector;

// The store of reports on added variables: each report kept as a relation edge, replayed in
// order to another notifier on request.
class StoreAddedVariablesNotifier : public AddedVariableNotifier
{
public:
    StoreAddedVariablesNotifier() = default;
    ~StoreAddedVariablesNotifier() override;

    void Clear() override;
    void DistanceAdded(const KRGObject& a, const KRGObject& b, const SymScalar& value) override;
    void DirectionAdded(const KRGObject& a, const KRGObject& b, const SymScalar& angle) override;
    void RadiusAdded(const KRGObject& circle, const SymScalar& value) override;
    void CoordinatesAdded(const KRGObject& object, const SymVector& value) override;
    // Kept only for a line or segment with a symbolic line: a line equation of that line with
    // the value as its equation; any other object is passed over.
    void LineEquationAdded(const KRGObject& line, const SymScalar& value) override;
    // --- the animation entry (SymbolicContextQuantities.cpp) ---
    void AnimationAdded(const KRGObject& point, const KRGObject& curve, const SymScalar& parameter) override;
    void ReportTo(AddedVariableNotifier& target) override;

    // The stored relations in report order.
    const std::vector<KRGObject>& Relations() const { return relations_; }

private:
    void Keep(edge* relation);

    // The relations' ends, held so that a report replayed later never meets a deleted object
    // (an edge does not count its ends); declared first, so released after the relations.
    std::vector<KRGObject> ends_;
    std::vector<KRGObject> relations_;
};

// An observer that wants reports only about values that hold one of its variables.
class AddedVariableInExpressionNotifier : public AddedVariableNotifier
{
public:
    bool Accepts(const SymScalar& value) override;
    // The variables the observer cares about; its owner fills it.
    OrderedSymScalarList& Variables() { return variables_; }

private:
    OrderedSymScalarList variables_;
};

class SymbolicContext final : public SymbolicStepContext
{
public:
    // The generators' kinds.
    enum Kind : int
    {
        UKind = 0,
        VKind = 1,
        ThetaKind = 2,
        DistanceKind = 3,
        RadiusKind = 4,
        ConstantKind = 5,
        PhiKind = 6,
        SymbolKind = 7,
        PsiKind = 8,
    };

    // Each generator checks its candidates against the name space (not owned, may be null).
    // The facade sets the engine afterwards.
    explicit SymbolicContext(NameSpace* spaces, constraint_engine* engine = nullptr);
    ~SymbolicContext() override;

    // The context of a symbolic object or construction; stops loudly for null or for a
    // context of another kind.
    static SymbolicContext& From(SymbolicContextBase* context);

    void SetEngine(constraint_engine* engine) { engine_ = engine; }
    constraint_engine* Engine() const { return engine_; }

    // --- generators and free variables ---
    // The generator of a kind 0 to 8; null for any other kind.
    NameGenerator* GetNameGenerator(int kind) const;
    SymPoint NewFreePoint(const s_point& p) override;
    SymScalar NewThetaVariable(const KRReal& value) override;
    SymScalar NewPhiVariable(const KRReal& value) override;
    SymScalar NewSymbolVariable(const KRReal& value);
    SymScalar NewDistanceVariable(const KRReal& value) override;
    // Marked positive.
    SymScalar NewRadiusVariable(const KRReal& value) override;
    // A free radius: NewRadiusVariable.
    SymScalar IntroduceFreeScalar(const KRReal& value) override;
    SymLine NewFreeLine(const s_line& l) override;
    // Does not mark the context dirty: the coefficients keep counting over refreshes.
    SymEllipse NewFreeConic(SymGeometryAlgorithms* algorithms, const s_ellipse& conic) override;

    // --- placement of free points ---
    void AssignPointVariables(const KRGObject& point) override;
    // The foot of the perpendicular from the origin point to the line; from (0, 0) when no
    // origin with a symbolic part is known.
    SymPoint FootFromOrigin(const SymLine& line);
    SymPoint NewFreePointOnLine(SymGeometryAlgorithms* algorithms, const SymLine& line, const s_point& p) override;
    // Whether free points on lines are placed by NewFreePointOnLine; off when made.
    bool PointOnLineMode() const override { return pointOnLineMode_; }
    void SetPointOnLineMode(bool on) { pointOnLineMode_ = on; }
    // The point's symbolic centre becomes the coordinates the context knows for it, else a
    // fresh pair of names for its current symbolic point.
    void NameImagePoint(const KRGObject& point) override;
    // The parameter of an animation driving the point along the curve; else a central
    // conic's or a circle's parameter of the point's symbolic position; else a new phi
    // variable at the numeric parameter of the point's position on the curve.
    SymScalar CurveParameterOfPoint(const KRGObject& point, const KRGObject& curve) override;
    // The object's symbolic centre becomes a new free point at its current position; the
    // object is marked evaluated. Nothing for an object without a symbolic part.
    void MakeObjectFree(const KRGObject& object) override;

    // --- the reference frame ---
    // While a round is open the graph keeps its objects, as through one refresh of the
    // results: each count below (a walk of the whole graph) is made once and kept while the
    // graph holds as many objects, instead of once for every result of a big figure. Rounds
    // nest; the counts are dropped when the last one closes.
    class CountRound
    {
    public:
        explicit CountRound(SymbolicContext* context);
        CountRound(const CountRound&) = delete;
        CountRound& operator=(const CountRound&) = delete;
        ~CountRound();

    private:
        SymbolicContext* context_;
    };
    bool GetReferencePoint(SymVector& point);
    bool GetFirstAngle(SymScalar& angle);
    int CountPlacementConstraints() const;
    int CountDirectionConstraints() const;
    bool HasFixedLineContacts() const;
    void PinReferences();
    void UpdateNumericValues();
    void ReportResult(const SymScalar& result);
    // The angle variables made under one name: how many, and the first of them.
    struct AngleEntry
    {
        int count = 0;
        SymScalar angle{0};
    };

    // --- life cycle ---
    void Refresh() override;
    void ResetPsiGenerator();
    void ClearAddedVariables() override;
    void NoteStaleEdge(edge* e) override;
    void Lock() { ++lockCount_; }
    void Unlock() { --lockCount_; }
    int LockCount() const { return lockCount_; }
    bool IsDirty() const { return dirty_; }
    // When set, the symbolic curve-tangent step leaves the tangents of loci alone.
    bool skip_locus_tangents = false;
    bool SkipsLocusTangents() const override { return skip_locus_tangents; }
    const KRGObject& OriginPoint() const { return originPoint_; }
    // The relaxed constraints noted for re-evaluation in this cycle (not owned).
    const std::vector<edge*>& StaleEdges() const { return staleEdges_; }

    // --- named intermediate variables ---
    // Whether a value gets a name: anything but the numbers 0 and 1.
    static bool QualifiesForVariable(const SymScalar& value);
    SymScalar IntroduceDistanceVariable(const SymScalar& value, int namingFlag) override;
    SymScalar IntroduceAngleVariable(const SymScalar& value, int namingFlag) override;
    SymScalar IntroduceThetaVariable(const SymScalar& value, int namingFlag);
    SymScalar IntroducePsiVariable(const SymScalar& value, int namingFlag);
    void IntroduceVectorVariables(SymVector& vector, int namingFlag) override;
    void IntroduceTransformVariables(SymTransform& transform) override;

    // --- symbolic parts of graph objects ---
    SymBasicGeomObjBase* GetSymGeomObj(const gobject* object) override;
    SymGBasicEllipseBase* GetSymEllipsePart(const gobject* object) override;
    SymGCurveBase* GetSymCurvePart(const gobject* object) override;
    SymScalar EdgeValue(const edge& e) override;
    // The direction a direction or vector-difference constraint requires; (0, 0) for others.
    static SymVector EdgeDirectionVector(const edge& e);
    SymVector GetSymDirection(const edge& e) override { return EdgeDirectionVector(e); }
    // The symbolic point a coordinates constraint requires (its numbers for a numeric one).
    SymPoint EdgeCoordinates(const edge& e) override;
    // The symbolic circle a circle-equation constraint requires (its numbers for a numeric one).
    SymCircle EdgeCircle(const edge& e) override;
    // The symbolic conic an ellipse-equation constraint requires (its numbers for a numeric
    // one, over the conic end's algorithms object).
    SymEllipse EdgeConic(const edge& e) override;
    SymScalar DistanceOfObjects(const gobject* a, const gobject* b);
    SymScalar DistanceFromPoint(const SymPoint& p, const gobject* b);
    SymScalar DistanceFromLine(const SymLine& l, const gobject* b);
    SymScalar DistanceFromCircle(const SymCircle& c, const gobject* b);

    // --- relations ---
    AddedVariableNotifier& AddedVariableStore() override { return *store_; }
    StoreAddedVariablesNotifier& Store() { return *store_; }
    // Takes a counted reference to the edge. Relations are kept outside the graph: their ends
    // do not list them.
    void AddRelation(edge* relation);
    void AddDistanceRelation(const KRGObject& a, const KRGObject& b, const SymScalar& value) override;
    void AddDirectionRelation(const KRGObject& a, const KRGObject& b, const SymScalar& value);
    void AddCoordinatesRelation(const KRGObject& object, const SymVector& value);
    // The angle, or the angle turned by pi (minus pi above pi, else plus pi) when its
    // numeric direction points away from the numeric direction from `from` to `to`.
    SymScalar OrientAngle(const SymScalar& angle, const gobject* from, const gobject* to) override;
    // Objects a and b meet in the result object.
    void AddIntersectionRelation(const KRGObject& a, const KRGObject& b, const KRGObject& result) override;
    // A SymGPoint or SymGLine holding the value, in no graph.
    KRGObject NewPointObject(SymGeometryAlgorithms* algorithms, const SymPoint& p) override;
    KRGObject NewLineObject(SymGeometryAlgorithms* algorithms, const SymLine& l) override;
    const std::vector<KRGObject>& Relations() const { return relations_; }
    // The first relation of the probe's engine category between the probe's two ends, in
    // either order; null when none.
    edge* FindRelation(const edge& probe) const;

    // --- known distances, coordinates and intersections (SymbolicContextLookups.cpp) ---
    // Each edge lookup answers an edge of the graph between the objects (in either order)
    // with the engine category of the kind asked, else such a relation, else null. A
    // distance also matches an incidence or a tangency: they share the category.
    edge* FindDistanceEdge(const gobject* a, const gobject* b) const;
    edge* FindCoordinatesEdge(const gobject* object) const;
    // A direction between points when either object is a point or a circle, else an angle.
    edge* FindDirectionEdge(const gobject* a, const gobject* b) const;
    // The direction constraint of a line.
    edge* FindDirectionConstraint(const gobject* line) const;
    // An animation of the point along the curve.
    edge* FindAnimationEdge(const gobject* point, const gobject* curve) const;
    // The value of the line's direction constraint when it is in angle form, or in slope form.
    bool FindDirectionAngle(const gobject* line, SymScalar& angle) const;
    bool FindDirectionSlope(const gobject* line, SymScalar& slope) const;
    // The parameter of the figure's animation of the point along the curve (relations are not
    // asked: they never drive a point).
    bool FindAnimationParameter(const KRGObject& point, const KRGObject& curve, SymScalar& parameter) override;
    bool FindCoordinates(const gobject* object, SymVector& coordinates) const override;
    // The result object of an intersection relation of a and b (either order), else null.
    gobject* FindIntersectionResult(const gobject* a, const gobject* b) const override;
    // The line of that result object.
    bool FindIntersectionLine(const gobject* a, const gobject* b, SymLine& line) const;
    // The line of an intersection relation of a and b, else the symbolic line of a line or
    // segment object on which both lie (an incidence joins it to each) and whose symbolic
    // value was computed in this pass; false when there is none.
    bool FindLineThrough(const gobject* a, const gobject* b, SymLine& line) const override;
    // Every intersection relation refers to b wherever it referred to a.
    void ReplaceInIntersections(const gobject* a, gobject* b) override;
    // The distance a distance, incidence or tangency relation stands for, measured from the
    // centre of a circle at either end.
    SymScalar RelationDistanceValue(const edge& e);
    bool FindDistance(const gobject* a, const gobject* b, SymScalar& value) override;
    SymScalar DistanceBetween(const gobject* a, const gobject* b, bool& found) override;
    SymScalar DistanceToLine(const gobject* a, const gobject* line, bool& found) override;

    // --- directions and angles inferred (SymbolicContextDirections.cpp) ---
    // Directions are angles from the positive x axis, from the first object to the second;
    // a circle stands for its centre in the numeric tests. Out-arguments are written only on
    // success.
    bool FindDirection(const KRGObject& p, const KRGObject& q, SymScalar& angle) override;
    bool FindChordDirection(const KRGObject& p, const KRGObject& q, SymScalar& angle);
    // The direction from the centre c to p.
    bool FindRadiusDirection(const KRGObject& p, const KRGObject& c, SymScalar& angle);
    bool FindDirectionViaCentre(const KRGObject& p, const KRGObject& q, SymScalar& angle);
    bool FindAnyDirection(const KRGObject& p, const KRGObject& q, SymScalar& angle);
    // p and q equidistant from the centre c (a point, or a congruence standing for its
    // first point).
    bool ChordDirection(const KRGObject& p, const KRGObject& q, const KRGObject& c, SymScalar& angle);
    // p and s equidistant from the centre c: the direction from c to p.
    bool RadiusDirection(const KRGObject& p, const KRGObject& c, const KRGObject& s, SymScalar& angle);
    // The angle turned by a quarter turn, the way that points along the numeric direction from
    // x to y: a + pi/2 (a - 3pi/2 when a + pi/2 is above pi), else a - pi/2 (a + 3pi/2 when
    // a - pi/2 is below 0), by a's cached value.
    SymScalar OrientPerpendicular(const SymScalar& angle, const gobject* x, const gobject* y);
    void RecordDirection(const KRGObject& p, const KRGObject& q, const SymScalar& angle) override;
    void InferDirection(const KRGObject& p, const KRGObject& q) override;
    void InferCongruenceDirections(const KRGObject& congruence) override;
    void InferTangentDirections(const KRGObject& p, const KRGObject& circle, const KRGObject& line) override;
    // The angle at the common end of two segments, from their lengths and the third side
    // (law of cosines) or from one length and the other end's height over the second segment,
    // then oriented as an angle edge between the segments is. False unless both are segments
    // with a common end and the distances are known.
    bool AngleFromTriangle(const KRGObject& s1, const KRGObject& s2, SymScalar& angle);
    bool AngleFromHeight(const KRGObject& s1, const KRGObject& s2, SymScalar& angle);
    bool FindAngleBetweenSegments(const KRGObject& s1, const KRGObject& s2, SymScalar& angle);

    // --- the quantities the division-point and curve-point steps read
    // (SymbolicContextQuantities.cpp) ---
    // A proportional point's symbolic ratio; a numeric one's ratio as a number; indeterminate
    // for any other object.
    SymScalar ProportionValue(const gobject& proportionalPoint) override;
    // An animation edge's symbolic parameter; a numeric one's parameter as a number.
    SymScalar AnimationParameter(const edge& animation) override;
    // A symbolic distance constraint takes the value and its number follows the value's cached
    // number; a purely numeric distance takes the number alone.
    void SetDistanceValue(edge& distance, const SymScalar& value) override;

private:
    struct RelationIndex;
    SymScalar NewFreeVariable(int kind, const KRReal& value);
    RelationIndex& Index();
    void ClearRelations();
    // An edge of the graph like the probe (its category, its two ends in either order), else
    // a relation like it.
    edge* FindEdgeLike(const edge& probe) const;
    SymScalar NameValue(int kind, const SymScalar& value, int namingFlag);
    // The first two lines given by flagged line equations of the graph, else null.
    void CollectEquationLines(const gobject* (&lines)[2]) const;
    // The graph objects for which the test holds, given those lines.
    int CountObjects(bool (*counts)(const gobject*, const gobject* (&)[2])) const;
    // A count made in the open round, with the number of graph objects it was made over.
    struct KeptCount
    {
        bool (*test)(const gobject*, const gobject* (&)[2]);
        int objects;
        int count;
    };
    int countRounds_ = 0;
    mutable std::vector<KeptCount> keptCounts_;

    std::unique_ptr<NameGenerator> generators_[9];
    std::unique_ptr<StoreAddedVariablesNotifier> store_;
    // As the store's: the relations' ends, held while the relations live.
    std::vector<KRGObject> relationEnds_;
    std::vector<KRGObject> relations_;
    // The first edge relation of each engine category between each pair of ends, so that a
    // lookup does not walk the whole list; kept as the list grows, emptied with it.
    struct RelationIndexDeleter
    {
        void operator()(RelationIndex* index) const;
    };
    std::unique_ptr<RelationIndex, RelationIndexDeleter> relationIndex_;
    bool dirty_ = false;
    bool originChosen_ = false;
    bool firstAngleKnown_ = false;
    bool pointOnLineMode_ = false;
    int lockCount_ = 0;
    KRGObject originPoint_;
    SymScalar firstAngle_{0};
    // The angle variables by name, each with how many entries of the list carry that name,
    // so that a reported result is searched once for all of them.
    std::map<KRName, AngleEntry> angleNames_;
    std::vector<edge*> staleEdges_;
    constraint_engine* engine_ = nullptr;
};

// The symbolic parts of a graph object chosen by its type code; null for other codes.
SymBasicGeomObj* GetSymGeomObj(const gobject* object);
SymGBasicEllipse* GetSymEllipsePart(const gobject* object);
SymGTransform* GetSymTransform(const gobject* object);
// The centre point object of a circle (type code 5); any other object itself.
const gobject* CentreObject(const gobject* object);

// The numeric unit vector at the angle (cos a, sin a), a in radians.
s_vector UnitVector(const SymAngleValue& angle);
