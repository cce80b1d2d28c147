#pragma once

// The document writer's item visitor: one operation per item class, each writing its item as
// one element in the pass of its class. The document is walked 18 times: pass 0 decides which
// items are written (every item outside selection mode; in selection mode, for the clipboard,
// the selection together with what it needs), passes 1 to 17 write the classes of their pass
// under a banner, points first, so that a reference always names an item written before it.
//
// Ids. Each item gets the number 1, 2, 3 ... in the order pass 0 meets it (0 names no item),
// so a text is the same for the same document and two live items never share an id; the
// numbers mean nothing outside one text. The write decisions are kept by the item itself.
//
// Main thread only; apart from the selection marks of the derived constraints and the held
// selection, the visitor only reads the document.

#include "document/display/ktPropertyMask.h"
#include "document/items/ktItemVisitor.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class KRMUIObject;
class ktAttachedItem;
class ktDisplayProperties;
class SymScalar;
class ktDoc;
class ktResultSettings;
class ktSpringDamperActuator;
class ktValue;
class s_point;
class wxColour;
class wxXmlOutputStream;

// The passes of the writer, in their order.
namespace WritePass
{
enum : int
{
    Marking = 0,
    Points = 1,
    Lines = 2,
    Functions = 3,
    Loci = 4,
    Arcs = 5,
    PolyLines = 6,
    Polygons = 7,
    Envelopes = 8,
    Constraints = 9,
    MechanicsInputs = 10,
    Annotations = 11,
    Transformations = 12,
    Measurements = 13,
    MechanicsOutputs = 14,
    Expressions = 15,
    Labels = 16,
    PlotsAndTables = 17,
    Done = 18,
};
}

// How pass 0 decides whether an item is written, and what else it marks (see MarkItem).
enum class WriteRule
{
    Plain,
    Attached,
    Ends,
    Circle,
    Conic,
    Polygon,
    Point,
    Locus,
    Derived,
    Pair,
    Lines,
    FunctionEquation,
};

class ktDocXmlOutputVisitor : public ktItemVisitor
{
public:
    // The document may be null (the default settings are written without one).
    ktDocXmlOutputVisitor(ktDoc* document, wxXmlOutputStream* stream, bool embedData, bool selectionOnly);
    // The settings writer derives from this visitor and callers own either through this type.
    virtual ~ktDocXmlOutputVisitor() = default;

    // The next pass; whether it is still a writing pass.
    bool NextPass();
    // The banner of the pass; none for pass 0.
    void BeginPass();
    int GetPass() const { return pass_; }
    // Pass 0 over the document's items in storage order, noting for each writing pass the
    // items whose visit asks for it.
    void MarkItems(ktDoc& document);
    // The current writing pass over the items pass 0 noted for it, in its order. Every write
    // goes through Gate, and a visit reaches its gate of a pass in that pass just as it did in
    // pass 0 (where every gate answers no): the items not noted write nothing in it, and a
    // big figure is walked once instead of once a pass.
    void VisitPassItems();
    // The banner title of a pass; empty for pass 0 and past the last.
    static const wxString& GetPassTitle(int pass);

    // Whether pass 0 decided to write the item; an item it never met is not written.
    bool ShouldWrite(const std::weak_ptr<ktItem>& item);
    // Without overwrite an earlier decision stands.
    void SetWriteFlag(const std::weak_ptr<ktItem>& item, bool value, bool overwrite);
    // The selection rule: false in selection mode for an item not selected while the
    // document has a selection; stored without overwrite; the computed value is returned.
    bool MarkItem(const std::weak_ptr<ktItem>& item);
    // The selection rule, then in selection mode every parent must exist and be selected.
    bool MarkAttachedItem(const std::weak_ptr<ktItem>& item);

    // The item's number in this text; 0 for no item.
    std::uint32_t GetItemId(const std::weak_ptr<ktItem>& item);
    // The number of the item that owns the engine object; 0 when no item owns it.
    std::uint32_t GetOwnerId(const void* object);
    // The position of its engine object among the engine's objects; -1 without one.
    int GetItemIndex(const std::weak_ptr<ktItem>& item) const;
    // Its position in the draw order when the visitor was made; 0 when it was not in it, -1
    // when the item is gone.
    int GetDrawIndex(const std::weak_ptr<ktItem>& item) const;

    void WriteColourAttribute(const wxColour& colour, const wxString& name);
    // Writes the attach mode and answers where attachment point 1 is.
    s_point WriteAttachment(ktAttachedItem& item);
    static bool IsGroupWritten(const ktDisplayProperties& properties, ktDisplayKind kind, ktPropertyMask flags);
    // The display-property groups of the record for the kind.
    void WriteDisplayProperties(const ktDisplayProperties& properties, ktDisplayKind kind);
    // A stored value: form 0 under the name, form 1 under the name followed by "_in_degrees",
    // each as a "symscalar" evaluated again on reading, and only when it holds an expression.
    void WriteValueExpressions(const wxString& name, const ktValue& value);
    // One "annotation" holding the layout's presentation MathML and the angle mode in force
    // now; nothing for an empty layout.
    void WriteFormula(const wxString& name, const KRMUIObject& layout);
    void WriteResultSettings(const ktResultSettings& settings);
    // The item's "result_settings", when it has result settings.
    void WriteItemResultSettings(ktItem& item);
    // Selects (or deselects) the function-equation constraints pass 0 holds for their parent.
    void SetHeldSelection(bool on);

    ktDoc* GetDocument() const { return document_; }
    wxXmlOutputStream* GetStream() const { return stream_; }
    bool IsEmbeddingData() const { return embedData_; }
    bool IsSelectionOnly() const { return selectionOnly_; }
    // Whether the complete values of results (measurements, expressions) are written; only a
    // text made to be compared with a state, never one read back, leaves them out.
    bool WritesResultValues() const { return resultValues_; }
    void SetWritingResultValues(bool on) { resultValues_ = on; }

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAngleBisectorConstraint(ktAngleBisectorConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAngleMeasure(ktAngleMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAppliedForce(ktAppliedForce& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAppliedTorque(ktAppliedTorque& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArc(ktArc& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArcDistanceMeasure(ktArcDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAreaMeasure(ktAreaMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusMeasure(ktCircleRadiusMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCongruenceAnnotation(ktCongruenceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCongruenceConstraint(ktCongruenceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCurveApproximation(ktCurveApproximation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDifferentialEquation(ktDifferentialEquation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDilation(ktDilation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionAnnotation(ktDirectionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionMeasure(ktDirectionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceMeasure(ktDistanceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitExpressionAnnotation(ktExpressionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLine(ktLine& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineInfinite(ktLineInfinite& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitMass(ktMass& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitMidpointConstraint(ktMidpointConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitMoment(ktMoment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParallelAnnotation(ktParallelAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParallelConstraint(ktParallelConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerimeterMeasure(ktPerimeterMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerpendicularConstraint(ktPerpendicularConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerpendicularAnnotation(ktPerpendicularAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPerpendicularBisectorConstraint(ktPerpendicularBisectorConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPicture(ktPicture& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPlotBox(ktPlotBox& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitReactionForceMeasure(ktReactionForceMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitReflection(ktReflection& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitRotation(ktRotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitTableBox(ktTableBox& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitTangency(ktTangency& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitText(ktText& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitTranslation(ktTranslation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item, const std::weak_ptr<ktItem>& handle) override;

protected:
    // Pass 0: numbers the item and applies the rule; a writing pass: whether this is the
    // class's pass and the item is written.
    bool Gate(ktItem& item, const std::weak_ptr<ktItem>& handle, int pass, WriteRule rule);
    void Mark(ktItem& item, const std::weak_ptr<ktItem>& handle, WriteRule rule);
    // Marks the item owning the engine object, and a point's label, for writing.
    void MarkOwnerOf(const void* object);
    void MarkLabelOf(const std::weak_ptr<ktItem>& point);
    bool HasSelection();
    // One "parent" element per parent of the item, in its order, each with the parent's
    // number (0 for a parent that is gone).
    void WriteParents(ktAttachedItem& item);
    // The item's display-property groups for its own display kind, then the end of its element.
    void EndItemElement(ktItem& item);
    // A "function" element, with its user-function parts (WriteFunctionGeneric), its
    // defining expressions and its range.
    void WriteFunction(ktFunction& item, const std::weak_ptr<ktItem>& handle);
    // One "function_generic" for the part ("EQX" or "EQY") when the expression applies a user
    // function with a body at its top: the function's name, its body in the parameter and the
    // argument. Nothing for any other expression.
    void WriteFunctionGeneric(const wxString& part, const SymScalar& expression, const SymScalar& parameter);
    // Both kinds of spring-damper-actuator are one element.
    void WriteSpringDamperActuator(ktSpringDamperActuator& item, const std::weak_ptr<ktItem>& handle);

private:
    struct Entry
    {
        std::uint32_t id = 0;
        bool write = false;
        bool decided = false;
    };
    using ItemMap = std::map<std::weak_ptr<ktItem>, Entry, std::owner_less<std::weak_ptr<ktItem>>>;

    Entry& EntryOf(const std::weak_ptr<ktItem>& item);

    ktDoc* document_;
    wxXmlOutputStream* stream_;
    bool embedData_;
    bool selectionOnly_;
    bool resultValues_ = true;
    int pass_ = WritePass::Marking;
    std::map<std::weak_ptr<ktItem>, int, std::owner_less<std::weak_ptr<ktItem>>> drawOrder_;
    std::vector<std::weak_ptr<ktItem>> heldSelection_;
    ItemMap entries_;
    // The items pass 0 met asking for each pass, and the item it is visiting.
    std::array<std::vector<std::weak_ptr<ktItem>>, WritePass::Done> passItems_;
    std::weak_ptr<ktItem> visiting_;
    std::uint32_t nextId_ = 1;
    // Built at the first question: the engine's order does not change while a document is
    // written, and asking the engine item by item walks its list each time.
    mutable std::function<int(const std::weak_ptr<ktItem>&)> engineIndex_;
    // Asked once per pass 0: GetSelectionCount walks the items.
    int hasSelection_ = -1;
    // Each point's label, collected on first need.
    bool labelsCollected_ = false;
    std::map<std::weak_ptr<ktItem>, std::weak_ptr<ktItem>, std::owner_less<std::weak_ptr<ktItem>>> labels_;
};

// Writes the display-property groups of the program's default records; built without a
// document.
class SaveSettingsVisitor : public ktDocXmlOutputVisitor
{
public:
    explicit SaveSettingsVisitor(wxXmlOutputStream* stream) : ktDocXmlOutputVisitor(nullptr, stream, true, false) {}
};
