#pragma once

// The figure document: one per open file, made by the document manager through its template
// (class information "ktDoc") and destroyed when its last view closes. It owns everything a
// figure consists of (the items, the engine facade and its mechanics system, the evaluation
// results) and the machinery that keeps them consistent.
//
// The class is declared here whole; its members are defined in files of their own, each
// opening with a line that names its part (ktDoc.cpp: construction, defaults and the
// toolkit's operations; ktDocItemSet.cpp: the item set and its walks; ktDocEngine.cpp: the
// facade and the engine's callbacks).
//
// The facade and the mechanics system are made together on first use (GetEngine) and go
// together (DeleteEngine, Clear, destruction). Main thread only; the one entry from the
// evaluation threads posts an event instead of touching the document.

#include "document/items/ktItemDocument.h"
#include "document/model/ktAppletSettings.h"
#include "document/model/ktHtmlSettings.h"
#include "document/model/ktSnapMode.h"
#include "document/model/ktVariableContainer.h"
#include "engine/core/SymScalarFunctional.h"
#include "engine/geometry/NumericVector.h"
#include "engine/solver/ObjectHandlers.h"
#include "ui/toolkit/PageSetup.h"

#include <wx/docview.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Corvane;
class KRMUIObject;
class FunctionArray;
class VariableArray;
class MechanicsSystem;
class ktSpringDamperActuatorValues;
class wxCommand;
class ktDocConstraintAddedReport;
class ktDocDrawOrderList;
class ktDocItemRemover;
class ktAngle;
class vnAngleQuadrant;
class s_line;
class s_region;
struct ktTransformEntry;
class ktDocEditGuard;
class ktItemManager;
class ktLabel;
class ktTempIncidence;
class ktResultSettings;
class ktResultTable;
class ktValue;
class ktDisplayProperties;
class ktPlotData;
class ktTableData;
enum class ktValueMode : std::int32_t;
enum class ktDirectionKind : std::int32_t;
enum class ktEquationForm : std::int32_t;
enum class ktEquationTargetKind : std::int32_t;
class wxImage;
class wxRealRect;
class ktSelectionType;
class ktCongruenceConstraintManager;
class ktParallelConstraintManager;
class ktTransformConstraintManager;
class ktFunctionEquationConstraintManager;
class ktPermanentItemManager;
class ktAxesManager;
class ktVisualOutputManager;
class ktResultantAccelerationManager;

// The command tests' bits and the stale flag (ktCommandAvailability.h).
using ktCommandAvailabilityWords = std::array<std::uint32_t, 4>;

// The largest result weight shown in diagrams, by level 0 to 6.
namespace ktDiagramWeight {
constexpr int MinLevel = 0;
constexpr int MaxLevel = 6;
// The level a process starts with before any document is made.
constexpr int InitialLevel = 6;
// The configured level when the settings hold none.
constexpr int DefaultLevel = 4;
// The weight of a level; a level outside 0..6 counts as the nearest end.
std::int32_t WeightOfLevel(int level);
} // namespace ktDiagramWeight

class ktDoc : public wxDocument, public KRGObjectNotificationHandler, public ktItemDocument
{
public:
    class ItemSet;
    class ItemLookup;
    class VariableChangeHandler;
    class TransformEventHandler;
    class ObjectCreationHandler;
    class BackgroundEvaluateHandler;
    class SelectionList;
    class ResultManager;

    // Orders of the walks over the items.
    enum class VisitOrder
    {
        Storage = 0,
        Drawing = 1,
        ReverseDrawing = 2,
    };

    ktDoc();
    ktDoc(const ktDoc&) = delete;
    ktDoc& operator=(const ktDoc&) = delete;
    ~ktDoc() override;

    // --- the toolkit's document ---
    // Documents are not read through the toolkit's streams; the stream is handed back.
    wxSTD istream& LoadObject(wxSTD istream& stream) override;
    wxCommandProcessor* OnCreateCommandProcessor() override;

    // --- walks ---
    // Every item in the order.
    virtual void VisitItems(ktItemVisitor& visitor, VisitOrder order);
    void VisitItems(ktItemVisitor& visitor, bool drawingOrder) override;
    ItemSet* GetItemSet() { return itemSet_.get(); }
    // Each item's position in the drawing order, for the document file.
    void GetDrawOrderIndices(std::map<std::shared_ptr<ktItem>, int>& indices) const;

    // --- the engine ---
    // The facade, made with its handlers and the mechanics system on first use; null when
    // it cannot be built.
    Corvane* GetEngine() override;
    void DeleteEngine();
    MechanicsSystem* GetMechanicsSystem() override;
    std::shared_ptr<ItemLookup> CreateItemLookup();
    // The item that owns the engine object; the managers are asked only when askManagers is
    // set and the item set knows none.
    std::weak_ptr<ktItem> FindItemForObject(const KRGObject& object, bool askManagers);
    // The engine's variable and function stores, for the variable and function lists;
    // nothing is filled when the facade cannot be made.
    void GetEngineVariables(VariableArray& variables);
    void GetEngineFunctions(FunctionArray& functions);
    // The engine reports an object it takes out of the graph.
    void notify(const KRGObject& object) override;
    // The items the document makes for objects the engine creates by itself (the "Add Point"
    // and "Add Line Segment" edits).
    virtual std::shared_ptr<ktItem> AddPointItem(const KRGObject& point);
    virtual std::shared_ptr<ktItem> AddLineSegmentItem(const KRGObject& segment,
                                                       const std::vector<std::weak_ptr<ktItem>>& references);
    std::shared_ptr<ktDocItemRemover> GetItemRemover();
    // Takes out the item that stands for an object the engine removed (the item remover's).
    virtual void RemoveItemOfObject(const KRGObject& object);
    // While on, the items made for engine-created objects are appended to createdItems.
    static bool collectCreatedItems;
    static std::vector<std::shared_ptr<ktItem>> createdItems;
    static void ClearCreatedItems() { createdItems.clear(); }

    // --- the undo bracket (ktDocUndo.cpp) ---
    // Every change is one named step of whole-document snapshots: the outermost bracket that
    // changed the document stores its state as one command, named after the bracket; the
    // first bracket ever opened also stores the state before it (ktDocGuards.h).
    // Inside an open bracket only the count moves.
    void BeginEdit(const wxString& name)
    {
        if (editDepth_ > 0 && !conflictReport_)
            ++editDepth_;
        else
            OpenEdit(name);
    }
    // Ignored when no bracket is open. unwinding: the bracket closes because its edit threw.
    // A nested bracket that changed the document leaves its mark on the step: an unchanged
    // outer bracket still records nothing, unless some bracket of the step closed while
    // unwinding after such a change, for the document then holds a change no step would keep.
    void EndEdit(std::int32_t unchanged, bool unwinding = false)
    {
        if (unchanged == 0)
            stepChanged_ = true;
        if (unwinding && stepChanged_)
            keepStep_ = true;
        if (editDepth_ > 1)
            --editDepth_;
        else
            CloseEdit(unchanged);
    }
    // Stores the command without executing it; false, the command left to the caller, when
    // there is no command processor.
    bool StoreUndoCommand(wxCommand* command);
    // Back to the state of the processor's current command.
    void RollBack();
    // The next bracket stores the then current state as the first command.
    void ClearUndoHistory();
    // Records the document's current state as the step of that name; when it cannot be
    // written, the history is cleared, so that no undo jumps back over the edits it could not
    // record, and the user is told once.
    void RecordStep(const wxString& name);
    // Stores the step of that name for the document's current state without writing it yet
    // (ktDocXmlCommand::SetPendingWrite); nothing without a snapshot writer.
    void RecordPendingStep(const wxString& name);
    // Writes the current step's state when it waits to be written; the next bracket does so
    // before it changes anything, and the view when idle. A failure is RecordStep's.
    void WritePendingState();
    // Empties the document: items, facade and mechanics system.
    void Clear();
    void MarkRollback() { rollBack_ = true; }
    bool IsRollbackMarked() const { return rollBack_; }
    std::int32_t GetEditDepth() const { return editDepth_; }
    const wxString& GetPendingEditName() const { return pendingEditName_; }
    // An untaken conflict report is released first, its edit rolled back.
    bool OnCloseDocument() override;

private:
    void OpenEdit(const wxString& name);
    void CloseEdit(std::int32_t unchanged);
    // What RecordStep does with a writer's failure (empty: none).
    void ReportUnrecordedStep(const wxString& failure);
    // At destruction: brackets only the reports hold close without recording or restoring.
    void DiscardConstraintReports();

public:
    // --- end of the undo bracket ---

    // --- removing and hiding items (ktDocRemove.cpp; the remover is ktDocItemRemover.h) ---
    // Removes the selected items through the document's item remover, as one step "Remove
    // Items" together with whatever else is removed while some caller holds the remover. The
    // managers are told the items before and that the removal has finished after; a removal
    // they ask for while they are told it has finished runs once all of them have been told.
    void RemoveSelectedItems() override;
    // The "Hide Item" (hide) or "Show Item" edit; true when the item's visibility changed.
    // False, with no bracket opened, for an item that is gone.
    bool SetItemsHidden(const std::weak_ptr<ktItem>& item, bool hide);
    // False: the selected axes are remembered and deselected; true: they are selected again.
    void UpdateAxesSelection(bool restore);

private:
    bool inAfterRemoval_ = false;
    bool removalRequested_ = false;

public:
    // --- end of removing and hiding items ---

    // --- adding points and straight items, the axes, the selection accessors, hiding and
    //     dragging (document/editing: ktDocAddPoints.cpp, ktDocAddLines.cpp,
    //     ktDocArrangeEdits.cpp) ---
    // Every adding edit first looks for an equivalent item and returns it, shown again when it
    // was hidden ("Show Item"), without adding anything; inputs that are missing, not points
    // or not finite add nothing and open no bracket. A wrapper edit (AddPoint, AddLineSegment)
    // records its own step only when no other bracket is open around it.

    // The hidden point nearer than the tolerance in x and in y, shown again, else a new named
    // point with its label ("Add Point"); empty without an item set.
    std::weak_ptr<ktItem> AddPoint(const s_point& position, KRReal tolerance);
    // The segment or vector between the two points, else a new segment drawn beneath them.
    std::weak_ptr<ktItem> AddLineSegment(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second);
    // The vector from tail to head, else a new one drawn beneath them ("Add Vector"). A
    // segment or a reversed vector is never taken for it.
    std::weak_ptr<ktItem> AddVector(const std::weak_ptr<ktItem>& tail, const std::weak_ptr<ktItem>& head);
    // Always a new line, drawn beneath the first reference item, else in front of all.
    std::weak_ptr<ktItem> AddLineInfinite(const s_line& line, const std::vector<std::shared_ptr<ktItem>>& references);
    // The draw-point mode's point at the position, on the engine objects under the pointer
    // (either may be empty): the point gets an incidence with each object's item. On two
    // parallel straight objects it gets one only, with the infinite line when the other is a
    // segment or vector, else with the first. When the point then stands where a point stood
    // already, the new one is taken out again and the one that was there is answered.
    std::weak_ptr<ktItem> AddPointOnObjects(const s_point& position, const KRGObject& first,
                                            const KRGObject& second, KRReal tolerance);
    // The point the document's point finder chooses in the region.
    std::weak_ptr<ktItem> FindPointInRegion(const s_region& region);
    // The axes, found or made; an axis whose equation the engine refuses is not kept.
    std::weak_ptr<ktItem> AddXAxis();
    std::weak_ptr<ktItem> AddYAxis();
    void AddAxes();
    // The translated text of an edit status code: 0 "No error", 1 "Object not found",
    // 2 "Over constrained", 3 "Wrong object type", any other the empty text.
    static wxString StatusText(std::int32_t statusCode);
    // The classification of the selection; empty without a selection list.
    ktSelectionType GetSelectionSet();
    // The only selected item; empty unless exactly one is selected.
    std::weak_ptr<ktItem> GetSingleSelectedItem();
    // The selected items in selection order replace the list's contents; whether there are
    // any. False, the list untouched, without a selection list.
    bool CopySelectionList(std::vector<std::shared_ptr<ktItem>>& list);
    // Moves the item count times in the draw order: 0 to the front, 1 one step forward, 2 to
    // the back, 3 one step back.
    void MoveItemInDrawOrder(const std::shared_ptr<ktItem>& item, int direction, unsigned count);

    // Shows or hides the coordinate axes; never a step of its own, and the modified mark is
    // left as it was.
    void HideAxes(bool hide);
    // "Hide Selected Items" or "Show Selected Items"; the selection is cleared either way.
    // Whether any item changed.
    bool SetSelectedItemsHidden(bool hide);
    // "Drag Selection": the selected engine objects move by the move vector and the figure is
    // solved; then every selected item is dragged and resized. Selected axes stay put.
    void DragSelection(const s_point& moveStart, const s_point& moveEnd, const s_point& resizeStart,
                       const s_point& resizeEnd);
    // "Drag Selected Items": each selected item hears that the drag ended, with the count;
    // then the sides the drag turned angle items to are taken, or dropped where another angle
    // item already stands on them.
    void DragSelectedItems();
    // "Drag Selection" of one axis: the line goes to the target, grabbed at the point, and
    // the figure is solved; its reference point is the foot it had before. False, with no
    // bracket opened, for an item that is gone, has no line or without a facade.
    bool DragSelection(const std::weak_ptr<ktItem>& axis, const s_line& target, const s_point& grab);
    // "Show Hidden Items": every item hidden by its own setting falls back to its display
    // kind's visibility. Whether there was any; nothing is recorded when there was none.
    bool ShowHiddenItems();
    // The items hidden by their own setting.
    int CountHiddenItems();
    // "Pin item" or "Unpin item": the item's own pinned setting becomes the opposite of its
    // effective one. False, nothing recorded, for an item that is gone.
    bool SetItemPinned(const std::weak_ptr<ktItem>& item);
    // The selected engine objects' values and the selected attached items' offsets are scaled
    // about the origin; no bracket, no resolution (the caller's figure import does both).
    void ScaleSelection(double factor);
    // "Arrange": count times, the selection moves in the draw order (0 to the front, 1 one
    // step forward, 2 to the back, 3 one step back); recorded even with nothing selected.
    void Arrange(int direction, unsigned count);
    // A constraint the conflict selection set aside comes back into the figure; not solved.
    void EnableConstraint(const std::weak_ptr<ktItem>& item);
    // The weight of the single selected item's first result; 0, found false, without one.
    int GetSelectedResultWeight(bool& found);
    // Moves the diagram's weight level so that the single selected item's result is shown
    // (tooBig false) or marked too big; the level never moves the other way. False unless
    // exactly one item is selected.
    bool SetSelectedResultTooBig(bool tooBig);
    class HiddenItemsVisitor;
    class OnDragEndVisitor;

    // --- command availability (document/editing: ktDocCommandAvailability.cpp) ---
    // The set of the view's command tests (ktCommandAvailability.h): words 0 to 2 hold bits 0
    // to 66, word 3 the stale flag, clear once read. Recomputed only after a change.
    void GetCommandAvailability(ktCommandAvailabilityWords& words);
    // Every test from the current selection; the stale flag is cleared.
    void ComputeCommandAvailability();
    class GetAnnotationParentsVisitor;
    // --- end of adding points and straight items ---

    // --- adding circles, arcs, conics, polygons and N-gons (document/editing:
    //     ktDocAddCurves.cpp) ---
    // Each is one named step; inputs that are gone, lack engine objects or are of the wrong
    // kinds, and an engine that makes nothing, give the empty handle and record nothing.

    // One side of a polygon as the document file stores it: kind 0 straight from start to end,
    // 1 along the curve item's arc, 2 along the curve item's N-gon.
    struct PolygonEdge
    {
        std::weak_ptr<ktItem> start;
        std::weak_ptr<ktItem> end;
        std::weak_ptr<ktItem> curve;
        int kind = 0;
    };

    // The circle about the centre through the point, shown again when hidden ("Add Circle").
    std::weak_ptr<ktItem> AddCircle(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& point);
    // The arc of the circle (or conic) from the start to the end angle, in radians, with its
    // end points on it, drawn beneath them and in front of everything else ("Add Arc"). An
    // empty end point handle gets a new point at its angle, never a hidden one taken again.
    std::weak_ptr<ktItem> AddArc(const std::weak_ptr<ktItem>& circle, const KRReal& startAngle,
                                 const KRReal& endAngle, bool flag, std::weak_ptr<ktItem>& startPoint,
                                 std::weak_ptr<ktItem>& endPoint);
    // Kind 0 an ellipse ("Add Ellipse"), 1 a hyperbola ("Add Hyperbola"); any other kind
    // gives the empty handle.
    std::weak_ptr<ktItem> AddEllipseOrHyperbola(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                                const std::weak_ptr<ktItem>& third, int kind);
    std::weak_ptr<ktItem> AddEllipse(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                     const std::weak_ptr<ktItem>& third);
    std::weak_ptr<ktItem> AddHyperbola(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                       const std::weak_ptr<ktItem>& third);
    // The parabola by its focus and vertex ("Add Parabola").
    std::weak_ptr<ktItem> AddParabola(const std::weak_ptr<ktItem>& focus, const std::weak_ptr<ktItem>& vertex);
    // "Add Polygon" from the selected boundary items, drawn beneath the first listed item that
    // still exists; nothing when they close no boundary.
    std::weak_ptr<ktItem> AddPolygon(const std::vector<std::weak_ptr<ktItem>>& boundary);
    // "Add Polygon" with straight sides through the engine points in order; refused when any
    // entry is not an engine point, or with fewer than three.
    std::weak_ptr<ktItem> AddPolygon(const std::vector<KRGObject>& vertices,
                                     const std::vector<std::weak_ptr<ktItem>>& references);
    // "Add Polygon" from stored sides; a side whose points or curve do not fit its kind is
    // left out, the polygon is made all the same.
    std::weak_ptr<ktItem> AddPolygon(const std::vector<PolygonEdge>& edges,
                                     const std::vector<std::weak_ptr<ktItem>>& references);
    // The regular N-gon about the centre through the first vertex, with its vertex points in
    // front of it and its sides ("Add N-gon"); an equivalent N-gon is answered as it is, hidden
    // or not. Counts outside 1 to MaximumNgonCount are refused.
    std::weak_ptr<ktItem> AddNgon(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& vertex, int count);
    // The document reader's form: the stored vertex items are bound to the vertices 0, 1, 2 ...
    // of an N-gon restored with the stored state, which is refused unless 0 <= maxIndex <=
    // maxVertex <= MaximumNgonCount and lastSegmentExists is 0 or 1. Without stored vertices
    // the state is not used.
    std::weak_ptr<ktItem> AddNgon(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& vertex, int count,
                                  const std::vector<std::weak_ptr<ktItem>>& vertices, int maxIndex, int maxVertex,
                                  int lastSegmentExists);
    // The same with a count the user may edit later (a variable): its numeric value must be a
    // whole number within the same bounds.
    std::weak_ptr<ktItem> AddNgon(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& vertex,
                                  const SymScalar& count);
    std::weak_ptr<ktItem> AddNgon(const std::weak_ptr<ktItem>& centre, const std::weak_ptr<ktItem>& vertex,
                                  const SymScalar& count, const std::vector<std::weak_ptr<ktItem>>& vertices,
                                  int maxIndex, int maxVertex, int lastSegmentExists);
    // The largest count and stored vertex index an N-gon takes: the engine's own limit.
    static const int MaximumNgonCount;
    // --- end of adding circles, arcs, conics, polygons and N-gons ---

    // --- intersections, tangents to curves and transformed copies (document/editing:
    //     ktDocAddIntersections.cpp, ktDocAddTransforms.cpp) ---
    // The constructions place points and lines where they are now and tie them to their inputs
    // by incidences and tangencies, in one named step; the solver then keeps them in place. A
    // construction whose tie is refused takes what it made out again and records nothing.
    // Symbolic refreshes wait until a construction is done.
    class FindEquivalentIntersectionVisitor;
    class FindLinesOrCirclesIncidentVisitor;

    // The crossings of two circles, lines or a conic and a line not yet known to lie on both
    // ("Add Intersection"): the last point made, or empty when they do not meet, meet only
    // where known points stand, or are of kinds that are not intersected.
    std::weak_ptr<ktItem> AddIntersection(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second);
    // The tangent line to the curve at the point ("Add Tangent to Curve"). A point input that
    // is no point is replaced by a new point at the curve's cached position, on the curve.
    std::weak_ptr<ktItem> AddTangentToCurve(const std::weak_ptr<ktItem>& curve, std::weak_ptr<ktItem>& point);
    // Whether the two objects can still get a crossing not yet known to lie on both.
    bool CanAddIntersection(const KRGObject& first, const KRGObject& second);
    // Whether the point already lies, by an incidence, on another line or circle that has all
    // its crossings with the line or circle curve.
    bool HasCompleteIntersectionThroughPoint(const KRGObject& point, const KRGObject& curve);

    // The transformation item made, found or empty. The engine images every listed item that
    // still has an engine object; each image gets its item, paired with its source in the
    // transformation's lists. No bracket of their own: the callers run them inside theirs.
    // A rotation's angle and a dilation's factor must be scalars; a rotation or dilation is
    // always new, a translation along a vector or a reflection in a line is reused (shown
    // again when hidden) when the vector or line has one.
    std::weak_ptr<ktItem> AddRotation(const std::vector<std::weak_ptr<ktItem>>& items,
                                      const std::weak_ptr<ktItem>& centre, const ktValue& angle);
    std::weak_ptr<ktItem> AddDilation(const std::vector<std::weak_ptr<ktItem>>& items,
                                      const std::weak_ptr<ktItem>& centre, const ktValue& factor);
    std::weak_ptr<ktItem> AddTranslation(const std::vector<std::weak_ptr<ktItem>>& items,
                                         const std::weak_ptr<ktItem>& vector);
    // A mirror whose line has no direction (a segment of two coincident ends) is refused.
    std::weak_ptr<ktItem> AddReflection(const std::vector<std::weak_ptr<ktItem>>& items,
                                        const std::weak_ptr<ktItem>& mirror);
    // The kinds of AddTransform: 0 rotation, 1 dilation, 2 translation, 3 reflection.
    std::weak_ptr<ktItem> AddTransform(const std::vector<std::weak_ptr<ktItem>>& items,
                                       const std::weak_ptr<ktItem>& definingItem, const ktValue& value, int kind);
    // The transformation item's engine transformation images the listed items again; their
    // engine marks are cleared after.
    void ApplyExistingTransform(const std::vector<std::weak_ptr<ktItem>>& items, const std::weak_ptr<ktItem>& transform);

private:
    // The steps of "Add Intersection", each with the two inputs in their given order.
    std::weak_ptr<ktItem> AddCircleCircleIntersections(const std::shared_ptr<ktItem>& first,
                                                       const std::shared_ptr<ktItem>& second);
    std::weak_ptr<ktItem> AddCircleLineIntersections(const std::shared_ptr<ktItem>& circle,
                                                     const std::shared_ptr<ktItem>& line,
                                                     const std::shared_ptr<ktItem>& first,
                                                     const std::shared_ptr<ktItem>& second);
    std::weak_ptr<ktItem> AddConicLineIntersections(const std::shared_ptr<ktItem>& conic,
                                                    const std::shared_ptr<ktItem>& line,
                                                    const std::shared_ptr<ktItem>& first,
                                                    const std::shared_ptr<ktItem>& second);
    std::weak_ptr<ktItem> AddLineLineIntersection(const std::shared_ptr<ktItem>& first,
                                                  const std::shared_ptr<ktItem>& second);
    // The crossings found numerically, each made a point on both inputs unless a known common
    // point stands at it; an empty slot is a root that does not exist.
    std::weak_ptr<ktItem> AddIntersectionPoints(const s_point* firstRoot, const s_point* secondRoot,
                                                const std::shared_ptr<ktItem>& first,
                                                const std::shared_ptr<ktItem>& second);
    // A point at the position on both inputs; empty, and the point taken out again, when
    // either incidence is refused.
    std::weak_ptr<ktItem> AddPointOnBoth(const s_point& position, const std::shared_ptr<ktItem>& first,
                                         const std::shared_ptr<ktItem>& second);
    // Takes an object a construction made out of the figure again, with what depends on it.
    void RemoveConstructed(const std::weak_ptr<ktItem>& item);

public:
    // --- end of intersections, tangents and transformed copies ---

    // --- measurements and the angle choosers (document/editing: ktDocAddMeasurements.cpp,
    //     ktDocAngleChoosers.cpp; the nine measurement edits are declared with the
    //     conversions, which call them) ---
    // Which of the four angles between two lines a click means: the quadrant (index i: first
    // flag bit 0 of i, second flag bit 1) whose angle lies nearest the click, the lower index
    // on a tie, among those no angle item on the two lines takes yet, or among all four when
    // allowUsed is set. False, the quadrant untouched, unless the items are two lines with
    // engine objects that cross and some quadrant is free.
    bool ChooseAngleQuadrant(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                             const s_point& click, vnAngleQuadrant& quadrant, bool allowUsed);
    // The same among the quadrants no angle-bisector constraint on the two lines takes (a
    // bisector takes its quadrant and the opposite one).
    bool ChooseAngleBisectorQuadrant(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                     const s_point& click, vnAngleQuadrant& quadrant);
    // --- end of measurements and the angle choosers ---

    // --- opening a document, engine positions and the draw order (document/editing:
    //     ktDocOpen.cpp) ---
    // The document manager's open: the registered file reader (ktDocFileReader,
    // ktDocXmlCommand.h) reads the file in one "Load File" bracket that becomes the only step
    // of a fresh history, and the document is unmodified afterwards. A file that cannot be
    // read or parsed shows "Sorry, could not open this file." and leaves the document as it
    // was before the open: what a failed parse read is rolled back.
    bool OnOpenDocument(const wxString& path) override;
    // The document manager's save: the registered file writer (ktDocFileWriter,
    // ktDocXmlCommand.h) writes the whole document beside the path and renames it over the
    // file, so that a failed save leaves the old file as it was. Afterwards the document
    // carries the path as its name and is unmodified and saved. A failure shows its message
    // and changes nothing.
    bool OnSaveDocument(const wxString& path) override;
    // The position of the item's engine object among the engine's objects; -1 without an
    // engine, an engine object, or when the object is not in the list.
    int GetEngineObjectIndex(const std::weak_ptr<ktItem>& item);
    // Moves the item's engine object to the position; false for a negative position or
    // without an engine. A position the facade does not take changes nothing.
    bool SetEngineObjectIndex(const std::weak_ptr<ktItem>& item, int position);
    // SetEngineObjectIndex for each pair in turn, in one walk of the engine's objects.
    void SetEngineObjectIndices(const std::vector<std::pair<std::weak_ptr<ktItem>, int>>& placements);
    // GetEngineObjectIndex of every item at once, for a writer that asks for all of them:
    // the item's index, or -1.
    std::function<int(const std::weak_ptr<ktItem>&)> EngineObjectIndexer();
    // The reader's two maps of draw keys, by key and by item; the draw order is sorted
    // stably by the second alone, ascending.
    void RestoreDrawOrder(std::multimap<int, std::shared_ptr<ktItem>> byKey,
                          std::map<std::shared_ptr<ktItem>, int> byItem);
    // --- end of opening a document ---

    // --- annotations (document/editing: ktDocAddAnnotations.cpp; the distance, angle,
    //     radius, coordinate, coefficient and direction annotations are declared with the
    //     conversions, which call them) ---
    // Each answers an equivalent annotation, shown again when hidden, without touching its
    // label; else adds its annotation in one named step. Inputs that are gone, lack engine
    // objects or are not what the quantity needs are refused before any bracket opens.

    // The angle marked as congruent: any angle item of the same angle answers it; a new one
    // draws no arrowheads ("Add Angle Congruence Annotation").
    std::weak_ptr<ktItem> AddAngleCongruenceAnnotation(const vnAngleQuadrant& quadrant,
                                                       const std::weak_ptr<ktItem>& first,
                                                       const std::weak_ptr<ktItem>& second, const KRMUIObject& label);
    // An arc item's length; only an arc-length annotation answers it.
    std::weak_ptr<ktItem> AddArcDistanceAnnotation(const std::weak_ptr<ktItem>& arc, const KRMUIObject& label);
    // Tic marks on a segment or vector; a congruence mark or group on a segment with the same
    // ends answers it.
    std::weak_ptr<ktItem> AddCongruenceAnnotation(const std::weak_ptr<ktItem>& segment);
    // Parallel marks on a straight line; a parallel mark or group on it answers it.
    std::weak_ptr<ktItem> AddParallelAnnotation(const std::weak_ptr<ktItem>& line);
    // --- end of annotations ---

    // --- constructions (document/editing: ktDocAddConstructions.cpp) ---
    // The compound constructions make an auxiliary point or line at a provisional place and
    // tie it with constraint edits, all in one step under their own name; symbolic refreshes
    // wait for the whole construction. When a constraint is refused, the auxiliary item goes
    // again with everything that depends on it, the answer is empty and nothing is recorded.

    // Line C bisects the quadrant's angle between lines A and B; an equal constraint, shown
    // again when hidden, answers it ("Add Angle Bisector Constraint").
    std::weak_ptr<ktItem> AddAngleBisectorConstraint(const std::weak_ptr<ktItem>& first,
                                                     const std::weak_ptr<ktItem>& second,
                                                     const std::weak_ptr<ktItem>& bisector,
                                                     const vnAngleQuadrant& quadrant);
    // A new point constrained midway between A and B: the midpoint constraint.
    std::weak_ptr<ktItem> AddMidpoint(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second);
    // A new line bisecting A and B at right angles: the perpendicular-bisector constraint.
    std::weak_ptr<ktItem> AddPerpendicularBisector(const std::weak_ptr<ktItem>& first,
                                                   const std::weak_ptr<ktItem>& second);
    // A new line through the point parallel to the line item: the new line.
    std::weak_ptr<ktItem> AddParallelLine(const std::weak_ptr<ktItem>& line, const std::weak_ptr<ktItem>& point);
    // A new line through the point at right angles to the line item: the perpendicularity.
    std::weak_ptr<ktItem> AddPerpendicularLine(const std::weak_ptr<ktItem>& line, const std::weak_ptr<ktItem>& point);
    // A new line drawn beneath A and B bisecting the quadrant's angle: the bisector constraint.
    std::weak_ptr<ktItem> AddAngleBisector(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                           const vnAngleQuadrant& quadrant);
    // --- end of constructions ---

    // --- valued constraints (document/editing: ktDocAddValuedConstraints.cpp; the six edits,
    //     distance, angle, circle radius, coordinates, coefficients and slope or direction,
    //     are declared with the conversions, which call them) ---
    // Each refuses a value of another shape than its quantity's, and inputs that are not what
    // the quantity needs, before any bracket opens; answers the equivalent constraint, with
    // its own value, when there is one; else adds the constraint in one named step whose
    // bracket stays open in the conflict slot when the figure comes out over-determined.
    // --- end of valued constraints ---

    // --- geometric constraints (document/editing: ktDocAddGeometricConstraints.cpp) ---
    // Each answers the equivalent item, shown again when hidden, when there is one; else adds
    // its item in one named step of the constraint bracket, which stays open in the conflict
    // slot when the figure comes out over-determined. Items that are gone, missing engine
    // objects, inputs of the wrong kinds and a facade that makes nothing give the empty
    // handle and record nothing.

    // A point on a curve, in either order ("Add Incidence"). A circle drawn through the point
    // already holds it: the circle item is the answer.
    std::weak_ptr<ktItem> AddIncidence(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second);
    // A straight line with a circle, conic, locus or curve, or two circles ("Add Tangency").
    // At a curve the contact point is the given point item, else a new point at the curve's
    // cached position, in the same step. Symbolic refreshes wait for the whole edit.
    std::weak_ptr<ktItem> AddTangency(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                      const std::weak_ptr<ktItem>& contactPoint);
    // Two straight lines. The constraint reuses only a perpendicular constraint; the
    // annotation reuses a constraint or an annotation, which already show the right angle.
    std::weak_ptr<ktItem> AddPerpendicularConstraint(const std::weak_ptr<ktItem>& first,
                                                     const std::weak_ptr<ktItem>& second);
    std::weak_ptr<ktItem> AddPerpendicularAnnotation(const std::weak_ptr<ktItem>& first,
                                                     const std::weak_ptr<ktItem>& second);
    // Through the document's group managers: the group that now holds the items. The three-item
    // forms chain (first, second) then (second, third) and answer the first group made, else
    // the second. The step's bracket opens first, so it records only when a group changed.
    std::weak_ptr<ktItem> AddCongruenceConstraint(const std::weak_ptr<ktItem>& first,
                                                  const std::weak_ptr<ktItem>& second, bool renumber);
    std::weak_ptr<ktItem> AddCongruenceConstraint(const std::weak_ptr<ktItem>& first,
                                                  const std::weak_ptr<ktItem>& second,
                                                  const std::weak_ptr<ktItem>& third, bool renumber);
    std::weak_ptr<ktItem> AddParallelConstraint(const std::weak_ptr<ktItem>& first,
                                                const std::weak_ptr<ktItem>& second, bool renumber);
    std::weak_ptr<ktItem> AddParallelConstraint(const std::weak_ptr<ktItem>& first,
                                                const std::weak_ptr<ktItem>& second,
                                                const std::weak_ptr<ktItem>& third, bool renumber);
    // The midpoint M of A and B; the line L bisecting A and B at right angles. A vertex the
    // constraint graph refuses makes no item.
    std::weak_ptr<ktItem> AddMidpointConstraint(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                                const std::weak_ptr<ktItem>& midpoint);
    std::weak_ptr<ktItem> AddPerpendicularBisectorConstraint(const std::weak_ptr<ktItem>& first,
                                                             const std::weak_ptr<ktItem>& second,
                                                             const std::weak_ptr<ktItem>& line);
    // The point divides the carrier in the proportion the value's first form gives, which must
    // be a scalar ("Add Point Proportionality").
    std::weak_ptr<ktItem> AddPointProportionality(const std::weak_ptr<ktItem>& carrier,
                                                  const std::weak_ptr<ktItem>& point, const ktValue& value);
    // The view's preview of the incidence of a point and a curve, in either order: a new item
    // the caller owns, on an engine incidence outside the constraint graph and a copy of the
    // line; registered nowhere, recorded nowhere. Empty for inputs that are not a point and a
    // curve.
    std::shared_ptr<ktTempIncidence> CreateTempIncidence(const std::weak_ptr<ktItem>& first,
                                                         const std::weak_ptr<ktItem>& second, const s_line& line);
    // --- end of geometric constraints ---

    // --- mechanics inputs (document/editing: ktDocAddMechanicsInputs.cpp) ---
    // Each builds the engine mechanics object, registers it with the document's mechanics
    // system and makes its item, in one named step of the constraint bracket, and clears the
    // selection. A value of the wrong shape (a scalar for a force at a point, a vector where a
    // scalar is asked for), an empty value, an item that is gone or of the wrong kind, and a
    // document without mechanics system are refused before any bracket opens: the empty
    // handle, nothing recorded. No equivalent input is looked up: the view offers the
    // commands only while there is none.

    // On a point a force vector; on a vector the force's size along it ("Add Applied Force").
    std::weak_ptr<ktItem> AddAppliedForce(const std::weak_ptr<ktItem>& item, const ktValue& value);
    // A friction law in the point's speed ("Add Applied Force").
    std::weak_ptr<ktItem> AddFrictionForce(const std::weak_ptr<ktItem>& point, const ktValue& value);
    std::weak_ptr<ktItem> AddAppliedTorque(const std::weak_ptr<ktItem>& line, const ktValue& value);
    std::weak_ptr<ktItem> AddMass(const std::weak_ptr<ktItem>& point, const ktValue& value);
    std::weak_ptr<ktItem> AddMoment(const std::weak_ptr<ktItem>& line, const ktValue& value);
    // Between two points a linear element, between two lines a rotational one spanning the
    // angle nearest the reference point, taken or not; anything else records nothing.
    std::weak_ptr<ktItem> AddSpringDamperActuator(const std::weak_ptr<ktItem>& first,
                                                  const std::weak_ptr<ktItem>& second,
                                                  const ktSpringDamperActuatorValues& values);
    // A motor on a scalar constraint (scalar values), an applied velocity on a coordinate or
    // coefficient constraint (vector values); any other constraint records nothing.
    std::weak_ptr<ktItem> AddVelocityAcceleration(const std::weak_ptr<ktItem>& constraint, const ktValue& velocity,
                                                  const ktValue& acceleration);
    // --- end of mechanics inputs ---

    // --- functions, expressions and equations (document/editing: ktDocAddFunctions.cpp;
    //     the equation constraint and measure are declared with the conversions) ---
    // Each is one named step; an item that is gone or of the wrong kind, a value of the wrong
    // shape and an engine that makes nothing give the empty handle and record nothing.
    class FindEquivalentEnvelopeVisitor;

    // The mechanics system's equations of motion in a box at the position ("Add Differential
    // Equation"); the mode is kept as the item's order.
    std::weak_ptr<ktItem> AddDifferentialEquation(const s_point& position, ktValueMode mode,
                                                  const SymExpression* stored, const ktResultSettings* settings,
                                                  bool recompute);
    // The formula as an expression whose result other expressions may use ("Add
    // Expression"); an angle mode other than 0 reads its trigonometric arguments in degrees.
    std::weak_ptr<ktItem> AddExpression(const s_point& position, const KRMUIObject& formula, ktValueMode mode,
                                        const SymExpression* stored, const ktResultSettings* settings,
                                        int angleMode);
    // The formula written on the drawing, never evaluated ("Add Annotation Expression").
    std::weak_ptr<ktItem> AddAnnotationExpression(const s_point& position, const KRMUIObject& formula);
    // Kind 0: y = second(first), unbounded when start equals end; 1: the polar graph r =
    // second(first) over [start, end], in degrees while they are the default angle mode; 2:
    // the parametric curve (first, second) in third over [start, end] ("Add Function"). Any
    // other kind adds nothing.
    std::weak_ptr<ktItem> AddFunction(const SymScalar& first, const SymScalar& second, const SymScalar& third,
                                      int kind, const KRReal& start, const KRReal& end);
    // The typed equation of a function item (kind 0 y in x, 1 r in t, 2 the pair (x, y) in t)
    // as its constraint ("Add Function Equation Constraint"); the value comes back with x or
    // t spelled X or T, as the engine's graphs spell them. A function that has a constraint
    // already gets no second one, which the engine would not honour: that one is answered.
    std::weak_ptr<ktItem> AddFunctionEquationConstraint(const std::weak_ptr<ktItem>& function, ktValue& value,
                                                        int kind);
    // --- end of functions, expressions and equations ---

    // --- loci, curve approximations and traces (document/editing: ktDocAddLoci.cpp) ---
    // The locus of a point, the envelope of a straight object, or both branches of a circle's
    // envelope (the answer then the last branch made or found) as the parameter runs from
    // start to end ("Add Locus"). An equal locus that exists is updated to the parameter and
    // range ("Set Curve Parameters") and answered. With setRange the parameter's variable
    // takes the range, ends in order.
    std::weak_ptr<ktItem> AddLocus(const std::weak_ptr<ktItem>& traced, const SymScalar& parameter,
                                   const KRReal& start, const KRReal& end, bool setRange);
    // One branch (0 or 1) of a circle's envelope; any other branch adds nothing. A branch that
    // exists is updated only when updateExisting is set.
    std::weak_ptr<ktItem> AddLocus(const std::weak_ptr<ktItem>& circle, const SymScalar& parameter, int branch,
                                   const KRReal& start, const KRReal& end, bool updateExisting);
    // A chain of count sample points along the curve from its point at the start parameter to
    // its point at the end parameter, closed when the two end items are one; a missing end
    // item gets a new point ("Add Curve Approximation"). Counts above MaximumCurveApproximationCount
    // are refused; a failed approximation leaves nothing behind.
    std::weak_ptr<ktItem> AddCurveApproximation(const std::weak_ptr<ktItem>& curve, const KRReal& startParameter,
                                                const KRReal& endParameter, const SymScalar& count,
                                                const std::weak_ptr<ktItem>& startPoint,
                                                const std::weak_ptr<ktItem>& endPoint);
    // The document reader's form: the listed points become samples 0, 1, ... (the last one
    // the end point unless closed); the stored state goes to the engine as it was written.
    std::weak_ptr<ktItem> AddCurveApproximation(const std::weak_ptr<ktItem>& curve, const SymScalar& count,
                                                const std::vector<std::weak_ptr<ktItem>>& points, bool closed,
                                                int highestCreated, int highestRealised, int finalPieceAbsent);
    static const int MaximumCurveApproximationCount;
    // The items drawn once per step of the parameter from start to end ("Add Trace"); a trace
    // of the same items over the same parameter is answered whatever its numbers.
    std::weak_ptr<ktItem> AddTrace(const SymScalar& parameter, const KRReal& start, const KRReal& end,
                                   const KRReal& step, const std::vector<std::weak_ptr<ktItem>>& items,
                                   bool setRange);
    // AddTrace of the selected items; nothing without a selection.
    std::weak_ptr<ktItem> AddTraceOfSelection(const SymScalar& parameter, const KRReal& start, const KRReal& end,
                                              const KRReal& step, bool setRange);
    // --- end of loci, curve approximations and traces ---

    // --- curve parameters (document/editing: ktDocSetCurveValues.cpp) ---
    // "Set Curve Parameters": SetCurveT, SetCurveStart and SetCurveEnd as one step; when any
    // changed, the engine curve takes the range and carries it to the curves derived from it,
    // and the T variable takes the range. True when anything changed.
    bool SetCurveParameters(const std::weak_ptr<ktItem>& function, const wxString& parameterText,
                            const wxString& startText, const wxString& endText, bool updateViews);
    // "Set Curve T": a locus's parameter, the text a single variable.
    bool SetCurveT(const std::weak_ptr<ktItem>& function, const wxString& text, bool updateViews);
    // "Set Curve Start", "Set Curve End": a numeric constant (an empty text is 0 for a
    // Cartesian function); the item's range only, no engine object.
    bool SetCurveStart(const std::weak_ptr<ktItem>& function, const wxString& text, bool updateViews);
    bool SetCurveEnd(const std::weak_ptr<ktItem>& function, const wxString& text, bool updateViews);
    // --- end of curve parameters ---

    // --- update suspension and constraint resolution (ktDocUpdate.cpp) ---
    void BeginUpdate() { ++updateSuspension_; }
    // The new count; the outermost end resolves and updates the views. Ignored at 0.
    std::int32_t EndUpdate();
    std::int32_t GetUpdateSuspension() const { return updateSuspension_; }
    void BeginRead() { ++readingCount_; }
    // Ignored at 0. The outermost end first brings the plots and tables to the variables and
    // then does the invalidations a change of the variables left for it while reading
    // (FollowVariablesWithBoxes, InvalidateAfterVariableChange).
    void EndRead();
    // The curve caches and the numerically substituted expressions invalidated after the
    // engine's variables changed. While reading, once at the outermost EndRead instead: every
    // constraint read changes the variables, and each of these walks goes over every item.
    void InvalidateAfterVariableChange();
    bool IsReading() const { return readingCount_ > 0; }
    // Resolves the figure through the facade, then refreshes what depends on it; nothing while
    // reading, no resolution while a roll-back is marked. The pending constraint report is
    // kept as the conflict report when the figure cannot be resolved.
    void ResolveConstraints();
    // Resolves and refreshes the symbolic results; whether any needed recomputing.
    bool Recompute(bool force);
    // Nothing while reading or while symbolic updates are deferred.
    void InvalidateSymbolicResults();
    bool AreResultsStale() const { return resultsStale_; }
    // Whether the planner leaves objects of the graph unplaced; false while reading.
    bool IsUnresolvable();
    // Whether the engine's values may be set from outside an edit: no edit is open and the
    // planner places every object.
    bool CanUpdateEngineValues() { return GetEditDepth() == 0 && !IsUnresolvable(); }
    // Nothing while an update suspension is open: its end resolves anyway.
    void OnVariableValuesChanged();
    void SetVariables(const VariableArray& variables);
    void SetFunctions(const FunctionArray& functions);
    bool AreSymbolicUpdatesDeferred() const { return symbolicUpdatesDeferred_; }
    void SetSymbolicUpdatesDeferred(bool deferred) { symbolicUpdatesDeferred_ = deferred; }
    // The nesting of constraint edits; the outermost one files its report as pending just
    // before its update suspension ends. Each returns the new nesting.
    std::int32_t BeginConstraintEdit() { return ++constraintEditNesting_; }
    std::int32_t EndConstraintEdit();
    std::int32_t GetConstraintEditNesting() const { return constraintEditNesting_; }
    void SetPendingConstraintReport(std::shared_ptr<ktDocConstraintAddedReport> report);
    const std::shared_ptr<ktDocConstraintAddedReport>& GetPendingConstraintReport() const
    {
        return pendingConstraintReport_;
    }
    const std::shared_ptr<ktDocConstraintAddedReport>& GetConflictReport() const { return conflictReport_; }
    // Moves the conflict report out; the slot is left empty.
    std::shared_ptr<ktDocConstraintAddedReport> TakeConflictReport();
    // --- end of update suspension and constraint resolution ---

    // --- small operations ---
    s_point GetReferencePoint() const { return referencePoint_; }
    // Where the user last pressed the left or right button on the view (world units): the
    // generators that place a new item near the pointer start from it.
    void SetLastClickPosition(const s_point& position) { referencePoint_ = position; }
    // After an edit: the views are updated and the selection and command availability go stale.
    void ItemsChanged();
    // Clamped to 0..6; changes the level of every document and stores it in the settings.
    void SetMaxDiagramResultWeight(int level);
    static int GetMaxDiagramResultWeightLevel();
    // The weight of the current level.
    static std::int32_t GetMaxDiagramResultWeight();
    // Forgets the loaded defaults, so that the next document reads the settings again (tests).
    static void ForgetDefaults();
    const wxPageSetupDialogDataEx& GetPageSetupData() const { return pageSetup_; }
    // Replaced whole, the inch margins included.
    void SetPageSetupData(const wxPageSetupDialogDataEx& data) { pageSetup_ = data; }
    // The texts printed above and below each page.
    const wxString& GetHeaderText() const { return headerText_; }
    void SetHeaderText(const wxString& text) { headerText_ = text; }
    const wxString& GetFooterText() const { return footerText_; }
    void SetFooterText(const wxString& text) { footerText_ = text; }

    // --- the item document's questions other issues answer ---
    bool GetVariableByName(const wxString& name, SymScalar& value) const override;
    std::vector<std::weak_ptr<ktItem>> GetSelectedItems() const override;
    void RemoveItem(const std::weak_ptr<ktItem>& item) override;

    // --- expressions by result name and in dependency order (ktDocExpressions.cpp) ---
    class GetMeasurementsAndExpressionsVisitor;
    void CollectResultsByName(ktResultMap& measurements, ktResultMap& expressions) override;
    void CollectRealResultsByName(ktResultMap& measurements, ktResultMap& expressions) override;
    // A measurement's result of that name, else an expression's, in the item's own value mode.
    bool GetResultByName(const wxString& name, ktResult& result) const override;
    // Marks circular references, then refreshes every expression once, each after the
    // expressions it uses; true when any refresh did something.
    bool UpdateExpressions(bool force);
    // Whether the expression uses the output name of any measurement or expression item (a
    // typed constraint value may not: it would tie the figure to its own outputs). Document
    // variables and unknown names do not count.
    bool ContainsOutputNames(const SymExpression& expression) const;
    // The single results only: the coordinate, vector-coefficient, pin-reaction and equation
    // measurements are left out; expressions and both velocity/acceleration results are in.
    void GetScalarResults(ktResultMap& measurements, ktResultMap& expressions);
    // The same results, each read in real mode; every item's own value mode is given back.
    void GetRealScalarResults(ktResultMap& measurements, ktResultMap& expressions);
    // The results a typed value may not use: every measurement (equations included) and
    // expression, or with compoundOnly the compound measurements alone.
    void CollectReferableResults(ktResultMap& measurements, ktResultMap& expressions, bool compoundOnly);
    // The measurement's (or the expression's) result of that name, in the item's own value
    // mode; false, the result untouched, when there is none.
    bool FindMeasurementResult(const wxString& name, ktResult& result);
    bool FindExpressionResult(const wxString& name, ktResult& result);
    // UpdateExpressions; the item is not used.
    bool RefreshExpressionResults(const std::weak_ptr<ktItem>& item, bool force);
    // While the expressions are refreshed the measurement results stand still: they are
    // collected once for the whole refresh, and each expression is found by its name.
    bool FindResultByName(const std::wstring& name, bool real, ktResult& result) override;

private:
    struct ResultLookup;
    // Set while an expression refresh runs (BeginResultLookup); the outermost one clears it.
    std::shared_ptr<ResultLookup> resultLookup_;
    std::shared_ptr<ResultLookup> BeginResultLookup();

public:
    // --- end of expressions ---

    // --- setting values (document/editing: ktDocSetItemValues.cpp, ktDocSetMechanicsValues.cpp,
    //     ktDocRenameOutputs.cpp) ---
    // A typed value reaches a valued item as one named step, recorded only when the value's
    // text with 15 significant digits changed (the mechanics edits record every set). Values of
    // the wrong shape, items that are gone or unregistered and engine objects of another kind
    // change nothing and record nothing.
    class SetItemValueVisitor;

    // The value goes to the item's edit; part picks a component of a multi-part mechanics value
    // (-1 the whole value). False for an empty value, an item that is gone, a constraint value
    // that uses a measurement's or an expression's result name, an expression that uses a
    // compound measurement's name, or an item class without a value.
    bool SetItemValue(const std::weak_ptr<ktItem>& item, const ktValue& value, int part, bool updateViews);
    void SetDistanceConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    void SetCircleRadiusConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                        bool updateViews);
    // A new plain variable of a direction made from an angle takes a full turn in degree mode.
    void SetDirectionConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    void SetPointProportionalValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    // A rotation's angle or a dilation's factor; the flag is not used.
    void SetTransformValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews,
                           bool isDilation);
    // A point or vector (x, y); then the point leaves the lines that stand for axes.
    void SetCoordinateConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value,
                                      bool updateViews);
    void SetCoefficientValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    // The angle edge is replaced by one with the value (an empty value keeps the current one)
    // on the sides the flags choose; true when it was. Sides another angle item on the same
    // lines already takes change nothing. When the engine refuses the new edge the old one is
    // put back and nothing is recorded.
    bool SetAngleConstraint(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool firstSide,
                            bool secondSide, bool updateViews);
    void SetAngleConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    bool SetAngleConstraintSides(const std::weak_ptr<ktItem>& item, bool firstSide, bool secondSide,
                                 bool updateViews);
    // Form 2: the pair (x, y) of a parametric curve; any other form: y in x. The edge is
    // replaced, and put back when the engine refuses the new one.
    void SetFunctionEquationConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, int form,
                                            bool updateViews);
    // An implicit circle, line or conic equation of the constraint's kind of curve.
    void SetEquationConstraintValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    // A new count constraint; counts outside 1 to the largest count are refused.
    void SetCurveApproximationValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    void SetNgonValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    // The function dialog: the range ("Set Curve Parameters") and then the function's equation
    // constraint, when it has one, to the pair (first, second) of a parametric curve or to
    // second; true when either changed.
    bool SetFunctionCurveValues(const std::weak_ptr<ktItem>& function, const SymScalar& first,
                                const SymScalar& second, const wxString& startText, const wxString& endText,
                                bool updateViews);

    // The mechanics values: a force vector at a point or a magnitude along a vector, a torque,
    // a mass, a moment of inertia. A value of another shape is refused.
    void SetAppliedForceValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    void SetAppliedTorqueValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    void SetMassValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    void SetMomentValue(const std::weak_ptr<ktItem>& item, const SymExpression& value, bool updateViews);
    // The enabled parts' values and the three enable flags; a rotational element takes the
    // actuator's force alone.
    void SetSpringDamperActuatorValues(const std::weak_ptr<ktItem>& item, const ktSpringDamperActuatorValues& values,
                                       bool updateViews);
    // Scalars for a motor, vectors for an applied velocity.
    void SetVelocityAccelerationValues(const std::weak_ptr<ktItem>& item, const SymExpression& velocity,
                                       const SymExpression& acceleration, bool updateViews);

    // A result item's name (index 1 or 2 for the two results of a velocity/acceleration
    // measure), with the expressions, plots and tables that use it following; any other item's
    // engine object, whose new name must be free unless forced. True when renamed; the same
    // name is a rename that does nothing.
    bool RenameOutput(const std::weak_ptr<ktItem>& item, const wxString& name, int index, bool force);
    // Every expression that uses the old name as a name of its own is rewritten to the new
    // one; an expression that already used the new name is refreshed. True when any was.
    bool RenameInExpressions(const std::wstring& oldName, const std::wstring& newName);
    // Every constraint the conflict dialog set aside comes back into the figure.
    void EnableDisabledConstraints();
    // --- end of setting values ---

    // --- variables and functions (ktDocVariables.cpp) ---
    // The document's variables and user functions, mirrors of the engine's that know this
    // document; the engine's variable-change notification refreshes both.
    ktVariableContainer& GetVariableContainer() { return variables_; }
    const ktVariableContainer& GetVariableContainer() const { return variables_; }
    ktFunctionContainer& GetFunctionContainer() { return functions_; }
    const ktFunctionContainer& GetFunctionContainer() const { return functions_; }
    // With degrees as the default angle mode, a value that is a plain variable once turned into
    // degrees (pi d / 180) gives that variable the range [0, 360], and the variables are
    // refreshed; with radians nothing happens.
    void SetAngleVariableRange(const SymScalar& value);
    // Both containers go to the engine in one hand-over (the reader calls it once it has read
    // the document's variables); the document is marked modified.
    void ApplyVariablesToEngine();
    // The document's variables that occur in the expression, by name.
    ktVariableMap GetVariablesOfExpression(const SymExpression& expression) const;
    // The entry of the name in the map, made a default variable when missing.
    static ktVariable& GetVariableForName(ktVariableMap& variables, const std::wstring& name);

private:
    ktVariableContainer variables_{this};
    ktFunctionContainer functions_{this};

public:
    // --- end of variables and functions ---

    // --- results ---
    // The handler every evaluation job of the items shares.
    std::shared_ptr<BackgroundEvaluateHandler> GetBackgroundHandler() const { return backgroundHandler_; }
    // The name manager every result generator of the items shares.
    std::shared_ptr<ResultManager> GetResultManager() const { return resultManager_; }
    // The filed result of a job index; a default result when none is filed.
    void GetStoredResult(std::int32_t index, ktResult& result) const;

    // --- refreshes, result names in boxes, selection and highlighting (ktDocRefresh.cpp,
    //     ktDocSelect.cpp); their visitors stand in ktDocVisitors.h ---
    class UpdateSymbolicResultsVisitor;
    class InvalidateExpressionsVisitor;
    class InvalidateNumericExpressionsVisitor;
    class InvalidateCurveCacheVisitor;
    class UpdateLocusParametricVisitor;
    class UpdateRealEquationsVisitor;
    class RecomputeResultantAccelerationsVisitor;
    class FindDifferentialEquationsVisitor;
    class HaveSymbolicAccelerationsVisitor;
    class OnVariableValueChangedVisitor;
    class SetItemAnnotationVisitor;
    class SelectItemsVisitor;
    class SelectLabelsVisitor;
    class SelectPointsVisitor;
    class SelectConstraintsVisitor;
    class SelectMeasurementsVisitor;
    class SelectAnnotationsVisitor;
    class HighlightVisitor;

    // Evaluates the symbolic results that need it: measurements and mechanics outputs first,
    // then expressions, so an expression sees this refresh's measurements. Forced marks every
    // result for recomputation first. False, evaluating nothing, while the document is read or
    // symbolic updates are deferred; otherwise whether any result needed evaluation.
    bool UpdateSymbolicResults(bool forced);
    // Whether any result needs evaluation; evaluates nothing. False while the document is read.
    bool CheckSymbolicResults();
    // UpdateSymbolicResults over the selected items only; false without a selection list.
    bool UpdateSelectedSymbolicResults(bool forced);
    // One item's symbolic result, as the refresh does it for every item; true when it needed
    // evaluation. Nothing for an item that is gone.
    bool UpdateSingleSymbolicResult(const std::weak_ptr<ktItem>& item, bool force);
    void InvalidateExpressions();
    // Only the expressions evaluated numerically.
    void InvalidateNumericExpressions();
    void InvalidateCurveCache();
    void UpdateLocusParametric();
    void UpdateRealEquations();
    void RecomputeResultantAccelerations();
    // Once per mechanics system; nothing without one.
    void RecomputeResultantAccelerationsOnce();
    bool HasDifferentialEquations();
    bool HasSymbolicAccelerations();
    // The approximating results follow the engine's variables; nothing while the document is
    // read.
    void UpdateVariableBasedMeasurements();
    void InvalidateEnvelopes();
    // Only the envelopes that are not visible.
    void InvalidateHiddenEnvelopes();
    // Sets the text of an annotation or expression; false, leaving the document unmodified,
    // for an empty text or an item that has none.
    bool SetItemAnnotation(const std::weak_ptr<ktItem>& item, const KRMUIObject& text, int value);
    // Every plot and table box refers to the result by its new name.
    void RenameResultInPlotsAndTables(const std::wstring& oldName, const std::wstring& newName);

    // --- plots and tables following the results, app outputs, attached items
    //     (document/editing/ktDocPlotsAndTables.cpp) ---
    class GetAllPotentialAppOutputsVisitor;
    class GetItemsAttachedToVisitor;
    // The plots and tables follow the engine's variables; those that do not depend on them
    // any more are removed, the rest of the selection kept.
    void UpdatePlotsAndTables();
    // UpdatePlotsAndTables after the engine's variables changed. While reading, once at the
    // outermost EndRead instead: every constraint read changes the variables and the walk
    // goes over every item; and a box read before the constraints that hold its variable
    // would be taken for one that follows nothing.
    void FollowVariablesWithBoxes();
    // The plots and tables a change of the variables left while reading follow the variables
    // now; nothing when none was left. The reader calls it before its finishing steps, where
    // the last change of the variables met the boxes.
    void FollowVariablesWithBoxesLeftByRead();
    // Every named result reaches the plots and tables; plots left without results are
    // removed, the rest of the selection kept.
    void UpdatePlotAndTableResults();
    // The results an app can give out, each computed afresh, by name, with the display
    // properties of the item that gives it.
    void GetAllPotentialAppOutputs(ktResultMap& measurements, ktResultMap& expressions,
                                   std::map<std::wstring, ktDisplayProperties>& properties);
    // The attached items that have the item among their parents, in visiting order, once for
    // each parent that is the item.
    std::vector<std::weak_ptr<ktItem>> GetItemsAttachedTo(const std::weak_ptr<ktItem>& item);

    // Select every item of a kind (all but axes; labels; points; constraints; measurements;
    // annotations); the selection list goes stale.
    void SelectItems();
    void SelectLabels();
    void SelectPoints();
    void SelectConstraints();
    void SelectMeasurements();
    void SelectAnnotations();

    // --- the selection list (ktDocSelectionList.cpp) ---
    // The selected items in the order of selection, their classification and the result
    // settings of a single selected item, rebuilt on the first question after a change. Every
    // answer is 0, empty or false without a selection list.
    std::size_t GetSelectionCount();
    bool GetSelectedItem(std::weak_ptr<ktItem>& item);
    // Two or three selected items; a selected segment stands for its two end points.
    bool GetSelectedItems(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second);
    bool GetSelectedItems(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second,
                          std::weak_ptr<ktItem>& third);
    std::vector<std::weak_ptr<ktItem>> GetSelectionList();
    void GetSelectionType(ktSelectionType& type);
    bool GetSelectedResultSettings(ktResultSettings& settings);
    // Settings equal to the current ones change nothing and answer true; otherwise the item's
    // answer, and changed assumptions or substitution refresh the selection's results.
    bool SetSelectedResultSettings(const ktResultSettings& settings);
    // The list is rebuilt on its next use.
    void MarkSelectionStale();
    // --- end of the selection list ---

    // Every item's selection index becomes -1; the views update.
    void ClearHighlight();
    // The items of the list that still exist take the value as selection index.
    void SetHighlight(const std::vector<std::weak_ptr<ktItem>>& items, std::int32_t value);
    // --- end of the refresh block ---

    // --- selection, labels, visibility, item texts, names and constraints set aside
    //     (ktDocSelect.cpp, ktDocNames.cpp; the visitors in ktDocVisitors.h) ---
    class FindLabelForPointVisitor;
    class SetItemTextVisitor;

    // Every item deselected with selection index -1; the item managers are told in their
    // order; the items changed.
    void ClearSelection();
    // After clearing when asked, the items of the list that still exist take the state.
    void SetSelection(const std::vector<std::weak_ptr<ktItem>>& items, bool selected, bool clearFirst);
    // The engine objects of one, two or three selected items, in the selection list's order
    // (GetSelectedItem, GetSelectedItems); true when none of them is empty.
    bool GetSelectedEngineObject(KRGObject& object);
    bool GetSelectedEngineObjects(KRGObject& first, KRGObject& second);
    bool GetSelectedEngineObjects3(KRGObject& first, KRGObject& second, KRGObject& third);
    // Two selected items of which exactly one is a point: the point first, whatever the order.
    bool GetSelectedPointAndOther(std::weak_ptr<ktItem>& point, std::weak_ptr<ktItem>& other);
    bool GetSelectedPointAndOtherEngineObjects(KRGObject& point, KRGObject& other);
    // The first label, in storage order, whose first parent is the item; empty when none.
    std::weak_ptr<ktLabel> FindLabelForPoint(const std::weak_ptr<ktItem>& item);
    // Hands the item's visibility condition to its engine object and resolves: none makes it
    // always visible; a condition that does not parse changes nothing.
    void UpdateVisibilityCondition(const std::weak_ptr<ktItem>& item);
    // A label renames the object it shows (taken names allowed); false for other items.
    bool SetItemText(const std::weak_ptr<ktItem>& item, const std::wstring& text, bool updateViews);
    // False without a facade, and for a name in use unless taken names are allowed.
    bool RenameObject(const KRGObject& object, const std::wstring& text, bool allowTaken);
    // A constraint whose engine object the planner has not placed.
    bool IsUnplannedConstraint(const std::weak_ptr<ktItem>& item) const;
    bool IsObjectSuspended(const std::weak_ptr<ktItem>& item) const;
    // Takes the item's engine object out of the figure, without deleting it, into the
    // suspended set; nothing without an object or a facade.
    void SuspendObject(const std::weak_ptr<ktItem>& item);
    // --- end of selection and names ---

    // --- equivalent-item finders and the document's searches (ktDocFinders.cpp; the
    //     visitors stand in ktDocFinders.h) ---
    class FindEquivalentAngleVisitor;
    class FindEquivalentAngleAnnotationVisitor;
    class FindEquivalentAngleConstraintVisitor;
    class FindEquivalentAngleMeasureVisitor;
    class FindEquivalentAngleBisectorConstraintVisitor;
    class FindEquivalentArcDistanceVisitor;
    class FindEquivalentAreaVisitor;
    class FindEquivalentPerimeterVisitor;
    class FindEquivalentCircleRadiusVisitor;
    class FindEquivalentCircleRadiusAnnotationVisitor;
    class FindEquivalentCircleRadiusConstraintVisitor;
    class FindEquivalentCircleRadiusMeasureVisitor;
    class FindEquivalentCircleVisitor;
    class FindEquivalentConicVisitor;
    class FindEquivalentCongruenceVisitor;
    class FindEquivalentCoordinateVisitor;
    class FindEquivalentCoordinateAnnotationVisitor;
    class FindEquivalentCoordinateConstraintVisitor;
    class FindEquivalentCoordinateMeasureVisitor;
    class FindEquivalentDirectionVisitor;
    class FindEquivalentDirectionAnnotationVisitor;
    class FindEquivalentDirectionConstraintVisitor;
    class FindEquivalentDirectionMeasureVisitor;
    class FindEquivalentDistanceVisitor;
    class FindEquivalentDistanceAnnotationVisitor;
    class FindEquivalentDistanceConstraintVisitor;
    class FindEquivalentDistanceMeasureVisitor;
    class FindEquivalentVectorVisitor;
    class FindEquivalentVectorAnnotationVisitor;
    class FindEquivalentVectorConstraintVisitor;
    class FindEquivalentVectorMeasureVisitor;
    class FindEquivalentEquationVisitor;
    class FindEquivalentIncidenceVisitor;
    class FindEquivalentLineSegmentVisitor;
    class FindEquivalentLocusVisitor;
    class FindEquivalentMidpointConstraintVisitor;
    class FindEquivalentPerpendicularBisectorConstraintVisitor;
    class FindEquivalentNgonVisitor;
    class FindEquivalentParallelVisitor;
    class FindEquivalentPerpendicularVisitor;
    class FindEquivalentPointProportionalVisitor;
    class FindEquivalentTangencyVisitor;
    class FindEquivalentTranslationVisitor;
    class FindEquivalentReflectionVisitor;
    class FindEquivalentMassVisitor;
    class FindEquivalentMomentVisitor;
    class FindEquivalentAppliedTorqueVisitor;
    class FindEquivalentVelocityAccelerationVisitor;
    class FindEquivalentResultantAccelerationVisitor;
    class FindEquivalentReactionForceVisitor;
    class FindEquivalentPinReactionVisitor;
    class FindEquivalentSpringDamperActuatorVisitor;
    class FindEquivalentVelocityAccelerationMeasureVisitor;
    class FindEquivalentHiddenPointVisitor;
    class FindPointVisitor;
    class GetEquivalentPointCountVisitor;
    class FindEquivalentAxisVisitor;

    // The segment or vector between the two engine points, in either order.
    void FindLineSegment(std::weak_ptr<ktItem>& result, const KRGObject& point1, const KRGObject& point2);
    // The function-equation constraint whose first parent is the function item; false when
    // there is none.
    bool FindConstraintForFunction(const std::weak_ptr<ktItem>& function, std::weak_ptr<ktItem>& result);
    // Whether some angle item on the angle's two lines, in its order, has the quadrant (the
    // angle itself included).
    bool HasAngleWithQuadrant(const ktAngle& angle, const vnAngleQuadrant& quadrant);
    // The last axis of kind 0 and the last of any other kind; empty when there is none.
    void GetAxes(std::weak_ptr<ktItem>& first, std::weak_ptr<ktItem>& second);
    // The axis of the kind, made on the line and constrained to "X=0" (kind 1) or "Y=0" when
    // there is none; the document's modified mark is left as it was. False when a new axis
    // did not get its equation (it is left free in the figure; the caller takes it out).
    bool AddAxis(std::weak_ptr<ktItem>& result, const s_line& line, int axisKind);
    // --- end of finders ---

    // --- measurement conversion (ktDocConvert.cpp; the visitors stand in ktDocConvert.h) ---
    // A measurement switches between symbolic and real, and a valued item between constraint,
    // measurement and annotation, by replacement: the old item is taken out and the adding
    // edit of the target class makes the new one, which inherits the old one's name, style and
    // label place.
    class ConvertMeasurementVisitor;
    class AddEquivalentMeasurementVisitor;
    class AddEquivalentConstraintVisitor;
    class AddEquivalentAnnotationVisitor;

    // Whether the item is a constraint whose quantity has an annotation (distance, angle,
    // circle radius, coordinates, direction, vector coefficients); false for an item that is
    // gone.
    bool CanConvertConstraintToAnnotation(const std::weak_ptr<ktItem>& item);

    // The conversion edits (document/editing/ktDocConvertEdits.cpp). Each is one named step
    // that takes the item out and adds its twin through the ordinary adding edit; an item
    // without a twin, or one that is gone, answers false and changes nothing.
    // A valued constraint becomes the annotation of its quantity, labelled with its value.
    bool ConvertConstraintToAnnotation(const std::weak_ptr<ktItem>& item);
    // A valued constraint becomes the real measurement of its quantity, named after its
    // variable.
    bool ConvertConstraintToMeasurement(const std::weak_ptr<ktItem>& item);
    // Any constraint goes; a valued one leaves the real measurement of its quantity behind.
    void RelaxItem(const std::weak_ptr<ktItem>& item);
    // RelaxItem for each, in list order, inside one bracket.
    void RelaxItems(std::vector<std::weak_ptr<ktItem>> items);
    // A symbolic measurement becomes the constraint of its quantity with a fresh variable (or
    // a general equation) as value. Its step stays open for the conflict dialog when the new
    // constraint over-determines the figure. False in a graph document.
    bool ConvertMeasurementToConstraint(const std::weak_ptr<ktItem>& item);
    // Every selected constraint is released to accelerate; the selection is cleared.
    void FreeConstraints();
    // Switches the measurement between symbolic and real; the items attached to it follow the
    // new measurement and are drawn after it.
    void ConvertMeasurementKeepingAttachments(const std::weak_ptr<ktItem>& item);

    // The adding edits the conversions call (the nine measurements, the six valued
    // constraints and the annotations: document/editing; the others stop the program in ktDocUnbuiltEdits.cpp
    // until built). Each answers the item
    // made or the equivalent one found, or an empty handle. A measurement takes its value
    // mode, a stored value and result settings (either may be null) and whether its result is
    // to be computed again even with a stored value.
    std::weak_ptr<ktItem> AddDistanceMeasure(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                             ktValueMode mode, const SymExpression* stored,
                                             const ktResultSettings* settings, bool recompute);
    std::weak_ptr<ktItem> AddAngleMeasure(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first,
                                          const std::weak_ptr<ktItem>& second, ktValueMode mode,
                                          const SymExpression* stored, const ktResultSettings* settings, bool recompute);
    std::weak_ptr<ktItem> AddCircleRadiusMeasure(const std::weak_ptr<ktItem>& circle, ktValueMode mode,
                                                 const SymExpression* stored, const ktResultSettings* settings,
                                                 bool recompute);
    std::weak_ptr<ktItem> AddCoordinateMeasure(const std::weak_ptr<ktItem>& point, ktValueMode mode,
                                               const SymExpression* stored, const ktResultSettings* settings,
                                               bool recompute);
    std::weak_ptr<ktItem> AddCoefficientMeasure(const std::weak_ptr<ktItem>& vector, ktValueMode mode,
                                                const SymExpression* stored, const ktResultSettings* settings,
                                                bool recompute);
    std::weak_ptr<ktItem> AddDirectionMeasure(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind,
                                              ktValueMode mode, const SymExpression* stored,
                                              const ktResultSettings* settings, bool recompute);
    std::weak_ptr<ktItem> AddArcDistanceMeasure(const std::weak_ptr<ktItem>& arc, ktValueMode mode,
                                                const SymExpression* stored, const ktResultSettings* settings,
                                                bool recompute);
    std::weak_ptr<ktItem> AddAreaMeasure(const std::weak_ptr<ktItem>& figure, ktValueMode mode,
                                         const SymExpression* stored, const ktResultSettings* settings, bool recompute);
    std::weak_ptr<ktItem> AddPerimeterMeasure(const std::weak_ptr<ktItem>& figure, ktValueMode mode,
                                              const SymExpression* stored, const ktResultSettings* settings,
                                              bool recompute);
    // The line-equation style of a stored result: 0 homogeneous, 1 slope and intercept.
    std::weak_ptr<ktItem> AddEquationMeasure(const std::weak_ptr<ktItem>& item, ktEquationForm equationForm,
                                             ktValueMode mode, const SymExpression* stored,
                                             const ktResultSettings* settings, std::int32_t lineEquationStyle,
                                             bool recompute);
    std::weak_ptr<ktItem> AddPinReactionMeasure(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                                ktValueMode mode, const SymExpression* stored,
                                                const ktResultSettings* settings, bool recompute);
    std::weak_ptr<ktItem> AddReactionForceMeasure(const std::weak_ptr<ktItem>& constraint, ktValueMode mode,
                                                  const SymExpression* stored, const ktResultSettings* settings,
                                                  bool recompute);
    std::weak_ptr<ktItem> AddResultantAcceleration(const std::weak_ptr<ktItem>& constraint, ktValueMode mode,
                                                   const SymExpression* stored, const ktResultSettings* settings,
                                                   bool recompute, bool visible);
    std::weak_ptr<ktItem> AddVelocityAccelerationMeasure(const std::weak_ptr<ktItem>& item, ktValueMode mode,
                                                         const SymExpression* velocity,
                                                         const SymExpression* acceleration,
                                                         const ktResultSettings* velocitySettings,
                                                         const ktResultSettings* accelerationSettings, bool recompute);
    // The selected constraints' resultant accelerations go, shown or not, so that the
    // constraints hold again; nothing is recorded when none has one.
    void PreventConstraintsFromAccelerating();
    // The valued constraints, each fixing its quantity to the value.
    std::weak_ptr<ktItem> AddDistanceConstraint(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                                const ktValue& value);
    std::weak_ptr<ktItem> AddAngleConstraint(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first,
                                             const std::weak_ptr<ktItem>& second, const ktValue& value);
    std::weak_ptr<ktItem> AddCircleRadiusConstraint(const std::weak_ptr<ktItem>& circle, const ktValue& value);
    std::weak_ptr<ktItem> AddCoordinateConstraint(const std::weak_ptr<ktItem>& point, const ktValue& value);
    std::weak_ptr<ktItem> AddCoefficientConstraint(const std::weak_ptr<ktItem>& vector, const ktValue& value);
    std::weak_ptr<ktItem> AddDirectionConstraint(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind,
                                                 const ktValue& value);
    std::weak_ptr<ktItem> AddEquationConstraint(const std::weak_ptr<ktItem>& item, ktEquationForm equationForm,
                                                const ktValue& value);
    // The annotations, each showing the label.
    std::weak_ptr<ktItem> AddDistanceAnnotation(const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
                                                const KRMUIObject& label);
    std::weak_ptr<ktItem> AddAngleAnnotation(const vnAngleQuadrant& quadrant, const std::weak_ptr<ktItem>& first,
                                             const std::weak_ptr<ktItem>& second, const KRMUIObject& label);
    std::weak_ptr<ktItem> AddCircleRadiusAnnotation(const std::weak_ptr<ktItem>& circle, const KRMUIObject& label);
    std::weak_ptr<ktItem> AddCoordinateAnnotation(const std::weak_ptr<ktItem>& point, const KRMUIObject& label);
    std::weak_ptr<ktItem> AddCoefficientAnnotation(const std::weak_ptr<ktItem>& line, const KRMUIObject& label);
    std::weak_ptr<ktItem> AddDirectionAnnotation(const std::weak_ptr<ktItem>& line, ktDirectionKind directionKind,
                                                 const KRMUIObject& label);
    // The general equation, with fresh coefficients, of the circles, lines or central conics;
    // the integer 0 for any other kind.
    SymScalar MakeGenericEquation(ktEquationTargetKind targetKind);
    // --- end of measurement conversion ---

    // --- boxes (ktDocBoxes.cpp) ---
    // Each makes a box in the rectangle (view units) on an engine anchor of its own, draws
    // it in front of every item and marks the document modified. The result stays empty,
    // and neither the items nor the engine change, when the document has no item set or no
    // engine, or when the picture does not load. No undo bracket of their own.
    // (The classes are written with "class", which declares them, so that this block needs
    // nothing outside it.)
    void AddPicture(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle);
    void AddPictureFromImage(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle,
                             const wxImage& image);
    void AddPictureFromFile(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle, const wxString& path);
    void AddPlotBox(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle,
                    const std::shared_ptr<ktPlotData>& data, int windowId = -1);
    void AddTableBox(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle,
                     const std::shared_ptr<ktTableData>& data, int windowId = -1);
    // The text is stored as given; ktText::SetHTML converts HTML.
    void AddText(std::weak_ptr<ktItem>& result, const wxRealRect& rectangle, const wxString& text = wxString());
    // --- end of boxes ---

    // --- item creation, snapping and removal broadcasts (ktDocCreate.cpp) ---
    // None of these opens an undo bracket or suspends updates: the reader calls them while it
    // rebuilds a document, the modes and commands inside brackets of their own.

    // Appends the item to the item set, marks the document modified and makes result refer to
    // it; without an item set (or an item) result is left empty.
    void AddItem(std::weak_ptr<ktItem>& result, const std::shared_ptr<ktItem>& item);
    // The item for the image of a point under a transformation: a point on the engine point,
    // with a label that takes the style of the source point's label, or the default style
    // when the source has none. Result refers to the point.
    void AddTransformedPoint(std::weak_ptr<ktItem>& result, const KRGObject& point,
                             const std::weak_ptr<ktItem>& source);
    // A restored transformation joins the item set when the transform manager accepts its
    // lists (ktTransformConstraintManager::AddImageRelations); whether it joined.
    bool AddTransformItem(const std::shared_ptr<ktItem>& item, const KRGObject& transformation,
                          const std::vector<ktTransformEntry>& sources, const std::vector<ktTransformEntry>& images);
    // The transformation item takes the engine transformation, then the engine images every
    // object marked for it (Corvane::MarkObject); each image gets its item and is paired with its source in the item's
    // lists (TransformObjectCreationHandler). Nothing happens when the item is no
    // transformation or refuses the object, or without a facade.
    void ApplyTransform(const KRGObject& transformation, const std::weak_ptr<ktItem>& item);
    // The position snapped to the objects by mode: Point, Object and Curve the first object's
    // nearest point; Intersection where the two objects' lines cross, unless they are parallel
    // (their normals' cross product below 1e-6) or cross outside the region; any other mode,
    // or missing objects, the position itself.
    s_point GetSnappedPoint(const s_point& position, ktSnapMode mode, const KRGObject& first,
                            const KRGObject& second, const s_region& region) const;
    // Every item manager in list order is told of the items about to be removed, with the
    // removal's bracket; then, once they are gone, that the removal has finished. A removal a
    // manager asks for while it is told so runs once all of them have been told.
    void NotifyBeforeRemoveItems(const std::vector<std::weak_ptr<ktItem>>& items,
                                 const std::shared_ptr<ktDocEditGuard>& bracket);
    void NotifyAfterRemoveItems();
    // The facade brings its variables up to date by force and tells the document's variable
    // handler; nothing without a facade.
    void RefreshEngineVariables();
    // The one test of plain XML files: false when the extension is "xml" in any case.
    static bool IsNotXmlPath(const wxString& path);
    // The app generators over the document with its applet settings (ktDocAppGenerators.h).
    // The Java applet, HTML and Lua entries mark the document modified, Mathematica's does not.
    // While no generator is registered each tells the user the command is not available and
    // leaves its texts empty.
    void GenerateJavaApplet(wxString& text);
    void GenerateMathematicaApp(wxString& text);
    // embed: the style sheet css goes into the page, else the page links it; standalone: the
    // page is the whole export (the writer's page flag).
    void GenerateJavaScriptApp(wxString& program, wxString& head, wxString& tail, bool embed,
                               const wxString& css, bool standalone);
    void GenerateLuaApp(wxString& text);

private:
    // The managers are told the removal has finished; whether one of them asked for another
    // removal meanwhile.
    bool BroadcastAfterRemoval();

public:
    // --- end of item creation ---

    // Settings saved with the document.
    ktAppletSettings appletSettings;
    ktHtmlSettings htmlSettings;
    // 0 a geometry figure, 1 a graph document.
    std::int32_t documentKind = 0;
    static constexpr std::int32_t kGraphDocumentKind = 1;
    // A graph document switches off the construction vocabulary, its incidence and
    // perpendicular marks and some commands, and steps its grid's axes apart.
    bool IsGraphDocument() const { return documentKind == kGraphDocumentKind; }
    // The document element's "id".
    std::int32_t documentId = 0;
    // The gallery figure the document was loaded from, and the category it was filed under.
    std::int32_t galleryFigureNumber = 0;
    std::int32_t galleryCategory = 0;
    // The name the figure was last saved to the library under; not written with the document.
    wxString figureName;
    void SetFigureName(const wxString& name) { figureName = name; }
    // True while a file is read; the views do not paint meanwhile.
    bool opening = false;
    // Set while items are removed to be replaced.
    bool replacing = false;

    // The item managers in their fixed order, and typed access to each.
    const std::vector<std::unique_ptr<ktItemManager>>& GetItemManagers() const { return managers_; }
    std::vector<std::unique_ptr<ktItemManager>>& GetItemManagers() { return managers_; }
    ktCongruenceConstraintManager* congruenceManager = nullptr;
    ktFunctionEquationConstraintManager* functionEquationManager = nullptr;
    ktParallelConstraintManager* parallelManager = nullptr;
    ktTransformConstraintManager* transformManager = nullptr;
    ktPermanentItemManager* permanentItemManager = nullptr;
    ktAxesManager* axesManager = nullptr;
    ktVisualOutputManager* visualOutputManager = nullptr;
    ktResultantAccelerationManager* resultantAccelerationManager = nullptr;

private:
    void OnResultChanged(wxCommandEvent& event);
    // One walk in storage order with the visitor.
    void WalkAll(ktItemVisitor& visitor) { VisitItems(visitor, VisitOrder::Storage); }
    void SelectionChanged();
    static void LoadDefaults();

    std::unique_ptr<ItemSet> itemSet_;
    std::unique_ptr<ktResultTable> resultTable_;
    std::unique_ptr<Corvane> engine_;
    std::unique_ptr<MechanicsSystem> mechanics_;
    wxPageSetupDialogDataEx pageSetup_;
    wxString headerText_;
    wxString footerText_;
    std::int32_t readingCount_ = 0;
    // A change of the variables while reading left its invalidations for the read's end.
    bool invalidationsAfterRead_ = false;
    // A change of the variables while reading left the plots and tables for the read's end.
    bool boxesAfterRead_ = false;
    std::int32_t editDepth_ = 0;
    bool initialSnapshotStored_ = false;
    // The user was told that this document's steps cannot be recorded; told again only after
    // a step was recorded since.
    bool unrecordedStepReported_ = false;
    wxString pendingEditName_;
    bool rollBack_ = false;
    // Whether the document had changes to save when its open step began: a rolled-back step
    // leaves it so.
    bool modifiedAtOpen_ = false;
    // Some bracket of the open step changed the document; the step is recorded whatever its
    // outermost bracket says.
    bool stepChanged_ = false;
    bool keepStep_ = false;
    std::int32_t updateSuspension_ = 0;
    std::int32_t constraintEditNesting_ = 0;
    bool resultsStale_ = false;
    bool symbolicUpdatesDeferred_ = false;
    std::weak_ptr<ktDocItemRemover> itemRemover_;
    std::shared_ptr<BackgroundEvaluateHandler> backgroundHandler_;
    std::shared_ptr<SelectionList> selectionList_;
    std::uint32_t commandAvailability_[3] = {0, 0, 0};
    bool commandAvailabilityStale_ = true;
    // How often the set was computed (the tests count recomputes).
    std::uint64_t commandAvailabilityComputations_ = 0;

public:
    std::uint64_t GetCommandAvailabilityComputations() const { return commandAvailabilityComputations_; }

private:
    std::shared_ptr<ResultManager> resultManager_;
    s_point referencePoint_{0, 0};
    std::shared_ptr<ktDocConstraintAddedReport> pendingConstraintReport_;
    std::shared_ptr<ktDocConstraintAddedReport> conflictReport_;
    std::vector<std::unique_ptr<ktItemManager>> managers_;

    wxDECLARE_DYNAMIC_CLASS(ktDoc);
    wxDECLARE_EVENT_TABLE();
};

// Collects the names of the variables of an expression: each node before its operands.
class GetVariableSetFunctional : public SymScalarFunctional
{
public:
    explicit GetVariableSetFunctional(std::set<std::wstring>& names) : names_(names) {}
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

private:
    std::set<std::wstring>& names_;
};

// The engine object of the item a reference names; an empty handle once the item is gone.
KRGObject GetItemEngineObject(const std::weak_ptr<ktItem>& item);
