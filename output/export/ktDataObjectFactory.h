#pragma once

// Every data object the program puts on the system clipboard or reads from it: Unicode text
// (an expression in one of 23 syntaxes, a label's or table's text), a bitmap and a metafile of
// formulas, and the two formats registered by name, "SymExpression" (one expression as the
// engine's object-graph block) and "XML" (document items as the document's clipboard text).
// The view's copy, cut, paste and copy-as commands, the formula and label editors and the
// figure library use them; where the view and the editors already make an object
// (ui/view/ktClipboardData.h) the factory's operation is that code.
//
// The expression texts come from MathMLVisitor, which despite its name serves every syntax:
//    0 MathML with presentation and content markup    1 content MathML    2 presentation MathML
//    3 TeX as Wikipedia writes it    4 inline TeX    5 standalone TeX
//    6 Mathematica    7 Maple    8 Derive    9 MuPAD    10 Maxima    11 TI-Nspire input
//   12 the program's own linear syntax at 15 digits
//   13 C   14 C++   15 Java   16 JavaScript   17 ActionScript   18 C#   19 Lua   20 VBA
//   21 VB.NET   22 Matlab: the function the code generators write for the result (an
//   expression alone when it has no intermediate variable), named after the result.
// Syntaxes 1 to 5, 11 and 12 write the value in the document's default angle unit; the others
// in radians, as another program reads them. Only the first selected item, in the document's
// storage order, with a result that is partial or complete speaks; a pending result, a point
// or nothing selected gives no text.
//
// Formula pictures stand the formulas one under another, flush left, each centred in its own
// width; a picture larger than kMaxFormulaPictureSide on either side is not made, and the
// view's picture of the selection stands in. Every operation answers a new object for the
// caller to own, or null when it has nothing to offer. Main thread only.

#include "document/items/ktItemVisitor.h"
#include "engine/core/FormulaLayout.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class ktDoc;
class ktResult;
class SymExpression;
class vnMathStyle;
class wxBitmapDataObject;
class wxCustomDataObject;
class wxDataFormat;
class wxEnhMetaFileSimpleDataObject;
class wxTextDataObject;

class ktDataObjectFactory
{
public:
    class MathMLVisitor;

    static constexpr int kSyntaxCount = 23;

    static const wxDataFormat& GetSymExpressionFormat();
    static wxDataFormat GetXMLFormat();

    // Also for an empty text.
    static std::unique_ptr<wxTextDataObject> CreateTextDataObject(const wxString& text);
    static std::unique_ptr<wxTextDataObject> CreateNonEmptyTextDataObject(const wxString& text);
    static std::unique_ptr<wxCustomDataObject> CreateSymExpressionDataObject(const SymExpression& expression);
    // The document's selection as its clipboard text; null when it cannot be written whole.
    static std::unique_ptr<wxCustomDataObject> CreateXMLDataObject(ktDoc& document);
    // The selected result in the syntax (0 to 22); null without a document or a text.
    static std::unique_ptr<wxTextDataObject> CreateExpressionTextDataObject(ktDoc* document, int syntax);
    static std::unique_ptr<wxTextDataObject> CreateLabelTextDataObject(ktDoc& document);

    // The formulas of the single selected item: one per symbolic result, in result order, or
    // an annotation's own formula; nothing for any other selection.
    static void CollectSelectionFormulas(ktDoc& document, std::vector<KRMUIObject>& formulas);
    static std::unique_ptr<wxEnhMetaFileSimpleDataObject>
    CreateMetafileDataObject(const std::vector<KRMUIObject>& formulas);
    static std::unique_ptr<wxBitmapDataObject> CreateBitmapDataObject(const std::vector<KRMUIObject>& formulas);
    static std::unique_ptr<wxEnhMetaFileSimpleDataObject> CreateSelectionMetafileDataObject(ktDoc& document);
    static std::unique_ptr<wxBitmapDataObject> CreateSelectionBitmapDataObject(ktDoc& document);
    static std::unique_ptr<wxEnhMetaFileSimpleDataObject>
    CreateExpressionMetafileDataObject(const SymExpression& expression);

    // The visitor's text for the document: empty when nothing selected has one.
    static wxString CreateExpressionText(ktDoc& document, int syntax);
    // The style formulas are pictured in: the expressions' text font and colour of the
    // default display properties.
    static vnMathStyle FormulaStyle();
};

class ktDataObjectFactory::MathMLVisitor : public ktItemVisitor
{
public:
    MathMLVisitor(ktDoc& document, int syntax);

    const wxString& GetText() const { return text_; }

    // The text of a result in the syntax: empty for a syntax outside 0 to 22 or a value
    // without an expression. A function is named after the result's name. A numeric result
    // (numeric) is written as the number it shows.
    static wxString ResultText(const ktResult& result, int syntax, bool numeric = false);
    // The text of an annotation whose linear text is not an expression.
    static wxString UnparsedAnnotationText(const wxString& linear, int syntax);

    // Measurements, expressions and equations: the item's first result.
    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override;

    void VisitAngleConstraint(ktAngleConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAppliedForce(ktAppliedForce& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAppliedTorque(ktAppliedTorque& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusConstraint(ktCircleRadiusConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionConstraint(ktDirectionConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceConstraint(ktDistanceConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitMass(ktMass& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitMoment(ktMoment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientConstraint(ktVectorCoefficientConstraint& item,
                                          const std::weak_ptr<ktItem>& handle) override;
    void VisitEquationConstraint(ktEquationConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitFunctionEquationConstraint(ktFunctionEquationConstraint& item,
                                         const std::weak_ptr<ktItem>& handle) override;
    // A numeric equation is written as shown, its coefficients numbers and X and Y kept.
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>& handle) override;

    void VisitAngleAnnotation(ktAngleAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitArcDistanceAnnotation(ktArcDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircleRadiusAnnotation(ktCircleRadiusAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCoordinateAnnotation(ktCoordinateAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDirectionAnnotation(ktDirectionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitDistanceAnnotation(ktDistanceAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitExpressionAnnotation(ktExpressionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVectorCoefficientAnnotation(ktVectorCoefficientAnnotation& item,
                                          const std::weak_ptr<ktItem>& handle) override;

    void VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item,
                                         const std::weak_ptr<ktItem>& handle) override;
    void VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item,
                                             const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item,
                                          const std::weak_ptr<ktItem>& handle) override;

    // The text of the result when the visitor has none yet and the item is selected and
    // there; none for a result that is not partial or complete.
    void ResultStep(const ktResult& result, const std::weak_ptr<ktItem>& handle, bool numeric = false);
    // The formula's expression through the result step, else the text of its linear form.
    void AnnotationStep(const KRMUIObject& formula, const std::weak_ptr<ktItem>& handle);

private:
    // Whether the item may still speak: no text yet, the item there and selected.
    bool Open(const std::weak_ptr<ktItem>& handle) const;
    template <class Item>
    void FromValue(Item& item, const std::weak_ptr<ktItem>& handle);
    template <class Item>
    void FromAnnotation(Item& item, const std::weak_ptr<ktItem>& handle);
    void FromExpression(const SymExpression& expression, const std::weak_ptr<ktItem>& handle);

    ktDoc& document_;
    int syntax_;
    wxString text_;
};
