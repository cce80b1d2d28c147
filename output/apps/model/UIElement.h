#pragma once

// The input and output controls of an exported app, shared by the app model, which makes them
// and keeps them in its two owning UIElementLists, and the app program writers, which ask the
// lists to run one fragment operation over every control at the place in a program where that
// fragment belongs. An element class overrides only the fragments it has; the base writes
// nothing, answers no, counts nothing, except where a fragment says otherwise (a Lua output
// counts its control-table entry; a control takes one row of the Java panel).
//
// Identifiers: an element's id is "UI", "UIOUT" or "UIvec" followed by the identifiers of its
// variables in the app's one table (AppIdentifiers.h), so a control and the generated code
// spell a variable alike and a document's variable name can never put program text into a
// generated program. An element made on its own names its variables by the same rules in a
// fresh table; the list of an app model hands it the model's table when it takes the element
// and the element names itself again, before any text is written. The page knows a control by
// its HTML id, the element id unless the class says otherwise.
//
// Lists: each walk has its own iterator, so walks may nest. The separators, running indices
// and the order of the walks are the list's (UIElementList below); the elements only advance
// the indices they are handed.
//
// The concrete controls, and the model's factories that make them, are in output/apps/controls.

#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"
#include "engine/geometry/SymVector.h"

#include <string>
#include <vector>

class AppIdentifiers;
class CodeGenerator;
class IndentWriter;
class SymScalarList;
class UIElementList;
class gobject;

namespace ElementKind {
enum : int { Scalar = 0, Vector = 1, DragHandle = 2 };
}

class UIElement
{
public:
    explicit UIElement(int kind);
    virtual ~UIElement() = default;
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    // --- the fragments, in the order of the programs' needs (Java, Mathematica, JavaScript,
    // Lua); the writers pass the objects and names their programs fix ---
    // Whether the page must run its 100 ms clock (the timer input).
    virtual bool NeedsTimer() const;
    virtual void WriteJavaDeclaration(IndentWriter& w) const;
    virtual void WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName,
                                       IndentWriter& w) const;
    virtual void WriteJavaReadInput(const std::wstring& objectPrefix, IndentWriter& w) const;
    virtual void WriteJavaWriteOutput(const std::wstring& objectPrefix, IndentWriter& w) const;
    // The Java animation step of the control (the slider's).
    virtual void WriteJavaIncrement(const std::wstring& objectPrefix, IndentWriter& w) const;
    // The element's own variable in the module's list, after a "," appended to the text when
    // precededByVariable; true when it wrote one.
    virtual bool WriteMathematicaModuleVariable(IndentWriter& w, bool precededByVariable) const;
    // The control's row; a row not isLast appends the "," that separates it from the next.
    virtual void WriteMathematicaControl(IndentWriter& w, bool isLast) const;
    virtual void WriteMathematicaLocatorBindings(IndentWriter& w) const;
    virtual void WriteMathematicaGraphicsLocator(IndentWriter& w) const;
    virtual void WriteJSDeclaration(IndentWriter& w) const;
    // The control's entry of the drag-handle list, into a fresh writer; true when it wrote one.
    virtual bool WriteJSDragHandleEntry(IndentWriter& scratch) const;
    // Advances handleIndex past the control's own handles.
    virtual void WriteJSUpdateOnMouseMove(IndentWriter& w, int& handleIndex) const;
    virtual void WriteJSReadInput(IndentWriter& w) const;
    virtual void WriteJSSetHandlePosition(IndentWriter& w, int& handleIndex) const;
    virtual void WriteJSWriteOutput(IndentWriter& w) const;
    virtual void WriteJSInitialization(IndentWriter& w) const;
    // Handlers end in "doFullUpdate(" when fullUpdate, else in "doMoveUpdate(".
    virtual void WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const;
    virtual void WriteHTMLRow(IndentWriter& w) const;
    // Registers the user function behind a function-valued control, once per name.
    virtual void WriteFunctionDefinitions(CodeGenerator& generator) const;
    // The simulation's state: each writes from firstIndex on and answers how many entries it used.
    virtual int WriteJSReadSimState(IndentWriter& w, int firstIndex) const;
    virtual int WriteJSStateDerivatives(IndentWriter& w, int firstIndex) const;
    virtual int WriteJSStoreSimState(IndentWriter& w, int firstIndex) const;
    virtual int WriteJSTakeSimStep(IndentWriter& w, int firstIndex) const;
    // Appends copies of the variables the simulation lines read.
    virtual void CollectJSDependencies(SymScalarList& dependencies) const;
    // A prescribed velocity pairs itself with the free motion of the same coordinate among the
    // elements; no writer runs it, so each keeps its own state entries.
    virtual void MergeWithFreeMotion(UIElementList& elements);
    virtual void WriteJSResetSimulation(IndentWriter& w) const;
    virtual void WriteJSClearDataSet(IndentWriter& w) const;
    virtual void WriteJSDrawGraph(IndentWriter& w) const;
    // Called after the model has appended the element's own variables; no element adds any.
    virtual void AppendExtraVariables(SymScalarList& list) const;
    // The globals of the control's increment function, after the control table.
    virtual void WriteLuaIncrement(IndentWriter& w) const;
    // An element with a Lua control entry advances controlIndex by one.
    virtual void WriteLuaReadInput(IndentWriter& w, int& controlIndex) const;
    // Counts the element's entry: controlIndex + 1.
    virtual void WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const;
    virtual void WriteLuaInitialValue(IndentWriter& w) const;
    virtual void WriteLuaEventHandlers(IndentWriter& w, bool fullUpdate) const;
    // The entry of the control table, after a "," appended to the text when precededByEntry;
    // answers whether an entry now precedes the next (the flag itself when it wrote none).
    virtual bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const;
    // The id of the control on the page.
    virtual std::wstring GetHtmlId() const;
    // Rows in the Java control panel's two-column grid.
    virtual int JavaPanelRowCount() const;

    // --- what the lists ask of an element's kind without looking at its class ---
    // The random input, whose button comes first in the Lua control table.
    virtual bool IsRandomInput() const;
    // The input with a prescribed mechanics velocity, read after every other input.
    virtual bool IsDefinedVelocityInput() const;
    // The engine point a drag handle moves; null for every other control.
    virtual const gobject* DraggedPoint() const;

    // Names the element's variables through the app's table from now on, and its id with them;
    // an element that keeps names of its own names them again.
    virtual void UseIdentifiers(AppIdentifiers& identifiers);

    // The digit count of the number format, "%d".
    std::wstring GetDigitsText() const;
    // "toFixed(" or "toPrecision(" + the digits + ")". A precision of 0 is a RangeError that
    // would stop the running app: it is written as 1.
    std::wstring GetJSNumberFormat() const;
    // "%.<digits>f" or "%.<digits>g".
    std::wstring GetPrintfFormat() const;
    // The value as GetPrintfFormat prints it, without the process locale; a value that is not
    // finite as the JavaScript and Lua runtimes' words.
    std::wstring FormatForDisplay(const KRReal& value) const;

    std::wstring label;
    std::wstring elementId;
    // Bits 0-4 a digit count; bit 0x20 fixed notation with that many decimals.
    int numberFormat = 5;
    int kind;

protected:
    // The element id from the identifiers of the element's variables.
    virtual std::wstring MakeElementId() const;
    // The app's table, or null for an element that belongs to no model yet.
    AppIdentifiers* identifiers_ = nullptr;
};

class ScalarUIElement : public UIElement
{
public:
    explicit ScalarUIElement(const SymScalar& scalar);

    // The scalar's identifier in generated code.
    virtual std::wstring GetValueName() const;
    // The scalar's name as a Mathematica symbol (a subscript joined by "$$").
    std::wstring GetMathematicaName() const;

    SymScalar scalar;

protected:
    std::wstring MakeElementId() const override;
};

// Marks the input controls of one variable; their Java read is shared.
class InputScalarUIElement : public ScalarUIElement
{
public:
    using ScalarUIElement::ScalarUIElement;

    // objectPrefix + "." + value name + " = " + element id + ".GetValue();"
    void WriteJavaReadInput(const std::wstring& objectPrefix, IndentWriter& w) const override;
};

class OutputScalarUIElement : public ScalarUIElement
{
public:
    explicit OutputScalarUIElement(const SymScalar& scalar);

    // element id + ".SetValue(" + objectPrefix + "." + value name + ");"
    void WriteJavaWriteOutput(const std::wstring& objectPrefix, IndentWriter& w) const override;

protected:
    std::wstring MakeElementId() const override;
};

class VectorUIElement : public UIElement
{
public:
    explicit VectorUIElement(const SymVector& vector);

    std::wstring GetXName() const;
    std::wstring GetYName() const;
    // The Lua control's drag callback: the control follows the pointer, the two variables take
    // the pointer's world position and the app recomputes.
    void WriteLuaOnMove(IndentWriter& w) const;

    SymVector vector;

protected:
    std::wstring MakeElementId() const override;
};

// Mark the input and the output controls of two variables.
class InputVectorUIElement : public VectorUIElement
{
public:
    using VectorUIElement::VectorUIElement;
};

class OutputVectorUIElement : public VectorUIElement
{
public:
    using VectorUIElement::VectorUIElement;
};

// Owns its elements, in the order they were appended; every walk has its own iterator. A list
// of an app model hands the model's identifier table to each element it takes.
class UIElementList : public KRList
{
public:
    UIElementList() = default;
    ~UIElementList() override;

    void UseIdentifiers(AppIdentifiers& identifiers) { identifiers_ = &identifiers; }
    void Append(UIElement* element);
    UIElement* At(int index) const { return static_cast<UIElement*>(KRList::At(index)); }

    // True at the first element that needs the clock; later ones are not asked.
    bool NeedsTimer() const;
    void WriteJavaDeclaration(IndentWriter& w) const;
    void WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName, IndentWriter& w) const;
    void WriteJavaReadInput(const std::wstring& objectPrefix, IndentWriter& w) const;
    void WriteJavaWriteOutput(const std::wstring& objectPrefix, IndentWriter& w) const;
    void WriteJavaIncrement(const std::wstring& objectPrefix, IndentWriter& w) const;
    // isLast for the last element only.
    void WriteMathematicaControl(IndentWriter& w) const;
    void WriteMathematicaLocatorBindings(IndentWriter& w) const;
    // Each element learns whether an earlier one wrote a variable; whether any did.
    bool WriteMathematicaModuleVariable(IndentWriter& w) const;
    void WriteMathematicaGraphicsLocator(IndentWriter& w) const;
    // The engine points of the drag handles, in list order.
    void CollectDragHandlePoints(std::vector<const gobject*>& points) const;
    // Each element's entry from a fresh writer, ", " between the entries.
    void WriteJSDragHandleEntry(IndentWriter& w) const;
    void WriteJSDeclaration(IndentWriter& w) const;
    // Every other input first, then those with a prescribed mechanics velocity.
    void WriteJSReadInput(IndentWriter& w) const;
    // A handle index from 0 through every element.
    void WriteJSUpdateOnMouseMove(IndentWriter& w) const;
    // Per element its handle positions, then its output; one handle index from 0.
    void WriteJSWriteOutput(IndentWriter& w) const;
    void WriteJSInitialization(IndentWriter& w) const;
    void WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const;
    void WriteHTMLRow(IndentWriter& w) const;
    void WriteFunctionDefinitions(CodeGenerator& generator) const;
    // The running index from firstIndex, advanced by each element's count; the final index.
    int WriteJSReadSimState(IndentWriter& w, int firstIndex) const;
    int WriteJSStateDerivatives(IndentWriter& w, int firstIndex) const;
    int WriteJSStoreSimState(IndentWriter& w, int firstIndex) const;
    int WriteJSTakeSimStep(IndentWriter& w, int firstIndex) const;
    void WriteJSResetSimulation(IndentWriter& w) const;
    void WriteJSClearDataSet(IndentWriter& w) const;
    void WriteJSDrawGraph(IndentWriter& w) const;
    // Every element but the drag handles.
    void WriteLuaIncrement(IndentWriter& w) const;
    // A control index from 1 when the list holds a random input (its button is the first entry
    // of the control table), else from 0; the final index.
    int WriteLuaReadInput(IndentWriter& w) const;
    int WriteLuaWriteOutput(IndentWriter& w, int firstIndex) const;
    void WriteLuaInitialValue(IndentWriter& w) const;
    void WriteLuaEventHandlers(IndentWriter& w, bool fullUpdate) const;
    // The flag goes through every element and comes back as the last one left it.
    void WriteLuaControlEntry(IndentWriter& w, bool& precededByEntry) const;

    bool HasRandomInput() const;
    int CountJavaPanelRows() const;
    void CollectJSDependencies(SymScalarList& dependencies) const;
    // Each element meets the other list's elements (the free motions).
    void MergeWithFreeMotion(UIElementList& freeMotion);

private:
    AppIdentifiers* identifiers_ = nullptr;
};
